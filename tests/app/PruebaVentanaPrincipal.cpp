// Ventana principal: título con la versión, árbol del menú, estado compartido que escriben sus
// elementos, ventanas anotadas, ayuda, impresora, salida; y la ventana "Acerca de".

#include "app/Acercade.h"
#include "app/MDIMenuPpal.h"
#include "data/Rutinas.h"
#include "employers/BuscarSucursal.h"
#include "platform/Grilla.h"
#include "platform/Dialogos.h"
#include "ui/Arnes.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

// Ventana de prueba que se anota en el menú y deja constancia de lo que vio.
struct Constancia {
    int cargas = 0;
    int descargas = 0;
    QString cuitAlCargar;
    // Starts at a value that is no slip type, so a window that never loaded cannot be mistaken for
    // one that saw type 0.
    int tipoBoletaAlCargar = -1;
    // Starts false, so it turns true only through an unload that ran with the connection open.
    bool conexionAbiertaAlDescargar = false;
    bool retener = false; // Form_Unload responde Cancel
};

// Notes go to a Constancia owned by the test instead of to members, so they can still be read once
// the window has been closed.
class VentanaDePrueba : public Formulario {
public:
    explicit VentanaDePrueba(Constancia& c) : m_c(c) { resize(300, 200); }

protected:
    void Form_Load() override {
        ++m_c.cargas;
        // Copies the globals at the moment of loading. Later changes to them leave the copy alone,
        // which lets a test tell whether the menu wrote them before or after opening the window.
        m_c.cuitAlCargar = gCuit;
        m_c.tipoBoletaAlCargar = gTipoBoleta;
    }
    void Form_Unload(bool& Cancel) override {
        ++m_c.descargas;
        m_c.conexionAbiertaAlDescargar = gConexion.abierta();
        // With retener set, the window answers Cancel and stays open. The unload has already been
        // counted by then, so descargas counts attempts, not closed windows.
        Cancel = m_c.retener;
    }

private:
    Constancia& m_c;
};

// The factory keeps a reference to the Constancia and builds a new window per call, so cargas
// reveals how many windows the menu really opened.
MDIMenuPpal::Fabrica fabrica(Constancia& c) {
    return [&c] { return new VentanaDePrueba(c); };
}

// Stands in for the program that would open a file. QDesktopServices calls its handler by slot
// name with a QUrl, which is why this has to be a QObject with a slot.
class ReceptorUrl : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    void abrir(const QUrl& url) { abiertas << url; }
};


} // namespace

