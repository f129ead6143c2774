// Ventana de boletas manejada como lo hará quien la abre (estado compartido y Boletas::Entregar)
// y como un usuario: preparación de cada tipo, importes, controles de la generación en su orden,
// pago igual registrado una vez, número rehusado, cuotas de actas, impresión de cada tipo a PDF
// con su texto y su código de barras leído, vista previa, menú y fuente de barras.

#include "Datos.h"
#include "Herramientas.h"
#include "ui/Arnes.h"

#include "app/MDIMenuPpal.h"
#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "platform/ControlInforme.h"
#include "platform/Grilla.h"
#include "platform/InformeVistaPrevia.h"
#include "platform/MaskEdBox.h"
#include "platform/RecursosFuente.h"
#include "slips/Boletas.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// El CUIT de los números de pago armados a mano (los mismos de la prueba del número).
const QString Cuit = QStringLiteral("30-71234567-8");
// A second employer, used to show that the window keeps its own company and ignores whatever the
// shared state holds.
const QString Otro = QStringLiteral("20-12345678-6");
// The harness answers a message by its text, so this has to match the window's question letter for
// letter.
const QString Generar = QStringLiteral("Desea Generar la Boleta Correspondiente?");
const QString MsgRectificativa = QStringLiteral(
    "Verifique los datos ingresados en la Rectificativa.  Los mismos no pueden ser menores al Original.");
const QString Fuente = QStringLiteral("PF Interleaved 2 of 5");

Moneda M(const char* t) {
    return Moneda::desdeTexto(QString::fromUtf8(t)).value();
}
QString hoy() {
    return Formatos::fecha(QDate::currentDate());
}
int cuenta(const QString& sql) {
    return gConexion.valor(sql).toInt();
}

// Modelos de boleta y fuente de barras de la carpeta del programa, junto a la base de la prueba.
void copiarPrograma(Arnes& a) {
    // The file name is joined straight to ruta(), which therefore has to end in a separator. A
    // test that needs the printing to fail leaves this call out.
    for (const char* archivo : {"RptBoleta0.rpt", "RptBoleta1.rpt", "RptBoleta2.rpt", "PF_I2OF5.ttf"})
        QFile::copy(QStringLiteral(CASTROVEL_PROGRAMA "/") + QLatin1String(archivo),
                    a.carpeta().ruta() + QLatin1String(archivo));
}

// Un empleado de la nómina: los aportes y lo que cuentan las fórmulas de la boleta.
void empleado(const QDate& periodo, int secuencia, int n, bool afiliado, const char* imponible,
              const char* acuerdo, const char* a100, const char* a101A, const char* a101B,
              const QString& cuit = Cuit) {
    // Acuerdo2 is a literal 0 here, so pay is just Imponible plus Acuerdo. n makes each Cuil
    // different: 0 gives 20-10000000-3.
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, Afiliado, "
                       "Imponible, Acuerdo, Acuerdo2, ART100, ART101A, ART101B) "
                       "VALUES (?, ?, ?, ?, 'EMPLEADO', ?, ?, ?, 0, ?, ?, ?)"),
        {cuit, Formatos::fechaBD(periodo), secuencia, QStringLiteral("20-%1-3").arg(10000000 + n),
         afiliado ? 1 : 0, M(imponible).aVariant(), M(acuerdo).aVariant(), M(a100).aVariant(),
         M(a101A).aVariant(), M(a101B).aVariant()});
}

// La declaración de mayo de 2009 de la prueba del número: 40 empleados, 35 afiliados, aportes
// 823,04 / 411,52 / 411,52 (total 1.646,08); imponible 1.000,00 cada uno, el primero con 100,00
// de acuerdo.
void declaracionMayo() {
    // Only the first employee carries contributions, so the sums are known without adding 40 rows.
    // Pay comes to 40 x 1000 + 100 = 40.100 for all of them and 35 x 1000 = 35.000 for affiliates,
    // the figures the printed slip must show.
    for (int i = 0; i < 40; ++i)
        empleado(QDate(2009, 5, 1), 0, i, i < 35, "1000", i == 0 ? "100" : "0", i == 0 ? "823,04" : "0",
                 i == 0 ? "411,52" : "0", i == 0 ? "411,52" : "0");
}

// A handle on the window for the tests, finding its controls by object name. The window is reused
// between deliveries, so several of these may point to the same one. The QPointer turns null if
// the window is destroyed, while the Arnes must outlive the handle.
struct Ventana {
    Arnes& a;
    QPointer<Boletas> w;

    template <class T = QWidget> T* c(const QString& nombre) const {
        return Arnes::buscar<T>(w.data(), nombre);
    }
    QLineEdit* campo(const QString& n) const { return c<QLineEdit>(n); }
    QString texto(const QString& n) const { return campo(n)->text(); }
    QComboBox* concepto() const { return c<QComboBox>(QStringLiteral("cmbConcepto")); }
    MaskEdBox* fecha() const { return c<MaskEdBox>(QStringLiteral("MaskFecha")); }
    Grilla* actas() const { return c<Grilla>(QStringLiteral("vsActas")); }
    QPushButton* boton(const QString& n) const { return c<QPushButton>(n); }
    // Uses isHidden() because isVisible() also depends on the parents: a frame that was never
    // hidden would look hidden inside a window that isn't shown.
    bool marcoVisible(int i) const {
        return !c<QGroupBox>(QStringLiteral("fraPeriodo_%1").arg(i))->isHidden();
    }
    QStringList items() const {
        QStringList l;
        for (int i = 0; i < concepto()->count(); ++i)
            l << concepto()->itemText(i);
        return l;
    }
    void escribir(const QString& n, const QString& t) { a.escribir(campo(n), t); }
    // Escribe y deja el campo (corre su control).
    void ingresar(const QString& n, const QString& t) {
        escribir(n, t);
        // Moving the focus to the date is what makes the field being left check and reformat its
        // text. Setting the text alone would leave the total stale.
        a.enfocar(fecha());
    }
    // Días e interés de la boleta del tipo, tecleados.
    void interes(int tipo, const QString& dias, const QString& importe) {
        ingresar(QStringLiteral("txtDias_%1").arg(tipo), dias);
        ingresar(QStringLiteral("txtInteres_%1").arg(tipo), importe);
    }
    void generar(Respuesta r = Respuesta::Si) {
        // The answer is queued before the click, because the click runs the whole generation,
        // question included, before it returns.
        a.responder(Generar, r);
        a.clic(boton(QStringLiteral("cmdBoletas")));
    }
    QStringList columna(int col) const {
        QStringList l;
        // Grid rows count from 1, and MaxRows() is itself a valid row.
        for (int f = 1; f <= actas()->MaxRows(); ++f)
            l << actas()->texto(col, f);
        return l;
    }
};

