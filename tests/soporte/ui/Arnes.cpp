/*
 * Drives windows from a test as a user would, without blocking on modal windows or common dialogs.
 * The constructor opens the temporary database and installs a modal handler that takes its actions
 * from a queue; the destructor removes these hooks and reports unused actions. The typing, key and
 * click methods first activate the window or move the focus, then send the event and process what
 * it set off, so the test can check the result as soon as they return.
 */
#include "ui/Arnes.h"

#include "platform/Dialogos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

Arnes::Arnes(bool conBase) : m_carpeta(std::make_unique<CarpetaPrueba>(conBase)) {
    if (conBase) m_carpeta->abrir();
    Dialogos::limpiar();
    Dialogos::setSoloRespuestas(true);
    // The handler captures this object, so it must not outlive it; the destructor removes it
    // before anything else.
    Formulario::setManejadorModal([this](Formulario& f) {
        activar(&f);
        if (m_modales.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("Ventana modal sin manejo preparado: ") + f.caption()),
                         __FILE__, __LINE__);
            return;
        }
        // Taken off the queue before it runs, so a modal window opened from inside manejo gets the
        // next entry and not this one again.
        auto manejo = m_modales.takeFirst();
        manejo(f);
        procesar();
    });
}

Arnes::~Arnes() {
    Formulario::setManejadorModal(nullptr);
    if (m_principal) {
        // m_area is a child of m_principal and is deleted with it, so the shared pointer is
        // cleared first. If another area has been set since, it stays.
        if (Formulario::areaMdi() == m_area) Formulario::setAreaMdi(nullptr);
        m_principal.reset();
    }
    if (!m_modales.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("Quedaron %1 manejos de ventanas modales sin usar").arg(m_modales.size())),
                     __FILE__, __LINE__);
    Dialogos::limpiar();
    Dialogos::setSoloRespuestas(false);
}

void Arnes::proximoArchivo(const QString& ruta) { Dialogos::proximoArchivo(ruta); }

void Arnes::proximaImpresora(bool aceptar) { Dialogos::proximaImpresora(aceptar); }

void Arnes::abrir(Formulario& ventana) {
    ventana.show();
    if (ventana.isVisible()) activar(&ventana);
    procesar();
}

QMdiArea* Arnes::areaMdi() {
    if (!m_principal) {
        m_principal = std::make_unique<QMainWindow>();
        m_principal->setWindowTitle(QStringLiteral("Principal de prueba"));
        m_area = new QMdiArea(m_principal.get());
        m_principal->setCentralWidget(m_area);
        m_principal->resize(1024, 768);
        m_principal->show();
        activar(m_principal.get());
    }
    // Set again on each call, so this area is restored even if something replaced it after the
    // first use.
    Formulario::setAreaMdi(m_area);
    return m_area;
}

void Arnes::abrirEnMdi(Formulario* ventana) {
    QMdiArea* area = areaMdi();
    activar(m_principal.get());
    ventana->mostrarEnMdi(area);
    procesar();
}

void Arnes::abrirPrincipal(QWidget& principal, QSize tam) {
    principal.resize(tam);
    principal.show();
    activar(&principal);
}

void Arnes::alAbrirModal(std::function<void(Formulario&)> manejo) { m_modales.append(std::move(manejo)); }

void Arnes::activar(QWidget* w) {
    if (!w) return;
    QWidget* ventana = w->window();
    if (!ventana->isVisible()) return;
    if (QApplication::activeWindow() != ventana) {
        ventana->activateWindow();
        // Waits up to two seconds. A window that does not become active gives a warning, not a
        // failure, and the action goes on.
        if (!QTest::qWaitForWindowActive(ventana, 2000))
            qWarning("Arnes: la ventana no se activó: %s", qPrintable(ventana->windowTitle()));
    }
    procesar();
}

void Arnes::procesar() {
    // Handling an event can post new ones, for instance a focus change that asks for a repaint, so
    // the queue is emptied in three rounds.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool Arnes::enfocar(QWidget* control) {
    if (!control) return false;
    activar(control);
    if (!control->hasFocus()) control->setFocus(Qt::OtherFocusReason);
    procesar();
    return control->hasFocus();
}

void Arnes::escribir(QWidget* control, const QString& texto) {
    if (!control) return;
    enfocar(control);
    // tecla por tecla: QTest::keyClicks no acepta letras fuera del ASCII ("ñ", "á")
    for (const QChar c : texto) {
        // Looked up again for each character, because the previous one may have moved the focus.
        // If nothing has the focus, the key goes to the control itself.
        QWidget* w = foco() ? foco() : control;
        // Beyond ASCII the key code is that of the uppercase letter and the text is the letter
        // itself: ñ is sent as U+00D1, which is Qt::Key_Ntilde, with the text ñ.
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
    procesar();
}

void Arnes::tecla(Qt::Key t, Qt::KeyboardModifiers modificadores) {
    QWidget* w = QApplication::focusWidget();
    if (!w) {
        QTest::qFail("Ningún control tiene el foco", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(w, t, modificadores);
    procesar();
}

void Arnes::tecla(QWidget* control, Qt::Key t, Qt::KeyboardModifiers modificadores) {
    if (!control) return;
    enfocar(control);
    QTest::keyClick(control, t, modificadores);
    procesar();
}

void Arnes::clic(QWidget* control) {
    if (!control) return;
    activar(control);
    QTest::mouseClick(control, Qt::LeftButton);
    procesar();
}

QWidget* Arnes::foco() { return QApplication::focusWidget(); }

void Arnes::escribirCelda(Grilla* grilla, int col, int fila, const QString& texto, Qt::Key salida) {
    if (!grilla) return;
    enfocar(grilla);
    const QRect celda = grilla->rectCelda(col, fila);
    if (celda.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("La celda %1,%2 no está a la vista").arg(col).arg(fila)), __FILE__, __LINE__);
        return;
    }
    // The click goes to the viewport, because that is the widget of an item view that receives the
    // mouse.
    QTest::mouseClick(grilla->vista()->viewport(), Qt::LeftButton, {}, celda.center());
    procesar();
    for (const QChar c : texto) {
        // The first character normally finds the view with the focus and opens the editor; the
        // following ones go to that editor, which is why the target is looked up each time.
        QWidget* w = foco() ? foco() : grilla->vista();
        QTest::sendKeyEvent(QTest::Click, w, c.unicode() < 128 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
    procesar();
    if (salida != Qt::Key_unknown) tecla(salida);
}
