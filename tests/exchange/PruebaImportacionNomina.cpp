// Importación de la nómina desde los dos formatos: columnas, conversiones y aportes; empleados
// ya presentes, familiares y su repetición; sucursales; fallas que no dejan nada, con su línea;
// fines de línea, líneas en blanco y caracteres de Windows-1252.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "exchange/ImportacionNomina.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace ImportacionNomina;

namespace {

// Cuit and Periodo, together with Secuencia 0, are the key of the declaration the tests import
// into: init() creates it, importarBytes() passes it to Importar and Fila() filters by it.
// Changing one of them in a single place would make the queries look at another declaration.
const QString Cuit = QStringLiteral("30-71234567-1");
const QDate Periodo(2009, 3, 1);

// Línea de columnas fijas: cada texto en las columnas que empiezan en `columna` (desde 1);
// lo que queda entre los campos, en blanco.
class Linea {
public:
    // Columns count from 1, so the field ends at columna - 1 + its length. The line is padded only
    // when it is shorter than that, and the text replaces exactly as many characters as it has.
    // After en(42, "F00") the line has 44 characters; en(58, "002") gives fin = 60, adds 16 blanks
    // and fills columns 58 to 60. A later call over the same columns overwrites the earlier one,
    // which is how tests alter a ready-made line.
    Linea& en(int columna, const QString& texto) {
        const qsizetype fin = columna - 1 + texto.size();
        if (m_texto.size() < fin) m_texto += QString(fin - m_texto.size(), u' ');
        m_texto.replace(columna - 1, texto.size(), texto);
        return *this;
    }
    // Works on the line as built so far, so its place in the chain matters: cortar(219).en(230,
    // "8") pads again and leaves columns 220 to 229 blank. A length beyond the end changes
    // nothing.
    Linea& cortar(int largo) {
        m_texto.truncate(largo);
        return *this;
    }
    // The implicit conversion lets a chain of en() calls go straight into the QStringList that
    // importar() takes.
    operator QString() const { return m_texto; }

private:
    // One QChar per column. Cp1252() later writes one byte for each, so positions here are also
    // byte positions in the file.
    QString m_texto;
};

// The last argument makes both helpers cut as well as pad, so the result has exactly the given
// width and cannot run into the next field. Text that is too long loses its right end in both,
// also in Der: an amount wider than its field would lose its last digits.
QString Izq(const QString& t, int ancho) { return t.leftJustified(ancho, u' ', true); }
QString Der(const QString& t, int ancho) { return t.rightJustified(ancho, u' ', true); }

// Empleado del formato "AFIP - SIJP": CUIL de 11 dígitos, sin familiares, 200 horas.
Linea Afip(const QString& cuil, const QString& nombre, const QString& sueldo, const QString& imponible,
           const QString& horas = QStringLiteral("002")) {
    // Name in 12-41, family mark in 42-44, hours code in 58-60, Sueldo in 70-80 and Imponible in
    // 81-91; the gaps stay blank. The chain returns a reference to the temporary, but the function
    // returns by value, so the line is copied before the temporary dies.
    return Linea()
        .en(1, cuil)
        .en(12, Izq(nombre, 30))
        .en(42, QStringLiteral("F00"))
        .en(58, horas)
        .en(70, Der(sueldo, 11))
        .en(81, Der(imponible, 11))
        .en(92, QStringLiteral("  0001"));
}

// Empleado del formato propio con todos sus campos; las pruebas cambian los que miran.
Linea Empleado(const QString& cuil, const QString& nombre) {
    // The "0" in column 12 marks an employee line; Familiar() puts the relationship code there.
    // The document number is taken from the CUIL without its first two and its last digit:
    // 20123456786 gives 12345678. With the defaults the hours code is 8 and both agreement amounts
    // are 0.00, and the last field ends in column 248.
    return Linea()
        .en(1, cuil)
        .en(12, QStringLiteral("0"))
        .en(13, Izq(nombre, 40))
        .en(53, QStringLiteral("1"))
        .en(54, cuil.mid(2, 8))
        .en(62, QStringLiteral("1"))
        .en(63, QStringLiteral("15051980"))
        .en(71, Izq(QStringLiteral("MITRE"), 40))
        .en(111, QStringLiteral("  123"))
        .en(116, QStringLiteral("3  B  2000    "))
        .en(130, Izq(QStringLiteral("ROSARIO"), 30))
        .en(160, QStringLiteral("21"))
        .en(162, Izq(QStringLiteral("0341-4440000"), 20))
        .en(182, QStringLiteral("1S"))
        .en(184, Der(QStringLiteral("1000.00"), 9))
        .en(193, Der(QStringLiteral("1000.00"), 9))
        .en(202, QStringLiteral("01"))
        .en(204, QStringLiteral("01032005"))
        .en(212, QStringLiteral("        "))
        .en(220, QStringLiteral("          "))
        .en(230, QStringLiteral("8"))
        .en(231, Der(QStringLiteral("0.00"), 9))
        .en(240, Der(QStringLiteral("0.00"), 9));
}

// Familiar del formato propio (sólo las 70 primeras columnas).
Linea Familiar(const QString& cuil, const QString& parentesco, const QString& nombre, const QString& documento,
               const QString& nacio) {
    // An empty birth date adds nothing, since en(63, "") needs only 62 characters, so the line
    // ends in column 62. A short document such as "1" stays at the left of its field, and en(62,
    // ...) pads columns 55 to 61 with blanks.
    return Linea()
        .en(1, cuil)
        .en(12, parentesco)
        .en(13, Izq(nombre, 40))
        .en(53, QStringLiteral("1"))
        .en(54, documento)
        .en(62, QStringLiteral("0"))
        .en(63, nacio);
}

// Texto en Windows-1252 (Latin-1 y los dos caracteres propios que usan las pruebas).
QByteArray Cp1252(const QString& s) {
    // Written by hand so that each character becomes one byte and the fixed columns survive the
    // conversion.
    QByteArray b;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == 0x20AC)
            b += '\x80';
        else if (u == 0x2019)
            b += '\x92';
        else if (u < 0x80 || (u >= 0xA0 && u < 0x100))
            b += char(u);
        else
            qFatal("Carácter sin Windows-1252 en la prueba");
    }
    return b;
}

