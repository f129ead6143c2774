/*
 * Maintains the company master data: one form shows a company with its branches and responsible
 * persons and lets the user add, change, delete or search for it. The form is either browsing or
 * editing, and HabilitarEdicionEmpresa switches between the two. Form_Load fills the lists first,
 * CargarEmpresa then brings a record to the screen, and CmdActualiza_Click checks the fields and
 * passes them with both grids to RegistroEmpresas::Grabar. Whether MaskCuit is enabled doubles as
 * state: it tells a new company from an existing one both when the CUIT is checked and when the
 * record is saved.
 */
#include "employers/Empresas.h"

#include "common/Mascaras.h"
#include "common/MsgBox.h"
#include "common/Validaciones.h"
#include "data/Rutinas.h"
#include "employers/BuscarEmpresa.h"
#include "employers/BuscarRubro.h"
#include "platform/Disposicion.h"
#include "platform/Eventos.h"
#include "platform/FilasGrilla.h"
#include "platform/Grilla.h"
#include "platform/Intentar.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Disposicion;
using Empresa = RegistroEmpresas::Empresa;

namespace {

const QString Titulo = QStringLiteral("T.A.V.R.O - Corvela - Administración de Empresas");
constexpr int FilasVisibles = 4; // filas enteras a la vista en cada grilla

} // namespace

// Only the controls are built here; database reads wait for Form_Load.
Empresas::Empresas(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("Empresas"));
    setCaption(Titulo);
    armarControles();
}

