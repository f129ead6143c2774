#include "data/IndicesInforme.h"

#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

qint32 ObtenerIndice() {
    gSql = QStringLiteral("SELECT Indice FROM PARAMETROS");
    const QVariant actual = gConexion.valor(gSql);
    if (actual.isNull())
        throw ErrorSistema(94, QStringLiteral("Uso no válido de Null: PARAMETROS no tiene Indice."));
    const qint32 n = static_cast<qint32>(actual.toLongLong() + 1);
    gSql = QStringLiteral("UPDATE PARAMETROS SET Indice = ?");
    gConexion.ejecutar(gSql, {n});
    return n;
}

void LiberarIndice(qint32 indice) {
    gSql = QStringLiteral("DELETE FROM RPTEMPLEADOS WHERE Indice = ?");
    gConexion.ejecutar(gSql, {indice});
}
