// Ventana de copia de seguridad: resguardo en la carpeta fechada, datos de la última copia,
// recuperación con sus controles y su copia de resguardo, y los errores de archivo.

#include "ui/Arnes.h"

#include "app/Backup.h"
#include "data/BloqueoBase.h"
#include "data/Conexion.h"
#include "data/CopiaSeguridad.h"
#include "data/Rutinas.h"
#include "platform/Dialogos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <unistd.h>

using namespace CopiaSeguridad;

namespace {

// Drives the backup window the way a user would, with clicks on its buttons and tabs, then checks
// three things: what the window said, which files are on disk and what the base holds. The tests
// work inside the folder of an Arnes, queue dialog and question answers before the click that
// needs them, and read the live base through gConexion. A fixed clock decides the name of the
// dated folder and an injected failure stands for disk errors. Both are process-wide, so cleanup
// resets them after each test. A base that must stay untouched is compared by hash, and copies by
// their rows or by marker rows.
const QString MsgPermiso =
    QStringLiteral("Disculpe, no se puede hacer la Copia de Seguridad porque otro Usuario está Ejecutando el Sistema.");
const QString MsgPregunta = QStringLiteral("Está seguro que desea reemplazar la Base de Datos Actual?");
const QString MsgReemplazada = QStringLiteral("La Base de Datos ha sido reemplazada con exito.");

// An unreadable file gives an empty array, which can't equal a 32-byte digest. A base that
// disappears between two calls therefore shows up as a difference.
QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Hidden entries are listed too, so a leftover whose name begins with a dot is noticed. The order
// by name lets tests compare against a literal list.
QStringList archivos(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
QStringList carpetas(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }

// The moment is captured by value because the clock function outlives this call. Tests pass
// different seconds to show that they don't reach the folder name: 17:42:10 gives 20090315_1742.
void fijarMomento(int h, int m, int s) {
    const QDateTime momento(QDate(2009, 3, 15), QTime(h, m, s));
    FijarReloj([momento] { return momento; });
}

QLineEdit* campo(QWidget* v, const char* nombre) { return Arnes::buscar<QLineEdit>(v, QString::fromLatin1(nombre)); }
QPushButton* boton(QWidget* v, const char* nombre) { return Arnes::buscar<QPushButton>(v, QString::fromLatin1(nombre)); }
QString ultimo(QWidget* v) { return Arnes::buscar<QLabel>(v, QStringLiteral("lblUltimo"))->text(); }

// Cambia de pestaña con un clic en su solapa.
void pestana(Arnes& a, QWidget* v, int i) {
    auto* tab = Arnes::buscar<QTabWidget>(v, QStringLiteral("SSTab1"));
    a.activar(v);
    // tabRect is in the coordinates of the bar, not of the tab widget, so the click has to be sent
    // to the bar.
    QTest::mouseClick(tab->tabBar(), Qt::LeftButton, {}, tab->tabBar()->tabRect(i).center());
    Arnes::procesar();
    // A failed QCOMPARE returns from this helper only. The calling test is marked as failed but
    // goes on with its next line.
    QCOMPARE(tab->currentIndex(), i);
}

// Una base del sistema fuera de la carpeta del programa, con una empresa que la distingue.
QString otraBase(const CarpetaPrueba& c, const QString& nombre, const QString& razon) {
    const QString ruta = c.ruta() + "otra/" + nombre;
    // QFile::copy doesn't create missing folders, so the folder has to exist first.
    QDir().mkpath(c.ruta() + "otra");
    QFile::copy(CarpetaPrueba::plantilla(), ruta);
    // The copy inherits the permissions of the template. Without this a read-only template would
    // make the INSERT below fail.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    Conexion k;
    k.abrir(ruta);
    // The company name is the mark of this base: tests look for it through gConexion to learn
    // whether the live base was replaced.
    k.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('20-12345678-6', ?)", {razon});
    return ruta;
}

// Las filas de todas las tablas: dos bases con el mismo contenido aunque sus archivos difieran.
QStringList contenido(const QString& base) {
    Conexion k;
    k.abrir(base);
    QStringList v;
    // Ordering by table name and then by rowid makes the list repeatable, so two bases can be
    // compared with a plain equality.
    for (const auto& t : k.consultar("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").filas())
        for (const auto& fila : k.consultar("SELECT * FROM \"" + t[0].toString() + "\" ORDER BY rowid").filas()) {
            QStringList celdas;
            // NULL gets its own mark. Otherwise it would read the same as an empty text and hide a
            // difference.
            for (const QVariant& x : fila) celdas << (x.isNull() ? QStringLiteral("<nulo>") : x.toString());
            v << t[0].toString() + ": " + celdas.join(u'|');
        }
    return v;
}

// Opens the named file with a connection of its own, so a test can look inside a copy while
// gConexion stays on the live base.
QVariant valorEn(const QString& base, const QString& sql) {
    Conexion k;
    k.abrir(base);
    return k.valor(sql);
}

// Hace una copia desde la ventana, como el usuario.
void resguardar(Arnes& a) {
    Backup v;
    a.abrir(v);
    a.clic(boton(&v, "cmdOK"));
    // A closed window is the sign of success here; in the tests where the copy fails it stays
    // visible. As in the tab helper, a failure returns from this function and not from the test.
    QVERIFY(!v.isVisible());
}

} // namespace

class PruebaVentanaBackup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test and every data row, also after a failed one. The failure
    // function set in erroresDeArchivo refers to locals of that test, so it must not survive into
    // the next.
    void cleanup() {
        FijarReloj({});
        FijarFalla({});
        Rutinas::CerrarConexion();
    }

