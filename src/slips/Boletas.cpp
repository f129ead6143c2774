/*
 * Window that prepares, records and prints a payment slip of one of three types: contributions of
 * a period, interest of a period, or an instalment of an acta. Entregar copies the request from
 * the globals, and the next activation runs Preparar, which empties the window and loads the
 * company and its amounts. While the user edits, the Validate handlers turn texts into the Moneda
 * members and CalcularTotal keeps mTotal up to date. The button then checks the entries, builds
 * the barcode number, records the payment and prints, in that order. mTipoBoleta selects the
 * frame, the array position and the report at every step.
 */
#include "slips/Boletas.h"

#include "common/Formatos.h"
#include "common/Mascaras.h"
#include "common/MsgBox.h"
#include "common/Validaciones.h"
#include "data/Rutinas.h"
#include "employers/BuscarEmpresa.h"
#include "employers/RegistroEmpresas.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/InformeFormula.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/RecursosFuente.h"
#include "platform/Teclas.h"
#include "platform/ValidarFechaCampo.h"
#include "slips/NumeroBarra.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

using namespace Disposicion;
namespace RB = RegistroBoletas;

namespace {

const QString Titulo = QStringLiteral("T.A.V.R.O. Corvela - Generar Boletas de Pago");
const QString FuenteBarras = QStringLiteral("PF Interleaved 2 of 5");
const QString ArchivoFuente = QStringLiteral("PF_I2OF5.ttf");
const QString TituloActas = QStringLiteral("Pago de Actas: ");
// These two texts are both the entries of the list and what the printed slip shows as the account,
// so changing one changes both places.
const QString ActasVelt = QStringLiteral("PAGO DE ACTAS - V.E.L.T.");
const QString ActasSepelio = QStringLiteral("PAGO DE ACTAS - SEGURO DE SEPELIO");
constexpr int LargoImporte = 10;
constexpr int AnchoImporte = 14; // "$ 999.999,99" entero a la vista

// Filtro de los importes: "." pasa a ser ","; sólo dígitos, "," y Retroceso.
void FiltroImporte(int& KeyAscii) {
    // The point is converted before the filter runs; in the other order it would be discarded and
    // the decimal key of the numeric keypad would do nothing.
    if (KeyAscii == '.') KeyAscii = ',';
    if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',' || KeyAscii == 8)) KeyAscii = 0;
}

// Importe para editar: sin "$ " ni los "." de los miles.
QString SinFormato(QString t) {
    // "$ 1.234,50" becomes "1234,50". Every point is taken as a thousands separator, which is why
    // FiltroImporte turns a typed point into a comma: "12.50" would otherwise be read as 1250.
    t.remove(QStringLiteral("$ "));
    t.remove(u'.');
    return t;
}

// Al entrar en un importe: el número solo para editarlo, vacío si es 0.
void ParaEditar(QLineEdit* c) {
    if (c->text().isEmpty()) return;
    c->setText(SinFormato(c->text()));
    // A text that is not a number is left as it is for the user to correct; only a readable zero
    // such as "0,00" is cleared, so typing starts on an empty field.
    const auto m = Moneda::desdeTexto(c->text());
    if (m && m->esCero()) c->clear();
}

// Al dejar un importe: vacío es 0; un número queda en `valor` redondeado a centavos (mitades al
// par). Si no es un número, el mensaje de ValidarNumero, el foco se queda y el texto elegido.
bool LeerImporte(QLineEdit* c, Moneda& valor, bool& Cancel) {
    if (c->text().isEmpty()) c->setText(QStringLiteral("0"));
    const QString texto = SinFormato(c->text());
    // On failure `valor` is not touched: the member keeps the last accepted amount, and the
    // callers return without recalculating the total.
    if (!Validaciones::ValidarNumero(texto)) {
        Cancel = true;
        SeleccionarTodo(c);
        return false;
    }
    // The result is dereferenced without a check, so this relies on Moneda::desdeTexto reading
    // whatever ValidarNumero accepts. Keep the two in agreement if either one changes.
    valor = Moneda::desdeTexto(texto)->redondeadaACentavos();
    return true;
}

QString Texto(const char* nombre, const QString& valor) {
    return InformeFormula::escribir(QString::fromLatin1(nombre), InformeValor::texto(valor));
}
QString Numero(const char* nombre, Moneda valor) {
    return InformeFormula::escribir(QString::fromLatin1(nombre), InformeValor::importe(valor));
}
QString Entero(const char* nombre, qint64 valor) {
    return InformeFormula::escribir(QString::fromLatin1(nombre), InformeValor::entero(valor));
}

// Editable amounts get the length limit and computed ones are fixed fields; both share alignment
// and width, so the columns of figures line up.
QLineEdit* Importe(QWidget* padre, const QString& nombre, bool editable) {
    QLineEdit* c = editable ? nuevoCampo(padre, nombre, LargoImporte) : nuevoCampoFijo(padre, nombre);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(anchoDe(c, AnchoImporte));
    return c;
}


} // namespace

// Only the controls are built here. The type, company and period arrive later through
// RecibirEntrega, and the fields are filled by Preparar.
Boletas::Boletas(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("Boletas"));
    setCaption(Titulo);
    armarControles();
}

// ---------------------------------------------------------------- armado

