/*
 * Lets a callback veto moves of the current cell made through setCurrentIndex, while
 * moverEnSilencio raises a counter and goes straight to the base class.
 */
#include "platform/GrillaSeleccion.h"

GrillaSeleccion::GrillaSeleccion(QAbstractItemModel* modelo, QObject* parent)
    : QItemSelectionModel(modelo, parent) {}

void GrillaSeleccion::setCurrentIndex(const QModelIndex& index,
                                      QItemSelectionModel::SelectionFlags command) {
    const QModelIndex anterior = currentIndex();
    if (silencio == 0 && alMover && index.isValid() && index != anterior) {
        const int fila = index.row(), col = index.column();
        if (!alMover(anterior, index)) return;
        // el aviso pudo cambiar las filas: se vuelve a buscar la celda
        const QModelIndex nuevo = model()->index(fila, col);
        // If the callback removed rows so that this position no longer exists, the move is
        // dropped.
        if (!nuevo.isValid()) return;
        QItemSelectionModel::setCurrentIndex(nuevo, command);
        return;
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}

void GrillaSeleccion::moverEnSilencio(const QModelIndex& index) {
    // A counter rather than a flag, so nested silent sections end only with the outermost.
    ++silencio;
    if (index.isValid())
        QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        clearCurrentIndex();
    --silencio;
}
