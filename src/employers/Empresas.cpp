#include "employers/Empresas.h"

#include "common/MsgBox.h"
#include "common/Validaciones.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "employers/BuscarEmpresa.h"
#include "employers/BuscarRubro.h"
#include "employers/RegistroEmpresas.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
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

namespace {

const QString Titulo = QStringLiteral("T.A.V.R.O - Corvela - Administración de Empresas");

// Ancho en píxeles de un campo que muestra `caracteres` caracteres.
int anchoDe(const QWidget* w, int caracteres) {
    return QFontMetrics(w->font()).horizontalAdvance(QString(caracteres, u'0')) + 12;
}

QLineEdit* nuevoCampo(QWidget* padre, const QString& nombre, int largo, bool centrado = false, int ancho = 0) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    if (centrado) c->setAlignment(Qt::AlignCenter);
    if (ancho > 0) c->setFixedWidth(anchoDe(c, ancho));
    return c;
}

QLabel* etiqueta(QWidget* padre, const QString& texto, QWidget* campo, bool derecha = false) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(campo);
    l->setAlignment((derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// Fila de controles sin estirar, con el resto del ancho libre al final.
QHBoxLayout* renglon(std::initializer_list<QWidget*> controles, bool estirarUltimo = false) {
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    int i = 0;
    const int n = static_cast<int>(controles.size());
    for (QWidget* w : controles) {
        ++i;
        h->addWidget(w, (estirarUltimo && i == n) ? 1 : 0);
        // un poco más de aire antes de cada etiqueta que no es la primera
        if (i < n && qobject_cast<QLineEdit*>(w) != nullptr) h->addSpacing(6);
    }
    if (!estirarUltimo) h->addStretch(1);
    return h;
}

} // namespace

Empresas::Empresas(QWidget* parent) : Formulario(parent) {
    setObjectName(QStringLiteral("Empresas"));
    setCaption(Titulo);
    armarControles();
}

void Empresas::armarControles() {
    // ---- marco de datos ----
    fraDatos = new QFrame(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));

    fraCuit = new QGroupBox(fraDatos);
    fraCuit->setObjectName(QStringLiteral("fraCuit"));
    MaskCuit = new MaskEdBox(QStringLiteral("##-########-#"), fraCuit);
    MaskCuit->setObjectName(QStringLiteral("MaskCuit"));
    MaskCuit->setFixedWidth(anchoDe(MaskCuit, 14));
    MaskCuit->setAlignment(Qt::AlignCenter);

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
    cmbProvincia = new QComboBox(fraDomicilio);
    cmbProvincia->setObjectName(QStringLiteral("cmbProvincia"));
    cmbProvincia->setEditable(false);
    cmbProvincia->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbProvincia->setMinimumContentsLength(22);
    txtTelefono = nuevoCampo(fraDomicilio, QStringLiteral("txtTelefono"), 30);
    txtFax = nuevoCampo(fraDomicilio, QStringLiteral("txtFax"), 30);

    cmdRubro = new QPushButton(QStringLiteral("&Rubro"), fraDatos);
    cmdRubro->setObjectName(QStringLiteral("cmdRubro"));
    cmdRubro->setToolTip(QStringLiteral("Búsqueda de Rubros"));
    txtCodRubro = nuevoCampo(fraDatos, QStringLiteral("txtCodRubro"), 6, true, 6);
    txtNomRubro = new QLineEdit(fraDatos);
    txtNomRubro->setObjectName(QStringLiteral("txtNomRubro"));
    txtNomRubro->setReadOnly(true);
    txtNomRubro->setFocusPolicy(Qt::ClickFocus);
    txtContacto = nuevoCampo(fraDatos, QStringLiteral("txtContacto"), 50);
    txtWeb = nuevoCampo(fraDatos, QStringLiteral("txtWeb"), 35);
    txtEMail = nuevoCampo(fraDatos, QStringLiteral("txtEMail"), 35);

    auto* fraEstudio = new QGroupBox(QStringLiteral("Estudio Contable"), fraDatos);
    fraEstudio->setObjectName(QStringLiteral("fraEstudio"));
    txtEstudio = nuevoCampo(fraEstudio, QStringLiteral("txtEstudio"), 50);
    txtEst_Domicilio = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Domicilio"), 50);
    txtEst_Localidad = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Localidad"), 30);
    txtEst_CodPos = nuevoCampo(fraEstudio, QStringLiteral("txtEst_CodPos"), 8, true, 8);
    txtEst_Telefono = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Telefono"), 30);
    txtEst_Email = nuevoCampo(fraEstudio, QStringLiteral("txtEst_Email"), 35);

    auto* fraResponsables = new QGroupBox(QStringLiteral("Datos de los Responsables de la Empresa"), fraDatos);
    fraResponsables->setObjectName(QStringLiteral("fraResponsables"));
    vsResponsables = new Grilla(fraResponsables);
    vsResponsables->setObjectName(QStringLiteral("vsResponsables"));
    vsResponsables->setMaxCols(5);
    vsResponsables->setMaxRows(0);
    vsResponsables->setEncabezado(1, QStringLiteral("Apellido y Nombre"));
    vsResponsables->setEncabezado(2, QStringLiteral("Tipo"));
    vsResponsables->setEncabezado(3, QStringLiteral("Documento"));
    vsResponsables->setEncabezado(4, QStringLiteral("Domicilio"));
    vsResponsables->setEncabezado(5, QStringLiteral("Localidad"));
    vsResponsables->setColumnaTexto(1, 40);
    vsResponsables->setColumnaLista(2, QString());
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

    // Las dos grillas muestran el encabezado y tres filas.
    for (Grilla* g : {vsResponsables, vsSucursales}) {
        const int fila = QFontMetrics(g->font()).height() + 6;
        g->setFixedHeight(fila * 4 + 6);
        if (auto* tabla = qobject_cast<QTableView*>(g->vista())) tabla->horizontalHeader()->setStretchLastSection(true);
    }

    // ---- botones ----
    const QStringList nombresABM{QStringLiteral("Alta"), QStringLiteral("Modificar"), QStringLiteral("Eliminar"),
                                 QStringLiteral("Buscar")};
    for (int i = 0; i < 4; ++i) {
        CmdABM[i] = new QPushButton(nombresABM[i], this);
        CmdABM[i]->setObjectName(QStringLiteral("CmdABM_%1").arg(i));
    }
    CmdActualiza = new QPushButton(QStringLiteral("Actualizar"), this);
    CmdActualiza->setObjectName(QStringLiteral("CmdActualiza"));
    CmdCancela = new QPushButton(QStringLiteral("Cancelar"), this);
    CmdCancela->setObjectName(QStringLiteral("CmdCancela"));
    cmdSalir = new QPushButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));

    // ---- disposición ----
    // Las etiquetas de la primera columna tienen todas el mismo ancho, dentro y fuera de los
    // marcos, para que los campos queden alineados.
    const int margenMarco = 10;
    const int anchoEtiqueta = QFontMetrics(font()).horizontalAdvance(QStringLiteral("Nombre Fantasía")) + 8;

    auto* cajaCuit = new QHBoxLayout(fraCuit);
    cajaCuit->setContentsMargins(margenMarco, 3, margenMarco, 3);
    auto* lblCuit = etiqueta(fraCuit, QStringLiteral("C.U.I.T."), MaskCuit);
    lblCuit->setFixedWidth(anchoEtiqueta - margenMarco - 9);
    cajaCuit->addWidget(lblCuit);
    cajaCuit->addWidget(MaskCuit);
    cajaCuit->addStretch(1);

    auto* cajaDom = new QGridLayout(fraDomicilio);
    cajaDom->setContentsMargins(margenMarco, 4, margenMarco, 6);
    cajaDom->setVerticalSpacing(4);
    cajaDom->setHorizontalSpacing(6);
    cajaDom->setColumnMinimumWidth(0, anchoEtiqueta - margenMarco - 9);
    cajaDom->addWidget(etiqueta(fraDomicilio, QStringLiteral("Calle"), txtCalle), 0, 0);
    cajaDom->addLayout(renglon({txtCalle, etiqueta(fraDomicilio, QStringLiteral("Nro."), txtNumero), txtNumero,
                                etiqueta(fraDomicilio, QStringLiteral("Local"), txtNroLocal), txtNroLocal,
                                etiqueta(fraDomicilio, QStringLiteral("Piso"), txtPiso), txtPiso,
                                etiqueta(fraDomicilio, QStringLiteral("Depto"), txtDepto), txtDepto}),
                       0, 1);
    txtCalle->setMinimumWidth(anchoDe(txtCalle, 22));
    cajaDom->addWidget(etiqueta(fraDomicilio, QStringLiteral("Cód.Postal"), txtCodPos), 1, 0);
    txtLocalidad->setMinimumWidth(anchoDe(txtLocalidad, 20));
    cajaDom->addLayout(renglon({txtCodPos, etiqueta(fraDomicilio, QStringLiteral("Localidad"), txtLocalidad),
                                txtLocalidad},
                               true),
                       1, 1);
    cajaDom->addWidget(etiqueta(fraDomicilio, QStringLiteral("Provincia"), cmbProvincia), 2, 0);
    txtTelefono->setFixedWidth(anchoDe(txtTelefono, 12));
    txtFax->setFixedWidth(anchoDe(txtFax, 12));
    cajaDom->addLayout(renglon({cmbProvincia, etiqueta(fraDomicilio, QStringLiteral("Teléfono"), txtTelefono),
                                txtTelefono, etiqueta(fraDomicilio, QStringLiteral("Fax"), txtFax), txtFax}),
                       2, 1);
    cajaDom->setColumnStretch(1, 1);

    auto* cajaEst = new QGridLayout(fraEstudio);
    cajaEst->setContentsMargins(margenMarco, 4, margenMarco, 6);
    cajaEst->setVerticalSpacing(4);
    cajaEst->setHorizontalSpacing(6);
    cajaEst->setColumnMinimumWidth(0, anchoEtiqueta - margenMarco - 9);
    cajaEst->addWidget(etiqueta(fraEstudio, QStringLiteral("Contador/a"), txtEstudio), 0, 0);
    cajaEst->addWidget(txtEstudio, 0, 1);
    cajaEst->addWidget(etiqueta(fraEstudio, QStringLiteral("Domicilio"), txtEst_Domicilio), 1, 0);
    cajaEst->addWidget(txtEst_Domicilio, 1, 1);
    cajaEst->addWidget(etiqueta(fraEstudio, QStringLiteral("Localidad"), txtEst_Localidad), 2, 0);
    txtEst_Localidad->setFixedWidth(anchoDe(txtEst_Localidad, 20));
    cajaEst->addLayout(renglon({txtEst_Localidad, etiqueta(fraEstudio, QStringLiteral("C.P."), txtEst_CodPos),
                                txtEst_CodPos}),
                       2, 1);
    cajaEst->addWidget(etiqueta(fraEstudio, QStringLiteral("Tel."), txtEst_Telefono), 3, 0);
    txtEst_Telefono->setFixedWidth(anchoDe(txtEst_Telefono, 20));
    cajaEst->addLayout(renglon({txtEst_Telefono, etiqueta(fraEstudio, QStringLiteral("E-Mail"), txtEst_Email),
                                txtEst_Email},
                               true),
                       3, 1);
    cajaEst->setColumnStretch(1, 1);

    auto* cajaResp = new QVBoxLayout(fraResponsables);
    cajaResp->setContentsMargins(margenMarco, 4, margenMarco, 6);
    cajaResp->addWidget(vsResponsables);
    auto* cajaSuc = new QVBoxLayout(fraSucursales);
    cajaSuc->setContentsMargins(margenMarco, 4, margenMarco, 6);
    cajaSuc->addWidget(vsSucursales);

    auto* datos = new QGridLayout(fraDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->setHorizontalSpacing(6);
    datos->setVerticalSpacing(4);
    datos->setColumnMinimumWidth(0, anchoEtiqueta - 6);
    int fila = 0;
    datos->addWidget(fraCuit, fila++, 0, 1, 2, Qt::AlignLeft);
    datos->addWidget(etiqueta(fraDatos, QStringLiteral("Razón Social"), txtRazon), fila, 0);
    datos->addWidget(txtRazon, fila++, 1);
    datos->addWidget(etiqueta(fraDatos, QStringLiteral("Nombre Fantasía"), txtFantasia), fila, 0);
    datos->addWidget(txtFantasia, fila++, 1);
    datos->addWidget(fraDomicilio, fila++, 0, 1, 2);
    cmdRubro->setFixedWidth(anchoEtiqueta - 6);
    datos->addWidget(cmdRubro, fila, 0);
    datos->addLayout(renglon({txtCodRubro, txtNomRubro}, true), fila++, 1);
    datos->addWidget(etiqueta(fraDatos, QStringLiteral("Contacto"), txtContacto), fila, 0);
    datos->addWidget(txtContacto, fila++, 1);
    datos->addWidget(etiqueta(fraDatos, QStringLiteral("Web"), txtWeb), fila, 0);
    txtWeb->setFixedWidth(anchoDe(txtWeb, 24));
    datos->addLayout(renglon({txtWeb, etiqueta(fraDatos, QStringLiteral("E-Mail"), txtEMail), txtEMail}, true),
                     fila++, 1);
    datos->addWidget(fraEstudio, fila++, 0, 1, 2);
    datos->addWidget(fraResponsables, fila++, 0, 1, 2);
    datos->addWidget(fraSucursales, fila++, 0, 1, 2);
    datos->setColumnStretch(1, 1);

    auto* botones = new QVBoxLayout;
    botones->setSpacing(6);
    const int anchoBoton = QFontMetrics(font()).horizontalAdvance(QStringLiteral("Actualizar")) + 40;
    for (QPushButton* b : {CmdABM[0], CmdABM[1], CmdABM[2], CmdABM[3], CmdActualiza, CmdCancela, cmdSalir}) {
        b->setFixedWidth(anchoBoton);
    }
    for (QPushButton* b : CmdABM) botones->addWidget(b);
    botones->addSpacing(18);
    botones->addWidget(CmdActualiza);
    botones->addWidget(CmdCancela);
    botones->addStretch(1);
    botones->addWidget(cmdSalir);

    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(12, 8, 12, 10);
    principal->setSpacing(14);
    principal->addWidget(fraDatos, 1);
    principal->addLayout(botones);

    // ---- orden de tabulación ----
    QList<QWidget*> orden{MaskCuit, txtRazon, txtFantasia, txtCalle, txtNumero, txtNroLocal, txtPiso, txtDepto,
                          txtCodPos, txtLocalidad, cmbProvincia, txtTelefono, txtFax, cmdRubro, txtCodRubro,
                          txtContacto, txtWeb, txtEMail, txtEstudio, txtEst_Domicilio, txtEst_Localidad,
                          txtEst_CodPos, txtEst_Telefono, txtEst_Email, vsResponsables, vsSucursales,
                          CmdActualiza, CmdCancela, CmdABM[0], CmdABM[1], CmdABM[2], CmdABM[3], cmdSalir};
    for (int i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // ---- eventos ----
    for (int i = 0; i < 4; ++i) Eventos::Click(CmdABM[i], [this, i] { CmdABM_Click(i); });
    Eventos::KeyPress(MaskCuit, [this](int& k) { MaskCuit_KeyPress(k); });
    Eventos::LostFocus(MaskCuit, [this] { MaskCuit_LostFocus(); });
    Eventos::KeyPress(txtNumero, [this](int& k) { txtNumero_KeyPress(k); });
    Eventos::KeyPress(txtCodRubro, [this](int& k) { txtCodRubro_KeyPress(k); });
    Eventos::LostFocus(txtCodRubro, [this] { txtCodRubro_LostFocus(); });
    Eventos::Click(cmdRubro, [this] { cmdRubro_Click(); });
    Eventos::Click(cmdSalir, [this] { cmdSalir_Click(); });
    Eventos::Click(CmdActualiza, [this] { CmdActualiza_Click(); });
    Eventos::Click(CmdCancela, [this] { CmdCancela_Click(); });
    connect(vsSucursales, &Grilla::KeyDown, this, &Empresas::vsSucursales_KeyDown);
    connect(vsResponsables, &Grilla::KeyDown, this, &Empresas::vsResponsables_KeyDown);
    connect(vsSucursales, &Grilla::LeaveCell, this, &Empresas::vsSucursales_LeaveCell, Qt::DirectConnection);
    connect(vsResponsables, &Grilla::LeaveCell, this, &Empresas::vsResponsables_LeaveCell, Qt::DirectConnection);
}

// ---------------------------------------------------------------- carga y teclas

void Empresas::Form_Load() {
    centrar();
    mTitulo = caption();
    try {
        Registros provincias = RegistroEmpresas::Provincias();
        mCodProvincia.resize(provincias.RecordCount());
        cmbProvincia->clear();
        for (int i = 0; !provincias.fin(); provincias.siguiente(), ++i) {
            cmbProvincia->addItem(provincias.texto("Nombre"));
            mCodProvincia[i] = static_cast<std::uint8_t>(provincias.entero("Codigo"));
        }
        Registros documentos = RegistroEmpresas::Documentos();
        if (documentos.RecordCount() > 0) {
            QString items;
            for (; !documentos.fin(); documentos.siguiente()) items += documentos.texto("Nombre") + u'\t';
            vsResponsables->setColumnaLista(2, items);
        }
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
    }
    vsSucursales->setAnchoColumna(1, 0);
    HabilitarEdicionEmpresa(false);
    try {
        if (RegistroEmpresas::CantidadEmpresas() == 1) {
            MaskCuit->setTexto(RegistroEmpresas::PrimerCuit());
            CargarEmpresa();
        }
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
    }
}

void Empresas::Form_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    QWidget* control = ActiveControl();
    // En las grillas Enter confirma la celda y el foco sigue en la grilla.
    if (control && (vsSucursales->isAncestorOf(control) || vsResponsables->isAncestorOf(control))) return;
    EnviarTab(control);
}

