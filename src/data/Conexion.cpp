/*
 * Opens one SQLite file and runs its statements through a cache of prepared statements keyed by
 * their SQL text. abrir publishes the handle in m_base only after its checks have passed. From
 * then on ejecutar, consultar, valor and recorrer take a statement from sentencia, bind the
 * parameters and step it. The enUso mark keeps two users off the same prepared statement, and
 * cerrar clears the abierta flag that later calls test.
 */
#include "data/Conexion.h"

#include "data/CopiaSeguridad.h"
#include "data/ErrorSistema.h"
#include "data/Espanol.h"
#include "data/Sentencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Sentencias preparadas que la conexión guarda; pasado el límite se sueltan las que no se usan.
constexpr int MaximoSentencias = 256;

// db can be null when SQLite had no memory for the handle, so the text then comes from the code
// alone. The mask keeps the primary code: 526 (SQLITE_CANTOPEN_ISDIR) becomes 14
// (SQLITE_CANTOPEN).
ErrorSistema errorAlAbrir(sqlite3* db, int rc) {
    const char* texto = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return ErrorSistema(rc & 0xff, QString::fromUtf8(texto));
}

ErrorSistema conexionCerrada() {
    return ErrorSistema(ErrorSistema::ConexionCerrada, QStringLiteral("La conexión con la base de datos está cerrada."));
}

// Devuelve la sentencia a la conexión al terminar de usarla, también si algo lanzó.
class Uso {
public:
    explicit Uso(Sentencia& s) : m_s(s) { m_s.enUso = true; }
    // The reset comes before the mark is cleared, so sentencia offers the statement again only
    // once it has been reset.
    ~Uso() {
        m_s.reiniciar();
        m_s.enUso = false;
    }
    Uso(const Uso&) = delete;
    Uso& operator=(const Uso&) = delete;

private:
    Sentencia& m_s;
};

} // namespace

Conexion::~Conexion() { cerrar(); }

bool Conexion::abierta() const { return m_base && m_base->abierta; }

void Conexion::abrir(const QString& ruta, bool crear) {
    // The earlier base is closed first, so a failed opening leaves the object closed and not on
    // the old file.
    cerrar();
    const QFileInfo info(ruta);
    if (!crear && !info.isFile())
        throw ErrorSistema(SQLITE_CANTOPEN, QStringLiteral("No se encuentra el archivo '%1'.").arg(ruta));

    sqlite3* db = nullptr;
    // With NOMUTEX SQLite does not serialize calls on this handle: only one thread at a time may
    // use it.
    const int banderas = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (crear ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &db, banderas, nullptr);
    try {
        if (rc != SQLITE_OK) throw errorAlAbrir(db, rc);
        sqlite3_busy_timeout(db, 5000);
        if (!Espanol::registrar(db))
            throw ErrorSistema(SQLITE_ERROR, QStringLiteral("No se pudo preparar la conexión."));
        // SQLite abre sin leer el archivo: se confirma que es una base de datos
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) throw errorAlAbrir(db, rc);
        // SQLite falls back to read-only when the file refuses writing, even though READWRITE was
        // asked for, so a successful open proves nothing about saving.
        if (!crear && sqlite3_db_readonly(db, "main") == 1)
            throw ErrorSistema(ErrorSistema::SoloLectura,
                               QStringLiteral("La base de datos '%1' es de sólo lectura: el archivo no permite guardar cambios.")
                                   .arg(QDir::toNativeSeparators(ruta)));
        // SQLite creates its journal beside the base, so a writable file in a folder that refuses
        // new files still could not be changed.
        if (!crear && !CopiaSeguridad::CarpetaEscribible(info.absolutePath()))
            throw ErrorSistema(ErrorSistema::SoloLectura,
                               QStringLiteral("La base de datos '%1' es de sólo lectura: su carpeta '%2' no permite escribir.")
                                   .arg(QDir::toNativeSeparators(ruta), QDir::toNativeSeparators(info.absolutePath())));
    } catch (...) {
        // A handle must be closed even when its opening failed; a null one is accepted.
        sqlite3_close_v2(db);
        throw;
    }
    m_base = std::make_shared<BaseAbierta>();
    m_base->db = db;
    m_base->abierta = true;
    m_ruta = info.absoluteFilePath();
}

