/*
 * Builds what a declaration report needs before printing: rows in RPTEMPLEADOS tagged with an
 * index, and formula texts that carry the same index so the model can find them. Preparar drives
 * the order: check for employees, read the company, take the index, write the rows in one
 * transaction, then build the formulas. The other functions take their data as arguments and leave
 * ErrorSistema to it, and it turns that exception into a result with a message. On success the
 * caller owns the index and must free it.
 */
#include "exchange/RegistroInformesDDJJ.h"

#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/IndicesInforme.h"
#include "data/Rutinas.h"

namespace {

// Las filas de la nómina de una declaración; los nombres de las tablas de consulta van en
// subconsultas, así un código repetido en su tabla no duplica al empleado.
const QString SqlEmpleados = QStringLiteral(
    "INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal_Cod, Sucursal, AyN, Cuil, Ingreso, Categoria, QHoras, "
    "Imponible, Art100, Art101A, Art101B, Egreso, Acuerdo, Acuerdo2) "
    "SELECT ?, 0, E.Sucursal, (SELECT S.Sucursal FROM EMPRESAS_SUCURSALES AS S WHERE S.ID = E.Sucursal), "
    "E.AyN, E.Cuil, E.Ingreso, (SELECT C.Nombre FROM Categorias AS C WHERE C.Codigo = E.Categoria LIMIT 1), "
    "E.QHoras, E.Imponible, E.ART100, E.ART101A, E.ART101B, E.Egreso, E.Acuerdo, E.Acuerdo2 "
    "FROM DDJJ_EMPLEADOS AS E WHERE E.Cuit = ? AND E.Periodo = ? AND E.Secuencia = ?");

// Selects by company CUIT alone, so the branches are the same for each period and sequence of that
// company. Tipo 1 tells these rows apart from the employee rows under the same index.
const QString SqlSucursales = QStringLiteral(
    "INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal, Calle, Numero, CodPos, Localidad, Telefono) "
    "SELECT ?, 1, Sucursal, Domicilio, Numero, CodPos, Localidad, Telefono FROM EMPRESAS_SUCURSALES "
    "WHERE CUIT = ? ORDER BY Localidad COLLATE ESPANOL, Domicilio COLLATE ESPANOL, Numero");

// The inner query resolves codes to names so the outer WHERE can test the aliases. A missing code
// and a code with no catalogue row both give NULL: if TipoDoc is 9 and Documentos has no 9,
// NombreDoc is NULL and the employee is listed. An empty text is not NULL and does not count as
// missing, and a NULL NroDoc makes NroDoc = 0 unknown rather than true.
const QString SqlIncompletos = QStringLiteral(
    "INSERT INTO RPTEMPLEADOS (Indice, AyN, Cuil, NroDoc, TipoDoc, Sexo, Nacio, EstCivil, Categoria, "
    "Ingreso) "
    "SELECT ?, AyN, Cuil, NroDoc, NombreDoc, Sexo, Nacio, NombreEstCivil, NombreCategoria, Ingreso FROM ("
    "SELECT E.AyN, E.Cuil, E.NroDoc, E.Sexo, E.Nacio, E.Ingreso, "
    "(SELECT D.Nombre FROM Documentos AS D WHERE D.Codigo = E.TipoDoc LIMIT 1) AS NombreDoc, "
    "(SELECT X.Nombre FROM EstadoCivil AS X WHERE X.Codigo = E.EstCivil LIMIT 1) AS NombreEstCivil, "
    "(SELECT C.Nombre FROM Categorias AS C WHERE C.Codigo = E.Categoria LIMIT 1) AS NombreCategoria "
    "FROM DDJJ_EMPLEADOS AS E WHERE E.Cuit = ? AND E.Periodo = ? AND E.Secuencia = ?) "
    "WHERE NombreDoc IS NULL OR NroDoc = 0 OR Sexo IS NULL OR Nacio IS NULL OR NombreEstCivil IS NULL "
    "OR NombreCategoria IS NULL OR Ingreso IS NULL ORDER BY Cuil");

// Shared by both catch blocks of Preparar. It starts from a fresh Preparacion, so the index is 0
// and the formula list empty, and a caller cannot pick up an index that was already freed.
RegistroInformesDDJJ::Preparacion falla(const ErrorSistema& e) {
    RegistroInformesDDJJ::Preparacion p;
    p.resultado = RegistroInformesDDJJ::Preparacion::Resultado::Error;
    p.mensaje = e.texto();
    p.estilo = EstiloMsg::Normal;
    return p;
}

} // namespace

