#include "platform/GrillaVista.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/GrillaModelo.h"
#include "platform/GrillaSeleccion.h"
#include "platform/GrillaValidador.h"

GrillaVista::GrillaVista(Grilla* grilla, GrillaModelo* modelo)
    : QTableView(grilla), m_grilla(grilla), m_modelo(modelo) {
    setModel(modelo);
    m_seleccion = new GrillaSeleccion(modelo, this);
    QItemSelectionModel* anterior = selectionModel();
    setSelectionModel(m_seleccion);
    delete anterior;
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);   // Tab pasa al control siguiente, como en la grilla original
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->viewport()->installEventFilter(this);
    viewport()->installEventFilter(this);
}

bool GrillaVista::emitirKeyDown(QKeyEvent* evento) {
    QPointer<Grilla> viva(m_grilla);
    emit m_grilla->KeyDown(Eventos::codigoTecla(evento->key(), evento->modifiers(), evento->text()),
                           Eventos::shift(evento->modifiers()));
    return !viva.isNull();
}

bool GrillaVista::event(QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && state() == EditingState) {
        // una tecla enviada a la vista con un editor abierto es para el editor; la que sube
        // desde el editor (pasó por el viewport) sigue su camino sin KeyDown
        if (evento == m_propagada) {
            m_propagada = nullptr;
        } else if (QWidget* editor = m_grilla->editorActivo()) {
            QCoreApplication::sendEvent(editor, evento);
            return true;
        }
    } else if (evento->type() == QEvent::KeyPress) {
        // KeyDown antes de que la grilla maneje la tecla (las que vienen de un editor
        // abierto ya se avisaron o son del editor)
        QPointer<GrillaVista> viva(this);
        if (!emitirKeyDown(static_cast<QKeyEvent*>(evento)) || viva.isNull()) return true;
    }
    return QTableView::event(evento);
}

void GrillaVista::teclaDesdeEditor(QKeyEvent* evento) {
    QPointer<GrillaVista> viva(this);
    if (!emitirKeyDown(evento) || viva.isNull()) return;
    switch (evento->key()) {
    case Qt::Key_Tab:
        focusNextPrevChild(!(evento->modifiers() & Qt::ShiftModifier));
        break;
    case Qt::Key_Backtab:
        focusNextPrevChild(false);
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
        break;
    default:
        QTableView::keyPressEvent(evento);
    }
}

void GrillaVista::focusInEvent(QFocusEvent* evento) {
    // la celda que Qt elige al recibir el foco no es un movimiento del usuario
    ++m_seleccion->silencio;
    QTableView::focusInEvent(evento);
    --m_seleccion->silencio;
}

void GrillaVista::avisarClick(const QPoint& punto) {
    const QModelIndex i = indexAt(punto);
    if (i.isValid()) {
        emit m_grilla->Click(i.column() + 1, i.row() + 1);
    } else {
        const int col = columnAt(punto.x());
        emit m_grilla->Click(col < 0 ? 0 : col + 1, 0);
    }
}

void GrillaVista::mousePressEvent(QMouseEvent* evento) {
    const QModelIndex i = indexAt(evento->position().toPoint());
    const bool eraActual = i.isValid() && i == currentIndex();
    QPointer<GrillaVista> viva(this);
    QTableView::mousePressEvent(evento);
    if (viva.isNull()) return;
    if (evento->button() != Qt::LeftButton) return;
    avisarClick(evento->position().toPoint());
    if (viva.isNull()) return;
    // segundo clic sobre una celda de lista: se despliega la lista
    if (eraActual && i.isValid() && currentIndex() == i && state() != EditingState &&
        m_modelo->columna(i.column()).tipo == Grilla::Tipo::Lista &&
        (m_modelo->flags(i) & Qt::ItemIsEditable))
        edit(i, SelectedClicked, evento);
}

bool GrillaVista::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && objeto == viewport()) {
        m_propagada = evento;
        return false;
    }
    if (evento->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() == Qt::LeftButton) {
            const QPoint p = e->position().toPoint();
            if (objeto == horizontalHeader()->viewport()) {
                const int col = horizontalHeader()->logicalIndexAt(p);
                emit m_grilla->Click(col < 0 ? 0 : col + 1, 0);
                return true;
            }
            if (objeto == verticalHeader()->viewport()) {
                const int fila = verticalHeader()->logicalIndexAt(p);
                emit m_grilla->Click(0, fila < 0 ? 0 : fila + 1);
                return true;
            }
        }
    }
    return QTableView::eventFilter(objeto, evento);
}

bool GrillaVista::edit(const QModelIndex& index, EditTrigger trigger, QEvent* evento) {
    if (index.isValid() && trigger == AnyKeyPressed && evento &&
        evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const GrillaModelo::Columna& c = m_modelo->columna(index.column());
        if (c.tipo != Grilla::Tipo::Check && (m_modelo->flags(index) & Qt::ItemIsEditable) &&
            !GrillaValidador::admiteInicio(c, tecla->text())) {
            if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) QApplication::beep();
            return false;
        }
    }
    const EditTrigger previo = m_disparo;
    m_disparo = trigger;
    // el segundo clic sobre una lista la abre: como la grilla no marca celdas elegidas, Qt no lo
    // tomaría como clic sobre la elegida y hay que forzar la edición
    const bool editando = QTableView::edit(index, trigger == SelectedClicked ? AllEditTriggers : trigger, evento);
    if (!editando) {
        m_disparo = previo;
        return false;
    }
    QWidget* editor = m_grilla->editorActivo();
    if (auto* linea = qobject_cast<QLineEdit*>(editor); linea && trigger != AnyKeyPressed) {
        // con F2 o doble clic se corrige el texto: cursor al final, sin seleccionar
        linea->deselect();
        linea->end(false);
    }
    if (trigger == DoubleClicked || trigger == SelectedClicked) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->showPopup();
    }
    return true;
}

void GrillaVista::keyboardSearch(const QString&) {
    // en una planilla las letras escriben en la celda, no buscan filas
}
