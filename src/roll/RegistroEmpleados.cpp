/*
 * Reads, saves, deletes and searches the employees of one declaration, identified by Cuit, Periodo
 * and Secuencia, together with the relatives of each CUIL. Leer turns a row of DDJJ_EMPLEADOS into
 * an Empleado and Grabar writes that structure back, so both depend on the same conversions
 * between Null, empty text and 0. Relatives hang from the CUIL alone, which means that saving them
 * under one declaration changes what the others show. Grabar checks and writes inside a single
 * transaction and reports failures in its result. The search works in two steps:
 * LeerNominaBuscador loads the whole list once and FiltrarNomina then filters it in memory.
 */
#include "roll/RegistroEmpleados.h"

#include "common/Formatos.h"
#include "common/Mascaras.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Espanol.h"
#include "data/Rutinas.h"
#include "roll/ReglasAportes.h"

#include <algorithm>
#include <numeric>

namespace {

using namespace RegistroEmpleados;

// Columnas de la nómina que se leen de un empleado.
const QString ColumnasEmpleado = QStringLiteral(
    "SELECT Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, Piso, Depto, CodPos, Localidad, Provincia, Telefono, "
    "Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, Sucursal, QHoras, ART100, ART101A, "
    "ART101B, Acuerdo, Acuerdo2 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?");

// Un texto fijo por posición: cada una usa el índice de la clave (Cuit, Periodo, Secuencia, Cuil)
// y lee una sola fila.
QString SentenciaDe(Posicion p) {
    // Anterior sorts downwards so that LIMIT 1 takes the nearest lower CUIL and not the first of
    // the list. With CUILs 10, 20 and 30, standing on 30 gives 20. Anterior, Siguiente and Igual
    // carry a fourth parameter, which Leer has to supply.
    switch (p) {
    case Posicion::Primero: return ColumnasEmpleado + QStringLiteral(" ORDER BY Cuil LIMIT 1");
    case Posicion::Anterior: return ColumnasEmpleado + QStringLiteral(" AND Cuil < ? ORDER BY Cuil DESC LIMIT 1");
    case Posicion::Siguiente: return ColumnasEmpleado + QStringLiteral(" AND Cuil > ? ORDER BY Cuil LIMIT 1");
    case Posicion::Ultimo: return ColumnasEmpleado + QStringLiteral(" ORDER BY Cuil DESC LIMIT 1");
    case Posicion::Igual: return ColumnasEmpleado + QStringLiteral(" AND Cuil = ? LIMIT 1");
    }
    // Reached only with a value outside the enumeration; it behaves as Primero.
    return ColumnasEmpleado + QStringLiteral(" ORDER BY Cuil LIMIT 1");
}

// The order matches the Cuit, Periodo, Secuencia placeholders of the statements here. Whoever
// needs the CUIL as well appends it after these three.
QVariantList Clave(const Declaracion& d) { return {d.cuit, Formatos::fechaBD(d.periodo), d.secuencia}; }

// Null stays apart from code 0: it becomes an empty optional, and the overload below turns that
// back into Null when saving.
std::optional<int> Codigo(const Registros& r, int p) {
    if (r.esNulo(p)) return std::nullopt;
    return static_cast<int>(r.entero(p));
}

QVariant Codigo(const std::optional<int>& c) { return c ? QVariant(*c) : QVariant(); }

// An invalid date is stored as Null, which is how an employee without a leaving date is saved.
QVariant Fecha(const QDate& d) { return d.isValid() ? QVariant(Formatos::fechaBD(d)) : QVariant(); }

// Número de la base como texto; Null da "".
QString TextoNumero(const Registros& r, int p) { return r.esNulo(p) ? QString() : QString::number(r.entero(p)); }

// Valor de un campo de dígitos para la base: vacío es 0.
qint64 NumeroDe(const QString& t, const char* que) {
    // An empty field is stored as 0 and TextoNumero later reads it back as "0", so an empty text
    // does not survive a save and a reload. NumeroVacio treats both forms alike for that reason.
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Text such as "12a" stops the save here instead of being stored as 0. Within Grabar the
    // exception undoes the transaction and its text becomes the message.
    if (!ok)
        throw ErrorSistema(ErrorSistema::Conversion,
                           QStringLiteral("No coinciden los tipos: %1 '%2' no es un número.").arg(QLatin1String(que), t));
    return n;
}

// The table name is joined to the text because SQL placeholders take values, not identifiers; the
// callers pass literals. Column 0 is the code and column 1 the name, in Spanish alphabetical
// order.
Registros Consulta(const char* tabla) {
    return gConexion.consultar(QStringLiteral("SELECT Codigo, Nombre FROM %1 ORDER BY Nombre COLLATE ESPANOL")
                                   .arg(QLatin1String(tabla)));
}

// Código de la tabla de consulta para el nombre elegido en la grilla.
QVariant CodigoPorNombre(const char* tabla, const QString& nombre, const char* que) {
    // The comparison uses the ESPANOL collation, the same one that orders the lists. Null means
    // that no row has that name, and it is raised as an error so that a relative is never stored
    // without its code.
    const QVariant c = gConexion.valor(
        QStringLiteral("SELECT Codigo FROM %1 WHERE Nombre = ? COLLATE ESPANOL").arg(QLatin1String(tabla)), {nombre});
    if (c.isNull())
        throw ErrorSistema(3021, QStringLiteral("No existe %1 '%2'.").arg(QLatin1String(que), nombre));
    return c;
}

} // namespace

