// Medición del motor de informes: el modelo de muestra con 20.000 filas de RPTEMPLEADOS en
// grupos (sucursales) de 200, cada grupo en página nueva (unas 500 páginas), impreso a PDF por
// el control: lectura de los datos, armado de las páginas y escritura del PDF. Como base, en la
// misma corrida, QPdfWriter escribe la misma cantidad de páginas de texto simple (una línea
// por fila, con la misma letra). Imprime la mediana de cada uno y la razón. Corre sin pantalla.

#include "data/Conexion.h"
#include "platform/ControlInforme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int Filas = 20000;
constexpr int PorGrupo = 200;
constexpr int Repeticiones = 3;

double mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void llenar(const QString& base) {
    Conexion c;
    c.abrir(base);
    TransaccionGuardia t(c);
    for (int i = 0; i < Filas; ++i)
        c.ejecutar(QStringLiteral("INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal, AyN, Cuil, Ingreso, "
                                  "QHoras, Imponible, Art100) "
                                  "VALUES (1, 0, ?, ?, ?, '2008-03-01', 8, ?, ?)"),
                   {QStringLiteral("%1").arg(i / PorGrupo + 1, 3, 10, QChar(u'0')),
                    QStringLiteral("APELLIDO%1, NOMBRE %2").arg(i).arg(i % 97),
                    QStringLiteral("20-%1-3").arg(10000000 + i), qlonglong(10000000 + i * 100),
                    qlonglong(200000 + i * 2)});
    t.confirmar();
}

// Base: las mismas páginas de texto simple, una línea por fila.
void textoSimple(const QString& ruta, int paginas) {
    QPdfWriter pdf(ruta);
    pdf.setResolution(720);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8);
    p.setFont(f);
    const int lineas = Filas / paginas + 1;
    int fila = 0;
    for (int pag = 0; pag < paginas; ++pag) {
        if (pag > 0) pdf.newPage();
        for (int l = 0; l < lineas; ++l, ++fila)
            p.drawText(QPointF(340, 600 + l * 142),
                       QStringLiteral("APELLIDO%1, NOMBRE %2   20-%3-3   01/03/2008   8   1.000,00   $ 20,00")
                           .arg(fila)
                           .arg(fila % 97)
                           .arg(10000000 + fila));
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("DBTavro.mdb"));
    if (!QFile::copy(QStringLiteral(CASTROVEL_PLANTILLA), base)) {
        std::fprintf(stderr, "No se pudo copiar la base %s\n", CASTROVEL_PLANTILLA);
        return 1;
    }
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    llenar(base);

    ControlInforme c;
    c.Reiniciar();
    c.setDestino(2);
    c.setArchivoInforme(QStringLiteral(CASTROVEL_MODELOS "/RptMuestra.rpt"));
    c.setArchivoDatos(0, base);
    c.setFormula(0, QStringLiteral("Indice = 1"));
    c.setFormula(1, QStringLiteral("Empresa = 'Cadena de Prueba S.A.'"));
    c.setFormula(2, QStringLiteral("BarCode = '(1G]Ñç)'"));

    QVector<double> motor, simple;
    int paginas = 0;
    for (int r = 0; r < Repeticiones; ++r) {
        const QString pdf = dir.filePath(QStringLiteral("informe%1.pdf").arg(r));
        c.setArchivoDestino(pdf);
        QElapsedTimer t;
        t.start();
        if (c.imprimir() != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(c.ultimoError()));
            return 1;
        }
        motor << t.nsecsElapsed() / 1e9;
        paginas = c.paginas();
        t.restart();
        textoSimple(dir.filePath(QStringLiteral("simple%1.pdf").arg(r)), paginas);
        simple << t.nsecsElapsed() / 1e9;
    }

    // Comprobación: páginas del PDF y total general de la última página.
    QProcess info;
    info.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(paginas), QStringLiteral("-l"),
                QString::number(paginas), dir.filePath(QStringLiteral("informe0.pdf")), QStringLiteral("-")});
    info.waitForFinished(60000);
    const QString ultima = QString::fromUtf8(info.readAllStandardOutput());
    // 20.000 × 1.000,00 + 0,01 × (0 + ... + 19.999) = 20.000.000,00 + 1.999.900,00
    const bool totalBien = ultima.contains(QStringLiteral("Total general: 20000 empleados")) &&
                           ultima.contains(QStringLiteral("$ 21.999.900,00")) &&
                           ultima.contains(QStringLiteral("Página %1 de %1").arg(paginas));

    const double m = mediana(motor), s = mediana(simple);
    std::printf(
        "Informe de %d filas en grupos de %d (modelo RptMuestra.rpt): %d páginas; total y páginas %s\n",
        Filas, PorGrupo, paginas, totalBien ? "correctos" : "INCORRECTOS");
    std::printf("  motor (datos + armado + PDF)       %7.3f s  (mediana de %d)\n", m, Repeticiones);
    std::printf("  base: QPdfWriter, texto simple     %7.3f s  (%d páginas, una línea por fila)\n", s,
                paginas);
    std::printf("  razón motor / base                 %7.2f\n", m / s);
    return totalBien && paginas >= 480 ? 0 : 1;
}
