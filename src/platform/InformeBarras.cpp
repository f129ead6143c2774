/*
 * Turns barcode font text or plain digits into pairs from 0 to 99, and those pairs into the widths
 * of alternating bars and spaces. Both readers clear the output list first; when they return
 * false, its contents must not be used.
 */
#include "platform/InformeBarras.h"

namespace {

// Elementos anchos de cada dígito (1) entre sus cinco.
const char* const Patrones[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

} // namespace

bool InformeBarras::paresDeTextoFuente(const QString& texto, QVector<int>& pares, QString& error) {
    pares.clear();
    if (texto.size() < 2 || !texto.startsWith(u'(') || !texto.endsWith(u')')) {
        error = QStringLiteral("el texto de barras debe empezar con \"(\" y terminar con \")\"");
        return false;
    }
    // Skips both parentheses, so "()" succeeds with no pairs.
    for (qsizetype i = 1; i + 1 < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c >= 48 && c <= 97) {
            pares << int(c - 48);
        } else if (c >= 192 && c <= 241) {
            // Closes the gap between the two code ranges: 192 gives 50 and 241 gives 99.
            pares << int(c - 142);
        } else {
            error = QStringLiteral("el carácter '%1' (posición %2) no es del código de barras")
                        .arg(texto[i])
                        .arg(i + 1);
            return false;
        }
    }
    return true;
}

bool InformeBarras::paresDeDigitos(const QString& digitosOriginal, QVector<int>& pares, QString& error) {
    pares.clear();
    QString d = digitosOriginal.trimmed();
    for (const QChar c : d)
        if (c < u'0' || c > u'9') {
            error = QStringLiteral("el código de barras lleva sólo dígitos ('%1')").arg(digitosOriginal);
            return false;
        }
    // "123" becomes "0123" and yields the pairs 1 and 23.
    if (d.size() % 2) d.prepend(u'0');
    for (qsizetype i = 0; i < d.size(); i += 2)
        pares << (d[i].unicode() - u'0') * 10 + (d[i + 1].unicode() - u'0');
    return true;
}

QVector<double> InformeBarras::elementos(const QVector<int>& pares, double relacion) {
    QVector<double> e{1, 1, 1, 1};
    e.reserve(4 + pares.size() * 10 + 3);
    for (int v : pares) {
        // Needs v between 0 and 99, or the table is read out of bounds. With relacion 3, pair 12
        // gives 3 1 1 3 1 1 1 1 3 3.
        const char* barras = Patrones[v / 10];
        const char* espacios = Patrones[v % 10];
        for (int i = 0; i < 5; ++i) {
            e << (barras[i] == '1' ? relacion : 1.0);
            e << (espacios[i] == '1' ? relacion : 1.0);
        }
    }
    e << relacion << 1 << 1;
    return e;
}

double InformeBarras::modulos(int pares, double relacion, double silencio) {
    // A pair has six narrow and four wide elements. Two pairs with relacion 3 and silencio 10 take
    // 20 + 4 + 36 + 3 + 2 = 65.
    return 2 * silencio + 4 + pares * (6 + 4 * relacion) + relacion + 2;
}
