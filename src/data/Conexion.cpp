#include "data/Conexion.h"

#include "common/Formatos.h"
#include "data/Espanol.h"
#include "data/ErrorSistema.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <sqlite3.h>

namespace {

int contadorConexiones = 0;

ErrorSistema errorDe(const QSqlError& e) {
    bool ok = false;
    int numero = e.nativeErrorCode().toInt(&ok);
    if (!ok || numero == 0) numero = SQLITE_ERROR;
    QString texto = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return ErrorSistema(numero, texto);
}

QVariant paraEnlazar(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<Moneda>()) return QVariant::fromValue<qlonglong>(v.value<Moneda>().crudo());
    if (t == QMetaType::fromType<QDate>()) return Formatos::fechaBD(v.toDate());
    if (t == QMetaType::fromType<QTime>()) return Formatos::horaBD(v.toTime());
    if (t == QMetaType::fromType<bool>()) return v.toBool() ? 1 : 0;
    // un texto vacío se guarda como texto vacío; Null se pide con un QVariant vacío
    if (t == QMetaType::fromType<QString>() && v.toString().isNull()) return QStringLiteral("");
    return v;
}

} // namespace

Conexion::~Conexion() {
    // Al terminar el proceso Qt ya cerró sus conexiones; sólo se suelta el nombre.
    if (abierta()) cerrar();
}

void Conexion::abrir(const QString& ruta, bool crear) {
    cerrar();
    const QFileInfo info(ruta);
    if (!crear && !info.isFile())
        throw ErrorSistema(SQLITE_CANTOPEN, QStringLiteral("No se encuentra el archivo '%1'.").arg(ruta));

    const QString nombre = QStringLiteral("castrovel_%1").arg(++contadorConexiones);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
        url.setQuery(crear ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        bool ok = db.open();
        QSqlError error = db.lastError();
        if (ok) {
            // SQLite abre sin leer el archivo: se confirma que es una base de datos.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                ok = false;
                error = q.lastError();
            }
        }
        if (ok) {
            QVariant h = db.driver()->handle();
            sqlite3* manejador = (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                                     ? *static_cast<sqlite3**>(h.data())
                                     : nullptr;
            if (!manejador || !Espanol::registrar(manejador)) {
                ok = false;
                error = QSqlError(QStringLiteral("No se pudo preparar la conexión."),
                                  QStringLiteral("No se pudo preparar la conexión."),
                                  QSqlError::ConnectionError, QString::number(SQLITE_ERROR));
            }
        }
        if (!ok) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
            throw errorDe(error);
        }
    }
    m_nombre = nombre;
    m_ruta = info.absoluteFilePath();
}

void Conexion::cerrar() {
    if (m_nombre.isEmpty()) return;
    if (m_enTransaccion) deshacer();
    {
        QSqlDatabase db = QSqlDatabase::database(m_nombre, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nombre);
    m_nombre.clear();
}

int Conexion::ejecutar(const QString& sql, const QVariantList& parametros) {
    if (!abierta()) throw ErrorSistema(ErrorSistema::ConexionCerrada, QStringLiteral("La conexión con la base de datos está cerrada."));
    QSqlQuery q(QSqlDatabase::database(m_nombre, false));
    if (!q.prepare(sql)) throw errorDe(q.lastError());
    for (const QVariant& p : parametros) q.addBindValue(paraEnlazar(p));
    if (!q.exec()) throw errorDe(q.lastError());
    return q.numRowsAffected();
}

Registros Conexion::consultar(const QString& sql, const QVariantList& parametros) {
    if (!abierta()) throw ErrorSistema(ErrorSistema::ConexionCerrada, QStringLiteral("La conexión con la base de datos está cerrada."));
    QSqlQuery q(QSqlDatabase::database(m_nombre, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw errorDe(q.lastError());
    for (const QVariant& p : parametros) q.addBindValue(paraEnlazar(p));
    if (!q.exec()) throw errorDe(q.lastError());
    const QSqlRecord r = q.record();
    QStringList campos;
    for (int i = 0; i < r.count(); ++i) campos << r.fieldName(i);
    QVector<QVector<QVariant>> filas;
    while (q.next()) {
        QVector<QVariant> fila(campos.size());
        for (int i = 0; i < campos.size(); ++i) fila[i] = q.value(i);
        filas.push_back(std::move(fila));
    }
    if (q.lastError().isValid()) throw errorDe(q.lastError());
    return Registros(std::move(campos), std::move(filas));
}

QVariant Conexion::valor(const QString& sql, const QVariantList& parametros) {
    Registros r = consultar(sql, parametros);
    if (r.fin() || r.campos().isEmpty()) return QVariant();
    return r.valor(0);
}

qint64 Conexion::ultimoId() { return valor(QStringLiteral("SELECT last_insert_rowid()")).toLongLong(); }

void Conexion::iniciarTransaccion() {
    ejecutar(QStringLiteral("BEGIN"));
    m_enTransaccion = true;
}

void Conexion::confirmar() {
    ejecutar(QStringLiteral("COMMIT"));
    m_enTransaccion = false;
}

void Conexion::deshacer() {
    if (!m_enTransaccion) return;
    m_enTransaccion = false;
    try {
        ejecutar(QStringLiteral("ROLLBACK"));
    } catch (const ErrorSistema&) {
        // una transacción que SQLite ya deshizo por su cuenta
    }
}
