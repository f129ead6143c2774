// Dibuja las imágenes propias del programa durante la compilación:
//   dibujarimagenes FONDO.png ACERCADE.png
// FONDO: el emblema con el nombre de la organización, sobre fondo transparente, que la ventana
// principal centra en su área de trabajo. ACERCADE: el emblema solo, para "Acerca de".

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor Azul(0x1d, 0x35, 0x57);
const QColor AzulClaro(0x45, 0x7b, 0x9d);
const QColor Dorado(0xc8, 0xa2, 0x4a);
const QColor Papel(0xfb, 0xfa, 0xf6);

QFont fuente(const QStringList& familias, qreal pixeles, int peso) {
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(qRound(pixeles));
    f.setWeight(static_cast<QFont::Weight>(peso));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Emblema: disco azul con doble aro dorado y, dentro, una planilla con sus renglones y la marca
// de aprobado. `c` es el centro y `r` el radio.
void dibujarEmblema(QPainter& p, QPointF c, qreal r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // sombra suave
    QRadialGradient sombra(c + QPointF(0, r * 0.08), r * 1.12);
    sombra.setColorAt(0.80, QColor(0, 0, 0, 60));
    sombra.setColorAt(1.00, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sombra);
    p.drawEllipse(c + QPointF(0, r * 0.08), r * 1.12, r * 1.12);

    // disco con brillo arriba a la izquierda
    QRadialGradient disco(c - QPointF(r * 0.35, r * 0.45), r * 1.6);
    disco.setColorAt(0.0, AzulClaro);
    disco.setColorAt(0.75, Azul);
    disco.setColorAt(1.0, Azul.darker(130));
    p.setBrush(disco);
    p.setPen(QPen(Dorado, r * 0.07));
    p.drawEllipse(c, r * 0.965, r * 0.965);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Dorado, r * 0.018));
    p.drawEllipse(c, r * 0.84, r * 0.84);

    // puntos dorados en el aro interior, como un sello
    p.setPen(Qt::NoPen);
    p.setBrush(Dorado);
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 15.0);
        p.drawEllipse(QPointF(0, -r * 0.905), r * 0.018, r * 0.018);
        p.restore();
    }

    // planilla con la esquina doblada
    const qreal an = r * 0.78, al = r * 0.98;
    const QRectF hoja(c.x() - an / 2, c.y() - al / 2 - r * 0.02, an, al);
    const qreal doblez = an * 0.26;
    QPainterPath contorno;
    contorno.moveTo(hoja.topLeft());
    contorno.lineTo(hoja.right() - doblez, hoja.top());
    contorno.lineTo(hoja.right(), hoja.top() + doblez);
    contorno.lineTo(hoja.bottomRight());
    contorno.lineTo(hoja.bottomLeft());
    contorno.closeSubpath();
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(contorno.translated(r * 0.025, r * 0.03));
    p.setBrush(Papel);
    p.drawPath(contorno);
    QPainterPath oreja;
    oreja.moveTo(hoja.right() - doblez, hoja.top());
    oreja.lineTo(hoja.right() - doblez, hoja.top() + doblez);
    oreja.lineTo(hoja.right(), hoja.top() + doblez);
    oreja.closeSubpath();
    p.setBrush(QColor(0xd9, 0xdf, 0xe8));
    p.drawPath(oreja);

    // encabezado y renglones de la nómina
    const qreal margen = an * 0.14;
    p.setBrush(Azul);
    p.drawRoundedRect(QRectF(hoja.left() + margen, hoja.top() + al * 0.12, an * 0.44, al * 0.07), r * 0.01, r * 0.01);
    p.setBrush(QColor(0x9a, 0xab, 0xc0));
    for (int i = 0; i < 4; ++i) {
        const qreal y = hoja.top() + al * (0.30 + i * 0.11);
        p.drawRoundedRect(QRectF(hoja.left() + margen, y, an * 0.46, al * 0.035), r * 0.008, r * 0.008);
        p.drawRoundedRect(QRectF(hoja.left() + an * 0.66, y, an * 0.20, al * 0.035), r * 0.008, r * 0.008);
    }

    // marca de aprobado
    QPainterPath marca;
    marca.moveTo(hoja.left() + an * 0.50, hoja.top() + al * 0.80);
    marca.lineTo(hoja.left() + an * 0.62, hoja.top() + al * 0.90);
    marca.lineTo(hoja.left() + an * 0.88, hoja.top() + al * 0.70);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Dorado.darker(110), r * 0.075, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(marca);
    p.restore();
}

void textoCentrado(QPainter& p, const QRectF& caja, const QString& texto, const QFont& f, const QColor& color) {
    p.setFont(f);
    p.setPen(color);
    p.drawText(caja, Qt::AlignCenter, texto);
}

QImage fondo() {
    QImage img(760, 560, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal ancho = img.width();

    dibujarEmblema(p, QPointF(ancho / 2, 150), 128);

    const QStringList serif{QStringLiteral("DejaVu Serif"), QStringLiteral("Georgia"), QStringLiteral("Times New Roman")};
    const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI"), QStringLiteral("Arial")};
    // el título con un relieve claro debajo
    const QFont titulo = fuente(serif, 58, QFont::Bold);
    textoCentrado(p, QRectF(0, 302, ancho, 80), QStringLiteral("T.A.V.R.O. Corvela"), titulo, QColor(255, 255, 255, 170));
    textoCentrado(p, QRectF(0, 300, ancho, 80), QStringLiteral("T.A.V.R.O. Corvela"), titulo, Azul);

    // filete dorado con un rombo al medio
    p.setPen(QPen(Dorado, 2));
    p.drawLine(QPointF(ancho / 2 - 230, 400), QPointF(ancho / 2 - 14, 400));
    p.drawLine(QPointF(ancho / 2 + 14, 400), QPointF(ancho / 2 + 230, 400));
    p.setPen(Qt::NoPen);
    p.setBrush(Dorado);
    QPolygonF rombo;
    rombo << QPointF(ancho / 2, 393) << QPointF(ancho / 2 + 7, 400) << QPointF(ancho / 2, 407) << QPointF(ancho / 2 - 7, 400);
    p.drawPolygon(rombo);

    textoCentrado(p, QRectF(0, 414, ancho, 44), QStringLiteral("Sistema Castrovel"), fuente(sans, 30, QFont::DemiBold), Azul);
    textoCentrado(p, QRectF(0, 458, ancho, 34), QStringLiteral("Declaraciones Juradas y Pagos Regulares"),
                  fuente(sans, 20, QFont::Normal), AzulClaro.darker(115));
    p.end();
    return img;
}

QImage acercade() {
    QImage img(132, 132, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    dibujarEmblema(p, QPointF(66, 64), 58);
    p.end();
    return img;
}

} // namespace

int main(int argc, char** argv) {
    // sin pantalla: sólo hace falta la base de tipografías
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: dibujarimagenes FONDO.png ACERCADE.png\n");
        return 2;
    }
    if (!fondo().save(QString::fromLocal8Bit(argv[1]), "PNG") ||
        !acercade().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "no se pudieron guardar las imágenes\n");
        return 1;
    }
    return 0;
}