// Lo que escribe quien abre la ventana, y la entrega.
Ventana entregar(Arnes& a, int tipo, const QString& cuit, const QDate& periodo = QDate(2009, 5, 1),
                 int secuencia = 0) {
    a.areaMdi();
    // The shared variables are written before Entregar, which reads them to prepare the window.
    // Entregar may return null, so the handle can come back empty.
    gTipoBoleta = static_cast<std::uint8_t>(tipo);
    gCuit = cuit;
    gPeriodo = periodo;
    gSecuencia = static_cast<std::uint8_t>(secuencia);
    gCantEmpleados = 999; // la ventana no los lee: las cantidades salen de la nómina al generar
    gCantAfiliados = 999;
    Boletas* b = Boletas::Entregar();
    a.procesar();
    if (b) a.activar(b);
    return Ventana{a, b};
}

QString pdfEn(const QTemporaryDir& dir, const char* nombre) {
    return dir.filePath(QString::fromLatin1(nombre));
}

const ControlInforme::Impresion& ultimaImpresion() {
    // last() needs at least one recorded print, so call this only after a generation that got as
    // far as printing.
    return ControlInforme::impresiones().last();
}

QString formula(const QString& nombre) {
    // The " = " is part of the prefix, so asking for Importe doesn't find "ImporteTotal = ...". A
    // formula that wasn't sent gives an empty text, which then fails the comparison.
    for (const QString& f : ultimaImpresion().formulas)
        if (f.startsWith(nombre + QStringLiteral(" = "))) return f;
    return QString();
}

// El texto de la boleta impresa y los códigos leídos en su página.
void revisarPdf(const QString& pdf, const QString& numero, const QStringList& textos) {
    const QStringList paginas = Herramientas::textoPdf(pdf);
    // A failed check here returns only from this helper; the calling test is marked as failed but
    // goes on with its next lines.
    QCOMPARE(paginas.size(), 1);
    const QString pagina = paginas.first().simplified(); // pdftotext junta los blancos seguidos
    for (const char* ejemplar :
         {"EJEMPLAR PARA EL BANCO", "EJEMPLAR PARA T.A.V.R.O. CORVELA", "EJEMPLAR PARA LA EMPRESA"})
        QVERIFY2(pagina.contains(QLatin1String(ejemplar)), ejemplar);
    QCOMPARE(pagina.count(numero), 3);
    QVERIFY(pagina.count(QStringLiteral("T.A.V.R.O. Corvela")) >= 3);
    // The expected texts are simplified like the page, otherwise the double blanks in "ACTA Nº 123
    // -  CUOTA Nº 3" would never be found.
    for (const QString& t : textos)
        QVERIFY2(pagina.count(t.simplified()) >= 3, qPrintable(t));
    // cada ejemplar en su tercio de la hoja, con sus barras
    const QImage hoja = Herramientas::paginaPdf(pdf, 1, 300);
    QVERIFY(!hoja.isNull());
    for (int i = 0; i < 3; ++i) {
        // Cuts the page into three horizontal strips. Each must yield exactly one code, so a
        // barcode that is missing, doubled or has slid into the next copy's strip fails the test.
        const QImage ejemplar = hoja.copy(0, i * hoja.height() / 3, hoja.width(), hoja.height() / 3);
        QCOMPARE(Herramientas::leerBarras(ejemplar), QStringList{numero});
    }
}

} // namespace

