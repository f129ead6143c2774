#pragma once
// Ventana de boletas de pago (hija de la ventana principal, no modal): la boleta de los aportes
// de una declaración, la de sus intereses o la de una cuota de un acta de inspección. Suma los
// aportes, toma los intereses y el importe de la cuota, registra el pago en PAGOS (una sola vez
// aunque se imprima de nuevo) y lo imprime con su número de pago de 50 dígitos y su código de
// barras Interleaved 2 of 5.
//
// Entrega: quien abre la ventana escribe el estado compartido y llama a Boletas::Entregar():
//   gCuit         empleador (vacío en la cuota de acta desde el menú: la ventana lo pide)
//   gPeriodo      período de la declaración (aportes e intereses)
//   gSecuencia    secuencia de la declaración (0 si no hay)
//   gTipoBoleta   0 aportes, 1 intereses, 2 cuota de acta
// Entregar() busca la ventana abierta (o la crea), copia esos cuatro valores en sus propios
// campos, la muestra en el área de trabajo y la prepara para la boleta nueva: lista de
// conceptos, marco del tipo, empleador, período, fecha de hoy, aportes y botón de generar
// habilitado. Lo que otras ventanas escriban después en el estado compartido no la cambia: la
// ventana trabaja y genera con lo que recibió. Volver a ella desde otra ventana no cambia nada.
// gCantEmpleados y gCantAfiliados no se leen: las cantidades de la boleta de aportes salen de
// la nómina al generarla, las mismas para el número de pago y para las fórmulas.
//
// Después de una boleta de aportes deja gEnviarDDJJ en verdadero y la declaración de la boleta
// en gEnviarCuit, gEnviarPeriodo y gEnviarSecuencia (aunque la impresión falle).
//
// Controles (objectName): fraTipo, cmbConcepto, MaskFecha, cmdBoletas, fraEmpresa, txtCuit,
// txtRazon, txtDomicilio, fraPeriodo_0..2, Frame1..3, txtAnio_0..1, txtMes_0..1,
// txtSecuencia_0..1, txtArt100, txtArt101A, txtArt101B, txtDias_0..2, txtInteres_0..2,
// txtTotal_0..2, txtActa, txtCuota, txtImporte, vsActas, cmdBuscar, cmdEliminar.

#include "common/Moneda.h"
#include "platform/ControlInforme.h"
#include "platform/Formulario.h"
#include "slips/RegistroBoletas.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

class Grilla;
class MaskEdBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class Boletas : public Formulario {
    Q_OBJECT
public:
    explicit Boletas(QWidget* parent = nullptr);
    ~Boletas() override;

    // La entrega de quien abre la ventana (ver arriba). Devuelve la ventana.
    static Boletas* Entregar();
    // La ventana de boletas abierta, o nullptr.
    static Boletas* Abierta();
    // Copia el estado compartido en los campos de la ventana; la preparación corre en la vuelta
    // siguiente del bucle de eventos (o al mostrarse, si todavía no se mostró).
    void RecibirEntrega();

    // Si hay instalada una familia de fuentes con ese nombre (sin distinguir mayúsculas).
    static bool IsFont(const QString& familia);

    // Lo que la ventana recibió en la última entrega.
    int tipoBoleta() const { return mTipoBoleta; }
    QDate periodo() const { return mPeriodo; }
    int secuencia() const { return mSecuencia; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // manejadores
    void cmdBuscar_Click();
    void cmdBoletas_Click();
    void cmdEliminar_Click();
    void cmbConcepto_Click();
    void txtDias_GotFocus(int Index);
    void txtInteres_GotFocus(int Index);
    void txtImporte_GotFocus();
    void txtInteres_Validate(int Index, bool& Cancel);
    void txtImporte_Validate(bool& Cancel);
    void MaskFecha_Validate(bool& Cancel);
    void vsActas_Click(int Col, int Row);
    void vsActas_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);

    // rutinas
    void Preparar();
    void MostrarEmpresa();
    void SumarAportes();
    void CalcularTotal();
    void CargarPagosActas();
    // Cuenta del acta del elemento elegido en cmbConcepto: 0 V.E.L.T., 1 Seguro de Sepelio, -1 ninguna.
    int cuentaElegida() const;
    // Los controles de 1 a 7 de la generación; falso si alguno la detuvo.
    bool controlarEntradas();
    void generar();
    QStringList formulas(const QString& version, const QString& numero, int dias, int cuenta,
                         const RegistroBoletas::Nomina& nomina) const;

    void armarControles();
    void quitarFuente();

    // lo recibido en la entrega
    int mTipoBoleta = 0;
    QString mCuitEntregado;
    QDate mPeriodo;
    int mSecuencia = 0;
    bool mEntregaPendiente = false;

    bool mFuenteAgregada = false;
    QString mArchivoFuente; // el que se agregó, aunque después cambie la carpeta del programa
    Moneda mArt100, mArt101A, mArt101B, mSubtotal, mTotal, mImporteCuota;
    Moneda mOriginal100, mOriginal101A, mOriginal101B;
    std::array<Moneda, 3> mInteres{};
    qint64 mIdPago = 0;

    QGroupBox* fraTipo = nullptr;
    QComboBox* cmbConcepto = nullptr;
    QPushButton* cmdBoletas = nullptr;
    MaskEdBox* MaskFecha = nullptr;
    QGroupBox* fraEmpresa = nullptr;
    QLineEdit* txtCuit = nullptr;
    QLineEdit* txtRazon = nullptr;
    QLineEdit* txtDomicilio = nullptr;
    std::array<QGroupBox*, 3> fraPeriodo{};
    QStackedWidget* mMarcos = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QLineEdit*, 2> txtAnio{};
    std::array<QLineEdit*, 2> txtMes{};
    std::array<QLineEdit*, 2> txtSecuencia{};
    QLineEdit* txtArt100 = nullptr;
    QLineEdit* txtArt101A = nullptr;
    QLineEdit* txtArt101B = nullptr;
    std::array<QLineEdit*, 3> txtDias{};
    std::array<QLineEdit*, 3> txtInteres{};
    std::array<QLineEdit*, 3> txtTotal{};
    QLineEdit* txtActa = nullptr;
    QLineEdit* txtCuota = nullptr;
    QLineEdit* txtImporte = nullptr;
    Grilla* vsActas = nullptr;
    QPushButton* cmdBuscar = nullptr;
    QPushButton* cmdEliminar = nullptr;
    ControlInforme CrystalReport1{this};
};