void Boletas::armarControles() {
    // ---- tipo, fecha y botón ----
    fraTipo = new QGroupBox(QStringLiteral("Tipo de Boleta"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    sinGrisAlDeshabilitar(fraTipo);
    cmbConcepto = nuevaLista(fraTipo, QStringLiteral("cmbConcepto"));
    auto* cajaTipo = new QHBoxLayout(fraTipo);
    cajaTipo->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
    cajaTipo->addWidget(cmbConcepto);
    cmbConcepto->setMinimumWidth(anchoDe(cmbConcepto, 32));

    MaskFecha = nuevaMascara(this, QStringLiteral("MaskFecha"), Mascaras::Fecha);
    cmdBoletas = nuevoBoton(this, QStringLiteral("cmdBoletas"), QStringLiteral("&Generar Boleta"));

    // ---- empresa ----
    fraEmpresa = new QGroupBox(QStringLiteral("Datos Empresa"), this);
    fraEmpresa->setObjectName(QStringLiteral("fraEmpresa"));
    sinGrisAlDeshabilitar(fraEmpresa);
    txtCuit = nuevoCampoCorto(fraEmpresa, QStringLiteral("txtCuit"), 15);
    txtRazon = nuevoCampoFijo(fraEmpresa, QStringLiteral("txtRazon"));
    txtRazon->setAlignment(Qt::AlignCenter);
    txtDomicilio = nuevoCampoFijo(fraEmpresa, QStringLiteral("txtDomicilio"));
    // Measured on the longest label with the current font. The amount labels take this width, and
    // the company box subtracts its margins from it, so that the fields of the different frames
    // start at about the same place.
    const int anchoEtiqueta =
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("Turismo y Recreación 1%")) + 12;
    auto* cajaEmpresa = cajaDeCampos(fraEmpresa, anchoEtiqueta - MargenMarco - 9);
    agregarRenglon(cajaEmpresa, QStringLiteral("C.U.I.T."), txtCuit, renglon({txtCuit}));
    agregarRenglon(cajaEmpresa, QStringLiteral("Razón Social"), txtRazon);
    agregarRenglon(cajaEmpresa, QStringLiteral("Domicilio"), txtDomicilio);
    // Disabling the box disables its fields too, so the C.U.I.T. cannot be typed over: it changes
    // only from Preparar or from the company search, and both refresh the name and address along
    // with it.
    fraEmpresa->setEnabled(false);

    // ---- marcos de cada tipo, en el mismo lugar ----
    const QStringList titulos{QStringLiteral("Periodo"), QStringLiteral("Intereses del Periodo"),
                              TituloActas};
    // The position in these arrays is the slip type itself: RB::Aportes, RB::Intereses and
    // RB::CuotaActa index the frames, the days, the interest and the totals. The order of the
    // titles must follow those values.
    for (int i = 0; i < 3; ++i) {
        fraPeriodo[i] = new QGroupBox(titulos[i], this);
        fraPeriodo[i]->setObjectName(QStringLiteral("fraPeriodo_%1").arg(i));
        txtDias[i] = nuevoCampo(fraPeriodo[i], QStringLiteral("txtDias_%1").arg(i), 2, true, 3);
        txtInteres[i] = Importe(fraPeriodo[i], QStringLiteral("txtInteres_%1").arg(i), true);
    }
    // aportes e intereses: período y secuencia en un marco de sólo lectura
    std::array<QGroupBox*, 2> marcos{};
    // Only the first two types have a year, month and sequence, so those arrays hold two elements,
    // while txtTotal holds three and gets its last one further down, inside Frame3.
    for (int i = 0; i < 2; ++i) {
        marcos[i] = new QGroupBox(fraPeriodo[i]);
        marcos[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 1));
        sinGrisAlDeshabilitar(marcos[i]);
        txtAnio[i] = nuevoCampoCorto(marcos[i], QStringLiteral("txtAnio_%1").arg(i), 4);
        txtMes[i] = nuevoCampoCorto(marcos[i], QStringLiteral("txtMes_%1").arg(i), 2);
        txtSecuencia[i] = nuevoCampoCorto(marcos[i], QStringLiteral("txtSecuencia_%1").arg(i), 2);
        txtTotal[i] = Importe(marcos[i], QStringLiteral("txtTotal_%1").arg(i), false);
    }
    Frame1 = marcos[0];
    Frame2 = marcos[1];
    txtArt100 = Importe(Frame1, QStringLiteral("txtArt100"), false);
    txtArt101A = Importe(Frame1, QStringLiteral("txtArt101A"), false);
    txtArt101B = Importe(Frame1, QStringLiteral("txtArt101B"), false);

    // cuota de acta
    QGroupBox* actas = fraPeriodo[2];
    txtActa = nuevoCampo(actas, QStringLiteral("txtActa"), 6, true, 7);
    txtCuota = nuevoCampo(actas, QStringLiteral("txtCuota"), 2, true, 3);
    txtImporte = Importe(actas, QStringLiteral("txtImporte"), true);
    Frame3 = new QGroupBox(actas);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    sinGrisAlDeshabilitar(Frame3);
    txtTotal[2] = Importe(Frame3, QStringLiteral("txtTotal_2"), false);
    cmdBuscar = nuevoBoton(actas, QStringLiteral("cmdBuscar"), QStringLiteral("Buscar Empresa"));
    cmdEliminar = nuevoBoton(actas, QStringLiteral("cmdEliminar"), QStringLiteral("Eliminar Pago"));
    vsActas = new Grilla(actas);
    vsActas->setObjectName(QStringLiteral("vsActas"));
    vsActas->setMaxCols(5);
    vsActas->setMaxRows(0);
    vsActas->setEncabezado(1, QStringLiteral("Fecha"));
    vsActas->setEncabezado(2, QStringLiteral("Nº Acta"));
    vsActas->setEncabezado(3, QStringLiteral("Cuota"));
    vsActas->setEncabezado(4, QStringLiteral("Importe"));
    vsActas->setEncabezado(5, QStringLiteral("ID"));
    vsActas->setColumnaFecha(1, QDate(1900, 1, 1), QDate(2999, 12, 31), QStringLiteral("dd/MM/yy"));
    vsActas->setColumnaEntero(2, 0, 999999, Qt::AlignCenter);
    vsActas->setColumnaEntero(3, 0, 99, Qt::AlignCenter);
    vsActas->setColumnaDecimal(4, Moneda::desdePesos(-999999999), Moneda::desdePesos(999999999));
    // The identifier of the payment is read back from this column as a 64-bit number, so its range
    // reaches the maximum of that type.
    vsActas->setColumnaEntero(5, 0, std::numeric_limits<qint64>::max());
    vsActas->setAnchoColumna(1, 7.62);
    vsActas->setAnchoColumna(2, 7);
    vsActas->setAnchoColumna(3, 5.5);
    vsActas->setAnchoColumna(4, 8);
    // Zero width hides the identifier from the user, but the cell keeps its text: vsActas_Click
    // takes from it the payment to read or delete.
    vsActas->setAnchoColumna(5, 0);
    vsActas->setSoloLectura(true);

    // ---- disposición ----
    // Las etiquetas de los importes, todas del ancho de la más larga; los renglones quedan juntos
    // arriba de cada marco (los tres marcos ocupan el lugar del mayor).
    const auto etiquetaFija = [anchoEtiqueta](QWidget* padre, const QString& texto, QWidget* campo) {
        QLabel* l = etiqueta(padre, texto, campo);
        l->setFixedWidth(anchoEtiqueta);
        return l;
    };
    const auto signo = [](QWidget* padre) { return new QLabel(QStringLiteral("$"), padre); };
    // The stretch below the content absorbs the spare height, because the stacked frames are all
    // as tall as the tallest one and the rows would otherwise spread apart.
    const auto arriba = [](QLayout* contenido) {
        auto* v = new QVBoxLayout;
        v->addLayout(contenido);
        v->addStretch(1);
        return v;
    };

    // marco de período de aportes e intereses
    for (int i = 0; i < 2; ++i) {
        auto* g = new QGridLayout(marcos[i]);
        g->setContentsMargins(MargenMarco, 8, MargenMarco, 8);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(8);
        g->addWidget(etiquetaFija(marcos[i], QStringLiteral("Periodo:"), txtAnio[i]), 0, 0);
        g->addLayout(
            renglon({txtAnio[i], new QLabel(QStringLiteral("/"), marcos[i]), txtMes[i],
                     etiqueta(marcos[i], QStringLiteral("Secuencia:"), txtSecuencia[i]), txtSecuencia[i]}),
            0, 1, 1, 2);
        // Row 0 is the period. For contributions the three amounts take rows 1 to 3 and the total
        // falls on row 4; for interest the loop is skipped and the total goes on row 1.
        int fila = 1;
        if (i == 0) {
            const std::pair<const char*, QLineEdit*> aportes[] = {{"Aporte Sindical 2%", txtArt100},
                                                                  {"Turismo y Recreación 1%", txtArt101A},
                                                                  {"Seguro Sepelio 1%", txtArt101B}};
            for (const auto& [texto, campo] : aportes) {
                // The labels are narrow literals with accented letters, so they are converted as
                // UTF-8; reading them as Latin-1 would break "Recreación".
                g->addWidget(etiquetaFija(marcos[i], QString::fromUtf8(texto), campo), fila, 0);
                g->addWidget(signo(marcos[i]), fila, 1);
                g->addWidget(campo, fila, 2, Qt::AlignLeft);
                ++fila;
            }
        }
        g->addWidget(etiquetaFija(marcos[i], QStringLiteral("Total a Depositar"), txtTotal[i]), fila, 0);
        g->addWidget(txtTotal[i], fila, 2, Qt::AlignLeft);
        // The empty fourth column takes the spare width, which keeps the sign and the amount next
        // to their label.
        g->setColumnStretch(3, 1);
        // The whole inner frame is read-only, while days and interest stay editable because they
        // belong to the outer frame.
        marcos[i]->setEnabled(false);

        auto* interes = new QGridLayout;
        interes->setHorizontalSpacing(6);
        interes->setVerticalSpacing(8);
        interes->addWidget(etiqueta(fraPeriodo[i], QStringLiteral("Días"), txtDias[i]), 0, 0);
        interes->addWidget(txtDias[i], 0, 1, Qt::AlignLeft);
        interes->addWidget(etiqueta(fraPeriodo[i], QStringLiteral("Interes"), txtInteres[i]), 1, 0);
        interes->addWidget(txtInteres[i], 1, 1);

        auto* izquierda = new QVBoxLayout;
        izquierda->addWidget(marcos[i]);
        izquierda->addStretch(1);
        auto* caja = new QHBoxLayout(fraPeriodo[i]);
        caja->setContentsMargins(MargenMarco, 4, MargenMarco, 8);
        caja->setSpacing(16);
        caja->addLayout(izquierda, 1);
        caja->addLayout(arriba(interes));
    }

    // marco de la cuota de acta: los datos a la izquierda, los pagos registrados a la derecha
    auto* total = new QHBoxLayout(Frame3);
    total->setContentsMargins(MargenMarco, 6, MargenMarco, 6);
    total->addWidget(etiquetaFija(Frame3, QStringLiteral("Total a Depositar"), txtTotal[2]));
    total->addWidget(txtTotal[2]);
    total->addStretch(1);
    Frame3->setEnabled(false);

    auto* datosActa = new QGridLayout;
    datosActa->setHorizontalSpacing(6);
    datosActa->setVerticalSpacing(8);
    const std::pair<const char*, QLineEdit*> camposActa[] = {{"Nro. de Acta:", txtActa},
                                                             {"Nro. de Cuota:", txtCuota},
                                                             {"Importe Cuota:", txtImporte},
                                                             {"Días", txtDias[2]},
                                                             {"Interes", txtInteres[2]}};
    int fila = 0;
    for (const auto& [texto, campo] : camposActa) {
        datosActa->addWidget(etiquetaFija(actas, QString::fromUtf8(texto), campo), fila, 0);
        datosActa->addWidget(campo, fila, 1, Qt::AlignLeft);
        ++fila;
    }
    datosActa->addWidget(Frame3, fila, 0, 1, 2);

    vsActas->setFixedWidth(vsActas->anchoSugeridoPx());
    vsActas->setFixedHeight(vsActas->altoSugeridoPx(7));
    auto* pagos = new QVBoxLayout;
    pagos->addWidget(vsActas, 1);
    pagos->addLayout(renglon({cmdBuscar, cmdEliminar}));

    auto* cajaActas = new QHBoxLayout(actas);
    cajaActas->setContentsMargins(MargenMarco, 4, MargenMarco, 8);
    cajaActas->setSpacing(16);
    cajaActas->addLayout(arriba(datosActa), 1);
    cajaActas->addLayout(pagos);

    // arriba el tipo, la fecha y el botón; después la empresa y el marco del tipo
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    cabecera->addWidget(fraTipo);
    cabecera->addStretch(1);
    cabecera->addWidget(etiqueta(this, QStringLiteral("Fecha"), MaskFecha));
    cabecera->addWidget(MaskFecha);
    cabecera->addSpacing(8);
    cabecera->addWidget(cmdBoletas);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(8);
    raiz->addLayout(cabecera);
    raiz->addWidget(fraEmpresa);
    // los tres marcos en el mismo lugar, del tamaño del mayor: se ve el del tipo de boleta
    mMarcos = new QStackedWidget(this);
    // Frames are added in type order, so that the page number is the slip type and Preparar can
    // pass mTipoBoleta straight to setCurrentIndex.
    for (QGroupBox* f : fraPeriodo)
        mMarcos->addWidget(f);
    raiz->addWidget(mMarcos);
    raiz->addStretch(1);

    // orden de tabulación; los marcos ocultos o deshabilitados se saltean solos
    const QList<QWidget*> orden{cmbConcepto,   MaskFecha,  txtDias[0], txtInteres[0], txtDias[1],
                                txtInteres[1], txtActa,    txtCuota,   txtImporte,    txtDias[2],
                                txtInteres[2], cmdBoletas, vsActas,    cmdBuscar,     cmdEliminar};
    // Links each control to the next one. Enter is converted into Tab by Form_KeyPress, so this
    // list is also the path Enter follows, with the generate button right after the last interest
    // field and before the grid.
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // ---- eventos ----
    Eventos::Click(cmdBoletas, [this] { cmdBoletas_Click(); });
    Eventos::Click(cmdBuscar, [this] { cmdBuscar_Click(); });
    Eventos::Click(cmdEliminar, [this] { cmdEliminar_Click(); });
    Eventos::Click(cmbConcepto, [this] { cmbConcepto_Click(); });
    Eventos::Validate(MaskFecha, [this](bool& Cancel) { MaskFecha_Validate(Cancel); });
    for (QLineEdit* c : {txtActa, txtCuota})
        Eventos::KeyPress(c, [](int& k) { FiltroDigitos(k); });
    Eventos::KeyPress(txtImporte, [](int& k) { FiltroImporte(k); });
    Eventos::GotFocus(txtImporte, [this] { txtImporte_GotFocus(); });
    Eventos::Validate(txtImporte, [this](bool& Cancel) { txtImporte_Validate(Cancel); });
    for (int i = 0; i < 3; ++i) {
        Eventos::KeyPress(txtDias[i], [](int& k) { FiltroDigitos(k); });
        Eventos::KeyPress(txtInteres[i], [](int& k) { FiltroImporte(k); });
        Eventos::GotFocus(txtDias[i], [this, i] { txtDias_GotFocus(i); });
        Eventos::GotFocus(txtInteres[i], [this, i] { txtInteres_GotFocus(i); });
        Eventos::Validate(txtInteres[i], [this, i](bool& Cancel) { txtInteres_Validate(i, Cancel); });
    }
    connect(vsActas, &Grilla::Click, this, &Boletas::vsActas_Click);
    // The signal carries Cancel by reference, so the handler has to run inside the emission; a
    // queued call could not hand a value back through it.
    connect(vsActas, &Grilla::LeaveCell, this, &Boletas::vsActas_LeaveCell, Qt::DirectConnection);
}

