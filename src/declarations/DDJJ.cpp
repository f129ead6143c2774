/*
 * Builds and runs the window that lists a company's declarations, sums up the chosen one and adds,
 * deletes, copies, imports, sends or prints them. Choosing a company fills the grid and sets
 * mCuitCargado; choosing a row sets mPeriodo and the year, month and sequence boxes, and the
 * commands build their key from these. HabilitarConsultaDDJJ switches between consulting and
 * entering a new period. Database work goes through Intentar, and a handler stops when it reports
 * failure. Other windows receive the selection in globals such as gCuit and gPeriodo, which must
 * be written before they open.
 */
#include "declarations/DDJJ.h"

#include "common/Formatos.h"
#include "common/Mascaras.h"
#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "declarations/CopiarDDJJ.h"
#include "declarations/DDJJ_Sueldos.h"
#include "declarations/EmpresaTecleada.h"
#include "declarations/RegistroCopia.h"
#include "employers/RegistroEmpresas.h"
#include "exchange/ImportacionNomina.h"
#include "exchange/Importar.h"
#include "exchange/InformesDDJJ.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/FilasGrilla.h"
#include "platform/Grilla.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"
#include "roll/Empleados.h"
#include "slips/Boletas.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSizePolicy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Disposicion;

namespace {

const QString Titulo = QStringLiteral("T.A.V.R.O. Corvela - Declaraciones Juradas");
const QString MsgElegirEmpresa = QStringLiteral("Debe seleccionar primero la Empresa correspondiente.");
const QString MsgDarDeAlta = QStringLiteral("Debe dar de Alta primero el Periodo Correspondiente.");
const QString MsgDeclaracionInexistente =
    QStringLiteral("La Declaración Jurada seleccionada ya no se encuentra en la Base de Datos.  Por favor, "
                   "seleccione otra.");

constexpr int AnchoImporte = 16; // "$ 999.999.999,99"
constexpr int AnchoCantidad = 7;
// Rows that the declarations grid has room for at its minimum height; a taller window shows more.
constexpr int FilasVisibles = 14;

// Works on a copy of the widget's font, since font() gives a constant reference; the change takes
// effect only with setFont.
void negrita(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Caja del resumen: sólo muestra, con su alineación y su ancho.
QLineEdit* cajaResumen(QWidget* padre, const QString& nombre, Qt::Alignment alineacion, int ancho) {
    QLineEdit* c = nuevoCampoFijo(padre, nombre);
    c->setAlignment(alineacion);
    c->setFixedWidth(anchoDe(c, ancho));
    return c;
}

// Rótulo centrado sobre su caja.
QLabel* rotulo(QWidget* padre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return l;
}

// Rótulo de "Cantidad Empleados", que también es la línea de estado del envío: de un ancho fijo
// (algo más que el del rótulo), un texto más largo ("Desconectado de: " y el servidor, un error
// del cliente FTP) se muestra recortado con "…", sin ensanchar la columna ni correr el resumen.
// Toda falla del envío se dice además en un mensaje, entero.
class LineaDeEstado : public QLabel {
public:
    // The width is worked out once, from the text given at construction, and later setText calls
    // do not alter it. Multiplying before dividing keeps the integer result exact enough: a text
    // 121 pixels wide gives 363 / 2 = 181, whereas 3 / 2 on its own would be 1.
    LineaDeEstado(const QString& texto, QWidget* padre) : QLabel(texto, padre) {
        setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        mAncho = fontMetrics().horizontalAdvance(texto) * 3 / 2;
    }
    // Only the height follows QLabel; the width is the one kept in mAncho, whatever the text is
    // now.
    QSize sizeHint() const override { return {mAncho, QLabel::sizeHint().height()}; }
    // Without this override QLabel would ask for a minimum width based on the current text, and a
    // long status would still push the layout wider.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Shortens the text only while painting, to the width the label has at that moment, so text()
    // still returns the whole status and a wider label shows more of it. Drawing through the style
    // keeps the usual look of a disabled label.
    void paintEvent(QPaintEvent*) override {
        const QRect r = contentsRect();
        const QString visible = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        QPainter p(this);
        style()->drawItemText(&p, r, static_cast<int>(alignment()), palette(), isEnabled(), visible,
                              foregroundRole());
    }

private:
    int mAncho = 0;
};

} // namespace

// armarControles has to run before mEnvio is created, because the sender receives Label4 as its
// status line and that label is created there.
DDJJ::DDJJ(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("DDJJ"));
    setCaption(Titulo);
    armarControles();
    mEnvio = std::make_unique<EnvioDDJJ>(this, Label4);
}

