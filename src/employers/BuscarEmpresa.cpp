#include "employers/BuscarEmpresa.h"

#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "common/MsgBox.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

BuscarEmpresa::BuscarEmpresa(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarEmpresa"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Empresas"));

    MaskCuit = new MaskEdBox(QStringLiteral("##-########-#"), this);
    MaskCuit->setObjectName(QStringLiteral("MaskCuit"));
    MaskCuit->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000000000000")) + 12);
    MaskCuit->setAlignment(Qt::AlignCenter);
    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setMaxLength(30);
    txtNombre->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QString(30, u'n')) + 12);

    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
    vsGrilla->setMaxCols(2);
    vsGrilla->setMaxRows(0);
    vsGrilla->setEncabezado(1, QStringLiteral("C.U.I.T."));
    vsGrilla->setEncabezado(2, QStringLiteral("Razón Social"));
    vsGrilla->setColumnaEstatica(1, Qt::AlignCenter);
    vsGrilla->setColumnaEstatica(2);
    vsGrilla->setAnchoColumna(1, 12.62);
    vsGrilla->setAnchoColumna(2, 49.87);
    vsGrilla->setSoloLectura(true);
    const int fila = QFontMetrics(vsGrilla->font()).height() + 6;
    vsGrilla->setMinimumSize(qRound(QFontMetricsF(vsGrilla->font()).averageCharWidth() * (12.62 + 49.87)) + 2 * 6 + 24,
                             fila * 13);

    auto* caja = new QGridLayout(this);
    caja->setContentsMargins(12, 12, 12, 12);
    caja->setHorizontalSpacing(8);
    caja->setVerticalSpacing(6);
    auto* lblCuit = new QLabel(QStringLiteral("C.U.I.T.:"), this);
    lblCuit->setBuddy(MaskCuit);
    auto* lblNombre = new QLabel(QStringLiteral("Razón Social:"), this);
    lblNombre->setBuddy(txtNombre);
    caja->addWidget(lblCuit, 0, 0);
    caja->addWidget(MaskCuit, 0, 1, Qt::AlignLeft);
    caja->addWidget(lblNombre, 1, 0);
    caja->addWidget(txtNombre, 1, 1, Qt::AlignLeft);
    caja->addWidget(vsGrilla, 2, 0, 1, 2);
    caja->setColumnStretch(1, 1);
    caja->setRowStretch(2, 1);

    setTabOrder(MaskCuit, txtNombre);
    setTabOrder(txtNombre, vsGrilla);

    Eventos::Validate(MaskCuit, [this](bool& c) { MaskCuit_Validate(c); });
    Eventos::KeyUp(txtNombre, [this](int k, int s) { txtNombre_KeyUp(k, s); });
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
    try {
        vsGrilla->llenar(ConsultasBuscadores::Empresas(MaskCuit->texto(), txtNombre->text()));
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
    }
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
    if (Row < 1 || Row > vsGrilla->MaxRows()) return;
    gCuit = vsGrilla->texto(1, Row);
    descargar();
}
