/*
 * Reads, deletes and saves companies with their branches and responsible people, through SQL on
 * the shared gConexion. The readers turn rows into structs of text, and Grabar takes the same
 * structs back, checks the rows and converts numbers on the way. Grabar does its work under one
 * transaction guard, so leaving before confirmar undoes every step. Branches are updated in place
 * because DDJJ_EMPLEADOS refers to them by ID, whereas responsible people are deleted and inserted
 * again.
 */
#include "employers/RegistroEmpresas.h"

#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

namespace {

// Celda numérica vacía o 0.
bool numeroVacio(const QString& t) {
    // Text that is not a number does not count as empty: "12a" gives false, so the row goes on to
    // numeroDe, which throws. "00" gives true.
    if (t.isEmpty()) return true;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok && n == 0;
}

// Valor de una celda o campo numérico para la base: vacío es 0.
qint64 numeroDe(const QString& t) {
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Digits beyond the 64-bit range end here too, as toLongLong fails on them. Grabar turns the
    // exception into a Resultado::Error.
    if (!ok) throw ErrorSistema(ErrorSistema::Conversion, QStringLiteral("No coinciden los tipos: '%1' no es un número.").arg(t));
    return n;
}

// Número de la base como texto; Null da "".
QString textoNumero(const Registros& r, const QString& campo) { return r.esNulo(campo) ? QString() : QString::number(r.entero(campo)); }

} // namespace

namespace RegistroEmpresas {

// The extern declaration in the header gives these constants external linkage; a const at
// namespace scope would otherwise be local to this file.
const QString MsgSucursalesIncompletas = QStringLiteral(
    "Los datos de las Sucursales están incompletos.  Por favor, verifique los mismos (Nro. de Sucursal, Domicilio y Localidad).");
const QString MsgResponsablesIncompletos =
    QStringLiteral("Los datos de los Responsables están incompletos.  Por favor, verifique los mismos.");

Registros Provincias() {
    // gConexion must know the ESPANOL collation before this runs, or the query fails.
    return gConexion.consultar(QStringLiteral("SELECT Codigo, Nombre FROM Provincias ORDER BY Nombre COLLATE ESPANOL"));
}

Registros Documentos() {
    return gConexion.consultar(QStringLiteral("SELECT Codigo, Nombre FROM Documentos ORDER BY Nombre COLLATE ESPANOL"));
}

int CantidadEmpresas() {
    return gConexion.valor(QStringLiteral("SELECT count(*) FROM EMPRESAS")).toInt();
}

QString PrimerCuit() {
    // With no ORDER BY, SQL leaves open which row comes first: a caller can count on some existing
    // CUIT, not on a particular one.
    return gConexion.valor(QStringLiteral("SELECT CUIT FROM EMPRESAS LIMIT 1")).toString();
}

std::optional<Empresa> Leer(const QString& cuit) {
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT EMPRESAS.*, Provincias.Nombre AS NombreProvincia FROM EMPRESAS "
                       "INNER JOIN Provincias ON EMPRESAS.Provincia = Provincias.Codigo WHERE EMPRESAS.CUIT = ?"),
        {cuit});
    if (r.fin()) return std::nullopt;
    // Columns are read by name, so their order in the table does not matter, but a renamed column
    // has to change here and in both statements of Grabar.
    Empresa e;
    e.cuit = r.texto("CUIT");
    e.razon = r.texto("Razon");
    e.fantasia = r.texto("Fantasia");
    e.calle = r.texto("Calle");
    // A Null Numero is read as "", which Grabar stores as 0 through numeroDe, so after a read and
    // a save the field shows "0".
    e.numero = textoNumero(r, "Numero");
    e.nroLocal = r.texto("NroLocal");
    e.piso = r.texto("Piso");
    e.depto = r.texto("Depto");
    e.codPos = r.texto("CodPos");
    e.localidad = r.texto("Localidad");
    e.provincia = static_cast<int>(r.entero("Provincia"));
    e.nombreProvincia = r.texto("NombreProvincia");
    e.telefono = r.texto("Telefono");
    e.fax = r.texto("Fax");
    e.rubro = r.texto("Rubro");
    e.contacto = r.texto("Contacto");
    e.web = r.texto("Web");
    e.email = r.texto("Email");
    e.estudio = r.texto("Estudio");
    e.estDomicilio = r.texto("Est_Domicilio");
    e.estCodPos = r.texto("Est_CodPos");
    e.estLocalidad = r.texto("Est_Localidad");
    e.estTelefono = r.texto("Est_Telefono");
    e.estEmail = r.texto("Est_EMail");
    return e;
}

