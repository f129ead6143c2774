// Ventana de declaraciones juradas manejada como un usuario: carga, elección de la empresa y de
// la declaración, resumen, alta con su secuencia, baja, modos, teclado y cierre.

#include "Datos.h"
#include "ui/Arnes.h"

#include "app/MDIMenuPpal.h"
#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "declarations/DDJJ.h"
#include "platform/Grilla.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <tuple>

namespace {

// These texts are compared whole, with QCOMPARE, and some are also handed to responder() as the
// question to answer. The double blanks and the spelling must therefore match what the window
// shows, character for character.
const QString Titulo = QStringLiteral("T.A.V.R.O. Corvela - Declaraciones Juradas");
// EmpresaDePrueba() without arguments records a company with this CUIT: the tests that use it
// expect CuitA in the mask. If that default changes, this constant must change with it.
const QString CuitA = QStringLiteral("30-71234567-1");
const QString CuitB = QStringLiteral("20-12345678-6");
const QString MsgCuit = QStringLiteral(
    "Verifique los datos de la Empresa.  El Nro. de CUIT no se encuentra en la Base de Empresas.");
const QString MsgEmpresa = QStringLiteral("Debe seleccionar primero la Empresa correspondiente.");
const QString MsgEliminar1 =
    QStringLiteral("Esta seguro de desea ELIMINAR la Declaración Jurada Seleccionada?");
const QString MsgEliminar2 = QStringLiteral(
    "Se Eliminaran todos los datos relacionados con la Declaración Jurada Actual.  Es Correcto?");
const QString MsgEliminada = QStringLiteral("La Declaración Jurada ha sido Eliminada.");
const QString MsgSalir = QStringLiteral("Esta seguro de desea Salir del Actual Formulario?");
// An empty mask still shows its places and hyphens (2, 8 and 1 digits), so a test for "no CUIT"
// compares with this text and not with an empty string.
const QString Vacio = QStringLiteral("__-________-_");

// The values in p take the place of the "?" marks in order. toInt() gives 0 for a NULL too, so
// max() over no rows reads the same as a real 0.
int cuenta(const QString& sql, const QVariantList& p = {}) {
    return gConexion.valor(sql, p).toInt();
}

// A period is stored as the first day of its month: 2008 and 5 become 2008-05-01, the form the
// queries below look for.
void declaracion(const QString& cuit, int anio, int mes, int secuencia = 0) {
    DeclaracionDePrueba{cuit, QDate(anio, mes, 1), secuencia}.grabar();
}

// texto must be an amount that desdeTexto() accepts, because the result is dereferenced at once.
// The data uses a dot for thousands and a comma for cents, as in "1.234,56".
Moneda pesos(const char* texto) {
    return *Moneda::desdeTexto(QString::fromLatin1(texto));
}

// Drives the window through its own controls and reads the results back from them, so the tests
// compare what a user would see. The actions only type, click and queue answers; they do not check
// the outcome, which is left to the calling test.
struct Ventana : VentanaDePrueba<DDJJ> {
    using VentanaDePrueba::VentanaDePrueba;

    QComboBox* lista() const { return c<QComboBox>("cmbEmpresa"); }
    MaskEdBox* cuit() const { return mascara("MaskCuit"); }
    Grilla* ddjj() const { return grilla("vsDDJJ"); }
    QString texto(const char* nombre) const { return campo(nombre)->text(); }
    // The mode is deduced from one button: "Nueva DDJJ" is disabled during entry.
    // modosDeConsultaEIngreso checks that the other controls change along with it.
    bool enIngreso() const { return !boton("cmdNueva")->isEnabled(); }
    // "2008/05-1" por fila
    QStringList filas() const {
        QStringList f;
        // Rows count from 1 because row 0 is the heading. The period column pads the month with a
        // zero, so row texts read "2008/05-1" while seleccion() reads "2008/5-1" for the same
        // declaration.
        for (int i = 1; i <= ddjj()->MaxRows(); ++i)
            f << ddjj()->texto(1, i) + u'-' + ddjj()->texto(2, i);
        return f;
    }
    // Returns the row numbers and not just whether something is painted, so a row left yellow
    // after the choice moves shows up: {1, 2} would fail against {1}.
    QList<int> amarillas() const {
        QList<int> f;
        for (int i = 1; i <= ddjj()->MaxRows(); ++i)
            if (ddjj()->colorFila(i) == Grilla::Amarillo) f << i;
        return f;
    }
    // Joins the three boxes as they are, without padding. Nothing chosen gives "/-"; an entry not
    // yet saved has no sequence, as in "2009/1-"; and a month typed as "05" stays "05" after
    // saving.
    QString seleccion() const {
        return texto("txtAnio") + u'/' + texto("txtMes") + u'-' + texto("txtSecuencia");
    }
    QString titulo() const { return c<QGroupBox>("fraPeriodo")->title(); }
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false for a
    // shown label whose tab page is not the current one, and the checks would then depend on the
    // open tab.
    bool visible(const char* etiqueta) const { return !c<QLabel>(etiqueta)->isHidden(); }
    // las cajas del resumen: txtImporte_0..5 y después txtCantidad_0..3
    QStringList resumen() const {
        QStringList r;
        // The ten strings must keep this order, since the expected lists are written in it.
        // qPrintable() points into a temporary that lasts until the end of the statement, long
        // enough for texto(), which uses the name during the call.
        for (int i = 0; i < 6; ++i)
            r << texto(qPrintable(QStringLiteral("txtImporte_%1").arg(i)));
        for (int i = 0; i < 4; ++i)
            r << texto(qPrintable(QStringLiteral("txtCantidad_%1").arg(i)));
        return r;
    }

    // indice counts from 0 in the order shown by the list. The focus moves first, so the control
    // that had it is left as it would be with the mouse. Setting the index that is already current
    // emits no change signal, so a test must pick a different entry to see an effect.
    void elegirEmpresa(int indice) {
        a.enfocar(lista());
        lista()->setCurrentIndex(indice);
    }
    // texto holds digits alone; the mask supplies the hyphens, so "20123456786" reads back as
    // "20-12345678-6". The old text is selected so that typing replaces it, and the Tab is what
    // makes the window look the company up, because that happens on leaving the field.
    void escribirCuit(const QString& texto) {
        SeleccionarTodo(cuit());
        a.escribir(cuit(), texto);
        a.tab();
    }
    // En el ingreso: el período tecleado en lugar del que estaba.
    void teclearPeriodo(const QString& anio, const QString& mes) {
        // Each field is cleared first because "Nueva DDJJ" may have proposed a period. An empty
        // value leaves its field blank, which the cases with a missing year or month rely on.
        for (auto [nombre, valor] : {std::pair{"txtAnio", anio}, std::pair{"txtMes", mes}}) {
            campo(nombre)->clear();
            a.escribir(campo(nombre), valor);
        }
    }
    // Nueva declaración con el período tecleado, y "Grabar".
    void nueva(const QString& anio, const QString& mes) {
        // Saving may be refused, and this method does not say so: the caller finds out with
        // enIngreso(), which stays true after a rejection or an error. A company must already be
        // chosen, or "Nueva DDJJ" does not open the entry.
        clic("cmdNueva");
        teclearPeriodo(anio, mes);
        clic("cmdGrabar");
    }
    // fila counts from 1. The answers are queued before the click because the questions appear
    // while clic() is running. The second one is queued just when the first is Sí, since after a
    // No the window asks nothing more.
    void eliminar(int fila, Respuesta primera = Respuesta::Si, Respuesta segunda = Respuesta::Si) {
        ddjj()->clicCelda(1, fila);
        a.responder(MsgEliminar1, primera);
        if (primera == Respuesta::Si) a.responder(MsgEliminar2, segunda);
        clic("cmdEliminar");
    }
};

} // namespace

