// Núcleo de la copia de seguridad, la recuperación y la compactación: archivos, controles del
// origen, datos de la última copia y la base que queda después de cada operación.

#include "Entorno.h"
#include "OtroUsuario.h"
#include "data/BloqueoBase.h"
#include "data/Compactacion.h"
#include "data/Conexion.h"
#include "data/CopiaSeguridad.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace CopiaSeguridad;

namespace {

// Hashes the whole file, read into memory. A file that can't be opened gives an empty array, so
// two readings of a missing file compare equal; the "sin base" row of
// compactacionFallidaDejaLaBase relies on that.
QByteArray huella(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Creates the parent folder if needed and truncates whatever was there. A failed QVERIFY returns
// from this helper only: the failure is recorded but the calling test goes on.
void escribir(const QString& ruta, const QByteArray& contenido) {
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

// Archivos sueltos de la carpeta (sin subcarpetas).
QStringList archivos(const QString& carpeta) {
    // Hidden files are listed too, so a working file whose name starts with a dot would also break
    // the exact comparisons made by the tests. Sorting by name lets the result be compared with a
    // literal list.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Una base del sistema en `ruta` que se distingue por la razón social de una empresa.
void baseConEmpresa(const QString& ruta, const QString& razon) {
    QDir().mkpath(QFileInfo(ruta).path());
    // QFile::copy refuses to overwrite, so any base already at this path has to go first.
    QFile::remove(ruta);
    QVERIFY(QFile::copy(CarpetaPrueba::plantilla(), ruta));
    // QFile::copy carries over the permissions of the template; the owner needs write access for
    // the INSERT that follows.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    Conexion c;
    c.abrir(ruta);
    c.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('20-12345678-6', ?)", {razon});
    c.cerrar();
}

// Opens its own connection and takes the value from the first row, with no WHERE or ORDER BY, so
// it only tells bases apart while they hold a single company.
QString razonEn(const QString& ruta) {
    Conexion c;
    c.abrir(ruta);
    return c.valor("SELECT Razon FROM EMPRESAS").toString();
}

// Filas de las tablas del sistema, para comparar una base antes y después.
QStringList volcado(Conexion& c) {
    QStringList v;
    // Ordering tables by name and rows by rowid makes the dump depend on content and not on how
    // pages are laid out, so it can be compared across a copy or a compaction. Ordering by rowid
    // also means a WITHOUT ROWID table would make this query fail.
    const Registros tablas = c.consultar("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (const auto& t : tablas.filas()) {
        const QString tabla = t[0].toString();
        for (const auto& fila : c.consultar("SELECT * FROM \"" + tabla + "\" ORDER BY rowid").filas()) {
            QStringList celdas;
            // Nulls get their own mark so that a NULL turned into an empty string shows up as a
            // difference: a row with 'A', NULL and '' in EMPRESAS gives "EMPRESAS: A|<nulo>|".
            for (const QVariant& x : fila) celdas << (x.isNull() ? QStringLiteral("<nulo>") : x.toString());
            v << tabla + ": " + celdas.join(u'|');
        }
    }
    return v;
}

// Otra copia del programa en marcha sobre la carpeta (otro proceso), hasta que se destruye.
class OtraCopia {
public:
    // Waits up to 30 seconds for the child's first output, which must begin with "listo". If it
    // doesn't start, stays silent or says something else, lista() is false, and the test must
    // check that before relying on the other process.
    explicit OtraCopia(const QString& carpeta) {
        m_p.start(QStringLiteral(CASTROVEL_COPIA_PRUEBA), {carpeta, "esperar"});
        m_lista = m_p.waitForReadyRead(30000) && m_p.readAll().startsWith("listo");
    }
    // Closes the child's standard input and waits for it to end, so that the lines after the
    // enclosing block run with that process gone.
    ~OtraCopia() {
        m_p.closeWriteChannel();
        m_p.waitForFinished(30000);
    }
    bool lista() const { return m_lista; }

private:
    QProcess m_p;
    bool m_lista = false;
};

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot with the same name plus
// "_data" exists. Tests build their own CarpetaPrueba, but gConexion, gRutaSistema, the program's
// lock and the failure hook are global, which is why init and cleanup surround each run.
class PruebaCopiaSeguridad : public QObject {
    Q_OBJECT
private slots:
    void init() { Rutinas::LimpiarEstadoCompartido(); }
    // Runs after each test or data row, even a failed one. Removing the failure hook here matters
    // because some hooks capture locals of the test by reference and must not be called in a later
    // one.
    void cleanup() {
        Rutinas::CerrarConexion();
        FijarFalla({});
        FijarReloj({});
    }

    void carpetaYDatosDeLaCopia() {
        CarpetaPrueba c;
        c.abrir();
        // The seconds are there to be dropped: 17:42:37 gives the folder "20090315_1742", so two
        // copies within the same minute share a folder. The second date, 2010-01-02 03:04, checks
        // the zero padding.
        const QDateTime momento(QDate(2009, 3, 15), QTime(17, 42, 37));
        const QString carpeta = CarpetaDeCopia(gRutaSistema, momento);
        QCOMPARE(carpeta, c.ruta() + "Copias/20090315_1742");
        QCOMPARE(ArchivoDeCopia(carpeta), c.ruta() + "Copias/20090315_1742/DBTavro.mdb");
        QCOMPARE(CarpetaDeCopia(gRutaSistema, QDateTime(QDate(2010, 1, 2), QTime(3, 4))), c.ruta() + "Copias/20100102_0304");

        QVERIFY(!LeerUltimaCopia().existe());
        QCOMPARE(TextoUltimaCopia(LeerUltimaCopia()), QString());

        // The date is stored as 2009-03-15 but shown as 15/03/09, so both forms are checked: the
        // columns read directly and the text built from LeerUltimaCopia.
        RegistrarCopia(ArchivoDeCopia(carpeta), momento);
        const Registros r = gConexion.consultar("SELECT Bak_Carpeta, Bak_Fecha, Bak_Hora FROM PARAMETROS");
        QCOMPARE(r.texto("Bak_Carpeta"), ArchivoDeCopia(carpeta));
        QCOMPARE(r.texto("Bak_Fecha"), QStringLiteral("2009-03-15"));
        QCOMPARE(r.texto("Bak_Hora"), QStringLiteral("17:42"));
        QCOMPARE(TextoUltimaCopia(LeerUltimaCopia()),
                 "'" + ArchivoDeCopia(carpeta) + "'  -  Fecha: 15/03/09  -  Hora: 17:42");
    }

    void controlesDelOrigen_data() {
        QTest::addColumn<QString>("origen");
        QTest::addColumn<int>("rechazo");
        // None of these paths has to exist: the verdict is expected from the text of the path
        // alone.
        const QString base = "/prog/DBTavro.mdb";
        QTest::newRow("vacío") << QString() << int(Rechazo::SinOrigen);
        QTest::newRow("la misma base") << base << int(Rechazo::SobreSiMisma);
        // The file name is compared with case, in both the base name and the extension, as this
        // row and the next one require.
        QTest::newRow("minúsculas") << "/otra/dbtavro.mdb" << int(Rechazo::NoCorresponde);
        QTest::newRow("extensión en mayúsculas") << "/otra/DBTavro.MDB" << int(Rechazo::NoCorresponde);
        // "MiDBTavro.mdb" ends in "DBTavro.mdb", so a plain check of the ending would let it
        // through; the whole name after the separator must match. The next row has the right name
        // but no folder, and is rejected as well.
        QTest::newRow("otro nombre") << "/otra/MiDBTavro.mdb" << int(Rechazo::NoCorresponde);
        QTest::newRow("sin carpeta") << "DBTavro.mdb" << int(Rechazo::NoCorresponde);
        QTest::newRow("una copia") << "/prog/Copias/20090315_1742/DBTavro.mdb" << int(Rechazo::Ninguno);
        QTest::newRow("separador nativo") << QDir::toNativeSeparators("/otra/DBTavro.mdb") << int(Rechazo::Ninguno);
    }
    void controlesDelOrigen() {
        QFETCH(QString, origen);
        QFETCH(int, rechazo);
        QCOMPARE(int(ControlarOrigen(origen, "/prog/DBTavro.mdb")), rechazo);
    }

    void copiaReemplazaSinDejarArchivosDeTrabajo() {
        CarpetaPrueba c;
        const QString destino = c.ruta() + "Copias/20090315_1742/DBTavro.mdb";
        CrearCarpeta(c.ruta() + "Copias/20090315_1742");
        CrearCarpeta(c.ruta() + "Copias/20090315_1742"); // existente no es error
        // Puts different content at the destination so that the matching hashes prove a
        // replacement. The listing after it proves that no working file stays beside the copy.
        escribir(destino, "copia anterior");
        CopiarArchivo(c.rutaBase(), destino);
        QCOMPARE(huella(destino), huella(c.rutaBase()));
        QCOMPARE(archivos(c.ruta() + "Copias/20090315_1742"), QStringList{"DBTavro.mdb"});
    }

    void copiaFallidaDejaElDestinoComoEstaba_data() {
        QTest::addColumn<int>("errorSistema");
        QTest::addColumn<int>("numero");
        QTest::newRow("permiso") << int(std::errc::permission_denied) << ErrorSistema::PermisoDenegado;
        QTest::newRow("disco lleno") << int(std::errc::no_space_on_device) << ErrorSistema::Archivo;
    }
    void copiaFallidaDejaElDestinoComoEstaba() {
        QFETCH(int, errorSistema);
        QFETCH(int, numero);
        CarpetaPrueba c;
        const QString destino = c.ruta() + "Copias/x/DBTavro.mdb";
        escribir(destino, "copia anterior");
        // Only the replacing step fails; the other operations get an empty error code. The failure
        // therefore arrives late, when a working file may already exist, and the test demands both
        // the old content intact and nothing else in the folder.
        FijarFalla([&](Operacion op, const QString&) {
            return op == Operacion::Reemplazar ? std::error_code(errorSistema, std::generic_category()) : std::error_code();
        });
        try {
            CopiarArchivo(c.rutaBase(), destino);
            // QFAIL returns from the test and doesn't throw, so the catch below can't mistake it
            // for the expected error.
            QFAIL("la copia no falló");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.numero(), numero);
            // el permiso nombra la carpeta donde no se puede escribir
            const QString nombrado = numero == ErrorSistema::PermisoDenegado
                                         ? "no se puede escribir en la carpeta '" + c.ruta() + "Copias/x'"
                                         : destino;
            QVERIFY2(e.descripcion().contains(nombrado), qPrintable(e.descripcion()));
        }
        QCOMPARE(huella(destino), QCryptographicHash::hash("copia anterior", QCryptographicHash::Sha256));
        QCOMPARE(archivos(c.ruta() + "Copias/x"), QStringList{"DBTavro.mdb"});
    }

    // Una carpeta donde no se puede escribir: el error lo dice y nombra la carpeta.
    void copiaEnCarpetaDeSoloLectura() {
        CarpetaPrueba c;
        const QString carpeta = c.ruta() + "Copias/20090315_1742";
        CrearCarpeta(carpeta);
        // Write is closed to everybody while reading and entering stay open to owner and others.
        // The refusal then comes from writing in the folder and not from being unable to reach it;
        // the base is made readable to others for the same reason.
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(c.rutaBase(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        // Both routes, CopiarArchivo and CopiarBase, must report the same number and the same
        // text, although they reach the file in different ways.
        for (const bool enLinea : {false, true}) {
            OtroUsuario usuario(c.ruta());
            try {
                if (enLinea)
                    CopiarBase(c.rutaBase(), carpeta + "/DBTavro.mdb");
                else
                    CopiarArchivo(c.rutaBase(), carpeta + "/DBTavro.mdb");
                QFAIL("la copia no falló");
            } catch (const ErrorSistema& e) {
                QVERIFY2(e.numero() == ErrorSistema::PermisoDenegado, qPrintable(e.texto()));
                QCOMPARE(e.descripcion(), "Permiso denegado: no se puede escribir en la carpeta '" + carpeta + "'");
            }
        }
        QCOMPARE(archivos(carpeta), QStringList{});
        QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Besides the error number, checks that a missing source doesn't leave an empty destination
    // behind.
    void origenQueNoExiste() {
        CarpetaPrueba c;
        try {
            CopiarArchivo(c.ruta() + "no/DBTavro.mdb", c.ruta() + "DBTavro2.mdb");
            QFAIL("la copia no falló");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.numero(), ErrorSistema::ArchivoNoEncontrado);
        }
        QVERIFY(!QFile::exists(c.ruta() + "DBTavro2.mdb"));
    }

    void restaurarPoneElOrigenYGuardaLaActual() {
        CarpetaPrueba c;
        baseConEmpresa(c.rutaBase(), "LA ACTUAL");
        const QString origen = c.ruta() + "otra/DBTavro.mdb";
        baseConEmpresa(origen, "LA COPIA");
        // If the restored base kept the permissions of its source, the program could no longer
        // write to it; the WriteOwner check further down covers this.
        QFile::setPermissions(origen, QFile::ReadOwner); // p. ej. desde un disco de sólo lectura

        BloqueoBase propio(c.rutaBase());
        // Restaurar gets a lock that is already shared and must hand it back in the same state.
        // Further down, the second recovery starts from a free lock and must leave it free.
        propio.compartir();
        Restaurar(origen, c.rutaBase(), propio);
        QCOMPARE(propio.estado(), BloqueoBase::Estado::Compartido);
        // The lock file lives in the same folder as the base, so it has to be released before the
        // folder listing is compared.
        propio.soltar();
        QCOMPARE(razonEn(c.rutaBase()), QStringLiteral("LA COPIA"));
        QCOMPARE(razonEn(c.ruta() + "DBTavro_Bak.mdb"), QStringLiteral("LA ACTUAL"));
        QVERIFY(QFileInfo(c.rutaBase()).permissions() & QFile::WriteOwner);
        QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.mdb", "DBTavro_Bak.mdb"}));

        // la segunda recuperación reemplaza la copia de resguardo por la base de ese momento
        const QString otro = c.ruta() + "tercera/DBTavro.mdb";
        baseConEmpresa(otro, "LA TERCERA");
        BloqueoBase libre(c.rutaBase()); // sin el compartido: queda libre después
        Restaurar(otro, c.rutaBase(), libre);
        QCOMPARE(libre.estado(), BloqueoBase::Estado::Libre);
        QCOMPARE(razonEn(c.rutaBase()), QStringLiteral("LA TERCERA"));
        QCOMPARE(razonEn(c.ruta() + "DBTavro_Bak.mdb"), QStringLiteral("LA COPIA"));
        QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.mdb", "DBTavro_Bak.mdb"}));
    }

    void restaurarRechazaLoQueNoEsBaseDelSistema_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<bool>("sqlite");
        QTest::addColumn<int>("numero");
        // The text is far longer than a database header, so it fails when SQLite reads it, with
        // SQLite's own code 26 (SQLITE_NOTADB).
        QTest::newRow("texto") << QByteArray("esto no es una base de datos, es un texto cualquiera\n").repeated(200) << false << 26;
        // SQLite accepts a file of zero bytes as a database with no tables, so this case isn't
        // caught as unreadable; it is rejected for not being a base of the system, like the AGENDA
        // one.
        QTest::newRow("vacío") << QByteArray() << false << ErrorSistema::BaseAjena;
        QTest::newRow("otra base") << QByteArray() << true << ErrorSistema::BaseAjena;
    }
    void restaurarRechazaLoQueNoEsBaseDelSistema() {
        QFETCH(QByteArray, contenido);
        QFETCH(bool, sqlite);
        QFETCH(int, numero);
        CarpetaPrueba c;
        const QByteArray antes = huella(c.rutaBase());
        const QString origen = c.ruta() + "otra/DBTavro.mdb";
        if (sqlite) {
            QDir().mkpath(c.ruta() + "otra");
            Conexion k;
            k.abrir(origen, true);
            k.ejecutar("CREATE TABLE AGENDA (Nombre TEXT)");
            k.cerrar();
        } else {
            escribir(origen, contenido);
        }
        BloqueoBase propio(c.rutaBase());
        try {
            Restaurar(origen, c.rutaBase(), propio);
            QFAIL("la recuperación no falló");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.numero(), numero);
            QVERIFY2(e.descripcion().contains("El archivo '" + origen + "' no es una Base de Datos del Sistema"),
                     qPrintable(e.descripcion()));
        }
        // The rejection must come before anything in the folder is touched: same bytes in the
        // base, no DBTavro_Bak.mdb, no working file and no lock file.
        QCOMPARE(huella(c.rutaBase()), antes);
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
    }

    void restaurarFallidaDejaLaBaseComoEstaba_data() {
        QTest::addColumn<bool>("origenBorrado");
        QTest::addColumn<int>("numero");
        QTest::newRow("origen que desapareció") << true << ErrorSistema::ArchivoNoEncontrado;
        QTest::newRow("reemplazo rechazado") << false << ErrorSistema::PermisoDenegado;
    }
    void restaurarFallidaDejaLaBaseComoEstaba() {
        QFETCH(bool, origenBorrado);
        QFETCH(int, numero);
        CarpetaPrueba c;
        baseConEmpresa(c.rutaBase(), "LA ACTUAL");
        const QByteArray antes = huella(c.rutaBase());
        const QString origen = c.ruta() + "otra/DBTavro.mdb";
        baseConEmpresa(origen, "LA COPIA");
        if (origenBorrado) QVERIFY(QFile::remove(origen));
        const QString base = c.rutaBase();
        // Fails only when the path being replaced is the base itself, so a replacement of another
        // file, such as the backup, isn't stopped. In the row with the deleted source the hook is
        // also set, but the missing file must be reported instead.
        FijarFalla([&](Operacion op, const QString& r) {
            return op == Operacion::Reemplazar && r == base ? std::make_error_code(std::errc::permission_denied)
                                                            : std::error_code();
        });
        BloqueoBase propio(c.rutaBase());
        try {
            Restaurar(origen, c.rutaBase(), propio);
            QFAIL("la recuperación no falló");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.numero(), numero);
        }
        QCOMPARE(huella(c.rutaBase()), antes);
        QCOMPARE(razonEn(c.rutaBase()), QStringLiteral("LA ACTUAL"));
        QVERIFY(!QFile::exists(c.ruta() + "DBTavroRecuperada.mdb"));
    }

    // Una copia tomada mientras otra conexión tiene una grabación a medias (ya escrita en parte
    // en el archivo) es la base confirmada, nunca un pedazo de lo que después se deshizo.
    void copiaDuranteUnaGrabacionAMedias() {
        CarpetaPrueba c;
        baseConEmpresa(c.rutaBase(), "CONFIRMADA");
        // The dump is taken in a lambda called on the spot, so its connection goes out of scope
        // before the file is hashed and before the other thread starts writing.
        const QStringList confirmada = [&] {
            Conexion k;
            k.abrir(c.rutaBase());
            return volcado(k);
        }();
        const QByteArray archivoConfirmado = huella(c.rutaBase());
        std::atomic<bool> escrita{false};
        std::thread otra([&] {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(c.rutaBase()).constData(), &db);
            // con poca memoria SQLite vuelca al archivo antes de confirmar
            sqlite3_exec(db, "PRAGMA cache_size = 8; BEGIN", nullptr, nullptr, nullptr);
            // Each row carries 600 hexadecimal characters, so 2000 rows come to about 1.2 MB.
            // Eight pages can't hold that even at SQLite's largest page size (8 x 64 KiB = 512
            // KiB), which forces unconfirmed pages into the file.
            for (int i = 0; i < 2000; ++i)
                sqlite3_exec(db, "INSERT INTO EMPRESAS (CUIT, Razon, Calle) VALUES ('x', 'A MEDIAS', hex(randomblob(300)))",
                             nullptr, nullptr, nullptr);
            escrita = true;
            // Keeps the transaction open for a while after raising the flag, so that CopiarBase
            // starts with the write still pending; the ROLLBACK then undoes it.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        while (!escrita) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // el archivo ya no es el confirmado: copiarlo tal cual daría la grabación a medias
        const bool archivoCambiado = huella(c.rutaBase()) != archivoConfirmado;
        const QString copia = c.ruta() + "Copias/x/DBTavro.mdb";
        CrearCarpeta(c.ruta() + "Copias/x");
        CopiarBase(c.rutaBase(), copia);
        // The thread is joined before the next check because a failed QVERIFY returns at once, and
        // destroying a std::thread that is still joinable ends the whole process. That is why
        // archivoCambiado is measured earlier but verified only here.
        otra.join();
        QVERIFY(archivoCambiado);
        Conexion k;
        k.abrir(copia);
        QCOMPARE(k.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // A sound file isn't enough: the content must also equal the dump taken before the write,
        // with no 'A MEDIAS' row in it.
        QCOMPARE(volcado(k), confirmada);
        QCOMPARE(archivos(c.ruta() + "Copias/x"), QStringList{"DBTavro.mdb"});
    }

    // Dos copias del programa sobre la misma base: cada una la comparte; ninguna la toma sola
    // mientras la otra la tiene, y el archivo de bloqueo se va con la última.
    void bloqueoEntreCopias() {
        CarpetaPrueba c;
        BloqueoBase una(c.rutaBase()), otra(c.rutaBase());
        QCOMPARE(una.archivo(), c.ruta() + "DBTavro.ldb");
        una.compartir();
        otra.compartir();
        // A failed attempt to take the base alone must not cost the shared hold it started from.
        // Exclusividad makes the same attempt but reports the refusal by throwing.
        QVERIFY(!una.excluir());
        QCOMPARE(una.estado(), BloqueoBase::Estado::Compartido);
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, BloqueoBase::Exclusividad{una});
        otra.soltar();
        QVERIFY(QFile::exists(una.archivo()));
        {
            // Exclusivity lasts as long as this object: when the block closes, the lock goes back
            // to Compartido, as checked right after it. The object needs a name, since a temporary
            // would give the base up at the end of its own statement.
            const BloqueoBase::Exclusividad sola(una);
            QCOMPARE(una.estado(), BloqueoBase::Estado::Exclusivo);
            // una copia que arranca mientras tanto espera y no entra
            try {
                // The argument limits the wait, so the refusal arrives soon instead of after the
                // default wait.
                otra.compartir(100);
                QFAIL("entró con la base tomada");
            } catch (const ErrorSistema& e) {
                QCOMPARE(e.numero(), ErrorSistema::BaseEnUso);
            }
        }
        QCOMPARE(una.estado(), BloqueoBase::Estado::Compartido);
        otra.compartir();
        otra.soltar();
        una.soltar();
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
    }

    // Con otra copia del programa en marcha (otro proceso) no se recupera ni se compacta:
    // seguiría grabando en el archivo reemplazado. Sola, sí.
    void otraCopiaEnMarchaImpideReemplazarLaBase() {
        CarpetaPrueba c;
        baseConEmpresa(c.rutaBase(), "LA ACTUAL");
        const QString origen = c.ruta() + "otra/DBTavro.mdb";
        baseConEmpresa(origen, "LA COPIA");
        c.abrir(); // esta copia, como el programa
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        // Closes the connection but not the program's lock, which stays shared; that is the state
        // in which recovery and compaction are called here. The hash is taken after closing.
        Rutinas::CerrarConexion();
        const QByteArray antes = huella(c.rutaBase());
        {
            OtraCopia otra(c.ruta());
            QVERIFY(otra.lista());
            try {
                Restaurar(origen, c.rutaBase(), Rutinas::BloqueoPrograma());
                QFAIL("recuperó con otra copia en marcha");
            } catch (const ErrorSistema& e) {
                QCOMPARE(e.numero(), ErrorSistema::BaseEnUso);
            }
            MensajesDePrueba mensajes;
            // Unlike Restaurar, which throws, CompactarBase tells the user through a message and
            // returns, so the refusal is read from the captured messages.
            Compactacion::CompactarBase();
            QCOMPARE(mensajes.textos(),
                     QStringList{"No se puede compactar la Base de Datos porque otra copia del Sistema la está usando."});
            QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Normal);
            QCOMPARE(huella(c.rutaBase()), antes);
            QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.ldb", "DBTavro.mdb"}));
        }
        // The other process has ended with the block, and the two refusals have left this
        // program's lock shared, so the same calls now go through.
        QCOMPARE(Rutinas::BloqueoPrograma().estado(), BloqueoBase::Estado::Compartido);
        Restaurar(origen, c.rutaBase(), Rutinas::BloqueoPrograma());
        QCOMPARE(razonEn(c.rutaBase()), QStringLiteral("LA COPIA"));
        MensajesDePrueba mensajes;
        Compactacion::CompactarBase();
        QCOMPARE(mensajes.textos(), QStringList{"LA BASE HA SIDO COMPACTADA Y REPARADA CON EXITO."});
        QCOMPARE(Rutinas::BloqueoPrograma().estado(), BloqueoBase::Estado::Compartido);
        Rutinas::BloqueoPrograma().soltar();
        // The backup file comes from the recovery; compacting adds nothing of its own to the
        // folder. The lock file is gone because the lock was released just before.
        QCOMPARE(archivos(c.ruta()), (QStringList{"DBTavro.mdb", "DBTavro_Bak.mdb"}));
    }

    void compactarConservaTodoYAchicaLaBase() {
        CarpetaPrueba c;
        {
            Conexion k;
            k.abrir(c.rutaBase());
            // un índice con la intercalación propia: compactar sin ella no se puede
            k.ejecutar("CREATE INDEX IX_Razon ON EMPRESAS (Razon COLLATE ESPANOL)");
            // One transaction for the 3000 inserts avoids a commit, with its disk write, for each
            // row.
            TransaccionGuardia t(k);
            for (int i = 0; i < 3000; ++i)
                k.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon, Calle) VALUES (?, ?, ?)",
                           {QStringLiteral("20-%1-6").arg(i, 8, 10, QChar('0')),
                            QStringLiteral("Ñandú %1 Peña").arg(i), QString(200, u'x')});
            t.confirmar();
            // Takes the eight digits back out of the CUIT: row 42 was stored as "20-00000042-6",
            // giving 42, a multiple of 3, so it stays, while 43 goes. 1000 of the 3000 rows
            // remain, and the freed pages stay in the file until it is compacted, which is why the
            // result can be required to be under half the size.
            k.ejecutar("DELETE FROM EMPRESAS WHERE CAST(substr(CUIT, 4, 8) AS INTEGER) % 3 <> 0");
        }
        Conexion k;
        k.abrir(c.rutaBase());
        const QStringList antes = volcado(k);
        k.cerrar();
        const qint64 tamanoAntes = QFileInfo(c.rutaBase()).size();

        // This test doesn't call c.abrir(), so the folder in which CompactarBase looks for the
        // base is set by hand.
        gRutaSistema = c.ruta();
        // A leftover with the name of the working file must neither stop the compaction nor
        // survive it.
        escribir(c.ruta() + "DBTavroTemporal.mdb", "un resto de otra compactación");
        MensajesDePrueba mensajes;
        Compactacion::CompactarBase();
        QCOMPARE(mensajes.textos(), QStringList{"LA BASE HA SIDO COMPACTADA Y REPARADA CON EXITO."});
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Exclamacion);

        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
        QVERIFY2(QFileInfo(c.rutaBase()).size() < tamanoAntes / 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(tamanoAntes).arg(QFileInfo(c.rutaBase()).size())));
        k.abrir(c.rutaBase());
        QCOMPARE(volcado(k), antes);
        // The dump covers only the rows of tables, so the survival of the index is checked
        // separately.
        QCOMPARE(k.valor("SELECT count(*) FROM sqlite_master WHERE name = 'IX_Razon'").toInt(), 1);
        QCOMPARE(k.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }

    void compactacionFallidaDejaLaBase_data() {
        QTest::addColumn<bool>("conBase");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("reemplazo rechazado") << true << "70 - Permiso denegado: no se puede escribir en la carpeta '%1'";
        QTest::newRow("sin base") << false << "14 - No se encuentra el archivo '%1/DBTavro.mdb'.";
    }
    void compactacionFallidaDejaLaBase() {
        QFETCH(bool, conBase);
        QFETCH(QString, mensaje);
        CarpetaPrueba c(conBase);
        const QByteArray antes = huella(c.rutaBase());
        gRutaSistema = c.ruta();
        FijarFalla([](Operacion op, const QString&) {
            return op == Operacion::Reemplazar ? std::make_error_code(std::errc::permission_denied) : std::error_code();
        });
        MensajesDePrueba mensajes;
        Compactacion::CompactarBase();
        // c.ruta() ends in a slash and the message names the folder without it: "/tmp/p/" is cut
        // to "/tmp/p", and the "sin base" text adds its own "/DBTavro.mdb".
        QCOMPARE(mensajes.textos(), QStringList{mensaje.arg(QDir::toNativeSeparators(c.ruta().chopped(1)))});
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Normal);
        QCOMPARE(huella(c.rutaBase()), antes);
        // Without a base the folder must stay empty: the failed attempt may not create one.
        QCOMPARE(archivos(c.ruta()), conBase ? QStringList{"DBTavro.mdb"} : QStringList{});
    }

    void mantenimientoVuelveAAbrirLaConexion() {
        CarpetaPrueba c;
        c.abrir();
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('20-12345678-6', 'ANTES')");
        MensajesDePrueba mensajes;
        Compactacion::Mantenimiento();
        QCOMPARE(mensajes.textos(), QStringList{"LA BASE HA SIDO COMPACTADA Y REPARADA CON EXITO."});
        QVERIFY(gConexion.abierta());
        // Writing after the maintenance and then counting both rows shows that the reopened
        // connection works on the compacted file. One still tied to the replaced file would leave
        // 'DESPUES' out of the base on disk.
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('20-87654321-1', 'DESPUES')");
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon IN ('ANTES', 'DESPUES')").toInt(), 2);
        Rutinas::CerrarConexion();
        QCOMPARE(archivos(c.ruta()), QStringList{"DBTavro.mdb"});
    }
};

QTEST_GUILESS_MAIN(PruebaCopiaSeguridad)
#include "PruebaCopiaSeguridad.moc"
