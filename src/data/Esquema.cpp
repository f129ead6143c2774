/*
 * Checks that a database holds the system's tables, strips the ESPANOL collation from stored table
 * and index definitions, and creates partial indexes over DDJJ_EMPLEADOS. The stripping reads all
 * definitions first, then inside one transaction rebuilds each affected table under a temporary
 * name and afterwards recreates the indexes. Index creation tolerates database errors, while the
 * check and the rebuild throw them to the caller.
 */
#include "data/Esquema.h"

#include "data/Conexion.h"
#include "data/ErrorSistema.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <initializer_list>

namespace {

const QRegularExpression& intercalacion() {
    // The leading blanks are part of the match, so "AyN TEXT COLLATE ESPANOL NOT NULL" becomes
    // "AyN TEXT NOT NULL". The word boundary on the unquoted form keeps a longer name such as
    // ESPANOL2 from matching.
    static const QRegularExpression r(QStringLiteral(R"(\s+COLLATE\s+(?:"ESPANOL"|'ESPANOL'|\[ESPANOL\]|`ESPANOL`|ESPANOL\b))"),
                                      QRegularExpression::CaseInsensitiveOption);
    return r;
}

// Encabezado de un CREATE TABLE hasta el paréntesis de las columnas.
const QRegularExpression& encabezadoTabla() {
    static const QRegularExpression r(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:"(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[^\s(]+)\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    return r;
}

QString sinIntercalacion(QString sql) { return sql.remove(intercalacion()); }

// Quotes an identifier for SQL text, where names cannot be bound as parameters; an inner quote is
// doubled, so a"b becomes "a""b".
QString nombreSql(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

struct Objeto {
    QString tipo, nombre, tabla, sql;
};

// Collects everything into a vector so that no read of sqlite_master is open while the schema
// changes. Indexes that SQLite creates for UNIQUE or PRIMARY KEY have null sql and are left out;
// they come back with their table's own definition.
QVector<Objeto> objetos(Conexion& c) {
    QVector<Objeto> v;
    for (Registros r = c.consultar(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                  "WHERE sql IS NOT NULL AND type IN ('table', 'index') ORDER BY rowid"));
         !r.fin(); r.siguiente())
        v.append({r.texto(0), r.texto(1), r.texto(2), r.texto(3)});
    return v;
}

// Creates the table without the collation, copies the rows, drops the old one and renames the
// copy. It needs the caller's transaction: a failure midway would otherwise leave a half-made copy
// or a missing table.
void reconstruirTabla(Conexion& c, const Objeto& t, bool haySecuencias) {
    const QString viejo = nombreSql(t.nombre);
    const QString nueva = nombreSql(t.nombre + QStringLiteral("_sin_intercalacion"));
    QString sql = sinIntercalacion(t.sql);
    const QRegularExpressionMatch m = encabezadoTabla().match(sql);
    if (!m.hasMatch())
        throw ErrorSistema(SQLITE_ERROR, QStringLiteral("No se entiende la definición de la tabla %1.").arg(t.nombre));
    // Only the header changes, so columns and constraints stay as written: CREATE TABLE PAGOS (...
    // becomes CREATE TABLE "PAGOS_sin_intercalacion" (...
    sql.replace(0, m.capturedLength(), QStringLiteral("CREATE TABLE ") + nueva + QStringLiteral(" ("));

    // columnas, y si la clave entera es el rowid (entonces ya viaja con ella)
    QStringList columnas;
    int claves = 0;
    bool claveEntera = false;
    for (Registros r = c.consultar(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {t.nombre}); !r.fin();
         r.siguiente()) {
        columnas << nombreSql(r.texto(0));
        if (r.entero(2) > 0) {
            ++claves;
            claveEntera = r.texto(1).compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    QString lista = columnas.join(QStringLiteral(", "));
    // A sole INTEGER key is an alias of the rowid, and naming both would supply the same value
    // twice. With a text key, or a key of two columns (claves = 2), the rowid is listed explicitly
    // so that rows keep their number and natural order.
    if (!(claves == 1 && claveEntera)) lista = QStringLiteral("rowid, ") + lista;

    c.ejecutar(sql);
    c.ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(nueva, lista, viejo));
    const qint64 antes = c.valor(QStringLiteral("SELECT count(*) FROM ") + viejo).toLongLong();
    const qint64 despues = c.valor(QStringLiteral("SELECT count(*) FROM ") + nueva).toLongLong();
    // The count is compared before the DROP, while the original rows still exist.
    if (antes != despues)
        throw ErrorSistema(SQLITE_ERROR, QStringLiteral("La tabla %1 no se copió entera (%2 de %3 filas).")
                                             .arg(t.nombre)
                                             .arg(despues)
                                             .arg(antes));
    // el contador de la clave automática sigue donde estaba: un ID borrado no vuelve a darse
    QVariant secuencia;
    // Read before the DROP, because SQLite deletes the table's sqlite_sequence row along with the
    // table. Without any AUTOINCREMENT table sqlite_sequence may not exist, and querying it would
    // fail.
    if (haySecuencias)
        secuencia = c.valor(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {t.nombre});
    c.ejecutar(QStringLiteral("DROP TABLE ") + viejo);
    c.ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nueva, viejo));
    if (!secuencia.isNull()) {
        // The copy left its own counter, based on the highest ID inserted. If IDs reached 10 and
        // row 10 was deleted, the copy would count from 9 and hand out 10 again; the saved 10
        // replaces it.
        c.ejecutar(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {t.nombre});
        c.ejecutar(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {t.nombre, secuencia});
    }
}

} // namespace

