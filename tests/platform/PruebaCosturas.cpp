// Costuras de la interfaz: mensajes (registro de pruebas y cuadros de Qt), diálogos comunes y
// el arnés de ventanas con su base de prueba.

#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "platform/Dialogos.h"
#include "platform/Eventos.h"
#include "platform/Formulario.h"
#include "platform/MensajesQt.h"
#include "ui/Arnes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lo que se vio del cuadro abierto y el botón que se pulsó para cerrarlo.
struct CuadroVisto {
    // Filled while the box is open and compared by the tests only after it has closed, so a failed
    // comparison cannot leave a modal window blocking the run.
    QString titulo;
    QString texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // Kept sorted, so comparisons do not depend on the order in which the platform lays out the
    // buttons.
    QStringList botones;
    QString porOmision;
};

// Espera el cuadro modal, lo describe y lo cierra con el botón de texto `pulsar` (vacío: Escape).
void cerrarCuadroCuandoAparezca(CuadroVisto& visto, const QString& pulsar) {
    // The timer has no parent: it frees itself with deleteLater, either once the box is found or
    // when the wait runs out.
    auto* reloj = new QTimer;
    int intentos = 0;
    // The box blocks its caller, so this runs inside the box's own event loop. `visto` is captured
    // by reference and must outlive the timer; `intentos` is a copy that keeps counting inside the
    // mutable lambda.
    QObject::connect(reloj, &QTimer::timeout, [reloj, &visto, pulsar, intentos]() mutable {
        auto* cuadro = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!cuadro) {
            // At one tick every 10 ms, the 201st tick without a box gives up, after about two
            // seconds, and `visto` keeps its initial values.
            if (++intentos > 200) reloj->deleteLater();
            return;
        }
        // deleteLater acts only later, so the timer is stopped first; otherwise another tick could
        // handle the same box twice.
        reloj->stop();
        reloj->deleteLater();
        visto.titulo = cuadro->windowTitle();
        visto.texto = cuadro->text();
        visto.icono = cuadro->icon();
        for (QAbstractButton* b : cuadro->buttons()) visto.botones << b->text();
        visto.botones.sort();
        visto.porOmision = cuadro->defaultButton() ? cuadro->defaultButton()->text() : QString();
        if (pulsar.isEmpty()) {
            QTest::keyClick(cuadro, Qt::Key_Escape);
            return;
        }
        // `pulsar` must equal a button's text exactly, accents included. With no match nothing is
        // clicked and, the timer being stopped, the box stays open.
        for (QAbstractButton* b : cuadro->buttons())
            if (b->text() == pulsar) b->click();
    });
    reloj->start(10);
}

// Ventana que abre un buscador modal y lee lo que el buscador dejó en gSeleccion.
class Buscador : public Formulario {
public:
    // The object name given below is what arnesConBaseYModales uses to find this button from
    // inside the modal handler.
    QPushButton* cmdElegir;
    Buscador() {
        auto* l = new QVBoxLayout(this);
        cmdElegir = new QPushButton(QStringLiteral("Elegir"), this);
        cmdElegir->setObjectName(QStringLiteral("cmdElegir"));
        l->addWidget(cmdElegir);
        connect(cmdElegir, &QPushButton::clicked, this, [this] {
            // The choice is stored before unloading, because the caller reads gSeleccion as soon
            // as mostrarModal returns.
            gSeleccion = QStringLiteral("07");
            descargar();
        });
    }
};

// Calling side of the search: it empties gSeleccion, opens a Buscador modally and copies whatever
// was left there. The global is the only channel between the two windows.
class Llamadora : public Formulario {
public:
    int activaciones = 0;
    // A starting value that no search produces, which tells "the click never got here" apart from
    // "closed without choosing", which gives an empty string.
    QString elegido = QStringLiteral("(nada)");
    QPushButton* cmdBuscar;
    Llamadora() {
        auto* l = new QVBoxLayout(this);
        cmdBuscar = new QPushButton(QStringLiteral("Buscar"), this);
        l->addWidget(cmdBuscar);
        connect(cmdBuscar, &QPushButton::clicked, this, [this] {
            // Without this, a search closed without choosing would return the previous choice:
            // after "07", the second search in arnesConBaseYModales would read "07" again.
            gSeleccion.clear();
            Buscador b;
            b.mostrarModal();
            elegido = gSeleccion;
        });
    }

protected:
    void Form_Activate() override { ++activaciones; }
};

} // namespace

