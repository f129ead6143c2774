// Número de pago de las boletas y texto de la fuente de código de barras. Los números
// completos están calculados a mano desde el formato, no copiados de lo que da el programa.

#include "slips/NumeroBarra.h"

#include <QTest>

#include <functional>

using namespace NumeroBarra;

namespace {

// value() takes the amount only if the text parsed, so a mistyped literal can't slip through as a
// zero. The decimal mark is a comma, as in "525,50".
Moneda M(const char* texto) { return Moneda::desdeTexto(QString::fromUtf8(texto)).value(); }

// The numbers carry it without hyphens, as 30712345678 in positions 13 to 23. Changing a digit
// here also changes the check digit, so the numbers written out below would have to be worked out
// again.
const QString Cuit = QStringLiteral("30-71234567-8");

// Boleta de aportes de mayo de 2009, original, 40 empleados y 35 afiliados.
DatosBoleta Aportes() {
    // 823,04 + 411,52 + 411,52 = 1.646,08: the third share has no block in the number and enters
    // it only through the total. Fields left out of the braces keep their defaults.
    return {.tipo = 0, .total = M("1646,08"), .cuit = Cuit, .anio = 2009, .mes = 5, .secuencia = 0,
            .art100 = M("823,04"), .art101A = M("411,52"), .cantEmpleados = 40, .cantAfiliados = 35};
}

// Intereses de diciembre de 2009, rectificativa 1: 150,00 por 20 días.
DatosBoleta Intereses() {
    return {.tipo = 1, .total = M("150"), .cuit = Cuit, .anio = 2009, .mes = 12, .secuencia = 1, .dias = 20};
}

// Cuota 3 del acta 123, Seguro de Sepelio: 500,00 más 25,50 de interés por 10 días.
DatosBoleta Acta() {
    // The 25,50 of interest has no field of its own; it shows only as the gap between total and
    // importeCuota. Year, month and sequence stay unset because this type's number has no block
    // for them.
    return {.tipo = 2, .total = M("525,50"), .cuit = Cuit, .dias = 10, .acta = 123, .cuota = 3, .cuenta = 1,
            .importeCuota = M("500")};
}

QString Armar(const DatosBoleta& d) {
    const Numero n = ArmarNumeroBarra(d);
    // The text goes through "%s" because these messages can hold a percent sign ("Aporte Sindical
    // 2%"), which would be read as a format. A rejected slip still returns its empty digits, so
    // the caller's comparison fails with the reason in the log.
    if (!n.valido()) qWarning("%s", qPrintable(n.error));
    return n.digitos;
}

} // namespace

