#pragma once
// Comparación de textos como la hacía la base original: no distingue mayúsculas, minúsculas ni
// acentos, y ordena en castellano (la ñ va después de la n).

#include <QString>

struct sqlite3;

namespace Espanol {

// Clave de comparación de un texto.
QString clave(const QString& texto);
int comparar(const QString& a, const QString& b);
// Like con "%" y "_" como comodines, sin distinguir mayúsculas ni acentos.
bool parecido(const QString& texto, const QString& patron);

// Registra la intercalación "ESPANOL" y reemplaza like() en una conexión de SQLite.
bool registrar(sqlite3* db);

} // namespace Espanol
