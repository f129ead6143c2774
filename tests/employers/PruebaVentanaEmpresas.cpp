// Ventana de empresas manejada como un usuario: carga, modos, CUIT, rubro, grabación con sus
// controles, grillas (altas y bajas de filas, fila actual), cancelación y baja.

#include "Datos.h"
#include "ui/Arnes.h"

#include "app/MDIMenuPpal.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "employers/Empresas.h"
#include "employers/RegistroEmpresas.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace RE = RegistroEmpresas;

namespace {

// Title in consultation mode. The window appends " / INGRESO" or " / MODIFICACION" while editing,
// so comparing the whole caption also tells which mode it is in.
const QString Titulo = QStringLiteral("T.A.V.R.O - Corvela - Administración de Empresas");
// Its check digit is right under the usual CUIT modulo 11 rule: the first ten digits times
// 5,4,3,2,7,6,5,4,3,2 add up to 142, 142 mod 11 is 10, and 11 - 10 gives 1. Changing this value
// means working the last digit out again.
const QString Cuit = QStringLiteral("30-71234567-1");
// The question texts do two jobs: they tell the harness which question gets a prepared answer, and
// they are the expected text when the shown messages are compared. They must match the window's
// wording letter by letter.
const QString MsgGrabar = QStringLiteral("Esta seguro de desea Grabar los Datos ingresados?");

const QString MsgCancelar = QStringLiteral("Esta seguro de desea Cancelar los Datos ingresados?");
const QString MsgEliminar = QStringLiteral("Esta seguro de desea ELIMINAR esta EMPRESA?");

// Returns one value as an integer. It is used for counts and also to read a single column such as
// ID or Numero. A null or non-numeric value converts to 0.
int cuenta(const QString& sql, const QVariantList& p = {}) { return gConexion.valor(sql, p).toInt(); }

// Empresa guardada con dos sucursales y un responsable.
void empresaGuardada(const QString& cuit = Cuit, const QString& razon = QStringLiteral("Peña O'Brien S.R.L.")) {
    // The two branch numbers are chosen for their text order: "10" sorts before "2", so the grid
    // shows Mitre in row 1 and Sarmiento in row 2. Several tests depend on those positions. The
    // "2" branch has street number 0 and is given no postal code or phone.
    EmpresaDePrueba(cuit, razon)
        .conSucursal("2", "Sarmiento", "0", "Funes")
        .conSucursal("10", "Mitre", "100", "Rosario", "2000", "341-1")
        .conResponsable(QStringLiteral("Pérez, José"), "D.N.I.", "20111222", "Mitre 5", "Rosario")
        .grabar();
}

// Text snapshot of the company, branch and responsible tables, used to prove that a rejected or
// failed operation left them as they were. IDs are included, so a row deleted and inserted again
// under another ID would show up as a difference. An empty list means the three tables are empty.
QStringList foto() {
    QStringList f;
    // The order of the queries matters to callers: company rows come first, so with a single
    // company element 0 is that company and mid(1) holds its branches and responsibles. ORDER BY
    // keeps two snapshots comparable.
    for (const char* sql : {"SELECT * FROM EMPRESAS ORDER BY CUIT", "SELECT * FROM EMPRESAS_SUCURSALES ORDER BY ID",
                            "SELECT * FROM EMPRESAS_RESPONSABLES ORDER BY AyN"}) {
        Registros r = gConexion.consultar(sql);
        for (const auto& fila : r.filas()) {
            QStringList c;
            // A null turns into an empty string here, so null and '' look the same in the
            // snapshot.
            for (const QVariant& v : fila) c << v.toString();
            f << c.join('|');
        }
    }
    return f;
}

// La ventana abierta y sus controles.
struct Ventana : VentanaDePrueba<Empresas> {
    using VentanaDePrueba::VentanaDePrueba;

    MaskEdBox* cuit() const { return mascara("MaskCuit"); }
    Grilla* suc() const { return grilla("vsSucursales"); }
    Grilla* resp() const { return grilla("vsResponsables"); }
    // The frame around the data fields is enabled only while adding or modifying, so its state
    // serves as the sign of edit mode.
    bool editando() const { return c<QFrame>("fraDatos")->isEnabled(); }

    // Alta con los datos obligatorios completos y el CUIT ya controlado.
    void altaCompleta(const QString& cuitNuevo = Cuit) {
        // The number field is left blank on purpose, since saving turns it into "0", and the
        // province keeps the first entry of the list. The grids are not touched either, so tests
        // can fill them afterwards.
        clic("CmdABM_0");
        a.escribir(cuit(), cuitNuevo);
        a.escribir(campo("txtRazon"), QStringLiteral("Peña O'Brien S.R.L."));
        a.escribir(campo("txtCalle"), QStringLiteral("O'Higgins"));
        a.escribir(campo("txtCodPos"), "1426");
        a.escribir(campo("txtLocalidad"), QStringLiteral("Núñez"));
        a.escribir(campo("txtCodRubro"), "5");
        // Leaving the code field runs the lookup of the "rubro". Without this step the last typed
        // code would still be unchecked when the caller goes on.
        a.tab();
    }
    // Presses "Actualizar" with the confirmation already answered. The answer has to be registered
    // before the click, because the question appears while the click is still being handled.
    void grabar(Respuesta r = Respuesta::Si) {
        a.responder(MsgGrabar, r);
        clic("CmdActualiza");
    }
};

} // namespace

