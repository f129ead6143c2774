#include "employers/BuscarRubro.h"

#include "common/MsgBox.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Teclas.h"

#include <QFontMetrics>
#include <QLineEdit>

BuscarRubro::BuscarRubro(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarRubro"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Rubros"));

    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setMaxLength(10);
    txtCodigo->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QString(11, u'0')) + 12);
    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setMaxLength(30);
    txtNombre->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QString(30, u'n')) + 12);

    vsGrilla = new Grilla(this);
    vsGrilla->setObjectName(QStringLiteral("vsGrilla"));
    PrepararGrillaBuscador(vsGrilla,
                           {{QStringLiteral("Rubro"), 12.62, Qt::AlignCenter}, {QStringLiteral("Denominación"), 49.87}},
                           12);
    DisponerBuscador(this, QStringLiteral("Rubro:"), txtCodigo, QStringLiteral("Descripción:"), txtNombre, vsGrilla);

    Eventos::Validate(txtCodigo, [this](bool& c) { txtCodigo_Validate(c); });
    Eventos::KeyUp(txtNombre, [this](int k, int s) { txtNombre_KeyUp(k, s); });
    connect(vsGrilla, &Grilla::Click, this, &BuscarRubro::vsGrilla_Click);
}

void BuscarRubro::Form_Load() {
    centrar();
    gSeleccion.clear();
}

void BuscarRubro::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) EnviarTab(ActiveControl());
}

void BuscarRubro::FiltrarRubros() {
    try {
        vsGrilla->llenar(ConsultasBuscadores::Rubros(txtCodigo->text(), txtNombre->text()));
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
    }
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
    if (Row < 1 || Row > vsGrilla->MaxRows()) return;
    gSeleccion = vsGrilla->texto(1, Row);
    descargar();
}
