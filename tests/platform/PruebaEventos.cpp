// Modelo de eventos de las ventanas: teclas, foco, Validate, activación y cierre.

#include "platform/Eventos.h"
#include "platform/Formulario.h"
#include "platform/Grilla.h"
#include "platform/MensajesQt.h"
#include "platform/Teclas.h"
#include "ui/Arnes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Ventana de carga de datos: Enter pasa al control siguiente y lleva un registro de lo que ve.
class VentanaCarga : public Formulario {
public:
    QLineEdit* txtNumero;    // sólo dígitos y Retroceso
    QLineEdit* txtImporte;   // "." pasa a ","
    QLineEdit* txtApagado;   // deshabilitado
    QLineEdit* txtOculto;    // oculto
    QLineEdit* txtNombre;
    QPushButton* cmdGrabar;
    QPushButton* cmdSalir;   // no dispara Validate
    QStringList registro;
    int activaciones = 0;
    int cargas = 0;
    bool cancelarCierre = false;
    bool descargarAlCargar = false;
    int grabados = 0;
    QString descartarEnVentana; // caracteres que la ventana misma descarta

    VentanaCarga() {
        setCaption(QStringLiteral("Carga"));
        auto* l = new QVBoxLayout(this);
        auto crear = [&](QLineEdit*& e, const char* nombre) {
            e = new QLineEdit(this);
            e->setObjectName(QLatin1String(nombre));
            l->addWidget(e);
        };
        crear(txtNumero, "txtNumero");
        crear(txtImporte, "txtImporte");
        crear(txtApagado, "txtApagado");
        crear(txtOculto, "txtOculto");
        crear(txtNombre, "txtNombre");
        cmdGrabar = new QPushButton(QStringLiteral("&Grabar"), this);
        cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
        l->addWidget(cmdGrabar);
        l->addWidget(cmdSalir);
        txtApagado->setEnabled(false);
        txtOculto->hide();

        Eventos::KeyPress(txtNumero, [this](int& k) {
            registro << QStringLiteral("C:%1").arg(k);
            if (k != 8 && (k < '0' || k > '9')) k = 0;
        });
        Eventos::KeyPress(txtImporte, [](int& k) {
            if (k == '.') k = ',';
            if (k != 8 && k != ',' && (k < '0' || k > '9')) k = 0;
        });
        Eventos::Validate(txtNumero, [this](bool& Cancel) {
            registro << QStringLiteral("Validate");
            if (txtNumero->text() == QLatin1String("0")) Cancel = true;
        });
        Eventos::LostFocus(txtNumero, [this] { registro << QStringLiteral("LostFocus"); });
        Eventos::GotFocus(txtImporte, [this] { registro << QStringLiteral("GotFocus"); });
        Eventos::CausesValidation(cmdSalir, false);
        Eventos::Click(cmdGrabar, [this] { ++grabados; });
    }

protected:
    void Form_Load() override {
        ++cargas;
        if (descargarAlCargar) descargar();
    }
    void Form_Activate() override { ++activaciones; }
    void Form_Unload(bool& Cancel) override {
        registro << QStringLiteral("Unload");
        Cancel = cancelarCierre;
    }
    void Form_KeyPress(int& KeyAscii) override {
        registro << QStringLiteral("F:%1").arg(KeyAscii);
        if (descartarEnVentana.contains(QChar(KeyAscii))) KeyAscii = 0;
        if (KeyAscii == 13) EnviarTab(ActiveControl());
    }
};

// Ventana simple para las pruebas de activación.
class VentanaSimple : public Formulario {
public:
    int activaciones = 0;
    int descargas = 0;
    int entradas = 0; // GotFocus del primer campo
    bool cancelar = false;
    bool cerrarAlCargar = false;
    std::function<void()> alActivar;
    explicit VentanaSimple(const QString& titulo) {
        setCaption(titulo);
        auto* l = new QVBoxLayout(this);
        auto* campo = new QLineEdit(this);
        l->addWidget(campo);
        Eventos::GotFocus(campo, [this] { ++entradas; });
    }

protected:
    void Form_Load() override {
        if (cerrarAlCargar) descargar();
    }
    void Form_Activate() override {
        ++activaciones;
        if (alActivar) alActivar();
    }
    void Form_Unload(bool& Cancel) override {
        ++descargas;
        Cancel = cancelar;
    }
};

} // namespace

