#pragma once
// Buscador de la declaración origen de una copia. Muestra la declaración destino (gCuit,
// gRazonSocial, gPeriodo, gSecuencia) y, en su grilla, las otras declaraciones del empleador que
// tienen empleados; avisa si la nómina del destino se va a perder. Un clic, el paso con las
// flechas o Enter marcan una fila y "&Aceptar" deja su período y su secuencia en gPeriodo y
// gSecuencia; "&Cancelar" (o Escape) cierra sin tocarlos.

#include "declarations/RegistroCopia.h"
#include "platform/Formulario.h"

#include <QDate>
#include <QVector>
#include <array>

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

class BuscarDDJJ : public Formulario {
    Q_OBJECT
public:
    explicit BuscarDDJJ(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    void vsDDJJ_Click(int Col, int Row);
    void vsDDJJ_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    void MarcarOrigen(int Row);

    QDate mPeriodoOrigen;
    QVector<RegistroCopia::Declaracion> mOrigenes; // las filas de la grilla, en orden

    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtCuit = nullptr;
    std::array<QLineEdit*, 2> txtPeriodo{};
    std::array<QLineEdit*, 2> txtSecuencia{};
    Grilla* vsDDJJ = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblRecuerde = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
