// La nómina de 20.000 empleados en sus ventanas: cada vuelta a llenar el buscador mientras se
// escribe (o se borra) el nombre y se eligen las opciones, y el paso al empleado siguiente o
// anterior (MostrarEmpleado con su sucursal y sus familiares), con el repintado. Al lado, en la
// misma vuelta: la consulta de ese filtro preparada y corrida a mano en SQLite (lo que costaría
// sólo volver a leer la nómina en cada tecla) y las tres lecturas de un paso hechas a mano.

#include "nomina.h"

#include "common/MsgBox.h"
#include "data/Espanol.h"
#include "data/Rutinas.h"
#include "platform/Formulario.h"
#include "roll/BuscarEmpleado.h"
#include "roll/Empleados.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Los mensajes (primer y último registro) no se muestran.
class SinMensajes : public ManejadorMensajes {
public:
    // Answers every prompt with No without opening a window, so a notice raised during the timed
    // steps can't block the run waiting for a click.
    Respuesta mostrar(const QString&, EstiloMsg, const QString&) override { return Respuesta::No; }
};

// Runs the callable once and returns elapsed milliseconds, from nanoseconds, so work of 250
// microseconds still reads as 0.25. Only what is inside the lambda counts; callers keep setup and
// teardown outside it.
double ms(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Takes the vector by value because sorting reorders it and callers reuse theirs. With an even
// count it gives the upper middle value: four samples yield the third smallest. An empty vector
// gives 0.
double mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double maximo(const QVector<double>& v) { return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Delivers the queued events first and then lets the event loop run, so updates requested by a
// click or a key are handled before the caller's clock stops.
void procesar() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Una tecla de verdad en el control con el foco: su KeyDown, KeyPress, KeyUp (que filtra) y el
// repintado de la grilla.
void teclear(QWidget* w, int tecla, const QString& texto) {
    // Both events can live on the stack: sendEvent delivers them synchronously and takes no
    // ownership. The handlers for press and release have therefore finished before procesar deals
    // with the pending repaint.
    QKeyEvent baja(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QKeyEvent sube(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &baja);
    QApplication::sendEvent(w, &sube);
    procesar();
}

// La consulta a mano: preparada una vez, enlazada y recorrida entera leyendo cada columna.
struct Cruda {
    // The statement belongs to this object from construction to destruction, so compilation is
    // paid once and left out of the times taken around correr.
    sqlite3_stmt* s = nullptr;
    Cruda(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db));
    }
    ~Cruda() { sqlite3_finalize(s); }
    qint64 correr(const QList<QByteArray>& textos) {
        sqlite3_reset(s);
        // SQLite numbers parameters from 1, hence i + 1. SQLITE_STATIC makes no copy, so the byte
        // arrays must outlive the stepping below; the caller's list does, as it lasts until correr
        // returns. The reset has to come first, because a statement in progress rejects new
        // bindings.
        for (int i = 0; i < textos.size(); ++i) sqlite3_bind_text(s, i + 1, textos[i].constData(), -1, SQLITE_STATIC);
        qint64 total = 0;
        // Asking for the byte length makes SQLite produce each value, converting numbers to text,
        // so the baseline pays for reading the columns and not only for finding the rows. A NULL
        // adds 0.
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) total += sqlite3_column_bytes(s, c);
        return total;
    }
};

void fila(const char* trabajo, double medida, double base, const char* meta) {
    // The ratio is measured time over baseline: 30 ms against 10 ms prints 3.0. A zero baseline
    // prints 0.0 instead of dividing.
    std::printf("  %-58s %9.1f ms  %9.2f ms %7.1f   %s\n", trabajo, medida, base, base > 0 ? medida / base : 0.0, meta);
}

} // namespace