class PruebaEventos : public QObject {
    Q_OBJECT

private slots:
    void teclasDescartadasYCambiadas_data();
    void teclasDescartadasYCambiadas();
    void laVentanaVeLasTeclasAntes();
    void enterPasaAlSiguienteSaltandoApagados();
    void validateConCancelRetieneElFoco();
    void validateCanceladoPorClicNoPulsaElBoton();
    void validateConCuadroDeVerdad();
    void causesValidationFalsoNoValida();
    void teclaDeAccesoPasaElFocoAntesDePulsar();
    void largoMaximoSoloParaLoTecleado();
    void enterSigueDespuesDeElegirEnUnaLista();
    void loPegadoPasaPorElFiltro();
    void lostFocusDevuelveElFoco();
    void keyDownYKeyUpConCodigos();
    void cadaCaracterTieneSuCodigo_data();
    void cadaCaracterTieneSuCodigo();
    void clickDeCasillaAlCambiarPorPrograma();
    void listaLlenadaSinElegirYClickPorPrograma();
    void activacionAlCerrarseUnaModal();
    void unMensajeNoReactivaLaVentana();
    void activacionNoSeRepiteDentroDeSiMisma();
    void cierreConCancelYDescargaEnLoad();
    void ventanaQueSeCierraAlCargarOActivarse();
    void enterYEscapeNoCierranLaVentana();
    void tabDesdeUnaGrillaSaleDeElla();
    void hijasMdi();
};

void PruebaEventos::teclasDescartadasYCambiadas_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("queda");
    QTest::newRow("sólo dígitos") << "txtNumero" << "1a2-b3 " << "123";
    QTest::newRow("punto a coma") << "txtImporte" << "12.5" << "12,5";
    QTest::newRow("coma y letras") << "txtImporte" << "1x,2$." << "1,2,";
}

void PruebaEventos::teclasDescartadasYCambiadas() {
    QFETCH(QString, control);
    QFETCH(QString, escrito);
    QFETCH(QString, queda);
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    auto* campo = Arnes::buscar<QLineEdit>(&v, control);
    arnes.escribir(campo, escrito);
    QCOMPARE(campo->text(), queda);
    // Retroceso pasa los filtros de dígitos
    arnes.tecla(Qt::Key_Backspace);
    QCOMPARE(campo->text(), queda.chopped(1));
}

void PruebaEventos::laVentanaVeLasTeclasAntes() {
    Arnes arnes(false);
    VentanaCarga v;
    v.descartarEnVentana = QStringLiteral("7");
    arnes.abrir(v);
    arnes.escribir(v.txtNumero, QStringLiteral("57"));
    // la ventana ve cada tecla antes que el control; lo que descarta no llega al control
    QCOMPARE(v.registro, (QStringList{"F:53", "C:53", "F:55"}));
    QCOMPARE(v.txtNumero->text(), QStringLiteral("5"));
}

void PruebaEventos::enterPasaAlSiguienteSaltandoApagados() {
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    arnes.escribir(v.txtImporte, QStringLiteral("1"));
    QVERIFY(v.txtImporte->hasFocus());
    arnes.enter();
    QCOMPARE(Arnes::foco(), v.txtNombre); // saltó el deshabilitado y el oculto
    v.registro.clear();
    arnes.tecla(v.txtNumero, Qt::Key_Return);
    // el Enter no se traga: también lo ve el control
    QCOMPARE(v.registro.mid(0, 2), (QStringList{"F:13", "C:13"}));
    QCOMPARE(Arnes::foco(), v.txtImporte);
    // un Enter sobre un botón lo pulsa y el foco queda en él (o donde lo ponga su manejador)
    arnes.enfocar(v.cmdGrabar);
    v.registro.clear();
    arnes.enter();
    QCOMPARE(v.grabados, 1);
    QCOMPARE(Arnes::foco(), v.cmdGrabar);
    QVERIFY(!v.registro.contains(QStringLiteral("F:13")));
    // el nombre pasa al botón; después del último control vuelve al primero
    arnes.escribir(v.txtNombre, QStringLiteral("x"));
    arnes.enter();
    QCOMPARE(Arnes::foco(), v.cmdGrabar);
    arnes.enfocar(v.cmdSalir);
    EnviarTab(v.cmdSalir);
    arnes.procesar();
    QCOMPARE(Arnes::foco(), v.txtNumero);
    QVERIFY(v.isVisible());
}