// Qt Test runs each private slot as a separate test, once per row where a matching _data slot
// exists. The bodies build an Arnes before the window under test and assert on the messages,
// dialogs and globals it leaves.
class PruebaVentanaPrincipal : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and data row, even when a check failed and left the body early.
    // Registered windows are static to MDIMenuPpal, so a factory left behind would point to a
    // Constancia that no longer exists. An empty factory takes the entry back.
    void cleanup() {
        for (const char* n : {"DDJJ", "Boletas", "Depurar"}) MDIMenuPpal::registrarVentana(QString::fromLatin1(n), {});
        // The URL handler belongs to the whole process; without this, a failed help test would
        // leave its receptor attached for the next one.
        QDesktopServices::unsetUrlHandler("file");
        Rutinas::CerrarConexion();
    }

    void tituloConLaVersionDeLaBase_data() {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("1.0 se actualiza") << "1.0" << "2.0";
        QTest::newRow("desconocida queda") << "3.7" << "3.7";
    }
    void tituloConLaVersionDeLaBase() {
        QFETCH(QString, guardada);
        QFETCH(QString, mostrada);
        Arnes a;
        // The Arnes leaves the connection open, as other tests use gConexion straight away. It is
        // closed here so that the database can be prepared and then opened again through
        // IniciarSistema.
        Rutinas::CerrarConexion();
        QStringList viejo;
        // Gives the "1.0" row a database with the older table layout: the Acuerdo columns are
        // dropped, so the start-up update has something to change. The "3.7" row keeps the tables
        // and changes just the version text.
        if (guardada == u"1.0")
            viejo << "ALTER TABLE DDJJ_EMPLEADOS DROP COLUMN Acuerdo" << "ALTER TABLE DDJJ_EMPLEADOS DROP COLUMN Acuerdo2"
                  << "ALTER TABLE RPTEMPLEADOS DROP COLUMN Acuerdo" << "ALTER TABLE RPTEMPLEADOS DROP COLUMN Acuerdo2";
        viejo << QStringLiteral("UPDATE PARAMETROS SET Version = '%1'").arg(guardada);
        a.carpeta().preparar(viejo);

        // The window is built after this call, so its title must show the version as it stands
        // once start-up has finished: "1.0" has become "2.0", while "3.7" is left alone.
        QVERIFY(Rutinas::IniciarSistema(a.carpeta().ruta()));
        MDIMenuPpal w;
        QCOMPARE(w.windowTitle(), QStringLiteral("T.A.V.R.O. - Corvela - Menu Principal - Versión: ") + mostrada);
        // Neither the update nor the unknown version may show a message.
        QVERIFY(a.mostrados().isEmpty());
    }

    void arbolDelMenu() {
        Arnes a;
        MDIMenuPpal w;
        const QList<QAction*> arriba = w.menuBar()->actions();
        const QStringList textos{"Archivo", "Procesos", "Utilidades", "Ayuda", "Acerca de", "Salir"};
        const QStringList nombres{"mnuArchivos", "mnuProcesos", "mnuUtil", "mnuAyuda", "mnuAcerca", "mnuSalir"};
        QCOMPARE(arriba.size(), textos.size());
        for (int i = 0; i < arriba.size(); ++i) {
            QCOMPARE(arriba[i]->text(), textos[i]);
            QCOMPARE(arriba[i]->objectName(), nombres[i]);
            // The first three entries own a submenu. The rest must have none, since a menu would
            // take the click away from their own action.
            QCOMPARE(arriba[i]->menu() != nullptr, i < 3); // Ayuda, Acerca de y Salir actúan solos
        }

        // Each list alternates object name and visible text, in menu order, so one comparison
        // covers names, texts, order and the absence of extra entries.
        const QList<std::pair<QMenu*, QStringList>> menus{
            {w.mnuArchivos, {"mnuArchivo_0", "Empresas"}},
            {w.mnuProcesos, {"mnuProceso_0", "Declaraciones Juradas", "mnuProceso_2", "Pago de Actas"}},
            {w.mnuUtil, {"mnuTool_0", "Configurar Impresora", "mnuTool_1", "Copia de Seguridad",
                         "mnuTool_2", "Mantenimiento", "mnuTool_3", "Depuración"}}};
        for (const auto& [menu, esperado] : menus) {
            QStringList visto;
            for (QAction* a : menu->actions()) visto << a->objectName() << a->text();
            QCOMPARE(visto, esperado);
        }
        // The numbering of mnuProceso has a gap: index 1 has neither an action nor an object, and
        // "Pago de Actas" keeps index 2. Code that walks the array has to expect a null pointer
        // there.
        QVERIFY(!w.findChild<QAction*>("mnuProceso_1"));
        QVERIFY(!w.mnuProceso[1]);
    }

    void pagoDeActasVaciaElCuitYDeclaracionesVuelveATipoCero() {
        Arnes a;
        MDIMenuPpal w;
        // Both globals begin with values that the first click must change; otherwise the checks
        // would pass with a click that did nothing.
        gCuit = "20-12345678-6";
        gTipoBoleta = 1;
        w.mnuProceso_Click(2);
        QCOMPARE(gTipoBoleta, std::uint8_t(2));
        QVERIFY(gCuit.isEmpty());
        w.mnuProceso_Click(0);
        QCOMPARE(gTipoBoleta, std::uint8_t(0));
        // Set back to 2 so that the following 0 can only come from mnuArchivo_Click and not from
        // the previous click.
        gTipoBoleta = 2;
        w.mnuArchivo_Click(0);
        QCOMPARE(gTipoBoleta, std::uint8_t(0));
    }

    void ventanaSinAnotarQuedaApagadaYAnotadaSeAbreUnaVez() {
        Arnes a;
        MDIMenuPpal w;
        QAction* actas = w.mnuProceso[2];
        // No factory is registered for "Boletas" at this point, so the action exists but is
        // disabled and its status tip gives the reason.
        QVERIFY(!actas->isEnabled());
        QCOMPARE(actas->statusTip(), QStringLiteral("Disponible en una próxima versión"));

        Constancia boletas;
        // Registered after the menu was built: the static call has to reach the existing window
        // and enable its action, not just affect menus created later.
        MDIMenuPpal::registrarVentana("Boletas", fabrica(boletas));
        QVERIFY(actas->isEnabled());
        QVERIFY(actas->statusTip().isEmpty());

        // A filled CUIT makes the emptying visible in what the window records when it loads.
        gCuit = "20-12345678-6";
        actas->trigger();
        a.procesar();
        // el estado se escribe antes de abrir: la ventana lo ve al cargarse
        QCOMPARE(boletas.cargas, 1);
        QVERIFY(boletas.cuitAlCargar.isEmpty());
        QCOMPARE(boletas.tipoBoletaAlCargar, 2);
        // The slips window sits inside the work area, so it adds one MDI subwindow. This count is
        // the baseline for the two checks that follow.
        QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
        Formulario* abierta = w.ventanaAbierta("Boletas");
        QVERIFY(abierta && abierta->subventana());

        actas->trigger(); // ya abierta: se trae al frente, no se carga otra
        a.procesar();
        QCOMPARE(boletas.cargas, 1);
        QCOMPARE(w.areaMdi()->subWindowList().size(), 1);

        // la depuración es ventana suelta, fuera del área de trabajo
        Constancia depurar;
        MDIMenuPpal::registrarVentana("Depurar", fabrica(depurar));
        w.mnuTool[3]->trigger();
        a.procesar();
        Formulario* suelta = w.ventanaAbierta("Depurar");
        // The debug window has to be a visible top-level window with no MDI wrapper, and the
        // subwindow count must stay at 1.
        QVERIFY(suelta && !suelta->subventana() && suelta->isWindow() && suelta->isVisible());
        QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    }

    void empresasYBackupSeAbrenComoHijas() {
        Arnes a;
        MDIMenuPpal w;
        // Needed for isVisible() further down: a child of a hidden window does not count as
        // visible.
        w.show();
        // These two are not registered by the test and cleanup() does not clear them; they are
        // expected to be available from the start.
        for (auto [accion, nombre] : {std::pair{w.mnuArchivo[0], "Empresas"}, std::pair{w.mnuTool[1], "Backup"}}) {
            QVERIFY(accion->isEnabled());
            accion->trigger();
            a.procesar();
            Formulario* f = w.ventanaAbierta(QString::fromLatin1(nombre));
            QVERIFY2(f && f->subventana() && f->isVisible(), nombre);
        }
        QCOMPARE(w.areaMdi()->subWindowList().size(), 2);
        QVERIFY(a.mostrados().isEmpty());
    }

    void mantenimientoCompactaYReabreLaConexion() {
        Arnes a;
        MDIMenuPpal w;
        Constancia hija;
        MDIMenuPpal::registrarVentana("DDJJ", fabrica(hija));
        // Opens a child window before the maintenance, so that the unload count can show whether
        // compacting closed it.
        w.mnuProceso_Click(0);
        // Written before compacting and read back afterwards through gConexion: the row has to
        // survive, and the reopened connection has to point to the compacted database.
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES ('999', 'PRUEBA DE MANTENIMIENTO')");

        w.mnuTool[2]->trigger();
        QCOMPARE(a.textos(), QStringList{"LA BASE HA SIDO COMPACTADA Y REPARADA CON EXITO."});
        QCOMPARE(a.mostrados().first().estilo, EstiloMsg::Exclamacion);
        QVERIFY(gConexion.abierta());
        QCOMPARE(gConexion.valor("SELECT Nombre FROM RUBROS WHERE Codigo = '999'").toString(),
                 QStringLiteral("PRUEBA DE MANTENIMIENTO"));
        QCOMPARE(hija.descargas, 0); // las ventanas abiertas siguen
        // The temporary file used for compacting must be gone at the end.
        QVERIFY(!QFile::exists(a.carpeta().ruta() + "DBTavroTemporal.mdb"));
    }

    void salirDescargaLasVentanasYCierraLaConexion() {
        Arnes a;
        MDIMenuPpal w;
        Constancia hija, suelta;
        suelta.retener = true;
        MDIMenuPpal::registrarVentana("DDJJ", fabrica(hija));
        MDIMenuPpal::registrarVentana("Depurar", fabrica(suelta));
        w.mnuProceso_Click(0);
        w.mnuTool_Click(3);
        a.procesar();
        // Makes sure both windows really loaded; otherwise the unload counts below would say
        // nothing about leaving the program.
        QCOMPARE(hija.cargas + suelta.cargas, 2);

        // One window that refuses is enough to stop the exit: the connection stays open and the
        // debug window stays registered as open.
        w.mnuSalir_Click(); // la suelta se retiene: no se sale
        QCOMPARE(suelta.descargas, 1);
        QVERIFY(gConexion.abierta());
        QVERIFY(w.ventanaAbierta("Depurar"));

        suelta.retener = false;
        w.mnuSalir->trigger();
        // Over both attempts the child is unloaded once and the debug window twice, as the first
        // time it refused. A child that had already closed must not be asked again.
        QCOMPARE(hija.descargas, 1);
        QCOMPARE(suelta.descargas, 2);
        QVERIFY(hija.conexionAbiertaAlDescargar); // las ventanas se descargan antes del cierre
        QVERIFY(suelta.conexionAbiertaAlDescargar);
        QVERIFY(!gConexion.abierta());
    }

    // Takes the other way out, the window's own close, which has to obey the same rule as the menu
    // entry: children first, then the connection.
    void botonDeCierreRespetaLaDescargaDeLasHijas() {
        Arnes a;
        MDIMenuPpal w;
        w.show();
        Constancia hija;
        hija.retener = true;
        MDIMenuPpal::registrarVentana("DDJJ", fabrica(hija));
        w.mnuProceso_Click(0);
        a.procesar();

        // close() returns false when the window rejects the event, so the result itself tells that
        // the child's refusal reached the main window.
        QVERIFY(!w.close()); // la hija se quedó: la principal también, con la base abierta
        QCOMPARE(hija.descargas, 1);
        QVERIFY(w.isVisible());
        QVERIFY(gConexion.abierta());

        hija.retener = false;
        QVERIFY(w.close());
        // The child is asked again on the second attempt, having stayed loaded after the first.
        QCOMPARE(hija.descargas, 2);
        QVERIFY(hija.conexionAbiertaAlDescargar);
        QVERIFY(!gConexion.abierta());
    }

    void ayudaAbreElArchivoJuntoAlPrograma() {
        Arnes a;
        MDIMenuPpal w;
        ReceptorUrl receptor;
        // Catches "file" URLs within the process, so no browser is launched and the requested
        // address can be compared.
        QDesktopServices::setUrlHandler("file", &receptor, "abrir");

        w.mnuAyuda_Click(); // sin el archivo: aviso, nada se abre
        QCOMPARE(a.mostrados().size(), 1);
        QCOMPARE(a.mostrados().first().estilo, EstiloMsg::Exclamacion);
        QVERIFY(receptor.abiertas.isEmpty());

        // QFile::copy does not overwrite, so its success also confirms that the help file was not
        // in the folder during the first attempt. CASTROVEL_FUENTES has to be a string literal, as
        // it is joined to the path at compile time.
        QVERIFY(QFile::copy(QStringLiteral(CASTROVEL_FUENTES "/help/Castrovel.html"), a.carpeta().ruta() + "Castrovel.html"));
        // Clears the warning of the first attempt; the check for no messages after the second
        // would otherwise see it.
        a.limpiarMensajes();
        w.mnuAyuda->trigger();
        QCOMPARE(receptor.abiertas, QList<QUrl>{QUrl::fromLocalFile(a.carpeta().ruta() + "Castrovel.html")});
        QVERIFY(a.mostrados().isEmpty());
        // sin nada que abra el archivo: el aviso, con su punto final
        QDesktopServices::setUrlHandler("file", &receptor, "noExiste");
        // The handler now names a slot that does not exist, so Qt logs a warning and the opening
        // fails. The expectation has to be set before the click, and the test also fails if that
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("noExiste"));
        w.mnuAyuda->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(a.textos(), QStringList{"No se pudo abrir el archivo de ayuda " + a.carpeta().ruta() + "Castrovel.html."});
        QCOMPARE(a.mostrados().first().estilo, EstiloMsg::Exclamacion);
    }

    void cadaVentanaEntraEnLaPrincipal_data() {
        QTest::addColumn<QSize>("principal");
        // Screen height less the title bar and the desktop panel: 768 - 28 - 32 leaves 708 pixels.
        QTest::newRow("maximizada en 1366x768") << QSize(1366, 768 - 28 - 32); // título y panel del escritorio
        QTest::newRow("tamaño de omisión") << QSize(1024, 720);
    }
    void cadaVentanaEntraEnLaPrincipal() {
        // Toda ventana entra entera en el área de trabajo, sin barras de desplazamiento, y las
        // grillas muestran varias filas enteras.
        QFETCH(QSize, principal);
        Arnes a;
        MDIMenuPpal w;
        a.abrirPrincipal(w, principal);
        QMdiArea* area = w.areaMdi();
        // Measured before a child is opened and taken from the viewport, whose coordinates are
        // also those of the subwindows' geometry, so contains() can compare them directly.
        const QRect libre = area->viewport()->rect();
        for (QAction* menu : {w.mnuArchivo[0], w.mnuTool[1]}) {
            menu->trigger();
            Arnes::procesar();
            QMdiSubWindow* sub = area->activeSubWindow();
            QVERIFY(sub);
            // The whole frame must lie inside, so a window that is small enough but placed too far
            // right or down fails as well. The message gives its title and size.
            QVERIFY2(libre.contains(sub->geometry()),
                     qPrintable(sub->windowTitle() + QStringLiteral(": %1x%2").arg(sub->width()).arg(sub->height())));
            QVERIFY(!area->verticalScrollBar()->isVisible() && !area->horizontalScrollBar()->isVisible());
            // Asks for room for at least four rows in each grid of the window.
            for (Grilla* g : sub->findChildren<Grilla*>()) QVERIFY(g->height() >= g->altoSugeridoPx(4));
        }
        // las modales, sobre la principal
        Formulario* empresas = w.ventanaAbierta(QStringLiteral("Empresas"));
        QStringList vistas;
        // Runs while the modal window is open: notes its name, compares its outer size, frame
        // included, with the work area, and unloads it. Without the unload the modal call would
        // not return.
        auto medir = [&](Formulario& f) {
            vistas << f.objectName();
            QVERIFY2(f.frameGeometry().width() <= libre.width() && f.frameGeometry().height() <= libre.height(),
                     qPrintable(f.objectName()));
            f.descargar();
        };
        // One handler for each modal window expected below, queued in advance because the click
        // that opens a window does not come back until that window closes.
        for (int i = 0; i < 4; ++i) a.alAbrirModal(medir);
        a.clic(Arnes::buscar<QPushButton>(empresas, "CmdABM_3"));
        a.clic(Arnes::buscar<QPushButton>(empresas, "CmdABM_0"));
        a.clic(Arnes::buscar<QPushButton>(empresas, "cmdRubro"));
        BuscarSucursal sucursales;
        sucursales.mostrarModal();
        w.mnuAcerca->trigger();
        // Compares the order as well as the names. Three clicks and two direct openings lead to
        // four names, so one of the clicks opens no modal window.
        QCOMPARE(vistas, (QStringList{"BuscarEmpresa", "BuscarRubro", "BuscarSucursal", "Acercade"}));
        // The answer has to be ready before the click, because the question is asked while the
        // click is still being handled.
        a.responder(QStringLiteral("Cancelar"), Respuesta::Si);
        a.clic(Arnes::buscar<QPushButton>(empresas, "CmdCancela"));
    }

    void laBarraDeMenuSeAlcanzaConElTeclado() {
        // F10 o Alt eligen la barra, con su primer menú marcado a la vista; las flechas y Enter
        // abren los elementos.
        Arnes a;
        MDIMenuPpal w;
        a.abrirPrincipal(w);
        QMenuBar* barra = w.menuBar();
        // Picture of the bar with nothing selected. Comparing against it shows that the selection
        // is actually drawn, which activeAction() alone would not tell.
        const QImage sinElegir = barra->grab().toImage();
        for (const Qt::Key tecla : {Qt::Key_F10, Qt::Key_Alt}) {
            // Falls back to the main window when no widget has the focus, as keyClick needs a
            // target.
            QWidget* destino = Arnes::foco() ? Arnes::foco() : &w;
            QTest::keyClick(destino, tecla, tecla == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
            Arnes::procesar();
            QCOMPARE(barra->activeAction(), w.mnuArchivos->menuAction());
            QVERIFY(barra->hasFocus());
            QVERIFY(barra->grab().toImage() != sinElegir);
            // Leaves the bar, which also gives the next key of the loop the same starting point.
            a.tecla(Qt::Key_Escape);
            QVERIFY(!barra->activeAction());
        }
        // hasta "Acerca de" con las flechas, y Enter lo abre
        QTest::keyClick(Arnes::foco() ? Arnes::foco() : &w, Qt::Key_F10);
        Arnes::procesar();
        bool abierta = false;
        // Queued before the keys are sent: Return opens the modal window, which would otherwise
        // wait for someone to close it.
        a.alAbrirModal([&](Formulario& f) {
            abierta = f.objectName() == u"Acercade";
            f.descargar();
        });
        // Moving left from the first entry wraps round to the last, so two steps from "Archivo"
        // reach "Acerca de" by way of "Salir".
        a.tecla(Qt::Key_Left); // de "Archivo" a "Salir", el último
        a.tecla(Qt::Key_Left);
        QCOMPARE(barra->activeAction(), w.mnuAcerca);
        a.tecla(Qt::Key_Return);
        QVERIFY(abierta);
    }

    void configurarImpresoraPasaPorElDialogo() {
        Arnes a;
        MDIMenuPpal w;
        // Prepares the dialog's reply in advance. Nothing left pending afterwards shows that the
        // menu entry consumed it, and the single request shows that it asked just once.
        a.proximaImpresora(true);
        w.mnuTool[0]->trigger();
        QCOMPARE(Dialogos::respuestasPendientes(), 0);
        QCOMPARE(Dialogos::pedidos().size(), 1);
        QCOMPARE(Dialogos::pedidos().first().tipo, Dialogos::Tipo::Impresora);
    }

    void acercaDeMuestraVersionYSoporte() {
        Arnes a;
        // Differs from the versions used in the title test, so the label has to come from the
        // table.
        gConexion.ejecutar("UPDATE PARAMETROS SET Version = '2.1'");
        {
            // Lives in its own block because QSettings writes the file at the latest when it is
            // destroyed; the values are on disk before the window reads them.
            QSettings ini(a.carpeta().ruta() + "castrovel.ini", QSettings::IniFormat);
            ini.setValue("Soporte/Telefono", "(0341) 555-1234");
            ini.setValue("Soporte/Correo", "ayuda@corvela.test");
            ini.setValue("Soporte/Web", "www.corvela.test");
        }
        MDIMenuPpal w;
        bool visto = false;
        a.alAbrirModal([&](Formulario& f) {
            visto = true;
            QCOMPARE(f.caption(), QStringLiteral("Sistema Castrovel: Acerca de"));
            auto texto = [&](const char* n) { return Arnes::buscar<QLabel>(&f, n)->text(); };
            QCOMPARE(texto("Label1"), QStringLiteral("SISTEMA CASTROVEL"));
            QCOMPARE(texto("Label2"), QStringLiteral("Sistema de Pagos Regulares y Declaraciones Juradas"));
            QCOMPARE(texto("lblVersion"), QStringLiteral("Versión: 2.1"));
            QCOMPARE(texto("Label3"), QStringLiteral("Soporte Técnico:"));
            QCOMPARE(texto("Label4_0"), QStringLiteral("(0341) 555-1234"));
            QCOMPARE(texto("Label4_1"), QStringLiteral("ayuda@corvela.test"));
            QCOMPARE(texto("Label4_2"), QStringLiteral("www.corvela.test"));
            // Checks that the picture really loaded; with a missing image the label would still
            // exist, but with a null pixmap.
            QVERIFY(!Arnes::buscar<QLabel>(&f, "Image1")->pixmap().isNull());
            // Escape goes to the button, which has to let it close the window. The next check runs
            // inside the handler, before the modal call returns.
            a.tecla(Arnes::buscar<QPushButton>(&f, "cmdAceptar"), Qt::Key_Escape);
            QVERIFY(!f.isVisible());
        });
        w.mnuAcerca->trigger();
        // The checks above sit in the handler, so without this flag the test would pass even if
        // the window never opened.
        QVERIFY(visto);
        QCOMPARE(a.modalesPendientes(), 0);
    }

    void acercaDeSeCierraConEnterYConAceptar() {
        Arnes a;
        // Each round uses a new window, so closing by Return and closing by click are tested
        // independently.
        for (bool conEnter : {true, false}) {
            Acercade acerca;
            a.alAbrirModal([&](Formulario& f) {
                auto* aceptar = Arnes::buscar<QPushButton>(&f, "cmdAceptar");
                if (conEnter)
                    a.tecla(aceptar, Qt::Key_Return);
                else
                    a.clic(aceptar);
                QVERIFY(!f.isVisible());
            });
            // Returns once the handler has closed the window. No handler left pending means that
            // it did open in this round.
            acerca.mostrarModal();
            QCOMPARE(a.modalesPendientes(), 0);
        }
    }
};

// Supplies the program's main() for the test class. The .moc include after it is needed because
// classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(PruebaVentanaPrincipal)
#include "PruebaVentanaPrincipal.moc"
