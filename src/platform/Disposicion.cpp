/*
 * Builds the widgets and layouts that windows are assembled from. Widths given in characters go
 * through anchoDe, which measures the control's current font. A window makes a two-column grid
 * with cajaDeCampos, then fills it from top to bottom with agregarRenglon and agregarEntero, which
 * both ask proximaFila for the row. No state is kept between calls: the grid itself tells how many
 * rows are in use.
 */
#include "platform/Disposicion.h"

#include "platform/Eventos.h"
#include "platform/MaskEdBox.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace Disposicion {

// Measures zeros in the control's font and adds 12 pixels. Set the font first: a fixed width taken
// from here does not follow a later font change.
int anchoDe(const QWidget* w, int caracteres) {
    return QFontMetrics(w->font()).horizontalAdvance(QString(caracteres, u'0')) + 12;
}

QLineEdit* nuevoCampo(QWidget* padre, const QString& nombre, int largo, bool centrado, int ancho) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    Eventos::MaxLength(c, largo);
    if (centrado) c->setAlignment(Qt::AlignCenter);
    if (ancho > 0) c->setFixedWidth(anchoDe(c, ancho));
    return c;
}

QLineEdit* nuevoCampoFijo(QWidget* padre, const QString& nombre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::ClickFocus);
    return c;
}

QLineEdit* nuevoCampoCorto(QWidget* padre, const QString& nombre, int caracteres) {
    QLineEdit* c = nuevoCampoFijo(padre, nombre);
    c->setAlignment(Qt::AlignCenter);
    c->setFixedWidth(anchoDe(c, caracteres));
    return c;
}

MaskEdBox* nuevaMascara(QWidget* padre, const QString& nombre, const QString& mascara) {
    auto* m = new MaskEdBox(mascara, padre);
    m->setObjectName(nombre);
    m->setAlignment(Qt::AlignCenter);
    // One digit of extra room: a 10-character mask gets the width of 11 digits plus the 12 pixels.
    m->setFixedWidth(anchoDe(m, static_cast<int>(mascara.size()) + 1));
    return m;
}

QComboBox* nuevaLista(QWidget* padre, const QString& nombre) {
    auto* l = new QComboBox(padre);
    l->setObjectName(nombre);
    l->setEditable(false);
    l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // sin texto de relleno Qt elige el primer elemento al llenarla
    l->setPlaceholderText(QStringLiteral(" "));
    return l;
}

QPushButton* nuevoBoton(QWidget* padre, const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

QLabel* etiqueta(QWidget* padre, const QString& texto, QWidget* campo, bool derecha) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(campo);
    l->setAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// The returned layout has no parent; the caller must install it in a widget or add it to another
// layout, which then owns it.
QHBoxLayout* renglon(std::initializer_list<QWidget*> controles, bool estirarUltimo) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    int i = 0;
    const int n = static_cast<int>(controles.size());
    for (QWidget* w : controles) {
        ++i;
        h->addWidget(w, (estirarUltimo && i == n) ? 1 : 0);
        // un poco más de aire antes de cada etiqueta que no es la primera
        if (i < n && qobject_cast<QLabel*>(w) == nullptr) h->addSpacing(6);
    }
    if (!estirarUltimo) h->addStretch(1);
    return h;
}

QGridLayout* cajaDeCampos(QWidget* marco, int anchoEtiqueta) {
    auto* c = marco ? new QGridLayout(marco) : new QGridLayout;
    if (marco)
        c->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
    else
        c->setContentsMargins(0, 0, 0, 0);
    c->setVerticalSpacing(4);
    c->setHorizontalSpacing(6);
    c->setColumnMinimumWidth(0, anchoEtiqueta);
    c->setColumnStretch(1, 1);
    return c;
}

namespace {
// QGridLayout cuenta una fila aunque esté vacía
int proximaFila(const QGridLayout* caja) {
    // An empty grid already reports a rowCount() of 1, so without the count() test the first row
    // would land at 1 instead of 0.
    return caja->count() == 0 ? 0 : caja->rowCount();
}
} // namespace

// With resto, campo serves here only as the label's buddy. It must already be inside resto,
// because it is not added to the grid separately.
void agregarRenglon(QGridLayout* caja, const QString& texto, QWidget* campo, QLayout* resto) {
    const int fila = proximaFila(caja);
    caja->addWidget(etiqueta(caja->parentWidget(), texto, campo), fila, 0);
    if (resto)
        caja->addLayout(resto, fila, 1);
    else
        caja->addWidget(campo, fila, 1);
}

void agregarEntero(QGridLayout* caja, QWidget* control, Qt::Alignment alineacion) {
    const int fila = proximaFila(caja);
    caja->addWidget(control, fila, 0, 1, 2, alineacion);
}

// Copies the Active brush of each role over the Disabled one, once, at the time of the call. The
// controls inside the frame receive it through Qt's palette inheritance.
void sinGrisAlDeshabilitar(QWidget* marco) {
    QPalette p = marco->palette();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto rol = static_cast<QPalette::ColorRole>(r);
        p.setBrush(QPalette::Disabled, rol, p.brush(QPalette::Active, rol));
    }
    marco->setPalette(p);
}

} // namespace Disposicion
