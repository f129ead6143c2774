// Medición de los informes de la declaración con una nómina de 20.000 empleados en 100
// sucursales (uno de cada cuatro con algún dato incompleto):
//  - las filas de RPTEMPLEADOS del informe 0 (RegistroInformesDDJJ::Preparar, una transacción) y
//    su borrado (LiberarIndice), al lado de la copia directa de las mismas filas sin buscar
//    sucursal ni categoría y de su borrado (API de C de SQLite, otra conexión, una transacción);
//  - el botón "DD.JJ." entero hasta el PDF (InformesDDJJ::ImprimirDDJJ por la costura del
//    control: filas, lectura, armado, PDF y borrado) y hasta la vista previa dibujada en
//    pantalla (sin pantalla: plataforma offscreen), y el de "Datos Incompletos" hasta el PDF,
//    al lado de QPdfWriter escribiendo la misma cantidad de páginas de texto simple.
// Imprime la mediana de cada uno, la base y la razón. Corre sin pantalla.

#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/Espanol.h"
#include "data/IndicesInforme.h"
#include "data/Rutinas.h"
#include "exchange/InformesDDJJ.h"
#include "exchange/RegistroInformesDDJJ.h"
#include "platform/ControlInforme.h"
#include "platform/Formulario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// The figures divide evenly on purpose: 20000 / 4 gives the 5000 incomplete employees that the
// second text baseline writes, and the branch of employee i comes from i % Sucursales. Changing a
// count also changes the expected total, which main recomputes from the table.
constexpr int Empleados = 20000;
constexpr int Sucursales = 100;
constexpr int Repeticiones = 3;
const QString Cuit = QStringLiteral("30-71234567-1");
// copiaDirecta repeats this date as the text "2009-03-01" and main passes "3" and "2009" as month
// and year, so all of them must change together. If only this one changed, the direct copy would
// select no rows and its time would mean nothing.
const QDate Periodo(2009, 3, 1);

// Takes the vector by value, so sorting leaves the caller's order alone. It needs at least one
// element; with three values it returns index 1, the middle one, and with an even count it would
// return the upper of the two middle ones.
double mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs f once, on the spot, and returns its wall time in seconds. Because f has finished on
// return, the lambdas can capture locals by reference and leave results in them for later checks.
double segundos(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// std::exit does not unwind main, so its QTemporaryDir is not destroyed and the folder stays on
// disk after a failure. Being noreturn, it lets the code after each check assume that the check
// passed.
[[noreturn]] void fallar(const QString& que) {
    std::fprintf(stderr, "%s\n", qPrintable(que));
    std::exit(1);
}

void llenar() {
    // One transaction holds all the inserts, which spares a commit per row; confirmar must come
    // last, after the 20000 employees.
    TransaccionGuardia t(gConexion);
    gConexion.ejecutar(
        QStringLiteral(
            "INSERT INTO EMPRESAS (CUIT, Razon, Calle, Numero, CodPos, Localidad, Provincia, Telefono, "
            "Rubro, Email, Estudio, Est_Domicilio, Est_CodPos, Est_Localidad, Est_Telefono, Est_EMail) "
            "VALUES (?, 'Cadena de Prueba S.A.', 'Av. Pellegrini', 1250, '2000', 'Rosario', 13, "
            "'0341-4401234', '50', 'personal@cadena.com.ar', 'Estudio Peña', 'Córdoba 1452', '2000', "
            "'Rosario', '0341-4255555', 'estudio@pena.com.ar')"),
        {Cuit});
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, 0, ?)"),
        {Cuit, Periodo, QDate(2009, 4, 10)});
    // Employees point to their branch by generated row id, not by the code "001" to "100", so each
    // id is collected right after its insert, before another insert changes ultimoId.
    QVector<qint64> ids;
    for (int s = 0; s < Sucursales; ++s) {
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Numero, CodPos, "
                           "Localidad, Telefono, Marca) VALUES (?, ?, ?, ?, '2000', ?, '', 0)"),
            {Cuit, QStringLiteral("%1").arg(s + 1, 3, 10, QChar(u'0')), QStringLiteral("Calle %1").arg(s),
             100 + s, QStringLiteral("Localidad %1").arg(s % 7)});
        ids << gConexion.ultimoId();
    }
    // Amounts are raw integers with four implied decimals. For i = 8, Imponible is 10004000
    // (1.000,40), ART100 is 200080, which is 2 %, and ART101A and ART101B are 100040 each, which
    // is 1 %. Multiples of 50 get branch 0 instead of an id.
    for (int i = 0; i < Empleados; ++i) {
        // Every fourth row has document number 0, and every eighth also has a NULL Sexo, since an
        // empty QVariant binds as NULL. Multiples of 8 are multiples of 4 too, so the missing Sexo
        // adds no further rows to the 5000.
        const bool incompleto = i % 4 == 0;
        gConexion.ejecutar(
            QStringLiteral(
                "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, "
                "Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, Ingreso, Sucursal, QHoras, "
                "ART100, ART101A, ART101B, Acuerdo, Acuerdo2) "
                "VALUES (?, ?, 0, ?, ?, 1, ?, ?, '1980-05-15', ?, 1, ?, ?, ?, '2005-03-01', ?, 200, ?, ?, "
                "?, ?, 0)"),
            {Cuit, Periodo, QStringLiteral("20-%1-3").arg(10000000 + i),
             QStringLiteral("APELLIDO%1 MUÑOZ, NOMBRE %2").arg(i).arg(i % 97), incompleto ? 0 : 20000000 + i,
             i % 8 == 0 ? QVariant() : QVariant(i % 2), 1 + i % 5, qlonglong(12000000 + i * 500),
             qlonglong(10000000 + i * 500), 1 + i % 15, i % 50 == 0 ? 0 : ids[i % Sucursales],
             qlonglong(200000 + i * 10), qlonglong(100000 + i * 5), qlonglong(100000 + i * 5),
             qlonglong(1000000)});
    }
    t.confirmar();
}

