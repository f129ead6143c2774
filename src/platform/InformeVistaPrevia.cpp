/*
 * Builds the preview window of a composed report: page controls, zoom, a list of groups and the
 * sheet in a scroll area, plus printing and saving as PDF. Buttons, shortcuts, page box and group
 * list change page through irA, which moves the sheet and then has actualizar bring the controls
 * in line with it. The sheet holds the current page, counted from 0; the page box counts from 1.
 * Zoom changes go through the combo box, whose signal runs aplicarZoom, as does a resize of the
 * viewport. Output is left to InformeSalida.
 */
#include "platform/InformeVistaPrevia.h"

#include "common/MsgBox.h"
#include "platform/Dialogos.h"
#include "platform/ErrorInforme.h"
#include "platform/InformeComposicion.h"
#include "platform/InformeHoja.h"
#include "platform/InformeSalida.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const int Porcentajes[] = {50, 75, 100, 125, 150, 200};
// Combo positions below this are the fitted zooms; position i from here on stands for
// Porcentajes[i - ZoomesFijos], so the items must be added in that same order.
constexpr int ZoomesFijos = 2; // página entera y ancho de página

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    // Buttons in a dialog are auto-default, so without this Enter in the page box could also press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

InformeVistaPrevia::InformeVistaPrevia(const InformeComposicion& composicion, const InformeDibujo& dibujo,
                                       const Opciones& opciones, QWidget* padre)
    : Formulario(padre), m_c(composicion), m_d(dibujo), m_opciones(opciones) {
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Vista Previa del Informe"));
    setSizeGripEnabled(true);

    auto* general = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    cmdPrimera = boton(this, QStringLiteral("cmdPrimera"), QStringLiteral("|<"),
                       QStringLiteral("Primera página (Ctrl+Inicio)"));
    cmdAnterior = boton(this, QStringLiteral("cmdAnterior"), QStringLiteral("<"),
                        QStringLiteral("Página anterior (Re Pág)"));
    txtPagina = new QSpinBox(this);
    txtPagina->setObjectName(QStringLiteral("txtPagina"));
    // An empty report still needs a valid range, so the upper end is never below 1.
    txtPagina->setRange(1, std::max(1, m_c.paginas()));
    txtPagina->setToolTip(QStringLiteral("Número de página"));
    // valueChanged waits for Enter or loss of focus; otherwise typing 12 would go to page 1 first.
    txtPagina->setKeyboardTracking(false);
    lblPaginas = new QLabel(this);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    cmdSiguiente = boton(this, QStringLiteral("cmdSiguiente"), QStringLiteral(">"),
                         QStringLiteral("Página siguiente (Av Pág)"));
    cmdUltima = boton(this, QStringLiteral("cmdUltima"), QStringLiteral(">|"),
                      QStringLiteral("Última página (Ctrl+Fin)"));
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->addItem(QStringLiteral("Página entera"));
    cmbZoom->addItem(QStringLiteral("Ancho de página"));
    for (int p : Porcentajes)
        cmbZoom->addItem(QStringLiteral("%1 %").arg(p));
    cmbZoom->setToolTip(QStringLiteral("Zoom (Ctrl++ / Ctrl+-)"));
    cmdImprimir = boton(this, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir..."),
                        QStringLiteral("Imprimir (Ctrl+P)"));
    cmdGuardarPdf = boton(this, QStringLiteral("cmdGuardarPdf"), QStringLiteral("&Guardar PDF..."),
                          QStringLiteral("Guardar como PDF (Ctrl+S)"));
    cmdCerrar = boton(this, QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"),
                      QStringLiteral("Cerrar la vista previa (Esc)"));
    cmdImprimir->setVisible(m_opciones.botonImprimir);
    for (QWidget* w : {static_cast<QWidget*>(cmdPrimera), static_cast<QWidget*>(cmdAnterior),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("Página"), this)),
                       static_cast<QWidget*>(txtPagina), static_cast<QWidget*>(lblPaginas),
                       static_cast<QWidget*>(cmdSiguiente), static_cast<QWidget*>(cmdUltima)})
        barra->addWidget(w);
    barra->addSpacing(16);
    barra->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    barra->addWidget(cmbZoom);
    barra->addStretch();
    barra->addWidget(cmdImprimir);
    barra->addWidget(cmdGuardarPdf);
    barra->addWidget(cmdCerrar);
    general->addLayout(barra);

    // The sheet, the scroll area and the group list are created without a parent; setWidget and
    // the splitter's addWidget take ownership of them.
    m_hoja = new InformeHoja(m_c, m_d);
    m_hoja->setObjectName(QStringLiteral("hoja"));
    m_desplazable = new QScrollArea;
    m_desplazable->setObjectName(QStringLiteral("desplazable"));
    m_desplazable->setBackgroundRole(QPalette::Dark);
    m_desplazable->setWidget(m_hoja);
    m_desplazable->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_desplazable->setFocusPolicy(Qt::StrongFocus);
    // Installed only now because the filter runs aplicarZoom, which needs both cmbZoom and m_hoja
    // to exist.
    m_desplazable->viewport()->installEventFilter(this);

    lstGrupos = new QListWidget;
    lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    for (const InformeComposicion::EntradaGrupo& g : m_c.grupos()) {
        auto* item = new QListWidgetItem(g.titulo, lstGrupos);
        // The page where the group starts travels with the item; the click handlers pass it to irA
        // and actualizar compares it with the page on show.
        item->setData(Qt::UserRole, g.pagina);
    }
    lstGrupos->setVisible(m_opciones.panelGrupos);
    auto* division = new QSplitter(this);
    division->addWidget(lstGrupos);
    division->addWidget(m_desplazable);
    // With stretch 0 and 1, extra window width goes to the sheet and the list keeps its own.
    division->setStretchFactor(0, 0);
    division->setStretchFactor(1, 1);
    division->setSizes({180, 900});
    general->addWidget(division, 1);

    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    general->addWidget(lblEstado);

    connect(cmdPrimera, &QPushButton::clicked, this, [this] { irA(0); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { irA(paginaActual() - 1); });
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { irA(paginaActual() + 1); });
    connect(cmdUltima, &QPushButton::clicked, this, [this] { irA(m_c.paginas() - 1); });
    connect(txtPagina, &QSpinBox::valueChanged, this, [this](int v) { irA(v - 1); });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, [this] { aplicarZoom(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGuardarPdf, &QPushButton::clicked, this, [this] { guardarPdf(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { descargar(); });
    // Activation covers the keyboard and itemClicked the plain click; if both fire, irA just goes
    // to the same page twice.
    connect(lstGrupos, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* i) { irA(i->data(Qt::UserRole).toInt()); });
    connect(lstGrupos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { irA(i->data(Qt::UserRole).toInt()); });

    // QShortcut works for the whole window by default, so the page keys turn pages whichever
    // control has the focus, instead of scrolling the sheet.
    auto atajo = [this](const QKeySequence& k, auto f) {
        auto* s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, this, f);
    };
    atajo(QKeySequence(Qt::Key_PageDown), [this] { irA(paginaActual() + 1); });
    atajo(QKeySequence(Qt::Key_PageUp), [this] { irA(paginaActual() - 1); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { irA(0); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { irA(m_c.paginas() - 1); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { cambiarZoom(1); });
    // Where plus is typed as Shift and the equals key, Ctrl with that key alone arrives as Ctrl+=,
    // so both are bound.
    atajo(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { cambiarZoom(1); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { cambiarZoom(-1); });
    atajo(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { guardarPdf(); });
    atajo(QKeySequence(Qt::Key_Escape), [this] { descargar(); });
    if (m_opciones.botonImprimir) atajo(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { imprimir(); });

    resize(1000, 720);
    // The first addItem left position 0 current, so this is a real change and its signal runs
    // aplicarZoom; it must stay after the connect. The viewport gets its final size later, and the
    // event filter then fits the sheet again.
    cmbZoom->setCurrentIndex(1);
    actualizar();
}

void InformeVistaPrevia::Form_Load() {
    if (m_opciones.maximizada) {
        // también sin administrador de ventanas que atienda el pedido de maximizar
        if (QScreen* pantalla = screen()) setGeometry(pantalla->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        centrar();
    }
    // With the focus on the scroll area the arrow keys scroll the sheet rather than change the
    // page box.
    m_desplazable->setFocus();
}

int InformeVistaPrevia::paginaActual() const {
    return m_hoja->pagina();
}

void InformeVistaPrevia::irA(int pagina) {
    // Callers pass the page before or after the current one without checking, so the limits are
    // applied here. The inner max gives 0 for an empty report, because clamp requires its upper
    // limit not to be below the lower one.
    pagina = std::clamp(pagina, 0, std::max(0, m_c.paginas() - 1));
    m_hoja->setPagina(pagina);
    // Each page is shown from its top, even when the previous one had been scrolled down.
    m_desplazable->verticalScrollBar()->setValue(0);
    actualizar();
}

void InformeVistaPrevia::setZoom(int posicion) {
    // Setting the position already selected emits no signal, so the zoom is then not recalculated.
    cmbZoom->setCurrentIndex(std::clamp(posicion, 0, cmbZoom->count() - 1));
}

void InformeVistaPrevia::cambiarZoom(int paso) {
    // desde un zoom ajustado se sigue por el porcentaje más cercano
    int i = cmbZoom->currentIndex();
    // Turns a fitted zoom into a percentage and looks for the first entry not below it. At 110 %
    // the loop passes 50, 75 and 100 and stops at 125.
    if (i < ZoomesFijos) {
        const double actual = m_hoja->resolucion() / logicalDpiX() * 100;
        i = ZoomesFijos;
        while (i + 1 < cmbZoom->count() && Porcentajes[i - ZoomesFijos] < actual)
            ++i;
        // That entry is already the step up, so no further one is taken: from 110 %, zooming in
        // gives 125 and zooming out gives 100. From exactly 100 %, zooming in moves on to 125.
        if (paso > 0 && Porcentajes[i - ZoomesFijos] > actual) paso = 0;
    }
    // Stepping down from 50 % stays there rather than falling into the fitted zooms; setZoom
    // limits the other end, so 200 % is the last.
    setZoom(std::max(ZoomesFijos, i + paso));
}

// Works out the sheet's resolution in pixels per inch from the chosen zoom and then sizes the
// sheet to match. The fitted zooms depend on the viewport, which is why a resize has to run this
// again.
void InformeVistaPrevia::aplicarZoom() {
    const int i = cmbZoom->currentIndex();
    const QSizeF mm = m_c.plantilla().pagina;
    const QSize lugar = m_desplazable->viewport()->size() - QSize(24 + 4, 24 + 4);
    double dpi;
    if (i == 0) {
        // Pixels divided by the page's inches (mm / 25.4) give the resolution, and the smaller one
        // makes both sides fit. For A4 in 827 x 1000 pixels, the width allows about 100 and the
        // height about 85, so 85 is used.
        dpi = std::min(lugar.width() / (mm.width() / 25.4), lugar.height() / (mm.height() / 25.4));
    } else if (i == 1) {
        // Leaves room for the vertical scroll bar whether or not it is showing, since a page
        // fitted to the width is often taller than the window.
        dpi = (lugar.width() - m_desplazable->verticalScrollBar()->sizeHint().width()) / (mm.width() / 25.4);
    } else {
        dpi = logicalDpiX() * Porcentajes[i - ZoomesFijos] / 100.0;
    }
    // A very small viewport can give a zero or negative result; the lower limit keeps the
    // resolution positive.
    m_hoja->setResolucion(std::clamp(dpi, 10.0, 600.0));
    m_desplazable->setWidgetResizable(false);
    // The scroll area does not resize the sheet itself, so it is done here, after the new
    // resolution is set. The sheet is at least as wide as the viewport, even when the page is
    // narrower.
    m_hoja->resize(std::max(m_hoja->sizeHint().width(), m_desplazable->viewport()->width()),
                   m_hoja->sizeHint().height());
}

bool InformeVistaPrevia::eventFilter(QObject* objeto, QEvent* e) {
    // los zoomes ajustados siguen al tamaño del lugar de la hoja
    if (objeto == m_desplazable->viewport() && e->type() == QEvent::Resize) aplicarZoom();
    // The event is only observed: it still goes to the base class, so the viewport handles its
    // resize as usual.
    return Formulario::eventFilter(objeto, e);
}

void InformeVistaPrevia::actualizar() {
    const int n = m_c.paginas();
    const int actual = paginaActual();
    lblPaginas->setText(QStringLiteral("de %1").arg(n));
    {
        // Without the blocker the new value would call irA, which scrolls to the top and comes
        // back here.
        const QSignalBlocker b(txtPagina);
        txtPagina->setValue(actual + 1);
    }
    cmdPrimera->setEnabled(actual > 0);
    cmdAnterior->setEnabled(actual > 0);
    // Also holds for an empty report: with n at 0 neither forward button is enabled.
    cmdSiguiente->setEnabled(actual + 1 < n);
    cmdUltima->setEnabled(actual + 1 < n);
    // Marks the group that the page belongs to: the one that starts on it or before it while the
    // next starts later. With groups starting on pages 0, 2 and 5, page 3 marks the second. This
    // relies on the list being in page order.
    for (int i = 0; i < lstGrupos->count(); ++i)
        if (lstGrupos->item(i)->data(Qt::UserRole).toInt() <= actual &&
            (i + 1 == lstGrupos->count() || lstGrupos->item(i + 1)->data(Qt::UserRole).toInt() > actual)) {
            const QSignalBlocker b(lstGrupos);
            lstGrupos->setCurrentRow(i);
        }
}

void InformeVistaPrevia::imprimir() {
    if (!m_opciones.botonImprimir) return;
    QPrinter& impresora = Dialogos::impresora();
    impresora.setPageLayout(InformeSalida::disposicion(m_c.plantilla()));
    // The printer object comes by reference from Dialogos and can still carry an earlier range, so
    // the dialog is opened with all pages selected.
    impresora.setFromTo(0, 0);
    impresora.setPrintRange(QPrinter::AllPages);
    if (!Dialogos::configurarImpresora(this)) return;
    int desde = 0, hasta = m_c.paginas() - 1;
    // The dialog counts pages from 1 and aImpresora from 0: pages 3 to 5 become 2 to 4. A first
    // page of 0 means no range was given, and the whole report is printed.
    if (impresora.printRange() == QPrinter::PageRange && impresora.fromPage() > 0) {
        desde = impresora.fromPage() - 1;
        // An end before the start prints the starting page alone; an end past the last page is cut
        // in aImpresora.
        hasta = std::max(desde, impresora.toPage() - 1);
    } else if (impresora.printRange() == QPrinter::CurrentPage) {
        desde = hasta = paginaActual();
    }
    // The error is shown here because exceptions must not leave a slot and cross Qt's event loop.
    try {
        InformeSalida::aImpresora(m_d, m_c, impresora, desde, hasta);
        lblEstado->setText(QStringLiteral("Informe enviado a la impresora."));
    } catch (const ErrorInforme& e) {
        MsgBox(e.texto(), EstiloMsg::Critico);
    }
}

void InformeVistaPrevia::guardarPdf() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Only the last extension is replaced: "sueldos.2.rpt" suggests "sueldos.2.pdf".
    const QString nombre = QFileInfo(m_c.plantilla().nombre).completeBaseName() + QStringLiteral(".pdf");
    const QString ruta =
        Dialogos::guardarArchivo(this, QStringLiteral("Guardar el informe como PDF"),
                                 carpeta.isEmpty() ? nombre : QDir(carpeta).filePath(nombre),
                                 QStringLiteral("Documentos PDF (*.pdf)"), QStringLiteral("pdf"));
    // With no path chosen nothing is written and the status line keeps its text.
    if (ruta.isEmpty()) return;
    try {
        InformeSalida::aPdf(m_d, m_c, ruta);
        lblEstado->setText(QStringLiteral("Guardado en %1").arg(QDir::toNativeSeparators(ruta)));
    } catch (const ErrorInforme& e) {
        MsgBox(e.texto(), EstiloMsg::Critico);
    }
}