// Creates the controls, lays them out, sets the tab order, binds fields to Empresa members and
// connects the events, in that order, because each later step uses pointers set by the first. The
// mCampos bindings serve both directions: cargar fills the controls and leer collects them for
// saving. A new input therefore needs a binding here as well as a place in the layout, or it is
// neither shown nor saved.
void Empresas::armarControles() {
    // ---- marco de datos ----
    fraDatos = new QFrame(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    sinGrisAlDeshabilitar(fraDatos);

    fraCuit = new QGroupBox(fraDatos);
    fraCuit->setObjectName(QStringLiteral("fraCuit"));
    MaskCuit = nuevaMascara(fraCuit, QStringLiteral("MaskCuit"), Mascaras::Cuit);
    txtRazon = nuevoCampo(fraDatos, QStringLiteral("txtRazon"), 45);
    txtFantasia = nuevoCampo(fraDatos, QStringLiteral("txtFantasia"), 45);

    auto* fraDomicilio = new QGroupBox(QStringLiteral("Domicilio"), fraDatos);
    fraDomicilio->setObjectName(QStringLiteral("fraDomicilio"));
    txtCalle = nuevoCampo(fraDomicilio, QStringLiteral("txtCalle"), 30);
    txtNumero = nuevoCampo(fraDomicilio, QStringLiteral("txtNumero"), 5, true, 6);
    txtNroLocal = nuevoCampo(fraDomicilio, QStringLiteral("txtNroLocal"), 6, true, 6);
    txtPiso = nuevoCampo(fraDomicilio, QStringLiteral("txtPiso"), 3, true, 3);
    txtDepto = nuevoCampo(fraDomicilio, QStringLiteral("txtDepto"), 3, true, 3);
    txtCodPos = nuevoCampo(fraDomicilio, QStringLiteral("txtCodPos"), 8, true, 8);
    txtLocalidad = nuevoCampo(fraDomicilio, QStringLiteral("txtLocalidad"), 50);
    cmbProvincia = nuevaLista(fraDomicilio, QStringLiteral("cmbProvincia"));
    txtTelefono = nuevoCampo(fraDomicilio, QStringLiteral("txtTelefono"), 30, false, 12);
    txtFax = nuevoCampo(fraDomicilio, QStringLiteral("txtFax"), 30, false, 12);

    cmdRubro = nuevoBoton(fraDatos, QStringLiteral("cmdRubro"), QStringLiteral("&Rubro"));
    cmdRubro->setToolTip(QStringLiteral("Búsqueda de Rubros"));
    txtCodRubro = nuevoCampo(fraDatos, QStringLiteral("txtCodRubro"), 6, true, 6);
    // Shows the name looked up from the rubro code. It has no binding in mCampos, so the code that
    // loads or clears the form has to update it separately.
    txtNomRubro = nuevoCampoFijo(fraDatos, QStringLiteral("txtNomRubro"));
    txtContacto = nuevoCampo(fraDatos, QStringLiteral("txtContacto"), 50);
    txtWeb = nuevoCampo(fraDatos, QStringLiteral("txtWeb"), 35);
    txtEMail = nuevoCampo(fraDatos, QStringLiteral("txtEMail"), 35);

    auto* fraEstudio = new QGroupBox(QStringLiteral("Estudio Contable"), fraDatos);
    fraEstudio->setObjectName(QStringLiteral("fraEstudio"));
    txtEstudio = nuevoCampo(fraEstudio, QStringLiteral("txtEstudio"), 50);
    txtEst_Domicilio = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Domicilio"), 50);
    txtEst_Localidad = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Localidad"), 30);
    txtEst_CodPos = nuevoCampo(fraEstudio, QStringLiteral("txtEst_CodPos"), 8, true, 8);
    txtEst_Telefono = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Telefono"), 30, false, 12);
    txtEst_Email = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Email"), 35);

    auto* fraResponsables = new QGroupBox(QStringLiteral("Datos de los Responsables de la Empresa"), fraDatos);
    fraResponsables->setObjectName(QStringLiteral("fraResponsables"));
    vsResponsables = new Grilla(fraResponsables);
    vsResponsables->setObjectName(QStringLiteral("vsResponsables"));
    vsResponsables->setMaxCols(5);
    // Starts without rows; they come from llenar when a company is loaded, or from CmdABM_Click
    // when an edit begins.
    vsResponsables->setMaxRows(0);
    vsResponsables->setEncabezado(1, QStringLiteral("Apellido y Nombre"));
    vsResponsables->setEncabezado(2, QStringLiteral("Tipo"));
    vsResponsables->setEncabezado(3, QStringLiteral("Documento"));
    vsResponsables->setEncabezado(4, QStringLiteral("Domicilio"));
    vsResponsables->setEncabezado(5, QStringLiteral("Localidad"));
    vsResponsables->setColumnaTexto(1, 40);
    // The choices are empty for now; Form_Load puts in the document type names.
    vsResponsables->setColumnaLista(2, QString());
    // The upper bound admits documents of up to eight digits.
    vsResponsables->setColumnaEntero(3, 0, 99999999, Qt::AlignRight);
    vsResponsables->setColumnaTexto(4, 30);
    vsResponsables->setColumnaTexto(5, 15);
    vsResponsables->setAnchoColumna(1, 27.25);
    vsResponsables->setAnchoColumna(2, 8);
    vsResponsables->setAnchoColumna(3, 9.37);
    vsResponsables->setAnchoColumna(4, 20.25);
    vsResponsables->setAnchoColumna(5, 14.37);

    auto* fraSucursales = new QGroupBox(QStringLiteral("Datos de las Sucursales de la Empresa"), fraDatos);
    fraSucursales->setObjectName(QStringLiteral("fraSucursales"));
    vsSucursales = new Grilla(fraSucursales);
    vsSucursales->setObjectName(QStringLiteral("vsSucursales"));
    // This column order is shared with CargarEmpresa, which fills the rows, and
    // CmdActualiza_Click, which reads them by column number. Note that the locality (5) comes
    // before the postal code (6). Moving a column means changing all three places.
    vsSucursales->setMaxCols(7);
    vsSucursales->setMaxRows(0);
    vsSucursales->setEncabezado(1, QStringLiteral("ID"));
    vsSucursales->setEncabezado(2, QStringLiteral("Suc."));
    vsSucursales->setEncabezado(3, QStringLiteral("Domicilio: Calle"));
    vsSucursales->setEncabezado(4, QStringLiteral("Número"));
    vsSucursales->setEncabezado(5, QStringLiteral("Localidad"));
    vsSucursales->setEncabezado(6, QStringLiteral("Cód.Pos."));
    vsSucursales->setEncabezado(7, QStringLiteral("Teléfono"));
    vsSucursales->setColumnaEntero(1, 0, 99999999, Qt::AlignCenter);
    vsSucursales->setColumnaTexto(2, 10, Qt::AlignCenter);
    vsSucursales->setColumnaTexto(3, 50);
    vsSucursales->setColumnaEntero(4, 0, 99999, Qt::AlignRight);
    vsSucursales->setColumnaTexto(5, 50);
    vsSucursales->setColumnaTexto(6, 8, Qt::AlignCenter);
    vsSucursales->setColumnaTexto(7, 30);
    vsSucursales->setAnchoColumna(3, 22.25);
    vsSucursales->setAnchoColumna(4, 6.25);
    vsSucursales->setAnchoColumna(5, 19.12);
    vsSucursales->setAnchoColumna(6, 7.25);
    vsSucursales->setAnchoColumna(7, 16.12);

    // ---- botones ----
    const QStringList nombresABM{QStringLiteral("Alta"), QStringLiteral("Modificar"), QStringLiteral("Eliminar"),
                                 QStringLiteral("Buscar")};
    // The index is the button's meaning: CmdABM_Click switches on 0 to 3 in the order of
    // nombresABM.
    for (int i = 0; i < 4; ++i) CmdABM[i] = nuevoBoton(this, QStringLiteral("CmdABM_%1").arg(i), nombresABM[i]);
    CmdActualiza = nuevoBoton(this, QStringLiteral("CmdActualiza"), QStringLiteral("Actualizar"));
    CmdCancela = nuevoBoton(this, QStringLiteral("CmdCancela"), QStringLiteral("Cancelar"));
    cmdSalir = nuevoBoton(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"));

    // ---- disposición ----
    // Arriba, en dos columnas, la empresa con su domicilio y el rubro con el estudio contable;
    // debajo las dos grillas, cada una con sus filas enteras a la vista. Las etiquetas de cada
    // columna tienen el mismo ancho dentro y fuera de los marcos, y los campos quedan alineados.
    const QFontMetrics fm(font());
    // The longest label of the column sets its width, with 8 pixels to spare, so that the shorter
    // ones fit too.
    const int anchoIzq = fm.horizontalAdvance(QStringLiteral("Nombre Fantasía")) + 8;
    const int anchoDer = fm.horizontalAdvance(QStringLiteral("Contador/a")) + 8;
    // dentro de un marco la columna de etiquetas es más angosta: lo que ocupan su borde y su margen
    const int enMarco = MargenMarco + 9;

    auto* cajaCuit = new QHBoxLayout(fraCuit);
    cajaCuit->setContentsMargins(MargenMarco, 3, MargenMarco, 3);
    auto* lblCuit = etiqueta(fraCuit, QStringLiteral("C.U.I.T."), MaskCuit);
    lblCuit->setFixedWidth(anchoIzq - enMarco);
    cajaCuit->addWidget(lblCuit);
    cajaCuit->addWidget(MaskCuit);
    cajaCuit->addStretch(1);

    auto* cajaDom = cajaDeCampos(fraDomicilio, anchoIzq - enMarco);
    txtCalle->setMinimumWidth(anchoDe(txtCalle, 20));
    agregarRenglon(cajaDom, QStringLiteral("Calle"), txtCalle,
                   renglon({txtCalle, etiqueta(fraDomicilio, QStringLiteral("Nro."), txtNumero), txtNumero}));
    agregarRenglon(cajaDom, QStringLiteral("Local"), txtNroLocal,
                   renglon({txtNroLocal, etiqueta(fraDomicilio, QStringLiteral("Piso"), txtPiso), txtPiso,
                            etiqueta(fraDomicilio, QStringLiteral("Depto"), txtDepto), txtDepto}));
    agregarRenglon(cajaDom, QStringLiteral("Cód.Postal"), txtCodPos,
                   renglon({txtCodPos, etiqueta(fraDomicilio, QStringLiteral("Localidad"), txtLocalidad), txtLocalidad},
                           true));
    agregarRenglon(cajaDom, QStringLiteral("Provincia"), cmbProvincia, renglon({cmbProvincia}));
    agregarRenglon(cajaDom, QStringLiteral("Teléfono"), txtTelefono,
                   renglon({txtTelefono, etiqueta(fraDomicilio, QStringLiteral("Fax"), txtFax), txtFax}));

    auto* cajaEst = cajaDeCampos(fraEstudio, anchoDer - enMarco);
    agregarRenglon(cajaEst, QStringLiteral("Contador/a"), txtEstudio);
    agregarRenglon(cajaEst, QStringLiteral("Domicilio"), txtEst_Domicilio);
    agregarRenglon(cajaEst, QStringLiteral("Localidad"), txtEst_Localidad,
                   renglon({txtEst_Localidad, etiqueta(fraEstudio, QStringLiteral("C.P."), txtEst_CodPos), txtEst_CodPos}));
    agregarRenglon(cajaEst, QStringLiteral("Tel."), txtEst_Telefono,
                   renglon({txtEst_Telefono, etiqueta(fraEstudio, QStringLiteral("E-Mail"), txtEst_Email), txtEst_Email},
                           true));

    auto* izquierda = cajaDeCampos(nullptr, anchoIzq);
    agregarEntero(izquierda, fraCuit, Qt::AlignLeft);
    agregarRenglon(izquierda, QStringLiteral("Razón Social"), txtRazon);
    agregarRenglon(izquierda, QStringLiteral("Nombre Fantasía"), txtFantasia);
    agregarEntero(izquierda, fraDomicilio);
    // rowCount() is the index of the first row not yet used. Giving that empty row the stretch
    // makes it absorb the spare height and keeps the fields packed at the top.
    izquierda->setRowStretch(izquierda->rowCount(), 1);

    auto* derecha = cajaDeCampos(nullptr, anchoDer);
    // The button stands where the other rows have their label, so it takes the label width to keep
    // the code field aligned with those below.
    cmdRubro->setFixedWidth(anchoDer);
    derecha->addWidget(cmdRubro, 0, 0);
    derecha->addLayout(renglon({txtCodRubro, txtNomRubro}, true), 0, 1);
    agregarRenglon(derecha, QStringLiteral("Contacto"), txtContacto);
    agregarRenglon(derecha, QStringLiteral("Web"), txtWeb);
    agregarRenglon(derecha, QStringLiteral("E-Mail"), txtEMail);
    agregarEntero(derecha, fraEstudio);
    derecha->setRowStretch(derecha->rowCount(), 1);

    for (auto [marco, grilla] : {std::pair{fraResponsables, vsResponsables}, std::pair{fraSucursales, vsSucursales}}) {
        auto* caja = new QVBoxLayout(marco);
        caja->setContentsMargins(MargenMarco, 4, MargenMarco, 6);
        caja->addWidget(grilla);
        // With the height fixed, extra window height does not go to the grids; further rows are
        // reached by scrolling.
        grilla->setFixedHeight(grilla->altoSugeridoPx(FilasVisibles));
        // The cast gives null when the view is not a QTableView, and the stretch is then skipped.
        if (auto* tabla = qobject_cast<QTableView*>(grilla->vista())) tabla->horizontalHeader()->setStretchLastSection(true);
    }

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(14);
    // The spare width is shared 11 to 10, so the left column grows slightly more than the right
    // one.
    arriba->addLayout(izquierda, 11);
    arriba->addLayout(derecha, 10);
    auto* cajaDatos = new QVBoxLayout(fraDatos);
    cajaDatos->setContentsMargins(0, 0, 0, 0);
    cajaDatos->setSpacing(6);
    cajaDatos->addLayout(arriba);
    cajaDatos->addWidget(fraResponsables);
    cajaDatos->addWidget(fraSucursales);

    auto* botones = new QVBoxLayout;
    botones->setSpacing(6);
    for (QPushButton* b : CmdABM) botones->addWidget(b);
    botones->addSpacing(14);
    botones->addWidget(CmdActualiza);
    botones->addWidget(CmdCancela);
    botones->addStretch(1);
    botones->addWidget(cmdSalir);

    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->setSpacing(12);
    raiz->addWidget(fraDatos, 1);
    raiz->addLayout(botones);

    // orden de tabulación: el de la tabla de controles
    const QList<QWidget*> orden{MaskCuit, txtRazon, txtFantasia, txtCalle, txtNumero, txtNroLocal, txtPiso,
                                txtDepto, txtCodPos, txtLocalidad, cmbProvincia, txtTelefono, txtFax, cmdRubro,
                                txtCodRubro, txtContacto, txtWeb, txtEMail, txtEstudio, txtEst_Domicilio,
                                txtEst_Localidad, txtEst_CodPos, txtEst_Telefono, txtEst_Email, vsResponsables,
                                vsSucursales, CmdABM[0], CmdABM[1], CmdABM[2], CmdABM[3], CmdActualiza, CmdCancela,
                                cmdSalir};
    // setTabOrder links one pair at a time, so the chain has to be built from front to back: first
    // MaskCuit to txtRazon, then txtRazon to txtFantasia, and so on. txtNomRubro is left out
    // because it only displays a name.
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // ---- controles y columnas de EMPRESAS ----
    mCampos.texto(MaskCuit, &Empresa::cuit)
        .texto(txtRazon, &Empresa::razon)
        .texto(txtFantasia, &Empresa::fantasia)
        .texto(txtCalle, &Empresa::calle)
        .texto(txtNumero, &Empresa::numero)
        .texto(txtNroLocal, &Empresa::nroLocal)
        .texto(txtPiso, &Empresa::piso)
        .texto(txtDepto, &Empresa::depto)
        .texto(txtCodPos, &Empresa::codPos)
        .texto(txtLocalidad, &Empresa::localidad)
        .lista(cmbProvincia, mCodProvincia, &Empresa::provincia)
        .texto(txtTelefono, &Empresa::telefono)
        .texto(txtFax, &Empresa::fax)
        .texto(txtCodRubro, &Empresa::rubro)
        .texto(txtContacto, &Empresa::contacto)
        .texto(txtWeb, &Empresa::web)
        .texto(txtEMail, &Empresa::email)
        .texto(txtEstudio, &Empresa::estudio)
        .texto(txtEst_Domicilio, &Empresa::estDomicilio)
        .texto(txtEst_Localidad, &Empresa::estLocalidad)
        .texto(txtEst_CodPos, &Empresa::estCodPos)
        .texto(txtEst_Telefono, &Empresa::estTelefono)
        .texto(txtEst_Email, &Empresa::estEmail);

    // ---- eventos ----
    for (int i = 0; i < 4; ++i) Eventos::Click(CmdABM[i], [this, i] { CmdABM_Click(i); });
    Eventos::Click(CmdActualiza, [this] { CmdActualiza_Click(); });
    Eventos::Click(CmdCancela, [this] { CmdCancela_Click(); });
    Eventos::Click(cmdSalir, [this] { cmdSalir_Click(); });
    Eventos::Click(cmdRubro, [this] { cmdRubro_Click(); });
    Eventos::KeyPress(MaskCuit, [this](int& k) { MaskCuit_KeyPress(k); });
    Eventos::KeyPress(txtNumero, [this](int& k) { txtNumero_KeyPress(k); });
    Eventos::KeyPress(txtCodRubro, [this](int& k) { txtCodRubro_KeyPress(k); });
    Eventos::LostFocus(MaskCuit, [this] { MaskCuit_LostFocus(); });
    Eventos::LostFocus(txtCodRubro, [this] { txtCodRubro_LostFocus(); });
    connect(vsSucursales, &Grilla::KeyDown, this, &Empresas::vsSucursales_KeyDown);
    connect(vsResponsables, &Grilla::KeyDown, this, &Empresas::vsResponsables_KeyDown);
    // A direct connection runs the slot inside the signal's emission. LeaveCell passes Cancel by
    // reference, and that reference is only sure to be valid while the emission lasts.
    connect(vsSucursales, &Grilla::LeaveCell, this, &Empresas::vsSucursales_LeaveCell, Qt::DirectConnection);
    connect(vsResponsables, &Grilla::LeaveCell, this, &Empresas::vsResponsables_LeaveCell, Qt::DirectConnection);
}

// ---------------------------------------------------------------- carga y teclas

void Empresas::Form_Load() {
    centrar();
    // Keeps the plain caption, so that the modes can append their suffix to it and later restore
    // it.
    mTitulo = caption();
    Intentar([this] {
        Registros provincias = RegistroEmpresas::Provincias();
        // Sized before the loop because codes are stored by index. The vector runs parallel to the
        // combo: the third province sits at item 2 and its code at mCodProvincia[2]. Sorting or
        // filtering the combo alone would pair names with the wrong codes.
        mCodProvincia.resize(provincias.RecordCount());
        cmbProvincia->clear();
        for (int i = 0; !provincias.fin(); provincias.siguiente(), ++i) {
            cmbProvincia->addItem(provincias.texto("Nombre"));
            // Codes have to lie between 0 and 255, as the cast keeps only the low eight bits.
            mCodProvincia[i] = static_cast<std::uint8_t>(provincias.entero("Codigo"));
        }
        Registros documentos = RegistroEmpresas::Documentos();
        // When the table has no rows, the column keeps the empty list given by armarControles.
        if (documentos.RecordCount() > 0) {
            QString items;
            // Each name is followed by a tab, the last one too: names A and B give A, tab, B, tab.
            for (; !documentos.fin(); documentos.siguiente()) items += documentos.texto("Nombre") + u'\t';
            vsResponsables->setColumnaLista(2, items);
        }
    });
    // Width 0 takes the ID out of sight but keeps the column, because saving reads the ID from it.
    vsSucursales->setAnchoColumna(1, 0);
    // The form opens in browsing mode, with the data locked and the action buttons available.
    HabilitarEdicionEmpresa(false);
    Intentar([this] {
        // A single company is shown at once; with none or several the form stays blank until the
        // user searches. This has to follow the loading of the lists, since the province is
        // selected through mCodProvincia.
        if (RegistroEmpresas::CantidadEmpresas() == 1) {
            MaskCuit->setTexto(RegistroEmpresas::PrimerCuit());
            CargarEmpresa();
        }
    });
}

void Empresas::Form_KeyPress(int& KeyAscii) {
    // Keys other than Enter pass through unchanged.
    if (KeyAscii != 13) return;
    QWidget* control = ActiveControl();
    // En las grillas Enter confirma la celda y el foco sigue en la grilla.
    if (control && (vsSucursales->isAncestorOf(control) || vsResponsables->isAncestorOf(control))) return;
    EnviarTab(control);
}

void Empresas::MaskCuit_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }
void Empresas::txtNumero_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }
void Empresas::txtCodRubro_KeyPress(int& KeyAscii) { FiltroDigitos(KeyAscii); }