// Base de las filas: la copia directa de la nómina a RPTEMPLEADOS y su borrado, con otra conexión.
struct Copia {
    // Both are seconds: the insert with its commit, and the delete with its own.
    double escribir = 0, borrar = 0;
};
// Works on a second connection while gConexion stays open on the same file, so gConexion must have
// no write transaction pending or SQLite would refuse the lock. The rows it inserts are deleted
// before it returns, leaving the table as it was.
Copia copiaDirecta(const QString& base) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        fallar(QStringLiteral("no se abre la base"));
    // SQLite keeps custom functions and collations per connection, so what gConexion has
    // registered does not reach this handle. The call comes before any statement is prepared.
    Espanol::registrar(db);
    // SQLITE_STATIC tells SQLite not to copy the bound text, so these two arrays must outlive the
    // statement; they are declared outside the lambda that finalizes it.
    const QByteArray cuit = Cuit.toUtf8(), periodo = QByteArrayLiteral("2009-03-01");
    Copia c;
    c.escribir = segundos([&] {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // Index -1 marks the copied rows so that the later DELETE can pick them out. The branch id
        // goes as it is into Sucursal_Cod.
        sqlite3_prepare_v2(
            db,
            "INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal_Cod, AyN, Cuil, Ingreso, QHoras, "
            "Imponible, Art100, Art101A, Art101B, Egreso, Acuerdo, Acuerdo2) SELECT -1, 0, Sucursal, "
            "AyN, Cuil, Ingreso, QHoras, Imponible, ART100, ART101A, ART101B, Egreso, Acuerdo, "
            "Acuerdo2 FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0",
            -1, &st, nullptr);
        sqlite3_bind_text(st, 1, cuit.constData(), int(cuit.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, periodo.constData(), int(periodo.size()), SQLITE_STATIC);
        // An INSERT returns no rows, so a single step runs the whole copy and SQLITE_DONE is the
        // one good result.
        if (sqlite3_step(st) != SQLITE_DONE) fallar(QString::fromUtf8(sqlite3_errmsg(db)));
        // The statement is released before COMMIT, and must be before sqlite3_close, which refuses
        // to close a connection with statements still open.
        sqlite3_finalize(st);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            fallar(QStringLiteral("commit"));
    });
    // Without BEGIN the DELETE is its own transaction, so its commit falls inside the measured
    // time, as it does for the insert.
    c.borrar = segundos([&] {
        if (sqlite3_exec(db, "DELETE FROM RPTEMPLEADOS WHERE Indice = -1", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            fallar(QStringLiteral("delete"));
    });
    sqlite3_close(db);
    return c;
}

// Base de la impresión: las mismas páginas de texto simple, una línea por fila.
double textoSimple(const QString& ruta, int paginas, int filas) {
    return segundos([&] {
        QPdfWriter pdf(ruta);
        // At 720 units per inch a point is 10 units, so the 119 step below is 11.9 points per line
        // of 7-point text. Size and orientation are set before the painter starts so that the
        // first page already has them.
        pdf.setResolution(720);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        // The painter is declared after the writer and so is destroyed first, which finishes the
        // document. Both die inside the lambda, so closing the PDF counts in the time.
        QPainter p(&pdf);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(7);
        p.setFont(f);
        // Rounds up so that all the rows fit, and needs paginas above zero. With 20000 rows and
        // 600 pages it gives 34 lines per page, 20400 in all; fila just keeps counting past the
        // last employee.
        const int lineas = filas / paginas + 1;
        int fila = 0;
        for (int pag = 0; pag < paginas; ++pag) {
            // The painter already starts on a first page, so a page break is asked for from the
            // second one on; otherwise the PDF would open with a blank page.
            if (pag > 0) pdf.newPage();
            for (int l = 0; l < lineas; ++l, ++fila)
                p.drawText(
                    QPointF(340, 600 + l * 119),
                    QStringLiteral("20-%1-3   APELLIDO%2 MUÑOZ, NOMBRE %3   Vendedor/a   01/03/2005   200   "
                                   "1.000,00   100,00   20,00   10,00   10,00   40,00")
                        .arg(10000000 + fila)
                        .arg(fila)
                        .arg(fila % 97));
        }
    });
}

// Gives pdftotext the same first and last page and "-" as output, so the text of one page arrives
// on standard output. If the tool is not installed the result is empty and the check in main
// fails.
QString textoPagina(const QString& pdf, int pagina) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                          QString::number(pagina), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The trailing slash is needed because the model names are appended straight to this path
    // further down.
    gRutaSistema = dir.path() + u'/';
    const QString base = Rutinas::RutaBase();
    if (!QFile::copy(QStringLiteral(CASTROVEL_PLANTILLA), base))
        fallar(QStringLiteral("no se copia la base"));
    // QFile::copy carries over the permissions of the source, so a read-only template would give a
    // database that llenar could not write to.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    for (const char* modelo : {"RptDDJJ.rpt", "RptDDJJ_Incompleto.rpt"})
        if (!QFile::copy(QStringLiteral(CASTROVEL_MODELOS "/") + QLatin1String(modelo),
                         gRutaSistema + QLatin1String(modelo)))
            fallar(QStringLiteral("no se copia el modelo"));
    gConexion.abrir(base);
    llenar();

    QVector<double> filas, liberar, copia, borrado, pdf, vista, incompletos, simple, simpleIncompletos;
    int paginas = 0, paginasIncompletos = 0;
    // Never shown; it is the window handed to control and, being declared first, outlives it.
    QWidget ventana;
    ControlInforme control(&ventana);
    const QString pdf0 = dir.filePath(QStringLiteral("RptDDJJ.pdf"));
    for (int r = 0; r < Repeticiones; ++r) {
        // las filas solas
        RegistroInformesDDJJ::Preparacion p;
        filas << segundos([&] {
            p = RegistroInformesDDJJ::Preparar(0, Cuit, Periodo, 0, QStringLiteral("3"),
                                               QStringLiteral("2009"));
        });
        if (!p.listo()) fallar(p.mensaje);
        // The rows go before the direct copy and the buttons run, so each measurement starts with
        // the work table empty, and the final count can demand zero.
        liberar << segundos([&] { IndicesInforme::LiberarIndice(p.indice); });
        const Copia c = copiaDirecta(base);
        copia << c.escribir;
        borrado << c.borrar;

        // el botón hasta el PDF
        ControlInforme::proximoPdf(pdf0);
        InformesDDJJ::Resultado resultado{};
        pdf << segundos([&] {
            resultado = InformesDDJJ::ImprimirDDJJ(0, control, Cuit, Periodo, 0, QStringLiteral("3"),
                                                   QStringLiteral("2009"));
        });
        if (resultado != InformesDDJJ::Resultado::Impreso) fallar(control.ultimoError());
        // The page count is read before limpiarCostura and then sizes the plain text baseline, so
        // both sides write the same number of pages.
        paginas = ControlInforme::impresiones().last().paginas;
        ControlInforme::limpiarCostura();

        // el botón hasta la vista previa dibujada: se cierra apenas se pinta la primera página
        QElapsedTimer t;
        // Zero doubles as the sign that the modal handler never ran, which is checked after the
        // call.
        double hastaVista = 0;
        // The handler runs inside ImprimirDDJJ when the preview opens. grab() forces the window to
        // be painted, the time is taken right there, and close() lets the call go on, so deleting
        // the rows afterwards stays out of this figure.
        Formulario::setManejadorModal([&](Formulario& f) {
            f.grab();
            hastaVista = t.nsecsElapsed() / 1e9;
            f.close();
        });
        t.start();
        resultado = InformesDDJJ::ImprimirDDJJ(0, control, Cuit, Periodo, 0, QStringLiteral("3"),
                                               QStringLiteral("2009"));
        // The handler holds references to t and hastaVista, which end with this repetition, so it
        // has to be removed here.
        Formulario::setManejadorModal(nullptr);
        if (resultado != InformesDDJJ::Resultado::Impreso || hastaVista == 0)
            fallar(QStringLiteral("sin vista previa"));
        vista << hastaVista;

        // datos incompletos hasta el PDF
        ControlInforme::proximoPdf(dir.filePath(QStringLiteral("RptDDJJ_Incompleto.pdf")));
        incompletos << segundos([&] {
            resultado = InformesDDJJ::ImprimirDDJJ(1, control, Cuit, Periodo, 0, QStringLiteral("3"),
                                                   QStringLiteral("2009"));
        });
        if (resultado != InformesDDJJ::Resultado::Impreso) fallar(control.ultimoError());
        paginasIncompletos = ControlInforme::impresiones().last().paginas;
        ControlInforme::limpiarCostura();

        simple << textoSimple(dir.filePath(QStringLiteral("simple.pdf")), paginas, Empleados);
        simpleIncompletos << textoSimple(dir.filePath(QStringLiteral("simple1.pdf")), paginasIncompletos,
                                         Empleados / 4);
    }

    // Comprobación: el total a depositar de la última página y ninguna fila en la tabla de trabajo.
    const Moneda total = Moneda::desdeCrudo(
        gConexion
            .valor(QStringLiteral("SELECT sum(ART100) + sum(ART101A) + sum(ART101B) FROM DDJJ_EMPLEADOS"))
            .toLongLong());
    const QString ultima = textoPagina(pdf0, paginas);
    // The amounts add up to 400000 + 20 * i raw per employee, 11999800000 in all, or 1.199.980,00.
    // arg replaces both %1 marks, so the last page must read "N de N".
    const bool totalBien = ultima.contains(QStringLiteral("TOTAL A DEPOSITAR")) &&
                           ultima.contains(Formatos::pesos(total)) &&
                           ultima.contains(QStringLiteral("Página %1 de %1").arg(paginas));
    // VER_PDF=carpeta: deja una copia de los dos PDF para mirarlos
    if (const QString ver = qEnvironmentVariable("VER_PDF"); !ver.isEmpty())
        for (const char* n : {"RptDDJJ.pdf", "RptDDJJ_Incompleto.pdf"}) {
            // QFile::copy does not overwrite, so a copy from an earlier run is removed first.
            QFile::remove(ver + QStringLiteral("/20000_") + QLatin1String(n));
            QFile::copy(dir.filePath(QLatin1String(n)), ver + QStringLiteral("/20000_") + QLatin1String(n));
        }
    const int quedan = gConexion.valor(QStringLiteral("SELECT count(*) FROM RPTEMPLEADOS")).toInt();

    // Each ratio printed below is measured time over baseline time, so above 1 means slower than
    // the baseline.
    const double f = mediana(filas), l = mediana(liberar), c = mediana(copia), b = mediana(borrado);
    const double p = mediana(pdf), v = mediana(vista), i = mediana(incompletos), s = mediana(simple),
                 si = mediana(simpleIncompletos);
    std::printf("Informes de la declaración: %d empleados en %d sucursales (medianas de %d)\n", Empleados,
                Sucursales, Repeticiones);
    std::printf("  filas del informe 0 (Preparar, una transacción)   %7.3f s   base: copia directa %7.3f s   "
                "razón %5.2f\n",
                f, c, f / c);
    std::printf(
        "  borrado de las filas (LiberarIndice)               %7.3f s   base: DELETE directo %6.3f s   "
        "razón %5.2f\n",
        l, b, l / b);
    std::printf(
        "  \"DD.JJ.\" hasta el PDF (%d páginas)               %7.3f s   base: QPdfWriter    %7.3f s   "
        "razón %5.2f\n",
        paginas, p, s, p / s);
    std::printf(
        "  \"DD.JJ.\" hasta la vista previa dibujada           %7.3f s   base: QPdfWriter    %7.3f s   "
        "razón %5.2f\n",
        v, s, v / s);
    std::printf("  \"Datos Incompletos\" hasta el PDF (%d, %d págs.) %7.3f s   base: QPdfWriter    %7.3f s   "
                "razón %5.2f\n",
                Empleados / 4, paginasIncompletos, i, si, i / si);
    std::printf("  total a depositar y páginas %s; filas que quedan en RPTEMPLEADOS: %d\n",
                totalBien ? "correctos" : "INCORRECTOS", quedan);
    // The exit code depends on the printed total, the page numbering and the empty work table; the
    // times never make the run fail.
    return totalBien && quedan == 0 ? 0 : 1;
}
