/*
 * Lets the user pick a company from a grid and hands its CUIT back through the global gCuit. The
 * initial load and both filter handlers end in the same method, which rereads the two fields and
 * refills the grid, so the filters combine. A click on a row stores column 1 and closes the form.
 */
#include "employers/BuscarEmpresa.h"

#include "common/Mascaras.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Disposicion.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QLineEdit>

BuscarEmpresa::BuscarEmpresa(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarEmpresa"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Empresas"));

    MaskCuit = Disposicion::nuevaMascara(this, QStringLiteral("MaskCuit"), Mascaras::Cuit);
    txtNombre = Disposicion::nuevoCampo(this, QStringLiteral("txtNombre"), 30, false, 30);
    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
    PrepararGrillaBuscador(vsGrilla,
                           {{QStringLiteral("C.U.I.T."), 12.62, Qt::AlignCenter}, {QStringLiteral("Razón Social"), 49.87}},
                           12);
    // The CUIT filter waits until the field is left because the query asks for an equal CUIT,
    // which a half-typed one would not match; the name can filter on key release since a fragment
    // is enough.
    FiltrosBuscador(this, vsGrilla)
        .alDejar(QStringLiteral("C.U.I.T.:"), MaskCuit, [this](bool& c) { MaskCuit_Validate(c); })
        .alSoltarTecla(QStringLiteral("Razón Social:"), txtNombre, [this](int k, int s) { txtNombre_KeyUp(k, s); })
        .armar();
    connect(vsGrilla, &Grilla::Click, this, &BuscarEmpresa::vsGrilla_Click);
}

void BuscarEmpresa::Form_Load() {
    centrar();
    FiltrarEmpresas();
}

void BuscarEmpresa::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) EnviarTab(ActiveControl());
}

void BuscarEmpresa::FiltrarEmpresas() {
    Intentar([this] { vsGrilla->llenar(ConsultasBuscadores::Empresas(MaskCuit->texto(), txtNombre->text())); });
}

void BuscarEmpresa::MaskCuit_Validate(bool& Cancel) {
    (void)Cancel;
    FiltrarEmpresas();
}

void BuscarEmpresa::txtNombre_KeyUp(int KeyCode, int Shift) {
    (void)KeyCode, (void)Shift;
    FiltrarEmpresas();
}

void BuscarEmpresa::vsGrilla_Click(int Col, int Row) {
    (void)Col;
    // A row that FilaElegida rejects leaves gCuit untouched and the form open.
    if (!FilaElegida(vsGrilla, Row)) return;
    gCuit = vsGrilla->texto(1, Row);
    descargar();
}