void Empresas::filtroDigitos(int& KeyAscii) {
    if (KeyAscii != 8 && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
}

void Empresas::MaskCuit_KeyPress(int& KeyAscii) { filtroDigitos(KeyAscii); }
void Empresas::txtNumero_KeyPress(int& KeyAscii) { filtroDigitos(KeyAscii); }
void Empresas::txtCodRubro_KeyPress(int& KeyAscii) { filtroDigitos(KeyAscii); }

bool Empresas::cuitVacio() const { return MaskCuit->texto() == MaskCuit->textoVacio(); }

// ---------------------------------------------------------------- modos

void Empresas::HabilitarEdicionEmpresa(bool Editar) {
    fraDatos->setEnabled(Editar);
    CmdActualiza->setEnabled(Editar);
    CmdCancela->setEnabled(Editar);
    for (QPushButton* b : CmdABM) b->setEnabled(!Editar);
    cmdSalir->setEnabled(!Editar);
}

void Empresas::LimpiarEmpresa() {
    MaskCuit->setTexto(MaskCuit->textoVacio());
    for (QLineEdit* t : {txtRazon, txtFantasia, txtCalle, txtNumero, txtNroLocal, txtPiso, txtDepto, txtCodPos,
                         txtLocalidad, txtTelefono, txtFax, txtCodRubro, txtNomRubro, txtContacto, txtWeb, txtEMail,
                         txtEstudio, txtEst_Domicilio, txtEst_Localidad, txtEst_CodPos, txtEst_Telefono,
                         txtEst_Email})
        t->clear();
    cmbProvincia->setCurrentIndex(cmbProvincia->count() > 0 ? 0 : -1);
    vsSucursales->setMaxRows(0);
    vsResponsables->setMaxRows(0);
}

void Empresas::CmdABM_Click(int Index) {
    switch (Index) {
    case 0: // Alta
        HabilitarEdicionEmpresa(true);
        LimpiarEmpresa();
        for (Grilla* g : {vsResponsables, vsSucursales}) {
            g->setMaxRows(1);
            g->setCambiado(false);
        }
        setCaption(mTitulo + QStringLiteral(" / INGRESO"));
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
        MaskCuit->setEnabled(false);
        for (Grilla* g : {vsResponsables, vsSucursales}) {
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
        try {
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
        } catch (const ErrorSistema& e) {
            MsgBox(e.texto());
            return;
        }
        MsgBox(QStringLiteral("LA EMPRESA HA SIDO ELIMINADA."), EstiloMsg::Informacion);
        LimpiarEmpresa();
        break;
    }
    case 3: { // Buscar
        BuscarEmpresa buscador(this);
        buscador.mostrarModal();
        if (!gCuit.isEmpty()) {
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
    if (!MaskCuit->isEnabled() || cuitVacio()) return;
    const QString cuit = MaskCuit->texto();
    if (!Validaciones::ValidarCuit(Validaciones::NumeroDeCuit(cuit))) {
        MsgBox(QStringLiteral("Verifique el Nro. de Cuit ingresado, el mismo es incorrecto."), EstiloMsg::Informacion);
        MaskCuit->setFocus();
        return;
    }
    std::optional<QString> razon;
    try {
        razon = RegistroEmpresas::RazonDeCuit(cuit);
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
        return;
    }
    if (razon) {
        MsgBox(QStringLiteral("Verifique los datos de la Empresa.  El Nro. de CUIT ya se encuentra en la Base de "
                              "Empresas: '")
                   + *razon + QStringLiteral("'."),
               EstiloMsg::Critico);
        MaskCuit->setFocus();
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
    gSeleccion.clear();
    BuscarRubro buscador(this);
    buscador.mostrarModal();
    if (!gSeleccion.isEmpty()) {
        txtCodRubro->setText(gSeleccion);
        MostrarRubro();
        txtContacto->setFocus();
    }
}

void Empresas::MostrarRubro() {
    std::optional<QString> nombre;
    try {
        nombre = RegistroEmpresas::NombreRubro(txtCodRubro->text());
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
        return;
    }
    if (nombre) {
        txtNomRubro->setText(*nombre);
    } else {
        MsgBox(QStringLiteral("Verifique el Código ingresado.  El mismo es inexistente."), EstiloMsg::Exclamacion);
        txtCodRubro->setFocus();
    }
}

void Empresas::CargarEmpresa() {
    try {
        const auto e = RegistroEmpresas::Leer(MaskCuit->texto());
        if (!e) {
            // el CUIT ya no está en la base (o su provincia no existe): nada que mostrar
            LimpiarEmpresa();
            return;
        }
        txtRazon->setText(e->razon);
        txtFantasia->setText(e->fantasia);
        txtCalle->setText(e->calle);
        txtNumero->setText(e->numero);
        txtNroLocal->setText(e->nroLocal);
        txtPiso->setText(e->piso);
        txtDepto->setText(e->depto);
        txtCodPos->setText(e->codPos);
        txtLocalidad->setText(e->localidad);
        cmbProvincia->setCurrentIndex(static_cast<int>(mCodProvincia.indexOf(static_cast<std::uint8_t>(e->provincia))));
        txtTelefono->setText(e->telefono);
        txtFax->setText(e->fax);
        txtCodRubro->setText(e->rubro);
        txtContacto->setText(e->contacto);
        txtWeb->setText(e->web);
        txtEMail->setText(e->email);
        txtEstudio->setText(e->estudio);
        txtEst_Domicilio->setText(e->estDomicilio);
        txtEst_Localidad->setText(e->estLocalidad);
        txtEst_CodPos->setText(e->estCodPos);
        txtEst_Telefono->setText(e->estTelefono);
        txtEst_Email->setText(e->estEmail);
        MostrarRubro();

        QVector<QStringList> sucursales;
        for (const auto& s : RegistroEmpresas::LeerSucursales(e->cuit))
            sucursales.append({s.id, s.sucursal, s.domicilio, s.numero, s.localidad, s.codPos, s.telefono});
        vsSucursales->llenar(sucursales);
        QVector<QStringList> responsables;
        for (const auto& r : RegistroEmpresas::LeerResponsables(e->cuit))
            responsables.append({r.ayn, r.tipo, r.documento, r.domicilio, r.localidad});
        vsResponsables->llenar(responsables);
        vsSucursales->pintarFila(-1, Grilla::Blanco);
        vsResponsables->pintarFila(-1, Grilla::Blanco);
    } catch (const ErrorSistema& error) {
        MsgBox(error.texto());
    }
}

void Empresas::cmdSalir_Click() { descargar(); }

// ---------------------------------------------------------------- grabación

void Empresas::CmdActualiza_Click() {
    const auto falta = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, EstiloMsg::Informacion);
        foco->setFocus();
    };
    if (cuitVacio()) return falta(QStringLiteral("Debe ingresar el Nro. de C.U.I.T. de la Empresa."), MaskCuit);
    if (txtRazon->text().isEmpty()) return falta(QStringLiteral("Debe ingresar la Razón Social de la Empresa."), txtRazon);
    if (txtCalle->text().isEmpty()) return falta(QStringLiteral("Debe informar la Calle correspondiente."), txtCalle);
    if (txtNumero->text().isEmpty()) txtNumero->setText(QStringLiteral("0"));
    if (txtCodPos->text().isEmpty())
        return falta(QStringLiteral("Debe informar el Código Postal correspondiente."), txtCodPos);
    if (txtLocalidad->text().isEmpty())
        return falta(QStringLiteral("Debe informar la Localidad correspondiente."), txtLocalidad);
    if (cmbProvincia->currentIndex() < 0)
        return falta(QStringLiteral("Debe ingresar la Provincia correspondiente."), cmbProvincia);
    if (txtCodRubro->text().isEmpty()) return falta(QStringLiteral("Debe informar el RUBRO correspondiente."), cmdRubro);
    if (!Preguntar(QStringLiteral("Esta seguro de desea Grabar los Datos ingresados?"))) return;

    RegistroEmpresas::Empresa e;
    e.cuit = MaskCuit->texto();
    e.razon = txtRazon->text();
    e.fantasia = txtFantasia->text();
    e.calle = txtCalle->text();
    e.numero = txtNumero->text();
    e.nroLocal = txtNroLocal->text();
    e.piso = txtPiso->text();
    e.depto = txtDepto->text();
    e.codPos = txtCodPos->text();
    e.localidad = txtLocalidad->text();
    e.provincia = mCodProvincia.value(cmbProvincia->currentIndex());
    e.telefono = txtTelefono->text();
    e.fax = txtFax->text();
    e.rubro = txtCodRubro->text();
    e.contacto = txtContacto->text();
    e.web = txtWeb->text();
    e.email = txtEMail->text();
    e.estudio = txtEstudio->text();
    e.estDomicilio = txtEst_Domicilio->text();
    e.estCodPos = txtEst_CodPos->text();
    e.estLocalidad = txtEst_Localidad->text();
    e.estTelefono = txtEst_Telefono->text();
    e.estEmail = txtEst_Email->text();

    QVector<RegistroEmpresas::FilaSucursal> sucursales;
    for (int f = 1; f <= vsSucursales->MaxRows(); ++f) {
        const auto c = [this, f](int col) { return vsSucursales->texto(col, f); };
        sucursales.append({c(1), c(2), c(3), c(4), c(5), c(6), c(7)});
    }
    QVector<RegistroEmpresas::FilaResponsable> responsables;
    for (int f = 1; f <= vsResponsables->MaxRows(); ++f) {
        const auto c = [this, f](int col) { return vsResponsables->texto(col, f); };
        responsables.append({c(1), c(2), c(3), c(4), c(5)});
    }

    const auto g = RegistroEmpresas::Grabar(e, MaskCuit->isEnabled(), vsSucursales->cambiado(), sucursales,
                                            vsResponsables->cambiado(), responsables);
    if (!g.grabado()) {
        MsgBox(g.mensaje, g.estilo);
        return;
    }
    // las sucursales recién insertadas quedan con su ID: la próxima grabación las actualiza; las
    // filas vaciadas pierden el suyo (su sucursal se borró) y, si se vuelven a llenar, se insertan
    const bool sucursalesGrabadas = vsSucursales->cambiado();
    for (int i = 0; i < g.idsNuevos.size(); ++i) {
        if (g.idsNuevos[i] > 0)
            vsSucursales->setTexto(1, i + 1, QString::number(g.idsNuevos[i]));
        else if (sucursalesGrabadas && RegistroEmpresas::EnBlanco(sucursales[i]))
            vsSucursales->setTexto(1, i + 1, QString());
    }
    HabilitarEdicionEmpresa(false);
    setCaption(mTitulo);
    CmdABM[0]->setFocus();
}

void Empresas::CmdCancela_Click() {
    if (!Preguntar(QStringLiteral("Esta seguro de desea Cancelar los Datos ingresados?"))) return;
    setCaption(mTitulo);
    HabilitarEdicionEmpresa(false);
    LimpiarEmpresa();
}

// ---------------------------------------------------------------- grillas

void Empresas::teclaGrilla(Grilla* grilla, int columnaClave, int KeyCode) {
    if (KeyCode == CodigoTecla::Abajo || KeyCode == CodigoTecla::Insertar) {
        const int ultima = grilla->MaxRows();
        if (ultima >= 1 && grilla->ActiveRow() == ultima && !grilla->texto(columnaClave, ultima).isEmpty())
            grilla->setMaxRows(ultima + 1);
    } else if (KeyCode == CodigoTecla::Suprimir && grilla->ActiveRow() >= 1) {
        grilla->EliminarFila(grilla->ActiveRow());
        if (grilla->MaxRows() == 0) grilla->setMaxRows(1);
        grilla->setCambiado(true);
    }
}

void Empresas::vsSucursales_KeyDown(int KeyCode, int Shift) {
    (void)Shift;
    teclaGrilla(vsSucursales, 2, KeyCode);
}

void Empresas::vsResponsables_KeyDown(int KeyCode, int Shift) {
    (void)Shift;
    teclaGrilla(vsResponsables, 1, KeyCode);
}

void Empresas::filaActual(Grilla* grilla, int Row, int NewRow) {
    if (NewRow == -1) return;
    if (Row >= 1) grilla->pintarFila(Row, Grilla::Blanco);
    grilla->pintarFila(NewRow, Grilla::Amarillo);
}

void Empresas::vsSucursales_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    filaActual(vsSucursales, Row, NewRow);
}

void Empresas::vsResponsables_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel) {
    (void)Col, (void)NewCol, (void)Cancel;
    filaActual(vsResponsables, Row, NewRow);
}
