/*
 * Turns a report template into one SELECT and the result into rows of typed values. leer opens a
 * Lectura, looks up the table and its columns in the file's own schema, builds the SQL from those
 * names, binds the filter values converted by paraColumna and passes each returned cell through
 * deBase. File and SQL errors end in falla, and a filter value of the wrong kind throws from
 * paraColumna, so the caller gets the complete rows or an exception. Connection names come from a
 * shared counter, and the query must be destroyed before its Lectura.
 */
#include "platform/InformeDatos.h"

#include "common/Formatos.h"
#include "data/Espanol.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

namespace {

using P = InformePlantilla;

int contador = 0;

[[noreturn]] void falla(const QString& archivo, const QString& detalle) {
    throw ErrorInforme(
        ErrorInforme::DatosIlegibles,
        QStringLiteral("No se pueden leer los datos del informe del archivo '%1': %2").arg(archivo, detalle));
}

// Doubles inner quotes, so a"b becomes "a""b" and a name with spaces or a reserved word remains a
// single identifier.
QString identificador(const QString& n) {
    return u'"' + QString(n).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString operadorSql(P::Operador o) {
    switch (o) {
    case P::Operador::Distinto:
        return QStringLiteral("<>");
    case P::Operador::Menor:
        return QStringLiteral("<");
    case P::Operador::Mayor:
        return QStringLiteral(">");
    case P::Operador::MenorIgual:
        return QStringLiteral("<=");
    case P::Operador::MayorIgual:
        return QStringLiteral(">=");
    // Igual has no case of its own and takes this branch.
    default:
        return QStringLiteral("=");
    }
}

// Valor enlazado para comparar con una columna del tipo dado.
QVariant paraColumna(const InformeValor& v, const P::Columna& c, const QString& origen) {
    // Declared to return a QVariant although it always throws, so that the cases below can reject
    // a value in a single return statement.
    auto tipo = [&](const QString& esperado) -> QVariant {
        throw ErrorInforme(ErrorInforme::TipoFormula,
                           QStringLiteral("El filtro de la columna '%1' espera %2 y %3 no lo es.")
                               .arg(c.nombre, esperado, origen));
    };
    switch (c.tipo) {
    case P::TipoColumna::Texto:
        if (v.tipo() != InformeValor::Tipo::Texto) return tipo(QStringLiteral("un texto"));
        return v.comoTexto();
    case P::TipoColumna::Entero:
        if (!v.enteroExacto()) return tipo(QStringLiteral("un número entero"));
        return QVariant::fromValue<qlonglong>(*v.enteroExacto());
    // Amounts are bound as the raw integer that deBase also reads from the column, so filter and
    // data compare as integers, with no decimal conversion in SQL.
    case P::TipoColumna::Importe:
        if (!v.esNumero()) return tipo(QStringLiteral("un número"));
        return QVariant::fromValue<qlonglong>(v.comoImporte().crudo());
    case P::TipoColumna::Fecha:
        if (v.tipo() == InformeValor::Tipo::Fecha) return Formatos::fechaBD(v.comoFecha());
        // A date may arrive as text, for instance from a formula. It is accepted only if leerFecha
        // can read it, then bound in database form so that it compares with the stored dates.
        if (v.tipo() == InformeValor::Tipo::Texto && Formatos::leerFecha(v.comoTexto()).isValid())
            return Formatos::fechaBD(Formatos::leerFecha(v.comoTexto()));
        return tipo(QStringLiteral("una fecha DD/MM/YYYY"));
    }
    return {};
}

// NULL is tested before the type, because the conversions below would turn it into 0 or an empty
// text and the report could not tell it from real data.
InformeValor deBase(const QVariant& v, P::TipoColumna t) {
    if (v.isNull()) return {};
    switch (t) {
    case P::TipoColumna::Texto:
        return InformeValor::texto(v.toString());
    case P::TipoColumna::Entero:
        return InformeValor::entero(v.toLongLong());
    case P::TipoColumna::Importe:
        return InformeValor::importe(Moneda::desdeCrudo(v.toLongLong()));
    case P::TipoColumna::Fecha:
        return InformeValor::fecha(Formatos::fechaDeBD(v));
    }
    return {};
}

// Conexión de sólo lectura que se cierra al salir del bloque.
class Lectura {
public:
    explicit Lectura(const QString& archivo)
        : m_nombre(QStringLiteral("castrovel_informe_%1").arg(++contador)) {
        const QFileInfo info(archivo);
        if (archivo.isEmpty()) falla(archivo, QStringLiteral("el informe no tiene archivo de datos."));
        if (!info.isFile()) falla(archivo, QStringLiteral("el archivo no existe."));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nombre);
        // SQLite receives the path as a URI. Full encoding keeps characters such as ?, # or % as
        // part of the file name; unencoded, a ? would start the query string and hide mode=ro.
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) falla(archivo, db.lastError().text() + u'.');
        QVariant h = db.driver()->handle();
        // The driver returns its handle inside a QVariant. The type name is checked before the
        // cast, so a handle of another type gives nullptr and is rejected below.
        sqlite3* manejador = (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                                 ? *static_cast<sqlite3**>(h.data())
                                 : nullptr;
        // SQLite keeps collations per connection, so this must run on each new one; otherwise the
        // COLLATE ESPANOL clauses built in leer would fail.
        if (!manejador || !Espanol::registrar(manejador))
            falla(archivo, QStringLiteral("no se pudo preparar la conexión."));
    }
    ~Lectura() {
        {
            // The inner block destroys this handle before removeDatabase runs; Qt warns that a
            // connection is still in use while a QSqlDatabase copy of it exists.
            QSqlDatabase db = QSqlDatabase::database(m_nombre, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nombre);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_nombre, false); }

private:
    QString m_nombre;
};

} // namespace