namespace RegistroEmpleados {

const QString MsgFamiliaresIncompletos =
    QStringLiteral("Los datos de los Familiares están incompletos.  Por favor, verifique los mismos.");

Registros Provincias() { return Consulta("Provincias"); }
Registros Documentos() { return Consulta("Documentos"); }
Registros Categorias() { return Consulta("Categorias"); }
Registros Familiares() { return Consulta("Familiar"); }
Registros EstadosCiviles() { return Consulta("EstadoCivil"); }

// Returns nothing when the declaration has no employee in that position, for example Siguiente on
// the last one. The CUIL counts only for Anterior, Siguiente and Igual.
std::optional<Empleado> Leer(const Declaracion& d, Posicion p, const QString& cuil) {
    QVariantList parametros = Clave(d);
    if (p == Posicion::Anterior || p == Posicion::Siguiente || p == Posicion::Igual) parametros << cuil;
    const Registros r = gConexion.consultar(SentenciaDe(p), parametros);
    if (r.fin()) return std::nullopt;
    Empleado e;
    // Columns are read by position, so these lines must follow the order of ColumnasEmpleado
    // exactly. A column added or moved there without doing the same here shifts all the fields
    // after it.
    int i = 0;
    e.cuil = r.texto(i++);
    e.ayn = r.texto(i++);
    e.tipoDoc = Codigo(r, i++);
    e.nroDoc = TextoNumero(r, i++);
    e.sexo = Codigo(r, i++);
    e.calle = r.texto(i++);
    e.numero = TextoNumero(r, i++);
    e.piso = r.texto(i++);
    e.depto = r.texto(i++);
    e.codPos = r.texto(i++);
    e.localidad = r.texto(i++);
    e.provincia = Codigo(r, i++);
    e.telefono = r.texto(i++);
    e.nacio = r.fecha(i++);
    e.estCivil = Codigo(r, i++);
    e.afiliado = r.logico(i++);
    e.sueldo = r.moneda(i++);
    e.imponible = r.moneda(i++);
    e.categoria = Codigo(r, i++);
    e.ingreso = r.fecha(i++);
    e.egreso = r.fecha(i++);
    e.sucursal = static_cast<qint32>(r.entero(i++));
    e.qhoras = TextoNumero(r, i++);
    e.art100 = r.moneda(i++);
    e.art101A = r.moneda(i++);
    e.art101B = r.moneda(i++);
    // Two statements, because two i++ in one addition would have no defined order. Both agreement
    // columns are shown as one amount: Acuerdo 100 and Acuerdo2 50 give 150.
    const Moneda acuerdo = r.moneda(i++);
    e.acuerdo = acuerdo + r.moneda(i++);
    return e;
}

// Takes no declaration, since relatives are stored per CUIL. They come ordered by relationship
// name and, within each, from youngest to oldest.
QVector<Familiar> LeerFamiliares(const QString& cuil) {
    // uniones externas: una fila con un código sin nombre en su tabla también se ve (y se conserva)
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT F.Familiar, P.Nombre AS Nombre_FAM, F.TipoDoc, D.Nombre AS Nombre_DOC, F.NroDoc, F.AyN, "
                       "F.Sexo, F.Nacio FROM EMPLEADOS_FAMILIARES AS F "
                       "LEFT JOIN Familiar AS P ON F.Familiar = P.Codigo "
                       "LEFT JOIN Documentos AS D ON F.TipoDoc = D.Codigo "
                       "WHERE F.CUIL = ? ORDER BY P.Nombre COLLATE ESPANOL, F.Nacio DESC"),
        {cuil});
    QVector<Familiar> filas;
    filas.reserve(r.RecordCount());
    for (; !r.fin(); r.siguiente()) {
        Familiar f;
        f.codFamiliar = static_cast<int>(r.entero(0));
        f.familiar = r.texto(1);
        f.codTipo = static_cast<int>(r.entero(2));
        f.tipo = r.texto(3);
        f.nroDoc = TextoNumero(r, 4);
        f.ayn = r.texto(5);
        // These two texts are also what Grabar compares when it writes the column back, so they
        // must change together.
        f.sexo = r.entero(6) == 0 ? QStringLiteral("Fem.") : QStringLiteral("Masc.");
        f.nacio = r.fecha(7);
        filas.append(f);
    }
    return filas;
}

