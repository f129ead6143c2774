// Medición de la importación de la nómina: un archivo de 20.000 empleados con sus familiares
// en el formato propio (y otro de 20.000 en el de AFIP - SIJP) importado con
// ImportacionNomina::Importar, al lado de la inserción directa de las mismas filas en otra copia
// de la misma base (API de C de SQLite, una sentencia preparada por tabla, una transacción).
// Cada vuelta usa copias nuevas; imprime las medianas en milisegundos y la razón.

#include "data/Conexion.h"
#include "data/Espanol.h"
#include "data/Rutinas.h"
#include "exchange/ImportacionNomina.h"
#include "roll/ReglasAportes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Empleados = 20000;
constexpr int Sucursales = 40;
constexpr int Repeticiones = 5;
// main creates the company and its empty declaration with these two values, and both insertion
// paths use them, so their rows can be compared column by column.
const QString Cuit = QStringLiteral("30-71234567-1");
const QDate Periodo(2009, 3, 1);

// Una fila a insertar: los valores en el orden de las columnas de su sentencia.
using Fila = QVector<QVariant>;

// The same data in two forms: the bytes the importer reads and the rows they should become. The
// sizes of the two vectors are also the counts that Importado demands from the import.
struct Datos {
    QByteArray archivo;
    QVector<Fila> empleados, familiares;
};

// Pads with spaces to an exact width and cuts what exceeds it, because the file's fields are found
// by position. ROSARIO at width 30 gets 23 trailing spaces.
QString Izq(const QString& t, int ancho) { return t.leftJustified(ancho, u' ', true); }
// Cutting here also drops characters from the right, so a number wider than its field would lose
// its last digits. The amounts generated below fit: the largest salary, 2899.93, takes 7 of its 9
// positions.
QString Der(const QString& t, int ancho) { return t.rightJustified(ancho, u' ', true); }

// For i = 12 this gives 20100000122, which Mascara turns into 20-10000012-2. The middle eight
// digits make each one unique; the last digit is just i % 10, not a computed check digit.
QString Cuil11(int i) { return QStringLiteral("20%1%2").arg(10000000 + i, 8, 10, QLatin1Char('0')).arg(i % 10); }
QString Mascara(const QString& c) { return c.left(2) + u'-' + c.mid(2, 8) + u'-' + c.mid(10, 1); }
Moneda Centavos(qint64 c) { return Moneda::desdeCentavos(c); }
QString ConPunto(Moneda m) { return m.conPunto(2); }

