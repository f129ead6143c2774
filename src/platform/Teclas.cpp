/*
 * Moves the focus in tab order from code, selects a field's whole content, presses buttons and
 * filters digit keys. Both tab functions share moverFoco(), which first offers the move to the
 * event filter and otherwise walks Qt's focus chain within the same form. They return whichever
 * widget has the focus afterwards, which may not be the one chosen.
 */
#include "platform/Teclas.h"

#include "platform/FiltroEventos.h"
#include "platform/Formulario.h"
#include "platform/MaskEdBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QPointer>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Ámbito del orden de tabulación: la ventana del sistema que contiene al control, o su ventana.
QWidget* ambito(QWidget* w) {
    if (Formulario* f = FiltroEventos::formularioDe(w)) return f;
    return w->window();
}

bool tomaFocoConTab(QWidget* w, QWidget* dentro) {
    // TabFocus is one bit of StrongFocus and WheelFocus, so those policies qualify too. A widget
    // with a focus proxy is skipped because focusing it would land on another one.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isEnabled()
        && w->isVisibleTo(dentro) && dentro->isAncestorOf(w) && w->isVisible();
}

QWidget* moverFoco(QWidget* desde, bool adelante) {
    if (FiltroEventos* filtro = FiltroEventos::instalar(); filtro && filtro->diferirTab(desde, adelante))
        return QApplication::focusWidget();
    if (!desde) desde = QApplication::focusWidget();
    if (!desde) return nullptr;
    // el foco puede estar en un control interno (la línea de una lista editable)
    while (desde->parentWidget() && desde->parentWidget()->focusProxy() == desde) desde = desde->parentWidget();
    QWidget* dentro = ambito(desde);
    QWidget* elegido = nullptr;
    // The chain is circular and covers the whole window: the search wraps from the last control to
    // the first, and ends without a choice on coming back to the start.
    for (QWidget* w = adelante ? desde->nextInFocusChain() : desde->previousInFocusChain(); w && w != desde;
         w = adelante ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // los controles internos del que se deja (la vista de una grilla) no cuentan
        if (desde->isAncestorOf(w)) continue;
        if (tomaFocoConTab(w, dentro)) {
            elegido = w;
            break;
        }
    }
    if (!elegido) return QApplication::focusWidget();
    elegido->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return QApplication::focusWidget();
}

} // namespace

QWidget* EnviarTab(QWidget* desde) { return moverFoco(desde, true); }

QWidget* EnviarTabAtras(QWidget* desde) { return moverFoco(desde, false); }

void SeleccionarTodo(QWidget* campo) {
    if (!campo) return;
    // MaskEdBox is also a QLineEdit, so it has to be tried first to reach its own method.
    if (auto* m = qobject_cast<MaskEdBox*>(campo)) {
        m->seleccionarTodo();
    } else if (auto* l = qobject_cast<QLineEdit*>(campo)) {
        l->home(false);
        l->end(true);
    } else if (auto* c = qobject_cast<QComboBox*>(campo)) {
        // A combo that is not editable has no line edit, and nothing is selected.
        if (c->lineEdit()) SeleccionarTodo(c->lineEdit());
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(campo)) {
        s->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(campo)) {
        t->selectAll();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) {
        p->selectAll();
    }
}

void PulsarBoton(QAbstractButton* boton) {
    if (!boton || !boton->isEnabled() || !boton->isVisible()) return;
    // Taking the focus can run handlers that destroy the button, hence the guarded pointer. The
    // click goes ahead only if the focus really arrived; a control that takes it back also stops
    // the button.
    QPointer<QAbstractButton> vivo = boton;
    if (boton->focusPolicy() != Qt::NoFocus && !boton->hasFocus()) {
        boton->setFocus(Qt::ShortcutFocusReason);
        if (!vivo || QApplication::focusWidget() != boton) return;
    }
    // Checked again because those handlers may have disabled the button.
    if (vivo->isEnabled()) vivo->click();
}

void FiltroDigitos(int& KeyAscii) {
    // '7' stays as it is and 'a' becomes 0; 8, the ASCII backspace, passes so that deleting still
    // works.
    if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
}
