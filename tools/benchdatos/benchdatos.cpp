// Medición de la capa de datos con una nómina de 20.000 empleados (no es una prueba de CTest).
// Arma las bases en una carpeta temporal y mide, cada cosa junto a su base de comparación en la
// misma corrida (la máquina es compartida: lo que vale es la razón):
//  1. insertar 20.000 empleados con sus familiares en una transacción por Conexion::ejecutar,
//     contra una sentencia preparada de SQLite a mano;
//  2. leer una declaración entera (20.000 filas × 32 columnas) con el Cursor, contra una
//     consulta hacia adelante de Qt (tiempo y memoria); también consultar() entero;
//  3. la consulta del buscador ordenada por apellido y nombre con COLLATE ESPANOL contra
//     COLLATE NOCASE, y filtrada con el like() del programa contra el LIKE de SQLite;
//  4. el trabajo de base del arranque (IniciarSistema) sobre una base de 100 MB contra la base
//     que se entrega;
//  5. el archivo de texto de esa declaración (GenerarArchivoTxt, con los familiares) contra
//     escribir los mismos bytes en la misma carpeta;
//  6. la actualización de sueldos de una declaración de 20.000 empleados: abrir la ventana con
//     su grilla llena y dibujada contra SQLite a mano con un QTableView sobre un
//     QStandardItemModel, y grabar los 20.000 empleados cambiados contra la misma lectura y
//     grabación por fila con sentencias preparadas de SQLite a mano;
//  7. el resumen de la declaración que muestra la ventana al elegir una fila (su fila de DDJJ,
//     la consulta agrupada por afiliación y las dos cuentas), contra un count(*) de las mismas
//     filas y las mismas sentencias en SQLite a mano;
//  8. la nómina de 20.000 empleados en sus ventanas (nomina.cpp): cada vuelta a llenar el
//     buscador mientras se escribe y el paso de un empleado a otro, contra las mismas consultas
//     preparadas a mano en SQLite.
// Imprime medianas en milisegundos, las razones y la meta de cada una.
//   benchdatos [--repeticiones N] [--megas M] [--solo K]   (K: sólo la medición K)

#include "common/Moneda.h"
#include "data/Conexion.h"
#include "data/Espanol.h"
#include "data/Rutinas.h"
#include "declarations/DDJJ_Sueldos.h"
#include "declarations/RegistroDDJJ.h"
#include "declarations/RegistroSueldos.h"
#include "exchange/ArchivoDDJJ.h"
#include "nomina.h"
#include "platform/Grilla.h"
#include "roll/ReglasAportes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Even and divisible by ten, so the counts that medirResumen expects are exact: 10,000 and 2,000.
// Other measurements also compare their row counts with this number.
constexpr int Empleados = 20000;
const QString Cuit = QStringLiteral("30-71234567-1");
// The same day as the QDate(2009, 3, 1) given to the data layer. The hand-written SQL binds this
// text, so changing one without the other would leave one side with no rows to read.
const QString Periodo = QStringLiteral("2009-03-01");

// This and the two settings below are written by main from the arguments and only read afterwards.
// With 7 rounds the median is the fourth value in order.
int gRepeticiones = 7;
int gMegas = 100;
int gSolo = 0; // 0: todas las mediciones

// nomina builds it from a braced list, by position, so moving a field here means moving its value
// there too.
struct Familiar {
    int familiar, tipoDoc, nroDoc, sexo;
    QString ayn;
    QDate nacio;
};

// The qint64 amounts are raw Moneda values: the data layer receives them through
// Moneda::desdeCrudo and the SQLite side binds them unchanged. familiares repeats the size of
// familia because it is a column of its own.
struct Empleado {
    QString cuil, ayn, calle, piso, depto, codPos, localidad, telefono;
    int tipoDoc, nroDoc, sexo, numero, provincia, estCivil, afiliado, categoria, sucursal, qhoras, familiares;
    qint64 sueldo, imponible, art100, art101a, art101b, acuerdo;
    QDate nacio, ingreso;
    QVector<Familiar> familia;
};

// Nombres castellanos con acentos, eñes y mayúsculas mezcladas, como llegan de una importación.
QVector<Empleado> nomina() {
    const QStringList apellidos{"Núñez", "PEÑA", "Gómez", "álvarez", "Pérez", "MUÑOZ", "Sánchez", "Ibáñez", "Castaño",
                                "ORTIZ", "López", "Peña", "Díaz", "Fernández", "ZÁRATE", "Ñancucheo", "Acuña",
                                "Rodríguez", "Martínez", "García", "Benítez", "Suárez", "Domínguez", "Giménez"};
    const QStringList nombres{"José", "MARÍA", "Ángel", "Inés", "Raúl", "Begoña", "Iñaki", "Lucía", "Andrés",
                              "Sofía", "Ramón", "Mónica", "Julián", "Verónica", "Óscar", "Úrsula", "Nicolás"};
    QVector<Empleado> v;
    v.reserve(Empleados);
    // The fixed seed gives the same roll on each run, so results of separate runs refer to the
    // same data.
    quint32 k = 12345;
    auto azar = [&k](int n) {
        // A linear congruential generator; the unsigned product wraps at 32 bits, which is well
        // defined. The upper half is used because the low bits of such a generator repeat after a
        // few steps. From 12345 the first value is 3554416254, its upper half is 54236, and with n
        // = 24 the result is 54236 % 24 = 20.
        k = k * 1103515245u + 12345u;
        return int((k >> 16) % quint32(n));
    };
    for (int i = 0; i < Empleados; ++i) {
        Empleado e;
        // The middle part makes the CUIL unique and is the same number as nroDoc. The last digit
        // is just i % 10: for i = 123 the result is 20-20000123-3.
        e.cuil = QStringLiteral("20-%1-%2").arg(20000000 + i, 8, 10, QLatin1Char('0')).arg(i % 10);
        e.ayn = apellidos[azar(apellidos.size())] + u' ' + apellidos[azar(apellidos.size())] + QStringLiteral(", ") +
                nombres[azar(nombres.size())];
        e.calle = QStringLiteral("Av. Rivadavia");
        e.piso = QString::number(i % 12);
        e.depto = QString(QChar(u'A' + i % 6));
        e.codPos = QStringLiteral("C1406");
        e.localidad = QStringLiteral("Caballito");
        e.telefono = QStringLiteral("4611-%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        e.tipoDoc = 1;
        e.nroDoc = 20000000 + i;
        e.sexo = i % 2;
        e.numero = 1000 + i % 5000;
        e.provincia = 1 + i % 24;
        e.estCivil = 1 + i % 6;
        // Multiples of three are not affiliated, which leaves 13,333 affiliated employees out of
        // 20,000 and gives the grouped summary two groups.
        e.afiliado = i % 3 != 0;
        e.categoria = 1 + i % 15;
        e.sucursal = i % 40;
        e.qhoras = 200;
        // 3,000,000,000 does not fit in a signed 32-bit int, so the sum is done in qint64. The raw
        // values run from 3,000,000,000 to 3,199,990,000, a different one per employee.
        e.imponible = qint64(3000000000) + qint64(i) * 10000;
        e.acuerdo = 500000000;
        e.sueldo = e.imponible + e.acuerdo;
        // Two percent of the total, while the next two are one percent and zero without
        // affiliation. For i = 1 the total is 3,500,010,000, so art100 is 70,000,200 and art101a
        // is 35,000,100.
        e.art100 = (e.imponible + e.acuerdo) / 50;
        e.art101a = e.afiliado ? (e.imponible + e.acuerdo) / 100 : 0;
        e.art101b = e.art101a;
        // Days stop at 28, so the date is valid in any month, February included.
        e.nacio = QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28);
        e.ingreso = QDate(2000 + i % 9, 1 + i % 12, 1);
        // From 0 to 3 relatives, 30,000 in the whole roll. Multiplying i by 4 leaves room for f,
        // so document numbers do not repeat, and the relative takes the employee's first surname.
        for (int f = 0, n = i % 4; f < n; ++f)
            e.familia.append({1 + f, 1, 40000000 + i * 4 + f, f % 2, nombres[azar(nombres.size())] + u' ' + e.ayn.section(u' ', 0, 0),
                              QDate(1990 + f, 1 + f, 1 + f)});
        e.familiares = int(e.familia.size());
        v.append(e);
    }
    return v;
}

