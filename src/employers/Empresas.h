/*
 * Declares the window side of company maintenance: event handlers, a few shared routines and the
 * pointers to the controls. The SQL is kept in RegistroEmpresas, whose functions take and return
 * plain values, so what this class moves to and from the database is a RegistroEmpresas::Empresa
 * plus the rows of the two grids. mCampos ties the data controls to that struct.
 */
#pragma once
// Ventana de administración de empresas: una empresa por vez, con sus datos, su domicilio,
// su rubro, su estudio contable, sus responsables y sus sucursales. Modo consulta (el marco
// de datos deshabilitado) y modo edición (alta o modificación).

#include "employers/RegistroEmpresas.h"
#include "platform/Formulario.h"
#include "platform/TablaCampos.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

// Forward declarations are enough for types used through pointers. TablaCampos and
// RegistroEmpresas need their full headers because mCampos is held by value.
class Grilla;
class MaskEdBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;

class Empresas : public Formulario {
    Q_OBJECT
public:
    explicit Empresas(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // manejadores
    void CmdABM_Click(int Index);
    // KeyAscii comes by reference, so a handler can change the key that its caller goes on with.
    void MaskCuit_KeyPress(int& KeyAscii);
    void MaskCuit_LostFocus();
    void txtNumero_KeyPress(int& KeyAscii);
    void txtCodRubro_KeyPress(int& KeyAscii);
    void txtCodRubro_LostFocus();
    void cmdRubro_Click();
    void cmdSalir_Click();
    void CmdActualiza_Click();
    void CmdCancela_Click();
    void vsSucursales_KeyDown(int KeyCode, int Shift);
    void vsResponsables_KeyDown(int KeyCode, int Shift);
    void vsSucursales_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void vsResponsables_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);

    // rutinas
    void MostrarRubro();
    void CargarEmpresa();
    void HabilitarEdicionEmpresa(bool Editar);
    void LimpiarEmpresa();

    void armarControles();
    bool cuitVacio() const;

    QString mTitulo;
    // One byte per code: a value above 255 does not fit here, although Empresa::provincia is an
    // int.
    QVector<std::uint8_t> mCodProvincia;
    // los controles de datos y las columnas de EMPRESAS: carga, limpieza y grabación
    TablaCampos<RegistroEmpresas::Empresa> mCampos;

    // These pointers start null, so a control not yet assigned can be told from a created one.
    QFrame* fraDatos = nullptr;
    QGroupBox* fraCuit = nullptr;
    MaskEdBox* MaskCuit = nullptr;
    QLineEdit* txtRazon = nullptr;
    QLineEdit* txtFantasia = nullptr;
    QLineEdit* txtCalle = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtNroLocal = nullptr;
    QLineEdit* txtPiso = nullptr;
    QLineEdit* txtDepto = nullptr;
    QLineEdit* txtCodPos = nullptr;
    QLineEdit* txtLocalidad = nullptr;
    QComboBox* cmbProvincia = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QLineEdit* txtFax = nullptr;
    QPushButton* cmdRubro = nullptr;
    QLineEdit* txtCodRubro = nullptr;
    QLineEdit* txtNomRubro = nullptr;
    QLineEdit* txtContacto = nullptr;
    QLineEdit* txtWeb = nullptr;
    QLineEdit* txtEMail = nullptr;
    QLineEdit* txtEstudio = nullptr;
    QLineEdit* txtEst_Domicilio = nullptr;
    QLineEdit* txtEst_Localidad = nullptr;
    QLineEdit* txtEst_CodPos = nullptr;
    QLineEdit* txtEst_Telefono = nullptr;
    QLineEdit* txtEst_Email = nullptr;
    Grilla* vsResponsables = nullptr;
    Grilla* vsSucursales = nullptr;
    // The empty braces set the four pointers to null; without them they would hold indeterminate
    // values.
    std::array<QPushButton*, 4> CmdABM{};
    QPushButton* CmdActualiza = nullptr;
    QPushButton* CmdCancela = nullptr;
    QPushButton* cmdSalir = nullptr;
};
