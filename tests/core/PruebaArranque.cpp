// Arranque: apertura de la base (y lo que no abre: un archivo ajeno, una base de sólo
// lectura), cadena de actualización del esquema, reconstrucción de una base con la
// intercalación guardada, carpeta "Copias", arreglo de los acuerdos nulos, la forma de comparar
// textos de la base y la salida del proceso con la conexión abierta.

#include "Entorno.h"
#include "OtroUsuario.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <sqlite3.h>

namespace {

// Starts the system on bases prepared in a folder of their own and checks what the start did to
// them: whether it opened, upgraded, rebuilt or refused the base, and what it left on disk. The
// helpers shape the file first, the test calls IniciarSistema, and the result is read through
// gConexion, through a separate Conexion or through bare SQLite, which doesn't know the program's
// collation. Refused files are compared by hash, and rebuilt ones by a dump of their rows, since
// their bytes change. Shared state is cleared before each test and the connection closed after it.
// The last tests cover reopening, transactions, text comparison and the contents of the delivered
// base.
QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Folders are listed along with files, so a test can tell that Copias was or wasn't created.
QStringList archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Sentencias de un archivo SQL (comentarios "--" de línea entera, separadas por ";").
QStringList sentenciasDe(const QString& archivo) {
    QFile f(archivo);
    // Without its SQL file no result would mean anything, so the run is aborted instead of failing
    // one test.
    if (!f.open(QIODevice::ReadOnly)) qFatal("No se puede leer %s", qPrintable(archivo));
    QString texto;
    // Comment lines go before the split, because a semicolon inside one would cut a statement in
    // two.
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!linea.trimmed().startsWith(QStringLiteral("--"))) texto += linea + u'\n';
    QStringList v;
    // The split is on every semicolon, so the SQL files can't have one inside a quoted text or a
    // trigger body.
    for (const QString& x : texto.split(u';'))
        if (!x.trimmed().isEmpty()) v << x.trimmed();
    return v;
}

// Una base como las que armaban las primeras compilaciones: la intercalación ESPANOL guardada
// en las columnas e índices, con filas en las tablas y un ID de sucursal ya borrado.
void baseConIntercalacion(const CarpetaPrueba& c) {
    Conexion k;
    // The second argument lets the open create the file, since the callers pass a folder without a
    // base.
    k.abrir(c.rutaBase(), true);
    // The order matters: the schema creates the tables that the second file fills.
    for (const char* archivo : {"/tests/data/esquema_con_intercalacion.sql", "/src/data/datos.sql"})
        for (const QString& x : sentenciasDe(QStringLiteral(CASTROVEL_FUENTES) + QLatin1String(archivo))) k.ejecutar(x);
    // The rows are chosen to show losses in a rebuild: accented names, a NULL Acuerdo2, and three
    // branches of which the last is deleted, so that the automatic counter stays at 3 with two
    // rows left.
    for (const char* x :
         {"INSERT INTO EMPRESAS (CUIT, Razon, Provincia) VALUES ('30-71234567-1', 'Peña Hnos.', 1), ('20-12345678-6', 'ábaco', 2)",
          "INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Localidad) VALUES "
          "('30-71234567-1', '1', 'Mitre', 'Rosario'), ('30-71234567-1', '2', 'Roca', 'Lanús'), ('30-71234567-1', '3', 'Paz', 'Tigre')",
          "DELETE FROM EMPRESAS_SUCURSALES WHERE Sucursal = '3'",
          "INSERT INTO EMPRESAS_RESPONSABLES (CUIT, AyN, TipoDoc, NroDoc) VALUES ('30-71234567-1', 'Núñez José', 1, 123)",
          "INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES ('30-71234567-1', '2009-03-01', 0, '2009-04-02')",
          "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, Sucursal, Imponible, Acuerdo, Acuerdo2) VALUES "
          "('30-71234567-1', '2009-03-01', 0, '20-00000006-0', 'ÑANCO LUIS', 2, 12345600, 0, NULL)",
          "INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc) VALUES ('20-00000006-0', 2, 'Ñanco Ana', 1)",
          "INSERT INTO PAGOS (Cuit, Tipo, Periodo, Secuencia, Fecha, Importe) VALUES ('30-71234567-1', 0, '2009-03-01', 0, '2009-04-10', 5000)",
          "INSERT INTO RPTEMPLEADOS (Indice, Tipo, AyN) VALUES (3, 0, 'Zoé')",
          "UPDATE PARAMETROS SET Indice = 3"})
        k.ejecutar(QString::fromUtf8(x));
}

