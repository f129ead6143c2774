// Controles compartidos (CUIT, fechas, números) e índices de informe.

#include "Entorno.h"
#include "common/Validaciones.h"
#include "data/ErrorSistema.h"
#include "data/IndicesInforme.h"
#include "data/Rutinas.h"

#include <QTest>

// Checks the CUIT, date and number validators and the counter that hands out report indexes. The
// validation tests with a _data slot run once per row of their table, and those where a message
// matters build a MensajesDePrueba before calling the validator, then read what it recorded. The
// index tests open a CarpetaPrueba of their own, since there is no init slot here, and set
// PARAMETROS.Indice through gConexion before asking for an index.
class PruebaControles : public QObject {
    Q_OBJECT
private slots:
    void digitoVerificador_data() {
        QTest::addColumn<double>("diez");
        QTest::addColumn<int>("digito");
        // The digits are weighted 5,4,3,2,7,6,5,4,3,2 and summed: here 148, whose remainder by 11
        // is 5, and 11 - 5 = 6.
        QTest::newRow("20-12345678") << 2012345678.0 << 6;
        // The sum is 12, remainder 1, so 11 - 1 = 10 does not fit in one digit. The function is
        // expected to answer 11, which no typed digit can equal.
        QTest::newRow("20-00000001 resto 1") << 2000000001.0 << 11;
        QTest::newRow("30-00000000") << 3000000000.0 << 7;
        // The sum is 10 + 12 = 22, remainder 0, and the result must be 0 rather than 11.
        QTest::newRow("suma multiplo de 11") << 2000000006.0 << 0;
    }
    void digitoVerificador() {
        QFETCH(double, diez);
        QFETCH(int, digito);
        QCOMPARE(int(Validaciones::DigitoVerificador(diez)), digito);
    }

    void validarCuit_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<bool>("valido");
        QTest::newRow("valido") << "20-12345678-6" << true;
        QTest::newRow("digito errado") << "20-12345678-5" << false;
        // With remainder 1 the prefix has no valid last digit, so both 0 and 1 are rejected.
        QTest::newRow("resto 1 con 0") << "20-00000001-0" << false;
        QTest::newRow("resto 1 con 1") << "20-00000001-1" << false;
        QTest::newRow("30 con 7") << "30-00000000-7" << true;
        QTest::newRow("digito 0") << "20-00000006-0" << true;
        QTest::newRow("empieza con 0") << "02-12345678-6" << false;
        QTest::newRow("incompleto") << "20-1234567_-_" << false;
        QTest::newRow("vacio") << "__-________-_" << false;
    }
    void validarCuit() {
        QFETCH(QString, mascara);
        QFETCH(bool, valido);
        // The two-step route through the number and the direct check of the mask must agree on
        // each row.
        QCOMPARE(Validaciones::ValidarCuit(Validaciones::NumeroDeCuit(mascara)), valido);
        QCOMPARE(Validaciones::CuitValido(mascara), valido);
    }

    void fechas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("seis digitos 08") << "01/02/08__" << true << "01/02/2008";
        // Two-digit years split between 29 and 30: 29 becomes 2029, 30 becomes 1930.
        QTest::newRow("seis digitos 29") << "01/02/29__" << true << "01/02/2029";
        QTest::newRow("seis digitos 30") << "01/02/30__" << true << "01/02/1930";
        // The year is completed before the day is checked, so the field ends up expanded even
        // though the date is rejected.
        QTest::newRow("29 feb 2009") << "29/02/09__" << false << "29/02/2009";
        QTest::newRow("29 feb 2008") << "29/02/08__" << true << "29/02/2008";
        QTest::newRow("completa") << "15/11/1975" << true << "15/11/1975";
        // With five or seven digits the year can't be completed, and the field stays as typed.
        QTest::newRow("cinco digitos") << "01/02/0___" << false << "01/02/0___";
        QTest::newRow("siete digitos") << "01/02/200_" << false << "01/02/200_";
        QTest::newRow("mes 13") << "01/13/2008" << false << "01/13/2008";
    }
    void fechas() {
        QFETCH(QString, campo);
        QFETCH(bool, valida);
        MensajesDePrueba mensajes;
        QCOMPARE(Validaciones::ValidarFecha(campo), valida);
        // ValidarFecha rewrites its argument, so this compares the field after the call, not the
        // fetched input.
        QTEST(campo, "resultado");
        if (valida) {
            QVERIFY(mensajes.mostrados().isEmpty());
        } else {
            // Comparing the whole list also proves that a rejected date shows exactly one message.
            QCOMPARE(mensajes.textos(), QStringList{"La Fecha ingresada es incorrecta"});
            QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Critico);
        }
    }

    void numeros() {
        MensajesDePrueba mensajes;
        QVERIFY(Validaciones::ValidarNumero(QStringLiteral("1234,5")));
        QVERIFY(Validaciones::ValidarNumero(QStringLiteral("-3")));
        QVERIFY(mensajes.mostrados().isEmpty());
        // An empty text counts as an error and shows the same message as "12a".
        QVERIFY(!Validaciones::ValidarNumero(QString()));
        QVERIFY(!Validaciones::ValidarNumero(QStringLiteral("12a")));
        QCOMPARE(mensajes.textos(), QStringList({"Verifique el Número ingresado.  El mismo es incorrecta",
                                                 "Verifique el Número ingresado.  El mismo es incorrecta"}));
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Normal);
    }

    void indicesSeguidos() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        gConexion.ejecutar("UPDATE PARAMETROS SET Indice = 41");
        const qint32 a = IndicesInforme::ObtenerIndice();
        const qint32 b = IndicesInforme::ObtenerIndice();
        QCOMPARE(a, 42);
        QCOMPARE(b, 43);
        // The row with index 7 belongs to neither a nor b and must survive both releases.
        gConexion.ejecutar("INSERT INTO RPTEMPLEADOS (Indice, Tipo, AyN) VALUES (?, 0, 'X'), (?, 1, 'Y'), (7, 0, 'Z')", {a, b});
        IndicesInforme::LiberarIndice(a);
        IndicesInforme::LiberarIndice(b);
        // Releasing deletes the rows of an index but doesn't move the counter back, so 42 and 43
        // are not handed out again.
        QCOMPARE(gConexion.valor("SELECT Indice FROM PARAMETROS").toInt(), 43);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RPTEMPLEADOS WHERE Indice IN (42, 43)").toInt(), 0);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RPTEMPLEADOS").toInt(), 1);
    }

    // En el máximo de su columna el contador no da un índice negativo ni vuelve a empezar.
    void indiceEnElMaximo() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        gConexion.ejecutar("UPDATE PARAMETROS SET Indice = 2147483646");
        // 2147483647 is the largest qint32 and is still a valid index; only the next request
        // fails.
        QCOMPARE(IndicesInforme::ObtenerIndice(), 2147483647);
        try {
            IndicesInforme::ObtenerIndice();
            QFAIL("entregó un índice pasado el máximo");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.numero(), ErrorSistema::Desbordamiento);
        }
        // The failed request must leave the counter at the maximum. Reading it as 64 bits would
        // show a stored 2147483648 as it is.
        QCOMPARE(gConexion.valor("SELECT Indice FROM PARAMETROS").toLongLong(), 2147483647LL);
    }

    void indiceNuloLlegaAlLlamador() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        gConexion.ejecutar("UPDATE PARAMETROS SET Indice = NULL");
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, IndicesInforme::ObtenerIndice());
    }
};

QTEST_APPLESS_MAIN(PruebaControles)
#include "PruebaControles.moc"
