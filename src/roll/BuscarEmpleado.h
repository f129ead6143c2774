#pragma once
// Buscador de empleados de la declaración de gCuit, gPeriodo y gSecuencia, leída al abrirlo:
// filtra por CUIL (al dejar el campo), por apellido y nombre (con cada tecla) y por afiliación
// (leída del Art. 101 A);
// un clic en una fila deja su CUIL en gCuilBuscado y cierra. Quien lo abre vacía gCuilBuscado
// antes: vacío después es que no se eligió ninguno.

#include "platform/Formulario.h"
#include "roll/RegistroEmpleados.h"

#include <array>

class Grilla;
class MaskEdBox;
class QLineEdit;
class QRadioButton;

class BuscarEmpleado : public Formulario {
    Q_OBJECT
public:
    explicit BuscarEmpleado(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void FiltrarEmpleados();
    void MaskCuil_Validate(bool& Cancel);
    void txtNombre_KeyUp(int KeyCode, int Shift);
    void optAfiliado_Click(int Index);
    void vsGrilla_Click(int Col, int Row);

    MaskEdBox* MaskCuil = nullptr;
    QLineEdit* txtNombre = nullptr;
    std::array<QRadioButton*, 3> optAfiliado{};
    Grilla* vsGrilla = nullptr;
    RegistroEmpleados::NominaBuscador mNomina; // la nómina leída al abrir
};
