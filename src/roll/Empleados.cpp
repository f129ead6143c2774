/*
 * Browses, adds, changes and deletes the employees of one sworn declaration on a form with three
 * tabs. The table mCampos ties controls to Empleado fields: MostrarEmpleado loads a record through
 * it, and GrabarEmpleado reads the controls back over a copy of mMostrado.
 * HabilitarEdicionEmpleado switches between browsing and editing, and CalcularAportes works in the
 * second mode alone. Form_Load has to fill the code lists before the first record is shown,
 * because loading searches them. Fields are checked on leaving them and again before saving.
 */
#include "roll/Empleados.h"

#include "common/Formatos.h"
#include "common/Mascaras.h"
#include "common/MsgBox.h"
#include "common/Validaciones.h"
#include "data/Rutinas.h"
#include "employers/BuscarSucursal.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/FilasGrilla.h"
#include "platform/Grilla.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"
#include "platform/ValidarFechaCampo.h"
#include "roll/BuscarEmpleado.h"
#include "roll/ReglasAportes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace Disposicion;
using RegistroEmpleados::Empleado;
using RegistroEmpleados::Familiar;

namespace {

const QString Titulo = QStringLiteral("T.A.V.R.O. Corvela - Nómina de Empleados");
const QString DatosIncompletos = QStringLiteral("Datos Incompletos");
const QString MsgCuilIncorrecto = QStringLiteral("Verifique el Nro. de Cuil ingresado, el mismo es incorrecto.");

// Pestañas
constexpr int PestanaEmpleado = 0;
// These numbers follow the order of the addTab calls in armarControles; moving a page there means
// changing them here too.
constexpr int PestanaFamiliares = 1;
constexpr int PestanaDeclaracion = 2;

// Columnas de la grilla de familiares; las dos últimas, ocultas, guardan los códigos leídos.
enum ColumnaFamiliar { ColFamiliar = 1, ColTipo, ColDocumento, ColAyN, ColSexo, ColNacio, ColCodFamiliar, ColCodTipo };

// Lista de una tabla de consulta con sus códigos en el mismo orden. Cargar elige el elemento del
// código (ninguno si no está en la lista); leer da el código elegido o, sin elección, deja el que
// traía el registro: un código que no está en su tabla se conserva, no se graba Null.
template <class Codigo>
void lista(TablaCampos<Empleado>& t, QComboBox* c, const QVector<Codigo>& codigos, std::optional<int> Empleado::*campo) {
    // The two functions keep a pointer to the vector and not a copy, because the codes arrive
    // later, in Form_Load. The vector therefore has to live as long as the table that holds these
    // functions.
    const QVector<Codigo>* l = &codigos;
    t.otro(
        [c, l, campo](const Empleado& e) {
            const auto& v = e.*campo;
            // Stays at -1, no selection, for a null code as well. With codes 3, 7, 9 and a stored
            // 7, the loop passes 3, matches at position 1 and stops there.
            int indice = -1;
            for (int i = 0; v && i < l->size(); ++i)
                if (static_cast<int>(l->at(i)) == *v) {
                    indice = i;
                    break;
                }
            c->setCurrentIndex(indice);
        },
        [c, l, campo](Empleado& e) {
            const int i = c->currentIndex();
            // With no selection nothing is written, so the field keeps what the caller had in e.
            // This is why GrabarEmpleado reads over a copy of the record shown and not over a
            // blank one.
            if (i >= 0 && i < l->size()) e.*campo = static_cast<int>(l->at(i));
        });
}

// Fecha de un campo con máscara: "DD/MM/YYYY", vacío para Null.
void fecha(TablaCampos<Empleado>& t, MaskEdBox* m, QDate Empleado::*campo) {
    t.otro([m, campo](const Empleado& e) { m->setTexto(Formatos::fecha(e.*campo)); },
           [m, campo](Empleado& e) { e.*campo = Formatos::leerFecha(m->texto()); });
}

// Importe "0.00" (coma decimal, sin miles).
void importe(TablaCampos<Empleado>& t, QLineEdit* c, Moneda Empleado::*campo) {
    // On reading, text that Moneda cannot convert becomes zero without a warning, so amounts have
    // to be checked before mCampos.leer runs. GrabarEmpleado does that for fields 1 and 2 with
    // importeValido, and fields 3 to 5 are written by CalcularAportes.
    t.otro([c, campo](const Empleado& e) { c->setText(Formatos::decimal(e.*campo)); },
           [c, campo](Empleado& e) { e.*campo = Moneda::desdeTexto(c->text()).value_or(Moneda()); });
}

// El código conservado de una lista sin elección cuenta como dado (0 es "sin código").
bool conCodigo(const std::optional<int>& c) { return c && *c != 0; }

// Code 0 becomes an empty cell, and leerFamiliares gets the 0 back because toInt gives 0 for empty
// text.
QString codigoEnCelda(int codigo) { return codigo != 0 ? QString::number(codigo) : QString(); }

// Builds the frame that repeats the CUIL and the name at the top of the second and third pages.
// The frame is disabled as a whole, so the copies take no typing or focus and change from code
// alone. HabilitarEdicionEmpleado does not touch it, and it stays closed while editing.
QGroupBox* marcoDeCopias(QWidget* padre, const QString& nombre, MaskEdBox* cuil, QLineEdit* ayn) {
    auto* f = new QGroupBox(padre);
    f->setObjectName(nombre);
    auto* caja = renglon({etiqueta(f, QStringLiteral("CUIL:"), cuil), cuil,
                          etiqueta(f, QStringLiteral("Apellido y Nombre:"), ayn), ayn},
                         true);
    caja->setContentsMargins(MargenMarco, 6, MargenMarco, 6);
    f->setLayout(caja);
    f->setEnabled(false);
    sinGrisAlDeshabilitar(f);
    return f;
}

} // namespace

// Construction only builds and connects the controls; the data is read in Form_Load.
Empleados::Empleados(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("Empleados"));
    setCaption(Titulo);
    armarControles();
}

