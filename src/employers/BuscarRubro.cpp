/*
 * Lets the user pick a rubro from a grid and hands its code back through the global gSeleccion.
 * The grid is not filled on load: the first query runs when the code field is left or a key is
 * released in the name field. Each query rereads both fields, so the filters combine.
 */
#include "employers/BuscarRubro.h"

#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Disposicion.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Intentar.h"
#include "platform/Teclas.h"

#include <QLineEdit>

BuscarRubro::BuscarRubro(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarRubro"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Rubros"));

    txtCodigo = Disposicion::nuevoCampo(this, QStringLiteral("txtCodigo"), 10, false, 11);
    txtNombre = Disposicion::nuevoCampo(this, QStringLiteral("txtNombre"), 30, false, 30);
    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
    PrepararGrillaBuscador(vsGrilla,
                           {{QStringLiteral("Rubro"), 12.62, Qt::AlignCenter}, {QStringLiteral("Denominación"), 49.87}},
                           12);
    FiltrosBuscador(this, vsGrilla)
        .alDejar(QStringLiteral("Rubro:"), txtCodigo, [this](bool& c) { txtCodigo_Validate(c); })
        .alSoltarTecla(QStringLiteral("Descripción:"), txtNombre, [this](int k, int s) { txtNombre_KeyUp(k, s); })
        .armar();
    connect(vsGrilla, &Grilla::Click, this, &BuscarRubro::vsGrilla_Click);
}

void BuscarRubro::Form_Load() {
    centrar();
    // Emptied before anything can be clicked, so a caller that finds it empty afterwards knows
    // that no row was chosen.
    gSeleccion.clear();
}

void BuscarRubro::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) EnviarTab(ActiveControl());
}

void BuscarRubro::FiltrarRubros() {
    // With both fields empty neither condition is added, and the grid lists the rubros that have a
    // code.
    Intentar([this] { vsGrilla->llenar(ConsultasBuscadores::Rubros(txtCodigo->text(), txtNombre->text())); });
}

void BuscarRubro::txtCodigo_Validate(bool& Cancel) {
    (void)Cancel;
    FiltrarRubros();
}

void BuscarRubro::txtNombre_KeyUp(int KeyCode, int Shift) {
    (void)KeyCode, (void)Shift;
    FiltrarRubros();
}

void BuscarRubro::vsGrilla_Click(int Col, int Row) {
    (void)Col;
    if (!FilaElegida(vsGrilla, Row)) return;
    // The code is kept as text, so a leading zero survives.
    gSeleccion = vsGrilla->texto(1, Row);
    descargar();
}
