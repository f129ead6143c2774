// Reglas de los aportes: la de la nómina, la de la actualización de sueldos y las dos de la
// importación, con importes exactos y redondeo al centavo par.

#include "roll/ReglasAportes.h"

#include <QTest>

using namespace ReglasAportes;

namespace {

// Checks the rules that turn pay, agreed amount, monthly hours and membership into one Art. 100
// contribution and two equal Art. 101 ones. The tests come mostly in pairs: a `_data` slot lists
// amounts as text, and the slot of the same name parses them, calls one rule and compares the
// results to the exact cent. The hours are tested first as field text, then as a factor in
// hundredths, then inside the payroll and salary rules, while the two import rules take hours as a
// number. M needs a well-formed amount, because value() throws on an empty result.
Moneda M(const char* texto) { return Moneda::desdeTexto(QString::fromUtf8(texto)).value(); }

} // namespace

// Qt Test runs the private slots in order, and one ending in `_data` fills the table for the slot
// it is named after, which then runs once per row. The column names and types must match what
// QFETCH asks for, or the test stops when it runs.
class PruebaReglasAportes : public QObject {
    Q_OBJECT
private slots:
    void horasDelCampo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("horas"); // -1: no es un número
        QTest::newRow("lista") << "200" << 200;
        QTest::newRow("blancos alrededor") << " 150 " << 150;
        QTest::newRow("cero a la izquierda") << "0150" << 150;
        QTest::newRow("cero") << "0" << 0;
        QTest::newRow("vacío") << "" << -1;
        QTest::newRow("letras") << "15a" << -1;
        QTest::newRow("decimales") << "150,5" << -1;
        QTest::newRow("signo") << "-5" << -1;
        // This number would still fit a 32-bit int, so the refusal has to come from the text
        // itself and not from an overflow in the conversion.
        QTest::newRow("diez cifras") << "1234567890" << -1;
    }
    void horasDelCampo() {
        QFETCH(QString, texto);
        QFETCH(int, horas);
        const auto leidas = HorasDelCampo(texto);
        // The table can use -1 for "no value" because a signed text is refused, so no accepted
        // text gives a negative. Presence is compared before the value, which keeps an empty
        // result from being dereferenced.
        QCOMPARE(leidas.has_value(), horas >= 0);
        if (leidas) QCOMPARE(*leidas, horas);
    }

    void factores_data() {
        QTest::addColumn<int>("horas");
        // The expected factors are written with LL because a streamed value must have the exact
        // type of its column.
        QTest::addColumn<qlonglong>("nomina");  // 200 / horas, en centésimos
        QTest::addColumn<qlonglong>("sueldos"); // horas / 200, en centésimos
        QTest::newRow("200") << 200 << 100LL << 100LL;
        QTest::newRow("150") << 150 << 133LL << 75LL;
        QTest::newRow("128") << 128 << 156LL << 64LL;
        // 129 / 200 = 0,645 lies exactly between two hundredths and goes to the even 64, where
        // rounding halves upwards would give 65. 131 / 200 = 0,655 goes up to 66, so the pair
        // fixes the direction on both sides.
        QTest::newRow("129: 0,645 al par") << 129 << 155LL << 64LL;
        QTest::newRow("131: 0,655 al par") << 131 << 153LL << 66LL;
        QTest::newRow("103: 0,515 al par") << 103 << 194LL << 52LL;
        QTest::newRow("100") << 100 << 200LL << 50LL;
        QTest::newRow("250") << 250 << 80LL << 125LL;
        QTest::newRow("64: 3,125 al par") << 64 << 312LL << 32LL;
        QTest::newRow("320: 0,625 al par") << 320 << 62LL << 160LL;
    }
    void factores() {
        QFETCH(int, horas);
        QFETCH(qlonglong, nomina);
        QFETCH(qlonglong, sueldos);
        QCOMPARE(FactorNomina(horas), nomina);
        QCOMPARE(FactorSueldos(horas), sueldos);
    }

    void nomina_data() {
        QTest::addColumn<QString>("haberes");
        QTest::addColumn<QString>("acuerdo");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<bool>("afiliado");
        QTest::addColumn<QString>("remTotal");
        QTest::addColumn<QString>("art100");
        QTest::addColumn<QString>("art101"); // cada uno de los dos Art. 101
        // afiliado con 1000,00 de haberes
        QTest::newRow("200 horas") << "1000" << "0" << "200" << true << "1000" << "20" << "10";
        // The factor is rounded before it multiplies: 200 / 150 becomes 1,33, so 2 % of 1000 gives
        // 20 x 1,33 = 26,60 and 1 % gives 13,30. An unrounded factor would give 26,67.
        QTest::newRow("150 horas") << "1000" << "0" << "150" << true << "1000" << "26,60" << "13,30";
        // This row and the next fix the border. Up to 128 hours Art. 100 stays at a plain 2 %,
        // while Art. 101 already takes the factor (10 x 1,56); at 129 both take it, and Art. 100
        // jumps from 20 to 31.
        QTest::newRow("128 horas: Art. 100 sin factor") << "1000" << "0" << "128" << true << "1000" << "20" << "15,60";
        QTest::newRow("129 horas: Art. 100 con factor") << "1000" << "0" << "129" << true << "1000" << "31" << "15,50";
        QTest::newRow("100 horas") << "1000" << "0" << "100" << true << "1000" << "20" << "20";
        // Membership only decides Art. 101, so Art. 100 keeps the same 26,60 as for a member.
        QTest::newRow("no afiliado") << "1000" << "0" << "150" << false << "1000" << "26,60" << "0";
        QTest::newRow("no afiliado 129") << "1000" << "0" << "129" << false << "1000" << "31" << "0";
        QTest::newRow("250 horas: factor 0,80") << "1000" << "0" << "250" << true << "1000" << "16" << "8";
        // mitades de centavo: al centavo par
        QTest::newRow("12,50: 0,125 a 0,12") << "12,50" << "0" << "200" << true << "12,50" << "0,25" << "0,12";
        QTest::newRow("1000,25: 20,005 a 20,00") << "1000,25" << "0" << "200" << true << "1000,25" << "20" << "10";
        QTest::newRow("1000,75: 20,015 a 20,02") << "1000,75" << "0" << "200" << true << "1000,75" << "20,02" << "10,01";
        // la remuneración total es la suma exacta
        QTest::newRow("haberes y acuerdo") << "1234,56" << "100" << "150" << true << "1334,56" << "35,50" << "17,75";
        // 2 % is 2469,1356 and 1 % is 1234,5678; both are rounded once, to the nearest cent.
        QTest::newRow("siete cifras") << "123456,78" << "0" << "200" << true << "123456,78" << "2469,14" << "1234,57";
        QTest::newRow("horas vacías son 200") << "1000" << "0" << "" << true << "1000" << "20" << "10";
    }
    void nomina() {
        QFETCH(QString, haberes);
        QFETCH(QString, acuerdo);
        QFETCH(QString, horas);
        QFETCH(bool, afiliado);
        QFETCH(QString, remTotal);
        QFETCH(QString, art100);
        QFETCH(QString, art101);
        const Nomina n =
            AportesNomina(*Moneda::desdeTexto(haberes), *Moneda::desdeTexto(acuerdo), horas, afiliado);
        // The rule hands back the hours to show: an empty text becomes "200", and other texts
        // return as they were written.
        QCOMPARE(n.horas, horas.isEmpty() ? QStringLiteral("200") : horas);
        QCOMPARE(n.remTotal, Moneda::desdeTexto(remTotal));
        // QVERIFY leaves the test when there are no contributions, so the dereference below is
        // reached only with a value.
        QVERIFY(n.aportes.has_value());
        const Moneda a101 = *Moneda::desdeTexto(art101);
        QCOMPARE(*n.aportes, (Aportes{*Moneda::desdeTexto(art100), a101, a101}));
    }

    // Sin factor no hay aportes: la ventana vacía sus campos; la remuneración total sí se muestra.
    void nominaSinFactor() {
        // Two blanks are not the same as an empty text: they do not become 200 hours, and they
        // come back unchanged. Zero hours is readable as a number but gives no factor, as 200
        // would be divided by it.
        for (const char* horas : {"0", "abc", "150,5", "  "}) {
            const Nomina n = AportesNomina(M("1000"), M("50"), QString::fromUtf8(horas), true);
            QVERIFY2(!n.aportes, horas);
            QCOMPARE(n.remTotal, M("1050"));
            QCOMPARE(n.horas, QString::fromUtf8(horas));
        }
    }

    // Importes tan grandes como los acepta un campo no desbordan: sin valor.
    void nominaFueraDeRango() {
        // Twice the largest amount does not fit, so the total is missing and the contributions
        // that depend on it are missing too.
        const Moneda maximo = Moneda::desdeCrudo(Moneda::Maximo);
        const Nomina suma = AportesNomina(maximo, maximo, QStringLiteral("200"), true);
        QVERIFY(!suma.remTotal);
        QVERIFY(!suma.aportes);
        // la suma cabe, pero cada Art. 101 con una hora es el doble de la remuneración
        const Nomina aporte = AportesNomina(M("900000000000000"), M("0"), QStringLiteral("1"), true);
        // One hour gives a factor of 200, and 1 % x 200 doubles the base to 1.800.000.000.000.000,
        // which is out of range. The total is still valid, so the two results fail independently.
        QCOMPARE(aporte.remTotal, M("900000000000000"));
        QVERIFY(!aporte.aportes);
    }

    void sueldos_data() {
        QTest::addColumn<QString>("sueldo");
        QTest::addColumn<QString>("acuerdo");
        QTest::addColumn<int>("horas");
        QTest::addColumn<bool>("afiliado");
        QTest::addColumn<QString>("art100");
        QTest::addColumn<QString>("art101");
        // The base is 1000 + 200 = 1200, hence 24 and 12.
        QTest::newRow("200 horas") << "1000" << "200" << 200 << true << "24" << "12";
        QTest::newRow("100 horas: Art. 100 sin factor") << "1000" << "200" << 100 << true << "24" << "6";
        QTest::newRow("150 horas") << "1000" << "200" << 150 << true << "18" << "9";
        QTest::newRow("128 horas: sin factor") << "1000" << "0" << 128 << true << "20" << "6,40";
        // The factor is hours / 200 here, so passing 128 hours lowers Art. 100 instead of raising
        // it: 20 x 0,64 = 12,80.
        QTest::newRow("129 horas: con factor 0,64") << "1000" << "0" << 129 << true << "12,80" << "6,40";
        QTest::newRow("no afiliado") << "1000" << "200" << 200 << false << "24" << "0";
        QTest::newRow("mitad de centavo") << "12,50" << "0" << 200 << true << "0,25" << "0,12";
        QTest::newRow("siete cifras") << "123456,78" << "0" << 200 << true << "2469,14" << "1234,57";
    }
    void sueldos() {
        QFETCH(QString, sueldo);
        QFETCH(QString, acuerdo);
        QFETCH(int, horas);
        QFETCH(bool, afiliado);
        QFETCH(QString, art100);
        QFETCH(QString, art101);
        const Sueldos s = AportesSueldos(*Moneda::desdeTexto(sueldo), *Moneda::desdeTexto(acuerdo), horas, afiliado);
        QCOMPARE(s.base, *Moneda::desdeTexto(sueldo) + *Moneda::desdeTexto(acuerdo));
        const Moneda a101 = *Moneda::desdeTexto(art101);
        QCOMPARE(s.aportes, (Aportes{*Moneda::desdeTexto(art100), a101, a101}));
    }

    void afip_data() {
        QTest::addColumn<QString>("sueldo");
        QTest::addColumn<QString>("imponible");
        QTest::addColumn<int>("horas");
        QTest::addColumn<QString>("acuerdo");
        QTest::addColumn<QString>("art100");
        QTest::addColumn<QString>("art101");
        // The agreed amount is the part of the salary above the taxable one, 1000 - 800 = 200, and
        // the percentages apply to the sum of 1000. Hours only choose between 2 % and 1 % for Art.
        // 101; Art. 100 stays at 2 %.
        QTest::newRow("100 horas: 2 %") << "1000" << "800" << 100 << "200" << "20" << "20";
        QTest::newRow("200 horas: 1 %") << "1000" << "800" << 200 << "200" << "20" << "10";
        // A salary below the taxable amount gives an agreed amount of 0, not -100, so the base
        // remains 800.
        QTest::newRow("sueldo menor que imponible") << "700" << "800" << 200 << "0" << "16" << "8";
        QTest::newRow("diferencia exacta") << "123456,78" << "123456,70" << 200 << "0,08" << "2469,14" << "1234,57";
        QTest::newRow("mitad de centavo") << "12,50" << "12,50" << 200 << "0" << "0,25" << "0,12";
    }
    void afip() {
        QFETCH(QString, sueldo);
        QFETCH(QString, imponible);
        QFETCH(int, horas);
        QFETCH(QString, acuerdo);
        QFETCH(QString, art100);
        QFETCH(QString, art101);
        const Importacion i = AportesAfip(*Moneda::desdeTexto(sueldo), *Moneda::desdeTexto(imponible), horas);
        QCOMPARE(i.acuerdo, *Moneda::desdeTexto(acuerdo));
        QCOMPARE(i.base, *Moneda::desdeTexto(imponible) + i.acuerdo);
        const Moneda a101 = *Moneda::desdeTexto(art101);
        QCOMPARE(i.aportes, (Aportes{*Moneda::desdeTexto(art100), a101, a101}));
    }

    void propio_data() {
        QTest::addColumn<QString>("imponible");
        QTest::addColumn<QString>("acuerdo1");
        QTest::addColumn<QString>("acuerdo2");
        QTest::addColumn<int>("horas");
        QTest::addColumn<bool>("afiliado");
        QTest::addColumn<QString>("art100");
        QTest::addColumn<QString>("art101");
        // 1 % of 1062,50 is 10,625 and goes down to the even cent; the 0,375 two rows below goes
        // up to 0,38 by the same rule.
        QTest::newRow("10,625 a 10,62") << "1062,50" << "0" << "0" << 200 << true << "21,25" << "10,62";
        QTest::newRow("0,125 a 0,12") << "12,50" << "0" << "0" << 200 << true << "0,25" << "0,12";
        QTest::newRow("0,375 a 0,38") << "37,50" << "0" << "0" << 200 << true << "0,75" << "0,38";
        QTest::newRow("no afiliado") << "1000" << "0" << "0" << 200 << false << "20" << "0";
        // Both agreed amounts enter the base: 1150 x 2 % = 23 for Art. 100, and the same for Art.
        // 101, which is also 2 % at 100 hours.
        QTest::newRow("100 horas y los dos acuerdos") << "1000" << "100" << "50" << 100 << true << "23" << "23";
    }
    void propio() {
        QFETCH(QString, imponible);
        QFETCH(QString, acuerdo1);
        QFETCH(QString, acuerdo2);
        QFETCH(int, horas);
        QFETCH(bool, afiliado);
        QFETCH(QString, art100);
        QFETCH(QString, art101);
        const Moneda acuerdo = *Moneda::desdeTexto(acuerdo1) + *Moneda::desdeTexto(acuerdo2);
        const Importacion i = AportesPropio(*Moneda::desdeTexto(imponible), *Moneda::desdeTexto(acuerdo1),
                                            *Moneda::desdeTexto(acuerdo2), horas, afiliado);
        QCOMPARE(i.acuerdo, acuerdo);
        QCOMPARE(i.base, *Moneda::desdeTexto(imponible) + acuerdo);
        const Moneda a101 = *Moneda::desdeTexto(art101);
        QCOMPARE(i.aportes, (Aportes{*Moneda::desdeTexto(art100), a101, a101}));
    }

    // Las tres reglas no son la misma: con 150 horas, 1000 de sueldo y un afiliado, cada una da
    // lo suyo.
    void reglasDistintas() {
        const auto nomina = AportesNomina(M("1000"), M("0"), QStringLiteral("150"), true).aportes;
        // Only the payroll rule can come back without contributions, so its result is checked
        // before it is used.
        QVERIFY(nomina);
        QCOMPARE(nomina->art101A, M("13,30")); // 200 / 150 = 1,33
        QCOMPARE(AportesSueldos(M("1000"), M("0"), 150, true).aportes.art101A, M("7,50")); // 150 / 200 = 0,75
        QCOMPARE(AportesAfip(M("1000"), M("1000"), 150).aportes.art101A, M("10"));           // 1 %
        QCOMPARE(AportesPropio(M("1000"), M("0"), M("0"), 150, true).aportes.art101A, M("20")); // 2 %
    }
};

// The rules need no window, so the test runs without a GUI application. The moc file included
// below is required because the Q_OBJECT class lives in a .cpp.
QTEST_GUILESS_MAIN(PruebaReglasAportes)
#include "PruebaReglasAportes.moc"
