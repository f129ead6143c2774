#pragma once
// Depuración de declaraciones: para un empleador, borra todas sus declaraciones hasta un período
// elegido en la grilla (incluido), con sus nóminas, en una transacción. Ventana suelta que se
// abre desde "Utilidades" / "Depuración"; no lee ni escribe el estado compartido.
//
// Cada elemento de la lista de empleadores lleva su CUIT, y la depuración es siempre del CUIT
// cuyos períodos muestra la grilla (dos empleadores del mismo nombre no se confunden).

#include "platform/Formulario.h"

#include <QDate>
#include <QString>
#include <QVector>

class Grilla;
class MaskEdBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class Depurar : public Formulario {
    Q_OBJECT
public:
    explicit Depurar(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void MaskCuit_KeyPress(int& KeyAscii);
    void MaskCuit_Validate(bool& Cancel);
    void cmbEmpresa_Click();
    void vsDDJJ_Click(int Col, int Row);
    void vsDDJJ_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void cmdEliminar_Click();

    void CargarEmpresas();
    void CargarPeriodos();
    void ElegirPeriodo(int Row);

    QDate mPeriodoHasta;       // el período elegido; nulo mientras no se elige ninguno
    QString mCuitPeriodos;     // el CUIT cuyos períodos muestra la grilla
    QVector<QDate> mPeriodos;  // las filas de la grilla, en orden

    MaskEdBox* MaskCuit = nullptr;
    QComboBox* cmbEmpresa = nullptr;
    Grilla* vsDDJJ = nullptr;
    QLineEdit* txtAnio = nullptr;
    QLineEdit* txtMes = nullptr;
    QPushButton* cmdEliminar = nullptr;
};
