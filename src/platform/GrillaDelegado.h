#pragma once
// Delegado de la grilla: crea el editor según el tipo de la columna, dibuja las casillas
// centradas y hace que las teclas que terminan una edición la confirmen (o la cancelen)
// antes de que la grilla las maneje.

#include <QPointer>
#include <QStyledItemDelegate>

class Grilla;
class GrillaModelo;
class GrillaVista;

class GrillaDelegado : public QStyledItemDelegate {
    Q_OBJECT
public:
    GrillaDelegado(GrillaModelo* modelo, GrillaVista* vista, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model,
                     const QStyleOptionViewItem& option, const QModelIndex& index) override;

    QWidget* editor() const { return m_editor; }
    // Confirma la edición abierta (si la hay) y cierra el editor. false si el texto
    // tecleado no es aceptable: el editor sigue abierto.
    bool confirmar();
    void cancelar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    GrillaModelo* m_modelo;
    GrillaVista* m_vista;
    mutable QPointer<QWidget> m_editor;
    bool aceptable(QWidget* editor) const;
};
