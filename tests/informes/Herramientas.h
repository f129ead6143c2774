#pragma once
// Ayudas de las pruebas de informes: programas de poppler y zbar, el texto de la fuente de
// barras de un número y las filas de RPTEMPLEADOS de muestra.

#include <QImage>
#include <QString>
#include <QStringList>

namespace Herramientas {

// Corre el programa y devuelve su salida; falla la prueba si no está o termina con error.
QString correr(const QString& programa, const QStringList& argumentos, bool* ok = nullptr);
// Texto de cada página del PDF (pdftotext, separadas por salto de página).
QStringList textoPdf(const QString& pdf);
// Una página del PDF (desde 1) como imagen, a la resolución dada (pdftoppm).
QImage paginaPdf(const QString& pdf, int pagina, int dpi);
// Códigos Interleaved 2 of 5 que zbarimg lee en la imagen.
QStringList leerBarras(const QImage& imagen);
// Texto de la fuente de barras de una tira de dígitos de largo par: "(" pares ")".
QString textoBarras(const QString& digitos);

} // namespace Herramientas