// Lets QVector<EmpleadoDePrueba> travel in a QVariant, as addColumn() and QFETCH need in the
// resumen test. It has to stand at global scope, outside the unnamed namespace, and before that
// first use.
Q_DECLARE_METATYPE(EmpleadoDePrueba)

class PruebaVentanaDDJJ : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, and before each data row of resumen, so that
    // what one case leaves in the shared globals does not reach the next.
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    void sinEmpresasSeCierraSolaAlCargarse() {
        Arnes a;
        auto* w = new DDJJ;
        // The window is expected to delete itself, so the test keeps a QPointer, which turns null
        // on destruction, and not the bare pointer, which would be left dangling.
        QPointer<DDJJ> viva(w);
        a.abrirEnMdi(w);
        QCOMPARE(a.textos(), QStringList{"Debe Ingresar primero la Empresa correspondiente."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        for (QMdiSubWindow* sub : a.areaMdi()->subWindowList())
            QVERIFY(!sub->isVisible());
        // An object released with deleteLater() dies when its DeferredDelete event is handled,
        // which normally needs a return to the event loop. Sending those events here makes the
        // deletion happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(viva.isNull());
    }

    // With a single company there is nothing to choose, so the window must select it by itself.
    // The declarations are saved out of order, so the expected list proves the window sorts them:
    // newest period first and, within 2008/05, sequence 1 before 0.
    void unaEmpresaSeEligeSolaConSusDeclaracionesDeLaMasNueva() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 5, 0);
        declaracion(CuitA, 2007, 1, 0);
        declaracion(CuitA, 2008, 12, 0);
        declaracion(CuitA, 2008, 5, 1);
        declaracion(CuitB, 2009, 1, 0); // de otra empresa
        Ventana v(a);
        QCOMPARE(v.w->caption(), Titulo);
        QCOMPARE(v.lista()->count(), 1);
        QCOMPARE(v.lista()->currentText(), QStringLiteral("Peña O'Brien S.R.L."));
        QCOMPARE(v.cuit()->texto(), CuitA);
        QCOMPARE(v.filas(), (QStringList{"2008/12-0", "2008/05-1", "2008/05-0", "2007/01-0"}));
        // Column 0 has no width, so what the user sees starts at column 1; this is why filas()
        // reads columns 1 and 2.
        QCOMPARE(v.ddjj()->anchoColumna(0), 0.0);
        QCOMPARE(v.ddjj()->encabezado(1), QStringLiteral("Periodo"));
        QCOMPARE(v.ddjj()->encabezado(2), QStringLiteral("Sec"));
        // ninguna declaración elegida, nada pintado, modo consulta, la primera pestaña
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        QVERIFY(v.amarillas().isEmpty());
        QVERIFY(!v.enIngreso());
        QCOMPARE(v.c<QTabWidget>("SSTab1")->currentIndex(), 0);
        QCOMPARE(v.c<QLabel>("Label4")->text(), QStringLiteral("Cantidad Empleados"));
        QVERIFY(!v.visible("lblIncompleto"));
        QVERIFY(!v.visible("lblJornada"));
        QVERIFY(a.mostrados().isEmpty());
    }

    void variasEmpresasPorNombreOPorCuit() {
        Arnes a;
        // Saved in reverse of the expected order, and with accents: by plain character codes "Á"
        // would come after "Z", so finding "Álvarez S.A." first proves that the list is sorted as
        // a reader would.
        EmpresaDePrueba(CuitA, QStringLiteral("Zárate Hnos.")).grabar();
        EmpresaDePrueba(CuitB, QStringLiteral("Álvarez S.A.")).grabar();
        declaracion(CuitA, 2008, 5);
        declaracion(CuitB, 2009, 3);
        Ventana v(a);
        // en orden de razón social, sin ninguna elegida
        QCOMPARE(v.lista()->itemText(0), QStringLiteral("Álvarez S.A."));
        QCOMPARE(v.lista()->itemText(1), QStringLiteral("Zárate Hnos."));
        QCOMPARE(v.lista()->currentIndex(), -1);
        QCOMPARE(v.cuit()->texto(), Vacio);
        QCOMPARE(v.ddjj()->MaxRows(), 0);
        // por nombre
        v.elegirEmpresa(1);
        QCOMPARE(v.cuit()->texto(), CuitA);
        QCOMPARE(v.filas(), QStringList{"2008/05-0"});
        // A declaration is chosen here so that the next step can show that a change of company
        // drops it.
        v.ddjj()->clicCelda(1, 1);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-0"));
        // por CUIT: el elemento de la lista y sus declaraciones; la elección termina
        v.escribirCuit("20123456786");
        QCOMPARE(v.lista()->currentIndex(), 0);
        QCOMPARE(v.cuit()->texto(), CuitB);
        QCOMPARE(v.filas(), QStringList{"2009/03-0"});
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        // un CUIT desconocido: el mensaje, el foco se queda y la lista y la grilla siguen
        v.escribirCuit("27111111110");
        QCOMPARE(a.textos(), QStringList{MsgCuit});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Critico);
        // The focus must stay in the CUIT field so the user can correct it. The list and the grid
        // keep the last valid company, CuitB, and are not emptied by a mistyped number.
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        QCOMPARE(v.lista()->currentIndex(), 0);
        QCOMPARE(v.filas(), QStringList{"2009/03-0"});
        // vaciado: sin empresa, sin grilla
        SeleccionarTodo(v.cuit());
        a.tecla(v.cuit(), Qt::Key_Backspace);
        QCOMPARE(v.cuit()->texto(), Vacio);
        // Leaving an empty CUIT is accepted, unlike an unknown one: it means no company, so the
        // list loses its selection and the grid its rows.
        a.tab();
        QCOMPARE(v.lista()->currentIndex(), -1);
        QCOMPARE(v.ddjj()->MaxRows(), 0);
        // The one message is still that of the unknown CUIT above, which proves that the empty one
        // gave none.
        QCOMPARE(a.mostrados().size(), 1);
    }

    void dejarElCuitSinCambiarloTerminaLaEleccion() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 5);
        Ventana v(a);
        v.ddjj()->clicCelda(1, 1);
        // Checked before leaving the CUIT, so that the empty box expected afterwards means it was
        // cleared and not that it was never filled.
        QCOMPARE(v.texto("txtFecha"), QStringLiteral("01/06/08"));
        // Entering and leaving the field with the same CUIT is enough to end the choice: the
        // boxes, the date and the title go blank, while the grid still lists the declaration.
        a.enfocar(v.cuit());
        a.tab();
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        QCOMPARE(v.texto("txtFecha"), QString());
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: "));
        QCOMPARE(v.filas(), QStringList{"2008/05-0"});
    }

    void dosEmpresasConLaMismaRazonSocial() {
        // Cada elemento de la lista guarda su CUIT: se eligen las dos, por nombre y por CUIT, y la
        // declaración nueva va a la empresa que muestra la grilla.
        Arnes a;
        EmpresaDePrueba(CuitA, QStringLiteral("López S.A.")).grabar();
        EmpresaDePrueba(CuitB, QStringLiteral("López S.A.")).grabar();
        declaracion(CuitA, 2008, 5);
        declaracion(CuitB, 2009, 1);
        declaracion(CuitB, 2009, 2);
        Ventana v(a);
        QCOMPARE(v.lista()->count(), 2);
        // With equal names, entry 0 is CuitB and entry 1 is CuitA although CuitA was saved first;
        // that agrees with the order of their CUITs, "20-" before "30-". The name cannot tell them
        // apart, so the mask and the rows are what show which company was picked.
        v.elegirEmpresa(1);
        QCOMPARE(v.cuit()->texto(), CuitA);
        QCOMPARE(v.filas(), QStringList{"2008/05-0"});
        v.elegirEmpresa(0);
        QCOMPARE(v.cuit()->texto(), CuitB);
        QCOMPARE(v.filas(), (QStringList{"2009/02-0", "2009/01-0"}));
        v.escribirCuit("30712345671");
        QCOMPARE(v.lista()->currentIndex(), 1);
        QCOMPARE(v.cuit()->texto(), CuitA);
        QCOMPARE(v.filas(), QStringList{"2008/05-0"});
        v.nueva("2008", "6");
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Cuit = ? AND Periodo = '2008-06-01'", {CuitA}), 1);
        // CuitB still has its two declarations, so the new one was not saved under the namesake.
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Cuit = ?", {CuitB}), 2);
        QVERIFY(a.mostrados().isEmpty());
    }

    // The list is filled when the window opens, so companies changed afterwards reach it through
    // the lookup. The changes are made directly on the data, as another window would make them.
    void empresasDadasDeAltaOBorradasConLaVentanaAbierta() {
        Arnes a;
        EmpresaDePrueba(CuitA, QStringLiteral("Uno")).grabar();
        EmpresaDePrueba(QStringLiteral("27-11111111-0"), QStringLiteral("Dos")).grabar();
        Ventana v(a);
        // una empresa nueva se encuentra por su CUIT y entra en la lista
        EmpresaDePrueba(CuitB, QStringLiteral("Tres")).grabar();
        declaracion(CuitB, 2010, 4);
        v.escribirCuit("20123456786");
        QCOMPARE(v.lista()->count(), 3);
        QCOMPARE(v.lista()->currentText(), QStringLiteral("Tres"));
        QCOMPARE(v.filas(), QStringList{"2010/04-0"});
        // una que ya no está: el mensaje y sale de la lista
        RegistroEmpresas::Eliminar(CuitA);
        // Index 1 is still "Uno" because "Tres" went in behind it: the list now reads Dos, Uno,
        // Tres. In alphabetical order "Tres" would have taken this place, so a change in how new
        // companies are inserted breaks this step.
        v.elegirEmpresa(1); // "Uno"
        QCOMPARE(a.textos(), QStringList{MsgCuit});
        QCOMPARE(v.lista()->count(), 2);
        QCOMPARE(v.lista()->currentIndex(), -1);
        QCOMPARE(v.cuit()->texto(), Vacio);
        QCOMPARE(v.ddjj()->MaxRows(), 0);
        // After the failed choice no company is selected, so "Nueva DDJJ" must ask for one and
        // stay in consultation, not start an entry for the deleted company.
        v.clic("cmdNueva");
        QCOMPARE(a.textos().last(), MsgEmpresa);
        QVERIFY(!v.enIngreso());
    }

    void elegirUnaDeclaracion() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 6, 0);
        declaracion(CuitA, 2008, 5, 1);
        declaracion(CuitA, 2008, 5, 0);
        Ventana v(a);
        Grilla* g = v.ddjj();
        // The rows are 1: 2008/06-0, 2: 2008/05-1 and 3: 2008/05-0, so this click takes the
        // rectification and not the original of the same month.
        g->clicCelda(1, 2);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-1"));
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: 2008/05 - 1"));
        QCOMPARE(v.amarillas(), QList<int>{2});
        // el encabezado no elige nada
        g->clicCelda(1, 0);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-1"));
        QCOMPARE(v.amarillas(), QList<int>{2});
        // otra fila con el ratón: LeaveCell y Click del mismo clic eligen una vez
        g->clicCelda(2, 1);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/6-0"));
        QCOMPARE(v.amarillas(), QList<int>{1});
        // con las flechas
        a.enfocar(g);
        // Two presses go from row 1 to row 3 through row 2. Just row 3 may be yellow at the end,
        // so the row passed on the way must lose its colour.
        a.tecla(g->vista(), Qt::Key_Down);
        a.tecla(g->vista(), Qt::Key_Down);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-0"));
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: 2008/05 - 0"));
        QCOMPARE(v.amarillas(), QList<int>{3});
        QVERIFY(a.mostrados().isEmpty());
    }

    // Con una sola declaración las flechas no mueven la celda: la barra espaciadora la elige.
    void unaDeclaracionConLaBarraEspaciadora() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 6, 0);
        Ventana v(a);
        Grilla* g = v.ddjj();
        a.enfocar(g);
        // Making the cell active from code is not a choice: seleccion() is still "/-" after it and
        // after the Down key, which has no row to move to.
        g->setCeldaActiva(1, 1);
        a.tecla(g->vista(), Qt::Key_Down);
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        a.tecla(g->vista(), Qt::Key_Space);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/6-0"));
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: 2008/06 - 0"));
        QCOMPARE(v.amarillas(), QList<int>{1});
        QVERIFY(a.mostrados().isEmpty());
    }

    void empresaSinDeclaraciones() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        QCOMPARE(v.ddjj()->MaxRows(), 0);
        // The grid has no row 1, so the click must be ignored without a message.
        v.ddjj()->clicCelda(1, 1);
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        // "Nueva DDJJ" no propone período
        v.clic("cmdNueva");
        QVERIFY(v.enIngreso());
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
    }

    void resumen_data() {
        QTest::addColumn<QVector<EmpleadoDePrueba>>("empleados");
        QTest::addColumn<QStringList>("cajas");
        DeclaracionDePrueba d;
        // The lambdas differ in what reaches the totals. An affiliate's taxable pay is added to
        // both agreements: in the first row 1000 + 200 + 0 gives $ 1.200,00 for affiliates, and
        // the other employee's 500 brings the total to $ 1.700,00.
        auto afiliado = [&d](const char* cuil, const char* imponible, const char* acuerdo,
                             const char* acuerdo2, const char* a100, const char* a101) {
            EmpleadoDePrueba e{d, QString::fromLatin1(cuil)};
            e.imponible = pesos(imponible);
            e.acuerdo = pesos(acuerdo);
            e.acuerdo2 = pesos(acuerdo2);
            e.art100 = pesos(a100);
            // Both halves get the same amount, so boxes 3 and 4 show equal figures. In the first
            // row the contributions are 24 + 10 = 34, then 12 and 12, and the deposit is 34 + 12 +
            // 12 = 58.
            e.art101a = e.art101b = pesos(a101);
            e.afiliado = true;
            return e;
        };
        // Agreements and the two art101 amounts are not set here, so a non-affiliate adds to the
        // first contribution alone.
        auto noAfiliado = [&d](const char* cuil, const char* imponible, const char* a100) {
            EmpleadoDePrueba e{d, QString::fromLatin1(cuil)};
            e.imponible = pesos(imponible);
            e.art100 = pesos(a100);
            e.afiliado = false;
            return e;
        };
        // importes 0..5 (total, afiliados, los tres aportes, total a depositar), cantidades 0..3
        // (empleados, afiliados, familiares de todos, familiares de los afiliados)
        QTest::newRow("el del ejemplo")
            << QVector<EmpleadoDePrueba>{afiliado("20-1-1", "1000", "200", "0", "24", "12")
                                             .conFamiliar(1, "Hijo")
                                             .conFamiliar(2, "Esposa"),
                                         noAfiliado("20-2-2", "500", "10").conFamiliar(1, "Hija")}
            << QStringList{"$ 1.700,00", "$ 1.200,00", "$ 34,00", "$ 12,00", "$ 12,00",
                           "$ 58,00",    "2",          "1",       "3",       "2"};
        // Checks that no cent is lost: 1.234,56 + 100 + 0,44 is 1.335,00, and the second
        // employee's 0,01 makes 1.335,01. The deposit is 26,70 + 13,35 + 13,35 = 53,40. The total
        // and the affiliates' share agree because both employees are affiliated.
        QTest::newRow("sólo afiliados, con centavos y el segundo acuerdo")
            << QVector<EmpleadoDePrueba>{afiliado("20-1-1", "1.234,56", "100", "0,44", "26,70", "13,35"),
                                         afiliado("20-2-2", "0,01", "0", "0", "0", "0")
                                             .conFamiliar(1, "Hijo")}
            << QStringList{"$ 1.335,01", "$ 1.335,01", "$ 26,70", "$ 13,35", "$ 13,35",
                           "$ 53,40",    "2",          "2",       "1",       "1"};
        // With employees but no affiliates the affiliate boxes show "$ 0,00" and "0", not blanks:
        // 500 + 250,50 = 750,50 in total and 10 + 5,01 = 15,01 to deposit.
        QTest::newRow("sólo no afiliados")
            << QVector<EmpleadoDePrueba>{noAfiliado("20-1-1", "500", "10"),
                                         noAfiliado("20-2-2", "250,50", "5,01")}
            << QStringList{"$ 750,50", "$ 0,00", "$ 15,01", "$ 0,00", "$ 0,00",
                           "$ 15,01",  "2",      "0",       "0",      "0"};
        // Without employees the ten boxes stay blank. An empty declaration is thus told apart from
        // one whose amounts add up to zero.
        QTest::newRow("sin empleados") << QVector<EmpleadoDePrueba>{} << QStringList(10, QString());
    }

    void resumen() {
        QFETCH(QVector<EmpleadoDePrueba>, empleados);
        QFETCH(QStringList, cajas);
        Arnes a;
        EmpresaDePrueba().grabar();
        DeclaracionDePrueba{}.grabar();
        for (const auto& e : empleados)
            e.grabar();
        // otra declaración del mismo período con su empleado no cuenta
        DeclaracionDePrueba otra{CuitA, QDate(2008, 5, 1), 1};
        otra.grabar();
        EmpleadoDePrueba{otra, "20-9-9"}.grabar();
        Ventana v(a);
        // Row 2, because the other declaration has sequence 1 and the higher sequence is listed
        // first. Its employee 20-9-9 would raise the counts if the summary were added up by period
        // alone.
        v.ddjj()->clicCelda(1, 2);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-0"));
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: 2008/05 - 0"));
        QCOMPARE(v.texto("txtFecha"), QStringLiteral("01/06/08"));
        QCOMPARE(v.resumen(), cajas);
        QCOMPARE(v.visible("lblJornada"), false);
        QVERIFY(a.mostrados().isEmpty());
    }

    void datosIncompletosYJornadaReducidaPorDeclaracion() {
        Arnes a;
        EmpresaDePrueba().grabar();
        DeclaracionDePrueba original{CuitA, QDate(2008, 5, 1), 0}, rectificativa{CuitA, QDate(2008, 5, 1), 1};
        original.grabar();
        rectificativa.grabar();
        EmpleadoDePrueba sinTipo{original, "20-1-1"};
        // conDatosCompletos() gives access to the same employee, so the assignment after it takes
        // one datum away from a complete record. The order matters: filling in the data afterwards
        // would put the datum back.
        sinTipo.conDatosCompletos().tipoDoc = 0;
        sinTipo.grabar();
        EmpleadoDePrueba sinNacimiento{original, "20-2-2"};
        sinNacimiento.conDatosCompletos().nacio = QDate();
        sinNacimiento.grabar();
        EmpleadoDePrueba reducida{original, "20-3-3"};
        // 150 hours are enough to show the reduced-hours notice. This employee is otherwise
        // complete, so the count of incomplete ones below stays at 2.
        reducida.conDatosCompletos().qhoras = 150;
        reducida.grabar();
        EmpleadoDePrueba{rectificativa, "20-1-1"}.conDatosCompletos().grabar();
        EmpleadoDePrueba{rectificativa, "20-3-3"}.conDatosCompletos().grabar();
        // un código o unas horas sin valor no cuentan
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET TipoDoc = NULL, QHoras = NULL WHERE Secuencia = 1 AND "
                           "Cuil = '20-3-3'");
        Ventana v(a);
        QCOMPARE(v.filas(), (QStringList{"2008/05-1", "2008/05-0"}));
        v.ddjj()->clicCelda(1, 2);
        QVERIFY(v.visible("lblIncompleto"));
        QCOMPARE(v.c<QLabel>("lblIncompleto")->text(),
                 QStringLiteral("Datos Incompletos en 2 Empleados - Ver Nomina de Personal"));
        QVERIFY(v.visible("lblJornada"));
        QCOMPARE(v.c<QLabel>("lblJornada")->text(),
                 QStringLiteral("Recuerde que tiene Personal con Jornada Reducida"));
        // Row 1 is the rectification, with the same employees complete. Both notices must
        // disappear, so they belong to the chosen declaration and not to the period or the person.
        // The NULL document type and hours set above do not count here, although a 0 in TipoDoc
        // does.
        v.ddjj()->clicCelda(1, 1);
        QVERIFY(!v.visible("lblIncompleto"));
        QVERIFY(!v.visible("lblJornada"));
        // cada dato faltante cuenta; una fecha guardada vacía es una fecha que falta
        const QStringList faltas{"TipoDoc = 0",   "NroDoc = 0",     "Sexo = NULL",
                                 "Nacio = NULL",  "Nacio = ''",     "EstCivil = 0",
                                 "Categoria = 0", "Ingreso = NULL", "Ingreso = ''"};
        for (const QString& falta : faltas) {
            // The fragment is joined to the statement because it names a column, and a "?" can
            // only stand for a value.
            gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET " + falta +
                               " WHERE Secuencia = 1 AND Cuil = '20-1-1'");
            // Clicking the row that is already chosen must still read the data again; otherwise
            // the change just made in the database would not show.
            v.ddjj()->clicCelda(2, 1);
            QVERIFY2(v.visible("lblIncompleto"), qPrintable(falta));
            QCOMPARE(v.c<QLabel>("lblIncompleto")->text(),
                     QStringLiteral("Datos Incompletos en 1 Empleados - Ver Nomina de Personal"));
            EmpleadoDePrueba completo{rectificativa, "20-1-1"};
            // Deleting the row and saving it complete again undoes the fault, so each one is tried
            // alone and the count is 1 every time.
            gConexion.ejecutar("DELETE FROM DDJJ_EMPLEADOS WHERE Secuencia = 1 AND Cuil = '20-1-1'");
            completo.conDatosCompletos().grabar();
        }
    }

    void cantidadesDeMasDe16Bits() {
        Arnes a;
        EmpresaDePrueba().grabar();
        DeclaracionDePrueba{}.grabar();
        // Makes 40000 employees in one statement, a number above 32767, the top of a signed 16-bit
        // integer. i % 2 makes the odd ones affiliates, 20000 of them. Amounts are stored in
        // ten-thousandths: 10000 is $ 1,00, so 40000 rows give $ 40.000,00, and 200 is $ 0,02,
        // which gives $ 800,00.
        gConexion.ejecutar(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, Afiliado, Imponible, Familiares, "
            "QHoras, "
            "ART100) SELECT ?, '2008-05-01', 0, printf('20-%08d-1', i), i % 2, 10000, 1, 200, 200 FROM n",
            {CuitA});
        Ventana v(a);
        v.ddjj()->clicCelda(1, 1);
        QCOMPARE(v.resumen(), (QStringList{"$ 40.000,00", "$ 20.000,00", "$ 800,00", "$ 0,00", "$ 0,00",
                                           "$ 800,00", "40000", "20000", "40000", "20000"}));
        // The INSERT leaves out the personal data, so all 40000 rows count as incomplete, and this
        // counter too must hold more than 16 bits.
        QCOMPARE(v.c<QLabel>("lblIncompleto")->text(),
                 QStringLiteral("Datos Incompletos en 40000 Empleados - Ver Nomina de Personal"));
    }

    void sumasSinValorCuentanCero() {
        Arnes a;
        EmpresaDePrueba().grabar();
        DeclaracionDePrueba d;
        d.grabar();
        EmpleadoDePrueba e{d};
        e.imponible = pesos("100");
        e.art100 = pesos("2");
        e.grabar();
        // In SQL, adding a NULL gives NULL, and sum() over nothing but NULLs is NULL as well. The
        // expected $ 100,00 therefore needs each missing amount taken as zero before it is added
        // to the taxable pay.
        gConexion.ejecutar(
            "UPDATE DDJJ_EMPLEADOS SET Acuerdo = NULL, Acuerdo2 = NULL, ART101A = NULL, ART101B = NULL, "
            "Familiares = NULL");
        Ventana v(a);
        v.ddjj()->clicCelda(1, 1);
        QCOMPARE(v.resumen(), (QStringList{"$ 100,00", "$ 0,00", "$ 2,00", "$ 0,00", "$ 0,00", "$ 2,00", "1",
                                           "0", "0", "0"}));
    }

    void laDeclaracionYaNoEstaAlElegirla() {
        // Otra ventana la borró: el aviso, la grilla recargada y ninguna elegida, por el primer
        // clic (Click) y por uno que cambia de fila (LeaveCell), con un solo aviso cada vez.
        Arnes a;
        EmpresaDePrueba().grabar();
        for (int m = 3; m >= 1; --m)
            declaracion(CuitA, 2008, m);
        Ventana v(a);
        const QString aviso = QStringLiteral("La Declaración Jurada seleccionada ya no se encuentra en la "
                                             "Base de Datos.  Por favor, seleccione otra.");
        // Deleted directly in the database, so the grid still shows 2008/03 in row 1 when it is
        // clicked.
        gConexion.ejecutar("DELETE FROM DDJJ WHERE Periodo = '2008-03-01'");
        v.ddjj()->clicCelda(1, 1);
        QCOMPARE(a.textos(), QStringList{aviso});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(v.filas(), (QStringList{"2008/02-0", "2008/01-0"}));
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: "));
        // January is chosen first so that the next click, on row 1, leaves one row for another;
        // the earlier click had no chosen row to leave.
        v.ddjj()->clicCelda(1, 2);
        QCOMPARE(v.seleccion(), QStringLiteral("2008/1-0"));
        gConexion.ejecutar("DELETE FROM DDJJ WHERE Periodo = '2008-02-01'");
        a.limpiarMensajes();
        v.ddjj()->clicCelda(1, 1);
        QCOMPARE(a.textos(), QStringList{aviso});
        QCOMPARE(v.filas(), QStringList{"2008/01-0"});
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        QVERIFY(v.amarillas().isEmpty());
        QVERIFY(v.texto("txtFecha").isEmpty());
    }

    void modosDeConsultaEIngreso() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 12);
        Ventana v(a);
        const QList<const char*> consulta{"fraEmpresa",   "fraDDJJ_0",   "cmdNueva",     "cmdEliminar",
                                          "cmdCopiar",    "cmdImportar", "cmdBoletas_0", "cmdBoletas_1",
                                          "cmdBoletas_2", "cmdNomina",   "cmdSueldos"};
        const QList<const char*> ingreso{"fraDDJJ_1", "cmdGrabar", "cmdCancelar"};
        auto* tab = v.c<QTabWidget>("SSTab1");
        // Checks both groups at once, one enabled and the other not, together with tabs 1 and 2.
        // Called again after "Cancelar", it proves that the way back restores everything that
        // entry had switched off.
        auto modo = [&](bool consultar) {
            for (const char* n : consulta)
                QVERIFY2(v.c(n)->isEnabled() == consultar, n);
            for (const char* n : ingreso)
                QVERIFY2(v.c(n)->isEnabled() == !consultar, n);
            QCOMPARE(tab->isTabEnabled(1), consultar);
            QCOMPARE(tab->isTabEnabled(2), consultar);
        };
        modo(true);
        for (const char* n : {"cmdBoletas_3", "cmdInformes_0", "cmdInformes_1", "cmdInformes_2"})
            QVERIFY2(v.c(n)->isEnabledTo(v.w.get()), n);
        // In consultation the whole period frame is disabled, so isEnabled() would be false for
        // its contents in any case. isEnabledTo() leaves out the state of the frame itself and
        // proves that the sequence is disabled on its own account, also during entry.
        QVERIFY(!v.c("fraSecuencia")->isEnabledTo(v.c("fraDDJJ_1")));
        QVERIFY(v.campo("txtSecuencia")->isReadOnly());
        // "Nueva DDJJ": el mes siguiente al de la más nueva, desde otra pestaña también
        tab->setCurrentIndex(2);
        v.clic("cmdNueva");
        modo(false);
        QCOMPARE(tab->currentIndex(), 0);
        // December 2008 plus one month is January 2009, so the year must carry over. The sequence
        // is blank because it is assigned when saving.
        QCOMPARE(v.seleccion(), QStringLiteral("2009/1-"));
        QCOMPARE(v.w->ActiveControl(), v.campo("txtAnio"));
        // "Cancelar": nada grabado, nada elegido
        v.clic("cmdCancelar");
        modo(true);
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ"), 1);
        QCOMPARE(v.w->ActiveControl(), v.boton("cmdNueva"));
        QVERIFY(a.mostrados().isEmpty());
    }

    void controlesDelPeriodoEnOrden() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        struct Caso {
            QString anio, mes, mensaje;
            EstiloMsg estilo;
            const char* foco;
        };
        const QString anioVacio =
            QStringLiteral("Debe ingresar el Año correspondiente a la Declaración Jurada.");
        const QString anioMalo =
            QStringLiteral("Por favor verifique el Año ingresado.  El mismo no es Válido.");
        const QString mesVacio =
            QStringLiteral("Debe ingresar el Mes correspondiente a la Declaración Jurada.");
        const QString mesMalo = QStringLiteral("Verifique el Mes ingresado.  El mismo es incorrecto.");
        // The order of the checks is part of what is tested. An empty year is reported even if the
        // month is 13, and a bad year even if the month is missing. 2005 is refused and 2006
        // accepted, which fixes the lower limit; a lone "8" is not completed to four digits and so
        // is not valid.
        const QList<Caso> casos{
            {"", "", anioVacio, EstiloMsg::Informacion, "txtAnio"},
            {"", "13", anioVacio, EstiloMsg::Informacion, "txtAnio"},
            {"2005", "", anioMalo, EstiloMsg::Exclamacion, "txtAnio"},
            {"8", "5", anioMalo, EstiloMsg::Exclamacion, "txtAnio"},
            {"2006", "", mesVacio, EstiloMsg::Informacion, "txtMes"},
            {"2006", "0", mesMalo, EstiloMsg::Informacion, "txtMes"},
            {"2006", "00", mesMalo, EstiloMsg::Informacion, "txtMes"},
            {"2006", "13", mesMalo, EstiloMsg::Informacion, "txtMes"},
        };
        // One click serves for the whole loop, because a rejected period leaves the window in
        // entry and the next case is typed over the last.
        v.clic("cmdNueva");
        for (const Caso& c : casos) {
            a.limpiarMensajes();
            v.teclearPeriodo(c.anio, c.mes);
            v.clic("cmdGrabar");
            QCOMPARE(a.textos(), QStringList{c.mensaje});
            QCOMPARE(a.mostrados().last().estilo, c.estilo);
            QCOMPARE(v.w->ActiveControl(), v.campo(c.foco));
            QVERIFY(v.enIngreso());
        }
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ"), 0);
        // aceptados; el año de dos cifras se completa al dejar el campo
        a.limpiarMensajes();
        // The first pass finds the window still in entry, with "Nueva DDJJ" disabled, and types
        // over the last bad period; the others start from consultation. Each case uses a new
        // period, so the sequence is 0, and the date saved is the current day.
        for (const auto& [anio, mes, guardado] :
             {std::tuple{"2006", "05", "2006-05-01"}, std::tuple{"2006", "12", "2006-12-01"},
              std::tuple{"08", "1", "2008-01-01"}}) {
            v.nueva(QString::fromLatin1(anio), QString::fromLatin1(mes));
            QVERIFY(!v.enIngreso());
            QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0 AND "
                            "Fecha = ?",
                            {CuitA, guardado, Formatos::fechaBD(QDate::currentDate())}),
                     1);
        }
        QVERIFY(a.mostrados().isEmpty());
    }

    void anioDeDosCifras() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        v.clic("cmdNueva");
        // Exactly two digits are completed, and always with 20 in front: "99" becomes 2099, not
        // 1999. One, three or four digits are left as typed, and judging them is left to "Grabar".
        for (const auto& [tecleado, queda] :
             {std::pair{"08", "2008"}, std::pair{"99", "2099"}, std::pair{"8", "8"}, std::pair{"208", "208"},
              std::pair{"2010", "2010"}}) {
            v.campo("txtAnio")->clear();
            a.escribir(v.campo("txtAnio"), QString::fromLatin1(tecleado));
            a.tab();
            QCOMPARE(v.texto("txtAnio"), QString::fromLatin1(queda));
        }
    }

    void secuenciasConBajas() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 4);
        Ventana v(a);
        // la primera del período es la 0, después 1 y 2; la nueva queda elegida, sin pintar ni resumen
        for (int s = 0; s < 3; ++s) {
            // The month is typed as "05" and the box keeps it so, which is why the expected text
            // has the zero that a declaration chosen from the grid does not show.
            v.nueva("2008", "05");
            QCOMPARE(v.seleccion(), QStringLiteral("2008/05-%1").arg(s));
            QVERIFY(v.amarillas().isEmpty());
            QVERIFY(v.texto("txtFecha").isEmpty());
        }
        QCOMPARE(v.filas(), (QStringList{"2008/05-2", "2008/05-1", "2008/05-0", "2008/04-0"}));
        QCOMPARE(v.w->ActiveControl(), v.boton("cmdNomina"));
        // sin la 1 la siguiente es la 3: los huecos no se usan
        v.eliminar(2);
        // The rows were 2, 1 and 0, so row 2 was sequence 1. The highest left is 2 and the next is
        // 2 + 1 = 3; counting the declarations would give 2, which is already in use.
        v.nueva("2008", "5");
        QCOMPARE(v.texto("txtSecuencia"), QStringLiteral("3"));
        // sin la mayor vuelve a salir la misma
        v.eliminar(1);
        // Row 1 was sequence 3, the highest. With 2 at the top again, the next declaration gets 3
        // once more.
        QCOMPARE(v.filas(), (QStringList{"2008/05-2", "2008/05-0", "2008/04-0"}));
        v.nueva("2008", "5");
        QCOMPARE(v.texto("txtSecuencia"), QStringLiteral("3"));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Periodo = '2008-05-01'"), 3);
        // otro período vuelve a empezar en 0
        v.nueva("2008", "4");
        // April already has sequence 0, saved at the start, so it gets 1, however far May has
        // gone.
        QCOMPARE(v.texto("txtSecuencia"), QStringLiteral("1"));
    }

    void unPeriodoNoAdmiteMasDe256Declaraciones() {
        Arnes a;
        EmpresaDePrueba().grabar();
        // Sequences 0 to 254 make 255 declarations, one short of the limit, so the next takes 255
        // and fills the period.
        for (int s = 0; s <= 254; ++s)
            declaracion(CuitA, 2008, 5, s);
        Ventana v(a);
        v.nueva("2008", "5");
        QCOMPARE(v.texto("txtSecuencia"), QStringLiteral("255"));
        QVERIFY(a.mostrados().isEmpty());
        v.nueva("2008", "5");
        QCOMPARE(a.textos(),
                 QStringList{QStringLiteral("6 El Periodo ya tiene la cantidad máxima de Declaraciones "
                                            "Juradas (256).  No se puede agregar otra rectificativa.")});
        // The refusal keeps the entry open with the period as typed and the sequence blank, so the
        // user can change the month or cancel.
        QVERIFY(v.enIngreso());
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-"));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ"), 256);
        QCOMPARE(cuenta("SELECT max(Secuencia) FROM DDJJ"), 255);
    }

    void unaGrabacionQueFallaNoDejaNada() {
        Arnes a;
        EmpresaDePrueba().grabar();
        // The trigger makes the INSERT fail inside the database, a failure that the checks on the
        // period cannot foresee.
        gConexion.ejecutar(
            "CREATE TRIGGER sin_altas BEFORE INSERT ON DDJJ BEGIN SELECT RAISE(ABORT, 'sin altas'); END");
        Ventana v(a);
        v.nueva("2008", "5");
        QCOMPARE(a.textos().size(), 1);
        // The message has to start with an error number and include the database's own text. The
        // number itself is not fixed, so the test does not depend on it.
        QVERIFY2(a.textos()[0].contains(QRegularExpression("^\\d+ .*sin altas")), qPrintable(a.textos()[0]));
        QVERIFY(v.enIngreso());
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-"));
        // A transaction left open would catch whatever the program wrote next, so the failure must
        // also close it.
        QVERIFY(!gConexion.enTransaccion());
    }

    void eliminarUnaDeclaracion() {
        Arnes a;
        EmpresaDePrueba().grabar();
        EmpresaDePrueba(CuitB, QStringLiteral("Otra")).grabar();
        // ajena shares the period and the sequence with the declaration to be deleted and differs
        // just in the company. A deletion that forgot the CUIT would take it too.
        DeclaracionDePrueba original{CuitA, QDate(2008, 5, 1), 0}, rectificativa{CuitA, QDate(2008, 5, 1), 1},
            ajena{CuitB, QDate(2008, 5, 1), 1};
        for (const auto& d : {original, rectificativa, ajena})
            d.grabar();
        EmpleadoDePrueba{original, "20-1-1"}.grabar();
        EmpleadoDePrueba{rectificativa, "20-1-1"}.conFamiliar(1, QStringLiteral("Peña, Luz")).grabar();
        EmpleadoDePrueba{rectificativa, "20-2-2"}.grabar();
        EmpleadoDePrueba{ajena, "20-3-3"}.grabar();
        // A payment for the very declaration that will be deleted, to check below that it outlives
        // it.
        gConexion.ejecutar(
            "INSERT INTO PAGOS (Cuit, Tipo, Periodo, Secuencia, Importe) VALUES (?, 0, '2008-05-01', 1, 10)",
            {CuitA});
        Ventana v(a);
        // sin empresa elegida
        v.clic("cmdEliminar");
        QCOMPARE(a.textos(), QStringList{MsgEmpresa});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QCOMPARE(v.w->ActiveControl(), v.lista());
        v.elegirEmpresa(1); // por nombre: "Peña O'Brien S.R.L." va después de "Otra"
        QCOMPARE(v.cuit()->texto(), CuitA);
        // sin declaración elegida
        a.limpiarMensajes();
        v.clic("cmdEliminar");
        QCOMPARE(
            a.textos(),
            QStringList{
                "Debe seleccionar primero la Declaración Jurada a Eliminar, haciendo un click en la misma."});
        // "No" a cualquiera de las preguntas no borra nada
        v.eliminar(1, Respuesta::No);
        v.eliminar(1, Respuesta::Si, Respuesta::No);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 4);
        // Answering No keeps the declaration chosen, so the user can go on working with it.
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-1"));
        a.limpiarMensajes();
        v.eliminar(1);
        QCOMPARE(a.textos(), (QStringList{MsgEliminar1, MsgEliminar2, MsgEliminada}));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(v.filas(), QStringList{"2008/05-0"});
        QCOMPARE(v.seleccion(), QStringLiteral("/-"));
        QCOMPARE(v.titulo(), QStringLiteral("Periodo: "));
        // sólo la declaración y su nómina
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Cuit = ? AND Secuencia = 1", {CuitA}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Secuencia = 1", {CuitA}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Secuencia = 0", {CuitA}), 1);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuit = ?", {CuitB}), 1);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Cuit = ?", {CuitB}), 1);
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS WHERE Cuit = ? AND Secuencia = 1", {CuitA}), 1);
        // Relatives are looked up by CUIL and not by declaration. Employee 20-1-1 is still on the
        // original's payroll, so deleting the relative with the rectification would take it away
        // from there as well.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPLEADOS_FAMILIARES WHERE CUIL = '20-1-1'"), 1);
    }

    void unaBajaQueFallaSeDeshace() {
        Arnes a;
        EmpresaDePrueba().grabar();
        DeclaracionDePrueba d;
        d.grabar();
        EmpleadoDePrueba{d, "20-1-1"}.grabar();
        EmpleadoDePrueba{d, "20-2-2"}.grabar();
        // The trigger blocks the deletion in DDJJ but not that of the employees. Finding both of
        // them afterwards proves that the two deletions stand or fall together.
        gConexion.ejecutar(
            "CREATE TRIGGER sin_bajas BEFORE DELETE ON DDJJ BEGIN SELECT RAISE(ABORT, 'sin bajas'); END");
        Ventana v(a);
        v.eliminar(1);
        // The two questions and the error; the message that confirms the deletion must not appear.
        QCOMPARE(a.textos().size(), 3);
        QVERIFY2(a.textos()[2].contains(QRegularExpression("^\\d+ .*sin bajas")), qPrintable(a.textos()[2]));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 2);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ"), 1);
        QVERIFY(!gConexion.enTransaccion());
        // The declaration still exists, so it remains chosen and its summary still counts two
        // employees.
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-0"));
        QCOMPARE(v.texto("txtCantidad_0"), QStringLiteral("2"));
    }

    void unCuitRechazadoDetieneElComando() {
        // Con un CUIT tecleado y no encontrado, ni la tecla de acceso ni el clic llegan al botón.
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 5);
        Ventana v(a);
        v.ddjj()->clicCelda(1, 1);
        SeleccionarTodo(v.cuit());
        // Typed without leaving the field, so the number has not been looked up yet. The access
        // key or the click that follows is what tries to leave it.
        a.escribir(v.cuit(), "27111111110");
        a.tecla(Qt::Key_N, Qt::AltModifier);
        QCOMPARE(a.textos(), QStringList{MsgCuit});
        QVERIFY(!v.enIngreso());
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        a.limpiarMensajes();
        v.clic("cmdEliminar");
        // No question was queued or asked: the rejected CUIT stops the click before the deletion
        // begins, although a declaration had been chosen.
        QCOMPARE(a.textos(), QStringList{MsgCuit});
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ"), 1);
        // vuelto a un CUIT conocido, el comando actúa sobre esa empresa
        SeleccionarTodo(v.cuit());
        a.escribir(v.cuit(), "30712345671");
        v.nueva("2008", "6");
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Cuit = ?", {CuitA}), 2);
    }

    void conElTecladoSolo() {
        Arnes a;
        EmpresaDePrueba(CuitA, QStringLiteral("Uno")).grabar();
        EmpresaDePrueba(CuitB, QStringLiteral("Dos")).grabar();
        declaracion(CuitA, 2008, 5);
        Ventana v(a);
        // la empresa con las flechas, Enter pasa al CUIT y a la grilla
        a.enfocar(v.lista());
        // The list starts with nothing chosen (-1), so the first press goes to "Dos" at 0 and the
        // second to "Uno" at 1.
        a.tecla(v.lista(), Qt::Key_Down);
        a.tecla(v.lista(), Qt::Key_Down);
        QCOMPARE(v.lista()->currentText(), QStringLiteral("Uno"));
        QCOMPARE(v.filas(), QStringList{"2008/05-0"});
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        a.enter();
        // The focus lands on a widget inside the grid, not on the grid itself, so the check asks
        // for an ancestor and not for equality.
        QVERIFY(v.ddjj()->isAncestorOf(v.w->ActiveControl()));
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.boton("cmdNueva"));
        QCOMPARE(v.seleccion(), QStringLiteral("/-")); // Enter en la grilla no elige otra fila
        // Enter sobre "Nueva DDJJ" la pulsa; el período con Enter entre los campos y "Grabar"
        a.enter();
        QVERIFY(v.enIngreso());
        QCOMPARE(v.w->ActiveControl(), v.campo("txtAnio"));
        // The year already holds the proposal, 2008 for the month after 2008/05; selecting it
        // makes the typed digits replace it.
        SeleccionarTodo(v.campo("txtAnio"));
        a.escribir(v.campo("txtAnio"), "09");
        a.enter();
        QCOMPARE(v.texto("txtAnio"), QStringLiteral("2009"));
        QCOMPARE(v.w->ActiveControl(), v.campo("txtMes"));
        SeleccionarTodo(v.campo("txtMes"));
        a.escribir(v.campo("txtMes"), "3");
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.boton("cmdGrabar"));
        a.enter();
        QVERIFY(!v.enIngreso());
        QCOMPARE(v.filas(), (QStringList{"2009/03-0", "2008/05-0"}));
        // teclas de acceso: "Grabar" y "Cancelar" en el ingreso
        // "&Nueva DDJJ" y "&Nómina Personal" comparten la letra: Alt+N pasa el foco de uno al otro
        // sin pulsarlos, y Enter pulsa el que lo tiene
        const auto nuevaConAltN = [&] {
            // How many presses are needed depends on where the focus was, and two are enough to go
            // through the two buttons that share the letter. The loop stops as soon as "Nueva
            // DDJJ" has the focus, since one more press would move on to the other.
            for (int i = 0; i < 2 && Arnes::foco() != v.boton("cmdNueva"); ++i)
                a.tecla(Qt::Key_N, Qt::AltModifier);
            QCOMPARE(Arnes::foco(), v.boton("cmdNueva"));
            QVERIFY(!v.enIngreso());
            a.enter();
            QVERIFY(v.enIngreso());
        };
        nuevaConAltN();
        a.tecla(Qt::Key_C, Qt::AltModifier);
        QVERIFY(!v.enIngreso());
        nuevaConAltN();
        a.tecla(Qt::Key_G, Qt::AltModifier);
        // Nothing was typed: the proposal after 2009/03 is 2009/04, and it is saved as it stands.
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Periodo = '2009-04-01'"), 1);
        // y la baja de la elegida con la tecla de acceso
        a.enfocar(v.ddjj());
        // Row 1 is the new declaration, but it is not chosen until the active cell changes row.
        // Going down and back up chooses it without the mouse.
        a.tecla(v.ddjj()->vista(), Qt::Key_Down);
        a.tecla(v.ddjj()->vista(), Qt::Key_Up);
        QCOMPARE(v.seleccion(), QStringLiteral("2009/4-0"));
        a.responder(MsgEliminar1, Respuesta::Si);
        a.responder(MsgEliminar2, Respuesta::Si);
        a.tecla(Qt::Key_E, Qt::AltModifier);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ WHERE Periodo = '2009-04-01'"), 0);
    }

    void camposDeDigitosConEntradasRaras() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        const QString cuit = v.cuit()->texto();
        // The mask already holds a complete CUIT, and none of these inputs may change a digit of
        // it.
        for (const QString& raro : EntradasRaras())
            a.escribir(v.cuit(), raro);
        QCOMPARE(v.cuit()->texto(), cuit);
        a.tab();
        a.limpiarMensajes();
        v.clic("cmdNueva");
        for (const char* nombre : {"txtAnio", "txtMes"}) {
            v.campo(nombre)->clear();
            for (const QString& raro : EntradasRaras())
                a.escribir(v.campo(nombre), raro);
            // The letters are dropped and the length is limited: of the digits 12345 the year
            // keeps four, "1234", and the month two, "12". The result also proves that the odd
            // inputs before it left nothing behind in the field.
            a.escribir(v.campo(nombre), "1a2b3c4d5");
            // Both names are char pointers, so the QByteArray is there to compare their text and
            // not their addresses.
            QCOMPARE(v.texto(nombre), QString::fromLatin1(nombre == QByteArray("txtAnio") ? "1234" : "12"));
        }
        QVERIFY(a.mostrados().isEmpty());
    }

    void cerrarEnIngresoPregunta() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        v.clic("cmdNueva");
        a.escribir(v.campo("txtAnio"), "2009");
        // The typed year has not been saved, so closing asks first. With No, descargar() returns
        // false and the window stays open, still in entry and with the text intact.
        a.responder(MsgSalir, Respuesta::No);
        QVERIFY(!v.w->descargar());
        QVERIFY(v.w->isVisible());
        QVERIFY(v.enIngreso());
        QCOMPARE(v.texto("txtAnio"), QStringLiteral("2009"));
        a.responder(MsgSalir, Respuesta::Si);
        QVERIFY(v.w->descargar());
        QVERIFY(!v.w->isVisible());
        // en consulta se cierra sin preguntar
        Ventana otra(a);
        a.limpiarMensajes();
        QVERIFY(otra.w->descargar());
        QVERIFY(a.mostrados().isEmpty());
    }

    // "Nómina Personal": nada sin declaración elegida; con una, la nómina modal con la declaración
    // entregada y, al volver, el resumen con lo que cambió.
    void nominaPersonal() {
        Arnes a;
        EmpresaDePrueba().grabar();
        declaracion(CuitA, 2008, 6, 0);
        declaracion(CuitA, 2008, 5, 1);
        Ventana v(a);
        v.clic("cmdNomina"); // sin declaración elegida no abre nada (una modal sin manejo falla)
        QCOMPARE(a.modalesPendientes(), 0);
        v.ddjj()->clicCelda(1, 2);
        QCOMPARE(v.texto("txtCantidad_0"), QString());
        // Set inside the handler and checked after the click. Without it the test would pass even
        // if the payroll never opened, because the checks in the handler would simply not run.
        bool abierta = false;
        // The handler is set before the click because the modal window keeps clic() from returning
        // until it closes.
        a.alAbrirModal([&](Formulario& f) {
            abierta = true;
            QCOMPARE(f.objectName(), QStringLiteral("Empleados"));
            // The payroll receives its declaration through these globals, so the values are read
            // while it is open, which is when it uses them.
            QCOMPARE(gCuit, CuitA);
            QCOMPARE(gPeriodo, QDate(2008, 5, 1));
            QCOMPARE(int(gSecuencia), 1);
            QVERIFY(!gRazonSocial.isEmpty());
            // Adds an employee while the payroll is open, as the user would there. The count goes
            // from blank to 1 just if the summary is read again on return, and the chosen
            // declaration must survive that.
            EmpleadoDePrueba{DeclaracionDePrueba{CuitA, QDate(2008, 5, 1), 1}, QStringLiteral("20-12345678-6")}
                .grabar();
        });
        v.clic("cmdNomina");
        QVERIFY(abierta);
        QCOMPARE(v.texto("txtCantidad_0"), QStringLiteral("1"));
        QCOMPARE(v.seleccion(), QStringLiteral("2008/5-1"));
    }

    void desdeElMenuPrincipal() {
        Arnes a;
        EmpresaDePrueba().grabar();
        MDIMenuPpal principal;
        a.abrirPrincipal(principal);
        QVERIFY(principal.mnuProceso[0]->isEnabled());
        principal.mnuProceso[0]->trigger();
        // Lets pending events run before the menu's work is looked at; the same is done after
        // closing, before checking that the main window no longer lists the form.
        Arnes::procesar();
        Formulario* f = principal.ventanaAbierta("DDJJ");
        QVERIFY(f);
        QVERIFY(f->subventana());
        QCOMPARE(f->subventana()->mdiArea(), principal.areaMdi());
        QCOMPARE(f->subventana()->windowTitle(), Titulo);
        QCOMPARE(Arnes::buscar<MaskEdBox>(f, "MaskCuit")->texto(), CuitA);
        QVERIFY(f->descargar());
        Arnes::procesar();
        QVERIFY(!principal.ventanaAbierta("DDJJ"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included at the end
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(PruebaVentanaDDJJ)
#include "PruebaVentanaDDJJ.moc"
