#pragma once
// Buscador de rubros: vacía gSeleccion al cargarse; filtra por código (desde el código
// escrito, en orden de texto) y por denominación; un clic en una fila deja su código en
// gSeleccion y cierra.

#include "platform/Formulario.h"

class Grilla;
class QLineEdit;

class BuscarRubro : public Formulario {
    Q_OBJECT
public:
    explicit BuscarRubro(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void FiltrarRubros();
    void txtCodigo_Validate(bool& Cancel);
    void txtNombre_KeyUp(int KeyCode, int Shift);
    void vsGrilla_Click(int Col, int Row);

    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtNombre = nullptr;
    Grilla* vsGrilla = nullptr;
};
