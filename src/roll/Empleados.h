#pragma once
// Ventana de la nómina de empleados de una declaración (modal sobre la de declaraciones). Lee la
// declaración de gCuit, gRazonSocial, gPeriodo y gSecuencia al cargarse, muestra un empleado
// por vez en tres pestañas (datos, familiares, declaración con los aportes) y deja agregar,
// modificar, eliminar y buscar empleados. Modo consulta y modo edición (alta o modificación).
// No devuelve nada: quien la abre vuelve a mostrar el resumen de la declaración al cerrarse.
//
//   gCuit = ...; gRazonSocial = ...; gPeriodo = ...; gSecuencia = ...;
//   Empleados ventana(this);
//   ventana.mostrarModal();

#include "common/Moneda.h"
#include "platform/Formulario.h"
#include "platform/TablaCampos.h"
#include "roll/RegistroEmpleados.h"

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

class Grilla;
class MaskEdBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class Empleados : public Formulario {
    Q_OBJECT
public:
    explicit Empleados(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_KeyPress(int& KeyAscii) override;
    // Tab y Mayús+Tab siguen el orden de los campos también entre pestañas: de la grilla de
    // familiares a la fecha de ingreso y de vuelta.
    bool focusNextPrevChild(bool next) override;

private:
    // manejadores
    void cmdEmpleado_Click(int Index);
    void cmdFlecha_Click(int Index);
    void cmdSucursal_Click();
    void cmbEstadoCivil_LostFocus();
    void vsFamiliares_KeyDown(int KeyCode, int Shift);
    void vsFamiliares_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void MaskCuil_KeyPress(int Index, int& KeyAscii);
    void MaskCuil_Validate(int Index, bool& Cancel);
    void txtAyN_LostFocus(int Index);
    void MaskFecha_Validate(int Index, bool& Cancel);
    void txtDocumento_KeyPress(int& KeyAscii);
    void txtImporte_KeyPress(int Index, int& KeyAscii);
    void txtImporte_Validate(int Index, bool& Cancel);
    void chkAfiliado_Click(int Index);
    void cmbQHoras_KeyPress(int& KeyAscii);
    void cmbQHoras_Click();
    void cmbQHoras_LostFocus();
    void txtNumero_KeyPress(int& KeyAscii);

    // rutinas
    void HabilitarEdicionEmpleado(bool Editar);
    void LimpiarEmpleado();
    void MostrarEmpleado(std::uint8_t Modo);
    bool GrabarEmpleado();
    bool CuilExistente();
    void CalcularAportes();

    void armarControles();
    bool cuilVacio() const;
    RegistroEmpleados::Declaracion declaracion() const;
    // Grilla de familiares <-> filas
    void mostrarFamiliares(const QVector<RegistroEmpleados::Familiar>& filas);
    QVector<RegistroEmpleados::Familiar> leerFamiliares() const;
    // Alta: el CUIL controlado trae a la grilla los familiares que ya tiene guardados.
    void traerFamiliaresDelCuil();
    // Controles de la grabación que repiten los de los campos (pudieron no dejarse nunca).
    bool fechaValida(int Index, int pestana);
    bool importeValido(int Index);

    QString mTitulo;
    QVector<std::uint8_t> mCodProvincia;
    QVector<std::uint8_t> mCodDocumento;
    QVector<std::int16_t> mCodCategoria;
    QVector<std::uint8_t> mCodEstadoCivil;
    qint32 mIdSucursal = 0;
    Moneda mRemTotal;
    // El empleado tal como se leyó (o se grabó): las listas sin elección conservan sus códigos.
    RegistroEmpleados::Empleado mMostrado;
    // CUIL cuyos familiares guardados están en la grilla (vacío: ninguno).
    QString mCuilFamilia;
    RegistroEmpleados::Declaracion mDeclaracion;
    int mTabPendiente = 0; // Tab (1) o Mayús+Tab (-1) tecleado en la grilla o en la fecha de ingreso
    // los controles de la nómina y las columnas de DDJJ_EMPLEADOS: carga, limpieza y grabación
    TablaCampos<RegistroEmpleados::Empleado> mCampos;

    // encabezado
    QLineEdit* txtCuit = nullptr;
    QLineEdit* txtRazonSocial = nullptr;
    QLineEdit* txtPeriodo = nullptr;
    QLineEdit* txtSecuencia = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QFrame*, 2> FraEmpleado{};
    std::array<MaskEdBox*, 3> MaskCuil{};
    std::array<QLineEdit*, 3> txtAyN{};
    std::array<MaskEdBox*, 3> MaskFecha{};
    // pestaña "Empleado"
    QComboBox* cmbDocumento = nullptr;
    QLineEdit* txtDocumento = nullptr;
    QComboBox* cmbSexo = nullptr;
    QLineEdit* txtCalle = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtPiso = nullptr;
    QLineEdit* txtDepto = nullptr;
    QLineEdit* txtLocalidad = nullptr;
    QLineEdit* txtCodPos = nullptr;
    QComboBox* cmbProvincia = nullptr;
    QLineEdit* txtTelefono = nullptr;
    QComboBox* cmbEstadoCivil = nullptr;
    // pestaña "Familiares"
    Grilla* vsFamiliares = nullptr;
    // pestaña "Declaración Jurada"
    QComboBox* cmbCategoria = nullptr;
    QComboBox* cmbQHoras = nullptr;
    QPushButton* cmdSucursal = nullptr;
    QLineEdit* txtSucursal = nullptr;
    std::array<QLineEdit*, 6> txtImporte{}; // 1 a 5
    QLabel* lblRemTotal = nullptr;
    std::array<QCheckBox*, 3> chkAfiliado{};
    // botones
    std::array<QPushButton*, 4> cmdFlecha{};
    std::array<QPushButton*, 10> cmdEmpleado{}; // 0 a 5 y 9
};