// Archivo del formato propio y las filas que le corresponden.
Datos Propio(const QVector<qint64>& idSucursales) {
    // Every value derives from i alone, and each pass builds the text line and its expected row
    // from the same variables. A change to one field has to be made in both.
    Datos d;
    for (int i = 0; i < Empleados; ++i) {
        const QString cuil = Cuil11(i);
        const QString nombre = Izq(QStringLiteral("APELLIDO%1 MUÑOZ, NOMBRE %2").arg(i).arg(i % 97), 40);
        const QString calle = Izq(QStringLiteral("AV. SAN MARTÍN"), 40);
        const QString localidad = Izq(QStringLiteral("ROSARIO"), 30);
        const QString telefono = Izq(QStringLiteral("0341-44%1").arg(i % 100000, 5, 10, QLatin1Char('0')), 20);
        const bool afiliado = i % 3 != 0;
        // The hours travel as a code: 100 is written as 4 and 200 as 8 further down, while the row
        // stores the hours themselves.
        const int horas = i % 5 == 0 ? 100 : 200;
        const Moneda sueldo = Centavos(150000 + i * 7), imponible = Centavos(120000 + i * 5);
        const Moneda acuerdo1 = Centavos(i % 2000), acuerdo2 = Centavos(1250);
        // The file carries the branch name and the row carries its ID. For i = 5 the text says 5
        // and the row takes idSucursales[4]; for i = 41 the field is blank and the row stores 0.
        // The vector must follow the order in which main inserts the branches.
        const int sucursal = i % (Sucursales + 1); // 0: sin sucursal
        // Days stop at 28 so that every month gives a valid date.
        const QDate nacio(1960 + i % 40, 1 + i % 12, 1 + i % 28), ingreso(2000 + i % 9, 1 + i % 12, 1);
        QString l;
        // The 0 after the CUIL marks the employee's own line; relatives carry 1 to 3 in that same
        // position.
        l += cuil + u'0' + nombre + u'1' + cuil.mid(2, 8) + QString::number(i % 2) + nacio.toString(u"ddMMyyyy");
        l += calle + Der(QString::number(i % 9999), 5) + QStringLiteral("1  A  2000    ") + localidad;
        l += Der(QString::number(1 + i % 24), 2) + telefono + QString::number(1 + i % 4) + (afiliado ? u'S' : u'N');
        l += Der(ConPunto(sueldo), 9) + Der(ConPunto(imponible), 9) + Der(QString::number(1 + i % 30), 2);
        // The eight blanks are the leaving date, absent for everyone, which the row holds as NULL.
        l += ingreso.toString(u"ddMMyyyy") + QStringLiteral("        ");
        l += Izq(sucursal ? QString::number(sucursal) : QString(), 10) + (horas == 200 ? u'8' : u'4');
        l += Der(ConPunto(acuerdo1), 9) + Der(ConPunto(acuerdo2), 9);
        // Latin-1 uses one byte for letters such as Ñ and Í, so the fixed positions hold. In UTF-8
        // they would take two and push the following fields along.
        d.archivo += l.toLatin1() + "\r\n";

        // Contributions are worked out while the data is prepared, outside the timed insertion, so
        // the direct path only stores finished values.
        const auto a = ReglasAportes::AportesPropio(imponible, acuerdo1, acuerdo2, horas, afiliado);
        // The order must match the column list of SqlEmpleadoPropio, since values are bound by
        // position. Familiares is 0 even when relatives follow, and the file's two agreement
        // amounts end as a.acuerdo in Acuerdo and 0 in Acuerdo2.
        d.empleados.push_back({Cuit, Periodo, 0, Mascara(cuil), nombre, 1, cuil.mid(2, 8).toLongLong(), i % 2,
                               calle, i % 9999, QStringLiteral("1  "), QStringLiteral("A  "),
                               QStringLiteral("2000    "), localidad, 1 + i % 24, telefono, nacio, 1 + i % 4, afiliado,
                               sueldo.aVariant(), imponible.aVariant(), 1 + i % 30, ingreso, QVariant(),
                               sucursal ? idSucursales[sucursal - 1] : 0, horas, a.aportes.art100.aVariant(),
                               a.aportes.art101A.aVariant(), a.aportes.art101B.aVariant(), 0, a.acuerdo.aVariant(),
                               0});

        // de 0 a 3 familiares; el segundo sin fecha de nacimiento
        for (int f = 0; f < i % 4; ++f) {
            const QString nombreFamiliar = Izq(QStringLiteral("FAMILIAR %1 DE %2").arg(f).arg(i), 40);
            const QDate fecha = f == 1 ? QDate() : QDate(1990 + f, 1 + i % 12, 1 + i % 28);
            // Multiplying by 4 leaves room for up to three relatives per employee without
            // repeating a number, and the result always has eight digits. Since i % 4 averages
            // 1.5, there are 30,000 relatives in all.
            const qint64 documento = 30000000 + i * 4 + f;
            // An invalid date becomes eight spaces here and NULL in the row, which keeps the line
            // the same length.
            QString lf = cuil + QString::number(f + 1) + nombreFamiliar + u'1' + QString::number(documento) +
                         QString::number(f % 2) + (fecha.isValid() ? fecha.toString(u"ddMMyyyy") : QString(8, u' '));
            d.archivo += lf.toLatin1() + "\r\n";
            // The line gives the name 40 positions but the row keeps the first 30. The longest
            // generated name has 19 characters, so only padding is lost.
            d.familiares.push_back({Mascara(cuil), f + 1, nombreFamiliar.left(30), 1, documento, f % 2,
                                    fecha.isValid() ? QVariant(fecha) : QVariant()});
        }
    }
    return d;
}

// Archivo de AFIP - SIJP y sus filas.
Datos Afip() {
    Datos d;
    for (int i = 0; i < Empleados; ++i) {
        const QString cuil = Cuil11(i);
        // The row keeps this name without padding, unlike the other format. The longest is 27
        // characters, so the 30-position field doesn't cut it.
        const QString nombre = QStringLiteral("APELLIDO%1 MUÑOZ, NOMBRE").arg(i);
        const int horas = i % 5 == 0 ? 100 : 200;
        const Moneda sueldo = Centavos(150000 + i * 7), imponible = Centavos(120000 + i * 5);
        // The T or F and the two digits that follow are added up in the row's Familiares: for i =
        // 3 the line has T and 03, and the row stores 1 + 3 = 4. No separate relative rows are
        // produced, so that vector stays empty.
        QString l = cuil + Izq(nombre, 30) + (i % 2 ? u'T' : u'F') + QStringLiteral("%1").arg(i % 4, 2, 10, QLatin1Char('0'));
        l += QString(13, u' ') + (horas == 100 ? QStringLiteral("001") : QStringLiteral("002")) + QString(9, u' ');
        l += Der(ConPunto(sueldo), 11) + Der(ConPunto(imponible), 11);
        d.archivo += l.toLatin1() + "\r\n";
        const auto a = ReglasAportes::AportesAfip(sueldo, imponible, horas);
        d.empleados.push_back({Cuit, Periodo, 0, Mascara(cuil), nombre, 1, cuil.mid(2, 8).toLongLong(),
                               sueldo.aVariant(), imponible.aVariant(), 1, horas, a.aportes.art100.aVariant(),
                               a.aportes.art101A.aVariant(), a.aportes.art101B.aVariant(), (i % 2) + i % 4,
                               QVariant(), 1, a.acuerdo.aVariant(), 0});
    }
    return d;
}