// 32 columns in a fixed order, which both writers follow when they bind. esTexto relies on the
// same positions, so a change here has to reach insertarPorLaCapa, insertarASqlite and the list of
// text columns.
const char* const InsertarEmpleado =
    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, Piso, Depto, "
    "CodPos, Localidad, Provincia, Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, "
    "Sucursal, QHoras, ART100, ART101A, ART101B, Familiares, Acuerdo, Acuerdo2) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const InsertarFamiliar =
    "INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, Sexo, Nacio) VALUES (?, ?, ?, ?, ?, ?, ?)";

// --- medición

double mediana(QVector<double> v) {
    // v is a copy, so sorting it does not disturb the caller's measurements.
    std::sort(v.begin(), v.end());
    // With 7 values it takes index 3, the true middle. With an even number it takes the upper of
    // the two central values: index 2 out of 4.
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Wall-clock time of a single call: 2,500,000 ns gives 2.5. Whatever f destroys before it returns
// is counted as well, so callers keep a result outside f when its release must not be measured.
double ms(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Resident memory as Linux reports it, in kB. Where that file does not exist, or lacks the entry,
// the result is -1.
long residenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+)")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

void devolverMemoria() {
#ifdef __GLIBC__
    // Hands freed heap pages back to the system. Otherwise the next reading could reuse them, and
    // the growth in resident memory would look smaller than it is. Without glibc nothing is done.
    malloc_trim(0);
#endif
}

void fila(const char* trabajo, double medida, const char* unidad, double base, const char* meta) {
    // The ratio is measure over base: 30 ms against 20 ms prints 1.50, so above 1 means slower or
    // larger than the base. A base of zero or less prints 0.00 instead of dividing.
    std::printf("  %-58s %9.1f %-3s %9.1f %-3s %6.2f   %s\n", trabajo, medida, unidad, base, unidad, base > 0 ? medida / base : 0.0,
                meta);
}

void encabezado(const char* titulo, const char* base) {
    std::printf("\n%s\n  (base: %s)\n", titulo, base);
    // The widths match those of fila: 13 covers a number of 9, a blank and a unit of 3.
    std::printf("  %-58s %13s %13s %6s   %s\n", "", "medida", "base", "razón", "meta");
}

QString copiaDeLaPlantilla(const QString& carpeta) {
    QDir().mkpath(carpeta);
    const QString destino = carpeta + QStringLiteral("/DBTavro.mdb");
    // QFile::copy refuses to overwrite, so the copy of an earlier round has to go first. That also
    // gives the caller a database without the rows written before.
    QFile::remove(destino);
    if (!QFile::copy(QStringLiteral(CASTROVEL_PLANTILLA), destino)) qFatal("No se pudo copiar la base de referencia");
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

// --- 1. inserción

void insertarPorLaCapa(Conexion& c, const QVector<Empleado>& v) {
    // One transaction for the whole roll, as on the SQLite side. Without it SQLite would commit
    // after each statement and the time would mostly be that of the disk.
    TransaccionGuardia t(c);
    // Converted once, outside the loop, so the text conversion does not weigh on each row.
    const QString sqlE = QString::fromLatin1(InsertarEmpleado), sqlF = QString::fromLatin1(InsertarFamiliar);
    for (const Empleado& e : v) {
        // Values go in with their program types (QDate, bool, Moneda), so turning them into what
        // the database stores is part of the measured time. The empty QVariant is Egreso, the same
        // null that the SQLite side binds.
        c.ejecutar(sqlE, {Cuit, QDate(2009, 3, 1), 0, e.cuil, e.ayn, e.tipoDoc, e.nroDoc, e.sexo, e.calle, e.numero, e.piso,
                          e.depto, e.codPos, e.localidad, e.provincia, e.telefono, e.nacio, e.estCivil, e.afiliado != 0,
                          QVariant::fromValue(Moneda::desdeCrudo(e.sueldo)), QVariant::fromValue(Moneda::desdeCrudo(e.imponible)),
                          e.categoria, e.ingreso, QVariant(), e.sucursal, e.qhoras,
                          QVariant::fromValue(Moneda::desdeCrudo(e.art100)), QVariant::fromValue(Moneda::desdeCrudo(e.art101a)),
                          QVariant::fromValue(Moneda::desdeCrudo(e.art101b)), e.familiares,
                          QVariant::fromValue(Moneda::desdeCrudo(e.acuerdo)), QVariant::fromValue(Moneda())});
        for (const Familiar& f : e.familia)
            c.ejecutar(sqlF, {e.cuil, f.familiar, f.ayn, f.tipoDoc, f.nroDoc, f.sexo, f.nacio});
    }
    t.confirmar();
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the string must stay alive
// and unchanged until the statement has been stepped. Never pass a temporary. The length is in
// bytes, two per UTF-16 unit.
void texto(sqlite3_stmt* s, int i, const QString& t) {
    sqlite3_bind_text16(s, i, t.utf16(), int(t.size() * 2), SQLITE_STATIC);
}

// The period is a parameter because medirArranque writes the same roll under many months to make
// the database grow.
void insertarASqlite(sqlite3* db, const QVector<Empleado>& v, const QString& periodo) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* se = nullptr;
    sqlite3_stmt* sf = nullptr;
    sqlite3_prepare_v2(db, InsertarEmpleado, -1, &se, nullptr);
    sqlite3_prepare_v2(db, InsertarFamiliar, -1, &sf, nullptr);
    for (const Empleado& e : v) {
        // Named variables, not temporaries: texto binds their memory without a copy and the step
        // comes much later.
        const QString nacio = e.nacio.toString(u"yyyy-MM-dd"), ingreso = e.ingreso.toString(u"yyyy-MM-dd");
        // Parameters count from 1 and advance in the order of InsertarEmpleado. One line left out
        // or moved would shift the values that follow into the wrong columns.
        int i = 1;
        texto(se, i++, Cuit);
        texto(se, i++, periodo);
        sqlite3_bind_int(se, i++, 0);
        texto(se, i++, e.cuil);
        texto(se, i++, e.ayn);
        sqlite3_bind_int(se, i++, e.tipoDoc);
        sqlite3_bind_int(se, i++, e.nroDoc);
        sqlite3_bind_int(se, i++, e.sexo);
        texto(se, i++, e.calle);
        sqlite3_bind_int(se, i++, e.numero);
        texto(se, i++, e.piso);
        texto(se, i++, e.depto);
        texto(se, i++, e.codPos);
        texto(se, i++, e.localidad);
        sqlite3_bind_int(se, i++, e.provincia);
        texto(se, i++, e.telefono);
        texto(se, i++, nacio);
        sqlite3_bind_int(se, i++, e.estCivil);
        sqlite3_bind_int(se, i++, e.afiliado != 0);
        sqlite3_bind_int64(se, i++, e.sueldo);
        sqlite3_bind_int64(se, i++, e.imponible);
        sqlite3_bind_int(se, i++, e.categoria);
        texto(se, i++, ingreso);
        sqlite3_bind_null(se, i++);
        sqlite3_bind_int(se, i++, e.sucursal);
        sqlite3_bind_int(se, i++, e.qhoras);
        sqlite3_bind_int64(se, i++, e.art100);
        sqlite3_bind_int64(se, i++, e.art101a);
        sqlite3_bind_int64(se, i++, e.art101b);
        sqlite3_bind_int(se, i++, e.familiares);
        sqlite3_bind_int64(se, i++, e.acuerdo);
        sqlite3_bind_int64(se, i++, 0);
        if (sqlite3_step(se) != SQLITE_DONE) qFatal("inserción: %s", sqlite3_errmsg(db));
        // The reset lets the same prepared statement run again. It keeps the old bindings, which
        // does no harm because the next employee binds the 32 of them anew.
        sqlite3_reset(se);
        for (const Familiar& f : e.familia) {
            const QString fn = f.nacio.toString(u"yyyy-MM-dd");
            texto(sf, 1, e.cuil);
            sqlite3_bind_int(sf, 2, f.familiar);
            texto(sf, 3, f.ayn);
            sqlite3_bind_int(sf, 4, f.tipoDoc);
            sqlite3_bind_int(sf, 5, f.nroDoc);
            sqlite3_bind_int(sf, 6, f.sexo);
            texto(sf, 7, fn);
            sqlite3_step(sf);
            sqlite3_reset(sf);
        }
    }
    sqlite3_finalize(se);
    sqlite3_finalize(sf);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

sqlite3* abrirSqlite(const QString& ruta, bool conEspanol) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is not created empty. NOMUTEX drops the
    // connection's own lock, so a connection must not be used by two threads at once.
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Several measurements have another connection open on the same file; a lock held by it is
    // waited for up to five seconds instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    if (conEspanol) Espanol::registrar(db);
    return db;
}

void medirInsercion(const QString& carpeta, const QVector<Empleado>& v) {
    QVector<double> capa, base;
    for (int r = 0; r < gRepeticiones; ++r) {
        // Both sides start from a new copy in each round, so the tables do not grow from one to
        // the next. Copying and opening stay outside the timed calls.
        const QString a = copiaDeLaPlantilla(carpeta + QStringLiteral("/insercion_capa"));
        const QString b = copiaDeLaPlantilla(carpeta + QStringLiteral("/insercion_sqlite"));
        Conexion c;
        c.abrir(a);
        sqlite3* db = abrirSqlite(b, true);
        capa << ms([&] { insertarPorLaCapa(c, v); });
        base << ms([&] { insertarASqlite(db, v, Periodo); });
        c.cerrar();
        sqlite3_close(db);
    }
    encabezado("1. Insertar 20.000 empleados con sus familiares en una transacción",
               "una sentencia preparada de SQLite a mano por tabla, enlazando los mismos datos");
    fila("Conexion::ejecutar (sentencia preparada por texto)", mediana(capa), "ms", mediana(base), "<= 1.5");
}

// --- 2. lectura de una declaración

struct Suma {
    // A checksum of what was read: the numbers added up and the lengths of the texts. It makes the
    // readers fetch the values, and equal sums show that two of them saw the same data.
    qint64 numeros = 0, largo = 0;
};

const char* const LeerDeclaracion = "SELECT * FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?";

// Columnas de texto de DDJJ_EMPLEADOS en el orden de la tabla (el resto son números).
bool esTexto(int i) {
    // With the column order of the insert these are Cuit, Periodo, Cuil, AyN, the address and
    // telephone texts and the three dates. The set is static, so it is built once and not per
    // value.
    static const QVector<int> textos{0, 1, 3, 4, 8, 10, 11, 12, 13, 15, 16, 22, 23};
    return textos.contains(i);
}

Suma leerConCursor(Conexion& c) {
    Suma s;
    Cursor k = c.recorrer(QString::fromLatin1(LeerDeclaracion), {Cuit, QDate(2009, 3, 1), 0});
    const int n = int(k.campos().size());
    // A declaration has 20,000 × 32 = 640,000 values, so the kind of each column is settled before
    // the loop.
    QVector<bool> texto(n);
    for (int i = 0; i < n; ++i) texto[i] = esTexto(i);
    for (; !k.fin(); k.siguiente())
        for (int i = 0; i < n; ++i) {
            if (texto[i])
                s.largo += k.texto(i).size();
            else
                s.numeros += k.entero(i);
        }
    return s;
}

Suma leerConsultaEntera(Conexion& c, Registros& r) {
    Suma s;
    // The result goes into the caller's object so that it outlives this function: medirLectura
    // needs it in memory when it reads the growth, and can leave its release out of the time.
    r = c.consultar(QString::fromLatin1(LeerDeclaracion), {Cuit, QDate(2009, 3, 1), 0});
    const int n = int(r.campos().size());
    for (; !r.fin(); r.siguiente())
        for (int i = 0; i < n; ++i) {
            if (esTexto(i))
                s.largo += r.texto(i).size();
            else
                s.numeros += r.entero(i);
        }
    return s;
}

Suma leerConQt(const QSqlDatabase& db) {
    Suma s;
    QSqlQuery q(db);
    // Lets Qt drop the rows already passed instead of keeping them, which is the fair comparison
    // for a cursor in both time and memory.
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(LeerDeclaracion));
    q.addBindValue(Cuit);
    q.addBindValue(Periodo);
    q.addBindValue(0);
    q.exec();
    // The number of columns that SELECT * returns here; the other readers ask their result for it.
    // It has to change along with the table.
    const int n = 32;
    while (q.next())
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.value(i);
            if (esTexto(i))
                s.largo += v.toString().size();
            else
                s.numeros += v.toLongLong();
        }
    return s;
}

