#pragma once
// Servidor FTP de las pruebas: pyftpdlib con el python3 de Debian (servidor_ftp.py), en la
// interfaz local y en un puerto libre. El usuario dado puede todo en raiz(), que trae la carpeta
// "DDJJ" (salvo que se pida sin ella); "lector", con la misma clave, sólo puede leer. Registra
// cada orden recibida (la de PASS sin su argumento).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class ServidorFtp {
public:
    ServidorFtp(const QString& usuario, const QString& clave, bool conCarpetaDDJJ = true) {
        QDir().mkpath(conCarpetaDDJJ ? raiz() + "DDJJ" : raiz());
        QFile archivoClave(m_dir.filePath("clave"));
        if (!archivoClave.open(QIODevice::WriteOnly) || archivoClave.write(clave.toUtf8()) < 0)
            qFatal("sin archivo de clave");
        archivoClave.close();
        m_proceso.setProgram(QStringLiteral("/usr/bin/python3"));
        m_proceso.setArguments({QStringLiteral(CASTROVEL_FUENTES "/tests/exchange/servidor_ftp.py"), raiz(),
                                usuario, archivoClave.fileName(), m_dir.filePath("ordenes.log")});
        m_proceso.start();
        QElapsedTimer reloj;
        reloj.start();
        QByteArray salida;
        while (!salida.contains('\n') && reloj.elapsed() < 20000 &&
               m_proceso.state() != QProcess::NotRunning) {
            m_proceso.waitForReadyRead(200);
            salida += m_proceso.readAllStandardOutput();
        }
        if (salida.startsWith("PUERTO ")) m_puerto = salida.mid(7).trimmed().toInt();
        if (m_puerto <= 0)
            qFatal(
                "No arrancó el servidor FTP de prueba (/usr/bin/python3 con python3-pyftpdlib, que instala "
                "scripts/preparar.sh): %s",
                m_proceso.readAllStandardError().constData());
    }
    ~ServidorFtp() {
        m_proceso.closeWriteChannel(); // el servidor termina al cerrarse su entrada
        if (!m_proceso.waitForFinished(3000)) {
            m_proceso.kill();
            m_proceso.waitForFinished(3000);
        }
    }
    ServidorFtp(const ServidorFtp&) = delete;
    ServidorFtp& operator=(const ServidorFtp&) = delete;

    int puerto() const { return m_puerto; }
    // Corta las conexiones de control abiertas, como un servidor que se reinicia.
    void cortarConexiones() {
        m_proceso.write("CORTAR\n");
        QElapsedTimer reloj;
        reloj.start();
        QByteArray salida;
        while (!salida.contains("CORTADAS") && reloj.elapsed() < 10000) {
            m_proceso.waitForReadyRead(200);
            salida += m_proceso.readAllStandardOutput();
        }
        QTest::qSleep(200); // que el cierre llegue al cliente
    }
    QString raiz() const { return m_dir.filePath("raiz") + u'/'; }
    QStringList ordenes() const {
        QFile f(m_dir.filePath("ordenes.log"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    int inicios() const { return static_cast<int>(ordenes().filter(QRegularExpression("^USER ")).size()); }
    // Archivos subidos: ruta relativa a la raíz -> contenido.
    QMap<QString, QByteArray> archivos() const {
        QMap<QString, QByteArray> r;
        for (const QString& carpeta : {QString(), QStringLiteral("DDJJ/")})
            for (const QString& n : QDir(raiz() + carpeta).entryList(QDir::Files)) {
                QFile f(raiz() + carpeta + n);
                if (f.open(QIODevice::ReadOnly)) r.insert(carpeta + n, f.readAll());
            }
        return r;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_proceso;
    int m_puerto = 0;
};

// Un puerto de la interfaz local del que nadie escucha.
inline int PuertoCerrado() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo);
    ::close(s);
    return ntohs(a.sin_port);
}
