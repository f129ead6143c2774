/*
 * Keeps a digit mask in two forms: as given in m_mascara, where "#" marks a place, and translated
 * into the input mask with which QLineEdit does the editing. Reads use the displayed text and
 * writes start from the empty text, so positions in mask and text match one to one. With an empty
 * mask the field works as a plain QLineEdit.
 */
#include "platform/MaskEdBox.h"

#include <QFocusEvent>

namespace {

bool esLugar(QChar c) { return c == u'#'; }

// Máscara de QLineEdit equivalente: "#" un dígito obligatorio; lo demás, literal.
QString mascaraQt(const QString& mascara) {
    // These characters have a meaning in a Qt input mask, so as literals they need a backslash.
    // "##/##" becomes "99/99;_", where the part after the semicolon is the blank character.
    static const QString especiales = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    QString m;
    for (const QChar c : mascara) {
        if (esLugar(c)) {
            m += u'9';
        } else {
            if (especiales.contains(c)) m += u'\\';
            m += c;
        }
    }
    return m + u';' + QChar(MaskEdBox::Marcador);
}

} // namespace

MaskEdBox::MaskEdBox(QWidget* padre) : QLineEdit(padre) {
    setDragEnabled(false);
}

MaskEdBox::MaskEdBox(const QString& mascara, QWidget* padre) : MaskEdBox(padre) {
    setMascara(mascara);
}

void MaskEdBox::setMascara(const QString& mascara) {
    m_mascara = mascara;
    setInputMask(mascara.isEmpty() ? QString() : mascaraQt(mascara));
    QLineEdit::clear();
    setCursorPosition(0);
}

QString MaskEdBox::texto() const {
    if (m_mascara.isEmpty()) return QLineEdit::text();
    return displayText();
}

QString MaskEdBox::textoVacio() const {
    QString t = m_mascara;
    for (QChar& c : t)
        if (esLugar(c)) c = QChar(Marcador);
    return t;
}

void MaskEdBox::setTexto(const QString& t) {
    if (m_mascara.isEmpty()) {
        QLineEdit::setText(t);
        return;
    }
    // Lugar por lugar si el texto trae la forma de la máscara; si no, sus dígitos en orden.
    QString nuevo = textoVacio();
    if (t.size() == m_mascara.size()) {
        // Literals come from the mask, not from t, and a place whose character is not a digit
        // keeps its marker.
        for (int i = 0; i < m_mascara.size(); ++i)
            if (esLugar(m_mascara[i]) && t[i].isDigit()) nuevo[i] = t[i];
    } else {
        // With "##/##/####", "010208" gives "01/02/08__"; digits left over after the last place
        // are dropped.
        int j = 0;
        for (int i = 0; i < m_mascara.size(); ++i) {
            if (!esLugar(m_mascara[i])) continue;
            while (j < t.size() && !t[j].isDigit()) ++j;
            if (j >= t.size()) break;
            nuevo[i] = t[j++];
        }
    }
    QLineEdit::setText(nuevo);
    if (nuevo == textoVacio()) setCursorPosition(0);
}

QString MaskEdBox::digitos() const {
    const QString t = texto();
    if (m_mascara.isEmpty()) return t;
    QString d;
    for (int i = 0; i < m_mascara.size() && i < t.size(); ++i)
        if (esLugar(m_mascara[i]) && t[i].isDigit()) d += t[i];
    return d;
}

void MaskEdBox::seleccionarTodo() {
    home(false);
    end(true);
}

void MaskEdBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Entrando por el programa, el cursor va al primer lugar libre, como con Tab.
    if (e->reason() == Qt::OtherFocusReason && !hasSelectedText() && !m_mascara.isEmpty()) {
        const int libre = texto().indexOf(QChar(Marcador));
        // With no marker left the field is full and the cursor goes to the end.
        setCursorPosition(libre >= 0 ? libre : static_cast<int>(texto().size()));
    }
}
