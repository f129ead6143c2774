/*
 * Converts between report formulas written as Name = value and typed values. leer splits the line,
 * then reads the value as quoted text, integer or amount; escribir produces the same notation. A
 * date is written as quoted text, so leer returns it as text.
 */
#include "platform/InformeFormula.h"

#include <QRegularExpression>

// On failure error is filled and valor is left untouched, but nombre is already set if only the
// value was wrong.
bool InformeFormula::leer(const QString& texto, QString& nombre, InformeValor& valor, QString& error) {
    static const QRegularExpression formula(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(.*?)\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QRegularExpressionMatch m = formula.match(texto);
    if (!m.hasMatch()) {
        error = QStringLiteral("no tiene la forma Nombre = valor");
        return false;
    }
    nombre = m.captured(1);
    const QString v = m.captured(2);
    if (v.startsWith(u'\'')) {
        QString t;
        qsizetype i = 1;
        // A doubled quote stands for one quote and a single one closes the text. In 'a''b', i goes
        // 1, 2, 4, 5 and yields a'b; the check after the loop then requires the closing quote to
        // be the last character.
        for (;; ++i) {
            if (i >= v.size()) {
                error = QStringLiteral("al texto le falta la comilla de cierre");
                return false;
            }
            if (v[i] == u'\'') {
                if (i + 1 < v.size() && v[i + 1] == u'\'') {
                    t += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            t += v[i];
        }
        if (i + 1 != v.size()) {
            error = QStringLiteral("hay algo después de la comilla de cierre del texto");
            return false;
        }
        valor = InformeValor::texto(t);
        return true;
    }
    if (!numero.match(v).hasMatch()) {
        error = v.isEmpty() ? QStringLiteral("le falta el valor")
                            : QStringLiteral("el valor no es un texto entre comillas simples ni un número");
        return false;
    }
    if (!v.contains(u'.')) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // An integer too large for 64 bits is not rejected here but goes on to be tried as an
        // amount.
        if (ok) {
            valor = InformeValor::entero(n);
            return true;
        }
    }
    // Moneda lee la coma decimal; sin separadores de miles, el "." pasa a ",".
    const std::optional<Moneda> importe = Moneda::desdeTexto(QString(v).replace(u'.', u','));
    if (!importe) {
        error = QStringLiteral("el número está fuera del rango admitido");
        return false;
    }
    valor = InformeValor::importe(*importe);
    return true;
}

QString InformeFormula::escribir(const QString& nombre, const InformeValor& valor) {
    QString v;
    if (valor.tipo() == InformeValor::Tipo::Texto || valor.tipo() == InformeValor::Tipo::Fecha ||
        valor.esNulo()) {
        v = valor.formatear();
        v.replace(u'\'', QStringLiteral("''"));
        v = u'\'' + v + u'\'';
    } else {
        // The decimal comma becomes the point leer expects: 12,50 is written as 12.50.
        v = valor.formatear(InformeValor::Formato::Texto).replace(u',', u'.');
    }
    return nombre + QStringLiteral(" = ") + v;
}
