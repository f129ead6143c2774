/*
 * Reads and writes the installation's settings in an INI file, creating a QSettings for each call
 * on the path that gRutaSistema gives at that moment. The named getters go through leer with a
 * fixed key, and a missing key yields the default passed in.
 */
#include "data/Configuracion.h"

#include "data/Rutinas.h"

#include <QSettings>

namespace Configuracion {

QString archivo() { return gRutaSistema + QStringLiteral("castrovel.ini"); }

QString leer(const QString& clave, const QString& omision) {
    QSettings s(archivo(), QSettings::IniFormat);
    return s.value(clave, omision).toString();
}

void escribir(const QString& clave, const QString& valor) {
    QSettings s(archivo(), QSettings::IniFormat);
    s.setValue(clave, valor);
    s.sync();
}

QString correoDDJJ() { return leer(QStringLiteral("Organizacion/CorreoDDJJ")); }
QString ftpServidor() { return leer(QStringLiteral("FTP/Servidor")); }
int ftpPuerto() {
    bool ok = false;
    const int p = leer(QStringLiteral("FTP/Puerto"), QStringLiteral("21")).toInt(&ok);
    // Text that is not a number, 0 and 70000 all give 21.
    return ok && p > 0 && p < 65536 ? p : 21;
}
QString ftpUsuario() { return leer(QStringLiteral("FTP/Usuario"), QStringLiteral("administrador")); }
QString soporteTelefono() { return leer(QStringLiteral("Soporte/Telefono")); }
QString soporteCorreo() { return leer(QStringLiteral("Soporte/Correo")); }
QString soporteWeb() { return leer(QStringLiteral("Soporte/Web")); }

} // namespace Configuracion
