#pragma once
// Importe exacto en pesos con cuatro decimales (como la moneda de la base original).
// Se guarda en la base como entero de diezmilésimos, así las sumas en SQL son exactas.
// No hay constructor desde double a propósito: ningún importe pasa por coma flotante.
// Una cuenta que sale del rango (-922.337.203.685.477,5808 a 922.337.203.685.477,5807) lanza
// ErrorSistema Desbordamiento (6); nunca da la vuelta en silencio.

#include "data/ErrorSistema.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Moneda {
public:
    static constexpr std::int64_t Escala = 10000; // diezmilésimos por peso
    static constexpr std::int64_t Maximo = 922337203685477LL * Escala + 5807; // rango de la moneda

    constexpr Moneda() = default;

    static constexpr Moneda desdeCrudo(std::int64_t diezmilesimos) { return Moneda(diezmilesimos); }
    static constexpr Moneda desdeCentavos(std::int64_t centavos) { return Moneda(multiplicar(centavos, 100)); }
    static constexpr Moneda desdePesos(std::int64_t pesos) { return Moneda(multiplicar(pesos, Escala)); }

    // Lee un importe escrito a la manera argentina: signo opcional, "." entre miles opcional,
    // coma decimal. Más de cuatro decimales se redondean al par. Sin valor si el texto no es
    // un número o sale del rango.
    static std::optional<Moneda> desdeTexto(const QString& texto);

    // Valor leído de la base (entero de diezmilésimos); Null da cero.
    static Moneda desdeVariant(const QVariant& valor);

    constexpr std::int64_t crudo() const { return m_valor; }
    QVariant aVariant() const { return QVariant::fromValue<qlonglong>(m_valor); }

    // Redondeo a centavos con las mitades al centavo par.
    Moneda redondeadaACentavos() const;

    // importe × numerador / denominador, exacto, redondeado a centavos con mitades al par.
    Moneda porFraccion(std::int64_t numerador, std::int64_t denominador) const;

    // importe × numerador / denominador, exacto a cuatro decimales, mitades al par.
    Moneda porFraccionExacta(std::int64_t numerador, std::int64_t denominador) const;

    constexpr bool esCero() const { return m_valor == 0; }
    constexpr bool esNegativa() const { return m_valor < 0; }

    constexpr Moneda operator+(Moneda o) const { return Moneda(sumar(m_valor, o.m_valor)); }
    constexpr Moneda operator-(Moneda o) const { return Moneda(restar(m_valor, o.m_valor)); }
    constexpr Moneda operator-() const { return Moneda(restar(0, m_valor)); }
    constexpr Moneda& operator+=(Moneda o) { m_valor = sumar(m_valor, o.m_valor); return *this; }
    constexpr Moneda& operator-=(Moneda o) { m_valor = restar(m_valor, o.m_valor); return *this; }
    constexpr Moneda operator*(std::int64_t n) const { return Moneda(multiplicar(m_valor, n)); }
    constexpr auto operator<=>(const Moneda&) const = default;

    // Texto con punto decimal y la cantidad de decimales pedida (para fórmulas de informes y
    // archivos): "1234.50".
    QString conPunto(int decimales = 2) const;

    // El error de una cuenta fuera del rango.
    [[noreturn]] static void desborde();

private:
    constexpr explicit Moneda(std::int64_t v) : m_valor(v) {}
    static constexpr std::int64_t sumar(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r)) desborde();
        return r;
    }
    static constexpr std::int64_t restar(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r)) desborde();
        return r;
    }
    static constexpr std::int64_t multiplicar(std::int64_t a, std::int64_t b) {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r)) desborde();
        return r;
    }
    std::int64_t m_valor = 0;
};

// Divide con redondeo de las mitades al par (denominador positivo). Un cociente fuera de 64
// bits es desbordamiento.
std::int64_t DividirAlPar(__int128 numerador, __int128 denominador);

Q_DECLARE_METATYPE(Moneda)
