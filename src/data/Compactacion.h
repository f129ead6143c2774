#pragma once
// Compactación y reparación de la base: se reconstruye en el archivo de trabajo
// "DBTavroTemporal.mdb" y ése ocupa el lugar de la base de una sola vez.

#include <QString>

inline constexpr const char* NombreTemporal = "DBTavroTemporal.mdb";

// Compacta `base` a través de `temporal` y deja la compactada en lugar de `base`. Con la
// conexión cerrada. Lanza ErrorSistema; si falla, la base queda como estaba y no queda el
// archivo de trabajo.
void Compactar(const QString& base, const QString& temporal);

// Compacta la base del programa y muestra el resultado. Quien la llama cierra la conexión
// antes y la vuelve a abrir después.
void CompactarBase();

// "Mantenimiento": cierra la conexión, compacta y la vuelve a abrir.
void Mantenimiento();
