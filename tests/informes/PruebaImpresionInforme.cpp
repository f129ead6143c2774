// Impresión de informes a PDF por la costura del control: el modelo de muestra con fórmulas y
// filas de RPTEMPLEADOS (su texto, páginas, totales por grupo y código de barras leídos del
// PDF), el orden de llamadas de las ventanas, los errores con su código y su texto sin imprimir
// nada, el archivo de datos cerrado al volver, los destinos y la fuente de barras del programa.

#include "Entorno.h"
#include "Herramientas.h"
#include "data/Conexion.h"
#include "data/IndicesInforme.h"
#include "data/Rutinas.h"
#include "platform/ControlInforme.h"
#include "platform/Dialogos.h"
#include "platform/InformeBarras.h"
#include "platform/RecursosFuente.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

using namespace Herramientas;

namespace {

// CASTROVEL_PROGRAMA is a string literal set by the build, so the "/" is joined to it at compile
// time.
QString programa(const QString& archivo) {
    return QStringLiteral(CASTROVEL_PROGRAMA "/") + archivo;
}

// Filas del índice 5: tres sucursales (la 001 con 60 empleados, para que siga en otra página),
// más filas de sucursal (Tipo 1) y de otro índice que el modelo no debe mostrar.
QStringList filasMuestra() {
    QStringList s;
    // Each arg call fills the lowest-numbered marker still left, so the chains below must keep the
    // column order. %6 has no quotes because Egreso is either NULL or a date that brings its own,
    // and an apostrophe inside a name must arrive doubled for SQL.
    const QString insertar =
        QStringLiteral("INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal, AyN, Cuil, Ingreso, Egreso, "
                       "QHoras, Imponible, Art100) "
                       "VALUES (%1, %2, '%3', '%4', '20-%5-3', '2008-03-01', %6, %7, %8, %9)");
    // Amounts are stored in ten-thousandths: 10000000 is 1.000,00 and a step of 100 is one
    // centavo. The names are padded to two digits, EMPLEADO 00 to EMPLEADO 59, so alphabetical and
    // numeric order agree.
    for (int i = 0; i < 60; ++i)
        s << insertar.arg(5)
                 .arg(0)
                 .arg("001")
                 .arg(QStringLiteral("EMPLEADO %1").arg(i, 2, 10, QChar(u'0')))
                 .arg(10000000 + i)
                 .arg("NULL")
                 .arg(8)
                 .arg(qint64(10000000) + i * 100)
                 .arg(200000 + i * 200);
    // 1.000,00 + i centavos y aporte 20,00 + 2i centavos: la 001 suma 60.017,70 y 1.235,40
    s << insertar.arg(5)
             .arg(0)
             .arg("002")
             .arg("D''ANGELO, JOSÉ")
             .arg(20000001)
             .arg("NULL")
             .arg(9)
             .arg(12345000)
             .arg(246900)
      << insertar.arg(5).arg(0).arg("002").arg("ÑANDÚ, ANA").arg(20000002).arg("NULL").arg(4).arg(100).arg(2)
      << insertar.arg(5)
             .arg(0)
             .arg("010")
             .arg("PÉREZ, LUIS")
             .arg(20000003)
             .arg("'2008-12-31'")
             .arg(6)
             .arg(5000000)
             .arg(100000)
      << insertar.arg(5)
             .arg(1)
             .arg("001")
             .arg("SUCURSAL NO VA")
             .arg(30000000)
             .arg("NULL")
             .arg(0)
             .arg(0)
             .arg(0)
      << insertar.arg(6)
             .arg(0)
             .arg("001")
             .arg("OTRO INFORME")
             .arg(30000001)
             .arg("NULL")
             .arg(0)
             .arg(999990000)
             .arg(0);
    return s;
}

// Las fórmulas de la muestra: el índice de las filas, textos (uno con apóstrofo) y un importe.
void prepararMuestra(ControlInforme& c, const QString& carpeta) {
    // The call is qualified because this two-argument function hides the one in Herramientas from
    // inside the unnamed namespace. Positions matter to errores: Indice is 0, Empresa 1, CUIT 2,
    // Periodo 3 and ImporteTotal 4; BarCode and BarNro follow at 5 and 6, which leaves 7 as the
    // first free one.
    Herramientas::prepararMuestra(c, carpeta,
                                  {QStringLiteral("Indice = 5"), QStringLiteral("Empresa = 'D''Angelo & Cía. S.R.L.'"),
                                   QStringLiteral("CUIT = '30-12345678-1'"), QStringLiteral("Periodo = '2009/05'"),
                                   QStringLiteral("ImporteTotal = 12345.5")});
}

// Looks through the connection names registered with Qt for the report's prefix. A name still
// listed after imprimir returns would mean that the report had not removed its own connection.
bool conexionesDelInforme() {
    for (const QString& n : QSqlDatabase::connectionNames())
        if (n.startsWith(QLatin1String("castrovel_informe_"))) return true;
    return false;
}

// The smallest model that reads data: one integer column, filtered by the Indice formula, and one
// detail field. The table name is a parameter so that a well-formed model can point at a table the
// database lacks.
QString modeloMinimo(const QString& tabla = QStringLiteral("RPTEMPLEADOS")) {
    return QStringLiteral("<informe><formulas><formula nombre=\"Indice\" tipo=\"numero\"/></formulas>"
                          "<datos tabla=\"%1\"><columna nombre=\"Indice\" tipo=\"entero\"/>"
                          "<filtro columna=\"Indice\" igual=\"formula:Indice\"/></datos>"
                          "<detalle alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"20\" alto=\"5\" "
                          "valor=\"columna:Indice\"/></detalle></informe>")
        .arg(tabla);
}

// Replaces any previous content; the file is closed when f goes out of scope, so it is complete
// once the function returns. A failed QVERIFY leaves this function but not its caller, which goes
// on with the test already marked as failed.
void escribir(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

} // namespace

// Qt Test calls init and cleanup around each slot, and around each data row of errores. The tests
// share static state in ControlInforme: proximoPdf sets where the next print goes and impresiones
// keeps a record of the prints made. Most tests load a control, name a PDF, print, and then read
// the file back with the external programs, so they check what reached the page and not just the
// return code.
class PruebaImpresionInforme : public QObject {
    Q_OBJECT
private:
    // Rebuilt for each test, so rows deleted or models written by one test do not reach the next.
    std::unique_ptr<CarpetaPrueba> m_carpeta;
    // Lasts as long as the test object, so PDFs from earlier tests stay in it and file names must
    // differ between tests.
    QTemporaryDir m_salida;