// The mask's text includes its placeholders, so an untouched field is not an empty string and has
// to be compared with the empty mask.
bool Empresas::cuitVacio() const { return MaskCuit->texto() == Mascaras::CuitVacio; }

// ---------------------------------------------------------------- modos

void Empresas::HabilitarEdicionEmpresa(bool Editar) {
    // The two groups of controls are exact opposites. While editing, the data frame, Actualizar
    // and Cancelar are enabled and the four action buttons and Salir are not, so an edit ends by
    // saving or cancelling rather than by starting another action. MaskCuit's own enabled state is
    // set separately by CmdABM_Click.
    fraDatos->setEnabled(Editar);
    CmdActualiza->setEnabled(Editar);
    CmdCancela->setEnabled(Editar);
    for (QPushButton* b : CmdABM) b->setEnabled(!Editar);
    cmdSalir->setEnabled(!Editar);
}

void Empresas::LimpiarEmpresa() {
    // A default-constructed Empresa resets the bound controls in one go, the CUIT mask included.
    mCampos.cargar(Empresa{});
    txtNomRubro->clear();
    // Comes after cargar so that its choice is the one that stays: the first province, or no
    // selection when the list is empty.
    cmbProvincia->setCurrentIndex(cmbProvincia->count() > 0 ? 0 : -1);
    vsSucursales->setMaxRows(0);
    vsResponsables->setMaxRows(0);
}

