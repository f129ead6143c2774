#pragma once
// Vista de la grilla: QTableView que emite los eventos de la grilla (Click, KeyDown) y le
// da a la edición el comportamiento de planilla.

#include <QPointer>
#include <QTableView>

class Grilla;
class GrillaModelo;
class GrillaSeleccion;

class GrillaVista : public QTableView {
    Q_OBJECT
public:
    GrillaVista(Grilla* grilla, GrillaModelo* modelo);

    GrillaSeleccion* seleccion() const { return m_seleccion; }
    // Cómo empezó la edición en curso (lo lee el delegado al cargar el editor).
    EditTrigger disparo() const { return m_disparo; }
    // Tecla que terminó una edición: KeyDown y después el manejo de la grilla.
    void teclaDesdeEditor(QKeyEvent* evento);
    // Emite Click para un punto del viewport (fila 0 fuera de las filas de datos).
    void avisarClick(const QPoint& punto);

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* evento) override;
    void keyboardSearch(const QString& buscado) override;

private:
    Grilla* m_grilla;
    GrillaModelo* m_modelo;
    GrillaSeleccion* m_seleccion;
    EditTrigger m_disparo = NoEditTriggers;
    QEvent* m_propagada = nullptr;   // tecla que el editor abierto no usó y sube a la vista
    bool emitirKeyDown(QKeyEvent* evento);   // false si la grilla dejó de existir
};
