/*
 * Holds the SQL behind the slips: company data, contribution totals, payroll counts, and the
 * storing, listing, reading and deleting of payments. The functions share no state of their own
 * beyond the global connection gConexion; rows are turned into plain structs by column name.
 * Contribution totals are computed by the database, and an amended declaration is then reduced to
 * its difference from the first one. Storing a payment looks for an identical row before
 * inserting, so the same slip issued twice gets the same number.
 */
#include "slips/RegistroBoletas.h"

#include "data/Conexion.h"
#include "data/Rutinas.h"

namespace {

// Período de una declaración como se guarda; nulo (cuota de acta) es Null.
QVariant periodoBD(const QDate& periodo) {
    // An invalid QDate, not just a default one, is bound as Null too.
    return periodo.isValid() ? QVariant(periodo) : QVariant();
}

struct Tres {
    Moneda art100, art101A, art101B;
};

// An aggregate without GROUP BY returns one row even if no employee matches, with Null sums. The
// fin() test is therefore not how an empty payroll is recognised.
Tres Sumas(const QString& cuit, const QDate& periodo, int secuencia) {
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT Sum(ART100) AS S100, Sum(ART101A) AS S101A, Sum(ART101B) AS S101B "
                       "FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"),
        {cuit, periodo, secuencia});
    if (r.fin()) return {};
    return {r.moneda("S100"), r.moneda("S101A"), r.moneda("S101B")};
}

} // namespace

namespace RegistroBoletas {

std::optional<Empresa> LeerEmpresa(const QString& cuit) {
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT Razon, Calle, Numero, NroLocal, Piso, Depto, CodPos, Localidad FROM EMPRESAS "
                       "WHERE CUIT = ?"),
        {cuit});
    if (r.fin()) return std::nullopt;
    return Empresa{r.texto("Razon"),
                   ArmarDomicilio(r.texto("Calle"), r.entero("Numero"), r.texto("NroLocal"), r.texto("Piso"),
                                  r.texto("Depto"), r.texto("CodPos"), r.texto("Localidad"))};
}

// Each optional part brings its own leading blank, so skipping one leaves no double blank. The
// postal code and the town are added untested: with both empty the line ends in " - () ".
QString ArmarDomicilio(const QString& calle, qint64 numero, const QString& nroLocal, const QString& piso,
                       const QString& depto, const QString& codPos, const QString& localidad) {
    QString d = calle;
    if (numero != 0) d += u' ' + QString::number(numero);
    for (const QString* parte : {&nroLocal, &piso, &depto})
        if (!parte->isEmpty()) d += u' ' + *parte;
    return d + QStringLiteral(" - (") + codPos + QStringLiteral(") ") + localidad;
}

SumaAportes SumarAportes(const QString& cuit, const QDate& periodo, int secuencia) {
    SumaAportes s;
    const Tres actual = Sumas(cuit, periodo, secuencia);
    s.art100 = actual.art100;
    s.art101A = actual.art101A;
    s.art101B = actual.art101B;
    // For the first declaration the original sums stay at their defaults and menorQueOriginal
    // stays false; there is nothing to compare with.
    if (secuencia == 0) return s;
    const Tres original = Sumas(cuit, periodo, 0);
    s.original100 = original.art100;
    s.original101A = original.art101A;
    s.original101B = original.art101B;
    // Must come before the subtraction. With 500 declared first and 600 now, 600 < 500 is false,
    // as it should be; afterwards art100 would hold 100, and 100 < 500 would raise the flag
    // wrongly. With 450 now, the flag is true and the difference is -50.
    s.menorQueOriginal = s.art100 < s.original100 || s.art101A < s.original101A || s.art101B < s.original101B;
    // la rectificativa paga sólo lo que agrega a la original
    s.art100 -= s.original100;
    s.art101A -= s.original101A;
    s.art101B -= s.original101B;
    return s;
}

Nomina ContarNomina(const QString& cuit, const QDate& periodo, int secuencia) {
    // The CASE expressions have no ELSE, so rows of non-members yield Null, which Count and Sum
    // skip. A Null in Afiliado counts as non-member as well.
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT Count(Cuil) AS SumEmpleados, Sum(Imponible) AS RemImponible, "
                       "Sum(Acuerdo) AS SumAcuerdo, Sum(Acuerdo2) AS SumAcuerdo2, "
                       "Count(CASE WHEN Afiliado <> 0 THEN Cuil END) AS SumAfiliados, "
                       "Sum(CASE WHEN Afiliado <> 0 THEN Imponible END) AS RemAfiliados "
                       "FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"),
        {cuit, periodo, secuencia});
    Nomina n;
    if (r.fin()) return n;
    n.empleados = static_cast<int>(r.entero("SumEmpleados"));
    n.afiliados = static_cast<int>(r.entero("SumAfiliados"));
    // Three separate sums are added here instead of summing the three columns per row in SQL,
    // where a Null in one column would drop that employee's other two amounts.
    n.remuneracion = r.moneda("RemImponible") + r.moneda("SumAcuerdo") + r.moneda("SumAcuerdo2");
    n.remuneracionAfiliados = r.moneda("RemAfiliados");
    return n;
}