// The period must come as yyyy-MM-dd, because the same text is parsed into gPeriodo for the
// windows and bound unchanged in the manual queries.
void medirNomina(const QString& original, const QString& carpeta, const QString& cuit, const QString& periodo,
                 int repeticiones) {
    const QString base = carpeta + QStringLiteral("/nomina.mdb");
    // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first. The copy
    // can also inherit read-only permissions, which would make the insert below fail.
    QFile::remove(base);
    if (!QFile::copy(original, base)) qFatal("No se pudo copiar la base de la nómina");
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    gConexion.abrir(base);
    // una sucursal de verdad para todos: cada paso la lee
    gConexion.ejecutar(QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Numero, CodPos, "
                                      "Localidad, Telefono) VALUES (?, '1', 'Av. Rivadavia', 5000, 'C1406', "
                                      "'Caballito', '4611-0000')"),
                       {cuit});
    // ultimoId must be read before anything else is inserted. The update has no WHERE, so every
    // employee in the copy points to the new branch.
    gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Sucursal = ?"), {gConexion.ultimoId()});
    gCuit = cuit;
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    gPeriodo = QDate::fromString(periodo, u"yyyy-MM-dd");
    // Sequence 0 matches the Secuencia = 0 written into the manual queries; change one and the two
    // sides stop reading the same declaration.
    gSecuencia = 0;
    SinMensajes sinMensajes;
    // The handler is a local object, so the previous one is kept here and put back before the
    // function returns; otherwise a dangling pointer would stay installed.
    ManejadorMensajes* anterior = InstalarManejadorMensajes(&sinMensajes);

    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The collation has to be registered on this second connection before the statements below are
    // prepared, since SQLite rejects an ORDER BY naming a collation it doesn't know.
    Espanol::registrar(db);
    const QByteArray bCuit = cuit.toUtf8(), bPeriodo = periodo.toUtf8();

    // ---- el buscador
    QVector<double> carga, letra, borrado, vacio, opciones, baseLetra, baseTodos, baseOpcion;
    // Three baselines for three states of the search window: whole payroll by name, name filter by
    // CUIL, and the ART101A filter. coalesce makes a NULL ART101A count as zero.
    Cruda porNombre(db, "SELECT Cuil, AyN, coalesce(ART101A, 0) <> 0 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND "
                        "Periodo = ? AND Secuencia = 0 ORDER BY AyN COLLATE ESPANOL");
    Cruda conNombre(db, "SELECT Cuil, AyN, coalesce(ART101A, 0) <> 0 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND "
                        "Periodo = ? AND Secuencia = 0 AND AyN LIKE ? ORDER BY Cuil");
    Cruda afiliados(db, "SELECT Cuil, AyN, coalesce(ART101A, 0) <> 0 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND "
                        "Periodo = ? AND Secuencia = 0 AND coalesce(ART101A, 0) <> 0 ORDER BY AyN COLLATE ESPANOL");
    const QString palabra = QStringLiteral("gómez");
    for (int r = 0; r < repeticiones; ++r) {
        BuscarEmpleado b;
        // The window is built just before the clock starts, so this time covers showing it and its
        // first painting, not its constructor.
        carga << ms([&] {
            b.show();
            procesar();
        });
        auto* nombre = b.findChild<QLineEdit*>(QStringLiteral("txtNombre"));
        // Focus is given and its events are drained here so that they don't add to the time of the
        // first letter.
        nombre->setFocus();
        procesar();
        QString escrito;
        for (const QChar c : palabra) {
            escrito += c;
            letra << ms([&] { teclear(nombre, c.toUpper().unicode(), QString(c)); });
            // The pattern grows with the typed text: after the second letter it is %gó%, the same
            // prefix the window holds at that moment.
            const QByteArray patron = QString(u'%' + escrito + u'%').toUtf8();
            baseLetra << ms([&] { conNombre.correr({bCuit, bPeriodo, patron}); });
        }
        for (int i = 0; i < palabra.size(); ++i) {
            const double t = ms([&] { teclear(nombre, Qt::Key_Backspace, QStringLiteral("\b")); });
            (i + 1 < palabra.size() ? borrado : vacio) << t;
        }
        baseTodos << ms([&] { porNombre.correr({bCuit, bPeriodo}); });
        for (int i : {1, 2, 0})
            opciones << ms([&] {
                b.findChild<QRadioButton*>(QStringLiteral("optAfiliado_%1").arg(i))->click();
                procesar();
            });
        baseOpcion << ms([&] { afiliados.correr({bCuit, bPeriodo}); });
        // Unloading and its pending events stay outside the timed blocks, so closing one window
        // isn't charged to the next repetition.
        b.descargar();
        procesar();
    }

    // ---- el paso de un empleado a otro
    QVector<double> siguiente, anteriorT, baseMover, todaLaNomina;
    // One indexed-style step by hand: the smallest Cuil above the given one. It also serves as the
    // baseline for going backwards.
    Cruda uno(db, "SELECT Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, Piso, Depto, CodPos, Localidad, Provincia, "
                  "Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, Sucursal, QHoras, "
                  "ART100, ART101A, ART101B, Acuerdo, Acuerdo2 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND "
                  "Secuencia = 0 AND Cuil > ? ORDER BY Cuil LIMIT 1");
    // The left joins keep relatives whose kinship or document code has no entry in its table;
    // those names come back NULL.
    Cruda familia(db, "SELECT F.Familiar, P.Nombre, F.TipoDoc, D.Nombre, F.NroDoc, F.AyN, F.Sexo, F.Nacio FROM "
                      "EMPLEADOS_FAMILIARES AS F LEFT JOIN Familiar AS P ON F.Familiar = P.Codigo LEFT JOIN Documentos "
                      "AS D ON F.TipoDoc = D.Codigo WHERE F.CUIL = ? ORDER BY P.Nombre COLLATE ESPANOL, F.Nacio DESC");
    Cruda toda(db, "SELECT * FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0 ORDER BY Cuil");
    // Each repetition walks this many employees forward and then the same number back, giving 300
    // samples per direction.
    constexpr int Pasos = 300;
    for (int r = 0; r < repeticiones; ++r) {
        Empleados v;
        v.show();
        procesar();
        auto* mas = v.findChild<QPushButton*>(QStringLiteral("cmdFlecha_2"));
        auto* menos = v.findChild<QPushButton*>(QStringLiteral("cmdFlecha_1"));
        auto* cuil = v.findChild<QLineEdit*>(QStringLiteral("MaskCuil_0"));
        for (int i = 0; i < Pasos; ++i) {
            siguiente << ms([&] {
                mas->click();
                procesar();
            });
        }
        for (int i = 0; i < Pasos; ++i) {
            anteriorT << ms([&] {
                menos->click();
                procesar();
            });
        }
        // a mano: el empleado siguiente, su sucursal y sus familiares
        const QByteArray desde = cuil->displayText().toUtf8();
        Cruda sucursal(db, "SELECT Sucursal, Domicilio, Numero, Localidad FROM EMPRESAS_SUCURSALES WHERE ID = 1 AND CUIT = ?");
        for (int i = 0; i < Pasos; ++i)
            baseMover << ms([&] {
                uno.correr({bCuit, bPeriodo, desde});
                sucursal.correr({bCuit});
                familia.correr({desde});
            });
        todaLaNomina << ms([&] { toda.correr({bCuit, bPeriodo}); });
        v.descargar();
        procesar();
    }
    sqlite3_close(db);
    InstalarManejadorMensajes(anterior);
    gConexion.cerrar();

    std::printf("\n7. Nómina de 20.000 empleados en sus ventanas (con el repintado)\n"
                "  (base: la consulta del mismo filtro, o las del mismo paso, preparadas a mano en SQLite)\n");
    std::printf("  %-58s %12s %12s %7s   %s\n", "", "medida", "base", "razón", "meta");
    fila("buscador: cada letra del nombre (\"gómez\"), orden por CUIL", mediana(letra), mediana(baseLetra), "< 50 ms");
    // The worst letter is set against the median baseline, not the slowest one, so the ratio shows
    // how far the peak strays from the usual cost.
    fila("  la letra más lenta", maximo(letra), mediana(baseLetra), "< 50 ms");
    fila("buscador: cada Retroceso con nombre, orden por CUIL", mediana(borrado), mediana(baseLetra), "< 50 ms");
    fila("buscador: el Retroceso que vacía el nombre (los 20.000)", mediana(vacio), mediana(baseTodos), "< 50 ms");
    fila("buscador: cada opción de afiliados (SI, NO, TODOS)", mediana(opciones), mediana(baseOpcion), "< 50 ms");
    fila("buscador: abrirlo con los 20.000 por nombre", mediana(carga), mediana(baseTodos), "-");
    fila("nómina: \"Siguiente\" (empleado, sucursal y familiares)", mediana(siguiente), mediana(baseMover), "< 20 ms");
    fila("nómina: \"Anterior\"", mediana(anteriorT), mediana(baseMover), "< 20 ms");
    fila("  el paso más lento", std::max(maximo(siguiente), maximo(anteriorT)), mediana(baseMover), "< 20 ms");
    fila("  (comparación: leer la nómina entera, lo que no se hace)", mediana(todaLaNomina), mediana(baseMover), "-");
}
