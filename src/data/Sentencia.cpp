/*
 * Wraps one SQLite statement from preparation to finalization and turns its failures into
 * ErrorSistema. The order of use is constructor, enlazar, paso until it returns false, and
 * reiniciar before keeping the statement for later; columns are read between one paso and the
 * next. The shared BaseAbierta keeps the handle's record alive for the statement, and its abierta
 * flag stops enlazar and paso once the connection is closed. Values cross in both directions by
 * type: enlazar picks the bind call from the QVariant, and valor picks the QVariant from the
 * column type.
 */
#include "data/Sentencia.h"

#include "common/Formatos.h"
#include "common/Moneda.h"
#include "data/ErrorSistema.h"

#include <sqlite3.h>

namespace {

ErrorSistema errorDe(sqlite3* db, int codigo) {
    // Extended codes keep the primary code in the low byte: 2067 (a UNIQUE violation) & 0xff gives
    // 19, SQLITE_CONSTRAINT. A zero low byte is reported as SQLITE_ERROR.
    const int numero = (codigo & 0xff) != 0 ? (codigo & 0xff) : SQLITE_ERROR;
    const char* texto = db ? sqlite3_errmsg(db) : sqlite3_errstr(codigo);
    return ErrorSistema(numero, QString::fromUtf8(texto ? texto : sqlite3_errstr(codigo)));
}

// Sólo espacios y ";" después de la sentencia.
bool restoVacio(const char* resto) {
    // A comment counts as leftover text: "SELECT 1; -- x" is rejected, "SELECT 1; " is accepted.
    for (; resto && *resto; ++resto)
        if (*resto != ';' && *resto != ' ' && *resto != '\t' && *resto != '\n' && *resto != '\r') return false;
    return true;
}

int enlazarTexto(sqlite3_stmt* s, int i, const QString& t) {
    // un QString nulo también es texto vacío: Null se pide con un QVariant vacío
    static const char16_t vacio[1] = {0};
    // The pointer must not be null, because SQLite binds a null pointer as Null even with length
    // 0.
    const void* datos = t.isNull() ? static_cast<const void*>(vacio) : static_cast<const void*>(t.utf16());
    // The length is in bytes, so three UTF-16 units give 6. SQLITE_TRANSIENT makes SQLite copy the
    // text, which is often a temporary that dies before the first step.
    return sqlite3_bind_text16(s, i, datos, int(t.size() * qsizetype(sizeof(char16_t))), SQLITE_TRANSIENT);
}

int enlazar(sqlite3_stmt* s, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_bind_null(s, i);
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return enlazarTexto(s, i, v.toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::Bool:
        return sqlite3_bind_int(s, i, v.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::QDate:
        return enlazarTexto(s, i, Formatos::fechaBD(v.toDate()));
    case QMetaType::QTime:
        return enlazarTexto(s, i, Formatos::horaBD(v.toTime()));
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(s, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default:
        break;
    }
    // Moneda gets its type id at run time, so it can't be a case label above. It must be caught
    // before the text fallback, or amounts would be stored as text.
    if (v.metaType() == QMetaType::fromType<Moneda>()) return sqlite3_bind_int64(s, i, v.value<Moneda>().crudo());
    return enlazarTexto(s, i, v.toString());
}

} // namespace

Sentencia::Sentencia(std::shared_ptr<BaseAbierta> base, const QString& sql, bool persistente)
    : m_base(std::move(base)), m_sql(sql) {
    // Kept in a variable because resto points into this buffer until restoVacio has read it.
    const QByteArray texto = sql.toUtf8();
    const char* resto = nullptr;
    const int rc = sqlite3_prepare_v3(m_base->db, texto.constData(), int(texto.size()),
                                      persistente ? SQLITE_PREPARE_PERSISTENT : 0, &m_stmt, &resto);
    if (rc != SQLITE_OK) throw errorDe(m_base->db, rc);
    // Text with only spaces or comments prepares without error but yields no statement.
    if (!m_stmt)
        throw ErrorSistema(SQLITE_MISUSE, QStringLiteral("La sentencia está vacía."));
    if (!restoVacio(resto)) {
        // A constructor that throws doesn't run its destructor, so the statement is finalized by
        // hand here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw ErrorSistema(SQLITE_MISUSE, QStringLiteral("Se ejecuta una sola sentencia por vez: '%1'").arg(sql));
    }
    m_columnas = sqlite3_column_count(m_stmt);
}

Sentencia::~Sentencia() {
    // también con la conexión cerrada: SQLite la termina de cerrar con la última sentencia
    if (m_stmt) sqlite3_finalize(m_stmt);
}

void Sentencia::fallar(int codigo) const { throw errorDe(m_base->db, codigo); }

void Sentencia::enlazar(const QVariantList& parametros) {
    if (!m_base->abierta)
        throw ErrorSistema(ErrorSistema::ConexionCerrada, QStringLiteral("La conexión con la base de datos está cerrada."));
    // SQLite refuses to bind on a statement that has been stepped and not reset. Reset keeps the
    // old bindings, but the count check below ensures that each one is overwritten.
    sqlite3_reset(m_stmt);
    const int esperados = sqlite3_bind_parameter_count(m_stmt);
    if (esperados != parametros.size())
        throw ErrorSistema(SQLITE_RANGE, QStringLiteral("La sentencia pide %1 parámetros y recibió %2: '%3'")
                                             .arg(esperados)
                                             .arg(parametros.size())
                                             .arg(m_sql));
    for (int i = 0; i < esperados; ++i) {
        // SQLite numbers parameters from 1, the list from 0. The :: reaches the free function,
        // which the member of the same name hides.
        const int rc = ::enlazar(m_stmt, i + 1, parametros[i]);
        if (rc != SQLITE_OK) fallar(rc);
    }
}

bool Sentencia::paso() {
    if (!m_base->abierta)
        throw ErrorSistema(ErrorSistema::ConexionCerrada, QStringLiteral("La conexión con la base de datos está cerrada."));
    const int rc = sqlite3_step(m_stmt);
    m_columnas = sqlite3_column_count(m_stmt); // el paso pudo preparar de nuevo
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // el código de la sentencia es el del paso; reset devuelve el mismo error
    sqlite3_reset(m_stmt);
    fallar(rc);
}

void Sentencia::reiniciar() {
    if (!m_stmt || !m_base->abierta) return; // con la conexión cerrada sólo queda finalizarla
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// SQLite vuelve a preparar la sentencia si el esquema cambió: las columnas se preguntan cada vez
int Sentencia::columnas() const { return sqlite3_column_count(m_stmt); }

QStringList Sentencia::nombres() const {
    QStringList n;
    const int c = columnas();
    n.reserve(c);
    for (int i = 0; i < c; ++i) n << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
    return n;
}

// Checks only the position; being on a row, after a paso that returned true, is up to the caller.
void Sentencia::controlar(int columna) const {
    if (columna < 0 || columna >= m_columnas)
        throw ErrorSistema(3265, QStringLiteral("No hay campo en la posición %1.").arg(columna));
}

QVariant Sentencia::valor(int c) const {
    controlar(c);
    // The type is asked before reading the value: after a conversion by another column call,
    // SQLite leaves its answer undefined.
    switch (sqlite3_column_type(m_stmt, c)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qlonglong>(sqlite3_column_int64(m_stmt, c));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, c));
    case SQLITE_TEXT:
        return QVariant(texto(c));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, c));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, c)));
    }
    default:
        return QVariant();
    }
}

bool Sentencia::esNulo(int c) const {
    controlar(c);
    return sqlite3_column_type(m_stmt, c) == SQLITE_NULL;
}

QString Sentencia::texto(int c) const {
    controlar(c);
    // The text is requested before the byte count, so the count is that of the UTF-8 form, also
    // when a number was converted. Passing the length keeps embedded zeros.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, c)) : QString();
}

QByteArrayView Sentencia::utf8(int c) const {
    controlar(c);
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt, c)) : QByteArrayView();
}

qint64 Sentencia::entero(int c) const {
    controlar(c);
    return sqlite3_column_int64(m_stmt, c);
}
