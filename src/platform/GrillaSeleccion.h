#pragma once
// Selección de la grilla: avisa antes de que la celda actual cambie por obra del usuario
// (LeaveCell) y deja que el aviso cancele el movimiento. Los cambios del programa se hacen
// en silencio.

#include <QItemSelectionModel>
#include <functional>

class GrillaSeleccion : public QItemSelectionModel {
    Q_OBJECT
public:
    explicit GrillaSeleccion(QAbstractItemModel* modelo, QObject* parent = nullptr);
    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override;
    // Mueve la celda actual sin avisar.
    void moverEnSilencio(const QModelIndex& index);

    // Recibe la celda que se deja y la que se entra (inválida si no había); false cancela.
    std::function<bool(const QModelIndex&, const QModelIndex&)> alMover;
    int silencio = 0;
};