void PruebaEventos::validateConCancelRetieneElFoco() {
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    arnes.escribir(v.txtNumero, QStringLiteral("0"));
    v.registro.clear();
    arnes.tab();
    QCOMPARE(Arnes::foco(), v.txtNumero);
    QCOMPARE(v.registro, QStringList{"Validate"}); // ni LostFocus ni GotFocus
    arnes.enter();                                   // EnviarTab también valida
    QCOMPARE(Arnes::foco(), v.txtNumero);
    // el campo sigue con el foco y se puede seguir escribiendo en él
    arnes.tecla(Qt::Key_Backspace);
    arnes.escribir(v.txtNumero, QStringLiteral("5"));
    QCOMPARE(v.txtNumero->text(), QStringLiteral("5"));
    v.registro.clear();
    arnes.tab();
    QCOMPARE(Arnes::foco(), v.txtImporte);
    QCOMPARE(v.registro, (QStringList{"Validate", "LostFocus", "GotFocus"}));
}

void PruebaEventos::validateCanceladoPorClicNoPulsaElBoton() {
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    arnes.escribir(v.txtNumero, QStringLiteral("0"));
    arnes.clic(v.cmdGrabar);
    QCOMPARE(Arnes::foco(), v.txtNumero);
    QCOMPARE(v.grabados, 0);
    // corregido el campo, el clic sí llega
    v.txtNumero->setText(QStringLiteral("4"));
    arnes.clic(v.cmdGrabar);
    QCOMPARE(v.grabados, 1);
    QCOMPARE(Arnes::foco(), v.cmdGrabar);
}

void PruebaEventos::validateConCuadroDeVerdad() {
    // El mensaje del Validate es un cuadro de verdad: abre otra ventana mientras el foco se mueve.
    Arnes arnes(false);
    MensajesQt cuadros;
    ManejadorMensajes* anterior = InstalarManejadorMensajes(&cuadros);
    VentanaCarga v;
    int mensajes = 0;
    Eventos::Validate(v.txtNumero, [&](bool& Cancel) {
        v.registro << QStringLiteral("Validate");
        if (v.txtNumero->text() != QLatin1String("0")) return;
        QTimer::singleShot(0, [&] {
            if (auto* c = QApplication::activeModalWidget()) {
                ++mensajes;
                c->close();
            }
        });
        MsgBox(QStringLiteral("Verifique el Número ingresado.  El mismo es incorrecta"));
        Cancel = true;
    });
    arnes.abrir(v);
    arnes.escribir(v.txtNumero, QStringLiteral("0"));
    v.registro.clear();
    arnes.tab();
    arnes.activar(&v);
    QCOMPARE(mensajes, 1);
    QCOMPARE(Arnes::foco(), v.txtNumero);
    QCOMPARE(v.registro, QStringList{"Validate"});
    v.txtNumero->setText(QStringLiteral("8"));
    arnes.tab();
    QCOMPARE(Arnes::foco(), v.txtImporte);
    QCOMPARE(v.registro, (QStringList{"Validate", "Validate", "LostFocus", "GotFocus"}));
    InstalarManejadorMensajes(anterior);
}

void PruebaEventos::teclaDeAccesoPasaElFocoAntesDePulsar() {
    // Alt + la letra del botón lleva el foco al botón: el campo que se deja corre su Validate y
    // su LostFocus, y un Validate que cancela deja el foco en el campo sin pulsar el botón.
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    arnes.escribir(v.txtNumero, QStringLiteral("0"));
    v.registro.clear();
    arnes.tecla(Qt::Key_G, Qt::AltModifier);
    QCOMPARE(v.grabados, 0);
    QCOMPARE(Arnes::foco(), v.txtNumero);
    QCOMPARE(v.registro, QStringList{"Validate"});
    arnes.tecla(Qt::Key_Backspace);
    arnes.escribir(v.txtNumero, QStringLiteral("5"));
    v.registro.clear();
    arnes.tecla(Qt::Key_G, Qt::AltModifier);
    QCOMPARE(v.registro, (QStringList{"Validate", "LostFocus"}));
    QCOMPARE(v.grabados, 1);
    QCOMPARE(Arnes::foco(), v.cmdGrabar);
    // sin esperar: el botón ya se pulsó cuando la tecla vuelve
    arnes.enfocar(v.txtNombre);
    arnes.tecla(Qt::Key_G, Qt::AltModifier);
    QCOMPARE(v.grabados, 2);
}