    void primeraCopia() {
        Arnes a;
        const QString raiz = a.carpeta().ruta();
        QDir().mkpath(raiz + "Copias"); // la crea el arranque
        // The seconds are dropped: 17:42:10 on 15 March 2009 becomes the folder 20090315_1742
        // expected below.
        fijarMomento(17, 42, 10);
        Backup v;
        a.abrir(v);
        QCOMPARE(v.caption(), QStringLiteral("T.A.V.R.O. Corvela - Copia de Seguridad"));
        auto* tab = Arnes::buscar<QTabWidget>(&v, "SSTab1");
        QCOMPARE(tab->count(), 2);
        QCOMPARE(tab->tabText(0), QStringLiteral("Resguardar"));
        QCOMPARE(tab->tabText(1), QStringLiteral("Restaurar"));
        QCOMPARE(tab->currentIndex(), 0);
        QCOMPARE(boton(&v, "cmdOK")->text(), QStringLiteral("Resguardar"));
        QCOMPARE(campo(&v, "txtOrigen_0")->text(), a.carpeta().rutaBase());
        QCOMPARE(campo(&v, "txtDestino_1")->text(), a.carpeta().rutaBase());
        // With no earlier copy recorded in PARAMETROS there is nothing to propose as origin, and
        // the label of the last copy is empty too.
        QCOMPARE(campo(&v, "txtOrigen_1")->text(), QString());
        QCOMPARE(ultimo(&v), QString());
        // sin copias, "Examinar" abre en la carpeta del programa
        a.proximoArchivo(QString());
        // The empty answer queued above plays a cancelled dialog. What matters is the folder in
        // which the dialog was asked to open.
        a.clic(boton(&v, "cmdExaminar"));
        QCOMPARE(Dialogos::pedidos().last().nombreInicial, a.carpeta().ruta());

        a.clic(boton(&v, "cmdOK"));
        const QString copia = raiz + "Copias/20090315_1742/DBTavro.mdb";
        // The whole list is compared, so an extra message would fail as well as a wrong one.
        QCOMPARE(a.textos(), QStringList{"Se ha realizado una Copia de la Base de Datos en la Ubicación: '" + copia + "'"});
        QCOMPARE(a.mensajes().ultimo().estilo, EstiloMsg::Informacion);
        QVERIFY(!v.isVisible());
        // The window is closed but the object is still alive on the stack, so its fields can be
        // read.
        QCOMPARE(campo(&v, "txtDestino_0")->text(), copia);

        QVERIFY(gConexion.abierta());
        // The live base records the full path of the file, the date in ISO form and the time
        // without seconds. The next window builds its label and its proposed origin from this.
        const Registros r = gConexion.consultar("SELECT Bak_Carpeta, Bak_Fecha, Bak_Hora FROM PARAMETROS");
        QCOMPARE(r.texto("Bak_Carpeta"), copia);
        QCOMPARE(r.texto("Bak_Fecha"), QStringLiteral("2009-03-15"));
        QCOMPARE(r.texto("Bak_Hora"), QStringLiteral("17:42"));
        // la copia se tomó antes de anotarla: no hay copia anterior en ella
        QVERIFY(valorEn(copia, "SELECT Bak_Carpeta FROM PARAMETROS").isNull());
        // Only the base itself may be there: a journal or temporary file left by the copy would
        // appear in this list.
        QCOMPARE(archivos(raiz + "Copias/20090315_1742"), QStringList{"DBTavro.mdb"});
        // Copias doesn't appear because the helper lists files, not folders.
        QCOMPARE(archivos(raiz), QStringList{"DBTavro.mdb"});

        Backup otra;
        a.abrir(otra);
        // The stored 2009-03-15 is shown as 15/03/09, while the time is shown as stored.
        QCOMPARE(ultimo(&otra), "'" + copia + "'  -  Fecha: 15/03/09  -  Hora: 17:42");
        QCOMPARE(campo(&otra, "txtOrigen_1")->text(), copia);
    }

