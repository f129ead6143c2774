/*
 * Gives a QDialog a load, activate and unload life cycle. The opening calls go through cargar(),
 * which runs Form_Load before the window appears, and closing goes through pedirDescarga(), where
 * Form_Unload may refuse. finDescarga() then returns the flags to the unloaded state, so a window
 * object that survives can be loaded again. The MDI area and the modal handler are shared by all
 * forms, and FiltroEventos is told when a form is unloaded or destroyed.
 */
#include "platform/Formulario.h"

#include "platform/Dialogos.h"
#include "platform/FiltroEventos.h"
#include "platform/Teclas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

namespace {
// A QPointer reads as null once the area is destroyed, and mostrarEnMdi() then falls back to
// mostrar().
QPointer<QMdiArea> gAreaMdi;
Formulario::ManejadorModal gManejadorModal;
} // namespace

Formulario::Formulario(QWidget* padre) : QDialog(padre) {
    FiltroEventos::instalar();
}

Formulario::~Formulario() {
    if (FiltroEventos* f = FiltroEventos::instalar()) f->olvidar(this);
}

void Formulario::setAreaMdi(QMdiArea* area) {
    gAreaMdi = area;
    if (FiltroEventos* f = FiltroEventos::instalar()) f->vigilarArea(area);
}

QMdiArea* Formulario::areaMdi() { return gAreaMdi; }

void Formulario::setManejadorModal(ManejadorModal manejador) { gManejadorModal = std::move(manejador); }

bool Formulario::cargar() {
    if (m_cargada) return true;
    // Reached when Form_Load itself tries to show the window; the inner call fails and the outer
    // one finishes the load.
    if (m_cargando) return false;
    m_cargando = true;
    m_descargaPedida = false;
    m_focoVisto = false;
    QPointer<Formulario> yo = this;
    Form_Load();
    // Form_Load may delete this object, so no member may be touched until yo has been tested.
    if (!yo) return false;
    m_cargando = false;
    if (m_descargaPedida) {
        m_descargaPedida = false;
        m_descargaAprobada = false;
        // A load that asked to unload must also dispose of the window. The subwindow takes the
        // form with it, and a loose form is deleted on its own. A modal on the stack has neither
        // and just gets false. deleteLater() is used because callers up the stack are still
        // running inside this object.
        if (m_sub) {
            QMdiSubWindow* sub = m_sub;
            m_sub = nullptr;
            sub->hide();
            sub->deleteLater(); // se lleva la ventana
        } else if (testAttribute(Qt::WA_DeleteOnClose)) {
            deleteLater();
        }
        return false;
    }
    m_cargada = true;
    return true;
}

void Formulario::setVisible(bool visible) {
    if (visible && !m_cargada) {
        if (m_cargando || !cargar()) return;
        // ningún botón por omisión: el diálogo no resalta ni pulsa un botón que no tiene el foco
        for (QPushButton* b : findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
            b->setDefault(false);
        }
    }
    QDialog::setVisible(visible);
}

void Formulario::mostrarModal() { exec(); }

int Formulario::exec() {
    setResult(Rejected);
    if (!cargar()) return Rejected;
    // al cerrarse ésta vuelve a estar activa la que lo estaba
    VentanaActivaGuardia anterior(parentWidget());
    QPointer<Formulario> yo = this;
    int resultado = Rejected;
    if (gManejadorModal) {
        show();
        raise();
        activateWindow();
        gManejadorModal(*this);
        // A handler that already closed the window leaves it invisible, so Form_Unload is not run
        // a second time. If Cancel refuses here, the window is hidden and its state reset by
        // force.
        if (yo && isVisible() && !descargar()) {
            // en las pruebas la ventana no puede quedar abierta sin bucle propio
            hide();
            finDescarga();
        }
        if (yo) resultado = result();
    } else {
        resultado = QDialog::exec();
    }
    if (FiltroEventos* f = FiltroEventos::instalar()) f->programarRevision();
    return resultado;
}

