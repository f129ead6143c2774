// Importes exactos: lectura con coma decimal, redondeo al centavo par y formatos argentinos.

#include "common/Formatos.h"
#include "common/Moneda.h"
#include "data/ErrorSistema.h"

#include <QTest>

#include <limits>

// Checks exact money arithmetic through parsing, rounding, fractions, range limits and the texts
// made from amounts and dates. Amounts are compared by their raw integer, which counts
// ten-thousandths of a peso, so no check depends on floating point. Qt Test runs each slot that
// has a matching _data slot once per row, handing over the columns by name through QFETCH. No slot
// leaves state for another, so they can run alone or in any order.
class PruebaMoneda : public QObject {
    Q_OBJECT
private slots:
    // Raw values carry four implied decimals: 1234,5 becomes 1234,5 x 10000 = 12345000. Rejected
    // rows hold 0 in crudo only to fill the column, since lectura does not compare it.
    void lectura_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<qlonglong>("crudo");
        QTest::newRow("coma") << "1234,5" << true << 12345000LL;
        QTest::newRow("miles") << "1.234.567,89" << true << 12345678900LL;
        QTest::newRow("sin decimales") << "100" << true << 1000000LL;
        QTest::newRow("negativo") << "-15,25" << true << -152500LL;
        QTest::newRow("espacios") << "  7,1 " << true << 71000LL;
        // 0,00005 is half a raw unit, a tie between 0 and 1, and goes to the even 0. The next row
        // is 1,5 units, a tie between 1 and 2, and goes to 2.
        QTest::newRow("cinco decimales al par") << "0,00005" << true << 0LL;
        QTest::newRow("cinco decimales impar") << "0,00015" << true << 2LL;
        QTest::newRow("siete cifras exactas") << "123456,78" << true << 1234567800LL;
        QTest::newRow("vacio") << "" << false << 0LL;
        QTest::newRow("letras") << "12a" << false << 0LL;
        // The dot only groups thousands, so a group of two digits is rejected instead of being
        // read as 12,34 or as 1234.
        QTest::newRow("punto decimal") << "12.34" << false << 0LL;
        QTest::newRow("dos comas") << "1,2,3" << false << 0LL;
        QTest::newRow("fuera de rango") << "9999999999999999" << false << 0LL;
        // en los bordes del rango de la moneda (no deben dar la vuelta a negativo)
        QTest::newRow("quince cifras fuera de rango") << "999999999999999" << false << 0LL;
        QTest::newRow("máximo") << "922.337.203.685.477,5807" << true << 9223372036854775807LL;
        // One ten-thousandth above the largest raw value, 2^63 - 1. The limit has to be checked
        // with the decimals included, because the same whole part is valid with ,5807.
        QTest::newRow("pasado el máximo") << "922337203685477,5808" << false << 0LL;
        QTest::newRow("pasado el máximo por un peso") << "922337203685478" << false << 0LL;
        // The negative side reaches one unit further than the positive one. The minimum is written
        // as a subtraction because 9223372036854775808 does not fit in a long long literal before
        // the minus sign is applied.
        QTest::newRow("mínimo") << "-922337203685477,5808" << true << (-9223372036854775807LL - 1);
        QTest::newRow("pasado el mínimo") << "-922337203685477,5809" << false << 0LL;
        // una cifra lejana distinta de cero hace que no sea la mitad exacta
        QTest::newRow("casi mitad con resto lejano") << "0,0000500000000000000000000001" << true << 1LL;
        QTest::newRow("mitad con ceros lejanos") << "0,0000500000000000000000000000" << true << 0LL;
    }
    void lectura() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(qlonglong, crudo);
        const auto m = Moneda::desdeTexto(texto);
        QCOMPARE(m.has_value(), valido);
        // An empty optional has no amount to read, so the raw value is compared only for rows
        // expected to parse.
        if (valido) QCOMPARE(m->crudo(), crudo);
    }

    void redondeoAlPar_data() {
        QTest::addColumn<qlonglong>("crudo");
        QTest::addColumn<qlonglong>("centavos");
        QTest::newRow("mitad a par abajo") << 12250LL << 122LL;   // 1,2250 -> 1,22
        QTest::newRow("mitad a par arriba") << 12350LL << 124LL;  // 1,2350 -> 1,24
        // 12251 is 122,51 centavos, past the half, so it goes up to 123 even though 122 is even.
        QTest::newRow("mas de la mitad") << 12251LL << 123LL;
        // Ties look at the even neighbour on the negative side too: -122,5 gives -122, while
        // -122,51 in the next row gives -123.
        QTest::newRow("negativa mitad") << -12250LL << -122LL;
        QTest::newRow("negativa mas") << -12251LL << -123LL;
    }
    void redondeoAlPar() {
        QFETCH(qlonglong, crudo);
        QFETCH(qlonglong, centavos);
        QCOMPARE(Moneda::desdeCrudo(crudo).redondeadaACentavos(), Moneda::desdeCentavos(centavos));
    }

    void porcentajes() {
        // 2 % de 123456,78 = 2469,1356 -> 2469,14 (el cálculo en simple precisión perdía centavos)
        QCOMPARE(Moneda::desdeTexto("123456,78")->porFraccion(2, 100), Moneda::desdeCentavos(246914));
        // 1 % de 10,50 = 0,105 -> 0,10 (mitad al par)
        QCOMPARE(Moneda::desdeTexto("10,50")->porFraccion(1, 100), Moneda::desdeCentavos(10));
        // 1 % de 10,70 = 0,107 -> 0,11
        QCOMPARE(Moneda::desdeTexto("10,70")->porFraccion(1, 100), Moneda::desdeCentavos(11));
        // sumas grandes siguen exactas centavo por centavo
        Moneda total;
        for (int i = 0; i < 20000; ++i) total += Moneda::desdeTexto("131072,01").value();
        QCOMPARE(total, Moneda::desdeCentavos(13107201LL * 20000));
    }

    // En el borde del rango las cuentas lanzan desbordamiento en lugar de dar la vuelta.
    void cuentasEnElBordeDelRango_data() {
        QTest::addColumn<qlonglong>("a");
        QTest::addColumn<qlonglong>("b");
        // '+' and '-' combine both amounts, 'n' negates a and ignores b, '*' multiplies a by b as
        // a plain integer, and 'a' adds b twice with +=.
        QTest::addColumn<char>("operacion");
        QTest::addColumn<bool>("desborda");
        QTest::addColumn<qlonglong>("resultado");
        const qlonglong max = std::numeric_limits<qlonglong>::max(), min = std::numeric_limits<qlonglong>::min();
        QTest::newRow("máximo + 0,0001") << max << 1LL << '+' << true << 0LL;
        QTest::newRow("máximo - 0,0001 + 0,0001") << max - 1 << 1LL << '+' << false << max;
        QTest::newRow("mínimo - 0,0001") << min << 1LL << '-' << true << 0LL;
        QTest::newRow("mínimo + 0,0001 - 0,0001") << min + 1 << 1LL << '-' << false << min;
        // The result would be 2^63, one more than the maximum, so subtracting from zero must
        // overflow just as negating the minimum does in the next row.
        QTest::newRow("0 - mínimo") << 0LL << min << '-' << true << 0LL;
        QTest::newRow("menos el mínimo") << min << 0LL << 'n' << true << 0LL;
        QTest::newRow("menos el máximo") << max << 0LL << 'n' << false << -max;
        // max / 2 + 1 is 2^62, and twice that is 2^63, the smallest product that no longer fits.
        QTest::newRow("por dos") << max / 2 + 1 << 2LL << '*' << true << 0LL;
        // The first += reaches max - 2 and fits; the second would reach max + 1, so the overflow
        // must be caught on an accumulated value.
        QTest::newRow("acumulado") << max - 5 << 3LL << 'a' << true << 0LL;
    }
    void cuentasEnElBordeDelRango() {
        QFETCH(qlonglong, a);
        QFETCH(qlonglong, b);
        QFETCH(char, operacion);
        QFETCH(bool, desborda);
        QFETCH(qlonglong, resultado);
        const Moneda x = Moneda::desdeCrudo(a), y = Moneda::desdeCrudo(b);
        try {
            Moneda r;
            switch (operacion) {
            case '+': r = x + y; break;
            case '-': r = x - y; break;
            case 'n': r = -x; break;
            case '*': r = x * b; break;
            default: r = x; r += y; r += y; break;
            }
            // Reached only when the operation returned normally, so a row that expected an
            // overflow fails here.
            QVERIFY2(!desborda, "debía desbordar");
            QCOMPARE(r.crudo(), resultado);
        } catch (const ErrorSistema& e) {
            // An exception in a row that should fit fails with the error's own text; otherwise the
            // error number must be the overflow one, not just any ErrorSistema.
            QVERIFY2(desborda, qPrintable(e.texto()));
            QCOMPARE(e.numero(), ErrorSistema::Desbordamiento);
        }
        // el texto del máximo es el de la pregunta
        QCOMPARE(Moneda::desdeTexto("922.337.203.685.477,5807")->crudo(), std::numeric_limits<qlonglong>::max());
        // Both texts parse on their own, so the expected exception comes from the addition.
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, *Moneda::desdeTexto("922.337.203.685.477,5807") + *Moneda::desdeTexto("0,0001"));
    }

    void formatos_data() {
        QTest::addColumn<qlonglong>("centavos");
        QTest::addColumn<QString>("pesos");
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("cero") << 0LL << "$ 0,00" << "0,00" << "0,00";
        QTest::newRow("centavos") << 5LL << "$ 0,05" << "0,05" << "0,05";
        QTest::newRow("miles") << 123456LL << "$ 1.234,56" << "1.234,56" << "1234,56";
        QTest::newRow("millones") << 123456789012LL << "$ 1.234.567.890,12" << "1.234.567.890,12" << "1234567890,12";
        // The minus sign goes before the currency symbol, not between it and the digits.
        QTest::newRow("negativo") << -123456LL << "-$ 1.234,56" << "-1.234,56" << "-1234,56";
        QTest::newRow("negativo chico") << -1LL << "-$ 0,01" << "-0,01" << "-0,01";
    }
    void formatos() {
        QFETCH(qlonglong, centavos);
        const Moneda m = Moneda::desdeCentavos(centavos);
        // QTEST compares the result with the current row's value in the named column, so those
        // three columns need no QFETCH.
        QTEST(Formatos::pesos(m), "pesos");
        QTEST(Formatos::miles(m), "miles");
        QTEST(Formatos::decimal(m), "decimal");
    }

    // Formatting applies the same tie rule as rounding: 122,5 centavos prints 1,22. conPunto also
    // rounds, -123,51 to -1.24, and writes a decimal point with no thousands grouping.
    void formatoRedondea() {
        QCOMPARE(Formatos::miles(Moneda::desdeCrudo(12250)), QStringLiteral("1,22"));
        QCOMPARE(Moneda::desdeCrudo(-12351).conPunto(), QStringLiteral("-1.24"));
        QCOMPARE(Moneda::desdeCentavos(123456).conPunto(), QStringLiteral("1234.56"));
    }

    void fechas() {
        const QDate d(2008, 5, 1);
        QCOMPARE(Formatos::fecha(d), QStringLiteral("01/05/2008"));
        QCOMPARE(Formatos::fechaCorta(d), QStringLiteral("01/05/08"));
        QCOMPARE(Formatos::periodo(d), QStringLiteral("2008/05"));
        QCOMPARE(Formatos::hora(QTime(17, 42, 10)), QStringLiteral("17:42"));
        QCOMPARE(Formatos::fechaBD(d), QStringLiteral("2008-05-01"));
        QCOMPARE(Formatos::fechaDeBD(QStringLiteral("2008-05-01")), d);
        QCOMPARE(Formatos::entero(20000), QStringLiteral("20.000"));
        QCOMPARE(Formatos::entero(-1234567), QStringLiteral("-1.234.567"));
        // The magnitude of the minimum does not fit in a qint64, so the digits cannot be obtained
        // by simply negating the number.
        QCOMPARE(Formatos::entero(std::numeric_limits<qint64>::min()), QStringLiteral("-9.223.372.036.854.775.808"));
        // April has 30 days, so the date must come back invalid and not roll over to 1 May. 29
        // February is accepted because 2008 is a leap year.
        QVERIFY(!Formatos::leerFecha(QStringLiteral("31/04/2008")).isValid());
        QCOMPARE(Formatos::leerFecha(QStringLiteral("29/02/2008")), QDate(2008, 2, 29));
    }
};

// Runs the tests without creating an application object, which is enough because nothing here
// needs an event loop.
QTEST_APPLESS_MAIN(PruebaMoneda)
#include "PruebaMoneda.moc"