const char* SqlEmpleadoPropio =
    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, Piso, "
    "Depto, CodPos, Localidad, Provincia, Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, "
    "Ingreso, Egreso, Sucursal, QHoras, ART100, ART101A, ART101B, Familiares, Acuerdo, Acuerdo2) VALUES (?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* SqlEmpleadoAfip =
    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sueldo, Imponible, Afiliado, "
    "QHoras, ART100, ART101A, ART101B, Familiares, Sexo, Provincia, Acuerdo, Acuerdo2) VALUES (?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* SqlFamiliar =
    "INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, Sexo, Nacio) VALUES (?, ?, ?, ?, ?, ?, ?)";

// Ends the process, so callers need no error path after it. It must run while db is still open,
// because the message is read from the connection.
void Fallar(sqlite3* db, const char* que) {
    std::fprintf(stderr, "%s: %s\n", que, sqlite3_errmsg(db));
    std::exit(1);
}

void Insertar(sqlite3* db, sqlite3_stmt* st, const Fila& fila) {
    for (int c = 0; c < fila.size(); ++c) {
        const QVariant& v = fila[c];
        int rc;
        // NULL is tested before the type, because a null QVariant can still carry one and would
        // otherwise be stored as an empty text or a 0.
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, c + 1);
        } else if (v.metaType() == QMetaType::fromType<QString>()) {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes: t is destroyed at the end of this
            // branch, before the statement is stepped.
            rc = sqlite3_bind_text(st, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.metaType() == QMetaType::fromType<QDate>()) {
            const QByteArray t = v.toDate().toString(u"yyyy-MM-dd").toLatin1();
            rc = sqlite3_bind_text(st, c + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            // Whatever is neither text nor date goes in as an integer; a true becomes 1.
            rc = sqlite3_bind_int64(st, c + 1, v.toLongLong());
        }
        if (rc != SQLITE_OK) Fallar(db, "bind");
    }
    if (sqlite3_step(st) != SQLITE_DONE) Fallar(db, "step");
    // Leaves the statement ready for the next row. Old bindings survive a reset, but each row
    // supplies a value for every parameter and overwrites them.
    sqlite3_reset(st);
}

// La línea de base: las filas ya armadas, insertadas con la API de C en una transacción.
double Directo(const QString& base, const Datos& d, const char* sqlEmpleado) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        Fallar(db, "open");
    Espanol::registrar(db); // el esquema todavía nombra la intercalación en sus columnas
    QElapsedTimer reloj;
    // The clock starts with the file already open, and covers the transaction, the two
    // preparations and the commit. Importado likewise opens its connection before starting its own
    // clock.
    reloj.start();
    // A single transaction for all the rows; without it each INSERT would commit on its own and
    // the disk writes would dominate the time.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *emp = nullptr, *fam = nullptr;
    if (sqlite3_prepare_v2(db, sqlEmpleado, -1, &emp, nullptr) != SQLITE_OK) Fallar(db, "prepare");
    if (sqlite3_prepare_v2(db, SqlFamiliar, -1, &fam, nullptr) != SQLITE_OK) Fallar(db, "prepare");
    for (const Fila& f : d.empleados) Insertar(db, emp, f);
    for (const Fila& f : d.familiares) Insertar(db, fam, f);
    sqlite3_finalize(emp);
    sqlite3_finalize(fam);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fallar(db, "commit");
    const double ms = reloj.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

double Importado(const QString& base, const QString& archivo, std::uint8_t formato, const Datos& d) {
    // Importar receives no connection, so the global one is pointed at this repetition's copy
    // first and closed afterwards.
    gConexion.abrir(base);
    QElapsedTimer reloj;
    reloj.start();
    const auto r = ImportacionNomina::Importar(Cuit, Periodo, 0, archivo, formato);
    const double ms = reloj.nsecsElapsed() / 1e6;
    gConexion.cerrar();
    // An incomplete import, or one with other counts, stops the whole run, because its time
    // wouldn't be comparable with inserting every row.
    if (!r.completa || r.titulares != d.empleados.size() || r.familiares != d.familiares.size()) {
        std::fprintf(stderr, "La importación no dio lo esperado: %s\n", qPrintable(r.mensaje));
        std::exit(1);
    }
    return ms;
}

