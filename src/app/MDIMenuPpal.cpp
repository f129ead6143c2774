/*
 * Runs the main window: it turns menu choices into open windows, paints the work area's background
 * and controls how the program ends. Windows are found by name in two tables shared by the whole
 * process, one that creates them and one that hands them shared state before they are shown. A
 * window that is already open is reused instead of created again. Leaving by the menu or by the
 * close button goes through MDIForm_Unload, which first asks the open windows to unload and closes
 * the connection and the program if none refuses.
 */
#include "app/MDIMenuPpal.h"

#include "app/Acercade.h"
#include "app/VentanasDelMenu.h"
#include "common/MsgBox.h"
#include "data/Compactacion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "platform/BarraMenu.h"
#include "platform/Dialogos.h"
#include "platform/Formulario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QUrl>

namespace {

const QString TituloDiseno = QStringLiteral("T.A.V.R.O. - Corvela - Menu Principal");
const QString AvisoProximaVersion = QStringLiteral("Disponible en una próxima versión");

// The table is created on first use, so windows can be registered before any main window exists,
// whatever the order of static initialization. Every main window shares it.
QHash<QString, MDIMenuPpal::Fabrica>& fabricas() {
    static QHash<QString, MDIMenuPpal::Fabrica> f;
    return f;
}

QHash<QString, MDIMenuPpal::Entrega>& entregas() {
    static QHash<QString, MDIMenuPpal::Entrega> e;
    return e;
}

// La purga es ventana suelta; las demás del menú van dentro del área de trabajo.
bool esHija(const QString& nombre) { return nombre != u"Depurar"; }

} // namespace

MDIMenuPpal::MDIMenuPpal(QWidget* parent) : QMainWindow(parent) {
    // The static makes registration run once per process, with the first main window; a later one
    // doesn't overwrite factories registered in the meantime. Registering already refreshes this
    // window, whose menu doesn't exist yet, and the check at the start of actualizarMenu covers
    // that.
    static const bool anotadas = (RegistrarVentanasDelMenu(), true);
    (void)anotadas;

    setObjectName(QStringLiteral("MDIMenuPpal"));
    setWindowTitle(TituloDiseno);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("areaMdi"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The background depends on the size of the viewport, so its resize events are the ones
    // watched, in eventFilter.
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    // Other code reaches the work area through Formulario, so it is published before any child
    // window can open.
    Formulario::setAreaMdi(m_area);
    statusBar()->setSizeGripEnabled(true);
    resize(1024, 720);

    armarMenu();
    componerFondo();
    MDIForm_Load();
}

MDIMenuPpal::~MDIMenuPpal() {
    // The shared pointer is cleared just when it still points to this window's area; if another
    // main window has set its own since, that one is kept.
    if (Formulario::areaMdi() == m_area) Formulario::setAreaMdi(nullptr);
}

// --- registro de ventanas

void MDIMenuPpal::registrarVentana(const QString& nombre, Fabrica fabrica, Entrega entrega) {
    if (fabrica)
        fabricas().insert(nombre, std::move(fabrica));
    else
        fabricas().remove(nombre);
    if (fabrica && entrega)
        entregas().insert(nombre, std::move(entrega));
    else
        entregas().remove(nombre);
    // Refreshed after both tables are up to date, so a window registered late enables its menu
    // item at once.
    actualizarVentanasPrincipales();
}

bool MDIMenuPpal::ventanaRegistrada(const QString& nombre) { return fabricas().contains(nombre); }

void MDIMenuPpal::actualizarVentanasPrincipales() {
    // The tables are shared and this method is static, so it looks for the main windows among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MDIMenuPpal*>(w)) m->actualizarMenu();
}

Formulario* MDIMenuPpal::ventanaAbierta(const QString& nombre) const {
    // Child windows are matched by name even while hidden. Loose windows must also be visible,
    // because one that was closed may still exist as an object.
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        auto* f = qobject_cast<Formulario*>(sub->widget());
        if (f && f->objectName() == nombre) return f;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<Formulario*>(w);
        if (f && f->isVisible() && f->objectName() == nombre) return f;
    }
    return nullptr;
}

// --- menú

