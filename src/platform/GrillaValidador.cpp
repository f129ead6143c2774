/*
 * Judges the text of a cell while it is still being typed. Invalid refuses the keystroke,
 * Intermediate lets typing go on, and Acceptable means the text already fits the column. The
 * checks run on a copy of the column's type and limits, and admiteInicio reuses them for the first
 * character.
 */
#include "platform/GrillaValidador.h"

#include <QRegularExpression>

namespace {

GrillaModelo::Columna sinDatos(const GrillaModelo::Columna& c) {
    GrillaModelo::Columna copia;
    copia.tipo = c.tipo;
    copia.largoMaximo = c.largoMaximo;
    copia.minimo = c.minimo;
    copia.maximo = c.maximo;
    copia.minimoDecimal = c.minimoDecimal;
    copia.maximoDecimal = c.maximoDecimal;
    copia.fechaMinima = c.fechaMinima;
    copia.fechaMaxima = c.fechaMaxima;
    copia.formatoFecha = c.formatoFecha;
    return copia;
}

} // namespace

GrillaValidador::GrillaValidador(const GrillaModelo::Columna& columna, QObject* parent)
    : QValidator(parent), m_columna(sinDatos(columna)) {}

QValidator::State GrillaValidador::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    switch (m_columna.tipo) {
    case Grilla::Tipo::Entero: {
        static const QRegularExpression forma(QStringLiteral("^-?[0-9]{0,18}$"));
        if (!forma.match(input).hasMatch()) return Invalid;
        // With a minimum of zero or more, no continuation of a leading minus could reach the
        // range.
        if (input.startsWith(u'-') && m_columna.minimo >= 0) return Invalid;
        if (input.isEmpty()) return Acceptable;
        if (input == QLatin1String("-")) return Intermediate;
        // The pattern allows at most 18 digits, so this conversion cannot overflow qint64.
        const qint64 v = input.toLongLong();
        // más dígitos sólo agrandan el valor absoluto
        if (v >= 0 && v > m_columna.maximo) return Invalid;
        if (v < 0 && v < m_columna.minimo) return Invalid;
        // With limits 10 to 50, "5" is Intermediate because "50" can still follow, while "60" was
        // already refused above.
        return (v < m_columna.minimo || v > m_columna.maximo) ? Intermediate : Acceptable;
    }
    case Grilla::Tipo::Decimal: {
        // Rewrites the caller's text in place; one character replaces another, so the cursor
        // position stays valid.
        input.replace(u'.', u',');
        static const QRegularExpression forma(QStringLiteral("^-?[0-9]{0,15}(,[0-9]{0,2})?$"));
        if (!forma.match(input).hasMatch()) return Invalid;
        if (input.startsWith(u'-') && !m_columna.minimoDecimal.esNegativa()) return Invalid;
        if (input.isEmpty()) return Acceptable;
        const std::optional<Moneda> m = Moneda::desdeTexto(input);
        if (!m) return Intermediate;   // "-", "," o "-,"
        if (!m->esNegativa() && *m > m_columna.maximoDecimal) return Invalid;
        if (m->esNegativa() && *m < m_columna.minimoDecimal) return Invalid;
        return (*m < m_columna.minimoDecimal || *m > m_columna.maximoDecimal) ? Intermediate : Acceptable;
    }
    case Grilla::Tipo::Fecha: {
        static const QRegularExpression forma(
            QStringLiteral("^[0-9]{0,2}(/([0-9]{0,2}(/[0-9]{0,4})?)?)?$"));
        if (!forma.match(input).hasMatch()) return Invalid;
        // Any text of the right shape that is not yet an acceptable date stays Intermediate, so a
        // partial date can be completed.
        return GrillaModelo::validarUsuario(m_columna, input) ? Acceptable : Intermediate;
    }
    default:
        return Acceptable;
    }
}

bool GrillaValidador::admiteInicio(const GrillaModelo::Columna& columna, const QString& texto) {
    if (texto.isEmpty()) return false;
    switch (columna.tipo) {
    case Grilla::Tipo::Entero:
    case Grilla::Tipo::Decimal:
    case Grilla::Tipo::Fecha: {
        GrillaValidador v(columna, nullptr);
        // validate may rewrite its argument, so it gets a copy.
        QString t = texto;
        int pos = t.size();
        return v.validate(t, pos) != Invalid;
    }
    default:
        return texto.at(0).isPrint();
    }
}
