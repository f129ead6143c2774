#pragma once
// Compactación y reparación de la base: se reconstruye en el archivo de trabajo
// "DBTavroTemporal.mdb" y ése ocupa el lugar de la base de una sola vez.

#include <QString>

class BloqueoBase;

namespace Compactacion {

inline constexpr const char* NombreTemporal = "DBTavroTemporal.mdb";

// Compacta `base` a través de `temporal` y deja la compactada en lugar de `base`. Con la
// conexión del programa cerrada; `bloqueo` es el de esta copia del programa sobre `base`:
// mientras otra copia tenga la base abierta lanza ErrorSistema BaseEnUso sin tocar nada. Lanza
// ErrorSistema; si falla, la base queda como estaba y no queda el archivo de trabajo.
void Compactar(const QString& base, const QString& temporal, BloqueoBase& bloqueo);

// Compacta la base del programa y muestra el resultado. Quien la llama cierra la conexión
// antes y la vuelve a abrir después.
void CompactarBase();

// "Mantenimiento": cierra la conexión, compacta y la vuelve a abrir.
void Mantenimiento();

} // namespace Compactacion
