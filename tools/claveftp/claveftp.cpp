// Guarda en el llavero del sistema la contraseña del FTP con que se envían las declaraciones,
// para el servidor y el usuario de castrovel.ini. La contraseña se lee de la entrada: en una
// terminal, sin eco y dos veces; si la entrada no es una terminal, la primera línea. Nunca va en
// la línea de órdenes, ni se escribe en la salida.
//
//   claveftp [--carpeta CARPETA] [--comprobar | --borrar]
//
//   --carpeta    carpeta del programa (la de castrovel.ini); por omisión, la de esta herramienta
//   --comprobar  dice si el llavero tiene una contraseña para esa cuenta (sin mostrarla)
//   --borrar     la borra del llavero
//
// Termina con 0 si hizo lo pedido, 1 si no pudo y 2 si los argumentos no sirven.

#include "platform/ClaveFtp.h"
#include "data/Configuracion.h"
#include "data/Rutinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace {

void decir(const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void quejarse(const QString& texto) {
    std::fputs((texto + u'\n').toLocal8Bit().constData(), stderr);
}

// Apaga el eco de la terminal mientras vive.
class SinEco {
public:
    SinEco() {
#ifdef _WIN32
        m_h = GetStdHandle(STD_INPUT_HANDLE);
        if (GetConsoleMode(m_h, &m_modo)) {
            SetConsoleMode(m_h, m_modo & ~ENABLE_ECHO_INPUT);
            m_puesto = true;
        }
#else
        if (tcgetattr(STDIN_FILENO, &m_antes) == 0) {
            termios sin = m_antes;
            sin.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            m_puesto = tcsetattr(STDIN_FILENO, TCSAFLUSH, &sin) == 0;
        }
#endif
    }
    ~SinEco() {
        if (!m_puesto) return;
#ifdef _WIN32
        SetConsoleMode(m_h, m_modo);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_antes);
#endif
    }
    SinEco(const SinEco&) = delete;
    SinEco& operator=(const SinEco&) = delete;

private:
    bool m_puesto = false;
#ifdef _WIN32
    HANDLE m_h = nullptr;
    DWORD m_modo = 0;
#else
    termios m_antes{};
#endif
};

// Una línea de la entrada, sin su fin de línea. Falso al final de la entrada.
bool leerLinea(QString& linea) {
    std::string s;
    if (!std::getline(std::cin, s)) return false;
    if (!s.empty() && s.back() == '\r') s.pop_back();
    linea = QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
    std::fill(s.begin(), s.end(), '\0');
    return true;
}

bool leerClave(QString& clave) {
    if (!isatty(fileno(stdin))) return leerLinea(clave);
    QString repetida;
    {
        SinEco sinEco;
        decir(QStringLiteral("Contraseña del FTP: "));
        const bool una = leerLinea(clave);
        decir(QStringLiteral("\nRepita la contraseña: "));
        const bool otra = una && leerLinea(repetida);
        decir(QStringLiteral("\n"));
        if (!otra) return false;
    }
    if (clave != repetida) {
        quejarse(QStringLiteral("Las dos contraseñas no coinciden: no se guardó nada."));
        clave.fill(u'\0');
        repetida.fill(u'\0');
        return false;
    }
    repetida.fill(u'\0');
    return true;
}

int sinLlavero(const ClaveFtp::Resultado& r) {
    quejarse(
        QStringLiteral("El llavero del sistema no está disponible (%1). Ejecute esta herramienta dentro de "
                       "la sesión del usuario que envía las declaraciones, con su llavero en funcionamiento.")
            .arg(r.detalle));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString carpeta = QCoreApplication::applicationDirPath();
    enum class Accion { Guardar, Comprobar, Borrar } accion = Accion::Guardar;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == u"--carpeta" && i + 1 < a.size())
            carpeta = a[++i];
        else if (a[i] == u"--comprobar")
            accion = Accion::Comprobar;
        else if (a[i] == u"--borrar")
            accion = Accion::Borrar;
        else {
            quejarse(QStringLiteral("Uso: claveftp [--carpeta CARPETA] [--comprobar | --borrar]\n"
                                    "La contraseña se lee de la entrada, nunca de los argumentos."));
            return 2;
        }
    }
    gRutaSistema = QDir(carpeta).absolutePath() + u'/';
    if (!QFileInfo::exists(Configuracion::archivo())) {
        quejarse(
            QStringLiteral("No se encontró %1.").arg(QDir::toNativeSeparators(Configuracion::archivo())));
        return 1;
    }
    const QString servidor = Configuracion::ftpServidor();
    const QString usuario = Configuracion::ftpUsuario();
    if (servidor.isEmpty() || usuario.isEmpty()) {
        quejarse(QStringLiteral("Falta el servidor o el usuario del FTP en %1 ([FTP] Servidor y Usuario).")
                     .arg(QDir::toNativeSeparators(Configuracion::archivo())));
        return 1;
    }
    const QString cuenta = ClaveFtp::Cuenta(servidor, usuario);

    if (accion == Accion::Comprobar) {
        const ClaveFtp::Resultado r = ClaveFtp::Leer(servidor, usuario);
        if (r.estado == ClaveFtp::Estado::SinLlavero) return sinLlavero(r);
        if (r.estado == ClaveFtp::Estado::SinClave || r.clave.isEmpty()) {
            decir(QStringLiteral("No hay una contraseña guardada para %1.\n").arg(cuenta));
            return 1;
        }
        decir(QStringLiteral("Hay una contraseña guardada para %1.\n").arg(cuenta));
        return 0;
    }
    if (accion == Accion::Borrar) {
        const ClaveFtp::Resultado r = ClaveFtp::Borrar(servidor, usuario);
        if (r.estado == ClaveFtp::Estado::SinLlavero) return sinLlavero(r);
        decir(r.estado == ClaveFtp::Estado::Hecho
                  ? QStringLiteral("Se borró la contraseña de %1.\n").arg(cuenta)
                  : QStringLiteral("No había una contraseña guardada para %1.\n").arg(cuenta));
        return 0;
    }

    if (isatty(fileno(stdin))) decir(QStringLiteral("Cuenta: %1\n").arg(cuenta));
    QString clave;
    if (!leerClave(clave)) {
        quejarse(QStringLiteral("No se leyó ninguna contraseña: no se guardó nada."));
        return 1;
    }
    if (clave.isEmpty()) {
        quejarse(QStringLiteral("La contraseña está vacía: no se guardó nada."));
        return 1;
    }
    const ClaveFtp::Resultado r = ClaveFtp::Guardar(servidor, usuario, clave);
    clave.fill(u'\0');
    if (r.estado == ClaveFtp::Estado::SinLlavero) return sinLlavero(r);
    decir(QStringLiteral("Se guardó la contraseña de %1 en el llavero del sistema.\n").arg(cuenta));
    return 0;
}
