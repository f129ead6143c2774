#include "employers/BuscarSucursal.h"

#include "common/MsgBox.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"

#include <QFontMetrics>
#include <QFontMetricsF>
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
    txtEmpresa = new QLineEdit(fraEmpresa);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtCuit = new QLineEdit(fraEmpresa);
    txtCuit->setObjectName(QStringLiteral("txtCuit"));
    txtCuit->setAlignment(Qt::AlignCenter);
    txtCuit->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000000000000")) + 12);
    auto* lblEmpresa = new QLabel(QStringLiteral("Empresa:"), fraEmpresa);
    auto* cajaEmpresa = new QHBoxLayout(fraEmpresa);
    cajaEmpresa->setContentsMargins(0, 0, 0, 0);
    cajaEmpresa->setSpacing(8);
    cajaEmpresa->addWidget(lblEmpresa);
    cajaEmpresa->addWidget(txtEmpresa, 1);
    cajaEmpresa->addWidget(txtCuit);
    fraEmpresa->setEnabled(false);

    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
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
    try {
        vsGrilla->llenar(ConsultasBuscadores::Sucursales(gCuit));
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
    }
}

void BuscarSucursal::vsGrilla_Click(int Col, int Row) {
    (void)Col;
    if (Row < 1 || Row > vsGrilla->MaxRows()) return;
    gIdSucursal = vsGrilla->texto(1, Row).toInt();
    descargar();
}
