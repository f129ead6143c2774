#pragma once
// Ventana "Acerca de" (modal): nombre del sistema, versión de la base y contactos de soporte.

#include "platform/Formulario.h"

#include <array>

class QLabel;
class QPushButton;

class Acercade : public Formulario {
    Q_OBJECT
public:
    explicit Acercade(QWidget* padre = nullptr);

    QLabel* Label1 = nullptr;       // "SISTEMA CASTROVEL"
    QLabel* Label2 = nullptr;
    QLabel* lblVersion = nullptr;   // "Versión: " y la versión de PARAMETROS
    QLabel* Label3 = nullptr;       // "Soporte Técnico:"
    std::array<QLabel*, 3> Label4{}; // 0 teléfono, 1 correo, 2 sitio web
    QLabel* Image1 = nullptr;
    QPushButton* cmdAceptar = nullptr;

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;
};