    void copiasDelMismoMinutoYDelSiguiente() {
        Arnes a;
        const QString raiz = a.carpeta().ruta();
        const QString copia1 = raiz + "Copias/20090315_1742/DBTavro.mdb";
        // Three copies at 17:42:05, 17:42:50 and 17:43:01. The first two share a minute and so a
        // folder, and the third gets its own.
        fijarMomento(17, 42, 5);
        resguardar(a);
        // This row exists only after the first copy, so finding it in the file of that minute
        // proves that the second copy replaced the first.
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('20-12345678-6', 'DESPUES DE LA PRIMERA')");

        fijarMomento(17, 42, 50);
        resguardar(a);
        QCOMPARE(carpetas(raiz + "Copias"), QStringList{"20090315_1742"});
        QCOMPARE(archivos(raiz + "Copias/20090315_1742"), QStringList{"DBTavro.mdb"});
        // la segunda reemplazó a la primera: tiene la empresa nueva y anota la copia anterior
        QCOMPARE(valorEn(copia1, "SELECT count(*) FROM EMPRESAS WHERE Razon = 'DESPUES DE LA PRIMERA'").toInt(), 1);
        // Each copy is taken before it is recorded, so it carries the note of the one before. Here
        // the earlier copy had the same path, which is why the file names itself.
        QCOMPARE(valorEn(copia1, "SELECT Bak_Carpeta FROM PARAMETROS").toString(), copia1);
        QCOMPARE(gConexion.valor("SELECT Bak_Carpeta || ' ' || Bak_Fecha || ' ' || Bak_Hora FROM PARAMETROS").toString(),
                 copia1 + " 2009-03-15 17:42");

        fijarMomento(17, 43, 1);
        resguardar(a);
        const QString copia2 = raiz + "Copias/20090315_1743/DBTavro.mdb";
        QCOMPARE(carpetas(raiz + "Copias"), (QStringList{"20090315_1742", "20090315_1743"}));
        // The same rule with different paths: the 17:43 file still names the 17:42 copy, while the
        // live base already names the 17:43 one.
        QCOMPARE(valorEn(copia2, "SELECT Bak_Carpeta || ' ' || Bak_Hora FROM PARAMETROS").toString(), copia1 + " 17:42");
        QCOMPARE(gConexion.valor("SELECT Bak_Carpeta || ' ' || Bak_Hora FROM PARAMETROS").toString(), copia2 + " 17:43");
    }

