// La contraseña del FTP en un llavero de verdad: la prueba se vuelve a lanzar dentro de un bus de
// sesión propio (dbus-run-session) con una carpeta personal temporal, levanta ahí un
// gnome-keyring-daemon desbloqueado y guarda, lee, reemplaza y borra la contraseña, con
// ClaveFtp y con la herramienta claveftp; comprueba que no quede en claro en ningún archivo, que
// un envío la use, y que sin llavero en la sesión la herramienta lo diga.

#include "ServidorFtp.h"
#include "data/Conexion.h"
#include "data/Configuracion.h"
#include "data/Rutinas.h"
#include "exchange/EnvioDDJJ.h"
#include "platform/ClaveFtp.h"
#include "ui/Arnes.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char* const MarcaDentro = "CASTROVEL_LLAVERO_PRUEBA";
const QString BusDeSesion = QStringLiteral("/usr/bin/dbus-run-session");
const QString DemonioLlavero = QStringLiteral("/usr/bin/gnome-keyring-daemon");
const QString Herramienta = QStringLiteral(CASTROVEL_PROGRAMA "/claveftp");
const QString Servidor = QStringLiteral("127.0.0.1");
const QString Usuario = QStringLiteral("administrador");

struct Salida {
    int codigo = -1;
    QString salida, errores;
};

// Corre la herramienta con la entrada dada (nunca la contraseña en los argumentos).
Salida Correr(const QStringList& argumentos, const QByteArray& entrada,
              const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(Herramienta, argumentos);
    if (!p.waitForStarted(10000)) return {};
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Fuera del bus propio: arma la carpeta personal temporal y se vuelve a lanzar dentro de
// dbus-run-session, sin pantalla ni bus de la sesión de quien corre la prueba.
int Relanzar(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const QString& programa : {BusDeSesion, DemonioLlavero})
        if (!QFileInfo(programa).isExecutable()) {
            std::fprintf(
                stderr,
                "FAIL! : falta %s (los paquetes dbus y gnome-keyring, que instala scripts/preparar.sh)\n",
                qPrintable(programa));
            return 1;
        }
    QTemporaryDir hogar;
    if (!hogar.isValid()) return 1;
    QDir raiz(hogar.path());
    for (const char* c : {"datos", "config", "cache", "run"})
        raiz.mkpath(QString::fromLatin1(c));
    QFile::setPermissions(raiz.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
                          "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_KEYRING_CONTROL"})
        entorno.remove(QString::fromLatin1(v));
    entorno.insert(QStringLiteral("HOME"), hogar.path());
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), raiz.filePath("datos"));
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), raiz.filePath("config"));
    entorno.insert(QStringLiteral("XDG_CACHE_HOME"), raiz.filePath("cache"));
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), raiz.filePath("run"));
    entorno.insert(QString::fromLatin1(MarcaDentro), hogar.path());

    QStringList argumentos{QStringLiteral("--"), QCoreApplication::applicationFilePath()};
    argumentos += app.arguments().mid(1);
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(BusDeSesion, argumentos);
    if (!p.waitForStarted(10000) || !p.waitForFinished(240000)) {
        std::fprintf(stderr, "FAIL! : la prueba dentro del bus de sesión no terminó\n");
        p.kill();
        p.waitForFinished(5000);
        return 1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
}

} // namespace

class PruebaLlavero : public QObject {
    Q_OBJECT

    QProcess m_demonio;
    const QString m_hogar = qEnvironmentVariable(MarcaDentro);

    // Los archivos de la carpeta personal que traen el texto (la contraseña nunca en claro).
    QStringList archivosCon(const QByteArray& texto) const {
        QStringList r;
        QDirIterator it(m_hogar, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texto)) r << f.fileName();
        }
        return r;
    }

    // Una carpeta de programa con su castrovel.ini.
    static void escribirConfiguracion(const QString& carpeta, int puerto) {
        gRutaSistema = carpeta;
        Configuracion::escribir(QStringLiteral("FTP/Servidor"), Servidor);
        Configuracion::escribir(QStringLiteral("FTP/Puerto"), QString::number(puerto));
        Configuracion::escribir(QStringLiteral("FTP/Usuario"), Usuario);
    }