// The line ending follows each line, the last one included; an empty list gives an empty file.
// finesDeLinea_data() relies on this when it chops the last two bytes to get a file without a
// final line ending.
QByteArray Archivo(const QStringList& lineas, const QByteArray& fin = "\r\n") {
    QByteArray b;
    for (const QString& l : lineas) b += Cp1252(l) + fin;
    return b;
}

// Expected and stored amounts go through the same conPunto(4), so "62,50" and "62,5" compare equal
// and a failed QCOMPARE shows readable figures rather than objects.
QString P(const char* importe) { return Moneda::desdeTexto(QString::fromUtf8(importe)).value().conPunto(4); }
QString P(Moneda m) { return m.conPunto(4); }

// Columna entera de la fila actual.
int Ent(const Registros& r, const char* campo) { return static_cast<int>(r.entero(QString::fromLatin1(campo))); }

// Used for any query that gives a single number, so it also fetches the ID of a branch, not just
// counts.
int Cuenta(const QString& sql, const QVariantList& p = {}) { return gConexion.valor(sql, p).toInt(); }

// Looks only in Secuencia 0, the declaration being imported. The CUIL goes with its hyphens, as
// the table stores it, while the lines of the file carry the 11 characters together.
Registros Fila(const QString& cuil) {
    Registros r = gConexion.consultar(QStringLiteral("SELECT * FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? "
                                                     "AND Secuencia = 0 AND Cuil = ?"),
                                      {Cuit, Periodo, cuil});
    // QCOMPARE returns with a bare return, which does not compile in a function that returns a
    // value. Hence only a warning naming the CUIL; the comparisons in the caller decide the
    // result.
    if (r.RecordCount() != 1) qWarning("El empleado %s está %d veces", qPrintable(cuil), r.RecordCount());
    return r;
}

// Counts by CUIL alone: this query takes neither company nor period, so relatives stored before
// the import are counted too.
int Familiares(const QString& cuil) {
    return Cuenta(QStringLiteral("SELECT count(*) FROM EMPLEADOS_FAMILIARES WHERE CUIL = ?"), {cuil});
}

// Todas las filas de las dos tablas que la importación escribe, para comparar antes y después.
QStringList Foto() {
    // Each row becomes one text with its columns joined by "|", and a null is written as "<nulo>"
    // so that it differs from an empty text. The ORDER BY clauses keep two snapshots comparable
    // whatever order the database would return.
    QStringList f;
    for (const char* sql : {"SELECT * FROM DDJJ_EMPLEADOS ORDER BY Cuit, Periodo, Secuencia, Cuil",
                            "SELECT * FROM EMPLEADOS_FAMILIARES ORDER BY CUIL, Familiar, AyN, NroDoc"}) {
        for (const auto& fila : gConexion.consultar(QString::fromLatin1(sql)).filas()) {
            QStringList c;
            for (const QVariant& v : fila) c << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
            f << c.join(u'|');
        }
    }
    // Tests take one snapshot after their own setup and another after the import; equal lists mean
    // that no row was added, removed or changed in either table.
    return f;
}

} // namespace

// Each test builds the lines of a file, writes them to disk, runs Importar on the path and then
// checks both the Resultado and the tables. Qt Test calls init() and cleanup() around each test
// function, and around each row of its _data function, so a test starts from a new folder and the
// same base rows. Tests can therefore run alone or in another order.
class PruebaImportacionNomina : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaPrueba> m_carpeta;

    // The name is joined to ruta() with no separator, so ruta() has to end in one for the file to
    // land inside the folder. The accented letter makes the path itself non-ASCII.
    QString rutaArchivo() const { return m_carpeta->ruta() + QStringLiteral("nómina.txt"); }

    // Truncate lets one test import twice: the second content replaces the first whole. The QFile
    // is local, so it is closed, and its bytes handed to the system, before Importar opens the
    // path. A failed check here leaves only this function; the test is marked as failed but its
    // caller goes on.
    void escribir(const QByteArray& contenido) {
        QFile f(rutaArchivo());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(contenido), contenido.size());
    }

    // Takes the bytes as they are, for tests that care about line endings or an empty file. The
    // Secuencia is fixed at 0, matching Fila() and the row that init() inserts.
    Resultado importarBytes(const QByteArray& contenido, std::uint8_t formato) {
        escribir(contenido);
        return Importar(Cuit, Periodo, 0, rutaArchivo(), formato);
    }

    // Shortcut for the ordinary case: lines in Windows-1252, each closed with CR LF.
    Resultado importar(const QStringList& lineas, std::uint8_t formato) {
        return importarBytes(Archivo(lineas), formato);
    }

    // Un empleado que la declaración ya tiene, como lo deja la ventana de la nómina.
    static void empleadoPresente(const QString& cuil) {
        // The name "YA ESTABA" and the 500 pesos differ from what the test files bring, so an
        // import that overwrote the row would show up in Foto() or in the name. The CUIL has to be
        // passed with hyphens, otherwise it would not match the one the import looks for.
        gConexion.ejecutar(QStringLiteral("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, "
                                          "Afiliado, Sueldo, Imponible, QHoras) VALUES (?, ?, 0, ?, ?, 1, ?, ?, 200)"),
                           {Cuit, Periodo, cuil, QStringLiteral("YA ESTABA"), Moneda::desdePesos(500).aVariant(),
                            Moneda::desdePesos(500).aVariant()});
    }