void PruebaEventos::enterSigueDespuesDeElegirEnUnaLista() {
    // Alt+Abajo despliega la lista, Arriba y Enter eligen con el teclado; el Enter siguiente
    // vuelve a pasar al control siguiente.
    Arnes arnes(false);
    VentanaCarga v;
    auto* lista = new QComboBox(&v);
    lista->addItems({QStringLiteral("Buenos Aires"), QStringLiteral("Córdoba"), QStringLiteral("Santa Fe")});
    v.layout()->addWidget(lista);
    QWidget::setTabOrder(v.txtNombre, lista);
    QWidget::setTabOrder(lista, v.cmdGrabar);
    arnes.abrir(v);
    arnes.enfocar(lista);
    lista->setCurrentIndex(2);
    arnes.tecla(Qt::Key_Down, Qt::AltModifier);
    QVERIFY(lista->view()->isVisible());
    arnes.tecla(lista->view(), Qt::Key_Up);
    arnes.tecla(lista->view(), Qt::Key_Return);
    QVERIFY(!lista->view()->isVisible());
    QCOMPARE(lista->currentText(), QStringLiteral("Córdoba"));
    arnes.activar(&v);
    QCOMPARE(Arnes::foco(), lista);
    arnes.tecla(Qt::Key_Return);
    QCOMPARE(Arnes::foco(), v.cmdGrabar);
}

void PruebaEventos::largoMaximoSoloParaLoTecleado() {
    Arnes arnes(false);
    VentanaCarga v;
    Eventos::MaxLength(v.txtNombre, 2);
    arnes.abrir(v);
    QCOMPARE(Eventos::largoMaximo(v.txtNombre), 2);
    // lo que pone el programa se ve entero
    v.txtNombre->setText(QStringLiteral("100"));
    QCOMPARE(v.txtNombre->text(), QStringLiteral("100"));
    arnes.escribir(v.txtNombre, QStringLiteral("9"));
    QCOMPARE(v.txtNombre->text(), QStringLiteral("100"));
    // lo tecleado se corta en el largo; sobre una selección, la reemplaza
    v.txtNombre->clear();
    arnes.escribir(v.txtNombre, QStringLiteral("abc"));
    QCOMPARE(v.txtNombre->text(), QStringLiteral("ab"));
    SeleccionarTodo(v.txtNombre);
    arnes.escribir(v.txtNombre, QStringLiteral("xyz"));
    QCOMPARE(v.txtNombre->text(), QStringLiteral("xy"));
}

void PruebaEventos::loPegadoPasaPorElFiltro() {
    Arnes arnes(false);
    VentanaCarga v;
    Eventos::MaxLength(v.txtNumero, 5);
    arnes.abrir(v);
    QGuiApplication::clipboard()->setText(QStringLiteral("12a3N4-56"));
    // Ctrl+V: los caracteres que el filtro descarta no entran, y el largo corta lo que sobra
    arnes.enfocar(v.txtNumero);
    arnes.tecla(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v.txtNumero->text(), QStringLiteral("12345"));
    // "Pegar" del menú del campo
    v.txtNumero->clear();
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(4, 4), v.txtNumero->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(v.txtNumero, &pedido);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* pegar = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) pegar = a;
    QVERIFY(pegar);
    pegar->trigger();
    menu->close();
    arnes.activar(&v);
    QCOMPARE(v.txtNumero->text(), QStringLiteral("12345"));
    // lo que compone el método de entrada pasa por el mismo filtro
    v.txtNumero->clear();
    QInputMethodEvent compuesto;
    compuesto.setCommitString(QStringLiteral("á7ñ8"));
    QCoreApplication::sendEvent(v.txtNumero, &compuesto);
    QCOMPARE(v.txtNumero->text(), QStringLiteral("78"));
    // arrastrar texto sobre un campo con filtro no entra
    QVERIFY(!v.txtNumero->acceptDrops());
    // un campo sin filtro ni largo pega todo
    arnes.enfocar(v.txtNombre);
    arnes.tecla(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v.txtNombre->text(), QStringLiteral("12a3N4-56"));
    // una lista con tecleo (las horas de la jornada): su filtro y su largo valen para su línea
    auto* horas = new QComboBox(&v);
    horas->setEditable(true);
    horas->addItems({QStringLiteral("200"), QStringLiteral("150")});
    horas->setEditText(QString());
    v.layout()->addWidget(horas);
    Eventos::KeyPress(horas, [](int& k) { FiltroDigitos(k); });
    Eventos::MaxLength(horas, 4);
    arnes.escribir(horas, QStringLiteral("1a2"));
    QCOMPARE(horas->currentText(), QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("3x45"));
    arnes.tecla(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(horas->currentText(), QStringLiteral("1234"));
}

