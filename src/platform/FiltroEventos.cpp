#include "platform/FiltroEventos.h"

#include <QAbstractButton>
#include <QPushButton>

#include "common/MsgBox.h"
#include "platform/Eventos.h"
#include "platform/Formulario.h"
#include "platform/ManejadoresControl.h"
#include "platform/Teclas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcutEvent>
#include <QTimer>

#include <limits>

namespace {

bool esAncestro(const QObject* padre, const QObject* hijo) {
    for (const QObject* o = hijo; o; o = o->parent())
        if (o == padre) return true;
    return false;
}

// La tecla que se está repartiendo sube del control a uno de sus padres. Una tecla nunca sube
// más allá de su ventana: la de una lista desplegada (ventana hija de la lista) no es la que
// después llega a la lista, aunque Qt la cree en la misma dirección.
bool subeAlPadre(const QEvent* e, const QWidget* receptor, const QEvent* ultima, const QWidget* ultimoReceptor) {
    return e == ultima && ultimoReceptor && receptor != ultimoReceptor && esAncestro(receptor, ultimoReceptor)
        && receptor->window() == ultimoReceptor->window();
}

// Tecla de Qt que escribe el carácter dado.
int teclaDeCaracter(int ascii) {
    switch (ascii) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    const QChar c(static_cast<char16_t>(ascii));
    const char16_t u = c.toUpper().unicode();
    return (u >= 0x20 && u <= 0xff) ? int(u) : int(Qt::Key_unknown);
}

QString textoDeCaracter(int ascii) {
    return QString(QChar(static_cast<char16_t>(ascii)));
}

// Ventana del control para el foco: su ventana del sistema o, fuera de ellas, su ventana.
const QWidget* ambito(const QWidget* w) {
    if (Formulario* f = FiltroEventos::formularioDe(w)) return f;
    return w->window();
}

bool causaValidacion(const QWidget* destino) {
    for (const QWidget* w = destino; w; w = w->parentWidget()) {
        const QVariant v = w->property("CausesValidation");
        if (v.isValid()) return v.toBool();
        if (w->isWindow() || qobject_cast<const Formulario*>(w)) break;
    }
    return true;
}

} // namespace

FiltroEventos::FiltroEventos() : QObject(qApp) {
    connect(qApp, &QApplication::focusChanged, this, &FiltroEventos::alCambiarFoco);
}

FiltroEventos* FiltroEventos::instalar() {
    static QPointer<FiltroEventos> filtro;
    if (!filtro && qApp) {
        filtro = new FiltroEventos;
        qApp->installEventFilter(filtro);
    }
    return filtro;
}

Formulario* FiltroEventos::formularioDe(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* f = qobject_cast<Formulario*>(const_cast<QWidget*>(p))) return f;
        if (p->isWindow()) return nullptr;
    }
    return nullptr;
}

void FiltroEventos::vigilarArea(QMdiArea* area) {
    if (!area || area->property("castrovel_vigilada").toBool()) return;
    area->setProperty("castrovel_vigilada", true);
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!sub) return;
        QPointer<Formulario> f = qobject_cast<Formulario*>(sub->widget());
        if (f) QTimer::singleShot(0, this, [this, f] { if (f) activar(f); });
    });
}

void FiltroEventos::programarRevision() {
    if (m_revisionPendiente) return;
    m_revisionPendiente = true;
    QTimer::singleShot(0, this, &FiltroEventos::revisar);
}

void FiltroEventos::olvidar(Formulario* f) {
    if (m_activo == f) m_activo = nullptr;
}

void FiltroEventos::revisar() {
    m_revisionPendiente = false;
    QWidget* ventana = QApplication::activeWindow();
    if (!ventana) return;
    Formulario* f = qobject_cast<Formulario*>(ventana);
    if (!f) {
        // ventana principal: cuenta la hija actual de su área
        const auto areas = ventana->findChildren<QMdiArea*>();
        for (QMdiArea* a : areas) {
            if (a->window() != ventana) continue;
            if (QMdiSubWindow* sub = a->currentSubWindow()) f = qobject_cast<Formulario*>(sub->widget());
            if (f) break;
        }
    }
    // Cuadros de mensaje, diálogos comunes y otros programas no cambian la ventana activa.
    if (f) activar(f);
}

