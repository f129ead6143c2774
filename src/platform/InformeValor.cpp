/*
 * Reads, formats, compares and adds report values, each held in a variant whose active alternative
 * is its type. The como functions return a neutral value when the type differs instead of failing,
 * so formatear, comparar and mas look at the type before they rely on them. Integers stay qint64
 * among themselves and become Moneda when they meet an amount.
 */
#include "platform/InformeValor.h"

#include "common/Formatos.h"
#include "data/Espanol.h"

namespace {

// Forma más corta de un importe con coma decimal: 1234,5; 100; -0,25.
QString corto(Moneda m) {
    QString t = m.conPunto(4);
    // Zeros are cut only behind a decimal point, or "100" would shrink to "1". "1234.5000" becomes
    // "1234.5"; "100.0000" loses its zeros and then the bare point.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.')) t.chop(1);
    }
    t.replace(u'.', u',');
    return t;
}

// Entero redondeado de un importe, mitades al par.
qint64 redondeado(Moneda m) {
    return DividirAlPar(m.crudo(), Moneda::Escala);
}

} // namespace

QString InformeValor::comoTexto() const {
    const QString* t = std::get_if<QString>(&m_v);
    return t ? *t : QString();
}

qint64 InformeValor::comoEntero() const {
    const qint64* n = std::get_if<qint64>(&m_v);
    return n ? *n : 0;
}

Moneda InformeValor::comoImporte() const {
    if (const Moneda* m = std::get_if<Moneda>(&m_v)) return *m;
    if (const qint64* n = std::get_if<qint64>(&m_v)) return Moneda::desdePesos(*n);
    return {};
}

QDate InformeValor::comoFecha() const {
    const QDate* d = std::get_if<QDate>(&m_v);
    return d ? *d : QDate();
}

std::optional<qint64> InformeValor::enteroExacto() const {
    if (const qint64* n = std::get_if<qint64>(&m_v)) return *n;
    // The raw amount is scaled by Escala, so a zero remainder, whatever the sign, means there are
    // no decimals to lose.
    if (const Moneda* m = std::get_if<Moneda>(&m_v))
        if (m->crudo() % Moneda::Escala == 0) return m->crudo() / Moneda::Escala;
    return std::nullopt;
}

QString InformeValor::formatear(Formato f) const {
    switch (tipo()) {
    case Tipo::Nulo:
        return {};
    case Tipo::Texto:
        return comoTexto();
    case Tipo::Fecha: {
        const QDate d = comoFecha();
        if (f == Formato::FechaCorta) return Formatos::fechaCorta(d);
        if (f == Formato::Periodo) return Formatos::periodo(d);
        return Formatos::fecha(d);
    }
    // Only numbers go on to the second switch; the other types have returned by now.
    case Tipo::Entero:
    case Tipo::Importe:
        break;
    }
    const bool esEntero = tipo() == Tipo::Entero;
    const Moneda m = comoImporte();
    switch (f) {
    case Formato::Pesos:
        return Formatos::pesos(m);
    case Formato::Miles:
        return Formatos::miles(m);
    case Formato::Decimal:
        return Formatos::decimal(m);
    case Formato::Entero:
        // An integer is printed from its own qint64; an amount is rounded first, so 2,5 gives 2
        // and 3,5 gives 4.
        return Formatos::entero(esEntero ? comoEntero() : redondeado(m));
    case Formato::Digitos:
        return QString::number(esEntero ? comoEntero() : redondeado(m));
    case Formato::Texto:
        return esEntero ? QString::number(comoEntero()) : corto(m);
    // PorOmision lands here, and so do the date formats when asked of a number.
    default:
        return esEntero ? QString::number(comoEntero()) : Formatos::miles(m);
    }
}

int InformeValor::comparar(const InformeValor& otro) const {
    // A null counts 0 and anything else 1: null against 5 gives 0 - 1 = -1, and two nulls give 0,
    // equal.
    if (esNulo() || otro.esNulo()) return int(!esNulo()) - int(!otro.esNulo());
    if (esNumero() && otro.esNumero()) {
        if (tipo() == Tipo::Entero && otro.tipo() == Tipo::Entero) {
            const qint64 a = comoEntero(), b = otro.comoEntero();
            return a < b ? -1 : (a > b ? 1 : 0);
        }
        const Moneda a = comoImporte(), b = otro.comoImporte();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Types that cannot be compared go by their place in Tipo, which keeps the order consistent:
    // texts before numbers, numbers before dates.
    if (tipo() != otro.tipo()) return tipo() < otro.tipo() ? -1 : 1;
    if (tipo() == Tipo::Texto) return Espanol::comparar(comoTexto(), otro.comoTexto());
    const QDate a = comoFecha(), b = otro.comoFecha();
    return a < b ? -1 : (a > b ? 1 : 0);
}

InformeValor InformeValor::mas(const InformeValor& otro) const {
    // Nulls are passed over, not turned into 0: null + 5 is 5, but null + null stays null, so a
    // total of nothing but nulls is null too.
    if (otro.esNulo() || !otro.esNumero()) return *this;
    if (esNulo() || !esNumero()) return otro;
    if (tipo() == Tipo::Entero && otro.tipo() == Tipo::Entero)
        return entero(comoEntero() + otro.comoEntero());
    return importe(comoImporte() + otro.comoImporte());
}

bool InformeValor::formatoDeNombre(const QString& nombre, Formato& f) {
    static const struct {
        const char* nombre;
        Formato formato;
    } formatos[] = {
        {"texto", Formato::Texto},     {"pesos", Formato::Pesos},           {"miles", Formato::Miles},
        {"decimal", Formato::Decimal}, {"entero", Formato::Entero},         {"digitos", Formato::Digitos},
        {"fecha", Formato::Fecha},     {"fechaCorta", Formato::FechaCorta}, {"periodo", Formato::Periodo},
    };
    // The name must match exactly, case included; without a match f keeps the value it had.
    for (const auto& x : formatos)
        if (nombre == QLatin1String(x.nombre)) {
            f = x.formato;
            return true;
        }
    return false;
}