void PruebaEventos::lostFocusDevuelveElFoco() {
    // Como el control de un CUIT repetido: el mensaje, el foco de vuelta y todo el texto elegido.
    Arnes arnes(false);
    VentanaCarga v;
    Eventos::LostFocus(v.txtNombre, [&] {
        if (v.txtNombre->text() != QLatin1String("repetido")) return;
        MsgBox(QStringLiteral("Ya existe"), EstiloMsg::Critico);
        v.txtNombre->setFocus();
        SeleccionarTodo(v.txtNombre);
    });
    arnes.abrir(v);
    arnes.escribir(v.txtNombre, QStringLiteral("repetido"));
    arnes.tab();
    QCOMPARE(Arnes::foco(), v.txtNombre);
    QCOMPARE(v.txtNombre->selectedText(), QStringLiteral("repetido"));
    QCOMPARE(arnes.textos(), QStringList{"Ya existe"});
    arnes.escribir(v.txtNombre, QStringLiteral("otro"));
    QCOMPARE(v.txtNombre->text(), QStringLiteral("otro"));
    arnes.tab();
    QCOMPARE(Arnes::foco(), v.cmdGrabar);

    // un LostFocus que lleva el foco a otro lado: ese control recibe un solo GotFocus
    Eventos::LostFocus(v.txtNumero, [&] { v.txtImporte->setFocus(); });
    arnes.enfocar(v.txtNumero);
    v.registro.clear();
    arnes.clic(v.txtNombre);
    QCOMPARE(Arnes::foco(), v.txtImporte);
    QCOMPARE(v.registro.count(QStringLiteral("GotFocus")), 1);
}

void PruebaEventos::causesValidationFalsoNoValida() {
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    arnes.escribir(v.txtNumero, QStringLiteral("0"));
    v.registro.clear();
    arnes.clic(v.cmdSalir);
    QCOMPARE(Arnes::foco(), v.cmdSalir);
    QVERIFY(!v.registro.contains(QStringLiteral("Validate")));
    QVERIFY(v.registro.contains(QStringLiteral("LostFocus")));
}

void PruebaEventos::keyDownYKeyUpConCodigos() {
    Arnes arnes(false);
    VentanaCarga v;
    QList<QPair<int, int>> bajadas, subidas;
    // Mayúsculas, Control y Alt llegan como teclas propias (16, 17, 18): no se cuentan aquí.
    Eventos::KeyDown(v.txtNombre, [&](int c, int s) { if (c < 16 || c > 18) bajadas.append({c, s}); });
    Eventos::KeyUp(v.txtNombre, [&](int c, int s) { if (c < 16 || c > 18) subidas.append({c, s}); });
    arnes.abrir(v);
    arnes.tecla(v.txtNombre, Qt::Key_Delete);
    arnes.tecla(Qt::Key_Down);
    arnes.tecla(Qt::Key_F2, Qt::ShiftModifier);
    arnes.tecla(Qt::Key_Insert, Qt::ControlModifier | Qt::AltModifier);
    arnes.tecla(Qt::Key_Return);
    const QList<QPair<int, int>> esperado{{46, 0}, {40, 0}, {113, 1}, {45, 6}, {13, 0}};
    QCOMPARE(bajadas, esperado);
    QCOMPARE(subidas, esperado);
}

void PruebaEventos::cadaCaracterTieneSuCodigo_data() {
    // Códigos del teclado latinoamericano: la tecla que escribe el carácter, con Mayúsculas
    // cuando hace falta; las letras con acento, la de la letra (el acento es una tecla muerta).
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("shift");
    const int mayus = Qt::ShiftModifier;
    const int pad = Qt::KeypadModifier;
    QTest::newRow("ñ") << int(Qt::Key_Ntilde) << "ñ" << 0 << 192 << 0;
    QTest::newRow("Ñ") << int(Qt::Key_Ntilde) << "Ñ" << mayus << 192 << 1;
    QTest::newRow("á") << int(Qt::Key_Aacute) << "á" << 0 << 65 << 0;
    QTest::newRow("É") << int(Qt::Key_Eacute) << "É" << mayus << 69 << 1;
    QTest::newRow("ü") << int(Qt::Key_Udiaeresis) << "ü" << 0 << 85 << 0;
    QTest::newRow("apóstrofo") << int(Qt::Key_Apostrophe) << "'" << 0 << 219 << 0;
    QTest::newRow("&") << int(Qt::Key_Ampersand) << "&" << mayus << 54 << 1;
    QTest::newRow("%") << int(Qt::Key_Percent) << "%" << mayus << 53 << 1;
    QTest::newRow("_") << int(Qt::Key_Underscore) << "_" << mayus << 189 << 1;
    QTest::newRow("/") << int(Qt::Key_Slash) << "/" << mayus << 55 << 1;
    QTest::newRow("-") << int(Qt::Key_Minus) << "-" << 0 << 189 << 0;
    QTest::newRow("coma") << int(Qt::Key_Comma) << "," << 0 << 188 << 0;
    QTest::newRow("menos del teclado numérico") << int(Qt::Key_Minus) << "-" << pad << 109 << 0;
    QTest::newRow("más del teclado numérico") << int(Qt::Key_Plus) << "+" << pad << 107 << 0;
    QTest::newRow("por del teclado numérico") << int(Qt::Key_Asterisk) << "*" << pad << 106 << 0;
    QTest::newRow("barra del teclado numérico") << int(Qt::Key_Slash) << "/" << pad << 111 << 0;
    QTest::newRow("7 del teclado numérico") << int(Qt::Key_7) << "7" << pad << 103 << 0;
    QTest::newRow("F20") << int(Qt::Key_F20) << "" << 0 << 131 << 0;
    QTest::newRow("carácter sin tecla") << int(Qt::Key_unknown) << "€" << 0 << 231 << 0;
}