bool TieneFamiliares(const QString& cuil) {
    return !gConexion.valor(QStringLiteral("SELECT 1 FROM EMPLEADOS_FAMILIARES WHERE CUIL = ? LIMIT 1"), {cuil}).isNull();
}

// Builds the branch label, such as "3 - Mitre 120 - Rosario", or returns nothing if that ID does
// not belong to the CUIT. A street number of 0 is left out: "3 - Mitre - Rosario". With conBlanco
// its separating space remains, giving two spaces before the second dash.
std::optional<QString> TextoSucursal(const QString& cuit, qint32 id, bool conBlanco) {
    const Registros r = gConexion.consultar(
        QStringLiteral("SELECT Sucursal, Domicilio, Numero, Localidad FROM EMPRESAS_SUCURSALES WHERE ID = ? AND CUIT = ?"),
        {id, cuit});
    if (r.fin()) return std::nullopt;
    QString t = r.texto("Sucursal") + QStringLiteral(" - ") + r.texto("Domicilio");
    const qint64 numero = r.entero("Numero");
    if (numero != 0)
        t += u' ' + QString::number(numero);
    else if (conBlanco)
        t += u' ';
    return t + QStringLiteral(" - ") + r.texto("Localidad");
}

bool TieneSucursales(const QString& cuit) {
    return !gConexion.valor(QStringLiteral("SELECT 1 FROM EMPRESAS_SUCURSALES WHERE CUIT = ? LIMIT 1"), {cuit}).isNull();
}

bool CuilExistente(const Declaracion& d, const QString& cuil) {
    return !gConexion
                .valor(QStringLiteral("SELECT 1 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? "
                                      "AND Cuil = ? LIMIT 1"),
                       Clave(d) << cuil)
                .isNull();
}

// Removes the employee from this declaration only. The relatives stay in EMPLEADOS_FAMILIARES,
// where other declarations with the same CUIL still find them.
void Eliminar(const Declaracion& d, const QString& cuil) {
    gConexion.ejecutar(
        QStringLiteral("DELETE FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?"),
        Clave(d) << cuil);
}

namespace {
// "", "0" and "000" count as empty. "12a" also converts to 0, but ok is false, so it counts as
// content and is not silently dropped.
bool NumeroVacio(const QString& t) {
    if (t.isEmpty()) return true;
    bool ok = false;
    return t.toLongLong(&ok) == 0 && ok;
}
// The code counts as well as the name, because the outer join in LeerFamiliares can return a code
// whose name is missing from its table.
bool ConParentesco(const Familiar& f) { return !f.familiar.isEmpty() || f.codFamiliar != 0; }
bool ConTipo(const Familiar& f) { return !f.tipo.isEmpty() || f.codTipo != 0; }
} // namespace

// Document type and sex are not looked at: a row holding only those two is still blank, and Grabar
// skips it without a warning.
bool EnBlanco(const Familiar& f) {
    return !ConParentesco(f) && f.ayn.isEmpty() && !f.nacio.isValid() && NumeroVacio(f.nroDoc);
}