// Memoria que crece mientras se lee, con una conexión recién abierta (incluye lo que SQLite
// guarda en memoria de las páginas leídas) y con lo leído todavía vivo.
double megasAlLeer(const std::function<void()>& leer) {
    // The heap is trimmed before the first reading, so that memory left over from earlier work
    // does not hide the growth.
    devolverMemoria();
    const long antes = residenteKb();
    leer();
    // From kB to MB: a growth of 5,120 kB gives 5.0. If resident memory cannot be read, both
    // values are -1 and the result is 0.
    return double(residenteKb() - antes) / 1024.0;
}

void medirLectura(const QString& base) {
    Conexion c;
    c.abrir(base);
    QSqlDatabase qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("base_qt"));
    qt.setDatabaseName(base);
    qt.open();
    // una vuelta de cada una antes: las páginas ya en memoria para todas
    const Suma control = leerConCursor(c);
    const Suma controlQt = leerConQt(qt);
    // Stops before any timing if the layer and Qt did not read the same data, since their times
    // would then not be comparable.
    if (control.numeros != controlQt.numeros || control.largo != controlQt.largo) qFatal("las lecturas no coinciden");

    QVector<double> cursor, consulta, base1;
    for (int r = 0; r < gRepeticiones; ++r) {
        base1 << ms([&] { leerConQt(qt); });
        cursor << ms([&] { leerConCursor(c); });
        // Declared outside the timed call, so freeing the 20,000 rows is not part of the measured
        // time.
        Registros guardado;
        consulta << ms([&] { leerConsultaEntera(c, guardado); });
    }
    c.cerrar();
    qt.close();
    // Qt wants no handle left when a connection is removed by name, so this one is emptied first.
    qt = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("base_qt"));

    const double memQt = megasAlLeer([&] {
        // A connection of its own, opened inside the measurement. When the lambda ends only the
        // handle d goes: Qt keeps the connection open until removeDatabase, so the pages it holds
        // still count.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("base_qt2"));
        d.setDatabaseName(base);
        d.open();
        leerConQt(d);
    });
    QSqlDatabase::removeDatabase(QStringLiteral("base_qt2"));
    // Declared outside the lambda, so the connection is still open, with its pages in memory, when
    // the second reading is taken. The same object is opened again further down for consultar().
    Conexion k;
    const double memCursor = megasAlLeer([&] {
        k.abrir(base);
        leerConCursor(k);
    });
    k.cerrar();
    // Kept alive past the measurement, because here the memory held by the stored result is
    // precisely what is being looked at.
    Registros guardado;
    const double memConsulta = megasAlLeer([&] {
        k.abrir(base);
        leerConsultaEntera(k, guardado);
    });
    k.cerrar();

    encabezado("2. Leer una declaración entera: 20.000 filas × 32 columnas",
               "QSqlQuery hacia adelante sobre la misma base, leyendo cada valor");
    fila("Cursor (Conexion::recorrer), tiempo", mediana(cursor), "ms", mediana(base1), "<= 1.5");
    fila("Cursor, memoria que crece al leer (conexión nueva)", memCursor, "MB", memQt, "<= 1.5");
    fila("consultar() entero (para lo que se muestra entero), tiempo", mediana(consulta), "ms", mediana(base1), "-");
    fila("consultar() entero, memoria con el resultado guardado", memConsulta, "MB", memQt, "-");
}