// ---------------------------------------------------------------- entrega

Boletas* Boletas::Abierta() {
    // The windows inside the MDI area are searched first. One that is not loaded is passed over,
    // since Entregar would otherwise hand new data to a window that is not in use.
    if (QMdiArea* area = Formulario::areaMdi())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (auto* b = qobject_cast<Boletas*>(sub->widget()); b && b->cargada()) return b;
    // Covers a window shown outside the MDI area; here it must also be visible to count as open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<Boletas*>(w); b && b->cargada() && b->isVisible()) return b;
    return nullptr;
}

Boletas* Boletas::Entregar() {
    Boletas* ventana = Abierta();
    if (!ventana) ventana = new Boletas;
    // Preparar can unload the window when there is no company to work with. The guarded pointer
    // then turns null, so the caller gets nullptr instead of a dangling address.
    QPointer<Boletas> viva = ventana;
    // The data is handed over before the window is shown, because showing it can activate it, and
    // Form_Activate prepares the slip only if the delivery is already pending.
    ventana->RecibirEntrega();
    ventana->mostrarEnMdi();
    return viva;
}

void Boletas::RecibirEntrega() {
    // The globals are copied because they go on changing: the company search, for instance, clears
    // and rewrites gCuit. A type above the last known one falls back to contributions, so it never
    // indexes outside the arrays.
    mTipoBoleta = gTipoBoleta <= RB::CuotaActa ? gTipoBoleta : RB::Aportes;
    mCuitEntregado = gCuit;
    mPeriodo = gPeriodo;
    mSecuencia = gSecuencia;
    mEntregaPendiente = true;
    // ya a la vista (y quizás ya activa): no espera otra activación
    if (cargada())
        QTimer::singleShot(0, this, [this] {
            if (mEntregaPendiente && isVisible()) Preparar();
        });
}

