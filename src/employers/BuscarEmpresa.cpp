#include "employers/BuscarEmpresa.h"

#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "common/MsgBox.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QFontMetrics>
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
    PrepararGrillaBuscador(vsGrilla,
                           {{QStringLiteral("C.U.I.T."), 12.62, Qt::AlignCenter}, {QStringLiteral("Razón Social"), 49.87}},
                           12);
    DisponerBuscador(this, QStringLiteral("C.U.I.T.:"), MaskCuit, QStringLiteral("Razón Social:"), txtNombre, vsGrilla);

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