void FiltroEventos::activar(Formulario* f) {
    if (f == m_activo) return;
    if (f->m_enActivate) {
        m_activo = f;
        return;
    }
    if (!f->m_cargada || !f->isVisible()) return;
    m_activo = f;
    QPointer<Formulario> p = f;
    f->m_enActivate = true;
    f->Form_Activate();
    if (p) {
        p->m_enActivate = false;
        if (p->m_cierrePendiente) {
            // se descargó durante su activación: ahora se cierra
            p->m_cierrePendiente = false;
            p->descargar();
            return;
        }
        // lo que se abrió y cerró durante la activación no la vuelve a activar
        if (p->m_cargada) m_activo = p;
    }
}

bool FiltroEventos::eventFilter(QObject* obj, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::WindowActivate:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    if (!obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    switch (e->type()) {
    case QEvent::KeyPress: return teclaPulsada(w, e);
    case QEvent::KeyRelease: return teclaSoltada(w, e);
    case QEvent::FocusIn: return focoEntra(w, e);
    case QEvent::FocusOut: return focoSale(w, e);
    case QEvent::WindowActivate:
        if (w->isWindow()) programarRevision();
        return false;
    case QEvent::Shortcut: return teclaDeAcceso(w, e);
    case QEvent::ContextMenu: return menuDelCampo(w, e);
    case QEvent::InputMethod: return metodoDeEntrada(w, e);
    default: return raton(w, e);
    }
}

bool FiltroEventos::teclaPulsada(QWidget* w, QEvent* e) {
    if (e == m_reenviada) return false;
    // Una tecla que el control no usa sube a sus padres: se reparte una sola vez.
    if (subeAlPadre(e, w, m_ultimaTecla, m_ultimoReceptor)) return false;
    m_ultimaTecla = e;
    m_ultimoReceptor = w;

    auto* k = static_cast<QKeyEvent*>(e);
    QPointer<QWidget> receptor = w;
    QPointer<QWidget> control = duenioDe(w);
    if (ManejadoresControl* h = ManejadoresControl::de(control); h && h->keyDown) {
        const int codigo = Eventos::codigoTecla(k->key(), k->modifiers(), k->text());
        if (codigo) h->keyDown(codigo, Eventos::shift(k->modifiers()));
        if (!control || !receptor) return true;
    }
    // lo pegado con el teclado pasa por el filtro del campo
    if (k->matches(QKeySequence::Paste)) {
        if (QLineEdit* linea = lineaDe(w); linea && conFiltro(linea)) {
            pegar(linea, QGuiApplication::clipboard()->text());
            return true;
        }
    }

    const int original = Eventos::keyAscii(k->key(), k->text());
    if (original == 0) return false;
    // Enter sobre un botón lo pulsa y nada más: ni la ventana ni el botón lo ven como carácter,
    // y el foco queda donde lo deje el manejador del botón.
    if (original == 13 && qobject_cast<QPushButton*>(w)) return false;
    int ascii = original;
    // Cada reparto lleva su propio "{TAB}" pendiente (un mensaje abierto en un manejador reparte
    // sus propias teclas).
    const bool pendienteAntes = m_tabPendiente;
    const bool adelanteAntes = m_tabAdelante;
    const QPointer<QWidget> desdeAntes = m_tabDesde;
    m_tabPendiente = false;
    ++m_repartiendo;
    if (Formulario* f = formularioDe(w)) f->Form_KeyPress(ascii);
    if (control && receptor && ascii != 0) {
        if (ManejadoresControl* h = ManejadoresControl::de(control); h && h->keyPress) h->keyPress(ascii);
    }
    --m_repartiendo;
    const bool tab = m_tabPendiente;
    const bool tabAdelante = m_tabAdelante;
    QPointer<QWidget> tabDesde = m_tabDesde;
    m_tabPendiente = pendienteAntes;
    m_tabAdelante = adelanteAntes;
    m_tabDesde = desdeAntes;
    if (!control || !receptor) return true;
    // con el campo lleno, un carácter más no entra
    if (ascii >= 32 && ascii != 127)
        if (QLineEdit* linea = lineaDe(receptor); linea && lugarLibre(linea) < 1) ascii = 0;
    if (ascii == original && !tab) return false;

    if (ascii != 0) {
        // El control recibe la tecla (o el carácter que la reemplazó) antes del "{TAB}".
        const bool cambiada = ascii != original;
        QKeyEvent nueva(QEvent::KeyPress, cambiada ? teclaDeCaracter(ascii) : k->key(),
                        cambiada ? (k->modifiers() & ~Qt::ShiftModifier) : k->modifiers(),
                        cambiada ? textoDeCaracter(ascii) : k->text(), k->isAutoRepeat(), k->count());
        const QEvent* previa = m_reenviada;
        m_reenviada = &nueva;
        QCoreApplication::sendEvent(receptor, &nueva);
        m_reenviada = previa;
    }
    if (tab) {
        QWidget* desde = tabDesde ? tabDesde.data() : receptor.data();
        if (tabAdelante)
            EnviarTab(desde);
        else
            EnviarTabAtras(desde);
    }
    return true;
}

QLineEdit* FiltroEventos::lineaDe(QWidget* w) {
    // una lista editable recibe las teclas y se las pasa a su línea
    if (auto* lista = qobject_cast<QComboBox*>(w)) return lista->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

QWidget* FiltroEventos::duenioDe(QWidget* w) {
    // la línea de una lista editable lleva los manejadores de la lista
    if (auto* lista = qobject_cast<QComboBox*>(w ? w->parentWidget() : nullptr); lista && lista->lineEdit() == w)
        return lista;
    return w;
}

bool FiltroEventos::conFiltro(QLineEdit* linea) {
    const ManejadoresControl* h = ManejadoresControl::de(duenioDe(linea));
    return h && (h->keyPress || h->largoMaximo > 0);
}

int FiltroEventos::lugarLibre(QLineEdit* linea) {
    const ManejadoresControl* h = ManejadoresControl::de(duenioDe(linea));
    if (!h || h->largoMaximo <= 0) return std::numeric_limits<int>::max();
    return h->largoMaximo - int(linea->text().size() - linea->selectedText().size());
}

QString FiltroEventos::filtrar(QWidget* w, const QString& texto, bool comoTecleado) {
    QPointer<QWidget> campo = w;
    QPointer<QWidget> control = duenioDe(w);
    QString queda;
    for (const QChar c : texto) {
        if (c.unicode() < 32 || c.unicode() == 127 || c.isSurrogate()) continue;
        int ascii = c.unicode();
        ++m_repartiendo;
        if (comoTecleado)
            if (Formulario* f = formularioDe(w)) f->Form_KeyPress(ascii);
        if (control && ascii != 0)
            if (ManejadoresControl* h = ManejadoresControl::de(control); h && h->keyPress) h->keyPress(ascii);
        --m_repartiendo;
        if (!campo || !control) return {};
        if (ascii >= 32 && ascii != 127) queda += QChar(char16_t(ascii));
    }
    if (QLineEdit* linea = lineaDe(campo)) queda.truncate(std::max(0, lugarLibre(linea)));
    return queda;
}

void FiltroEventos::pegar(QLineEdit* linea, const QString& texto) {
    if (!linea || linea->isReadOnly()) return;
    QPointer<QLineEdit> viva = linea;
    const QString queda = filtrar(linea, texto, false);
    if (viva && !queda.isEmpty()) viva->insert(queda);
}

bool FiltroEventos::menuDelCampo(QWidget* w, QEvent* e) {
    auto* linea = qobject_cast<QLineEdit*>(w);
    if (!linea || !conFiltro(linea)) return false;
    // el menú de siempre, con "Pegar" por el filtro del campo
    QMenu* menu = linea->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pegarTexto = QLineEdit::tr("&Paste");
    QPointer<QLineEdit> viva = linea;
    for (QAction* a : menu->actions()) {
        if (!a->text().startsWith(pegarTexto)) continue;
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, linea, [this, viva] {
            if (viva) pegar(viva, QGuiApplication::clipboard()->text());
        });
    }
    menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
    return true;
}

bool FiltroEventos::metodoDeEntrada(QWidget* w, QEvent* e) {
    if (e == m_reenviada) return false;
    QLineEdit* linea = lineaDe(w);
    auto* im = static_cast<QInputMethodEvent*>(e);
    if (!linea || im->commitString().isEmpty() || !conFiltro(linea)) return false;
    QPointer<QLineEdit> viva = linea;
    const QString queda = filtrar(linea, im->commitString(), true);
    if (!viva) return true;
    if (queda == im->commitString()) return false;
    QInputMethodEvent nuevo(im->preeditString(), im->attributes());
    nuevo.setCommitString(queda, im->replacementStart(), im->replacementLength());
    const QEvent* previa = m_reenviada;
    m_reenviada = &nuevo;
    QCoreApplication::sendEvent(w, &nuevo);
    m_reenviada = previa;
    return true;
}

bool FiltroEventos::teclaDeAcceso(QWidget* w, QEvent* e) {
    // Qt pulsa el botón de la tecla de acceso sin moverle el foco; aquí el botón lo toma antes
    auto* boton = qobject_cast<QAbstractButton*>(w);
    if (!boton || static_cast<QShortcutEvent*>(e)->isAmbiguous()) return false;
    PulsarBoton(boton);
    return true;
}

bool FiltroEventos::diferirTab(QWidget* desde, bool adelante) {
    if (m_repartiendo == 0) return false;
    m_tabPendiente = true;
    m_tabAdelante = adelante;
    m_tabDesde = desde;
    return true;
}

bool FiltroEventos::teclaSoltada(QWidget* w, QEvent* e) {
    if (subeAlPadre(e, w, m_ultimaTecla, m_ultimoReceptor)) return false;
    m_ultimaTecla = e;
    m_ultimoReceptor = w;
    auto* k = static_cast<QKeyEvent*>(e);
    if (ManejadoresControl* h = ManejadoresControl::de(duenioDe(w)); h && h->keyUp) {
        const int codigo = Eventos::codigoTecla(k->key(), k->modifiers(), k->text());
        if (codigo) h->keyUp(codigo, Eventos::shift(k->modifiers()));
    }
    return false;
}

bool FiltroEventos::focoEntra(QWidget* w, QEvent* e) {
    // El control al que Validate devolvió el foco nunca lo perdió para sí mismo.
    if (m_reenfocando && w == m_reenfocando) return true;
    m_conFoco = w;
    m_razonEntrada = static_cast<QFocusEvent*>(e)->reason();
    m_entradaSinAviso = true;
    return false; // GotFocus corre en alCambiarFoco, cuando el control ya tiene el foco
}

bool FiltroEventos::focoSale(QWidget* w, QEvent* e) {
    // Mientras se maneja un FocusOut, un control que nunca recibió el foco no lo pierde.
    if (m_enSalida > 0 && w != m_conFoco) return true;
    if (w == m_conFoco) m_conFoco = nullptr;
    if (m_reenfocando) return false;

    const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason || razon == Qt::NoFocusReason)
        return false;
    QWidget* destino = QApplication::focusWidget();
    if (!destino || destino == w) return false;
    if (ambito(w) != ambito(destino)) return false;
    ManejadoresControl* h = ManejadoresControl::de(w);
    if (!h) return false;

    QPointer<QWidget> control = w;
    QPointer<QWidget> hacia = destino;
    const unsigned long long mensajesAntes = MensajesMostrados();
    ++m_enSalida;
    if (h->validate && w->isEnabled() && w->isVisible() && causaValidacion(destino)) {
        bool cancel = false;
        h->validate(cancel);
        if (cancel && control && control->isEnabled() && control->isVisible()) {
            if (razon == Qt::MouseFocusReason) m_bloquearClic = hacia;
            m_reenfocando = control;
            control->setFocus(Qt::OtherFocusReason);
            m_reenfocando = nullptr;
            if (QApplication::focusWidget() == control) m_conFoco = control;
            --m_enSalida;
            return true; // el control se queda con el foco: no se entera de nada
        }
    }
    if (control) {
        if (ManejadoresControl* h2 = ManejadoresControl::de(control); h2 && h2->lostFocus) h2->lostFocus();
    }
    --m_enSalida;
    // un mensaje abierto mientras el clic llevaba el foco se queda con ese clic
    if (razon == Qt::MouseFocusReason && MensajesMostrados() != mensajesAntes) m_bloquearClic = hacia;
    if (!control) return true;
    // El manejador devolvió el foco al control (p. ej. para corregir un dato): el control no lo
    // pierde, y conserva la selección que le hayan puesto.
    if (QApplication::focusWidget() == control) {
        m_conFoco = control;
        return true;
    }
    return false;
}

