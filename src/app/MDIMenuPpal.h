#pragma once
// Ventana principal del sistema.

#include <QMainWindow>

class MDIMenuPpal : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMenuPpal(QWidget* parent = nullptr);
};