void Formulario::mostrarEnMdi(QMdiArea* area) {
    if (!area) area = gAreaMdi;
    if (!area) {
        mostrar();
        return;
    }
    if (FiltroEventos* f = FiltroEventos::instalar()) f->vigilarArea(area);
    if (m_sub && m_cargada) {
        m_sub->show();
        m_sub->raise();
        activarSubventana();
        return;
    }
    // The subwindow is created before cargar(), so centrar() and setCaption() called from
    // Form_Load already act on it.
    if (!m_sub) {
        m_sub = area->addSubWindow(this);
        m_sub->setAttribute(Qt::WA_DeleteOnClose);
        m_sub->setWindowIcon(windowIcon());
        m_sub->resize(m_sub->sizeHint());
    }
    if (!cargar()) return;
    m_sub->show();
    activarSubventana();
}

void Formulario::activarSubventana() {
    if (!m_sub) return;
    if (QMdiArea* area = m_sub->mdiArea()) area->setActiveSubWindow(m_sub);
    if (FiltroEventos* f = FiltroEventos::instalar()) f->programarRevision();
}

void Formulario::mostrar() {
    // Must be set before cargar(), which reads this attribute to decide whether a form unloaded
    // during Form_Load is deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    if (!cargar()) return;
    show();
    raise();
    activateWindow();
}

bool Formulario::descargar() {
    // desde Form_Load o Form_Activate: Form_Unload ahora, el cierre al volver del manejador
    if (m_cargando || m_enActivate) {
        if (!pedirDescarga()) return false;
        if (m_cargando)
            m_descargaPedida = true;
        else
            m_cierrePendiente = true;
        return true;
    }
    if (!m_cargada && !isVisible()) return true;
    // Closing the subwindow makes Qt close the form inside it, so closeEvent() still runs and can
    // refuse.
    if (m_sub) return m_sub->close();
    return close();
}

// The approval is remembered because one close can ask twice: QDialog::closeEvent() calls
// reject(), which lands in done(). Without the flag Form_Unload would run again. A refusal is not
// remembered, so the next attempt asks anew.
bool Formulario::pedirDescarga() {
    if (m_descargaAprobada) return true;
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) return false;
    m_descargaAprobada = true;
    return true;
}

void Formulario::finDescarga() {
    m_cargada = false;
    m_descargaAprobada = false;
    m_enActivate = false;
    m_cierrePendiente = false;
    if (FiltroEventos* f = FiltroEventos::instalar()) f->olvidar(this);
}

void Formulario::done(int resultado) {
    if (!pedirDescarga()) return;
    QPointer<QMdiSubWindow> sub = m_sub;
    QDialog::done(resultado);
    finDescarga();
    // By now the form is hidden and unloaded, so the closeEvent() this causes accepts at once
    // without another Form_Unload.
    if (sub) sub->close();
}

void Formulario::closeEvent(QCloseEvent* e) {
    if (!m_cargada && !isVisible()) {
        e->accept();
        return;
    }
    if (!pedirDescarga()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
    if (e->isAccepted()) finDescarga();
}

void Formulario::keyPressEvent(QKeyEvent* e) {
    // Sin botón por omisión ni botón de cancelar: Enter y Escape no cierran la ventana.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter sobre un botón lo pulsa, como la barra espaciadora
            if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && isAncestorOf(b))
                PulsarBoton(b);
            e->accept();
            return;
        case Qt::Key_Escape:
            e->accept();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(e);
}

void Formulario::centrar() {
    if (m_sub) {
        QMdiArea* area = m_sub->mdiArea();
        if (!area) return;
        const QSize libre = area->viewport()->size();
        const QSize tam = m_sub->size();
        // A subwindow larger than the area is held at 0: with 800 px free and 1000 px wide, (800 -
        // 1000) / 2 = -100 becomes 0, and its title bar stays reachable.
        m_sub->move(qMax(0, (libre.width() - tam.width()) / 2), qMax(0, (libre.height() - tam.height()) / 2));
        return;
    }
    QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    const QRect r = pantalla->availableGeometry();
    // Before the first show the size may not reflect the layout yet, so it is computed unless
    // somebody called resize(). The frame is measured only once the window is visible.
    if (!isVisible() && !testAttribute(Qt::WA_Resized)) adjustSize();
    const QSize tam = isVisible() ? frameGeometry().size() : size();
    move(r.x() + (r.width() - tam.width()) / 2, r.y() + (r.height() - tam.height()) / 2);
}

void Formulario::setCaption(const QString& titulo) {
    setWindowTitle(titulo);
    if (m_sub) m_sub->setWindowTitle(titulo);
}

QString Formulario::caption() const { return windowTitle(); }

QWidget* Formulario::ActiveControl() const { return focusWidget(); }
