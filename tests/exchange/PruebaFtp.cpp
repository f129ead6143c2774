// Cliente FTP contra un servidor FTP de verdad (pyftpdlib, con el python3 de Debian) que la
// prueba levanta en la interfaz local, en un puerto libre.

#include "Entorno.h"
#include "ServidorFtp.h"
#include "exchange/FTP_Class.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString Servidor = QStringLiteral("127.0.0.1");
const QString Usuario = QStringLiteral("administrador");
const QString Clave = QStringLiteral("AB-cdefghij");
const QString NombreRemoto = QStringLiteral("30-12345678-9 2008-05 01.txt");

// El servidor de la prueba con USUARIO y su clave.
class ServidorPrueba : public ServidorFtp {
public:
    ServidorPrueba() : ServidorFtp(Usuario, Clave) {}
};

// Lo que el cliente hace ver: sus textos de estado y el puntero ocupado, en orden.
class Observador {
public:
    explicit Observador(FTP_Class& ftp) {
        m_anterior = FTP_Class::InstalarPunteroOcupado([this](QObject* f, bool o) {
            eventos << (f == &ventana ? QString() : QStringLiteral("¿otra ventana? ")) +
                           (o ? "ocupado" : "libre");
        });
        QObject::connect(&ftp, &FTP_Class::estadoMostrado, &ventana,
                         [this](const QString& t) { eventos << t; });
        ftp.Inicializar(&ventana);
        linea.setProperty("text", QStringLiteral("Cantidad Empleados"));
    }
    ~Observador() { FTP_Class::InstalarPunteroOcupado(m_anterior); }
    QString textoLinea() const { return linea.property("text").toString(); }

    QObject ventana; // hace de la ventana de la declaración
    QObject linea;   // hace de Label4: su propiedad "text" es la línea de estado
    QStringList eventos;

private:
    FTP_Class::PunteroOcupado m_anterior;
};

void preparar(FTP_Class& ftp, int puerto, const QString& usuario = Usuario, const QString& clave = Clave) {
    ftp.setTipoTransferencia(FTP_Class::TransferenciaAscii);
    ftp.setPassWord(clave);
    ftp.setUsuario(usuario);
    ftp.setServidor(Servidor);
    ftp.setPuerto(puerto);
}

QString escribirLocal(const QTemporaryDir& dir, const QByteArray& contenido) {
    const QString ruta = dir.filePath(NombreRemoto);
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size()) qFatal("sin archivo local");
    return ruta;
}

// Un servidor que acepta la conexión (la cola del sistema) pero nunca contesta.
class ServidorMudo {
public:
    ServidorMudo() {
        m_s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        ::bind(m_s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_s, 8);
        ::getsockname(m_s, reinterpret_cast<sockaddr*>(&a), &largo);
        m_puerto = ntohs(a.sin_port);
    }
    ~ServidorMudo() { ::close(m_s); }
    int puerto() const { return m_puerto; }

private:
    int m_s = -1;
    int m_puerto = 0;
};

const QString FallaConexion = QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos");

} // namespace

