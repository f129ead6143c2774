/*
 * Lets the user pick the declaration whose payroll will be copied into the current one. Form_Load
 * shows the target taken from the shared variables and lists the possible sources; a click, a row
 * change or Enter in the grid ends in MarcarOrigen, which fills the selection fields. Accepting
 * overwrites gPeriodo and gSecuencia with the chosen source, while cancelling leaves them naming
 * the target. No employee is copied or deleted here: the result is just those two variables.
 */
#include "declarations/BuscarDDJJ.h"

#include "common/Formatos.h"
#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/FilasGrilla.h"
#include "platform/Grilla.h"
#include "platform/GrillaBuscador.h"
#include "platform/Intentar.h"
#include "platform/Teclas.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Disposicion;

// Builds the controls, the layout and the connections only; data arrives in Form_Load. In the
// paired fields, index 0 is the target declaration and index 1 the chosen source.
BuscarDDJJ::BuscarDDJJ(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("BuscarDDJJ"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Declaraciones Juradas"));

    // ---- la declaración destino (sólo se muestra) ----
    txtEmpresa = nuevoCampoFijo(this, QStringLiteral("txtEmpresa"));
    txtEmpresa->setMinimumWidth(anchoDe(txtEmpresa, 34));
    txtCuit = nuevoCampoCorto(this, QStringLiteral("txtCuit"), 14);
    txtPeriodo[0] = nuevoCampoCorto(this, QStringLiteral("txtPeriodo_0"), 8);
    txtSecuencia[0] = nuevoCampoCorto(this, QStringLiteral("txtSecuencia_0"), 3);

    // ---- las declaraciones origen ----
    vsDDJJ = new Grilla(this);
    vsDDJJ->setObjectName(QStringLiteral("vsDDJJ"));
    PrepararGrillaBuscador(vsDDJJ,
                           {{QStringLiteral("Periodo"), 8.37, Qt::AlignCenter}, {QStringLiteral("Sec"), 4.12, Qt::AlignCenter}},
                           8);
    vsDDJJ->setFixedWidth(vsDDJJ->anchoSugeridoPx());

    Label4 = new QLabel(QStringLiteral("Selecciones la Declaración Jurada desde la cuál se copiara la Nómina completa de "
                                       "Empleados."),
                        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);

    auto* fraSeleccion = new QGroupBox(QStringLiteral("Selección"), this);
    fraSeleccion->setObjectName(QStringLiteral("fraSeleccion"));
    txtPeriodo[1] = nuevoCampoCorto(fraSeleccion, QStringLiteral("txtPeriodo_1"), 8);
    txtSecuencia[1] = nuevoCampoCorto(fraSeleccion, QStringLiteral("txtSecuencia_1"), 3);
    auto* cajaSeleccion = new QGridLayout(fraSeleccion);
    cajaSeleccion->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
    cajaSeleccion->addWidget(etiqueta(fraSeleccion, QStringLiteral("Periodo"), txtPeriodo[1]), 0, 0);
    cajaSeleccion->addWidget(txtPeriodo[1], 0, 1);
    cajaSeleccion->addWidget(etiqueta(fraSeleccion, QStringLiteral("Secuencia"), txtSecuencia[1]), 1, 0);
    cajaSeleccion->addWidget(txtSecuencia[1], 1, 1, Qt::AlignLeft);
    cajaSeleccion->setColumnStretch(2, 1);

    lblRecuerde = new QLabel(this);
    lblRecuerde->setObjectName(QStringLiteral("lblRecuerde"));
    lblRecuerde->setWordWrap(true);
    lblRecuerde->setTextFormat(Qt::PlainText);
    // The bold font is set before the minimum height is computed, because fontMetrics() measures
    // the font the label has at that moment.
    QFont negrita = lblRecuerde->font();
    negrita.setBold(true);
    lblRecuerde->setFont(negrita);
    // lugar para el aviso entero aunque no haya aviso: la ventana no cambia de tamaño
    lblRecuerde->setMinimumHeight(lblRecuerde->fontMetrics().lineSpacing() * 3);
    lblRecuerde->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdAceptar = nuevoBoton(this, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"));
    cmdCancelar = nuevoBoton(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));

    // ---- disposición ----
    auto* destino = cajaDeCampos(nullptr, 0);
    agregarRenglon(destino, QStringLiteral("Empresa:"), txtEmpresa);
    agregarRenglon(destino, QStringLiteral("C.U.I.T.:"), txtCuit, renglon({txtCuit}));
    agregarRenglon(destino, QStringLiteral("Periodo:"), txtPeriodo[0],
                   renglon({txtPeriodo[0], etiqueta(this, QStringLiteral("Secuencia:"), txtSecuencia[0]), txtSecuencia[0]}));

    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(10);
    derecha->addWidget(Label4);
    derecha->addWidget(fraSeleccion);
    derecha->addStretch(1);

    auto* medio = new QHBoxLayout;
    medio->setSpacing(12);
    medio->addWidget(vsDDJJ);
    // The stretch of 1 gives spare width to the right column, since the grid has a fixed width.
    medio->addLayout(derecha, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* b : {cmdAceptar, cmdCancelar}) {
        b->setMinimumWidth(100);
        botones->addWidget(b);
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(12, 12, 12, 12);
    raiz->setSpacing(10);
    raiz->addLayout(destino);
    raiz->addLayout(medio, 1);
    raiz->addWidget(lblRecuerde);
    raiz->addLayout(botones);
    Label4->setMinimumWidth(anchoDe(Label4, 26));

    setTabOrder(vsDDJJ, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);

    // ---- eventos ----
    connect(vsDDJJ, &Grilla::Click, this, &BuscarDDJJ::vsDDJJ_Click);
    // The signal carries Cancel by reference, so the handler has to run inside the emission, while
    // that variable still exists.
    connect(vsDDJJ, &Grilla::LeaveCell, this, &BuscarDDJJ::vsDDJJ_LeaveCell, Qt::DirectConnection);
    Eventos::Click(cmdAceptar, [this] { cmdAceptar_Click(); });
    Eventos::Click(cmdCancelar, [this] { cmdCancelar_Click(); });
}

void BuscarDDJJ::Form_Load() {
    centrar();
    txtEmpresa->setText(gRazonSocial);
    txtCuit->setText(gCuit);
    txtPeriodo[0]->setText(Formatos::periodo(gPeriodo));
    txtSecuencia[0]->setText(QString::number(gSecuencia));
    // The list and the warning share one block: if Origenes throws, neither the grid nor the
    // warning is updated.
    Intentar([this] {
        // The grid is filled from mOrigenes in the same order, and MarcarOrigen depends on that to
        // get from a row back to its declaration. Changing the order of one without the other
        // would select the wrong period.
        mOrigenes = RegistroCopia::Origenes(txtCuit->text(), gPeriodo, gSecuencia);
        QVector<QStringList> filas;
        filas.reserve(mOrigenes.size());
        for (const RegistroCopia::Declaracion& d : mOrigenes)
            filas.append({Formatos::periodo(d.periodo), QString::number(d.secuencia)});
        vsDDJJ->llenar(filas);
        // Asks about the target, not the sources: the warning concerns employees it already has,
        // which the copy would replace.
        if (RegistroCopia::TieneEmpleados(gCuit, gPeriodo, gSecuencia))
            lblRecuerde->setText(QStringLiteral("Recuerde que la Declaración Jurada del Periodo: ") + txtPeriodo[0]->text() +
                                 QStringLiteral(" - ") + txtSecuencia[0]->text() +
                                 QStringLiteral("  tiene Empleados ingresados.  Los mismos serán eliminados con la "
                                                "presente operación."));
        else
            lblRecuerde->clear();
    });
    vsDDJJ->setFocus();
}

void BuscarDDJJ::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        // en la grilla Enter marca la fila actual, como un clic, y pasa a "Aceptar"
        QWidget* control = ActiveControl();
        // The row that is already current may never have raised LeaveCell or Click, so Enter marks
        // it explicitly before the focus moves on. FilaElegida is tested because the grid may have
        // no usable row.
        if (control && vsDDJJ->isAncestorOf(control) && FilaElegida(vsDDJJ, vsDDJJ->ActiveRow()))
            vsDDJJ_Click(vsDDJJ->ActiveCol(), vsDDJJ->ActiveRow());
        EnviarTab(control);
    } else if (KeyAscii == 27) {
        // KeyAscii is a reference, so the zero reaches the caller and the key counts as consumed.
        KeyAscii = 0;
        cmdCancelar_Click();
    }
}