// Qt Test runs these slots in the order declared and pairs cuadrosDeQt with cuadrosDeQt_data by
// name. Each test sets up its own message handling or harness, so none needs an earlier one to
// have run.
class PruebaCosturas : public QObject {
    Q_OBJECT

private slots:
    void preguntasRespondidasYRegistro();
    void cuadrosDeQt_data();
    void cuadrosDeQt();
    void preguntaDeQtConEscapeRespondeNo();
    void traduccionesDeQt();
    void laVentanaActivaVuelveAlCerrarseUnDialogo();
    void dialogosConRespuestas();
    void arnesConBaseYModales();
    void unMensajeDuranteElClicSeLoTraga();
    void laRespuestaNombraSuPregunta();
    void respuestaQueSobraFallaLaPrueba();
};

void PruebaCosturas::preguntasRespondidasYRegistro() {
    Arnes arnes(false);
    // An answer names only a part of its question: "Grabar los Datos" matches the longer text
    // asked below. The answers are queued in the order in which the questions will come.
    arnes.responder(QStringLiteral("Grabar los Datos"), Respuesta::No);
    arnes.responder(QStringLiteral("Otra"), Respuesta::Si);
    QVERIFY(!Preguntar(QStringLiteral("Esta seguro de desea Grabar los Datos ingresados?")));
    QCOMPARE(MsgBox(QStringLiteral("Otra"), EstiloMsg::Pregunta, QStringLiteral("Título")), Respuesta::Si);
    // A plain notice needs no prepared answer: it returns Aceptar and is still recorded, hence
    // three entries for two answers.
    QCOMPARE(MsgBox(QStringLiteral("El Pago ha sido Eliminado."), EstiloMsg::Exclamacion), Respuesta::Aceptar);
    const auto& m = arnes.mostrados();
    QCOMPARE(m.size(), 3);
    QCOMPARE(m[0].estilo, EstiloMsg::Pregunta);
    // The record keeps the title as passed, here empty; the "Castrovel" default appears only in
    // the real boxes that cuadrosDeQt checks.
    QCOMPARE(m[0].titulo, QString());
    QCOMPARE(m[1].titulo, QStringLiteral("Título"));
    QCOMPARE(m[2].texto, QStringLiteral("El Pago ha sido Eliminado."));
    QCOMPARE(m[2].estilo, EstiloMsg::Exclamacion);
    QCOMPARE(arnes.mensajes().respuestasPendientes(), 0);
}