class PruebaFtp : public QObject {
    Q_OBJECT
private slots:
    // El envío completo: el archivo llega a "/DDJJ/" con su nombre con blancos; en ASCII viaja con
    // un CR LF por línea y el servidor (Unix) lo guarda con sus propios fines de línea.
    void envioCompleto_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<QByteArray>("guardado");
        QTest::addColumn<QString>("ordenTipo");
        const QByteArray texto = "0AB-cdefghij  Razon \xf1"
                                 "and\xfa\r\n1\r\n\r\n2  fin\r\n";
        QTest::newRow("ascii") << FTP_Class::TransferenciaAscii << texto
                               << QByteArray(texto).replace("\r\n", "\n") << "TYPE A";
        // libcurl lee de a 64 KiB: con un byte delante, cada bloque termina entre un CR y su LF.
        QTest::newRow("ascii, CR LF partidos entre bloques")
            << FTP_Class::TransferenciaAscii << "0" + QByteArray("\r\n").repeated(150000)
            << "0" + QByteArray("\n").repeated(150000) << "TYPE A";
        QTest::newRow("binario") << FTP_Class::TransferenciaBinaria << texto << texto << "TYPE I";
    }
    void envioCompleto() {
        QFETCH(int, tipo);
        QFETCH(QByteArray, local);
        QFETCH(QByteArray, guardado);
        QFETCH(QString, ordenTipo);
        ServidorPrueba servidor;
        QTemporaryDir dir;
        const QString ruta = escribirLocal(dir, local);
        MensajesDePrueba mensajes;
        {
            FTP_Class ftp;
            Observador o(ftp);
            preparar(ftp, servidor.puerto());
            ftp.setTipoTransferencia(tipo);

            QVERIFY(ftp.ConectarFtp(&o.linea));
            QVERIFY(ftp.CambiarDirectorio("/DDJJ/"));
            QVERIFY(ftp.SubirArchivo(ruta, NombreRemoto));
            ftp.Desconectar();

            QCOMPARE(o.eventos,
                     (QStringList{"...Intentando conectar a: 127.0.0.1", "ocupado", "Conectado a: 127.0.0.1",
                                  "libre", "ocupado", "libre", "Desconectado de: 127.0.0.1"}));
            QCOMPARE(o.textoLinea(), QStringLiteral("Desconectado de: 127.0.0.1"));
            QCOMPARE(ftp.UltimoEstado(), o.textoLinea());
            QVERIFY(!ftp.Conectado());
        }
        QVERIFY(mensajes.mostrados().isEmpty());
        QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/" + NombreRemoto});
        QVERIFY(servidor.archivos().value("DDJJ/" + NombreRemoto) == guardado);

        const QStringList ordenes = servidor.ordenes();
        QCOMPARE(servidor.inicios(), 1);
        QCOMPARE(ordenes.first(), "USER " + Usuario);
        QVERIFY2(ordenes.contains("CWD //DDJJ/"), qPrintable(ordenes.join(" | ")));
        const qsizetype stor = ordenes.indexOf("STOR " + NombreRemoto);
        QVERIFY2(stor > ordenes.indexOf("CWD //DDJJ/"), qPrintable(ordenes.join(" | ")));
        QCOMPARE(ordenes.mid(0, stor).filter(QRegularExpression("^TYPE ")).last(), ordenTipo);
        QVERIFY(ordenes.contains("PASV"));
        QCOMPARE(ordenes.last(), QStringLiteral("QUIT"));
    }

    // La sesión se inicia de verdad al conectar: una clave rechazada falla ahí, y después no se
    // vuelve a intentar ni se sube nada.
    void sesionRechazada() {
        ServidorPrueba servidor;
        QTemporaryDir dir;
        const QString ruta = escribirLocal(dir, "0\r\n");
        MensajesDePrueba mensajes;
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, servidor.puerto(), Usuario, "XY-clavemala");

        QVERIFY(!ftp.ConectarFtp(&o.linea));
        QCOMPARE(o.eventos,
                 (QStringList{"...Intentando conectar a: 127.0.0.1", "ocupado", FallaConexion, "libre"}));
        QCOMPARE(o.textoLinea(), FallaConexion);
        QVERIFY(!ftp.Conectado());
        QCOMPARE(ftp.ErrorNumero(), int(CURLE_LOGIN_DENIED));
        QVERIFY2(ftp.ErrorDescripcion().contains("530"), qPrintable(ftp.ErrorDescripcion()));
        QVERIFY(!ftp.ErrorDescripcion().contains("clavemala"));

        o.eventos.clear();
        QVERIFY(!ftp.CambiarDirectorio("/DDJJ/"));
        QVERIFY(!ftp.SubirArchivo(ruta, NombreRemoto));
        ftp.Desconectar();
        QCOMPARE(o.eventos,
                 (QStringList{"ocupado", "Error al cambiar de directorio", "libre",
                              "Error al subir el fichero:" + NombreRemoto, "Error al desconectar"}));
        QCOMPARE(servidor.inicios(), 1);
        QCOMPARE(servidor.ordenes().filter(QRegularExpression("^(CWD|STOR)")), QStringList());
        QVERIFY(servidor.archivos().isEmpty());
        QVERIFY(mensajes.mostrados().isEmpty());
    }

    // Sin servidor que conteste, la conexión falla dentro de la espera y no queda ocupado.
    void servidorInalcanzable_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("puerto cerrado") << "cerrado";
        QTest::newRow("servidor que no contesta") << "mudo";
        QTest::newRow("nombre de servidor no válido") << "nombre";
    }
    void servidorInalcanzable() {
        QFETCH(QString, caso);
        ServidorMudo mudo;
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, caso == "mudo" ? mudo.puerto() : PuertoCerrado());
        if (caso == "nombre") ftp.setServidor("ftp servidor/DDJJ");
        ftp.setEsperas(2, 2);

        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!ftp.ConectarFtp(&o.linea));
        QVERIFY2(reloj.elapsed() < 15000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(o.eventos.mid(1), (QStringList{"ocupado", FallaConexion, "libre"}));
        QVERIFY(!ftp.Conectado());
        QVERIFY(ftp.ErrorNumero() != 0);
    }

    // Una carpeta que no existe: el cambio falla con la respuesta del servidor, nada se sube, y
    // la conexión sigue abierta en la carpeta anterior.
    void carpetaInexistente() {
        ServidorPrueba servidor;
        QTemporaryDir dir;
        const QString ruta = escribirLocal(dir, "0\r\n");
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, servidor.puerto());
        QVERIFY(ftp.ConectarFtp(&o.linea));
        o.eventos.clear();

        QVERIFY(!ftp.CambiarDirectorio("/NOEXISTE/"));
        QCOMPARE(o.eventos, (QStringList{"ocupado", "Error al cambiar de directorio", "libre"}));
        QCOMPARE(ftp.ErrorNumero(), 550);
        QVERIFY(ftp.Conectado());
        QVERIFY(servidor.ordenes().contains("CWD //NOEXISTE/"));
        QVERIFY(servidor.archivos().isEmpty());

        QVERIFY(ftp.CambiarDirectorio("/DDJJ/"));
        QVERIFY(ftp.SubirArchivo(ruta, NombreRemoto));
        QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/" + NombreRemoto});
        QCOMPARE(servidor.inicios(), 1);
    }

    // Falta el servidor, el usuario o la clave: sólo el cuadro crítico; ni texto de estado, ni
    // puntero ocupado, ni conexión.
    void datosIncompletos_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::newRow("sin clave") << Servidor << Usuario << QString();
        QTest::newRow("sin usuario") << Servidor << QString() << Clave;
        QTest::newRow("sin servidor") << QString() << Usuario << Clave;
    }
    void datosIncompletos() {
        QFETCH(QString, servidor);
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        ServidorPrueba real;
        MensajesDePrueba mensajes;
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, real.puerto(), usuario, clave);
        ftp.setServidor(servidor);

        QVERIFY(!ftp.ConectarFtp(&o.linea));
        QCOMPARE(mensajes.mostrados().size(), 1);
        QCOMPARE(mensajes.ultimo().texto,
                 QStringLiteral("No se puede conectar. Verifique el Nombre de usuario,"
                                "El nombre del Servidor y la contraseña que estén establecidas"));
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Critico);
        QCOMPARE(mensajes.ultimo().titulo, QString());
        QCOMPARE(o.textoLinea(), QStringLiteral("Cantidad Empleados"));
        QCOMPARE(o.eventos, QStringList());
        QCOMPARE(ftp.UltimoEstado(), QString());
        QCOMPARE(real.ordenes(), QStringList());
        // Sin línea de estado fijada, los textos de los pasos siguientes se descartan.
        QVERIFY(!ftp.SubirArchivo("/no/existe", "a.txt"));
        QCOMPARE(o.textoLinea(), QStringLiteral("Cantidad Empleados"));
    }

    // Después de desconectar, la línea de estado y la ventana quedan sueltas: los textos
    // siguientes se descartan y no hay puntero ocupado.
    void desconexion() {
        ServidorPrueba servidor;
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, servidor.puerto());
        QVERIFY(ftp.ConectarFtp(&o.linea));
        ftp.Desconectar();
        QCOMPARE(o.textoLinea(), QStringLiteral("Desconectado de: 127.0.0.1"));
        QCOMPARE(servidor.ordenes().last(), QStringLiteral("QUIT"));

        o.eventos.clear();
        QVERIFY(!ftp.CambiarDirectorio("/DDJJ/"));
        QVERIFY(!ftp.SubirArchivo("/no/existe", "a.txt"));
        ftp.Desconectar();
        QCOMPARE(o.eventos, QStringList());
        QCOMPARE(o.textoLinea(), QStringLiteral("Desconectado de: 127.0.0.1"));

        // Una línea de estado que ya no existe no es error.
        FTP_Class otro;
        preparar(otro, servidor.puerto());
        auto* etiqueta = new QObject;
        QVERIFY(otro.ConectarFtp(etiqueta));
        delete etiqueta;
        otro.Desconectar();
        QCOMPARE(otro.UltimoEstado(), QStringLiteral("Desconectado de: 127.0.0.1"));
    }

    // Las fallas de la subida dejan la conexión abierta; un nombre remoto con "/" no se manda.
    void subidaFallida() {
        ServidorPrueba servidor;
        QTemporaryDir dir;
        const QString ruta = escribirLocal(dir, "0\r\n");
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, servidor.puerto(), "lector");
        QVERIFY(ftp.ConectarFtp(&o.linea));
        QVERIFY(ftp.CambiarDirectorio("/DDJJ/"));

        QVERIFY(!ftp.SubirArchivo(dir.filePath("no existe.txt"), "a.txt"));
        QCOMPARE(o.textoLinea(), QStringLiteral("Error al subir el fichero:a.txt"));
        QVERIFY(!ftp.SubirArchivo(ruta, "../a.txt"));
        QCOMPARE(o.textoLinea(), QStringLiteral("Error al subir el fichero:../a.txt"));
        QVERIFY(!ftp.SubirArchivo(ruta, "a.txt")); // el servidor no deja escribir a "lector"
        QCOMPARE(o.textoLinea(), QStringLiteral("Error al subir el fichero:a.txt"));
        QVERIFY(ftp.ErrorNumero() != 0);

        ftp.Desconectar();
        QCOMPARE(o.textoLinea(), QStringLiteral("Desconectado de: 127.0.0.1"));
        QVERIFY(servidor.archivos().isEmpty());
        QCOMPARE(servidor.ordenes().filter(QRegularExpression("^STOR ")), QStringList{"STOR a.txt"});
        QCOMPARE(servidor.inicios(), 1);
    }

    // Si el servidor corta la conexión entre pasos, la subida falla: no se vuelve a iniciar
    // sesión para dejar el archivo en la carpeta inicial.
    void conexionPerdida() {
        ServidorPrueba servidor;
        QTemporaryDir dir;
        const QString ruta = escribirLocal(dir, "0\r\n");
        FTP_Class ftp;
        Observador o(ftp);
        preparar(ftp, servidor.puerto());
        QVERIFY(ftp.ConectarFtp(&o.linea));
        QVERIFY(ftp.CambiarDirectorio("/DDJJ/"));
        servidor.cortarConexiones();

        QVERIFY(!ftp.SubirArchivo(ruta, NombreRemoto));
        QCOMPARE(o.textoLinea(), "Error al subir el fichero:" + NombreRemoto);
        QVERIFY(servidor.archivos().isEmpty());
        QCOMPARE(servidor.inicios(), 1);
    }
};

QTEST_GUILESS_MAIN(PruebaFtp)
#include "PruebaFtp.moc"