QVector<InformeDatos::Fila> InformeDatos::leer(const QString& archivo, const InformePlantilla& p,
                                               const QVector<InformeValor>& formulas) {
    QVector<Fila> filas;
    Lectura lectura(archivo);
    // Declared after lectura so that it is destroyed first, both on return and when an exception
    // leaves the function.
    QSqlQuery q(lectura.db());
    q.setForwardOnly(true);

    // La tabla y sus columnas, tal como están en el archivo.
    if (!q.prepare(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND "
                                  "name = ? COLLATE NOCASE")))
        falla(archivo,
              q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
    q.addBindValue(p.tabla);
    if (!q.exec()) falla(archivo, q.lastError().text());
    if (!q.next()) falla(archivo, QStringLiteral("no tiene la tabla '%1'.").arg(p.tabla));
    // The lookup ignores case, so from here on the name is the one stored in the file, not the
    // template's spelling.
    const QString tabla = q.value(0).toString();
    // Kept for the final ORDER BY: the rowid tie-break is added for tables but not for views.
    const bool esTabla = q.value(1).toString() == u"table";
    q.finish();
    QSet<QString> existentes;
    if (!q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)")))
        falla(archivo, q.lastError().text());
    q.addBindValue(tabla);
    if (!q.exec()) falla(archivo, q.lastError().text());
    while (q.next())
        existentes.insert(q.value(0).toString().toLower());
    q.finish();
    // Checked before building the query because SQLite can read an unknown double-quoted name as a
    // string literal, which would fill the column with its own name and raise no error.
    for (const P::Columna& c : p.columnas)
        if (!c.calculada() && !existentes.contains(c.nombre.toLower()))
            falla(archivo, QStringLiteral("la tabla '%1' no tiene la columna '%2'.").arg(tabla, c.nombre));

    // Shared by WHERE and ORDER BY so that texts are filtered and sorted by the same rule.
    auto columnaSql = [&](int i) {
        const P::Columna& c = p.columnas[i];
        return identificador(c.nombre) +
               (c.tipo == P::TipoColumna::Texto ? QStringLiteral(" COLLATE ESPANOL") : QString());
    };
    // Markers are positional, so where and parametros must grow in step: a null filter adds a
    // condition without a marker and therefore no parameter. Calculated columns are selected as
    // NULL to keep result position i equal to column i.
    QStringList select, where, order;
    QVariantList parametros;
    // las calculadas quedan nulas: las llena el armado (InformeComposicion)
    for (int i = 0; i < p.columnas.size(); ++i)
        select << (p.columnas[i].calculada() ? QStringLiteral("NULL") : identificador(p.columnas[i].nombre));
    for (const P::Filtro& f : p.filtros) {
        const P::Columna& c = p.columnas[f.columna];
        if (f.nulo) {
            where << identificador(c.nombre) + (f.operador == P::Operador::Igual
                                                    ? QStringLiteral(" IS NULL")
                                                    : QStringLiteral(" IS NOT NULL"));
            continue;
        }
        const bool deFormula = f.valor.clase == P::Clase::Formula;
        // formulas runs parallel to p.formulas: the same index gives the value here and the name
        // used in the error message.
        const InformeValor v = deFormula ? formulas[f.valor.indice] : f.valor.literal;
        const QString origen = deFormula
                                   ? QStringLiteral("la fórmula '%1'").arg(p.formulas[f.valor.indice].nombre)
                                   : QStringLiteral("el valor del modelo");
        where << columnaSql(f.columna) + u' ' + operadorSql(f.operador) + QStringLiteral(" ?");
        parametros << paraColumna(v, c, origen);
    }
    // Group columns go first so that the rows of a group arrive together. With groups A and B and
    // order C descending, a table is read by A, B, C DESC, rowid.
    for (const P::Grupo& g : p.grupos)
        order << columnaSql(g.columna);
    for (const P::Orden& o : p.orden)
        order << columnaSql(o.columna) + (o.descendente ? QStringLiteral(" DESC") : QString());
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  identificador(tabla);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    // Las filas de igual orden salen en el orden en que se escribieron.
    if (esTabla) sql += order.isEmpty() ? QStringLiteral(" ORDER BY rowid") : QStringLiteral(", rowid");

    if (!q.prepare(sql))
        falla(archivo,
              q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
    for (const QVariant& v : parametros)
        q.addBindValue(v);
    if (!q.exec())
        falla(archivo,
              q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
    const int n = int(p.columnas.size());
    while (q.next()) {
        Fila fila(n);
        for (int i = 0; i < n; ++i)
            fila[i] = deBase(q.value(i), p.columnas[i].tipo);
        filas.push_back(std::move(fila));
    }
    // next() returns false both at the end and on a read error; without this check a failed read
    // would pass for a shorter report.
    if (q.lastError().isValid()) falla(archivo, q.lastError().text());
    q.finish();
    return filas;
}
