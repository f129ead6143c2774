/*
 * Sends a composed report to a PDF file or a printer. Both routes take the paper from disposicion,
 * open a QPainter on the device and have InformeDibujo draw page after page at the device's
 * resolution, with newPage in between. Page numbers count from 0. A device that cannot be opened
 * or finished ends in an ErrorInforme of kind Salida.
 */
#include "platform/InformeSalida.h"

#include "platform/ErrorInforme.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr int ResolucionPdf = 720; // diez puntos del PDF por punto tipográfico

} // namespace

QPageLayout InformeSalida::disposicion(const InformePlantilla& p) {
    // QPageSize is given upright and the orientation turns it: a horizontal 297 x 210 model is
    // transposed to 210 x 297, and Landscape makes it 297 wide again.
    const QSizeF vertical = p.horizontal ? p.pagina.transposed() : p.pagina;
    return QPageLayout(QPageSize(vertical, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       p.horizontal ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void InformeSalida::aPdf(const InformeDibujo& dibujo, const InformeComposicion& c, const QString& ruta) {
    // QPdfWriter no informa un archivo que no pudo abrir: se prueba antes.
    {
        QFile prueba(ruta);
        const bool existia = prueba.exists();
        // Append keeps an existing file's content during the test. Opening creates a missing file,
        // so existia is read before it and the empty file is removed afterwards.
        if (!prueba.open(QIODevice::WriteOnly | QIODevice::Append))
            throw ErrorInforme(
                ErrorInforme::Salida,
                QStringLiteral("No se puede escribir el archivo '%1': %2.").arg(ruta, prueba.errorString()));
        prueba.close();
        if (!existia) prueba.remove();
    }
    QPdfWriter pdf(ruta);
    pdf.setResolution(ResolucionPdf);
    pdf.setPageLayout(disposicion(c.plantilla()));
    pdf.setTitle(QFileInfo(c.plantilla().nombre).completeBaseName());
    pdf.setCreator(QStringLiteral("Castrovel"));
    QPainter p;
    if (!p.begin(&pdf))
        throw ErrorInforme(ErrorInforme::Salida,
                           QStringLiteral("No se puede escribir el archivo '%1'.").arg(ruta));
    for (int i = 0; i < c.paginas(); ++i) {
        // begin already starts the first page, so newPage is needed only before the later ones.
        if (i > 0) pdf.newPage();
        dibujo.dibujar(p, i, ResolucionPdf);
    }
    if (!p.end())
        throw ErrorInforme(ErrorInforme::Salida,
                           QStringLiteral("No se pudo terminar el archivo '%1'.").arg(ruta));
}

void InformeSalida::aImpresora(const InformeDibujo& dibujo, const InformeComposicion& c, QPrinter& impresora,
                               int desde, int hasta) {
    impresora.setFullPage(true);
    // Set here even if the caller already did, so the model's paper wins over one chosen in a
    // print dialog.
    impresora.setPageLayout(disposicion(c.plantilla()));
    impresora.setDocName(QFileInfo(c.plantilla().nombre).completeBaseName());
    desde = std::max(desde, 0);
    // With 10 pages, a request up to page 14 stops at 9.
    hasta = std::min(hasta, c.paginas() - 1);
    QPainter p;
    if (!p.begin(&impresora))
        throw ErrorInforme(ErrorInforme::Salida,
                           QStringLiteral("No se puede imprimir en '%1'.")
                               .arg(impresora.printerName().isEmpty() ? impresora.outputFileName()
                                                                      : impresora.printerName()));
    for (int i = desde; i <= hasta; ++i) {
        if (i > desde) impresora.newPage();
        dibujo.dibujar(p, i, impresora.resolution());
    }
    if (!p.end()) throw ErrorInforme(ErrorInforme::Salida, QStringLiteral("La impresión no terminó bien."));
}