void FiltroEventos::alCambiarFoco(QWidget* anterior, QWidget* actual) {
    if (!actual || actual == anterior || actual != m_conFoco || m_reenfocando || !m_entradaSinAviso) return;
    m_entradaSinAviso = false; // un FocusIn, un GotFocus
    Formulario* f = formularioDe(actual);
    const bool primero = f && !f->m_focoVisto;
    if (f) f->m_focoVisto = true;
    if (m_razonEntrada == Qt::PopupFocusReason) return;
    if (m_razonEntrada == Qt::ActiveWindowFocusReason && !primero) return;
    if (ManejadoresControl* h = ManejadoresControl::de(actual); h && h->gotFocus) {
        const unsigned long long mensajesAntes = MensajesMostrados();
        QPointer<QWidget> destino = actual;
        h->gotFocus();
        if (m_razonEntrada == Qt::MouseFocusReason && MensajesMostrados() != mensajesAntes) m_bloquearClic = destino;
    }
}

bool FiltroEventos::raton(QWidget* w, QEvent* e) {
    // el botón del medio pega la selección del sistema: también pasa por el filtro
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
        if (auto* linea = qobject_cast<QLineEdit*>(w);
            linea && conFiltro(linea) && QGuiApplication::clipboard()->supportsSelection()) {
            linea->deselect();
            pegar(linea, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // El clic cuyo paso del foco abrió un mensaje (o que Validate canceló) no llega a
        // destino: su soltar tampoco.
        if (m_bloquearClic) {
            const bool bloquear = esAncestro(m_bloquearClic, w);
            m_bloquearClic = nullptr;
            if (bloquear) {
                m_tragarSoltar = true;
                return true;
            }
        }
        if (!m_presionado || !esAncestro(w, m_presionado)) m_mensajesAlPresionar = MensajesMostrados();
        m_presionado = w;
        m_tragarSoltar = false;
        return false;
    case QEvent::MouseButtonRelease: {
        QPointer<QWidget> presionado = m_presionado;
        m_presionado = nullptr;
        if (m_tragarSoltar) {
            m_tragarSoltar = false;
            return true;
        }
        // un mensaje abierto por la presión misma se quedó con el soltar: el clic no se completa
        if (presionado && MensajesMostrados() != m_mensajesAlPresionar) {
            if (auto* b = qobject_cast<QAbstractButton*>(presionado.data())) b->setDown(false);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
