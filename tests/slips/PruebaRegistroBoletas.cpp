// Sentencias de las boletas sin ventana: domicilio del empleador, aportes con la diferencia de
// una rectificativa, cantidades y remuneraciones de la nómina, pago igual registrado una sola
// vez, pagos de actas en su orden y baja de un pago.

#include "Entorno.h"
#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "slips/RegistroBoletas.h"

#include <QTest>

namespace RB = RegistroBoletas;

namespace {

const QString Cuit = QStringLiteral("30-71234567-1");
// A period is stored as the first day of its month, so the queries can compare it for equality.
const QDate Mayo(2009, 5, 1);

Moneda M(const char* t) {
    return Moneda::desdeTexto(QString::fromUtf8(t)).value();
}

// Una fila de la nómina con lo que las boletas leen de ella.
void empleado(int secuencia, const QString& cuil, bool afiliado, const char* imponible, const char* acuerdo,
              const char* a100, const char* a101A, const char* a101B, const QDate& periodo = Mayo,
              const QString& cuit = Cuit) {
    // The eleven values must follow the order of the question marks. The name is the fixed text
    // 'X', and Acuerdo2 is 0,25 in every row, which the pay totals further down count on.
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, Afiliado, "
                       "Imponible, Acuerdo, Acuerdo2, ART100, ART101A, ART101B) "
                       "VALUES (?, ?, ?, ?, 'X', ?, ?, ?, ?, ?, ?, ?)"),
        {cuit, Formatos::fechaBD(periodo), secuencia, cuil, afiliado ? 1 : 0, M(imponible).aVariant(),
         M(acuerdo).aVariant(), M("0,25").aVariant(), M(a100).aVariant(), M(a101A).aVariant(),
         M(a101B).aVariant()});
}

// importe already includes interes: 500 of instalment plus 50 make 550. Period and sequence are
// left unset, since an acta instalment belongs to no declaration.
RB::Pago cuotaActa(int acta, int cuota, int cuenta, const QDate& fecha = QDate(2010, 3, 15)) {
    RB::Pago p;
    p.cuit = Cuit;
    p.tipo = RB::CuotaActa;
    p.fecha = fecha;
    p.importe = M("550");
    p.interes = M("50");
    p.dias = 10;
    p.nroActa = acta;
    p.cuota = cuota;
    p.cuenta = cuenta;
    return p;
}

int pagos() {
    return gConexion.valor(QStringLiteral("SELECT count(*) FROM PAGOS")).toInt();
}

} // namespace

// The slots that touch data open a test folder of their own and work through the global gConexion.
// Their row counts start from an empty PAGOS, so a slot that reused another's folder would see
// wrong totals.
class PruebaRegistroBoletas : public QObject {
    Q_OBJECT
private slots:
    // A number of 0 and empty parts are left out together with their blank, so no double space
    // remains. The column types must match those in QFETCH exactly, hence the qint64(0).
    void domicilioEnUnaLinea_data() {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("piso");
        QTest::addColumn<QString>("depto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sin número, piso y depto") << qint64(0) << ""
                                                  << "2"
                                                  << "B"
                                                  << "Mitre 2 B - (1000) Centro";
        QTest::newRow("todo") << qint64(125) << "L4"
                              << "3"
                              << "A"
                              << "Mitre 125 L4 3 A - (1000) Centro";
        QTest::newRow("sólo la calle") << qint64(0) << ""
                                       << ""
                                       << ""
                                       << "Mitre - (1000) Centro";
    }
    void domicilioEnUnaLinea() {
        QFETCH(qint64, numero);
        QFETCH(QString, local);
        QFETCH(QString, piso);
        QFETCH(QString, depto);
        QFETCH(QString, esperado);
        QCOMPARE(RB::ArmarDomicilio("Mitre", numero, local, piso, depto, "1000", "Centro"), esperado);
    }

