/*
 * Handles editing and drawing of grid cells between the view and the model. An edit opens with
 * `createEditor`, is loaded by `setEditorData` and is written back by `setModelData`, which the
 * view calls when `commitData` is emitted. The open editor is remembered in `m_editor`, so that
 * keys and outside callers can confirm or cancel it. Check columns never open an editor:
 * `editorEvent` toggles them directly in the model and `paint` draws their box.
 */
#include "platform/GrillaDelegado.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/GrillaModelo.h"
#include "platform/GrillaValidador.h"
#include "platform/GrillaVista.h"

GrillaDelegado::GrillaDelegado(GrillaModelo* modelo, GrillaVista* vista, QObject* parent)
    : QStyledItemDelegate(parent), m_modelo(modelo), m_vista(vista) {}

// Returns null for static and check columns, which have no editor. The method is const by Qt's
// interface, which is why `m_editor` is mutable; it is a guarded pointer, so it turns null by
// itself when the view destroys the editor.
QWidget* GrillaDelegado::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    const GrillaModelo::Columna& c = m_modelo->columna(index.column());
    QWidget* editor = nullptr;
    switch (c.tipo) {
    case Grilla::Tipo::Lista: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->addItems(c.items);
        // elegir de la lista desplegada confirma en el acto
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            // `activated` fires only for a choice made by the user, so the `setCurrentIndex` in
            // `setEditorData` doesn't commit anything. The cast is needed because this method is
            // const and the signal isn't.
            emit const_cast<GrillaDelegado*>(this)->commitData(combo);
        });
        editor = combo;
        break;
    }
    case Grilla::Tipo::Texto:
    case Grilla::Tipo::Entero:
    case Grilla::Tipo::Decimal:
    case Grilla::Tipo::Fecha: {
        auto* linea = new QLineEdit(parent);
        linea->setFrame(false);
        linea->setAlignment(c.alineacion | Qt::AlignVCenter);
        if (c.tipo == Grilla::Tipo::Texto) {
            // el largo vale para lo tecleado: un texto más largo puesto por el programa se ve entero
            if (c.largoMaximo > 0) Eventos::MaxLength(linea, c.largoMaximo);
        } else {
            // The validator belongs to the line edit and dies with it. Its verdict is what
            // `hasAcceptableInput` returns later in `aceptable` and `setModelData`.
            linea->setValidator(new GrillaValidador(c, linea));
        }
        editor = linea;
        break;
    }
    default:
        return nullptr;
    }
    m_editor = editor;
    return editor;
}

void GrillaDelegado::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString texto = index.data(Qt::EditRole).toString();
    // la vista vuelve a cargar el editor cuando cambia algo de la fila (un color, por
    // ejemplo): lo tecleado se conserva salvo que el programa haya cambiado el valor
    const QVariant cargado = editor->property("grillaValorCargado");
    // With "10" loaded and "25" typed, a colour change finds "10" still in the model and leaves
    // "25" alone; if the program sets "12", the texts differ and "12" replaces what was typed.
    if (cargado.isValid() && cargado.toString() == texto) return;
    const bool primeraVez = !cargado.isValid();
    editor->setProperty("grillaValorCargado", texto);
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        // tecleando sobre la celda se reemplaza su contenido; con F2 o doble clic se corrige
        const bool reemplazar =
            primeraVez && m_vista->disparo() == QAbstractItemView::AnyKeyPressed;
        // When a key press opened the editor, it starts empty and the view then passes that key on
        // to it, so the old text is replaced. A later reload always shows the model's text, since
        // `primeraVez` is false by then.
        linea->setText(reemplazar ? QString() : texto);
        linea->deselect();
        linea->end(false);
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A value that isn't in the list gives index -1, so nothing appears chosen, and
        // `setModelData` then leaves the cell as it was.
        combo->setCurrentIndex(combo->findText(texto, Qt::MatchExactly));
    }
}

bool GrillaDelegado::aceptable(QWidget* editor) const {
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) return linea->hasAcceptableInput();
    return true;
}

