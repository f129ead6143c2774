/*
 * Paints composed pages by turning template millimetres into device units with a factor k derived
 * from the resolution. dibujar draws the bands already placed on the page, then stacks the page
 * footers in the space reserved at the bottom; dibujarBanda draws the elements of each band whose
 * condition holds and hands bar codes to dibujarBarras. revisar should run first, since drawing
 * silently skips a bar code that cannot be encoded. Fonts are cached for the life of the object,
 * while metrics and the painter's current font are tracked for one page.
 */
#include "platform/InformeDibujo.h"

#include "platform/ErrorInforme.h"
#include "platform/InformeBarras.h"

#include <QFontMetricsF>
#include <QPainter>

#include <optional>

using P = InformePlantilla;

namespace {

// Un valor vacío no dibuja nada (una fórmula que el programa no pasó).
bool vacio(const InformeValor& v) {
    return v.formatear().isEmpty();
}

bool pares(const P::Elemento& e, const InformeValor& v, QVector<int>& r, QString& error) {
    const QString t = v.formatear();
    return e.barrasDigitos ? InformeBarras::paresDeDigitos(t, r, error)
                           : InformeBarras::paresDeTextoFuente(t, r, error);
}

// Quita caracteres del final hasta que el texto entre en el ancho (como un campo que no crece).
QString recortado(const QString& t, const QFontMetricsF& fm, double ancho) {
    // Returns the longest prefix that fits, which may be empty when not even the first character
    // does.
    if (fm.horizontalAdvance(t) <= ancho) return t;
    qsizetype n = t.size();
    while (n > 0 && fm.horizontalAdvance(t.left(n)) > ancho)
        --n;
    return t.left(n);
}

} // namespace

InformeDibujo::InformeDibujo(const InformeComposicion& composicion)
    : m_c(composicion), m_p(composicion.plantilla()) {}

// The cache key is the element's address, so the template must stay in place while this object
// lives. Use the returned reference before asking for another element's font, because a later
// insertion may move the stored ones.
const QFont& InformeDibujo::fuente(const P::Elemento& e) const {
    auto it = m_fuentes.find(&e);
    if (it != m_fuentes.end()) return *it;
    QFont f(e.estilo.familia);
    f.setPointSizeF(e.estilo.puntos);
    f.setBold(e.estilo.negrita);
    f.setItalic(e.estilo.cursiva);
    f.setUnderline(e.estilo.subrayado);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return *m_fuentes.insert(&e, f);
}

void InformeDibujo::revisar() const {
    auto revisarBanda = [&](const P::Banda& b, int fila, int pagina) {
        for (const P::Elemento& e : b.elementos) {
            if (e.clase != P::ClaseElemento::Barras || !m_c.cumple(e.condicion, fila, pagina)) continue;
            const InformeValor v = m_c.evaluar(e.barras, fila, pagina);
            // An empty value is not an error: dibujarBarras draws nothing for it either.
            if (vacio(v)) continue;
            QVector<int> r;
            QString error;
            if (!pares(e, v, r, error))
                throw ErrorInforme(
                    ErrorInforme::Barras,
                    QStringLiteral("El código de barras del informe '%1' no se puede dibujar: %2.")
                        .arg(m_p.nombre, error));
        }
    };
    // Spares bands without bar codes from the element checks, which would otherwise be repeated
    // for every row placed.
    auto tieneBarras = [](const P::Banda& b) {
        for (const P::Elemento& e : b.elementos)
            if (e.clase == P::ClaseElemento::Barras) return true;
        return false;
    };
    for (int i = 0; i < m_c.paginas(); ++i) {
        const InformeComposicion::Pagina& pag = m_c.pagina(i);
        for (const InformeComposicion::Colocada& c : pag.bandas)
            if (tieneBarras(*c.banda)) revisarBanda(*c.banda, c.fila, i);
        for (const P::Banda& b : m_p.piesPagina)
            if (tieneBarras(b)) revisarBanda(b, pag.ultimaFila, i);
    }
}

