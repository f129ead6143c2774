#pragma once
// Dibujo de las páginas compuestas con QPainter, igual en cualquier dispositivo: el pintor
// trabaja en los puntos del dispositivo con el origen en la esquina superior izquierda del
// papel, las medidas del modelo (mm) se pasan a esos puntos con la resolución dada y las letras
// van en puntos tipográficos (el dispositivo debe tener esa misma resolución lógica: QPdfWriter,
// QPrinter, o una QImage con sus puntos por metro). Sin ajuste de letra a la grilla de píxeles,
// así un texto ocupa lo mismo en la pantalla que en el papel. Las barras son rectángulos exactos.
// Un texto de una línea que no entra en su ancho se corta al final; un número no (se leería otro
// importe): se dibuja entero con la letra achicada hasta que entre.

#include "platform/InformeComposicion.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

#include <unordered_map>

class QPainter;

class InformeDibujo {
public:
    explicit InformeDibujo(const InformeComposicion& composicion);

    // Comprueba los códigos de barras de todas las páginas antes de dibujar nada; lanza
    // ErrorInforme (Barras) si alguno no es un texto de barras.
    void revisar() const;

    // Dibuja la página (desde 0) con el pintor ya abierto sobre el dispositivo.
    void dibujar(QPainter& pintor, int pagina, double dpi) const;

private:
    // Lo que se repite en las filas de una página: medidas de cada letra en el dispositivo y la
    // letra puesta en el pintor (así no se vuelven a armar en cada campo).
    struct Pagina {
        std::unordered_map<const InformePlantilla::Elemento*, QFontMetricsF> medidas;
        QFont letra;
        bool conLetra = false;
    };

    void dibujarBanda(QPainter& p, Pagina& pag, const InformePlantilla::Banda& b, double y, int fila,
                      int pagina, double k) const;
    void dibujarBarras(QPainter& p, const InformePlantilla::Elemento& e, const QRectF& r, int fila,
                       int pagina, double k) const;
    const QFont& fuente(const InformePlantilla::Elemento& e) const;
    // Un campo que muestra un número (una sola parte calculada, de valor numérico).
    bool esNumero(const InformePlantilla::Elemento& e, int fila, int pagina) const;

    const InformeComposicion& m_c;
    const InformePlantilla& m_p;
    mutable QHash<const InformePlantilla::Elemento*, QFont> m_fuentes;
};
