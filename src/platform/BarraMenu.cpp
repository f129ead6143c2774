#include "platform/BarraMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// Alt solo elige la barra, y el elemento marcado con el teclado se ve marcado (el estilo de Qt
// sólo lo resalta con su menú abierto).
class EstiloBarra : public QProxyStyle {
public:
    int styleHint(StyleHint h, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
        if (h == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(h, o, w, r);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (e == CE_MenuBarItem && w && w->hasFocus() && (o->state & State_Selected)) {
            QStyleOptionMenuItem marcado(*static_cast<const QStyleOptionMenuItem*>(o));
            marcado.state |= State_Sunken;
            QProxyStyle::drawControl(e, &marcado, p, w);
            return;
        }
        QProxyStyle::drawControl(e, o, p, w);
    }
};

// F10 hace lo que Alt solo: Qt toma el par pulsar y soltar Alt como pedido de la barra.
class TeclaF10 : public QObject {
public:
    explicit TeclaF10(QMenuBar* barra) : QObject(barra), m_barra(barra) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !obj->isWidgetType() || !m_barra) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_F10 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* w = static_cast<QWidget*>(obj);
        if (w->window() != m_barra->window() || !m_barra->isVisible()) return false;
        QPointer<QWidget> destino =
            QApplication::focusWidget() ? QApplication::focusWidget() : m_barra->window();
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(destino, &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        if (destino) QCoreApplication::sendEvent(destino, &suelta);
        return true;
    }

private:
    QPointer<QMenuBar> m_barra;
};

} // namespace

void AccesoPorTeclado(QMenuBar* barra) {
    auto* estilo = new EstiloBarra;
    estilo->setParent(barra);
    barra->setStyle(estilo);
    qApp->installEventFilter(new TeclaF10(barra));
}
