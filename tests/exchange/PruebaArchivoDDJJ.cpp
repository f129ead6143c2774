// Archivo de texto de la declaración: cada registro campo por campo en sus posiciones, nulos y
// vacíos, cortes, importes, nombre del archivo, orden de las filas, bytes de Windows-1252,
// valores que no caben (no se escribe nada y queda el archivo anterior) y fallas.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "exchange/ArchivoDDJJ.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace ArchivoDDJJ;

namespace {

// Shared by the row builders and the expected records, but the file names and messages in the
// tests repeat its text by hand, so a change here must reach them too.
const QString Cuit = QStringLiteral("30-12345678-9");
// Goes to the generator apart from the month text. Employee rows carry this same date, while the
// name and positions 15 to 22 of the first record follow the month text.
const QDate Periodo(2008, 5, 1);

using Fila = QList<std::pair<QString, QVariant>>;

// Inserta una fila con las columnas dadas (los valores, enlazados).
void Insertar(const QString& tabla, const Fila& fila) {
    // One loop fills the three lists, so the n-th name, the n-th mark and the n-th value belong
    // together whatever the order of the row.
    QStringList columnas, marcas;
    QVariantList valores;
    for (const auto& [c, v] : fila) {
        columnas << c;
        marcas << QStringLiteral("?");
        valores << v;
    }
    // SQL can't bind table or column names, so these are put into the text, while the values stay
    // bound and keep their type, null included.
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabla, columnas.join(", "), marcas.join(", ")),
        valores);
}

// La fila con los valores cambiados o agregados.
Fila Con(Fila fila, const Fila& cambios) {
    // The row arrives by value, so the base row of the caller stays as it was. A column already
    // present is replaced in place, because naming it twice would break the INSERT.
    for (const auto& [c, v] : cambios) {
        bool puesto = false;
        for (auto& [c2, v2] : fila)
            if (c2 == c) {
                v2 = v;
                puesto = true;
            }
        // Appended after the whole row has been looked through. If the changes name a new column
        // twice, the second one finds the first already appended and replaces it.
        if (!puesto) fila.append({c, v});
    }
    return fila;
}

// The text uses a decimal comma and must be a valid amount, as value() is taken without a check.
// More than two decimals are accepted: the rounding cases need "0,125" to reach the generator
// unrounded.
QVariant Pesos(const char* importe) {
    return Moneda::desdeTexto(QString::fromUtf8(importe)).value().aVariant();
}

// Each text differs from the others, so two swapped fields would show. RegistroEmpresa repeats
// these values by hand and must change with them, and the accented letters check that a character
// takes one byte.
Fila EmpresaCompleta() {
    return {{"CUIT", Cuit},
            {"Razon", QStringLiteral("Peña y Compañía S.A.")},
            {"Fantasia", QStringLiteral("La Peña")},
            {"Calle", QStringLiteral("Av. Córdoba")},
            {"Numero", 1234},
            {"NroLocal", QStringLiteral("L5")},
            {"Piso", QStringLiteral("3")},
            {"Depto", QStringLiteral("B")},
            {"CodPos", QStringLiteral("C1054AAB")},
            {"Localidad", QStringLiteral("Ciudad de Buenos Aires")},
            {"Provincia", 1},
            {"Telefono", QStringLiteral("4311-0000")},
            {"Fax", QStringLiteral("4311-0001")},
            {"Rubro", QStringLiteral("123")},
            {"Contacto", QStringLiteral("Inés Núñez")},
            {"Web", QStringLiteral("www.pena.com.ar")},
            {"Email", QStringLiteral("info@pena.com.ar")},
            {"Estudio", QStringLiteral("Estudio Ibáñez")},
            {"Est_Domicilio", QStringLiteral("Tucumán 500")},
            {"Est_CodPos", QStringLiteral("C1049")},
            {"Est_Localidad", QStringLiteral("CABA")},
            {"Est_Telefono", QStringLiteral("4322-0000")},
            {"Est_EMail", QStringLiteral("estudio@ibanez.com.ar")}};
}

// The CUIT decides whose row this is but has no field in the "1" record, so a row of another
// company that slipped in would be seen by its name.
Fila Responsable(const QString& ayn) {
    return {{"CUIT", Cuit},           {"AyN", ayn},   {"Domicilio", QStringLiteral("Mitre 10")},
            {"Localidad", "Rosario"}, {"TipoDoc", 1}, {"NroDoc", 12345678}};
}

// The row doesn't set its id: the table assigns it on insertion, and RegistroSucursal must be told
// which one to expect. Marca doesn't appear in the expected record either.
Fila Sucursal(const QString& numero) {
    return {{"CUIT", Cuit},         {"Sucursal", numero}, {"Domicilio", QStringLiteral("San Martín")},
            {"Numero", 77},         {"CodPos", "S2000"},  {"Localidad", QStringLiteral("Rosario")},
            {"Telefono", "0341-1"}, {"Marca", 0}};
}

// Secuencia 1 matches the default of generar, so these rows enter the file without changes.
// Acuerdo2 is 99 on purpose for the comparison: RegistroEmpleado expects 0000000.00 in the last
// field, and a generator that copied Acuerdo2 there would fail.
Fila Empleado(const QString& cuil, const QString& ayn) {
    return {{"Cuit", Cuit},
            {"Periodo", Periodo},
            {"Secuencia", 1},
            {"Cuil", cuil},
            {"AyN", ayn},
            {"TipoDoc", 1},
            {"NroDoc", 23456789},
            {"Sexo", 1},
            {"Calle", QStringLiteral("Belgrano")},
            {"Numero", 55},
            {"Piso", QStringLiteral("1")},
            {"Depto", QStringLiteral("A")},
            {"CodPos", QStringLiteral("1900")},
            {"Localidad", QStringLiteral("La Plata")},
            {"Provincia", 2},
            {"Telefono", QStringLiteral("0221-4")},
            {"Nacio", QDate(1975, 3, 15)},
            {"EstCivil", 2},
            {"Afiliado", 1},
            {"Sueldo", Pesos("1234,56")},
            {"Imponible", Pesos("1000")},
            {"Categoria", 12},
            {"Ingreso", QDate(2001, 10, 1)},
            {"Egreso", QDate(2008, 5, 31)},
            {"Sucursal", 7},
            {"QHoras", 200},
            {"ART100", Pesos("24,69")},
            {"ART101A", Pesos("12,35")},
            {"ART101B", Pesos("12,35")},
            {"Familiares", 2},
            {"Acuerdo", Pesos("234,56")},
            {"Acuerdo2", Pesos("99")}};
}