void InformeDibujo::dibujar(QPainter& p, int pagina, double dpi) const {
    // 25.4 mm make an inch: at 254 dpi k is 10, so an element 3 mm from the left margin starts 30
    // units from it.
    const double k = dpi / 25.4;
    const InformeComposicion::Pagina& pag = m_c.pagina(pagina);
    // Starts empty on each call because the metrics depend on the device and the painter's font is
    // restored at the end.
    Pagina estado;
    p.save();
    for (const InformeComposicion::Colocada& c : pag.bandas)
        dibujarBanda(p, estado, *c.banda, c.y, c.fila, pagina, k);
    double y = m_p.pagina.height() - m_p.margenAbajo - m_c.altoPiePagina();
    // Footers are evaluated with the last row of the page; a page without rows falls back to the
    // last row of the report, and an empty report to -1.
    const int fila = pag.ultimaFila >= 0 ? pag.ultimaFila : (m_c.filas() > 0 ? m_c.filas() - 1 : -1);
    for (const P::Banda& b : m_p.piesPagina) {
        if (!m_c.cumple(b.condicion, fila, pagina)) continue;
        dibujarBanda(p, estado, b, y, fila, pagina, k);
        // Advances only past footers that were drawn, so one whose condition fails leaves no gap
        // and the next takes its place.
        y += b.alto;
    }
    p.restore();
}

bool InformeDibujo::esNumero(const P::Elemento& e, int fila, int pagina) const {
    // A number joined to literal text has more than one part and does not count, so such a field
    // is cut rather than shrunk.
    return e.partes.size() == 1 && e.partes[0].calculada &&
           m_c.evaluar(e.partes[0].expresion, fila, pagina).esNumero();
}