void MDIMenuPpal::armarMenu() {
    QMenuBar* barra = menuBar();
    AccesoPorTeclado(barra); // F10 y Alt eligen la barra
    // Items of one menu share a handler and are told apart by the index captured here, which also
    // ends the object name: index 1 of mnuTool gives mnuTool_1 and calls mnuTool_Click(1).
    auto elemento = [this](QMenu* menu, const QString& nombre, int indice, const QString& texto,
                           void (MDIMenuPpal::*manejador)(int)) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(nombre + u'_' + QString::number(indice));
        connect(a, &QAction::triggered, this, [this, manejador, indice] { (this->*manejador)(indice); });
        return a;
    };
    auto menu = [barra](const QString& nombre, const QString& texto) {
        QMenu* m = barra->addMenu(texto);
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(nombre);
        m->setToolTipsVisible(true);
        return m;
    };

    mnuArchivos = menu(QStringLiteral("mnuArchivos"), QStringLiteral("Archivo"));
    mnuArchivo[0] = elemento(mnuArchivos, QStringLiteral("mnuArchivo"), 0, QStringLiteral("Empresas"), &MDIMenuPpal::mnuArchivo_Click);

    mnuProcesos = menu(QStringLiteral("mnuProcesos"), QStringLiteral("Procesos"));
    mnuProceso[0] = elemento(mnuProcesos, QStringLiteral("mnuProceso"), 0, QStringLiteral("Declaraciones Juradas"), &MDIMenuPpal::mnuProceso_Click);
    // Position 1 of mnuProceso stays null, so code that walks the array must check for it.
    mnuProceso[2] = elemento(mnuProcesos, QStringLiteral("mnuProceso"), 2, QStringLiteral("Pago de Actas"), &MDIMenuPpal::mnuProceso_Click);

    mnuUtil = menu(QStringLiteral("mnuUtil"), QStringLiteral("Utilidades"));
    // The position in this list is the index that mnuTool_Click receives, so reordering the texts
    // means changing its cases and the indexes in actualizarMenu.
    const char* herramientas[] = {"Configurar Impresora", "Copia de Seguridad", "Mantenimiento", "Depuración"};
    for (int i = 0; i < 4; ++i)
        mnuTool[i] = elemento(mnuUtil, QStringLiteral("mnuTool"), i, QString::fromUtf8(herramientas[i]), &MDIMenuPpal::mnuTool_Click);

    auto comando = [this, barra](const QString& nombre, const QString& texto, void (MDIMenuPpal::*manejador)()) {
        QAction* a = barra->addAction(texto);
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, manejador);
        return a;
    };
    mnuAyuda = comando(QStringLiteral("mnuAyuda"), QStringLiteral("Ayuda"), &MDIMenuPpal::mnuAyuda_Click);
    mnuAcerca = comando(QStringLiteral("mnuAcerca"), QStringLiteral("Acerca de"), &MDIMenuPpal::mnuAcerca_Click);
    // This item must be created last: actualizarMenu takes a non-null mnuSalir as the sign that
    // all the others exist.
    mnuSalir = comando(QStringLiteral("mnuSalir"), QStringLiteral("Salir"), &MDIMenuPpal::mnuSalir_Click);

    for (QMenu* m : {mnuArchivos, mnuProcesos, mnuUtil})
        connect(m, &QMenu::aboutToShow, this, &MDIMenuPpal::actualizarMenu);
    actualizarMenu();
}

// Habilita cada elemento que abre una ventana sólo si la ventana está anotada.
void MDIMenuPpal::actualizarMenu() {
    if (!mnuSalir) return; // el menú todavía no está armado
    // The printer setup and maintenance items are left out because they open no registered window,
    // so they stay enabled.
    const std::pair<QAction*, const char*> ventanas[] = {
        {mnuArchivo[0], "Empresas"}, {mnuProceso[0], "DDJJ"}, {mnuProceso[2], "Boletas"},
        {mnuTool[1], "Backup"},      {mnuTool[3], "Depurar"}};
    for (const auto& [accion, nombre] : ventanas) {
        const bool hay = ventanaRegistrada(QString::fromLatin1(nombre));
        accion->setEnabled(hay);
        accion->setStatusTip(hay ? QString() : AvisoProximaVersion);
        accion->setToolTip(hay ? accion->text() : AvisoProximaVersion);
    }
}

