// Ventana de la nómina manejada como un usuario: alta con familiares, los controles de la
// grabación, el CUIL repetido y el compartido con otra declaración, la sucursal, los aportes,
// los nulos, los códigos sin fila en su tabla, la navegación, la baja, el teclado y el buscador.

#include "Datos.h"
#include "ui/Arnes.h"

#include "common/Mascaras.h"
#include "common/Validaciones.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/MaskEdBox.h"
#include "roll/BuscarEmpleado.h"
#include "roll/Empleados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the payroll window with simulated keys, clicks and modal dialogs, and checks both what
// the controls show and what reaches the database. A test creates an Arnes, writes the rows it
// needs with the `DePrueba` builders, calls entregar to set the globals that describe the
// declaration, and only then builds a Ventana, which shows them on opening. Answers to questions
// and actions on dialogs are registered before the click that triggers them, because that click
// does not return until the dialog is closed. Messages pile up in the Arnes, so tests clear them
// before comparing a full list again.
const QString Titulo = QStringLiteral("T.A.V.R.O. Corvela - Nómina de Empleados");
const QString Cuit = QStringLiteral("30-71234567-1");
const QDate Periodo(2008, 5, 1);
// The two questions serve both as the key for the prepared answer and as the expected text.
// Message texts are compared character by character, double blanks included.
const QString MsgEliminar = QStringLiteral("Esta seguro de desea ELIMINAR este EMPLEADO?");
const QString MsgCancelar = QStringLiteral("Esta seguro de desea Cancelar los Datos Ingresados?");
const QString MsgHoras =
    QStringLiteral("Debe informar la Cantidad de Horas Mensuales de la Jornada Laboral que realiza el Empleado.");
const QString MsgSucursal = QStringLiteral("Debe seleccionar la Sucursal correspondiente donde trabaja el Empleado.");
const QString MsgExiste = QStringLiteral("El Presente C.U.I.L. ya se encuentra ingresado en la Actual Declaración Jurada.");
const QString MsgFamilia = QStringLiteral("Los datos de los Familiares están incompletos.  Por favor, verifique los mismos.");

// CUIL válido de prefijo 20 y los ocho dígitos dados (el dígito verificador calculado).
QString cuil(int ocho) {
    // Some combinations of prefix and number have no single-digit check digit, so the next prefix
    // is tried. With 12345678 the first one works and gives 20-12345678-6. If no prefix worked,
    // the result would be an empty text.
    for (int p : {20, 23, 24, 27}) {
        const QString diez = QString::number(p) + QString::number(ocho).rightJustified(8, u'0');
        // Ten digits are well below 2^53, so passing them as a double loses nothing.
        const int d = Validaciones::DigitoVerificador(diez.toDouble());
        if (d < 10) return diez.left(2) + u'-' + diez.mid(2) + u'-' + QString::number(d);
    }
    return {};
}

QVariant valor(const QString& sql, const QVariantList& p = {}) { return gConexion.valor(sql, p); }
// A Null also comes out as 0 here, so tests that must tell Null from 0 ask with esNulo or isNull
// instead.
int cuenta(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }


// Only describes a declaration; nothing is stored until grabar is called on it. Sequence 1 is used
// below to place rows in a second declaration of the same employer and month.
DeclaracionDePrueba declaracion(int secuencia = 0, QDate periodo = Periodo) { return {Cuit, periodo, secuencia}; }

// La declaración que la ventana recibe, como la deja la ventana de declaraciones.
void entregar(const DeclaracionDePrueba& d) {
    // Sets only the shared variables and writes no rows. It must run before the window is built,
    // and again before a window for another declaration.
    gCuit = d.cuit;
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    gPeriodo = d.periodo;
    gSecuencia = static_cast<std::uint8_t>(d.secuencia);
}

// Names the controls of the window for the tests. Controls that form a group are found by object
// name plus index, such as txtImporte_1, so renaming one in the window breaks the lookup when the
// test runs, not when it compiles.
struct Ventana : VentanaDePrueba<Empleados> {
    using VentanaDePrueba::VentanaDePrueba;

    // The formatted name is a temporary that lives until the end of the full expression, long
    // enough for the lookup that receives its pointer.
    MaskEdBox* cuilCampo(int i = 0) const { return mascara(qPrintable(QStringLiteral("MaskCuil_%1").arg(i))); }
    MaskEdBox* fecha(int i) const { return mascara(qPrintable(QStringLiteral("MaskFecha_%1").arg(i))); }
    // 1 is the pay, 2 the agreed amount, 3 the Art. 100 and 4 and 5 the two Art. 101.
    QLineEdit* importe(int i) const { return campo(qPrintable(QStringLiteral("txtImporte_%1").arg(i))); }
    QComboBox* lista(const char* n) const { return c<QComboBox>(n); }
    QComboBox* horas() const { return lista("cmbQHoras"); }
    QCheckBox* casilla(int i) const { return c<QCheckBox>(qPrintable(QStringLiteral("chkAfiliado_%1").arg(i))); }
    Grilla* familia() const { return grilla("vsFamiliares"); }
    // Tab 0 holds the personal data, 1 the relatives and 2 the data of the declaration.
    QTabWidget* pestanas() const { return c<QTabWidget>("SSTab1"); }
    int pestana() const { return pestanas()->currentIndex(); }
    QString total() const { return c<QLabel>("lblRemTotal")->text(); }
    // The frame with the fields is enabled only while adding or modifying, so it tells the two
    // modes apart.
    bool editando() const { return c<QFrame>("FraEmpleado_0")->isEnabled(); }
    // With no active control the name is empty, so a comparison fails with a readable text instead
    // of a crash.
    QString foco() const { return w->ActiveControl() ? w->ActiveControl()->objectName() : QString(); }
    // 0 adds, 1 modifies, 2 deletes, 3 accepts, 4 cancels and 5 opens the search.
    void boton(int i) { clic(qPrintable(QStringLiteral("cmdEmpleado_%1").arg(i))); }
    // 0 goes to the first employee, 1 to the previous, 2 to the next and 3 to the last.
    void flecha(int i) { clic(qPrintable(QStringLiteral("cmdFlecha_%1").arg(i))); }

    // Alta con lo obligatorio: CUIL (controlado al dejarlo), nombre y tipo de documento.
    void alta(const QString& nuevo, const QString& nombre = QStringLiteral("Muñoz, Iñaki")) {
        // Starts from a window that is not editing and leaves the entry unsaved. The document
        // number is not typed, since the CUIL proposes it, and sex, dates and amounts stay empty.
        // Typing the name is what takes the focus away from the CUIL and so sets off its check.
        boton(0);
        a.escribir(cuilCampo(), nuevo);
        a.escribir(campo("txtAyN_0"), nombre);
        lista("cmbDocumento")->setCurrentIndex(lista("cmbDocumento")->findText(QStringLiteral("D.N.I.")));
    }
    // Reemplaza el texto de las horas como lo escribe el usuario.
    void escribirHoras(const QString& h) {
        // An empty argument leaves the field empty, as the old text is already deleted. The focus
        // stays in the field, so whatever happens on leaving it waits for the next control.
        a.enfocar(horas());
        horas()->lineEdit()->selectAll();
        a.tecla(Qt::Key_Backspace);
        a.escribir(horas()->lineEdit(), h);
    }
    // Fila de familiar escrita celda por celda; "" deja la celda como está.
    void familiar(int fila, const QStringList& celdas) {
        // The grid only grows here, so a call for row 1 keeps the rows below it. Rows and columns
        // count from 1.
        if (familia()->MaxRows() < fila) familia()->setMaxRows(fila);
        // A QVERIFY2 inside a helper marks the test as failed but returns only from the helper, so
        // the calling test goes on with the row half written.
        for (int c = 0; c < celdas.size(); ++c)
            if (!celdas[c].isEmpty()) QVERIFY2(familia()->editarCelda(c + 1, fila, celdas[c]), qPrintable(celdas[c]));
    }
    // The columns are relation, document type, number, name, sex and birth date.
    QStringList filaFamilia(int fila) const {
        QStringList l;
        for (int c = 1; c <= 6; ++c) l << familia()->texto(c, fila);
        return l;
    }
};

} // namespace

