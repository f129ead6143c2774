/*
 * Hands out report numbers from a counter kept in PARAMETROS, and deletes the RPTEMPLEADOS rows
 * written under a given number.
 */
#include "data/IndicesInforme.h"

#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <limits>

namespace IndicesInforme {

qint32 ObtenerIndice() {
    const QVariant actual = gConexion.valor(QStringLiteral("SELECT Indice FROM PARAMETROS"));
    if (actual.isNull())
        throw ErrorSistema(94, QStringLiteral("Uso no válido de Null: PARAMETROS no tiene Indice."));
    const qint64 n = actual.toLongLong() + 1;
    // Tested in 64 bits and before the UPDATE: a stored 2147483647 makes n 2147483648, which
    // throws and leaves the counter as it was.
    if (n > std::numeric_limits<qint32>::max())
        throw ErrorSistema(ErrorSistema::Desbordamiento,
                           QStringLiteral("Desbordamiento: el contador de informes (%1) no puede crecer más.")
                               .arg(actual.toLongLong()));
    gConexion.ejecutar(QStringLiteral("UPDATE PARAMETROS SET Indice = ?"), {n});
    return static_cast<qint32>(n);
}

void LiberarIndice(qint32 indice) {
    gConexion.ejecutar(QStringLiteral("DELETE FROM RPTEMPLEADOS WHERE Indice = ?"), {indice});
}

} // namespace IndicesInforme