// Runs the action of the pressed button. The cases that need a company return early with a message
// while the CUIT is empty, before any mode change, so a refused action leaves the form as it was.
void Empresas::CmdABM_Click(int Index) {
    switch (Index) {
    case 0: // Alta
        // Enabling comes first because a control inside a disabled frame cannot take the focus set
        // at the end of this case.
        HabilitarEdicionEmpresa(true);
        LimpiarEmpresa();
        for (Grilla* g : {vsResponsables, vsSucursales}) {
            // Leaves one blank row in each grid to type into.
            g->setMaxRows(1);
            // Cleared after the rows are set up, so that the flag read when saving reflects what
            // happened during this edit.
            g->setCambiado(false);
        }
        setCaption(mTitulo + QStringLiteral(" / INGRESO"));
        // An enabled CUIT marks the record as new: MaskCuit_LostFocus then checks it and Grabar is
        // told so. An earlier Modificar may have left it disabled.
        MaskCuit->setEnabled(true);
        MaskCuit->setFocus();
        break;
    case 1: // Modificar
        if (cuitVacio()) {
            MsgBox(QStringLiteral("Debe indicar la Empresa a Modificar."), EstiloMsg::Informacion);
            return;
        }
        HabilitarEdicionEmpresa(true);
        setCaption(mTitulo + QStringLiteral(" / MODIFICACION"));
        // The CUIT identifies the company in the database, so it is locked while the rest is
        // edited. The disabled state also makes MaskCuit_LostFocus skip its duplicate check, which
        // would otherwise find this very company.
        MaskCuit->setEnabled(false);
        for (Grilla* g : {vsResponsables, vsSucursales}) {
            // Adds a blank row after the loaded ones: three branches give four rows, the last for
            // a new entry.
            g->setMaxRows(g->MaxRows() + 1);
            g->setCambiado(false);
        }
        txtRazon->setFocus();
        break;
    case 2: { // Eliminar
        if (cuitVacio()) {
            MsgBox(QStringLiteral("Debe indicar la Empresa a Eliminar.  Haga un click en el mismo."),
                   EstiloMsg::Informacion);
            return;
        }
        const QString cuit = MaskCuit->texto();
        // A return inside the lambda leaves only the lambda, not this method. The flag carries the
        // outcome out: it turns true only after Eliminar has come back, so a refusal, a "no" or an
        // exception all end in the return below.
        bool eliminada = false;
        Intentar([&] {
            // Filed declarations and payments block the deletion, and both are checked before the
            // user is asked to confirm.
            if (RegistroEmpresas::TieneDeclaraciones(cuit)) {
                MsgBox(QStringLiteral("La Empresa seleccionada no se puede Eliminar por tener DD.JJ. Presentadas."),
                       EstiloMsg::Critico);
                return;
            }
            if (RegistroEmpresas::TienePagos(cuit)) {
                MsgBox(QStringLiteral("La Empresa seleccionada no se puede Eliminar por tener Pagos Realizados."),
                       EstiloMsg::Critico);
                return;
            }
            if (!Preguntar(QStringLiteral("Esta seguro de desea ELIMINAR esta EMPRESA?"))) return;
            RegistroEmpresas::Eliminar(cuit);
            eliminada = true;
        });
        if (!eliminada) return;
        MsgBox(QStringLiteral("LA EMPRESA HA SIDO ELIMINADA."), EstiloMsg::Informacion);
        // The record no longer exists, so its data is taken off the screen and a further Modificar
        // or Eliminar finds an empty CUIT.
        LimpiarEmpresa();
        break;
    }
    case 3: { // Buscar
        BuscarEmpresa buscador(this);
        buscador.mostrarModal();
        if (!gCuit.isEmpty()) {
            // CargarEmpresa takes its key from the mask, so the CUIT has to be placed there first.
            MaskCuit->setTexto(gCuit);
            CargarEmpresa();
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- CUIT y rubro

void Empresas::MaskCuit_LostFocus() {
    // Checks the CUIT of a new company as soon as the field is left. An empty mask passes, so the
    // user can move on to other controls; CmdActualiza_Click asks for the CUIT when saving.
    if (!MaskCuit->isEnabled() || cuitVacio()) return;
    const QString cuit = MaskCuit->texto();
    if (!Validaciones::ValidarCuit(Validaciones::NumeroDeCuit(cuit))) {
        MsgBox(QStringLiteral("Verifique el Nro. de Cuit ingresado, el mismo es incorrecto."), EstiloMsg::Informacion);
        MaskCuit->setFocus();
        return;
    }
    // Holds a name only if the CUIT is already registered; empty means it is free. A failed query
    // is told apart by the result of Intentar and ends the check without a message from here.
    std::optional<QString> razon;
    if (!Intentar([&] { razon = RegistroEmpresas::RazonDeCuit(cuit); })) return;
    if (razon) {
        MsgBox(QStringLiteral("Verifique los datos de la Empresa.  El Nro. de CUIT ya se encuentra en la Base de "
                              "Empresas: '")
                   + *razon + QStringLiteral("'."),
               EstiloMsg::Critico);
        MaskCuit->setFocus();
        // With the whole text selected, the next typing replaces the duplicate CUIT.
        SeleccionarTodo(MaskCuit);
    }
}

void Empresas::txtCodRubro_LostFocus() {
    if (!txtCodRubro->text().isEmpty())
        MostrarRubro();
    else
        txtNomRubro->clear();
}

void Empresas::cmdRubro_Click() {
    // Prevents a value left by an earlier search from being taken as the choice when the form is
    // closed without a click.
    gSeleccion.clear();
    BuscarRubro buscador(this);
    buscador.mostrarModal();
    if (!gSeleccion.isEmpty()) {
        txtCodRubro->setText(gSeleccion);
        // Setting the text from code does not raise the lost-focus event that normally looks up
        // the name, so it is requested here.
        MostrarRubro();
        txtContacto->setFocus();
    }
}

void Empresas::MostrarRubro() {
    std::optional<QString> nombre;
    // Two outcomes are kept apart: a failed query returns and leaves the shown name as it was,
    // while a query that finds no rubro gives an empty optional and leads to the warning.
    if (!Intentar([&] { nombre = RegistroEmpresas::NombreRubro(txtCodRubro->text()); })) return;
    if (nombre) {
        txtNomRubro->setText(*nombre);
    } else {
        MsgBox(QStringLiteral("Verifique el Código ingresado.  El mismo es inexistente."), EstiloMsg::Exclamacion);
        txtCodRubro->setFocus();
    }
}

// Brings the company whose CUIT is in the mask to the screen: first the bound fields, then the
// rubro name, then the two grids. It runs inside one Intentar, so an exception at any step skips
// the rest.
void Empresas::CargarEmpresa() {
    Intentar([this] {
        const auto e = RegistroEmpresas::Leer(MaskCuit->texto());
        if (!e) {
            // el CUIT ya no está en la base (o su provincia no existe): nada que mostrar
            LimpiarEmpresa();
            return;
        }
        mCampos.cargar(*e);
        // Has to follow cargar, since it looks up the code that cargar has just put in
        // txtCodRubro.
        MostrarRubro();

        QVector<QStringList> sucursales;
        for (const auto& s : RegistroEmpresas::LeerSucursales(e->cuit))
            sucursales.append({s.id, s.sucursal, s.domicilio, s.numero, s.localidad, s.codPos, s.telefono});
        // Replaces the rows of the company shown before; an empty list means that this one has no
        // branches.
        vsSucursales->llenar(sucursales);
        QVector<QStringList> responsables;
        for (const auto& r : RegistroEmpresas::LeerResponsables(e->cuit))
            responsables.append({r.ayn, r.tipo, r.documento, r.domicilio, r.localidad});
        vsResponsables->llenar(responsables);
        vsSucursales->pintarFila(-1, Grilla::Blanco);
        vsResponsables->pintarFila(-1, Grilla::Blanco);
    });
}

void Empresas::cmdSalir_Click() { descargar(); }

// ---------------------------------------------------------------- grabación

void Empresas::CmdActualiza_Click() {
    // Shows the message and moves the focus to the control that needs attention. Its result is
    // void, so each check below can report and leave the method in a single return statement. The
    // checks stop at the first gap, and the user is told of one at a time.
    const auto falta = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, EstiloMsg::Informacion);
        foco->setFocus();
    };
    if (cuitVacio()) return falta(QStringLiteral("Debe ingresar el Nro. de C.U.I.T. de la Empresa."), MaskCuit);
    if (txtRazon->text().isEmpty()) return falta(QStringLiteral("Debe ingresar la Razón Social de la Empresa."), txtRazon);
    if (txtCalle->text().isEmpty()) return falta(QStringLiteral("Debe informar la Calle correspondiente."), txtCalle);
    // A missing number is filled in as 0 instead of being demanded like the fields around it.
    if (txtNumero->text().isEmpty()) txtNumero->setText(QStringLiteral("0"));
    if (txtCodPos->text().isEmpty())
        return falta(QStringLiteral("Debe informar el Código Postal correspondiente."), txtCodPos);
    if (txtLocalidad->text().isEmpty())
        return falta(QStringLiteral("Debe informar la Localidad correspondiente."), txtLocalidad);
    if (cmbProvincia->currentIndex() < 0)
        return falta(QStringLiteral("Debe ingresar la Provincia correspondiente."), cmbProvincia);
    // The focus goes to the search button, not to the code field, so the user can open the rubro
    // search right away.
    if (txtCodRubro->text().isEmpty()) return falta(QStringLiteral("Debe informar el RUBRO correspondiente."), cmdRubro);
    if (!Preguntar(QStringLiteral("Esta seguro de desea Grabar los Datos ingresados?"))) return;

    // Read only after the checks, so that it includes the 0 that may have been put in txtNumero.
    const Empresa e = mCampos.leer();

    QVector<RegistroEmpresas::FilaSucursal> sucursales;
    // Grid rows count from 1 and the vector from 0, so row f becomes element f - 1. Blank rows are
    // copied too: skipping them would break that match, which the loop over idsNuevos relies on to
    // find the row again.
    for (int f = 1; f <= vsSucursales->MaxRows(); ++f) {
        const auto c = [this, f](int col) { return vsSucursales->texto(col, f); };
        // Columns 1 to 7 fill the fields of FilaSucursal by position, so their order has to match
        // the struct's.
        sucursales.append({c(1), c(2), c(3), c(4), c(5), c(6), c(7)});
    }
    QVector<RegistroEmpresas::FilaResponsable> responsables;
    for (int f = 1; f <= vsResponsables->MaxRows(); ++f) {
        const auto c = [this, f](int col) { return vsResponsables->texto(col, f); };
        responsables.append({c(1), c(2), c(3), c(4), c(5)});
    }

    // Besides the data, Grabar receives whether the company is new, read from the enabled state of
    // MaskCuit, and for each grid whether it was changed. This call must come before
    // HabilitarEdicionEmpresa(false), because disabling the frame also disables the mask and would
    // make a new company look like an existing one.
    const auto g = RegistroEmpresas::Grabar(e, MaskCuit->isEnabled(), vsSucursales->cambiado(), sucursales,
                                            vsResponsables->cambiado(), responsables);
    // On failure the form stays in editing mode with everything still typed in, so the user can
    // correct it and try again.
    if (!g.grabado()) {
        MsgBox(g.mensaje, g.estilo);
        return;
    }
    // las sucursales recién insertadas quedan con su ID: la próxima grabación las actualiza; las
    // filas vaciadas pierden el suyo (su sucursal se borró) y, si se vuelven a llenar, se insertan
    const bool sucursalesGrabadas = vsSucursales->cambiado();
    // Entry i belongs to grid row i + 1: if idsNuevos[2] is 57, row 3 receives ID 57. An entry
    // that is not above zero leaves the row's ID alone, unless the branches were saved and the row
    // is blank.
    for (int i = 0; i < g.idsNuevos.size(); ++i) {
        if (g.idsNuevos[i] > 0)
            vsSucursales->setTexto(1, i + 1, QString::number(g.idsNuevos[i]));
        else if (sucursalesGrabadas && RegistroEmpresas::EnBlanco(sucursales[i]))
            vsSucursales->setTexto(1, i + 1, QString());
    }
    // The data stays on screen, so Modificar can continue with the same company.
    HabilitarEdicionEmpresa(false);
    setCaption(mTitulo);
    // Works only because browsing mode has just enabled this button again.
    CmdABM[0]->setFocus();
}

void Empresas::CmdCancela_Click() {
    // Answering no returns to the edit with nothing changed.
    if (!Preguntar(QStringLiteral("Esta seguro de desea Cancelar los Datos ingresados?"))) return;
    setCaption(mTitulo);
    HabilitarEdicionEmpresa(false);
    // Blanks the form instead of reloading the record, so after a cancelled change the company has
    // to be searched for again.
    LimpiarEmpresa();
}

// ---------------------------------------------------------------- grillas

void Empresas::vsSucursales_KeyDown(int KeyCode, int Shift) {
    (void)Shift;
    // Passes 2 where the other grid passes 1, because column 1 here is the ID, which has no width
    // on screen.
    FilasGrilla::Tecla(vsSucursales, KeyCode, 2);
}

void Empresas::vsResponsables_KeyDown(int KeyCode, int Shift) {
    (void)Shift;
    FilasGrilla::Tecla(vsResponsables, KeyCode, 1);
}

void Empresas::vsSucursales_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    // Only the rows matter for the painting, so the columns are ignored. Cancel is left as it
    // came, which means that this handler does not keep the user in the cell.
    FilasGrilla::PintarActual(vsSucursales, Row, NewRow);
}

void Empresas::vsResponsables_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    FilasGrilla::PintarActual(vsResponsables, Row, NewRow);
}