class PruebaVentanaEmpleados : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test and also before each data row, so the shared variables
    // set by one row are reset before the next.
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    void altaConFamiliaresSeGrabaYSeVuelveAMostrar() {
        Arnes a;
        EmpresaDePrueba().grabar();
        const DeclaracionDePrueba d = declaracion();
        d.grabar();
        entregar(d);
        Ventana v(a);
        QCOMPARE(v.w->caption(), Titulo);
        QCOMPARE(v.campo("txtCuit")->text(), Cuit);
        QCOMPARE(v.campo("txtPeriodo")->text(), QStringLiteral("2008/05"));
        QCOMPARE(v.campo("txtSecuencia")->text(), QStringLiteral("0"));
        v.boton(0);
        QCOMPARE(v.w->caption(), Titulo + " / INGRESO");
        QVERIFY(v.editando());
        QCOMPARE(v.foco(), QStringLiteral("MaskCuil_0"));
        // Adding starts with one blank row ready for typing, unlike the empty form, which shows
        // none.
        QCOMPARE(v.familia()->MaxRows(), 1);
        const QString nuevo = cuil(12345678);
        a.escribir(v.cuilCampo(), nuevo);
        a.escribir(v.campo("txtAyN_0"), QStringLiteral("Núñez, María Inés"));
        // el CUIL propone el documento y se copia con el nombre en las otras pestañas
        QCOMPARE(v.campo("txtDocumento")->text(), QStringLiteral("12345678"));
        // The copy to the other tabs is made on leaving the field, so the name has to lose the
        // focus before it can be checked there.
        a.tab();
        QCOMPARE(v.cuilCampo(2)->texto(), nuevo);
        QCOMPARE(v.campo("txtAyN_1")->text(), QStringLiteral("Núñez, María Inés"));
        v.lista("cmbDocumento")->setCurrentIndex(v.lista("cmbDocumento")->findText(QStringLiteral("D.N.I.")));
        v.lista("cmbSexo")->setCurrentIndex(0);
        a.escribir(v.fecha(0), "120475"); // dos cifras de año: 1975
        a.tab();
        QCOMPARE(v.fecha(0)->texto(), QStringLiteral("12/04/1975"));
        v.lista("cmbProvincia")->setCurrentIndex(v.lista("cmbProvincia")->findText(QStringLiteral("Santa Fe")));
        // una abuela de 1925 y un hijo: las fechas se ven y se guardan enteras
        v.familiar(1, {QStringLiteral("Madre"), "D.N.I.", "2345678", QStringLiteral("Ibáñez, Úrsula"), "Fem.",
                       "02/11/1925"});
        // A two-digit year could not tell 1925 from 2025, so the cell must keep four digits.
        QCOMPARE(v.familia()->texto(6, 1), QStringLiteral("02/11/1925"));
        // Down adds a row only from the last row and once its relation is filled, so the click
        // makes row 1 the current one first.
        v.familia()->clicCelda(1, 1);
        v.familia()->pulsarTecla(Qt::Key_Down);
        QCOMPARE(v.familia()->MaxRows(), 2);
        v.familiar(2, {QStringLiteral("Hijo/a"), "D.N.I.", "45111222", QStringLiteral("Gómez, Lucía"), "Fem.",
                       "20/01/2004"});
        v.pestanas()->setCurrentIndex(2);
        a.escribir(v.importe(1), "123456.78"); // el punto se escribe como coma
        QCOMPARE(v.importe(1)->text(), QStringLiteral("123456,78"));
        a.tab();
        QCOMPARE(v.total(), QStringLiteral("123456,78"));
        // 2 % of 123456,78 is 2469,1356. With the default 200 hours the factor is 1, and the
        // second amount counts as 0 while empty.
        QCOMPARE(v.importe(3)->text(), QStringLiteral("2469,14"));
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{});
        QVERIFY(!v.editando());
        QCOMPARE(v.w->caption(), Titulo);
        // el sueldo es la suma exacta; Acuerdo2 0; Familiares queda en su valor por omisión
        Registros r = gConexion.consultar("SELECT * FROM DDJJ_EMPLEADOS");
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto("Cuit"), Cuit);
        QCOMPARE(r.texto("Periodo"), QStringLiteral("2008-05-01"));
        QCOMPARE(r.texto("Cuil"), nuevo);
        // The lists store codes: D.N.I. is 1, L.E. is 2 and L.C. is 3. For sex, Fem. is 0 and
        // Masc. is 1.
        QCOMPARE(r.entero("TipoDoc"), 1);
        QCOMPARE(r.entero("NroDoc"), 12345678);
        QCOMPARE(r.entero("Sexo"), 0);
        QCOMPARE(r.texto("Nacio"), QStringLiteral("1975-04-12"));
        QCOMPARE(r.entero("Provincia"), 13);
        QCOMPARE(r.entero("Numero"), 0);
        QCOMPARE(r.entero("QHoras"), 200);
        // Nobody touched the boxes: a new employee starts as a member, which is also why both Art.
        // 101 below have an amount.
        QCOMPARE(r.entero("Afiliado"), 1);
        QCOMPARE(r.moneda("Sueldo"), *Moneda::desdeTexto("123456,78"));
        QCOMPARE(r.moneda("Imponible"), *Moneda::desdeTexto("123456,78"));
        QCOMPARE(r.moneda("ART100"), *Moneda::desdeTexto("2469,14"));
        QCOMPARE(r.moneda("ART101A"), *Moneda::desdeTexto("1234,57"));
        QCOMPARE(r.moneda("ART101B"), *Moneda::desdeTexto("1234,57"));
        QCOMPARE(r.entero("Acuerdo"), 0);
        QCOMPARE(r.entero("Acuerdo2"), 0);
        QCOMPARE(r.entero("Familiares"), 0);
        // Ordering by birth date makes the comparison stable and puts the mother first, the
        // reverse of what the window shows later. The leading codes are the relations, 4 for Madre
        // and 2 for Hijo/a.
        QCOMPARE(FilasDe("SELECT Familiar, AyN, TipoDoc, NroDoc, Sexo, Nacio FROM EMPLEADOS_FAMILIARES ORDER BY Nacio"),
                 (QStringList{QStringLiteral("4|Ibáñez, Úrsula|1|2345678|0|1925-11-02"),
                              QStringLiteral("2|Gómez, Lucía|1|45111222|0|2004-01-20")}));
        // otra grabación del mismo empleado no pierde el siglo
        v.boton(1);
        QCOMPARE(v.w->caption(), Titulo + " / MODIFICACION");
        QVERIFY(!v.cuilCampo()->isEnabled());
        // Two relatives plus the blank row that editing adds. The blank one is not stored on
        // saving.
        QCOMPARE(v.familia()->MaxRows(), 3);
        v.boton(3);
        // The count must be exactly one: 0 would mean that the date changed on its way through the
        // grid, and 2 that saving added the family again instead of replacing it.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPLEADOS_FAMILIARES WHERE Nacio = '1925-11-02'"), 1);
        // vuelto a mostrar desde la base: relación por nombre, los más jóvenes primero
        v.flecha(0);
        QCOMPARE(v.cuilCampo()->texto(), nuevo);
        QCOMPARE(v.filaFamilia(1), (QStringList{"Hijo/a", "D.N.I.", "45111222", QStringLiteral("Gómez, Lucía"), "Fem.",
                                                "20/01/2004"}));
        QCOMPARE(v.filaFamilia(2), (QStringList{"Madre", "D.N.I.", "2345678", QStringLiteral("Ibáñez, Úrsula"), "Fem.",
                                                "02/11/1925"}));
        QCOMPARE(v.importe(1)->text(), QStringLiteral("123456,78"));
        // The second amount was left empty, was saved as 0 and comes back formatted.
        QCOMPARE(v.importe(2)->text(), QStringLiteral("0,00"));
        QCOMPARE(v.total(), QStringLiteral("123456,78"));
        QCOMPARE(v.lista("cmbProvincia")->currentText(), QStringLiteral("Santa Fe"));
    }

    // The amounts follow the payroll rule, but here they pass through keys, field formats and the
    // events on leaving a control. That covers the texts on screen, which the rule alone does not
    // know about.
    void aportesDeLaVentana_data() {
        QTest::addColumn<QString>("horas");
        QTest::addColumn<QString>("haberes");
        QTest::addColumn<QString>("acuerdo");
        QTest::addColumn<bool>("afiliado");
        QTest::addColumn<QString>("horasVistas");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("art100");
        QTest::addColumn<QString>("art101"); // cada uno de los dos
        QTest::newRow("200") << "200" << "1000" << "" << true << "200" << "1000,00" << "20,00" << "10,00";
        QTest::newRow("150") << "150" << "1000" << "" << true << "150" << "1000,00" << "26,60" << "13,30";
        QTest::newRow("128: Art. 100 sin factor") << "128" << "1000" << "" << true << "128" << "1000,00" << "20,00"
                                                  << "15,60";
        QTest::newRow("129: Art. 100 con factor") << "129" << "1000" << "" << true << "129" << "1000,00" << "31,00"
                                                  << "15,50";
        QTest::newRow("100") << "100" << "1000" << "" << true << "100" << "1000,00" << "20,00" << "20,00";
        QTest::newRow("no afiliado") << "150" << "1000" << "" << false << "150" << "1000,00" << "26,60" << "0,00";
        QTest::newRow("12,50: mitades al par") << "200" << "12,5" << "" << true << "200" << "12,50" << "0,25" << "0,12";
        QTest::newRow("1000,25") << "200" << "1000,25" << "" << true << "200" << "1000,25" << "20,00" << "10,00";
        QTest::newRow("con acuerdo") << "150" << "1234,56" << "100" << true << "150" << "1334,56" << "35,50" << "17,75";
        QTest::newRow("siete cifras") << "200" << "123456,78" << "" << true << "200" << "123456,78" << "2469,14"
                                      << "1234,57";
        // Above 131072 a single-precision number moves in steps of 0,015625 and cannot hold these
        // cents, so the row shows that the sum is exact. 2 % of 131072,03 is 2621,4406, shown as
        // 2621,44.
        QTest::newRow("suma exacta sobre 131072") << "200" << "131072,01" << "0,02" << true << "200" << "131072,03"
                                                  << "2621,44" << "1310,72";
        QTest::newRow("horas vacías son 200") << "" << "1000" << "" << true << "200" << "1000,00" << "20,00" << "10,00";
        // 250 hours are above what saving accepts, yet the window calculates with them: 20 x 0,80
        // = 16. The range is controlled only on "Aceptar".
        QTest::newRow("250 horas: se calcula") << "250" << "1000" << "" << true << "250" << "1000,00" << "16,00"
                                               << "8,00";
        // Without a factor the three contribution fields are emptied rather than set to 0,00, and
        // the total is still shown.
        QTest::newRow("0 horas: sin aportes") << "0" << "1000" << "" << true << "0" << "1000,00" << "" << "";
    }
    void aportesDeLaVentana() {
        QFETCH(QString, horas);
        QFETCH(QString, haberes);
        QFETCH(QString, acuerdo);
        QFETCH(bool, afiliado);
        QFETCH(QString, horasVistas);
        QFETCH(QString, total);
        QFETCH(QString, art100);
        QFETCH(QString, art101);
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.boton(0);
        v.pestanas()->setCurrentIndex(2);
        // Box 0 is ticked and cannot be changed; boxes 1 and 2 stand for the membership and always
        // move together here, whichever of them is clicked.
        QVERIFY(v.casilla(0)->isChecked() && !v.casilla(0)->isEnabled());
        v.escribirHoras(horas);
        if (!afiliado) {
            a.clic(v.casilla(1));
            QVERIFY(!v.casilla(2)->isChecked());
        }
        a.escribir(v.importe(1), haberes);
        a.escribir(v.importe(2), acuerdo);
        // The last amount is only formatted and added on leaving its field, so the Tab must come
        // before the checks.
        a.tab();
        QCOMPARE(v.horas()->currentText(), horasVistas);
        QCOMPARE(v.total(), total);
        QCOMPARE(v.importe(3)->text(), art100);
        QCOMPARE(v.importe(4)->text(), art101);
        QCOMPARE(v.importe(5)->text(), art101);
        QVERIFY(a.mostrados().isEmpty());
        // volver a tildar la afiliación recalcula los dos Art. 101
        if (!afiliado) {
            a.clic(v.casilla(2));
            QVERIFY(v.casilla(1)->isChecked());
            // For this row the amount returns to 13,30; the test only asks that it is no longer
            // zero.
            QVERIFY(v.importe(4)->text() != QStringLiteral("0,00"));
        }
    }

    void importesMalEscritos() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.boton(0);
        v.pestanas()->setCurrentIndex(2);
        a.escribir(v.importe(1), "1000");
        a.tab();
        QCOMPARE(v.importe(1)->text(), QStringLiteral("1000,00"));
        QCOMPARE(v.importe(3)->text(), QStringLiteral("20,00"));
        // letras y signos no entran; un número mal formado queda en el campo, seleccionado
        a.escribir(v.importe(2), "1a,2-,3");
        QCOMPARE(v.importe(2)->text(), QStringLiteral("1,2,3"));
        a.tab();
        QCOMPARE(a.textos(), QStringList{"Verifique el Número ingresado.  El mismo es incorrecta"});
        QCOMPARE(v.foco(), QStringLiteral("txtImporte_2"));
        // With the wrong text selected, the next key replaces it.
        QCOMPARE(v.importe(2)->selectedText(), QStringLiteral("1,2,3"));
        // A malformed amount does not disturb the contributions, which keep the last valid
        // calculation: 2 % of 1000.
        QCOMPARE(v.importe(3)->text(), QStringLiteral("20,00"));
        for (const QString& raro : EntradasRaras()) {
            // The field is cleared before each text, so that the selected "1,2,3" or a leftover
            // cannot distort the result.
            v.importe(2)->clear();
            a.escribir(v.importe(2), raro);
            QCOMPARE(v.importe(2)->text(), QString());
        }
    }

    // Both ends of the accepted range, 100 and 200, are tested together with the values just
    // outside it.
    void horasFueraDeRango_data() {
        QTest::addColumn<QString>("horas");
        QTest::addColumn<bool>("acepta");
        QTest::newRow("99") << "99" << false;
        QTest::newRow("201") << "201" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("100") << "100" << true;
        QTest::newRow("200") << "200" << true;
    }
    void horasFueraDeRango() {
        QFETCH(QString, horas);
        QFETCH(bool, acepta);
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        // With CUIL, name and document complete, the hours are the only thing that can stop the
        // saving.
        v.alta(cuil(11111111));
        v.pestanas()->setCurrentIndex(2);
        v.escribirHoras(horas);
        v.boton(3);
        if (acepta) {
            QCOMPARE(a.textos(), QStringList{});
            QCOMPARE(cuenta("SELECT QHoras FROM DDJJ_EMPLEADOS"), horas.toInt());
            return;
        }
        QCOMPARE(a.textos(), QStringList{MsgHoras});
        QCOMPARE(a.mostrados().last().titulo, QStringLiteral("Datos Incompletos"));
        // The window itself puts 200 back after the refusal. That is why the second "Aceptar"
        // below succeeds without anything being typed.
        QCOMPARE(v.horas()->currentText(), QStringLiteral("200"));
        QCOMPARE(v.pestana(), 2);
        QCOMPARE(v.foco(), QStringLiteral("cmbQHoras"));
        QVERIFY(v.editando());
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 0);
        // con las horas corregidas por el mensaje, la grabación pasa
        v.boton(3);
        QCOMPARE(cuenta("SELECT QHoras FROM DDJJ_EMPLEADOS"), 200);
    }

    void controlesDeLaGrabacionEnOrden() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.boton(0);
        // One missing field: the message it causes, the control that must get the focus, and the
        // action that fills it in. The actions hold references to the locals of the test, so the
        // list must not outlive them.
        struct Paso {
            QString mensaje;
            const char* foco;
            std::function<void()> corregir;
        };
        // The order of the list is the order of the controls. Each step repairs only its own
        // field, so the next "Aceptar" stops at the following one; swapping two steps would make
        // the test fail.
        const QList<Paso> pasos{
            {"Debe informar el Nro. de Cuil del Empleado.", "MaskCuil_0",
             [&] {
                 a.escribir(v.cuilCampo(), cuil(22222222));
                 a.tab();
                 // Without this, the proposed number would satisfy the fourth control and its
                 // message would never appear.
                 v.campo("txtDocumento")->clear(); // lo propuso el CUIL
             }},
            {"Debe informar el Apellido y Nombre del Empleado.", "txtAyN_0",
             [&] { a.escribir(v.campo("txtAyN_0"), "Ana"); }},
            {"Debe informar el Tipo de Documento del Empleado.", "cmbDocumento",
             [&] { v.lista("cmbDocumento")->setCurrentIndex(v.lista("cmbDocumento")->findText("L.C.")); }},
            {"Debe informar el Número de Documento del Empleado.", "txtDocumento",
             [&] { a.escribir(v.campo("txtDocumento"), "123"); }},
        };
        for (const Paso& p : pasos) {
            // Starts from another tab, so that finding tab 0 afterwards proves that the window
            // went to the missing field.
            v.pestanas()->setCurrentIndex(2);
            a.limpiarMensajes();
            v.boton(3);
            QCOMPARE(a.textos(), QStringList{p.mensaje});
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
            QCOMPARE(a.mostrados().last().titulo, QStringLiteral("Datos Incompletos"));
            QCOMPARE(v.pestana(), 0);
            QCOMPARE(v.foco(), QString::fromLatin1(p.foco));
            p.corregir();
        }
        a.limpiarMensajes();
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{});
        // vacíos guardados como 0 y a la vista como "0"
        QCOMPARE(v.campo("txtNumero")->text(), QStringLiteral("0"));
        QCOMPARE(v.importe(1)->text(), QStringLiteral("0,00"));
        QCOMPARE(v.importe(2)->text(), QStringLiteral("0,00"));
        // 123 is the number typed in the last step, not the 22222222 proposed by the CUIL.
        QCOMPARE(cuenta("SELECT NroDoc FROM DDJJ_EMPLEADOS"), 123);
        QCOMPARE(cuenta("SELECT TipoDoc FROM DDJJ_EMPLEADOS"), 3);
    }

    void laGrabacionVuelveAControlarLoDeLosCampos_data() {
        // Un campo que nunca se dejó no pasó por su control: la grabación lo repite.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("pestana");
        const QString numero = "Verifique el Número ingresado.  El mismo es incorrecta";
        const QString fecha = "La Fecha ingresada es incorrecta";
        QTest::newRow("haberes") << "txtImporte_1" << "1,2,3" << numero << 2;
        // A lone comma passes the key filter but has no digits, so it counts as malformed and not
        // as an empty amount.
        QTest::newRow("acuerdo") << "txtImporte_2" << "," << numero << 2;
        QTest::newRow("nacimiento") << "MaskFecha_0" << "31/02/1990" << fecha << 0;
        // 09 is read as 2009, which is not a leap year. The dates are day, month and year, so the
        // row below has a month 13.
        QTest::newRow("ingreso") << "MaskFecha_1" << "29/02/09" << fecha << 2;
        QTest::newRow("egreso") << "MaskFecha_2" << "01/13/2008" << fecha << 2;
        // The check digit for this number is 6.
        QTest::newRow("CUIL") << "MaskCuil_0" << "20-12345678-0"
                              << "Verifique el Nro. de Cuil ingresado, el mismo es incorrecto." << 0;
    }
    void laGrabacionVuelveAControlarLoDeLosCampos() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, pestana);
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.alta(cuil(33333333));
        // The relatives tab is never the expected one, so each row needs the window to change tab
        // on its own.
        v.pestanas()->setCurrentIndex(1);
        auto* control = Arnes::buscar<QLineEdit>(v.w.get(), campo);
        // The text is set without giving the focus to the control, so its own check does not run.
        // Masked fields must go through setTexto, which fits the text to the mask.
        if (auto* m = qobject_cast<MaskEdBox*>(control))
            m->setTexto(texto);
        else
            control->setText(texto);
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{mensaje});
        QCOMPARE(v.pestana(), pestana);
        QCOMPARE(v.foco(), campo);
        QVERIFY(v.editando());
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 0);
    }

    void importesYFechasSeGrabanComoLosDejanSusControles() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.alta(cuil(33333333));
        // Set without focus, these texts have not been formatted when "Aceptar" is pressed, so the
        // saving has to normalise them and show them again. The half cent of 10,005 goes down to
        // the even 10,00.
        v.importe(1)->setText(QStringLiteral("10,005")); // tres decimales: a centavos, la mitad al par
        // The point is read as a thousands separator, giving 1000,50 and not 1,00.
        v.importe(2)->setText(QStringLiteral("1.000,5"));
        v.fecha(1)->setTexto(QStringLiteral("150109"));
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{});
        QCOMPARE(v.importe(1)->text(), QStringLiteral("10,00"));
        QCOMPARE(v.importe(2)->text(), QStringLiteral("1000,50"));
        QCOMPARE(v.fecha(1)->texto(), QStringLiteral("15/01/2009"));
        // Amounts are stored as whole numbers with four decimals: 10,00 is 100000, 1000,50 is
        // 10005000, and the salary is their sum, 1010,50.
        QCOMPARE(FilasDe("SELECT Imponible, Acuerdo, Sueldo, Ingreso FROM DDJJ_EMPLEADOS"),
                 QStringList{"100000|10005000|10105000|2009-01-15"});
    }

    void cuilAlDejarElCampo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        const QString mal = "Verifique el Nro. de Cuil ingresado, el mismo es incorrecto.";
        QTest::newRow("dígito verificador") << "20123456780" << mal;
        QTest::newRow("primer dígito 0") << QString(cuil(12345678)).replace(0, 1, u'0') << mal;
        QTest::newRow("incompleto") << "2012345" << mal;
        QTest::newRow("ya en la declaración") << cuil(87654321) << MsgExiste;
        // An empty CUIL is let through on leaving the field; only the saving demands it.
        QTest::newRow("vacío") << "" << "";
    }
    void cuilAlDejarElCampo() {
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        Arnes a;
        const DeclaracionDePrueba d = declaracion();
        // Puts this CUIL in the same declaration, which is what makes the repeated row fail.
        EmpleadoDePrueba{d, cuil(87654321), "Otro"}.grabar();
        entregar(d);
        Ventana v(a);
        v.boton(0);
        // Typed before the CUIL, so the later comparison shows that neither a refused CUIL nor an
        // empty one overwrites the document number.
        a.escribir(v.campo("txtDocumento"), "999");
        a.escribir(v.cuilCampo(), texto);
        a.tab();
        if (mensaje.isEmpty()) {
            QVERIFY(a.mostrados().isEmpty());
            QCOMPARE(v.foco(), QStringLiteral("txtAyN_0"));
            QCOMPARE(v.campo("txtDocumento")->text(), QStringLiteral("999"));
            return;
        }
        QCOMPARE(a.textos(), QStringList{mensaje});
        // Only the repeated CUIL is shown as critical; a badly written one is plain information.
        QCOMPARE(a.mostrados().last().estilo, mensaje == MsgExiste ? EstiloMsg::Critico : EstiloMsg::Informacion);
        if (mensaje == MsgExiste) QCOMPARE(a.mostrados().last().titulo, QStringLiteral("CUIL ya existente"));
        QCOMPARE(v.foco(), QStringLiteral("MaskCuil_0"));
        QCOMPARE(v.campo("txtDocumento")->text(), QStringLiteral("999"));
        // "Cancelar" sale sin pasar por el control del CUIL
        a.limpiarMensajes();
        a.responder(MsgCancelar, Respuesta::Si);
        // The click takes the focus away from a field that still holds a refused CUIL. The exact
        // list of messages shows that only the question appeared, so nobody is trapped in the
        // field.
        v.boton(4);
        QCOMPARE(a.textos(), QStringList{MsgCancelar});
        QVERIFY(!v.editando());
    }

    void mismoCuilEnOtraDeclaracionComparteLaFamilia() {
        Arnes a;
        // Same employer and same sequence, so only the month tells the two declarations apart.
        const DeclaracionDePrueba mayo = declaracion(), junio = declaracion(0, QDate(2008, 6, 1));
        mayo.grabar();
        junio.grabar();
        const QString c = cuil(12345678);
        EmpleadoDePrueba{mayo, c, QStringLiteral("Muñoz, Iñaki")}
            .conFamiliar(1, QStringLiteral("Pérez, Ana"), 1, 20111222, 0, QDate(1950, 3, 4))
            .conFamiliar(2, QStringLiteral("Muñoz, Luz"), 1, 45000111, 0, QDate(2005, 7, 8))
            .grabar();
        // Relatives belong to the CUIL and not to a declaration. This copy of the complete rows is
        // compared again after the CUIL is saved in June, when they must be neither doubled nor
        // altered.
        const QStringList familia = FilasDe("SELECT * FROM EMPLEADOS_FAMILIARES ORDER BY AyN");
        // el mes siguiente: el CUIL controlado trae a la grilla la familia que ya tiene
        entregar(junio);
        {
            // The block ends the June window before the globals pass to May, so two windows never
            // share them.
            Ventana v(a);
            v.alta(c);
            QVERIFY(a.mostrados().isEmpty());
            QCOMPARE(v.familia()->MaxRows(), 3); // los dos y una fila vacía
            // The order is by the name of the relation, so Cónyuge comes before Hijo/a although
            // Luz is younger; age only decides within the same relation.
            QCOMPARE(v.filaFamilia(1).at(3), QStringLiteral("Pérez, Ana"));
            QCOMPARE(v.filaFamilia(1).at(5), QStringLiteral("04/03/1950"));
            v.boton(3);
            QCOMPARE(a.textos(), QStringList{});
        }
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuil = ?", {c}), 2);
        QCOMPARE(FilasDe("SELECT * FROM EMPLEADOS_FAMILIARES ORDER BY AyN"), familia);
        // en la misma declaración, otra vez: rechazado
        entregar(mayo);
        Ventana v(a);
        // Taken before the attempts, to show that neither of them changed a row in either month.
        const QStringList nomina = FilasDe("SELECT * FROM DDJJ_EMPLEADOS ORDER BY Periodo");
        v.boton(0);
        a.escribir(v.cuilCampo(), c);
        a.tab();
        QCOMPARE(a.textos(), QStringList{MsgExiste});
        a.limpiarMensajes();
        v.boton(3); // "Aceptar" tampoco lo deja pasar
        QCOMPARE(a.textos(), QStringList{MsgExiste});
        QCOMPARE(FilasDe("SELECT * FROM DDJJ_EMPLEADOS ORDER BY Periodo"), nomina);
        // modificar en mayo sólo cambia la fila de mayo; la familia es una sola
        a.responder(MsgCancelar, Respuesta::Si);
        v.boton(4);
        v.flecha(0);
        v.boton(1);
        v.campo("txtAyN_0")->setText(QStringLiteral("Muñoz Pérez, Iñaki"));
        // The click makes the second relative, Luz, the current row, which is the one that Supr
        // removes. The stored row goes only with the saving.
        v.familia()->clicCelda(1, 2);
        v.familia()->pulsarTecla(Qt::Key_Delete);
        v.boton(3);
        // Only the last message is looked at, because those of the earlier attempts are still in
        // the list.
        QCOMPARE(a.textos().last(), QStringLiteral("Debe informar el Tipo de Documento del Empleado.")); // 0: sin tipo
        v.lista("cmbDocumento")->setCurrentIndex(0);
        v.boton(3);
        // By period, May comes first with the new name and June keeps the old one. The relative
        // removed in May is gone for June as well, since both read the same family.
        QCOMPARE(FilasDe("SELECT AyN FROM DDJJ_EMPLEADOS ORDER BY Periodo"),
                 (QStringList{QStringLiteral("Muñoz Pérez, Iñaki"), QStringLiteral("Muñoz, Iñaki")}));
        QCOMPARE(FilasDe("SELECT AyN FROM EMPLEADOS_FAMILIARES"), QStringList{QStringLiteral("Pérez, Ana")});
    }

    void sucursal() {
        Arnes a;
        // The identifiers come back in the order in which the branches were added: ids[0] is
        // Sarmiento and ids[1] is Mitre.
        const QVector<qint64> ids =
            EmpresaDePrueba().conSucursal("2", "Sarmiento", "0", "Funes").conSucursal("10", "Mitre", "100", "Rosario").grabar();
        entregar(declaracion());
        gCuit = Cuit;
        Ventana v(a);
        v.alta(cuil(44444444));
        // A branch is demanded here because the employer has some. In the tests without branches
        // the same entry is saved without one.
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{MsgSucursal});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(a.mostrados().last().titulo, QString());
        QCOMPARE(v.pestana(), 2);
        QCOMPARE(v.foco(), QStringLiteral("cmdSucursal"));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 0);
        // el buscador cerrado sin elegir no cambia nada; con la elección, el texto lleva el blanco
        a.alAbrirModal([](Formulario& f) { QCOMPARE(f.objectName(), QStringLiteral("BuscarSucursal")); });
        v.clic("cmdSucursal");
        QCOMPARE(v.campo("txtSucursal")->text(), QString());
        a.alAbrirModal([](Formulario& f) {
            auto* g = Arnes::buscar<Grilla>(&f, "vsGrilla");
            QCOMPARE(g->texto(2, 2), QStringLiteral("2"));
            // Clicking a row chooses it and closes the dialog. Column 2 holds the branch number,
            // so the check above makes sure that the right row is clicked.
            g->clicCelda(2, 2);
        });
        v.clic("cmdSucursal");
        // The street number "0" is not shown but leaves its blank, hence the two blanks before the
        // dash.
        QCOMPARE(v.campo("txtSucursal")->text(), QStringLiteral("2 - Sarmiento  - Funes"));
        // The branch search must not touch the company name that the window received.
        QCOMPARE(gRazonSocial, QStringLiteral("Peña O'Brien S.R.L."));
        a.alAbrirModal([](Formulario&) {});
        v.clic("cmdSucursal");
        QCOMPARE(v.campo("txtSucursal")->text(), QStringLiteral("2 - Sarmiento  - Funes"));
        a.limpiarMensajes();
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{});
        // What is stored is the identifier of the branch row, not the "2" that the user sees.
        QCOMPARE(cuenta("SELECT Sucursal FROM DDJJ_EMPLEADOS"), ids[0]);
        // mostrada desde la base, sin el blanco; una sucursal que ya no es del empleador se avisa
        v.flecha(0);
        QCOMPARE(v.campo("txtSucursal")->text(), QStringLiteral("2 - Sarmiento - Funes"));
        // The row is changed behind the window, so the arrow has to read it again from the
        // database.
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET Sucursal = ?", {ids[1]});
        v.flecha(0);
        QCOMPARE(v.campo("txtSucursal")->text(), QStringLiteral("10 - Mitre 100 - Rosario"));
        // Moves the branch to another employer, leaving the employee with an identifier that no
        // longer belongs to this CUIT.
        gConexion.ejecutar("UPDATE EMPRESAS_SUCURSALES SET CUIT = '20-12345678-6' WHERE ID = ?", {ids[1]});
        v.flecha(0);
        QCOMPARE(a.textos(), QStringList{"ERROR - SUCURSAL INEXISTENTE!!!"});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(v.campo("txtSucursal")->text(), QString());
        // Showing the employee only warns; the stored identifier is not changed by looking at it.
        QCOMPARE(cuenta("SELECT Sucursal FROM DDJJ_EMPLEADOS"), ids[1]);
    }

    // A row counts as blank when relation, name and birth date are empty and the document is empty
    // or 0; type and sex alone do not matter. Blank rows are skipped, while a row that is only
    // partly filled stops the saving.
    void filasDeFamiliares_data() {
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<QStringList>("grabadas"); // Familiar|AyN|TipoDoc|NroDoc|Sexo|Nacio
        QTest::newRow("sin filas") << QList<QStringList>{} << true << QStringList{};
        QTest::newRow("en blanco: sólo tipo y sexo")
            << QList<QStringList>{{"", "L.E.", "", "", "Masc.", ""}} << true << QStringList{};
        QTest::newRow("en blanco: documento 0") << QList<QStringList>{{"", "", "0", "", "", ""}} << true << QStringList{};
        QTest::newRow("sólo el documento") << QList<QStringList>{{"", "", "123", "", "", ""}} << false << QStringList{};
        QTest::newRow("sin fecha")
            << QList<QStringList>{{"Hijo/a", "D.N.I.", "1", "Ana", "Fem.", ""}} << false << QStringList{};
        QTest::newRow("sin sexo")
            << QList<QStringList>{{"Hijo/a", "D.N.I.", "1", "Ana", "", "01/01/2000"}} << false << QStringList{};
        // The document number is the one cell that may be missing in a complete row, and it is
        // stored as 0. The codes are 1 for Cónyuge, 2 for L.E. and 1 for Masc.
        QTest::newRow("completa sin documento: 0")
            << QList<QStringList>{{"Cónyuge", "L.E.", "", "Ana", "Masc.", "01/02/1960"}} << true
            << QStringList{QStringLiteral("1|Ana|2|0|1|1960-02-01")};
        // The blank row comes first, so the saving has to pass over it and not stop there. The
        // short date 3/4/10 is the 3rd of April 2010.
        QTest::newRow("una completa y una en blanco")
            << QList<QStringList>{{"", "D.N.I.", "", "", "", ""}, {"Hijo/a", "D.N.I.", "7", "Luz", "Fem.", "3/4/10"}}
            << true << QStringList{QStringLiteral("2|Luz|1|7|0|2010-04-03")};
    }
    void filasDeFamiliares() {
        QFETCH(QList<QStringList>, filas);
        QFETCH(bool, acepta);
        QFETCH(QStringList, grabadas);
        Arnes a;
        // el CUIL tenía un familiar: la grilla lo trae y aquí se lo quita
        const QString c = cuil(55555555);
        // The old relative hangs from the same CUIL in another sequence, so it is loaded as soon
        // as the CUIL is entered.
        EmpleadoDePrueba{declaracion(1), c, "Antes"}.conFamiliar(3, "Viejo", 1, 1, 1, QDate(1930, 1, 1)).grabar();
        entregar(declaracion());
        Ventana v(a);
        v.alta(c);
        QCOMPARE(v.familia()->MaxRows(), 2);
        v.familia()->clicCelda(1, 1);
        // Removes the relative from the grid only. In the accepted rows the saving makes that
        // final; in the refused ones the stored relative must still be there.
        v.familia()->pulsarTecla(Qt::Key_Delete);
        QCOMPARE(v.familia()->MaxRows(), 1);
        for (int i = 0; i < filas.size(); ++i) v.familiar(i + 1, filas[i]);
        // Leaves the relatives tab, so that being on it after the refusal is the work of the
        // window.
        v.pestanas()->setCurrentIndex(0);
        v.boton(3);
        const char* sql = "SELECT Familiar, AyN, TipoDoc, NroDoc, Sexo, Nacio FROM EMPLEADOS_FAMILIARES";
        if (acepta) {
            QCOMPARE(a.textos(), QStringList{});
            QCOMPARE(FilasDe(sql), grabadas);
            return;
        }
        QCOMPARE(a.textos(), QStringList{MsgFamilia});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(v.pestana(), 1);
        QVERIFY(v.editando());
        // nada de la grabación quedó: ni el empleado ni el borrado de la familia
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Secuencia = 0"), 0);
        QCOMPARE(FilasDe(sql), QStringList{"3|Viejo|1|1|1|1930-01-01"});
    }

    void teclasYColoresDeLaGrilla() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.boton(0);
        Grilla* g = v.familia();
        // Abajo en la última fila sin "Familiar" no agrega; con él, sí
        QVERIFY(g->editarCelda(4, 1, "Ana"));
        g->pulsarTecla(Qt::Key_Down);
        QCOMPARE(g->MaxRows(), 1);
        QVERIFY(g->editarCelda(1, 1, QStringLiteral("Cónyuge")));
        // Insert adds a row just as Down does, now that the relation is filled.
        g->pulsarTecla(Qt::Key_Insert);
        QCOMPARE(g->MaxRows(), 2);
        g->clicCelda(4, 2);
        QCOMPARE(g->colorFila(1), Grilla::Blanco);
        // Yellow marks the row of the current cell. Moving within the row keeps it, and changing
        // rows turns the old one white again.
        QCOMPARE(g->colorFila(2), Grilla::Amarillo);
        g->clicCelda(3, 2);
        QCOMPARE(g->colorFila(2), Grilla::Amarillo);
        g->clicCelda(4, 1);
        QCOMPARE(g->colorFila(2), Grilla::Blanco);
        // Supr borra la fila actual; sin filas queda una vacía
        g->pulsarTecla(Qt::Key_Delete);
        QCOMPARE(g->MaxRows(), 1);
        QCOMPARE(g->texto(4, 1), QString());
        g->pulsarTecla(Qt::Key_Delete);
        QCOMPARE(g->MaxRows(), 1);
        // las listas de la grilla
        QVERIFY(g->itemsLista(1).contains(QStringLiteral("Hijo/a")));
        QVERIFY(g->itemsLista(2).contains(QStringLiteral("D.N.I.")));
        QCOMPARE(g->itemsLista(5), (QStringList{"Fem.", "Masc."}));
        QVERIFY(!g->editarCelda(3, 1, "123456789"));
        // One day before 1900 is refused, as is the nine-digit document above; editarCelda tells
        // this by returning false.
        QVERIFY(!g->editarCelda(6, 1, "31/12/1899"));
    }

    void nulosSeGrabanNulosYSeMuestranVacios() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.alta(cuil(66666666));
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{});
        Registros r = gConexion.consultar("SELECT * FROM DDJJ_EMPLEADOS");
        // A list without a choice and an empty date are stored as Null, so "not informed" stays
        // different from code 0, which for sex means Fem.
        for (const char* nulo : {"Sexo", "Provincia", "EstCivil", "Categoria", "Nacio", "Ingreso", "Egreso"})
            QVERIFY2(r.esNulo(nulo), nulo);
        // Numbers and amounts never typed are stored with a value, not as Null.
        for (const char* dado : {"TipoDoc", "NroDoc", "Numero", "Imponible", "Acuerdo", "Sucursal"})
            QVERIFY2(!r.esNulo(dado), dado);
        QCOMPARE(r.entero("Numero"), 0);
        // y así se ven de vuelta
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET Calle = NULL, Acuerdo2 = 50000");
        v.flecha(3);
        for (int i = 0; i < 3; ++i) QCOMPARE(v.fecha(i)->texto(), Mascaras::FechaVacia);
        for (const char* l : {"cmbSexo", "cmbProvincia", "cmbEstadoCivil", "cmbCategoria"})
            QCOMPARE(v.lista(l)->currentIndex(), -1);
        QCOMPARE(v.lista("cmbDocumento")->currentText(), QStringLiteral("D.N.I."));
        QCOMPARE(v.campo("txtCalle")->text(), QString());
        QCOMPARE(v.campo("txtNumero")->text(), QStringLiteral("0"));
        // Acuerdo2 se suma a la vista y se pasa a Acuerdo al grabar
        QCOMPARE(v.importe(2)->text(), QStringLiteral("5,00"));
        QCOMPARE(v.total(), QStringLiteral("5,00"));
        v.boton(1);
        v.boton(3);
        // Saving moves the 5,00 to Acuerdo and sets Acuerdo2 to 0. If it stayed in both, the next
        // display would add it twice and show 10,00.
        QCOMPARE(valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS").toLongLong(), 50000);
        QCOMPARE(valor("SELECT Acuerdo2 FROM DDJJ_EMPLEADOS").toLongLong(), 0);
        QCOMPARE(valor("SELECT Sueldo FROM DDJJ_EMPLEADOS").toLongLong(), 50000);
        // The second saving starts from a list without a choice and must not turn the Null into 0.
        QVERIFY(valor("SELECT Sexo FROM DDJJ_EMPLEADOS").isNull());
    }

    void codigosSinFilaEnSuTablaSeConservan() {
        // Una importación escribe códigos sin controlarlos: se muestran sin elección (o con el nombre
        // vacío) y la grabación los conserva, no los pierde ni los vuelve Null.
        Arnes a;
        const DeclaracionDePrueba d = declaracion();
        const QString c = cuil(77777777);
        // Relation 9 and document type 9 have no row in their tables; the second relative has
        // valid codes and serves as a comparison.
        EmpleadoDePrueba{d, c, "Importado"}
            .conFamiliar(9, QStringLiteral("Sin parentesco"), 9, 11, 0, QDate(1990, 1, 1))
            .conFamiliar(1, QStringLiteral("Con todo"), 1, 12, 1, QDate(1960, 1, 1))
            .grabar();
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET TipoDoc = 9, NroDoc = 5, Provincia = 99, EstCivil = 9, "
                           "Categoria = 77, Sexo = 1");
        entregar(d);
        Ventana v(a);
        for (const char* l : {"cmbDocumento", "cmbProvincia", "cmbEstadoCivil", "cmbCategoria"})
            QCOMPARE(v.lista(l)->currentIndex(), -1);
        // Only viewing, the grid has no blank row at the end. The relation without a name sorts as
        // an empty text and comes first.
        QCOMPARE(v.familia()->MaxRows(), 2);
        QCOMPARE(v.filaFamilia(1), (QStringList{"", "", "11", QStringLiteral("Sin parentesco"), "Fem.", "01/01/1990"}));
        QCOMPARE(v.filaFamilia(2).at(0), QStringLiteral("Cónyuge"));
        v.boton(1);
        v.campo("txtCalle")->setText("Nueva");
        v.boton(3);
        QCOMPARE(a.textos(), QStringList{});
        // Only the street was changed, so the four codes must come back as they were, although
        // their lists showed no choice.
        QCOMPARE(FilasDe("SELECT TipoDoc, Provincia, EstCivil, Categoria, Calle FROM DDJJ_EMPLEADOS"),
                 QStringList{"9|99|9|77|Nueva"});
        QCOMPARE(FilasDe("SELECT Familiar, TipoDoc, AyN FROM EMPLEADOS_FAMILIARES ORDER BY AyN"),
                 (QStringList{"1|1|Con todo", "9|9|Sin parentesco"}));
        // elegir otro elemento sí lo cambia
        v.boton(1);
        v.lista("cmbProvincia")->setCurrentIndex(v.lista("cmbProvincia")->findText(QStringLiteral("Chaco")));
        // Row 1 is still the relative without a known relation, and this gives it the code 2.
        QVERIFY(v.familia()->editarCelda(1, 1, "Hijo/a"));
        v.boton(3);
        QCOMPARE(valor("SELECT Provincia FROM DDJJ_EMPLEADOS").toInt(), 16);
        QCOMPARE(cuenta("SELECT Familiar FROM EMPLEADOS_FAMILIARES WHERE AyN = 'Sin parentesco'"), 2);
    }

    void navegacionEnLosDosExtremos() {
        Arnes a;
        const DeclaracionDePrueba d = declaracion();
        entregar(d);
        {
            // sin empleados: el formulario vacío
            Ventana v(a);
            QCOMPARE(v.cuilCampo()->texto(), Mascaras::CuitVacio);
            QCOMPARE(v.horas()->currentText(), QStringLiteral("200"));
            QVERIFY(v.casilla(1)->isChecked() && v.casilla(2)->isChecked());
            QCOMPARE(v.familia()->MaxRows(), 0);
            QVERIFY(!v.editando());
            // With no employees, both "previous" and "next" only give the notice for their own
            // end.
            v.flecha(1);
            v.flecha(2);
            QCOMPARE(a.textos(), (QStringList{"Se encuentra posicionado en el Primer Registro.",
                                              "Se encuentra posicionado en el Ultimo Registro."}));
            a.limpiarMensajes();
            // Modifying and deleting do nothing on an empty form: no question appears and editing
            // does not start.
            v.boton(1);
            v.boton(2);
            QVERIFY(a.mostrados().isEmpty());
            QVERIFY(!v.editando());
        }
        const QString c1 = cuil(10000001), c2 = cuil(20000002), c3 = cuil(30000003);
        // Stored out of order on purpose, so that the order seen later comes from the CUIL and not
        // from the insertion.
        for (const QString& c : {c2, c3, c1}) EmpleadoDePrueba{d, c, c}.grabar();
        // This CUIL falls between the first and the second. The arrow going straight from c1 to c2
        // proves that the other sequence is left out.
        EmpleadoDePrueba{declaracion(1), cuil(15000000), "De otra secuencia"}.grabar();
        Ventana v(a);
        // The window opens on the first employee without any arrow being pressed.
        QCOMPARE(v.cuilCampo()->texto(), c1);
        QCOMPARE(v.cuilCampo(2)->texto(), c1);
        QCOMPARE(v.campo("txtAyN_1")->text(), c1);
        v.flecha(1);
        QCOMPARE(a.textos(), QStringList{"Se encuentra posicionado en el Primer Registro."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QCOMPARE(v.cuilCampo()->texto(), c1);
        v.flecha(2);
        QCOMPARE(v.cuilCampo()->texto(), c2);
        v.flecha(2);
        QCOMPARE(v.cuilCampo()->texto(), c3);
        a.limpiarMensajes();
        v.flecha(2);
        QCOMPARE(a.textos(), QStringList{"Se encuentra posicionado en el Ultimo Registro."});
        QCOMPARE(v.cuilCampo()->texto(), c3);
        v.flecha(0);
        QCOMPARE(v.cuilCampo()->texto(), c1);
        // Jumps from the first to the last, so the step back that follows has to land on the
        // middle one.
        v.flecha(3);
        QCOMPARE(v.cuilCampo()->texto(), c3);
        v.flecha(1);
        QCOMPARE(v.cuilCampo()->texto(), c2);
        // la pestaña a la vista no cambia con la navegación
        v.pestanas()->setCurrentIndex(2);
        v.flecha(0);
        QCOMPARE(v.pestana(), 2);
    }

    void eliminarDejaLaFamilia() {
        Arnes a;
        const DeclaracionDePrueba d = declaracion();
        const QString c = cuil(88888888);
        EmpleadoDePrueba{d, c, "Baja"}.conFamiliar(2, "Hija", 1, 3, 0, QDate(2001, 1, 1)).grabar();
        EmpleadoDePrueba{d, cuil(99999990), "Queda"}.grabar();
        entregar(d);
        Ventana v(a);
        QCOMPARE(v.cuilCampo()->texto(), c);
        // With "No" both employees must remain; the question appears again on the next attempt, so
        // it is in the final list twice.
        a.responder(MsgEliminar, Respuesta::No);
        v.boton(2);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 2);
        a.responder(MsgEliminar, Respuesta::Si);
        v.boton(2);
        QCOMPARE(a.textos(), (QStringList{MsgEliminar, MsgEliminar,
                                          "EL EMPLEADO HA SIDO ELIMINADO DE LA ACTUAL DECLARACION JURADA."}));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuil = ?", {c}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 1);
        // The relatives stay because other declarations with the same CUIL use them.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPLEADOS_FAMILIARES WHERE CUIL = ?", {c}), 1);
        // After a deletion the form is left empty, without moving on to the employee who remains.
        QCOMPARE(v.cuilCampo()->texto(), Mascaras::CuitVacio);
        QCOMPARE(v.familia()->MaxRows(), 0);
        QVERIFY(!v.editando());
    }

    void cancelarVuelveAlFormularioVacio() {
        Arnes a;
        const DeclaracionDePrueba d = declaracion();
        EmpleadoDePrueba{d, cuil(12121212), "Uno"}.grabar();
        entregar(d);
        Ventana v(a);
        v.boton(1);
        v.campo("txtAyN_0")->setText("Cambio");
        // Answering "No" keeps the editing open with what was typed.
        a.responder(MsgCancelar, Respuesta::No);
        v.boton(4);
        QVERIFY(v.editando());
        a.responder(MsgCancelar, Respuesta::Si);
        v.boton(4);
        QVERIFY(!v.editando());
        QCOMPARE(v.w->caption(), Titulo);
        // Cancelling empties the form and does not go back to the employee being modified, whose
        // stored name is untouched.
        QCOMPARE(v.cuilCampo()->texto(), Mascaras::CuitVacio);
        QCOMPARE(v.campo("txtAyN_0")->text(), QString());
        QCOMPARE(valor("SELECT AyN FROM DDJJ_EMPLEADOS").toString(), QStringLiteral("Uno"));
        // después de Agregar también
        v.boton(0);
        a.responder(MsgCancelar, Respuesta::Si);
        v.boton(4);
        QCOMPARE(v.w->caption(), Titulo);
    }

    void conElTecladoSolo() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        // Alt + la letra pulsa el botón
        a.tecla(v.w.get(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(v.editando());
        QCOMPARE(v.foco(), QStringLiteral("MaskCuil_0"));
        a.escribir(v.cuilCampo(), cuil(13131313));
        // Enter recorre la pestaña en el orden de los campos
        const QStringList orden{"MaskCuil_0", "txtAyN_0",   "cmbDocumento", "txtDocumento", "cmbSexo",
                                "MaskFecha_0", "txtCalle",  "txtNumero",    "txtPiso",      "txtDepto",
                                "txtLocalidad", "txtCodPos", "cmbProvincia", "txtTelefono", "cmbEstadoCivil"};
        // The focus is checked before each Enter, so a failure points to the field where the order
        // breaks. The last Enter leaves the marital status and changes the tab.
        for (int i = 0; i < orden.size(); ++i) {
            QCOMPARE(v.foco(), orden[i]);
            QCOMPARE(v.pestana(), 0);
            a.enter();
        }
        // al dejar el estado civil la carga sigue en la grilla de familiares
        QCOMPARE(v.pestana(), 1);
        // The active control may be the grid itself or the cell editor inside it, so both are
        // accepted.
        QVERIFY(v.familia()->isAncestorOf(v.w->ActiveControl()) || v.w->ActiveControl() == v.familia());
        for (int i = 0; i < 3; ++i) a.tecla(Qt::Key_Right); // a "Apellido y Nombre"
        // Types into whichever control has the focus, which also checks that the cell can be
        // filled without the mouse.
        a.escribir(Arnes::foco(), "Pablo");
        a.enter(); // Enter confirma la celda y el foco sigue en la grilla
        QVERIFY(v.familia()->isAncestorOf(v.w->ActiveControl()));
        // Tab deja la grilla y sigue en la pestaña de la declaración
        a.tab();
        QCOMPARE(v.pestana(), 2);
        QCOMPARE(v.foco(), QStringLiteral("MaskFecha_1"));
        // The contribution fields are missing from this route because they are calculated and not
        // typed.
        const QStringList orden2{"MaskFecha_1",   "cmbCategoria",  "cmbQHoras",     "MaskFecha_2",  "cmdSucursal",
                                 "txtImporte_1",  "txtImporte_2",  "chkAfiliado_1", "chkAfiliado_2", "cmdEmpleado_3"};
        for (int i = 0; i < orden2.size(); ++i) {
            QCOMPARE(v.foco(), orden2[i]);
            if (orden2[i] == "cmdSucursal" || orden2[i] == "cmdEmpleado_3")
                a.tab(); // Enter sobre el botón lo pulsaría
            else
                a.enter();
        }
        // Mayús+Tab desde la fecha de ingreso vuelve a la grilla, y de ella al estado civil
        a.enfocar(v.fecha(1));
        a.tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(v.pestana(), 1);
        a.tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(v.pestana(), 0);
        QCOMPARE(v.foco(), QStringLiteral("cmbEstadoCivil"));
        // volver a un campo de la misma pestaña no la cambia
        a.tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(v.pestana(), 0);
        QCOMPARE(v.foco(), QStringLiteral("txtTelefono"));
        // un clic que deja el estado civil no cambia de pestaña
        a.enfocar(v.lista("cmbEstadoCivil"));
        a.responder(MsgCancelar, Respuesta::No);
        // The button takes the focus from the last field of the tab, just as Enter would. The
        // relatives tab must not open, so the jump depends on how the field is left and not only
        // on leaving it.
        v.boton(4);
        QCOMPARE(v.pestana(), 0);
        // elegir otra pestaña con el foco en la grilla muestra ésa, no la que sigue a la grilla
        v.pestanas()->setCurrentIndex(1);
        a.enfocar(v.familia());
        // Leaving the grid normally leads to tab 2, but here the change of tab is what takes the
        // focus away, and the chosen tab must win.
        v.pestanas()->setCurrentIndex(0);
        QCOMPARE(v.pestana(), 0);
        QCOMPARE(v.familia()->texto(4, 1), QStringLiteral("Pablo"));
    }

    void camposDeDigitosConEntradasRarasYPegado() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        v.boton(0);
        for (const char* nombre : {"txtDocumento", "txtNumero"}) {
            // The texts are typed one after another without clearing, so a single character that
            // got through would show at the end.
            for (const QString& raro : EntradasRaras()) a.escribir(v.campo(nombre), raro);
            QCOMPARE(v.campo(nombre)->text(), QString());
        }
        for (const QString& raro : EntradasRaras()) a.escribir(v.cuilCampo(), raro);
        QCOMPARE(v.cuilCampo()->texto(), Mascaras::CuitVacio);
        v.pestanas()->setCurrentIndex(2);
        // The "x" is dropped between the digits. The odd texts that follow must leave the 15 as it
        // is.
        v.escribirHoras(QStringLiteral("1x5"));
        for (const QString& raro : EntradasRaras()) a.escribir(v.horas()->lineEdit(), raro);
        QCOMPARE(v.horas()->currentText(), QStringLiteral("15"));
        // lo pegado pasa por los mismos filtros
        QGuiApplication::clipboard()->setText(QStringLiteral("12.3a4"));
        a.enfocar(v.importe(1));
        a.tecla(Qt::Key_V, Qt::ControlModifier);
        // Pasting "12.3a4" behaves like typing it: the point becomes a comma and the letter is
        // dropped.
        QCOMPARE(v.importe(1)->text(), QStringLiteral("12,34"));
        QGuiApplication::clipboard()->setText(QStringLiteral("20-1234"));
        v.pestanas()->setCurrentIndex(0);
        a.enfocar(v.campo("txtDocumento"));
        a.tecla(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v.campo("txtDocumento")->text(), QStringLiteral("201234"));
        // los largos de la tabla de controles
        const QList<QPair<const char*, int>> largos{{"txtAyN_0", 40}, {"txtDocumento", 8}, {"txtCalle", 40},
                                                    {"txtNumero", 5},  {"txtPiso", 3},      {"txtDepto", 3},
                                                    {"txtLocalidad", 30}, {"txtCodPos", 8}, {"txtTelefono", 20},
                                                    {"txtImporte_1", 10}, {"txtImporte_2", 10}};
        for (const auto& [nombre, largo] : largos) QCOMPARE(Eventos::largoMaximo(v.campo(nombre)), largo);
    }

    void buscarEmpleado() {
        Arnes a;
        const DeclaracionDePrueba d = declaracion();
        const QString c1 = cuil(30000001), c2 = cuil(20000001), c3 = cuil(10000009), c4 = cuil(40000004);
        auto empleado = [&](const QString& c, const QString& n, const char* art101a) {
            EmpleadoDePrueba e{d, c, n};
            e.art101a = *Moneda::desdeTexto(QString::fromLatin1(art101a));
            e.grabar();
            // la afiliación del buscador es la del aporte, no la marca
            gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET Afiliado = 1 WHERE Cuil = ?", {c});
        };
        empleado(c1, QStringLiteral("Zárate, Pedro"), "10");
        empleado(c2, QStringLiteral("álvarez PEÑA, Ana"), "0");
        empleado(c3, QStringLiteral("Peralta, Luis"), "5");
        empleado(c4, QStringLiteral("Núñez, Inés"), "0");
        EmpleadoDePrueba{declaracion(1), cuil(50000005), "Otra secuencia"}.grabar();
        entregar(d);
        Ventana v(a);
        // Row 0 is the heading, so the reading starts at 1; an empty grid gives an empty list.
        auto columna = [](Formulario& f, int col) {
            auto* g = Arnes::buscar<Grilla>(&f, "vsGrilla");
            QStringList l;
            for (int r = 1; r <= g->MaxRows(); ++r) l << g->texto(col, r);
            return l;
        };
        // All of this runs while the click on button 5, further down, is still waiting for the
        // dialog to close. It is registered first and works on the locals of the test by
        // reference.
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(f.caption(), QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Empleados"));
            auto* nombre = Arnes::buscar<QLineEdit>(&f, "txtNombre");
            auto* mascara = Arnes::buscar<MaskEdBox>(&f, "MaskCuil");
            auto opcion = [&](int i) { return Arnes::buscar<QRadioButton>(&f, QStringLiteral("optAfiliado_%1").arg(i)); };
            QVERIFY(opcion(0)->isChecked());
            // todos, por nombre en castellano (la á con la a, la Ñ después de la N)
            QCOMPARE(columna(f, 2), (QStringList{QStringLiteral("álvarez PEÑA, Ana"), QStringLiteral("Núñez, Inés"),
                                                 QStringLiteral("Peralta, Luis"), QStringLiteral("Zárate, Pedro")}));
            QCOMPARE(columna(f, 3), (QStringList{"0", "0", "1", "1"}));
            // con nombre: los que lo contienen, por CUIL
            a.escribir(nombre, "pe");
            // The text is found anywhere and in either case: Peralta, PEÑA and Pedro. The order
            // changes from name to CUIL, from 10000009 to 30000001.
            QCOMPARE(columna(f, 1), (QStringList{c3, c2, c1}));
            // Option 1 leaves those with an Art. 101 amount, option 2 those with 0, and option 0
            // removes the filter.
            a.clic(opcion(1));
            QCOMPARE(columna(f, 1), (QStringList{c3, c1}));
            a.clic(opcion(2));
            QCOMPARE(columna(f, 1), QStringList{c2});
            a.clic(opcion(0));
            a.tecla(nombre, Qt::Key_Backspace);
            a.tecla(nombre, Qt::Key_Backspace);
            // Once the name is empty again, the list goes back to the order by name.
            QCOMPARE(columna(f, 1), (QStringList{c2, c4, c3, c1}));
            // el CUIL al dejar el campo; uno que no está vacía la grilla
            a.escribir(mascara, c4);
            a.enter();
            QCOMPARE(columna(f, 2), QStringList{QStringLiteral("Núñez, Inés")});
            a.enfocar(mascara);
            // This CUIL exists, but in sequence 1, so the search must not find it.
            mascara->setTexto(cuil(50000005));
            a.enfocar(nombre);
            QVERIFY(columna(f, 1).isEmpty());
            mascara->setTexto(QString());
            // The CUIL was cleared without having the focus, so the field is entered and left to
            // set off the search again.
            a.enfocar(mascara);
            a.enfocar(nombre);
            QCOMPARE(columna(f, 1).size(), 4);
            // entradas raras en el nombre: lo que pide el texto, como un Like
            for (const QString& raro : EntradasRaras()) {
                nombre->clear();
                a.escribir(nombre, raro);
                // The name takes at most 30 characters, so the expected rows below are asked for
                // with what stayed in the field and not with the original text.
                QCOMPARE(nombre->text(), raro.left(30));
                QStringList esperados;
                // The expected list comes from the same LIKE on the stored rows, so wildcard
                // characters inside a text count as wildcards on both sides.
                for (const auto& fila : gConexion
                                            .consultar("SELECT Cuil FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? "
                                                       "AND Secuencia = 0 AND AyN LIKE ? ORDER BY Cuil",
                                                       {Cuit, "2008-05-01", u'%' + nombre->text() + u'%'})
                                            .filas())
                    esperados << fila[0].toString();
                QCOMPARE(columna(f, 1), esperados);
            }
            for (const QString& raro : EntradasRaras()) a.escribir(mascara, raro);
            QCOMPARE(mascara->texto(), Mascaras::CuitVacio);
            nombre->clear();
            a.escribir(nombre, "pedro");
            // el encabezado no elige
            auto* g = Arnes::buscar<Grilla>(&f, "vsGrilla");
            g->clicCelda(1, 0);
            QVERIFY(f.isVisible());
            // Only "Zárate, Pedro" contains the text, so row 1 is c1, and choosing it closes the
            // dialog.
            g->clicCelda(2, 1);
            QVERIFY(!f.isVisible());
        });
        v.boton(5);
        // If the dialog had not opened, none of the checks inside it would have run and the test
        // could pass for nothing; no pending action means that it did.
        QCOMPARE(a.modalesPendientes(), 0);
        QCOMPARE(gCuilBuscado, c1);
        QCOMPARE(v.cuilCampo()->texto(), c1);
        QCOMPARE(v.campo("txtAyN_0")->text(), QStringLiteral("Zárate, Pedro"));
        // cerrado sin elegir: nada cambia
        a.alAbrirModal([](Formulario&) {});
        v.boton(5);
        // Opening the search again forgets the earlier choice, and an empty CUIL tells the window
        // to leave the employee as shown.
        QCOMPARE(gCuilBuscado, QString());
        QCOMPARE(v.cuilCampo()->texto(), c1);
        // elegido un CUIL que ya no está en la declaración: el formulario vacío
        a.alAbrirModal([&](Formulario& f) {
            // Deletes the employee after the grid has been filled, so row 1, the first by name,
            // offers a CUIL that no longer exists.
            gConexion.ejecutar("DELETE FROM DDJJ_EMPLEADOS WHERE Cuil = ?", {c2});
            Arnes::buscar<Grilla>(&f, "vsGrilla")->clicCelda(1, 1);
        });
        v.boton(5);
        QCOMPARE(gCuilBuscado, c2);
        // The searched CUIL is kept although it was not found; only the form is emptied.
        QCOMPARE(v.cuilCampo()->texto(), Mascaras::CuitVacio);
    }

    void entraEnLaPantallaDe1366() {
        Arnes a;
        entregar(declaracion());
        Ventana v(a);
        // 768 - 28 - 32 leaves 708 pixels of height. The comparison uses the frame geometry, so
        // the window borders count too.
        const QSize libre(1366, 768 - 28 - 32); // barra de título y panel del escritorio
        QVERIFY2(v.w->frameGeometry().width() <= libre.width() && v.w->frameGeometry().height() <= libre.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(v.w->frameGeometry().width()).arg(v.w->frameGeometry().height())));
        // Fitting on the screen must not be achieved by squeezing the grid: at least six relatives
        // have to be visible.
        QVERIFY(v.familia()->height() >= v.familia()->altoSugeridoPx(6));
        BuscarEmpleado b;
        a.abrir(b);
        QVERIFY(b.frameGeometry().width() <= libre.width() && b.frameGeometry().height() <= libre.height());
    }
};

// Real widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(PruebaVentanaEmpleados)
#include "PruebaVentanaEmpleados.moc"