// One row per message style. Enums travel as int and are compared as int. An empty title must show
// as "Castrovel" while a given one is kept, and questions must have "No" as their default button
// whichever button is pressed.
void PruebaCosturas::cuadrosDeQt_data() {
    QTest::addColumn<int>("estilo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("pulsar");
    QTest::addColumn<int>("icono");
    QTest::addColumn<QStringList>("botones");
    QTest::addColumn<QString>("porOmision");
    QTest::addColumn<QString>("tituloVisto");
    QTest::addColumn<int>("respuesta");
    const QStringList aceptar{QStringLiteral("Aceptar")};
    // Written in sorted order, "No" before "Sí", because cerrarCuadroCuandoAparezca sorts the
    // texts it collects.
    const QStringList siNo{QStringLiteral("No"), QStringLiteral("Sí")};
    QTest::newRow("normal") << int(EstiloMsg::Normal) << "" << "Aceptar" << int(QMessageBox::NoIcon) << aceptar
                            << "Aceptar" << "Castrovel" << int(Respuesta::Aceptar);
    QTest::newRow("crítico") << int(EstiloMsg::Critico) << "Error de conexion" << "Aceptar"
                             << int(QMessageBox::Critical) << aceptar << "Aceptar" << "Error de conexion"
                             << int(Respuesta::Aceptar);
    QTest::newRow("exclamación") << int(EstiloMsg::Exclamacion) << "" << "Aceptar" << int(QMessageBox::Warning)
                                 << aceptar << "Aceptar" << "Castrovel" << int(Respuesta::Aceptar);
    QTest::newRow("información") << int(EstiloMsg::Informacion) << "" << "Aceptar"
                                 << int(QMessageBox::Information) << aceptar << "Aceptar" << "Castrovel"
                                 << int(Respuesta::Aceptar);
    QTest::newRow("pregunta sí") << int(EstiloMsg::Pregunta) << "" << "Sí" << int(QMessageBox::Question) << siNo
                                 << "No" << "Castrovel" << int(Respuesta::Si);
    QTest::newRow("pregunta no") << int(EstiloMsg::Pregunta) << "" << "No" << int(QMessageBox::Question) << siNo
                                 << "No" << "Castrovel" << int(Respuesta::No);
}

void PruebaCosturas::cuadrosDeQt() {
    QFETCH(int, estilo);
    QFETCH(QString, titulo);
    QFETCH(QString, pulsar);
    QFETCH(int, icono);
    QFETCH(QStringList, botones);
    QFETCH(QString, porOmision);
    QFETCH(QString, tituloVisto);
    QFETCH(int, respuesta);
    MensajesQt mensajes;
    CuadroVisto visto;
    // This must come before mostrar, which does not return until someone closes the box.
    cerrarCuadroCuandoAparezca(visto, pulsar);
    // The double blank in the text checks that the message reaches the box without its spaces
    // being collapsed.
    const Respuesta r = mensajes.mostrar(QStringLiteral("Texto  con dos blancos"), EstiloMsg(estilo), titulo);
    QCOMPARE(int(r), respuesta);
    QCOMPARE(visto.texto, QStringLiteral("Texto  con dos blancos"));
    QCOMPARE(visto.titulo, tituloVisto);
    QCOMPARE(int(visto.icono), icono);
    QCOMPARE(visto.botones, botones);
    QCOMPARE(visto.porOmision, porOmision);
}

void PruebaCosturas::preguntaDeQtConEscapeRespondeNo() {
    MensajesQt mensajes;
    ManejadorMensajes* anterior = InstalarManejadorMensajes(&mensajes);
    CuadroVisto visto;
    cerrarCuadroCuandoAparezca(visto, QString());
    const bool si = Preguntar(QStringLiteral("Esta seguro de desea Salir del Actual Formulario?"));
    // The previous handler is put back before any check: a failing QVERIFY returns at once and
    // would leave the global handler pointing at the destroyed local `mensajes`.
    InstalarManejadorMensajes(anterior);
    QVERIFY(!si);
    QCOMPARE(visto.porOmision, QStringLiteral("No"));
}

void PruebaCosturas::traduccionesDeQt() {
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(carpeta + QStringLiteral("/qtbase_es.qm"))) QSKIP("Sin las traducciones de Qt instaladas");
    QVERIFY(InstalarTraduccionesQt(*qApp));
    // QPlatformTheme is the context under which Qt translates its standard button texts.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    // los diálogos de archivos hablan de archivos, no de ficheros
    for (const char* texto : {"File &name:", "Files of type:", "All Files (*)"}) {
        const QString t = QCoreApplication::translate("QFileDialog", texto);
        // translate returns the source text when it finds no translation, so a different result
        // proves that one was loaded.
        QVERIFY2(t != QString::fromLatin1(texto), texto);
        // The first letter is left out of the fragment; the case-insensitive search finds it in
        // "Fichero", "ficheros" and the like.
        QVERIFY2(!t.contains(QStringLiteral("ichero"), Qt::CaseInsensitive), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("rchivo"), Qt::CaseInsensitive), qPrintable(t));
    }
}

