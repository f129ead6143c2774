#include "data/Espanol.h"

#include <sqlite3.h>

namespace {

// Peso de un carácter: minúscula sin acento; la ñ queda entre la n y la o. El ASCII pesa
// hasta 128 y el resto sigue en el orden de su código, sin pasarse de 16 bits (así ningún
// carácter pesa lo mismo que otro distinto ni que un comodín del Like).
inline char16_t peso(QChar c) {
    char16_t u = c.unicode();
    if (u >= 128) {
        if (u == 0x00F1 || u == 0x00D1) return char16_t('n' + 1);
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        u = (d.isEmpty() ? c : d[0]).toLower().unicode();
        if (u >= 128) return u == 0xFFFF ? u : char16_t(u + 1);
    } else if (u >= 'A' && u <= 'Z') {
        u = char16_t(u + 32);
    }
    return u > 'n' ? char16_t(u + 1) : u;
}

int compararUtf8(void*, int n1, const void* p1, int n2, const void* p2) {
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2);
    return Espanol::comparar(a, b);
}

// Like sobre las claves: "%" cualquier tramo, "_" un carácter. Sólo se vuelve al último "%",
// así el tiempo es a lo sumo texto × patrón aunque el patrón traiga muchos comodines.
bool coincide(const QString& t, const QString& p) {
    qsizetype i = 0, j = 0, trasComodin = -1, desde = 0;
    while (i < t.size()) {
        if (j < p.size() && p[j] == u'%') {
            trasComodin = ++j;
            desde = i;
        } else if (j < p.size() && (p[j] == u'_' || p[j] == t[i])) {
            ++i;
            ++j;
        } else if (trasComodin >= 0) {
            j = trasComodin;
            i = ++desde;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == u'%') ++j;
    return j == p.size();
}

void funcionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // like(patron, texto[, escape]): el escape no se usa en este sistema
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const QString patron = QString::fromUtf8(p, sqlite3_value_bytes(argv[0]));
    const QString texto = QString::fromUtf8(t, sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(ctx, Espanol::parecido(texto, patron) ? 1 : 0);
}

} // namespace

namespace Espanol {

QString clave(const QString& texto) {
    QString k;
    k.reserve(texto.size());
    for (const QChar c : texto) k += QChar(peso(c));
    return k;
}

int comparar(const QString& a, const QString& b) {
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        const char16_t x = peso(a[i]), y = peso(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool parecido(const QString& texto, const QString& patron) {
    // los comodines pesan su propio código; se comparan las claves
    QString p;
    p.reserve(patron.size());
    for (const QChar c : patron) p += (c == u'%' || c == u'_') ? c : QChar(peso(c));
    return coincide(clave(texto), p);
}

bool registrar(sqlite3* db) {
    if (sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, compararUtf8) != SQLITE_OK) return false;
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db, "like", 2, banderas, nullptr, funcionLike, nullptr, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function(db, "like", 3, banderas, nullptr, funcionLike, nullptr, nullptr) == SQLITE_OK;
}

} // namespace Espanol