// ---------------------------------------------------------------- carga, activación y teclas

bool Boletas::IsFont(const QString& familia) {
    // Override cursors are stacked in Qt, so each set needs its restore; an early return added
    // between the two would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool hay = RecursosFuente::instalada(familia);
    QGuiApplication::restoreOverrideCursor();
    return hay;
}

void Boletas::Form_Load() {
    centrar();
    // The path is kept because removing the font needs the same file that was added. The flag is
    // raised only when this window added it, so a font that was already installed is never
    // removed.
    mArchivoFuente = gRutaSistema + ArchivoFuente;
    if (!IsFont(FuenteBarras)) mFuenteAgregada = RecursosFuente::agregar(mArchivoFuente) > 0;
}

void Boletas::Form_Unload(bool& Cancel) {
    (void)Cancel;
    quitarFuente();
}

// Borrada sin descargarse (el programa que termina): la fuente se quita igual.
Boletas::~Boletas() { quitarFuente(); }

void Boletas::quitarFuente() {
    // Both the unload and the destructor come here; lowering the flag after the first removal
    // makes the second call do nothing.
    if (!mFuenteAgregada) return;
    RecursosFuente::quitar(mArchivoFuente);
    mFuenteAgregada = false;
}

void Boletas::Form_Activate() {
    // sólo una entrega nueva prepara la ventana: volver a ella no cambia nada
    if (mEntregaPendiente) Preparar();
}

void Boletas::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    QWidget* control = ActiveControl();
    // Enter inside the grid or one of its inner controls is left to the grid; everywhere else it
    // moves to the next control.
    if (control && vsActas->isAncestorOf(control)) return;
    EnviarTab(control);
}

