// Campo con máscara (CUIT, CUIL y fechas) y el control de fecha sobre el campo.

#include "platform/Eventos.h"
#include "platform/Formulario.h"
#include "platform/MaskEdBox.h"
#include "platform/Teclas.h"
#include "platform/ValidarFechaCampo.h"
#include "ui/Arnes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace {

// Parent form for both masked fields, added in the order MaskCuit, MaskFecha. That order gives the
// Tab order, and seleccionarTodoYReescribir depends on it when it tabs from the first field to the
// second.
class VentanaMascaras : public Formulario {
public:
    MaskEdBox* MaskCuit;
    MaskEdBox* MaskFecha;
    explicit VentanaMascaras() {
        auto* l = new QVBoxLayout(this);
        MaskCuit = new MaskEdBox(QStringLiteral("##-########-#"), this);
        // The object names must match the "campo" values in escribirDigitos_data, since that test
        // finds its field by name.
        MaskCuit->setObjectName(QStringLiteral("MaskCuit"));
        MaskFecha = new MaskEdBox(QStringLiteral("##/##/####"), this);
        MaskFecha->setObjectName(QStringLiteral("MaskFecha"));
        l->addWidget(MaskCuit);
        l->addWidget(MaskFecha);
    }
};

} // namespace

// Each test builds its own fields, so no text, cursor or handler carries over from one to the
// next. The _data slots feed the test of the same name one row at a time.
class PruebaMascara : public QObject {
    Q_OBJECT

private slots:
    void textoVacioConMarcadores();
    void escribirDigitos_data();
    void escribirDigitos();
    void retrocesoBorraElAnterior();
    void filtroDeTeclasSobreLaMascara();
    void setTexto_data();
    void setTexto();
    void seleccionarTodoYReescribir();
    void validarFechaDelCampo_data();
    void validarFechaDelCampo();
};

// The window is never opened here, so this pins the state straight after construction. An
// untouched field counts as empty through vacio() although texto() still returns separators and
// underscores.
void PruebaMascara::textoVacioConMarcadores() {
    VentanaMascaras v;
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("__-________-_"));
    QCOMPARE(v.MaskFecha->texto(), QStringLiteral("__/__/____"));
    QVERIFY(v.MaskCuit->vacio());
    QCOMPARE(v.MaskCuit->digitos(), QString());
}

void PruebaMascara::escribirDigitos_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("digitos");
    QTest::newRow("cuit completo") << "MaskCuit" << "20123456786" << "20-12345678-6" << "20123456786";
    QTest::newRow("cuit a medias") << "MaskCuit" << "201" << "20-1_______-_" << "201";
    // The mask has 2 + 8 + 1 = 11 places, so the twelfth digit typed is dropped.
    QTest::newRow("de más se ignora") << "MaskCuit" << "201234567861" << "20-12345678-6" << "20123456786";
    QTest::newRow("letras no entran") << "MaskCuit" << "2a0b1" << "20-1_______-_" << "201";
    // Typing alone does not expand the year: digits fill from the left and 08 lands in the first
    // two year places. Expansion is left to ValidarFecha.
    QTest::newRow("fecha de seis") << "MaskFecha" << "010208" << "01/02/08__" << "010208";
    // A typed slash takes up no digit place, so ten keystrokes leave eight digits.
    QTest::newRow("fecha con barras") << "MaskFecha" << "01/02/2008" << "01/02/2008" << "01022008";
}

void PruebaMascara::escribirDigitos() {
    QFETCH(QString, campo);
    QFETCH(QString, escrito);
    QFETCH(QString, texto);
    QFETCH(QString, digitos);
    Arnes arnes(false);
    VentanaMascaras v;
    arnes.abrir(v);
    auto* m = Arnes::buscar<MaskEdBox>(&v, campo);
    arnes.escribir(m, escrito);
    QCOMPARE(m->texto(), texto);
    QCOMPARE(m->digitos(), digitos);
}

void PruebaMascara::retrocesoBorraElAnterior() {
    Arnes arnes(false);
    VentanaMascaras v;
    arnes.abrir(v);
    arnes.escribir(v.MaskCuit, QStringLiteral("201"));
    arnes.tecla(Qt::Key_Backspace);
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("20-________-_"));
    arnes.tecla(Qt::Key_Backspace); // salta el guión
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("2_-________-_"));
    // Typing goes on from where the deletions left the cursor: 7 takes the second place, then 1
    // and 2 land beyond the dash.
    arnes.escribir(v.MaskCuit, QStringLiteral("712"));
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("27-12______-_"));
}

void PruebaMascara::filtroDeTeclasSobreLaMascara() {
    Arnes arnes(false);
    VentanaMascaras v;
    QList<int> vistas;
    // como MaskCuit_KeyPress: sólo dígitos y Retroceso; además cambia el 5 por 9
    Eventos::KeyPress(v.MaskCuit, [&](int& k) {
        // Recorded before the filter changes k, so the list holds the keys as they arrived,
        // including the rejected dash and the original 5.
        vistas << k;
        // Setting k to 0 discards the key. Code 8 is let through, otherwise Backspace would stop
        // deleting.
        if (k != 8 && (k < '0' || k > '9')) k = 0;
        if (k == '5') k = '9';
    });
    arnes.abrir(v);
    arnes.escribir(v.MaskCuit, QStringLiteral("2-5"));
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("29-________-_"));
    arnes.tecla(Qt::Key_Backspace);
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("2_-________-_"));
    // Compared before the paste below, which runs through the same handler and would add more
    // entries.
    QCOMPARE(vistas, (QList<int>{'2', '-', '5', 8}));
    // un CUIT pegado pasa por el mismo filtro y llena los lugares de la máscara
    v.MaskCuit->setTexto(QString());
    // The filter drops both dashes and the x, leaving 2012346781. Those ten digits fill all but
    // the last of the eleven places.
    QGuiApplication::clipboard()->setText(QStringLiteral("20-1234x678-1"));
    arnes.enfocar(v.MaskCuit);
    v.MaskCuit->setCursorPosition(0);
    arnes.tecla(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("20-12346781-_"));
}