// Sin administrador de ventanas nadie devuelve la activación al cerrarse un diálogo: la guardia
// la devuelve a la ventana que estaba activa, y sin ninguna activa a la de quien lo abre.
void PruebaCosturas::laVentanaActivaVuelveAlCerrarseUnDialogo() {
    QWidget a, b;
    for (QWidget* w : {&a, &b}) {
        w->resize(200, 100);
        w->show();
    }
    a.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&a));
    {
        // The guard notes that `a` is active when it is built; `b` takes the activation inside the
        // block, and the guard's destructor hands it back to `a`.
        VentanaActivaGuardia guardia;
        b.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&b));
    }
    // Activation changes arrive through the event loop, so this retries instead of checking once.
    QTRY_COMPARE(QApplication::activeWindow(), &a);

    // ninguna activa al abrirse: vuelve la de quien lo abre
    QWidget hija(&b);
    a.hide();
    QTRY_VERIFY(!QApplication::activeWindow());
    { VentanaActivaGuardia guardia(&hija); }
    // `hija` is a child of `b`, so the window to activate is `b`, the top-level window that
    // contains it.
    QTRY_COMPARE(QApplication::activeWindow(), &b);
}

void PruebaCosturas::dialogosConRespuestas() {
    Arnes arnes(false);
    // Opening and saving both draw on the file answers, in order: abrirArchivo gets the path and
    // guardarArchivo gets the empty string, which means cancelled. The printer answers follow the
    // same rule, first accepted and then cancelled.
    arnes.proximoArchivo(QStringLiteral("/tmp/nomina.txt"));
    arnes.proximoArchivo(QString());
    arnes.proximaImpresora(true);
    arnes.proximaImpresora(false);
    QCOMPARE(Dialogos::abrirArchivo(nullptr, QStringLiteral("Seleccione el Archivo a Importar")),
             QStringLiteral("/tmp/nomina.txt"));
    QCOMPARE(Dialogos::guardarArchivo(nullptr, QStringLiteral("Guardar"), QStringLiteral("30-12345678-9 2008-05 01.txt"),
                                      QStringLiteral("*.txt"), QStringLiteral("txt")),
             QString());
    QVERIFY(Dialogos::configurarImpresora(nullptr));
    QVERIFY(!Dialogos::configurarImpresora(nullptr));
    // sin respuesta preparada no se abre nada: se toma como cancelado
    QTest::ignoreMessage(QtWarningMsg, "Dialogos: diálogo sin respuesta preparada; se toma como cancelado");
    QCOMPARE(Dialogos::abrirArchivo(nullptr, QStringLiteral("Otro")), QString());
    const auto& p = Dialogos::pedidos();
    // The unanswered dialog is recorded too: four prepared ones plus the last make five.
    QCOMPARE(p.size(), 5);
    QCOMPARE(p[0].titulo, QStringLiteral("Seleccione el Archivo a Importar"));
    QCOMPARE(int(p[1].tipo), int(Dialogos::Tipo::Guardar));
    QCOMPARE(p[1].nombreInicial, QStringLiteral("30-12345678-9 2008-05 01.txt"));
    QCOMPARE(int(p[2].tipo), int(Dialogos::Tipo::Impresora));
    // Each call gives the same printer object, so settings made on it are still there for the next
    // caller.
    QCOMPARE(&Dialogos::impresora(), &Dialogos::impresora());
}

void PruebaCosturas::arnesConBaseYModales() {
    Arnes arnes;
    QVERIFY(gConexion.abierta());
    QVERIFY(QFile::exists(arnes.carpeta().rutaBase()));
    QVERIFY(!gConexion.valor(QStringLiteral("SELECT Version FROM PARAMETROS")).toString().isEmpty());

    Llamadora v;
    arnes.abrir(v);
    QCOMPARE(v.activaciones, 1);
    // el buscador se maneja como un usuario: un clic en su botón elige y lo cierra
    arnes.alAbrirModal([&](Formulario& f) { arnes.clic(Arnes::buscar<QPushButton>(&f, QStringLiteral("cmdElegir"))); });
    arnes.clic(v.cmdBuscar);
    QCOMPARE(v.elegido, QStringLiteral("07"));
    QCOMPARE(arnes.modalesPendientes(), 0);
    // Coming back from another window of the program counts as a new activation, so the count goes
    // from 1 to 2.
    arnes.activar(&v);
    QCOMPARE(v.activaciones, 2);
    // cerrado sin elegir: la llamadora lee vacío
    arnes.alAbrirModal([](Formulario&) {});
    arnes.clic(v.cmdBuscar);
    QCOMPARE(v.elegido, QString());
}

