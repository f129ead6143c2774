/*
 * Runs the queries and rules behind creating, summarising and deleting declarations. A two-digit
 * year has to pass through AnioCompleto before ControlarPeriodo, whose date is the first-of-month
 * period that ProximaSecuencia and Agregar work with; the keys from Declaraciones can go straight
 * to LeerResumen and Eliminar. No state is kept here besides the database reached through
 * gConexion. The writes take effect only at confirmar, so an exception before it leaves the tables
 * as they were.
 */
#include "declarations/RegistroDDJJ.h"

#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

namespace RegistroDDJJ {

namespace {

// The order matches the Cuit, Periodo, Secuencia placeholders of the statements that take this
// list; a new statement must keep it.
QVariantList parametros(const Clave& c) {
    return {c.cuit, Formatos::fechaBD(c.periodo), c.secuencia};
}

// Número de un campo de dígitos; lo que no es un número vale 0.
int numero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The 256 in the text is SecuenciaMaxima + 1, as sequences start at 0, and must change along with
// it.
const QString MsgSecuenciasAgotadas = QStringLiteral(
    "El Periodo ya tiene la cantidad máxima de Declaraciones Juradas (256).  No se puede agregar otra "
    "rectificativa.");

QVector<Empresa> Empresas() {
    QVector<Empresa> v;
    for (Registros r = gConexion.consultar(
             QStringLiteral("SELECT CUIT, Razon FROM EMPRESAS ORDER BY Razon COLLATE ESPANOL, CUIT"));
         !r.fin(); r.siguiente())
        v.append({r.texto(0), r.texto(1)});
    return v;
}

QVector<Clave> Declaraciones(const QString& cuit) {
    QVector<Clave> v;
    // Each key carries the CUIT too, so it identifies a declaration on its own.
    for (Registros r =
             gConexion.consultar(QStringLiteral("SELECT Periodo, Secuencia FROM DDJJ WHERE Cuit = ? "
                                                "ORDER BY Periodo DESC, Secuencia DESC"),
                                 {cuit});
         !r.fin(); r.siguiente())
        v.append({cuit, Formatos::fechaDeBD(r.valor(0)), static_cast<int>(r.entero(1))});
    return v;
}

std::optional<Resumen> LeerResumen(const Clave& clave) {
    const QVariantList p = parametros(clave);
    Registros fila = gConexion.consultar(
        QStringLiteral("SELECT Fecha FROM DDJJ WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"), p);
    // No row means the declaration is gone, unlike one that exists with no employees, which still
    // returns its date below.
    if (fila.fin()) return std::nullopt;
    Resumen r;
    r.fecha = Formatos::fechaDeBD(fila.valor(0));

    // un grupo por afiliación: los afiliados y los demás
    Registros grupos = gConexion.consultar(
        QStringLiteral(
            "SELECT Afiliado <> 0 AS Afiliado, sum(Imponible) AS RemImponible, "
            "sum(Familiares) AS SumFamiliares, count(Cuil) AS SumEmpleados, sum(ART100) AS SumArt100, "
            "sum(ART101A) AS SumART101A, sum(ART101B) AS SumART101B, sum(Acuerdo) AS SumAcuerdo, "
            "sum(Acuerdo2) AS SumAcuerdo2 FROM DDJJ_EMPLEADOS "
            "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? GROUP BY 1"),
        p);
    if (grupos.fin()) return r;
    r.conEmpleados = true;
    for (; !grupos.fin(); grupos.siguiente()) {
        // Column 3 is read before column 2 because Totales declares empleados first. Imponible,
        // Acuerdo and Acuerdo2 are summed apart in the SQL, since adding them row by row there
        // would lose all three amounts of a row when one is null.
        const Totales g{grupos.moneda(1) + grupos.moneda(7) + grupos.moneda(8), grupos.entero(3),
                        grupos.entero(2)};
        if (grupos.logico(0)) r.afiliados = g;
        r.todos.remuneracion += g.remuneracion;
        r.todos.empleados += g.empleados;
        r.todos.familiares += g.familiares;
        r.art100 += grupos.moneda(4);
        r.art101a += grupos.moneda(5);
        r.art101b += grupos.moneda(6);
    }

    // Las dos cuentas leen sólo los índices parciales DDJJ_EMPLEADOS_INCOMPLETOS y
    // DDJJ_EMPLEADOS_JORNADA (esquema.sql): su condición tiene que ser la de cada índice, tal cual.
    // Un código en 0 o una fecha sin valor (o vacía) es un dato faltante; un código o unas horas
    // sin valor no cuentan.
    r.incompletos =
        gConexion
            .valor(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? "
                                  "AND Secuencia = ? AND (TipoDoc = 0 OR NroDoc = 0 OR Sexo IS NULL OR "
                                  "Nacio IS NULL OR Nacio = '' OR EstCivil = 0 OR Categoria = 0 OR "
                                  "Ingreso IS NULL OR Ingreso = '')"),
                   p)
            .toLongLong();
    r.jornadaReducida =
        gConexion
            .valor(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? "
                                  "AND Secuencia = ? AND QHoras <> 200"),
                   p)
            .toLongLong();
    return r;
}