    void pestanasYExaminar() {
        Arnes a;
        // A single-digit hour and minute check the padding: 9:05 must give 0905.
        fijarMomento(9, 5, 0);
        resguardar(a);
        const QString propuesta = a.carpeta().ruta() + "Copias/20090315_0905/DBTavro.mdb";

        Backup v;
        a.abrir(v);
        QCOMPARE(campo(&v, "txtOrigen_1")->text(), propuesta);
        pestana(a, &v, 1);
        // One button serves both tabs, and its text follows the tab in front. Going back and forth
        // checks that the change works in both directions.
        QCOMPARE(boton(&v, "cmdOK")->text(), QStringLiteral("Restaurar"));
        pestana(a, &v, 0);
        QCOMPARE(boton(&v, "cmdOK")->text(), QStringLiteral("Resguardar"));
        pestana(a, &v, 1);

        // cancelar pone el nombre anterior del diálogo (vacío la primera vez)
        auto* origen = campo(&v, "txtOrigen_1");
        // Only the folder is created, not the file. Choosing a path fills the field without the
        // file having to exist.
        const QString elegido = a.carpeta().ruta() + "otra/DBTavro.mdb";
        QDir().mkpath(a.carpeta().ruta() + "otra");
        // Three rounds on the same field. The first cancel empties it although it held the
        // proposed copy, the choice fills it, and the second cancel keeps the choice because that
        // is now the previous name.
        for (const auto& [respuesta, esperado] : {std::pair{QString(), QString()}, std::pair{elegido, elegido},
                                                  std::pair{QString(), elegido}}) {
            a.proximoArchivo(respuesta);
            a.clic(boton(&v, "cmdExaminar"));
            QCOMPARE(origen->text(), esperado);
        }
        // el diálogo se abrió en la carpeta de la copia propuesta y después en la del elegido
        QCOMPARE(Dialogos::pedidos().at(0).nombreInicial, a.carpeta().ruta() + "Copias/20090315_0905");
        // Index 2 is the third round: the dialog opens where the file chosen in the second round
        // lives.
        QCOMPARE(Dialogos::pedidos().at(2).nombreInicial, a.carpeta().ruta() + "otra");
        // The paths are read-only, so in this window they change through the dialog and not by
        // typing.
        QVERIFY(origen->isReadOnly());
        QVERIFY(campo(&v, "txtDestino_1")->isReadOnly());
        a.clic(boton(&v, "cmdSalir"));
        QVERIFY(!v.isVisible());
        QVERIFY(a.textos().size() == 1); // sólo el aviso de la copia
    }

