#pragma once
// Manejadores de eventos de un control (uso interno del adaptador de eventos). Vive como hijo
// del control, así que muere con él.

#include "platform/Eventos.h"

#include <QObject>

class ManejadoresControl : public QObject {
    Q_OBJECT
public:
    explicit ManejadoresControl(QWidget* control);

    // Los del control, o nullptr si no tiene; crear() los agrega si faltan.
    static ManejadoresControl* de(const QObject* control);
    static ManejadoresControl* crear(QWidget* control);

    Eventos::ManejadorKeyPress keyPress;
    Eventos::ManejadorTecla keyDown;
    Eventos::ManejadorTecla keyUp;
    Eventos::ManejadorFoco gotFocus;
    Eventos::ManejadorFoco lostFocus;
    Eventos::ManejadorValidate validate;
    int largoMaximo = 0; // de lo que el usuario escribe o pega; 0 sin límite
};