// La boleta nueva: todo lo de la anterior se vacía, el botón vuelve a estar habilitado y sólo se
// ve el marco del tipo recibido.
void Boletas::Preparar() {
    // Lowered before anything else: the messages and the modal search opened below give the
    // activation back when they close, and a flag still raised would start the preparation again
    // from inside itself.
    mEntregaPendiente = false;
    mInteres = {};
    mTotal = mSubtotal = mImporteCuota = Moneda();
    mArt100 = mArt101A = mArt101B = mOriginal100 = mOriginal101A = mOriginal101B = Moneda();
    mIdPago = 0;
    for (QLineEdit* c : {txtActa, txtCuota, txtImporte, txtArt100, txtArt101A, txtArt101B})
        c->clear();
    for (int i = 0; i < 3; ++i) {
        txtDias[i]->clear();
        txtInteres[i]->clear();
        txtTotal[i]->clear();
    }
    // SumarAportes may have disabled the button for the previous slip; it is enabled first and the
    // new sums, calculated at the end, decide again.
    cmdBoletas->setEnabled(true);
    fraPeriodo[RB::CuotaActa]->setTitle(TituloActas);
    mMarcos->setCurrentIndex(mTipoBoleta);

    cmbConcepto->clear();
    if (mTipoBoleta == RB::CuotaActa) {
        // The account travels as the data of each entry, and cuentaElegida reads it from there, so
        // the order and the wording of the list can change without affecting the queries.
        cmbConcepto->addItem(ActasVelt, RB::CuentaVelt);
        cmbConcepto->addItem(ActasSepelio, RB::CuentaSepelio);
        fraTipo->setEnabled(true);
        QString cuit = mCuitEntregado;
        if (cuit.isEmpty()) {
            int empresas = 0;
            // A failed query becomes -1 to tell it apart from an empty table. 0 shows the message
            // and closes, 1 takes that company, 5 opens the search, and -1 goes past all of them
            // with the C.U.I.T. empty and closes the window.
            if (!Intentar([&] { empresas = RegistroEmpresas::CantidadEmpresas(); })) empresas = -1;
            if (empresas == 0) {
                MsgBox(QStringLiteral("DEBE INGRESAR PRIMERO LOS DATOS DE LA EMPRESA CORRESPONDIENTE."),
                       EstiloMsg::Exclamacion);
                descargar();
                return;
            }
            if (empresas == 1) {
                Intentar([&] { cuit = RegistroEmpresas::PrimerCuit(); });
            } else if (empresas > 1) {
                gCuit.clear(); // sin elección el buscador lo deja vacío
                BuscarEmpresa buscador(this);
                buscador.mostrarModal();
                cuit = gCuit;
            }
            // Reached with nothing when the search was closed without a choice or a query failed.
            // The return is needed because the rest of the method would go on filling a window
            // that is being unloaded.
            if (cuit.isEmpty()) {
                descargar();
                return;
            }
        }
        // The field is set first, since MostrarEmpresa and the list of payments take the C.U.I.T.
        // from it and not from a parameter.
        txtCuit->setText(cuit);
        MostrarEmpresa();
        vsActas->setAnchoColumna(5, 0);
    } else {
        cmbConcepto->addItem(QStringLiteral("APORTES DEL PERIODO"));
        cmbConcepto->addItem(QStringLiteral("INTERESES DEL PERIODO"));
        txtCuit->setText(mCuitEntregado);
        MostrarEmpresa();
        // Both frames are filled although only one is visible. A period that is not valid leaves
        // year and month blank.
        for (int i = 0; i < 2; ++i) {
            txtAnio[i]->setText(mPeriodo.isValid() ? QString::number(mPeriodo.year()) : QString());
            txtMes[i]->setText(mPeriodo.isValid() ? QString::number(mPeriodo.month()) : QString());
            txtSecuencia[i]->setText(QString::number(mSecuencia));
        }
        // The entries were added in type order, so the type is also the index. The list is then
        // locked: for these slips it only tells the user which type was received.
        cmbConcepto->setCurrentIndex(mTipoBoleta);
        fraTipo->setEnabled(false);
    }
    MaskFecha->setTexto(Formatos::fecha(QDate::currentDate()));
    // Left for the end because it needs the C.U.I.T. and the period in place; for the other two
    // types it returns at once.
    SumarAportes();
    (mTipoBoleta == RB::CuotaActa ? static_cast<QWidget*>(cmbConcepto) : MaskFecha)->setFocus();
}

// ---------------------------------------------------------------- empresa

void Boletas::cmdBuscar_Click() {
    gCuit.clear(); // cerrado sin elegir, la empresa de la boleta no cambia
    BuscarEmpresa buscador(this);
    buscador.mostrarModal();
    if (!gCuit.isEmpty()) {
        txtCuit->setText(gCuit);
        MostrarEmpresa();
    }
}

void Boletas::MostrarEmpresa() {
    std::optional<RB::Empresa> e;
    // A failed reading and a company that does not exist end the same way, with name and address
    // blank, so the details of the previous company never stay next to a new C.U.I.T.
    Intentar([&] { e = RB::LeerEmpresa(txtCuit->text()); });
    txtRazon->setText(e ? e->razon : QString());
    txtDomicilio->setText(e ? e->domicilio : QString());
    txtRazon->setCursorPosition(0);
    txtDomicilio->setCursorPosition(0);
    // The listed payments belong to the company, so every change of company reloads them.
    if (mTipoBoleta == RB::CuotaActa) CargarPagosActas();
}

// ---------------------------------------------------------------- importes

void Boletas::SumarAportes() {
    if (mTipoBoleta != RB::Aportes) return;
    RB::SumaAportes s;
    // When the query fails the amounts stay as they were: zero just after Preparar, or the
    // previous ones when the call comes from generar.
    if (!Intentar([&] { s = RB::SumarAportes(txtCuit->text(), mPeriodo, mSecuencia); })) return;
    mOriginal100 = s.original100;
    mOriginal101A = s.original101A;
    mOriginal101B = s.original101B;
    if (s.menorQueOriginal) {
        MsgBox(QStringLiteral("Verifique los datos ingresados en la Rectificativa.  Los mismos no pueden ser "
                              "menores al Original."),
               EstiloMsg::Informacion);
        // The amounts are still shown below so that the user can compare them, but the slip cannot
        // be generated until a new delivery prepares the window again.
        cmdBoletas->setEnabled(false);
    }
    mArt100 = s.art100;
    mArt101A = s.art101A;
    mArt101B = s.art101B;
    txtArt100->setText(Formatos::miles(mArt100));
    txtArt101A->setText(Formatos::miles(mArt101A));
    txtArt101B->setText(Formatos::miles(mArt101B));
    // The subtotal is kept apart from the interest so that CalcularTotal can start from it each
    // time: with 1.500,00 and interest changed from 30,00 to 45,00 the total goes from 1.530,00 to
    // 1.545,00, without piling up the old interest.
    mSubtotal = mArt100 + mArt101A + mArt101B;
    mTotal = mSubtotal + mInteres[RB::Aportes];
    txtTotal[RB::Aportes]->setText(Formatos::miles(mTotal));
}

