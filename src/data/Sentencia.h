#pragma once
// Una sentencia preparada de SQLite: enlaza los parámetros, avanza fila por fila y lee las
// columnas de la fila actual. Es la pieza interna de Conexion (que guarda una por texto),
// Registros y Cursor; las ventanas y las reglas no la usan directamente.
//
// Tipos al enlazar: un QVariant vacío o nulo es Null; Moneda va como entero de diezmilésimos;
// QDate como "2008-05-01" y QTime como "17:42"; bool como 0 o 1; un QString vacío es texto
// vacío (nunca Null); los enteros como enteros y el resto como texto.
// Tipos al leer: entero, real, texto, bytes o un QVariant nulo para Null.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// El manejador abierto de una base, compartido por su conexión y sus sentencias. La conexión
// lo marca cerrado al cerrarse; una sentencia que sobrevive a su conexión ya no se usa.
struct BaseAbierta {
    sqlite3* db = nullptr;
    bool abierta = false;
};

class Sentencia {
public:
    // Prepara el texto (una sola sentencia). Lanza ErrorSistema con el código de SQLite.
    Sentencia(std::shared_ptr<BaseAbierta> base, const QString& sql, bool persistente);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    const QString& sql() const { return m_sql; }

    // Vuelve al principio y enlaza los parámetros, en orden. Lanza si la cantidad no coincide
    // con la de los "?" del texto.
    void enlazar(const QVariantList& parametros);
    // Avanza a la fila siguiente: verdadero si hay una. Lanza ErrorSistema.
    bool paso();
    // Vuelve al principio y suelta los parámetros (no lanza).
    void reiniciar();

    int columnas() const;
    QStringList nombres() const;

    // Columna de la fila actual.
    QVariant valor(int columna) const;
    bool esNulo(int columna) const;
    QString texto(int columna) const;  // Null da ""
    qint64 entero(int columna) const;  // Null da 0
    // El texto tal como lo guarda SQLite (UTF-8), sin copiarlo; Null da una vista vacía. Vale
    // hasta el próximo paso o reinicio.
    QByteArrayView utf8(int columna) const;

    // Marca de la conexión: la sentencia está tomada por un cursor o una ejecución en curso.
    bool enUso = false;

private:
    void controlar(int columna) const;
    [[noreturn]] void fallar(int codigo) const;

    std::shared_ptr<BaseAbierta> m_base;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    int m_columnas = 0; // las de la fila actual: SQLite sólo prepara de nuevo al dar un paso
};
