#pragma once
// Datos de la instalación, en "castrovel.ini" junto a la base de datos. La contraseña del FTP
// no está aquí: se guarda en el llavero del sistema (platform/ClaveFtp, herramienta claveftp).

#include <QString>

namespace Configuracion {

QString archivo(); // ruta del archivo de configuración (en gRutaSistema)

QString correoDDJJ();      // [Organizacion] CorreoDDJJ: casilla de las declaraciones
QString ftpServidor();     // [FTP] Servidor
int ftpPuerto();           // [FTP] Puerto, 21 por omisión
QString ftpUsuario();      // [FTP] Usuario, "administrador" por omisión
QString soporteTelefono(); // [Soporte] Telefono
QString soporteCorreo();   // [Soporte] Correo
QString soporteWeb();      // [Soporte] Web

QString leer(const QString& clave, const QString& omision = {});
void escribir(const QString& clave, const QString& valor);

} // namespace Configuracion