// Todas las filas de todas las tablas, con su rowid, y los contadores de las claves automáticas.
QStringList volcado(Conexion& k) {
    QStringList v;
    for (const auto& t : k.consultar("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").filas()) {
        const QString tabla = t[0].toString();
        // The rowids of sqlite_sequence depend on the order in which its entries were made, which
        // a rebuild may change, so it is sorted by name and shown without them. The other tables
        // show their rowid, so a renumbered row counts as a difference.
        const QString sql = tabla == u"sqlite_sequence" ? "SELECT * FROM sqlite_sequence ORDER BY name"
                                                        : "SELECT rowid, * FROM \"" + tabla + "\" ORDER BY rowid";
        for (const auto& fila : k.consultar(sql).filas()) {
            QStringList celdas;
            // The mark tells NULL from an empty text. The rebuild tests also look for it at the
            // end of a line.
            for (const QVariant& x : fila) celdas << (x.isNull() ? QStringLiteral("<nulo>") : x.toString());
            v << tabla + ": " + celdas.join(u'|');
        }
    }
    return v;
}

QStringList volcado(const QString& base) {
    // Reads through a connection of its own, for bases that the program hasn't opened yet.
    Conexion k;
    k.abrir(base);
    return volcado(k);
}

// Definiciones guardadas que nombran la intercalación.
int conIntercalacion(Conexion& k) {
    // Counts tables and indexes together. Indexes that SQLite makes by itself have no sql text and
    // never match.
    return k.valor("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE%ESPANOL%'").toInt();
}

// Una sentencia con SQLite solo, como el cliente sqlite3: sin la intercalación del programa.
QString conSqliteSolo(const QString& base, const QString& sql) {
    sqlite3* db = nullptr;
    // Without the create flag, a wrong path gives an error and not a new empty base.
    sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QString resultado;
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db, sql.toUtf8().constData(),
        [](void* r, int n, char** valores, char**) {
            // Values are joined with nothing between them, and NULL adds nothing, so this suits
            // statements that return a single value or none.
            for (int i = 0; i < n; ++i) *static_cast<QString*>(r) += QString::fromUtf8(valores[i] ? valores[i] : "");
            return 0;
        },
        &resultado, &error);
    // An error replaces whatever was gathered. A statement that returns no rows gives an empty
    // text, so empty means that it ran.
    if (rc != SQLITE_OK) resultado = QStringLiteral("error: ") + QString::fromUtf8(error);
    // The message belongs to SQLite and is released with its own function, which accepts a null
    // pointer.
    sqlite3_free(error);
    sqlite3_close(db);
    return resultado;
}

// Deja la copia de la carpeta como una base de una versión anterior.
void hacerVersion(CarpetaPrueba& c, const QString& version, bool conAcuerdo, bool conAcuerdo2,
                  bool rptConAcuerdo, bool rptConAcuerdo2) {
    // Starts from the delivered base and takes away what the older version lacked: each false
    // argument drops one column.
    QStringList s;
    if (!conAcuerdo) s << "ALTER TABLE DDJJ_EMPLEADOS DROP COLUMN Acuerdo";
    if (!conAcuerdo2) s << "ALTER TABLE DDJJ_EMPLEADOS DROP COLUMN Acuerdo2";
    if (!rptConAcuerdo) s << "ALTER TABLE RPTEMPLEADOS DROP COLUMN Acuerdo";
    if (!rptConAcuerdo2) s << "ALTER TABLE RPTEMPLEADOS DROP COLUMN Acuerdo2";
    // The old address is there to be replaced, so a test can see whether the upgrade took the one
    // from the settings file.
    s << QStringLiteral("UPDATE PARAMETROS SET Version = '%1', EMail = 'viejo@correo'").arg(version);
    // One row without agreement values, so the upgrade steps have something to fill in.
    s << "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN) "
         "VALUES ('20-12345678-6', '2008-05-01', 0, '20-00000006-0', 'PEREZ JUAN')";
    c.preparar(s);
}