// Drives the real window through its controls and then checks both the screen and the database.
// Each test creates its own Arnes first, stores the data it needs, and only then opens the window,
// because the window reads the company while opening. Answers to questions and handlers for modal
// windows are likewise registered before the action that brings them up. The tests expect to start
// with empty company tables.
class PruebaVentanaEmpresas : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and before each data row, so shared state left
    // by one case does not reach the next.
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    // With exactly one company stored, opening the window is enough to show it, without a search.
    void laUnicaEmpresaSeCargaSola() {
        Arnes a;
        empresaGuardada();
        // Runs before the window opens, since that is when the data is read. The zero must appear
        // as "0" in the field, not as a blank.
        gConexion.ejecutar("UPDATE EMPRESAS SET Numero = 0");
        Ventana v(a);
        QCOMPARE(v.w->caption(), Titulo);
        QCOMPARE(v.cuit()->texto(), Cuit);
        QCOMPARE(v.campo("txtRazon")->text(), QStringLiteral("Peña O'Brien S.R.L."));
        QCOMPARE(v.campo("txtNumero")->text(), QStringLiteral("0"));
        QCOMPARE(v.c<QComboBox>("cmbProvincia")->currentText(), QStringLiteral("Santa Fe"));
        QCOMPARE(v.campo("txtNomRubro")->text(), QStringLiteral("Supermercados"));
        // sucursales en orden de texto: la 10 antes que la 2; la columna del ID no se ve
        QCOMPARE(v.suc()->MaxRows(), 2);
        // Grid coordinates are column first, then row. In the branch grid column 1 is the ID, 2
        // the branch number, 3 the street, 5 the locality, 6 the postal code and 7 the phone, so
        // texto(2, 1) is the number of the first branch.
        QCOMPARE(v.suc()->texto(2, 1), QStringLiteral("10"));
        QCOMPARE(v.suc()->texto(6, 1), QStringLiteral("2000"));
        QCOMPARE(v.suc()->texto(5, 1), QStringLiteral("Rosario"));
        // The ID column is hidden by a width of zero, but it still holds the key by which a later
        // save recognises the stored branch.
        QCOMPARE(v.suc()->anchoColumna(1), 0.0);
        QVERIFY(v.suc()->texto(1, 1).toInt() > 0);
        QCOMPARE(v.resp()->MaxRows(), 1);
        QCOMPARE(v.resp()->texto(2, 1), QStringLiteral("D.N.I."));
        QCOMPARE(v.resp()->colorFila(1), Grilla::Blanco);
        // modo consulta: sólo los botones de modo y Salir
        QVERIFY(!v.editando());
        for (const char* b : {"CmdABM_0", "CmdABM_1", "CmdABM_2", "CmdABM_3", "cmdSalir"}) QVERIFY(v.boton(b)->isEnabled());
        QVERIFY(!v.boton("CmdActualiza")->isEnabled());
        QVERIFY(!v.boton("CmdCancela")->isEnabled());
        QVERIFY(a.mostrados().isEmpty());
    }

    // With two companies there is no single candidate, so the window opens blank. Modify and
    // delete both need a loaded company and must refuse with their own message, leaving the mode
    // and the tables unchanged.
    void conDosEmpresasNoCargaNingunaYNoSeModificaNiBorra() {
        Arnes a;
        empresaGuardada();
        empresaGuardada("20-12345678-6", "Otra");
        Ventana v(a);
        // An empty masked field reads as its mask with underscores, not as an empty string.
        QCOMPARE(v.cuit()->texto(), QStringLiteral("__-________-_"));
        QCOMPARE(v.suc()->MaxRows(), 0);
        v.clic("CmdABM_1");
        QCOMPARE(a.textos(), QStringList{"Debe indicar la Empresa a Modificar."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QVERIFY(!v.editando());
        v.clic("CmdABM_2");
        QCOMPARE(a.textos().last(), QStringLiteral("Debe indicar la Empresa a Eliminar.  Haga un click en el mismo."));
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 2);
    }

    // Adding a company gives each grid one blank row to type in. Saving without touching them must
    // store the company alone and must not turn those blank rows into records.
    void altaSinTocarGrillasGrabaSoloLaEmpresa() {
        Arnes a;
        Ventana v(a);
        v.clic("CmdABM_0");
        QCOMPARE(v.w->caption(), Titulo + " / INGRESO");
        QVERIFY(v.editando());
        QVERIFY(v.cuit()->isEnabled());
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        QCOMPARE(v.suc()->MaxRows(), 1);
        QCOMPARE(v.resp()->MaxRows(), 1);
        QCOMPARE(v.c<QComboBox>("cmbProvincia")->currentIndex(), 0);
        QCOMPARE(v.c<QComboBox>("cmbProvincia")->currentText(), QStringLiteral("Buenos Aires"));
        // los filtros de dígitos
        a.escribir(v.cuit(), "3a0-7x1234567-1");
        QCOMPARE(v.cuit()->texto(), Cuit);
        a.escribir(v.campo("txtRazon"), QStringLiteral("Peña O'Brien S.R.L."));
        a.escribir(v.campo("txtCalle"), QStringLiteral("O'Higgins"));
        a.escribir(v.campo("txtNumero"), "12a3");
        QCOMPARE(v.campo("txtNumero")->text(), QStringLiteral("123"));
        a.escribir(v.campo("txtCodPos"), "1426");
        a.escribir(v.campo("txtLocalidad"), QStringLiteral("Núñez"));
        a.escribir(v.campo("txtEst_Email"), QStringLiteral("  ESTUDIO@x.com "));
        a.escribir(v.campo("txtCodRubro"), "1x0");
        QCOMPARE(v.campo("txtCodRubro")->text(), QStringLiteral("10"));
        a.tab();
        QCOMPARE(v.campo("txtNomRubro")->text(), QStringLiteral("Mayoristas"));
        v.grabar();
        QCOMPARE(a.textos(), QStringList{MsgGrabar});
        // The stored province is a code, not the list position: "Buenos Aires" is index 0 in the
        // list and is saved as 2. The studio e-mail keeps its spaces and capitals as typed, and
        // the untouched Fantasia is stored as an empty string.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS WHERE CUIT = ? AND Razon = ? AND Calle = ? AND Numero = 123 "
                        "AND Localidad = ? AND Provincia = 2 AND Rubro = '10' AND Est_EMail = ? AND Fantasia = ''",
                        {Cuit, QStringLiteral("Peña O'Brien S.R.L."), QStringLiteral("O'Higgins"),
                         QStringLiteral("Núñez"), QStringLiteral("  ESTUDIO@x.com ")}),
                 1);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_RESPONSABLES"), 0);
        // vuelve al modo consulta con lo escrito a la vista y el foco en "Alta"
        QVERIFY(!v.editando());
        QCOMPARE(v.w->caption(), Titulo);
        QCOMPARE(v.campo("txtRazon")->text(), QStringLiteral("Peña O'Brien S.R.L."));
        QCOMPARE(v.w->ActiveControl(), v.boton("CmdABM_0"));
    }

    // Checks which mandatory field is claimed first. Each round saves with one more field filled
    // in, so the message must move on to the next missing one.
    void controlesDeLaGrabacionEnOrden() {
        Arnes a;
        Ventana v(a);
        v.clic("CmdABM_0");
        // One round: the message and focus expected while the field is still empty, then the text
        // that fills it. The focus target is separate from the field because a missing "rubro"
        // sends the user to the search button, not to the code box.
        struct Paso {
            const char* campo;
            QString texto;
            QString mensaje;
            const char* foco;
        };
        const QList<Paso> pasos{
            {"MaskCuit", Cuit, "Debe ingresar el Nro. de C.U.I.T. de la Empresa.", "MaskCuit"},
            {"txtRazon", "R", "Debe ingresar la Razón Social de la Empresa.", "txtRazon"},
            {"txtCalle", "C", "Debe informar la Calle correspondiente.", "txtCalle"},
            {"txtCodPos", "1", "Debe informar el Código Postal correspondiente.", "txtCodPos"},
            {"txtLocalidad", "L", "Debe informar la Localidad correspondiente.", "txtLocalidad"},
            {"txtCodRubro", "5", "Debe informar el RUBRO correspondiente.", "cmdRubro"},
        };
        for (const Paso& p : pasos) {
            // Messages accumulate in the harness, so they are cleared for the comparison with a
            // list of exactly one text.
            a.limpiarMensajes();
            v.clic("CmdActualiza");
            QCOMPARE(a.textos(), QStringList{p.mensaje});
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
            QCOMPARE(v.w->ActiveControl()->objectName(), QString::fromLatin1(p.foco));
            if (QString(p.campo) == "MaskCuit")
                a.escribir(v.cuit(), p.texto);
            else
                a.escribir(v.campo(p.campo), p.texto);
            // Leaving the field lets its own exit check run now, such as the CUIT check or the
            // "rubro" lookup, and not in the middle of the next save.
            a.tab();
        }
        // el número vacío pasa a "0" aunque después se responda que no
        a.limpiarMensajes();
        // The number is normalised before the question is asked, so it stays "0" after answering
        // no. Nothing is stored and editing goes on.
        v.grabar(Respuesta::No);
        QCOMPARE(a.textos(), QStringList{MsgGrabar});
        QCOMPARE(v.campo("txtNumero")->text(), QStringLiteral("0"));
        QVERIFY(v.editando());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 0);
        // sin provincias en la lista
        v.c<QComboBox>("cmbProvincia")->setCurrentIndex(-1);
        a.limpiarMensajes();
        v.clic("CmdActualiza");
        QCOMPARE(a.textos(), QStringList{"Debe ingresar la Provincia correspondiente."});
        QCOMPARE(v.w->ActiveControl()->objectName(), QStringLiteral("cmbProvincia"));
    }

    // An empty expected message means that the CUIT is accepted and the focus moves on.
    void controlDelCuitAlSalirDelCampo_data() {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("mensaje");
        const QString incorrecto = "Verifique el Nro. de Cuit ingresado, el mismo es incorrecto.";
        // For 30-71234567 the check digit works out to 1, so a 2 at the end must be rejected.
        QTest::newRow("dígito verificador") << "30-71234567-2" << incorrecto;
        QTest::newRow("primer dígito 0") << "01-23456789-1" << incorrecto;
        QTest::newRow("incompleto") << "30-7123" << incorrecto;
        // This CUIT is valid but already stored. The message quotes the name of the company that
        // has it, which the test saves under the default name of empresaGuardada.
        QTest::newRow("ya existe") << "20-12345678-6"
                                   << "Verifique los datos de la Empresa.  El Nro. de CUIT ya se encuentra en la Base "
                                      "de Empresas: 'Peña O'Brien S.R.L.'.";
        QTest::newRow("correcto") << Cuit << "";
        // An empty CUIT may be left without a message, so that the user can move around the form.
        // That it is mandatory is checked on saving.
        QTest::newRow("vacío") << "" << "";
    }

    void controlDelCuitAlSalirDelCampo() {
        QFETCH(QString, cuit);
        QFETCH(QString, mensaje);
        Arnes a;
        empresaGuardada("20-12345678-6");
        // A second company with another name makes sure the duplicate message quotes the one whose
        // CUIT matches, and not just some stored company.
        empresaGuardada("27-11111111-7", "Otra");
        Ventana v(a);
        v.clic("CmdABM_0");
        a.escribir(v.cuit(), cuit);
        a.tab();
        if (mensaje.isEmpty()) {
            QVERIFY(a.mostrados().isEmpty());
            QCOMPARE(v.w->ActiveControl(), v.campo("txtRazon"));
            return;
        }
        QCOMPARE(a.textos(), QStringList{mensaje});
        // The two kinds of rejection differ in more than the text: a duplicate is shown as
        // critical and leaves the number selected, ready to be typed over, while a malformed
        // number is only informative.
        const bool existe = mensaje.contains("ya se encuentra");
        QCOMPARE(a.mostrados().last().estilo, existe ? EstiloMsg::Critico : EstiloMsg::Informacion);
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        if (existe) QCOMPARE(v.cuit()->selectedText(), cuit);
    }

    // The CUIT identifies the company being modified, so it is disabled and the focus starts on
    // the name. Saving a change in one company field must update that row and leave branches and
    // responsibles untouched.
    void enModificarElCuitNoSeControlaYEsLaClave() {
        Arnes a;
        empresaGuardada();
        const QStringList antes = foto();
        Ventana v(a);
        v.clic("CmdABM_1");
        QCOMPARE(v.w->caption(), Titulo + " / MODIFICACION");
        QVERIFY(!v.cuit()->isEnabled());
        QCOMPARE(v.w->ActiveControl(), v.campo("txtRazon"));
        // cada grilla muestra una fila vacía de más, sin marca de cambio
        QCOMPARE(v.suc()->MaxRows(), 3);
        QCOMPARE(v.resp()->MaxRows(), 2);
        QVERIFY(!v.suc()->cambiado());
        v.campo("txtFantasia")->setText(QStringLiteral("Fantasía"));
        v.grabar();
        QCOMPARE(a.textos(), QStringList{MsgGrabar});
        QStringList despues = foto();
        // From element 1 on, the snapshot holds branches and responsibles, which must be
        // identical, IDs included. Element 0 is the company row with the new Fantasia between
        // separators.
        QCOMPARE(despues.mid(1), antes.mid(1));
        QVERIFY(despues[0].contains(QStringLiteral("|Fantasía|")));
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 1);
        QVERIFY(!v.editando());
    }

    // Follows one branch through two saves: the first inserts it and writes its ID back into the
    // grid, and the second uses that ID to update it. Losing the ID between the two would produce
    // a duplicate.
    void altaConSucursalesYResponsablesYOtraGrabacion() {
        Arnes a;
        Ventana v(a);
        v.altaCompleta();
        Grilla* s = v.suc();
        Grilla* r = v.resp();
        // Abajo en la última fila con "Suc." vacío no agrega; con "Suc." escrito sí
        QVERIFY(s->editarCelda(3, 1, QStringLiteral("Oroño")));
        s->pulsarTecla(Qt::Key_Down);
        QCOMPARE(s->MaxRows(), 1);
        QVERIFY(s->editarCelda(2, 1, "1"));
        QVERIFY(s->editarCelda(5, 1, "Rosario"));
        s->pulsarTecla(Qt::Key_Down);
        QCOMPARE(s->MaxRows(), 2);
        QCOMPARE(s->ActiveRow(), 2);
        QVERIFY(s->editarCelda(2, 2, "2"));
        QVERIFY(s->editarCelda(3, 2, "Mitre"));
        QVERIFY(s->editarCelda(5, 2, "Funes"));
        // Insert adds a third row that stays blank. The count of 2 after saving shows that blank
        // rows are skipped, not rejected as incomplete.
        s->pulsarTecla(Qt::Key_Insert);
        QCOMPARE(s->MaxRows(), 3);
        QVERIFY(r->editarCelda(1, 1, QStringLiteral("Muñoz, Iñaki")));
        QVERIFY(r->editarCelda(2, 1, "L.E."));
        QVERIFY(r->editarCelda(3, 1, "5123456"));
        v.grabar();
        QCOMPARE(a.textos(), QStringList{MsgGrabar});
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE CUIT = ?", {Cuit}), 2);
        // Column 4, the street number, was left empty and is stored as 0.
        QCOMPARE(cuenta("SELECT Numero FROM EMPRESAS_SUCURSALES WHERE Sucursal = '1'"), 0);
        // The document type is also stored as a code: "L.E." is saved as 2.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_RESPONSABLES WHERE AyN = ? AND TipoDoc = 2 AND NroDoc = 5123456",
                        {QStringLiteral("Muñoz, Iñaki")}),
                 1);
        // las filas insertadas quedan con su ID en la columna oculta
        const QString id1 = s->texto(1, 1);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE ID = ? AND Sucursal = '1'", {id1}), 1);
        // modificar sin volver a buscar: la sucursal cambiada se actualiza, no se duplica
        v.clic("CmdABM_1");
        // Column 7 is the phone. Only this cell changes, so the same ID must come back with the
        // new value and the total must stay at 2.
        QVERIFY(s->editarCelda(7, 1, "341-555"));
        v.grabar();
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 2);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE ID = ? AND Telefono = '341-555'", {id1}), 1);
    }

    // A branch with employees cannot be deleted, and that refusal must undo the whole save. The
    // test changes the company, the branches and the responsibles together, so a partial save in
    // one of the three tables would show in the snapshot.
    void sucursalConEmpleadosNoSeBorraYNadaSeGraba() {
        Arnes a;
        empresaGuardada();
        // Employee records point to the branch by its ID, not by its visible number, so the ID is
        // read before inserting the employee.
        const int idFunes = cuenta("SELECT ID FROM EMPRESAS_SUCURSALES WHERE Sucursal = '2'");
        gConexion.ejecutar("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, Sucursal) "
                           "VALUES (?, '2006-11-01', 3, '20-11111111-2', 'GÓMEZ', ?)",
                           {Cuit, idFunes});
        const QStringList antes = foto();
        Ventana v(a);
        v.clic("CmdABM_1");
        v.campo("txtRazon")->setText("Cambiada");
        Grilla* s = v.suc();
        // la sucursal 2 (Funes) es la segunda fila; Supr la quita
        QCOMPARE(s->texto(2, 2), QStringLiteral("2"));
        s->clicCelda(3, 2);
        s->pulsarTecla(Qt::Key_Delete);
        // The grid had two branches and a blank row. With row 2 gone, the blank row moves up into
        // its place, and the new branch "7" is typed there.
        QCOMPARE(s->MaxRows(), 2);
        QVERIFY(s->cambiado());
        QVERIFY(s->editarCelda(2, 2, "7"));
        QVERIFY(s->editarCelda(3, 2, "Nueva"));
        QVERIFY(s->editarCelda(5, 2, "Nueva"));
        QVERIFY(v.resp()->editarCelda(1, 1, "Otro Nombre"));
        v.grabar();
        // The message describes the deleted branch from its former data, number 0 included,
        // although that row is no longer in the grid.
        QCOMPARE(a.textos(), (QStringList{MsgGrabar, "Error - No se puede Eliminar la Sucursal 2 - Sarmiento 0 - Funes.  "
                                                     "Tiene Empleados asignados a dicha Sucursal."}));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(foto(), antes);
        QVERIFY(v.editando());
        QCOMPARE(v.w->caption(), Titulo + " / MODIFICACION");
        // sin el empleado la misma grabación pasa
        gConexion.ejecutar("DELETE FROM DDJJ_EMPLEADOS");
        // Nothing is typed again: the pending deletion and the edited cells survive the failed
        // attempt, so repeating the save is enough once the employee is gone.
        v.grabar();
        QVERIFY(!v.editando());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE ID = ?", {idFunes}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE Sucursal = '7'"), 1);
    }

    // A branch whose visible cells are emptied is deleted on saving. The row stays usable in the
    // grid, and a branch typed there later must be inserted as new, because its former ID no
    // longer exists in the table and an update by that ID would change nothing.
    void sucursalVaciadaYVueltaALlenarSeInserta() {
        Arnes a;
        empresaGuardada();
        Ventana v(a);
        Grilla* s = v.suc();
        // vaciar la fila de la sucursal 10 la borra al grabar
        v.clic("CmdABM_1");
        QCOMPARE(s->texto(2, 1), QStringLiteral("10"));
        // Columns 2 to 7 are the visible ones. The hidden ID in column 1 is not touched, so the
        // save can still tell which stored branch to delete.
        for (int c = 2; c <= 7; ++c) QVERIFY(s->editarCelda(c, 1, ""));
        v.grabar();
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE Sucursal = '10'"), 0);
        // sin volver a buscar, otra sucursal escrita en esa misma fila se inserta
        v.clic("CmdABM_1");
        QVERIFY(s->editarCelda(2, 1, "3"));
        QVERIFY(s->editarCelda(3, 1, QStringLiteral("Oroño")));
        QVERIFY(s->editarCelda(5, 1, "Funes"));
        v.grabar();
        QCOMPARE(a.textos(), (QStringList{MsgGrabar, MsgGrabar}));
        QVERIFY(!v.editando());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE CUIT = ? AND Sucursal = '3' AND Domicilio = ?",
                        {Cuit, QStringLiteral("Oroño")}),
                 1);
        // Two at the start, one after deleting "10", two again after inserting "3".
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 2);
    }

    // Each row fills only part of a record: a branch needs its number and locality, and a
    // responsible needs a document number.
    void filasIncompletasDeshacenTodo_data() {
        QTest::addColumn<bool>("sucursal");
        QTest::addColumn<QStringList>("celdas"); // "col=texto"
        QTest::newRow("sucursal sin Suc.") << true << QStringList{"3=Mitre", "5=Rosario"};
        QTest::newRow("sucursal sin localidad") << true << QStringList{"2=4", "3=Mitre"};
        QTest::newRow("responsable sin documento") << false << QStringList{"1=Ana", "2=D.N.I."};
    }

    void filasIncompletasDeshacenTodo() {
        QFETCH(bool, sucursal);
        QFETCH(QStringList, celdas);
        Arnes a;
        Ventana v(a);
        v.altaCompleta();
        Grilla* g = sucursal ? v.suc() : v.resp();
        // Splits each "col=texto" at the first equals sign and writes into row 1: "3=Mitre" puts
        // Mitre in column 3.
        for (const QString& c : celdas) QVERIFY(g->editarCelda(c.section('=', 0, 0).toInt(), 1, c.section('=', 1)));
        v.grabar();
        // The last message is compared because the confirmation comes before it: the rows are
        // checked once the user has said yes.
        QCOMPARE(a.textos().last(), sucursal ? RE::MsgSucursalesIncompletas : RE::MsgResponsablesIncompletos);
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        // The company data was complete, yet it must not remain either: company and grids are
        // saved together or not at all.
        QVERIFY(foto().isEmpty());
        QVERIFY(v.editando());
        // The CUIT stays enabled because the window is still adding. A change to modify mode here
        // would treat the company as already stored.
        QVERIFY(v.cuit()->isEnabled());
    }

    void teclasYColoresDeLasGrillas() {
        Arnes a;
        Ventana v(a);
        v.clic("CmdABM_0");
        Grilla* r = v.resp();
        // Supr sobre la única fila deja una fila vacía y marca el cambio
        QVERIFY(r->editarCelda(1, 1, "Ana"));
        // The mark is reset after typing, so the one seen below can only come from the deletion.
        r->setCambiado(false);
        r->pulsarTecla(Qt::Key_Delete);
        QCOMPARE(r->MaxRows(), 1);
        QCOMPARE(r->texto(1, 1), QString());
        QVERIFY(r->cambiado());
        // agregar una fila no marca cambio; la fila actual va en amarillo
        QVERIFY(r->editarCelda(1, 1, "Ana"));
        r->setCambiado(false);
        r->clicCelda(1, 1);
        r->pulsarTecla(Qt::Key_Down);
        QCOMPARE(r->MaxRows(), 2);
        QVERIFY(!r->cambiado());
        QCOMPARE(r->ActiveRow(), 2);
        QCOMPARE(r->colorFila(1), Grilla::Blanco);
        QCOMPARE(r->colorFila(2), Grilla::Amarillo);
        // Leaving the grid does not remove the highlight: the current row stays yellow.
        r->salirDeGrilla();
        QCOMPARE(r->colorFila(2), Grilla::Amarillo);
        r->clicCelda(3, 1);
        QCOMPARE(r->colorFila(1), Grilla::Amarillo);
        QCOMPARE(r->colorFila(2), Grilla::Blanco);
        // Supr en la fila 1 de dos: la de abajo sube
        r->pulsarTecla(Qt::Key_Delete);
        QCOMPARE(r->MaxRows(), 1);
        QCOMPARE(r->texto(1, 1), QString());
        // Enter en una celda que se está escribiendo la confirma y el foco sigue en la grilla
        a.enfocar(r);
        r->clicCelda(1, 1);
        r->pulsarTecla(Qt::Key_B);
        QVERIFY(r->editorActivo());
        a.enter();
        QCOMPARE(r->texto(1, 1), QStringLiteral("b"));
        QVERIFY(!r->editorActivo());
        // The focus is on a child widget of the grid, not on the grid object itself, hence the
        // ancestor check.
        QVERIFY(r->isAncestorOf(v.w->ActiveControl()));
        QCOMPARE(r->ActiveRow(), 1);
    }

    // A valid code fills in the name. An unknown code warns, takes the focus back and keeps the
    // previous name, while an empty code clears the name without a warning.
    void rubroInexistenteYVacio() {
        Arnes a;
        Ventana v(a);
        v.clic("CmdABM_0");
        a.escribir(v.campo("txtCodRubro"), "5");
        a.enter();
        QCOMPARE(v.campo("txtNomRubro")->text(), QStringLiteral("Supermercados"));
        QCOMPARE(v.w->ActiveControl(), v.campo("txtContacto"));
        a.escribir(v.campo("txtCodRubro"), "999");
        a.tab();
        QCOMPARE(a.textos(), QStringList{"Verifique el Código ingresado.  El mismo es inexistente."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(v.w->ActiveControl(), v.campo("txtCodRubro"));
        QCOMPARE(v.campo("txtNomRubro")->text(), QStringLiteral("Supermercados"));
        v.campo("txtCodRubro")->clear();
        a.tab();
        QCOMPARE(v.campo("txtNomRubro")->text(), QString());
        // Still the single message from code 999, so clearing the field added none.
        QCOMPARE(a.mostrados().size(), 1);
    }

    void enterPasaAlCampoSiguiente() {
        Arnes a;
        Ventana v(a);
        v.clic("CmdABM_0");
        const QStringList orden{"MaskCuit", "txtRazon", "txtFantasia", "txtCalle", "txtNumero", "txtNroLocal",
                                "txtPiso", "txtDepto", "txtCodPos", "txtLocalidad", "cmbProvincia", "txtTelefono",
                                "txtFax", "cmdRubro", "txtCodRubro", "txtContacto", "txtWeb", "txtEMail",
                                "txtEstudio", "txtEst_Domicilio", "txtEst_Localidad", "txtEst_CodPos",
                                "txtEst_Telefono", "txtEst_Email", "vsResponsables"};
        a.enfocar(v.c<QWidget>("txtRazon"));
        // Starts at index 1 because the focus was put on the name, and stops before the last
        // entry. That one is a grid, where the focus may sit on an inner widget, so it is checked
        // separately after the loop.
        for (int i = 1; i + 1 < orden.size(); ++i) {
            QWidget* f = v.w->ActiveControl();
            QVERIFY2(f && (f->objectName() == orden[i]), qPrintable(orden[i] + " != " + (f ? f->objectName() : "-")));
            if (orden[i] == "cmdRubro") {
                a.tab(); // Enter sobre el botón también lo pulsaría
                continue;
            }
            a.enter();
        }
        QVERIFY(v.resp()->isAncestorOf(v.w->ActiveControl()) || v.w->ActiveControl() == v.resp());
        // los campos de la tabla tienen sus largos
        const QList<QPair<const char*, int>> largos{{"txtRazon", 45}, {"txtFantasia", 45}, {"txtCalle", 30},
                                                    {"txtNumero", 5}, {"txtNroLocal", 6}, {"txtPiso", 3},
                                                    {"txtDepto", 3}, {"txtCodPos", 8}, {"txtLocalidad", 50},
                                                    {"txtTelefono", 30}, {"txtFax", 30}, {"txtCodRubro", 6},
                                                    {"txtContacto", 50}, {"txtWeb", 35}, {"txtEMail", 35},
                                                    {"txtEstudio", 50}, {"txtEst_Domicilio", 50},
                                                    {"txtEst_Localidad", 30}, {"txtEst_CodPos", 8},
                                                    {"txtEst_Telefono", 30}, {"txtEst_Email", 35}};
        for (const auto& [nombre, largo] : largos) QCOMPARE(Eventos::largoMaximo(v.campo(nombre)), largo);
        QVERIFY(v.campo("txtNomRubro")->isReadOnly());
    }

    void conElTecladoComoUnUsuario() {
        Arnes a;
        Ventana v(a);
        // Enter sobre un botón lo pulsa, y el foco queda donde lo pone el botón
        a.tecla(v.boton("CmdABM_0"), Qt::Key_Return);
        QCOMPARE(v.w->caption(), Titulo + " / INGRESO");
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        a.tecla(v.boton("CmdActualiza"), Qt::Key_Return);
        QCOMPARE(a.textos(), QStringList{"Debe ingresar el Nro. de C.U.I.T. de la Empresa."});
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        // After answering no, the focus stays on the cancel button, unlike the rejected save
        // above, which moves it to the missing field.
        a.responder(MsgCancelar, Respuesta::No);
        a.tecla(v.boton("CmdCancela"), Qt::Key_Return);
        QVERIFY(v.editando());
        QCOMPARE(v.w->ActiveControl(), v.boton("CmdCancela"));
        // The digits can be typed without dashes; the mask supplies them.
        a.escribir(v.cuit(), "30712345671");
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.campo("txtRazon"));
        // Enter sobre "Rubro": se elige en el buscador y el foco va a "Contacto"
        a.enfocar(v.campo("txtFax"));
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.boton("cmdRubro"));
        // The handler is registered before Enter because the search window is modal and Enter does
        // not return until it closes. It filters by part of the name and clicks the first result,
        // and the zero pending modals below prove that it really ran.
        a.alAbrirModal([&](Formulario& f) {
            a.escribir(Arnes::buscar<QLineEdit>(&f, "txtNombre"), QStringLiteral("ferreter"));
            Arnes::buscar<Grilla>(&f, "vsGrilla")->clicCelda(1, 1);
        });
        a.enter();
        QCOMPARE(a.modalesPendientes(), 0);
        QCOMPARE(v.campo("txtCodRubro")->text(), QStringLiteral("102"));
        QCOMPARE(v.w->ActiveControl(), v.campo("txtContacto"));
        // de "E-Mail" del estudio, Enter entra en los responsables
        a.enfocar(v.campo("txtEst_Email"));
        a.enter();
        Grilla* r = v.resp();
        QVERIFY(r->isAncestorOf(v.w->ActiveControl()));
        a.escribir(Arnes::foco(), "Ana");
        a.enter();
        QCOMPARE(r->texto(1, 1), QStringLiteral("Ana"));
        a.tecla(Qt::Key_Down);
        QCOMPARE(r->MaxRows(), 2);
        QCOMPARE(r->ActiveRow(), 2);
        QCOMPARE(r->colorFila(2), Grilla::Amarillo);
        // Tab pasa a las sucursales; lo tecleado va a "Suc.", nunca a la columna oculta del ID
        a.tab();
        Grilla* s = v.suc();
        QVERIFY(s->isAncestorOf(v.w->ActiveControl()));
        // Left from "Suc." would lead to the hidden ID column. The cursor has to stay where it is,
        // otherwise the 7 would be written over the ID.
        a.tecla(Qt::Key_Left);
        a.escribir(Arnes::foco(), "7");
        a.enter();
        QCOMPARE(s->texto(2, 1), QStringLiteral("7"));
        QCOMPARE(s->texto(1, 1), QString());
        a.tecla(Qt::Key_Down);
        QCOMPARE(s->MaxRows(), 2);
        // The arrow has just made row 2 current, so this removes the added row and not the one
        // with branch 7.
        a.tecla(Qt::Key_Delete);
        QCOMPARE(s->MaxRows(), 1);
        QVERIFY(s->cambiado());
    }

    void cuitRechazadoYClicEnActualizarNoGraba() {
        // Con un cuadro de verdad, el clic en "Actualizar" que deja el CUIT rechazado se lo queda
        // el cuadro: no hay pregunta ni grabación.
        Arnes a;
        Ventana v(a);
        v.altaCompleta();
        a.escribir(v.cuit(), "30712345672"); // reemplaza el CUIT: dígito verificador incorrecto
        // Selects the whole content so that the next digits replace it instead of being added to a
        // full mask.
        SeleccionarTodo(v.cuit());
        a.escribir(v.cuit(), "30712345672");
        a.limpiarMensajes();
        // A plain click is used and not grabar(), because no question is expected and so no answer
        // should be prepared. The click takes the focus from the CUIT, and that triggers the
        // check.
        v.clic("CmdActualiza");
        QCOMPARE(a.textos(), QStringList{"Verifique el Nro. de Cuit ingresado, el mismo es incorrecto."});
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 0);
        QVERIFY(v.editando());
    }

    // Saving has to take the open cell editor into account. Otherwise the last thing typed would
    // be lost without notice.
    void loTecleadoEnUnaCeldaSinConfirmarSeGraba() {
        // El usuario escribe en una celda y hace clic en "Actualizar" sin Enter: se graba.
        Arnes a;
        empresaGuardada();
        Ventana v(a);
        v.clic("CmdABM_1");
        // Writes the phone of branch "10", which is row 1, with no confirming key, so the editor
        // is still open when the save starts.
        a.escribirCelda(v.suc(), 7, 1, "341-999", Qt::Key_unknown);
        QVERIFY(v.suc()->editorActivo());
        v.grabar();
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE Sucursal = '10' AND Telefono = '341-999'"), 1);
        QVERIFY(!v.editando());
    }

    void camposDeDigitosConEntradasRarasYPegado() {
        Arnes a;
        Ventana v(a);
        v.altaCompleta();
        for (const char* nombre : {"MaskCuit", "txtNumero", "txtCodRubro"}) {
            // The name is compared through QByteArray because comparing two const char* would
            // compare addresses and not text. The masked field is read with its own texto().
            auto texto = [&] { return nombre == QByteArray("MaskCuit") ? v.cuit()->texto() : v.campo(nombre)->text(); };
            const QString antes = texto();
            for (const QString& raro : EntradasRaras()) a.escribir(v.campo(nombre), raro);
            // None of the odd inputs may change a field that accepts only digits, whether it
            // already has content or is empty like the number.
            QCOMPARE(texto(), antes);
        }
        // lo pegado en "Nro." pasa por el mismo filtro, y la grabación toma el número
        QGuiApplication::clipboard()->setText(QStringLiteral("1234N"));
        a.enfocar(v.campo("txtNumero"));
        a.tecla(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v.campo("txtNumero")->text(), QStringLiteral("1234"));
        v.grabar();
        QCOMPARE(a.textos(), QStringList{MsgGrabar});
        QCOMPARE(cuenta("SELECT Numero FROM EMPRESAS WHERE CUIT = ?", {Cuit}), 1234);
    }

    void laProvinciaSeVeEnteraYEnterSigueDespuesDeElegirla() {
        Arnes a;
        Ventana v(a);
        v.clic("CmdABM_0");
        auto* lista = v.c<QComboBox>("cmbProvincia");
        const int largo = lista->fontMetrics().horizontalAdvance(QStringLiteral("Ciudad Autónoma de Buenos Aires"));
        QVERIFY2(lista->width() > largo, qPrintable(QString::number(lista->width())));
        a.enfocar(lista);
        lista->setCurrentIndex(2);
        a.tecla(Qt::Key_Down, Qt::AltModifier);
        // While the list is open its inner view receives the keys, so they are sent there: from
        // index 2, Up goes to 1 and Return chooses it.
        a.tecla(lista->view(), Qt::Key_Up);
        a.tecla(lista->view(), Qt::Key_Return);
        // The popup was a window of its own, so the form is made active again before the next
        // Enter, which must move to the phone field.
        a.activar(v.w.get());
        QCOMPARE(lista->currentIndex(), 1);
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.campo("txtTelefono"));
    }

    // The disabled colours of the data fields are made equal to the active ones, so that a company
    // can be read comfortably in consultation mode. The palette is compared first and then the
    // painted result.
    void enConsultaLosDatosNoSeVenGrises() {
        Arnes a;
        empresaGuardada();
        Ventana v(a);
        QVERIFY(!v.editando());
        QLineEdit* razon = v.campo("txtRazon");
        QCOMPARE(razon->palette().color(QPalette::Disabled, QPalette::Text),
                 razon->palette().color(QPalette::Active, QPalette::Text));
        QCOMPARE(razon->palette().color(QPalette::Disabled, QPalette::Base),
                 razon->palette().color(QPalette::Active, QPalette::Base));
        const QImage consulta = razon->grab().toImage();
        v.clic("CmdABM_1");
        // Modify mode puts the focus on the name. It is moved away so that the cursor and focus
        // frame do not alter the picture being compared.
        a.enfocar(v.campo("txtFantasia"));
        QCOMPARE(razon->grab().toImage(), consulta);
        // los botones de fuera del marco sí se ven deshabilitados
        QVERIFY(v.boton("CmdABM_0")->palette().color(QPalette::Disabled, QPalette::ButtonText) !=
                v.boton("CmdABM_0")->palette().color(QPalette::Active, QPalette::ButtonText));
    }

    void cancelar() {
        Arnes a;
        empresaGuardada();
        Ventana v(a);
        v.clic("CmdABM_1");
        v.campo("txtRazon")->setText("Cambio");
        // Answering no must keep the window in edit mode. The second click, answered yes, is the
        // one that discards the changes.
        a.responder(MsgCancelar, Respuesta::No);
        v.clic("CmdCancela");
        QCOMPARE(a.textos(), QStringList{MsgCancelar});
        QVERIFY(v.editando());
        a.responder(MsgCancelar, Respuesta::Si);
        v.clic("CmdCancela");
        QVERIFY(!v.editando());
        QCOMPARE(v.w->caption(), Titulo);
        // Cancelling leaves the window blank. It does not load the company again, even though it
        // is the only one stored.
        QCOMPARE(v.cuit()->texto(), QStringLiteral("__-________-_"));
        QCOMPARE(v.campo("txtRazon")->text(), QString());
        QCOMPARE(v.suc()->MaxRows(), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS WHERE Razon = 'Cambio'"), 0);
    }

    // The same window, opened from the menu as a child of the main one: the mode must be shown in
    // the title of the subwindow, and closing it must remove it from the main window.
    void desdeElMenuPrincipal() {
        Arnes a;
        MDIMenuPpal principal;
        a.abrirPrincipal(principal);
        principal.mnuArchivo[0]->trigger();
        Arnes::procesar();
        Formulario* f = principal.ventanaAbierta("Empresas");
        QVERIFY(f);
        QVERIFY(f->subventana());
        QCOMPARE(f->subventana()->mdiArea(), principal.areaMdi());
        QCOMPARE(f->subventana()->windowTitle(), Titulo);
        // centrada en el área de trabajo
        const QRect area = principal.areaMdi()->viewport()->rect();
        // Only the horizontal centre is checked, with a margin of 2 pixels for rounding.
        QVERIFY(qAbs(f->subventana()->geometry().center().x() - area.center().x()) <= 2);
        auto* cuit = Arnes::buscar<MaskEdBox>(f, "MaskCuit");
        a.clic(Arnes::buscar<QPushButton>(f, "CmdABM_0"));
        QCOMPARE(f->subventana()->windowTitle(), Titulo + " / INGRESO");
        a.escribir(cuit, "30712345672");
        a.enter();
        QCOMPARE(a.textos(), QStringList{"Verifique el Nro. de Cuit ingresado, el mismo es incorrecto."});
        QCOMPARE(f->ActiveControl(), cuit);
        // Corrects the rejected number as a user would: erase the wrong 2 and type 1. This works
        // only if the rejection leaves the typed digits in place.
        a.tecla(cuit, Qt::Key_Backspace);
        a.escribir(cuit, "1");
        QCOMPARE(cuit->texto(), Cuit);
        a.enter();
        QCOMPARE(f->ActiveControl()->objectName(), QStringLiteral("txtRazon"));
        QCOMPARE(a.mostrados().size(), 1);
        a.responder(MsgCancelar, Respuesta::Si);
        a.clic(Arnes::buscar<QPushButton>(f, "CmdCancela"));
        a.clic(Arnes::buscar<QPushButton>(f, "cmdSalir"));
        // Lets the pending events finish, so that the closed window is already gone when the main
        // window is asked for it.
        Arnes::procesar();
        QVERIFY(!principal.ventanaAbierta("Empresas"));
    }

    // Goes through the obstacles to a deletion one at a time, removing each before the next
    // attempt: declarations, payments, the user's answer and a database error. Until the last
    // attempt the snapshot has to stay the same.
    void bajaConSusControles() {
        Arnes a;
        empresaGuardada();
        gConexion.ejecutar("INSERT INTO PAGOS (Cuit, Tipo, Periodo) VALUES (?, 2, '2002-02-01')", {Cuit});
        gConexion.ejecutar("INSERT INTO DDJJ (Cuit, Periodo, Secuencia) VALUES (?, '1998-01-01', 0)", {Cuit});
        const QStringList antes = foto();
        Ventana v(a);
        // con declaraciones y pagos: primero el de las declaraciones
        v.clic("CmdABM_2");
        // Only the first obstacle is reported and the confirmation is not asked, because these
        // checks come before the question.
        QCOMPARE(a.textos(), QStringList{"La Empresa seleccionada no se puede Eliminar por tener DD.JJ. Presentadas."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Critico);
        gConexion.ejecutar("DELETE FROM DDJJ");
        a.limpiarMensajes();
        v.clic("CmdABM_2");
        QCOMPARE(a.textos(), QStringList{"La Empresa seleccionada no se puede Eliminar por tener Pagos Realizados."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Critico);
        QCOMPARE(foto(), antes);
        gConexion.ejecutar("DELETE FROM PAGOS");
        a.limpiarMensajes();
        a.responder(MsgEliminar, Respuesta::No);
        v.clic("CmdABM_2");
        QCOMPARE(a.textos(), QStringList{"Esta seguro de desea ELIMINAR esta EMPRESA?"});
        QCOMPARE(foto(), antes);
        // un error de la base deshace la baja entera y se muestra con su número
        gConexion.ejecutar("CREATE TRIGGER no_borrar BEFORE DELETE ON EMPRESAS_SUCURSALES "
                           "BEGIN SELECT RAISE(ABORT, 'no se puede'); END");
        a.limpiarMensajes();
        a.responder(MsgEliminar, Respuesta::Si);
        v.clic("CmdABM_2");
        QCOMPARE(a.mostrados().size(), 2);
        // The message begins with the error number, followed by a space and the database text,
        // which includes what the trigger raised.
        QVERIFY(a.textos().last().contains(QRegularExpression("^\\d+ .*no se puede")));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Normal);
        QCOMPARE(foto(), antes);
        // After the failure the company is still loaded, so the user can try again. Only a
        // completed deletion clears the window.
        QCOMPARE(v.cuit()->texto(), Cuit);
        gConexion.ejecutar("DROP TRIGGER no_borrar");
        a.limpiarMensajes();
        a.responder(MsgEliminar, Respuesta::Si);
        v.clic("CmdABM_2");
        QCOMPARE(a.textos(), (QStringList{"Esta seguro de desea ELIMINAR esta EMPRESA?", "LA EMPRESA HA SIDO ELIMINADA."}));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QVERIFY(foto().isEmpty());
        QCOMPARE(v.cuit()->texto(), QStringLiteral("__-________-_"));
        QCOMPARE(v.campo("txtRazon")->text(), QString());
        QVERIFY(!v.editando());
    }
};

// Defines main with a QApplication, which the widgets need, and runs the slots above. As the class
// is declared in a .cpp, its moc output has to be included after it.
QTEST_MAIN(PruebaVentanaEmpresas)
#include "PruebaVentanaEmpresas.moc"