void Boletas::CalcularTotal() {
    int p = RB::CuotaActa;
    if (mTipoBoleta == RB::CuotaActa) {
        // For an acta the base is the typed instalment. The contributions slip starts from the
        // payroll subtotal, and the interest slip has no base: its total is the interest alone.
        mTotal = mImporteCuota + mInteres[RB::CuotaActa];
    } else {
        p = mTipoBoleta; // la lista queda en el tipo recibido
        mTotal = p == RB::Aportes ? mSubtotal + mInteres[RB::Aportes] : mInteres[RB::Intereses];
    }
    txtTotal[p]->setText(Formatos::pesos(mTotal));
}

void Boletas::txtDias_GotFocus(int Index) {
    QLineEdit* c = txtDias[Index];
    // Clears "0" or "00" on entry so that typing starts clean; an empty field returns to "0" when
    // the slip is generated.
    if (!c->text().isEmpty() && c->text().toInt() == 0) c->clear();
}

void Boletas::txtInteres_GotFocus(int Index) {
    ParaEditar(txtInteres[Index]);
}

void Boletas::txtImporte_GotFocus() {
    ParaEditar(txtImporte);
}

void Boletas::txtInteres_Validate(int Index, bool& Cancel) {
    QLineEdit* c = txtInteres[Index];
    if (!LeerImporte(c, mInteres[Index], Cancel)) return;
    // Zero interest is shown as a blank field, because interest is optional, while the instalment
    // amount always keeps its formatted figure.
    if (mInteres[Index].esCero())
        c->clear();
    else
        c->setText(Formatos::pesos(mInteres[Index]));
    CalcularTotal();
}

void Boletas::txtImporte_Validate(bool& Cancel) {
    if (!LeerImporte(txtImporte, mImporteCuota, Cancel)) return;
    txtImporte->setText(Formatos::pesos(mImporteCuota));
    // The total is recalculated only after an accepted amount; a rejected one leaves both the
    // member and the total as they were.
    CalcularTotal();
}

void Boletas::MaskFecha_Validate(bool& Cancel) {
    if (MaskFecha->vacio()) return; // una fecha vacía se reclama al generar
    if (!ValidarFecha(*MaskFecha)) {
        Cancel = true;
        SeleccionarTodo(MaskFecha);
    }
}

// ---------------------------------------------------------------- cuotas de actas

int Boletas::cuentaElegida() const {
    // -1 stands for no account, either because nothing is chosen or because the entry carries no
    // data, as in the two period slips. controlarEntradas tests for a negative value.
    const QVariant cuenta = cmbConcepto->currentData();
    return cuenta.isValid() ? cuenta.toInt() : -1;
}

void Boletas::cmbConcepto_Click() {
    fraPeriodo[RB::CuotaActa]->setTitle(cmbConcepto->currentText());
    // The payments are listed by company and account, so choosing the other account changes the
    // contents of the grid.
    CargarPagosActas();
}

void Boletas::CargarPagosActas() {
    QVector<QStringList> filas;
    if (!txtCuit->text().isEmpty()) {
        QVector<RB::PagoActa> pagos;
        // With no company the query is skipped, and if it fails the list stays empty; in both
        // cases the grid is emptied below instead of keeping rows of another company or account.
        Intentar([&] { pagos = RB::PagosActas(txtCuit->text(), cuentaElegida()); });
        filas.reserve(pagos.size());
        for (const RB::PagoActa& p : pagos)
            filas.append({Formatos::fechaCorta(p.fecha), QString::number(p.nroActa), QString::number(p.cuota),
                          Formatos::decimal(p.importe), QString::number(p.pago)});
    }
    vsActas->llenar(filas);
    // The rows have changed, so the earlier choice no longer applies: Delete does nothing until a
    // row is chosen again.
    mIdPago = 0;
}

void Boletas::vsActas_Click(int Col, int Row) {
    (void)Col;
    // Rows count from 1; the heading and positions outside the data are discarded here, also for
    // the calls that come from vsActas_LeaveCell.
    if (Row < 1 || Row > vsActas->MaxRows()) return;
    vsActas->pintarFila(-1, Grilla::Blanco);
    vsActas->pintarFila(Row, Grilla::Amarillo);
    // Set before the payment is read: if the reading fails, the row stays marked and chosen,
    // though the fields keep their previous contents.
    mIdPago = vsActas->texto(5, Row).toLongLong();
    std::optional<RB::Pago> pago;
    if (!Intentar([&] { pago = RB::LeerPago(mIdPago); }) || !pago) return;
    txtDias[RB::CuotaActa]->setText(pago->dias == 0 ? QString() : QString::number(pago->dias));
    txtInteres[RB::CuotaActa]->setText(pago->interes.esCero() ? QString() : Formatos::decimal(pago->interes));
    txtActa->setText(QString::number(pago->nroActa));
    txtCuota->setText(QString::number(pago->cuota));
    // The stored amount includes the interest, because generar saves the total. A payment of
    // 1.050,00 with 50,00 of interest therefore returns to the field as an instalment of 1.000,00.
    txtImporte->setText(Formatos::decimal(pago->importe - pago->interes));
    bool cancel = false;
    // Setting the texts does not update the members, so both validations are called by hand. They
    // read the amounts, give them their format and recalculate; after the first one the total
    // still has the old instalment, and the second one completes it.
    txtInteres_Validate(RB::CuotaActa, cancel);
    txtImporte_Validate(cancel);
}

void Boletas::vsActas_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)Row, (void)Cancel;
    // Both at -1 mean that there is no new cell, so the chosen payment is kept and can still be
    // deleted. Otherwise, moving with the keyboard chooses the row just as a click does.
    if (NewCol == -1 && NewRow == -1) return;
    vsActas_Click(NewCol, NewRow);
}

