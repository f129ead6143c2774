/*
 * Deletes a company's declarations up to and including a chosen period. The company is picked by
 * CUIT or from the list, and both ways end in CargarPeriodos, which drops the previous choice and
 * fills the grid. A click, a row change or Enter then goes through ElegirPeriodo, which sets
 * mPeriodoHasta. The deletion uses mCuitPeriodos and mPeriodoHasta, the pair behind the loaded
 * grid, so a CUIT typed but not yet validated can't redirect it. mPeriodos must stay in step with
 * the grid rows, because periods are looked up by row number.
 */
#include "declarations/Depurar.h"

#include "common/Formatos.h"
#include "common/Mascaras.h"
#include "common/MsgBox.h"
#include "declarations/EmpresaTecleada.h"
#include "declarations/RegistroDepuracion.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Disposicion;

namespace {

constexpr int FilasVisibles = 10; // períodos enteros a la vista

// Starts from the label's own font, so only the weight changes and the size and family stay as
// they were.
QLabel* negrita(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Depurar::Depurar(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("Depurar"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Depuración de Declaraciones Juradas"));

    // ---- el empleador ----
    auto* fraEmpresa = new QGroupBox(QStringLiteral("Empresa a Depurar"), this);
    fraEmpresa->setObjectName(QStringLiteral("fraEmpresa"));
    MaskCuit = nuevaMascara(fraEmpresa, QStringLiteral("MaskCuit"), Mascaras::Cuit);
    cmbEmpresa = nuevaLista(fraEmpresa, QStringLiteral("cmbEmpresa"));
    auto* cajaEmpresa = cajaDeCampos(fraEmpresa, 0);
    agregarRenglon(cajaEmpresa, QStringLiteral("C.U.I.T.:"), MaskCuit, renglon({MaskCuit}));
    agregarRenglon(cajaEmpresa, QStringLiteral("Razón Social:"), cmbEmpresa, renglon({cmbEmpresa}));

    // ---- sus períodos ----
    auto* fraDDJJ0 = new QGroupBox(QStringLiteral("DD.JJ."), this);
    fraDDJJ0->setObjectName(QStringLiteral("fraDDJJ_0"));
    vsDDJJ = new Grilla(fraDDJJ0);
    vsDDJJ->setObjectName(QStringLiteral("vsDDJJ"));
    PrepararGrillaBuscador(vsDDJJ, {{QStringLiteral("Periodo"), 8.75, Qt::AlignCenter}}, FilasVisibles);
    // The grid keeps its width; when the window grows, the extra space goes to the right-hand
    // column, which has the stretch.
    vsDDJJ->setFixedWidth(vsDDJJ->anchoSugeridoPx());
    auto* cajaGrilla = new QVBoxLayout(fraDDJJ0);
    cajaGrilla->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
    cajaGrilla->addWidget(vsDDJJ);

    // ---- el período elegido (sólo se muestra: lo que manda es la fila elegida) ----
    auto* fraDDJJ1 = new QGroupBox(QStringLiteral("Depurar Hasta (incluida)"), this);
    fraDDJJ1->setObjectName(QStringLiteral("fraDDJJ_1"));
    txtAnio = nuevoCampoFijo(fraDDJJ1, QStringLiteral("txtAnio"));
    txtMes = nuevoCampoFijo(fraDDJJ1, QStringLiteral("txtMes"));
    // One character of slack each: room for 5 characters for the year and 3 for the month.
    for (auto [campo, largo] : {std::pair{txtAnio, 4}, std::pair{txtMes, 2}}) {
        campo->setAlignment(Qt::AlignCenter);
        campo->setFixedWidth(anchoDe(campo, largo + 1));
    }
    auto* cajaHasta = new QHBoxLayout(fraDDJJ1);
    cajaHasta->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
    cajaHasta->addWidget(etiqueta(fraDDJJ1, QStringLiteral("Periodo: (AAAA/MM):"), txtAnio));
    cajaHasta->addWidget(txtAnio);
    cajaHasta->addWidget(txtMes);
    cajaHasta->addStretch(1);

    cmdEliminar = nuevoBoton(this, QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar DDJJ"));
    cmdEliminar->setMinimumWidth(anchoDe(cmdEliminar, 14));

    auto* Label3 = negrita(this, QStringLiteral("Label3"), QStringLiteral("A  T  E  N  C  I  O  N"));
    Label3->setAlignment(Qt::AlignCenter);
    auto* Label4 = negrita(this, QStringLiteral("Label4"),
                           QStringLiteral("LAS DECLARACIONES JURADAS SELECCIONADAS SERAN ELIMINADAS DEFINITIVAMENTE DE "
                                          "LA BASE DE DATOS.  SE RECOMIENDA REALIZAR UNA COPIA DE SEGURIDAD DE LA "
                                          "MISMA ANTES DE EFECTUAR LA DEPURACION CORRESPONDIENTE."));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setMinimumWidth(anchoDe(Label4, 36));

    // ---- disposición ----
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(10);
    derecha->addWidget(fraDDJJ1);
    derecha->addWidget(cmdEliminar, 0, Qt::AlignHCenter);
    derecha->addSpacing(8);
    derecha->addWidget(Label3);
    derecha->addWidget(Label4);
    derecha->addStretch(1);

    auto* abajo = new QHBoxLayout;
    abajo->setSpacing(12);
    abajo->addWidget(fraDDJJ0);
    abajo->addLayout(derecha, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(12, 12, 12, 12);
    raiz->setSpacing(10);
    raiz->addWidget(fraEmpresa);
    raiz->addLayout(abajo, 1);

    // Enter is turned into Tab in Form_KeyPress, so this is also the path Enter follows, ending at
    // the delete button.
    setTabOrder(MaskCuit, cmbEmpresa);
    setTabOrder(cmbEmpresa, vsDDJJ);
    setTabOrder(vsDDJJ, cmdEliminar);

    // ---- eventos ----
    Eventos::KeyPress(MaskCuit, [this](int& k) { MaskCuit_KeyPress(k); });
    Eventos::Validate(MaskCuit, [this](bool& c) { MaskCuit_Validate(c); });
    Eventos::Click(cmbEmpresa, [this] { cmbEmpresa_Click(); });
    // Click covers a click on the row that is already current, where no row change takes place;
    // LeaveCell covers moves between rows. If both run for one click they choose the same row, and
    // repeating ElegirPeriodo changes nothing.
    connect(vsDDJJ, &Grilla::Click, this, &Depurar::vsDDJJ_Click);
    // Direct because Cancel travels by reference and is only valid during the emit.
    connect(vsDDJJ, &Grilla::LeaveCell, this, &Depurar::vsDDJJ_LeaveCell, Qt::DirectConnection);
    Eventos::Click(cmdEliminar, [this] { cmdEliminar_Click(); });
}

// ---------------------------------------------------------------- carga y teclas

void Depurar::Form_Load() {
    centrar();
    CargarEmpresas();
    // The window stays open with the list empty: a company can still be entered by CUIT, since
    // MaskCuit_Validate reads the list again when it doesn't find it.
    if (cmbEmpresa->count() == 0) {
        MsgBox(QStringLiteral("Debe Ingresar primero la Empresa correspondiente."), EstiloMsg::Exclamacion);
        return;
    }
    if (cmbEmpresa->count() == 1) cmbEmpresa->setCurrentIndex(0); // corre cmbEmpresa_Click
}

void Depurar::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    // en la grilla Enter elige el período de la fila actual, como un clic, y pasa al botón
    QWidget* control = ActiveControl();
    // The row check is required before ElegirPeriodo, which indexes mPeriodos without checking.
    // With no valid row, Enter just moves on.
    if (control && vsDDJJ->isAncestorOf(control) && FilaElegida(vsDDJJ, vsDDJJ->ActiveRow()))
        ElegirPeriodo(vsDDJJ->ActiveRow());
    EnviarTab(control);
}

// Each item shows the name and carries the CUIT as its data; findData searches by that, so
// companies with equal names stay distinct. Clearing loses the current item, so the caller must
// select again.
void Depurar::CargarEmpresas() {
    cmbEmpresa->clear();
    Intentar([this] {
        for (const RegistroDepuracion::Empresa& e : RegistroDepuracion::Empresas()) cmbEmpresa->addItem(e.razon, e.cuit);
    });
}

// ---------------------------------------------------------------- el empleador

void Depurar::MaskCuit_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }

void Depurar::MaskCuit_Validate(bool& Cancel) {
    // An emptied CUIT means no company. cmbEmpresa_Click ignores index -1, so CargarPeriodos is
    // called here to empty the grid and the choice.
    if (MaskCuit->vacio()) {
        cmbEmpresa->setCurrentIndex(-1);
        CargarPeriodos();
        return;
    }
    const QString cuit = MaskCuit->texto();
    // A rejected CUIT cancels the validation before anything else is touched: the list, the grid
    // and the chosen period still belong to the previous company.
    if (!RazonDelCuitTecleado(cuit)) {
        Cancel = true;
        return;
    }
    int elemento = cmbEmpresa->findData(cuit);
    if (elemento < 0) {
        // un empleador dado de alta con la ventana abierta: la lista se vuelve a leer
        CargarEmpresas();
        elemento = cmbEmpresa->findData(cuit);
    }
    // Setting the index that is already current signals no change, so the periods would not be
    // loaded. With item 2 current, finding 5 loads through the click handler, while finding 2
    // loads directly; so does -1, a CUIT still absent after the second reading.
    if (elemento >= 0 && elemento != cmbEmpresa->currentIndex())
        cmbEmpresa->setCurrentIndex(elemento); // corre cmbEmpresa_Click
    else
        CargarPeriodos();
}

// Copies the CUIT of the chosen item into the mask first, because CargarPeriodos takes the company
// from there and not from the list.
void Depurar::cmbEmpresa_Click() {
    const int elemento = cmbEmpresa->currentIndex();
    if (elemento < 0) return;
    MaskCuit->setTexto(cmbEmpresa->itemData(elemento).toString());
    CargarPeriodos();
}

// ---------------------------------------------------------------- los períodos

void Depurar::CargarPeriodos() {
    // Everything from the previous company is dropped before reading, so if the read fails no old
    // period remains that cmdEliminar_Click could act on.
    vsDDJJ->setMaxRows(0);
    mPeriodos.clear();
    mCuitPeriodos.clear();
    mPeriodoHasta = QDate();
    txtAnio->clear();
    txtMes->clear();
    if (MaskCuit->vacio()) return;
    const QString cuit = MaskCuit->texto();
    Intentar([&] {
        mPeriodos = RegistroDepuracion::Periodos(cuit);
        QVector<QStringList> filas;
        filas.reserve(mPeriodos.size());
        for (const QDate& p : mPeriodos) filas.append({Formatos::periodo(p)});
        vsDDJJ->llenar(filas);
        // Set last, once the grid is filled. If reading fails it stays empty and cmdEliminar_Click
        // refuses to go on.
        mCuitPeriodos = cuit;
    });
}

// Row must be a valid grid row. With periods 2024/05 to 2024/01 in rows 1 to 5, choosing row 3
// paints rows 3 to 5 yellow and sets mPeriodoHasta to March 2024: what is painted is what would be
// deleted.
void Depurar::ElegirPeriodo(int Row) {
    // el período elegido y todos los anteriores (las filas de abajo)
    vsDDJJ->pintarFila(-1, Grilla::Blanco);
    for (int f = Row; f <= vsDDJJ->MaxRows(); ++f) vsDDJJ->pintarFila(f, Grilla::Amarillo);
    // Grid rows count from 1 and mPeriodos from 0, hence the subtraction.
    mPeriodoHasta = mPeriodos[Row - 1];
    txtAnio->setText(QString::number(mPeriodoHasta.year()));
    txtMes->setText(QString::number(mPeriodoHasta.month()));
}

void Depurar::vsDDJJ_Click(int Col, int Row) {
    (void)Col;
    // Clicks that don't land on a period row are ignored and the current choice stays.
    if (FilaElegida(vsDDJJ, Row)) ElegirPeriodo(Row);
}

void Depurar::vsDDJJ_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    // Both rows must be valid, so only a move between two periods changes the choice; going from
    // row 2 to row 3 chooses row 3.
    if (FilaElegida(vsDDJJ, Row) && FilaElegida(vsDDJJ, NewRow)) ElegirPeriodo(NewRow);
}

// ---------------------------------------------------------------- la depuración

void Depurar::cmdEliminar_Click() {
    if (cmbEmpresa->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar primero la Empresa correspondiente."), EstiloMsg::Informacion);
        cmbEmpresa->setFocus();
        return;
    }
    // Loading a company chooses no period, so a row must be picked after each load. This also
    // stops a second press after a deletion, which reloads the grid.
    if (!mPeriodoHasta.isValid() || mCuitPeriodos.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar primero la Declaración Jurada a Eliminar, haciendo un click en la "
                              "misma."),
               EstiloMsg::Informacion);
        return;
    }
    // Two confirmations in a row; a no to either one leaves before the database is touched.
    if (!Preguntar(QStringLiteral("Esta seguro de desea ELIMINAR las Declaraciones Juradas Seleccionadas?"))) return;
    if (!Preguntar(QStringLiteral("Se Eliminaran todos los datos relacionados con las Declaraciones Juradas "
                                  "Anteriores.  Es Correcto?")))
        return;
    // On failure the grid and the chosen period stay as they were, and the success message is not
    // shown.
    if (!Intentar([this] { RegistroDepuracion::Depurar(mCuitPeriodos, mPeriodoHasta); })) return;
    MsgBox(QStringLiteral("Las Declaraciones Juradas han sido Eliminadas."), EstiloMsg::Exclamacion);
    // Reads the periods again so the grid shows what remains, and clears the choice just used.
    CargarPeriodos();
}
