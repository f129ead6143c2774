#pragma once
// Valor que maneja un informe: una fórmula, una celda de los datos o un cálculo (suma, cuenta,
// número de página). Puede ser nulo, texto, entero, importe exacto (Moneda) o fecha; los
// números nunca pasan por coma flotante.

#include "common/Moneda.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

class InformeValor {
public:
    enum class Tipo { Nulo, Texto, Entero, Importe, Fecha };

    // Formatos argentinos de salida (los mismos del resto del sistema).
    enum class Formato {
        PorOmision, // texto tal cual, entero en dígitos, importe "1.234,50", fecha "DD/MM/YYYY"
        Texto,      // sin formato: el texto, o el número en su forma más corta con coma ("1234,5")
        Pesos,      // "$ 1.234,50"
        Miles,      // "1.234,50"
        Decimal,    // "1234,50"
        Entero,     // "1.234" (redondeado al entero, mitades al par)
        Digitos,    // "1234" (redondeado al entero, sin separador)
        Fecha,      // "DD/MM/YYYY"
        FechaCorta, // "DD/MM/YY"
        Periodo,    // "YYYY/MM"
    };

    InformeValor() = default;
    static InformeValor texto(const QString& t) { return InformeValor(t); }
    static InformeValor entero(qint64 n) { return InformeValor(n); }
    static InformeValor importe(Moneda m) { return InformeValor(m); }
    static InformeValor fecha(const QDate& d) { return d.isValid() ? InformeValor(d) : InformeValor(); }

    Tipo tipo() const { return static_cast<Tipo>(m_v.index()); }
    bool esNulo() const { return tipo() == Tipo::Nulo; }
    bool esNumero() const { return tipo() == Tipo::Entero || tipo() == Tipo::Importe; }

    QString comoTexto() const;  // texto; "" para los demás tipos
    qint64 comoEntero() const;  // entero; 0 para los demás tipos
    Moneda comoImporte() const; // importe, o el entero como importe; 0 para los demás tipos
    QDate comoFecha() const;
    // El valor numérico como entero cuando no tiene decimales (un importe 12,0000 da 12).
    std::optional<qint64> enteroExacto() const;

    // Texto del valor con el formato pedido; un nulo da "". Un formato que no corresponde al
    // tipo (pesos de un texto) deja el valor con su formato por omisión.
    QString formatear(Formato f = Formato::PorOmision) const;

    // Igualdad y orden: números entre sí por su valor, textos sin distinguir mayúsculas ni acentos
    // (orden castellano), fechas por fecha. Nulo es menor que todo; tipos distintos no son iguales.
    int comparar(const InformeValor& otro) const;
    bool operator==(const InformeValor& otro) const { return comparar(otro) == 0; }

    // Suma de dos números (entero + entero da entero; con un importe, importe). Nulo suma cero.
    InformeValor mas(const InformeValor& otro) const;

    // Nombre del formato en los modelos ("pesos", "miles", ...); falso si no existe.
    static bool formatoDeNombre(const QString& nombre, Formato& f);

private:
    explicit InformeValor(const QString& t) : m_v(t) {}
    explicit InformeValor(qint64 n) : m_v(n) {}
    explicit InformeValor(Moneda m) : m_v(m) {}
    explicit InformeValor(const QDate& d) : m_v(d) {}

    std::variant<std::monostate, QString, qint64, Moneda, QDate> m_v;
};