// --- 3. buscador: orden y filtro por nombre

qint64 recorrerNombres(sqlite3* db, const char* sql, const char* patron) {
    // Prepared and finalized within the call, so the times include compiling the statement,
    // equally for both connections.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the UTF-8 array dies at
    // the end of this line. The pattern is a literal that lives on, so it is bound without a copy.
    sqlite3_bind_text(s, 1, Cuit.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, Periodo.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    if (patron) sqlite3_bind_text(s, 3, patron, -1, SQLITE_STATIC);
    // Adding the length of the name makes SQLite produce the column for each row, so the loop does
    // more than step through the result.
    qint64 total = 0;
    while (sqlite3_step(s) == SQLITE_ROW) total += sqlite3_column_bytes(s, 1);
    sqlite3_finalize(s);
    return total;
}

void medirBuscador(const QString& base) {
    sqlite3* programa = abrirSqlite(base, true); // con la intercalación y el like() del programa
    sqlite3* sola = abrirSqlite(base, false);    // SQLite tal cual
    const char* espanol = "SELECT Cuil, AyN FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0 "
                          "ORDER BY AyN COLLATE ESPANOL";
    const char* nocase = "SELECT Cuil, AyN FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0 "
                         "ORDER BY AyN COLLATE NOCASE";
    const char* filtro = "SELECT Cuil, AyN FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0 "
                         "AND AyN LIKE ?";
    // sólo los nombres, en memoria: la comparación sin la lectura de las filas de la nómina
    for (sqlite3* db : {programa, sola})
        sqlite3_exec(db, "CREATE TEMP TABLE Nombres AS SELECT Cuit, Periodo, AyN AS Cuil, AyN FROM DDJJ_EMPLEADOS",
                     nullptr, nullptr, nullptr);
    // The temporary table has no Secuencia, so two keys are enough, and its Cuil column holds the
    // name again so that recorrerNombres reads the same two columns. It belongs to the connection
    // that created it, hence one per connection.
    const char* soloE = "SELECT Cuil, AyN FROM Nombres WHERE Cuit = ? AND Periodo = ? ORDER BY AyN COLLATE ESPANOL";
    const char* soloN = "SELECT Cuil, AyN FROM Nombres WHERE Cuit = ? AND Periodo = ? ORDER BY AyN COLLATE NOCASE";
    const char* soloLike = "SELECT Cuil, AyN FROM Nombres WHERE Cuit = ? AND Periodo = ? AND AyN LIKE ?";
    // One untimed round per connection, so the first measured round does not pay for reading the
    // pages from disk.
    recorrerNombres(programa, espanol, nullptr);
    recorrerNombres(sola, nocase, nullptr);
    QVector<double> ordenE, ordenN, likeP, likeS, likeP2, likeS2, sE, sN, sLP, sLS;
    for (int r = 0; r < gRepeticiones; ++r) {
        ordenE << ms([&] { recorrerNombres(programa, espanol, nullptr); });
        ordenN << ms([&] { recorrerNombres(sola, nocase, nullptr); });
        likeP << ms([&] { recorrerNombres(programa, filtro, "%pe%"); });
        likeS << ms([&] { recorrerNombres(sola, filtro, "%pe%"); });
        // A pattern beyond ASCII. SQLite's own LIKE ignores case just for ASCII letters, so on the
        // base side ñ does not match Ñ.
        likeP2 << ms([&] { recorrerNombres(programa, filtro, "%ñez%"); });
        likeS2 << ms([&] { recorrerNombres(sola, filtro, "%ñez%"); });
        sE << ms([&] { recorrerNombres(programa, soloE, nullptr); });
        sN << ms([&] { recorrerNombres(sola, soloN, nullptr); });
        sLP << ms([&] { recorrerNombres(programa, soloLike, "%pe%"); });
        sLS << ms([&] { recorrerNombres(sola, soloLike, "%pe%"); });
    }
    sqlite3_close(programa);
    sqlite3_close(sola);
    encabezado("3. Buscador de empleados sobre 20.000 nombres con acentos y eñes",
               "la misma consulta con COLLATE NOCASE / con el LIKE de SQLite, en una conexión sin el programa");
    fila("ORDER BY AyN COLLATE ESPANOL", mediana(ordenE), "ms", mediana(ordenN), "<= 2");
    fila("AyN LIKE '%pe%' con el like() del programa", mediana(likeP), "ms", mediana(likeS), "<= 2");
    fila("AyN LIKE '%ñez%' con el like() del programa", mediana(likeP2), "ms", mediana(likeS2), "<= 2");
    fila("sólo los nombres en memoria: ORDER BY COLLATE ESPANOL", mediana(sE), "ms", mediana(sN), "<= 2");
    fila("sólo los nombres en memoria: LIKE '%pe%'", mediana(sLP), "ms", mediana(sLS), "<= 2");
}

// --- 4. arranque

double iniciar(const QString& carpeta) {
    // Opening and closing are both inside the time. Closing each time also makes the next round
    // begin again with a new connection.
    return ms([&] {
        if (!Rutinas::IniciarSistema(carpeta)) qFatal("no arrancó sobre %s", qPrintable(carpeta));
        Rutinas::CerrarConexion();
    });
}

void medirArranque(const QString& carpeta, const QVector<Empleado>& v) {
    const QString chica = carpeta + QStringLiteral("/arranque_entregada");
    const QString grande = carpeta + QStringLiteral("/arranque_grande");
    copiaDeLaPlantilla(chica);
    const QString baseGrande = copiaDeLaPlantilla(grande);
    {
        // declaraciones de la misma nómina, una por mes, hasta llegar al tamaño pedido
        sqlite3* db = abrirSqlite(baseGrande, true);
        // Relatives are stored by CUIL, without a period, so they are inserted with the first
        // month alone; repeating them monthly would add the same people again.
        QVector<Empleado> sinFamilia = v;
        for (Empleado& e : sinFamilia) e.familia.clear();
        // The size is looked up again before each month, with a new QFileInfo. With 100 MB the
        // limit is 104,857,600 bytes; the month that crosses it is written whole, so the file ends
        // up somewhat larger.
        for (int mes = 0; QFileInfo(baseGrande).size() < qint64(gMegas) * 1024 * 1024; ++mes)
            insertarASqlite(db, mes == 0 ? v : sinFamilia, QDate(2000, 1, 1).addMonths(mes).toString(u"yyyy-MM-dd"));
        sqlite3_close(db);
    }
    const double megas = double(QFileInfo(baseGrande).size()) / (1024.0 * 1024.0);
    const int filas = [&] {
        Conexion c;
        c.abrir(baseGrande);
        return c.valor(QStringLiteral("SELECT count(*) FROM DDJJ_EMPLEADOS")).toInt();
    }();
    // el primer arranque de cada una agrega los índices parciales (una vez en la vida de la base)
    const double primeroGrande = iniciar(grande);
    iniciar(chica);
    QVector<double> g, ch;
    for (int r = 0; r < gRepeticiones; ++r) {
        // Large and small alternate in the same round, so a change in the load of the machine
        // affects both.
        g << iniciar(grande);
        ch << iniciar(chica);
    }
    // sin los índices parciales, para ver lo que crecía el arranque con la tabla
    QVector<double> sinIndices;
    {
        Conexion c;
        c.abrir(baseGrande);
        // These two indexes are the ones the first start added, so this has to come after the
        // timed starts.
        c.ejecutar(QStringLiteral("DROP INDEX DDJJ_EMPLEADOS_ACUERDO_NULO"));
        c.ejecutar(QStringLiteral("DROP INDEX DDJJ_EMPLEADOS_ACUERDO2_NULO"));
        // The roll has no null Acuerdo or Acuerdo2, so these updates change no rows: what is timed
        // is the search for nulls. It is repeated three times whatever the number of rounds asked
        // for.
        for (int r = 0; r < 3; ++r)
            sinIndices << ms([&] {
                c.ejecutar(QStringLiteral("UPDATE DDJJ_Empleados SET Acuerdo = 0 WHERE Acuerdo IS NULL"));
                c.ejecutar(QStringLiteral("UPDATE DDJJ_Empleados SET Acuerdo2 = 0 WHERE Acuerdo2 IS NULL"));
            });
    }
    Rutinas::BloqueoPrograma().soltar();

    char titulo[160];
    std::snprintf(titulo, sizeof titulo, "4. Trabajo de base del arranque (IniciarSistema) sobre %.0f MB (%d filas de nómina)", megas,
                  filas);
    encabezado(titulo, "el mismo arranque sobre la base que se entrega");
    fila("arranque sobre la base grande", mediana(g), "ms", mediana(ch), "~ 1 (no crece)");
    fila("primer arranque de la base grande (crea los índices parciales)", primeroGrande, "ms", mediana(ch), "una vez");
    fila("arreglo de acuerdos nulos sin índices parciales (como antes)", mediana(sinIndices), "ms", mediana(ch), "-");
}

// --- 5. archivo de texto de la declaración

void escribirBytes(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size()) qFatal("escritura");
}

