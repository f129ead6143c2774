/*
 * Reads the employee list once on opening and keeps it in mNomina, so later filtering works on
 * that copy instead of reading again. The filter handlers all end in FiltrarEmpleados, which takes
 * the three filters together and refills the grid. A click on a row hands its CUIL back through a
 * global and closes the form.
 */
#include "roll/BuscarEmpleado.h"

#include "common/Mascaras.h"
#include "data/Rutinas.h"
#include "platform/Disposicion.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QLineEdit>
#include <QRadioButton>

BuscarEmpleado::BuscarEmpleado(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarEmpleado"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Empleados"));

    MaskCuil = Disposicion::nuevaMascara(this, QStringLiteral("MaskCuil"), Mascaras::Cuit);
    txtNombre = Disposicion::nuevoCampo(this, QStringLiteral("txtNombre"), 30, false, 30);
    const QStringList opciones{QStringLiteral("TODOS"), QStringLiteral("SI"), QStringLiteral("NO")};
    // The position is the meaning: 0 is all, 1 is yes and 2 is no, and FiltrarEmpleados counts on
    // that order.
    for (int i = 0; i < 3; ++i) {
        optAfiliado[i] = new QRadioButton(opciones[i], this);
        optAfiliado[i]->setObjectName(QStringLiteral("optAfiliado_%1").arg(i));
    }
    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
    PrepararGrillaBuscador(vsGrilla,
                           {{QStringLiteral("C.U.I.L."), 12.62, Qt::AlignCenter},
                            {QStringLiteral("Apellido y Nombre"), 49.87},
                            {QStringLiteral("Afiliado"), -1, Qt::AlignCenter}},
                           12);
    vsGrilla->setColumnaCheck(3);
    FiltrosBuscador(this, vsGrilla)
        .alDejar(QStringLiteral("C.U.I.L."), MaskCuil, [this](bool& c) { MaskCuil_Validate(c); })
        .alSoltarTecla(QStringLiteral("Apellido y Nombre:"), txtNombre, [this](int k, int s) { txtNombre_KeyUp(k, s); })
        .opciones(QStringLiteral("Afiliados"), {optAfiliado[0], optAfiliado[1], optAfiliado[2]},
                  [this](int i) { optAfiliado_Click(i); })
        .armar();
    connect(vsGrilla, &Grilla::Click, this, &BuscarEmpleado::vsGrilla_Click);
}

void BuscarEmpleado::Form_Load() {
    centrar();
    // If the read fails, mNomina keeps its initial value and the filter below still runs over it.
    Intentar([this] { mNomina = RegistroEmpleados::LeerNominaBuscador({gCuit, gPeriodo, gSecuencia}); });
    FiltrarEmpleados();
}

void BuscarEmpleado::Form_KeyPress(int& KeyAscii) {
    // Enter (13) moves on like Tab, so leaving MaskCuil this way also applies its filter.
    if (KeyAscii == 13) EnviarTab(ActiveControl());
}

void BuscarEmpleado::FiltrarEmpleados() {
    using RegistroEmpleados::Afiliacion;
    const Afiliacion afiliacion =
        optAfiliado[1]->isChecked() ? Afiliacion::Si : (optAfiliado[2]->isChecked() ? Afiliacion::No : Afiliacion::Todos);
    vsGrilla->llenar(RegistroEmpleados::FiltrarNomina(mNomina, MaskCuil->texto(), txtNombre->text(), afiliacion));
}

void BuscarEmpleado::MaskCuil_Validate(bool& Cancel) {
    (void)Cancel;
    // Cancel stays as it came: a half-typed CUIL filters without holding the focus.
    FiltrarEmpleados();
}

void BuscarEmpleado::txtNombre_KeyUp(int KeyCode, int Shift) {
    (void)KeyCode, (void)Shift;
    FiltrarEmpleados();
}

void BuscarEmpleado::optAfiliado_Click(int Index) {
    (void)Index;
    FiltrarEmpleados();
}

void BuscarEmpleado::vsGrilla_Click(int Col, int Row) {
    (void)Col;
    // A click that FilaElegida turns down leaves the form open.
    if (!FilaElegida(vsGrilla, Row)) return;
    gCuilBuscado = vsGrilla->texto(1, Row);
    descargar();
}