void PruebaEventos::cadaCaracterTieneSuCodigo() {
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(int, modificadores);
    QFETCH(int, codigo);
    QFETCH(int, shift);
    Arnes arnes(false);
    VentanaCarga v;
    QList<QPair<int, int>> bajadas, subidas;
    // Mayúsculas llega como tecla propia (16): no se cuenta aquí
    Eventos::KeyDown(v.txtNombre, [&](int c, int s) { if (c != 16) bajadas.append({c, s}); });
    Eventos::KeyUp(v.txtNombre, [&](int c, int s) { if (c != 16) subidas.append({c, s}); });
    arnes.abrir(v);
    arnes.enfocar(v.txtNombre);
    const auto mods = Qt::KeyboardModifiers(modificadores);
    QTest::sendKeyEvent(QTest::Press, v.txtNombre, Qt::Key(tecla), texto, mods);
    QTest::sendKeyEvent(QTest::Release, v.txtNombre, Qt::Key(tecla), texto, mods);
    const QList<QPair<int, int>> esperado{{codigo, shift}};
    QCOMPARE(bajadas, esperado);
    QCOMPARE(subidas, esperado);
    // la grilla da los mismos códigos
    Grilla g;
    g.setMaxCols(1);
    g.setMaxRows(1);
    QList<QPair<int, int>> deGrilla;
    QObject::connect(&g, &Grilla::KeyDown, [&](int c, int s) { if (c != 16) deGrilla.append({c, s}); });
    g.pulsarTecla(tecla, mods, texto);
    QCOMPARE(deGrilla, esperado);
}

void PruebaEventos::clickDeCasillaAlCambiarPorPrograma() {
    QCheckBox casilla;
    int clics = 0;
    Eventos::Click(&casilla, [&] { ++clics; });
    casilla.setChecked(true);
    casilla.setChecked(true); // sin cambio, sin evento
    casilla.setChecked(false);
    QCOMPARE(clics, 2);
    Eventos::Click(&casilla, [&] { clics += 10; }); // reemplaza al anterior
    casilla.setChecked(true);
    QCOMPARE(clics, 12);
}

void PruebaEventos::listaLlenadaSinElegirYClickPorPrograma() {
    // Llenar una lista no elige nada ni corre su Click; elegir desde el programa sí lo corre,
    // como la elección del usuario.
    QComboBox lista;
    QStringList vistos;
    Eventos::Click(&lista, [&] { vistos << lista.currentText(); });
    lista.addItems({QStringLiteral("Peña S.A."), QStringLiteral("Otra")});
    QCOMPARE(lista.currentIndex(), -1);
    QVERIFY(vistos.isEmpty());
    lista.setCurrentIndex(0);
    QCOMPARE(vistos, QStringList{"Peña S.A."});
    lista.setCurrentIndex(1);
    lista.setCurrentIndex(1); // sin cambio, sin evento
    QCOMPARE(vistos, (QStringList{"Peña S.A.", "Otra"}));
    lista.clear();
    lista.addItem(QStringLiteral("Única"));
    QCOMPARE(lista.currentIndex(), -1);
    QCOMPARE(vistos.size(), 2);
}

