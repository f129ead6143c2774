/*
 * Runs the window that copies the database to a new folder or puts an earlier copy back in its
 * place. Each tab has its own origin and destination fields, at index 0 for saving and 1 for
 * restoring, and one shared button acts on the visible tab. Form_Load proposes the paths, and the
 * operations then read them from the fields. Both operations close the database connection before
 * they touch the files and reopen it afterwards; if one fails with an ErrorSistema, cmdOK_Click
 * reopens it.
 */
#include "app/Backup.h"

#include "common/MsgBox.h"
#include "data/CopiaSeguridad.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "platform/Dialogos.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/Intentar.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace CopiaSeguridad;

namespace {

const char* const Encabezado = "Genera Copia de Seguridad de la Base de Datos del Sistema";

QLabel* encabezado(QWidget* padre, const QString& nombre) {
    auto* l = new QLabel(QString::fromUtf8(Encabezado), padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The minimum width is measured in the field's own font, about 90 average characters, so it adapts
// to the font in use.
QLineEdit* campo(QWidget* padre, const QString& nombre) {
    QLineEdit* t = Disposicion::nuevoCampoFijo(padre, nombre); // sólo muestra
    t->setMinimumWidth(t->fontMetrics().averageCharWidth() * 90); // una ruta completa entra entera
    return t;
}

} // namespace

Backup::Backup(QWidget* padre) : Formulario(padre) {
    setObjectName(QStringLiteral("Backup"));
    setCaption(QStringLiteral("T.A.V.R.O. Corvela - Copia de Seguridad"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // The fields are created as children of the window; adding them to a page's layout later moves
    // them to that page.
    for (int i = 0; i < 2; ++i) {
        txtOrigen[i] = campo(this, QStringLiteral("txtOrigen_%1").arg(i));
        txtDestino[i] = campo(this, QStringLiteral("txtDestino_%1").arg(i));
        // Each change of text also updates the tooltip and returns the cursor to the start, so a
        // path too long for the field shows its beginning and can be read whole in the tooltip.
        // The field is also the context object, so the connection ends with it.
        for (QLineEdit* t : {txtOrigen[i], txtDestino[i]})
            connect(t, &QLineEdit::textChanged, t, [t](const QString& texto) {
                t->setToolTip(texto);
                t->setCursorPosition(0);
            });
    }

    // pestaña 0: resguardar
    auto* pag0 = new QWidget(SSTab1);
    {
        auto* v = new QVBoxLayout(pag0);
        v->setContentsMargins(14, 14, 14, 14);
        v->setSpacing(12);
        v->addWidget(encabezado(pag0, QStringLiteral("lblEncabezado_0")));
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(8);
        g->addWidget(Disposicion::etiqueta(pag0, QStringLiteral("Origen:"), txtOrigen[0], true), 0, 0);
        g->addWidget(txtOrigen[0], 0, 1);
        g->addWidget(Disposicion::etiqueta(pag0, QStringLiteral("Destino:"), txtDestino[0], true), 1, 0);
        g->addWidget(txtDestino[0], 1, 1);
        // Spare width goes to the column of the paths, not to the labels or the button.
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        v->addStretch(1);
    }
    SSTab1->addTab(pag0, QStringLiteral("Resguardar"));

    // pestaña 1: restaurar
    auto* pag1 = new QWidget(SSTab1);
    {
        auto* v = new QVBoxLayout(pag1);
        v->setContentsMargins(14, 14, 14, 14);
        v->setSpacing(12);
        v->addWidget(encabezado(pag1, QStringLiteral("lblEncabezado_1")));
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(8);
        g->setVerticalSpacing(8);
        cmdExaminar = new QPushButton(QStringLiteral("Examinar"), pag1);
        cmdExaminar->setObjectName(QStringLiteral("cmdExaminar"));
        g->addWidget(Disposicion::etiqueta(pag1, QStringLiteral("Origen:"), txtOrigen[1], true), 0, 0);
        g->addWidget(txtOrigen[1], 0, 1);
        g->addWidget(cmdExaminar, 0, 2);
        g->addWidget(Disposicion::etiqueta(pag1, QStringLiteral("Destino:"), txtDestino[1], true), 1, 0);
        g->addWidget(txtDestino[1], 1, 1);
        g->setColumnStretch(1, 1);
        v->addLayout(g);

        auto* linea = new QFrame(pag1);
        linea->setFrameShape(QFrame::HLine);
        linea->setFrameShadow(QFrame::Sunken);
        v->addWidget(linea);

        auto* lblDatos = new QLabel(QStringLiteral("Datos de la Ultima Copia de Seguridad: "), pag1);
        lblDatos->setObjectName(QStringLiteral("lblDatos"));
        v->addWidget(lblDatos);
        lblUltimo = new QLabel(pag1);
        lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
        lblUltimo->setWordWrap(true);
        // Without a fixed format, QLabel would guess and could read text that looks like markup as
        // rich text.
        lblUltimo->setTextFormat(Qt::PlainText);
        lblUltimo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Two lines are reserved even when the text is shorter.
        lblUltimo->setMinimumHeight(lblUltimo->fontMetrics().lineSpacing() * 2);
        lblUltimo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        v->addWidget(lblUltimo);
        v->addStretch(1);
    }
    SSTab1->addTab(pag1, QStringLiteral("Restaurar"));

    cmdOK = new QPushButton(QStringLiteral("Resguardar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    for (QPushButton* b : {cmdOK, cmdSalir}) b->setMinimumWidth(100);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdOK);
    botones->addWidget(cmdSalir);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(10);
    raiz->addWidget(SSTab1);
    raiz->addLayout(botones);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // The signal carries just the new index, so mPestana keeps the one before it. Going from tab 0
    // to tab 1 passes 0 to SSTab1_Click and leaves mPestana at 1. The connection is made after
    // both addTab calls because adding the first tab already changes the current index.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        const int anterior = mPestana;
        mPestana = SSTab1->currentIndex();
        SSTab1_Click(anterior);
    });
    Eventos::Click(cmdExaminar, [this] { cmdExaminar_Click(); });
    Eventos::Click(cmdOK, [this] { cmdOK_Click(); });
    Eventos::Click(cmdSalir, [this] { cmdSalir_Click(); });
    Eventos::CausesValidation(cmdSalir, false);
}

void Backup::Form_Load() {
    centrar();
    // If tab 0 was already current, no signal is emitted and SSTab1_Click doesn't run. That is why
    // mPestana and the button text are also set by hand.
    SSTab1->setCurrentIndex(0);
    mPestana = 0;
    cmdOK->setText(SSTab1->tabText(0));

    // The database in use is the origin when saving and the destination when restoring, so the
    // same path goes into both fields.
    const QString base = QDir::toNativeSeparators(Rutinas::RutaBase());
    txtOrigen[0]->setText(base);
    txtDestino[1]->setText(base);

    // Declared outside the lambda so that the label and the proposed origin can be filled from it
    // after the read; a read that never assigns it leaves the default values.
    UltimaCopia u;
    Intentar([&] { u = LeerUltimaCopia(); });
    lblUltimo->setText(TextoUltimaCopia(u));
    txtOrigen[1]->setText(u.carpeta); // se propone la última copia para recuperar
}

void Backup::SSTab1_Click(int PreviousTab) {
    (void)PreviousTab;
    // The button takes the tab's title as its text, but cmdOK_Click decides by the tab index, so
    // renaming a tab doesn't change what the button does.
    cmdOK->setText(SSTab1->tabText(SSTab1->currentIndex()));
}

void Backup::cmdExaminar_Click() {
    // el diálogo se abre en la carpeta de la copia propuesta, o en la del programa
    const QFileInfo propuesta(QDir::fromNativeSeparators(txtOrigen[1]->text()));
    // The folder checked is the one that contains the path in the field: for
    // /copias/enero/base.dat it is /copias/enero. Empty text is tested separately because an empty
    // QDir path means the current directory, which would pass the exists() check.
    const QString carpeta = !txtOrigen[1]->text().isEmpty() && propuesta.absoluteDir().exists()
                                ? propuesta.absolutePath()
                                : gRutaSistema;
    const QString elegido = Dialogos::abrirArchivo(this, QString(), {}, carpeta);
    if (!elegido.isEmpty()) mArchivoDialogo = QDir::toNativeSeparators(elegido);
    txtOrigen[1]->setText(mArchivoDialogo);
}

void Backup::cmdOK_Click() {
    // Errors from saving and restoring both arrive here, and the window stays open so the user can
    // try again.
    try {
        if (SSTab1->currentIndex() == 0)
            Resguardar();
        else
            Recuperar();
    } catch (const ErrorSistema& e) {
        // otra copia del programa con la base; una carpeta sin permiso es un error más
        if (e.numero() == ErrorSistema::BaseEnUso)
            MsgBox(QStringLiteral("Disculpe, no se puede hacer la Copia de Seguridad porque otro Usuario está Ejecutando el Sistema."),
                   EstiloMsg::Critico);
        else
            MsgBox(e.texto());
        // A failure while copying or restoring arrives with the connection closed, and the rest of
        // the program needs it open. This line also runs when the error came before the closing or
        // after the reopening.
        Rutinas::AbrirConexion();
    }
}

void Backup::cmdSalir_Click() { descargar(); }

void Backup::Resguardar() {
    // The order matters from here on: the connection is closed before the file is copied, and the
    // folder exists before the copy is written into it.
    Rutinas::CerrarConexion();
    // The time is asked for again when the copy is recorded, so the recorded moment can be later
    // than the one used for the folder.
    mCarpetaCopia = CarpetaDeCopia(gRutaSistema, Ahora());
    CrearCarpeta(mCarpetaCopia); // existente (otra copia en el mismo minuto) no es error
    txtDestino[0]->setText(ArchivoDeCopia(mCarpetaCopia));
    CopiarBase(txtOrigen[0]->text(), txtDestino[0]->text()); // un estado confirmado de la base
    // The connection is back before the copy is recorded. If recording fails, the copied file
    // stays on disk, the error is shown and the window isn't unloaded.
    Rutinas::AbrirConexion();
    // la copia ya está hecha: lleva en su PARAMETROS los datos de la copia anterior
    RegistrarCopia(txtDestino[0]->text(), Ahora());
    MsgBox(QStringLiteral("Se ha realizado una Copia de la Base de Datos en la Ubicación: '") + txtDestino[0]->text() + u'\'',
           EstiloMsg::Informacion);
    descargar();
}

void Backup::Recuperar() {
    // The path is read once, so the one that was checked is the one restored.
    const QString origen = txtOrigen[1]->text();
    // All the checks and the question to the user come before the connection is closed. A
    // rejection or a negative answer therefore just returns, with the database untouched and the
    // window still open for another choice.
    switch (ControlarOrigen(origen, txtDestino[1]->text())) {
    case Rechazo::SinOrigen:
        MsgBox(QStringLiteral("Debe seleccionar la Ubicación de la Base de Datos a Recuperar"));
        return;
    case Rechazo::SobreSiMisma:
        MsgBox(QStringLiteral("Debe seleccionar otra Ubicación de la Base de Datos.  No se puede recuperar sobre si misma."),
               EstiloMsg::Exclamacion);
        return;
    case Rechazo::NoCorresponde:
        MsgBox(QStringLiteral("La Base de Datos a Recuperar no es la que corresponde al Sistema.  Por favor, verifique la misma."),
               EstiloMsg::Exclamacion);
        return;
    case Rechazo::Ninguno:
        break;
    }
    if (!Preguntar(QStringLiteral("Está seguro que desea reemplazar la Base de Datos Actual?"))) return;

    Rutinas::CerrarConexion();
    // This replaces the current database, so the connection must already be closed. If it throws,
    // neither the success message nor the unloading below is reached.
    CopiaSeguridad::Restaurar(origen, txtDestino[1]->text(), Rutinas::BloqueoPrograma());
    MsgBox(QStringLiteral("La Base de Datos ha sido reemplazada con exito."), EstiloMsg::Informacion);
    Rutinas::AbrirConexion();
    descargar();
}