void escribirBytesConRenombre(const QString& ruta, const QByteArray& datos) {
    // QSaveFile writes to a temporary file and puts it in place on commit, so the cost of the
    // rename is included in this base.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) qFatal("escritura");
}

// Sólo leer las filas que el archivo escribe, con SQLite a mano y sin convertir nada: el piso de
// la lectura.
qint64 leerFilasDelArchivo(sqlite3* db) {
    qint64 total = 0;
    for (const char* sql : {"SELECT * FROM EMPLEADOS_FAMILIARES WHERE CUIL IN (SELECT Cuil FROM DDJJ_EMPLEADOS WHERE "
                            "Cuit = ?1 AND Periodo = ?2 AND Secuencia = 0) ORDER BY CUIL, rowid",
                            "SELECT * FROM DDJJ_EMPLEADOS WHERE rowid IN (SELECT rowid FROM DDJJ_EMPLEADOS WHERE Cuit = ?1 "
                            "AND Periodo = ?2 AND Secuencia = 0) ORDER BY rowid"}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
        sqlite3_bind_text(s, 1, Cuit.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, Periodo.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        const int n = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < n; ++i) {
                // Reading the first byte as well as the length makes sure the text is really
                // fetched. Other types go through column_int64, which gives 0 for a null.
                if (sqlite3_column_type(s, i) == SQLITE_TEXT)
                    total += sqlite3_column_bytes(s, i) + *sqlite3_column_text(s, i);
                else
                    total += sqlite3_column_int64(s, i);
            }
        sqlite3_finalize(s);
    }
    return total;
}

