#pragma once
// Ayudas de las pruebas de informes: programas de poppler y zbar, el texto de la fuente de
// barras de un número y las filas de RPTEMPLEADOS de muestra.

#include <QImage>
#include <QString>
#include <QStringList>

class ControlInforme;

namespace Herramientas {

// Número de pago de muestra (50 dígitos) que dibujan las barras del modelo de muestra.
inline const QString Numero = QStringLiteral("12650001234520123456786009050123456700123450040038");

// Prepara el control como lo hacen las ventanas de informes, con el modelo de muestra y la base
// de la carpeta (terminada en "/"): los ajustes fijos, las fórmulas dadas desde la 0 y, a
// continuación, BarCode y BarNro de Numero.
void prepararMuestra(ControlInforme& c, const QString& carpeta, const QStringList& formulas);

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