Registro Registrar(const Pago& p) {
    // One list serves both the search and the insert, so its order has to match the WHERE
    // conditions and the INSERT columns alike. A new column goes into all three places at the same
    // position.
    const QVariantList valores{p.cuit,
                               p.tipo,
                               periodoBD(p.periodo),
                               p.secuencia,
                               p.fecha,
                               p.art100.aVariant(),
                               p.art101A.aVariant(),
                               p.art101B.aVariant(),
                               p.dias,
                               p.interes.aVariant(),
                               p.importe.aVariant(),
                               p.nroActa,
                               p.cuota,
                               p.cuenta};
    // Opened before the search, so that looking for the row and inserting it belong to one
    // transaction. Both return paths confirm it.
    TransaccionGuardia t(gConexion);
    // igual en todas las columnas: los valores fijos de cada tipo (0, Null) también coinciden
    const QVariant igual = gConexion.valor(
        QStringLiteral(
            "SELECT Pago FROM PAGOS WHERE Cuit = ? AND Tipo = ? AND Periodo IS ? AND Secuencia = ? "
            "AND Fecha = ? AND Art100 = ? AND Art101A = ? AND Art101B = ? AND Dias = ? AND Interes = ? "
            "AND Importe = ? AND NroActa = ? AND Cuota = ? AND Cuenta = ? ORDER BY Pago LIMIT 1"),
        valores);
    // "Periodo IS ?" in the query lets a Null period match a Null one; with "=" an instalment of
    // an acta would never be found and would be inserted again. Among several equal rows the
    // lowest number is returned.
    if (!igual.isNull()) {
        t.confirmar();
        return {igual.toLongLong(), false};
    }
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO PAGOS (Cuit, Tipo, Periodo, Secuencia, Fecha, Art100, Art101A, "
                       "Art101B, Dias, Interes, Importe, NroActa, Cuota, Cuenta) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores);
    // Read right after the INSERT, before another statement on the connection can change the last
    // id.
    const qint64 pago = gConexion.ultimoId();
    t.confirmar();
    return {pago, true};
}

QVector<PagoActa> PagosActas(const QString& cuit, int cuenta) {
    QVector<PagoActa> pagos;
    // An unknown account returns the empty list without touching the database.
    if (cuenta != CuentaVelt && cuenta != CuentaSepelio) return pagos;
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT Pago, Fecha, NroActa, Cuota, Importe FROM PAGOS WHERE Cuit = ? AND Tipo = 2 "
                       "AND Cuenta = ? ORDER BY NroActa DESC, Cuota DESC, Pago DESC"),
        {cuit, cuenta});
    pagos.reserve(r.RecordCount());
    for (; !r.fin(); r.siguiente())
        pagos.append({r.entero("Pago"), r.fecha("Fecha"), static_cast<int>(r.entero("NroActa")),
                      static_cast<int>(r.entero("Cuota")), r.moneda("Importe")});
    return pagos;
}

std::optional<Pago> LeerPago(qint64 pago) {
    // Columns are read by name, so SELECT * does not depend on their order in the table. A field
    // added to Pago has to be read here as well as written in Registrar.
    Registros r = gConexion.consultar(QStringLiteral("SELECT * FROM PAGOS WHERE Pago = ?"), {pago});
    if (r.fin()) return std::nullopt;
    Pago p;
    p.cuit = r.texto("Cuit");
    p.tipo = static_cast<int>(r.entero("Tipo"));
    p.periodo = r.fecha("Periodo");
    p.secuencia = static_cast<int>(r.entero("Secuencia"));
    p.fecha = r.fecha("Fecha");
    p.art100 = r.moneda("Art100");
    p.art101A = r.moneda("Art101A");
    p.art101B = r.moneda("Art101B");
    p.dias = static_cast<int>(r.entero("Dias"));
    p.interes = r.moneda("Interes");
    p.importe = r.moneda("Importe");
    p.nroActa = static_cast<int>(r.entero("NroActa"));
    p.cuota = static_cast<int>(r.entero("Cuota"));
    p.cuenta = static_cast<int>(r.entero("Cuenta"));
    return p;
}

bool EliminarPago(qint64 pago) {
    // The count of deleted rows gives the answer: deleting the same number a second time returns
    // false.
    return gConexion.ejecutar(QStringLiteral("DELETE FROM PAGOS WHERE Pago = ?"), {pago}) > 0;
}

} // namespace RegistroBoletas
