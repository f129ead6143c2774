#include "employers/BuscarRubro.h"

#include "common/MsgBox.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/Teclas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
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
    vsGrilla->setMaxCols(2);
    vsGrilla->setMaxRows(0);
    vsGrilla->setEncabezado(1, QStringLiteral("Rubro"));
    vsGrilla->setEncabezado(2, QStringLiteral("Denominación"));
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
    auto* lblCodigo = new QLabel(QStringLiteral("Rubro:"), this);
    lblCodigo->setBuddy(txtCodigo);
    auto* lblNombre = new QLabel(QStringLiteral("Descripción:"), this);
    lblNombre->setBuddy(txtNombre);
    caja->addWidget(lblCodigo, 0, 0);
    caja->addWidget(txtCodigo, 0, 1, Qt::AlignLeft);
    caja->addWidget(lblNombre, 1, 0);
    caja->addWidget(txtNombre, 1, 1, Qt::AlignLeft);
    caja->addWidget(vsGrilla, 2, 0, 1, 2);
    caja->setColumnStretch(1, 1);
    caja->setRowStretch(2, 1);

    setTabOrder(txtCodigo, txtNombre);
    setTabOrder(txtNombre, vsGrilla);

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
