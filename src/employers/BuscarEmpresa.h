#pragma once
// Buscador de empresas: filtra por CUIT y por razón social mientras se escribe; un clic en
// una fila deja su CUIT en gCuit y cierra. Cerrado sin elegir, gCuit queda como estaba.

#include "platform/Formulario.h"

class Grilla;
class MaskEdBox;
class QLineEdit;

class BuscarEmpresa : public Formulario {
    Q_OBJECT
public:
    explicit BuscarEmpresa(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void FiltrarEmpresas();
    void MaskCuit_Validate(bool& Cancel);
    void txtNombre_KeyUp(int KeyCode, int Shift);
    void vsGrilla_Click(int Col, int Row);

    MaskEdBox* MaskCuit = nullptr;
    QLineEdit* txtNombre = nullptr;
    Grilla* vsGrilla = nullptr;
};
