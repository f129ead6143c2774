#pragma once
// Ventana de las declaraciones juradas de una empresa (hija de la ventana principal): la
// elección de la empresa por razón social o por CUIT, sus declaraciones de la más nueva a la
// más vieja, el resumen de la declaración elegida, el alta y la baja de declaraciones, y los
// botones que llevan la declaración elegida a las otras ventanas.
//
// Dos modos: consulta (se elige empresa y declaración) e ingreso de una declaración nueva, que
// es el modo exactamente cuando "Nueva DDJJ" está deshabilitado.
//
// Cada elemento de cmbEmpresa lleva el CUIT de su empresa como dato (dos empresas pueden tener
// la misma razón social): se elige y se busca por CUIT.
//
// La declaración elegida: el CUIT de la empresa cuyas declaraciones muestra la grilla
// (cuitDeclaraciones(), el de MaskCuit una vez controlado), mPeriodo con su año en txtAnio y su
// mes en txtMes, y la secuencia en txtSecuencia. Hay una declaración elegida exactamente cuando
// txtAnio no está vacío; los comandos lo preguntan con hayDeclaracionSeleccionada().
//
// Los comandos de la declaración elegida: la copia de otra nómina (CopiarDDJJ), la actualización
// de sueldos (DDJJ_Sueldos, modal), la importación (el diálogo Importar, modal, e
// ImportacionNomina), las boletas (Boletas, no modal) y el envío (EnvioDDJJ), los informes
// (InformesDDJJ) y la copia del archivo de texto. Después de una boleta de aportes, al volver a
// esta ventana se pregunta por el envío y se envía la declaración de esa boleta con cualquier
// respuesta (la respuesta decide sólo el mensaje final). Label4 ("Cantidad Empleados") es la
// línea de estado del envío y queda con su último texto.

#include "declarations/RegistroDDJJ.h"
#include "exchange/EnvioDDJJ.h"
#include "platform/ControlInforme.h"
#include "platform/Formulario.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Grilla;
class MaskEdBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class DDJJ : public Formulario {
    Q_OBJECT
public:
    explicit DDJJ(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_Unload(bool& Cancel) override;

private:
    // manejadores
    void MaskCuit_KeyPress(int& KeyAscii);
    void MaskCuit_Validate(bool& Cancel);
    void cmbEmpresa_Click();
    void vsDDJJ_Click(int Col, int Row);
    void vsDDJJ_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    void txtAnio_KeyPress(int& KeyAscii);
    void txtMes_KeyPress(int& KeyAscii);
    void txtAnio_LostFocus();
    void cmdNueva_Click();
    void cmdGrabar_Click();
    void cmdCancelar_Click();
    void cmdEliminar_Click();
    void cmdNomina_Click();
    void cmdSueldos_Click();
    void cmdImportar_Click();
    void cmdCopiar_Click();
    void cmdBoletas_Click(int Index);
    void cmdInformes_Click(int Index);

    // rutinas
    void HabilitarConsultaDDJJ(bool Consultar);
    void CargarDeclaraciones();
    void LimpiarResumen(bool Completo);
    // Llena el resumen de la declaración elegida (requiere una). Se vuelve a llamar después de
    // todo lo que cambia su nómina: la ventana de la nómina, la de sueldos, una copia, una
    // importación. Si su fila de DDJJ ya no está, lo avisa, recarga la grilla y termina la elección.
    void MostrarResumen();

    // estado de la ventana para los comandos
    bool hayEmpresaElegida() const;          // hay un elemento de cmbEmpresa elegido, con su grilla
    bool hayDeclaracionSeleccionada() const; // txtAnio no está vacío
    bool enIngreso() const;                  // "Nueva DDJJ" deshabilitado
    // CUIT de la empresa cuyas declaraciones muestra la grilla ("" sin empresa). Los comandos
    // usan éste, nunca un CUIT tecleado y todavía no controlado.
    QString cuitDeclaraciones() const { return mCuitCargado; }
    QString razonSocialElegida() const;                  // la razón social que muestra cmbEmpresa
    std::uint8_t secuenciaSeleccionada() const;          // el número de txtSecuencia (0 vacío)
    RegistroDDJJ::Clave declaracionSeleccionada() const; // CUIT de la grilla, mPeriodo y secuencia
    // Número de txtCantidad(Index) del resumen (0 "Cantidad Empleados", 1 "Cantidad
    // Afiliados"); 0 cuando está vacío.
    qint32 cantidadMostrada(int Index) const;
    // Los controles de la copia y de la importación: sin empresa elegida, "Debe seleccionar
    // primero la Empresa correspondiente." y el foco en la lista; sin declaración elegida, "Debe
    // dar de Alta primero el Periodo Correspondiente.". Falso si alguno faltó.
    bool controlarDeclaracionElegida();
    // La declaración elegida como la lee el envío: los textos de la ventana y mPeriodo.
    EnvioDDJJ::Declaracion declaracionDelEnvio() const;

    void armarControles();
    void elegirFila(int Row);
    void habilitarPestanas(bool habilitar);
    // Entrega la declaración elegida (gCuit, gRazonSocial, gPeriodo, gSecuencia), abre la ventana
    // modal y vuelve a mostrar el resumen; sin declaración elegida no hace nada.
    void abrirConLaDeclaracion(const std::function<void()>& abrirModal);
    // La pestaña habilitada siguiente (paso 1) o anterior (-1), con el foco en su primer botón.
    void pasarDePestana(int paso);

    QDate mPeriodo;              // período de la declaración elegida (día 1 del mes)
    QString mCuitCargado;        // el CUIT cuyas declaraciones están en la grilla
    bool mSinClickLista = false; // el programa cambia el elemento de la lista sin cmbEmpresa_Click
    bool mFilaAtendida = false;  // el LeaveCell de este mismo clic ya eligió la fila

    QGroupBox* fraEmpresa = nullptr;
    QComboBox* cmbEmpresa = nullptr;
    MaskEdBox* MaskCuit = nullptr;
    std::array<QGroupBox*, 2> fraDDJJ{};
    Grilla* vsDDJJ = nullptr;
    QLineEdit* txtAnio = nullptr;
    QLineEdit* txtMes = nullptr;
    QFrame* fraSecuencia = nullptr;
    QLineEdit* txtSecuencia = nullptr;
    QGroupBox* fraPeriodo = nullptr;
    QLineEdit* txtFecha = nullptr;
    std::array<QLineEdit*, 6> txtImporte{};
    std::array<QLineEdit*, 4> txtCantidad{};
    QLabel* Label4 = nullptr; // "Cantidad Empleados"; también la línea de estado del envío
    QGroupBox* Frame1 = nullptr;
    QLabel* lblIncompleto = nullptr;
    QLabel* lblJornada = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdEliminar = nullptr;
    QPushButton* cmdGrabar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdNomina = nullptr;
    QPushButton* cmdSueldos = nullptr;
    QPushButton* cmdImportar = nullptr;
    std::array<QPushButton*, 4> cmdBoletas{};
    std::array<QPushButton*, 3> cmdInformes{};
    QPushButton* cmdNueva = nullptr;
    QPushButton* cmdCopiar = nullptr;

    ControlInforme CrystalReport1{this};
    std::unique_ptr<EnvioDDJJ> mEnvio; // con Label4 como línea de estado: se crea con los controles
};
