#include "data/Espanol.h"

#include <sqlite3.h>

#include <atomic>
#include <vector>

namespace {

// Peso de una unidad UTF-16: minúscula sin acento; la ñ queda entre la n y la o. El ASCII pesa
// hasta 128 y el resto sigue en el orden de su código, sin pasarse de 16 bits (así ningún
// carácter pesa lo mismo que otro distinto ni que un comodín del Like). Es la regla; los
// pesos de uso se toman de las tablas de abajo, que la aplican una sola vez por carácter.
char16_t pesoCalculado(char16_t u) {
    if (u >= 128) {
        if (u == 0x00F1 || u == 0x00D1) return char16_t('n' + 1);
        const QChar c(u);
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        u = (d.isEmpty() ? c : d[0]).toLower().unicode();
        if (u >= 128) return u == 0xFFFF ? u : char16_t(u + 1);
    } else if (u >= 'A' && u <= 'Z') {
        u = char16_t(u + 32);
    }
    return u > 'n' ? char16_t(u + 1) : u;
}

// Latin-1 entero en una tabla fija (las letras de los nombres del país); el resto del plano
// básico se calcula la primera vez que aparece y queda guardado (0 es "todavía no").
struct Pesos {
    char16_t latin1[256];
    Pesos() {
        for (int i = 0; i < 256; ++i) latin1[i] = pesoCalculado(char16_t(i));
    }
};
const Pesos gPesos;
std::atomic<char16_t> gOtros[65536];

inline char16_t peso(char16_t u) {
    if (u < 256) return gPesos.latin1[u];
    char16_t p = gOtros[u].load(std::memory_order_relaxed);
    if (p == 0) {
        p = pesoCalculado(u);
        gOtros[u].store(p, std::memory_order_relaxed);
    }
    return p;
}

// Lee un texto UTF-8 como las unidades UTF-16 que daría QString::fromUtf8, de a una, sin
// convertirlo entero. Ante una secuencia mal formada (o la marca de orden inicial) deja
// `valido` en falso: quien lo usa vuelve entonces a la conversión completa de Qt.
class LectorUtf8 {
public:
    LectorUtf8(const void* p, int n)
        : m_p(static_cast<const unsigned char*>(p)), m_fin(m_p + (n > 0 ? n : 0)) {
        if (m_fin - m_p >= 3 && m_p[0] == 0xEF && m_p[1] == 0xBB && m_p[2] == 0xBF) valido = false;
    }

    // Próxima unidad; falso al terminar el texto (o si es inválido).
    bool siguiente(char16_t& u) {
        if (m_pendiente) {
            u = m_pendiente;
            m_pendiente = 0;
            return true;
        }
        if (m_p == m_fin || !valido) return false;
        const unsigned c = *m_p;
        if (c < 0x80) {
            u = char16_t(c);
            ++m_p;
            return true;
        }
        char32_t cp;
        int largo;
        if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F;
            largo = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F;
            largo = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07;
            largo = 4;
        } else {
            valido = false;
            return false;
        }
        if (m_fin - m_p < largo) {
            valido = false;
            return false;
        }
        for (int i = 1; i < largo; ++i) {
            const unsigned k = m_p[i];
            if ((k & 0xC0) != 0x80) {
                valido = false;
                return false;
            }
            cp = (cp << 6) | (k & 0x3F);
        }
        if ((largo == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (largo == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
            valido = false;
            return false;
        }
        m_p += largo;
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            u = char16_t(0xD800 + (cp >> 10));
            m_pendiente = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            u = char16_t(cp);
        }
        return true;
    }

