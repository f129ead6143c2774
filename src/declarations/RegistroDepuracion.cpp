/*
 * Lists employers and their declared periods, and deletes one employer's declarations up to a
 * chosen period.
 */
#include "declarations/RegistroDepuracion.h"

#include "data/Conexion.h"
#include "data/Rutinas.h"

namespace RegistroDepuracion {

QVector<Empresa> Empresas() {
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT CUIT, Razon FROM EMPRESAS ORDER BY Razon COLLATE ESPANOL, CUIT"));
    QVector<Empresa> v;
    v.reserve(r.RecordCount());
    for (; !r.fin(); r.siguiente()) v.append({r.texto(0), r.texto(1)});
    return v;
}

QVector<QDate> Periodos(const QString& cuit) {
    // Grouping gives one row per period even when it holds several sequences.
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT Periodo FROM DDJJ WHERE Cuit = ? GROUP BY Periodo ORDER BY Periodo DESC"), {cuit});
    QVector<QDate> v;
    v.reserve(r.RecordCount());
    for (; !r.fin(); r.siguiente()) v.append(r.fecha(0));
    return v;
}

int Depurar(const QString& cuit, const QDate& hasta) {
    TransaccionGuardia t(gConexion);
    gConexion.ejecutar(QStringLiteral("DELETE FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo <= ?"), {cuit, hasta});
    // Only declarations are counted, not employees: with two sequences in 2008/03 and one in
    // 2008/04, a hasta of 2008/03 returns 2.
    const int borradas = gConexion.ejecutar(QStringLiteral("DELETE FROM DDJJ WHERE Cuit = ? AND Periodo <= ?"),
                                            {cuit, hasta});
    t.confirmar();
    return borradas;
}

} // namespace RegistroDepuracion
