// Piezas del motor de informes sin ventana ni archivo de datos: textos de fórmulas, formatos
// argentinos de los valores, lectura de modelos con sus errores, elementos del código de barras
// y reparto de las bandas en páginas con sus sumas y cuentas.

#include "platform/ErrorInforme.h"
#include "platform/InformeBarras.h"
#include "platform/InformeComposicion.h"
#include "platform/InformeFormula.h"
#include "platform/InformeLector.h"

#include <QTest>

namespace {

using P = InformePlantilla;
using Fila = InformeComposicion::Fila;

// Modelo con una tabla de dos columnas (Grupo texto, Importe importe) y las bandas dadas.
QByteArray
modelo(const QString& bandas,
       const QString& pagina = QStringLiteral("ancho=\"100\" alto=\"100\" margenes=\"10 10 10 10\"")) {
    return QStringLiteral(
               "<informe %1><formulas><formula nombre=\"Titulo\"/><formula nombre=\"N\" tipo=\"numero\" "
               "valor=\"7\"/></formulas>"
               "<datos tabla=\"T\"><columna nombre=\"Grupo\"/><columna nombre=\"Importe\" tipo=\"importe\"/>"
               "<columna nombre=\"Cant\" tipo=\"entero\"/></datos>%2</informe>")
        .arg(pagina, bandas)
        .toUtf8();
}

// Cells go in the order in which modelo declares its columns: group text, amount, count. The
// amount is given in cents, so 250 becomes 2,50. A different order would put values under the
// wrong column index.
QVector<Fila> filas(const QList<std::tuple<QString, qint64, qint64>>& datos) {
    QVector<Fila> r;
    for (const auto& [g, centavos, cant] : datos)
        r << Fila{InformeValor::texto(g), InformeValor::importe(Moneda::desdeCentavos(centavos)),
                  InformeValor::entero(cant)};
    return r;
}

// Bandas de una página, por clase, con la fila de cada una: "D0 D1 PG0".
QString bandas(const InformeComposicion& c, int pagina) {
    // Pages count from 0 and bands keep the order in which the composition placed them, so one
    // string comparison checks presence, order and row together.
    QStringList r;
    for (const auto& b : c.pagina(pagina).bandas) {
        QString n;
        switch (b.banda->clase) {
        case P::ClaseBanda::EncabezadoInforme:
            n = "EI";
            break;
        case P::ClaseBanda::EncabezadoPagina:
            n = "EP";
            break;
        case P::ClaseBanda::EncabezadoGrupo:
            n = "EG";
            break;
        case P::ClaseBanda::Detalle:
            n = "D";
            break;
        case P::ClaseBanda::PieGrupo:
            n = "PG";
            break;
        case P::ClaseBanda::PieInforme:
            n = "PI";
            break;
        case P::ClaseBanda::PiePagina:
            n = "PP";
            break;
        }
        // A band placed without a current row carries a negative row and shows only its letters,
        // as in "EI PI" for a report with no data.
        r << n + (b.fila >= 0 ? QString::number(b.fila) : QString());
    }
    return r.join(u' ');
}

} // namespace