// Relatives carry no period or sequence. They hang from the CUIL alone, so one row serves
// whichever declaration includes that employee.
Fila FamiliarDe(const QString& cuil, const QString& ayn, int familiar = 2) {
    return {{"CUIL", cuil}, {"Familiar", familiar},       {"AyN", ayn}, {"TipoDoc", 1}, {"NroDoc", 45678901},
            {"Sexo", 0},    {"Nacio", QDate(2006, 12, 3)}};
}

// Texto en Windows-1252 (Latin-1 en las pruebas).
QByteArray L1(const QString& s) {
    // Latin-1 and Windows-1252 agree from 0xA0 to 0xFF, which covers accents and eñes. They differ
    // from 0x80 to 0x9F, so expectations with € or Œ are written as bytes and not through this
    // function.
    return s.toLatin1();
}
// texto n: completado con blancos y cortado
QByteArray T(const QString& s, int n) {
    // The conversion comes first, so n counts one byte per character. The last argument of
    // leftJustified does the cutting: T("L5", 6) gives "L5" and four blanks, and a longer text
    // loses its tail.
    return L1(s).leftJustified(n, ' ', true);
}
// dígitos
QByteArray D(qint64 v, int n) {
    // D(3, 8) gives "00000003". A number longer than n is not cut, so it would shift the record
    // and stop the program at the next call to en.
    return QByteArray::number(v).rightJustified(n, '0');
}

// Un registro esperado, campo por campo: cada campo debe empezar en su posición (desde 1).
class Registro {
public:
    // The size before adding must be the position less one: after "0" and the 13 characters of the
    // CUIT the size is 14, so the next field has to say 15. A mismatch is a mistake in the
    // expected layout, not in the generator, hence qFatal and not a failed comparison.
    Registro& en(int posicion, const QByteArray& campo) {
        if (m_b.size() + 1 != posicion)
            qFatal("campo en la posición %d, pero el registro va por la %d", posicion, int(m_b.size() + 1));
        m_b += campo;
        return *this;
    }
    // Closes the check that en leaves open, the width of the last field. The length leaves out the
    // line ending, so a record of 607 gives a line of 609 bytes.
    QByteArray linea(int largo) const {
        if (m_b.size() != largo) qFatal("registro de %d caracteres, no %d", int(m_b.size()), largo);
        return m_b + "\r\n";
    }

private:
    QByteArray m_b;
};

// The argument fills positions 15 to 22 with four digits of year, two of month and two of
// sequence: "20080501" is May 2008, sequence 1. Numbers are padded with zeros on the left, 1234 to
// "01234", and texts with blanks on the right.
QByteArray RegistroEmpresa(const QByteArray& anioMesSec = "20080501") {
    return Registro()
        .en(1, "0")
        .en(2, L1(Cuit))
        .en(15, anioMesSec)
        .en(23, T("Peña y Compañía S.A.", 45))
        .en(68, T("La Peña", 40))
        .en(108, T("Av. Córdoba", 30))
        .en(138, "01234")
        .en(143, T("L5", 6))
        .en(149, T("3", 3))
        .en(152, T("B", 3))
        .en(155, "C1054AAB")
        .en(163, T("Ciudad de Buenos Aires", 50))
        .en(213, "01")
        .en(215, T("4311-0000", 30))
        .en(245, T("4311-0001", 30))
        .en(275, T("123", 10))
        .en(285, T("Inés Núñez", 50))
        .en(335, T("www.pena.com.ar", 35))
        .en(370, T("info@pena.com.ar", 35))
        .en(405, T("Estudio Ibáñez", 50))
        .en(455, T("Tucumán 500", 50))
        .en(505, T("C1049", 8))
        .en(513, T("CABA", 30))
        .en(543, T("4322-0000", 30))
        .en(573, T("estudio@ibanez.com.ar", 35))
        .linea(607);
}

// Address and town take 30 and 15 characters here, against 50 and 50 in the branch record, so
// widths can't be copied from one record type to another.
QByteArray RegistroResponsable(const QString& ayn) {
    return Registro()
        .en(1, "1")
        .en(2, T(ayn, 40))
        .en(42, T("Mitre 10", 30))
        .en(72, T("Rosario", 15))
        .en(87, "1")
        .en(88, "12345678")
        .linea(95);
}

// The id takes eight digits with leading zeros, while the branch number is text padded with
// blanks, so "9" and the id 1 are laid out differently.
QByteArray RegistroSucursal(qint64 id, const QString& numero) {
    return Registro()
        .en(1, "2")
        .en(2, D(id, 8))
        .en(10, T(numero, 10))
        .en(20, T("San Martín", 50))
        .en(70, "00077")
        .en(75, T("S2000", 8))
        .en(83, T("Rosario", 50))
        .en(133, T("0341-1", 30))
        .linea(162);
}

// Dates go as month, day and year: 15 March 1975 is "03151975" and 31 May 2008 is "05312008", days
// above 12 that would expose a swapped order. Amounts take ten characters, so 1234,56 is
// "0001234,56". The values mirror those of Empleado.
QByteArray RegistroEmpleado(const QString& cuil, const QString& ayn) {
    return Registro()
        .en(1, "3")
        .en(2, L1(cuil))
        .en(15, T(ayn, 40))
        .en(55, "1")
        .en(56, "23456789")
        .en(64, "1")
        .en(65, T("Belgrano", 40))
        .en(105, "00055")
        .en(110, T("1", 3))
        .en(113, T("A", 3))
        .en(116, T("1900", 8))
        .en(124, T("La Plata", 30))
        .en(154, "02")
        .en(156, T("0221-4", 20))
        .en(176, "03151975")
        .en(184, "2")
        .en(185, "1")
        .en(186, "0001234,56")
        .en(196, "0001000,00")
        .en(206, "12")
        .en(208, "10012001")
        .en(216, "05312008")
        .en(224, "00000007")
        .en(232, "200")
        .en(235, "0000024,69")
        .en(245, "0000012,35")
        .en(255, "0000012,35")
        .en(265, "02")
        .en(267, "0000234,56")
        .en(277, "0000000.00")
        .linea(286);
}