// A mes of "5" comes out as "05"; one that is not a number comes out as "00".
QString TituloResumen(const QString& anio, const QString& mes, const QString& secuencia) {
    return QStringLiteral("Periodo: %1/%2 - %3")
        .arg(anio)
        .arg(numero(mes), 2, 10, QLatin1Char('0'))
        .arg(secuencia);
}

QString AnioCompleto(const QString& anio) {
    return anio.size() == 2 ? QStringLiteral("20") + anio : anio;
}

// Empty fields are tested before numero, which would turn them into 0 and lead to the wrong
// message. Year "08" counts as 8 and fails, so it must be completed beforehand. "2008" and "5"
// give 1 May 2008.
ControlPeriodo ControlarPeriodo(const QString& anio, const QString& mes) {
    using F = ControlPeriodo::Falla;
    const auto falla = [](F f, const char* mensaje, EstiloMsg estilo) {
        return ControlPeriodo{f, QString::fromUtf8(mensaje), estilo, {}};
    };
    if (anio.isEmpty())
        return falla(F::AnioVacio, "Debe ingresar el Año correspondiente a la Declaración Jurada.",
                     EstiloMsg::Informacion);
    const int a = numero(anio);
    if (a < 2006)
        return falla(F::AnioInvalido, "Por favor verifique el Año ingresado.  El mismo no es Válido.",
                     EstiloMsg::Exclamacion);
    if (mes.isEmpty())
        return falla(F::MesVacio, "Debe ingresar el Mes correspondiente a la Declaración Jurada.",
                     EstiloMsg::Informacion);
    const int m = numero(mes);
    if (m < 1 || m > 12)
        return falla(F::MesInvalido, "Verifique el Mes ingresado.  El mismo es incorrecto.",
                     EstiloMsg::Informacion);
    ControlPeriodo c;
    c.periodo = QDate(a, m, 1);
    return c;
}

int ProximaSecuencia(const QString& cuit, const QDate& periodo) {
    // max over no rows yields null, which becomes sequence 0. With 0 and 2 stored the next is 3,
    // but once 2 is deleted the next is 1.
    const QVariant mayor =
        gConexion.valor(QStringLiteral("SELECT max(Secuencia) FROM DDJJ WHERE Cuit = ? AND Periodo = ?"),
                        {cuit, Formatos::fechaBD(periodo)});
    return mayor.isNull() ? 0 : mayor.toInt() + 1;
}

int Agregar(const QString& cuit, const QDate& periodo, const QDate& fecha) {
    TransaccionGuardia t(gConexion);
    // Worked out inside the transaction that inserts it, so number and row go together. A highest
    // of 254 still gives 255; a highest of 255 gives 256 and throws before the insert.
    const int secuencia = ProximaSecuencia(cuit, periodo);
    if (secuencia > SecuenciaMaxima) throw ErrorSistema(ErrorSistema::Desbordamiento, MsgSecuenciasAgotadas);
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, ?, ?)"),
        {cuit, Formatos::fechaBD(periodo), secuencia, Formatos::fechaBD(fecha)});
    t.confirmar();
    return secuencia;
}

void Eliminar(const Clave& clave) {
    const QVariantList p = parametros(clave);
    TransaccionGuardia t(gConexion);
    // Both deletes share the transaction: were the second to fail on its own, the declaration
    // would remain without its employees.
    gConexion.ejecutar(
        QStringLiteral("DELETE FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"), p);
    gConexion.ejecutar(QStringLiteral("DELETE FROM DDJJ WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"),
                       p);
    t.confirmar();
}

} // namespace RegistroDDJJ
