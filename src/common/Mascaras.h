#pragma once
// Máscaras de los campos de CUIT, CUIL y fecha, y el texto de cada una vacía (con "_" en los
// lugares sin escribir), tal como lo comparan las ventanas y las consultas.

#include <QString>

namespace Mascaras {

inline const QString Cuit = QStringLiteral("##-########-#"); // también el CUIL
inline const QString CuitVacio = QStringLiteral("__-________-_");
inline const QString Fecha = QStringLiteral("##/##/####");
inline const QString FechaVacia = QStringLiteral("__/__/____");

} // namespace Mascaras