void Boletas::cmdEliminar_Click() {
    if (mIdPago == 0) return;
    if (!Preguntar(QStringLiteral("Esta seguro de desea ELIMINAR el Pago seleccionado?"))) return;
    bool eliminado = false;
    // An error leaves the choice in place, so the user can try the deletion again.
    if (!Intentar([&] { eliminado = RB::EliminarPago(mIdPago); })) return;
    // otra copia del programa pudo haberlo borrado antes: nada que anunciar
    if (eliminado) MsgBox(QStringLiteral("El Pago ha sido Eliminado."), EstiloMsg::Exclamacion);
    // Reloads even when nothing was deleted, which removes from view a row that is no longer in
    // the database, and clears the identifier so that it cannot be used twice.
    CargarPagosActas();
}

// ---------------------------------------------------------------- generación

bool Boletas::controlarEntradas() {
    const int t = mTipoBoleta;
    // Shows the message, moves the focus and returns false, so each check can end the method in
    // one statement. The focus is optional: a zero total has no single field to blame.
    const auto falta = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, EstiloMsg::Informacion);
        if (foco) foco->setFocus();
        return false;
    };
    if (txtCuit->text().isEmpty())
        return falta(QStringLiteral("Debe seleccionar la Empresa correspondiente."), cmdBuscar);
    if (!Preguntar(QStringLiteral("Desea Generar la Boleta Correspondiente?"))) return false;
    if (MaskFecha->vacio()) {
        // Today's date is proposed, but the slip is refused all the same: the user sees the date
        // that will be recorded and accepts it by pressing the button again.
        MaskFecha->setTexto(Formatos::fecha(QDate::currentDate()));
        return falta(QStringLiteral("Debe informar la fecha correspondiente al Pago."), MaskFecha);
    }
    if (!ValidarFecha(*MaskFecha)) {
        MaskFecha->setFocus();
        SeleccionarTodo(MaskFecha);
        return false;
    }
    if (txtDias[t]->text().isEmpty()) txtDias[t]->setText(QStringLiteral("0"));
    if (txtInteres[t]->text().isEmpty()) txtInteres[t]->setText(QStringLiteral("0"));
    const int dias = txtDias[t]->text().toInt();
    // Days and interest go together: 0 and 0 passes, 15 days with 30,00 passes, and either one
    // without the other is refused, with the focus on the missing one. The amount is taken from
    // the member, not from the text.
    if (dias == 0 && !mInteres[t].esCero()) {
        txtDias[t]->clear();
        return falta(QStringLiteral("Debe informar los Días de Interes correspondientes."), txtDias[t]);
    }
    if (dias != 0 && mInteres[t].esCero()) {
        txtInteres[t]->clear();
        return falta(QStringLiteral("Debe informar el Monto de Interes correspondiente."), txtInteres[t]);
    }
    // Since the total of an interest slip is its interest, this check together with the previous
    // ones makes both days and interest mandatory for that type.
    if (mTotal.esCero()) return falta(QStringLiteral("Debe ingresar el Importe a Abonar."), nullptr);
    if (t != RB::CuotaActa) return true;
    if (cuentaElegida() < 0)
        return falta(QStringLiteral("Debe seleccionar el Tipo de Acta: 'V.E.L.T.' ó 'Seguro de Sepelio'."),
                     cmbConcepto);
    // A number that is empty, "0" or "00" counts as missing. It is cleared again before the
    // message so that the user finds the field ready to type in.
    for (auto [campo, mensaje] : {std::pair{txtActa, "Debe informar el Nro. de Acta correspondiente."},
                                  std::pair{txtCuota, "Debe informar el Nro. de Cuota correspondiente."}}) {
        if (campo->text().isEmpty()) campo->setText(QStringLiteral("0"));
        if (campo->text().toInt() == 0) {
            campo->clear();
            return falta(QString::fromUtf8(mensaje), campo);
        }
    }
    return true;
}

void Boletas::cmdBoletas_Click() {
    if (!controlarEntradas()) return;
    generar();
}