// Row counts from 1 and mOrigenes from 0, so row 3 takes mOrigenes[2]. The index isn't checked
// here: callers must pass the row through FilaElegida first.
void BuscarDDJJ::MarcarOrigen(int Row) {
    // The period is kept as a date, so accepting doesn't have to parse the displayed text back.
    mPeriodoOrigen = mOrigenes[Row - 1].periodo;
    txtPeriodo[1]->setText(Formatos::periodo(mPeriodoOrigen));
    txtSecuencia[1]->setText(vsDDJJ->texto(2, Row));
}

void BuscarDDJJ::vsDDJJ_Click(int Col, int Row) {
    (void)Col;
    if (!FilaElegida(vsDDJJ, Row)) return;
    vsDDJJ->pintarFila(-1, Grilla::Blanco);
    vsDDJJ->pintarFila(Row, Grilla::Amarillo);
    MarcarOrigen(Row);
}

void BuscarDDJJ::vsDDJJ_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    // Only the row being entered matters. Cancel is left untouched, so this handler doesn't block
    // the move, and an entry that FilaElegida rejects keeps the previous selection.
    if (!FilaElegida(vsDDJJ, NewRow)) return;
    FilasGrilla::PintarActual(vsDDJJ, Row, NewRow);
    MarcarOrigen(NewRow);
}

void BuscarDDJJ::cmdAceptar_Click() {
    // MarcarOrigen is what fills this field, so empty text means that no source has been marked
    // yet.
    if (txtPeriodo[1]->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el Periodo correspondiente."), EstiloMsg::Informacion);
        return;
    }
    // From here the shared variables name the source, no longer the target. A caller that still
    // needs the target must save both values before opening the window.
    gPeriodo = mPeriodoOrigen;
    // The text came from the grid, where Form_Load wrote the sequence as a number: "2" becomes 2
    // again.
    gSecuencia = static_cast<std::uint8_t>(txtSecuencia[1]->text().toInt());
    descargar();
}

// A row may already be marked, but the mark lives only in this window, so closing discards it.
void BuscarDDJJ::cmdCancelar_Click() { descargar(); }