namespace RegistroInformesDDJJ {

const QString MsgSinNomina = QStringLiteral("Debe ingresar primero la Nómina de Empleados.");

// Only 1 selects the incomplete-data model; another number falls back to the full one, so callers
// filter the report number first.
QString ArchivoModelo(int informe) {
    return informe == InformeIncompletos ? QStringLiteral("RptDDJJ_Incompleto.rpt")
                                         : QStringLiteral("RptDDJJ.rpt");
}

// The query selects the constant 1, which cannot be NULL, so a null value means that no row
// matched. LIMIT 1 stops at the first employee instead of counting them.
bool TieneNomina(const QString& cuit, const QDate& periodo, int secuencia) {
    return !gConexion
                .valor(QStringLiteral(
                           "SELECT 1 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? "
                           "LIMIT 1"),
                       {cuit, periodo, secuencia})
                .isNull();
}

std::optional<Empleador> LeerEmpleador(const QString& cuit) {
    // Fields are read below by column name, so the alias Actividad and the names in this SELECT
    // must stay in step with the r.texto calls. The rubro is looked up in a subquery so that a
    // company whose code has no match still returns its row.
    Registros r = gConexion.consultar(
        QStringLiteral(
            "SELECT E.Razon, E.Calle, E.Numero, E.NroLocal, E.Piso, E.Depto, E.CodPos, E.Localidad, "
            "E.Telefono, (SELECT R.Nombre FROM RUBROS AS R WHERE R.Codigo = E.Rubro COLLATE ESPANOL "
            "LIMIT 1) AS Actividad, E.Email, E.Estudio, E.Est_Domicilio, E.Est_CodPos, E.Est_Localidad, "
            "E.Est_Telefono, E.Est_EMail FROM EMPRESAS AS E WHERE E.CUIT = ? LIMIT 1"),
        {cuit});
    if (r.fin()) return std::nullopt;
    Empleador e;
    e.razon = r.texto("Razon");
    e.calle = r.texto("Calle");
    e.numero = r.entero("Numero");
    e.nroLocal = r.texto("NroLocal");
    e.piso = r.texto("Piso");
    e.depto = r.texto("Depto");
    e.codPos = r.texto("CodPos");
    e.localidad = r.texto("Localidad");
    e.telefono = r.texto("Telefono");
    e.actividad = r.texto("Actividad");
    e.email = r.texto("Email");
    e.estudio = r.texto("Estudio");
    e.estDomicilio = r.texto("Est_Domicilio");
    e.estCodPos = r.texto("Est_CodPos");
    e.estLocalidad = r.texto("Est_Localidad");
    e.estTelefono = r.texto("Est_Telefono");
    e.estEmail = r.texto("Est_EMail");
    return e;
}

// Calle "Mitre", numero 450, no local, piso "2" and depto "B" give "Mitre 450 2 B".
QString Domicilio(const Empleador& e) {
    QString d = e.calle;
    if (e.numero != 0) d += u' ' + QString::number(e.numero);
    for (const QString* parte : {&e.nroLocal, &e.piso, &e.depto})
        if (!parte->isEmpty()) d += u' ' + *parte;
    return d;
}

// Doubling the quotes keeps the value inside its literal: Empresa with D'Angelo becomes Empresa =
// 'D''Angelo'. The value is copied first because replace edits the string in place.
QString FormulaTexto(const QString& nombre, const QString& valor) {
    return nombre + QStringLiteral(" = '") + QString(valor).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString FormulaNumero(const QString& nombre, qint64 valor) {
    return nombre + QStringLiteral(" = ") + QString::number(valor);
}

QStringList Formulas(int informe, qint32 indice, const Empleador& e, const QString& cuit, const QString& mes,
                     const QString& anio) {
    // List order matters: the caller uses each place in this list as the formula position in the
    // control. These five come first because both reports share them; the rest are appended after
    // them.
    QStringList f{FormulaNumero(QStringLiteral("Indice"), indice),
                  FormulaTexto(QStringLiteral("Empresa"), e.razon),
                  FormulaTexto(QStringLiteral("CUIT"), cuit), FormulaTexto(QStringLiteral("Mes"), mes),
                  FormulaTexto(QStringLiteral("Anio"), anio)};
    if (informe != InformeDDJJ) return f;
    // Postal codes are wrapped here, so "1900" and "La Plata" give "(1900) La Plata". The brackets
    // are added even when the code is empty.
    f << FormulaTexto(QStringLiteral("Domicilio"), Domicilio(e))
      << FormulaTexto(QStringLiteral("Localidad"), u'(' + e.codPos + QStringLiteral(") ") + e.localidad)
      << FormulaTexto(QStringLiteral("Telefono"), e.telefono)
      << FormulaTexto(QStringLiteral("Actividad"), e.actividad)
      << FormulaTexto(QStringLiteral("EMail"), e.email) << FormulaTexto(QStringLiteral("Estudio"), e.estudio)
      << FormulaTexto(QStringLiteral("Estudio_Domicilio"), e.estDomicilio)
      << FormulaTexto(QStringLiteral("Estudio_CodPos"), u'(' + e.estCodPos + u')')
      << FormulaTexto(QStringLiteral("Estudio_Localidad"), e.estLocalidad)
      << FormulaTexto(QStringLiteral("Estudio_Telefono"), e.estTelefono)
      << FormulaTexto(QStringLiteral("Estudio_EMail"), e.estEmail);
    return f;
}

// Report 0 needs two inserts, which is why the caller wraps this in a transaction: a failure in
// the second must also undo the employees. The values follow the order of the question marks, with
// the index first because it sits in the SELECT list, ahead of the WHERE.
void EscribirFilas(int informe, qint32 indice, const QString& cuit, const QDate& periodo, int secuencia) {
    if (informe == InformeDDJJ) {
        gConexion.ejecutar(SqlEmpleados, {indice, cuit, periodo, secuencia});
        gConexion.ejecutar(SqlSucursales, {indice, cuit});
    } else {
        gConexion.ejecutar(SqlIncompletos, {indice, cuit, periodo, secuencia});
    }
}

Preparacion Preparar(int informe, const QString& cuit, const QDate& periodo, int secuencia,
                     const QString& mes, const QString& anio) {
    Preparacion p;
    std::optional<Empleador> empleador;
    qint32 indice = 0;
    try {
        if (!TieneNomina(cuit, periodo, secuencia)) {
            p.resultado = Preparacion::Resultado::SinNomina;
            p.mensaje = MsgSinNomina;
            p.estilo = EstiloMsg::Exclamacion;
            return p;
        }
        empleador = LeerEmpleador(cuit);
        // Thrown inside the try so that a missing company ends as the same Error result as a
        // database failure, before an index is taken.
        if (!empleador)
            throw ErrorSistema(3021, QStringLiteral("No hay ninguna empresa con el C.U.I.T. %1.").arg(cuit));
        // Kept as the last step of this block: once it succeeds nothing else here can throw, so
        // the catch below never has an index to give back.
        indice = IndicesInforme::ObtenerIndice();
    } catch (const ErrorSistema& e) {
        return falla(e);
    }

    try {
        // Declared inside the try so that unwinding destroys the guard before the catch body runs.
        // LiberarIndice is then called outside the transaction.
        TransaccionGuardia transaccion(gConexion);
        EscribirFilas(informe, indice, cuit, periodo, secuencia);
        transaccion.confirmar();
    } catch (const ErrorSistema& e) {
        // la guardia ya deshizo la transacción; el índice no queda tomado
        try {
            IndicesInforme::LiberarIndice(indice);
        } catch (const ErrorSistema&) {
            // se muestra la falla de la escritura, que es la que importa
        }
        return falla(e);
    }

    // p starts out as Error and becomes Listo only after the rows are confirmed. empleador holds a
    // value here, since the empty case threw above.
    p.resultado = Preparacion::Resultado::Listo;
    p.indice = indice;
    p.formulas = Formulas(informe, indice, *empleador, cuit, mes, anio);
    return p;
}

} // namespace RegistroInformesDDJJ