    void empresaLeidaSinUnirseConSuProvincia() {
        CarpetaPrueba c;
        c.abrir();
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Calle, Numero, NroLocal, Piso, Depto, "
                           "CodPos, Localidad, Provincia) "
                           "VALUES (?, 'D''Angelo S.A.', 'Mitre', NULL, '', '2', 'B', '1000', 'Centro', 99)"),
            {Cuit});
        // The company is found although its province code is 99; an inner join with a province
        // table lacking that code would return no row. The NULL number is treated as 0 and doesn't
        // appear in the address.
        const auto e = RB::LeerEmpresa(Cuit);
        QVERIFY(e);
        QCOMPARE(e->razon, QStringLiteral("D'Angelo S.A."));
        QCOMPARE(e->domicilio, QStringLiteral("Mitre 2 B - (1000) Centro"));
        // An unknown CUIT gives an empty result, not a company with blank fields.
        QVERIFY(!RB::LeerEmpresa("20-12345678-6"));
    }

    void aportesDeOriginalYRectificativa() {
        CarpetaPrueba c;
        c.abrir();
        // original: 200 / 100 / 100 en dos empleados; rectificativa 1: 250 / 120 / 100;
        // rectificativa 2: Art. 101 B 10,00 por debajo de la original
        empleado(0, "20-1", true, "1000", "0", "150", "60", "60");
        // With the row above it, the original adds up to 150 + 50 = 200, 60 + 40 = 100 and 60 + 40
        // = 100.
        empleado(0, "20-2", true, "1000", "0", "50", "40", "40");
        empleado(1, "20-1", true, "1000", "0", "250", "120", "100");
        empleado(2, "20-1", true, "1000", "0", "260", "100", "90");
        // otro período y otro empleador no cuentan
        empleado(0, "20-1", true, "1000", "0", "999", "999", "999", QDate(2009, 6, 1));
        // The 999 amounts make a leak easy to see: a query that forgot to filter by period or
        // employer would miss every expected sum by a wide margin.
        empleado(0, "20-1", true, "1000", "0", "999", "999", "999", Mayo, "20-12345678-6");

        const RB::SumaAportes original = RB::SumarAportes(Cuit, Mayo, 0);
        QCOMPARE(original.art100, M("200"));
        QCOMPARE(original.art101A, M("100"));
        QCOMPARE(original.art101B, M("100"));
        QCOMPARE(original.subtotal(), M("400"));
        QVERIFY(!original.menorQueOriginal);
        QCOMPARE(original.original100, Moneda());

        // A rectification returns the difference from sequence 0, not its own sum: 250 - 200 = 50,
        // 120 - 100 = 20 and 100 - 100 = 0. original100 keeps the 200 that was subtracted.
        const RB::SumaAportes rect = RB::SumarAportes(Cuit, Mayo, 1);
        QCOMPARE(rect.art100, M("50"));
        QCOMPARE(rect.art101A, M("20"));
        QCOMPARE(rect.art101B, M("0"));
        QCOMPARE(rect.subtotal(), M("70"));
        QCOMPARE(rect.original100, M("200"));
        QVERIFY(!rect.menorQueOriginal);

        const RB::SumaAportes menor = RB::SumarAportes(Cuit, Mayo, 2);
        // One share below the original is enough to raise the flag, even though the three
        // differences, 60, 0 and -10, still add up to 50. The negative share is kept, not cut to
        // zero.
        QVERIFY(menor.menorQueOriginal);
        QCOMPARE(menor.art100, M("60"));
        QCOMPARE(menor.art101B, M("-10"));

        // una declaración sin nómina suma 0; su rectificativa es la resta de la original
        const RB::SumaAportes sinNomina = RB::SumarAportes(Cuit, QDate(2010, 1, 1), 0);
        QCOMPARE(sinNomina.subtotal(), Moneda());
        // June has an original of 999 but no rows for sequence 1, so the sum is 0 - 999. Having no
        // rows counts as zero, not as an error.
        const RB::SumaAportes sinOriginal = RB::SumarAportes(Cuit, QDate(2009, 6, 1), 1);
        QVERIFY(sinOriginal.menorQueOriginal);
        QCOMPARE(sinOriginal.art100, M("-999"));
    }

    void nominaDeUnaSolaConsulta() {
        CarpetaPrueba c;
        c.abrir();
        // cada fila lleva Acuerdo2 = 0,25
        empleado(0, "20-1", true, "1000,10", "100", "1", "1", "1");
        empleado(0, "20-2", false, "2000", "50,5", "1", "0", "0");
        empleado(0, "20-3", true, "500", "0", "1", "1", "1");
        const RB::Nomina n = RB::ContarNomina(Cuit, Mayo, 0);
        QCOMPARE(n.empleados, 3);
        QCOMPARE(n.afiliados, 2);
        QCOMPARE(n.remuneracion, M("3651,35")); // 3500,10 + 150,50 + 3 x 0,25
        // Affiliates count only Imponible, 1000,10 + 500, without either Acuerdo, while the
        // general total includes both.
        QCOMPARE(n.remuneracionAfiliados, M("1500,10"));

        // With no affiliates the sum has no rows to add, and it must still come out as zero, not
        // as a null amount.
        gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Afiliado = 0"));
        const RB::Nomina sinAfiliados = RB::ContarNomina(Cuit, Mayo, 0);
        QCOMPARE(sinAfiliados.afiliados, 0);
        QCOMPARE(sinAfiliados.remuneracionAfiliados, Moneda());
        QCOMPARE(RB::ContarNomina(Cuit, Mayo, 1).empleados, 0);
    }

    void pagoIgualSeRegistraUnaVez() {
        CarpetaPrueba c;
        c.abrir();
        const RB::Registro primero = RB::Registrar(cuotaActa(12, 1, RB::CuentaVelt));
        QVERIFY(primero.nuevo);
        // The same payment again returns the number of the stored one with nuevo set to false, so
        // a slip can be generated twice without a second row.
        const RB::Registro otra = RB::Registrar(cuotaActa(12, 1, RB::CuentaVelt));
        QVERIFY(!otra.nuevo);
        QCOMPARE(otra.pago, primero.pago);
        QCOMPARE(pagos(), 1);
        // la cuota de acta no lleva período ni secuencia
        QVERIFY(gConexion.valor(QStringLiteral("SELECT Periodo FROM PAGOS")).isNull());

        // otra fecha, otra cuenta, otra cuota: pagos distintos
        QVERIFY(RB::Registrar(cuotaActa(12, 1, RB::CuentaVelt, QDate(2010, 3, 16))).nuevo);
        // Each of these changes just one value of the first payment, which shows that the date,
        // the account and the instalment all take part in deciding whether two payments are equal.
        QVERIFY(RB::Registrar(cuotaActa(12, 1, RB::CuentaSepelio)).nuevo);
        QVERIFY(RB::Registrar(cuotaActa(12, 2, RB::CuentaVelt)).nuevo);
        QCOMPARE(pagos(), 4);

        // Reads the row back by its number. The null period in the table returns as an invalid
        // QDate.
        const auto leido = RB::LeerPago(primero.pago);
        QVERIFY(leido);
        QCOMPARE(leido->importe, M("550"));
        QCOMPARE(leido->interes, M("50"));
        QCOMPARE(leido->fecha, QDate(2010, 3, 15));
        QCOMPARE(leido->nroActa, 12);
        QVERIFY(!leido->periodo.isValid());
    }

    // Dos boletas de intereses iguales salvo el período: son dos pagos (no uno solo).
    void interesesDeOtroPeriodoSonOtroPago() {
        CarpetaPrueba c;
        c.abrir();
        RB::Pago p;
        p.cuit = Cuit;
        p.tipo = RB::Intereses;
        p.periodo = Mayo;
        p.secuencia = 0;
        p.fecha = QDate(2010, 3, 15);
        p.dias = 15;
        // An interest slip pays nothing else, so its amount and its interest are the same 150.
        p.interes = p.importe = M("150");
        QVERIFY(RB::Registrar(p).nuevo);
        QVERIFY(!RB::Registrar(p).nuevo);
        // Only the period changes here, and further down only the sequence. The count by period
        // then finds the two June payments, with sequences 0 and 1.
        p.periodo = QDate(2009, 6, 1);
        QVERIFY(RB::Registrar(p).nuevo);
        p.secuencia = 1;
        QVERIFY(RB::Registrar(p).nuevo);
        QCOMPARE(pagos(), 3);
        QCOMPARE(gConexion.valor(QStringLiteral("SELECT count(*) FROM PAGOS WHERE Periodo = '2009-06-01'"))
                     .toInt(),
                 2);
    }

    void pagosDeActasPorActaYCuotaDescendentes() {
        CarpetaPrueba c;
        c.abrir();
        RB::Registrar(cuotaActa(12, 1, RB::CuentaSepelio));
        RB::Registrar(cuotaActa(15, 1, RB::CuentaSepelio));
        RB::Registrar(cuotaActa(12, 2, RB::CuentaSepelio));
        RB::Registrar(cuotaActa(99, 9, RB::CuentaVelt)); // otra cuenta
        RB::Pago otro = cuotaActa(50, 1, RB::CuentaSepelio);
        otro.cuit = QStringLiteral("20-12345678-6"); // otro empleador
        RB::Registrar(otro);

        const auto lista = RB::PagosActas(Cuit, RB::CuentaSepelio);
        QStringList visto;
        for (const auto& p : lista)
            visto << QStringLiteral("%1/%2").arg(p.nroActa).arg(p.cuota);
        // Actas run from highest to lowest and, within the same acta, so do the instalments. That
        // puts 12/2 before 12/1 whatever order they were registered in.
        QCOMPARE(visto, (QStringList{"15/1", "12/2", "12/1"}));
        QCOMPARE(lista.first().importe, M("550"));
        QCOMPARE(lista.first().fecha, QDate(2010, 3, 15));
        QCOMPARE(RB::PagosActas(Cuit, RB::CuentaVelt).size(), 1);
        // An account of -1, the index of a list with nothing chosen, gives an empty list, not an
        // error.
        QVERIFY(RB::PagosActas(Cuit, -1).isEmpty());

        QVERIFY(RB::EliminarPago(lista.first().pago));
        // The second call finds no row and says so by returning false. lista is a copy taken
        // earlier, so its first payment can still be named after the row is gone.
        QVERIFY(!RB::EliminarPago(lista.first().pago));
        QVERIFY(!RB::LeerPago(lista.first().pago));
        QCOMPARE(RB::PagosActas(Cuit, RB::CuentaSepelio).size(), 2);
    }
};

// No window is opened here, so the main without a graphical application is enough.
QTEST_GUILESS_MAIN(PruebaRegistroBoletas)
#include "PruebaRegistroBoletas.moc"