private slots:
    // A new folder and database for each case, so rows, and also the trigger one test creates, do
    // not reach the next.
    void init() {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        m_carpeta->abrir();
        // The company's province, 1, is the one afipFila() expects in the employee, since its
        // lines carry no province.
        gConexion.ejecutar(QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Provincia) VALUES (?, 'Peña S.A.', 1)"),
                           {Cuit});
        // The declaration with Secuencia 0 that receives the employees in these tests.
        gConexion.ejecutar(QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, 0, ?)"),
                           {Cuit, Periodo, QDate(2009, 4, 2)});
        // Sucursales: una guardada sin blancos y otra con blancos al final, y la de otra empresa.
        for (const auto& [cuit, numero] : {std::pair{Cuit, "1"}, std::pair{Cuit, "0002   "},
                                           std::pair{QStringLiteral("30-99999999-1"), "3"}})
            gConexion.ejecutar(QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Localidad) "
                                              "VALUES (?, ?, 'Mitre 1', 'Rosario')"),
                               {cuit, QString::fromLatin1(numero)});
    }

    // Holds for successful and failed imports alike: neither may leave a transaction open on the
    // shared connection, which the next import would then find.
    void cleanup() {
        QVERIFY(!gConexion.enTransaccion());
        m_carpeta.reset();
    }

    // ---- "AFIP - SIJP" ----

    void afipAportes_data() {
        // The expected figures follow one rule: Acuerdo is Sueldo minus Imponible, or 0 if that is
        // negative; the base is Imponible plus Acuerdo; ART100 is 2 % of the base, and each ART101
        // is 1 % with 200 hours or 2 % with 100.
        QTest::addColumn<QString>("sueldo");
        QTest::addColumn<QString>("imponible");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<int>("qhoras");
        QTest::addColumn<QString>("acuerdo");
        QTest::addColumn<QString>("art100");
        QTest::addColumn<QString>("art101");
        // Acuerdo = 1000 - 800 = 200, so the base is 1000 again and 2 % gives 20 in all three
        // contributions.
        QTest::newRow("001: 100 horas, 2 %") << "1000.00" << "800.00" << "001" << 100 << "200" << "20" << "20";
        QTest::newRow("002: 200 horas, 1 %") << "1000.00" << "800.00" << "002" << 200 << "200" << "20" << "10";
        // The code is compared as the three characters "001": a 1 between blanks is not that code
        // and gets 200 hours and 1 %.
        QTest::newRow("otro código: 200 horas") << "1000.00" << "800.00" << " 1 " << 200 << "200" << "20" << "10";
        // 700 - 800 is negative, so Acuerdo stays at 0 and the base is the 800 of Imponible: 16
        // and 8. The amounts also show that a decimal comma is accepted as well as a point.
        QTest::newRow("sueldo menor que imponible") << "700,00" << "800,00" << "002" << 200 << "0" << "16" << "8";
        // 1 % of 1062.50 is 10.625, and the half cent goes to the even neighbour, 10.62; ordinary
        // rounding would give 10.63. The blank inside "1 062,5" is skipped when the amount is
        // read.
        QTest::newRow("media centavo al par, blancos entre cifras")
            << "1 062,5" << "  1062.50" << "002" << 200 << "0" << "21,25" << "10,62";
        // Both amounts fill their 11 columns, with no blank between Sueldo and Imponible. 2 % is
        // 246913.5782 and 1 % is 123456.7891, rounded to 246913.58 and 123456.79.
        QTest::newRow("importe de 11 caracteres, exacto")
            << "12345678.91" << "12345678.91" << "002" << 200 << "0" << "246913,58" << "123456,79";
    }
    void afipAportes() {
        QFETCH(QString, sueldo);
        QFETCH(QString, imponible);
        QFETCH(QString, horas);
        QFETCH(int, qhoras);
        QFETCH(QString, acuerdo);
        QFETCH(QString, art100);
        QFETCH(QString, art101);
        // A single line is enough: each data row checks one combination of amounts and hours code.
        const Resultado r = importar({Afip("20123456786", "GOMEZ JUAN", sueldo, imponible, horas)}, FormatoAfip);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 1);
        Registros f = Fila("20-12345678-6");
        QCOMPARE(Ent(f, "QHoras"), qhoras);
        // The field text is brought to the form of the other expected values, without blanks and
        // with a decimal comma, before it is compared with the stored amount.
        QCOMPARE(P(f.moneda("Sueldo")), P(qPrintable(QString(sueldo).remove(u' ').replace(u'.', u','))));
        QCOMPARE(P(f.moneda("Imponible")), P(qPrintable(QString(imponible).remove(u' ').replace(u'.', u','))));
        QCOMPARE(P(f.moneda("Acuerdo")), P(qPrintable(acuerdo)));
        QCOMPARE(P(f.moneda("ART100")), P(qPrintable(art100)));
        // ART101A and ART101B each get the whole percentage; it is not split between them.
        QCOMPARE(P(f.moneda("ART101A")), P(qPrintable(art101)));
        QCOMPARE(P(f.moneda("ART101B")), P(qPrintable(art101)));
    }

    void afipFamiliares_data() {
        // The expected number is columns 43-44 plus one more when column 42 is a capital T: T02
        // gives 2 + 1 = 3 and T99 gives 100. With any other mark in these rows only the number
        // counts, so "  1" gives 1.
        QTest::addColumn<QString>("marca");
        QTest::addColumn<int>("familiares");
        QTest::newRow("T02") << "T02" << 3;
        QTest::newRow("F00") << "F00" << 0;
        QTest::newRow("t00: sólo T mayúscula") << "t00" << 0;
        QTest::newRow("blanco y 1 con blanco") << "  1" << 1;
        QTest::newRow("T y 99") << "T99" << 100;
    }
    void afipFamiliares() {
        QFETCH(QString, marca);
        QFETCH(int, familiares);
        // Written over the F00 that Afip() puts in columns 42 to 44.
        const Resultado r =
            importar({Afip("20123456786", "GOMEZ JUAN", "100", "100").en(42, marca)}, FormatoAfip);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(Ent(Fila("20-12345678-6"), "Familiares"), familiares);
    }

    void afipFila() {
        // The second line is cut at column 91, the last of Imponible, to show that nothing after
        // it is required. Its CUIL ends in X, which is outside columns 3-10 where the document
        // number is read.
        const Resultado r = importar({Afip("20123456786", "  O'BRIEN, JUAN  ", "1000", "800", "001"),
                                      Afip("2700000001X", "X", "1", "1").cortar(91)},
                                     FormatoAfip);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 2);
        QCOMPARE(r.mensaje, QStringLiteral("Se han ingresado 2 Registros Titulares.  Por favor, complete los datos "
                                           "faltantes."));
        QCOMPARE(r.estilo, EstiloMsg::Exclamacion);

        Registros f = Fila("20-12345678-6");
        // The apostrophe becomes a blank and the outer blanks are removed; the employee's own
        // format keeps the padding instead, as propioEmpleado() checks.
        QCOMPARE(f.texto("AyN"), QStringLiteral("O BRIEN, JUAN"));
        QCOMPARE(Ent(f, "NroDoc"), 12345678);
        QCOMPARE(Ent(f, "TipoDoc"), 1);
        QCOMPARE(Ent(f, "Afiliado"), 1);
        // This format says nothing about the sex, and it must stay null, since 0 is a real value
        // that propioEmpleado() stores.
        QVERIFY(f.esNulo("Sexo"));
        QCOMPARE(Ent(f, "Provincia"), 1);
        QCOMPARE(Ent(f, "Acuerdo2"), 0);
        QCOMPARE(Ent(f, "Familiares"), 0);
        // lo que el formato no trae queda con los valores de la tabla
        for (const char* nulo : {"Calle", "Piso", "Depto", "CodPos", "Localidad", "Telefono", "Nacio", "Ingreso", "Egreso"})
            QVERIFY2(f.esNulo(nulo), nulo);
        // These columns are 0 rather than null when the format brings no value for them.
        for (const char* cero : {"Numero", "EstCivil", "Categoria", "Sucursal"}) QCOMPARE(Ent(f, cero), 0);
        // el CUIL se arma con las 11 columnas tal como vienen, sin controlarlo
        QCOMPARE(Ent(Fila("27-00000001-X"), "NroDoc"), 1);
    }

    // ---- Formato propio ----

    void propioAportes_data() {
        // Column 183 decides the affiliation and column 230 the hours. Only a capital N makes the
        // employee not affiliated.
        QTest::addColumn<QString>("afiliado");
        QTest::addColumn<QString>("horas");
        QTest::addColumn<int>("qhoras");
        QTest::addColumn<bool>("esAfiliado");
        QTest::addColumn<QString>("art101");
        // base 1000 + 50 + 12,50 = 1062,50; Art. 100 siempre 21,25
        QTest::newRow("8: 1 %, media centavo al par") << "S" << "8" << 200 << true << "10,62";
        // Not being affiliated puts both ART101 amounts at 0, while ART100 is still charged at 2 %
        // of 1062.50 = 21.25.
        QTest::newRow("N: no afiliado") << "N" << "8" << 200 << false << "0";
        QTest::newRow("n cuenta como afiliado") << "n" << "8" << 200 << true << "10,62";
        QTest::newRow("blanco cuenta como afiliado") << " " << "8" << 200 << true << "10,62";
        // Any digit other than 8 tried here means 100 hours, and then ART101 is charged at 2 %:
        // the same 21.25 as ART100.
        QTest::newRow("otro dígito: 100 horas, 2 %") << "S" << "4" << 100 << true << "21,25";
        QTest::newRow("0: 100 horas") << "S" << "0" << 100 << true << "21,25";
    }
    void propioAportes() {
        QFETCH(QString, afiliado);
        QFETCH(QString, horas);
        QFETCH(int, qhoras);
        QFETCH(bool, esAfiliado);
        QFETCH(QString, art101);
        // Sueldo is 100 above Imponible on purpose. In this format the agreement comes from the
        // two amounts at columns 231 and 240, so the difference must not appear in Acuerdo.
        const Resultado r = importar({Empleado("20123456786", "GOMEZ JUAN")
                                          .en(183, afiliado)
                                          .en(184, Der("1100,00", 9))
                                          .en(193, Der("1000.00", 9))
                                          .en(230, horas)
                                          .en(231, Der("50", 9))
                                          .en(240, Der("12,5", 9))},
                                     FormatoPropio);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        Registros f = Fila("20-12345678-6");
        QCOMPARE(Ent(f, "QHoras"), qhoras);
        QCOMPARE(f.logico("Afiliado"), esAfiliado);
        QCOMPARE(P(f.moneda("Sueldo")), P("1100"));
        QCOMPARE(P(f.moneda("Imponible")), P("1000"));
        // 50 + 12.50: both amounts of the file are added into Acuerdo, and Acuerdo2 stays at 0.
        QCOMPARE(P(f.moneda("Acuerdo")), P("62,50"));
        QCOMPARE(Ent(f, "Acuerdo2"), 0);
        QCOMPARE(P(f.moneda("ART100")), P("21,25"));
        QCOMPARE(P(f.moneda("ART101A")), P(qPrintable(art101)));
        QCOMPARE(P(f.moneda("ART101B")), P(qPrintable(art101)));
    }

    void propioEmpleado() {
        // The apostrophe appears in name, street and town to show that the first two lose it and
        // the town keeps it.
        const QString nombre = QStringLiteral("D'ANGELO, MARÍA DEL CARMEN");
        // The first line gathers codes without a row in their tables and fields left blank; the
        // other four vary the street number, the province and above all the branch.
        const Resultado r = importar(
            {Empleado("20123456786", nombre)
                 .en(53, "9")             // tipo de documento sin fila en Documentos
                 .en(62, "0")
                 .en(63, "00000000")      // sin fecha de nacimiento
                 .en(71, Izq("AV. O'HIGGINS", 40))
                 .en(111, "     ")        // sin número de calle
                 .en(116, "      ")       // piso y departamento en blanco
                 .en(130, Izq("VILLA D'ANGELO", 30))
                 .en(160, "  ")           // sin provincia
                 .en(182, "8")            // estado civil sin fila
                 .en(202, "97")           // categoría sin fila
                 .en(212, "31122008")
                 .en(220, Izq("1", 10)),
             Empleado("20222222223", "B").en(111, "1 2a3").en(160, "88").en(220, Izq("0002", 10)),
             Empleado("20333333334", "C").en(160, " 5").en(220, Izq("3", 10)),   // sucursal de otra empresa
             Empleado("20444444445", "D").en(220, Izq("02", 10)),                // no es la "0002"
             Empleado("20555555556", "E").cortar(219).en(230, "8").en(231, Der("0", 9)).en(240, Der("0", 9))},
            FormatoPropio);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 5);
        QCOMPARE(r.familiares, 0);

        Registros f = Fila("20-12345678-6");
        QCOMPARE(f.texto("AyN"), Izq("D ANGELO, MARÍA DEL CARMEN", 40)); // sin recortar, los 40
        QCOMPARE(Ent(f, "TipoDoc"), 9);
        QCOMPARE(Ent(f, "NroDoc"), 12345678);
        QCOMPARE(Ent(f, "Sexo"), 0);
        // Eight zeros count as a missing date, not as a wrong one, so the import goes on and the
        // column is null.
        QVERIFY(f.esNulo("Nacio"));
        QCOMPARE(f.texto("Calle"), Izq("AV. O HIGGINS", 40));
        QCOMPARE(Ent(f, "Numero"), 0);
        // A blank floor is stored as its three blanks, not as null, while a blank province does
        // become null.
        QCOMPARE(f.texto("Piso"), QStringLiteral("   "));
        QCOMPARE(f.texto("Depto"), QStringLiteral("   "));
        QCOMPARE(f.texto("CodPos"), QStringLiteral("2000    "));
        QCOMPARE(f.texto("Localidad"), Izq("VILLA D'ANGELO", 30)); // el apóstrofo queda
        QVERIFY(f.esNulo("Provincia"));
        QCOMPARE(f.texto("Telefono"), Izq("0341-4440000", 20));
        QCOMPARE(Ent(f, "EstCivil"), 8);
        QCOMPARE(Ent(f, "Categoria"), 97);
        QCOMPARE(f.fecha("Ingreso"), QDate(2005, 3, 1));
        QCOMPARE(f.fecha("Egreso"), QDate(2008, 12, 31));
        QCOMPARE(Ent(f, "Familiares"), 0);
        // The ID is looked up because the table assigns it; the employee stores that ID and not
        // the branch number written in the file.
        const int sucursal1 =
            Cuenta(QStringLiteral("SELECT ID FROM EMPRESAS_SUCURSALES WHERE CUIT = ? AND Sucursal = '1'"), {Cuit});
        QCOMPARE(Ent(f, "Sucursal"), sucursal1);

        Registros b = Fila("20-22222222-3");
        QCOMPARE(b.fecha("Nacio"), QDate(1980, 5, 15));
        // "1 2a3" is read leniently: the blank is skipped, 1 and 2 join, and the letter ends the
        // number, giving 12. Document and province fields, by contrast, reject a letter.
        QCOMPARE(Ent(b, "Numero"), 12);
        QCOMPARE(Ent(b, "Provincia"), 88);
        // los blancos del final no cuentan de ningún lado
        QCOMPARE(Ent(b, "Sucursal"),
                 Cuenta(QStringLiteral("SELECT ID FROM EMPRESAS_SUCURSALES WHERE CUIT = ? AND Sucursal = '0002   '"),
                        {Cuit}));
        // The comparison above would also hold if both sides were 0, so this makes sure that the
        // branch was really found.
        QVERIFY(Ent(b, "Sucursal") != 0);
        Registros c = Fila("20-33333333-4");
        QCOMPARE(Ent(c, "Provincia"), 5);
        // Branch "3" exists but belongs to another company, and an unknown branch is stored as 0
        // without stopping the import.
        QCOMPARE(Ent(c, "Sucursal"), 0);
        // Branch numbers are compared as text: "02" and "0002" would be equal as numbers but are
        // different branches here.
        QCOMPARE(Ent(Fila("20-44444444-5"), "Sucursal"), 0);
        // The line was cut at 219 and filled again from column 230, so its branch field is blank.
        QCOMPARE(Ent(Fila("20-55555555-6"), "Sucursal"), 0);
    }

    void propioFamiliares() {
        // Employee a is in the file; b is not in the file or in the declaration, so its relative
        // has nobody to belong to.
        const QString a = QStringLiteral("20123456786"), b = QStringLiteral("20999999990");
        const QString largo = QStringLiteral("PEREZ DE LA SANTISIMA TRINIDAD ANA"); // 34 + 1
        // Fixes the length the case depends on: with 34 characters, the added X or Y lands in
        // column 35 of the name, inside the 40 of the field but beyond the 30 that are stored.
        QCOMPARE(largo.size() + 1, 35);
        // Of the nine relatives four go in: Ana, Luis without a date, Luis with a date, and the
        // long name once. The order of the lines matters, since a relative is taken only if its
        // employee is already in the declaration when its line is reached. The last line has an
        // impossible date, 31 February, and causes no failure because it is skipped before the
        // date is read.
        const Resultado r = importar(
            {Familiar(a, "1", "GOMEZ ANA", "11111111", "01021982"),  // antes que su empleado: no
             Empleado(a, "GOMEZ JUAN"),
             Familiar(a, "1", "GOMEZ ANA", "11111111", "01021982"),  // sí
             Familiar(a, "1", "GOMEZ ANA", "11111111", "01021982"),  // repetido
             Familiar(a, "2", "GOMEZ LUIS", "44444444", "        "), // sí, sin fecha
             Familiar(a, "2", "GOMEZ LUIS", "44444444", "00000000"), // repetido: dos fechas que faltan
             Familiar(a, "2", "GOMEZ LUIS", "44444444", "01012001"), // otra fecha: sí
             Familiar(a, "3", largo + u'X', "55555555", "01012005"), // 35 caracteres: sí, con 30
             Familiar(a, "3", largo + u'Y', "55555555", "01012005"), // igual en los 30 primeros
             Familiar(b, "1", "NADIE", "22222222", "31022010")},     // de un empleado que no está
            FormatoPropio);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 1);
        QCOMPARE(r.familiares, 4);
        QCOMPARE(r.mensaje, QStringLiteral("Se han ingresado 1 Registros Titulares y 4 Registros Familiares.  "
                                           "Por favor, verifique los datos importados."));
        QCOMPARE(Familiares("20-12345678-6"), 4);
        QCOMPARE(Familiares("20-99999999-0"), 0);
        Registros f = gConexion.consultar(
            QStringLiteral("SELECT * FROM EMPLEADOS_FAMILIARES WHERE CUIL = ? AND Familiar = 3"), {"20-12345678-6"});
        QCOMPARE(f.RecordCount(), 1);
        // Repetition is judged on the name as stored: cut to 30 characters, the X and Y variants
        // are the same person, so only one row exists.
        QCOMPARE(f.texto("AyN"), largo.left(30));
        QCOMPARE(f.fecha("Nacio"), QDate(2005, 1, 1));
        QCOMPARE(Ent(f, "NroDoc"), 55555555);
        // The blank date and the one of eight zeros both mean no date, so the two lines leave a
        // single row with null.
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM EMPLEADOS_FAMILIARES WHERE Familiar = 2 AND Nacio IS NULL")), 1);

        // Sólo familiares, de un empleado que ya está: se agregan, pero el aviso es el de ningún registro.
        // Un familiar que la ventana guardó con la fecha vacía cuenta como sin fecha.
        gConexion.ejecutar(QStringLiteral("INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, "
                                          "Sexo, Nacio) VALUES ('20-12345678-6', 4, 'gómez eva', 1, 66666666, 0, '')"));
        // Ana is already stored by the first import. Eva matches 'gómez eva' although case, accent
        // and the empty date differ, so only Raúl is added, with a relationship code that has no
        // row of its own.
        const Resultado s = importar({Familiar(a, "1", "GOMEZ ANA", "11111111", "01021982"),
                                      Familiar(a, "4", "GOMEZ EVA", "66666666", "        "),
                                      Familiar(a, "9", "GOMEZ RAUL", "77777777", "02021990")}, // sin fila en Familiar
                                     FormatoPropio);
        QVERIFY2(s.completa, qPrintable(s.mensaje));
        QCOMPARE(s.titulares, 0);
        QCOMPARE(s.familiares, 1);
        QCOMPARE(s.mensaje,
                 QStringLiteral("No se ha actualizado ningún Registro.  Por favor, verifique los datos ingresados."));
        // Four from the first import, the one inserted by hand and Raúl.
        QCOMPARE(Familiares("20-12345678-6"), 6);
    }

    // ---- Empleados que ya están ----

    void presentes_data() {
        // The format travels through the data table as int and is cast back to std::uint8_t for
        // importar().
        QTest::addColumn<int>("formato");
        QTest::newRow("AFIP - SIJP") << int(FormatoAfip);
        QTest::newRow("propio") << int(FormatoPropio);
    }
    void presentes() {
        QFETCH(int, formato);
        // Builds the equivalent line in either format, so the same steps check both.
        const auto linea = [formato](const char* cuil, const char* nombre) -> QString {
            return formato == FormatoAfip ? QString(Afip(cuil, nombre, "1000", "1000")) : QString(Empleado(cuil, nombre));
        };
        // The stored CUIL has hyphens and the file's has not: the match depends on the import
        // adding them.
        empleadoPresente("20-11111111-2");
        // un archivo de empleados que ya están: se confirma sin cambiar nada
        const QStringList antes = Foto();
        Resultado r = importar({linea("20111111112", "OTRO NOMBRE")}, std::uint8_t(formato));
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 0);
        QCOMPARE(r.mensaje,
                 QStringLiteral("No se ha actualizado ningún Registro.  Por favor, verifique los datos ingresados."));
        // Neither the different name nor the amounts of the line may touch the stored row.
        QCOMPARE(Foto(), antes);

        // el mismo CUIL dos veces en el archivo: se agrega una vez, con la primera línea
        r = importar({linea("20111111112", "OTRO"), linea("20222222223", "PRIMERA"), linea("20222222223", "SEGUNDA")},
                     std::uint8_t(formato));
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 1);
        // trimmed() because the employee's own format stores the name padded to 40 characters,
        // while the other one stores it already trimmed.
        QCOMPARE(Fila("20-22222222-3").texto("AyN").trimmed(), QStringLiteral("PRIMERA"));
        QCOMPARE(Fila("20-11111111-2").texto("AyN"), QStringLiteral("YA ESTABA"));
        // The employee that was there and the one added by this import.
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS")), 2);

        // otra declaración del mismo período no cuenta
        gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Secuencia = 1"));
        // The UPDATE moved both rows to Secuencia 1, so the CUIL is free again in Secuencia 0 and
        // counts as new.
        r = importar({linea("20222222223", "DE NUEVO")}, std::uint8_t(formato));
        QCOMPARE(r.titulares, 1);
    }

    // ---- Fallas ----

    void fallas_data() {
        // Each row gives the file and the exact failure: number, line and full description, which
        // names the columns, the field and the text found there.
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("linea");
        QTest::addColumn<QString>("descripcion");
        // Put before the bad line, so that there is already a valid employee to undo when the
        // failure comes.
        const QString bueno = Afip("20123456786", "GOMEZ", "1000", "800");
        const QString presente = Afip("20111111112", "YA ESTA", "1000", "800");
        QTest::newRow("importe con letras")
            << int(FormatoAfip) << QStringList{bueno, Afip("20222222223", "B", "12a", "800")} << 13 << 2
            << "Error en la línea 2, columnas 70-80 (Sueldo): \"12a\" no es un importe.";
        // A thousands separator is refused rather than interpreted; with both signs present there
        // is no guess about which one is the decimal mark.
        QTest::newRow("importe con miles")
            << int(FormatoAfip) << QStringList{Afip("20222222223", "B", "1000", "1.234,56")} << 13 << 1
            << "Error en la línea 1, columnas 81-91 (Imponible): \"1.234,56\" no es un importe.";
        // Amounts are checked even when the employee is already in the declaration and the line
        // would add nothing. The text has two letters O in place of zeros.
        QTest::newRow("empleado que ya está, con importe malo")
            << int(FormatoAfip) << QStringList{bueno, Afip("20111111112", "YA ESTA", "1000", "8OO")} << 13 << 2
            << "Error en la línea 2, columnas 81-91 (Imponible): \"8OO\" no es un importe.";
        QTest::newRow("documento con letras")
            << int(FormatoAfip) << QStringList{bueno, presente, Afip("2012345A786", "C", "1", "1")} << 13 << 3
            << "Error en la línea 3, columnas 3-10 (número de documento): \"12345A78\" no es un número.";
        // Only columns 43-44 are blanked; the F in column 42 stays, so the failure is about the
        // number and not the mark.
        QTest::newRow("cantidad de familiares en blanco")
            << int(FormatoAfip) << QStringList{bueno, Afip("20222222223", "B", "1", "1").en(43, "  ")} << 13 << 2
            << "Error en la línea 2, columnas 43-44 (cantidad de familiares): falta el número.";
        // Cutting at 60 keeps the hours code in 58-60, so the first field missing is Sueldo, and
        // the message adds the length of the line.
        QTest::newRow("línea corta")
            << int(FormatoAfip) << QStringList{bueno, QString(Afip("20222222223", "B", "1", "1").cortar(60))} << 13
            << 2 << "Error en la línea 2, columnas 70-80 (Sueldo): falta el importe (la línea tiene sólo 60 caracteres).";
        // A blank line is an error only when something follows it; finesDeLinea_data() has the
        // ones at the end, which are ignored.
        QTest::newRow("línea en blanco en el medio")
            << int(FormatoAfip) << QStringList{bueno, "  ", Afip("20222222223", "B", "1", "1")} << 13 << 2
            << "Error en la línea 2: la línea está en blanco.";
        // For a field one character wide the message says "columna" and a single number instead of
        // a range.
        QTest::newRow("código de horas en blanco")
            << int(FormatoPropio) << QStringList{Empleado("20123456786", "A"), Empleado("20222222223", "B").en(230, " ")}
            << 13 << 2 << "Error en la línea 2, columna 230 (código de horas): falta el número.";
        QTest::newRow("fecha de nacimiento que no existe")
            << int(FormatoPropio) << QStringList{Empleado("20123456786", "A").en(63, "31022010")} << 13 << 1
            << "Error en la línea 1, columnas 63-70 (fecha de nacimiento): \"31022010\" no es una fecha (DDMMAAAA).";
        QTest::newRow("fecha de ingreso con mes 13")
            << int(FormatoPropio) << QStringList{Empleado("20123456786", "A").en(204, "01132005")} << 13 << 1
            << "Error en la línea 1, columnas 204-211 (fecha de ingreso): \"01132005\" no es una fecha (DDMMAAAA).";
        QTest::newRow("provincia con letra")
            << int(FormatoPropio) << QStringList{Empleado("20123456786", "A").en(160, "x1")} << 13 << 1
            << "Error en la línea 1, columnas 160-161 (código de provincia): \"x1\" no es un número.";
        QTest::newRow("parentesco con letra")
            << int(FormatoPropio) << QStringList{Empleado("20123456786", "A"), Familiar("20123456786", "H", "B", "1", "")}
            << 13 << 2 << "Error en la línea 2, columna 12 (código de parentesco): \"H\" no es un número.";
        // 2009 is not a leap year. The file has no employee line because the employee was inserted
        // by fallas(), so this relative is compared with the stored ones and its date has to be
        // read.
        QTest::newRow("familiar de un empleado presente, con fecha mala")
            << int(FormatoPropio) << QStringList{Familiar("20111111112", "1", "B", "1", "29022009")} << 13 << 1
            << "Error en la línea 1, columnas 63-70 (fecha de nacimiento): \"29022009\" no es una fecha (DDMMAAAA).";
        QTest::newRow("empleado que ya está, con acuerdo malo")
            << int(FormatoPropio) << QStringList{Empleado("20111111112", "A").en(240, Der("1,2,3", 9))} << 13 << 1
            << "Error en la línea 1, columnas 240-248 (segundo importe de acuerdo): \"1,2,3\" no es un importe.";
        // The sign makes it a number for an ordinary conversion, but this field accepts digits
        // only.
        QTest::newRow("documento con signo")
            << int(FormatoPropio) << QStringList{Empleado("20123456786", "A").en(54, "-1234567")} << 13 << 1
            << "Error en la línea 1, columnas 54-61 (número de documento): \"-1234567\" no es un número.";
    }
    void fallas() {
        QFETCH(int, formato);
        QFETCH(QStringList, lineas);
        QFETCH(int, numero);
        QFETCH(int, linea);
        QFETCH(QString, descripcion);
        // One employee and one relative are stored first, so the snapshot has rows in both tables
        // that the failed import could damage.
        empleadoPresente("20-11111111-2");
        gConexion.ejecutar(QStringLiteral("INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, "
                                          "Sexo) VALUES ('20-11111111-2', 1, 'X', 1, 1, 0)"));
        // Taken after the setup and before the import, so that any difference comes from the
        // import alone.
        const QStringList antes = Foto();
        const Resultado r = importar(lineas, std::uint8_t(formato));
        QVERIFY(!r.completa);
        QCOMPARE(r.numeroError, numero);
        QCOMPARE(r.descripcionError, descripcion);
        QCOMPARE(r.lineaError, linea);
        // The text shown to the user is the number and the description joined, so the two parts
        // and the whole must change together.
        QCOMPARE(r.mensaje, QString::number(numero) + QStringLiteral(" - ") + descripcion);
        QCOMPARE(r.estilo, EstiloMsg::Normal);
        // Zero even in the cases where earlier lines were valid: the count reports what was kept,
        // not what was processed.
        QCOMPARE(r.titulares, 0);
        QCOMPARE(Foto(), antes);
    }

    // Las fechas y la provincia (y en AFIP - SIJP la cantidad de familiares) sólo se toman de
    // una fila que se graba o se compara.
    void camposDeLineasSalteadas() {
        // The counterpart of the failures above. Amounts are checked in every employee line, but
        // these fields are read later, after the import has decided whether the line is used, so
        // bad text in a skipped line does not stop the file.
        empleadoPresente("20-11111111-2");
        Resultado r = importar({Empleado("20111111112", "YA ESTA").en(63, "31022010").en(160, "xx"),
                                Familiar("20999999990", "1", "DE NADIE", "1", "99999999")},
                               FormatoPropio);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 0);
        // The xx falls in columns 43-44, the number of relatives, of an employee that is already
        // there.
        r = importar({Afip("20111111112", "YA ESTA", "1", "1").en(43, "xx")}, FormatoAfip);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 0);
    }

    void fallaAMitadNoDejaNada() {
        // Five valid lines come first: two employees, a relative for each and one for the employee
        // already stored. The sixth has a letter O inside the amount, so undoing must reach both
        // tables and also the employee who was there before.
        empleadoPresente("20-11111111-2");
        QStringList lineas{Empleado("20123456786", "A"), Familiar("20123456786", "1", "A ESPOSA", "1", "01011980"),
                           Familiar("20111111112", "2", "HIJO DEL QUE ESTABA", "2", "        "),
                           Empleado("20222222223", "B"), Familiar("20222222223", "1", "B ESPOSA", "3", "01011980"),
                           Empleado("20333333334", "C").en(184, Der("1O00", 9))};
        const QStringList antes = Foto();
        Resultado r = importar(lineas, FormatoPropio);
        QVERIFY(!r.completa);
        QCOMPARE(r.lineaError, 6);
        QVERIFY2(r.mensaje.startsWith(QStringLiteral("13 - Error en la línea 6, columnas 184-192 (Sueldo): \"1O00\"")),
                 qPrintable(r.mensaje));
        // Checked here and not only in cleanup(), because the second import follows on the same
        // connection.
        QVERIFY(!gConexion.enTransaccion());
        QCOMPARE(Foto(), antes);

        // el archivo corregido entra enseguida
        lineas.last() = Empleado("20333333334", "C");
        r = importar(lineas, FormatoPropio);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, 3);
        // The relatives of A and B plus the one of the employee already stored.
        QCOMPARE(r.familiares, 3);
        QCOMPARE(Familiares("20-11111111-2"), 1);
        // Three added and the one present from the start; a row left over from the failed attempt
        // would have been found as repeated and lowered the count of titulares.
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS")), 4);
    }

    void falloDeLaBase() {
        // la base rechaza la segunda fila: su número y su texto, con la línea; no queda nada
        gConexion.ejecutar(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON EMPLEADOS_FAMILIARES "
                                          "WHEN NEW.NroDoc = 2 BEGIN SELECT RAISE(ABORT, 'familiar rechazado'); END"));
        const QStringList antes = Foto();
        const Resultado r = importar({Empleado("20123456786", "A"), Familiar("20123456786", "1", "ESPOSA", "1", ""),
                                      Familiar("20123456786", "2", "HIJO", "2", "")},
                                     FormatoPropio);
        QVERIFY(!r.completa);
        QCOMPARE(r.lineaError, 3);
        // SQLite keeps the primary code in the low byte of an extended one: the trigger's 1811 is
        // 7 * 256 + 19, and the mask leaves 19.
        QCOMPARE(r.numeroError & 0xFF, 19); // SQLITE_CONSTRAINT (o su código extendido, del disparador)
        QCOMPARE(r.descripcionError,
                 QStringLiteral("Error en la línea 3 al grabar el familiar de 20-12345678-6: familiar rechazado"));
        QCOMPARE(Foto(), antes);
    }

    void archivoQueNoSePuedeLeer() {
        const QStringList antes = Foto();
        // Calls Importar directly because importar() would create the file first.
        Resultado r = Importar(Cuit, Periodo, 0, m_carpeta->ruta() + "no-existe.txt", FormatoAfip);
        QVERIFY(!r.completa);
        QCOMPARE(r.numeroError, ErrorSistema::ArchivoNoEncontrado);
        QVERIFY2(r.mensaje.startsWith(QStringLiteral("53 - No se encontró el archivo '")), qPrintable(r.mensaje));
        QCOMPARE(r.lineaError, 0);
        // A folder in place of a file exists but cannot be read as one, so it gives a different
        // error from the missing file.
        r = Importar(Cuit, Periodo, 0, m_carpeta->ruta(), FormatoPropio);
        QVERIFY(!r.completa);
        QCOMPARE(r.numeroError, ErrorSistema::Archivo);
        QCOMPARE(Foto(), antes);
    }

    // ---- Fines de línea, líneas en blanco, Windows-1252 ----

    void finesDeLinea_data() {
        // One number serves for both tables because the file has one employee and one relative.
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("agregados"); // empleados y familiares
        // el familiar sin fecha termina en la columna 62: un CR que quedara en la línea sería
        // una fecha ilegible
        const QStringList dos{Empleado("20123456786", "A"), Familiar("20123456786", "1", "ESPOSA", "1", "")};
        QTest::newRow("CR LF") << Archivo(dos) << 1;
        QTest::newRow("LF") << Archivo(dos, "\n") << 1;
        // chopped(2) removes exactly the last CR LF, so the last line ends with the file.
        QTest::newRow("sin fin de línea al final") << Archivo(dos).chopped(2) << 1;
        // Blanks and a tab alone also make a blank line, and any number of them at the end is
        // ignored.
        QTest::newRow("líneas en blanco al final") << Archivo(dos) + "\r\n   \r\n\t\r\n\r\n" << 1;
        QTest::newRow("LF con blancos al final") << Archivo(dos, "\n") + "\n  " << 1;
        // An empty file is not a failure: the import completes and reports that no record was
        // updated.
        QTest::newRow("vacío") << QByteArray() << 0;
        QTest::newRow("sólo líneas en blanco") << QByteArray("\r\n\r\n") << 0;
    }
    void finesDeLinea() {
        QFETCH(QByteArray, contenido);
        QFETCH(int, agregados);
        // importarBytes() and not importar(), which would put CR LF back in each case.
        const Resultado r = importarBytes(contenido, FormatoPropio);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(r.titulares, agregados);
        QCOMPARE(r.familiares, agregados);
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS")), agregados);
        QCOMPARE(Familiares("20-12345678-6"), agregados);
        if (agregados == 0)
            QCOMPARE(r.mensaje,
                     QStringLiteral("No se ha actualizado ningún Registro.  Por favor, verifique los datos ingresados."));
    }

    void windows1252() {
        // The name has 26 characters, so it fits in the 30 columns uncut. Read as UTF-8 it would
        // take 34 bytes, six more for the accented letters and two more for the closing quote, and
        // the amounts after it would be out of place.
        const QString nombre = QStringLiteral("MUÑOZ ÑANDÚ, JOSÉ MARÍA Ü’");
        const QString localidad = QStringLiteral("SAN MARTÍN €");
        const Resultado r =
importar({Afip("20123456786", nombre, "1000", "1000")}, FormatoAfip);
        QVERIFY2(r.completa, qPrintable(r.mensaje));
        QCOMPARE(Fila("20-12345678-6").texto("AyN"), nombre);
        // cada carácter ocupa una columna: los importes se leen en su lugar
        QCOMPARE(P(Fila("20-12345678-6").moneda("Sueldo")), P("1000"));
        // The search is done by the database itself, which shows that it holds the same text and
        // not merely one that reads back the same.
        QCOMPARE(Cuenta(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE AyN = ?"), {nombre}), 1);

        gConexion.ejecutar(QStringLiteral("DELETE FROM DDJJ_EMPLEADOS"));
        // The euro sign is in the town, columns 130 to 159, before the Sueldo at 184, so a
        // character that took more than one column would spoil the amount checked below.
        const Resultado s =
            importar({Empleado("20222222223", nombre).en(130, Izq(localidad, 30)).en(184, Der("2000", 9))},
                     FormatoPropio);
        QVERIFY2(s.completa, qPrintable(s.mensaje));
        Registros f = Fila("20-22222222-3");
        QCOMPARE(f.texto("AyN"), Izq(nombre, 40));
        QCOMPARE(f.texto("Localidad"), Izq(localidad, 30));
        QCOMPARE(P(f.moneda("Sueldo")), P("2000"));
    }
};

// This main creates no graphical application, so the tests run without a display. The .moc file
// has to be included because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(PruebaImportacionNomina)
#include "PruebaImportacionNomina.moc"
