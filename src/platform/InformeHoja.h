#pragma once
// La hoja de la vista previa: una página del informe dibujada a la resolución del zoom, sobre
// blanco y con su sombra. La imagen de la página se arma una vez por página y zoom.

#include <QImage>
#include <QWidget>

class InformeDibujo;
class InformeComposicion;

class InformeHoja : public QWidget {
    Q_OBJECT
public:
    InformeHoja(const InformeComposicion& composicion, const InformeDibujo& dibujo, QWidget* padre = nullptr);

    void setPagina(int pagina);
    int pagina() const { return m_pagina; }
    // Puntos por pulgada de la hoja en la pantalla (100 % = el tamaño real).
    void setResolucion(double dpi);
    double resolucion() const { return m_dpi; }

    // La página actual tal como se ve en la hoja (sin el borde ni la sombra).
    QImage imagenPagina();
    // La página sola, como se ve en la hoja: blanca, a la resolución pedida.
    static QImage imagen(const InformeComposicion& c, const InformeDibujo& d, int pagina, double dpi);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize tamanoPagina() const;

    const InformeComposicion& m_c;
    const InformeDibujo& m_d;
    int m_pagina = 0;
    double m_dpi = 96;
    QImage m_imagen;
};