// Exercises two steps in a chain: ArmarNumeroBarra turns slip data into 50 digits, and StrToI2of5
// turns digits into the characters the barcode font draws. Each slot builds its own data, so they
// can run in any order.
class PruebaNumeroBarra : public QObject {
    Q_OBJECT
private slots:
    // The 49 data digits are weighted 3, 1, 3... from the first one. As 49 is odd, the last data
    // digit also weighs 3, and so the weights come out the same counted from either end.
    void numerosCompletos_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("numero");
        // Aportes:
        //   1265 | 00164608 | 30712345678 | 0 | 09 | 05 | 0 | 0082304 | 0041152 | 040 | 035
        //   impares (1,3,...,49): 1+6+0+1+4+0+3+7+2+4+6+8+0+0+0+0+2+0+0+4+1+2+4+0+5 = 60, por 3 = 180
        //   pares (2,4,...,48):   2+5+0+6+6+8+0+1+3+5+7+0+9+5+0+8+3+4+0+1+5+0+0+3 = 81
        //   180 + 81 = 261, termina en 1: dígito 10 - 1 = 9
        QTest::newRow("aportes") << 0 << "12650016460830712345678009050008230400411520400359";
        // Intereses:
        //   1265 | 00015000 | 30712345678 | 1 | 09 | 12 | 1 | 20 | 18 ceros
        //   impares: 1+6+0+0+5+0+3+7+2+4+6+8+0+1+1+0 (y ceros) = 44, por 3 = 132
        //   pares:   2+5+0+1+0+0+0+1+3+5+7+1+9+2+2 (y ceros) = 38
        //   132 + 38 = 170, termina en 0: dígito 0 (no 10)
        QTest::newRow("intereses, dígito 0") << 1 << "12650001500030712345678109121200000000000000000000";
        // Cuota de acta:
        //   1265 | 00052550 | 30712345678 | 2 | 000123 | 03 | 1 | 10 | 00050000 | 000000
        //   impares: 1+6+0+0+2+5+3+7+2+4+6+8+0+0+2+0+1+0+0+5 (y ceros) = 52, por 3 = 156
        //   pares:   2+5+0+5+5+0+0+1+3+5+7+2+0+1+3+3+1 (y ceros) = 43
        //   156 + 43 = 199, termina en 9: dígito 1
        QTest::newRow("cuota de acta") << 2 << "12650005255030712345678200012303110000500000000001";
    }
    void numerosCompletos() {
        QFETCH(int, caso);
        QFETCH(QString, numero);
        // Any caso other than 0 or 1 falls to Acta, so a new row with another index needs its own
        // branch here.
        const DatosBoleta d = caso == 0 ? Aportes() : caso == 1 ? Intereses() : Acta();
        const QString digitos = Armar(d);
        QCOMPARE(digitos, numero);
        // el texto de la fuente: inicio, 25 pares y fin; con el dígito agregado por StrToI2of5 es el mismo
        const QString texto = StrToI2of5(digitos, false);
        QCOMPARE(texto.size(), 27);
        // Drops the check digit and has StrToI2of5 work it out again. Equal texts prove that both
        // functions use the same checksum rule.
        QCOMPARE(StrToI2of5(digitos.left(49), true), texto);
    }

    // Sólo se leen los valores del tipo de boleta: lo que no entra en su número no lo rehúsa.
    void soloLosValoresDelTipo() {
        DatosBoleta d = Intereses();
        // Each value set here would be refused if it were read: the amount is over 9.999.999,49,
        // the employees are over 999 and the acta is negative. The year 0 and sequence 10 further
        // down do the same for the acta slip.
        d.art100 = M("99999999");
        d.cantEmpleados = 5000;
        d.acta = -1;
        QCOMPARE(Armar(d), QStringLiteral("12650001500030712345678109121200000000000000000000"));
        d = Acta();
        d.anio = 0;
        d.secuencia = 10;
        QCOMPARE(Armar(d), QStringLiteral("12650005255030712345678200012303110000500000000001"));
    }

    // Los bloques de los aportes (posiciones 30-36 y 37-43): pasado 99.999,99 van divididos por 100.
    void escalaDeAportes_data() {
        // Seven digits hold centavos up to 99.999,99. Above that the amount is divided by 100 and
        // rounded again: 123456,78 gives 1234,5678, then 1234,57, then 0123457. The block alone
        // doesn't tell the scale, since 1.000,00 and 100.000,00 both give 0100000.
        QTest::addColumn<QString>("importe");
        QTest::addColumn<QString>("bloque");
        QTest::newRow("99999,99 sin dividir") << "99999,99" << "9999999";
        QTest::newRow("100000,00 dividido") << "100000" << "0100000";
        QTest::newRow("150000,00 dividido") << "150000" << "0150000";
        QTest::newRow("123456,78 a 1234,57") << "123456,78" << "0123457";
        QTest::newRow("100000,50: 1000,005 al par") << "100000,50" << "0100000";
        QTest::newRow("100001,50: 1000,015 al par") << "100001,50" << "0100002";
        QTest::newRow("9999999,49: el mayor") << "9999999,49" << "9999999";
        QTest::newRow("centavos al par antes") << "1234,565" << "0123456";
        // Rounding to centavos comes before the scale is chosen. Were it the other way round,
        // 99999,995 would count as undivided and then round to 10000000, eight digits in a block
        // of seven.
        QTest::newRow("99999,995 redondea a 100000,00") << "99999,995" << "0100000";
        QTest::newRow("cero") << "0" << "0000000";
    }
    void escalaDeAportes() {
        QFETCH(QString, importe);
        QFETCH(QString, bloque);
        DatosBoleta d = Aportes();
        d.art100 = *Moneda::desdeTexto(importe);
        QCOMPARE(Armar(d).mid(29, 7), bloque);
        // Starts again from the valid slip, so that the second block is scaled on its own and not
        // along with the first.
        d = Aportes();
        d.art101A = *Moneda::desdeTexto(importe);
        QCOMPARE(Armar(d).mid(36, 7), bloque);
    }

    void bloquesDeImportes() {
        DatosBoleta d = Aportes();
        d.total = M("999999,99");
        QCOMPARE(Armar(d).mid(4, 8), QStringLiteral("99999999"));
        d.total = M("0,125"); // a centavos, la mitad al par
        QCOMPARE(Armar(d).mid(4, 8), QStringLiteral("00000012"));
        d = Acta();
        // The total stays at 525,50 and the number is still built: ArmarNumeroBarra doesn't check
        // that the total agrees with its parts.
        d.importeCuota = M("999999,99");
        QCOMPARE(Armar(d).mid(35, 8), QStringLiteral("99999999"));
        d = Aportes();
        d.anio = 2010;
        d.mes = 11;
        d.secuencia = 9;
        d.cantEmpleados = 999;
        d.cantAfiliados = 0;
        const QString n = Armar(d);
        // Year, month and sequence side by side: 10, 11 and 9. Only the last two figures of the
        // year are written.
        QCOMPARE(n.mid(24, 5), QStringLiteral("10119"));
        QCOMPARE(n.mid(43, 6), QStringLiteral("999000"));
    }

    // Un valor que no cabe en su bloque nunca da número: el mensaje nombra el valor.
    void rechazos() {
        struct Caso {
            const char* nombre;
            std::function<DatosBoleta()> datos;
            QStringList dice;
        };
        // The returned lambda keeps copies of base and cambio, because it runs in the loop below,
        // long after these parameters are gone.
        const auto con = [](DatosBoleta (*base)(), std::function<void(DatosBoleta&)> cambio) {
            return [base, cambio] {
                DatosBoleta d = base();
                cambio(d);
                return d;
            };
        };
        // Each row spoils one value of a valid slip, so the message can only come from that value.
        // Year 209 has to be refused outright, as its last two figures would pass for 2009. The
        // total 999999,995 is a tie that rounds to the even centavo, 1.000.000,00, and the message
        // shows that rounded amount.
        const QList<Caso> casos = {
            {"tipo", con(Aportes, [](DatosBoleta& d) { d.tipo = 3; }), {"Tipo de Boleta (3)"}},
            {"total de un millón", con(Aportes, [](DatosBoleta& d) { d.total = M("1000000"); }),
             {"Total a Depositar ($ 1.000.000,00)", "máximo $ 999.999,99"}},
            {"total que redondea a un millón", con(Intereses, [](DatosBoleta& d) { d.total = M("999999,995"); }),
             {"Total a Depositar ($ 1.000.000,00)"}},
            {"total negativo", con(Acta, [](DatosBoleta& d) { d.total = M("-5"); }),
             {"Total a Depositar (-$ 5,00) no puede ser negativo"}},
            {"CUIT corto", con(Aportes, [](DatosBoleta& d) { d.cuit = QStringLiteral("30-7123456-8"); }),
             {"CUIT", "30-7123456-8", "11 dígitos"}},
            {"CUIT vacío", con(Intereses, [](DatosBoleta& d) { d.cuit = QStringLiteral("__-________-_"); }),
             {"CUIT"}},
            {"año de tres cifras", con(Aportes, [](DatosBoleta& d) { d.anio = 209; }), {"año del Periodo (209)"}},
            {"mes 13", con(Intereses, [](DatosBoleta& d) { d.mes = 13; }), {"mes del Periodo (13)"}},
            {"mes 0", con(Aportes, [](DatosBoleta& d) { d.mes = 0; }), {"mes del Periodo (0)"}},
            {"secuencia 10", con(Aportes, [](DatosBoleta& d) { d.secuencia = 10; }),
             {"Secuencia (10)", "máximo 9"}},
            {"Art. 100 de diez millones", con(Aportes, [](DatosBoleta& d) { d.art100 = M("10000000"); }),
             {"Aporte Sindical 2% ($ 10.000.000,00)", "ni dividido por 100", "máximo $ 9.999.999,49"}},
            {"Art. 100 que dividido redondea a 100000", con(Aportes, [](DatosBoleta& d) { d.art100 = M("9999999,50"); }),
             {"Aporte Sindical 2% ($ 9.999.999,50)"}},
            {"Art. 101 A negativo", con(Aportes, [](DatosBoleta& d) { d.art101A = M("-10"); }),
             {"Turismo y Recreación 1% (-$ 10,00) no puede ser negativo"}},
            {"1000 empleados", con(Aportes, [](DatosBoleta& d) { d.cantEmpleados = 1000; }),
             {"Empleados (1000)", "máximo 999"}},
            {"1000 afiliados", con(Aportes, [](DatosBoleta& d) { d.cantAfiliados = 1000; }),
             {"Afiliados (1000)", "máximo 999"}},
            {"100 días", con(Intereses, [](DatosBoleta& d) { d.dias = 100; }), {"Días de Interes (100)", "máximo 99"}},
            {"días negativos", con(Acta, [](DatosBoleta& d) { d.dias = -1; }), {"Días de Interes (-1) no puede ser negativo"}},
            {"acta de siete cifras", con(Acta, [](DatosBoleta& d) { d.acta = 1000000; }),
             {"Nro. de Acta (1000000)", "máximo 999999"}},
            {"cuota 100", con(Acta, [](DatosBoleta& d) { d.cuota = 100; }), {"Nro. de Cuota (100)", "máximo 99"}},
            {"cuenta 2", con(Acta, [](DatosBoleta& d) { d.cuenta = 2; }), {"cuenta del Acta (2)"}},
            {"cuota de un millón", con(Acta, [](DatosBoleta& d) { d.importeCuota = M("1000000"); }),
             {"Importe Cuota ($ 1.000.000,00)", "máximo $ 999.999,99"}},
        };
        for (const Caso& c : casos) {
            const Numero n = ArmarNumeroBarra(c.datos());
            QVERIFY2(!n.valido(), c.nombre);
            // The digits must be empty as well as the result invalid, so that a caller that skips
            // valido() gets no partial number to print.
            QVERIFY2(n.digitos.isEmpty(), c.nombre);
            for (const QString& parte : c.dice)
                QVERIFY2(n.error.contains(parte), qPrintable(QStringLiteral("%1: %2").arg(c.nombre, n.error)));
            QVERIFY2(n.error.endsWith(QStringLiteral("No se puede generar la Boleta.")), c.nombre);
        }
    }

    void textoDeLaFuente_data() {
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<bool>("conDigito");
        QTest::addColumn<QString>("texto");
        // Each pair becomes one character between "(" and ")": pairs 00 to 49 take code pair + 48,
        // and 50 to 99 take pair + 142. So 23 is code 71, G, and 67 is code 209, Ñ.
        QTest::newRow("pares") << "0123456789" << false << "(1G]Ñç)";
        // A last digit without a partner takes code digit + 48, the same character as the pair 05
        // would give.
        QTest::newRow("impar: el último solo") << "12345" << false << "(<R5)";
        QTest::newRow("blancos alrededor") << "  12345 " << false << "(<R5)";
        QTest::newRow("vacío") << "" << false << "()";
        QTest::newRow("sólo blancos") << "   " << false << "()";
        QTest::newRow("par 49") << "49" << false << "(a)";
        QTest::newRow("par 50") << "50" << false << "(À)";
        QTest::newRow("par 00 y 99") << "0099" << false << QStringLiteral("(0") + QChar(241) + u')';
        // 4×3 + 3×1 + 2×3 + 1×1 = 22: dígito 8
        QTest::newRow("con dígito") << "1234" << true << "(<R8)";
        // 5×3 + 2×1 = 17: dígito 3; "253" es el par 25 (código 73) y el 3 solo
        QTest::newRow("con dígito, queda impar") << "25" << true << "(I3)";
        // Bad input gives an empty text without the start and stop marks, while empty input gives
        // "()". That difference is how a caller tells them apart.
        QTest::newRow("no dígitos") << "12a4" << false << QString();
    }
    void textoDeLaFuente() {
        QFETCH(QString, digitos);
        QFETCH(bool, conDigito);
        QFETCH(QString, texto);
        QCOMPARE(StrToI2of5(digitos, conDigito), texto);
    }
};

// Runs without a graphical application, as nothing here draws. The moc file is included below
// because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(PruebaNumeroBarra)
#include "PruebaNumeroBarra.moc"