    void recuperacionRechazada_data() {
        QTest::addColumn<QString>("elegir");      // "" sin Examinar, "base" la actual, o un nombre en otra/
        QTest::addColumn<QString>("contenido");   // "base" una base del sistema, o el texto del archivo
        QTest::addColumn<int>("respuesta");       // -1 sin pregunta
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        QTest::newRow("sin origen") << "" << "" << -1 << "Debe seleccionar la Ubicación de la Base de Datos a Recuperar"
                                    << int(EstiloMsg::Normal);
        QTest::newRow("sobre sí misma")
            << "base" << "" << -1
            << "Debe seleccionar otra Ubicación de la Base de Datos.  No se puede recuperar sobre si misma."
            << int(EstiloMsg::Exclamacion);
        // The file is a valid base of the system and is still refused before the question, because
        // its name differs from DBTavro.mdb in case.
        QTest::newRow("sólo cambian mayúsculas")
            << "dbtavro.mdb" << "base" << -1
            << "La Base de Datos a Recuperar no es la que corresponde al Sistema.  Por favor, verifique la misma."
            << int(EstiloMsg::Exclamacion);
        // Answering no adds no message, so the last one shown is the question itself.
        QTest::newRow("responde que no") << "DBTavro.mdb" << "base" << int(Respuesta::No) << MsgPregunta
                                         << int(EstiloMsg::Pregunta);
        // The one row that gets past the question. The file has the right name, so its content is
        // found out only after the user has said yes.
        QTest::newRow("no es una base") << "DBTavro.mdb" << "hoja de cálculo exportada como texto\n" << int(Respuesta::Si)
                                        << "26 El archivo '%1' no es una Base de Datos del Sistema" << int(EstiloMsg::Normal);
    }
    void recuperacionRechazada() {
        QFETCH(QString, elegir);
        QFETCH(QString, contenido);
        QFETCH(int, respuesta);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        Arnes a;
        const CarpetaPrueba& c = a.carpeta();
        QString origen;
        // Three kinds of origin: the live base itself, a second base or plain text in otra/, or
        // none, in which case Examinar is never clicked and the empty proposal stays.
        if (elegir == u"base") {
            origen = c.rutaBase();
        } else if (!elegir.isEmpty()) {
            if (contenido == u"base") {
                origen = otraBase(c, elegir, "OTRA");
            } else {
                origen = c.ruta() + "otra/" + elegir;
                QDir().mkpath(c.ruta() + "otra");
                QFile f(origen);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // The text takes 38 bytes in UTF-8, so 100 repeats give 3,800 bytes, well past the
                // 100-byte header of an SQLite file. The file is closed when f leaves this block,
                // before the window reads it.
                f.write(contenido.toUtf8().repeated(100));
            }
        }
        // Taken before the window opens, so anything that the window writes to the live base would
        // change it.
        const QByteArray antes = huella(c.rutaBase());

        Backup v;
        a.abrir(v);
        pestana(a, &v, 1);
        if (!origen.isEmpty()) {
            a.proximoArchivo(origen);
            a.clic(boton(&v, "cmdExaminar"));
        }
        // Rows with -1 must be stopped before the question, so no answer is queued for them.
        if (respuesta >= 0) a.responder(MsgPregunta, Respuesta(respuesta));
        a.clic(boton(&v, "cmdOK"));

        const QString esperado = mensaje.contains("%1") ? mensaje.arg(origen) : mensaje;
        // Saying yes leads to two messages, the question and then the error. The other rows end
        // with one: the refusal, or the question answered with no.
        QCOMPARE(a.mostrados().size(), respuesta == int(Respuesta::Si) ? 2 : 1);
        if (respuesta == int(Respuesta::Si)) QCOMPARE(a.mostrados().first().texto, MsgPregunta);
        // Only the beginning is compared, so the message may carry more detail after it.
        QVERIFY2(a.mensajes().ultimo().texto.startsWith(esperado), qPrintable(a.mensajes().ultimo().texto));
        QCOMPARE(int(a.mensajes().ultimo().estilo), estilo);
        QVERIFY(v.isVisible());
        QCOMPARE(huella(c.rutaBase()), antes);
        // No DBTavro_Bak.mdb either: a refused origin leaves no safety copy behind.
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
        QVERIFY(gConexion.abierta());
        // The hash covers the file on disk. This covers the connection, which must still be
        // looking at the old base.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon = 'OTRA'").toInt(), 0);
    }