// Arma el número antes de grabar (no depende del pago): una boleta rehusada no deja pago. Lo que
// falla después de grabar se informa y el pago queda; generar otra vez lo encuentra y no lo repite.
void Boletas::generar() {
    const int t = mTipoBoleta;
    const QString cuit = txtCuit->text();
    const int dias = txtDias[t]->text().toInt();
    // The account exists only for actas; the entries of the other slips carry none and would give
    // -1, so 0 is used for them.
    const int cuenta = t == RB::CuotaActa ? cuentaElegida() : 0;
    RB::Nomina nomina;
    QString version;
    if (t == RB::Aportes) {
        // la nómina pudo cambiar desde que se preparó la boleta (la ventana de la declaración sigue abierta)
        RB::SumaAportes s;
        if (!Intentar([&] { s = RB::SumarAportes(cuit, mPeriodo, mSecuencia); })) return;
        // The slip must carry the amounts the user saw. If one of them differs, the window is
        // refreshed and the method ends without saving, so the new total has to be confirmed with
        // another press.
        if (s.art100 != mArt100 || s.art101A != mArt101A || s.art101B != mArt101B) {
            SumarAportes();
            MsgBox(QStringLiteral(
                       "Los aportes de la Declaración Jurada cambiaron desde que se preparó la Boleta.  "
                       "Verifique los importes y genere la Boleta nuevamente."),
                   EstiloMsg::Informacion);
            return;
        }
    }
    // The head counts and the version are read before anything is saved, so a failed query leaves
    // neither a payment nor a printed slip.
    if (!Intentar([&] {
            if (t == RB::Aportes) nomina = RB::ContarNomina(cuit, mPeriodo, mSecuencia);
            version = Rutinas::VersionGuardada();
        }))
        return;

    NumeroBarra::DatosBoleta d;
    d.tipo = t;
    d.total = mTotal;
    d.cuit = cuit;
    // The fields are filled the same way for the three types. Those that do not apply stay
    // neutral: an empty text converts to 0, and so do the year and month of a date that is not
    // valid.
    d.anio = mPeriodo.year();
    d.mes = mPeriodo.month();
    d.secuencia = mSecuencia;
    d.art100 = mArt100;
    d.art101A = mArt101A;
    d.cantEmpleados = nomina.empleados;
    d.cantAfiliados = nomina.afiliados;
    d.dias = dias;
    d.acta = txtActa->text().toInt();
    d.cuota = txtCuota->text().toInt();
    d.cuenta = cuenta;
    d.importeCuota = mImporteCuota;
    const NumeroBarra::Numero numero = NumeroBarra::ArmarNumeroBarra(d);
    if (!numero.valido()) {
        MsgBox(numero.error, EstiloMsg::Exclamacion);
        return;
    }

    RB::Pago pago;
    pago.cuit = cuit;
    pago.tipo = t;
    // The window keeps the period it was delivered with even for an acta, so it is discarded here:
    // such a payment is recorded with no period and with sequence 0, and is identified by acta,
    // instalment and account.
    pago.periodo = t == RB::CuotaActa ? QDate() : mPeriodo;
    pago.secuencia = t == RB::CuotaActa ? 0 : mSecuencia;
    pago.fecha = Formatos::leerFecha(MaskFecha->texto());
    if (t == RB::Aportes) {
        pago.art100 = mArt100;
        pago.art101A = mArt101A;
        pago.art101B = mArt101B;
    }
    pago.dias = dias;
    pago.interes = mInteres[t];
    // The amount already includes the interest, which is also stored separately: an instalment of
    // 1.000,00 with 50,00 of interest is saved as 1.050,00 and 50,00. vsActas_Click relies on this
    // when it subtracts.
    pago.importe = mTotal;
    if (t == RB::CuotaActa) {
        pago.nroActa = d.acta;
        pago.cuota = d.cuota;
        pago.cuenta = cuenta;
    }
    // Recording comes before printing, and a failure ends the method, so no slip is printed for a
    // payment that was not saved.
    if (!Intentar([&] { RB::Registrar(pago); })) return;

    CrystalReport1.Reiniciar();
    CrystalReport1.setBotonImprimir(true);
    CrystalReport1.setEstadoVentana(2);
    CrystalReport1.setDestino(0);
    // The type is part of the file name, so each slip has its own report and a new type would need
    // another file under the same pattern.
    CrystalReport1.setArchivoInforme(gRutaSistema + QStringLiteral("RptBoleta%1.rpt").arg(t));
    // Each text carries the name of its formula, and the index is just its place in the list. The
    // list has 20 texts for contributions, 13 for interest and 14 for an acta.
    const QStringList textos = formulas(version, numero.digitos, dias, cuenta, nomina);
    for (int i = 0; i < textos.size(); ++i)
        CrystalReport1.setFormula(i, textos[i]);
    // There is no return after a printing error: the payment is already saved, so the steps below
    // must still run.
    if (CrystalReport1.imprimir() != 0)
        MsgBox(CrystalReport1.ultimoError() +
               QStringLiteral("\n\nEl Pago quedó registrado: al generar de nuevo la Boleta se imprime sin "
                              "registrarlo otra vez."));

    if (t == RB::CuotaActa) {
        // Brings the new payment into the grid and drops the previous choice, so Delete cannot act
        // on the payment chosen before.
        CargarPagosActas();
    } else if (t == RB::Aportes) {
        // Leaves in the globals which declaration was just paid. The sequence is narrowed to 8
        // bits, so it has to be 255 at most.
        gEnviarDDJJ = true;
        gEnviarCuit = cuit;
        gEnviarPeriodo = mPeriodo;
        gEnviarSecuencia = static_cast<std::uint8_t>(mSecuencia);
    }
}

QStringList Boletas::formulas(const QString& version, const QString& numero, int dias, int cuenta,
                              const RB::Nomina& nomina) const {
    // The texts shared by the three types go first, then those of the type, and the date at the
    // end. Some are taken directly from the fields, so what is printed matches what the window
    // shows; this is why generar calls it before reloading anything.
    const int t = mTipoBoleta;
    QStringList f{
        Texto("Version", version),
        Texto("CUIT", txtCuit->text()),
        Texto("Domicilio", txtDomicilio->text()),
        Texto("Empresa", txtRazon->text()),
        Numero("ImporteTotal", mTotal),
        Texto("Otros_Conceptos",
              dias == 0 ? QString()
                        : QStringLiteral("INTERES ") + txtDias[t]->text() + QStringLiteral(" DIAS")),
        Numero("Interes", mInteres[t]),
        Texto("BarCode", NumeroBarra::StrToI2of5(numero, false)),
        Texto("BarNro", numero),
    };
    // The names ending in 2 cover all employees, who pay the 2 % contribution, and those ending in
    // 1 just the affiliates, who pay the two of 1 %; that is why the head count and the
    // remuneration appear twice.
    switch (t) {
    case RB::Aportes:
        f << Texto("TipoPago", QStringLiteral("APORTE MENSUAL"))
          << Texto("Periodo", Formatos::periodo(mPeriodo)) << Entero("Secuencia", mSecuencia)
          << Numero("Aporte_2", mArt100) << Numero("Aporte_1A", mArt101A) << Numero("Aporte_1B", mArt101B)
          << Entero("Empleados_2", nomina.empleados) << Numero("Remuneracion_2", nomina.remuneracion)
          << Entero("Empleados_1", nomina.afiliados)
          << Numero("Remuneracion_1", nomina.remuneracionAfiliados);
        break;
    case RB::Intereses:
        f << Texto("TipoPago", QStringLiteral("INTERES APORTE"))
          << Texto("Periodo", Formatos::periodo(mPeriodo)) << Entero("Secuencia", mSecuencia);
        break;
    default:
        // An account other than Sepelio prints as V.E.L.T.; controlarEntradas has already refused
        // an acta with no account chosen. The amount sent here is the instalment without interest,
        // since interest and total have their own formulas.
        f << Texto("TipoPago", QStringLiteral("PAGO DE ACTAS"))
          << Texto("Cuenta", cuenta == RB::CuentaSepelio ? ActasSepelio : ActasVelt)
          << Texto("Acta_Cuota", QStringLiteral("ACTA Nº ") + txtActa->text() +
                                     QStringLiteral("  -  CUOTA Nº ") + txtCuota->text())
          << Numero("Importe", mImporteCuota);
        break;
    }
    // la fecha de pago que lleva la boleta impresa
    f << Texto("Fecha", MaskFecha->texto());
    return f;
}
