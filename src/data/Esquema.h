#pragma once
// Esquema de la base del sistema: qué tablas tiene que tener un archivo para ser una base del
// sistema, y los arreglos de almacenamiento que el arranque hace en una base de una
// compilación anterior. Trabaja sobre la conexión que recibe: la del programa (gConexion) o
// la de otro archivo (una copia a recuperar).

#include <QString>
#include <QStringList>

class Conexion;

namespace Esquema {

// Las tablas del sistema (los nombres de SQLite no distinguen mayúsculas).
const QStringList& Tablas();

// Lanza ErrorSistema BaseAjena (3343) si a la base abierta en `c` le falta alguna tabla del
// sistema: un archivo vacío o la base de otro programa. `ruta` nombra el archivo en el mensaje.
// Sólo lee.
void Comprobar(Conexion& c, const QString& ruta);

// Verdadero si alguna tabla o índice guarda la intercalación ESPANOL en su definición (bases
// armadas por las primeras compilaciones: el cliente sqlite3 no las puede controlar).
bool TieneIntercalacionGuardada(Conexion& c);

// Reconstruye las tablas e índices que guardan la intercalación con la misma definición sin
// ella, en una sola transacción: las filas, sus rowid y los contadores de las claves
// automáticas quedan como estaban. Si algo falla lanza ErrorSistema y la base queda como
// estaba.
void QuitarIntercalacionGuardada(Conexion& c);

// Crea, si faltan, los índices parciales de los acuerdos nulos de DDJJ_EMPLEADOS, con los que
// el arreglo del arranque no recorre la tabla. No lanza: una columna que todavía no existe
// deja su índice sin crear.
void AsegurarIndicesDeAcuerdos(Conexion& c);

// Crea, si faltan, los índices parciales de las dos cuentas del resumen de una declaración
// (empleados con datos faltantes y con jornada reducida), los mismos de esquema.sql. No lanza:
// sin ellos el resumen recorre la nómina, nada más.
void AsegurarIndicesDelResumen(Conexion& c);

} // namespace Esquema