    void recuperarLaUltimaCopia() {
        Arnes a;
        const CarpetaPrueba& c = a.carpeta();
        fijarMomento(17, 42, 0);
        resguardar(a);
        // Added after the copy, so this row must be missing from the restored base and present in
        // the safety copy of the replaced one.
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('20-12345678-6', 'CARGADA DESPUES')");
        // Drops the notice of the backup, so that the list compared below holds only the messages
        // of the restore.
        a.limpiarMensajes();

        Backup v;
        a.abrir(v);
        pestana(a, &v, 1);
        a.responder(MsgPregunta, Respuesta::Si);
        // Examinar isn't used: the origin is the path of the last copy, proposed by the window.
        a.clic(boton(&v, "cmdOK"));
        QCOMPARE(a.textos(), (QStringList{MsgPregunta, MsgReemplazada}));
        QCOMPARE(a.mensajes().ultimo().estilo, EstiloMsg::Informacion);
        QVERIFY(!v.isVisible());

        // la conexión abierta de nuevo ve la base recuperada, con su propio PARAMETROS
        QVERIFY(gConexion.abierta());
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon = 'CARGADA DESPUES'").toInt(), 0);
        // The copy was taken before it was recorded, so the restored PARAMETROS knows of no
        // backup.
        QVERIFY(gConexion.valor("SELECT Bak_Carpeta FROM PARAMETROS").isNull());
        // la primera recuperación crea la copia de resguardo con la base reemplazada
        const QString resguardo = c.ruta() + "DBTavro_Bak.mdb";
        QCOMPARE(valorEn(resguardo, "SELECT count(*) FROM EMPRESAS WHERE Razon = 'CARGADA DESPUES'").toInt(), 1);
        // Closed first, so that the list shows what stays on disk once the program has let go of
        // the base.
        Rutinas::CerrarConexion();
        QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.mdb", "DBTavro_Bak.mdb"}));
    }

    void origenIlegibleDejaLaBase() {
        Arnes a;
        const CarpetaPrueba& c = a.carpeta();
        const QString origen = otraBase(c, "DBTavro.mdb", "OTRA");
        const QByteArray antes = huella(c.rutaBase());
        Backup v;
        a.abrir(v);
        pestana(a, &v, 1);
        a.proximoArchivo(origen);
        a.clic(boton(&v, "cmdExaminar"));
        // The file goes away after it was chosen. The window still shows its path, and the loss is
        // noticed only after the question.
        QVERIFY(QFile::remove(origen)); // el disco se retiró
        a.responder(MsgPregunta, Respuesta::Si);
        a.clic(boton(&v, "cmdOK"));
        QCOMPARE(a.textos(), (QStringList{MsgPregunta, "53 No se encontró el archivo '" + origen + "'"}));
        QCOMPARE(a.mensajes().ultimo().estilo, EstiloMsg::Normal);
        QVERIFY(v.isVisible());
        QCOMPARE(huella(c.rutaBase()), antes);
        // No safety copy remains, unlike in erroresDeArchivo, where the failure comes later, at
        // the replacement.
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
        QVERIFY(gConexion.abierta());
        // A real query, because an open flag alone wouldn't show that the connection still works.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM PARAMETROS").toInt(), 1);
    }