QVector<FilaSucursal> LeerSucursales(const QString& cuit) {
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT ID, Sucursal, Domicilio, Numero, Localidad, CodPos, Telefono FROM EMPRESAS_SUCURSALES "
                       "WHERE CUIT = ? ORDER BY Sucursal COLLATE ESPANOL, Localidad COLLATE ESPANOL, ID"),
        {cuit});
    // The values fill FilaSucursal by position. All its members are QString, so two swapped values
    // would still compile and land in the wrong column.
    QVector<FilaSucursal> filas;
    for (; !r.fin(); r.siguiente())
        filas.append({textoNumero(r, "ID"), r.texto("Sucursal"), r.texto("Domicilio"), textoNumero(r, "Numero"),
                      r.texto("Localidad"), r.texto("CodPos"), r.texto("Telefono")});
    return filas;
}

QVector<FilaResponsable> LeerResponsables(const QString& cuit) {
    // The join leaves out a person whose TipoDoc has no row in Documentos. It delivers the type's
    // name, which Grabar looks up again to get the code.
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT EMPRESAS_RESPONSABLES.AyN, Documentos.Nombre AS Tipo, EMPRESAS_RESPONSABLES.NroDoc, "
                       "EMPRESAS_RESPONSABLES.Domicilio, EMPRESAS_RESPONSABLES.Localidad FROM EMPRESAS_RESPONSABLES "
                       "INNER JOIN Documentos ON EMPRESAS_RESPONSABLES.TipoDoc = Documentos.Codigo "
                       "WHERE EMPRESAS_RESPONSABLES.CUIT = ? ORDER BY EMPRESAS_RESPONSABLES.AyN COLLATE ESPANOL"),
        {cuit});
    QVector<FilaResponsable> filas;
    for (; !r.fin(); r.siguiente())
        filas.append({r.texto("AyN"), r.texto("Tipo"), textoNumero(r, "NroDoc"), r.texto("Domicilio"), r.texto("Localidad")});
    return filas;
}

std::optional<QString> RazonDeCuit(const QString& cuit) {
    Registros r = gConexion.consultar(QStringLiteral("SELECT Razon FROM EMPRESAS WHERE CUIT = ?"), {cuit});
    // No value means there is no such company; an empty string is a company whose Razon is blank.
    if (r.fin()) return std::nullopt;
    return r.texto("Razon");
}

std::optional<QString> NombreRubro(const QString& codigo) {
    // Codes are compared by the collation, so whatever ESPANOL treats as equal matches, even if
    // the bytes differ.
    Registros r = gConexion.consultar(QStringLiteral("SELECT Nombre FROM RUBROS WHERE Codigo = ? COLLATE ESPANOL"), {codigo});
    if (r.fin()) return std::nullopt;
    return r.texto("Nombre");
}

bool TieneDeclaraciones(const QString& cuit) {
    // One row is enough to answer yes, so LIMIT 1 spares reading the rest.
    return gConexion.consultar(QStringLiteral("SELECT 1 FROM DDJJ WHERE Cuit = ? LIMIT 1"), {cuit}).RecordCount() > 0;
}

bool TienePagos(const QString& cuit) {
    return gConexion.consultar(QStringLiteral("SELECT 1 FROM PAGOS WHERE Cuit = ? LIMIT 1"), {cuit}).RecordCount() > 0;
}

// Does not consult TieneDeclaraciones or TienePagos: a caller that must keep companies with
// declarations or payments has to ask first.
void Eliminar(const QString& cuit) {
    TransaccionGuardia t(gConexion);
    gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS WHERE CUIT = ?"), {cuit});
    gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS_RESPONSABLES WHERE CUIT = ?"), {cuit});
    gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS_SUCURSALES WHERE CUIT = ?"), {cuit});
    t.confirmar();
}

bool EnBlanco(const FilaSucursal& f) {
    // The id is left out on purpose of the test: a stored branch whose cells were all cleared is
    // blank, so Grabar skips it and it is treated as removed.
    return f.sucursal.isEmpty() && f.domicilio.isEmpty() && numeroVacio(f.numero) && f.localidad.isEmpty()
           && f.codPos.isEmpty() && f.telefono.isEmpty();
}