// Qt Test runs each private slot as a separate test, and a slot ending in _data supplies the rows
// for the slot of the same name. No state is shared: each test builds its own values, model and
// composition, so the order does not matter.
class PruebaInformesNucleo : public QObject {
    Q_OBJECT
private slots:
    void leerFormula_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("valor"); // formateado sin formato (texto o número corto)
        using T = InformeValor::Tipo;
        QTest::newRow("texto") << "Empresa = 'La Esquina S.R.L.'"
                               << "Empresa" << int(T::Texto) << "La Esquina S.R.L.";
        // Inside the quotes a doubled quote stands for one. At the end there are three in a row:
        // the first two give the quote after Cía and the third closes the text.
        QTest::newRow("comilla duplicada") << "Empresa = 'D''Angelo y ''Cía'''"
                                           << "Empresa" << int(T::Texto) << "D'Angelo y 'Cía'";
        QTest::newRow("texto vacío") << "Otros_Conceptos = ''"
                                     << "Otros_Conceptos" << int(T::Texto) << "";
        QTest::newRow("texto con = y espacios")
            << "Acta_Cuota = 'ACTA Nº 12  -  CUOTA Nº 3'"
            << "Acta_Cuota" << int(T::Texto) << "ACTA Nº 12  -  CUOTA Nº 3";
        QTest::newRow("sin espacios") << "CUIT='20-12345678-6'"
                                      << "CUIT" << int(T::Texto) << "20-12345678-6";
        // The way a number is written decides its type: without a decimal point it is Entero, with
        // one it is Importe. The point is the syntax of the formula, and the comma appears only
        // when the value is formatted.
        QTest::newRow("entero") << "Indice = 17"
                                << "Indice" << int(T::Entero) << "17";
        QTest::newRow("decimal") << "ImporteTotal = 12345.5"
                                 << "ImporteTotal" << int(T::Importe) << "12345,5";
        QTest::newRow("negativo") << "Interes = -0.25"
                                  << "Interes" << int(T::Importe) << "-0,25";
        // Amounts keep four decimals. 1.00005 lies exactly between 1.0000 and 1.0001, and the half
        // goes to the even neighbour, 1.0000, shown as "1". The type is still Importe because the
        // text had a decimal point.
        QTest::newRow("cinco decimales al par") << "X = 1.00005"
                                                << "X" << int(T::Importe) << "1";
        QTest::newRow("cero") << "Remuneracion_1 = 0"
                              << "Remuneracion_1" << int(T::Entero) << "0";
    }
    void leerFormula() {
        QFETCH(QString, texto);
        QString nombre, error;
        InformeValor v;
        QVERIFY2(InformeFormula::leer(texto, nombre, v, error), qPrintable(error));
        QTEST(nombre, "nombre");
        QTEST(int(v.tipo()), "tipo");
        QTEST(v.formatear(InformeValor::Formato::Texto), "valor");
        // lo que escribe el programa se vuelve a leer igual
        QString n2, e2;
        // Writing must undo what reading did: the value D'Angelo has to be written with its quote
        // doubled again, or this second reading would fail or give another text.
        InformeValor v2;
        QVERIFY(InformeFormula::leer(InformeFormula::escribir(nombre, v), n2, v2, e2));
        QCOMPARE(v2.formatear(InformeValor::Formato::Texto), v.formatear(InformeValor::Formato::Texto));
    }

    void formulaInvalida_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("sin igual") << "Empresa 'x'";
        QTest::newRow("sin valor") << "Empresa = ";
        QTest::newRow("sin cierre") << "Empresa = 'abc";
        // After the quote that follows the a, the text has ended, so anything but a second quote
        // there is an error rather than part of the value.
        QTest::newRow("comilla suelta en medio") << "Empresa = 'a'b'";
        // 12,5 is how a value is shown, not how a formula is written, so the display form is
        // refused instead of being read as 12.
        QTest::newRow("coma decimal") << "Importe = 12,5";
        QTest::newRow("miles") << "Importe = 1.234.5";
        QTest::newRow("comillas dobles") << "Empresa = \"x\"";
        QTest::newRow("nombre con espacio") << "Mi Empresa = 'x'";
        // The number is near 10 to the 20th, while a signed 64-bit integer ends near 9.2 times 10
        // to the 18th. It must be refused, not wrapped round to some other amount.
        QTest::newRow("fuera de rango") << "Importe = 99999999999999999999.5";
    }
    void formulaInvalida() {
        QFETCH(QString, texto);
        QString nombre, error;
        InformeValor v;
        QVERIFY(!InformeFormula::leer(texto, nombre, v, error));
        // A refusal has to come with a message, since the caller gets only a false result
        // otherwise.
        QVERIFY(!error.isEmpty());
    }

    void formatos_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<qint64>("crudo"); // diezmilésimos
        QTest::addColumn<QString>("esperado");
        // Raw 12345000 divided by 10000 is 1234.5, which this format shows with two decimals, a
        // dot for thousands and a comma for decimals. In the negative case the sign goes before
        // the currency symbol.
        QTest::newRow("pesos") << "pesos" << qint64(12345000) << "$ 1.234,50";
        QTest::newRow("pesos negativo") << "pesos" << qint64(-12345000) << "-$ 1.234,50";
        // Raw 250 is 0.0250, halfway between 0.02 and 0.03, and 2 is the even cent. Raw 150 in the
        // next row is 0.0150, halfway between 0.01 and 0.02, so it goes up to the same 0,02.
        // Rounding halves always upwards would break this row, and always downwards the next.
        QTest::newRow("pesos: mitad al par hacia abajo") << "pesos" << qint64(250) << "$ 0,02";
        QTest::newRow("pesos: mitad al par hacia arriba") << "pesos" << qint64(150) << "$ 0,02";
        QTest::newRow("miles") << "miles" << qint64(1234567890000) << "123.456.789,00";
        QTest::newRow("decimal") << "decimal" << qint64(12345000) << "1234,50";
        // Raw 25000 is 2.5, and the even neighbour is 2. The same rule applies to whole units as
        // to cents.
        QTest::newRow("entero al par") << "entero" << qint64(25000) << "2";
        QTest::newRow("entero con miles") << "entero" << qint64(200000000) << "20.000";
        // Same raw value as the row above: this format differs from "entero" in leaving out the
        // thousands dot, as suits numbers that are not quantities.
        QTest::newRow("digitos") << "digitos" << qint64(200000000) << "20000";
        QTest::newRow("texto corto") << "texto" << qint64(12345000) << "1234,5";
    }
    void formatos() {
        QFETCH(QString, formato);
        QFETCH(qint64, crudo);
        InformeValor::Formato f;
        // The format is looked up by the name used in the models, so each row checks the name as
        // well as the result.
        QVERIFY(InformeValor::formatoDeNombre(formato, f));
        QTEST(InformeValor::importe(Moneda::desdeCrudo(crudo)).formatear(f), "esperado");
    }

    void formatosDeFechaYEntero() {
        const InformeValor d = InformeValor::fecha(QDate(2009, 5, 1));
        QCOMPARE(d.formatear(), QStringLiteral("01/05/2009"));
        QCOMPARE(d.formatear(InformeValor::Formato::FechaCorta), QStringLiteral("01/05/09"));
        QCOMPARE(d.formatear(InformeValor::Formato::Periodo), QStringLiteral("2009/05"));
        QCOMPARE(InformeValor::entero(1500).formatear(InformeValor::Formato::Pesos),
                 QStringLiteral("$ 1.500,00"));
        // Without a format an integer has no thousands dot, so 20000 stays as it is. An invalid
        // date, below, gives an empty text rather than a made-up day.
        QCOMPARE(InformeValor::entero(20000).formatear(), QStringLiteral("20000"));
        QCOMPARE(InformeValor::fecha(QDate()).formatear(), QString());
        // números de clases distintas se comparan por su valor; textos sin mayúsculas ni acentos
        QCOMPARE(InformeValor::entero(12).comparar(InformeValor::importe(Moneda::desdePesos(12))), 0);
        QCOMPARE(InformeValor::texto("PEÑA").comparar(InformeValor::texto("peña")), 0);
        // The ñ is a letter of its own, after n, and is not reduced to it. Case alone makes no
        // difference, but Pena and Peña must stay distinct, or two different names would fall into
        // one group.
        QVERIFY(InformeValor::texto("Pena").comparar(InformeValor::texto("Peña")) < 0);
    }

    // Cada error de un modelo dice la línea y qué está mal; ninguno deja pasar un modelo a medias.
    void modeloInvalido_data() {
        QTest::addColumn<QByteArray>("xml");
        // Lines count from 1 within the model's text. The third column is a fragment that must
        // appear in the message, mostly the name or value at fault.
        QTest::addColumn<int>("linea");
        QTest::addColumn<QString>("dice");
        QTest::newRow("no es xml") << QByteArray("hola") << 1 << "";
        QTest::newRow("otro elemento principal") << QByteArray("<reporte/>") << 1 << "<informe>";
        QTest::newRow("xml cortado") << QByteArray("<informe>\n<detalle alto=\"5\">") << 2 << "";
        QTest::newRow("fórmula no declarada")
            << QByteArray("<informe>\n<pieInforme alto=\"5\">\n<campo x=\"0\" y=\"0\" ancho=\"5\" alto=\"5\" "
                          "valor=\"formula:Empresa\"/></pieInforme></informe>")
            << 3 << "Empresa";
        QTest::newRow("columna no declarada")
            << modelo("\n<detalle alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"5\" alto=\"5\" "
                      "valor=\"columna:AyN\"/></detalle>")
            << 2 << "AyN";
        QTest::newRow("suma de un texto")
            << modelo("<pieInforme alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"5\" alto=\"5\" "
                      "valor=\"suma:Grupo\"/></pieInforme>")
            << 1 << "Grupo";
        QTest::newRow("atributo desconocido")
            << modelo("<detalle alto=\"5\" altura=\"3\"/>") << 1 << "altura";
        QTest::newRow("elemento desconocido")
            << modelo("<detalle alto=\"5\"><imagen/></detalle>") << 1 << "imagen";
        QTest::newRow("falta alto") << modelo("<detalle/>") << 1 << "alto";
        // Measures take a decimal point. Reading 5,5 as 5 would shift the layout silently, so the
        // model is refused, and the message names the attribute.
        QTest::newRow("medida con coma") << modelo("<detalle alto=\"5,5\"/>") << 1 << "alto";
        QTest::newRow("formato desconocido")
            << modelo("<detalle alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"5\" alto=\"5\" "
                      "valor=\"columna:Importe\" formato=\"dolares\"/></detalle>")
            << 1 << "dolares";
        QTest::newRow("llave sin cierre") << modelo("<detalle alto=\"5\"><texto x=\"0\" y=\"0\" ancho=\"5\" "
                                                    "alto=\"5\">Total {cuenta</texto></detalle>")
                                          << 1 << "llave";
        // A page header belongs to no group, so a count by group has no meaning there and is
        // refused when the model is read, not when it is composed.
        QTest::newRow("grupo en encabezado de página")
            << modelo("<encabezadoPagina alto=\"5\"><texto x=\"0\" y=\"0\" ancho=\"5\" "
                      "alto=\"5\">{cuenta@grupo}</texto></encabezadoPagina>")
            << 1 << "@grupo";
        // The value to compare is checked against the column's declared type while reading, so
        // "cero" for an integer column fails before there is any data.
        QTest::newRow("filtro con entero mal escrito")
            << QByteArray("<informe><datos tabla=\"T\"><columna nombre=\"Tipo\" tipo=\"entero\"/><filtro "
                          "columna=\"Tipo\" igual=\"cero\"/></datos></informe>")
            << 1 << "cero";
        QTest::newRow("papel desconocido") << QByteArray("<informe papel=\"A3\"/>") << 1 << "A3";
        QTest::newRow("márgenes sin lugar")
            << QByteArray("<informe margenes=\"150 10 150 10\"/>") << 1 << "márgenes";
        QTest::newRow("barras con relación 4")
            << QByteArray(
                   "<informe><formulas><formula nombre=\"B\"/></formulas><pieInforme alto=\"5\"><barras "
                   "x=\"0\" y=\"0\" alto=\"5\" relacion=\"4\" valor=\"formula:B\"/></pieInforme></informe>")
            << 1 << "relación";
        QTest::newRow("calculada que suma un texto")
            << QByteArray("<informe><datos tabla=\"T\"><columna nombre=\"A\"/><columna nombre=\"S\" "
                          "tipo=\"importe\" suma=\"A\"/></datos></informe>")
            << 1 << "'A'";
        // An integer column could not keep the cents of the amounts. The opposite is allowed:
        // further down, an amount column adds an integer one.
        QTest::newRow("calculada entera que suma importes")
            << QByteArray("<informe><datos tabla=\"T\"><columna nombre=\"A\" tipo=\"importe\"/><columna "
                          "nombre=\"S\" tipo=\"entero\" suma=\"A\"/></datos></informe>")
            << 1 << "de importes";
        // A calculated column may name only columns declared before it. That lets them be worked
        // out from left to right and rules out circular sums.
        QTest::newRow("calculada que suma una columna posterior")
            << QByteArray("<informe><datos tabla=\"T\"><columna nombre=\"S\" tipo=\"importe\" suma=\"A\"/>"
                          "<columna nombre=\"A\" tipo=\"importe\"/></datos></informe>")
            << 1 << "declarada antes";
        // Calculated columns come null from the data and get their value later, so a filter or a
        // group on them, as in the next row, is refused.
        QTest::newRow("calculada filtrada")
            << QByteArray("<informe><datos tabla=\"T\"><columna nombre=\"A\" tipo=\"entero\"/><columna "
                          "nombre=\"S\" tipo=\"entero\" suma=\"A\"/><filtro columna=\"S\" igual=\"1\"/>"
                          "</datos></informe>")
            << 1 << "calculada 'S' no filtra";
        QTest::newRow("calculada agrupada")
            << QByteArray("<informe><datos tabla=\"T\"><columna nombre=\"A\" tipo=\"entero\"/><columna "
                          "nombre=\"S\" tipo=\"entero\" suma=\"A\"/></datos><grupo columna=\"S\"/></informe>")
            << 1 << "no agrupa";
        // A null test is a whole condition by itself. Joining it to a comparison is refused, and
        // so is giving it without the 'si' that says what to test.
        QTest::newRow("nulo con otra comparación")
            << modelo("<detalle alto=\"5\" si=\"columna:Cant\" nulo=\"si\" igual=\"2\"/>") << 1 << "'nulo'";
        QTest::newRow("repetir en un detalle")
            << modelo("<detalle alto=\"5\" repetir=\"si\"/>") << 1 << "repetir";
        QTest::newRow("nulo sin si") << modelo("<detalle alto=\"5\" nulo=\"si\"/>") << 1 << "'si'";
        // The attribute uses single quotes so that the double quote reaches the reader as part of
        // the table name. Such a name is refused while the model is read.
        QTest::newRow("tabla con comillas")
            << QByteArray("<informe><datos tabla='T\" OR 1=1'><columna nombre=\"A\"/></datos></informe>") << 1
            << "tabla";
    }
    void modeloInvalido() {
        QFETCH(QByteArray, xml);
        QFETCH(int, linea);
        QFETCH(QString, dice);
        try {
            InformeLector::leer(xml, QStringLiteral("Malo.rpt"));
            // Reaching this line means that the reader returned normally, which fails the test. An
            // exception of another class is not caught here either.
            QFAIL("el modelo se leyó");
        } catch (const ErrorInforme& e) {
            QCOMPARE(int(e.codigo()), int(ErrorInforme::PlantillaInvalida));
            QVERIFY2(e.texto().startsWith(
                         QStringLiteral("El modelo de informe 'Malo.rpt' tiene un error en la línea %1: ")
                             .arg(linea)),
                     qPrintable(e.texto()));
            QVERIFY2(e.texto().contains(dice), qPrintable(e.texto()));
        }
    }

    // A file that is not there has its own code, distinct from a model with errors, and the
    // message carries the whole path as it was given.
    void modeloFaltante() {
        try {
            InformeLector::leerArchivo(QStringLiteral("/no/existe/RptBoleta0.rpt"));
            QFAIL("se leyó un archivo que no existe");
        } catch (const ErrorInforme& e) {
            QCOMPARE(int(e.codigo()), int(ErrorInforme::PlantillaNoEncontrada));
            QCOMPARE(e.texto(),
                     QStringLiteral("No se encuentra el modelo de informe '/no/existe/RptBoleta0.rpt'."));
        }
    }

    // Elementos del símbolo: inicio 1111, cada par 10 elementos (barras del primer dígito
    // entrelazadas con los espacios del segundo) y fin ancho-angosto-angosto.
    void barras() {
        QVector<int> pares;
        QString error;
        QVERIFY(InformeBarras::paresDeTextoFuente(QStringLiteral("(1G]Ñç)"), pares, error));
        // Each character between the parentheses is one pair. The low range is the character code
        // less 48: '1' is 49 and gives 1, 'G' is 71 and gives 23. The high range is the code less
        // 142: 'Ñ' is 209 and gives 67.
        QCOMPARE(pares, (QVector<int>{1, 23, 45, 67, 89}));
        // These are the two sides of the jump between the ranges: 'a', code 97, is the last low
        // one and gives 49; 'À', code 192, is the first high one and gives 50.
        QVERIFY(InformeBarras::paresDeTextoFuente(QStringLiteral("(aÀ)"), pares, error));
        QCOMPARE(pares, (QVector<int>{49, 50}));
        // Start and end with nothing between them are valid. The list still holds 49 and 50 from
        // the call before, so the function must empty it and not add to it.
        QVERIFY(InformeBarras::paresDeTextoFuente(QStringLiteral("()"), pares, error));
        QVERIFY(pares.isEmpty());
        QVERIFY(!InformeBarras::paresDeTextoFuente(QStringLiteral("1G]"), pares, error));
        QVERIFY(!InformeBarras::paresDeTextoFuente(QStringLiteral("(1 G)"), pares, error));
        // The position counts from 1 and includes the opening parenthesis: in "(1 G)" the space is
        // the third character.
        QVERIFY(error.contains(u"posición 3"));
        QVERIFY(
            !InformeBarras::paresDeTextoFuente(QStringLiteral("(b)"), pares, error)); // 98: fuera del código

        // par 01: barras de 0 (NNWWN), espacios de 1 (WNNNW)
        QCOMPARE(InformeBarras::elementos({1}, 3),
                 (QVector<double>{1, 1, 1, 1, 1, 3, 1, 1, 3, 1, 3, 1, 1, 3, 3, 1, 1}));
        QVERIFY(InformeBarras::paresDeDigitos(QStringLiteral("12345"), pares, error));
        // Digits are encoded two by two, so an odd count gets a zero in front: 12345 becomes 01 23
        // 45.
        QCOMPARE(pares, (QVector<int>{1, 23, 45}));
        QVERIFY(!InformeBarras::paresDeDigitos(QStringLiteral("12a4"), pares, error));
        // cada dígito suma 9 módulos con relación 3: 2 anchos y 3 angostos
        QCOMPARE(InformeBarras::modulos(25, 3, 10), 20 + 4 + 25 * 18 + 5.0);
    }

    // Cortes de página: encabezado de página arriba de cada una, pie de página reservado, un
    // encabezado de grupo nunca queda solo al pie, cada grupo en página nueva, sumas por grupo,
    // por página y del informe.
    void composicionConGrupos() {
        // página de 100 mm con márgenes de 10: 80 mm útiles, 10 de pie de página -> 70
        const P p = InformeLector::leer(
            modelo("<encabezadoInforme alto=\"10\"/>"
                   "<encabezadoPagina alto=\"10\"/>"
                   "<grupo columna=\"Grupo\"><encabezado alto=\"10\"/><pie alto=\"10\"/></grupo>"
                   "<detalle alto=\"10\"/>"
                   "<pieInforme alto=\"10\"/>"
                   "<piePagina alto=\"10\"/>"),
            QStringLiteral("Prueba.rpt"));
        // The two values answer to the formulas Titulo and N in the order of their declaration.
        // The page footer takes 10 mm from every page but does not appear among the listed bands,
        // so the strings below have no PP.
        const InformeComposicion c(
            p, {InformeValor::texto("t"), InformeValor::entero(7)},
            filas({{"a", 100, 1}, {"a", 250, 2}, {"a", 1, 3}, {"b", 5, 4}, {"B", 5, 5}}));
        // pág. 1: EI EP EG D0 D1 D2 (60 mm) + PG: 70 -> cabe justo
        QCOMPARE(bandas(c, 0), QStringLiteral("EI0 EP0 EG0 D0 D1 D2 PG2"));
        // "b" y "B" son el mismo grupo (sin mayúsculas), como en la base
        QCOMPARE(bandas(c, 1), QStringLiteral("EP3 EG3 D3 D4 PG4 PI4"));
        QCOMPARE(c.paginas(), 2);

        // The expression is put together by hand: indice is the column, 1 for Importe, while suma
        // is the position of that column in the list of summed columns, here 0.
        P::Expresion suma;
        suma.clase = P::Clase::Suma;
        suma.indice = 1;
        suma.suma = 0;
        const_cast<P&>(p).columnasSumadas = {1};
        const InformeComposicion c2(
            p, {}, filas({{"a", 100, 1}, {"a", 250, 2}, {"a", 1, 3}, {"b", 5, 4}, {"B", 5, 5}}));
        suma.ambito = P::Ambito::Grupo;
        suma.grupo = 0;
        // The arguments are the expression, the row and the page. Asked at row 0, the group sum is
        // already the total of the whole group, 100 + 250 + 1 cents, and not a running sum, so a
        // header can print it too.
        QCOMPARE(c2.evaluar(suma, 0, 0).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 3,51"));
        // Row 4 is "B" and row 3 is "b": the 5 + 5 cents show that the sums use the same grouping,
        // blind to case, as the page breaks.
        QCOMPARE(c2.evaluar(suma, 4, 1).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 0,10"));
        suma.ambito = P::Ambito::Informe;
        QCOMPARE(c2.evaluar(suma, 0, 0).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 3,61"));
        suma.ambito = P::Ambito::Pagina;
        // The second page holds rows 3 and 4 only, so its sum matches that of the group. The count
        // for the first page, below, is 3 for the same reason: rows 0 to 2.
        QCOMPARE(c2.evaluar(suma, 4, 1).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 0,10"));
        P::Expresion cuenta;
        cuenta.clase = P::Clase::Cuenta;
        cuenta.ambito = P::Ambito::Pagina;
        QCOMPARE(c2.evaluar(cuenta, 0, 0).comoEntero(), 3);
        P::Expresion paginas;
        paginas.clase = P::Clase::Paginas;
        // The number of pages is already the final one when asked from the first page, so it can
        // be known only after all bands have been distributed.
        QCOMPARE(c2.evaluar(paginas, 0, 0).comoEntero(), 2);
    }

    void composicionEncabezadoConSuDetalle() {
        // 70 mm útiles: EP 10, 4 detalles de 10 = 50; el encabezado del grupo "b" (10) cabría,
        // pero no con su primer detalle: pasan juntos a la página siguiente.
        const P p = InformeLector::leer(modelo("<encabezadoPagina alto=\"10\"/>"
                                               "<grupo columna=\"Grupo\"><encabezado alto=\"10\"/></grupo>"
                                               "<detalle alto=\"10\"/><piePagina alto=\"10\"/>"),
                                        QStringLiteral("Prueba.rpt"));
        // On the first page 10 + 10 + 40 mm are taken and 10 of the 70 remain. The header of "b"
        // with its detail needs 20, so both move on.
        const InformeComposicion c(p, {},
                                   filas({{"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"b", 0, 0}}));
        QCOMPARE(bandas(c, 0), QStringLiteral("EP0 EG0 D0 D1 D2 D3"));
        QCOMPARE(bandas(c, 1), QStringLiteral("EP4 EG4 D4"));
    }

    void composicionSaltosYCondiciones() {
        const P p = InformeLector::leer(
            modelo("<grupo columna=\"Grupo\" paginaNueva=\"si\"><pie alto=\"5\" si=\"cuenta\" "
                   "mayor=\"1\"/></grupo>"
                   "<detalle alto=\"5\" si=\"columna:Cant\" distinto=\"2\"/>"
                   "<detalle alto=\"5\" si=\"columna:Cant\" igual=\"2\" saltoDespues=\"si\"/>"
                   "<pieInforme alto=\"200\"/>"),
            QStringLiteral("Prueba.rpt"));
        // The conditions of the two details exclude each other, so each row prints exactly one
        // band. There is no page footer here, which leaves 80 mm, and the breaks come from the
        // rules and not from lack of room, except for the 200 mm band at the end.
        const InformeComposicion c(p, {}, filas({{"a", 0, 1}, {"a", 0, 2}, {"a", 0, 3}, {"b", 0, 1}}));
        QCOMPARE(c.paginas(), 4);
        // The first group also asks for a new page, yet no blank page comes before it.
        QCOMPARE(bandas(c, 0), QStringLiteral("D0 D1"));  // la fila 1 usa el segundo detalle y salta
        QCOMPARE(bandas(c, 1), QStringLiteral("D2 PG2")); // pie: el grupo tiene más de una fila
        QCOMPARE(bandas(c, 2), QStringLiteral("D3"));     // grupo nuevo en página nueva; sin pie
        // A band that fits on no page must still be placed once. Moving it on until it fits would
        // never end.
        QCOMPARE(bandas(c, 3), QStringLiteral("PI3"));    // más alto que la página: solo, recortado
    }

    // Columnas calculadas (sumas de la fila, nula sólo si todas sus columnas lo son), cuenta de
    // los valores no nulos de una columna y condiciones de nulo, en las bandas y sus elementos.
    void composicionCalculadasYNulos() {
        // Column indices used below: G 0, A 1, B 2, N 3, AB 4, ABN 5, NN 6. ABN adds a column that
        // is itself calculated, and NN names the same column twice, so its value counts double.
        const P p = InformeLector::leer(
            QByteArray(
                "<informe ancho=\"100\" alto=\"100\" margenes=\"10 10 10 10\"><datos tabla=\"T\">"
                "<columna nombre=\"G\"/><columna nombre=\"A\" tipo=\"importe\"/>"
                "<columna nombre=\"B\" tipo=\"importe\"/><columna nombre=\"N\" tipo=\"entero\"/>"
                "<columna nombre=\"AB\" tipo=\"importe\" suma=\"A B\"/>"
                "<columna nombre=\"ABN\" tipo=\"importe\" suma=\"AB N\"/>"
                "<columna nombre=\"NN\" tipo=\"entero\" suma=\"N N\"/></datos>"
                "<grupo columna=\"G\"><pie alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"10\" alto=\"5\" "
                "valor=\"cuenta:A\"/><campo x=\"10\" y=\"0\" ancho=\"10\" alto=\"5\" valor=\"suma:ABN\" "
                "formato=\"pesos\"/></pie></grupo>"
                "<detalle alto=\"5\" si=\"columna:A\" nulo=\"no\"/>"
                "<detalle alto=\"5\" si=\"columna:A\" nulo=\"si\"><texto x=\"0\" y=\"0\" ancho=\"10\" "
                "alto=\"5\" si=\"columna:N\" nulo=\"si\">sin N</texto></detalle>"
                "<pieInforme alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"10\" alto=\"5\" "
                "valor=\"cuenta:N\"/></pieInforme></informe>"),
            QStringLiteral("Prueba.rpt"));
        auto fila = [](const char* g, std::optional<qint64> a, std::optional<qint64> b,
                       std::optional<qint64> n) {
            // An absent amount becomes a default value, which is the null one. It must not become
            // zero, because counts and null conditions tell them apart.
            auto imp = [](std::optional<qint64> c) {
                return c ? InformeValor::importe(Moneda::desdeCentavos(*c)) : InformeValor();
            };
            // las calculadas llegan nulas, como las devuelve la lectura de datos
            return Fila{InformeValor::texto(g),
                        imp(a),
                        imp(b),
                        n ? InformeValor::entero(*n) : InformeValor(),
                        {},
                        {},
                        {}};
        };
        // Row 0 has everything, row 1 only B, row 2 nothing, and row 3 has A with one cent and an
        // N of zero. That covers a full sum, a partial one, a null one and a zero that is not
        // null.
        const InformeComposicion c(
            p, {},
            {fila("x", 150, 25, 2), fila("x", {}, 10, {}), fila("y", {}, {}, {}), fila("y", 1, {}, 0)});
        auto columna = [&](int i, int f) { return c.evaluar(P::Expresion{P::Clase::Columna, {}, i}, f, 0); };
        QCOMPARE(columna(4, 0).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 1,75"));
        // AB gives 1,75 and N adds 2 units, not 2 cents, so the integer is brought to the scale of
        // the amounts before adding.
        QCOMPARE(columna(5, 0).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 3,75"));
        QCOMPARE(columna(5, 0).tipo(), InformeValor::Tipo::Importe);
        QCOMPARE(columna(6, 0).tipo(), InformeValor::Tipo::Entero);
        // N is 2 in row 0 and is listed twice: 2 + 2. Dropping repeated names would give 2.
        QCOMPARE(columna(6, 0).comoEntero(), 4);
        // Null parts are skipped: with A null and B at 10 cents, the sum is 0,10 and not null.
        QCOMPARE(columna(4, 1).formatear(), QStringLiteral("0,10"));
        QVERIFY(columna(4, 2).esNulo());
        QVERIFY(columna(5, 2).esNulo());
        QVERIFY(columna(6, 2).esNulo());
        QCOMPARE(columna(6, 3).comoEntero(), 0); // 0 + 0 no es nulo

        // un detalle por fila, según A sea nula o no; el texto "sin N" sólo donde N es nula
        QCOMPARE(bandas(c, 0), QStringLiteral("D0 D1 PG1 D2 D3 PG3 PI3"));
        const auto& colocadas = c.pagina(0).bandas;
        // Index 1 is the band D1, printed with the second detail because A is null in row 1, so
        // its first element is the text that depends on N.
        const P::Elemento& sinN = colocadas[1].banda->elementos[0];
        QVERIFY(c.cumple(sinN.condicion, 1, 0));
        QVERIFY(c.cumple(sinN.condicion, 2, 0));
        QVERIFY(!c.cumple(sinN.condicion, 3, 0)); // N = 0 no es nulo
        // pie del grupo: cuenta:A cuenta sólo las A no nulas; la suma de ABN salta las nulas
        const P::Banda& pie = *colocadas[2].banda;
        QCOMPARE(c.texto(pie.elementos[0].partes, 1, 0), QStringLiteral("1"));
        // For group "x", row 0 gives 3,75 and row 1 gives 0,10 since its N is null: 3,85 in all.
        QCOMPARE(c.texto(pie.elementos[1].partes, 1, 0), QStringLiteral("$ 3,85"));
        // The same footer band serves both groups, and the row passed picks which one is totalled.
        // In "y" only row 3 has a value: A counts 1 and ABN adds up to 0,01.
        QCOMPARE(c.texto(pie.elementos[0].partes, 3, 0), QStringLiteral("1"));
        QCOMPARE(c.texto(pie.elementos[1].partes, 3, 0), QStringLiteral("$ 0,01"));
        // Index 6 is the report footer. N has a value in rows 0 and 3, and the zero in row 3
        // counts as a value, so the result is 2.
        QCOMPARE(c.texto(colocadas[6].banda->elementos[0].partes, 3, 0), QStringLiteral("2"));
    }

    // Un grupo que sigue en la página siguiente repite arriba sus encabezados marcados ("solo":
    // sólo ahí); uno que empieza en la página nueva no.
    void composicionEncabezadoRepetido() {
        const P p =
            InformeLector::leer(modelo("<encabezadoPagina alto=\"10\"/>"
                                       "<grupo columna=\"Grupo\"><encabezado alto=\"10\"/>"
                                       "<encabezado alto=\"5\" repetir=\"solo\"/><pie alto=\"10\"/></grupo>"
                                       "<detalle alto=\"10\"/><piePagina alto=\"10\"/>"),
                                QStringLiteral("Prueba.rpt"));
        const InformeComposicion c(
            p, {},
            filas(
                {{"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"b", 0, 0}}));
        QCOMPARE(c.paginas(), 2);
        // The first page is exactly full: 10 + 10 + 5 times 10 is 70. The header marked "solo" is
        // absent because the group begins here.
        QCOMPARE(bandas(c, 0), QStringLiteral("EP0 EG0 D0 D1 D2 D3 D4"));
        // Row 5 continues group "a", so only the "solo" header goes on top. Group "b" starts on
        // this page and gets the normal header. The heights add up to 65 of the 70 mm.
        QCOMPARE(bandas(c, 1), QStringLiteral("EP5 EG5 D5 PG5 EG6 D6 PG6"));
        QCOMPARE(c.pagina(1).bandas[1].banda->repetir, P::Banda::Repetir::Solo);
        // Positions are measured from the edge of the sheet: 10 of margin plus 10 of page header.
        QCOMPARE(c.pagina(1).bandas[1].y, 20.0); // abajo del encabezado de página
        QCOMPARE(c.pagina(1).bandas[4].banda->repetir, P::Banda::Repetir::No);

        // el pie del grupo que pasa solo a la página siguiente también lleva el encabezado
        const InformeComposicion d(p, {},
                                   filas({{"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}, {"a", 0, 0}}));
        // Five details fill the 70 mm, so the footer of the group no longer fits. The bands of the
        // second page carry row 4, the last one printed, as no new row begins there.
        QCOMPARE(bandas(d, 0), QStringLiteral("EP0 EG0 D0 D1 D2 D3 D4"));
        QCOMPARE(bandas(d, 1), QStringLiteral("EP4 EG4 PG4"));
    }

    void composicionSinFilas() {
        const P p = InformeLector::leer(modelo("<encabezadoInforme alto=\"10\"/><detalle alto=\"10\"/>"
                                               "<pieInforme alto=\"10\"><campo x=\"0\" y=\"0\" ancho=\"10\" "
                                               "alto=\"5\" valor=\"suma:Importe\"/></pieInforme>"),
                                        QStringLiteral("Prueba.rpt"));
        const InformeComposicion c(p, {}, {});
        // Without data there is still one page, with the header and footer of the report but no
        // detail.
        QCOMPARE(c.paginas(), 1);
        QCOMPARE(bandas(c, 0), QStringLiteral("EI PI"));
        const P::Expresion& suma = p.piesInforme[0].elementos[0].partes[0].expresion;
        // The row is -1 because there is none. A report sum over no rows is zero, so the footer
        // shows an amount and not a blank.
        QCOMPARE(c.evaluar(suma, -1, 0).formatear(InformeValor::Formato::Pesos), QStringLiteral("$ 0,00"));
    }
};

// This main creates no application object, which is enough because nothing tested here needs a
// window or an event loop. The moc file is included afterwards because the class with Q_OBJECT is
// declared in this source and not in a header.
QTEST_APPLESS_MAIN(PruebaInformesNucleo)
#include "PruebaInformesNucleo.moc"