void MDIMenuPpal::abrirVentana(const QString& nombre) {
    // A name with no delivery gives an empty function, which is tested before each call.
    const Entrega entrega = entregas().value(nombre);
    // The delivery is repeated on a window that is already open, so it picks up what the menu
    // handler has just changed, and it is then brought to the front.
    if (Formulario* abierta = ventanaAbierta(nombre)) {
        if (entrega) entrega(abierta);
        if (abierta->subventana())
            abierta->mostrarEnMdi(m_area);
        else {
            abierta->raise();
            abierta->activateWindow();
        }
        return;
    }
    const Fabrica fabrica = fabricas().value(nombre);
    if (!fabrica) return;
    Formulario* ventana = fabrica();
    if (!ventana) return;
    // ventanaAbierta searches by object name, so a window without one would never be found and
    // each click would create another. A window that names itself must use the name it was
    // registered with.
    if (ventana->objectName().isEmpty()) ventana->setObjectName(nombre);
    if (entrega) entrega(ventana);
    if (esHija(nombre)) {
        ventana->mostrarEnMdi(m_area);
    } else {
        // The flags are passed because setParent without them would turn it into a widget embedded
        // in the main window. Qt hides a widget when its parent changes, so it is shown
        // afterwards.
        ventana->setParent(this, ventana->windowFlags() | Qt::Window);
        ventana->mostrar();
    }
}

// --- manejadores

void MDIMenuPpal::MDIForm_Load() {
    QString version;
    try {
        version = Rutinas::VersionGuardada();
    } catch (const ErrorSistema&) {
        // con la base abierta no falla; sin ella el título queda sin versión
    }
    setWindowTitle(TituloDiseno + QStringLiteral(" - Versión: ") + version);
}

void MDIMenuPpal::mnuArchivo_Click(int Index) {
    // The shared value is set before the window opens, so that the window or its delivery can read
    // it. The menu indexes, 0 to 2, fit in the 8 bits.
    gTipoBoleta = static_cast<std::uint8_t>(Index);
    if (Index == 0) abrirVentana(QStringLiteral("Empresas"));
}

void MDIMenuPpal::mnuProceso_Click(int Index) {
    gTipoBoleta = static_cast<std::uint8_t>(Index);
    switch (Index) {
    case 0:
        abrirVentana(QStringLiteral("DDJJ"));
        break;
    case 2:
        // Cleared before opening, so an employer left over from earlier work isn't carried into
        // the new window.
        gCuit.clear(); // la boleta de actas pide el empleador
        abrirVentana(QStringLiteral("Boletas"));
        break;
    default:
        break;
    }
}

void MDIMenuPpal::mnuTool_Click(int Index) {
    switch (Index) {
    case 0:
        Dialogos::configurarImpresora(this);
        break;
    case 1:
        abrirVentana(QStringLiteral("Backup"));
        break;
    case 2:
        // compactación: con la conexión cerrada, y después se abre una nueva
        Compactacion::Mantenimiento();
        break;
    case 3:
        abrirVentana(QStringLiteral("Depurar"));
        break;
    default:
        break;
    }
}

// The folder and the name are joined without a separator, so gRutaSistema has to end in one.
QString MDIMenuPpal::archivoAyuda() { return gRutaSistema + QStringLiteral("Castrovel.html"); }

void MDIMenuPpal::mnuAyuda_Click() {
    const QString ayuda = archivoAyuda();
    if (!QFileInfo::exists(ayuda)) {
        MsgBox(QStringLiteral("No se encuentra el archivo de ayuda ") + QDir::toNativeSeparators(ayuda) + u'.',
               EstiloMsg::Exclamacion);
        return;
    }
    // el visor queda por su cuenta: no se espera ni se lee su resultado
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ayuda)))
        MsgBox(QStringLiteral("No se pudo abrir el archivo de ayuda ") + QDir::toNativeSeparators(ayuda) + u'.',
               EstiloMsg::Exclamacion);
}

