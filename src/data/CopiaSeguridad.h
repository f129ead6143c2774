#pragma once
// Copia de seguridad y recuperación de la base, y las operaciones de archivo en que se apoyan
// (también las usan la compactación y el bloqueo de la base). Todo trabaja sobre el archivo con
// la conexión del programa cerrada y lanza ErrorSistema: 70 permiso denegado (la descripción
// nombra la carpeta o el archivo), 53 archivo no encontrado, 75 otro error de acceso, 3045 base
// tomada por otra copia del programa.

#include "data/ErrorSistema.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <system_error>

class BloqueoBase;

namespace CopiaSeguridad {

inline constexpr const char* CarpetaCopias = "Copias";
inline constexpr const char* NombreResguardo = "DBTavro_Bak.mdb";      // la base antes de recuperar
inline constexpr const char* NombreRecuperacion = "DBTavroRecuperada.mdb"; // copia de trabajo al recuperar

// --- reloj de las copias (las pruebas lo reemplazan)
using Reloj = std::function<QDateTime()>;
void FijarReloj(Reloj reloj); // vacío vuelve al reloj de la máquina
QDateTime Ahora();

// --- operaciones de archivo
enum class Operacion { CrearCarpeta, Copiar, Reemplazar, Borrar, Leer };
// Costura de pruebas: se consulta antes de cada operación con el archivo o carpeta a escribir;
// un error devuelto hace fallar la operación con él. Vacía vuelve al funcionamiento normal.
using Falla = std::function<std::error_code(Operacion, const QString& ruta)>;
void FijarFalla(Falla falla);

// El error del sistema de archivos al hacer `op` con `ruta`. Un permiso denegado nombra la
// carpeta donde no se puede escribir (o el archivo que no se puede leer o borrar); un archivo
// tomado por otro programa (Windows) es BaseEnUso.
ErrorSistema ErrorDeArchivo(const std::error_code& ec, const QString& ruta, Operacion op = Operacion::Copiar);
// Lanza el error que la costura tenga preparado para esa operación (sin costura, nada).
void ControlarFalla(Operacion op, const QString& ruta);

// La carpeta deja crear archivos a este proceso (en Windows no se pregunta: lo dice la escritura).
bool CarpetaEscribible(const QString& carpeta);
// Una carpeta existente no es error.
void CrearCarpeta(const QString& carpeta);
// Copia completa: primero a un archivo de trabajo junto al destino, asentado en disco, y
// después en su lugar de una vez; un destino existente se reemplaza y, si algo falla, queda
// como estaba y no quedan archivos de trabajo.
void CopiarArchivo(const QString& origen, const QString& destino);
// Copia una base de datos por la copia en línea de SQLite: la copia es siempre un estado
// confirmado, aunque otra copia del programa esté a mitad de una grabación (espera a que
// termine; si no termina en unos segundos lanza BaseEnUso y no deja nada). Como CopiarArchivo,
// escribe primero un archivo de trabajo y lo pone en su lugar de una vez.
void CopiarBase(const QString& origen, const QString& destino);
// Pone `nuevo` en lugar de `destino` con un solo cambio de nombre (reemplaza al existente).
void ReemplazarArchivo(const QString& nuevo, const QString& destino);
// Un archivo que no existe no es error.
void BorrarArchivo(const QString& ruta);
// Asienta en disco el contenido del archivo.
void AsentarEnDisco(const QString& ruta);

// --- copia de seguridad
// Carpeta de la copia: "Copias/" y el momento "YYYYMMDD_HHMM" (20090315_1742).
QString CarpetaDeCopia(const QString& rutaSistema, const QDateTime& momento);
// Archivo de la copia dentro de su carpeta: carpeta + "/DBTavro.mdb".
QString ArchivoDeCopia(const QString& carpetaCopia);

struct UltimaCopia {
    QString carpeta; // ruta completa de la copia
    QDate fecha;
    QTime hora;
    bool existe() const { return !carpeta.isEmpty(); }
};
// La última copia anotada en PARAMETROS de la base del programa.
UltimaCopia LeerUltimaCopia();
// Anota en PARAMETROS la copia hecha, con el día y la hora (horas y minutos) del momento.
void RegistrarCopia(const QString& archivoCopia, const QDateTime& momento);
// "'ruta'  -  Fecha: DD/MM/YY  -  Hora: HH:MM"; vacío cuando no hay copia.
QString TextoUltimaCopia(const UltimaCopia& u);

// --- recuperación
enum class Rechazo { Ninguno, SinOrigen, SobreSiMisma, NoCorresponde };
// Controles previos, en orden: origen vacío, igual a la base actual, o que no termina en
// "/DBTavro.mdb" (mayúsculas y minúsculas cuentan; también con el separador de la plataforma).
Rechazo ControlarOrigen(const QString& origen, const QString& baseActual);

// Pone la base `origen` en lugar de `base`, guardando antes la actual como "DBTavro_Bak.mdb".
// Con la conexión del programa cerrada; `bloqueo` es el de esta copia del programa sobre
// `base`: mientras otra copia tenga la base abierta lanza BaseEnUso sin tocar nada. El origen
// se copia primero junto a la base y se comprueba que sea una base del sistema; sólo entonces se
// resguarda la actual y se pone la nueva en su lugar con un cambio de nombre. Si algo falla la
// base actual queda como estaba.
void Restaurar(const QString& origen, const QString& base, BloqueoBase& bloqueo);

// Lanza ErrorSistema si el archivo no abre como una base del sistema (con todas sus tablas).
void ComprobarBaseDelSistema(const QString& ruta);

} // namespace CopiaSeguridad
