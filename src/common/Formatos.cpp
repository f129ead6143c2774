/*
 * Turns amounts, whole numbers, dates and times into fixed-format text, and reads dates back from
 * typed text and from the database. The three amount formats share conComa, which works on the
 * magnitude only, so each caller adds its own minus sign. Invalid dates and times become empty
 * text, and text that cannot be read becomes an invalid date or time, so callers test isValid()
 * instead of catching errors.
 */
#include "common/Formatos.h"

#include <QRegularExpression>

namespace {

// Centavos con separador de miles opcional y coma decimal.
QString conComa(Moneda m, bool separarMiles) {
    // Rounding to cents comes first, so the division by 100 is exact: 1234,5650 is 12345650 raw,
    // rounds to 12345600 and gives 123456 cents, "1.234,56".
    const std::int64_t centavos = m.redondeadaACentavos().crudo() / 100;
    const std::int64_t absoluto = centavos < 0 ? -centavos : centavos;
    QString enteros = QString::number(absoluto / 100);
    if (separarMiles)
        for (int i = enteros.size() - 3; i > 0; i -= 3) enteros.insert(i, u'.');
    return enteros + u',' + QString::number(absoluto % 100).rightJustified(2, u'0');
}

} // namespace

namespace Formatos {

QString pesos(Moneda m) {
    const QString t = QStringLiteral("$ ") + conComa(m, true);
    // The sign comes from the rounded amount: -0,0040 rounds to zero and prints "$ 0,00", without
    // a minus.
    return m.redondeadaACentavos().esNegativa() ? u'-' + t : t;
}

QString miles(Moneda m) {
    const QString t = conComa(m, true);
    return m.redondeadaACentavos().esNegativa() ? u'-' + t : t;
}

QString decimal(Moneda m) {
    const QString t = conComa(m, false);
    return m.redondeadaACentavos().esNegativa() ? u'-' + t : t;
}

QString entero(qint64 n) {
    // el valor absoluto sin signo: también el entero más negativo
    QString t = QString::number(n < 0 ? 0 - quint64(n) : quint64(n));
    for (int i = t.size() - 3; i > 0; i -= 3) t.insert(i, u'.');
    return n < 0 ? u'-' + t : t;
}

QString fecha(const QDate& d) { return d.isValid() ? d.toString(u"dd/MM/yyyy") : QString(); }
QString fechaCorta(const QDate& d) { return d.isValid() ? d.toString(u"dd/MM/yy") : QString(); }
QString periodo(const QDate& d) { return d.isValid() ? d.toString(u"yyyy/MM") : QString(); }
QString hora(const QTime& t) { return t.isValid() ? t.toString(u"HH:mm") : QString(); }

QDate leerFecha(const QString& texto) {
    static const QRegularExpression patron(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = patron.match(texto.trimmed());
    if (!m.hasMatch()) return {};
    // An impossible day such as 31/02/2008 matches the pattern, but QDate makes it an invalid
    // date.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QDate leerFechaTecleada(const QString& texto) {
    static const QRegularExpression patron(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    const auto m = patron.match(texto.trimmed());
    if (!m.hasMatch()) return {};
    const int anio = m.captured(3).size() == 2 ? anioCompleto(m.captured(3).toInt()) : m.captured(3).toInt();
    return QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
}

int anioCompleto(int dosCifras) { return dosCifras < 30 ? 2000 + dosCifras : 1900 + dosCifras; }

QString fechaBD(const QDate& d) { return d.isValid() ? d.toString(u"yyyy-MM-dd") : QString(); }
QString horaBD(const QTime& t) { return t.isValid() ? t.toString(u"HH:mm") : QString(); }

QDate fechaDeBD(const QVariant& v) {
    if (v.isNull()) return {};
    // Only the first ten characters count, so a time stored after the date is ignored.
    return QDate::fromString(v.toString().left(10), u"yyyy-MM-dd");
}

QTime horaDeBD(const QVariant& v) {
    if (v.isNull()) return {};
    const QString t = v.toString();
    // Cutting at five characters drops any seconds: "17:42:10" reads as 17:42.
    return QTime::fromString(t.left(5), u"HH:mm");
}

} // namespace Formatos