void InformeDibujo::dibujarBanda(QPainter& p, Pagina& pag, const P::Banda& b, double y, int fila, int pagina,
                                 double k) const {
    const double x0 = m_p.margenIzquierdo;
    for (const P::Elemento& e : b.elementos) {
        if (!m_c.cumple(e.condicion, fila, pagina)) continue;
        // Element positions are relative to the left margin and the top of the band, in mm; r is
        // already in device units.
        const QRectF r((x0 + e.rect.x()) * k, (y + e.rect.y()) * k, e.rect.width() * k, e.rect.height() * k);
        switch (e.clase) {
        case P::ClaseElemento::Texto: {
            const QString t = m_c.texto(e.partes, fila, pagina);
            if (t.isEmpty()) break;
            const QFont& f = fuente(e);
            // Setting the font is skipped when the painter already has it, as happens when
            // neighbouring fields share a style.
            if (!pag.conLetra || pag.letra != f) {
                p.setFont(f);
                pag.letra = f;
                pag.conLetra = true;
            }
            p.setPen(e.estilo.color);
            if (e.estilo.multilinea) {
                p.drawText(r, int(e.estilo.alineacion) | Qt::TextWordWrap, t);
            } else {
                // una línea: se mide una vez y se dibuja en su línea de base (sin armar párrafo)
                const QFontMetricsF* medidas = &pag.medidas.try_emplace(&e, f, p.device()).first->second;
                std::optional<QFontMetricsF> achicada;
                QString linea = t;
                double ancho = medidas->horizontalAdvance(linea);
                if (ancho > r.width()) {
                    if (esNumero(e, fila, pagina)) {
                        // un número no se corta (mostraría otro importe): va entero, con letra más chica
                        QFont g(f);
                        // First guess by proportion: a 10 point number 50 units wide in a field of
                        // 40 starts at 8 points. Width does not scale exactly with size, so each
                        // further try takes off 3%.
                        double puntos = f.pointSizeF() * r.width() / ancho;
                        for (int i = 0; i < 8 && ancho > r.width() && puntos > 1; ++i, puntos *= 0.97) {
                            g.setPointSizeF(puntos);
                            achicada.emplace(g, p.device());
                            ancho = achicada->horizontalAdvance(linea);
                        }
                        medidas = &*achicada;
                        p.setFont(g);
                        // The painter now holds the reduced font, so pag.letra no longer describes
                        // it; this makes the next text set its own font.
                        pag.conLetra = false;
                    } else {
                        linea = recortado(t, *medidas, r.width());
                        // Measured again because right and centre alignment below need the width
                        // of the shortened text.
                        ancho = medidas->horizontalAdvance(linea);
                    }
                }
                const QFontMetricsF& fm = *medidas;
                const Qt::Alignment a = e.estilo.alineacion;
                double x = r.left();
                if (a & Qt::AlignRight)
                    x = r.right() - ancho;
                else if (a & Qt::AlignHCenter)
                    x = r.left() + (r.width() - ancho) / 2;
                const double alto = fm.ascent() + fm.descent();
                // This y is in device units and hides the parameter, which is in mm. Text is
                // centred vertically unless aligned to top or bottom.
                double y = r.top() + (r.height() - alto) / 2;
                if (a & Qt::AlignTop)
                    y = r.top();
                else if (a & Qt::AlignBottom)
                    y = r.bottom() - alto;
                // This overload takes the baseline, hence the added ascent. With top 100, height
                // 20, ascent 9 and descent 3, the text box starts at 104 and the baseline is at
                // 113.
                p.drawText(QPointF(x, y + fm.ascent()), linea);
            }
            break;
        }
        case P::ClaseElemento::Linea: {
            QPen pluma(e.borde, e.grosor * k);
            // A flat cap ends the line exactly at its endpoints; Qt's default square cap would add
            // half the thickness at each end.
            pluma.setCapStyle(Qt::FlatCap);
            p.setPen(pluma);
            p.drawLine(QPointF((x0 + e.rect.left()) * k, (y + e.rect.top()) * k),
                       QPointF((x0 + e.rect.right()) * k, (y + e.rect.bottom()) * k));
            break;
        }
        case P::ClaseElemento::Caja:
            if (e.relleno.isValid()) p.fillRect(r, e.relleno);
            // A pen of width 0 still draws a one-pixel line in Qt, so a box without a border must
            // skip the stroke altogether.
            if (e.grosor > 0) {
                QPen pluma(e.borde, e.grosor * k);
                pluma.setJoinStyle(Qt::MiterJoin);
                p.setPen(pluma);
                // Without this, drawRect would fill the box with whatever brush the painter holds
                // and cover the background just painted.
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        case P::ClaseElemento::Barras:
            dibujarBarras(p, e, r, fila, pagina, k);
            break;
        }
    }
}

void InformeDibujo::dibujarBarras(QPainter& p, const P::Elemento& e, const QRectF& r, int fila, int pagina,
                                  double k) const {
    const InformeValor v = m_c.evaluar(e.barras, fila, pagina);
    if (vacio(v)) return;
    QVector<int> pr;
    QString error;
    if (!pares(e, v, pr, error)) return; // revisar() ya lo rechazó antes de dibujar
    const double total = InformeBarras::modulos(int(pr.size()), e.relacion, e.silencio);
    // A fixed module in mm takes priority, and the symbol may then be narrower or wider than its
    // rectangle. Otherwise the symbol fills it: 50 mm over 200 modules gives 0.25 mm each, or 2.5
    // units when k is 10.
    const double modulo = (e.modulo > 0 ? e.modulo : e.rect.width() / total) * k;
    // The white background covers the quiet zones too, so a coloured box underneath cannot spoil
    // their contrast.
    p.fillRect(QRectF(r.x(), r.y(), total * modulo, r.height()), Qt::white);
    double x = r.x() + e.silencio * modulo;
    const QVector<double> elementos = InformeBarras::elementos(pr, e.relacion);
    for (int i = 0; i < elementos.size(); ++i) {
        const double ancho = elementos[i] * modulo;
        // Elements alternate starting with a bar: even positions are painted black, odd ones only
        // advance x and leave the white showing.
        if (i % 2 == 0) p.fillRect(QRectF(x, r.y(), ancho, r.height()), Qt::black);
        x += ancho;
    }
}