// The document number is the one field that may be missing. A row with just a name is incomplete;
// one with everything except the number is accepted.
bool Incompleta(const Familiar& f) {
    return !EnBlanco(f) && (!ConParentesco(f) || !ConTipo(f) || f.ayn.isEmpty() || f.sexo.isEmpty() || !f.nacio.isValid());
}

// Inserts or updates the employee and replaces the relatives, all or nothing. An ErrorSistema does
// not leave this function: it comes back as a result with its message. When nothing fails, g keeps
// its initial values.
Grabacion Grabar(const Declaracion& d, const Empleado& e, bool nuevo, const QVector<Familiar>& familiares) {
    Grabacion g;
    try {
        // Declared inside the try so that it is destroyed, undoing whatever was not confirmed,
        // before the catch prepares the answer.
        TransaccionGuardia transaccion(gConexion);

        // 1. El empleado
        const std::optional<int> horas = ReglasAportes::HorasDelCampo(e.qhoras);
        if (!horas)
            throw ErrorSistema(ErrorSistema::Conversion,
                               QStringLiteral("No coinciden los tipos: las horas '%1' no son un número.").arg(e.qhoras));
        // The salary is worked out again and e.sueldo is ignored, so the stored total always
        // agrees with its parts: 1000 taxable plus 200 of agreement gives 1200.
        const Moneda sueldo = e.imponible + e.acuerdo;
        // The order is that of the columns from AyN to Acuerdo in both statements below. These 26
        // values plus the four of the key fill the 30 placeholders of the INSERT.
        const QVariantList datos{e.ayn,
                                 Codigo(e.tipoDoc),
                                 NumeroDe(e.nroDoc, "el documento"),
                                 Codigo(e.sexo),
                                 e.calle,
                                 NumeroDe(e.numero, "el número de la calle"),
                                 e.piso,
                                 e.depto,
                                 e.codPos,
                                 e.localidad,
                                 Codigo(e.provincia),
                                 e.telefono,
                                 Fecha(e.nacio),
                                 Codigo(e.estCivil),
                                 e.afiliado ? 1 : 0,
                                 sueldo.aVariant(),
                                 e.imponible.aVariant(),
                                 Codigo(e.categoria),
                                 Fecha(e.ingreso),
                                 Fecha(e.egreso),
                                 e.sucursal,
                                 *horas,
                                 e.art100.aVariant(),
                                 e.art101A.aVariant(),
                                 e.art101B.aVariant(),
                                 e.acuerdo.aVariant()};
        // Both branches write Acuerdo2 as 0 because e.acuerdo already includes it. Keeping the old
        // value would make Leer add it again: 150 would come back as 200 if Acuerdo2 were still
        // 50.
        if (nuevo) {
            gConexion.ejecutar(
                QStringLiteral("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, "
                               "Calle, Numero, Piso, Depto, CodPos, Localidad, Provincia, Telefono, Nacio, EstCivil, "
                               "Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, Sucursal, QHoras, ART100, "
                               "ART101A, ART101B, Acuerdo, Acuerdo2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                Clave(d) + QVariantList{e.cuil} + datos);
        } else {
            // Here the data go before the key, following the placeholders. The CUIL appears only
            // in the WHERE, so an update cannot change it.
            gConexion.ejecutar(
                QStringLiteral("UPDATE DDJJ_EMPLEADOS SET AyN = ?, TipoDoc = ?, NroDoc = ?, Sexo = ?, Calle = ?, "
                               "Numero = ?, Piso = ?, Depto = ?, CodPos = ?, Localidad = ?, Provincia = ?, Telefono = ?, "
                               "Nacio = ?, EstCivil = ?, Afiliado = ?, Sueldo = ?, Imponible = ?, Categoria = ?, "
                               "Ingreso = ?, Egreso = ?, Sucursal = ?, QHoras = ?, ART100 = ?, ART101A = ?, ART101B = ?, "
                               "Acuerdo = ?, Acuerdo2 = 0 WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?"),
                datos + Clave(d) + QVariantList{e.cuil});
        }

        // 2. Los familiares del CUIL: se reescriben todos
        gConexion.ejecutar(QStringLiteral("DELETE FROM EMPLEADOS_FAMILIARES WHERE CUIL = ?"), {e.cuil});
        for (const Familiar& f : familiares) {
            if (EnBlanco(f)) continue;
            if (Incompleta(f)) {
                g.resultado = Grabacion::Resultado::FamiliaresIncompletos;
                g.mensaje = MsgFamiliaresIncompletos;
                g.estilo = EstiloMsg::Exclamacion;
                return g; // la guardia deshace lo escrito
            }
            // The name in the grid prevails and is looked up again. The stored code is used only
            // when there is no name, which preserves a relative whose code is missing from the
            // table.
            const QVariant parentesco =
                f.familiar.isEmpty() ? QVariant(f.codFamiliar) : CodigoPorNombre("Familiar", f.familiar, "el parentesco");
            const QVariant tipo =
                f.tipo.isEmpty() ? QVariant(f.codTipo) : CodigoPorNombre("Documentos", f.tipo, "el tipo de documento");
            gConexion.ejecutar(
                QStringLiteral("INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, Sexo, Nacio) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {e.cuil, parentesco, f.ayn, tipo, NumeroDe(f.nroDoc, "el documento del familiar"),
                 f.sexo == QStringLiteral("Fem.") ? 0 : 1, Fecha(f.nacio)});
        }
        transaccion.confirmar();
    } catch (const ErrorSistema& error) {
        g.resultado = Grabacion::Resultado::Error;
        g.mensaje = error.texto();
        g.estilo = EstiloMsg::Normal;
    }
    return g;
}

NominaBuscador LeerNominaBuscador(const Declaracion& d) {
    NominaBuscador n;
    // In the search, affiliation means a nonzero ART101A amount, with Null taken as 0; the
    // Afiliado column is not consulted.
    Cursor c = gConexion.recorrer(QStringLiteral("SELECT Cuil, AyN, coalesce(ART101A, 0) <> 0 FROM DDJJ_EMPLEADOS "
                                                 "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? "
                                                 "ORDER BY AyN COLLATE ESPANOL, Cuil"),
                                  Clave(d));
    for (; !c.fin(); c.siguiente()) n.porNombre.append({c.texto(0), c.texto(1), c.entero(2) != 0});
    n.porCuil.resize(n.porNombre.size());
    // porCuil holds indexes into porNombre, not copies, so porNombre must not be reordered
    // afterwards. If the list by name has CUILs 30, 10 and 20, porCuil ends as 1, 2, 0.
    std::iota(n.porCuil.begin(), n.porCuil.end(), 0);
    std::stable_sort(n.porCuil.begin(), n.porCuil.end(),
                     [&n](int a, int b) { return n.porNombre[a].cuil < n.porNombre[b].cuil; });
    return n;
}

QVector<QStringList> FiltrarNomina(const NominaBuscador& n, const QString& cuilMascara, const QString& nombre,
                                   Afiliacion a) {
    // The empty mask means no filter by CUIL. Anything else must match whole, so a half-typed CUIL
    // finds no complete one.
    const bool porCuil = cuilMascara != Mascaras::CuitVacio;
    const QString patron = u'%' + nombre + u'%';
    const QString si = QStringLiteral("1"), no = QStringLiteral("0");
    QVector<QStringList> filas;
    const auto agregar = [&](const EmpleadoBuscador& e) {
        // The conditions add up: an employee is listed only after passing each one that is active.
        // The name is compared last and may appear anywhere in AyN.
        if (porCuil && e.cuil != cuilMascara) return;
        if (a == Afiliacion::Si && !e.afiliado) return;
        if (a == Afiliacion::No && e.afiliado) return;
        if (!nombre.isEmpty() && !Espanol::parecido(e.ayn, patron)) return;
        filas.append({e.cuil, e.ayn, e.afiliado ? si : no});
    };
    // The order depends on the search: without a name the list goes alphabetically, and with one
    // it goes by CUIL.
    if (nombre.isEmpty()) {
        for (const EmpleadoBuscador& e : n.porNombre) agregar(e);
    } else {
        for (const int i : n.porCuil) agregar(n.porNombre[i]);
    }
    return filas;
}

} // namespace RegistroEmpleados