// Builds the pages one by one, then the buttons and layouts, the tab order, the field table and
// last the events. The CUIL, name and date fields are created before the pages that take them in,
// and every control has to exist before mCampos and the event calls receive its pointer. The lists
// that come from data tables stay empty here.
void Empleados::armarControles() {
    // ---- encabezado: la declaración, sólo se muestra ----
    auto* Frame1 = new QGroupBox(QStringLiteral("Declaración Jurada"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtCuit = nuevoCampoFijo(Frame1, QStringLiteral("txtCuit"));
    txtRazonSocial = nuevoCampoFijo(Frame1, QStringLiteral("txtRazonSocial"));
    txtPeriodo = nuevoCampoFijo(Frame1, QStringLiteral("txtPeriodo"));
    txtSecuencia = nuevoCampoFijo(Frame1, QStringLiteral("txtSecuencia"));
    txtCuit->setFixedWidth(anchoDe(txtCuit, 14));
    txtPeriodo->setFixedWidth(anchoDe(txtPeriodo, 8));
    txtSecuencia->setFixedWidth(anchoDe(txtSecuencia, 3));
    for (QLineEdit* t : {txtCuit, txtPeriodo, txtSecuencia}) t->setAlignment(Qt::AlignCenter);
    auto* cajaEncabezado = renglon({etiqueta(Frame1, QStringLiteral("CUIT:"), txtCuit), txtCuit,
                                    etiqueta(Frame1, QStringLiteral("Empresa:"), txtRazonSocial), txtRazonSocial,
                                    etiqueta(Frame1, QStringLiteral("Periodo:"), txtPeriodo), txtPeriodo,
                                    etiqueta(Frame1, QStringLiteral("Sec.:"), txtSecuencia), txtSecuencia},
                                   false);
    cajaEncabezado->setStretchFactor(txtRazonSocial, 1);
    cajaEncabezado->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
    Frame1->setLayout(cajaEncabezado);
    Frame1->setEnabled(false);
    sinGrisAlDeshabilitar(Frame1);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // The index means different things. For MaskCuil and txtAyN it is the page: 0 is the field
    // that is edited, 1 and 2 are its copies. For MaskFecha it is the date: 0 is birth, on the
    // first page, while 1 (hiring) and 2 (leaving) are both on the third.
    for (int i = 0; i < 3; ++i) {
        MaskCuil[i] = nuevaMascara(this, QStringLiteral("MaskCuil_%1").arg(i), Mascaras::Cuit);
        txtAyN[i] = nuevoCampo(this, QStringLiteral("txtAyN_%1").arg(i), 40);
        MaskFecha[i] = nuevaMascara(this, QStringLiteral("MaskFecha_%1").arg(i), Mascaras::Fecha);
    }
    txtAyN[0]->setMinimumWidth(anchoDe(txtAyN[0], 34));

    // ---- pestaña 0: Empleado ----
    auto* pag0 = new QWidget(SSTab1);
    pag0->setObjectName(QStringLiteral("pagEmpleado"));
    FraEmpleado[0] = new QFrame(pag0);
    FraEmpleado[0]->setObjectName(QStringLiteral("FraEmpleado_0"));
    FraEmpleado[0]->setFrameShape(QFrame::NoFrame);
    sinGrisAlDeshabilitar(FraEmpleado[0]);
    QWidget* f0 = FraEmpleado[0];
    // Changing the parent puts these fields under FraEmpleado[0], the frame that
    // HabilitarEdicionEmpleado opens and closes as one piece.
    MaskCuil[0]->setParent(f0);
    txtAyN[0]->setParent(f0);
    MaskFecha[0]->setParent(f0);
    cmbDocumento = nuevaLista(f0, QStringLiteral("cmbDocumento"));
    txtDocumento = nuevoCampo(f0, QStringLiteral("txtDocumento"), 8, true, 9);
    cmbSexo = nuevaLista(f0, QStringLiteral("cmbSexo"));
    txtCalle = nuevoCampo(f0, QStringLiteral("txtCalle"), 40);
    txtCalle->setMinimumWidth(anchoDe(txtCalle, 24));
    txtNumero = nuevoCampo(f0, QStringLiteral("txtNumero"), 5, true, 6);
    txtPiso = nuevoCampo(f0, QStringLiteral("txtPiso"), 3, true, 3);
    txtDepto = nuevoCampo(f0, QStringLiteral("txtDepto"), 3, true, 3);
    txtLocalidad = nuevoCampo(f0, QStringLiteral("txtLocalidad"), 30);
    txtLocalidad->setMinimumWidth(anchoDe(txtLocalidad, 24));
    txtCodPos = nuevoCampo(f0, QStringLiteral("txtCodPos"), 8, true, 8);
    cmbProvincia = nuevaLista(f0, QStringLiteral("cmbProvincia"));
    txtTelefono = nuevoCampo(f0, QStringLiteral("txtTelefono"), 20, false, 16);
    cmbEstadoCivil = nuevaLista(f0, QStringLiteral("cmbEstadoCivil"));

    const QFontMetrics fm(font());
    // The longest label of the page, plus 10 pixels, sets the width of the label column, so the
    // fields line up.
    const int anchoEtiqueta = fm.horizontalAdvance(QStringLiteral("Tipo y Nro. Documento:")) + 10;
    auto* caja0 = cajaDeCampos(f0, anchoEtiqueta);
    caja0->setContentsMargins(4, 8, 4, 4);
    caja0->setVerticalSpacing(7);
    agregarRenglon(caja0, QStringLiteral("CUIL:"), MaskCuil[0]);
    agregarRenglon(caja0, QStringLiteral("Apellido y Nombre:"), txtAyN[0], renglon({txtAyN[0]}));
    agregarRenglon(caja0, QStringLiteral("Tipo y Nro. Documento:"), cmbDocumento,
                   renglon({cmbDocumento, txtDocumento, etiqueta(f0, QStringLiteral("Sexo:"), cmbSexo), cmbSexo}));
    agregarRenglon(caja0, QStringLiteral("Fecha de Nacimiento:"), MaskFecha[0]);
    agregarRenglon(caja0, QStringLiteral("Domicilio - Calle:"), txtCalle,
                   renglon({txtCalle, etiqueta(f0, QStringLiteral("Nro.:"), txtNumero), txtNumero,
                            etiqueta(f0, QStringLiteral("Piso:"), txtPiso), txtPiso,
                            etiqueta(f0, QStringLiteral("Depto:"), txtDepto), txtDepto}));
    agregarRenglon(caja0, QStringLiteral("Localidad:"), txtLocalidad,
                   renglon({txtLocalidad, etiqueta(f0, QStringLiteral("Cód.Postal:"), txtCodPos), txtCodPos}));
    agregarRenglon(caja0, QStringLiteral("Provincia:"), cmbProvincia,
                   renglon({cmbProvincia, etiqueta(f0, QStringLiteral("Teléfono:"), txtTelefono), txtTelefono}));
    agregarRenglon(caja0, QStringLiteral("Estado Civil:"), cmbEstadoCivil, renglon({cmbEstadoCivil}));
    // The stretch goes to the row after the last one, which is empty, so spare height collects
    // below and the fields stay together at the top.
    caja0->setRowStretch(caja0->rowCount(), 1);
    auto* v0 = new QVBoxLayout(pag0);
    v0->setContentsMargins(8, 8, 8, 8);
    v0->addWidget(FraEmpleado[0]);
    SSTab1->addTab(pag0, QStringLiteral("Empleado"));

    // ---- pestaña 1: Familiares ----
    auto* pag1 = new QWidget(SSTab1);
    pag1->setObjectName(QStringLiteral("pagFamiliares"));
    auto* Frame2 = marcoDeCopias(pag1, QStringLiteral("Frame2"), MaskCuil[1], txtAyN[1]);
    vsFamiliares = new Grilla(pag1);
    vsFamiliares->setObjectName(QStringLiteral("vsFamiliares"));
    // Eight columns, one for each value of ColumnaFamiliar, and no rows until a record is shown or
    // editing starts.
    vsFamiliares->setMaxCols(8);
    vsFamiliares->setMaxRows(0);
    const QStringList encabezados{QStringLiteral("Familiar"), QStringLiteral("Tipo"), QStringLiteral("Documento"),
                                  QStringLiteral("Apellido y Nombre"), QStringLiteral("Sexo"),
                                  QStringLiteral("Fecha Nac.")};
    // Grid columns count from 1 and the list of headings from 0, hence c - 1. There are six
    // headings for eight columns because the two code columns are not seen.
    for (int c = 1; c <= encabezados.size(); ++c) vsFamiliares->setEncabezado(c, encabezados[c - 1]);
    // The choices are empty for now in this column, in the type and in the sex; Form_Load sets
    // them.
    vsFamiliares->setColumnaLista(ColFamiliar, QString());
    vsFamiliares->setColumnaLista(ColTipo, QString());
    vsFamiliares->setColumnaEntero(ColDocumento, 0, 99999999, Qt::AlignRight);
    vsFamiliares->setColumnaTexto(ColAyN, 40);
    vsFamiliares->setColumnaLista(ColSexo, QString());
    // la fecha se ve y se guarda entera: con dos cifras de año se perdía el siglo al grabar
    vsFamiliares->setColumnaFecha(ColNacio, QDate(1900, 1, 1), QDate(2100, 12, 31), QStringLiteral("dd/MM/yyyy"));
    vsFamiliares->setColumnaEstatica(ColCodFamiliar);
    vsFamiliares->setColumnaEstatica(ColCodTipo);
    vsFamiliares->setAnchoColumna(ColFamiliar, 15.62);
    vsFamiliares->setAnchoColumna(ColTipo, 8);
    vsFamiliares->setAnchoColumna(ColDocumento, 9.5);
    vsFamiliares->setAnchoColumna(ColAyN, 29.62);
    vsFamiliares->setAnchoColumna(ColSexo, 7.25);
    vsFamiliares->setAnchoColumna(ColNacio, 10.5);
    // Width 0 hides the two codes, but their cells still carry them from mostrarFamiliares to
    // leerFamiliares, so they survive a change to the record.
    vsFamiliares->setAnchoColumna(ColCodFamiliar, 0);
    vsFamiliares->setAnchoColumna(ColCodTipo, 0);
    sinGrisAlDeshabilitar(vsFamiliares);
    vsFamiliares->setMinimumSize(vsFamiliares->anchoSugeridoPx(), vsFamiliares->altoSugeridoPx(8));
    // el nombre toma el ancho que sobra
    if (auto* tabla = qobject_cast<QTableView*>(vsFamiliares->vista()))
        tabla->horizontalHeader()->setSectionResizeMode(ColAyN - 1, QHeaderView::Stretch);
    auto* v1 = new QVBoxLayout(pag1);
    v1->setContentsMargins(8, 8, 8, 8);
    v1->setSpacing(8);
    v1->addWidget(Frame2);
    v1->addWidget(vsFamiliares, 1);
    SSTab1->addTab(pag1, QStringLiteral("Familiares"));

    // ---- pestaña 2: Declaración Jurada ----
    auto* pag2 = new QWidget(SSTab1);
    pag2->setObjectName(QStringLiteral("pagDeclaracion"));
    auto* Frame3 = marcoDeCopias(pag2, QStringLiteral("Frame3"), MaskCuil[2], txtAyN[2]);
    // Besides holding the fields of the declaration, this frame serves as the sign of edit mode:
    // CalcularAportes returns at once while it is disabled.
    FraEmpleado[1] = new QFrame(pag2);
    FraEmpleado[1]->setObjectName(QStringLiteral("FraEmpleado_1"));
    FraEmpleado[1]->setFrameShape(QFrame::NoFrame);
    sinGrisAlDeshabilitar(FraEmpleado[1]);
    QWidget* f1 = FraEmpleado[1];
    MaskFecha[1]->setParent(f1);
    MaskFecha[2]->setParent(f1);
    cmbCategoria = nuevaLista(f1, QStringLiteral("cmbCategoria"));
    cmbQHoras = new QComboBox(f1);
    cmbQHoras->setObjectName(QStringLiteral("cmbQHoras"));
    cmbQHoras->setEditable(true);
    // Hours can be typed as well as picked. NoInsert keeps a typed value such as 120 from being
    // added to the list when Enter is pressed.
    cmbQHoras->setInsertPolicy(QComboBox::NoInsert);
    cmbQHoras->setCompleter(nullptr); // "15" es 15, no se completa a "150"
    cmbQHoras->setFixedWidth(anchoDe(cmbQHoras, 4) + 24);
    cmbQHoras->setToolTip(
        QStringLiteral("Debe ingresar la Cantidad de Horas Normales Mensuales que Trabaja el Empleado"));
    Eventos::MaxLength(cmbQHoras, 3);
    cmdSucursal = nuevoBoton(f1, QStringLiteral("cmdSucursal"), QStringLiteral("&Sucursal"));
    txtSucursal = nuevoCampoFijo(f1, QStringLiteral("txtSucursal"));
    // Neither Tab nor a click can enter this text. It only mirrors mIdSucursal, which changes
    // through the button beside it or when a record is loaded or cleared.
    txtSucursal->setFocusPolicy(Qt::NoFocus);
    // Amounts count from 1: 1 is total earnings, 2 the collective agreement, and 3 to 5 the three
    // contributions that CalcularAportes writes.
    for (int i = 1; i <= 5; ++i) {
        txtImporte[i] = nuevoCampo(f1, QStringLiteral("txtImporte_%1").arg(i), 10, false, 13);
        txtImporte[i]->setAlignment(Qt::AlignRight);
    }
    lblRemTotal = new QLabel(f1);
    lblRemTotal->setObjectName(QStringLiteral("lblRemTotal"));
    lblRemTotal->setAlignment(Qt::AlignCenter);
    lblRemTotal->setFrameShape(QFrame::Box);
    lblRemTotal->setAutoFillBackground(true);
    {
        QPalette p = lblRemTotal->palette();
        p.setColor(QPalette::Window, Qt::white);
        lblRemTotal->setPalette(p);
    }
    lblRemTotal->setFixedSize(anchoDe(txtImporte[1], 13), txtImporte[1]->sizeHint().height());

    auto* Frame4 = new QGroupBox(QStringLiteral("Aportes Sindicales"), f1);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    const QStringList nombresAportes{QStringLiteral("Retención Art. 100"), QStringLiteral("Turismo y Rec."),
                                     QStringLiteral("Seg. de Sepelio")};
    auto* cajaAportes = new QGridLayout(Frame4);
    cajaAportes->setContentsMargins(MargenMarco, 6, MargenMarco, 8);
    cajaAportes->setHorizontalSpacing(24);
    cajaAportes->setVerticalSpacing(4);
    // Box i sits above amount 3 + i: box 0 goes with txtImporte[3], box 1 with txtImporte[4] and
    // box 2 with txtImporte[5].
    for (int i = 0; i < 3; ++i) {
        chkAfiliado[i] = new QCheckBox(nombresAportes[i], Frame4);
        chkAfiliado[i]->setObjectName(QStringLiteral("chkAfiliado_%1").arg(i));
        chkAfiliado[i]->setChecked(true);
        txtImporte[3 + i]->setParent(Frame4);
        cajaAportes->addWidget(chkAfiliado[i], 0, i);
        cajaAportes->addWidget(txtImporte[3 + i], 1, i);
    }
    cajaAportes->setColumnStretch(3, 1);
    // los tres aportes y la retención del Art. 100 sólo se muestran (se calculan)
    for (QWidget* w : {static_cast<QWidget*>(chkAfiliado[0]), static_cast<QWidget*>(txtImporte[3]),
                       static_cast<QWidget*>(txtImporte[4]), static_cast<QWidget*>(txtImporte[5])}) {
        // Each one is disabled by itself, not through its frame. Qt keeps such a control disabled
        // when the frame around it is enabled, so HabilitarEdicionEmpleado does not open these
        // four for typing.
        w->setEnabled(false);
        sinGrisAlDeshabilitar(w);
    }

    // Same idea as on the first page, with this page's longest label. The branch button stands in
    // the label column, so it takes the same width.
    const int anchoEtiqueta2 = fm.horizontalAdvance(QStringLiteral("Jornada Mensual Laboral:")) + 10;
    cmdSucursal->setFixedWidth(anchoEtiqueta2);
    auto* caja2 = cajaDeCampos(f1, anchoEtiqueta2);
    caja2->setContentsMargins(4, 8, 4, 4);
    caja2->setVerticalSpacing(7);
    agregarRenglon(caja2, QStringLiteral("Fecha de Ingreso:"), MaskFecha[1]);
    agregarRenglon(caja2, QStringLiteral("Categoría:"), cmbCategoria, renglon({cmbCategoria}));
    agregarRenglon(caja2, QStringLiteral("Jornada Mensual Laboral:"), cmbQHoras,
                   renglon({cmbQHoras, new QLabel(QStringLiteral("Hs."), f1)}));
    agregarRenglon(caja2, QStringLiteral("Fecha de Egreso:"), MaskFecha[2]);
    {
        // The row number is taken before anything is added, because adding the button makes
        // rowCount grow. Asked for twice, the text would land one row below its button.
        const int fila = caja2->rowCount();
        caja2->addWidget(cmdSucursal, fila, 0);
        txtSucursal->setMinimumWidth(anchoDe(txtSucursal, 40));
        caja2->addLayout(renglon({txtSucursal}), fila, 1);
    }
    // Total de Haberes + Acuerdo Colectivo Vigente = Remuneración Total
    auto* remuneracion = new QGridLayout;
    remuneracion->setHorizontalSpacing(8);
    remuneracion->setVerticalSpacing(2);
    remuneracion->addWidget(etiqueta(f1, QStringLiteral("Total de Haberes"), txtImporte[1]), 0, 0, Qt::AlignCenter);
    remuneracion->addWidget(etiqueta(f1, QStringLiteral("Acuerdo Colectivo Vigente"), txtImporte[2]), 0, 2,
                            Qt::AlignCenter);
    remuneracion->addWidget(new QLabel(QStringLiteral("Remuneración Total"), f1), 0, 4, Qt::AlignCenter);
    remuneracion->addWidget(txtImporte[1], 1, 0);
    remuneracion->addWidget(new QLabel(QStringLiteral("+"), f1), 1, 1);
    remuneracion->addWidget(txtImporte[2], 1, 2, Qt::AlignCenter);
    remuneracion->addWidget(new QLabel(QStringLiteral("="), f1), 1, 3);
    remuneracion->addWidget(lblRemTotal, 1, 4);
    remuneracion->setColumnStretch(5, 1);
    {
        const int fila = caja2->rowCount();
        caja2->addLayout(remuneracion, fila, 0, 1, 2);
        caja2->setRowMinimumHeight(fila, 0);
    }
    agregarEntero(caja2, Frame4);
    caja2->setRowStretch(caja2->rowCount(), 1);
    auto* v2 = new QVBoxLayout(pag2);
    v2->setContentsMargins(8, 8, 8, 8);
    v2->setSpacing(8);
    v2->addWidget(Frame3);
    v2->addWidget(FraEmpleado[1], 1);
    SSTab1->addTab(pag2, QStringLiteral("Declaración Jurada"));

    // ---- botones ----
    const QStringList flechas{QStringLiteral("&Primero"), QStringLiteral("A&nterior"), QStringLiteral("Si&guiente"),
                              QStringLiteral("&Ultimo")};
    const QStringList ayudas{QStringLiteral("Posiciona en el Primer Registro"),
                             QStringLiteral("Posiciona en el Registro Anterior"),
                             QStringLiteral("Posiciona en el Siguiente Registro"),
                             QStringLiteral("Posiciona en el Ultimo Registro")};
    const QStyle::StandardPixmap dibujos[4]{QStyle::SP_MediaSkipBackward, QStyle::SP_ArrowLeft,
                                            QStyle::SP_ArrowRight, QStyle::SP_MediaSkipForward};
    for (int i = 0; i < 4; ++i) {
        cmdFlecha[i] = nuevoBoton(this, QStringLiteral("cmdFlecha_%1").arg(i), flechas[i]);
        cmdFlecha[i]->setToolTip(ayudas[i]);
        cmdFlecha[i]->setIcon(style()->standardIcon(dibujos[i]));
    }
    // The numbers are the cases of cmdEmpleado_Click and not positions on the screen. There is no
    // button for 6, 7 or 8, which is why the loops over these buttons list their indices instead
    // of counting.
    const std::pair<int, const char*> botones[]{{0, "&Agregar"}, {1, "&Modificar"}, {2, "&Eliminar"},
                                                {3, "Acep&tar"}, {4, "&Cancelar"},  {5, "&Buscar"},
                                                {9, "Sal&ir"}};
    for (const auto& [i, texto] : botones)
        cmdEmpleado[i] = nuevoBoton(this, QStringLiteral("cmdEmpleado_%1").arg(i), QString::fromUtf8(texto));
    // Cancelar deja el campo que se está corrigiendo sin controlarlo
    Eventos::CausesValidation(cmdEmpleado[4], false);

    // las flechas debajo de las pestañas; los botones de la ficha a la derecha, como en empresas
    auto* flechasCaja = new QHBoxLayout;
    flechasCaja->setSpacing(6);
    for (QPushButton* b : cmdFlecha) flechasCaja->addWidget(b);
    flechasCaja->addStretch(1);
    auto* botonesCaja = new QVBoxLayout;
    botonesCaja->setSpacing(6);
    // Lowers the first button by the height of the tab bar, so the column starts level with the
    // pages and not with the tabs.
    botonesCaja->addSpacing(SSTab1->tabBar()->sizeHint().height() + 2);
    for (int i : {0, 1, 2, 5}) botonesCaja->addWidget(cmdEmpleado[i]);
    botonesCaja->addSpacing(14);
    for (int i : {3, 4}) botonesCaja->addWidget(cmdEmpleado[i]);
    botonesCaja->addStretch(1);
    botonesCaja->addWidget(cmdEmpleado[9]);

    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(8);
    izquierda->addWidget(SSTab1, 1);
    izquierda->addLayout(flechasCaja);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(12);
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(botonesCaja);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(8);
    raiz->addWidget(Frame1);
    raiz->addLayout(cuerpo, 1);

    // orden de tabulación: el de la tabla de controles; las casillas de afiliación antes de Aceptar
    const QList<QWidget*> orden{MaskCuil[0],    txtAyN[0],      cmbDocumento,   txtDocumento,  cmbSexo,
                                MaskFecha[0],   txtCalle,       txtNumero,      txtPiso,       txtDepto,
                                txtLocalidad,   txtCodPos,      cmbProvincia,   txtTelefono,   cmbEstadoCivil,
                                vsFamiliares,   MaskFecha[1],   cmbCategoria,   cmbQHoras,     MaskFecha[2],
                                cmdSucursal,    txtImporte[1],  txtImporte[2],  chkAfiliado[1], chkAfiliado[2],
                                cmdEmpleado[3], cmdEmpleado[4], cmdFlecha[0],   cmdFlecha[1],  cmdFlecha[2],
                                cmdFlecha[3],   cmdEmpleado[0], cmdEmpleado[1], cmdEmpleado[2], cmdEmpleado[5],
                                cmdEmpleado[9]};
    // Each call puts a control right after the previous one, so the pairs have to be set from
    // first to last. A new control needs just its place in the list above.
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // ---- controles y columnas de DDJJ_EMPLEADOS, en el orden en que se muestran ----
    auto copias = [this](const Empleado& e) {
        for (int i = 1; i < 3; ++i) {
            MaskCuil[i]->setTexto(e.cuil);
            txtAyN[i]->setText(e.ayn);
        }
    };
    // The copies are written when a record loads and are not read back, hence the empty second
    // function. Field 0 is the one source of cuil and ayn when saving.
    mCampos.texto(MaskCuil[0], &Empleado::cuil).texto(txtAyN[0], &Empleado::ayn).otro(copias, [](Empleado&) {});
    lista(mCampos, cmbDocumento, mCodDocumento, &Empleado::tipoDoc);
    mCampos.texto(txtDocumento, &Empleado::nroDoc);
    // This list has no vector of codes because its position is the code: 0 for Femenino and 1 for
    // Masculino, so the order of addItems in Form_Load must not change. Null or another number
    // shows no selection, and that value is kept on saving because reading writes nothing then.
    mCampos.otro(
        [this](const Empleado& e) { cmbSexo->setCurrentIndex(e.sexo && (*e.sexo == 0 || *e.sexo == 1) ? *e.sexo : -1); },
        [this](Empleado& e) {
            if (cmbSexo->currentIndex() >= 0) e.sexo = cmbSexo->currentIndex();
        });
    fecha(mCampos, MaskFecha[0], &Empleado::nacio);
    mCampos.texto(txtCalle, &Empleado::calle)
        .texto(txtNumero, &Empleado::numero)
        .texto(txtPiso, &Empleado::piso)
        .texto(txtDepto, &Empleado::depto)
        .texto(txtLocalidad, &Empleado::localidad)
        .texto(txtCodPos, &Empleado::codPos);
    lista(mCampos, cmbProvincia, mCodProvincia, &Empleado::provincia);
    mCampos.texto(txtTelefono, &Empleado::telefono);
    lista(mCampos, cmbEstadoCivil, mCodEstadoCivil, &Empleado::estCivil);
    fecha(mCampos, MaskFecha[1], &Empleado::ingreso);
    fecha(mCampos, MaskFecha[2], &Empleado::egreso);
    // Two boxes show one field. Reading box 1 is enough because chkAfiliado_Click keeps boxes 1
    // and 2 equal.
    mCampos.otro(
        [this](const Empleado& e) {
            chkAfiliado[1]->setChecked(e.afiliado);
            chkAfiliado[2]->setChecked(e.afiliado);
        },
        [this](Empleado& e) { e.afiliado = chkAfiliado[1]->isChecked(); });
    // The hours travel as text in both directions, so a stored value that is not one of the list's
    // choices is still shown and saved.
    mCampos.otro([this](const Empleado& e) { cmbQHoras->setEditText(e.qhoras); },
                 [this](Empleado& e) { e.qhoras = cmbQHoras->currentText(); });
    lista(mCampos, cmbCategoria, mCodCategoria, &Empleado::categoria);
    // No control holds the branch number: mIdSucursal is where it lives between loading and
    // saving, and txtSucursal shows the text found for it.
    mCampos.otro([this](const Empleado& e) { mIdSucursal = e.sucursal; },
                 [this](Empleado& e) { e.sucursal = mIdSucursal; });
    importe(mCampos, txtImporte[1], &Empleado::imponible);
    importe(mCampos, txtImporte[2], &Empleado::acuerdo);
    importe(mCampos, txtImporte[3], &Empleado::art100);
    importe(mCampos, txtImporte[4], &Empleado::art101A);
    importe(mCampos, txtImporte[5], &Empleado::art101B);
    // The total goes one way. Loading does nothing with sueldo, since MostrarEmpleado adds up the
    // total it shows, and saving takes mRemTotal. GrabarEmpleado therefore has to run
    // CalcularAportes before mCampos.leer.
    mCampos.otro([](const Empleado&) {}, [this](Empleado& e) { e.sueldo = mRemTotal; });

    // ---- eventos ----
    for (int i : {0, 1, 2, 3, 4, 5, 9}) Eventos::Click(cmdEmpleado[i], [this, i] { cmdEmpleado_Click(i); });
    for (int i = 0; i < 4; ++i) Eventos::Click(cmdFlecha[i], [this, i] { cmdFlecha_Click(i); });
    Eventos::Click(cmdSucursal, [this] { cmdSucursal_Click(); });
    Eventos::LostFocus(cmbEstadoCivil, [this] { cmbEstadoCivil_LostFocus(); });
    connect(vsFamiliares, &Grilla::KeyDown, this, &Empleados::vsFamiliares_KeyDown);
    // The handler has to run inside the signal, before the grid goes on: the bool& argument refers
    // to a variable of the sender and cannot wait in a queue.
    connect(vsFamiliares, &Grilla::LeaveCell, this, &Empleados::vsFamiliares_LeaveCell, Qt::DirectConnection);
    for (int i = 0; i < 3; ++i) {
        Eventos::KeyPress(MaskCuil[i], [this, i](int& k) { MaskCuil_KeyPress(i, k); });
        Eventos::Validate(MaskCuil[i], [this, i](bool& c) { MaskCuil_Validate(i, c); });
        Eventos::LostFocus(txtAyN[i], [this, i] { txtAyN_LostFocus(i); });
        Eventos::Validate(MaskFecha[i], [this, i](bool& c) { MaskFecha_Validate(i, c); });
        Eventos::Click(chkAfiliado[i], [this, i] { chkAfiliado_Click(i); });
    }
    // Leaves a note for focusNextPrevChild that Tab was really typed: 1 forward, -1 with Shift.
    // The hiring date and the grid both leave it, because they are where the crossings between
    // pages handled there begin.
    Eventos::KeyDown(MaskFecha[1], [this](int k, int shift) {
        if (k == CodigoTecla::Tab) mTabPendiente = (shift & EstadoShift::Mayusculas) ? -1 : 1;
    });
    Eventos::KeyPress(txtDocumento, [this](int& k) { txtDocumento_KeyPress(k); });
    for (int i = 1; i <= 5; ++i) {
        Eventos::KeyPress(txtImporte[i], [this, i](int& k) { txtImporte_KeyPress(i, k); });
        Eventos::Validate(txtImporte[i], [this, i](bool& c) { txtImporte_Validate(i, c); });
    }
    // Typing only filters keys. The contributions are worked out when the list gives a Click or
    // the field is left, so the 1 and the 15 on the way to 150 do not start a calculation by
    // themselves.
    Eventos::KeyPress(cmbQHoras, [this](int& k) { cmbQHoras_KeyPress(k); });
    Eventos::Click(cmbQHoras, [this] { cmbQHoras_Click(); });
    Eventos::LostFocus(cmbQHoras, [this] { cmbQHoras_LostFocus(); });
    Eventos::KeyPress(txtNumero, [this](int& k) { txtNumero_KeyPress(k); });
}

// ---------------------------------------------------------------- carga y teclas

RegistroEmpleados::Declaracion Empleados::declaracion() const { return mDeclaracion; }

// Takes the globals into mDeclaracion once, so reading, saving and deleting stay on that
// declaration even if a global changes later. The order that follows matters: first the lists,
// where loading looks up codes, then browse mode, and then the first record. With the frames
// already disabled, a CalcularAportes set off by the load returns without replacing the stored
// amounts.
void Empleados::Form_Load() {
    centrar();
    // Keeps the bare title, so that endings such as " / INGRESO" are added to it and do not pile
    // up.
    mTitulo = caption();
    mDeclaracion = {gCuit, gPeriodo, gSecuencia};
    txtCuit->setText(gCuit);
    txtRazonSocial->setText(gRazonSocial);
    txtPeriodo->setText(Formatos::periodo(gPeriodo));
    txtSecuencia->setText(QString::number(gSecuencia));

    // tablas de consulta: cada lista con sus códigos en el mismo orden; una tabla vacía deja la
    // lista vacía y un solo código, 0
    auto llenar = [](Registros r, QComboBox* lista, auto& codigos, QString* items) {
        // Name and code are added in the same pass, which keeps position i of the list paired with
        // codigos[i]. When items is given, the names also go into one text, each followed by a
        // tab, the form in which the grid columns receive their choices.
        lista->clear();
        codigos.clear();
        for (; !r.fin(); r.siguiente()) {
            const QString nombre = r.texto("Nombre");
            lista->addItem(nombre);
            codigos.append(static_cast<typename std::decay_t<decltype(codigos)>::value_type>(r.entero("Codigo")));
            if (items) *items += nombre + u'\t';
        }
        if (codigos.isEmpty()) codigos.append(0);
    };
    // One attempt covers all the tables. If a read fails, the lists after it are not filled, and
    // Form_Load still goes on to show the form.
    Intentar([&] {
        llenar(RegistroEmpleados::Provincias(), cmbProvincia, mCodProvincia, nullptr);
        QString documentos;
        llenar(RegistroEmpleados::Documentos(), cmbDocumento, mCodDocumento, &documentos);
        vsFamiliares->setColumnaLista(ColTipo, documentos);
        llenar(RegistroEmpleados::Categorias(), cmbCategoria, mCodCategoria, nullptr);
        QString familiares;
        // Only the names are gathered, since the grid column works with text and needs no vector
        // of codes beside it.
        for (Registros r = RegistroEmpleados::Familiares(); !r.fin(); r.siguiente()) familiares += r.texto("Nombre") + u'\t';
        vsFamiliares->setColumnaLista(ColFamiliar, familiares);
        llenar(RegistroEmpleados::EstadosCiviles(), cmbEstadoCivil, mCodEstadoCivil, nullptr);
    });
    cmbSexo->clear();
    cmbSexo->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    vsFamiliares->setColumnaLista(ColSexo, QStringLiteral("Fem.\tMasc.\t"));
    cmbQHoras->clear();
    cmbQHoras->addItems({QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("100")});
    HabilitarEdicionEmpleado(false);
    // 9 matches no case in MostrarEmpleado, so it asks for the first record and, if the
    // declaration has none, clears the form.
    MostrarEmpleado(9);
    SSTab1->setCurrentIndex(PestanaEmpleado);
}

void Empleados::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    // A null control is passed on as it is, and EnviarTab then starts from whichever control has
    // the focus.
    QWidget* control = ActiveControl();
    // En la grilla Enter confirma la celda y el foco sigue en la grilla.
    if (control && vsFamiliares->isAncestorOf(control)) return;
    EnviarTab(control);
}

// Carries the focus across pages, since a control on a hidden page is skipped by the usual order.
// There are three crossings: from the grid forward to the hiring date, from that date back to the
// grid, and from the grid back to the civil status. Each needs its target enabled, and anything
// else goes to the base class. The note mTabPendiente is cleared on every call, so one typed Tab
// serves for one move. Returning true tells Qt that the move is settled.
bool Empleados::focusNextPrevChild(bool next) {
    // Sólo el Tab tecleado (el que anotaron los KeyDown) cruza de pestaña: Qt también llama aquí
    // cuando oculta la pestaña que tenía el foco, y esa vez el foco sigue su camino de siempre.
    const int pedido = std::exchange(mTabPendiente, 0);
    QWidget* desde = QApplication::focusWidget();
    // While a cell is being edited the focus can be on an editor inside the grid, so its children
    // count as the grid.
    const bool enGrilla = desde && (desde == vsFamiliares || vsFamiliares->isAncestorOf(desde));
    if (pedido > 0 && next && enGrilla && MaskFecha[1]->isEnabled()) {
        // The page is changed before setFocus because a control on a hidden page cannot take the
        // focus yet.
        SSTab1->setCurrentIndex(PestanaDeclaracion);
        MaskFecha[1]->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (pedido < 0 && !next && desde == MaskFecha[1] && vsFamiliares->isEnabled()) {
        bool cancel = false;
        MaskFecha_Validate(1, cancel); // el paso a otra pestaña también controla la fecha
        // True without moving: the rejected date keeps the focus and Qt does not look for another
        // control.
        if (cancel) return true;
        SSTab1->setCurrentIndex(PestanaFamiliares);
        vsFamiliares->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (pedido < 0 && !next && enGrilla && cmbEstadoCivil->isEnabled()) {
        SSTab1->setCurrentIndex(PestanaEmpleado);
        cmbEstadoCivil->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return Formulario::focusNextPrevChild(next);
}

// Empty means that no digit has been typed; a half-typed CUIL is not empty and is left to
// CuitValido. Modificar and Eliminar also use this to tell that no employee is on the form.
bool Empleados::cuilVacio() const { return MaskCuil[0]->texto() == Mascaras::CuitVacio; }

void Empleados::MaskCuil_KeyPress(int Index, int& KeyAscii) {
    (void)Index;
    FiltroDigitos(KeyAscii);
}
void Empleados::txtDocumento_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }
void Empleados::txtNumero_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }
void Empleados::cmbQHoras_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }

// ---------------------------------------------------------------- modos

void Empleados::HabilitarEdicionEmpleado(bool Editar) {
    // The two groups are opposites: fields, grid, Aceptar and Cancelar are open while editing, and
    // the arrows and remaining buttons while browsing, so a record in progress cannot be left with
    // an arrow. MaskCuil[0] also has a state of its own, which Agregar and Modificar set apart
    // from this.
    FraEmpleado[0]->setEnabled(Editar);
    FraEmpleado[1]->setEnabled(Editar);
    vsFamiliares->setEnabled(Editar);
    cmdEmpleado[3]->setEnabled(Editar);
    cmdEmpleado[4]->setEnabled(Editar);
    for (QPushButton* b : cmdFlecha) b->setEnabled(!Editar);
    for (int i : {0, 1, 2, 5, 9}) cmdEmpleado[i]->setEnabled(!Editar);
}

// Leaves the form with no employee. Loading an empty record comes first, because it writes to the
// bound controls; the lines after it then set the defaults for a new one: 200 hours, both
// affiliation boxes checked and blank amounts instead of zeros. Resetting mMostrado matters too,
// or a code kept from the previous record could reach the next one saved.
void Empleados::LimpiarEmpleado() {
    mMostrado = Empleado{};
    mCampos.cargar(mMostrado); // CUIL, nombres y fechas vacíos, listas sin elección
    cmbQHoras->setEditText(QStringLiteral("200"));
    mIdSucursal = 0;
    txtSucursal->clear();
    chkAfiliado[1]->setChecked(true);
    chkAfiliado[2]->setChecked(true);
    lblRemTotal->clear();
    for (int i = 1; i <= 5; ++i) txtImporte[i]->clear();
    mRemTotal = Moneda();
    vsFamiliares->setMaxRows(0);
    // Empty means that the rows of the grid were not fetched for a stored CUIL, so
    // traerFamiliaresDelCuil will treat them as typed by the user.
    mCuilFamilia.clear();
}

void Empleados::cmdEmpleado_Click(int Index) {
    switch (Index) {
    case 0: // Agregar
        HabilitarEdicionEmpleado(true);
        LimpiarEmpleado();
        setCaption(mTitulo + QStringLiteral(" / INGRESO"));
        // One blank row, ready for the first relative.
        vsFamiliares->setMaxRows(1);
        SSTab1->setCurrentIndex(PestanaEmpleado);
        // Modificar may have disabled this field by itself, and enabling its frame does not undo
        // that. It has to be open before setFocus, which a disabled control does not obey.
        MaskCuil[0]->setEnabled(true);
        MaskCuil[0]->setFocus();
        break;
    case 1: // Modificar
        if (cuilVacio()) return;
        HabilitarEdicionEmpleado(true);
        setCaption(mTitulo + QStringLiteral(" / MODIFICACION"));
        // The CUIL identifies the record, so it cannot be changed here. Its disabled state is also
        // how GrabarEmpleado knows that this is not a new employee.
        MaskCuil[0]->setEnabled(false);
        // Adds a blank row at the end for one more relative. If it stays blank, leerFamiliares
        // still returns it and it reaches Grabar with the others.
        vsFamiliares->setMaxRows(vsFamiliares->MaxRows() + 1);
        // el foco al nombre si se ve su pestaña; si no, al primer campo de la pestaña a la vista
        if (SSTab1->currentIndex() == PestanaFamiliares)
            vsFamiliares->setFocus();
        else if (SSTab1->currentIndex() == PestanaDeclaracion)
            MaskFecha[1]->setFocus();
        else
            txtAyN[0]->setFocus();
        break;
    case 2: { // Eliminar
        if (cuilVacio()) return;
        if (!Preguntar(QStringLiteral("Esta seguro de desea ELIMINAR este EMPLEADO?"))) return;
        const QString cuil = MaskCuil[0]->texto();
        // If the delete fails, the employee stays on the form; the message and the clearing come
        // only after it has worked.
        if (!Intentar([&] { RegistroEmpleados::Eliminar(declaracion(), cuil); })) return;
        MsgBox(QStringLiteral("EL EMPLEADO HA SIDO ELIMINADO DE LA ACTUAL DECLARACION JURADA."), EstiloMsg::Informacion);
        LimpiarEmpleado();
        break;
    }
    case 3: // Aceptar
        // When saving fails the form stays in edit mode with what was typed, so it can be
        // corrected and accepted again.
        if (GrabarEmpleado()) {
            HabilitarEdicionEmpleado(false);
            setCaption(mTitulo);
            // Aceptar has just been disabled, so the focus is moved by hand to a button that is
            // open.
            cmdEmpleado[0]->setFocus();
        }
        break;
    case 4: // Cancelar
        if (!Preguntar(QStringLiteral("Esta seguro de desea Cancelar los Datos Ingresados?"))) return;
        // Cancelling does not bring back the record seen before. The CUIL is left empty, so
        // Modificar and Eliminar do nothing until another employee is shown.
        LimpiarEmpleado();
        HabilitarEdicionEmpleado(false);
        setCaption(mTitulo);
        cmdEmpleado[0]->setFocus();
        break;
    case 5: { // Buscar
        gCuilBuscado.clear();
        BuscarEmpleado buscador(this);
        buscador.mostrarModal();
        if (!gCuilBuscado.isEmpty()) {
            // The chosen CUIL has to be in this field first, because MostrarEmpleado takes from it
            // the one to look for. Mode 8 asks for exactly that CUIL, not a neighbour.
            MaskCuil[0]->setTexto(gCuilBuscado);
            MostrarEmpleado(8);
        }
        break;
    }
    case 9: // Salir
        descargar();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- sucursal, familiares

void Empleados::cmdSucursal_Click() {
    // The branch form answers through a global: set to 0 first, it tells on return whether
    // something was chosen. The employer's CUIT and name are put into their globals from the
    // header of this form before opening it.
    gIdSucursal = 0;
    gCuit = txtCuit->text();
    gRazonSocial = txtRazonSocial->text();
    BuscarSucursal buscador(this);
    buscador.mostrarModal();
    if (gIdSucursal == 0) return;
    std::optional<QString> texto;
    if (!Intentar([&] { texto = RegistroEmpleados::TextoSucursal(txtCuit->text(), gIdSucursal, true); })) return;
    if (!texto) return;
    // Number and text change together, and only once the text has been found. On the returns
    // above, the previous branch stays whole.
    mIdSucursal = gIdSucursal;
    txtSucursal->setText(*texto);
}

void Empleados::cmbEstadoCivil_LostFocus() {
    // La lista es el último campo de la pestaña: la carga sigue en la grilla de familiares, salvo
    // que el usuario vuelva a otro campo de la pestaña o haga clic en otro control.
    QWidget* destino = QApplication::focusWidget();
    if (destino && SSTab1->widget(PestanaEmpleado)->isAncestorOf(destino)) return;
    if (QApplication::mouseButtons() != Qt::NoButton) return;
    SSTab1->setCurrentIndex(PestanaFamiliares);
    vsFamiliares->setFocus();
}

void Empleados::vsFamiliares_KeyDown(int KeyCode, int Shift) {
    // The same note as for the hiring date. It is set here because Tab from the grid can cross to
    // either neighbouring page.
    if (KeyCode == CodigoTecla::Tab) mTabPendiente = (Shift & EstadoShift::Mayusculas) ? -1 : 1;
    FilasGrilla::Tecla(vsFamiliares, KeyCode, ColFamiliar, FilasGrilla::AlBorrar::SinMarca);
}

void Empleados::vsFamiliares_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    FilasGrilla::PintarActual(vsFamiliares, Row, NewRow);
}

// The cells go in the order of ColumnaFamiliar, from 1 to 8, and leerFamiliares picks them up by
// those numbers. A column that is added or moved has to change in the enum, here and there
// together.
void Empleados::mostrarFamiliares(const QVector<Familiar>& filas) {
    QVector<QStringList> celdas;
    celdas.reserve(filas.size());
    for (const Familiar& f : filas)
        celdas.append({f.familiar, f.tipo, f.nroDoc, f.ayn, f.sexo, Formatos::fecha(f.nacio), codigoEnCelda(f.codFamiliar),
                       codigoEnCelda(f.codTipo)});
    vsFamiliares->llenar(celdas);
}

// Returns each row from 1 to MaxRows, blank ones included. The caller decides about those:
// traerFamiliaresDelCuil drops them, while GrabarEmpleado passes them on.
QVector<Familiar> Empleados::leerFamiliares() const {
    QVector<Familiar> filas;
    for (int r = 1; r <= vsFamiliares->MaxRows(); ++r) {
        const auto c = [this, r](int col) { return vsFamiliares->texto(col, r); };
        Familiar f;
        f.familiar = c(ColFamiliar);
        f.tipo = c(ColTipo);
        f.nroDoc = c(ColDocumento);
        f.ayn = c(ColAyN);
        f.sexo = c(ColSexo);
        f.nacio = Formatos::leerFecha(c(ColNacio));
        f.codFamiliar = c(ColCodFamiliar).toInt();
        f.codTipo = c(ColCodTipo).toInt();
        filas.append(f);
    }
    return filas;
}

// Brings the relatives stored for the CUIL just entered. mCuilFamilia says whose stored rows are
// in the grid and is empty when there are none. Rows typed before any were fetched are kept below
// the stored ones: with two stored and one typed, the grid shows three and a blank row. If the
// rows came from another CUIL, they are replaced.
void Empleados::traerFamiliaresDelCuil() {
    const QString cuil = MaskCuil[0]->texto();
    // Leaving the field again with the same CUIL must not reload, or changes made in the grid
    // since then would be lost.
    if (cuil == mCuilFamilia) return;
    QVector<Familiar> guardados;
    if (!Intentar([&] { guardados = RegistroEmpleados::LeerFamiliares(cuil); })) return;
    // las filas que el usuario ya escribió siguen; las traídas de otro CUIL no son de éste
    QVector<Familiar> escritos;
    if (mCuilFamilia.isEmpty())
        for (const Familiar& f : leerFamiliares())
            if (!RegistroEmpleados::EnBlanco(f)) escritos.append(f);
    // Nothing is stored and nothing had been fetched, so the grid holds just the user's own rows
    // and is left as it is.
    if (guardados.isEmpty() && mCuilFamilia.isEmpty()) return;
    // With no stored rows the mark goes back to empty, so whatever is typed from now on is kept if
    // the CUIL changes again.
    mCuilFamilia = guardados.isEmpty() ? QString() : cuil;
    mostrarFamiliares(guardados + escritos);
    vsFamiliares->setMaxRows(vsFamiliares->MaxRows() + 1);
}

// ---------------------------------------------------------------- presentación y navegación

void Empleados::cmdFlecha_Click(int Index) { MostrarEmpleado(static_cast<std::uint8_t>(Index)); }

// The arrows send 0 to 3, Buscar sends 8 and Form_Load 9; 0 and 9 both mean the first record. The
// CUIL in MaskCuil[0] is the point the search starts from. Finding nothing has two meanings: with
// 1 or 2 the end of the list was reached, so the current employee stays and a message says so;
// with the others there is nothing to show and the form is cleared.
void Empleados::MostrarEmpleado(std::uint8_t Modo) {
    using RegistroEmpleados::Posicion;
    Posicion posicion = Posicion::Primero;
    switch (Modo) {
    case 1: posicion = Posicion::Anterior; break;
    case 2: posicion = Posicion::Siguiente; break;
    case 3: posicion = Posicion::Ultimo; break;
    case 8: posicion = Posicion::Igual; break;
    default: break;
    }
    std::optional<Empleado> e;
    if (!Intentar([&] { e = RegistroEmpleados::Leer(declaracion(), posicion, MaskCuil[0]->texto()); })) return;
    if (!e) {
        if (Modo == 1)
            MsgBox(QStringLiteral("Se encuentra posicionado en el Primer Registro."), EstiloMsg::Informacion);
        else if (Modo == 2)
            MsgBox(QStringLiteral("Se encuentra posicionado en el Ultimo Registro."), EstiloMsg::Informacion);
        else
            LimpiarEmpleado();
        return;
    }
    // The whole record is kept, including codes that no list can show, because GrabarEmpleado
    // starts from it.
    mMostrado = *e;
    // This also sets mIdSucursal, which the branch lookup below depends on.
    mCampos.cargar(*e);
    // CalcularAportes does not act while browsing, so the total is added up here: 1000,00 and
    // 200,00 show 1200,00. The contributions are shown as they were stored.
    lblRemTotal->setText(Formatos::decimal(e->imponible + e->acuerdo));

    if (mIdSucursal != 0) {
        std::optional<QString> texto;
        // Two outcomes are kept apart. A failed read turns into an empty text and mIdSucursal
        // stays, so the branch is not lost on a later save. A read that works but finds no text
        // means that the branch does not exist, and its number drops to 0; GrabarEmpleado will
        // then ask for one if the employer has branches.
        if (!Intentar([&] { texto = RegistroEmpleados::TextoSucursal(txtCuit->text(), mIdSucursal, false); })) {
            texto = QString();
        }
        if (!texto) {
            MsgBox(QStringLiteral("ERROR - SUCURSAL INEXISTENTE!!!"), EstiloMsg::Exclamacion);
            mIdSucursal = 0;
            txtSucursal->clear();
        } else {
            txtSucursal->setText(*texto);
        }
    } else {
        txtSucursal->clear();
    }

    QVector<Familiar> familia;
    Intentar([&] { familia = RegistroEmpleados::LeerFamiliares(e->cuil); });
    mostrarFamiliares(familia);
    mCuilFamilia = e->cuil;
}

// ---------------------------------------------------------------- campos de la grabación

bool Empleados::CuilExistente() {
    bool existe = false;
    // A check that could not be made counts as a repeated CUIL: the entry is held back rather than
    // risking a duplicate.
    if (!Intentar([&] { existe = RegistroEmpleados::CuilExistente(declaracion(), MaskCuil[0]->texto()); })) return true;
    if (existe)
        MsgBox(QStringLiteral("El Presente C.U.I.L. ya se encuentra ingresado en la Actual Declaración Jurada."),
               EstiloMsg::Critico, QStringLiteral("CUIL ya existente"));
    return existe;
}

// The copies on the other pages are updated first, even when the number is then rejected, so they
// match the field. An empty CUIL may be left and is demanded when saving. Cancel holds the focus
// on a wrong number or on one already in this declaration. Once it is accepted, the CUIL fills in
// the document number and brings the relatives.
void Empleados::MaskCuil_Validate(int Index, bool& Cancel) {
    (void)Index;
    const QString cuil = MaskCuil[0]->texto();
    MaskCuil[1]->setTexto(cuil);
    MaskCuil[2]->setTexto(cuil);
    if (cuil == Mascaras::CuitVacio) return;
    if (!Validaciones::CuitValido(cuil)) {
        MsgBox(MsgCuilIncorrecto, EstiloMsg::Informacion);
        Cancel = true;
        return;
    }
    if (CuilExistente()) {
        Cancel = true;
        return;
    }
    // Takes eight characters from position 3, between the hyphens: 20-12345678-6 gives 12345678.
    // It replaces any document number already typed.
    txtDocumento->setText(cuil.mid(3, 8));
    traerFamiliaresDelCuil();
}

void Empleados::txtAyN_LostFocus(int Index) {
    (void)Index;
    // The copying goes one way, from the edited field to the other two, whichever index raised the
    // event.
    txtAyN[1]->setText(txtAyN[0]->text());
    txtAyN[2]->setText(txtAyN[0]->text());
}

// An empty date passes, so a date can be left unset. ValidarFecha shows its own message and may
// complete the text, so what remains here is to hold the focus and select the text for retyping.
// focusNextPrevChild also calls this directly, with a cancel of its own.
void Empleados::MaskFecha_Validate(int Index, bool& Cancel) {
    if (MaskFecha[Index]->texto() == Mascaras::FechaVacia) return;
    if (!ValidarFecha(*MaskFecha[Index])) {
        Cancel = true;
        SeleccionarTodo(MaskFecha[Index]);
    }
}

// ---------------------------------------------------------------- aportes

void Empleados::txtImporte_KeyPress(int Index, int& KeyAscii) {
    (void)Index;
    // A point is turned into the comma these fields use, and this has to come before the filter
    // below, which would discard it. Backspace (8), comma and digits pass; there is no way to type
    // a minus sign.
    if (KeyAscii == '.') KeyAscii = ',';
    if (KeyAscii != 8 && KeyAscii != ',' && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
}

// An empty amount is accepted, and any other text has to be a number. A good one is rewritten in
// the standard form, so 1500,5 becomes 1500,50. Reading the result of desdeTexto directly relies
// on ValidarNumero having accepted the same text just before.
void Empleados::txtImporte_Validate(int Index, bool& Cancel) {
    QLineEdit* campo = txtImporte[Index];
    if (!campo->text().isEmpty()) {
        if (!Validaciones::ValidarNumero(campo->text())) {
            Cancel = true;
            SeleccionarTodo(campo);
            return;
        }
        campo->setText(Formatos::decimal(*Moneda::desdeTexto(campo->text())));
    }
    // Amounts 1 and 2 are what the calculation starts from. The others are its results and do not
    // set it off.
    if (Index == 1 || Index == 2) CalcularAportes();
}

// Boxes 1 and 2 stand for the same affiliation, so each one drags the other along. Setting a box
// to the value it already has changes nothing in Qt, so the two cannot keep setting each other
// off.
void Empleados::chkAfiliado_Click(int Index) {
    if (Index == 1) chkAfiliado[2]->setChecked(chkAfiliado[1]->isChecked());
    if (Index == 2) chkAfiliado[1]->setChecked(chkAfiliado[2]->isChecked());
    CalcularAportes();
}

void Empleados::cmbQHoras_Click() { CalcularAportes(); }
void Empleados::cmbQHoras_LostFocus() { CalcularAportes(); }

// Works out the total and the three contributions from earnings, agreement, hours and affiliation.
// Outside edit mode it does nothing, so a record being browsed keeps the amounts it was saved
// with. If either amount cannot be read, n stays without results, and the total and the
// contributions are shown blank.
void Empleados::CalcularAportes() {
    if (!FraEmpleado[1]->isEnabled()) return;
    // un importe vacío vale 0; uno que no es un número (todavía en corrección) no deja calcular
    auto leido = [](const QLineEdit* c) {
        return c->text().isEmpty() ? std::optional<Moneda>(Moneda()) : Moneda::desdeTexto(c->text());
    };
    const std::optional<Moneda> haberes = leido(txtImporte[1]);
    const std::optional<Moneda> acuerdo = leido(txtImporte[2]);
    ReglasAportes::Nomina n;
    // These hours hold only when an amount cannot be read; otherwise AportesNomina replaces the
    // whole of n, hours included.
    n.horas = cmbQHoras->currentText().isEmpty() ? QStringLiteral("200") : cmbQHoras->currentText();
    if (haberes && acuerdo) n = ReglasAportes::AportesNomina(*haberes, *acuerdo, cmbQHoras->currentText(),
                                                             chkAfiliado[1]->isChecked());
    // Writing the text moves the cursor to the end, so it is done only when the hours have really
    // changed.
    if (cmbQHoras->currentText() != n.horas) cmbQHoras->setEditText(n.horas);
    // A missing total is 0 in mRemTotal but blank on the label. GrabarEmpleado checks both amounts
    // before it calls this, so that it does not save a 0 left by an unreadable one.
    mRemTotal = n.remTotal.value_or(Moneda());
    lblRemTotal->setText(n.remTotal ? Formatos::decimal(*n.remTotal) : QString());
    // sin factor (horas 0 o que no son un número) los aportes quedan vacíos; la grabación
    // rechaza esas horas
    txtImporte[3]->setText(n.aportes ? Formatos::decimal(n.aportes->art100) : QString());
    txtImporte[4]->setText(n.aportes ? Formatos::decimal(n.aportes->art101A) : QString());
    txtImporte[5]->setText(n.aportes ? Formatos::decimal(n.aportes->art101B) : QString());
}

// ---------------------------------------------------------------- grabación

bool Empleados::fechaValida(int Index, int pestana) {
    // Repeats for saving the check of MaskFecha_Validate, as the date may be on a page that is not
    // in view. An empty date passes without changing page. A good one brings back the page that
    // was open; a bad one leaves its own page open with the text selected.
    if (MaskFecha[Index]->texto() == Mascaras::FechaVacia) return true;
    // la pestaña del campo se ve antes del mensaje del control
    const int antes = SSTab1->currentIndex();
    SSTab1->setCurrentIndex(pestana);
    if (ValidarFecha(*MaskFecha[Index])) {
        SSTab1->setCurrentIndex(antes);
        return true;
    }
    MaskFecha[Index]->setFocus();
    SeleccionarTodo(MaskFecha[Index]);
    return false;
}

// Expects text in the field, because GrabarEmpleado has already put 0 in the blank ones. A good
// amount is rewritten with its cents, so that 0 becomes 0,00. A bad one opens its page and gets
// the focus.
bool Empleados::importeValido(int Index) {
    QLineEdit* campo = txtImporte[Index];
    if (!Validaciones::ValidarNumero(campo->text())) {
        SSTab1->setCurrentIndex(PestanaDeclaracion);
        campo->setFocus();
        SeleccionarTodo(campo);
        return false;
    }
    campo->setText(Formatos::decimal(*Moneda::desdeTexto(campo->text())));
    return true;
}

// Checks step by step, stopping at the first failure, and returns true only when Grabar has stored
// the employee. Some fields change on the way, even if a later step fails: a blank street number
// or amount becomes 0, and hours out of range become 200.
bool Empleados::GrabarEmpleado() {
    // The field is open after Agregar and closed after Modificar, so its state tells a new
    // employee from a changed one. This holds only in edit mode, since isEnabled is false inside a
    // disabled frame.
    const bool nuevo = MaskCuil[0]->isEnabled();
    // 1. un CUIL que ya está en la declaración
    if (nuevo && CuilExistente()) return false;

    // The answer is false in every case, so "return falta(...)" shows the message and ends the
    // save in one step.
    const auto falta = [this](int pestana, const QString& mensaje, QWidget* foco) {
        SSTab1->setCurrentIndex(pestana);
        MsgBox(mensaje, EstiloMsg::Informacion, DatosIncompletos);
        foco->setFocus();
        return false;
    };
    // 2. identidad (y lo que controlan los campos al dejarlos, que pudieron no dejarse)
    if (cuilVacio()) return falta(PestanaEmpleado, QStringLiteral("Debe informar el Nro. de Cuil del Empleado."), MaskCuil[0]);
    // Asked only of a new employee: in a change the CUIL is closed and is the one already stored.
    if (nuevo && !Validaciones::CuitValido(MaskCuil[0]->texto())) {
        SSTab1->setCurrentIndex(PestanaEmpleado);
        MsgBox(MsgCuilIncorrecto, EstiloMsg::Informacion);
        MaskCuil[0]->setFocus();
        return false;
    }
    if (txtAyN[0]->text().isEmpty())
        return falta(PestanaEmpleado, QStringLiteral("Debe informar el Apellido y Nombre del Empleado."), txtAyN[0]);
    // A type stored as 77 and absent from the table shows no selection but passes, because
    // mCampos.leer will leave that 77 in place. Null or 0 has to be chosen.
    if (cmbDocumento->currentIndex() < 0 && !conCodigo(mMostrado.tipoDoc))
        return falta(PestanaEmpleado, QStringLiteral("Debe informar el Tipo de Documento del Empleado."), cmbDocumento);
    if (txtDocumento->text().isEmpty())
        return falta(PestanaEmpleado, QStringLiteral("Debe informar el Número de Documento del Empleado."), txtDocumento);
    if (!fechaValida(0, PestanaEmpleado)) return false;
    // 3. el número de la calle vacío es 0
    if (txtNumero->text().isEmpty()) txtNumero->setText(QStringLiteral("0"));
    // 4. las horas
    const std::optional<int> horas = ReglasAportes::HorasDelCampo(cmbQHoras->currentText());
    // Both ends are allowed: 100 and 200 pass, 99 and 201 do not. The field is reset to 200, but
    // the save still stops, so the user sees the value before accepting again.
    if (!horas || *horas < 100 || *horas > 200) {
        SSTab1->setCurrentIndex(PestanaDeclaracion);
        MsgBox(QStringLiteral("Debe informar la Cantidad de Horas Mensuales de la Jornada Laboral que realiza el Empleado."),
               EstiloMsg::Informacion, DatosIncompletos);
        cmbQHoras->setEditText(QStringLiteral("200"));
        cmbQHoras->setFocus();
        return false;
    }
    // The second date is not looked at if the first fails, which leaves one page and one field to
    // correct at a time. The two amounts below work the same way.
    if (!fechaValida(1, PestanaDeclaracion) || !fechaValida(2, PestanaDeclaracion)) return false;
    // 5. los importes vacíos son 0; los escritos, números con sus centavos
    for (int i : {1, 2})
        if (txtImporte[i]->text().isEmpty()) txtImporte[i]->setText(QStringLiteral("0"));
    if (!importeValido(1) || !importeValido(2)) return false;
    // 6. la sucursal, si el empleador tiene
    bool conSucursales = false;
    // If this cannot be read, the save stops, as it is not known whether a branch is required.
    if (!Intentar([&] { conSucursales = RegistroEmpleados::TieneSucursales(txtCuit->text()); })) return false;
    if (mIdSucursal == 0 && conSucursales) {
        SSTab1->setCurrentIndex(PestanaDeclaracion);
        MsgBox(QStringLiteral("Debe seleccionar la Sucursal correspondiente donde trabaja el Empleado."),
               EstiloMsg::Exclamacion);
        cmdSucursal->setFocus();
        return false;
    }
    // 7. los aportes al día, y la grabación en una transacción
    CalcularAportes();
    // Reading goes over a copy of the record shown, so lists without a selection keep their stored
    // codes. After Agregar that record is empty and brings nothing from an earlier employee.
    // mMostrado itself stays untouched until the save succeeds, so a failed attempt can be
    // repeated from the same point.
    Empleado e = mMostrado;
    mCampos.leer(e);
    const QVector<Familiar> familiares = leerFamiliares();
    const RegistroEmpleados::Grabacion g = RegistroEmpleados::Grabar(declaracion(), e, nuevo, familiares);
    if (!g.grabado()) {
        MsgBox(g.mensaje, g.estilo);
        // Only this failure has a page to open; for the others the message is enough and the
        // current page stays.
        if (g.resultado == RegistroEmpleados::Grabacion::Resultado::FamiliaresIncompletos)
            SSTab1->setCurrentIndex(PestanaFamiliares);
        return false;
    }
    // From here on the saved values are the record shown: the next Modificar starts from them, and
    // the rows in the grid count as those of this CUIL.
    mMostrado = e;
    mCuilFamilia = e.cuil;
    return true;
}
