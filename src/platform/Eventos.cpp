#include "platform/Eventos.h"

#include "platform/FiltroEventos.h"
#include "platform/ManejadoresControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {
const char* const PropiedadValida = "CausesValidation";
}

void Eventos::KeyPress(QWidget* control, ManejadorKeyPress manejador) {
    ManejadoresControl::crear(control)->keyPress = std::move(manejador);
}

void Eventos::KeyDown(QWidget* control, ManejadorTecla manejador) {
    ManejadoresControl::crear(control)->keyDown = std::move(manejador);
}

void Eventos::KeyUp(QWidget* control, ManejadorTecla manejador) {
    ManejadoresControl::crear(control)->keyUp = std::move(manejador);
}

void Eventos::GotFocus(QWidget* control, ManejadorFoco manejador) {
    ManejadoresControl::crear(control)->gotFocus = std::move(manejador);
}

void Eventos::LostFocus(QWidget* control, ManejadorFoco manejador) {
    ManejadoresControl::crear(control)->lostFocus = std::move(manejador);
}

void Eventos::Validate(QWidget* control, ManejadorValidate manejador) {
    ManejadoresControl::crear(control)->validate = std::move(manejador);
}

void Eventos::Click(QAbstractButton* boton, std::function<void()> manejador) {
    // Un manejador por botón: el nuevo reemplaza al anterior.
    const char* const propiedad = "castrovel_click";
    if (auto* previo = boton->property(propiedad).value<QObject*>()) delete previo;
    auto* guardia = new QObject(boton);
    boton->setProperty(propiedad, QVariant::fromValue(guardia));
    if (auto* casilla = qobject_cast<QCheckBox*>(boton)) {
        QObject::connect(casilla, &QCheckBox::stateChanged, guardia, [manejador](int) { manejador(); });
    } else if (auto* opcion = qobject_cast<QRadioButton*>(boton)) {
        QObject::connect(opcion, &QRadioButton::toggled, guardia, [manejador](bool marcada) {
            if (marcada) manejador();
        });
    } else {
        QObject::connect(boton, &QAbstractButton::clicked, guardia, [manejador] { manejador(); });
    }
}

void Eventos::Click(QComboBox* lista, std::function<void()> manejador) {
    const char* const propiedad = "castrovel_click";
    if (auto* previo = lista->property(propiedad).value<QObject*>()) delete previo;
    auto* guardia = new QObject(lista);
    lista->setProperty(propiedad, QVariant::fromValue(guardia));
    QObject::connect(lista, &QComboBox::currentIndexChanged, guardia, [manejador](int indice) {
        if (indice >= 0) manejador();
    });
}

void Eventos::CausesValidation(QWidget* control, bool valida) {
    control->setProperty(PropiedadValida, valida);
}

int Eventos::shift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= EstadoShift::Mayusculas;
    if (m & Qt::ControlModifier) s |= EstadoShift::Control;
    if (m & Qt::AltModifier) s |= EstadoShift::Alt;
    return s;
}

int Eventos::codigoTecla(int t, Qt::KeyboardModifiers m) {
    const bool numerico = m & Qt::KeypadModifier;
    if (t >= Qt::Key_0 && t <= Qt::Key_9) return numerico ? 96 + (t - Qt::Key_0) : t;
    if (t >= Qt::Key_A && t <= Qt::Key_Z) return t;
    if (t >= Qt::Key_F1 && t <= Qt::Key_F24) return CodigoTecla::F1 + (t - Qt::Key_F1);
    switch (t) {
    case Qt::Key_Backspace: return CodigoTecla::Retroceso;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return CodigoTecla::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return CodigoTecla::Enter;
    case Qt::Key_Shift: return CodigoTecla::Mayusculas;
    case Qt::Key_Control: return CodigoTecla::Control;
    case Qt::Key_Alt: return CodigoTecla::Alt;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return CodigoTecla::Escape;
    case Qt::Key_Space: return CodigoTecla::Espacio;
    case Qt::Key_PageUp: return CodigoTecla::RePag;
    case Qt::Key_PageDown: return CodigoTecla::AvPag;
    case Qt::Key_End: return CodigoTecla::Fin;
    case Qt::Key_Home: return CodigoTecla::Inicio;
    case Qt::Key_Left: return CodigoTecla::Izquierda;
    case Qt::Key_Up: return CodigoTecla::Arriba;
    case Qt::Key_Right: return CodigoTecla::Derecha;
    case Qt::Key_Down: return CodigoTecla::Abajo;
    case Qt::Key_Insert: return CodigoTecla::Insertar;
    case Qt::Key_Delete: return CodigoTecla::Suprimir;
    case Qt::Key_Asterisk: return numerico ? 106 : 0;
    case Qt::Key_Plus: return numerico ? 107 : 187;
    case Qt::Key_Minus: return numerico ? 109 : 189;
    case Qt::Key_Period: return numerico ? 110 : 190;
    case Qt::Key_Slash: return numerico ? 111 : 191;
    case Qt::Key_Comma: return 188;
    default: return 0;
    }
}

int Eventos::keyAscii(int t, const QString& texto) {
    switch (t) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
    }
    if (texto.isEmpty()) return 0;
    const char16_t c = texto.at(0).unicode();
    if (c == 0 || c == 127 || texto.at(0).isSurrogate()) return 0;
    return c;
}