void PruebaEventos::activacionAlCerrarseUnaModal() {
    Arnes arnes(false);
    VentanaSimple principal(QStringLiteral("Principal"));
    arnes.abrir(principal);
    QCOMPARE(principal.activaciones, 1);

    VentanaSimple buscador(QStringLiteral("Buscador"));
    bool manejada = false;
    arnes.alAbrirModal([&](Formulario& f) {
        manejada = true;
        QCOMPARE(&f, static_cast<Formulario*>(&buscador));
        QVERIFY(f.isVisible());
        QCOMPARE(buscador.activaciones, 1);
    });
    buscador.mostrarModal();
    arnes.procesar();
    QVERIFY(manejada);
    QVERIFY(!buscador.isVisible());
    QCOMPARE(buscador.descargas, 1);
    arnes.activar(&principal);
    QCOMPARE(principal.activaciones, 2);
    // volver a activarla sin que otra ventana del sistema haya pasado no la activa otra vez
    arnes.activar(&principal);
    QCOMPARE(principal.activaciones, 2);
}

void PruebaEventos::unMensajeNoReactivaLaVentana() {
    Arnes arnes(false);
    VentanaSimple v(QStringLiteral("Ventana"));
    arnes.abrir(v);
    QCOMPARE(v.activaciones, 1);
    auto* cuadro = new QMessageBox(QMessageBox::Information, QStringLiteral("Castrovel"), QStringLiteral("Hola"),
                                   QMessageBox::Ok, &v);
    cuadro->show();
    arnes.activar(cuadro);
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(cuadro));
    delete cuadro;
    arnes.activar(&v);
    QCOMPARE(v.activaciones, 1);
    // el primer campo recibió GotFocus al mostrarse la ventana, no al volver del mensaje
    QCOMPARE(v.entradas, 1);
}

void PruebaEventos::activacionNoSeRepiteDentroDeSiMisma() {
    Arnes arnes(false);
    VentanaSimple v(QStringLiteral("Boletas"));
    VentanaSimple buscador(QStringLiteral("Buscador"));
    v.alActivar = [&] {
        if (v.activaciones == 1) buscador.mostrarModal();
    };
    arnes.alAbrirModal([](Formulario&) {});
    arnes.abrir(v);
    arnes.activar(&v);
    arnes.procesar();
    // el buscador abierto y cerrado dentro de la activación no la repite
    QCOMPARE(v.activaciones, 1);
    QCOMPARE(buscador.activaciones, 1);
}

void PruebaEventos::cierreConCancelYDescargaEnLoad() {
    Arnes arnes(false);
    {
        VentanaCarga v;
        arnes.abrir(v);
        v.cancelarCierre = true;
        QVERIFY(!v.descargar());
        QVERIFY(v.isVisible());
        v.close(); // el botón de cierre pasa por el mismo camino
        QVERIFY(v.isVisible());
        v.cancelarCierre = false;
        QVERIFY(v.descargar());
        QVERIFY(!v.isVisible());
        QCOMPARE(v.registro.count(QStringLiteral("Unload")), 3);
        // al mostrarla otra vez se carga de nuevo
        arnes.abrir(v);
        QCOMPARE(v.cargas, 2);
        QCOMPARE(v.activaciones, 2);
    }
    {
        VentanaCarga v;
        v.descargarAlCargar = true;
        v.mostrarModal(); // sin manejo en cola: si llegara a mostrarse, la prueba falla
        QVERIFY(!v.isVisible());
        QVERIFY(!v.cargada());
        QCOMPARE(v.registro, QStringList{"Unload"});
    }
}

void PruebaEventos::ventanaQueSeCierraAlCargarOActivarse() {
    // Como la ventana de boletas sin empresas: se descarga desde su Form_Activate; el cierre
    // llega cuando el manejador termina, una sola vez.
    Arnes arnes(false);
    QMdiArea* area = arnes.areaMdi();
    for (const bool alCargar : {false, true}) {
        auto* hija = new VentanaSimple(QStringLiteral("Boletas"));
        QPointer<VentanaSimple> viva = hija;
        hija->cerrarAlCargar = alCargar;
        int activacionesVistas = 0;
        hija->alActivar = [&] {
            ++activacionesVistas;
            QVERIFY(hija->descargar());
            QVERIFY(hija->isVisible()); // todavía: se cierra al volver
        };
        hija->mostrarEnMdi(area);
        arnes.procesar();
        QTRY_VERIFY(!viva);
        QCOMPARE(activacionesVistas, alCargar ? 0 : 1);
        QCOMPARE(area->subWindowList().size(), 0);
    }
    // modal y suelta
    VentanaSimple modal(QStringLiteral("DDJJ"));
    modal.alActivar = [&] { modal.descargar(); };
    arnes.alAbrirModal([](Formulario&) {});
    modal.mostrarModal();
    QVERIFY(!modal.isVisible());
    QCOMPARE(modal.descargas, 1);
    QCOMPARE(modal.activaciones, 1);
    auto* suelta = new VentanaSimple(QStringLiteral("Depurar"));
    QPointer<VentanaSimple> sueltaViva = suelta;
    suelta->alActivar = [&] { suelta->descargar(); };
    suelta->mostrar();
    arnes.activar(suelta);
    QTRY_VERIFY(!sueltaViva);
}

