#pragma once
// Contraseña del FTP del envío de las declaraciones, en el llavero del sistema (QtKeychain: el
// Secret Service de la sesión, como GNOME Keyring o KWallet; en Windows el administrador de
// credenciales). Nunca va a un archivo ni a un registro, y ningún texto de este módulo la trae.
//
// Se guarda bajo el servicio "Castrovel" con la cuenta "ftp://usuario@servidor": la contraseña
// de un servidor no se le manda a otro aunque alguien cambie el servidor en castrovel.ini.
//
// Las operaciones esperan al llavero (que puede pedirle al usuario que lo desbloquee) sin
// atender el teclado ni el ratón de las ventanas, hasta EsperaSegundos. Necesitan un
// QCoreApplication.
//
// Costura de pruebas: InstalarLlavero pone un llavero propio en lugar del del sistema.

#include <QString>

namespace ClaveFtp {

inline constexpr int EsperaSegundos = 120;

enum class Estado {
    Hecho,      // leída, guardada o borrada
    SinClave,   // el llavero funciona pero no tiene una contraseña para esa cuenta
    SinLlavero, // no hay un llavero en la sesión, no respondió o no dejó hacerlo
};

struct Resultado {
    Estado estado = Estado::SinLlavero;
    QString clave;   // la leída (sólo Leer, con Hecho)
    QString detalle; // con SinLlavero, lo que dijo el llavero (sin la contraseña)
};

// "ftp://usuario@servidor"
QString Cuenta(const QString& servidor, const QString& usuario);

Resultado Leer(const QString& servidor, const QString& usuario);
Resultado Guardar(const QString& servidor, const QString& usuario, const QString& clave);
Resultado Borrar(const QString& servidor, const QString& usuario);

// --- costura de pruebas
class Llavero {
public:
    virtual ~Llavero() = default;
    virtual Resultado leer(const QString& cuenta) = 0;
    virtual Resultado guardar(const QString& cuenta, const QString& clave) = 0;
    virtual Resultado borrar(const QString& cuenta) = 0;
};
// Instala un llavero (no toma su propiedad) y devuelve el anterior; nullptr vuelve al del sistema.
Llavero* InstalarLlavero(Llavero* llavero);

} // namespace ClaveFtp
