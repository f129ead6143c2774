/*
 * Attaches event handlers to controls and translates Qt keys into key codes and characters. The
 * setters for keys, focus, validation and length write into the record given by
 * ManejadoresControl::crear, with one slot per event, so a second registration replaces the first.
 * Click instead connects Qt signals directly and keeps a guard object in a dynamic property. The
 * translation functions touch no control: codigoTecla identifies the key, while keyAscii gives the
 * character typed.
 */
#include "platform/Eventos.h"

#include "platform/FiltroEventos.h"
#include "platform/ManejadoresControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const char* const PropiedadValida = "CausesValidation";

// Sobre un campo con filtro no se suelta texto arrastrado: no pasaría por el filtro.
void sinSoltar(QWidget* control) {
    // A combo box has an inner line edit only while it is editable, so make it editable before
    // registering its key handler or length. A non-editable one is left as it is.
    if (auto* lista = qobject_cast<QComboBox*>(control); lista && lista->lineEdit()) control = lista->lineEdit();
    if (qobject_cast<QLineEdit*>(control)) control->setAcceptDrops(false);
}
} // namespace

void Eventos::KeyPress(QWidget* control, ManejadorKeyPress manejador) {
    ManejadoresControl::crear(control)->keyPress = std::move(manejador);
    sinSoltar(control);
}

void Eventos::MaxLength(QWidget* campo, int largo) {
    // A negative length is stored as 0, the same value largoMaximo gives for a control without a
    // record.
    ManejadoresControl::crear(campo)->largoMaximo = std::max(0, largo);
    sinSoltar(campo);
}

int Eventos::largoMaximo(const QWidget* campo) {
    const ManejadoresControl* h = ManejadoresControl::de(campo);
    return h ? h->largoMaximo : 0;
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

// What counts as a click depends on the button. A check box reacts to state changes, including
// those made by the program. A radio button reacts only on becoming checked, so moving between two
// options does not also call the handler of the one losing the mark. Other buttons follow clicked,
// which setChecked does not emit.
void Eventos::Click(QAbstractButton* boton, std::function<void()> manejador) {
    // Un manejador por botón: el nuevo reemplaza al anterior.
    const char* const propiedad = "castrovel_click";
    // The guard is the context object of the connection, so deleting it disconnects the old
    // handler. As a child of the button, it is destroyed with it.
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
    // llenar la lista no elige su primer elemento (Qt lo elige sin texto de relleno)
    if (lista->placeholderText().isEmpty()) lista->setPlaceholderText(QStringLiteral(" "));
    const char* const propiedad = "castrovel_click";
    if (auto* previo = lista->property(propiedad).value<QObject*>()) delete previo;
    auto* guardia = new QObject(lista);
    lista->setProperty(propiedad, QVariant::fromValue(guardia));
    // Clearing the list reports index -1, which is filtered out. Index changes made by the program
    // do reach the handler; picking the item already selected does not.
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

namespace {

// Tecla del teclado latinoamericano que escribe un signo (sin contar Mayúsculas ni AltGr).
int codigoDeSigno(int t) {
    // Signs that share a key share its code, so / gives 55, the same as the digit 7. A result of 0
    // lets codigoTecla go on looking.
    switch (t) {
    case Qt::Key_Space: return CodigoTecla::Espacio;
    case Qt::Key_Equal: return 48;            // Mayús + 0
    case Qt::Key_Exclam: return 49;           // Mayús + 1
    case Qt::Key_QuoteDbl: return 50;
    case Qt::Key_NumberSign: return 51;
    case Qt::Key_Dollar: return 52;
    case Qt::Key_Percent: return 53;
    case Qt::Key_Ampersand: return 54;
    case Qt::Key_Slash: return 55;            // Mayús + 7
    case Qt::Key_ParenLeft: return 56;
    case Qt::Key_ParenRight: return 57;
    case Qt::Key_At: return 81;               // AltGr + Q
    case Qt::Key_acute:
    case Qt::Key_diaeresis:
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Diaeresis: return 186;  // tecla del acento
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
    case Qt::Key_AsciiTilde:
    case Qt::Key_Dead_Tilde: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Colon: return 190;
    case Qt::Key_BraceRight:
    case Qt::Key_BracketRight:
    case Qt::Key_QuoteLeft:
    case Qt::Key_Dead_Grave:
    case Qt::Key_Ccedilla: return 191;
    case Qt::Key_Ntilde: return 192;
    case Qt::Key_Apostrophe:
    case Qt::Key_Question:
    case Qt::Key_Backslash: return 219;
    case Qt::Key_Bar:
    case Qt::Key_degree:
    case Qt::Key_notsign: return 220;
    case Qt::Key_questiondown:
    case Qt::Key_exclamdown: return 221;
    case Qt::Key_BraceLeft:
    case Qt::Key_BracketLeft:
    case Qt::Key_AsciiCircum:
    case Qt::Key_Dead_Circumflex: return 222;
    case Qt::Key_Less:
    case Qt::Key_Greater: return 226;
    default: return 0;
    }
}

int codigoDelTecladoNumerico(int t) {
    // Digits give 96 to 105: keypad 5 is 96 + 5 = 101. Keypad keys not covered here, such as Enter
    // and the arrows, give 0 and are resolved by the general table in codigoTecla.
    if (t >= Qt::Key_0 && t <= Qt::Key_9) return 96 + (t - Qt::Key_0);
    switch (t) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

} // namespace

int Eventos::codigoTecla(int t, Qt::KeyboardModifiers m, const QString& texto) {
    // This must come before the other tables, which ignore the keypad modifier: keypad / gives 111
    // here but would give 55 further down.
    if (m & Qt::KeypadModifier)
        if (const int c = codigoDelTecladoNumerico(t)) return c;
    // Qt numbers digits and letters by their ASCII codes, with letters as capitals, so they pass
    // unchanged: A is 65 with or without Shift.
    if (t >= Qt::Key_0 && t <= Qt::Key_9) return t;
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
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return CodigoTecla::Alt;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return CodigoTecla::Escape;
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
    default: break;
    }
    // Signs must be tried before the decomposition below. Ñ falls inside its range and would be
    // reduced to N, giving 78 instead of 192.
    if (const int c = codigoDeSigno(t)) return c;
    // letras con acento o diéresis: la tecla de la letra (el acento va en una tecla muerta)
    if (t >= 0xc0 && t <= 0xff) {
        // Á (0xc1) decomposes into A plus a combining accent, which gives 65. A character without
        // a decomposition, such as ß, goes on to the text test.
        const QString base = QChar(char16_t(t)).decomposition();
        if (!base.isEmpty() && base.at(0).toUpper() >= u'A' && base.at(0).toUpper() <= u'Z')
            return base.at(0).toUpper().unicode();
    }
    // un carácter que no sale de ninguna tecla (pegado por el sistema, compuesto): paquete
    if (!texto.isEmpty() && texto.at(0).unicode() >= 32 && texto.at(0).unicode() != 127) return CodigoTecla::Paquete;
    return 0;
}

int Eventos::keyAscii(int t, const QString& texto) {
    // These keys have fixed results whatever text comes with them; Tab and Delete give 0, meaning
    // no character.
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
    // Only the first UTF-16 unit counts, and the result is its Unicode value: ñ gives 241 and €
    // gives 8364. Half of a surrogate pair is no character by itself, so it gives 0.
    const char16_t c = texto.at(0).unicode();
    if (c == 0 || c == 127 || texto.at(0).isSurrogate()) return 0;
    return c;
}