private slots:
    // El llavero de la sesión: desbloqueado con una contraseña de sesión que lee de su entrada.
    void initTestCase() {
        QVERIFY2(!m_hogar.isEmpty(), "la prueba corre dentro de su propio bus de sesión");
        m_demonio.setProcessChannelMode(QProcess::MergedChannels);
        m_demonio.start(DemonioLlavero, {"--foreground", "--unlock", "--components=secrets"});
        QVERIFY2(m_demonio.waitForStarted(10000), qPrintable(m_demonio.errorString()));
        m_demonio.write("sesion-de-prueba");
        m_demonio.closeWriteChannel();
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        QVERIFY2(bus, "sin bus de sesión");
        QTRY_VERIFY_WITH_TIMEOUT(
            bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value() ||
                m_demonio.state() == QProcess::NotRunning,
            20000);
        QVERIFY2(m_demonio.state() == QProcess::Running, m_demonio.readAll().constData());
        // La colección de la sesión puede tardar un poco más que el nombre en el bus.
        QTRY_VERIFY_WITH_TIMEOUT(
            ClaveFtp::Guardar(QStringLiteral("prueba.invalid"), Usuario, QStringLiteral("x")).estado ==
                ClaveFtp::Estado::Hecho,
            20000);
        QCOMPARE(ClaveFtp::Borrar(QStringLiteral("prueba.invalid"), Usuario).estado, ClaveFtp::Estado::Hecho);
    }
    void cleanupTestCase() {
        if (m_demonio.state() == QProcess::NotRunning) return;
        m_demonio.terminate();
        if (!m_demonio.waitForFinished(5000)) {
            m_demonio.kill();
            m_demonio.waitForFinished(5000);
        }
    }

    // Guardar, leer, reemplazar y borrar; la cuenta es la del servidor y el usuario.
    void guardarLeerYBorrar() {
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).estado, ClaveFtp::Estado::SinClave);
        QCOMPARE(ClaveFtp::Guardar(Servidor, Usuario, QStringLiteral("AB-cdefghij")).estado,
                 ClaveFtp::Estado::Hecho);
        const ClaveFtp::Resultado r = ClaveFtp::Leer(Servidor, Usuario);
        QCOMPARE(r.estado, ClaveFtp::Estado::Hecho);
        QCOMPARE(r.clave, QStringLiteral("AB-cdefghij"));
        QCOMPARE(ClaveFtp::Leer(QStringLiteral("otro.servidor"), Usuario).estado, ClaveFtp::Estado::SinClave);
        QCOMPARE(ClaveFtp::Leer(Servidor, QStringLiteral("otro")).estado, ClaveFtp::Estado::SinClave);

        QCOMPARE(ClaveFtp::Guardar(Servidor, Usuario, QStringLiteral("CD-ñandúpeña")).estado,
                 ClaveFtp::Estado::Hecho);
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).clave, QStringLiteral("CD-ñandúpeña"));
        QCOMPARE(archivosCon("CD-ñandúpeña"), QStringList());
        QCOMPARE(archivosCon("AB-cdefghij"), QStringList());

        QCOMPARE(ClaveFtp::Borrar(Servidor, Usuario).estado, ClaveFtp::Estado::Hecho);
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).estado, ClaveFtp::Estado::SinClave);
    }

    // La herramienta del instalador: lee la contraseña de la entrada, nunca la escribe; la
    // comprueba y la borra.
    void herramienta() {
        QTemporaryDir programa;
        escribirConfiguracion(programa.path() + u'/', 21);
        const QStringList carpeta{QStringLiteral("--carpeta"), programa.path()};

        Salida s = Correr(carpeta, "EF-deherramienta\n");
        QVERIFY2(s.codigo == 0, qPrintable(s.errores));
        QVERIFY(s.salida.contains("Se guardó la contraseña de ftp://administrador@127.0.0.1"));
        QVERIFY(!s.salida.contains("deherramienta") && !s.errores.contains("deherramienta"));
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).clave, QStringLiteral("EF-deherramienta"));
        QVERIFY(!Leer(Configuracion::archivo()).contains("deherramienta"));
        QCOMPARE(archivosCon("EF-deherramienta"), QStringList());

        s = Correr(carpeta + QStringList{"--comprobar"}, {});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.salida,
                 QStringLiteral("Hay una contraseña guardada para ftp://administrador@127.0.0.1.\n"));

        s = Correr(carpeta, "\n");
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.errores.contains("La contraseña está vacía: no se guardó nada."));
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).clave, QStringLiteral("EF-deherramienta"));

        s = Correr(carpeta + QStringList{"--borrar"}, {});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).estado, ClaveFtp::Estado::SinClave);
        s = Correr(carpeta + QStringList{"--comprobar"}, {});
        QCOMPARE(s.codigo, 1);

        QCOMPARE(Correr({"AB-cdefghij"}, {}).codigo, 2); // la contraseña no se acepta como argumento
    }

    // Sin llavero en la sesión (un bus que no existe): la herramienta lo dice y no guarda nada.
    void sinLlavero() {
        QTemporaryDir programa;
        escribirConfiguracion(programa.path() + u'/', 21);
        QProcessEnvironment sinBus = QProcessEnvironment::systemEnvironment();
        sinBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                      QStringLiteral("unix:path=") + m_hogar + "/no-hay-bus");
        const Salida s = Correr({QStringLiteral("--carpeta"), programa.path()}, "GH-sinllavero\n", sinBus);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.errores.startsWith("El llavero del sistema no está disponible ("), qPrintable(s.errores));
        QCOMPARE(ClaveFtp::Leer(Servidor, Usuario).estado, ClaveFtp::Estado::SinClave);
    }

    // Un envío con la contraseña que guardó la herramienta.
    void envioConLaClaveDelLlavero() {
        Arnes arnes;
        ServidorFtp servidor(Usuario, QStringLiteral("IJ-delenvio"));
        escribirConfiguracion(gRutaSistema, servidor.puerto());
        QCOMPARE(Correr({QStringLiteral("--carpeta"), gRutaSistema}, "IJ-delenvio\n").codigo, 0);
        const QString cuit = QStringLiteral("30-12345678-9");
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Numero, Provincia) VALUES (?, 'Peña', "
                           "1, 1)"),
            {cuit});
        QWidget ventana;
        QLabel label4(QStringLiteral("Cantidad Empleados"), &ventana);
        EnvioDDJJ envio(&ventana, &label4);
        QVERIFY(envio.EnviarDDJJ({cuit, "2008", "5", "0", QDate(2008, 5, 1)}, true));
        QCOMPARE(servidor.archivos().keys(),
                 QStringList{QStringLiteral("DDJJ/30-12345678-9 2008-05 00.txt")});
        QCOMPARE(arnes.textos(), QStringList{"LE DDJJ HA SIDO ENVIADA CON EXITO.  MUCHAS GRACIAS."});
        QCOMPARE(ClaveFtp::Borrar(Servidor, Usuario).estado, ClaveFtp::Estado::Hecho);
    }

private:
    static QByteArray Leer(const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(MarcaDentro)) return Relanzar(argc, argv);
    QApplication app(argc, argv);
    PruebaLlavero prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaLlavero.moc"
