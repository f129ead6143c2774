/*
 * Shows the branches of one company and hands the chosen ID back through the global gIdSucursal.
 * The company comes from gCuit and gRazonSocial, which have to be set before the form loads, as it
 * reads them once to fill its header and run the query. There are no filters, so the grid is
 * filled a single time.
 */
#include "employers/BuscarSucursal.h"

#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Disposicion.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Intentar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

BuscarSucursal::BuscarSucursal(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarSucursal"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Sucursales x Empresa"));

    // la empresa sólo se muestra: marco sin borde y deshabilitado
    auto* fraEmpresa = new QFrame(this);
    fraEmpresa->setObjectName(QStringLiteral("fraEmpresa"));
    fraEmpresa->setFrameShape(QFrame::NoFrame);
    txtEmpresa = Disposicion::nuevoCampoFijo(fraEmpresa, QStringLiteral("txtEmpresa"));
    txtCuit = Disposicion::nuevoCampoFijo(fraEmpresa, QStringLiteral("txtCuit"));
    txtCuit->setAlignment(Qt::AlignCenter);
    // A CUIT with its two dashes takes 13 characters (2 + 1 + 8 + 1 + 1), so a width of 14 leaves
    // one to spare.
    txtCuit->setFixedWidth(Disposicion::anchoDe(txtCuit, 14));
    auto* cajaEmpresa = Disposicion::renglon(
        {Disposicion::etiqueta(fraEmpresa, QStringLiteral("Empresa:"), txtEmpresa), txtEmpresa, txtCuit});
    cajaEmpresa->setContentsMargins(0, 0, 0, 0);
    cajaEmpresa->setStretchFactor(txtEmpresa, 1);
    fraEmpresa->setLayout(cajaEmpresa);
    // Disabling the frame disables both fields inside it, so they take neither focus nor typing.
    fraEmpresa->setEnabled(false);
    Disposicion::sinGrisAlDeshabilitar(fraEmpresa);

    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
    // The six columns follow the order in which ConsultasBuscadores::Sucursales builds its rows;
    // the ID has to stay in column 1, where the click handler reads it.
    PrepararGrillaBuscador(vsGrilla,
                           {{QStringLiteral("ID"), 12.62, Qt::AlignRight},
                            {QStringLiteral("SUC"), 8.5, Qt::AlignCenter},
                            {QStringLiteral("Domicilio"), 19.5},
                            {QStringLiteral("Cod.Pos."), -1, Qt::AlignCenter},
                            {QStringLiteral("Localidad"), 16.25},
                            {QStringLiteral("Teléfono"), 15.87}},
                           10);

    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(12, 12, 12, 12);
    caja->setSpacing(8);
    caja->addWidget(fraEmpresa);
    caja->addWidget(vsGrilla, 1);

    connect(vsGrilla, &Grilla::Click, this, &BuscarSucursal::vsGrilla_Click);
}

void BuscarSucursal::Form_Load() {
    centrar();
    txtEmpresa->setText(gRazonSocial);
    txtCuit->setText(gCuit);
    CargarSucursales();
}

void BuscarSucursal::CargarSucursales() {
    Intentar([this] { vsGrilla->llenar(ConsultasBuscadores::Sucursales(gCuit)); });
}

void BuscarSucursal::vsGrilla_Click(int Col, int Row) {
    (void)Col;
    if (!FilaElegida(vsGrilla, Row)) return;
    // toInt gives 0 for text that is not a number.
    gIdSucursal = vsGrilla->texto(1, Row).toInt();
    descargar();
}
