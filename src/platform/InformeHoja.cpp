/*
 * Renders one report page to a raster image and shows it as a sheet with a shadow inside a widget.
 * setPagina and setResolucion only drop the stored image and ask for a repaint; imagenPagina
 * builds it again when next called. The composition and the drawing are held by reference, so both
 * must outlive the widget.
 */
#include "platform/InformeHoja.h"

#include "platform/InformeDibujo.h"

#include <QPainter>
#include <cmath>

namespace {
constexpr int Borde = 12; // alrededor de la hoja, con la sombra
}

InformeHoja::InformeHoja(const InformeComposicion& composicion, const InformeDibujo& dibujo, QWidget* padre)
    : QWidget(padre), m_c(composicion), m_d(dibujo) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QImage InformeHoja::imagen(const InformeComposicion& c, const InformeDibujo& d, int pagina, double dpi) {
    const QSizeF mm = c.plantilla().pagina;
    // Millimetres become pixels through 25.4 mm per inch: an A4 width of 210 at 96 dpi gives
    // 793.7, so 794. tamanoPagina rounds the same way, which keeps image and sheet the same size.
    QImage img(int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    d.dibujar(p, pagina, dpi);
    return img;
}

QImage InformeHoja::imagenPagina() {
    // A page out of range leaves the image null, and paintEvent then shows a blank sheet.
    if (m_imagen.isNull() && m_pagina >= 0 && m_pagina < m_c.paginas())
        m_imagen = imagen(m_c, m_d, m_pagina, m_dpi);
    return m_imagen;
}

void InformeHoja::setPagina(int pagina) {
    if (pagina == m_pagina && !m_imagen.isNull()) return;
    m_pagina = pagina;
    m_imagen = QImage();
    update();
}

void InformeHoja::setResolucion(double dpi) {
    if (std::abs(dpi - m_dpi) < 1e-6 && !m_imagen.isNull()) return;
    m_dpi = dpi;
    m_imagen = QImage();
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize InformeHoja::tamanoPagina() const {
    const QSizeF mm = m_c.plantilla().pagina;
    return QSize(int(std::lround(mm.width() / 25.4 * m_dpi)), int(std::lround(mm.height() / 25.4 * m_dpi)));
}

QSize InformeHoja::sizeHint() const {
    return tamanoPagina() + QSize(2 * Borde, 2 * Borde);
}

void InformeHoja::paintEvent(QPaintEvent*) {
    imagenPagina();
    QPainter p(this);
    const QSize t = tamanoPagina();
    // When the widget is narrower than the sheet, the left border is kept.
    const int x = std::max(Borde, (width() - t.width()) / 2);
    const QRect hoja(x, Borde, t.width(), t.height());
    p.fillRect(hoja.translated(4, 4), QColor(0, 0, 0, 90));
    p.fillRect(hoja, Qt::white);
    if (!m_imagen.isNull()) p.drawImage(hoja.topLeft(), m_imagen);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(hoja.adjusted(0, 0, -1, -1));
}