    void erroresDeArchivo_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("estilo");
        // una carpeta sin permiso no es otro usuario: el mensaje de los demás errores, con la carpeta
        QTest::newRow("resguardo sin permiso") << 0 << int(std::errc::permission_denied)
                                               << "70 Permiso denegado: no se puede escribir en la carpeta '%1Copias/20090315_1742'"
                                               << int(EstiloMsg::Normal);
        QTest::newRow("recuperación sin permiso") << 1 << int(std::errc::permission_denied)
                                                  << "70 Permiso denegado: no se puede escribir en la carpeta '%2'"
                                                  << int(EstiloMsg::Normal);
        // The same step as in the first row with another error code. This message names the file,
        // not its folder.
        QTest::newRow("resguardo sin espacio") << 0 << int(std::errc::no_space_on_device)
                                               << "75 Error de acceso a la ruta o el archivo '%1Copias/20090315_1742/DBTavro.mdb'"
                                               << int(EstiloMsg::Normal);
    }
    void erroresDeArchivo() {
        // This local hides the tab helper of the same name, which is why the call further down is
        // written with ::.
        QFETCH(int, pestana);
        QFETCH(int, error);
        QFETCH(QString, mensaje);
        QFETCH(int, estilo);
        Arnes a;
        const CarpetaPrueba& c = a.carpeta();
        fijarMomento(17, 42, 0);
        const QString origen = otraBase(c, "DBTavro.mdb", "OTRA");
        const QByteArray antes = huella(c.rutaBase());
        // la copia a "Copias" o el reemplazo de la base se rechazan
        const QString base = c.rutaBase();
        // The captures by reference are good only while this test runs; cleanup removes the
        // function afterwards.
        FijarFalla([&](Operacion op, const QString& r) {
            // For the backup, only copies into Copias fail. For the restore, only the replacement
            // of the live base fails, so the earlier copy to DBTavro_Bak.mdb goes through and can
            // be checked at the end.
            const bool rechazar = pestana == 0 ? (op == Operacion::Copiar && r.contains("/Copias/"))
                                               : (op == Operacion::Reemplazar && r == base);
            // An empty error_code lets the operation go ahead. The generic category is the one to
            // which std::errc values belong.
            return rechazar ? std::error_code(error, std::generic_category()) : std::error_code();
        });
        Backup v;
        a.abrir(v);
        ::pestana(a, &v, pestana);
        if (pestana == 1) {
            a.proximoArchivo(origen);
            a.clic(boton(&v, "cmdExaminar"));
            a.responder(MsgPregunta, Respuesta::Si);
        }
        a.clic(boton(&v, "cmdOK"));
        // The marks are replaced by name because QString::arg gives its first value to the lowest
        // mark present, which would be wrong in the row that has only %2. chopped(1) removes the
        // final slash: /x/y/ becomes /x/y.
        const QString esperado = QString(mensaje).replace("%1", c.ruta()).replace("%2", c.ruta().chopped(1));
        QVERIFY2(a.mensajes().ultimo().texto.startsWith(esperado), qPrintable(a.mensajes().ultimo().texto));
        QCOMPARE(int(a.mensajes().ultimo().estilo), estilo);
        QVERIFY(v.isVisible());
        QVERIFY(gConexion.abierta());
        // A backup that failed must not be recorded as the last one.
        QVERIFY(gConexion.valor("SELECT Bak_Carpeta FROM PARAMETROS").isNull());
        QCOMPARE(huella(c.rutaBase()), antes);
        if (pestana == 1) {
            // la copia de resguardo alcanzó a tomarse: es la base que sigue en su lugar
            QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.mdb", "DBTavro_Bak.mdb"}));
            QCOMPARE(contenido(c.ruta() + "DBTavro_Bak.mdb"), contenido(c.rutaBase()));
        } else {
            QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
            // la carpeta ya creada queda, vacía
            QCOMPARE(carpetas(c.ruta() + "Copias"), QStringList{"20090315_1742"});
            // No partly written file may stay under the name of a good copy.
            QCOMPARE(archivos(c.ruta() + "Copias/20090315_1742"), QStringList{});
        }
    }

    // Otra copia del programa con la base abierta: la recuperación no reemplaza nada y lo dice
    // con el mensaje del otro usuario.
    void recuperacionConOtraCopiaEnMarcha() {
        Arnes a;
        const CarpetaPrueba& c = a.carpeta();
        const QString origen = otraBase(c, "DBTavro.mdb", "OTRA");
        const QByteArray antes = huella(c.rutaBase());
        // A second lock object in this same process plays the other running program. Its shared
        // lock is what the restore has to run into.
        BloqueoBase otraCopia(c.rutaBase());
        otraCopia.compartir();
        Backup v;
        a.abrir(v);
        pestana(a, &v, 1);
        a.proximoArchivo(origen);
        a.clic(boton(&v, "cmdExaminar"));
        a.responder(MsgPregunta, Respuesta::Si);
        a.clic(boton(&v, "cmdOK"));
        // The question comes first, so the lock is noticed only when the replacement is about to
        // be done.
        QCOMPARE(a.textos(), (QStringList{MsgPregunta, MsgPermiso}));
        QCOMPARE(a.mensajes().ultimo().estilo, EstiloMsg::Critico);
        QVERIFY(v.isVisible());
        QVERIFY(gConexion.abierta());
        QCOMPARE(huella(c.rutaBase()), antes);
        // The .ldb file is there while the other holder has its lock, and it goes away once that
        // lock is released below.
        QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.ldb", "DBTavro.mdb"}));
        otraCopia.soltar();
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
    }

    void carpetaDeCopiasDeSoloLectura() {
        // For root the permission bits set below don't stop writing, so the error would never
        // appear.
        if (::geteuid() == 0) QSKIP("como administrador los permisos no impiden escribir");
        Arnes a;
        fijarMomento(17, 42, 0);
        const QString copias = a.carpeta().ruta() + "Copias";
        QDir().mkpath(copias);
        // Read and execute without write: the folder can be entered and listed, but nothing can be
        // created in it.
        QFile::setPermissions(copias, QFile::ReadOwner | QFile::ExeOwner);
        Backup v;
        a.abrir(v);
        a.clic(boton(&v, "cmdOK"));
        // Restored before any check, because a failed QCOMPARE returns at once and would leave a
        // folder that can't be emptied.
        QFile::setPermissions(copias, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(a.textos(), QStringList{"70 Permiso denegado: no se puede crear la carpeta '" + copias + "/20090315_1742'"});
        QCOMPARE(a.mensajes().ultimo().estilo, EstiloMsg::Normal);
        QVERIFY(v.isVisible());
        QVERIFY(gConexion.abierta());
    }

    // Los controles de cada pestaña se ven enteros y sin encimarse.
    void aspectoDeLasPestanas() {
        Arnes a;
        // A copy is made first so that the label of the last copy has a long path to show.
        fijarMomento(17, 42, 0);
        resguardar(a);
        Backup v;
        a.abrir(v);
        for (int i = 0; i < 2; ++i) {
            pestana(a, &v, i);
            const QPixmap imagen = v.grab();
            if (qEnvironmentVariableIsSet("CASTROVEL_CAPTURAS"))
                imagen.save(QStringLiteral("/tmp/castrovel_backup_%1.png").arg(i));
            QList<QWidget*> visibles;
            for (QWidget* w : v.findChildren<QWidget*>()) {
                // Controls of the tab behind aren't visible and would seem to overlap those in
                // front. Containers are left out because they enclose the others by design.
                if (!w->isVisible() || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w)))
                    continue;
                // Controls have different parents, so their positions are comparable only once
                // mapped to the window.
                const QRect r(w->mapTo(&v, QPoint(0, 0)), w->size());
                QVERIFY2(v.rect().contains(r), qPrintable(w->objectName() + " queda fuera de la ventana"));
                // Each control is compared with those already accepted, so every pair is checked
                // once. Touching edges are fine: in whole pixels, one that ends at 9 and one that
                // starts at 10 don't intersect.
                for (QWidget* otro : visibles) {
                    const QRect o(otro->mapTo(&v, QPoint(0, 0)), otro->size());
                    QVERIFY2(!r.intersects(o), qPrintable(w->objectName() + " se encima con " + otro->objectName()));
                }
                visibles << w;
            }
            // Guards the loop itself: with few or no controls found, the checks above would pass
            // without testing anything.
            QVERIFY(visibles.size() >= 6);
        }
        // la ruta de la última copia entra en su rótulo
        auto* lbl = Arnes::buscar<QLabel>(&v, "lblUltimo");
        // heightForWidth gives the height that the text needs at the present width of the label. A
        // smaller label would cut the path.
        QVERIFY(lbl->height() >= lbl->heightForWidth(lbl->width()));
    }
};

// The widgets need a QApplication, which this macro creates. The .moc file is included because the
// class with Q_OBJECT is declared in a source file.
QTEST_MAIN(PruebaVentanaBackup)
#include "PruebaVentanaBackup.moc"