void Conexion::cerrar() {
    if (!m_base) return;
    // Autocommit off means a transaction is pending. sqlite3_exec reports failure by its return
    // value, so nothing is thrown from here when the destructor is the caller.
    if (m_base->abierta && !sqlite3_get_autocommit(m_base->db))
        sqlite3_exec(m_base->db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_base->abierta = false;
    m_sentencias.clear(); // finaliza las que no tiene tomadas un cursor
    // con cursores vivos SQLite termina de cerrar al finalizarse el último
    sqlite3_close_v2(m_base->db);
    m_base.reset();
}

// The statement comes back not yet marked as in use: the caller must hand it to a Uso or a Cursor,
// or a second request for the same text would share it.
std::shared_ptr<Sentencia> Conexion::sentencia(const QString& sql) {
    if (!abierta()) throw conexionCerrada();
    const auto it = m_sentencias.constFind(sql);
    if (it != m_sentencias.constEnd()) {
        if (!it.value()->enUso) return it.value();
        // The cached one is busy, for example when a loop over a cursor runs its own text again.
        // This extra statement is not stored and dies with its last holder.
        return std::make_shared<Sentencia>(m_base, sql, false);
    }
    // At 256 entries the idle ones are all dropped. Those in use stay, so the table can grow past
    // the limit while they are busy.
    if (m_sentencias.size() >= MaximoSentencias)
        for (auto i = m_sentencias.begin(); i != m_sentencias.end();)
            i = i.value()->enUso ? std::next(i) : m_sentencias.erase(i);
    auto s = std::make_shared<Sentencia>(m_base, sql, true);
    m_sentencias.insert(sql, s);
    return s;
}

int Conexion::ejecutar(const QString& sql, const QVariantList& parametros) {
    const std::shared_ptr<Sentencia> s = sentencia(sql);
    Uso uso(*s);
    s->enlazar(parametros);
    // The difference of running totals gives 0 for a statement that changes nothing, and includes
    // rows changed by triggers. From 1200 to 1203 the result is 3.
    const sqlite3_int64 antes = sqlite3_total_changes64(m_base->db);
    while (s->paso()) {
    }
    return static_cast<int>(sqlite3_total_changes64(m_base->db) - antes);
}

Registros Conexion::consultar(const QString& sql, const QVariantList& parametros) {
    const std::shared_ptr<Sentencia> s = sentencia(sql);
    Uso uso(*s);
    s->enlazar(parametros);
    bool hayFila = s->paso(); // si el esquema cambió, SQLite vuelve a preparar aquí: después las columnas
    // Names are read even without rows, so an empty result still carries its columns.
    QStringList campos = s->nombres();
    const int n = s->columnas();
    QVector<QVector<QVariant>> filas;
    for (; hayFila; hayFila = s->paso()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i) fila[i] = s->valor(i);
        filas.push_back(std::move(fila));
    }
    return Registros(std::move(campos), std::move(filas));
}

Cursor Conexion::recorrer(const QString& sql, const QVariantList& parametros) {
    std::shared_ptr<Sentencia> s = sentencia(sql);
    try {
        s->enlazar(parametros);
    } catch (...) {
        // No Uso here, because the mark must outlast this call. If binding fails no Cursor takes
        // the statement, so it is reset by hand before it is used again.
        s->reiniciar();
        throw;
    }
    return Cursor(std::move(s)); // la toma y avanza a la primera fila
}

QVariant Conexion::valor(const QString& sql, const QVariantList& parametros) {
    const std::shared_ptr<Sentencia> s = sentencia(sql);
    Uso uso(*s);
    s->enlazar(parametros);
    if (!s->paso() || s->columnas() == 0) return QVariant();
    return s->valor(0);
}

qint64 Conexion::ultimoId() {
    if (!abierta()) throw conexionCerrada();
    return sqlite3_last_insert_rowid(m_base->db);
}

bool Conexion::enTransaccion() const { return abierta() && !sqlite3_get_autocommit(m_base->db); }

void Conexion::iniciarTransaccion() { ejecutar(QStringLiteral("BEGIN")); }

// If COMMIT fails as busy the transaction stays open, and TransaccionGuardia will undo it because
// its m_hecho is still false.
void Conexion::confirmar() { ejecutar(QStringLiteral("COMMIT")); }

void Conexion::deshacer() {
    if (!enTransaccion()) return; // también la que SQLite ya deshizo por su cuenta
    try {
        ejecutar(QStringLiteral("ROLLBACK"));
    } catch (const ErrorSistema&) {
    }
}
