/*
 * Computes the three contributions of an employee with exact integer arithmetic, under four
 * separate rules. The payroll rule takes hours as typed text and leaves its results empty when the
 * hours are unusable or an amount leaves the currency range; the other rules take integer hours
 * and return plain amounts. Each rule forms its base first, then applies a percentage, and ends in
 * Armar. Nothing is stored between calls.
 */
#include "roll/ReglasAportes.h"

namespace {

constexpr std::int64_t Centesimos = 100; // los factores van en centésimos

// Mayor importe en centavos que cabe en la moneda.
constexpr __int128 MaximoCentavos = Moneda::Maximo / 100;

// importe × numerador / denominador redondeado a centavos (mitades al par), sin valor si el
// resultado sale del rango de la moneda. Para los importes de la nómina, que pueden ser tan
// grandes como los acepte el campo.
std::optional<Moneda> Fraccion(Moneda m, std::int64_t numerador, std::int64_t denominador) {
    // The raw amount has four decimals, so dividing by a further 100 gives centavos. The 128-bit
    // product cannot overflow before the range check.
    const __int128 producto = (__int128)m.crudo() * numerador;
    const __int128 divisor = (__int128)denominador * 100;
    const __int128 absoluto = producto < 0 ? -producto : producto;
    // The truncated quotient must stay below the maximum, not equal it, because the rounding that
    // follows may add one centavo.
    if (absoluto / divisor >= MaximoCentavos) return std::nullopt;
    return Moneda::desdeCentavos(DividirAlPar(producto, divisor));
}

std::optional<Moneda> Sumar(Moneda a, Moneda b) {
    const __int128 suma = (__int128)a.crudo() + b.crudo();
    if (suma > Moneda::Maximo || suma < -(__int128)Moneda::Maximo) return std::nullopt;
    return Moneda::desdeCrudo(static_cast<std::int64_t>(suma));
}

// Los dos Art. 101 son siempre el mismo importe.
ReglasAportes::Aportes Armar(Moneda art100, Moneda art101) {
    return {art100, art101, art101};
}

} // namespace

namespace ReglasAportes {

std::optional<int> HorasDelCampo(const QString& texto) {
    int inicio = 0, fin = static_cast<int>(texto.size());
    while (inicio < fin && texto[inicio] == u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] == u' ')
        --fin;
    // Nine digits at most, so the accumulated number always fits in an int.
    if (fin == inicio || fin - inicio > 9) return std::nullopt;
    int horas = 0;
    for (int i = inicio; i < fin; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        horas = horas * 10 + (c - u'0');
    }
    return horas;
}

std::int64_t FactorNomina(int horas) {
    return DividirAlPar(200 * Centesimos, horas);
}

std::int64_t FactorSueldos(int horas) {
    return DividirAlPar((__int128)horas * Centesimos, 200);
}

Nomina AportesNomina(Moneda haberes, Moneda acuerdo, const QString& textoHoras, bool afiliado) {
    Nomina r;
    r.horas = textoHoras.isEmpty() ? QStringLiteral("200") : textoHoras;
    r.remTotal = Sumar(haberes, acuerdo);
    const std::optional<int> horas = HorasDelCampo(r.horas);
    // Zero hours leave here, before FactorNomina divides by them; the total already computed is
    // still returned.
    if (!r.remTotal || !horas || *horas == 0) return r;

    const Moneda rem = *r.remTotal;
    const std::int64_t factor = FactorNomina(*horas);
    // hasta 128 horas el Art. 100 es el 2 % de la remuneración, sin factor
    const auto art100 = *horas <= 128 ? Fraccion(rem, 2, 100) : Fraccion(rem, 2 * factor, 100 * Centesimos);
    const auto art101 = afiliado ? Fraccion(rem, factor, 100 * Centesimos) : std::optional<Moneda>(Moneda());
    // Both or neither: one amount out of range leaves the employee with no contributions at all.
    if (art100 && art101) r.aportes = Armar(*art100, *art101);
    return r;
}

Sueldos AportesSueldos(Moneda sueldo, Moneda acuerdo, int horas, bool afiliado) {
    const Moneda base = sueldo + acuerdo;
    // This factor grows with the hours, the inverse of the payroll one: on a base of 1.000,00 and
    // 150 hours it is 75, giving 15,00 and 7,50, where AportesNomina uses 133 and gives 26,60 and
    // 13,30.
    const std::int64_t factor = FactorSueldos(horas);
    const Moneda art100 =
        horas > 128 ? base.porFraccion(2 * factor, 100 * Centesimos) : base.porFraccion(2, 100);
    const Moneda art101 = afiliado ? base.porFraccion(factor, 100 * Centesimos) : Moneda();
    return {base, Armar(art100, art101)};
}

Importacion AportesAfip(Moneda sueldo, Moneda imponible, int horas) {
    const Moneda diferencia = sueldo - imponible;
    // Salary 1.200 over taxable 1.000 gives an agreement of 200 and a base of 1.200; salary 900
    // gives 0 and a base of 1.000.
    const Moneda acuerdo = diferencia.esNegativa() ? Moneda() : diferencia;
    const Moneda base = imponible + acuerdo;
    const int porcentaje101 = horas == 100 ? 2 : 1;
    return {acuerdo, base, Armar(base.porFraccion(2, 100), base.porFraccion(porcentaje101, 100))};
}

Importacion AportesPropio(Moneda imponible, Moneda acuerdo1, Moneda acuerdo2, int horas, bool afiliado) {
    const Moneda acuerdo = acuerdo1 + acuerdo2;
    const Moneda base = imponible + acuerdo;
    const int porcentaje101 = horas == 200 ? 1 : 2;
    const Moneda art101 = afiliado ? base.porFraccion(porcentaje101, 100) : Moneda();
    return {acuerdo, base, Armar(base.porFraccion(2, 100), art101)};
}

} // namespace ReglasAportes