// Most slots follow one path: entregar writes the shared variables and opens the window, the
// fields are filled in, and generar runs the checks, stores the payment and prints. What they then
// inspect are the messages, the PAGOS table and the prints that ControlInforme records.
class PruebaVentanaBoletas : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The shared variables and the record of prints outlive a test, so they are emptied before
        // each one. Otherwise the print counts would include those of the previous slot.
        Rutinas::LimpiarEstadoCompartido();
        ControlInforme::limpiarCostura();
    }
    // Runs after a failed test too, so a PDF destination that was set but never used doesn't pass
    // to the next print.
    void cleanup() { ControlInforme::limpiarCostura(); }

    // ---------------------------------------------------------------- preparación

    void aportesDeLaDeclaracion() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        // With no WHERE this touches all companies, which here is the single one just stored. The
        // number 0 must not appear in the address.
        gConexion.ejecutar("UPDATE EMPRESAS SET Calle = 'Mitre', Numero = 0, Piso = '2', Depto = 'B', "
                           "CodPos = '1000', Localidad = 'Centro'");
        declaracionMayo();
        Ventana v = entregar(a, 0, Cuit);
        QCOMPARE(v.w->caption(), QStringLiteral("T.A.V.R.O. Corvela - Generar Boletas de Pago"));
        QCOMPARE(v.items(), (QStringList{"APORTES DEL PERIODO", "INTERESES DEL PERIODO"}));
        QCOMPARE(v.concepto()->currentIndex(), 0);
        // Contributions and interest share one list and the declaration already sets the type, so
        // the user can't switch it.
        QVERIFY(!v.c<QGroupBox>("fraTipo")->isEnabled());
        QVERIFY(v.marcoVisible(0) && !v.marcoVisible(1) && !v.marcoVisible(2));
        QCOMPARE(v.texto("txtCuit"), Cuit);
        QCOMPARE(v.texto("txtRazon"), QStringLiteral("Peña O'Brien S.R.L."));
        QCOMPARE(v.texto("txtDomicilio"), QStringLiteral("Mitre 2 B - (1000) Centro"));
        QCOMPARE(v.texto("txtAnio_0"), QStringLiteral("2009"));
        QCOMPARE(v.texto("txtMes_0"), QStringLiteral("5"));
        QCOMPARE(v.texto("txtSecuencia_0"), QStringLiteral("0"));
        // The year is also written in the interest frame, even though that frame is hidden.
        QCOMPARE(v.texto("txtAnio_1"), QStringLiteral("2009"));
        QCOMPARE(v.texto("txtArt100"), QStringLiteral("823,04"));
        QCOMPARE(v.texto("txtArt101A"), QStringLiteral("411,52"));
        // The total has no "$ " on arrival. It gets the sign once a field with an amount has been
        // left.
        QCOMPARE(v.texto("txtTotal_0"), QStringLiteral("1.646,08"));
        QCOMPARE(v.fecha()->texto(), hoy());
        QVERIFY(v.boton("cmdBoletas")->isEnabled());
        QVERIFY(a.mostrados().isEmpty());
    }

    void rectificativaMuestraLaDiferencia() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        const QDate p(2009, 5, 1);
        empleado(p, 0, 1, true, "1000", "0", "200", "100", "100");
        empleado(p, 1, 1, true, "1000", "0", "250", "120", "100");
        empleado(p, 2, 1, true, "1000", "0", "250", "120", "90");
        Ventana v = entregar(a, 0, Cuit, p, 1);
        // Original 200 / 100 / 100 against 250 / 120 / 100: only the difference of 50, 20 and 0 is
        // left to pay, 70 in all.
        QCOMPARE(v.texto("txtArt100"), QStringLiteral("50,00"));
        QCOMPARE(v.texto("txtArt101A"), QStringLiteral("20,00"));
        QCOMPARE(v.texto("txtArt101B"), QStringLiteral("0,00"));
        QCOMPARE(v.texto("txtTotal_0"), QStringLiteral("70,00"));
        QVERIFY(v.boton("cmdBoletas")->isEnabled());
        QVERIFY(a.mostrados().isEmpty());

        // menor que la original: el mensaje, el botón apagado y la diferencia negativa a la vista
        entregar(a, 0, Cuit, p, 2);
        QCOMPARE(a.textos(), QStringList{MsgRectificativa});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        // v still serves after the new delivery because both handles point to the same window. The
        // button goes off, so a slip with a negative share can't be generated.
        QVERIFY(!v.boton("cmdBoletas")->isEnabled());
        QCOMPARE(v.texto("txtArt101B"), QStringLiteral("-10,00"));

        // una entrega nueva vuelve a habilitar el botón
        entregar(a, 0, Cuit, p, 1);
        QVERIFY(v.boton("cmdBoletas")->isEnabled());
        QCOMPARE(v.texto("txtArt101B"), QStringLiteral("0,00"));
        // Still the one message from sequence 2: the valid delivery that followed added none.
        QCOMPARE(a.mostrados().size(), 1);
    }

    // Las entregas nuevas rehacen la lista (dos elementos, no cuatro) y muestran sólo su marco;
    // pasar por otra ventana y volver no cambia nada, aunque el estado compartido haya cambiado.
    void laVentanaTrabajaConLoQueRecibio() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        EmpresaDePrueba(Otro, QStringLiteral("Otra S.A.")).grabar();
        Ventana v = entregar(a, 0, Cuit);
        Ventana otra = entregar(a, 0, Cuit);
        QCOMPARE(otra.w.data(), v.w.data()); // la misma ventana
        QCOMPARE(v.items().size(), 2);
        QCOMPARE(a.areaMdi()->subWindowList().size(), 1);

        entregar(a, 2, Cuit);
        // The same window changes type: the list is rebuilt with the two accounts and nothing is
        // chosen, so the user has to say which account is being paid.
        QCOMPARE(v.w->tipoBoleta(), 2);
        QCOMPARE(v.items(), (QStringList{"PAGO DE ACTAS - V.E.L.T.", "PAGO DE ACTAS - SEGURO DE SEPELIO"}));
        QCOMPARE(v.concepto()->currentIndex(), -1);
        QVERIFY(v.c<QGroupBox>("fraTipo")->isEnabled());
        QVERIFY(!v.marcoVisible(0) && !v.marcoVisible(1) && v.marcoVisible(2));
        QCOMPARE(v.c<QGroupBox>("fraPeriodo_2")->title(), QStringLiteral("Pago de Actas: "));
        v.concepto()->setCurrentIndex(0);
        QCOMPARE(v.c<QGroupBox>("fraPeriodo_2")->title(), QStringLiteral("PAGO DE ACTAS - V.E.L.T."));
        v.ingresar("txtActa", "5");
        v.ingresar("txtCuota", "1");
        v.ingresar("txtImporte", "100");
        v.interes(2, "3", "7,5");
        // 100 of instalment plus 7,5 of interest, added up when each field is left.
        QCOMPARE(v.texto("txtTotal_2"), QStringLiteral("$ 107,50"));
        const QString fecha = QStringLiteral("10/03/2010");
        v.fecha()->setTexto(fecha);

        // otras ventanas escriben el estado compartido; el usuario va a otra ventana y vuelve
        gTipoBoleta = 0;
        // The shared variables now describe another slip for another employer. If the window read
        // them again on being activated, the company, list and frame checked below would all
        // change.
        gCuit = Otro;
        gPeriodo = QDate(2008, 1, 1);
        gSecuencia = 3;
        auto* ajena = new Formulario;
        ajena->setObjectName(QStringLiteral("Ajena"));
        a.abrirEnMdi(ajena);
        QCOMPARE(a.areaMdi()->activeSubWindow(), ajena->subventana());
        v.w->mostrarEnMdi();
        a.procesar();
        QCOMPARE(a.areaMdi()->activeSubWindow(), v.w->subventana());

        QCOMPARE(v.items().size(), 2);
        QCOMPARE(v.concepto()->currentIndex(), 0);
        QVERIFY(v.marcoVisible(2) && !v.marcoVisible(0));
        QCOMPARE(v.texto("txtCuit"), Cuit);
        QCOMPARE(v.texto("txtInteres_2"), QStringLiteral("$ 7,50"));
        QCOMPARE(v.texto("txtTotal_2"), QStringLiteral("$ 107,50"));
        QCOMPARE(v.fecha()->texto(), fecha);

        QTemporaryDir dir;
        copiarPrograma(a);
        ControlInforme::proximoPdf(pdfEn(dir, "acta.pdf"));
        v.generar();
        QCOMPARE(ControlInforme::impresiones().size(), 1);
        QCOMPARE(ultimaImpresion().codigo, 0);
        Registros r = gConexion.consultar("SELECT * FROM PAGOS");
        QCOMPARE(r.RecordCount(), 1);
        QCOMPARE(r.texto("Cuit"), Cuit);
        QCOMPARE(r.entero("Tipo"), 2);
        // The account stored is the index in the list, 0 for V.E.L.T. The amount is the total with
        // interest, and the period is null because an acta has none.
        QCOMPARE(r.entero("Cuenta"), 0);
        QCOMPARE(r.moneda("Importe"), M("107,5"));
        QCOMPARE(r.texto("Fecha"), QStringLiteral("2010-03-10"));
        QVERIFY(r.esNulo("Periodo"));
        // Paying an acta doesn't ask for the declaration to be sent; only the contributions slip
        // raises this flag.
        QVERIFY(!gEnviarDDJJ);
    }

    // ---------------------------------------------------------------- importes

    void interesYCuotaSeControlanYReformatean() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        const QDate p(2009, 5, 1);
        empleado(p, 0, 1, true, "1000", "0", "50", "10", "10");
        Ventana v = entregar(a, 0, Cuit);
        QCOMPARE(v.texto("txtTotal_0"), QStringLiteral("70,00"));

        // The "." is turned into "," as it is typed, but the "$ " and the two decimals appear only
        // on leaving the field.
        v.escribir("txtInteres_0", "1.5");
        QCOMPARE(v.texto("txtInteres_0"), QStringLiteral("1,5")); // el "." es ","
        a.enfocar(v.fecha());
        QCOMPARE(v.texto("txtInteres_0"), QStringLiteral("$ 1,50"));
        QCOMPARE(v.texto("txtTotal_0"), QStringLiteral("$ 71,50"));

        // letras y signo menos no entran
        v.escribir("txtInteres_0", "-a$");
        // Neither the letter, the minus nor the "$" gets in, so the text is still the stored
        // amount in its editing form.
        QCOMPARE(v.texto("txtInteres_0"), QStringLiteral("1,50")); // entró sin "$ " para editarlo

        // mitades al centavo par
        const std::pair<const char*, const char*> casos[] = {
            {"10,125", "$ 10,12"}, {"10,375", "$ 10,38"}, {"12345,67", "$ 12.345,67"}};
        for (const auto& [tecleado, mostrado] : casos) {
            QLineEdit* c = v.campo("txtInteres_0");
            a.enfocar(c);
            // Cleared after the focus has entered, because entering rewrites the text in its
            // editing form.
            c->clear();
            v.ingresar("txtInteres_0", QString::fromLatin1(tecleado));
            QCOMPARE(v.texto("txtInteres_0"), QString::fromLatin1(mostrado));
        }
        // 70,00 + 12.345,67. Going back into the field then removes both the sign and the
        // thousands point, so what is edited is plain digits and a comma.
        QCOMPARE(v.texto("txtTotal_0"), QStringLiteral("$ 12.415,67"));
        a.enfocar(v.campo("txtInteres_0"));
        QCOMPARE(v.texto("txtInteres_0"), QStringLiteral("12345,67"));

        // vacío: 0, el campo vacío y el total sin interés
        v.campo("txtInteres_0")->clear();
        a.enfocar(v.fecha());
        QCOMPARE(v.texto("txtInteres_0"), QString());
        QCOMPARE(v.texto("txtTotal_0"), QStringLiteral("$ 70,00"));

        // un número que no es: el mensaje y el foco se queda con el texto elegido
        v.escribir("txtInteres_0", "1,2,3");
        a.enfocar(v.fecha());
        QCOMPARE(a.textos().last(), QStringLiteral("Verifique el Número ingresado.  El mismo es incorrecta"));
        QCOMPARE(Arnes::foco(), v.campo("txtInteres_0"));
        QCOMPARE(v.campo("txtInteres_0")->selectedText(), QStringLiteral("1,2,3"));
        // The field has to be emptied first: with the bad text still in it, the focus would be
        // sent back again.
        v.campo("txtInteres_0")->clear();
        a.enfocar(v.fecha());

        // días: sólo dígitos; un 0 se vacía al entrar
        v.escribir("txtDias_0", "1a-5");
        QCOMPARE(v.texto("txtDias_0"), QStringLiteral("15"));
        // setText skips the filter on typing and puts in the 0 directly. It disappears on
        // entering, so the user types 15 and not 015.
        v.campo("txtDias_0")->setText("0");
        a.enfocar(v.fecha());
        a.enfocar(v.campo("txtDias_0"));
        QCOMPARE(v.texto("txtDias_0"), QString());

        // la cuota de acta: 0 se muestra $ 0,00
        Ventana acta = entregar(a, 2, Cuit);
        // A typed 0 is shown as an amount here, unlike the interest, which was left empty when
        // nothing was typed.
        acta.ingresar("txtImporte", "0");
        QCOMPARE(acta.texto("txtImporte"), QStringLiteral("$ 0,00"));
        QCOMPARE(acta.texto("txtTotal_2"), QStringLiteral("$ 0,00"));
        acta.escribir("txtActa", "12x34567");
        // The x is dropped and the field stops at six digits, the most that the acta block of the
        // payment number can hold.
        QCOMPARE(acta.texto("txtActa"), QStringLiteral("123456"));
    }

    void fechaMalEscritaNoDejaElCampo() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        Ventana v = entregar(a, 1, Cuit);
        // Empties the mask first, so that the eight digits fill it from the start as 31/02/2010, a
        // day that doesn't exist.
        v.fecha()->setTexto(QString());
        a.escribir(v.fecha(), "31022010");
        a.enfocar(v.campo("txtDias_1"));
        QCOMPARE(a.textos().last(), QStringLiteral("La Fecha ingresada es incorrecta"));
        QCOMPARE(Arnes::foco(), v.fecha());
        // vacía pasa: se reclama al generar
        v.fecha()->setTexto(QString());
        // An empty date lets the focus go. That way a user who hasn't decided on it can fill in
        // the other fields first.
        QVERIFY(a.enfocar(v.campo("txtDias_1")));
    }

    // ---------------------------------------------------------------- generación

    void controlesEnSuOrden() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        // sin empresa: el mensaje antes de la pregunta
        Ventana v = entregar(a, 1, QString());
        // No answer is queued, because the missing company has to be reported before the question
        // is ever asked.
        a.clic(v.boton("cmdBoletas"));
        QCOMPARE(a.textos(), QStringList{"Debe seleccionar la Empresa correspondiente."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);

        // con empresa: la pregunta antes que la fecha; "No" no dice nada más
        entregar(a, 1, Cuit);
        v.fecha()->setTexto(QString());
        a.limpiarMensajes();
        // The date is empty too, yet answering No gives no second message: the date is looked at
        // only after a Yes.
        v.generar(Respuesta::No);
        QCOMPARE(a.textos(), QStringList{Generar});
        v.generar();
        QCOMPARE(a.textos().last(), QStringLiteral("Debe informar la fecha correspondiente al Pago."));
        // After complaining, the window puts today's date in the field, so the next attempt gets
        // past this check.
        QCOMPARE(v.fecha()->texto(), hoy());

        // días e interés juntos
        struct Caso {
            const char* dias;
            const char* interes;
            const char* mensaje;
            const char* diasDespues;
        };
        // Days and interest go together: one without the other is refused. With both missing there
        // is nothing to pay, a different message, and the empty days become "0".
        const Caso casos[] = {
            {"", "", "Debe ingresar el Importe a Abonar.", "0"},
            {"30", "", "Debe informar el Monto de Interes correspondiente.", "30"},
            {"", "150", "Debe informar los Días de Interes correspondientes.", ""},
        };
        for (const Caso& c : casos) {
            v.campo("txtDias_1")->setText(QString::fromLatin1(c.dias));
            v.campo("txtInteres_1")->clear();
            // Both branches go through ingresar so that the field is left and the total worked out
            // again. Without that, the total of the previous row would still be there.
            if (*c.interes)
                v.ingresar("txtInteres_1", QString::fromLatin1(c.interes));
            else
                v.ingresar("txtInteres_1", "");
            a.limpiarMensajes();
            v.generar();
            // The whole list is compared, not just the last message, to show that one complaint
            // stops the generation.
            QCOMPARE(a.textos(), (QStringList{Generar, QString::fromUtf8(c.mensaje)}));
            QCOMPARE(v.texto("txtDias_1"), QString::fromLatin1(c.diasDespues));
        }
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 0);
        QVERIFY(ControlInforme::impresiones().isEmpty());

        // cuota de acta: cuenta, acta y cuota
        Ventana acta = entregar(a, 2, Cuit);
        // Days and interest stay empty and aren't complained about: an instalment paid on time has
        // its own amount. The remaining checks run in order: account, acta number, instalment
        // number.
        acta.ingresar("txtImporte", "100");
        a.limpiarMensajes();
        acta.generar();
        QCOMPARE(a.textos().last(),
                 QStringLiteral("Debe seleccionar el Tipo de Acta: 'V.E.L.T.' ó 'Seguro de Sepelio'."));
        acta.concepto()->setCurrentIndex(1);
        acta.generar();
        QCOMPARE(a.textos().last(), QStringLiteral("Debe informar el Nro. de Acta correspondiente."));
        QCOMPARE(acta.texto("txtActa"), QString());
        // A typed 0 counts as no acta number, the same as an empty field.
        acta.campo("txtActa")->setText("0");
        acta.generar();
        QCOMPARE(a.textos().last(), QStringLiteral("Debe informar el Nro. de Acta correspondiente."));
        acta.ingresar("txtActa", "7");
        acta.generar();
        QCOMPARE(a.textos().last(), QStringLiteral("Debe informar el Nro. de Cuota correspondiente."));
        // None of the refused attempts may have left a row, since the payment is stored only once
        // all checks have passed.
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 0);
    }

    // Cada tipo impreso a PDF: las fórmulas, el texto de la hoja y las barras leídas, iguales al
    // número armado a mano (los de la prueba del número).
    void cadaTipoSeImprimeConSuNumero() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        declaracionMayo();
        QTemporaryDir dir;

        // aportes de mayo de 2009
        Ventana v = entregar(a, 0, Cuit);
        v.fecha()->setTexto("15/06/2009");
        ControlInforme::proximoPdf(pdfEn(dir, "aportes.pdf"));
        v.generar();
        QCOMPARE(ultimaImpresion().codigo, 0);
        QCOMPARE(ultimaImpresion().archivoInforme, a.carpeta().ruta() + "RptBoleta0.rpt");
        // The number worked out by hand for the same data, now reached through the window, the
        // payroll and the database.
        const QString aportes = QStringLiteral("12650016460830712345678009050008230400411520400359");
        // The full list is compared, so a formula that is added, lost or moved fails too. The
        // values follow the report's syntax and not the screen's: a quote inside a text is doubled
        // and decimals take a point, as in 1646.08.
        QCOMPARE(ultimaImpresion().formulas,
                 (QStringList{"Version = '2.0'",
                              "CUIT = '30-71234567-8'",
                              "Domicilio = 'Mitre 10 - (2000) Rosario'",
                              "Empresa = 'Peña O''Brien S.R.L.'",
                              "ImporteTotal = 1646.08",
                              "Otros_Conceptos = ''",
                              "Interes = 0",
                              "BarCode = '" + Herramientas::textoBarras(aportes) + "'",
                              "BarNro = '" + aportes + "'",
                              "TipoPago = 'APORTE MENSUAL'",
                              "Periodo = '2009/05'",
                              "Secuencia = 0",
                              "Aporte_2 = 823.04",
                              "Aporte_1A = 411.52",
                              "Aporte_1B = 411.52",
                              "Empleados_2 = 40",
                              "Remuneracion_2 = 40100",
                              "Empleados_1 = 35",
                              "Remuneracion_1 = 35000",
                              "Fecha = '15/06/2009'"}));
        // Here the amounts are as the customer reads them, with comma and sign, so this also
        // checks the report's own formatting of the plain numbers sent to it.
        revisarPdf(pdfEn(dir, "aportes.pdf"), aportes,
                   {"Peña O'Brien S.R.L.", "30-71234567-8", "2009/05", "$ 823,04", "$ 411,52", "$ 1.646,08",
                    "40.100,00", "15/06/2009"});
        QVERIFY(gEnviarDDJJ);
        QCOMPARE(gEnviarCuit, Cuit);
        QCOMPARE(gEnviarPeriodo, QDate(2009, 5, 1));
        QCOMPARE(gEnviarSecuencia, std::uint8_t(0));
        // Reset by hand, because the next slip must show that interest leaves the flag alone. A
        // true left over from the contributions would hide that.
        gEnviarDDJJ = false;

        // intereses de diciembre de 2009, rectificativa 1: 150,00 por 20 días
        entregar(a, 1, Cuit, QDate(2009, 12, 1), 1);
        v.interes(1, "20", "150");
        ControlInforme::proximoPdf(pdfEn(dir, "intereses.pdf"));
        v.generar();
        const QString intereses = QStringLiteral("12650001500030712345678109121200000000000000000000");
        QCOMPARE(formula("BarNro"), "BarNro = '" + intereses + "'");
        QCOMPARE(formula("Otros_Conceptos"), QStringLiteral("Otros_Conceptos = 'INTERES 20 DIAS'"));
        QCOMPARE(formula("TipoPago"), QStringLiteral("TipoPago = 'INTERES APORTE'"));
        QCOMPARE(formula("Secuencia"), QStringLiteral("Secuencia = 1"));
        // Contributions send 20 formulas and interest 13: the figures by share and the employee
        // counts don't go out with an interest slip.
        QCOMPARE(ultimaImpresion().formulas.size(), 13);
        revisarPdf(pdfEn(dir, "intereses.pdf"), intereses, {"2009/12", "INTERES 20 DIAS", "$ 150,00"});
        QVERIFY(!gEnviarDDJJ);

        // cuota 3 del acta 123, Seguro de Sepelio: 500,00 más 25,50 por 10 días
        entregar(a, 2, Cuit);
        // Index 1 is Seguro de Sepelio. It ends up as the digit 1 after the instalment in the
        // number, and its text as the Cuenta formula.
        v.concepto()->setCurrentIndex(1);
        v.ingresar("txtActa", "123");
        v.ingresar("txtCuota", "3");
        v.ingresar("txtImporte", "500");
        v.interes(2, "10", "25,50");
        ControlInforme::proximoPdf(pdfEn(dir, "acta.pdf"));
        v.generar();
        const QString acta = QStringLiteral("12650005255030712345678200012303110000500000000001");
        QCOMPARE(formula("BarNro"), "BarNro = '" + acta + "'");
        QCOMPARE(formula("Cuenta"), QStringLiteral("Cuenta = 'PAGO DE ACTAS - SEGURO DE SEPELIO'"));
        QCOMPARE(formula("Acta_Cuota"), QStringLiteral("Acta_Cuota = 'ACTA Nº 123  -  CUOTA Nº 3'"));
        QCOMPARE(formula("Importe"), QStringLiteral("Importe = 500"));
        QCOMPARE(formula("Interes"), QStringLiteral("Interes = 25.5"));
        revisarPdf(pdfEn(dir, "acta.pdf"), acta,
                   {"PAGO DE ACTAS - SEGURO DE SEPELIO", "ACTA Nº 123  -  CUOTA Nº 3", "$ 500,00", "$ 525,50",
                    "INTERES 10 DIAS"});
        QCOMPARE(v.columna(2), QStringList{"123"}); // la grilla se recargó
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 3);
        // Amounts are stored as whole numbers with four decimals, so 150,00 is 1500000. The same
        // scale applies to other amounts written straight into SQL in this file.
        QCOMPARE(
            cuenta("SELECT count(*) FROM PAGOS WHERE Tipo = 1 AND Periodo = '2009-12-01' AND Secuencia = 1 "
                   "AND Dias = 20 AND Importe = 1500000"),
            1);
        // Three slips and three questions: a successful generation says nothing afterwards.
        QVERIFY(a.mostrados().size() == 3); // sólo las tres preguntas
    }

    void pagoIgualSeRegistraUnaVezYSeImprimeDosVeces() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        QTemporaryDir dir;
        Ventana v = entregar(a, 2, Cuit);
        v.concepto()->setCurrentIndex(0);
        v.ingresar("txtActa", "12");
        v.ingresar("txtCuota", "1");
        v.ingresar("txtImporte", "500");
        // The fields keep their values after the first slip, so the second click sends the same
        // payment. It is printed again but finds its row already stored.
        for (const char* pdf : {"1.pdf", "2.pdf"}) {
            ControlInforme::proximoPdf(pdfEn(dir, pdf));
            v.generar();
        }
        QCOMPARE(ControlInforme::impresiones().size(), 2);
        QCOMPARE(ControlInforme::impresiones()[0].formulas, ControlInforme::impresiones()[1].formulas);
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 1);
        // intereses de dos períodos con todo lo demás igual: dos pagos
        for (const QDate& p : {QDate(2009, 5, 1), QDate(2009, 6, 1)}) {
            Ventana i = entregar(a, 1, Cuit, p);
            i.interes(1, "15", "150");
            i.fecha()->setTexto("01/07/2009");
            ControlInforme::proximoPdf(pdfEn(dir, "i.pdf"));
            i.generar();
        }
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS WHERE Tipo = 1"), 2);
    }

    // Un valor que no cabe en el número: el mensaje y nada grabado ni impreso.
    void numeroQueNoCabeNoGrabaNiImprime() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        Ventana v = entregar(a, 1, Cuit);
        // The total block holds eight digits, up to 999.999,99, and this is one centavo more. The
        // number is built before anything is written, so refusing it leaves no trace.
        v.interes(1, "5", "1000000");
        v.generar();
        QVERIFY(a.textos().last().startsWith(
            QStringLiteral("El valor del Total a Depositar ($ 1.000.000,00) no cabe")));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 0);
        QVERIFY(ControlInforme::impresiones().isEmpty());

        // más de 999 empleados en la nómina
        for (int i = 0; i < 1000; ++i)
            empleado(QDate(2009, 5, 1), 0, i, false, "100", "0", "2", "0", "0");
        Ventana ap = entregar(a, 0, Cuit);
        // The contributions add up to 1000 x 2 = 2.000, which fits easily, so the refusal can only
        // come from the employee count, which stops at 999.
        ap.generar();
        QVERIFY(a.textos().last().contains(QStringLiteral("cantidad de Empleados (1000)")));
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 0);
    }

    // La impresión que falla después de grabar: el error del motor, el pago queda y se encuentra
    // al generar de nuevo; la boleta de aportes igual deja la declaración para enviar.
    void impresionFallidaDejaElPagoRegistrado() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        declaracionMayo();
        Ventana v = entregar(a, 0, Cuit);
        // A destination is set although the templates were never copied, so the print fails for
        // lack of the template.
        ControlInforme::proximoPdf(a.carpeta().ruta() + "no.pdf");
        v.generar(); // sin modelos en la carpeta
        QCOMPARE(ultimaImpresion().codigo, int(ErrorInforme::PlantillaNoEncontrada));
        QVERIFY(a.textos().last().startsWith(ultimaImpresion().error));
        // The payment is stored before printing, so a failed print doesn't undo it, and the
        // message has to tell the user that it is there. The declaration is marked for sending all
        // the same.
        QVERIFY(a.textos().last().contains(QStringLiteral("El Pago quedó registrado")));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Normal);
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 1);
        QVERIFY(gEnviarDDJJ);
        QCOMPARE(gEnviarCuit, Cuit);

        copiarPrograma(a);
        QTemporaryDir dir;
        ControlInforme::proximoPdf(pdfEn(dir, "otra.pdf"));
        v.generar();
        QCOMPARE(ultimaImpresion().codigo, 0);
        // With the templates in place the retry prints and finds the earlier row, so there is
        // still one payment.
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 1);
    }

    // La nómina cambió desde la entrega (la ventana de la declaración sigue abierta): se avisa y
    // se muestra lo nuevo; nada se graba con importes viejos.
    void nominaCambiadaSeVuelveASumarAntesDeGrabar() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        declaracionMayo();
        Ventana v = entregar(a, 0, Cuit);
        // In the stored scale 100000 is 10,00. It goes to an employee who had no contribution, and
        // the sum rises from 823,04 to 833,04.
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET ART100 = ART100 + 100000 WHERE Cuil = '20-10000001-3'");
        // This generation stops at the warning, which is why no PDF was prepared for it. It
        // refreshes the amounts on screen, and the next one, with figures the user has seen, is
        // the one that stores the payment.
        v.generar();
        QVERIFY(
            a.textos().last().startsWith(QStringLiteral("Los aportes de la Declaración Jurada cambiaron")));
        QCOMPARE(v.texto("txtArt100"), QStringLiteral("833,04"));
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 0);
        QTemporaryDir dir;
        ControlInforme::proximoPdf(pdfEn(dir, "b.pdf"));
        v.generar();
        QCOMPARE(formula("Aporte_2"), QStringLiteral("Aporte_2 = 833.04"));
        // 833,04 in the stored scale, so the row holds the new contribution and not the one first
        // shown.
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS WHERE Art100 = 8330400"), 1);
    }

    // La vista previa es modal sobre la ventana; al cerrarla la ventana vuelve a activarse sin
    // cambiar nada.
    void vistaPreviaNoCambiaLaVentana() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        Ventana v = entregar(a, 1, Cuit);
        v.interes(1, "15", "150");
        v.fecha()->setTexto("01/07/2009");
        QPointer<Formulario> vista;
        // The callback is set beforehand because generar doesn't return until the preview is
        // closed. A failed check inside it leaves only the callback.
        a.alAbrirModal([&](Formulario& f) {
            vista = &f;
            QVERIFY(qobject_cast<InformeVistaPrevia*>(&f));
            QCOMPARE(f.parentWidget(), v.w->window());
        });
        ControlInforme::setRegistro(true);
        v.generar();
        // The preview may have been destroyed or just hidden on closing, and both will do. The
        // QPointer makes the first case readable as a null.
        QVERIFY(vista.isNull() || !vista->isVisible());
        QCOMPARE(ultimaImpresion().codigo, 0);
        QCOMPARE(ultimaImpresion().paginas, 1);
        a.procesar();
        // Closing the preview activates the window again. That activation must not prepare it
        // anew, or the days, interest and date typed above would be lost.
        QCOMPARE(a.areaMdi()->activeSubWindow(), v.w->subventana());
        QCOMPARE(v.items().size(), 2);
        QCOMPARE(v.texto("txtDias_1"), QStringLiteral("15"));
        QCOMPARE(v.texto("txtInteres_1"), QStringLiteral("$ 150,00"));
        QCOMPARE(v.texto("txtTotal_1"), QStringLiteral("$ 150,00"));
        QCOMPARE(v.fecha()->texto(), QStringLiteral("01/07/2009"));
        QCOMPARE(a.mostrados().size(), 1);
    }

    // ---------------------------------------------------------------- cuotas de actas

    void pagosDeActasSeEligenYSeBorran() {
        Arnes a;
        EmpresaDePrueba(Cuit).grabar();
        // Writes the rows straight to the table, with type 2 and a fixed date, so the grid is
        // tested without going through the generation.
        const auto pago = [](int acta, int cuota, int cuenta, const char* importe, const char* interes,
                             int dias) {
            gConexion.ejecutar(
                "INSERT INTO PAGOS (Cuit, Tipo, Fecha, Dias, Interes, Importe, NroActa, Cuota, Cuenta) "
                "VALUES (?, 2, '2010-03-15', ?, ?, ?, ?, ?, ?)",
                {Cuit, dias, M(interes).aVariant(), M(importe).aVariant(), acta, cuota, cuenta});
        };
        pago(12, 1, 1, "550", "50", 10);
        pago(15, 1, 1, "300", "0", 0);
        pago(12, 2, 1, "550", "50", 10);
        pago(40, 1, 0, "100", "0", 0);
        Ventana v = entregar(a, 2, Cuit);
        // With no account chosen the grid is empty although there are four payments stored. Column
        // 5 has zero width: it exists but the user doesn't see it.
        QCOMPARE(v.actas()->MaxRows(), 0); // sin cuenta elegida
        QCOMPARE(v.actas()->anchoColumna(5), 0.0);
        v.concepto()->setCurrentIndex(1);
        // Highest acta first and, within acta 12, instalment 2 before 1. The payment of acta 40 is
        // missing because it belongs to the other account.
        QCOMPARE(v.columna(2), (QStringList{"15", "12", "12"}));
        QCOMPARE(v.columna(3), (QStringList{"1", "2", "1"}));
        QCOMPARE(v.columna(1).first(), QStringLiteral("15/03/10"));
        QCOMPARE(v.columna(4).first(), QStringLiteral("300,00"));

        // eliminar sin elegir: nada
        a.clic(v.boton("cmdEliminar"));
        QVERIFY(a.mostrados().isEmpty());

        // elegir la 12/2: sus valores vuelven a los campos
        v.actas()->clicCelda(2, 2);
        QCOMPARE(v.actas()->colorFila(2), Grilla::Amarillo);
        QCOMPARE(v.actas()->colorFila(1), Grilla::Blanco);
        QCOMPARE(v.texto("txtActa"), QStringLiteral("12"));
        QCOMPARE(v.texto("txtCuota"), QStringLiteral("2"));
        QCOMPARE(v.texto("txtDias_2"), QStringLiteral("10"));
        QCOMPARE(v.texto("txtInteres_2"), QStringLiteral("$ 50,00"));
        // The row holds 550 with the interest included, so the instalment field gets 550 - 50 =
        // 500 and the total goes back to 550.
        QCOMPARE(v.texto("txtImporte"), QStringLiteral("$ 500,00"));
        QCOMPARE(v.texto("txtTotal_2"), QStringLiteral("$ 550,00"));
        // con el teclado: la fila de arriba, sin interés
        v.actas()->pulsarTecla(Qt::Key_Up);
        QCOMPARE(v.texto("txtActa"), QStringLiteral("15"));
        // Zero days and zero interest are shown as empty fields and not as "0", so nothing of the
        // row chosen before remains.
        QCOMPARE(v.texto("txtDias_2"), QString());
        QCOMPARE(v.texto("txtInteres_2"), QString());
        QCOMPARE(v.texto("txtTotal_2"), QStringLiteral("$ 300,00"));

        // no: queda el pago y la elección
        a.responder("Esta seguro de desea ELIMINAR el Pago seleccionado?", Respuesta::No);
        a.clic(v.boton("cmdEliminar"));
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 4);
        QCOMPARE(v.actas()->colorFila(1), Grilla::Amarillo);

        // una baja que falla no se anuncia como hecha
        gConexion.ejecutar(
            "CREATE TRIGGER no_borrar BEFORE DELETE ON PAGOS BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
        // The trigger makes the database refuse the deletion. The user must see that error and not
        // the notice of success, and the row has to stay.
        a.responder("Esta seguro de desea ELIMINAR el Pago seleccionado?", Respuesta::Si);
        a.clic(v.boton("cmdEliminar"));
        QVERIFY(a.textos().last().contains(QStringLiteral("bloqueado")));
        QVERIFY(!a.textos().contains(QStringLiteral("El Pago ha sido Eliminado.")));
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 4);
        // Removed so that the next attempt can go through. No row is clicked again, so that
        // attempt relies on the choice having survived the failure.
        gConexion.ejecutar("DROP TRIGGER no_borrar");

        a.responder("Esta seguro de desea ELIMINAR el Pago seleccionado?", Respuesta::Si);
        a.clic(v.boton("cmdEliminar"));
        QCOMPARE(a.textos().last(), QStringLiteral("El Pago ha sido Eliminado."));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        // The grid is loaded again without acta 15, while the fields keep its values. With the
        // reload the choice is lost, so a further click on delete does nothing.
        QCOMPARE(v.columna(2), (QStringList{"12", "12"}));
        QCOMPARE(v.texto("txtActa"), QStringLiteral("15")); // los campos quedan
        // la grilla se recargó: no queda nada elegido
        const int antes = a.mostrados().size();
        a.clic(v.boton("cmdEliminar"));
        QCOMPARE(a.mostrados().size(), antes);
    }

    // ---------------------------------------------------------------- menú, empleador y teclado

    void pagoDeActasDesdeElMenu() {
        Arnes a;
        MDIMenuPpal w;
        a.abrirPrincipal(w);
        // sin empresas: el mensaje y la ventana se cierra
        w.mnuProceso[2]->trigger();
        a.procesar();
        QCOMPARE(a.textos(), QStringList{"DEBE INGRESAR PRIMERO LOS DATOS DE LA EMPRESA CORRESPONDIENTE."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        // The window is closed after the message, so no empty one stays behind in the main area.
        QVERIFY(!Boletas::Abierta());
        QVERIFY(w.areaMdi()->subWindowList().isEmpty());

        // una sola: se muestra sin buscador
        EmpresaDePrueba(Cuit).grabar();
        // With a single company there is nothing to choose. No callback for a modal window is set
        // here, because none should open.
        w.mnuProceso[2]->trigger();
        a.procesar();
        Ventana v{a, Boletas::Abierta()};
        QVERIFY(v.w);
        QCOMPARE(v.texto("txtCuit"), Cuit);
        QVERIFY(v.marcoVisible(2));

        // abierta como boleta de aportes, el menú la vuelve cuota de acta de la misma ventana
        gTipoBoleta = 0;
        gCuit = Cuit;
        gPeriodo = QDate(2009, 5, 1);
        Boletas::Entregar();
        a.procesar();
        QVERIFY(v.marcoVisible(0));
        EmpresaDePrueba(Otro, QStringLiteral("Otra S.A.")).grabar();
        // With two companies the search window opens. The callback goes through its rows and
        // clicks the one whose first column is the second CUIT.
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(f.objectName(), QStringLiteral("BuscarEmpresa"));
            auto* g = Arnes::buscar<Grilla>(&f, QStringLiteral("vsGrilla"));
            for (int r = 1; r <= g->MaxRows(); ++r)
                if (g->texto(1, r) == Otro) g->clicCelda(1, r);
        });
        w.mnuProceso[2]->trigger();
        a.procesar();
        // The window that was open for contributions is turned into an acta slip; a second one is
        // not created.
        QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
        QVERIFY(v.w && v.marcoVisible(2) && !v.marcoVisible(0));
        QCOMPARE(v.texto("txtCuit"), Otro);
        QCOMPARE(v.texto("txtRazon"), QStringLiteral("Otra S.A."));

        // "Buscar Empresa" cerrado sin elegir no cambia la empresa aunque gCuit traiga otra
        gCuit = Cuit;
        // An empty callback closes the search window with nothing chosen. gCuit already holds
        // another company, so a window that simply read it afterwards would change employer
        // without the user asking.
        a.alAbrirModal([](Formulario&) {});
        a.clic(v.boton("cmdBuscar"));
        QCOMPARE(v.texto("txtCuit"), Otro);

        // varias empresas y el buscador cerrado sin elegir: la ventana se cierra sin mensaje
        const int mensajes = a.mostrados().size();
        a.alAbrirModal([](Formulario&) {});
        w.mnuProceso[2]->trigger();
        a.procesar();
        // The window may be destroyed or only hidden, and both count as closed. Cancelling is the
        // user's own choice, so no message is due.
        QVERIFY(!v.w || !v.w->isVisible());
        QVERIFY(!Boletas::Abierta());
        QCOMPARE(a.mostrados().size(), mensajes);
    }

    void conElTecladoSolo() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        Ventana v = entregar(a, 1, Cuit);
        QCOMPARE(Arnes::foco(), v.fecha());
        // Enter moves to the next field as Tab does, and leaving the field still runs its check:
        // the 150 typed below ends up as "$ 150,00".
        a.enter();
        QCOMPARE(Arnes::foco(), v.campo("txtDias_1"));
        QTest::keyClicks(Arnes::foco(), "15");
        a.enter();
        QCOMPARE(Arnes::foco(), v.campo("txtInteres_1"));
        QTest::keyClicks(Arnes::foco(), "150");
        a.enter();
        QCOMPARE(Arnes::foco(), v.boton("cmdBoletas"));
        QCOMPARE(v.texto("txtInteres_1"), QStringLiteral("$ 150,00"));
        QTemporaryDir dir;
        // Set before the shortcut, because Alt+G asks, stores and prints before control comes back
        // here.
        ControlInforme::proximoPdf(pdfEn(dir, "t.pdf"));
        a.responder(Generar, Respuesta::Si);
        a.tecla(Qt::Key_G, Qt::AltModifier);
        QCOMPARE(cuenta("SELECT count(*) FROM PAGOS"), 1);

        // cuota de acta: la lista primero, después la fecha y los campos; la grilla después del botón
        Ventana acta = entregar(a, 2, Cuit);
        QCOMPARE(Arnes::foco(), acta.concepto());
        // The list starts at -1, with nothing chosen, so the first Down lands on index 0.
        a.tecla(Qt::Key_Down);
        QCOMPARE(acta.concepto()->currentIndex(), 0);
        QStringList orden;
        for (int i = 0; i < 8; ++i) {
            a.tab();
            // Inside the grid the focus may be on a child widget and not on the grid itself, so
            // any descendant is noted under the grid's name.
            orden << (acta.actas()->isAncestorOf(Arnes::foco()) ? QStringLiteral("vsActas")
                                                                : Arnes::foco()->objectName());
        }
        QCOMPARE(orden, (QStringList{"MaskFecha", "txtActa", "txtCuota", "txtImporte", "txtDias_2",
                                     "txtInteres_2", "cmdBoletas", "vsActas"}));
    }

    void fuenteDeBarrasSeAgregaYSeQuita() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba(Cuit).grabar();
        // The font must be absent at the start; were it installed on the machine, the checks that
        // the window adds and removes it would mean nothing.
        QVERIFY(!Boletas::IsFont(Fuente));
        Ventana v = entregar(a, 1, Cuit);
        QVERIFY(Boletas::IsFont(Fuente));
        // The family name is compared without regard to case.
        QVERIFY(Boletas::IsFont(Fuente.toUpper()));
        v.w->descargar();
        a.procesar();
        QVERIFY(!Boletas::IsFont(Fuente));

        // ya instalada: la ventana no la agrega ni la quita
        QTemporaryDir dir;
        const QString propia = dir.filePath("propia.ttf");
        QVERIFY(QFile::copy(a.carpeta().ruta() + "PF_I2OF5.ttf", propia));
        // Adds the font from another file, as if it had been installed beforehand. The window then
        // finds the family present, leaves it alone, and on closing doesn't remove what it didn't
        // add.
        QVERIFY(RecursosFuente::agregar(propia) > 0);
        Ventana otra = entregar(a, 1, Cuit);
        otra.w->descargar();
        a.procesar();
        QVERIFY(Boletas::IsFont(Fuente));
        // Removed by the same path it was added with, so the font doesn't stay registered once the
        // test is over.
        QVERIFY(RecursosFuente::quitar(propia));
    }
};

// These tests open real windows and read fonts, so they need the full application and not the one
// without graphics.
QTEST_MAIN(PruebaVentanaBoletas)
#include "PruebaVentanaBoletas.moc"
