#pragma once
// Salida de un informe compuesto: a un archivo PDF (QPdfWriter, vectorial, con las letras
// incluidas) o a una impresora (QPrinter), con el tamaño y la orientación del papel del modelo
// y el origen en la esquina del papel. Ambas dibujan con InformeDibujo, como la vista previa.

#include "platform/InformeDibujo.h"

#include <QPageLayout>
#include <QString>

class QPrinter;

class InformeSalida {
public:
    // Papel del modelo sin márgenes (los márgenes los pone el modelo).
    static QPageLayout disposicion(const InformePlantilla& p);

    // Lanza ErrorInforme (Salida) si el archivo no se puede escribir.
    static void aPdf(const InformeDibujo& dibujo, const InformeComposicion& c, const QString& ruta);
    // Páginas desde..hasta (desde 0, inclusive); lanza ErrorInforme (Salida) si la impresora no abre.
    static void aImpresora(const InformeDibujo& dibujo, const InformeComposicion& c, QPrinter& impresora,
                           int desde, int hasta);
};