void medirArchivoTxt(const QString& base) {
    const QString carpeta = QFileInfo(base).absolutePath() + QStringLiteral("/archivo_txt");
    QDir().mkpath(carpeta);
    // GenerarArchivoTxt receives no connection, so the shared one has to be open on this database.
    gConexion.abrir(base);
    // The shared database has the roll but no company, so its record, three responsables and forty
    // sucursales are added here. They stay there for the measurements that follow.
    gConexion.ejecutar(QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Fantasia, Calle, Numero, Provincia, Rubro) "
                                      "VALUES (?, 'Peña Hermanos S.A.', 'La Peña', 'Av. Rivadavia', 1234, 1, '123')"),
                       {Cuit});
    for (int i = 0; i < 3; ++i)
        gConexion.ejecutar(QStringLiteral("INSERT INTO EMPRESAS_RESPONSABLES (CUIT, AyN, TipoDoc, NroDoc) "
                                          "VALUES (?, 'Ibáñez, Inés', 1, ?)"),
                           {Cuit, 20000000 + i});
    for (int i = 0; i < 40; ++i)
        gConexion.ejecutar(QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Numero) "
                                          "VALUES (?, ?, 'Av. Rivadavia', 100)"),
                           {Cuit, QString::number(i + 1)});
    const auto generar = [&] {
        // Writes the whole file and returns its path. A run that did not write stops the program,
        // so a quick failure cannot pass for a good time.
        const ArchivoDDJJ::Resultado r = ArchivoDDJJ::GenerarArchivoTxt(
            Cuit, QStringLiteral("2009"), QStringLiteral("3"), QStringLiteral("0"), QDate(2009, 3, 1), carpeta);
        if (!r.escrito) qFatal("%s", qPrintable(r.mensaje));
        return r.ruta;
    };
    const QString ruta = generar();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) qFatal("sin archivo");
    const QByteArray bytes = f.readAll();
    f.close();
    // Counts the lines that begin with 4, taken as the relatives for the heading. The search needs
    // the line break before the digit, so a 4 inside a line does not count.
    const qsizetype familias = bytes.count("\r\n4");

    sqlite3* db = abrirSqlite(base, true);
    QVector<double> archivo, plano, renombre, lectura, piso;
    for (int r = 0; r < gRepeticiones; ++r) {
        archivo << ms([&] { generar(); });
        lectura << ms([&] { leerFilasDelArchivo(db); });
        plano << ms([&] { escribirBytes(carpeta + QStringLiteral("/copia.txt"), bytes); });
        renombre << ms([&] { escribirBytesConRenombre(carpeta + QStringLiteral("/copia2.txt"), bytes); });
        // The least the work could cost in this round: reading by hand plus writing with a rename.
        // With 40 ms and 10 ms the floor is 50 ms.
        piso << lectura.last() + renombre.last();
    }
    gConexion.cerrar();
    sqlite3_close(db);

    char titulo[200];
    std::snprintf(titulo, sizeof titulo,
                  "5. Archivo de texto de la declaración: %d empleados y %d familiares (%.1f MB)", Empleados,
                  int(familias), double(bytes.size()) / (1024.0 * 1024.0));
    encabezado(titulo, "escribir los mismos bytes en la misma carpeta con QFile (y con QSaveFile, que también renombra)");
    fila("GenerarArchivoTxt contra QFile::write", mediana(archivo), "ms", mediana(plano), "<= 3, < 1000 ms");
    fila("GenerarArchivoTxt contra QSaveFile (temporal y renombre)", mediana(archivo), "ms", mediana(renombre), "-");
    fila("sólo leer esas filas con SQLite a mano contra QFile::write", mediana(lectura), "ms", mediana(plano), "-");
    fila("GenerarArchivoTxt contra leer a mano y QSaveFile", mediana(archivo), "ms", mediana(piso), "-");
}

// --- 6. actualización de sueldos

// Espera a que la vista se dibuje: la ventana está lista cuando su grilla se ve llena.
class Pintura : public QObject {
public:
    // Watches the viewport because an item view paints there. It has to be created before show(),
    // otherwise the first paint could go by unseen.
    explicit Pintura(QWidget* viewport) { viewport->installEventFilter(this); }
    // Runs the event loop in steps of up to 5 ms until a paint is seen, and gives up after ten
    // seconds without reporting it.
    void esperar() {
        QElapsedTimer limite;
        limite.start();
        while (!m_pintada && limite.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // The filter runs just before the widget paints, but esperar() looks at the flag once
        // processEvents has returned, when that paint is done. Returning false lets the event
        // reach the widget.
        if (e->type() == QEvent::Paint) m_pintada = true;
        return false;
    }

private:
    bool m_pintada = false;
};

// Used by both hand-written readings. The LEFT JOIN keeps employees whose category has no row in
// Categorias, so the count still reaches 20,000.
const char* const LeerSueldos =
    "SELECT E.Cuil, E.AyN, Categorias.Nombre, E.Imponible, E.Acuerdo, E.Acuerdo2 FROM DDJJ_EMPLEADOS AS E "
    "LEFT JOIN Categorias ON E.Categoria = Categorias.Codigo WHERE E.Cuit = ? AND E.Periodo = ? AND E.Secuencia = ? "
    "ORDER BY E.Cuil";

// La ventana como la abre la ventana de declaraciones, hasta que su grilla está dibujada.
double abrirVentanaSueldos() {
    // The window's constructor takes no arguments, so the company and the declaration are passed
    // through these globals, which must be set before it is created.
    gCuit = Cuit;
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    gPeriodo = QDate(2009, 3, 1);
    gSecuencia = 0;
    QElapsedTimer t;
    t.start();
    auto* v = new DDJJ_Sueldos;
    Grilla* g = v->findChild<Grilla*>(QStringLiteral("vsSueldos"));
    Pintura pintura(g->vista()->viewport());
    v->show();
    pintura.esperar();
    // Taken as soon as the grid is painted, so the row check and the closing of the window are not
    // included.
    const double tiempo = double(t.nsecsElapsed()) / 1e6;
    if (g->MaxRows() != Empleados) qFatal("la grilla de sueldos no se llenó");
    v->descargar();
    delete v;
    return tiempo;
}

QString textoSqlite(sqlite3_stmt* s, int i) {
    // The length comes from SQLite, not from a search for the terminator. A null column, such as
    // the category name when the join finds nothing, gives a null pointer and length 0, and so an
    // empty string.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// Lo mismo a mano: SQLite, un QStandardItemModel con los textos y un QTableView dibujado.
double abrirTablaQt(sqlite3* db) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, LeerSueldos, -1, &s, nullptr);
    texto(s, 1, Cuit);
    texto(s, 2, Periodo);
    sqlite3_bind_int(s, 3, 0);
    auto* modelo = new QStandardItemModel(0, 5);
    while (sqlite3_step(s) == SQLITE_ROW) {
        // The two agreements are shown as one amount, so six selected columns become five in the
        // model.
        const Moneda acuerdo = Moneda::desdeCrudo(sqlite3_column_int64(s, 4)) + Moneda::desdeCrudo(sqlite3_column_int64(s, 5));
        modelo->appendRow({new QStandardItem(textoSqlite(s, 0)), new QStandardItem(textoSqlite(s, 1)),
                           new QStandardItem(textoSqlite(s, 2)),
                           new QStandardItem(Moneda::desdeCrudo(sqlite3_column_int64(s, 3)).conPunto(2)),
                           new QStandardItem(acuerdo.conPunto(2))});
    }
    sqlite3_finalize(s);
    auto* vista = new QTableView;
    vista->setModel(modelo);
    vista->resize(800, 500);
    Pintura pintura(vista->viewport());
    vista->show();
    pintura.esperar();
    const double tiempo = double(t.nsecsElapsed()) / 1e6;
    if (modelo->rowCount() != Empleados) qFatal("la tabla de Qt no se llenó");
    // The view does not own its model, so both are deleted here, the view first so that it does
    // not outlive the model it uses.
    delete vista;
    delete modelo;
    return tiempo;
}

