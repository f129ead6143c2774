#include "data/Espanol.h"

#include <sqlite3.h>

namespace {

// Peso de un carácter: minúscula sin acento; la ñ queda entre la n y la o.
inline char16_t peso(QChar c) {
    const char16_t u = c.unicode();
    if (u < 128) {
        if (u >= 'A' && u <= 'Z') return char16_t((u + 32) * 2);
        return char16_t(u * 2);
    }
    if (u == 0x00F1 || u == 0x00D1) return char16_t('n' * 2 + 1);
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    const QChar base = d.isEmpty() ? c : d[0];
    const char16_t b = base.toLower().unicode();
    if (b < 128) return char16_t(b * 2);
    return char16_t(0x100 + b); // fuera del ASCII: después de las letras, en su orden
}

int compararUtf8(void*, int n1, const void* p1, int n2, const void* p2) {
    const QString a = QString::fromUtf8(static_cast<const char*>(p1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(p2), n2);
    return Espanol::comparar(a, b);
}

bool coincide(const QString& t, int i, const QString& p, int j) {
    while (j < p.size()) {
        const QChar c = p[j];
        if (c == u'%') {
            while (j < p.size() && p[j] == u'%') ++j;
            if (j == p.size()) return true;
            for (int k = i; k <= t.size(); ++k)
                if (coincide(t, k, p, j)) return true;
            return false;
        }
        if (i >= t.size()) return false;
        if (c != u'_' && c != t[i]) return false;
        ++i;
        ++j;
    }
    return i == t.size();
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
    return coincide(clave(texto), 0, p, 0);
}

bool registrar(sqlite3* db) {
    if (sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, compararUtf8) != SQLITE_OK) return false;
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db, "like", 2, banderas, nullptr, funcionLike, nullptr, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function(db, "like", 3, banderas, nullptr, funcionLike, nullptr, nullptr) == SQLITE_OK;
}

} // namespace Espanol