    bool valido = true;
    const unsigned char* posicion() const { return m_p; }
    // La segunda mitad del último carácter leído, si estaba fuera del plano básico (y la suelta).
    char16_t pendiente() {
        const char16_t u = m_pendiente;
        m_pendiente = 0;
        return u;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_fin;
    char16_t m_pendiente = 0;
};

QString desdeUtf8(const void* p, int n) { return QString::fromUtf8(static_cast<const char*>(p), n); }

// Una unidad UTF-16 del texto en `p` (avanzándolo), con el camino corto de las letras de
// Latin-1 (dos bytes); el resto lo decodifica LectorUtf8. Falso si el texto es inválido.
inline bool unidad(LectorUtf8& l, const unsigned char*& p, const unsigned char* fin, char16_t& u) {
    const unsigned c = *p;
    if (c >= 0xC2 && c <= 0xDF && fin - p >= 2 && (p[1] & 0xC0) == 0x80) {
        u = char16_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        return true;
    }
    l = LectorUtf8(p, int(fin - p));
    if (!l.siguiente(u) || !l.valido) return false;
    p = l.posicion();
    return true;
}

// Compara de a un carácter: corta en la primera diferencia sin convertir el resto. Los tramos
// en ASCII de los dos textos se comparan byte a byte.
int compararUtf8(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    const unsigned char* const finA = a + n1;
    const unsigned char* const finB = b + n2;
    const auto lento = [&] { return Espanol::comparar(desdeUtf8(p1, n1), desdeUtf8(p2, n2)); };
    // la marca de orden al comienzo la quita Qt al convertir: esa comparación es la de Qt
    const auto conMarca = [](const unsigned char* x, int largo) {
        return largo >= 3 && x[0] == 0xEF && x[1] == 0xBB && x[2] == 0xBF;
    };
    if (conMarca(a, n1) || conMarca(b, n2)) return lento();
    LectorUtf8 la(a, 0), lb(b, 0);
    char16_t pendienteA = 0, pendienteB = 0; // segunda mitad de un carácter fuera del plano básico
    for (;;) {
        if (!pendienteA && !pendienteB)
            for (; a < finA && b < finB && (*a | *b) < 0x80; ++a, ++b)
                if (*a != *b) {
                    const char16_t px = gPesos.latin1[*a], py = gPesos.latin1[*b];
                    if (px != py) return px < py ? -1 : 1;
                }
        const bool hayA = pendienteA || a < finA;
        const bool hayB = pendienteB || b < finB;
        if (!hayA || !hayB) return hayA ? 1 : (hayB ? -1 : 0);
        char16_t x, y;
        if (pendienteA) {
            x = pendienteA;
            pendienteA = 0;
        } else {
            if (!unidad(la, a, finA, x)) return lento();
            if (x >= 0xD800 && x <= 0xDBFF) pendienteA = la.pendiente();
        }
        if (pendienteB) {
            y = pendienteB;
            pendienteB = 0;
        } else {
            if (!unidad(lb, b, finB, y)) return lento();
            if (y >= 0xD800 && y <= 0xDBFF) pendienteB = lb.pendiente();
        }
        if (x != y) {
            const char16_t px = peso(x), py = peso(y);
            if (px != py) return px < py ? -1 : 1;
        }
    }
}

// Like sobre pesos: "%" cualquier tramo, "_" un carácter. Sólo se vuelve al último "%", así el
// tiempo es a lo sumo texto × patrón aunque el patrón traiga muchos comodines.
bool coincide(const char16_t* t, qsizetype nt, const char16_t* p, qsizetype np) {
    qsizetype i = 0, j = 0, trasComodin = -1, desde = 0;
    while (i < nt) {
        if (j < np && p[j] == u'%') {
            trasComodin = ++j;
            desde = i;
        } else if (j < np && (p[j] == u'_' || p[j] == t[i])) {
            ++i;
            ++j;
        } else if (trasComodin >= 0) {
            j = trasComodin;
            i = ++desde;
        } else {
            return false;
        }
    }
    while (j < np && p[j] == u'%') ++j;
    return j == np;
}

// Pesos de un texto; los comodines del patrón conservan su propio código.
void pesosDe(const QString& s, bool esPatron, std::vector<char16_t>& salida) {
    salida.clear();
    salida.reserve(size_t(s.size()));
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        salida.push_back(esPatron && (u == u'%' || u == u'_') ? u : peso(u));
    }
}

void pesosDeUtf8(const void* p, int n, bool esPatron, std::vector<char16_t>& salida) {
    salida.clear();
    LectorUtf8 l(p, n);
    char16_t u;
    while (l.siguiente(u)) salida.push_back(esPatron && (u == u'%' || u == u'_') ? u : peso(u));
    if (!l.valido) pesosDe(desdeUtf8(p, n), esPatron, salida);
}

struct Patron {
    std::vector<char16_t> pesos;
};

void borrarPatron(void* p) { delete static_cast<Patron*>(p); }

void funcionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // like(patron, texto[, escape]): el escape no se usa en este sistema
    (void)argc;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // el patrón es el mismo en todas las filas de una consulta: se calcula una vez
    const auto* guardado = static_cast<const Patron*>(sqlite3_get_auxdata(ctx, 0));
    Patron* nuevo = nullptr;
    if (!guardado) {
        nuevo = new Patron;
        pesosDeUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), true, nuevo->pesos);
        guardado = nuevo;
    }
    thread_local std::vector<char16_t> texto;
    pesosDeUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), false, texto);
    const bool si = coincide(texto.data(), qsizetype(texto.size()), guardado->pesos.data(), qsizetype(guardado->pesos.size()));
    if (nuevo) sqlite3_set_auxdata(ctx, 0, nuevo, borrarPatron); // desde aquí `nuevo` es de SQLite
    sqlite3_result_int(ctx, si ? 1 : 0);
}

} // namespace

namespace Espanol {

QString clave(const QString& texto) {
    QString k;
    k.resize(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) k[i] = QChar(peso(texto[i].unicode()));
    return k;
}

int comparar(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        const char16_t px = peso(x), py = peso(y);
        if (px != py) return px < py ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool parecido(const QString& texto, const QString& patron) {
    std::vector<char16_t> t, p;
    pesosDe(texto, false, t);
    pesosDe(patron, true, p);
    return coincide(t.data(), qsizetype(t.size()), p.data(), qsizetype(p.size()));
}

bool registrar(sqlite3* db) {
    if (sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr, compararUtf8) != SQLITE_OK) return false;
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(db, "like", 2, banderas, nullptr, funcionLike, nullptr, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_create_function(db, "like", 3, banderas, nullptr, funcionLike, nullptr, nullptr) == SQLITE_OK;
}

} // namespace Espanol