// Las filas de la grilla con cada sueldo cambiado en `centavos` (como las lee "&Grabar").
QVector<RegistroSueldos::Fila> filasCambiadas(const QVector<Empleado>& v, int centavos) {
    QVector<RegistroSueldos::Fila> f;
    f.reserve(v.size());
    // The change is added to the original amount of the roll, not to what is saved, so a round
    // does not build on earlier ones. The decimal point becomes a comma, as in the grid: 1234.50
    // is passed as 1234,50.
    for (const Empleado& e : v)
        f.append({e.cuil, (Moneda::desdeCrudo(e.imponible) + Moneda::desdeCentavos(centavos)).conPunto(2).replace(u'.', u','),
                  Moneda::desdeCrudo(e.acuerdo).conPunto(2).replace(u'.', u',')});
    return f;
}

// La misma actualización con SQLite a mano: por fila, la lectura de lo guardado y la grabación
// con la misma regla, en una transacción.
void actualizarASqlite(sqlite3* db, const QVector<Empleado>& v, int centavos) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* leer = nullptr;
    sqlite3_stmt* grabar = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Imponible, Acuerdo, Acuerdo2, QHoras, Afiliado FROM DDJJ_EMPLEADOS "
                       "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?",
                       -1, &leer, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE DDJJ_EMPLEADOS SET Imponible = ?, ART100 = ?, ART101A = ?, ART101B = ?, Acuerdo = ?, "
                       "Acuerdo2 = 0 WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?",
                       -1, &grabar, nullptr);
    for (const Empleado& e : v) {
        const Moneda sueldo = Moneda::desdeCrudo(e.imponible) + Moneda::desdeCentavos(centavos);
        const Moneda acuerdo = Moneda::desdeCrudo(e.acuerdo);
        texto(leer, 1, Cuit);
        texto(leer, 2, Periodo);
        sqlite3_bind_int(leer, 3, 0);
        texto(leer, 4, e.cuil);
        if (sqlite3_step(leer) != SQLITE_ROW) qFatal("sin fila");
        // An employee counts as unchanged when the taxable amount matches and the two saved
        // agreements add up to the new one. Such a row is skipped without a write.
        const bool igual = sqlite3_column_int64(leer, 0) == sueldo.crudo() &&
                           sqlite3_column_int64(leer, 1) + sqlite3_column_int64(leer, 2) == acuerdo.crudo();
        const int horas = sqlite3_column_int(leer, 3);
        const bool afiliado = sqlite3_column_int(leer, 4) != 0;
        // The columns are read into variables before this, because their values are no longer
        // valid after a reset. It also ends the read of the row before the update touches it.
        sqlite3_reset(leer);
        if (igual) continue;
        // The contributions come from the program's own rule, so both sides do the same arithmetic
        // and the difference lies in reading and writing.
        const ReglasAportes::Aportes a = ReglasAportes::AportesSueldos(sueldo, acuerdo, horas, afiliado).aportes;
        sqlite3_bind_int64(grabar, 1, sueldo.crudo());
        sqlite3_bind_int64(grabar, 2, a.art100.crudo());
        sqlite3_bind_int64(grabar, 3, a.art101A.crudo());
        sqlite3_bind_int64(grabar, 4, a.art101B.crudo());
        sqlite3_bind_int64(grabar, 5, acuerdo.crudo());
        texto(grabar, 6, Cuit);
        texto(grabar, 7, Periodo);
        sqlite3_bind_int(grabar, 8, 0);
        texto(grabar, 9, e.cuil);
        if (sqlite3_step(grabar) != SQLITE_DONE) qFatal("grabación: %s", sqlite3_errmsg(db));
        sqlite3_reset(grabar);
    }
    sqlite3_finalize(leer);
    sqlite3_finalize(grabar);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void medirSueldos(const QString& base, const QVector<Empleado>& v) {
    gConexion.abrir(base);
    sqlite3* db = abrirSqlite(base, true);
    abrirVentanaSueldos(); // una vuelta de cada una antes: las páginas ya en memoria
    abrirTablaQt(db);
    QVector<double> ventana, tabla, capa, aMano, lectura, lecturaSqlite;
    for (int r = 0; r < gRepeticiones; ++r) {
        ventana << abrirVentanaSueldos();
        tabla << abrirTablaQt(db);
        lectura << ms([&] {
            if (RegistroSueldos::Leer(Cuit, QDate(2009, 3, 1), 0).size() != Empleados) qFatal("lectura incompleta");
        });
        lecturaSqlite << ms([&] {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, LeerSueldos, -1, &s, nullptr);
            texto(s, 1, Cuit);
            texto(s, 2, Periodo);
            sqlite3_bind_int(s, 3, 0);
            QVector<QStringList> filas;
            while (sqlite3_step(s) == SQLITE_ROW)
                filas.append({textoSqlite(s, 0), textoSqlite(s, 1), textoSqlite(s, 2),
                              QString::number(sqlite3_column_int64(s, 3)),
                              QString::number(sqlite3_column_int64(s, 4) + sqlite3_column_int64(s, 5))});
            sqlite3_finalize(s);
        });
        // cada vuelta cambia todos los sueldos: la capa y la base a mano, con otro importe cada una
        const QVector<RegistroSueldos::Fila> filas = filasCambiadas(v, 2 * r + 1);
        int n = 0;
        capa << ms([&] { n = RegistroSueldos::Actualizar(Cuit, QDate(2009, 3, 1), 0, filas); });
        // Proves that no row was skipped as unchanged, which would have made the time look better
        // than it is.
        if (n != Empleados) qFatal("se actualizaron %d empleados", n);
        // The layer used 2r + 1 cents and this uses 2r + 2: 1 and 2 in the first round, 3 and 4 in
        // the second. Both write to the same database, so each finds amounts that differ from its
        // own and must write the 20,000 rows.
        aMano << ms([&] { actualizarASqlite(db, v, 2 * r + 2); });
    }
    sqlite3_close(db);
    gConexion.cerrar();
    encabezado("6. Actualización de sueldos de una declaración de 20.000 empleados",
               "SQLite a mano: QTableView sobre QStandardItemModel / lectura y grabación por fila preparadas");
    fila("abrir DDJJ_Sueldos con la grilla llena y dibujada", mediana(ventana), "ms", mediana(tabla),
         "< 1000 ms");
    fila("  su lectura: RegistroSueldos::Leer (Cursor)", mediana(lectura), "ms", mediana(lecturaSqlite), "<= 1.5");
    fila("grabar 20.000 cambiados: RegistroSueldos::Actualizar", mediana(capa), "ms", mediana(aMano),
         "< 1000 ms");
}

// --- 7. resumen de una declaración

const char* const ContarDeclaracion = "SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?";
// Las sentencias del resumen: la agrupada por afiliación y las dos cuentas (sobre sus índices
// parciales).
const char* const AgruparDeclaracion =
    "SELECT Afiliado <> 0, sum(Imponible), sum(Familiares), count(Cuil), sum(ART100), sum(ART101A), sum(ART101B), "
    "sum(Acuerdo), sum(Acuerdo2) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? GROUP BY 1";
