/*
 * Replaces the employee roll of one declaration with that of another of the same CUIT, and finds
 * which declarations can be the source. Origenes lists the candidates, TieneEmpleados answers for
 * a single declaration, and Copiar does the delete and the insert. Nothing is kept between calls:
 * they share only the database behind gConexion.
 */
#include "declarations/RegistroCopia.h"

#include "data/Conexion.h"
#include "data/Rutinas.h"

namespace RegistroCopia {

QVector<Declaracion> Origenes(const QString& cuit, const QDate& periodoDestino, int secuenciaDestino) {
    // The inner join drops declarations with no employees, so none of them is offered as a source.
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT DDJJ.Periodo, DDJJ.Secuencia, count(DDJJ_EMPLEADOS.Cuil) AS CuentaDeCuil FROM DDJJ "
                       "INNER JOIN DDJJ_EMPLEADOS ON DDJJ.Cuit = DDJJ_EMPLEADOS.Cuit "
                       "AND DDJJ.Periodo = DDJJ_EMPLEADOS.Periodo AND DDJJ.Secuencia = DDJJ_EMPLEADOS.Secuencia "
                       "WHERE DDJJ.Cuit = ? GROUP BY DDJJ.Periodo, DDJJ.Secuencia "
                       "ORDER BY DDJJ.Periodo DESC, DDJJ.Secuencia DESC"),
        {cuit});
    QVector<Declaracion> v;
    v.reserve(r.RecordCount());
    for (; !r.fin(); r.siguiente()) {
        const Declaracion d{r.fecha(0), static_cast<int>(r.entero(1))};
        if (d.periodo == periodoDestino && d.secuencia == secuenciaDestino) continue;
        v.append(d);
    }
    return v;
}

bool TieneEmpleados(const QString& cuit, const QDate& periodo, int secuencia) {
    // Selecting the constant 1 makes the result valid as soon as one row matches, whatever its
    // columns hold.
    return gConexion
        .valor(QStringLiteral("SELECT 1 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? LIMIT 1"),
               {cuit, periodo, secuencia})
        .isValid();
}

int Copiar(const QString& cuit, const QDate& periodoOrigen, int secuenciaOrigen, const QDate& periodoDestino,
           int secuenciaDestino) {
    // copiar una nómina sobre sí misma la borraría
    if (periodoOrigen == periodoDestino && secuenciaOrigen == secuenciaDestino) return 0;
    TransaccionGuardia t(gConexion);
    // Without this delete the old employees would stay beside the copied ones. It shares the
    // transaction with the insert, so a failed insert brings them back.
    gConexion.ejecutar(QStringLiteral("DELETE FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"),
                       {cuit, periodoDestino, secuenciaDestino});
    // The first two values bind inside the select list, ahead of the three that pick the source.
    // An Acuerdo of 100 with an Acuerdo2 of 50 arrives as 150 and 0; coalesce keeps a null in one
    // from voiding the other.
    const int copiados = gConexion.ejecutar(
        QStringLiteral(
            "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, "
            "Piso, Depto, CodPos, Localidad, Provincia, Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, "
            "Categoria, Ingreso, Egreso, Sucursal, QHoras, ART100, ART101A, ART101B, Acuerdo, Acuerdo2) "
            "SELECT Cuit, ?, ?, Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, Piso, Depto, CodPos, Localidad, "
            "Provincia, Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, Sucursal, "
            "QHoras, ART100, ART101A, ART101B, coalesce(Acuerdo, 0) + coalesce(Acuerdo2, 0), 0 FROM DDJJ_EMPLEADOS "
            "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"),
        {periodoDestino, secuenciaDestino, cuit, periodoOrigen, secuenciaOrigen});
    t.confirmar();
    return copiados;
}

} // namespace RegistroCopia