// Names are compared without case, as SQLite itself does with columns. A table that doesn't exist
// gives no rows, so the answer is false.
bool tieneColumna(const QString& tabla, const QString& columna) {
    const Registros r = gConexion.consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla});
    for (const auto& fila : r.filas())
        if (fila[0].toString().compare(columna, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void escribirCorreo(const CarpetaPrueba& c, const QString& correo) {
    // The value reaches the file when s is destroyed at the end of the function, so it is there
    // before the system starts.
    QSettings s(c.ruta() + "castrovel.ini", QSettings::IniFormat);
    s.setValue("Organizacion/CorreoDDJJ", correo);
}

QString version() { return gConexion.valor("SELECT Version FROM PARAMETROS").toString(); }

} // namespace

class PruebaArranque : public QObject {
    Q_OBJECT
private slots:
    // Variables shared by the whole program outlive a test, so each one starts from a clean state.
    void init() { Rutinas::LimpiarEstadoCompartido(); }
    void cleanup() { Rutinas::CerrarConexion(); }

    void desde10LlegaA20() {
        CarpetaPrueba c;
        // All four columns are missing, so the whole chain from 1.0 to 2.0 has to run.
        hacerVersion(c, "1.0", false, false, false, false);
        escribirCorreo(c, "ddjj@organizacion.org");
        MensajesDePrueba mensajes;
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(gRutaSistema.endsWith(u'/'));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QCOMPARE(gConexion.valor("SELECT EMail FROM PARAMETROS").toString(), QStringLiteral("ddjj@organizacion.org"));
        for (const char* t : {"DDJJ_EMPLEADOS", "RPTEMPLEADOS"}) {
            QVERIFY(tieneColumna(t, "Acuerdo"));
            QVERIFY(tieneColumna(t, "Acuerdo2"));
        }
        // The row that hacerVersion added had neither column. Both now exist and hold 0, not NULL.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Acuerdo = 0 AND Acuerdo2 = 0").toInt(), 1);
        QVERIFY(QDir(c.ruta() + "Copias").exists());
        // An upgrade that goes well is silent.
        QVERIFY(mensajes.mostrados().isEmpty());
    }

    void desde11SoloCorrenLosPasosSiguientes() {
        CarpetaPrueba c;
        // A 1.1 base has Acuerdo in both tables and lacks Acuerdo2 in both.
        hacerVersion(c, "1.1", true, false, true, false);
        // A value other than 0 on purpose: the step to 1.1 sets Acuerdo to 0, so running it again
        // would wipe this.
        c.preparar({"UPDATE DDJJ_EMPLEADOS SET Acuerdo = 55000"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QVERIFY(tieneColumna("DDJJ_EMPLEADOS", "Acuerdo2"));
        QVERIFY(tieneColumna("RPTEMPLEADOS", "Acuerdo2"));
        // el paso a 1.1 no corrió: el acuerdo guardado sigue
        QCOMPARE(gConexion.valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS").toLongLong(), 55000LL);
    }

    void en20NoCorreNingunPaso() {
        CarpetaPrueba c;
        // Different from the address in the settings file, so the check below shows that a 2.0
        // base doesn't take the address from there.
        c.preparar({"UPDATE PARAMETROS SET EMail = 'anterior@correo'"});
        escribirCorreo(c, "nuevo@correo");
        // The connection lives inside the lambda, so it is gone before the system opens the same
        // base.
        const QStringList antes = [&] {
            Conexion k;
            k.abrir(c.rutaBase());
            QStringList cols;
            for (const auto& f : k.consultar("SELECT name FROM pragma_table_info('DDJJ_EMPLEADOS')").filas())
                cols << f[0].toString();
            return cols;
        }();
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QCOMPARE(gConexion.valor("SELECT EMail FROM PARAMETROS").toString(), QStringLiteral("anterior@correo"));
        QStringList despues;
        for (const auto& f : gConexion.consultar("SELECT name FROM pragma_table_info('DDJJ_EMPLEADOS')").filas())
            despues << f[0].toString();
        QCOMPARE(despues, antes);
    }

    void paso11SeCortaEnSuPrimerAlterYLaCadenaSigue() {
        CarpetaPrueba c;
        // una 1.0 cuya nómina ya tiene Acuerdo
        hacerVersion(c, "1.0", true, false, false, false);
        // As above, the value reveals whether the step to 1.1 reached its last part.
        c.preparar({"UPDATE DDJJ_EMPLEADOS SET Acuerdo = 12345"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("2.0"));
        // Adding Acuerdo to DDJJ_EMPLEADOS fails because it already exists, so the rest of that
        // step, this column included, is skipped. The later steps run all the same and the version
        // still reaches 2.0.
        QVERIFY(!tieneColumna("RPTEMPLEADOS", "Acuerdo"));   // el paso se cortó antes
        QVERIFY(tieneColumna("RPTEMPLEADOS", "Acuerdo2"));   // y los siguientes corrieron
        QVERIFY(tieneColumna("DDJJ_EMPLEADOS", "Acuerdo2"));
        // la puesta a cero del paso 1.1 no llegó a correr
        QCOMPARE(gConexion.valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS").toLongLong(), 12345LL);
    }

    void versionDesconocidaNoCorreNada() {
        CarpetaPrueba c;
        // A version that no step starts from: the base opens normally and the number stays as it
        // was.
        c.preparar({"UPDATE PARAMETROS SET Version = '3.7'"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("3.7"));
    }

    void arreglaAcuerdosNulos() {
        CarpetaPrueba c;
        // One row with both values NULL and one with only the second. The 150000 checks that the
        // repair fills the gaps and doesn't reset the whole row.
        c.preparar({"INSERT INTO DDJJ_EMPLEADOS (Cuit, Cuil, Acuerdo, Acuerdo2) VALUES ('a', 'b', NULL, NULL)",
                    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Cuil, Acuerdo, Acuerdo2) VALUES ('a', 'c', 150000, NULL)"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(gConexion.valor("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Acuerdo IS NULL OR Acuerdo2 IS NULL").toInt(), 0);
        QCOMPARE(gConexion.valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS WHERE Cuil = 'c'").toLongLong(), 150000LL);
    }

    void copiasExistenteNoCambia() {
        CarpetaPrueba c;
        // The folder and a file in it exist beforehand, so creating Copias at start must accept
        // what is already there and keep it.
        QDir().mkpath(c.ruta() + "Copias/20090315_1742");
        QFile f(c.ruta() + "Copias/20090315_1742/DBTavro.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("copia");
        f.close();
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(QFile::exists(c.ruta() + "Copias/20090315_1742/DBTavro.mdb"));
    }

    void sinBaseMuestraErrorYNoCreaNada() {
        // The false gives a folder with no base in it.
        CarpetaPrueba c(false);
        MensajesDePrueba mensajes;
        QVERIFY(!Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(!gConexion.abierta());
        QCOMPARE(mensajes.mostrados().size(), 1);
        QCOMPARE(mensajes.ultimo().texto, QStringLiteral("Error No. 14"));
        QCOMPARE(mensajes.ultimo().titulo, QStringLiteral("Error de conexion"));
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Critico);
        // Opening must not create a missing base: an empty file here would look like a base at the
        // next start.
        QVERIFY(!QFile::exists(c.rutaBase()));
        QCOMPARE(QDir(c.ruta()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void archivoQueNoEsBaseNoSePisa() {
        CarpetaPrueba c(false);
        QFile f(c.rutaBase());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4,096 equal bytes, which can't be an SQLite header. The same content is compared after
        // the failed start.
        const QByteArray contenido(4096, 'x');
        f.write(contenido);
        f.close();
        MensajesDePrueba mensajes;
        QVERIFY(!Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(mensajes.ultimo().texto, QStringLiteral("Error No. 26"));
        QCOMPARE(mensajes.ultimo().titulo, QStringLiteral("Error de conexion"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contenido);
        // Neither Copias nor a side file: the start stops before it writes anything.
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
    }

    // Un archivo vacío o la base de otro programa abren como SQLite pero no son la base del
    // sistema: error de conexión con la causa, y el archivo queda como estaba.
    void archivoVacioOAjenoNoSeUsa_data() {
        QTest::addColumn<bool>("ajena");
        QTest::addColumn<QString>("falta");
        QTest::newRow("vacío") << false << "le faltan las tablas EMPRESAS, EMPRESAS_SUCURSALES";
        QTest::newRow("otra base") << true << "le faltan las tablas EMPRESAS, EMPRESAS_SUCURSALES";
        // Here the base is complete except for one table, and the message changes to the singular.
        // The final full stop shows that no other table is named.
        QTest::newRow("le falta una tabla") << true << "le falta la tabla Familiar.";
    }
    void archivoVacioOAjenoNoSeUsa() {
        QFETCH(bool, ajena);
        QFETCH(QString, falta);
        // Only the row about Familiar starts from a full base. The other two build their file from
        // nothing.
        CarpetaPrueba c(falta.contains("Familiar"));
        // Checked before ajena, because that row has ajena set to true as well.
        if (falta.contains("Familiar")) {
            c.preparar({"DROP TABLE Familiar"});
        } else if (ajena) {
            Conexion k;
            k.abrir(c.rutaBase(), true);
            k.ejecutar("CREATE TABLE AGENDA (Nombre TEXT)");
            k.ejecutar("INSERT INTO AGENDA VALUES ('Juan')");
        } else {
            // Opening for writing creates a file of zero bytes, which SQLite accepts as a new,
            // empty database. The start has to recognise it by its missing tables.
            QFile f(c.rutaBase());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QByteArray antes = huella(c.rutaBase());
        MensajesDePrueba mensajes;
        QVERIFY(!Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(!gConexion.abierta());
        QCOMPARE(mensajes.mostrados().size(), 1);
        QCOMPARE(mensajes.ultimo().titulo, QStringLiteral("Error de conexion"));
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Critico);
        // Only the beginning is compared, so the list of missing tables may go on after the first
        // two.
        const QString esperado = "Error No. 3343 - El archivo '" + QDir::toNativeSeparators(c.rutaBase()) +
                                 "' no es una Base de Datos del Sistema: " + falta;
        QVERIFY2(mensajes.ultimo().texto.startsWith(esperado), qPrintable(mensajes.ultimo().texto));
        QCOMPARE(huella(c.rutaBase()), antes);
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"}); // ni "Copias" ni bloqueo
    }

    // Una base que abre sólo para leer es una apertura fallida: el primer guardado fallaría.
    void baseDeSoloLectura_data() {
        QTest::addColumn<bool>("carpeta");
        QTest::addColumn<QString>("causa");
        QTest::newRow("archivo") << false << "es de sólo lectura: el archivo no permite guardar cambios.";
        QTest::newRow("carpeta") << true << "es de sólo lectura: su carpeta '%1' no permite escribir.";
    }
    void baseDeSoloLectura() {
        QFETCH(bool, carpeta);
        QFETCH(QString, causa);
        CarpetaPrueba c;
        const QByteArray antes = huella(c.rutaBase());
        // The message names the folder without its final slash.
        const QString dir = c.ruta().chopped(1);
        const QFile::Permissions leer = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        // Each row blocks one thing only: the file is read-only in a writable folder, or the file
        // is writable in a folder that isn't. SQLite needs the folder as well, for its journal.
        QFile::setPermissions(c.rutaBase(), carpeta ? leer | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : leer);
        const QFile::Permissions lectura = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(dir, carpeta ? lectura : lectura | QFile::WriteOwner | QFile::WriteOther);
        MensajesDePrueba mensajes;
        bool abrio = true;
        {
            OtroUsuario usuario(c.ruta());
            // The result is kept and checked later. A failed QVERIFY here would return before the
            // permissions of the folder are restored.
            abrio = Rutinas::IniciarSistema(c.ruta());
            Rutinas::CerrarConexion();
        }
        // Comes after the block, once usuario is gone, and before the first check that could end
        // the test.
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!abrio);
        QCOMPARE(mensajes.mostrados().size(), 1);
        QCOMPARE(mensajes.ultimo().titulo, QStringLiteral("Error de conexion"));
        const QString esperado = "Error No. 3027 - La base de datos '" + c.rutaBase() + "' " + causa.arg(dir);
        QCOMPARE(mensajes.ultimo().texto, esperado);
        QCOMPARE(huella(c.rutaBase()), antes);
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
    }

    // Una base de las primeras compilaciones se reconstruye sin la intercalación guardada: todas
    // las filas quedan, y el cliente sqlite3 la puede controlar y modificar.
    void reconstruyeLaBaseConIntercalacionGuardada() {
        CarpetaPrueba c(false);
        baseConIntercalacion(c);
        // Confirms the starting point: SQLite alone can't check this base because its definitions
        // name a collation that only the program registers.
        QVERIFY(conSqliteSolo(c.rutaBase(), "PRAGMA integrity_check").contains("no such collation sequence: ESPANOL"));
        const QStringList antes = volcado(c.rutaBase());
        // The counter stands at 3 although only two branches are left.
        QVERIFY(antes.contains("sqlite_sequence: EMPRESAS_SUCURSALES|3"));

        MensajesDePrueba mensajes;
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(mensajes.mostrados().isEmpty());
        QCOMPARE(conIntercalacion(gConexion), 0);
        // el acuerdo nulo ya se arregló, es lo único que cambió
        QStringList esperado = antes;
        // The pattern is tied to the end of the line, so only a NULL in the last column becomes 0:
        // a line ending in |0|<nulo> is expected to end in |0|0.
        for (QString& fila : esperado)
            if (fila.startsWith("DDJJ_EMPLEADOS:")) fila.replace(QRegularExpression("\\|<nulo>$"), "|0");
        // Rowids and counters are part of the dump, so the rebuild has to keep them as well as the
        // data.
        QCOMPARE(volcado(gConexion), esperado);
        // The program lets go of the base before bare SQLite checks and changes it.
        Rutinas::CerrarConexion();

        QCOMPARE(conSqliteSolo(c.rutaBase(), "PRAGMA integrity_check"), QStringLiteral("ok"));
        // filas escritas por el cliente sqlite3 las lee el programa como cualquier otra
        QCOMPARE(conSqliteSolo(c.rutaBase(), "INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('30-00000000-7', 'ÑANDÚ DEL SUR'); "
                                             "UPDATE EMPRESAS SET Razon = 'Ábaco S.A.' WHERE CUIT = '20-12345678-6'"),
                 QString());
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        const auto razones = ConsultasBuscadores::Empresas("__-________-_", QString());
        QStringList r;
        for (const auto& f : razones) r << f[1];
        // Ñ sorts after N and before P, and the accent of Ábaco doesn't move it. A comparison by
        // bytes would put Peña first and the other two after it.
        QCOMPARE(r, QStringList({"Ábaco S.A.", "ÑANDÚ DEL SUR", "Peña Hnos."}));
        // el ID borrado no vuelve a darse
        gConexion.ejecutar("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal) VALUES ('30-71234567-1', '9')");
        // Without the kept counter the new ID would be 3, one more than the highest row left, and
        // would reuse that of the deleted branch.
        QCOMPARE(gConexion.ultimoId(), 4LL);
    }

    // Si la reconstrucción no puede terminar, la base queda como estaba y el programa arranca.
    void reconstruccionFallidaDejaLaBase() {
        CarpetaPrueba c(false);
        baseConIntercalacion(c);
        // un nombre ocupado hace fallar la última tabla, con las anteriores ya rehechas
        c.preparar({"CREATE TABLE Familiar_sin_intercalacion (x)"});
        const QStringList antes = volcado(c.rutaBase());
        Conexion k;
        k.abrir(c.rutaBase());
        const int guardadas = conIntercalacion(k);
        // Closed by hand, so that no second connection is on the base while the system starts and
        // tries the rebuild.
        k.cerrar();
        // Makes sure that there was something to rebuild. Otherwise the equality below could
        // compare zero with zero.
        QVERIFY(guardadas > 10);
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        // The same count as before means that the tables already rebuilt went back to their old
        // definition along with the failed one.
        QCOMPARE(conIntercalacion(gConexion), guardadas);
        // The repair of NULL agreements doesn't depend on the rebuild, so that change is expected
        // here too.
        QStringList esperado = antes;
        for (QString& fila : esperado)
            if (fila.startsWith("DDJJ_EMPLEADOS:")) fila.replace(QRegularExpression("\\|<nulo>$"), "|0");
        QCOMPARE(volcado(gConexion), esperado);
    }

    // El arreglo de los acuerdos nulos corre en cada arranque sin recorrer la tabla.
    void acuerdosNulosPorIndice() {
        CarpetaPrueba c;
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        for (const char* columna : {"Acuerdo", "Acuerdo2"}) {
            QString plan;
            // EXPLAIN QUERY PLAN describes the UPDATE without running it. The description is the
            // last column of each row.
            for (const auto& f : gConexion.consultar(QStringLiteral("EXPLAIN QUERY PLAN UPDATE DDJJ_Empleados SET %1 = 0 "
                                                                    "WHERE %1 IS NULL").arg(columna)).filas())
                plan += f.last().toString() + u';';
            // The index name carries the column in capitals: Acuerdo2 must use
            // DDJJ_EMPLEADOS_ACUERDO2_NULO. If the condition and the index stopped matching, the
            // plan would show a scan of the table.
            QVERIFY2(plan.contains(QStringLiteral("USING INDEX DDJJ_EMPLEADOS_%1_NULO").arg(QString::fromLatin1(columna).toUpper())),
                     qPrintable(plan));
        }
    }

    // Terminar el proceso con la conexión todavía abierta no lo hace caer.
    void salidaConLaConexionAbierta() {
        CarpetaPrueba c;
        QProcess p;
        // It takes another process, because a crash during exit can't be seen from inside the one
        // that is ending.
        p.start(QStringLiteral(CASTROVEL_COPIA_PRUEBA), {c.ruta(), "salir"});
        QVERIFY(p.waitForFinished(30000));
        // A crash gives CrashExit and not a code, so both are checked. The helper returns 2 if the
        // base didn't open and 3 for wrong arguments.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // The process ended without closing the connection, and even so neither a lock file nor a
        // journal stays beside the base.
        QCOMPARE(archivos(c.ruta()), (QStringList{"Copias", "DBTavro.mdb"}));
    }

    void reaperturaUsaConexionNueva() {
        CarpetaPrueba c;
        c.abrir();
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES ('999', 'Prueba')");
        Rutinas::CerrarConexion();
        // A query on the closed connection throws; it doesn't reopen the base by itself.
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, gConexion.valor("SELECT 1"));
        Rutinas::AbrirConexion();
        QCOMPARE(gConexion.valor("SELECT Nombre FROM RUBROS WHERE Codigo = '999'").toString(), QStringLiteral("Prueba"));
        // cerrada, la base es un solo archivo: no queda diario al lado
        Rutinas::CerrarConexion();
        // These are SQLite's side files. With one of them pending, copying only the .mdb could
        // miss changes, so a closed base must not have any.
        QVERIFY(!QFile::exists(c.rutaBase() + "-journal"));
        QVERIFY(!QFile::exists(c.rutaBase() + "-wal"));
    }

    void textoVacioNoEsNull() {
        CarpetaPrueba c;
        c.abrir();
        // A null QString is stored as an empty text, and only an empty QVariant becomes NULL. Code
        // that means NULL has to pass the latter.
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES (?, ?)", {QString(), QVariant()});
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RUBROS WHERE Codigo = '' AND Nombre IS NULL").toInt(), 1);
    }

    void transaccionDeshecha() {
        CarpetaPrueba c;
        c.abrir();
        try {
            // The exception leaves this block before confirmar, and the guard then undoes the
            // first INSERT, which had worked on its own.
            TransaccionGuardia t(gConexion);
            gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES ('998', 'X')");
            gConexion.ejecutar("INSERT INTO TABLA_QUE_NO_EXISTE VALUES (1)");
            t.confirmar();
            // Reached only if the missing table raised no error.
            QFAIL("debía fallar");
        } catch (const ErrorSistema& e) {
            QVERIFY(e.numero() != 0);
            QVERIFY(!e.descripcion().isEmpty());
        }
        // Runs after the guard is gone, and also shows that the connection is usable after the
        // rollback.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RUBROS WHERE Codigo = '998'").toInt(), 0);
    }

    void textosComoLaBaseOriginal() {
        CarpetaPrueba c;
        c.abrir();
        const QStringList nombres{"oso", "Ñandú SA", "nube", "Ábaco", "zeta", "NUBE", "Peña", "Pena"};
        for (const QString& n : nombres)
            gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('x', ?)", {n});
        QStringList orden;
        for (const auto& f : gConexion.consultar("SELECT Razon FROM EMPRESAS ORDER BY Razon COLLATE ESPANOL, rowid").filas())
            orden << f[0].toString();
        // nube and NUBE are equal for the collation, so rowid decides and the one inserted first
        // leads. Pena was inserted after Peña and still goes first, since n comes before ñ.
        QCOMPARE(orden, QStringList({"Ábaco", "nube", "NUBE", "Ñandú SA", "oso", "Pena", "Peña", "zeta"}));
        // sin distinguir mayúsculas ni acentos, pero la ñ no es n
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {"%ABA%"}).toInt(), 1);
        // Finds Ñandú, where only the case differs. If ñ matched n, the next search would find
        // Peña as well as Pena and return 2.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {"%ñan%"}).toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {"%pen%"}).toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon = ? COLLATE ESPANOL", {"abaco"}).toInt(), 1);
        // The same comparison on a delivered table: d.n.i. finds D.N.I.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM Documentos WHERE Nombre = ? COLLATE ESPANOL", {"d.n.i."}).toInt(), 1);
        // sin la intercalación en la sentencia se compara tal cual: la base no guarda ninguna
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon = ?", {"abaco"}).toInt(), 0);
        // un apóstrofo es un carácter más
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('y', ?)", {"O'Brien"});
        QCOMPARE(gConexion.valor("SELECT CUIT FROM EMPRESAS WHERE Razon LIKE ?", {"%o'b%"}).toString(), QStringLiteral("y"));
    }

    void baseEntregadaCompleta() {
        CarpetaPrueba c;
        c.abrir();
        QCOMPARE(version(), QStringLiteral("2.0"));
        // Queries read PARAMETROS without a condition, so it must hold exactly one row.
        QCOMPARE(gConexion.valor("SELECT count(*) FROM PARAMETROS").toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT Indice FROM PARAMETROS").toInt(), 0);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM Provincias").toInt(), 24);
        QCOMPARE(gConexion.valor("SELECT Nombre FROM Documentos WHERE Codigo = 1").toString(), QStringLiteral("D.N.I."));
        QCOMPARE(gConexion.valor("SELECT count(*) FROM Provincias WHERE Codigo = 1").toInt(), 1);
        // The codes of these three tables must fit in one digit, and those of the next two in two.
        for (const char* t : {"Documentos", "EstadoCivil", "Familiar"})
            QVERIFY(gConexion.valor(QStringLiteral("SELECT max(Codigo) FROM %1").arg(t)).toInt() <= 9);
        for (const char* t : {"Provincias", "Categorias"})
            QVERIFY(gConexion.valor(QStringLiteral("SELECT max(Codigo) FROM %1").arg(t)).toInt() <= 99);
        for (const char* t : {"RUBROS", "Provincias", "Documentos", "Categorias", "EstadoCivil", "Familiar"}) {
            // Numeric columns left out of an INSERT take 0, as shown below, so no table may use 0
            // as a real code. The quoted form covers codes stored as text.
            QVERIFY(gConexion.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE Codigo = 0 OR Codigo = '0'").arg(t)).toInt() == 0);
            // Equal counts mean no repeated names. A NULL name would fail too, because
            // count(DISTINCT) ignores it.
            QCOMPARE(gConexion.valor(QStringLiteral("SELECT count(DISTINCT Nombre) FROM %1").arg(t)).toInt(),
                     gConexion.valor(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt());
        }
        // columnas numéricas que algunos escritores omiten toman 0
        gConexion.ejecutar("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil) VALUES ('a', '2008-05-01', 0, 'b')");
        const Registros r = gConexion.consultar("SELECT Numero, EstCivil, Categoria, Sucursal, Familiares, Sexo, Nacio FROM DDJJ_EMPLEADOS");
        for (const char* col : {"Numero", "EstCivil", "Categoria", "Sucursal", "Familiares"})
            QCOMPARE(r.valor(col).toInt(), 0);
        // These two have no default, so leaving them out stays visible as NULL and doesn't become
        // 0.
        QVERIFY(r.esNulo("Sexo"));
        QVERIFY(r.esNulo("Nacio"));
        // el cliente sqlite3, sin nada del programa, la controla entera
        QCOMPARE(conIntercalacion(gConexion), 0);
        QCOMPARE(conSqliteSolo(c.rutaBase(), "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
};

// No test here opens a window, so a QCoreApplication is enough and the program runs without a
// display.
QTEST_GUILESS_MAIN(PruebaArranque)
#include "PruebaArranque.moc"