void PruebaCosturas::unMensajeDuranteElClicSeLoTraga() {
    // Un cuadro que se abre mientras se entrega el clic se queda con ese clic: el botón no se
    // pulsa. Así pasa con un cuadro de verdad, y así con las respuestas preparadas.
    Arnes arnes(false);
    Formulario v;
    auto* l = new QVBoxLayout(&v);
    auto* campo = new QLineEdit(&v);
    auto* boton = new QPushButton(QStringLiteral("Actualizar"), &v);
    auto* avisa = new QPushButton(QStringLiteral("Avisa al apretar"), &v);
    l->addWidget(campo);
    l->addWidget(boton);
    l->addWidget(avisa);
    int pulsados = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsados; });
    QObject::connect(avisa, &QPushButton::clicked, [&] { ++pulsados; });
    QObject::connect(avisa, &QPushButton::pressed, [] { MsgBox(QStringLiteral("Al apretar")); });
    // Pressing the mouse on `boton` takes the focus from `campo`, so this handler and its message
    // run in the middle of the click. It then returns the focus to the field, as the checks below
    // confirm.
    Eventos::LostFocus(campo, [&] {
        if (campo->text() != QLatin1String("mal")) return;
        MsgBox(QStringLiteral("Verifique el Nro. de Cuit ingresado, el mismo es incorrecto."), EstiloMsg::Informacion);
        campo->setFocus();
    });
    arnes.abrir(v);
    arnes.escribir(campo, QStringLiteral("mal"));
    arnes.clic(boton);
    QCOMPARE(pulsados, 0);
    QCOMPARE(Arnes::foco(), campo);
    // The button must not stay drawn as pressed after losing the release of the click.
    QVERIFY(!boton->isDown());
    // el clic siguiente, ya sin mensaje, llega
    campo->setText(QStringLiteral("bien"));
    arnes.clic(boton);
    QCOMPARE(pulsados, 1);
    // un mensaje abierto por la presión misma también se queda con el clic
    arnes.clic(avisa);
    QCOMPARE(pulsados, 1);
    QVERIFY(!avisa->isDown());
    arnes.clic(boton);
    QCOMPARE(pulsados, 2);
    // One message came from the wrong field and one from the press of `avisa`; the two clicks that
    // got through showed none.
    QCOMPARE(arnes.textos().size(), 2);
}

void PruebaCosturas::laRespuestaNombraSuPregunta() {
    // Otra pregunta que la preparada hace fallar la prueba (aquí, una falla esperada) y responde "No".
    MensajesDePrueba m;
    m.responder(QStringLiteral("Grabar los Datos"), Respuesta::Si);
    // The expected failure is the one raised inside Preguntar when the texts do not match;
    // Continue lets the checks below still run.
    QEXPECT_FAIL("", "la pregunta no es la que nombra la respuesta", Continue);
    QVERIFY(!Preguntar(QStringLiteral("Esta seguro de desea ELIMINAR esta EMPRESA?")));
    // The answer that did not match is used up all the same, so it cannot reach a later question.
    QCOMPARE(m.respuestasPendientes(), 0);
}

void PruebaCosturas::respuestaQueSobraFallaLaPrueba() {
    // It must stand before the block: the failure is raised when `m` is destroyed at the closing
    // brace with one answer unused. If nothing failed there, Qt Test would report the unmet
    // expectation as an error.
    QEXPECT_FAIL("", "una respuesta preparada quedó sin pregunta", Continue);
    {
        MensajesDePrueba m;
        m.responder(QStringLiteral("Esta seguro de desea Grabar los Datos ingresados?"), Respuesta::Si);
    }
}

QTEST_MAIN(PruebaCosturas)
#include "PruebaCosturas.moc"