void PruebaMascara::setTexto_data() {
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("dado");
    QTest::addColumn<QString>("texto");
    QTest::newRow("cuit completo") << "##-########-#" << "20-12345678-6" << "20-12345678-6";
    QTest::newRow("cuit en dígitos") << "##-########-#" << "20123456786" << "20-12345678-6";
    QTest::newRow("vacío") << "##-########-#" << "" << "__-________-_";
    // The field's own empty text can be passed back in and still leaves it empty, so a value read
    // with texto() survives the round trip.
    QTest::newRow("texto vacío de la máscara") << "##-########-#" << "__-________-_" << "__-________-_";
    QTest::newRow("fecha guardada") << "##/##/####" << "05/11/2007" << "05/11/2007";
    QTest::newRow("fecha a medias") << "##/##/####" << "01/02/08__" << "01/02/08__";
}

void PruebaMascara::setTexto() {
    QFETCH(QString, mascara);
    QFETCH(QString, dado);
    QFETCH(QString, texto);
    MaskEdBox m(mascara);
    // Without this, the two empty rows would pass even if setTexto ignored its argument.
    m.setTexto(QStringLiteral("11111111111")); // algo previo que debe desaparecer
    m.setTexto(dado);
    QCOMPARE(m.texto(), texto);
}

void PruebaMascara::seleccionarTodoYReescribir() {
    Arnes arnes(false);
    VentanaMascaras v;
    arnes.abrir(v);
    v.MaskCuit->setTexto(QStringLiteral("20-12345678-6"));
    arnes.enfocar(v.MaskCuit);
    SeleccionarTodo(v.MaskCuit);
    QCOMPARE(v.MaskCuit->selectedText(), QStringLiteral("20-12345678-6"));
    // One digit replaces the whole selection: every other place returns to an underscore while the
    // dashes stay.
    arnes.escribir(v.MaskCuit, QStringLiteral("3"));
    QCOMPARE(v.MaskCuit->texto(), QStringLiteral("3_-________-_"));
    // entrando con Tab desde otro campo, el cursor queda en el primer lugar
    v.MaskFecha->setTexto(QString());
    EnviarTab(v.MaskCuit);
    QVERIFY(v.MaskFecha->hasFocus());
    arnes.escribir(v.MaskFecha, QStringLiteral("3112"));
    QCOMPARE(v.MaskFecha->texto(), QStringLiteral("31/12/____"));
}

// "queda" is the text left after validation, which may differ from what was typed. Two-digit years
// up to 29 become 20xx and from 30 on 19xx, as the 29 and 30 rows show on either side of the
// limit.
void PruebaMascara::validarFechaDelCampo_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("queda");
    QTest::newRow("año de dos cifras") << "010208" << true << "01/02/2008";
    QTest::newRow("29 del 2000") << "010229" << true << "01/02/2029";
    QTest::newRow("30 del 1900") << "010230" << true << "01/02/1930";
    // The year is completed even when the date is rejected: 09 becomes 2009, which has no 29
    // February, and the field keeps the expanded text.
    QTest::newRow("29/02 no bisiesto") << "290209" << false << "29/02/2009";
    QTest::newRow("29/02 bisiesto") << "290208" << true << "29/02/2008";
    // Three year digits are neither completed nor accepted, and the text stays as typed.
    QTest::newRow("siete dígitos") << "0102200" << false << "01/02/200_";
    QTest::newRow("completa") << "15032010" << true << "15/03/2010";
    QTest::newRow("mes 13") << "01132010" << false << "01/13/2010";
}

void PruebaMascara::validarFechaDelCampo() {
    QFETCH(QString, escrito);
    QFETCH(bool, valida);
    QFETCH(QString, queda);
    Arnes arnes(false);
    VentanaMascaras v;
    arnes.abrir(v);
    arnes.escribir(v.MaskFecha, escrito);
    // Must run before the text is compared, because the call itself rewrites the field.
    QCOMPARE(ValidarFecha(*v.MaskFecha), valida);
    QCOMPARE(v.MaskFecha->texto(), queda);
    if (valida) {
        QVERIFY(arnes.mostrados().isEmpty());
    } else {
        // QCOMPARE leaves the test on failure, so first() below is never reached with an empty
        // list. Exactly one message is expected per rejected date.
        QCOMPARE(arnes.mostrados().size(), 1);
        QCOMPARE(arnes.mostrados().first().texto, QStringLiteral("La Fecha ingresada es incorrecta"));
        QCOMPARE(arnes.mostrados().first().estilo, EstiloMsg::Critico);
    }
}

// Supplies main() and the application object that widgets need. The .moc include follows because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(PruebaMascara)
#include "PruebaMascara.moc"