// Creates the controls group by group, then the layouts, the tab order and finally the event
// handlers. The handlers come last because they use controls from several groups, so all of those
// must already exist when the first event arrives.
void DDJJ::armarControles() {
    // ---- empresa ----
    fraEmpresa = new QGroupBox(QStringLiteral("Empresa"), this);
    fraEmpresa->setObjectName(QStringLiteral("fraEmpresa"));
    cmbEmpresa = nuevaLista(fraEmpresa, QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(anchoDe(cmbEmpresa, 30));
    MaskCuit = nuevaMascara(fraEmpresa, QStringLiteral("MaskCuit"), Mascaras::Cuit);
    {
        auto* h = new QHBoxLayout(fraEmpresa);
        h->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
        h->setSpacing(6);
        h->addWidget(etiqueta(fraEmpresa, QStringLiteral("Razón Social:"), cmbEmpresa));
        h->addWidget(cmbEmpresa);
        h->addSpacing(18);
        h->addWidget(etiqueta(fraEmpresa, QStringLiteral("C.U.I.T.:"), MaskCuit));
        h->addWidget(MaskCuit);
        h->addStretch(1);
    }

    // ---- grilla de declaraciones ----
    fraDDJJ[0] = new QGroupBox(QStringLiteral("DD.JJ."), this);
    fraDDJJ[0]->setObjectName(QStringLiteral("fraDDJJ_0"));
    vsDDJJ = new Grilla(fraDDJJ[0]);
    vsDDJJ->setObjectName(QStringLiteral("vsDDJJ"));
    vsDDJJ->setMaxCols(2);
    vsDDJJ->setMaxRows(0);
    vsDDJJ->setEncabezado(1, QStringLiteral("Periodo"));
    vsDDJJ->setEncabezado(2, QStringLiteral("Sec"));
    vsDDJJ->setColumnaEstatica(1, Qt::AlignCenter);
    vsDDJJ->setColumnaEntero(2, 0, 99999999, Qt::AlignCenter);
    vsDDJJ->setAnchoColumna(0, 0);
    vsDDJJ->setAnchoColumna(1, 8.37);
    vsDDJJ->setAnchoColumna(2, 4.12);
    vsDDJJ->setSoloLectura(true); // sólo para elegir
    // The suggested width is asked for after the three column widths have been set, and the grid
    // is then fixed to it; the column on the right takes the remaining space.
    vsDDJJ->setFixedWidth(vsDDJJ->anchoSugeridoPx());
    vsDDJJ->setMinimumHeight(vsDDJJ->altoSugeridoPx(FilasVisibles));
    {
        auto* v = new QVBoxLayout(fraDDJJ[0]);
        v->setContentsMargins(MargenMarco, 4, MargenMarco, 8);
        v->addWidget(vsDDJJ);
    }

    // ---- período de una declaración nueva ----
    fraDDJJ[1] = new QGroupBox(QStringLiteral("Periodo Declaración Jurada"), this);
    fraDDJJ[1]->setObjectName(QStringLiteral("fraDDJJ_1"));
    txtAnio = nuevoCampo(fraDDJJ[1], QStringLiteral("txtAnio"), 4, true, 5);
    txtMes = nuevoCampo(fraDDJJ[1], QStringLiteral("txtMes"), 2, true, 3);
    fraSecuencia = new QFrame(fraDDJJ[1]);
    fraSecuencia->setObjectName(QStringLiteral("fraSecuencia"));
    fraSecuencia->setFrameShape(QFrame::NoFrame);
    txtSecuencia = nuevoCampoFijo(fraSecuencia, QStringLiteral("txtSecuencia"));
    txtSecuencia->setAlignment(Qt::AlignCenter);
    txtSecuencia->setFixedWidth(anchoDe(txtSecuencia, 3));
    Eventos::MaxLength(txtSecuencia, 2);
    {
        auto* h = new QHBoxLayout(fraSecuencia);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(etiqueta(fraSecuencia, QStringLiteral("Secuencia:"), txtSecuencia));
        h->addWidget(txtSecuencia);
        // Qt keeps an explicitly disabled child disabled when its parent is enabled again.
        // HabilitarConsultaDDJJ can therefore open fraDDJJ[1] for typing the year and month while
        // the sequence stays closed.
        fraSecuencia->setEnabled(false); // sólo la llena el programa
        auto* p = new QHBoxLayout(fraDDJJ[1]);
        p->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
        p->setSpacing(6);
        p->addWidget(etiqueta(fraDDJJ[1], QStringLiteral("Periodo: (AAAA/MM):"), txtAnio));
        p->addWidget(txtAnio);
        p->addWidget(new QLabel(QStringLiteral("/"), fraDDJJ[1]));
        p->addWidget(txtMes);
        p->addSpacing(24);
        p->addWidget(fraSecuencia);
        p->addStretch(1);
    }

    // ---- resumen ----
    fraPeriodo = new QGroupBox(QStringLiteral("Periodo: XXXX/XX - 0"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    sinGrisAlDeshabilitar(fraPeriodo); // sólo muestra, pero se lee como un dato
    txtFecha = cajaResumen(fraPeriodo, QStringLiteral("txtFecha"), Qt::AlignCenter, 8);
    Frame1 = new QGroupBox(QStringLiteral("Sindicato - Afiliados"), fraPeriodo);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The index decides both the place and the meaning of each amount: 0 is the pay of all
    // employees, 1 that of the affiliates, 2 to 4 the three contributions and 5 their total.
    // MostrarResumen relies on this order.
    for (int i = 0; i < 6; ++i)
        txtImporte[i] = cajaResumen(i == 0 ? fraPeriodo : Frame1, QStringLiteral("txtImporte_%1").arg(i),
                                    Qt::AlignRight | Qt::AlignVCenter, AnchoImporte);
    // Even indexes belong to all employees and sit in the outer frame, odd ones to the affiliates
    // and sit in Frame1: 0 and 1 count employees, 2 and 3 relatives.
    for (int i = 0; i < 4; ++i)
        txtCantidad[i] = cajaResumen(i == 0 || i == 2 ? fraPeriodo : Frame1,
                                     QStringLiteral("txtCantidad_%1").arg(i), Qt::AlignCenter, AnchoCantidad);
    Label4 = new LineaDeEstado(QStringLiteral("Cantidad Empleados"), fraPeriodo);
    Label4->setObjectName(QStringLiteral("Label4"));
    {
        auto* g = new QGridLayout(fraPeriodo);
        g->setContentsMargins(MargenMarco, 4, MargenMarco, 8);
        g->setHorizontalSpacing(14);
        g->setVerticalSpacing(2);
        g->addWidget(rotulo(fraPeriodo, QStringLiteral("Fecha")), 0, 0);
        g->addWidget(rotulo(fraPeriodo, QStringLiteral("Remuneración Imponible")), 0, 1);
        g->addWidget(Label4, 0, 2);
        g->addWidget(rotulo(fraPeriodo, QStringLiteral("Familiares")), 0, 3);
        g->addWidget(txtFecha, 1, 0, Qt::AlignHCenter);
        g->addWidget(txtImporte[0], 1, 1, Qt::AlignHCenter);
        g->addWidget(txtCantidad[0], 1, 2, Qt::AlignHCenter);
        g->addWidget(txtCantidad[2], 1, 3, Qt::AlignHCenter);
        g->setRowMinimumHeight(2, 8);
        // The frame spans five columns although only four hold boxes. The fifth is empty and takes
        // all the stretch, which keeps the boxes together on the left.
        g->addWidget(Frame1, 3, 0, 1, 5);
        g->setColumnStretch(4, 1);

        auto* s = new QGridLayout(Frame1);
        s->setContentsMargins(MargenMarco, 4, MargenMarco, 8);
        s->setHorizontalSpacing(6);
        s->setVerticalSpacing(2);
        s->addWidget(rotulo(Frame1, QStringLiteral("Remuneración Imponible")), 0, 0);
        s->addWidget(rotulo(Frame1, QStringLiteral("Cantidad Afiliados")), 0, 2);
        s->addWidget(rotulo(Frame1, QStringLiteral("Familiares")), 0, 4);
        s->addWidget(txtImporte[1], 1, 0, Qt::AlignHCenter);
        s->addWidget(txtCantidad[1], 1, 2, Qt::AlignHCenter);
        s->addWidget(txtCantidad[3], 1, 4, Qt::AlignHCenter);
        s->setRowMinimumHeight(2, 8);
        const QStringList aportes{QStringLiteral("Aporte Sindical"), QStringLiteral("Turismo y Rec."),
                                  QStringLiteral("Seguro Sepelio"), QStringLiteral("Total a Depositar")};
        // Each contribution takes an even column and leaves the odd ones free for the signs. For i
        // = 3, the total, the label and txtImporte[5] go in column 6.
        for (int i = 0; i < 4; ++i) {
            QLabel* l = rotulo(Frame1, aportes[i]);
            if (i == 3) negrita(l);
            s->addWidget(l, 3, 2 * i);
            s->addWidget(txtImporte[2 + i], 4, 2 * i, Qt::AlignHCenter);
        }
        // Columns 1, 3 and 5 lie between the boxes, so the row reads as a sum: contribution +
        // tourism + burial insurance = total.
        for (const auto& [col, signo] : {std::pair{1, "+"}, std::pair{3, "+"}, std::pair{5, "="}}) {
            auto* l = new QLabel(QString::fromLatin1(signo), Frame1);
            l->setAlignment(Qt::AlignCenter);
            s->addWidget(l, 4, col);
        }
        s->setColumnStretch(7, 1);
    }

    lblIncompleto = new QLabel(this);
    lblIncompleto->setObjectName(QStringLiteral("lblIncompleto"));
    lblJornada = new QLabel(QStringLiteral("Recuerde que tiene Personal con Jornada Reducida"), this);
    lblJornada->setObjectName(QStringLiteral("lblJornada"));
    for (QLabel* l : {lblIncompleto, lblJornada}) {
        negrita(l);
        // ocultas no mueven lo de abajo
        QSizePolicy p = l->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        l->setSizePolicy(p);
        l->hide();
    }
    // This label has no text yet, so its own height could differ from the one it has when filled.
    // Borrowing the height of lblJornada reserves the right room from the start.
    lblIncompleto->setMinimumHeight(lblJornada->sizeHint().height());

    // ---- botones ----
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Adds a page and places its buttons from left to right, porFila to a row. With porFila = 3
    // the fifth button has i = 4 and lands in row 4 / 3 = 1, column 4 % 3 = 1.
    const auto pestana = [this](const QString& titulo, std::initializer_list<QPushButton*> botones,
                                int porFila) {
        auto* pagina = new QWidget(SSTab1);
        auto* g = new QGridLayout(pagina);
        g->setContentsMargins(10, 10, 10, 10);
        g->setSpacing(8);
        int i = 0;
        for (QPushButton* b : botones) {
            b->setParent(pagina);
            b->setMinimumWidth(anchoDe(b, 14));
            g->addWidget(b, i / porFila, i % porFila);
            ++i;
        }
        // rowCount() is the index just past the last row of buttons; giving that empty row the
        // stretch keeps the buttons at the top of the page.
        g->setRowStretch(g->rowCount(), 1);
        SSTab1->addTab(pagina, titulo);
    };
    cmdEliminar = nuevoBoton(this, QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar"));
    cmdGrabar = nuevoBoton(this, QStringLiteral("cmdGrabar"), QStringLiteral("&Grabar"));
    cmdCancelar = nuevoBoton(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    cmdNomina = nuevoBoton(this, QStringLiteral("cmdNomina"), QStringLiteral("&Nómina Personal"));
    cmdSueldos = nuevoBoton(this, QStringLiteral("cmdSueldos"), QStringLiteral("&Actualización Sueldos"));
    cmdImportar = nuevoBoton(this, QStringLiteral("cmdImportar"), QStringLiteral("&Importar DDJJ"));
    const QStringList boletas{QStringLiteral("&Boletas"), QStringLiteral("&Interes"),
                              QStringLiteral("&Actas"), QStringLiteral("Envío DD.JJ. a TAVRO")};
    for (int i = 0; i < 4; ++i)
        cmdBoletas[i] = nuevoBoton(this, QStringLiteral("cmdBoletas_%1").arg(i), boletas[i]);
    const QStringList informes{QStringLiteral("DD.JJ."), QStringLiteral("Datos Incompletos"),
                               QStringLiteral("Grabar DD.JJ. (formato txt)")};
    for (int i = 0; i < 3; ++i)
        cmdInformes[i] = nuevoBoton(this, QStringLiteral("cmdInformes_%1").arg(i), informes[i]);
    pestana(QStringLiteral("DD.JJ."),
            {cmdEliminar, cmdGrabar, cmdCancelar, cmdNomina, cmdSueldos, cmdImportar}, 3);
    pestana(QStringLiteral("Generar Pago"), {cmdBoletas[0], cmdBoletas[1], cmdBoletas[2], cmdBoletas[3]}, 2);
    pestana(QStringLiteral("Informes"), {cmdInformes[0], cmdInformes[1], cmdInformes[2]}, 2);
    // Ctrl+AvPág y Ctrl+RePág pasan a la pestaña siguiente o a la anterior (Ctrl+Tab es del área
    // de trabajo: pasa a otra ventana)
    for (const auto& [tecla, paso] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        // The shortcut works only while the focus is in this window or one of its children, so
        // several open windows do not compete for the same keys. The capture copies paso under its
        // own name because a structured binding cannot be captured directly before C++20.
        auto* atajo = new QShortcut(QKeySequence(Qt::CTRL | tecla), this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, [this, paso = paso] { pasarDePestana(paso); });
    }
    cmdNueva = nuevoBoton(this, QStringLiteral("cmdNueva"), QStringLiteral("&Nueva DDJJ"));
    cmdCopiar = nuevoBoton(this, QStringLiteral("cmdCopiar"), QStringLiteral("&Copiar DDJJ"));

    // ---- disposición ----
    // Arriba la empresa; debajo, a la izquierda, sus declaraciones y a la derecha el período
    // nuevo, el resumen de la elegida con sus avisos y los comandos.
    auto* comandos = new QVBoxLayout;
    comandos->setSpacing(8);
    // Leaves a gap as high as the tab strip, so that these two buttons start level with the tab
    // page and not with its titles.
    comandos->addSpacing(SSTab1->tabBar()->sizeHint().height());
    for (QPushButton* b : {cmdNueva, cmdCopiar}) {
        b->setMinimumWidth(anchoDe(b, 12));
        comandos->addWidget(b);
    }
    comandos->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->setSpacing(12);
    abajo->addLayout(comandos);
    abajo->addWidget(SSTab1, 1);

    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(6);
    derecha->addWidget(fraDDJJ[1]);
    derecha->addWidget(fraPeriodo);
    derecha->addWidget(lblIncompleto);
    derecha->addWidget(lblJornada);
    derecha->addLayout(abajo, 1);

    auto* medio = new QHBoxLayout;
    medio->setSpacing(12);
    medio->addWidget(fraDDJJ[0]);
    medio->addLayout(derecha, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(8);
    raiz->addWidget(fraEmpresa);
    raiz->addLayout(medio, 1);

    // orden de tabulación: de la empresa a la grilla, el período nuevo con su grabación, y los
    // comandos; los deshabilitados y los de las pestañas ocultas se saltean
    QList<QWidget*> orden{cmbEmpresa, MaskCuit,  vsDDJJ, txtAnio,     txtMes,    cmdGrabar,  cmdCancelar,
                          cmdNueva,   cmdCopiar, SSTab1, cmdEliminar, cmdNomina, cmdSueldos, cmdImportar};
    for (QPushButton* b : cmdBoletas)
        orden << b;
    for (QPushButton* b : cmdInformes)
        orden << b;
    // setTabOrder links one pair at a time, so the chain must be built from first to last, each
    // pair starting where the previous one ended.
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    // ---- eventos ----
    Eventos::KeyPress(MaskCuit, [this](int& k) { MaskCuit_KeyPress(k); });
    Eventos::Validate(MaskCuit, [this](bool& c) { MaskCuit_Validate(c); });
    Eventos::Click(cmbEmpresa, [this] { cmbEmpresa_Click(); });
    connect(vsDDJJ, &Grilla::Click, this, &DDJJ::vsDDJJ_Click);
    // The slot answers through the Cancel reference, so it has to run inside the emit itself. A
    // queued call would come after the grid had already decided whether to move the cell.
    connect(vsDDJJ, &Grilla::LeaveCell, this, &DDJJ::vsDDJJ_LeaveCell, Qt::DirectConnection);
    // la barra espaciadora elige la fila actual como un clic: con una sola declaración las
    // flechas no se mueven y no habría otra manera de elegirla con el teclado
    connect(vsDDJJ, &Grilla::KeyDown, this, [this](int KeyCode, int Shift) {
        if (KeyCode == CodigoTecla::Espacio && Shift == 0 && vsDDJJ->ActiveRow() >= 1)
            vsDDJJ_Click(vsDDJJ->ActiveCol(), vsDDJJ->ActiveRow());
    });
    Eventos::KeyPress(txtAnio, [this](int& k) { txtAnio_KeyPress(k); });
    Eventos::KeyPress(txtMes, [this](int& k) { txtMes_KeyPress(k); });
    Eventos::LostFocus(txtAnio, [this] { txtAnio_LostFocus(); });
    Eventos::Click(cmdNueva, [this] { cmdNueva_Click(); });
    Eventos::Click(cmdGrabar, [this] { cmdGrabar_Click(); });
    Eventos::Click(cmdCancelar, [this] { cmdCancelar_Click(); });
    Eventos::Click(cmdEliminar, [this] { cmdEliminar_Click(); });
    Eventos::Click(cmdNomina, [this] { cmdNomina_Click(); });
    Eventos::Click(cmdSueldos, [this] { cmdSueldos_Click(); });
    Eventos::Click(cmdImportar, [this] { cmdImportar_Click(); });
    Eventos::Click(cmdCopiar, [this] { cmdCopiar_Click(); });
    for (int i = 0; i < 4; ++i)
        Eventos::Click(cmdBoletas[i], [this, i] { cmdBoletas_Click(i); });
    for (int i = 0; i < 3; ++i)
        Eventos::Click(cmdInformes[i], [this, i] { cmdInformes_Click(i); });
}

// ---------------------------------------------------------------- carga, teclas y cierre

void DDJJ::Form_Load() {
    // Loads the companies into the list. If they cannot be read, or there are none, the window
    // closes itself, since each of its commands starts from a company.
    centrar();
    QVector<RegistroDDJJ::Empresa> empresas;
    if (!Intentar([&] { empresas = RegistroDDJJ::Empresas(); })) {
        descargar();
        return;
    }
    if (empresas.isEmpty()) {
        MsgBox(QStringLiteral("Debe Ingresar primero la Empresa correspondiente."), EstiloMsg::Exclamacion);
        descargar();
        return;
    }
    for (const auto& e : empresas) {
        cmbEmpresa->addItem(e.razon, e.cuit); // cada elemento con su CUIT
    }
    if (empresas.size() == 1) cmbEmpresa->setCurrentIndex(0); // corre cmbEmpresa_Click
    // Leaves the window in consult mode: the entry frame, Grabar and Cancelar are off until
    // cmdNueva_Click turns them on.
    HabilitarConsultaDDJJ(true);
    SSTab1->setCurrentIndex(0);
}

void DDJJ::Form_Activate() {
    // Después de una boleta de aportes: una pregunta por boleta (la marca se borra antes de
    // preguntar) y el envío de la declaración de esa boleta, no de la que se ve aquí ahora.
    if (!gEnviarDDJJ) return;
    // The question below is modal, and closing it can activate this window again. With the flag
    // already false, that second call returns at the top and does not ask twice. The three values
    // are copied to locals before the globals are emptied, because the sending still needs them.
    gEnviarDDJJ = false;
    const QString cuit = gEnviarCuit;
    const QDate periodo = gEnviarPeriodo;
    const int secuencia = gEnviarSecuencia;
    gEnviarCuit.clear();
    gEnviarPeriodo = QDate();
    gEnviarSecuencia = 0;
    // se envía con cualquier respuesta: ésta decide sólo el mensaje final
    const bool Mostrar = Preguntar(QStringLiteral("Debe enviar la Declaración Jurada correspondiente?"));
    mEnvio->EnviarDDJJDeBoleta(cuit, periodo, secuencia, Mostrar);
}

void DDJJ::Form_KeyPress(int& KeyAscii) {
    // Enter, code 13, moves on from the active control as the Tab key does.
    if (KeyAscii == 13) EnviarTab(ActiveControl());
}

void DDJJ::Form_Unload(bool& Cancel) {
    // Closing needs a confirmation only while a new period is being entered, when typed data would
    // be lost. Setting Cancel keeps the window open with the entry as it was.
    if (!enIngreso()) return;
    if (!Preguntar(QStringLiteral("Esta seguro de desea Salir del Actual Formulario?"))) Cancel = true;
}

void DDJJ::MaskCuit_KeyPress(int& KeyAscii) {
    FiltroDigitos(KeyAscii);
}
void DDJJ::txtAnio_KeyPress(int& KeyAscii) {
    FiltroDigitos(KeyAscii);
}
void DDJJ::txtMes_KeyPress(int& KeyAscii) {
    FiltroDigitos(KeyAscii);
}

void DDJJ::txtAnio_LostFocus() {
    // Replaces the typed year with its completed form as soon as the focus leaves the box, so the
    // user sees the year that Grabar will check.
    txtAnio->setText(RegistroDDJJ::AnioCompleto(txtAnio->text()));
}

// ---------------------------------------------------------------- estado

bool DDJJ::hayEmpresaElegida() const {
    // la lista y la grilla van juntas; sin grilla cargada (un error de la base) no hay empresa
    return cmbEmpresa->currentIndex() >= 0 && !mCuitCargado.isEmpty();
}
// The year box doubles as the mark of a selection: elegirFila fills it and LimpiarResumen(true)
// empties it, while mPeriodo keeps its old value and proves nothing. During entry the box holds
// the typed year, but the commands that ask this are then disabled or on disabled tabs.
bool DDJJ::hayDeclaracionSeleccionada() const {
    return !txtAnio->text().isEmpty();
}
// The mode has no field of its own. HabilitarConsultaDDJJ is the one place that changes cmdNueva,
// enabled when consulting and disabled when entering, so disabling that button for another reason
// would make Form_Unload ask its question.
bool DDJJ::enIngreso() const {
    return !cmdNueva->isEnabled();
}
QString DDJJ::razonSocialElegida() const {
    return cmbEmpresa->currentIndex() >= 0 ? cmbEmpresa->currentText() : QString();
}

std::uint8_t DDJJ::secuenciaSeleccionada() const {
    // An empty box converts to 0, which is also the sequence of an original declaration. A result
    // of 0 therefore does not show that something is selected; hayDeclaracionSeleccionada does.
    return static_cast<std::uint8_t>(txtSecuencia->text().toUInt());
}

RegistroDDJJ::Clave DDJJ::declaracionSeleccionada() const {
    // Takes the CUIT for which the grid was loaded, not the text of MaskCuit, which may be half
    // typed. Key and visible rows thus belong to the same company.
    return {mCuitCargado, mPeriodo, secuenciaSeleccionada()};
}

qint32 DDJJ::cantidadMostrada(int Index) const {
    // Reads the count back from its box. A declaration without employees leaves the boxes blank,
    // and blank converts to 0.
    return txtCantidad[static_cast<std::size_t>(Index)]->text().toInt();
}

EnvioDDJJ::Declaracion DDJJ::declaracionDelEnvio() const {
    return {mCuitCargado, txtAnio->text(), txtMes->text(), txtSecuencia->text(), mPeriodo};
}

// ---------------------------------------------------------------- modos

void DDJJ::HabilitarConsultaDDJJ(bool Consultar) {
    // Disabling a frame also disables what it contains, so company and grid cannot change during
    // entry and mCuitCargado stays valid until Grabar. The fourth button of cmdBoletas and the
    // cmdInformes are not in the list; habilitarPestanas closes their tabs.
    for (QWidget* w : std::initializer_list<QWidget*>{fraEmpresa, fraDDJJ[0], cmdNueva, cmdEliminar,
                                                      cmdCopiar, cmdImportar, cmdBoletas[0], cmdBoletas[1],
                                                      cmdBoletas[2], cmdNomina, cmdSueldos})
        w->setEnabled(Consultar);
    for (QWidget* w : std::initializer_list<QWidget*>{fraDDJJ[1], cmdGrabar, cmdCancelar})
        w->setEnabled(!Consultar);
}

void DDJJ::pasarDePestana(int paso) {
    const int n = SSTab1->count();
    // Tries the other tabs in the direction of paso, skipping disabled ones and wrapping at the
    // ends. The remainder keeps the sign in C++, hence the added n: with n = 3, from tab 0 and
    // paso = -1, (-1 % 3 + 3) % 3 = 2. The current tab is not tried, so during entry, with the
    // other two disabled, nothing moves.
    for (int i = 1; i < n; ++i) {
        const int otra = ((SSTab1->currentIndex() + paso * i) % n + n) % n;
        if (!SSTab1->isTabEnabled(otra)) continue;
        SSTab1->setCurrentIndex(otra);
        // el foco, al primer botón habilitado de la pestaña
        for (QPushButton* b : SSTab1->widget(otra)->findChildren<QPushButton*>())
            if (b->isEnabled()) {
                b->setFocus();
                break;
            }
        return;
    }
}

void DDJJ::habilitarPestanas(bool habilitar) {
    // Tab 0 is left alone because it holds Grabar and Cancelar, the two ways out of entry mode.
    SSTab1->setTabEnabled(1, habilitar);
    SSTab1->setTabEnabled(2, habilitar);
}

void DDJJ::LimpiarResumen(bool Completo) {
    // With Completo false the year, month and sequence boxes survive, as MostrarResumen needs them
    // right afterwards for the title and the key. With true they are emptied too, which also
    // undoes the selection.
    fraPeriodo->setTitle(QStringLiteral("Periodo: "));
    txtFecha->clear();
    for (QLineEdit* c : txtCantidad)
        c->clear();
    for (QLineEdit* c : txtImporte)
        c->clear();
    lblIncompleto->hide();
    lblJornada->hide();
    if (Completo) {
        txtAnio->clear();
        txtMes->clear();
        txtSecuencia->clear();
    }
}

// ---------------------------------------------------------------- empresa

void DDJJ::cmbEmpresa_Click() {
    const int i = cmbEmpresa->currentIndex();
    // An index of -1 means that no company is chosen. The flag is set while the code itself moves
    // the list, so that such a change does not start another read.
    if (i < 0 || mSinClickLista) return;
    // cada elemento guarda su CUIT: dos empresas con la misma razón social se eligen cada una
    const QString cuit = cmbEmpresa->itemData(i).toString();
    // Two results are kept apart: leida false means that the read failed, while leida true with
    // razon empty means that the company no longer exists.
    std::optional<QString> razon;
    const bool leida = Intentar([&] { razon = RegistroEmpresas::RazonDeCuit(cuit); });
    LimpiarResumen(true);
    if (razon) {
        // The name may have changed since the list was filled, so the item is refreshed. The mask
        // must be set before CargarDeclaraciones, which takes the CUIT from it.
        cmbEmpresa->setItemText(i, *razon);
        MaskCuit->setTexto(cuit);
    } else {
        // sin poder leerla, o borrada mientras la ventana estaba abierta: ninguna empresa
        mSinClickLista = true;
        // Only a company known to be gone is removed from the list. After a failed read the item
        // stays, and the user can choose it again.
        if (leida) {
            MsgBox(MsgCuitInexistente, EstiloMsg::Critico);
            cmbEmpresa->removeItem(i);
        }
        cmbEmpresa->setCurrentIndex(-1);
        mSinClickLista = false;
        // With the mask empty, the call below clears the grid and mCuitCargado and stops there.
        MaskCuit->setTexto(QString());
    }
    CargarDeclaraciones();
}

void DDJJ::MaskCuit_Validate(bool& Cancel) {
    // The old summary goes before the new CUIT is checked, so figures of the previous company are
    // not left beside a CUIT that is still being corrected.
    LimpiarResumen(true);
    if (MaskCuit->vacio()) {
        // An empty mask is accepted and means no company; the index -1 makes cmbEmpresa_Click
        // return at once.
        cmbEmpresa->setCurrentIndex(-1);
        CargarDeclaraciones();
        return;
    }
    const QString cuit = MaskCuit->texto();
    const std::optional<QString> razon = RazonDelCuitTecleado(cuit);
    if (!razon) {
        // Refuses the validation, so the focus stays in the mask until the CUIT is accepted or
        // emptied.
        Cancel = true;
        return;
    }
    // el elemento de ese CUIT; una empresa dada de alta después de abrir la ventana se agrega
    int i = cmbEmpresa->findData(cuit);
    if (i < 0) {
        cmbEmpresa->addItem(*razon, cuit);
        i = cmbEmpresa->count() - 1;
    } else {
        cmbEmpresa->setItemText(i, *razon);
    }
    // Company and name are already known here. Without the flag, cmbEmpresa_Click would read them
    // again and load the grid once more.
    mSinClickLista = true;
    cmbEmpresa->setCurrentIndex(i);
    mSinClickLista = false;
    CargarDeclaraciones();
}

// ---------------------------------------------------------------- declaraciones

void DDJJ::CargarDeclaraciones() {
    // Grid and mCuitCargado are emptied first and the CUIT is stored only after the rows are in.
    // If the read fails, hayEmpresaElegida answers no instead of pairing a company with an empty
    // grid. The selection boxes are not touched here; callers clear them when needed.
    vsDDJJ->setMaxRows(0);
    mCuitCargado.clear();
    if (MaskCuit->vacio()) return;
    const QString cuit = MaskCuit->texto();
    QVector<RegistroDDJJ::Clave> declaraciones;
    if (!Intentar([&] { declaraciones = RegistroDDJJ::Declaraciones(cuit); })) return;
    QVector<QStringList> filas;
    filas.reserve(declaraciones.size());
    for (const auto& d : declaraciones)
        filas.append({Formatos::periodo(d.periodo), QString::number(d.secuencia)});
    // The period goes in as text, and elegirFila and cmdNueva_Click parse it back as yyyy/MM, so
    // Formatos::periodo has to keep that form.
    vsDDJJ->llenar(filas);
    mCuitCargado = cuit;
}

void DDJJ::elegirFila(int Row) {
    // The text has no day, and QDate then takes the first of the month: "2024/03" becomes
    // 2024-03-01. The month box receives "3", without a leading zero.
    mPeriodo = QDate::fromString(vsDDJJ->texto(1, Row), QStringLiteral("yyyy/MM"));
    txtAnio->setText(QString::number(mPeriodo.year()));
    txtMes->setText(QString::number(mPeriodo.month()));
    txtSecuencia->setText(vsDDJJ->texto(2, Row));
    MostrarResumen();
}

void DDJJ::vsDDJJ_Click(int Col, int Row) {
    (void)Col;
    // con el ratón el LeaveCell del mismo clic ya la eligió
    if (mFilaAtendida) {
        // Uses up the mark left by vsDDJJ_LeaveCell, so one mouse click reads the summary once and
        // not twice.
        mFilaAtendida = false;
        return;
    }
    if (Row < 1 || Row > vsDDJJ->MaxRows()) return;
    // Whitens the old highlight before painting the new row, so a single row stays yellow. A click
    // on the current row gets here because no cell is left.
    vsDDJJ->pintarFila(-1, Grilla::Blanco);
    vsDDJJ->pintarFila(Row, Grilla::Amarillo);
    elegirFila(Row);
}

void DDJJ::vsDDJJ_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol;
    // Row 0 is not a declaration, and a new row of -1 means there is no destination row to choose.
    if (Row == 0 || NewRow == -1) return;
    FilasGrilla::PintarActual(vsDDJJ, Row, NewRow);
    mFilaAtendida = true;
    // A move with the arrows brings no click after it. Clearing the mark on the next turn of the
    // event loop covers that case; otherwise it would swallow the next real click.
    QTimer::singleShot(0, this, [this] { mFilaAtendida = false; });
    elegirFila(NewRow);
    // la grilla se recargó porque la declaración ya no estaba: la celda no se mueve
    if (!hayDeclaracionSeleccionada()) Cancel = true;
}

void DDJJ::MostrarResumen() {
    // Empties the figures before reading, so that a failed read leaves blanks and not the numbers
    // of the declaration shown before.
    LimpiarResumen(false);
    fraPeriodo->setTitle(RegistroDDJJ::TituloResumen(txtAnio->text(), txtMes->text(), txtSecuencia->text()));
    std::optional<RegistroDDJJ::Resumen> r;
    if (!Intentar([&] { r = RegistroDDJJ::LeerResumen(declaracionSeleccionada()); })) return;
    if (!r) {
        // otra ventana la borró o la depuró
        MsgBox(MsgDeclaracionInexistente, EstiloMsg::Exclamacion);
        // The reload drops the vanished row, and the full clearing then removes its key from the
        // boxes. vsDDJJ_LeaveCell notices the empty year and cancels the move.
        CargarDeclaraciones();
        LimpiarResumen(true);
        return;
    }
    txtFecha->setText(Formatos::fechaCorta(r->fecha));
    // Without employees only the date is shown. The other boxes stay blank rather than showing
    // zeros, and cantidadMostrada reads them as 0.
    if (!r->conEmpleados) return;
    txtImporte[1]->setText(Formatos::pesos(r->afiliados.remuneracion));
    txtCantidad[1]->setText(QString::number(r->afiliados.empleados));
    txtCantidad[3]->setText(QString::number(r->afiliados.familiares));
    txtImporte[0]->setText(Formatos::pesos(r->todos.remuneracion));
    txtCantidad[0]->setText(QString::number(r->todos.empleados));
    txtCantidad[2]->setText(QString::number(r->todos.familiares));
    txtImporte[2]->setText(Formatos::pesos(r->art100));
    txtImporte[3]->setText(Formatos::pesos(r->art101a));
    txtImporte[4]->setText(Formatos::pesos(r->art101b));
    txtImporte[5]->setText(Formatos::pesos(r->totalADepositar()));
    // Both notices were hidden by LimpiarResumen above, so each one only has to be shown when its
    // count is above zero.
    if (r->incompletos > 0) {
        lblIncompleto->setText(QStringLiteral("Datos Incompletos en ") + QString::number(r->incompletos) +
                               QStringLiteral(" Empleados - Ver Nomina de Personal"));
        lblIncompleto->show();
    }
    if (r->jornadaReducida > 0) lblJornada->show();
}

// ---------------------------------------------------------------- alta y baja

void DDJJ::cmdNueva_Click() {
    if (!hayEmpresaElegida()) {
        MsgBox(MsgElegirEmpresa, EstiloMsg::Informacion);
        cmbEmpresa->setFocus();
        return;
    }
    LimpiarResumen(true);
    // Proposes the month after the one in the first row. "2024/12" plus one month gives
    // 2025-01-01, so the boxes show 2025 and 1. With no declarations yet they stay empty for the
    // user to fill.
    if (vsDDJJ->MaxRows() >= 1) {
        const QDate siguiente =
            QDate::fromString(vsDDJJ->texto(1, 1), QStringLiteral("yyyy/MM")).addMonths(1);
        txtAnio->setText(QString::number(siguiente.year()));
        txtMes->setText(QString::number(siguiente.month()));
    }
    HabilitarConsultaDDJJ(false);
    // The first tab is brought forward before the others are disabled, because Grabar and Cancelar
    // are on it.
    SSTab1->setCurrentIndex(0);
    habilitarPestanas(false);
    // This must follow HabilitarConsultaDDJJ(false): Qt ignores setFocus on a disabled widget, and
    // the box is disabled until then.
    txtAnio->setFocus();
}

void DDJJ::cmdGrabar_Click() {
    const RegistroDDJJ::ControlPeriodo control =
        RegistroDDJJ::ControlarPeriodo(txtAnio->text(), txtMes->text());
    if (!control.valido()) {
        using F = RegistroDDJJ::ControlPeriodo::Falla;
        // The check supplies its own text and icon. A failure in the year sends the focus to
        // txtAnio and any other to txtMes; the window stays in entry mode.
        MsgBox(control.mensaje, control.estilo);
        (control.falla == F::AnioVacio || control.falla == F::AnioInvalido ? txtAnio : txtMes)->setFocus();
        return;
    }
    int secuencia = 0;
    // Agregar returns the sequence given to the new declaration, so the user types only the
    // period. The company is the one loaded in the grid, whose frame has been disabled since the
    // entry began.
    if (!Intentar(
            [&] { secuencia = RegistroDDJJ::Agregar(mCuitCargado, control.periodo, QDate::currentDate()); }))
        return; // sigue el ingreso con lo tecleado
    // The state changes only after the insert succeeded. Year and month keep what was typed, and
    // with mPeriodo and the sequence set here the new declaration is already the selected one,
    // without a click in the grid.
    mPeriodo = control.periodo;
    txtSecuencia->setText(QString::number(secuencia));
    HabilitarConsultaDDJJ(true);
    habilitarPestanas(true);
    CargarDeclaraciones();
    // Works only because the consult mode was restored above; the button is disabled during entry.
    cmdNomina->setFocus(); // lo siguiente suele ser cargar su nómina
}

void DDJJ::cmdCancelar_Click() {
    // Nothing has been written yet, since only Grabar inserts, so emptying the boxes is enough to
    // drop the entry. It also leaves no declaration selected, even if one was before Nueva.
    LimpiarResumen(true);
    HabilitarConsultaDDJJ(true);
    habilitarPestanas(true);
    cmdNueva->setFocus();
}

void DDJJ::cmdEliminar_Click() {
    if (!hayEmpresaElegida()) {
        MsgBox(MsgElegirEmpresa, EstiloMsg::Informacion);
        cmbEmpresa->setFocus();
        return;
    }
    if (!hayDeclaracionSeleccionada()) {
        MsgBox(
            QStringLiteral(
                "Debe seleccionar primero la Declaración Jurada a Eliminar, haciendo un click en la misma."),
            EstiloMsg::Informacion);
        return;
    }
    // Two separate confirmations come before the delete, because the second one warns that all
    // related data goes too. A No to either leaves everything unchanged.
    if (!Preguntar(QStringLiteral("Esta seguro de desea ELIMINAR la Declaración Jurada Seleccionada?")))
        return;
    if (!Preguntar(QStringLiteral(
            "Se Eliminaran todos los datos relacionados con la Declaración Jurada Actual.  Es Correcto?")))
        return;
    if (!Intentar([this] { RegistroDDJJ::Eliminar(declaracionSeleccionada()); })) return;
    MsgBox(QStringLiteral("La Declaración Jurada ha sido Eliminada."), EstiloMsg::Exclamacion);
    // Runs only after a successful delete. The boxes still hold the key of a declaration that no
    // longer exists, so they are emptied before the grid is read again.
    LimpiarResumen(true);
    CargarDeclaraciones();
}

// ---------------------------------------------------------------- los que abren otras ventanas

// "Nómina Personal" y "Actualización Sueldos": la declaración elegida pasa a la ventana modal y,
// al cerrarse ésta, el resumen muestra lo que cambió.
void DDJJ::abrirConLaDeclaracion(const std::function<void()>& abrirModal) {
    if (!hayDeclaracionSeleccionada()) return;
    // The window is constructed inside abrirModal, so the four globals are already in place when
    // its constructor and its load run.
    gCuit = cuitDeclaraciones();
    gRazonSocial = razonSocialElegida();
    gPeriodo = mPeriodo;
    gSecuencia = secuenciaSeleccionada();
    abrirModal();
    // Rereads from mCuitCargado, mPeriodo and the sequence box, not from the globals, so a window
    // that changes those does not change which declaration is shown here.
    MostrarResumen();
}

void DDJJ::cmdNomina_Click() {
    abrirConLaDeclaracion([this] {
        // The window lives on the stack of this lambda: it is closed and destroyed before
        // abrirConLaDeclaracion rereads the summary.
        Empleados ventana(this);
        ventana.mostrarModal();
    });
}

void DDJJ::cmdSueldos_Click() {
    abrirConLaDeclaracion([this] {
        DDJJ_Sueldos ventana(this);
        ventana.mostrarModal();
    });
}

bool DDJJ::controlarDeclaracionElegida() {
    // Shared check of Importar and Copiar. The company is checked first, as without one there can
    // be no declaration, and the focus goes to the list so that it can be chosen at once.
    if (!hayEmpresaElegida()) {
        MsgBox(MsgElegirEmpresa, EstiloMsg::Informacion);
        cmbEmpresa->setFocus();
        return false;
    }
    if (!hayDeclaracionSeleccionada()) {
        MsgBox(MsgDarDeAlta, EstiloMsg::Exclamacion);
        return false;
    }
    return true;
}

void DDJJ::cmdImportar_Click() {
    if (!controlarDeclaracionElegida()) return;
    // Emptied before the dialog opens, so that a file chosen in an earlier import is not taken as
    // the answer when the dialog is closed without choosing.
    gSeleccion.clear();
    {
        Importar dialogo(this);
        dialogo.mostrarModal();
    }
    if (gSeleccion.isEmpty()) return; // se dejó el diálogo sin elegir
    ImportacionNomina::Resultado r;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    r = ImportacionNomina::Importar(mCuitCargado, mPeriodo, secuenciaSeleccionada(), gSeleccion,
                                    gFormatoImportacion);
    // Qt keeps override cursors on a stack, so each set needs its restore. It is done before the
    // message, which then appears with the normal pointer.
    QApplication::restoreOverrideCursor();
    MsgBox(r.mensaje, r.estilo);
    // The summary is read again only after a complete import; otherwise the figures on screen stay
    // as they were.
    if (r.completa) MostrarResumen();
}

void DDJJ::cmdCopiar_Click() {
    // The selected declaration is the destination, the one whose roll is replaced. CopiarDDJJ may
    // leave the source in gPeriodo and gSecuencia, but MostrarResumen works from mPeriodo and the
    // boxes and so shows the destination.
    if (!controlarDeclaracionElegida()) return;
    if (CopiarDDJJ(this, mCuitCargado, razonSocialElegida(), mPeriodo, secuenciaSeleccionada()))
        MostrarResumen();
}

void DDJJ::cmdBoletas_Click(int Index) {
    if (mCuitCargado.isEmpty()) return;                      // sin empresa
    if (!hayDeclaracionSeleccionada() && Index != 2) return; // "Actas" no la necesita
    // Boletas and the sending need at least one employee, and this is asked of the database
    // instead of the count on screen. Interes and Actas go on without that check.
    if (Index == 0 || Index == 3) {
        bool conEmpleados = false;
        if (!Intentar([&] {
                conEmpleados = RegistroCopia::TieneEmpleados(mCuitCargado, mPeriodo, secuenciaSeleccionada());
            }))
            return;
        if (!conEmpleados) {
            MsgBox(QStringLiteral("Debe ingresar primero la Nómina de Empleados."), EstiloMsg::Exclamacion);
            // "Nómina Personal" está en la primera pestaña: se la muestra para que el foco se vea
            SSTab1->setCurrentIndex(0);
            cmdNomina->setFocus();
            return;
        }
    }
    // The sending gets its data as an argument and leaves here, so the globals below are written
    // only for the three kinds of slip, 0 to 2.
    if (Index == 3) {
        if (Preguntar(QStringLiteral("Debe enviar la Declaración Jurada seleccionada?")))
            mEnvio->EnviarDDJJ(declaracionDelEnvio(), true);
        return;
    }
    gCuit = mCuitCargado;
    gPeriodo = mPeriodo; // en "Actas" sin declaración elegida, el que haya quedado
    gSecuencia = secuenciaSeleccionada();
    gTipoBoleta = static_cast<std::uint8_t>(Index);
    // The counts come from the summary boxes: index 0 for all employees, 1 for the affiliates.
    // With no declaration chosen, as Actas allows, both are 0.
    gCantEmpleados = cantidadMostrada(0);
    gCantAfiliados = cantidadMostrada(1);
    if (Index == 0 && gSecuencia > 0)
        MsgBox(QStringLiteral(
                   "Recuerde que los importes reflejados en una Boleta Rectificativa (Secuencia 1, 2, "
                   "3) surgen de la Diferencia con la Boleta de Pago Original del Periodo "
                   "correspondiente (Secuencia 0)."),
               EstiloMsg::Informacion);
    Boletas::Entregar();
}

void DDJJ::cmdInformes_Click(int Index) {
    if (!hayDeclaracionSeleccionada()) return;
    // The third button saves a text file through mEnvio; the first two print a report, and Index
    // tells ImprimirDDJJ which one.
    if (Index == 2) {
        mEnvio->GrabarTxtComo(declaracionDelEnvio());
        return;
    }
    InformesDDJJ::ImprimirDDJJ(Index, CrystalReport1, mCuitCargado, mPeriodo, secuenciaSeleccionada(),
                               txtMes->text(), txtAnio->text());
}