// Contenido de las dos tablas, para confirmar que las dos vías dejaron las mismas filas.
QByteArray Contenido(const QString& base) {
    Conexion c;
    c.abrir(base);
    QByteArray t;
    // Fixed ordering makes the comparison independent of the order of insertion. CUIL and Familiar
    // together identify each generated relative, so there are no ties.
    for (const char* sql : {"SELECT * FROM DDJJ_EMPLEADOS ORDER BY Cuil",
                            "SELECT * FROM EMPLEADOS_FAMILIARES ORDER BY CUIL, Familiar"})
        for (const auto& fila : c.consultar(QString::fromLatin1(sql)).filas())
            for (const QVariant& v : fila) t += (v.isNull() ? QByteArray("<nulo>") : v.toString().toUtf8()) + '|';
    c.cerrar();
    return t;
}

double Mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    // Needs at least one sample. With five repetitions it takes index 2, the true middle.
    return v[v.size() / 2];
}

void Medir(const char* titulo, const QTemporaryDir& dir, const QString& modelo, const Datos& d,
           std::uint8_t formato, const char* sqlEmpleado) {
    const QString archivo = dir.filePath(QStringLiteral("nomina.txt"));
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(d.archivo) != d.archivo.size()) std::exit(1);
    // Closing flushes the file to the system before the first import reads it; all the repetitions
    // then share it.
    f.close();
    const QString a = dir.filePath(QStringLiteral("importada.mdb")), b = dir.filePath(QStringLiteral("directa.mdb"));
    QVector<double> importada, directa;
    for (int i = 0; i < Repeticiones; ++i) {
        // Copying doesn't replace an existing file, so the previous copies are removed first. Both
        // paths must start from the untouched model, or rows from the last repetition would still
        // be there.
        QFile::remove(a);
        QFile::remove(b);
        QFile::copy(modelo, a);
        QFile::copy(modelo, b);
        // se alterna el orden para que ninguna de las dos aproveche siempre el caché del disco
        if (i % 2 == 0) {
            importada << Importado(a, archivo, formato, d);
            directa << Directo(b, d, sqlEmpleado);
        } else {
            directa << Directo(b, d, sqlEmpleado);
            importada << Importado(a, archivo, formato, d);
        }
    }
    // Only the copies of the last repetition remain at this point, so those are the ones compared.
    const bool iguales = Contenido(a) == Contenido(b);
    const double mi = Mediana(importada), md = Mediana(directa);
    std::printf("%s: %d empleados y %d familiares, %.1f MB\n", titulo, int(d.empleados.size()),
                int(d.familiares.size()), d.archivo.size() / 1e6);
    std::printf("  Importar: %.1f ms   inserción directa: %.1f ms   razón %.2f   (mediana de %d; filas iguales: %s)\n",
                mi, md, mi / md, Repeticiones, iguales ? "sí" : "NO");
    std::fflush(stdout);
    // The failure exit comes after printing, so the figures and the NO are visible, and a script
    // still gets a nonzero status.
    if (!iguales) std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString modelo = dir.filePath(QStringLiteral("DBTavro.mdb"));
    if (!QFile::copy(QStringLiteral(CASTROVEL_PLANTILLA), modelo)) {
        std::fprintf(stderr, "No se pudo copiar la base %s\n", CASTROVEL_PLANTILLA);
        return 1;
    }
    // The template may be read-only and its copy can inherit that. It is made writable here,
    // before the inserts below and before Medir copies it for each repetition.
    QFile::setPermissions(modelo, QFile::ReadOwner | QFile::WriteOwner);
    // la empresa, sus sucursales y la declaración vacía
    QVector<qint64> ids;
    {
        // The inner block limits this connection to the preparation; it is closed before the model
        // starts being copied.
        Conexion c;
        c.abrir(modelo);
        c.ejecutar(QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Provincia) VALUES (?, 'Cadena S.A.', 1)"), {Cuit});
        c.ejecutar(QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, 0, ?)"),
                   {Cuit, Periodo, QDate(2009, 4, 2)});
        for (int s = 1; s <= Sucursales; ++s) {
            c.ejecutar(QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Localidad) "
                                      "VALUES (?, ?, 'Mitre 1', 'Rosario')"),
                       {Cuit, QString::number(s)});
            // Taken right after each insert, so that position s - 1 holds the ID of the branch
            // named s, as Propio expects.
            ids << c.ultimoId();
        }
        c.cerrar();
    }
    // The data is generated while the arguments are evaluated, before any clock runs. Each format
    // builds its own set, so the first one is released before the second is measured.
    Medir("Formato propio", dir, modelo, Propio(ids), ImportacionNomina::FormatoPropio, SqlEmpleadoPropio);
    Medir("AFIP - SIJP", dir, modelo, Afip(), ImportacionNomina::FormatoAfip, SqlEmpleadoAfip);
    return 0;
}