    QString pdf(const QString& nombre) const { return m_salida.filePath(nombre); }

private slots:
    void init() {
        // The folder must exist before the model is copied into it and before the rows are loaded.
        // Clearing the print records here is what lets tests expect exactly one record and read it
        // at index 0.
        m_carpeta = std::make_unique<CarpetaPrueba>();
        QVERIFY(QFile::copy(programa(QStringLiteral("RptMuestra.rpt")),
                            m_carpeta->ruta() + QStringLiteral("RptMuestra.rpt")));
        m_carpeta->preparar(filasMuestra());
        ControlInforme::limpiarCostura();
    }
    void cleanup() {
        // Runs after a failed test too, so a PDF path left waiting does not pass to the next
        // print.
        ControlInforme::limpiarCostura();
        m_carpeta.reset();
    }

    // El modelo de muestra: fórmulas, filas filtradas por el índice, grupos en página nueva,
    // totales exactos por grupo y del informe, números de página y el código de barras.
    void muestraAPdf() {
        ControlInforme c;
        prepararMuestra(c, m_carpeta->ruta());
        const QString archivo = pdf(QStringLiteral("muestra.pdf"));
        // The path must be given before imprimir, which uses it up: the count of waiting PDFs is
        // back to 0 afterwards.
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(c.imprimir(), 0);
        QCOMPARE(c.ultimoError(), QString());
        QVERIFY(!conexionesDelInforme());
        QCOMPARE(ControlInforme::pdfPendientes(), 0);

        const QStringList paginas = textoPdf(archivo);
        // Setting VER_TEXTO keeps a copy of the PDF for looking at by hand. QFile::copy does not
        // overwrite, so an older copy must be deleted first.
        if (qEnvironmentVariableIsSet("VER_TEXTO")) QFile::copy(archivo, "/tmp/i12_muestra.pdf");
        // Branch 001 takes two pages, and 002 and 010 take one each. The same number must come
        // from the PDF itself and from the control.
        QCOMPARE(paginas.size(), 4);
        QCOMPARE(c.paginas(), 4);
        const QString todo = paginas.join(u'\n');
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(paginas[i].contains(QStringLiteral("Página %1 de 4").arg(i + 1)),
                     qPrintable(paginas[i]));
            QVERIFY(paginas[i].contains(QStringLiteral("T.A.V.R.O. Corvela - Nómina de Empleados")));
            QVERIFY(paginas[i].contains(QStringLiteral("Impreso el ") +
                                        QDate::currentDate().toString(u"dd/MM/yyyy")));
        }
        // encabezado del informe, sólo en la primera página
        QVERIFY(paginas[0].contains(QStringLiteral("D'Angelo & Cía. S.R.L.")));
        QVERIFY(paginas[0].contains(QStringLiteral("CUIT: 30-12345678-1")));
        QVERIFY(paginas[0].contains(QStringLiteral("Total a depositar: $ 12.345,50")));
        // The first page already shows totals over rows that print later: 60 + 2 + 1 = 63
        // employees and 60.017,70 + 1.234,51 + 500,00 = 61.752,21. The two rows that the model
        // must leave out would change both figures.
        QVERIFY(paginas[0].contains(QStringLiteral("63 empleados; remuneraciones $ 61.752,21")));
        QVERIFY(!paginas[1].contains(QStringLiteral("D'Angelo & Cía.")));
        // la 001 sigue en la página 2 con el encabezado de página repetido; cada sucursal en página nueva
        QVERIFY(paginas[0].contains(QStringLiteral("Sucursal 001")));
        QVERIFY(paginas[0].contains(QStringLiteral("EMPLEADO 00")));
        QVERIFY(paginas[1].contains(QStringLiteral("EMPLEADO 59")));
        QVERIFY(paginas[1].contains(QStringLiteral("Total sucursal 001: 60 empleados")));
        QVERIFY(paginas[1].contains(QStringLiteral("$ 60.017,70")));
        QVERIFY(paginas[1].contains(QStringLiteral("$ 1.235,40")));
        QVERIFY(paginas[2].contains(QStringLiteral("Sucursal 002")));
        QVERIFY(paginas[2].contains(QStringLiteral("D'ANGELO, JOSÉ")));
        QVERIFY(paginas[2].contains(QStringLiteral("ÑANDÚ, ANA")));
        QVERIFY(paginas[2].contains(QStringLiteral("Total sucursal 002: 2 empleados")));
        // 12345000 and 100 ten-thousandths are 1.234,50 and 0,01. Losing the single centavo would
        // show here.
        QVERIFY(paginas[2].contains(QStringLiteral("$ 1.234,51")));
        // Both names were found on this page just above, so neither indexOf can be -1 and the
        // comparison really tests the order.
        QVERIFY(paginas[2].indexOf(QStringLiteral("D'ANGELO")) < paginas[2].indexOf(QStringLiteral("ÑANDÚ")));
        QVERIFY(paginas[3].contains(QStringLiteral("Sucursal 010")));
        QVERIFY(paginas[3].contains(QStringLiteral("baja 31/12/08")));
        // The rows of branch 002 have a NULL Egreso, so the leaving date and its label must both
        // be missing there, whereas PÉREZ on the last page has one.
        QVERIFY(!paginas[2].contains(QStringLiteral("baja")));
        QVERIFY(paginas[3].contains(QStringLiteral("Total general: 63 empleados")));
        QVERIFY(paginas[3].contains(QStringLiteral("$ 61.752,21")));
        QVERIFY(paginas[3].contains(QStringLiteral("$ 1.270,09"))); // 1.235,40 + 24,6902 + 10,00
        QVERIFY(paginas[3].contains(Numero));
        QVERIFY(paginas[3].contains(QStringLiteral("Empleados en esta página: 1")));
        QVERIFY(paginas[0].contains(QStringLiteral("1.000,00")));
        QVERIFY(paginas[0].contains(QStringLiteral("01/03/2008")));
        QVERIFY(!todo.contains(QStringLiteral("SUCURSAL NO VA")));
        QVERIFY(!todo.contains(QStringLiteral("OTRO INFORME")));

