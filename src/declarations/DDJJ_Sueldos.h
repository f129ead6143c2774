#pragma once
// Actualización de sueldos de una declaración: una grilla con la nómina (CUIL, nombre, categoría,
// Sueldo y Acuerdo), donde sólo se corrigen los dos importes, y "&Grabar" que actualiza en una
// transacción los empleados cuyos importes cambiaron, con sus aportes recalculados. Ventana modal
// que la ventana de declaraciones abre con la declaración en gCuit, gRazonSocial, gPeriodo y
// gSecuencia:
//
//   gCuit = ...; gRazonSocial = ...; gPeriodo = ...; gSecuencia = ...;
//   DDJJ_Sueldos sueldos(this);
//   sueldos.mostrarModal();
//   MostrarResumen();
//
// No escribe el estado compartido.

#include "platform/Formulario.h"

class Grilla;
class QLineEdit;
class QPushButton;

class DDJJ_Sueldos : public Formulario {
    Q_OBJECT
public:
    explicit DDJJ_Sueldos(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void vsSueldos_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void cmdGrabar_Click();
    void cmdCancelar_Click();
    void cmdSalir_Click();

    void CargarSueldos();

    QLineEdit* txtCuit = nullptr;
    QLineEdit* txtRazonSocial = nullptr;
    QLineEdit* txtPeriodo = nullptr;
    QLineEdit* txtSecuencia = nullptr;
    Grilla* vsSueldos = nullptr;
    QPushButton* cmdGrabar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdSalir = nullptr;
};