// The kinship code is the one field that the tests vary by number, padded to two digits: 2 gives
// "02". The birth date keeps the order of the employee record, so 3 December 2006 is "12032006".
QByteArray RegistroFamiliar(const QString& cuil, const QString& ayn, int familiar = 2) {
    return Registro()
        .en(1, "4")
        .en(2, L1(cuil))
        .en(15, D(familiar, 2))
        .en(17, T(ayn, 30))
        .en(47, "1")
        .en(48, "45678901")
        .en(56, "0")
        .en(57, "12032006")
        .linea(64);
}

// Opened without the text flag, so the CR LF endings arrive untouched. A file that can't be opened
// and an empty one both give an empty array, which is why tests that compare with a previous file
// first make sure it had content.
QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Splitting "a\r\nb\r\n" gives three pieces, the last one empty. That one is dropped and two lines
// remain; an empty file gives an empty list.
QList<QByteArray> Lineas(const QByteArray& archivo) {
    QList<QByteArray> l = archivo.split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    // Puts back the '\n' that split removed, so line sizes include both ending bytes. A last line
    // that lacked it would gain one here, so a missing final line ending can't be seen through
    // this function.
    for (QByteArray& x : l)
        x += '\n';
    return l;
}

} // namespace

// Runs the generator against a real database in a temporary folder and compares the written bytes
// with records built by hand. Each test starts from one company and adds the rows it needs; the
// helpers generate, read back and pick out records, giving empty results on failure so that the
// comparison in the test is what fails.
class PruebaArchivoDDJJ : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaPrueba> m_carpeta;

    Resultado generar(const QString& mes = QStringLiteral("5"),
                      const QString& secuencia = QStringLiteral("1"), const QString& cuit = Cuit) {
        // Year and Periodo stay fixed whatever month is given, so a test that varies the month
        // checks the name and the company record, not the choice of employees.
        return GenerarArchivoTxt(cuit, QStringLiteral("2008"), mes, secuencia, Periodo, m_carpeta->ruta());
    }
    // Genera y devuelve el archivo; falla la prueba si no se escribió.
    QByteArray archivo(const QString& mes = QStringLiteral("5"),
                       const QString& secuencia = QStringLiteral("1")) {
        // The comparison macros of Qt Test leave the function with a plain return, which one that
        // returns a value can't do. The message therefore goes out as a warning and the empty
        // array makes the caller fail.
        const Resultado r = generar(mes, secuencia);
        if (!r.escrito) qWarning("%s", qPrintable(r.mensaje));
        return r.escrito ? Leer(r.ruta) : QByteArray();
    }
    // El registro "3" del único empleado de la declaración.
    QByteArray empleado(const Fila& cambios) {
        // Inserts a row besides generating, so it serves once per test: a second call would leave
        // two employees and three lines, and the result would be empty.
        Insertar("DDJJ_EMPLEADOS", Con(Empleado("20-11111111-1", "GOMEZ, JUAN"), cambios));
        const QList<QByteArray> l = Lineas(archivo());
        return l.size() == 2 ? l[1] : QByteArray();
    }
    QStringList archivosEnCarpeta() const {
        QStringList a = QDir(m_carpeta->ruta()).entryList(QDir::Files);
        // The database lives in the same folder and is taken out of the list. What remains is the
        // output, plus any visible temporary file left behind, which the comparisons with one name
        // would reveal.
        a.removeAll(QStringLiteral("DBTavro.mdb"));
        return a;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so the rows
    // never see each other's data or files.
    void init() {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        m_carpeta->abrir();
        Insertar("EMPRESAS", EmpresaCompleta());
    }
    // Runs after failed tests too, so the folder object is released before init builds the next
    // one.
    void cleanup() { m_carpeta.reset(); }

    // Los cinco registros con todos sus campos, en el orden de la tabla de cada grupo; cada
    // empleado seguido de sus familiares; lo de otras empresas y declaraciones queda afuera.
    void registrosCompletos() {
        // A second complete company: without a filter by CUIT the file would carry two "0"
        // records.
        Insertar("EMPRESAS", Con(EmpresaCompleta(), {{"CUIT", "30-99999999-1"}, {"Razon", "OTRA"}}));
        Insertar("EMPRESAS_RESPONSABLES", Responsable("ZAPATA, ANA"));
        Insertar("EMPRESAS_RESPONSABLES", Con(Responsable("OTRA EMPRESA"), {{"CUIT", "30-99999999-1"}}));
        // Entered after ZAPATA and expected after it, which tells table order from alphabetical
        // order. The row of the other company lies between the two, so the filter can't lean on
        // neighbouring rows.
        Insertar("EMPRESAS_RESPONSABLES", Responsable("ABALOS, LUIS"));
        Insertar("EMPRESAS_SUCURSALES", Sucursal("9"));
        Insertar("EMPRESAS_SUCURSALES", Con(Sucursal("X"), {{"CUIT", "30-99999999-1"}}));
        // This branch gets id 3, because the one of the other company took 2. The expected record
        // therefore shows that the id is the table's and not a count of the branches written.
        Insertar("EMPRESAS_SUCURSALES", Sucursal("1"));
        // Empleados en un orden que no es el de CUIL ni el de nombre; familiares intercalados.
        Insertar("DDJJ_EMPLEADOS", Empleado("27-33333333-3", "ZAPATA, ANA"));
        // Stored before its employee exists in the declaration, so the match has to be made by
        // CUIL and not by the order in which the two tables were filled.
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("20-11111111-1", "GOMEZ, PEDRO"));
        Insertar("DDJJ_EMPLEADOS", Empleado("20-11111111-1", "GOMEZ, JUAN"));
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("27-33333333-3", "ZAPATA, LUZ", 2));
        Insertar("DDJJ_EMPLEADOS", Empleado("23-22222222-2", "ALVAREZ, RAUL"));
        // Its kinship code is 1 and it comes after a relative with code 2. The file is expected to
        // keep that order, so sorting by code would fail.
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("20-11111111-1", "GOMEZ, ANA", 1));
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("27-33333333-3", "ZAPATA, AMALIA", 1));
        // Otra declaración de la misma empresa, y un familiar de alguien que no está en ésta.
        Insertar("DDJJ_EMPLEADOS", Con(Empleado("20-44444444-4", "OTRA SECUENCIA"), {{"Secuencia", 0}}));
        // Same company and same sequence but June instead of May, so leaving out the period in the
        // filter would let it in.
        Insertar("DDJJ_EMPLEADOS",
                 Con(Empleado("20-55555555-5", "OTRO PERIODO"), {{"Periodo", QDate(2008, 6, 1)}}));
        // Its employee does exist in the database, but under sequence 0. Looking relatives up for
        // all employees and not for those of this declaration would write it.
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("20-44444444-4", "NO VA"));

        const Resultado r = generar();
        QVERIFY2(r.escrito, qPrintable(r.mensaje));
        QCOMPARE(r.nombre, QStringLiteral("30-12345678-9 2008-05 01.txt"));
        // The folder path is joined to the name with nothing between them, so ruta() has to end
        // with its separator.
        QCOMPARE(r.ruta, m_carpeta->ruta() + r.nombre);
        // Each relative must directly follow its employee, and the employees stay in insertion
        // order: 27-33333333-3, 20-11111111-1, 23-22222222-2.
        const QByteArray esperado = RegistroEmpresa() + RegistroResponsable("ZAPATA, ANA") +
                                    RegistroResponsable("ABALOS, LUIS") + RegistroSucursal(1, "9") +
                                    RegistroSucursal(3, "1") +
                                    RegistroEmpleado("27-33333333-3", "ZAPATA, ANA") +
                                    RegistroFamiliar("27-33333333-3", "ZAPATA, LUZ", 2) +
                                    RegistroFamiliar("27-33333333-3", "ZAPATA, AMALIA", 1) +
                                    RegistroEmpleado("20-11111111-1", "GOMEZ, JUAN") +
                                    RegistroFamiliar("20-11111111-1", "GOMEZ, PEDRO") +
                                    RegistroFamiliar("20-11111111-1", "GOMEZ, ANA", 1) +
                                    RegistroEmpleado("23-22222222-2", "ALVAREZ, RAUL");
        const QByteArray hecho = Leer(r.ruta);
        // Comparing by lines first makes a failure name the record that differs. The raw
        // comparison after it also covers the final line ending, which Lineas would fill in.
        QCOMPARE(Lineas(hecho), Lineas(esperado));
        QCOMPARE(hecho, esperado);
        // Otra vez la misma declaración: el mismo nombre, el archivo reemplazado, nada más en la carpeta.
        QCOMPARE(generar().nombre, r.nombre);
        QCOMPARE(Leer(r.ruta), esperado);
        QCOMPARE(archivosEnCarpeta(), QStringList{r.nombre});
    }

    // Sin empleados: "0", "1" y "2" solos; sin responsables ni sucursales: "0" y los empleados.
    void gruposVacios() {
        Insertar("EMPRESAS_RESPONSABLES", Responsable("ZAPATA, ANA"));
        Insertar("EMPRESAS_SUCURSALES", Sucursal("1"));
        // The whole file is compared, so a stray blank line or an empty record in place of the
        // missing employees would fail.
        QCOMPARE(archivo(),
                 RegistroEmpresa() + RegistroResponsable("ZAPATA, ANA") + RegistroSucursal(1, "1"));

        // The file of the first half is still in the folder, and the next call must replace it
        // whole: any "1" or "2" record left from it would break the comparison.
        gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS_RESPONSABLES"));
        gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS_SUCURSALES"));
        Insertar("DDJJ_EMPLEADOS", Empleado("20-11111111-1", "GOMEZ, JUAN"));
        QCOMPARE(archivo(), RegistroEmpresa() + RegistroEmpleado("20-11111111-1", "GOMEZ, JUAN"));
    }

    // Mes "5" y secuencia "0": "-05 00.txt" y "0500" en las posiciones 19 a 22.
    void nombreDelArchivo_data() {
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("secuencia");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("posiciones15a22");
        QTest::newRow("mes 5, secuencia 0") << "5"
                                            << "0"
                                            << "30-12345678-9 2008-05 00.txt" << QByteArray("20080500");
        QTest::newRow("mes 05, secuencia 12") << "05"
                                              << "12"
                                              << "30-12345678-9 2008-05 12.txt" << QByteArray("20080512");
        QTest::newRow("mes 12, secuencia 1") << "12"
                                             << "1"
                                             << "30-12345678-9 2008-12 01.txt" << QByteArray("20081201");
    }
    void nombreDelArchivo() {
        QFETCH(QString, mes);
        QFETCH(QString, secuencia);
        QFETCH(QString, nombre);
        QFETCH(QByteArray, posiciones15a22);
        // With no employees the file is the company record alone, so the fixed Periodo doesn't
        // matter. "5" and "05" must both come out as 05.
        const Resultado r = generar(mes, secuencia);
        QVERIFY2(r.escrito, qPrintable(r.mensaje));
        QCOMPARE(r.nombre, nombre);
        QCOMPARE(Leer(m_carpeta->ruta() + nombre), RegistroEmpresa(posiciones15a22));
    }

    // Nulos y vacíos: cada campo con su regla (blancos, ceros, "00000000").
    void nulosYVacios() {
        // Nulls and empty strings are mixed so that both meet the same rules: Egreso is an empty
        // text in a date column and must give zeros like the null Ingreso.
        const QByteArray r = empleado({{"Sexo", QVariant()},
                                       {"Calle", QVariant()},
                                       {"Piso", ""},
                                       {"Depto", QVariant()},
                                       {"CodPos", ""},
                                       {"Localidad", QVariant()},
                                       {"Provincia", QVariant()},
                                       {"Telefono", ""},
                                       {"Nacio", QVariant()},
                                       {"EstCivil", QVariant()},
                                       {"Categoria", QVariant()},
                                       {"Ingreso", QVariant()},
                                       {"Egreso", ""},
                                       {"Afiliado", 0},
                                       {"Sueldo", QVariant()},
                                       {"Numero", QVariant()},
                                       {"Sucursal", 0},
                                       {"Familiares", 0},
                                       {"ART101A", 0},
                                       {"ART101B", QVariant()}});
        // 286 characters plus CR LF. The offsets below count from 0, one less than the positions
        // in RegistroEmpleado: Sexo is at position 64 and read with mid(63, 1).
        QCOMPARE(r.size(), 288);
        QCOMPARE(r.mid(63, 1), QByteArray(" "));                      // Sexo
        QCOMPARE(r.mid(64, 40), QByteArray(40, ' '));                 // Calle
        QCOMPARE(r.mid(104, 5), QByteArray("00000"));                 // Numero
        // Four fields in one go: 3 of Piso, 3 of Depto, 8 of CodPos and 30 of Localidad make 44.
        QCOMPARE(r.mid(109, 44), QByteArray(44, ' '));                // Piso a Localidad
        // A null province is blank here, but the company record further down expects "00" for it,
        // so the two records can't share one rule.
        QCOMPARE(r.mid(153, 2), QByteArray("  "));                    // Provincia
        QCOMPARE(r.mid(155, 20), QByteArray(20, ' '));                // Telefono
        QCOMPARE(r.mid(175, 8), QByteArray("00000000"));              // Nacio
        // Null and zero part ways in the one-digit codes: the null EstCivil is a blank, and
        // Afiliado 0 is a "0".
        QCOMPARE(r.mid(183, 2), QByteArray(" 0"));                    // EstCivil, Afiliado
        QCOMPARE(r.mid(185, 10), QByteArray("0000000,00"));           // Sueldo
        QCOMPARE(r.mid(205, 2), QByteArray("  "));                    // Categoria
        QCOMPARE(r.mid(207, 16), QByteArray(16, '0'));                // Ingreso, Egreso
        QCOMPARE(r.mid(223, 8), QByteArray("00000000"));              // Sucursal
        // Two amounts of ten characters side by side, the first from a 0 and the second from a
        // null, which must look the same.
        QCOMPARE(r.mid(244, 20), QByteArray("0000000,000000000,00")); // ART101A, ART101B
        QCOMPARE(r.mid(264, 2), QByteArray("00"));                    // Familiares

        // Empresa con sus textos nulos o vacíos y el resto en cero.
        gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS"));
        // The columns not listed are left to the table, so the blanks expected below also cover
        // fields that nobody filled in.
        Fila vacia{{"CUIT", Cuit}, {"Numero", 0}, {"Provincia", QVariant()}, {"Razon", ""}};
        Insertar("EMPRESAS", vacia);
        // value(0) gives an empty line if nothing was generated, where an index would stop the
        // program.
        const QByteArray e = Lineas(Leer(generar().ruta)).value(0);
        // Runs of blank fields are joined: 45 + 40 + 30 make 115, then 6 + 3 + 3 + 8 + 50 make 70,
        // and positions 215 to 607 make 393.
        QCOMPARE(e, Registro()
                        .en(1, "0" + L1(Cuit) + "20080501")
                        .en(23, QByteArray(115, ' '))
                        .en(138, "00000")
                        .en(143, QByteArray(70, ' '))
                        .en(213, "00")
                        .en(215, QByteArray(393, ' '))
                        .linea(607));

        // Familiar sin nacimiento ni sexo.
        Insertar("EMPLEADOS_FAMILIARES",
                 Con(FamiliarDe("20-11111111-1", ""), {{"Nacio", QVariant()}, {"Sexo", QVariant()}}));
        const QByteArray f = Lineas(Leer(generar().ruta)).value(2);
        QCOMPARE(f, Registro()
                        .en(1, "4" + L1("20-11111111-1") + "02")
                        .en(17, QByteArray(30, ' '))
                        .en(47, "145678901 00000000")
                        .linea(64));
    }

    // Textos largos se cortan a su ancho: Fantasia de 45 deja 40, el familiar de 40 deja 30.
    void textosLargos() {
        // Four times ten letters plus KLMNO: the 40 that fit end in J, so a cut one place off
        // shows as a missing J or an extra K.
        const QString fantasia45 = QStringLiteral("ABCDEFGHIJ").repeated(4) + QStringLiteral("KLMNO");
        // Six times six characters plus four make exactly 40, which fills the employee's name and
        // exceeds the relative's by ten. In UTF-8 the 13 accented letters would make it 53 bytes,
        // so a cut counted in those bytes would lose text.
        const QString nombre40 = QStringLiteral("ÑANDÚ ").repeated(6) + QStringLiteral("PEÑA");
        QCOMPARE(nombre40.size(), 40);
        // Needs no WHERE, as init leaves a single company in the table.
        gConexion.ejecutar(QStringLiteral("UPDATE EMPRESAS SET Fantasia = ?, Razon = ?"),
                           {fantasia45, QStringLiteral("R").repeated(60)});
        Insertar("DDJJ_EMPLEADOS", Con(Empleado("20-11111111-1", nombre40), {}));
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("20-11111111-1", nombre40));
        const QList<QByteArray> l = Lineas(archivo());
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].size(), 609);
        QCOMPARE(l[0].mid(22, 45), QByteArray(45, 'R'));
        QCOMPARE(l[0].mid(67, 40), L1(fantasia45.left(40)));
        QCOMPARE(l[1].mid(14, 40), L1(nombre40)); // 40 caracteres con eñes y acentos: 40 bytes
        // 64 characters plus the line ending: the cut must not change the length of the record.
        QCOMPARE(l[2].size(), 66);
        QCOMPARE(l[2].mid(16, 30), L1(nombre40.left(30)));
    }

    // Importes: siete cifras enteras, coma y dos decimales, redondeados al centavo par; el último
    // campo siempre con punto.
    void importes_data() {
        QTest::addColumn<QVariant>("importe");
        QTest::addColumn<QByteArray>("texto");
        QTest::newRow("cero") << Pesos("0") << QByteArray("0000000,00");
        QTest::newRow("1234,56") << Pesos("1234,56") << QByteArray("0001234,56");
        QTest::newRow("1234,5") << Pesos("1234,5") << QByteArray("0001234,50");
        // 0,125 lies halfway between 12 and 13 cents and goes to 12, the even one; rounding halves
        // up would give 13. The next case lies between 13 and 14 and goes to 14, so cutting the
        // third decimal would fail too.
        QTest::newRow("media centésima al par, abajo") << Pesos("0,125") << QByteArray("0000000,12");
        QTest::newRow("media centésima al par, arriba") << Pesos("0,135") << QByteArray("0000000,14");
        // Seven digits, comma and two decimals fill the ten characters; one cent more belongs to
        // the cases that are refused.
        QTest::newRow("el mayor que cabe") << Pesos("9999999,99") << QByteArray("9999999,99");
        QTest::newRow("nulo") << QVariant() << QByteArray("0000000,00");
    }
    void importes() {
        QFETCH(QVariant, importe);
        QFETCH(QByteArray, texto);
        // The same amount goes into two distant fields, so the format is checked in both, and the
        // last field, which follows Acuerdo, must stay at zero whatever the amount.
        const QByteArray r = empleado({{"Sueldo", importe}, {"Acuerdo", importe}});
        QCOMPARE(r.mid(185, 10), texto);
        QCOMPARE(r.mid(266, 10), texto);
        QCOMPARE(r.mid(276, 12), QByteArray("0000000.00\r\n"));
    }

    // Windows-1252: un byte por carácter, los propios de la página (€, comillas), "?" para lo
    // que no tiene forma (uno por carácter), acentos sueltos compuestos, controles como blancos.
    void windows1252() {
        // These signs lie between 0x80 and 0x9F, where Latin-1 has control codes, so a plain
        // Latin-1 conversion fails here. The expected literals are split because a \x escape takes
        // in all the hexadecimal digits after it: "\xf1a" would be read as one value.
        QCOMPARE(EnWindows1252(QStringLiteral("Peña Ñandú €‘’“”–—…")),
                 QByteArray("Pe\xf1"
                            "a \xd1"
                            "and\xfa \x80\x91\x92\x93\x94\x96\x97\x85"));
        // The emoji takes two units in a QString but must give a single "?", or the fields after
        // it would shift. In "Łódź" the ó has a byte and the letters at both ends don't.
        QCOMPARE(EnWindows1252(QStringLiteral("Ωmega 😀 Łódź")), QByteArray("?mega ? ?\xf3"
                                                                           "d?"));
        // A letter followed by a loose accent counts as two characters until they are composed,
        // and converting them apart would give a "?" after the letter.
        QCOMPARE(EnWindows1252(QStringLiteral("Jose\u0301 Mun\u0303oz")), QByteArray("Jos\xe9 Mu\xf1oz"));
        QCOMPARE(EnWindows1252(QStringLiteral("a\tb\rc\nd\x01"
                                              "e\u0085f")),
                 QByteArray("a b c d e f"));

        // En el registro: un nombre pegado con saltos y caracteres sin forma no corre nada.
        const QString nombre = QStringLiteral("PÉREZ\r\nJOSÉ\t😀😀 Œ ") + QStringLiteral("X").repeated(40);
        // The part before the X's takes 17 characters: 5 + 2 breaks + 4 + tab + 2 emoji + blank +
        // Œ + blank. That leaves 23 of the 40 X's in the field.
        const QByteArray r = empleado({{"AyN", nombre}, {"Calle", QStringLiteral("Ωmega")}});
        QCOMPARE(r.size(), 288);
        QCOMPARE(r.mid(14, 40), QByteArray("P\xc9REZ  JOS\xc9 ?? \x8c ") + QByteArray(23, 'X'));
        QCOMPARE(r.mid(64, 40), T("?mega", 40));
        // A line break copied from the name would split the record in two for whoever reads the
        // file by lines.
        QCOMPARE(r.count('\n'), 1);
    }

    // Los bytes que la base tiene guardados, también los que no son UTF-8 válido (de otro
    // programa): el campo sale como el mismo texto leído en QString.
    void textoTalComoEstaEnLaBase_data() {
        QTest::addColumn<QByteArray>("guardado");
        QTest::addColumn<QByteArray>("esperado");
        // The bytes are UTF-8 for the most part: 0x7f, 0x01 and U+0085 become blanks, while the
        // no-break space 0xa0 and 0xff are printable in the code page and stay.
        QTest::newRow("Latin-1 con controles")
            << QByteArray("Pe\xc3\xb1"
                          "a\t\xc3\x91"
                          "and\xc3\xba\x7f\xc2\x85\xc2\xa0\xc3\xbf\x01")
            << QByteArray("Pe\xf1"
                          "a \xd1"
                          "and\xfa  \xa0\xff ");
        // The e is character 40 and its accent character 41. Composing before the cut gives é in
        // the last place; cutting first would leave a bare e.
        QTest::newRow("acento suelto en el último lugar")
            << QByteArray(39, 'X') + "e\xcc\x81" + "Z" << QByteArray(39, 'X') + "\xe9";
        // The € starts right after the 40 characters that fit, so it must neither appear nor
        // change what comes before it.
        QTest::newRow("fuera de Latin-1 después del corte")
            << QByteArray(40, 'X') + "\xe2\x82\xac" << QByteArray(40, 'X');
        QTest::newRow("bytes sueltos") << QByteArray("A\xff"
                                                     "B\x80"
                                                     "C\xc3")
                                       << QByteArray("A?B?C?");
        // Expects nothing of its own: how many replacement marks an invalid sequence gives is left
        // to QString::fromUtf8, and the field has to agree with it.
        QTest::newRow("secuencias inválidas") << QByteArray("\xc3(\xc1\x81\xed\xa0\x80!") << QByteArray();
    }
    void textoTalComoEstaEnLaBase() {
        QFETCH(QByteArray, guardado);
        QFETCH(QByteArray, esperado);
        Insertar("DDJJ_EMPLEADOS", Empleado("20-11111111-1", "GOMEZ, JUAN"));
        // A bound byte array would be stored as a blob. The cast makes SQLite keep the same bytes
        // as text without checking them, and the typeof query confirms that the case is the
        // intended one.
        gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET AyN = CAST(? AS TEXT)"), {guardado});
        QCOMPARE(gConexion.valor(QStringLiteral("SELECT typeof(AyN) FROM DDJJ_EMPLEADOS")).toString(),
                 QStringLiteral("text"));
        const QList<QByteArray> l = Lineas(archivo());
        QCOMPARE(l.size(), 2);
        // The reference goes through QString and EnWindows1252 and not through T, since Latin-1
        // conversion would hide the differences these cases look for.
        const QByteArray comoQString = EnWindows1252(QString::fromUtf8(guardado)).leftJustified(40, ' ', true);
        QCOMPARE(l[1].mid(14, 40), comoQString);
        if (!esperado.isEmpty()) QCOMPARE(comoQString, esperado.leftJustified(40, ' ', true));
    }

    // Un CUIL con un carácter fuera de ASCII también encuentra a sus familiares.
    void familiaresDeUnCuilConAcento() {
        const QString cuil = QStringLiteral("20-1111111É-1");
        Insertar("DDJJ_EMPLEADOS", Empleado(cuil, "GOMEZ, JUAN"));
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe(cuil, "GOMEZ, ANA", 1));
        // Differs from the CUIL searched for in one character, and sits between its two relatives,
        // so a match that ignored or replaced the É would let it in.
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("20-11111111-1", "NO VA"));
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe(cuil, "GOMEZ, LUZ", 2));
        const QList<QByteArray> l = Lineas(archivo());
        QCOMPARE(l.size(), 4);
        // The CUIL takes 13 bytes in the record but 14 in UTF-8, where É needs two.
        QCOMPARE(l[1].mid(1, 13), L1(cuil));
        QCOMPARE(l[2], RegistroFamiliar(cuil, "GOMEZ, ANA", 1));
        QCOMPARE(l[3], RegistroFamiliar(cuil, "GOMEZ, LUZ", 2));
    }

    // Un valor que no cabe en su campo: no se escribe nada, queda el archivo anterior, y el
    // mensaje nombra a quién y el campo.
    void valoresQueNoCaben_data() {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensaje");
        // The %1 stays open for the field name as the user reads it, which is not always the
        // column: ART100 is expected as "Aporte Sindical".
        const QString empleado = QStringLiteral("el campo %1 del empleado 20-11111111-1 (GOMEZ, JUAN) ");
        QTest::newRow("sueldo de diez millones")
            << "DDJJ_EMPLEADOS"
            << "Sueldo" << Pesos("10000000")
            << empleado.arg("Sueldo") + "no cabe en el archivo: $ 10.000.000,00 (máximo $ 9.999.999,99).";
        // In cents this is 999999999,5, halfway, and the even neighbour is 1000000000, that is ten
        // million. The limit must be checked after rounding, or the value would pass and then need
        // eight digits.
        QTest::newRow("aporte que redondea a diez millones")
            << "DDJJ_EMPLEADOS"
            << "ART100" << Pesos("9999999,995")
            << empleado.arg("Aporte Sindical") +
                   "no cabe en el archivo: $ 10.000.000,00 (máximo $ 9.999.999,99).";
        QTest::newRow("importe negativo")
            << "DDJJ_EMPLEADOS"
            << "Acuerdo" << Pesos("-5") << empleado.arg("Acuerdo") + "no puede ser negativo: -$ 5,00.";
        QTest::newRow("100 familiares")
            << "DDJJ_EMPLEADOS"
            << "Familiares" << QVariant(100)
            << empleado.arg("Familiares") + "no cabe en el archivo: 100 (máximo 99).";
        QTest::newRow("sucursal de nueve cifras")
            << "DDJJ_EMPLEADOS"
            << "Sucursal" << QVariant(100000000)
            << empleado.arg("Sucursal") + "no cabe en el archivo: 100000000 (máximo 99999999).";
        QTest::newRow("documento de nueve cifras")
            << "DDJJ_EMPLEADOS"
            << "NroDoc" << QVariant(123456789)
            << empleado.arg("Número de Documento") + "no cabe en el archivo: 123456789 (máximo 99999999).";
        QTest::newRow("número de calle de seis cifras")
            << "DDJJ_EMPLEADOS"
            << "Numero" << QVariant(100000)
            << empleado.arg("Número") + "no cabe en el archivo: 100000 (máximo 99999).";
        QTest::newRow("código de dos cifras")
            << "DDJJ_EMPLEADOS"
            << "EstCivil" << QVariant(10) << empleado.arg("Estado Civil") + "debe ser de una cifra: 10.";
        QTest::newRow("categoría de tres cifras")
            << "DDJJ_EMPLEADOS"
            << "Categoria" << QVariant(100)
            << empleado.arg("Categoría") + "no cabe en el archivo: 100 (máximo 99).";
        // The hours field has no padding: 50 is refused and not written as "050", unlike the other
        // numbers, where short values get zeros.
        QTest::newRow("horas de dos cifras")
            << "DDJJ_EMPLEADOS"
            << "QHoras" << QVariant(50) << empleado.arg("Jornada Mensual") + "debe tener tres cifras: 50.";
        // It has the shape of a date but February has no day 30. The text must be reported as
        // stored and not turned into the zeros of a null date.
        QTest::newRow("fecha guardada que no es fecha")
            << "DDJJ_EMPLEADOS"
            << "Ingreso" << QVariant("2008-02-30")
            << empleado.arg("Fecha de Ingreso") + "no es una fecha válida: \"2008-02-30\".";
        QTest::newRow("parentesco de tres cifras") << "EMPLEADOS_FAMILIARES"
                                                   << "Familiar" << QVariant(100)
                                                   << "el campo Parentesco del familiar GOMEZ, ANA del "
                                                      "empleado 20-11111111-1 no cabe en el archivo: 100 "
                                                      "(máximo 99).";
        QTest::newRow("provincia de la empresa")
            << "EMPRESAS"
            << "Provincia" << QVariant(100)
            << "el campo Provincia de la Empresa 30-12345678-9 no cabe en el archivo: 100 (máximo 99).";
        QTest::newRow("sucursal de la empresa")
            << "EMPRESAS_SUCURSALES"
            << "Numero" << QVariant(123456)
            << "el campo Número de la Sucursal 1 no cabe en el archivo: 123456 (máximo 99999).";
        QTest::newRow("responsable")
            << "EMPRESAS_RESPONSABLES"
            << "TipoDoc" << QVariant(12)
            << "el campo Tipo de Documento del Responsable ZAPATA, ANA debe ser de una cifra: 12.";
    }
    void valoresQueNoCaben() {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensaje);
        // One valid row in each table, whichever the case is about, so a single UPDATE with no
        // WHERE can spoil any of them.
        Insertar("EMPRESAS_RESPONSABLES", Responsable("ZAPATA, ANA"));
        Insertar("EMPRESAS_SUCURSALES", Sucursal("1"));
        Insertar("DDJJ_EMPLEADOS", Empleado("20-11111111-1", "GOMEZ, JUAN"));
        Insertar("EMPLEADOS_FAMILIARES", FamiliarDe("20-11111111-1", "GOMEZ, ANA"));
        // Generated while the data is still valid: it proves that the rows are accepted before the
        // change and leaves the file that must survive.
        const QByteArray anterior = archivo();
        QVERIFY(!anterior.isEmpty());

        // Table and column names are part of the text because SQL can't bind them; the value is
        // bound, so its type stays as given in the case.
        gConexion.ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?").arg(tabla, columna), {valor});
        const Resultado r = generar();
        QVERIFY(!r.escrito);
        QCOMPARE(r.mensaje, "No se generó el archivo de la Declaración Jurada: " + mensaje);
        QCOMPARE(r.estilo, EstiloMsg::Exclamacion);
        QCOMPARE(r.titulo, QString());
        // The name is filled in even when the file is refused, and the path too, which the next
        // comparison uses to read the previous file.
        QCOMPARE(r.nombre, QStringLiteral("30-12345678-9 2008-05 01.txt"));
        QCOMPARE(Leer(r.ruta), anterior);
        QCOMPARE(archivosEnCarpeta(), QStringList{r.nombre});
    }

    // Datos de la ventana que no arman un nombre o no caben: nada se escribe.
    void datosDeLaVentana_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("secuencia");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("secuencia 100")
            << Cuit << "5"
            << "100"
            << "el campo Secuencia de la Declaración no cabe en el archivo: 100 (máximo 99).";
        // It has the 13 characters of a well-formed CUIT, so a check of length alone would accept
        // it. The CUIT starts the file name, and the slashes would turn it into a path to another
        // folder.
        QTest::newRow("CUIT con barras") << "30-1234/../-9"
                                         << "5"
                                         << "1"
                                         << "el C.U.I.T. \"30-1234/../-9\" no es válido.";
        QTest::newRow("mes 13") << Cuit << "13"
                                << "1"
                                << "el mes del Periodo (\"13\") debe ser de 1 a 12.";
    }
    void datosDeLaVentana() {
        QFETCH(QString, cuit);
        QFETCH(QString, mes);
        QFETCH(QString, secuencia);
        QFETCH(QString, mensaje);
        const Resultado r = generar(mes, secuencia, cuit);
        QVERIFY(!r.escrito);
        QCOMPARE(r.mensaje, "No se generó el archivo de la Declaración Jurada: " + mensaje);
        // No file was generated before in this test, so the folder must have nothing but the
        // database: neither the output nor a temporary.
        QCOMPARE(archivosEnCarpeta(), QStringList());
    }

    // Una nómina de más de un MB ya volcada al temporal cuando el último empleado no cabe: el
    // archivo anterior queda entero y no queda ningún temporal.
    void rehusoDespuesDeEscribir() {
        // One transaction for the 5000 inserts, as SQLite would otherwise commit each one to disk.
        // It has to be confirmed before generating, so that the rows are in the database for good.
        TransaccionGuardia t(gConexion);
        for (int i = 0; i < 5000; ++i)
            Insertar("DDJJ_EMPLEADOS",
                     Empleado(QStringLiteral("20-%1-1").arg(10000000 + i), QStringLiteral("EMPLEADO")));
        t.confirmar();
        const QByteArray anterior = archivo();
        // 5000 records of 288 bytes make 1440000, plus the company; the bound makes sure that the
        // payroll really was written in full.
        QVERIFY(anterior.size() > 1400000);
        // Inserted last, so it is read after the other 5000. Eight whole digits don't fit in
        // seven, and the refusal comes when the output is already well advanced.
        Insertar("DDJJ_EMPLEADOS", Con(Empleado("20-99999999-1", "ULTIMO"), {{"Sueldo", Pesos("12345678")}}));
        const Resultado r = generar();
        QVERIFY(!r.escrito);
        QVERIFY2(r.mensaje.contains("del empleado 20-99999999-1 (ULTIMO)"), qPrintable(r.mensaje));
        QCOMPARE(Leer(r.ruta), anterior);
        QCOMPARE(archivosEnCarpeta(), QStringList{r.nombre});
    }

    // Fallas de la base o del archivo: "Error de Apertura" con el número y la descripción de la
    // capa que falla; el archivo anterior queda.
    void fallas() {
        const QByteArray anterior = archivo();
        QVERIFY(!anterior.isEmpty());

        // The company is still found, so the generator gets under way and fails on the query for
        // the branches.
        gConexion.ejecutar(QStringLiteral("DROP TABLE EMPRESAS_SUCURSALES"));
        Resultado r = generar();
        QVERIFY(!r.escrito);
        QCOMPARE(r.titulo, QStringLiteral("Error de Apertura"));
        QCOMPARE(r.estilo, EstiloMsg::Informacion);
        // The number must be that of the database layer, not one of the generator's own such as
        // ErrorSinEmpresa below.
        QCOMPARE(r.numeroError, 1); // SQLITE_ERROR
        QVERIFY2(r.descripcionError.contains("EMPRESAS_SUCURSALES"), qPrintable(r.descripcionError));
        QCOMPARE(r.mensaje, "Error:  1 - " + r.descripcionError);
        QCOMPARE(Leer(r.ruta), anterior);
        QCOMPARE(archivosEnCarpeta(), QStringList{r.nombre});

        // The table dropped above is still missing, yet the error expected is that of the company,
        // so the company has to be looked up before the branches.
        r = generar(QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("30-00000000-0"));
        QCOMPARE(r.numeroError, ErrorSinEmpresa);
        QCOMPARE(r.mensaje,
                 QStringLiteral("Error:  3021 - No se encontró la Empresa de C.U.I.T. 30-00000000-0."));
        QCOMPARE(r.nombre, QStringLiteral("30-00000000-0 2008-05 01.txt"));
        // The name comes from the CUIT requested, so this path is not that of the previous file,
        // and nothing must be created there.
        QVERIFY(!QFile::exists(r.ruta));

        // Called directly because generar always passes the test folder. The missing folder must
        // be reported ahead of the dropped table, which would give error 1.
        r = GenerarArchivoTxt(Cuit, "2008", "5", "1", Periodo, m_carpeta->ruta() + "no existe");
        QCOMPARE(r.numeroError, ErrorCarpeta);
        QVERIFY2(r.mensaje.startsWith("Error:  76 - No se encontró la carpeta"), qPrintable(r.mensaje));
    }
};

// Starts the tests with a QCoreApplication, so they need no display. The class is declared in a
// .cpp, so the .moc file has to be included after it for its signals and slots code to be
// compiled.
QTEST_GUILESS_MAIN(PruebaArchivoDDJJ)
#include "PruebaArchivoDDJJ.moc"