        // el código de barras se lee igual que el número impreso debajo
        const QImage ultima = paginaPdf(archivo, 4, 300);
        QVERIFY(!ultima.isNull());
        QCOMPARE(leerBarras(ultima), QStringList{Numero});

        const auto& r = ControlInforme::impresiones();
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].codigo, 0);
        QCOMPARE(r[0].paginas, 4);
        QCOMPARE(r[0].pdf, archivo);
        // The record keeps the formula exactly as it was passed, apostrophe still doubled, while
        // the page shows it single.
        QCOMPARE(r[0].formulas.value(1), QStringLiteral("Empresa = 'D''Angelo & Cía. S.R.L.'"));
    }

    // Al volver de imprimir el archivo de datos está cerrado: el programa borra las filas.
    void datosCerradosAlVolver() {
        ControlInforme c;
        prepararMuestra(c, m_carpeta->ruta());
        ControlInforme::proximoPdf(pdf(QStringLiteral("cerrado.pdf")));
        // The rows are deleted and counted through the program's own connection right after the
        // print. The count must be 0, which a data file still held by the report could prevent.
        m_carpeta->abrir();
        QCOMPARE(c.imprimir(), 0);
        IndicesInforme::LiberarIndice(5);
        QCOMPARE(
            gConexion.valor(QStringLiteral("SELECT count(*) FROM RPTEMPLEADOS WHERE Indice = 5")).toInt(), 0);
        // sin filas el informe sale igual, con los totales en cero
        ControlInforme::proximoPdf(pdf(QStringLiteral("vacio.pdf")));
        // The control is used again with its model, data file and formulas untouched; just the
        // output path has to be given again.
        QCOMPARE(c.imprimir(), 0);
        const QStringList paginas = textoPdf(pdf(QStringLiteral("vacio.pdf")));
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains(QStringLiteral("Total general: 0 empleados")));
        QVERIFY(paginas[0].contains(QStringLiteral("0 empleados; remuneraciones $ 0,00")));
        // The connection is closed before cleanup destroys the folder that holds the database.
        Rutinas::CerrarConexion();
    }

    // Cada error vuelve con su código y un texto claro; nada se imprime.
    void errores_data() {
        // caso is more than a label: errores compares it with fixed words to choose a setup, and a
        // value that matches none of them is passed to the control as a formula. dice is a
        // fragment that the error text must contain.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("dice");
        QTest::newRow("modelo que falta") << "modelo que falta" << int(ErrorInforme::PlantillaNoEncontrada)
                                          << "No se encuentra el modelo de informe";
        // The row name and caso differ here, and it is caso that errores compares. The line number
        // in the expected text is where that branch writes the formula of type "fecha", third in
        // its file.
        QTest::newRow("modelo que no se entiende")
            << "modelo roto" << int(ErrorInforme::PlantillaInvalida) << "tiene un error en la línea 3";
        QTest::newRow("fórmula desconocida") << "Nada = 'x'" << int(ErrorInforme::FormulaDesconocida)
                                             << "no tiene la fórmula 'Nada' (posición 7)";
        QTest::newRow("texto por número")
            << "Indice = '5'" << int(ErrorInforme::TipoFormula)
            << "La fórmula 'Indice' del informe 'RptMuestra.rpt' espera un número";
        QTest::newRow("número por texto")
            << "Empresa = 5" << int(ErrorInforme::TipoFormula) << "espera un texto entre comillas simples";
        QTest::newRow("fórmula sin cierre") << "Empresa = 'abc" << int(ErrorInforme::FormulaInvalida)
                                            << "al texto le falta la comilla de cierre";
        // 5.5 is acceptable as a number formula, so the error appears later, when the filter
        // compares it with an integer column. The code is still TipoFormula, but the text speaks
        // of the filter.
        QTest::newRow("índice con decimales") << "Indice = 5.5" << int(ErrorInforme::TipoFormula)
                                              << "El filtro de la columna 'Indice' espera un número entero";
        QTest::newRow("datos que faltan")
            << "datos que faltan" << int(ErrorInforme::DatosIlegibles) << "el archivo no existe";
        QTest::newRow("datos que no son una base") << "datos de texto" << int(ErrorInforme::DatosIlegibles)
                                                   << "No se pueden leer los datos del informe";
        QTest::newRow("tabla que no está")
            << "tabla que no está" << int(ErrorInforme::DatosIlegibles) << "no tiene la tabla 'NOESTA'";
        QTest::newRow("archivo de datos 1")
            << "archivo de datos 1" << int(ErrorInforme::DatosIlegibles) << "un solo archivo de datos";
        QTest::newRow("barras que no son del código")
            << "BarCode = '(12b)'" << int(ErrorInforme::Barras) << "no es del código de barras";
    }
    void errores() {
        QFETCH(QString, caso);
        const QString dir = m_carpeta->ruta();
        ControlInforme c;
        // Starts from a setup that prints correctly, so the one change made by the chosen branch
        // is the sole cause of the error.
        prepararMuestra(c, dir);
        if (caso == u"modelo que falta") {
            c.setArchivoInforme(dir + QStringLiteral("RptBoleta9.rpt"));
        } else if (caso == u"modelo roto") {
            escribir(dir + QStringLiteral("Roto.rpt"),
                     "<informe>\n<formulas>\n<formula nombre=\"x\" tipo=\"fecha\"/>\n</formulas></informe>");
            c.setArchivoInforme(dir + QStringLiteral("Roto.rpt"));
        } else if (caso == u"datos que faltan") {
            c.setArchivoDatos(0, dir + QStringLiteral("NoEsta.mdb"));
        } else if (caso == u"datos de texto") {
            // 29 bytes repeated 200 times make a file of 5800 bytes, so the case tests content
            // that is not a database and not an empty file.
            escribir(dir + QStringLiteral("Texto.mdb"),
                     QByteArray("esto no es una base de datos\n").repeated(200));
            c.setArchivoDatos(0, dir + QStringLiteral("Texto.mdb"));
        } else if (caso == u"tabla que no está") {
            escribir(dir + QStringLiteral("Tabla.rpt"), modeloMinimo(QStringLiteral("NOESTA")).toUtf8());
            // The minimal model declares no formula but Indice. The control is reset first because
            // Empresa, CUIT and the other sample formulas would be unknown to it and could raise a
            // different error before the table is looked for.
            c.Reiniciar();
            c.setArchivoInforme(dir + QStringLiteral("Tabla.rpt"));
            c.setArchivoDatos(0, dir + QStringLiteral("DBTavro.mdb"));
        } else if (caso == u"archivo de datos 1") {
            c.setArchivoDatos(1, dir + QStringLiteral("DBTavro.mdb"));
        } else if (caso.startsWith(u"BarCode")) {
            // These branches overwrite the sample formula at its own position. Placed at 7 it
            // would be a second value for the same name instead of a wrong one.
            c.setFormula(5, caso);
        } else if (caso.startsWith(u"Indice")) {
            c.setFormula(0, caso);
        } else if (caso.startsWith(u"Empresa")) {
            c.setFormula(1, caso);
        } else {
            // Position 7 is free after the sample's seven formulas, and the expected text for
            // 'Nada' names that position.
            c.setFormula(7, caso);
        }
        // The output folder is shared by the data rows and each row ends by printing its corrected
        // report. The counter gives each row a new file name, without which the check that no PDF
        // exists would find the one from the row before.
        static int n = 0;
        const QString archivo = pdf(QStringLiteral("error%1.pdf").arg(++n));
        ControlInforme::proximoPdf(archivo);
        // QTEST compares with the named column of the current row, so codigo needs no QFETCH.
        QTEST(c.imprimir(), "codigo");
        QTEST(c.ultimoCodigo(), "codigo");
        QFETCH(QString, dice);
        QVERIFY2(c.ultimoError().contains(dice), qPrintable(c.ultimoError()));
        QVERIFY(!QFile::exists(archivo));
        QCOMPARE(c.paginas(), 0);
        QVERIFY(!conexionesDelInforme());
        // A failed print is recorded as well, with its code, and it counts once.
        QCOMPARE(ControlInforme::impresiones().size(), 1);
        QTEST(ControlInforme::impresiones()[0].codigo, "codigo");
        // el error no queda pegado: la impresión siguiente, ya corregida, sale
        prepararMuestra(c, dir);
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(c.imprimir(), 0);
        QCOMPARE(c.ultimoError(), QString());
        QVERIFY(QFile::exists(archivo));
    }

    // Un modelo sin datos (como una boleta): fórmulas de texto y de número, las que no se pasan
    // quedan con su valor inicial, y la posición sólo ordena.
    void modeloSinDatos() {
        const QString modelo = m_carpeta->ruta() + QStringLiteral("RptBoleta0.rpt");
        // The model has no datos element and the control gets no data file. The line for
        // Otros_Conceptos depends on its si condition, and TipoPago carries a starting value in
        // the model.
        escribir(modelo, R"(<informe papel="A4" margenes="10 10 10 10">
  <formulas>
    <formula nombre="Empresa"/><formula nombre="ImporteTotal" tipo="numero"/>
    <formula nombre="Secuencia" tipo="numero"/><formula nombre="Otros_Conceptos"/>
    <formula nombre="TipoPago" valor="SIN TIPO"/><formula nombre="BarCode"/>
  </formulas>
  <encabezadoInforme alto="40">
    <texto x="0" y="0" ancho="150" alto="6">Empresa: {formula:Empresa}</texto>
    <texto x="0" y="6" ancho="150" alto="6">Total: {formula:ImporteTotal|pesos} - secuencia {formula:Secuencia}</texto>
    <texto x="0" y="12" ancho="150" alto="6" si="formula:Otros_Conceptos">Otros: {formula:Otros_Conceptos}</texto>
    <texto x="0" y="18" ancho="150" alto="6">{formula:TipoPago}</texto>
    <barras x="0" y="24" alto="12" ancho="150" valor="formula:BarCode"/>
  </encabezadoInforme>
</informe>)");
        ControlInforme c;
        c.Reiniciar();
        c.setBotonImprimir(true);
        c.setEstadoVentana(2);
        c.setDestino(0);
        c.setArchivoInforme(modelo);
        // Positions are given out of order and with gaps, and Empresa is set before ImporteTotal.
        // The names tie values to the model, so the page must come out right all the same.
        c.setFormula(3, QStringLiteral("Empresa = 'O''Higgins S.A.'"));
        c.setFormula(0, QStringLiteral("ImporteTotal = 1234.5"));
        c.setFormula(9, QStringLiteral("Secuencia = 0"));
        c.setFormula(4, QStringLiteral("Otros_Conceptos = ''"));
        c.setFormula(5, QString());
        c.setFormula(7, QStringLiteral("BarCode = '") + textoBarras(Numero) + u'\'');
        const QString archivo = pdf(QStringLiteral("boleta.pdf"));
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(c.imprimir(), 0);
        const QStringList paginas = textoPdf(archivo);
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains(QStringLiteral("Empresa: O'Higgins S.A.")));
        QVERIFY(paginas[0].contains(QStringLiteral("Total: $ 1.234,50 - secuencia 0")));
        // Otros_Conceptos was passed with nothing between its quotes, so the si condition fails
        // and the whole line goes, label included.
        QVERIFY(!paginas[0].contains(QStringLiteral("Otros:")));
        QVERIFY(paginas[0].contains(QStringLiteral("SIN TIPO")));
        QCOMPARE(leerBarras(paginaPdf(archivo, 1, 300)), QStringList{Numero});
        // ImporteTotal comes first in the record although Empresa was set earlier, because 0 is
        // lower than 3.
        QCOMPARE(ControlInforme::impresiones()[0].formulas.first(), QStringLiteral("ImporteTotal = 1234.5"));
    }

    // Un texto que no entra en su ancho se corta al final; un número no: va entero, más chico.
    void numeroQueNoEntra() {
        const QString modelo = m_carpeta->ruta() + QStringLiteral("Angosto.rpt");
        // The same number is printed twice in boxes 12 wide, as a field in pesos format and as a
        // one-part text in miles format, and the name goes in a field of equal width. All three
        // are too long for their box.
        escribir(modelo, R"(<informe papel="A4" margenes="10 10 10 10">
  <formulas><formula nombre="Total" tipo="numero"/><formula nombre="Nombre"/></formulas>
  <encabezadoInforme alto="20">
    <campo x="0" y="0" ancho="12" alto="6" alinear="derecha" negrita="si" valor="formula:Total" formato="pesos"/>
    <campo x="0" y="8" ancho="12" alto="6" negrita="si" valor="formula:Nombre"/>
    <texto x="20" y="0" ancho="12" alto="6" alinear="derecha">{formula:Total|miles}</texto>
  </encabezadoInforme>
</informe>)");
        ControlInforme c;
        c.setArchivoInforme(modelo);
        c.setFormula(0, QStringLiteral("Total = 30123456789.12"));
        c.setFormula(1, QStringLiteral("Nombre = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"));
        const QString archivo = pdf(QStringLiteral("angosto.pdf"));
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(c.imprimir(), 0);
        const QString t = textoPdf(archivo).join(u'\n');
        QVERIFY2(t.contains(QStringLiteral("$ 30.123.456.789,12")), qPrintable(t));
        // The peso sign is left out of the search so that both forms match, with and without it.
        QCOMPARE(t.count(QStringLiteral("30.123.456.789,12")), 2); // el campo y el texto de una parte
        // el nombre se corta con su letra de 9 puntos: la achicada del número no queda puesta
        QVERIFY2(t.contains(QStringLiteral("ABC")), qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("ABCDEFGH")));
        // The -bbox output gives a rectangle for each word, which is the way to measure the
        // printed letter size from outside.
        const QString cajas =
            correr(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), archivo, QStringLiteral("-")});
        // Captures yMin, yMax and the word, relying on the order in which pdftotext writes the
        // attributes. The height is yMax minus yMin, in points.
        const QRegularExpression palabra(
            QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
        QMap<QString, double> alto;
        for (const QRegularExpressionMatch& m : palabra.globalMatch(cajas))
            alto[m.captured(3)] = m.captured(2).toDouble() - m.captured(1).toDouble();
        QVERIFY2(alto.value(QStringLiteral("30.123.456.789,12")) < 6, qPrintable(cajas));
        // Searched by prefix because the letter where the name is cut depends on the font's
        // widths, so the full word is not known beforehand.
        const auto nombre = std::find_if(alto.keyValueBegin(), alto.keyValueEnd(), [](const auto& kv) {
            return kv.first.startsWith(QStringLiteral("ABC"));
        });
        // Must come before the next check, which would otherwise dereference the end iterator.
        QVERIFY(nombre != alto.keyValueEnd());
        QVERIFY2(nombre->second > 8, qPrintable(cajas)); // unos 9 puntos
    }

    // Destino 2 escribe el PDF pedido; destino 1 imprime en la impresora del programa sin diálogo.
    void destinos() {
        ControlInforme c;
        prepararMuestra(c, m_carpeta->ruta());
        c.setDestino(2);
        c.setArchivoDestino(pdf(QStringLiteral("destino2.pdf")));
        QCOMPARE(c.imprimir(), 0);
        QCOMPARE(textoPdf(pdf(QStringLiteral("destino2.pdf"))).size(), 4);

        // The folder does not exist, so the file cannot be created. The same control then prints
        // again below, which shows that a failed output does not block later ones.
        c.setArchivoDestino(QStringLiteral("/no/existe/carpeta/x.pdf"));
        QCOMPARE(c.imprimir(), int(ErrorInforme::Salida));
        QVERIFY(c.ultimoError().contains(
            QStringLiteral("No se puede escribir el archivo '/no/existe/carpeta/x.pdf'")));

        // impresora returns a reference to the program's printer. Pointing it at a PDF file lets
        // destination 1 run without a real printer and leaves something to read back.
        QPrinter& impresora = Dialogos::impresora();
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf(QStringLiteral("impresora.pdf")));
        c.setDestino(1);
        QCOMPARE(c.imprimir(), 0);
        const QStringList paginas = textoPdf(pdf(QStringLiteral("impresora.pdf")));
        QCOMPARE(paginas.size(), 4);
        QVERIFY(paginas[3].contains(QStringLiteral("Página 4 de 4")));
        // The printer outlives this test, so the file name is cleared to keep later prints from
        // going to this PDF.
        impresora.setOutputFileName(QString());
    }

    // La fuente de barras del programa: se agrega si falta, se encuentra sin distinguir
    // mayúsculas, se quita; sus caracteres dibujan exactamente las barras del código.
    void fuenteDeBarras() {
        const QString familia = QStringLiteral("PF Interleaved 2 of 5");
        const QString archivo = programa(QStringLiteral("PF_I2OF5.ttf"));
        // If the family were already there, agregar and quitar would prove nothing, so the test
        // stops here.
        QVERIFY2(!RecursosFuente::instalada(familia), "la fuente ya está instalada en el sistema");
        QCOMPARE(RecursosFuente::agregar(m_carpeta->ruta() + QStringLiteral("PF_I2OF5.ttf")),
                 0); // no está en la carpeta
        // The result is the number of fonts added: 0 for a file that is missing, 1 the first time
        // and 0 when the same file is added again.
        QCOMPARE(RecursosFuente::agregar(archivo), 1);
        QVERIFY(RecursosFuente::instalada(QStringLiteral("pf INTERLEAVED 2 of 5")));
        QCOMPARE(RecursosFuente::agregar(archivo), 0);

        // a 80 píxeles el módulo (50 de las 1000 unidades) mide 4 píxeles justos
        const QString texto = textoBarras(Numero);
        QFont f(familia);
        // The size is in pixels so the screen resolution plays no part. Without smoothing or
        // hinting, edges fall on whole pixels and the widths can be compared exactly.
        f.setPixelSize(80);
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferNoHinting);
        QImage img(2000, 140, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setFont(f);
            p.setPen(Qt::black);
            // The point is the left end of the baseline, so the first bar must start at x = 60.
            // Row 60, measured below, lies 40 pixels above the baseline and crosses the bars.
            p.drawText(QPointF(60, 100), texto);
        }
        // anchos de barras y espacios de la fila del medio, desde la primera barra
        QVector<double> anchos;
        const int y = 60;
        int x = 0;
        while (x < img.width() && qGray(img.pixel(x, y)) > 128)
            ++x;
        QCOMPARE(x, 60);
        while (x < img.width()) {
            const bool negro = qGray(img.pixel(x, y)) < 128;
            int n = 0;
            // Moves along the row while the colour stays the same; n is the length of the run in
            // pixels, and black and white runs alternate.
            while (x < img.width() && (qGray(img.pixel(x, y)) < 128) == negro) {
                ++x;
                ++n;
            }
            // The run that reaches the right edge is the blank margin and not part of the code, so
            // it is not stored. Dividing by 4.0 keeps fractions: a run of 5 pixels gives 1.25
            // modules and fails the comparison instead of being rounded away.
            if (x < img.width()) anchos << n / 4.0;
        }
        QVector<int> pares;
        QString error;
        // Turns the font text back into digit pairs, the reverse of textoBarras, so the measured
        // widths are compared with those the program works out for the same digits.
        QVERIFY(InformeBarras::paresDeTextoFuente(texto, pares, error));
        QCOMPARE(anchos, InformeBarras::elementos(pares, 3));
        QCOMPARE(leerBarras(img), QStringList{Numero});

        // un modelo también puede escribir el texto de barras con la fuente: el PDF la lleva adentro
        const QString modelo = m_carpeta->ruta() + QStringLiteral("ConFuente.rpt");
        escribir(modelo, R"(<informe margenes="10 10 10 10"><formulas><formula nombre="BarCode"/></formulas>
  <encabezadoInforme alto="30"><campo x="10" y="5" ancho="180" alto="20" familia="PF Interleaved 2 of 5" puntos="20"
    valor="formula:BarCode"/></encabezadoInforme></informe>)");
        ControlInforme c;
        c.setArchivoInforme(modelo);
        c.setFormula(0, QStringLiteral("BarCode = '") + texto + u'\'');
        ControlInforme::proximoPdf(pdf(QStringLiteral("confuente.pdf")));
        QCOMPARE(c.imprimir(), 0);
        // pdffonts lists fonts by their PostScript name, which is why the family is written
        // without spaces here.
        QVERIFY(correr(QStringLiteral("pdffonts"), {pdf(QStringLiteral("confuente.pdf"))})
                    .contains(QStringLiteral("PFInterleaved2of5")));
        QCOMPARE(leerBarras(paginaPdf(pdf(QStringLiteral("confuente.pdf")), 1, 300)), QStringList{Numero});

        // The font is removed after the last print that needs it. The second call returns false
        // because nothing is left to remove, and the family is gone for any test that follows.
        QVERIFY(RecursosFuente::quitar(archivo));
        QVERIFY(!RecursosFuente::instalada(familia));
        QVERIFY(!RecursosFuente::quitar(archivo));
    }
};

// Creates the application object that fonts and painting need and runs the slots. The .moc file is
// included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PruebaImpresionInforme)
#include "PruebaImpresionInforme.moc"