bool Incompleta(const FilaSucursal& f) {
    // Numero, CodPos and Telefono are optional, but filling one of them makes the other three
    // required: a row with just a telephone is incomplete.
    return !EnBlanco(f) && (f.sucursal.isEmpty() || f.domicilio.isEmpty() || f.localidad.isEmpty());
}

bool EnBlanco(const FilaResponsable& f) {
    // tipo does not count, so a row with nothing but a document type chosen is blank and is not
    // saved.
    return f.ayn.isEmpty() && numeroVacio(f.documento) && f.domicilio.isEmpty() && f.localidad.isEmpty();
}

bool Incompleta(const FilaResponsable& f) {
    // Domicilio and Localidad may be empty; a document of "0" counts as missing.
    return !EnBlanco(f) && (f.ayn.isEmpty() || f.tipo.isEmpty() || numeroVacio(f.documento));
}

Grabacion Grabar(const Empresa& e, bool nueva, bool sucursalesCambiadas,
                                                     const QVector<FilaSucursal>& sucursales,
                                                     bool responsablesCambiados,
                                                     const QVector<FilaResponsable>& responsables) {
    Grabacion g;
    // Termina sin grabar: la guardia deshace la transacción al salir.
    auto rechazo = [&g](Grabacion::Resultado r, const QString& mensaje, EstiloMsg estilo) {
        g.resultado = r;
        g.mensaje = mensaje;
        g.estilo = estilo;
        // IDs handed out before the rollback no longer exist, so the window must not receive them.
        g.idsNuevos.clear();
        return g;
    };
    // One slot per received row, blank ones included, so that index i is the same row in both
    // lists.
    g.idsNuevos.fill(0, sucursales.size());
    try {
        // Declared inside the try so that the guard is destroyed, and the work undone, before the
        // catch builds its result.
        TransaccionGuardia transaccion(gConexion);

        // 1. La empresa
        const QVariantList datos{
            e.razon,    e.fantasia,     e.calle,     numeroDe(e.numero),
            e.nroLocal, e.piso,         e.depto,     e.codPos,
            e.localidad, e.provincia,            e.telefono,  e.fax,
            e.rubro,    e.contacto,     e.web,       e.email,
            e.estudio,  e.estDomicilio, e.estCodPos, e.estLocalidad,
            e.estTelefono, e.estEmail};
        // CUIT goes first in the INSERT and last in the UPDATE, with the 22 values of datos in
        // between or before. Their order must match both column lists.
        if (nueva) {
            gConexion.ejecutar(
                QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Fantasia, Calle, Numero, NroLocal, Piso, Depto, "
                               "CodPos, Localidad, Provincia, Telefono, Fax, Rubro, Contacto, Web, Email, Estudio, "
                               "Est_Domicilio, Est_CodPos, Est_Localidad, Est_Telefono, Est_EMail) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{e.cuit} + datos);
        } else {
            gConexion.ejecutar(
                QStringLiteral("UPDATE EMPRESAS SET Razon = ?, Fantasia = ?, Calle = ?, Numero = ?, NroLocal = ?, "
                               "Piso = ?, Depto = ?, CodPos = ?, Localidad = ?, Provincia = ?, Telefono = ?, Fax = ?, "
                               "Rubro = ?, Contacto = ?, Web = ?, Email = ?, Estudio = ?, Est_Domicilio = ?, "
                               "Est_CodPos = ?, Est_Localidad = ?, Est_Telefono = ?, Est_EMail = ? WHERE CUIT = ?"),
                datos + QVariantList{e.cuit});
        }

        // 2. Sucursales: se marcan todas; las que siguen en la grilla se desmarcan
        if (sucursalesCambiadas) {
            // With stored branches 7, 8 and 9 and a grid holding 7, 9 and a new row, the loop
            // leaves just 8 marked, since updates and inserts write Marca 0.
            gConexion.ejecutar(QStringLiteral("UPDATE EMPRESAS_SUCURSALES SET Marca = 1 WHERE CUIT = ?"), {e.cuit});
            for (int i = 0; i < sucursales.size(); ++i) {
                const FilaSucursal& f = sucursales[i];
                if (EnBlanco(f)) continue;
                // Earlier rows may already be written by now; the rollback removes them along with
                // the change to the company.
                if (Incompleta(f))
                    return rechazo(Grabacion::Resultado::SucursalesIncompletas, MsgSucursalesIncompletas,
                                   EstiloMsg::Exclamacion);
                if (numeroVacio(f.id)) {
                    gConexion.ejecutar(
                        QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Numero, CodPos, "
                                       "Localidad, Telefono, Marca) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                        {e.cuit, f.sucursal, f.domicilio, numeroDe(f.numero), f.codPos,
                         f.localidad, f.telefono});
                    // Must be read right after its INSERT, before another one replaces the last
                    // ID.
                    g.idsNuevos[i] = gConexion.ultimoId();
                } else {
                    // The CUIT condition keeps an ID belonging to another company from being
                    // changed.
                    gConexion.ejecutar(
                        QStringLiteral("UPDATE EMPRESAS_SUCURSALES SET Sucursal = ?, Domicilio = ?, Numero = ?, "
                                       "CodPos = ?, Localidad = ?, Telefono = ?, Marca = 0 WHERE ID = ? AND CUIT = ?"),
                        {f.sucursal, f.domicilio, numeroDe(f.numero), f.codPos,
                         f.localidad, f.telefono, numeroDe(f.id), e.cuit});
                }
            }
            // Las que quedaron marcadas se quitaron; no se borran si tienen empleados asignados.
            Registros quitadas = gConexion.consultar(
                QStringLiteral("SELECT ID, Sucursal, Domicilio, Numero, Localidad FROM EMPRESAS_SUCURSALES "
                               "WHERE CUIT = ? AND Marca <> 0 ORDER BY ID"),
                {e.cuit});
            for (; !quitadas.fin(); quitadas.siguiente()) {
                // DDJJ_EMPLEADOS.Sucursal is matched against the branch ID, not against the text
                // of its Sucursal column. One branch with employees rejects the whole save.
                const bool conEmpleados =
                    gConexion.consultar(QStringLiteral("SELECT 1 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Sucursal = ? LIMIT 1"),
                                        {e.cuit, quitadas.entero("ID")})
                        .RecordCount() > 0;
                if (conEmpleados)
                    return rechazo(Grabacion::Resultado::SucursalConEmpleados,
                                   QStringLiteral("Error - No se puede Eliminar la Sucursal ") + quitadas.texto("Sucursal")
                                       + QStringLiteral(" - ") + quitadas.texto("Domicilio") + u' '
                                       + QString::number(quitadas.entero("Numero")) + QStringLiteral(" - ")
                                       + quitadas.texto("Localidad")
                                       + QStringLiteral(".  Tiene Empleados asignados a dicha Sucursal."),
                                   EstiloMsg::Exclamacion);
            }
            // Reached once no marked branch has employees; running it earlier would delete the
            // rows the check has to read.
            gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS_SUCURSALES WHERE CUIT = ? AND Marca <> 0"), {e.cuit});
        }

        // 3. Responsables: se reescriben todos
        if (responsablesCambiados) {
            // FilaResponsable carries no ID, so stored rows cannot be paired with grid rows and
            // are replaced as a whole.
            gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS_RESPONSABLES WHERE CUIT = ?"), {e.cuit});
            for (const FilaResponsable& f : responsables) {
                if (EnBlanco(f)) continue;
                if (Incompleta(f))
                    return rechazo(Grabacion::Resultado::ResponsablesIncompletos, MsgResponsablesIncompletos,
                                   EstiloMsg::Exclamacion);
                const QVariant tipo =
                    gConexion.valor(QStringLiteral("SELECT Codigo FROM Documentos WHERE Nombre = ? COLLATE ESPANOL"), {f.tipo});
                // An unknown type name throws instead of storing a Null code; the catch below
                // turns it into an Error result with this text.
                if (tipo.isNull())
                    throw ErrorSistema(3021, QStringLiteral("No existe el tipo de documento '%1'.").arg(f.tipo));
                gConexion.ejecutar(
                    QStringLiteral("INSERT INTO EMPRESAS_RESPONSABLES (CUIT, AyN, Domicilio, Localidad, TipoDoc, NroDoc) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {e.cuit, f.ayn, f.domicilio, f.localidad, tipo, numeroDe(f.documento)});
            }
        }

        transaccion.confirmar();
    } catch (const ErrorSistema& error) {
        // Covers database errors and failed number conversions alike. Exceptions of other types
        // pass on to the caller.
        return rechazo(Grabacion::Resultado::Error, error.texto(), EstiloMsg::Normal);
    }
    // resultado still has its initial value, Grabado, as just the rejections change it.
    return g;
}

} // namespace RegistroEmpresas