// Checks the text again even though `confirmar` already did, because the view can also commit on
// its own, for example when the editor loses focus. A rejected text beeps and leaves the cell
// untouched; the model has the final say through the result of `setData`.
void GrillaDelegado::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    QString texto;
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        if (!linea->hasAcceptableInput()) {
            QApplication::beep();
            return;
        }
        texto = linea->text();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() < 0) return;
        texto = combo->currentText();
    } else {
        return;
    }
    if (!model->setData(index, texto, Qt::EditRole)) QApplication::beep();
}

// Also returns true when no editor is open, so callers can use it as a condition before moving on.
// The order matters: the value is committed while the editor still exists, then the editor is
// closed, and only then is the pointer cleared.
bool GrillaDelegado::confirmar() {
    QWidget* editor = m_editor;
    if (!editor) return true;
    if (!aceptable(editor)) return false;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
    return true;
}

void GrillaDelegado::cancelar() {
    QWidget* editor = m_editor;
    if (!editor) return;
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
}

bool GrillaDelegado::eventFilter(QObject* objeto, QEvent* evento) {
    // Only keys for the open editor itself are intercepted; everything else follows Qt's usual
    // handling.
    if (evento->type() == QEvent::KeyPress && objeto == m_editor) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        switch (tecla->key()) {
        case Qt::Key_Escape:
            cancelar();
            // The edit is closed first, so the view receives Escape with no editor open.
            m_vista->teclaDesdeEditor(tecla);
            return true;
        case Qt::Key_Down:
            // Leaves the switch and reaches the base filter, so the edit isn't confirmed and the
            // combo receives the key.
            if (tecla->modifiers() & Qt::AltModifier) break;   // Alt+Abajo despliega la lista
            [[fallthrough]];
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Confirming comes before the view sees the key, because that key may move the current
            // cell. If the text isn't acceptable the key is swallowed, so the user stays in the
            // editor with the text intact.
            if (!confirmar()) {
                QApplication::beep();
                return true;
            }
            m_vista->teclaDesdeEditor(tecla);
            // Returning true also keeps the base filter from handling Enter or Tab a second time
            // with its own commit and close.
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

bool GrillaDelegado::editorEvent(QEvent* event, QAbstractItemModel* model,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (m_modelo->columna(index.column()).tipo != Grilla::Tipo::Check)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const Qt::ItemFlags f = model->flags(index);
    // The model grants the checkable flag only to editable columns, so read-only grids and locked
    // columns stop here.
    if (!(f & Qt::ItemIsUserCheckable) || !(f & Qt::ItemIsEnabled)) return false;
    bool alternar = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The whole cell responds, not just the box, and only when the left button is released
        // inside it.
        alternar = e->button() == Qt::LeftButton && option.rect.contains(e->position().toPoint());
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Consumed without toggling, since the change is made on button release.
        return true;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(event)->key();
        alternar = k == Qt::Key_Space || k == Qt::Key_Select;
        break;
    }
    default:
        return false;
    }
    if (!alternar) return false;
    const bool marcada = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // Goes through the model's `setData`, so a toggle gets the same validation and the same
    // `alEditar` notice as typed text.
    return model->setData(index, marcada ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void GrillaDelegado::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    if (m_modelo->columna(index.column()).tipo != Grilla::Tipo::Check) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // casilla centrada en la celda
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* w = option.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    // The box size has to be asked for while `opt` still has its check indicator feature, which is
    // removed just below.
    const QRect indicador = estilo->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
    const Qt::CheckState estado = opt.checkState;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    // Draws background, selection and focus without text or box; the box is added afterwards on
    // top.
    estilo->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    QStyleOptionViewItem casilla(opt);
    // In a cell 100 by 20 pixels with a 14 by 14 box, the box starts 43 pixels from the left and 3
    // from the top.
    casilla.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, indicador.size(), option.rect);
    // The focus was already drawn for the cell, so it isn't repeated around the box.
    casilla.state &= ~QStyle::State_HasFocus;
    casilla.state |= estado == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &casilla, painter, w);
}