void PruebaEventos::enterYEscapeNoCierranLaVentana() {
    Arnes arnes(false);
    VentanaCarga v;
    arnes.abrir(v);
    arnes.tecla(v.txtNombre, Qt::Key_Escape);
    arnes.tecla(v.txtNombre, Qt::Key_Enter);
    QVERIFY(v.isVisible());
    QCOMPARE(v.grabados, 0);
    QVERIFY(!v.registro.contains(QStringLiteral("Unload")));
    // ningún botón queda por omisión; Enter sobre un botón con el foco lo pulsa
    QVERIFY(!v.cmdGrabar->isDefault() && !v.cmdGrabar->autoDefault());
    arnes.tecla(v.cmdGrabar, Qt::Key_Return);
    QCOMPARE(v.grabados, 1);
    QVERIFY(v.isVisible());
}

void PruebaEventos::hijasMdi() {
    Arnes arnes(false);
    QMdiArea* area = arnes.areaMdi();
    QCOMPARE(Formulario::areaMdi(), area);

    auto* a = new VentanaSimple(QStringLiteral("Empresas"));
    auto* b = new VentanaSimple(QStringLiteral("DDJJ"));
    QPointer<VentanaSimple> pa = a, pb = b;
    a->mostrarEnMdi(); // sin área dada: la de la ventana principal
    arnes.procesar();
    QVERIFY(a->subventana());
    QCOMPARE(a->subventana()->mdiArea(), area);
    QCOMPARE(a->subventana()->windowTitle(), QStringLiteral("Empresas"));
    QCOMPARE(a->activaciones, 1);
    arnes.abrirEnMdi(b);
    QCOMPARE(b->activaciones, 1);
    QCOMPARE(area->activeSubWindow(), b->subventana());

    // volver a la otra hija la activa; mostrarla otra vez estando abierta también
    area->setActiveSubWindow(a->subventana());
    arnes.procesar();
    QCOMPARE(a->activaciones, 2);
    QCOMPARE(b->activaciones, 1);
    b->mostrarEnMdi();
    arnes.procesar();
    QCOMPARE(b->activaciones, 2);
    QCOMPARE(area->subWindowList().size(), 2);

    // centrada en el área
    a->centrar();
    const QPoint centro = a->subventana()->geometry().center();
    QVERIFY(qAbs(centro.x() - area->viewport()->width() / 2) <= 1);
    QVERIFY(qAbs(centro.y() - area->viewport()->height() / 2) <= 1);

    // cerrar la subventana corre Form_Unload; Cancel la deja abierta
    b->cancelar = true;
    QVERIFY(!b->subventana()->close());
    QCOMPARE(b->descargas, 1);
    QVERIFY(pb);
    b->cancelar = false;
    QVERIFY(b->descargar());
    QCOMPARE(b->descargas, 2);
    QTRY_VERIFY(!pb); // la subventana se borra y con ella la ventana
    QCOMPARE(area->subWindowList().size(), 1);
    QVERIFY(pa);
}

QTEST_MAIN(PruebaEventos)
#include "PruebaEventos.moc"

void PruebaEventos::tabDesdeUnaGrillaSaleDeElla() {
    Arnes arnes(false);
    Formulario v;
    auto* l = new QVBoxLayout(&v);
    auto* antes = new QLineEdit(&v);
    auto* grilla = new Grilla(&v);
    auto* despues = new QLineEdit(&v);
    l->addWidget(antes);
    l->addWidget(grilla);
    l->addWidget(despues);
    grilla->setMaxCols(2);
    grilla->setMaxRows(2);
    arnes.abrir(v);
    arnes.enfocar(grilla);
    QVERIFY(grilla->isAncestorOf(Arnes::foco()) || Arnes::foco() == grilla);
    EnviarTab(Arnes::foco());
    arnes.procesar();
    QCOMPARE(Arnes::foco(), despues);
}
