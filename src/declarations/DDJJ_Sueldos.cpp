/*
 * Lets the user correct the salary amounts of one declaration's payroll and saves them. The
 * declaration is never passed in: gCuit, gPeriodo and gSecuencia are read on loading and again on
 * saving, so they must keep naming the same one while the window is open. Rows go from
 * RegistroSueldos to the grid as text and return as text when saved. The grid's changed mark links
 * the buttons: without it Grabar saves nothing, Cancelar does nothing and Salir closes without
 * asking.
 */
#include "declarations/DDJJ_Sueldos.h"

#include "common/Formatos.h"
#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "declarations/RegistroSueldos.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/FilasGrilla.h"
#include "platform/Grilla.h"
#include "platform/Intentar.h"
#include "platform/Teclas.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Disposicion;

namespace {

constexpr int FilasVisibles = 15; // filas enteras a la vista en la grilla
// Added to the suggested width when opening; the name column receives it because it is the one
// that stretches.
constexpr int NombresLargos = 10; // caracteres de más para el nombre al abrir

} // namespace

DDJJ_Sueldos::DDJJ_Sueldos(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("DDJJ_Sueldos"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Actualización de Sueldos"));

    // ---- la declaración (sólo se muestra) ----
    auto* fraDDJJ = new QGroupBox(QStringLiteral("Declaración Jurada"), this);
    fraDDJJ->setObjectName(QStringLiteral("fraDDJJ"));
    txtCuit = nuevoCampoCorto(fraDDJJ, QStringLiteral("txtCuit"), 14);
    txtRazonSocial = nuevoCampoFijo(fraDDJJ, QStringLiteral("txtRazonSocial"));
    txtRazonSocial->setMinimumWidth(anchoDe(txtRazonSocial, 30));
    txtPeriodo = nuevoCampoCorto(fraDDJJ, QStringLiteral("txtPeriodo"), 8);
    txtSecuencia = nuevoCampoCorto(fraDDJJ, QStringLiteral("txtSecuencia"), 3);
    auto* caja = cajaDeCampos(fraDDJJ, 0);
    agregarRenglon(caja, QStringLiteral("C.U.I.T.:"), txtCuit,
                   renglon({txtCuit, etiqueta(fraDDJJ, QStringLiteral("Razón Social:"), txtRazonSocial), txtRazonSocial},
                           true));
    agregarRenglon(caja, QStringLiteral("Periodo:"), txtPeriodo,
                   renglon({txtPeriodo, etiqueta(fraDDJJ, QStringLiteral("Secuencia:"), txtSecuencia), txtSecuencia}));

    // ---- la nómina ----
    vsSueldos = new Grilla(this);
    vsSueldos->setObjectName(QStringLiteral("vsSueldos"));
    // Grid columns count from 1. CargarSueldos fills them in this order and cmdGrabar_Click reads
    // 1, 4 and 5 by number, so moving a column means changing all three places.
    vsSueldos->setMaxCols(5);
    vsSueldos->setMaxRows(0);
    vsSueldos->setEncabezado(1, QStringLiteral("C.U.I.L."));
    // This is column 2 for Grilla but section 1 for the Qt header, which counts from 0; the
    // stretch set further down uses the Qt number.
    vsSueldos->setEncabezado(2, QStringLiteral("Apellido y Nombre"));
    vsSueldos->setEncabezado(3, QStringLiteral("Categoría"));
    vsSueldos->setEncabezado(4, QStringLiteral("Sueldo"));
    vsSueldos->setEncabezado(5, QStringLiteral("Acuerdo"));
    vsSueldos->setColumnaEstatica(1, Qt::AlignCenter);
    vsSueldos->setColumnaEstatica(2);
    vsSueldos->setColumnaEstatica(3);
    // Both amounts take their limit from RegistroSueldos, the same module that saves them, so the
    // grid and the save share one maximum.
    vsSueldos->setColumnaDecimal(4, Moneda(), RegistroSueldos::MaximoImporte);
    vsSueldos->setColumnaDecimal(5, Moneda(), RegistroSueldos::MaximoImporte);
    vsSueldos->setAnchoColumna(1, 12.37);
    vsSueldos->setAnchoColumna(2, 25);
    vsSueldos->setAnchoColumna(3, 17);
    vsSueldos->setAnchoColumna(4, 10.62);
    vsSueldos->setAnchoColumna(5, 10.62);
    vsSueldos->setMinimumSize(vsSueldos->anchoSugeridoPx(), vsSueldos->altoSugeridoPx(FilasVisibles));
    // el nombre se queda con el ancho que sobra: la ventana abre con lugar para nombres largos y
    // al agrandarla se leen enteros
    if (auto* tabla = qobject_cast<QTableView*>(vsSueldos->vista()))
        tabla->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    cmdGrabar = nuevoBoton(this, QStringLiteral("cmdGrabar"), QStringLiteral("&Grabar"));
    cmdCancelar = nuevoBoton(this, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    cmdSalir = nuevoBoton(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* b : {cmdGrabar, cmdCancelar, cmdSalir}) {
        b->setMinimumWidth(100);
        botones->addWidget(b);
    }

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(12, 12, 12, 12);
    raiz->setSpacing(10);
    raiz->addWidget(fraDDJJ);
    raiz->addWidget(vsSueldos, 1);
    raiz->addLayout(botones);

    // Has to come after the layouts are built, since sizeHint() is computed from them.
    resize(sizeHint().width() + anchoDe(this, NombresLargos), sizeHint().height());

    setTabOrder(vsSueldos, cmdGrabar);
    setTabOrder(cmdGrabar, cmdCancelar);
    setTabOrder(cmdCancelar, cmdSalir);

    // LeaveCell hands over Cancel by reference, so the slot must run inside the emit; a queued
    // call would come too late to answer through it.
    connect(vsSueldos, &Grilla::LeaveCell, this, &DDJJ_Sueldos::vsSueldos_LeaveCell, Qt::DirectConnection);
    Eventos::Click(cmdGrabar, [this] { cmdGrabar_Click(); });
    Eventos::Click(cmdCancelar, [this] { cmdCancelar_Click(); });
    Eventos::Click(cmdSalir, [this] { cmdSalir_Click(); });
}

// The shared values must be set before the window is shown: they fill the heading fields here and
// select the payroll that CargarSueldos reads.
void DDJJ_Sueldos::Form_Load() {
    centrar();
    txtCuit->setText(gCuit);
    txtRazonSocial->setText(gRazonSocial);
    txtPeriodo->setText(Formatos::periodo(gPeriodo));
    txtSecuencia->setText(QString::number(gSecuencia));
    CargarSueldos();
    vsSueldos->setFocus();
}

// Outside the grid, Enter (13) moves on like Tab, so on cmdGrabar it goes to cmdCancelar.
void DDJJ_Sueldos::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    // en la grilla Enter confirma la celda y el foco sigue en ella
    QWidget* control = ActiveControl();
    // Focus may be on a widget inside the grid, such as a cell editor, so the test covers its
    // descendants.
    if (control && vsSueldos->isAncestorOf(control)) return;
    EnviarTab(control);
}

// Serves both the opening and Cancelar: edits are dropped by reading the payroll again from the
// database, not by keeping a copy of the old amounts.
void DDJJ_Sueldos::CargarSueldos() {
    Intentar([this] {
        const QVector<RegistroSueldos::Empleado> nomina = RegistroSueldos::Leer(gCuit, gPeriodo, gSecuencia);
        QVector<QStringList> filas;
        filas.reserve(nomina.size());
        for (const RegistroSueldos::Empleado& e : nomina)
            filas.append({e.cuil, e.ayn, e.categoria, Formatos::decimal(e.sueldo), Formatos::decimal(e.acuerdo)});
        // The rows are built completely before the grid is touched, so it is filled in one step.
        vsSueldos->llenar(filas);
    });
    vsSueldos->setCambiado(false);
}

void DDJJ_Sueldos::vsSueldos_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    // Going from Sueldo to Acuerdo in the same row needs no repaint; from row 3 to row 4 the
    // highlight moves. Cancel is left alone, so this handler never blocks a move.
    if (NewRow != Row) FilasGrilla::PintarActual(vsSueldos, Row, NewRow);
}