namespace Esquema {

const QStringList& Tablas() {
    static const QStringList t{"EMPRESAS",    "EMPRESAS_SUCURSALES", "EMPRESAS_RESPONSABLES", "DDJJ",
                               "DDJJ_EMPLEADOS", "EMPLEADOS_FAMILIARES", "PAGOS",                "PARAMETROS",
                               "RPTEMPLEADOS", "RUBROS",              "Provincias",           "Documentos",
                               "Categorias",  "EstadoCivil",         "Familiar"};
    return t;
}

// Compares names in lower case, as SQLite does not distinguish case in table names, and gathers
// all the missing ones so that a single error lists them. Extra tables are accepted.
void Comprobar(Conexion& c, const QString& ruta) {
    QSet<QString> hay;
    for (Registros r = c.consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); !r.fin();
         r.siguiente())
        hay.insert(r.texto(0).toLower());
    QStringList faltan;
    for (const QString& t : Tablas())
        if (!hay.contains(t.toLower())) faltan << t;
    if (faltan.isEmpty()) return;
    throw ErrorSistema(ErrorSistema::BaseAjena,
                       QStringLiteral("El archivo '%1' no es una Base de Datos del Sistema: %2 %3.")
                           .arg(QDir::toNativeSeparators(ruta),
                                faltan.size() == 1 ? QStringLiteral("le falta la tabla") : QStringLiteral("le faltan las tablas"),
                                faltan.join(QStringLiteral(", "))));
}

// Looks at both tables and indexes, since an index can carry the collation even when its table
// does not.
bool TieneIntercalacionGuardada(Conexion& c) {
    for (const Objeto& o : objetos(c))
        if (o.sql.contains(intercalacion())) return true;
    return false;
}

// Works from the list taken at the start, because index definitions vanish from sqlite_master when
// their table is dropped. Tables go first: an index can only be created again once its table has
// its final name.
void QuitarIntercalacionGuardada(Conexion& c) {
    const QVector<Objeto> todos = objetos(c);
    QSet<QString> tablas; // las que se reconstruyen
    for (const Objeto& o : todos)
        if (o.tipo == u"table" && o.sql.contains(intercalacion())) tablas.insert(o.nombre.toLower());
    const bool haySecuencias = std::any_of(todos.begin(), todos.end(), [](const Objeto& o) {
        return o.tipo == u"table" && o.nombre.compare(QStringLiteral("sqlite_sequence"), Qt::CaseInsensitive) == 0;
    });

    TransaccionGuardia transaccion(c);
    for (const Objeto& o : todos)
        if (o.tipo == u"table" && tablas.contains(o.nombre.toLower())) reconstruirTabla(c, o, haySecuencias);
    // los índices de las tablas reconstruidas se fueron con ellas; los demás con la
    // intercalación se rehacen sin ella
    for (const Objeto& o : todos) {
        if (o.tipo != u"index") continue;
        const bool deReconstruida = tablas.contains(o.tabla.toLower());
        if (!deReconstruida && !o.sql.contains(intercalacion())) continue;
        // Only an index whose table was not rebuilt still exists here; dropping one that went with
        // its table would fail.
        if (!deReconstruida) c.ejecutar(QStringLiteral("DROP INDEX ") + nombreSql(o.nombre));
        c.ejecutar(sinIntercalacion(o.sql));
    }
    // Reached only after every table and index is done, so the change is never confirmed in part.
    transaccion.confirmar();
}

namespace {
// Cada índice que no se puede crear queda para otro arranque.
void crearIndices(Conexion& c, std::initializer_list<const char*> sentencias) {
    // Each statement has its own try, so a failed one does not stop those after it; exceptions
    // other than ErrorSistema still get out.
    for (const char* sql : sentencias) {
        try {
            c.ejecutar(QString::fromLatin1(sql));
        } catch (const ErrorSistema&) {
        }
    }
}
} // namespace

void AsegurarIndicesDeAcuerdos(Conexion& c) {
    // una columna que todavía no existe (base anterior a 1.2) deja su índice para otro arranque
    crearIndices(c, {"CREATE INDEX IF NOT EXISTS DDJJ_EMPLEADOS_ACUERDO_NULO ON DDJJ_EMPLEADOS (Acuerdo) "
                     "WHERE Acuerdo IS NULL",
                     "CREATE INDEX IF NOT EXISTS DDJJ_EMPLEADOS_ACUERDO2_NULO ON DDJJ_EMPLEADOS (Acuerdo2) "
                     "WHERE Acuerdo2 IS NULL"});
}

void AsegurarIndicesDelResumen(Conexion& c) {
    // Both indexes store only the rows that meet their condition. SQLite uses such an index only
    // when the query's WHERE implies that condition, so the two must change together. A null
    // QHoras is not in the second one, because NULL <> 200 is not true.
    crearIndices(c, {"CREATE INDEX IF NOT EXISTS DDJJ_EMPLEADOS_INCOMPLETOS ON DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia) "
                     "WHERE TipoDoc = 0 OR NroDoc = 0 OR Sexo IS NULL OR Nacio IS NULL OR Nacio = '' OR EstCivil = 0 "
                     "OR Categoria = 0 OR Ingreso IS NULL OR Ingreso = ''",
                     "CREATE INDEX IF NOT EXISTS DDJJ_EMPLEADOS_JORNADA ON DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia) "
                     "WHERE QHoras <> 200"});
}

} // namespace Esquema
