/*
 * Does the money arithmetic that needs rounding, and converts amounts from and to text. Values are
 * 64-bit counts of ten-thousandths; products and scaled sums go through 128-bit integers, so the
 * one rounding step, half to even, sees the exact figure. Parsing reports bad or out-of-range text
 * as an empty optional, while arithmetic that leaves the range throws through desborde.
 */
#include "common/Moneda.h"

namespace {

// Floor division leaves a remainder from 0 to den - 1, so one comparison serves both signs. For
// -250 / 100, q = -2 and r = -50 become q = -3 and r = 50; that is a tie and q is odd, so the
// result is -2. den must not be zero.
__int128 DividirAlPar128(__int128 num, __int128 den) {
    if (den < 0) { num = -num; den = -den; }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) { r += den; q -= 1; } // cociente hacia abajo, resto positivo
    const __int128 doble = r * 2;
    if (doble > den || (doble == den && (q % 2 != 0))) q += 1;
    return q;
}

} // namespace

void Moneda::desborde() {
    throw ErrorSistema(ErrorSistema::Desbordamiento, QStringLiteral("Desbordamiento: el importe sale del rango de la moneda."));
}

std::int64_t DividirAlPar(__int128 num, __int128 den) {
    const __int128 q = DividirAlPar128(num, den);
    // The range is checked while the quotient is still 128 bits wide; narrowing first would hide
    // the overflow.
    if (q > (__int128)INT64_MAX || q < (__int128)INT64_MIN) Moneda::desborde();
    return static_cast<std::int64_t>(q);
}

// Splits the text into whole and decimal digits, then scales both into one integer. "1.234,5"
// gives valor 1234, fraccion 5 and escalaFraccion 10, so total is 12345 and the raw result
// 12345000.
std::optional<Moneda> Moneda::desdeTexto(const QString& textoOriginal) {
    const QString texto = textoOriginal.trimmed();
    if (texto.isEmpty()) return std::nullopt;
    int i = 0;
    bool negativo = false;
    if (texto[0] == u'-' || texto[0] == u'+') {
        negativo = texto[0] == u'-';
        i = 1;
    }
    QString enteros, decimales;
    bool enDecimales = false;
    int digitosGrupo = -1; // dígitos desde el último separador de miles; -1 sin separador
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.isDigit() && c.unicode() < 128) {
            if (enDecimales) {
                decimales += c;
            } else {
                enteros += c;
                if (digitosGrupo >= 0) ++digitosGrupo;
            }
        } else if (c == u'.' && !enDecimales) {
            // separador de miles: grupos de tres dígitos
            if (enteros.isEmpty() || (digitosGrupo >= 0 && digitosGrupo != 3)) return std::nullopt;
            // The first group may have at most three digits, which also rejects "1234.5" written
            // with a decimal point.
            if (digitosGrupo < 0 && enteros.size() > 3) return std::nullopt;
            digitosGrupo = 0;
        } else if (c == u',' && !enDecimales) {
            if (digitosGrupo >= 0 && digitosGrupo != 3) return std::nullopt;
            enDecimales = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitosGrupo >= 0 && !enDecimales && digitosGrupo != 3) return std::nullopt;
    if (enteros.isEmpty() && decimales.isEmpty()) return std::nullopt;
    while (enteros.size() > 1 && enteros[0] == u'0') enteros.remove(0, 1);
    // Fifteen digits are as many as the whole part of Maximo has. The limit also keeps total *
    // Escala below 10^38, within 128 bits. Leading zeros are already gone and do not count.
    if (enteros.size() > 15) return std::nullopt;
    __int128 valor = enteros.isEmpty() ? 0 : enteros.toLongLong();
    // decimales: exactos hasta cuatro, el resto se redondea al par; pasadas las 18 cifras sólo
    // cuenta si queda algo distinto de cero (para no tomar por mitad lo que es más)
    __int128 fraccion = 0, escalaFraccion = 1;
    bool resto = false;
    for (const QChar c : decimales) {
        if (escalaFraccion >= (__int128)1000000000000000000LL) {
            resto = resto || c != u'0';
            continue;
        }
        fraccion = fraccion * 10 + (c.unicode() - u'0');
        escalaFraccion *= 10;
    }
    // The extra 1 marks a non-zero tail: 0,00005 is a tie and goes to 0, but with a non-zero digit
    // beyond the eighteenth it rounds up to 0,0001.
    if (resto) {
        fraccion = fraccion * 10 + 1;
        escalaFraccion *= 10;
    }
    const __int128 total = valor * escalaFraccion + fraccion;
    const __int128 crudo = DividirAlPar128(total * Escala, escalaFraccion);
    // el rango de la moneda: hasta Maximo, y uno más del lado negativo
    if (crudo > (__int128)Maximo + (negativo ? 1 : 0)) return std::nullopt;
    return Moneda(static_cast<std::int64_t>(negativo ? -crudo : crudo));
}

Moneda Moneda::desdeVariant(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return Moneda();
    if (valor.metaType() == QMetaType::fromType<Moneda>()) return valor.value<Moneda>();
    // Any other value is taken as a raw count, not as pesos: 15000 means 1,50.
    return Moneda(valor.toLongLong());
}

Moneda Moneda::redondeadaACentavos() const { return Moneda(multiplicar(DividirAlPar(m_valor, 100), 100)); }

Moneda Moneda::porFraccion(std::int64_t numerador, std::int64_t denominador) const {
    // Dividing by denominador * 100 in one go rounds only once; rounding to four decimals and then
    // to cents could turn a near-tie into a tie. 10,00 × 1/3 is 100000 / 300, 333 cents, raw
    // 33300.
    return Moneda(multiplicar(DividirAlPar((__int128)m_valor * numerador, (__int128)denominador * 100), 100));
}

Moneda Moneda::porFraccionExacta(std::int64_t numerador, std::int64_t denominador) const {
    return Moneda(DividirAlPar((__int128)m_valor * numerador, denominador));
}

// Expects decimales from 0 to 4. With 2, raw 12345 is divided by 100 to 123, then split by escala
// 100 into "1.23".
QString Moneda::conPunto(int decimales) const {
    std::int64_t divisor = 1;
    for (int i = decimales; i < 4; ++i) divisor *= 10;
    const std::int64_t v = DividirAlPar(m_valor, divisor);
    const std::int64_t absoluto = v < 0 ? -v : v;
    std::int64_t escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    QString t = QString::number(absoluto / escala);
    if (decimales > 0)
        t += u'.' + QString::number(absoluto % escala).rightJustified(decimales, u'0');
    return v < 0 ? u'-' + t : t;
}
