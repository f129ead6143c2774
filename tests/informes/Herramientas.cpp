/*
 * Runs external programs to read back what a report printed, and loads a ControlInforme with the
 * sample report. The PDF and barcode readers go through correr, which turns a failing program into
 * a test failure unless the caller asks for the result. Intermediate images live in temporary
 * folders that vanish when the function returns.
 */
#include "Herramientas.h"

#include "platform/ControlInforme.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace Herramientas {

QString correr(const QString& programa, const QStringList& argumentos, bool* ok) {
    QProcess p;
    p.start(programa, argumentos);
    // Allows 10 s to start and 60 s to finish; a program that is not installed fails the first
    // wait, so the second is not tried.
    const bool terminado = p.waitForStarted(10000) && p.waitForFinished(60000);
    const bool bien = terminado && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    // qFail records the failure and returns, so the caller still receives whatever reached
    // standard output.
    if (ok)
        *ok = bien;
    else if (!bien)
        QTest::qFail(qPrintable(QStringLiteral("%1 falló (¿falta instalarlo? bash scripts/preparar.sh): %2")
                                    .arg(programa, QString::fromLocal8Bit(p.readAllStandardError()))),
                     __FILE__, __LINE__);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList textoPdf(const QString& pdf) {
    QStringList paginas = correr(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                              .split(u'\f');
    // pdftotext ends pages with a form feed, so two pages split into three pieces; dropping the
    // blank last one keeps the size equal to the page count.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

QImage paginaPdf(const QString& pdf, int pagina, int dpi) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("p"));
    correr(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                        QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                        QString::number(pagina), QStringLiteral("-singlefile"), pdf, base});
    // With -singlefile the name carries no page number. The image is loaded before dir is
    // destroyed, and is null if it could not be read.
    return QImage(base + QStringLiteral(".png"));
}

QStringList leerBarras(const QImage& imagen) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        QTest::qFail("falta zbarimg (paquete zbar-tools: bash scripts/preparar.sh)", __FILE__, __LINE__);
        return {};
    }
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("barras.png"));
    imagen.save(archivo);
    bool ok = false;
    const QString salida = correr(QStringLiteral("zbarimg"),
                                  {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                   QStringLiteral("-Si25.enable"), archivo},
                                  &ok);
    // zbarimg termina con 4 cuando no encuentra ningún código: no es una falla del programa
    return salida.split(u'\n', Qt::SkipEmptyParts);
}

QString textoBarras(const QString& digitos) {
    QString t = QStringLiteral("(");
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2) {
        // Pairs 00 to 49 become characters 48 to 97, and 50 to 99 become 192 to 241: "12" gives
        // 60, '<', and "65" gives 207, 'Ï'. An unpaired last digit is left out.
        const int v = (digitos[i].unicode() - u'0') * 10 + (digitos[i + 1].unicode() - u'0');
        t += QChar(char16_t(v < 50 ? v + 48 : v + 142));
    }
    return t + u')';
}

void prepararMuestra(ControlInforme& c, const QString& carpeta, const QStringList& formulas) {
    c.Reiniciar();
    c.setBotonImprimir(true);
    c.setPanelGrupos(true);
    c.setEstadoVentana(2);
    c.setDestino(0);
    c.setArchivoInforme(carpeta + QStringLiteral("RptMuestra.rpt"));
    c.setArchivoDatos(0, carpeta + QStringLiteral("DBTavro.mdb"));
    int i = 0;
    for (const QString& f : formulas)
        c.setFormula(i++, f);
    c.setFormula(i++, QStringLiteral("BarCode = '") + textoBarras(Numero) + u'\'');
    c.setFormula(i, QStringLiteral("BarNro = '") + Numero + u'\'');
}

} // namespace Herramientas
