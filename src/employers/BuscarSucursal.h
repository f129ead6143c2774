#pragma once
// Buscador de sucursales de la empresa de gCuit (gRazonSocial como nombre): un clic en una
// fila deja su ID en gIdSucursal y cierra. Quien lo abre pone gIdSucursal en 0 antes.

#include "platform/Formulario.h"

class Grilla;
class QLineEdit;

class BuscarSucursal : public Formulario {
    Q_OBJECT
public:
    explicit BuscarSucursal(QWidget* parent = nullptr);

protected:
    void Form_Load() override;

private:
    void CargarSucursales();
    void vsGrilla_Click(int Col, int Row);

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtCuit = nullptr;
    Grilla* vsGrilla = nullptr;
};
