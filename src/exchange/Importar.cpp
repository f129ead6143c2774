/*
 * Builds the modal window in which the user picks the text file and its format, and hands both to
 * the caller without importing anything itself. The constructor creates the controls and ties each
 * button to its handler; the path field is filled from the file picker, and the radio buttons hold
 * the format. The result travels through two globals, gSeleccion and gFormatoImportacion, written
 * only once both choices exist and the user has confirmed. The caller must empty gSeleccion before
 * showing the window, because closing it any other way leaves the globals as they were.
 */
#include "exchange/Importar.h"

#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "exchange/ImportacionNomina.h"
#include "platform/Dialogos.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/Teclas.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Disposicion;

namespace {

constexpr int AnchoRuta = 56; // caracteres de la ruta a la vista

} // namespace

// Works in a fixed order: controls, layouts, tab chain, click handlers. Every widget hangs from
// the window or from Frame3, so Qt deletes them with it and the raw pointers need no cleanup.
Importar::Importar(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("Importar"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Importar DDJJ"));

    Label1 = new QLabel(QStringLiteral("Importación Declaración Jurada - Nómina de Personal"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    titulo.setPointSizeF(titulo.pointSizeF() * 1.15);
    Label1->setFont(titulo);

    cmdExaminar = nuevoBoton(this, QStringLiteral("cmdExaminar"), QStringLiteral("Examinar"));
    cmdOK = nuevoBoton(this, QStringLiteral("cmdOK"), QStringLiteral("Importar"));
    cmdSalir = nuevoBoton(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"));
    Eventos::CausesValidation(cmdSalir, false);

    // la ruta la pone "Examinar"; se puede recorrer y copiar, no escribir
    txtOrigen = new QLineEdit(this);
    txtOrigen->setObjectName(QStringLiteral("txtOrigen"));
    txtOrigen->setReadOnly(true);
    txtOrigen->setMinimumWidth(anchoDe(txtOrigen, AnchoRuta));
    Label2 = etiqueta(this, QStringLiteral("Ubicación Archivo de Texto"), txtOrigen);
    Label2->setObjectName(QStringLiteral("Label2"));

    Frame3 = new QGroupBox(QStringLiteral("Formato de Archivo"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    // Both buttons share Frame3 as parent, which makes them mutually exclusive. Neither starts
    // checked, so the user has to choose. The index matters: cmdOK_Click reads position 0 as the
    // AFIP format.
    optFormato[0] = new QRadioButton(QStringLiteral("AFIP - SIJP"), Frame3);
    optFormato[1] = new QRadioButton(QStringLiteral("T.A.V.R.O."), Frame3);
    for (int i = 0; i < 2; ++i)
        optFormato[i]->setObjectName(QStringLiteral("optFormato_%1").arg(i));

    // ---- disposición ----
    // Arriba el título; la ruta con "Examinar" a su lado; el formato; abajo a la derecha
    // "Importar" y "Salir".
    {
        auto* v = new QVBoxLayout(Frame3);
        v->setContentsMargins(MargenMarco, 6, MargenMarco, 8);
        v->setSpacing(6);
        v->addWidget(optFormato[0]);
        v->addWidget(optFormato[1]);
    }
    for (QPushButton* b : {cmdExaminar, cmdOK, cmdSalir})
        b->setMinimumWidth(anchoDe(b, 11));

    auto* ruta = new QHBoxLayout;
    ruta->setSpacing(8);
    ruta->addWidget(txtOrigen, 1);
    ruta->addWidget(cmdExaminar);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
    botones->addStretch(1);
    botones->addWidget(cmdOK);
    botones->addWidget(cmdSalir);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(14, 12, 14, 12);
    raiz->setSpacing(6);
    raiz->addWidget(Label1);
    raiz->addSpacing(10);
    raiz->addWidget(Label2);
    raiz->addLayout(ruta);
    raiz->addSpacing(10);
    raiz->addWidget(Frame3, 0, Qt::AlignLeft);
    raiz->addSpacing(6);
    raiz->addLayout(botones);
    // The window takes its size from its contents and the user can't resize it, so the minimum
    // widths set above decide how wide it is.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order differs from the order on screen: the buttons come before the path and the format.
    // Each pair links one control to the next, so a new control must be placed in this list.
    QList<QWidget*> orden{cmdExaminar, cmdOK, cmdSalir, txtOrigen, optFormato[0], optFormato[1]};
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    Eventos::Click(cmdExaminar, [this] { cmdExaminar_Click(); });
    Eventos::Click(cmdOK, [this] { cmdOK_Click(); });
    Eventos::Click(cmdSalir, [this] { cmdSalir_Click(); });
}

void Importar::Form_Load() {
    centrar();
    cmdExaminar->setFocus();
}

void Importar::Form_KeyPress(int& KeyAscii) {
    // Setting KeyAscii to 0 marks the key as consumed. Enter counts only with the focus on a
    // control inside Frame3; elsewhere it passes through untouched.
    if (KeyAscii == 27) { // Escape es "Salir"
        KeyAscii = 0;
        cmdSalir_Click();
    } else if (KeyAscii == 13 && Frame3->isAncestorOf(ActiveControl())) { // Enter en el formato: "Importar"
        KeyAscii = 0;
        PulsarBoton(cmdOK);
    }
}

void Importar::cmdExaminar_Click() {
    // se empieza por la carpeta del archivo ya elegido, o por la de documentos del usuario
    QString carpeta = txtOrigen->text().isEmpty()
                          ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          : QFileInfo(txtOrigen->text()).absolutePath();
    // For "D:/nominas/mayo.txt" the start is "D:/nominas"; if that folder has since been removed,
    // the home folder takes its place.
    if (carpeta.isEmpty() || !QDir(carpeta).exists()) carpeta = QDir::homePath();
    const QString archivo = Dialogos::abrirArchivo(this, QStringLiteral("Seleccione el Archivo a Importar"),
                                                   QString(), carpeta); // todos los archivos
    // Cancelling the picker keeps the path chosen earlier.
    if (archivo.isEmpty()) return;
    txtOrigen->setText(archivo);
    // Shows a long path from its beginning instead of its end.
    txtOrigen->setCursorPosition(0);
    txtOrigen->setToolTip(archivo); // la ruta entera, aunque no entre en el campo
    // lo que sigue es el formato
    (optFormato[1]->isChecked() ? optFormato[1] : optFormato[0])->setFocus();
}

void Importar::cmdOK_Click() {
    if (txtOrigen->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el Nombre y la Ubicación del Archivo de Texto a Importar."),
               EstiloMsg::Informacion);
        return;
    }
    if (!optFormato[0]->isChecked() && !optFormato[1]->isChecked()) {
        MsgBox(QStringLiteral("Debe seleccionar el Formato correspondiente del Archivo Seleccionado."),
               EstiloMsg::Informacion);
        return;
    }
    if (!Preguntar(QStringLiteral(
            "Está seguro que desea Importar los Datos de la DDJJ desde el Achivo Seleccionado?")))
        return;
    // The check above guarantees a non-empty path, which is how the caller recognises an accepted
    // dialog. Both globals are set before closing, since the caller reads them as soon as the
    // modal call returns.
    gSeleccion = txtOrigen->text();
    gFormatoImportacion =
        optFormato[0]->isChecked() ? ImportacionNomina::FormatoAfip : ImportacionNomina::FormatoPropio;
    descargar();
}

void Importar::cmdSalir_Click() {
    descargar();
}