void DDJJ_Sueldos::cmdGrabar_Click() {
    // The confirmation comes before the check for changes, so it appears even when there turns out
    // to be nothing to save.
    if (!Preguntar(QStringLiteral("Esta seguro de desea ACTUALIZAR los Sueldos de los Empleados?"))) return;
    if (!vsSueldos->cambiado()) {
        MsgBox(QStringLiteral("No se han actualizado los Datos por no modificarse ningún Registro."),
               EstiloMsg::Informacion);
        return;
    }
    // Every row is sent, edited or not, with its CUIL to identify the employee; the changed mark
    // belongs to the whole grid and doesn't tell which rows were touched.
    QVector<RegistroSueldos::Fila> filas;
    filas.reserve(vsSueldos->MaxRows());
    for (int f = 1; f <= vsSueldos->MaxRows(); ++f)
        filas.append({vsSueldos->texto(1, f), vsSueldos->texto(4, f), vsSueldos->texto(5, f)});
    // Declared outside the lambda because the result message needs the count after Intentar
    // returns.
    int actualizados = 0;
    // un error deja la grilla como se editó, con la marca de cambios, y la base como estaba
    if (!Intentar([&] { actualizados = RegistroSueldos::Actualizar(gCuit, gPeriodo, gSecuencia, filas); })) return;
    // Reached only after a successful save; from here Salir no longer asks about pending edits.
    vsSueldos->setCambiado(false);
    MsgBox(RegistroSueldos::MensajeResultado(actualizados), EstiloMsg::Informacion);
}

// Without edits there is nothing to undo, so it neither asks nor reads the database again.
void DDJJ_Sueldos::cmdCancelar_Click() {
    if (!vsSueldos->cambiado()) return;
    if (Preguntar(QStringLiteral("Esta seguro de desea CANCELAR las Modificaciones Realizadas?"))) CargarSueldos();
}

void DDJJ_Sueldos::cmdSalir_Click() {
    // The question is asked only when edits are pending; answering no keeps the window open with
    // them intact.
    if (vsSueldos->cambiado() &&
        !Preguntar(QStringLiteral("Esta seguro de desea SALIR sin Actualizar las Modificaciones Efectuadas?")))
        return;
    descargar();
}