// A date is missing both when it is null and when it is empty text. An employee with several gaps
// counts once, because the conditions are joined with OR in a single row test.
const char* const ContarIncompletos =
    "SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND (TipoDoc = 0 OR "
    "NroDoc = 0 OR Sexo IS NULL OR Nacio IS NULL OR Nacio = '' OR EstCivil = 0 OR Categoria = 0 OR Ingreso IS NULL "
    "OR Ingreso = '')";
// nomina gives 200 hours to everyone, so this finds just the rows that medirResumen changes.
const char* const ContarJornada =
    "SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND QHoras <> 200";

// Corre la sentencia preparada sobre la declaración; devuelve la suma de las columnas 0 y 3 de
// sus filas (la cuenta de un count(*), o la de empleados de la agrupada).
qint64 correrSqlite(sqlite3_stmt* s) {
    // The statements are prepared once and run many times. The reset comes first because SQLite
    // rejects new bindings on a statement that is still part-way through its rows.
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, Cuit.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, Periodo.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 3, 0);
    qint64 total = 0;
    while (sqlite3_step(s) == SQLITE_ROW) total += sqlite3_column_int64(s, 0) + sqlite3_column_int64(s, 3);
    return total;
}

void medirResumen(const QString& base, const QString& carpeta) {
    // Works on a copy, because it alters marital status and hours, and the nomina measurement that
    // comes later uses the original.
    QDir().mkpath(carpeta);
    const QString copia = carpeta + QStringLiteral("/DBTavro.mdb");
    QFile::remove(copia);
    if (!QFile::copy(base, copia)) qFatal("No se pudo copiar la base de la declaración");
    const RegistroDDJJ::Clave clave{Cuit, QDate::fromString(Periodo, Qt::ISODate), 0};
    sqlite3* db = abrirSqlite(copia, false);
    // la mitad de la nómina con un dato faltante y una de cada diez con jornada reducida
    sqlite3_exec(db,
                 "INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES ('30-71234567-1', '2009-03-01', 0, '2009-04-10');"
                 "UPDATE DDJJ_EMPLEADOS SET EstCivil = 0 WHERE rowid % 2 = 0;"
                 "UPDATE DDJJ_EMPLEADOS SET QHoras = 150 WHERE rowid % 10 = 0;",
                 nullptr, nullptr, nullptr);
    QVector<sqlite3_stmt*> s;
    // This order fixes the indexes used below: 0 is the plain count that serves as base, and 1 to
    // 3 are the statements of the summary.
    for (const char* sql : {ContarDeclaracion, AgruparDeclaracion, ContarIncompletos, ContarJornada}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
        s << st;
    }

    // la primera vez, con la conexión recién abierta (las sentencias sin preparar)
    gConexion.abrir(copia);
    std::optional<RegistroDDJJ::Resumen> r;
    const double primera = ms([&] { r = RegistroDDJJ::LeerResumen(clave); });
    // The altered rows are those with even rowid and those with rowid divisible by ten: of 1 to
    // 20,000, that is 10,000 and 2,000. nomina leaves no gaps in the other personal data, so no
    // further rows are incomplete.
    if (!r || r->todos.empleados != Empleados || r->incompletos != Empleados / 2 || r->jornadaReducida != Empleados / 10 ||
        correrSqlite(s[0]) != Empleados)
        qFatal("el resumen no cuenta bien");

    QVector<double> capa, cuenta, sqlite;
    for (int i = 0; i < gRepeticiones; ++i) {
        cuenta << ms([&] { correrSqlite(s[0]); });
        sqlite << ms([&] {
            // Starts at 1 to leave out the plain count, which is timed apart as the other base.
            for (int k = 1; k < 4; ++k) correrSqlite(s[k]);
        });
        capa << ms([&] { r = RegistroDDJJ::LeerResumen(clave); });
    }
    gConexion.cerrar();
    // sqlite3_close refuses to close a connection that still has statements, so they are finalized
    // first.
    for (sqlite3_stmt* st : s) sqlite3_finalize(st);
    sqlite3_close(db);

    encabezado("7. Resumen de una declaración de 20.000 empleados al elegirla en la grilla",
               "count(*) de las mismas filas en SQLite a mano; las mismas sentencias en SQLite a mano");
    fila("resumen: su fila, la consulta agrupada y las dos cuentas", mediana(capa), "ms", mediana(cuenta), "< 50 ms");
    fila("el mismo resumen contra sus sentencias en SQLite a mano", mediana(capa), "ms", mediana(sqlite), "<= 1.2");
    fila("la primera vez con la conexión recién abierta", primera, "ms", mediana(cuenta), "< 50 ms");
}

} // namespace

int main(int argc, char** argv) {
    // las ventanas de sueldos y de la nómina se miden sin pantalla
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform when this object is created, so the variable above has to be set
    // before it. A value already given by the user is respected.
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // An option needs a value after it, so one at the very end is ignored. Text that is not a
    // number reads as 0: --repeticiones and --megas raise it to 1, and with --solo it means that
    // nothing is left out.
    for (int i = 1; i + 1 < a.size(); ++i) {
        if (a[i] == u"--repeticiones") gRepeticiones = std::max(1, a[i + 1].toInt());
        if (a[i] == u"--megas") gMegas = std::max(1, a[i + 1].toInt());
        if (a[i] == u"--solo") gSolo = a[i + 1].toInt();
    }
    // The databases and files of the measurements live in here, and the folder is removed when
    // main returns.
    QTemporaryDir carpeta;
    if (!carpeta.isValid()) qFatal("sin carpeta temporal");
    std::printf("Capa de datos con %d empleados; medianas de %d vueltas; carpeta %s\n", Empleados, gRepeticiones,
                qPrintable(carpeta.path()));

    // Built once and shared as a constant, so the measurements work from identical data and its
    // construction is not timed.
    const QVector<Empleado> v = nomina();
    const auto medir = [](int k) { return gSolo == 0 || gSolo == k; };
    if (medir(1)) medirInsercion(carpeta.path(), v);

    // Built even when --solo picks a measurement that does not use it. Measurements 2, 3, 5, 6, 7
    // and 8 work from this database.
    const QString declaracion = copiaDeLaPlantilla(carpeta.path() + QStringLiteral("/lectura"));
    {
        // The inner block ends the life of this connection before the measurements open their own
        // on the same file.
        Conexion c;
        c.abrir(declaracion);
        insertarPorLaCapa(c, v);
    }
    if (medir(2)) medirLectura(declaracion);
    if (medir(3)) medirBuscador(declaracion);
    if (medir(4)) medirArranque(carpeta.path(), v);
    // From here on the order matters, because the measurements share the database: 5 adds the
    // company and its rows, 6 changes the salaries, 7 takes its copy after that and 8 receives
    // what is left. With --solo those earlier changes are not made.
    if (medir(5)) medirArchivoTxt(declaracion);
    if (medir(6)) medirSueldos(declaracion, v);
    if (medir(7)) medirResumen(declaracion, carpeta.path() + QStringLiteral("/resumen"));
    if (medir(8)) medirNomina(declaracion, carpeta.path(), Cuit, Periodo, gRepeticiones);
    return 0;
}