void MDIMenuPpal::mnuAcerca_Click() {
    // The dialog lives on the stack and is destroyed when mostrarModal returns.
    Acercade acerca(this);
    acerca.mostrarModal();
}

void MDIMenuPpal::mnuSalir_Click() {
    // como el botón de cierre: una ventana que se retiene en su descarga deja todo abierto
    bool cancel = false;
    // The answer isn't looked at: if a window refused, nothing was terminated and the program
    // simply goes on.
    MDIForm_Unload(cancel);
}

void MDIMenuPpal::MDIForm_Unload(bool& Cancel) {
    if (!cerrarVentanas()) {
        Cancel = true;
        return;
    }
    terminar();
}

bool MDIMenuPpal::cerrarVentanas() {
    bool todas = true;
    // The list is a copy, so windows can leave the area during the loop. The unload call stands
    // before && todas so that it always runs: if the first window refuses, todas becomes false but
    // the second is still asked.
    for (QMdiSubWindow* sub : m_area->subWindowList()) {
        if (auto* f = qobject_cast<Formulario*>(sub->widget()))
            todas = f->descargar() && todas;
        else
            todas = sub->close() && todas;
    }
    // Loose windows such as Depurar aren't in the work area and are looked for here. The main
    // window is also top-level, but it isn't a Formulario and the cast skips it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<Formulario*>(w);
        if (f && f->isVisible()) todas = f->descargar() && todas;
    }
    return todas;
}

void MDIMenuPpal::terminar() {
    if (m_terminado) return;
    // Set before close(), whose close event must find it true and be accepted without starting the
    // unloading again. It also makes a second call do nothing.
    m_terminado = true;
    Rutinas::CerrarConexion();
    close();
    QCoreApplication::quit();
}

void MDIMenuPpal::closeEvent(QCloseEvent* e) {
    // The program is already ending here, so the windows aren't asked again.
    if (m_terminado) {
        e->accept();
        return;
    }
    bool cancel = false;
    MDIForm_Unload(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

// --- fondo del área de trabajo

bool MDIMenuPpal::eventFilter(QObject* objeto, QEvent* e) {
    // The event is just observed; passing it on to the base class lets the viewport resize as
    // usual.
    if (m_area && objeto == m_area->viewport() && e->type() == QEvent::Resize) componerFondo();
    return QMainWindow::eventFilter(objeto, e);
}

// Degradé suave con el emblema de la organización al centro (achicado si no entra).
void MDIMenuPpal::componerFondo() {
    // A pixmap with no area can't be painted on, so each side is at least 1 pixel, even before the
    // window has a real size.
    const QSize tam = m_area->viewport()->size().expandedTo(QSize(1, 1));
    QPixmap fondo(tam);
    QPainter p(&fondo);
    QLinearGradient degrade(0, 0, 0, tam.height());
    degrade.setColorAt(0.0, QColor(0xf4, 0xf6, 0xf9));
    degrade.setColorAt(1.0, QColor(0xc9, 0xd5, 0xe3));
    p.fillRect(fondo.rect(), degrade);

    // Loaded once, since this method runs on each resize. If the image can't be loaded, the
    // gradient alone remains.
    static const QPixmap emblema(QStringLiteral(":/app/fondo.png"));
    if (!emblema.isNull()) {
        QSize medida = emblema.size();
        // The emblem may take up to 90% of each side and is never enlarged. In an area of 1000 by
        // 500 the limit is 900 by 450, so an emblem of 760 by 560 becomes 610 by 450 and is drawn
        // at (195, 25).
        const QSize lugar = tam * 0.9;
        if (medida.width() > lugar.width() || medida.height() > lugar.height())
            medida.scale(lugar, Qt::KeepAspectRatio);
        // Whole-number scaling can leave a side at 0: in an area 1 pixel wide and 100 high, that
        // same emblem would be 1 by 0.
        if (!medida.isEmpty()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            const QRect destino(QPoint((tam.width() - medida.width()) / 2, (tam.height() - medida.height()) / 2), medida);
            p.drawPixmap(destino, emblema);
        }
    }
    // Painting must finish before the pixmap is handed over as a brush. It has the size of the
    // viewport, so the brush pattern doesn't repeat.
    p.end();
    m_area->setBackground(fondo);
}
