// Comandos de la ventana de declaraciones manejados como un usuario, con la ventana dentro del
// área de trabajo como en el programa: las boletas (sin empresa, sin declaración, nómina vacía,
// rectificativa), el envío con su botón y el que sigue a una boleta de aportes (contra un
// servidor FTP de verdad en la interfaz local), la copia y la actualización de sueldos con el
// resumen recargado, los dos informes a PDF y la copia del archivo de texto.

#include "Datos.h"
#include "Herramientas.h"
#include "ServidorFtp.h"
#include "ui/Arnes.h"

#include "data/Conexion.h"
#include "data/Configuracion.h"
#include "data/Rutinas.h"
#include "declarations/DDJJ.h"
#include "exchange/ArchivoDDJJ.h"
#include "platform/ClaveFtp.h"
#include "platform/ControlInforme.h"
#include "platform/Dialogos.h"
#include "slips/Boletas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

const QString Cuit = QStringLiteral("30-71234567-1");
const QString Otro = QStringLiteral("20-12345678-6");
const DeclaracionDePrueba Mayo0{Cuit, QDate(2008, 5, 1), 0};
const DeclaracionDePrueba Mayo2{Cuit, QDate(2008, 5, 1), 2};
const DeclaracionDePrueba Junio0{Cuit, QDate(2008, 6, 1), 0};

const QString SinNomina = QStringLiteral("Debe ingresar primero la Nómina de Empleados.");
const QString MsgEmpresa = QStringLiteral("Debe seleccionar primero la Empresa correspondiente.");
const QString MsgAlta = QStringLiteral("Debe dar de Alta primero el Periodo Correspondiente.");
const QString Rectificativa = QStringLiteral(
    "Recuerde que los importes reflejados en una Boleta Rectificativa (Secuencia 1, 2, 3) surgen de la "
    "Diferencia con la Boleta de Pago Original del Periodo correspondiente (Secuencia 0).");
const QString EnviarSeleccionada = QStringLiteral("Debe enviar la Declaración Jurada seleccionada?");
const QString EnviarCorrespondiente = QStringLiteral("Debe enviar la Declaración Jurada correspondiente?");
const QString Gracias = QStringLiteral("LE DDJJ HA SIDO ENVIADA CON EXITO.  MUCHAS GRACIAS.");
const QString Generar = QStringLiteral("Desea Generar la Boleta Correspondiente?");

const QString Servidor = QStringLiteral("127.0.0.1");
const QString Usuario = QStringLiteral("administrador");
const QString Clave = QStringLiteral("AB-cdefghij");

// El llavero de la prueba: sólo la contraseña de la cuenta del servidor de prueba.
class LlaveroDePrueba : public ClaveFtp::Llavero {
public:
    LlaveroDePrueba() : m_anterior(ClaveFtp::InstalarLlavero(this)) {}
    ~LlaveroDePrueba() override { ClaveFtp::InstalarLlavero(m_anterior); }
    ClaveFtp::Resultado leer(const QString& cuenta) override {
        if (cuenta != ClaveFtp::Cuenta(Servidor, Usuario)) return {ClaveFtp::Estado::SinClave, {}, {}};
        return {ClaveFtp::Estado::Hecho, Clave, {}};
    }
    ClaveFtp::Resultado guardar(const QString&, const QString&) override { return {}; }
    ClaveFtp::Resultado borrar(const QString&) override { return {}; }

private:
    ClaveFtp::Llavero* m_anterior;
};

// Modelos de informes y de boleta y la fuente de barras de la carpeta del programa, junto a la
// base de la prueba; el servidor FTP de la instalación.
void copiarPrograma(Arnes& a) {
    for (const char* archivo :
         {"RptDDJJ.rpt", "RptDDJJ_Incompleto.rpt", "RptBoleta0.rpt", "RptBoleta1.rpt", "PF_I2OF5.ttf"})
        QFile::copy(QStringLiteral(CASTROVEL_PROGRAMA "/") + QLatin1String(archivo),
                    a.carpeta().ruta() + QLatin1String(archivo));
}
void configurarFtp(int puerto) {
    Configuracion::escribir(QStringLiteral("FTP/Servidor"), Servidor);
    Configuracion::escribir(QStringLiteral("FTP/Puerto"), QString::number(puerto));
    Configuracion::escribir(QStringLiteral("FTP/Usuario"), Usuario);
}

// La nómina de la declaración: `cuantos` empleados, los pares afiliados, con aportes.
void nomina(const DeclaracionDePrueba& d, int cuantos, int primero = 1) {
    for (int i = primero; i < primero + cuantos; ++i) {
        EmpleadoDePrueba e{d, QStringLiteral("20-%1-1").arg(10000000 + i),
                           QStringLiteral("Ibáñez, Ana %1").arg(i)};
        e.afiliado = i % 2 == 0;
        e.imponible = Moneda::desdePesos(1000);
        e.art100 = Moneda::desdePesos(20);
        if (*e.afiliado) e.art101a = e.art101b = Moneda::desdePesos(10);
        e.grabar();
    }
}

int cuenta(const QString& sql) {
    return gConexion.valor(sql).toInt();
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// La ventana de declaraciones dentro del área de trabajo, como la abre el menú.
struct Ventana {
    Arnes& a;
    QPointer<DDJJ> w;

    explicit Ventana(Arnes& arnes) : a(arnes), w(new DDJJ) { a.abrirEnMdi(w); }

    template <class T = QWidget> T* c(const QString& nombre) const {
        return Arnes::buscar<T>(w.data(), nombre);
    }
    QString texto(const QString& nombre) const { return c<QLineEdit>(nombre)->text(); }
    QTabWidget* pestanas() const { return c<QTabWidget>(QStringLiteral("SSTab1")); }
    void elegir(int fila) { c<Grilla>(QStringLiteral("vsDDJJ"))->clicCelda(1, fila); }
    // Pulsa el botón con su pestaña al frente, como lo hace el usuario.
    void pulsar(const QString& nombre) {
        QPushButton* b = c<QPushButton>(nombre);
        for (int i = 0; i < pestanas()->count(); ++i)
            if (pestanas()->widget(i)->isAncestorOf(b)) pestanas()->setCurrentIndex(i);
        a.clic(b);
    }
    // El usuario vuelve a la ventana desde otra del área de trabajo.
    void volver() {
        w->mostrarEnMdi();
        a.procesar();
    }
};

// La boleta abierta por la ventana y lo que recibió.
QString entrega() {
    const Boletas* b = Boletas::Abierta();
    if (!b) return QStringLiteral("ninguna");
    return QStringLiteral("tipo %1, %2 %3-%4, cantidades %5/%6")
        .arg(b->tipoBoleta())
        .arg(gCuit, b->periodo().toString(QStringLiteral("yyyy/MM")))
        .arg(b->secuencia())
        .arg(gCantEmpleados)
        .arg(gCantAfiliados);
}

} // namespace

class PruebaComandosDDJJ : public QObject {
    Q_OBJECT
private slots:
    void init() {
        Rutinas::LimpiarEstadoCompartido();
        ControlInforme::limpiarCostura();
        Dialogos::limpiar();
    }
    void cleanup() {
        ControlInforme::limpiarCostura();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // ---------------------------------------------------------------- boletas

    // Sin empresa no hace nada ningún botón; con empresa y sin declaración sólo "Actas", que abre
    // la boleta de cuota de acta con la secuencia 0.
    void boletasSinEmpresaNiDeclaracion() {
        Arnes a;
        EmpresaDePrueba().grabar();
        EmpresaDePrueba(Otro, QStringLiteral("Álvarez S.A.")).grabar();
        Mayo0.grabar();
        nomina(Mayo0, 2);
        Ventana v(a);
        for (int i = 0; i < 4; ++i)
            v.pulsar(QStringLiteral("cmdBoletas_%1").arg(i));
        QCOMPARE(entrega(), QStringLiteral("ninguna"));
        QCOMPARE(gCuit, QString());

        auto* lista = v.c<QComboBox>(QStringLiteral("cmbEmpresa"));
        a.enfocar(lista);
        lista->setCurrentIndex(1); // "Peña O'Brien S.R.L.", con su declaración sin elegir
        for (int i : {0, 1, 3})
            v.pulsar(QStringLiteral("cmdBoletas_%1").arg(i));
        QCOMPARE(entrega(), QStringLiteral("ninguna"));
        QVERIFY(a.mostrados().isEmpty());

        gCantEmpleados = gCantAfiliados = 99;
        v.pulsar(QStringLiteral("cmdBoletas_2"));
        QCOMPARE(entrega(), QStringLiteral("tipo 2, 30-71234567-1 -0, cantidades 0/0"));
        QCOMPARE(gTipoBoleta, std::uint8_t(2));
        QVERIFY(a.mostrados().isEmpty());
    }

    // Nómina vacía: "Boletas" y el envío avisan y llevan el foco a "Nómina Personal", a la vista;
    // "Interes" abre la boleta con las cantidades en 0.
    void boletasConLaNominaVacia() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        Ventana v(a);
        v.elegir(1);
        for (const char* boton : {"cmdBoletas_0", "cmdBoletas_3"}) {
            a.limpiarMensajes();
            v.pulsar(QString::fromLatin1(boton));
            QCOMPARE(a.textos(), QStringList{SinNomina});
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
            QCOMPARE(v.pestanas()->currentIndex(), 0);
            QCOMPARE(v.w->ActiveControl(), v.c(QStringLiteral("cmdNomina")));
            QCOMPARE(entrega(), QStringLiteral("ninguna"));
        }
        a.limpiarMensajes();
        gCantEmpleados = gCantAfiliados = 99;
        v.pulsar(QStringLiteral("cmdBoletas_1"));
        QCOMPARE(entrega(), QStringLiteral("tipo 1, 30-71234567-1 2008/05-0, cantidades 0/0"));
        QVERIFY(a.mostrados().isEmpty());
    }

    // Con nómina: la boleta recibe la declaración y las cantidades del resumen; la rectificativa
    // recuerda de dónde salen los importes y abre la misma ventana de boletas.
    void boletasDeAportesYRectificativa() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        Mayo2.grabar();
        nomina(Mayo0, 3);
        nomina(Mayo2, 5);
        Ventana v(a);
        gRazonSocial = QStringLiteral("sin tocar");
        v.elegir(2); // 2008/05 - 0
        v.pulsar(QStringLiteral("cmdBoletas_0"));
        QCOMPARE(entrega(), QStringLiteral("tipo 0, 30-71234567-1 2008/05-0, cantidades 3/1"));
        QVERIFY(a.mostrados().isEmpty());
        const Boletas* primera = Boletas::Abierta();

        v.volver();
        v.elegir(1); // 2008/05 - 2
        v.pulsar(QStringLiteral("cmdBoletas_0"));
        QCOMPARE(a.textos(), QStringList{Rectificativa});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QCOMPARE(entrega(), QStringLiteral("tipo 0, 30-71234567-1 2008/05-2, cantidades 5/2"));
        QCOMPARE(Boletas::Abierta(), primera);
        QCOMPARE(gRazonSocial, QStringLiteral("sin tocar"));
        // los intereses de la rectificativa no recuerdan nada
        a.limpiarMensajes();
        v.volver();
        v.pulsar(QStringLiteral("cmdBoletas_1"));
        QCOMPARE(entrega(), QStringLiteral("tipo 1, 30-71234567-1 2008/05-2, cantidades 5/2"));
        QVERIFY(a.mostrados().isEmpty());
    }

    // Las pestañas con el teclado: Ctrl+AvPág y Ctrl+RePág pasan de una a otra, con el foco en su
    // primer botón; en el ingreso de una declaración nueva, sólo la primera está habilitada.
    void pestanasConElTeclado() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        a.enfocar(v.c(QStringLiteral("cmdNueva")));
        for (const auto& [tecla, pestana, boton] : {std::tuple{Qt::Key_PageDown, 1, "cmdBoletas_0"},
                                                    std::tuple{Qt::Key_PageDown, 2, "cmdInformes_0"},
                                                    std::tuple{Qt::Key_PageDown, 0, "cmdEliminar"},
                                                    std::tuple{Qt::Key_PageUp, 2, "cmdInformes_0"}}) {
            a.tecla(tecla, Qt::ControlModifier);
            QCOMPARE(v.pestanas()->currentIndex(), pestana);
            QCOMPARE(Arnes::foco(), v.c(QString::fromLatin1(boton)));
        }
        v.pulsar(QStringLiteral("cmdNueva"));
        a.tecla(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(v.pestanas()->currentIndex(), 0);
        QVERIFY(a.mostrados().isEmpty());
    }

    // ---------------------------------------------------------------- envío

    // "Envío DD.JJ. a TAVRO": con No no se envía nada; con Sí la declaración elegida llega al
    // servidor, con el mensaje final, y la línea de estado queda con el último texto del cliente.
    void envioConElBoton() {
        Arnes a;
        LlaveroDePrueba llavero;
        ServidorFtp servidor(Usuario, Clave);
        configurarFtp(servidor.puerto());
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        Mayo2.grabar();
        nomina(Mayo0, 2);
        nomina(Mayo2, 2);
        Ventana v(a);
        v.elegir(1); // 2008/05 - 2
        a.responder(EnviarSeleccionada, Respuesta::No);
        v.pulsar(QStringLiteral("cmdBoletas_3"));
        QCOMPARE(a.textos(), QStringList{EnviarSeleccionada});
        QCOMPARE(servidor.ordenes(), QStringList());
        QCOMPARE(v.c<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Cantidad Empleados"));

        a.limpiarMensajes();
        a.responder(EnviarSeleccionada, Respuesta::Si);
        v.pulsar(QStringLiteral("cmdBoletas_3"));
        QCOMPARE(a.textos(), (QStringList{EnviarSeleccionada, Gracias}));
        QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/30-71234567-1 2008-05 02.txt"});
        QCOMPARE(v.c<QLabel>(QStringLiteral("Label4"))->text(), QStringLiteral("Desconectado de: 127.0.0.1"));
        QVERIFY(!QFile::exists(a.carpeta().ruta() + QStringLiteral("30-71234567-1 2008-05 02.txt")));
    }

    // La línea de estado del envío es el rótulo de "Cantidad Empleados": sus textos largos no
    // corren las cajas del resumen ni agrandan la ventana.
    void laLineaDeEstadoNoCorreElResumen() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Ventana v(a);
        auto* estado = v.c<QLabel>(QStringLiteral("Label4"));
        const QList<QWidget*> cajas{v.c(QStringLiteral("txtCantidad_0")),
                                    v.c(QStringLiteral("txtCantidad_2")),
                                    v.c(QStringLiteral("txtImporte_0"))};
        QList<QRect> antes;
        for (QWidget* c : cajas)
            antes << c->geometry();
        const QSize tam = v.w->subventana()->size();
        for (const char* texto : {"Desconectado de: ftp.tavrocorvela.org.ar",
                                  "Error. Compruebe los datos del servidor Ftp sin son correctos",
                                  "Error al subir el fichero:30-71234567-1 2024-05 00.txt"}) {
            estado->setText(QString::fromUtf8(texto));
            a.procesar();
            for (int i = 0; i < cajas.size(); ++i)
                QCOMPARE(cajas[i]->geometry(), antes[i]);
            QCOMPARE(v.w->subventana()->size(), tam);
            QCOMPARE(estado->text(), QString::fromUtf8(texto)); // el texto entero sigue en el rótulo
        }
    }

    // Después de una boleta de aportes, al volver a la ventana se pregunta una vez y se envía la
    // declaración de la boleta (aunque la ventana muestre otra) con cualquier respuesta: la
    // respuesta decide sólo el mensaje final. Si la declaración ya no está, no se envía nada.
    void envioDespuesDeUnaBoleta_data() {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("borrada");
        QTest::newRow("No: se envía sin el mensaje final") << Respuesta::No << false;
        QTest::newRow("Sí: se envía con el mensaje final") << Respuesta::Si << false;
        QTest::newRow("la declaración de la boleta ya no está") << Respuesta::Si << true;
    }
    void envioDespuesDeUnaBoleta() {
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, borrada);
        Arnes a;
        copiarPrograma(a);
        LlaveroDePrueba llavero;
        ServidorFtp servidor(Usuario, Clave);
        configurarFtp(servidor.puerto());
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        Junio0.grabar();
        nomina(Mayo0, 3);
        nomina(Junio0, 1);
        QTemporaryDir dir;
        Ventana v(a);

        // la boleta de mayo; de vuelta en la ventana se elige junio, y en la boleta se genera
        v.elegir(2);
        v.pulsar(QStringLiteral("cmdBoletas_0"));
        QPointer<Boletas> b = Boletas::Abierta();
        QVERIFY(b);
        v.volver();
        v.elegir(1);
        QVERIFY(a.mostrados().isEmpty());
        b->mostrarEnMdi();
        a.procesar();
        ControlInforme::proximoPdf(dir.filePath(QStringLiteral("boleta.pdf")));
        a.responder(Generar, Respuesta::Si);
        a.clic(Arnes::buscar<QPushButton>(b, QStringLiteral("cmdBoletas")));
        QCOMPARE(ControlInforme::impresiones().size(), 1);
        QCOMPARE(ControlInforme::impresiones().last().codigo, 0);
        QVERIFY(gEnviarDDJJ);
        if (borrada) gConexion.ejecutar(QStringLiteral("DELETE FROM DDJJ WHERE Periodo = '2008-05-01'"));

        a.limpiarMensajes();
        a.responder(EnviarCorrespondiente, respuesta);
        v.volver();
        QVERIFY(!gEnviarDDJJ);
        QCOMPARE(gEnviarCuit, QString());
        QCOMPARE(a.mostrados().first().texto, EnviarCorrespondiente);
        if (borrada) {
            QCOMPARE(a.textos().mid(1),
                     QStringList{"No se envió la Declaración Jurada de la boleta (C.U.I.T. 30-71234567-1, "
                                 "Periodo 2008/05, Secuencia 0): la Declaración ya no existe."});
            QCOMPARE(servidor.ordenes(), QStringList());
        } else {
            QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/30-71234567-1 2008-05 00.txt"});
            QCOMPARE(a.textos().mid(1), respuesta == Respuesta::Si ? QStringList{Gracias} : QStringList());
            QCOMPARE(v.c<QLabel>(QStringLiteral("Label4"))->text(),
                     QStringLiteral("Desconectado de: 127.0.0.1"));
        }
        // la ventana sigue con la declaración que eligió el usuario
        QCOMPARE(v.texto(QStringLiteral("txtMes")), QStringLiteral("6"));

        // una pregunta por boleta: ir y volver no pregunta otra vez
        const int ordenes = int(servidor.ordenes().size());
        const qsizetype mostrados = a.mostrados().size();
        b->mostrarEnMdi();
        a.procesar();
        v.volver();
        QCOMPARE(a.mostrados().size(), mostrados);
        QCOMPARE(int(servidor.ordenes().size()), ordenes);
    }

    // ---------------------------------------------------------------- copia y sueldos

    // Sin declaración elegida: la copia y la importación avisan (sin empresa, otro aviso y el
    // foco en la lista); la actualización de sueldos no hace nada. Ninguna abre su ventana.
    void comandosSinDeclaracion() {
        Arnes a;
        EmpresaDePrueba().grabar();
        EmpresaDePrueba(Otro, QStringLiteral("Álvarez S.A.")).grabar();
        Ventana v(a);
        for (const char* boton : {"cmdCopiar", "cmdImportar"}) {
            a.limpiarMensajes();
            v.pulsar(QString::fromLatin1(boton));
            QCOMPARE(a.textos(), QStringList{MsgEmpresa});
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
            QCOMPARE(v.w->ActiveControl(), v.c(QStringLiteral("cmbEmpresa")));
        }
        auto* lista = v.c<QComboBox>(QStringLiteral("cmbEmpresa"));
        a.enfocar(lista);
        lista->setCurrentIndex(0);
        for (const char* boton : {"cmdCopiar", "cmdImportar"}) {
            a.limpiarMensajes();
            v.pulsar(QString::fromLatin1(boton));
            QCOMPARE(a.textos(), QStringList{MsgAlta});
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        }
        a.limpiarMensajes();
        v.pulsar(QStringLiteral("cmdSueldos"));
        QVERIFY(a.mostrados().isEmpty());
        QCOMPARE(a.modalesPendientes(), 0); // ninguna ventana modal se abrió
    }

    // La copia y la actualización de sueldos abren sus ventanas con la declaración elegida y, al
    // volver, el resumen muestra lo que cambiaron; una copia que no se hizo no lo recarga.
    void copiaYSueldosRecarganElResumen() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        Junio0.grabar();
        nomina(Mayo0, 2);
        Ventana v(a);
        v.elegir(1); // 2008/06 - 0, sin nómina
        QCOMPARE(v.texto(QStringLiteral("txtCantidad_0")), QString());

        // el buscador cancelado: nada
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(f.objectName(), QStringLiteral("BuscarDDJJ"));
            a.clic(Arnes::buscar<QPushButton>(&f, QStringLiteral("cmdCancelar")));
        });
        v.pulsar(QStringLiteral("cmdCopiar"));
        QVERIFY(a.mostrados().isEmpty());
        QCOMPARE(gRazonSocial, QStringLiteral("Peña O'Brien S.R.L."));

        a.alAbrirModal([&](Formulario& f) {
            Arnes::buscar<Grilla>(&f, QStringLiteral("vsDDJJ"))->clicCelda(1, 1); // 2008/05 - 0
            a.clic(Arnes::buscar<QPushButton>(&f, QStringLiteral("cmdAceptar")));
        });
        a.responder(QStringLiteral("Esta seguro que desea copiar desde la DDJJ seleccionada?"),
                    Respuesta::Si);
        v.pulsar(QStringLiteral("cmdCopiar"));
        QCOMPARE(a.textos().last(), QStringLiteral("La Declaración Jurada se ha copiada con éxito."));
        QCOMPARE(v.texto(QStringLiteral("txtCantidad_0")), QStringLiteral("2"));
        QCOMPARE(v.texto(QStringLiteral("txtImporte_5")), QStringLiteral("$ 60,00"));

        // la actualización de sueldos recibe la declaración; lo que cambia se ve al volver
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(f.objectName(), QStringLiteral("DDJJ_Sueldos"));
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, QStringLiteral("txtCuit"))->text(), Cuit);
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, QStringLiteral("txtPeriodo"))->text(),
                     QStringLiteral("2008/06"));
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, QStringLiteral("txtSecuencia"))->text(),
                     QStringLiteral("0"));
            gConexion.ejecutar(
                QStringLiteral("UPDATE DDJJ_EMPLEADOS SET ART100 = 300000 WHERE Periodo = '2008-06-01'"));
        });
        v.pulsar(QStringLiteral("cmdSueldos"));
        QCOMPARE(v.texto(QStringLiteral("txtImporte_2")), QStringLiteral("$ 60,00"));
        QCOMPARE(v.texto(QStringLiteral("txtImporte_5")), QStringLiteral("$ 80,00"));
    }

    // ---------------------------------------------------------------- informes y archivo de texto

    // Sin declaración elegida los tres botones no hacen nada; con ella los dos informes salen a
    // PDF con los datos de la declaración y sin dejar filas de trabajo, y "Grabar DD.JJ." copia
    // el archivo de texto donde se elige.
    void informesYArchivoDeTexto() {
        Arnes a;
        copiarPrograma(a);
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        Junio0.grabar();
        EmpleadoDePrueba completo{Mayo0, QStringLiteral("20-11111111-2"), QStringLiteral("Núñez, Ana")};
        completo.conDatosCompletos().imponible = Moneda::desdePesos(1234);
        completo.grabar();
        EmpleadoDePrueba{Mayo0, QStringLiteral("20-22222222-3"), QStringLiteral("Zárate, Ciro")}.grabar();
        QTemporaryDir dir;
        ControlInforme::setRegistro(true);
        Ventana v(a);
        for (int i = 0; i < 3; ++i)
            v.pulsar(QStringLiteral("cmdInformes_%1").arg(i));
        QVERIFY(ControlInforme::impresiones().isEmpty());
        QVERIFY(Dialogos::pedidos().isEmpty());
        QVERIFY(a.mostrados().isEmpty());

        // junio no tiene nómina
        v.elegir(1);
        v.pulsar(QStringLiteral("cmdInformes_0"));
        QCOMPARE(a.textos(), QStringList{SinNomina});
        QVERIFY(ControlInforme::impresiones().isEmpty());

        a.limpiarMensajes();
        v.elegir(2);
        const QString ddjj = dir.filePath(QStringLiteral("ddjj.pdf"));
        const QString incompletos = dir.filePath(QStringLiteral("incompletos.pdf"));
        ControlInforme::proximoPdf(ddjj);
        v.pulsar(QStringLiteral("cmdInformes_0"));
        ControlInforme::proximoPdf(incompletos);
        v.pulsar(QStringLiteral("cmdInformes_1"));
        QVERIFY(a.mostrados().isEmpty());
        QCOMPARE(ControlInforme::impresiones().size(), 2);
        QCOMPARE(ControlInforme::impresiones()[0].archivoInforme, a.carpeta().ruta() + "RptDDJJ.rpt");
        QCOMPARE(ControlInforme::impresiones()[1].archivoInforme,
                 a.carpeta().ruta() + "RptDDJJ_Incompleto.rpt");
        for (const auto& i : ControlInforme::impresiones()) {
            QCOMPARE(i.codigo, 0);
            QVERIFY(i.formulas.contains(QStringLiteral("CUIT = '30-71234567-1'")));
            QVERIFY(i.formulas.contains(QStringLiteral("Mes = '5'")));
            QVERIFY(i.formulas.contains(QStringLiteral("Anio = '2008'")));
        }
        const QString textoDDJJ = Herramientas::textoPdf(ddjj).join(u'\n');
        for (const char* dato :
             {"Peña O'Brien S.R.L.", "30-71234567-1", "Núñez, Ana", "Zárate, Ciro", "1.234,00"})
            QVERIFY2(textoDDJJ.contains(QString::fromUtf8(dato)), dato);
        const QString textoIncompletos = Herramientas::textoPdf(incompletos).join(u'\n');
        QVERIFY(textoIncompletos.contains(QStringLiteral("Zárate, Ciro")));
        QVERIFY(!textoIncompletos.contains(QStringLiteral("Núñez, Ana")));
        QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM RPTEMPLEADOS")), 0);

        // el archivo de texto, por el diálogo "Guardar como"
        const QString destino = dir.filePath(QStringLiteral("mayo.txt"));
        Dialogos::proximoArchivo(destino);
        v.pulsar(QStringLiteral("cmdInformes_2"));
        QCOMPARE(a.textos(),
                 QStringList{"El Archivo correspondiente ha sido grabado en la Ubicación especificada."});
        QCOMPARE(Dialogos::pedidos().size(), 1);
        QCOMPARE(Dialogos::pedidos().first().titulo, QStringLiteral("Guardar como"));
        QDir().mkpath(dir.filePath(QStringLiteral("aparte")));
        const ArchivoDDJJ::Resultado aparte = ArchivoDDJJ::GenerarArchivoTxt(
            Cuit, QStringLiteral("2008"), QStringLiteral("5"), QStringLiteral("0"), Mayo0.periodo,
            dir.filePath(QStringLiteral("aparte")) + u'/');
        QVERIFY(aparte.escrito);
        QCOMPARE(leer(destino), leer(aparte.ruta));
        QVERIFY(leer(destino).contains(QByteArray("Z\xe1rate, Ciro"))); // en Windows-1252
    }
};

QTEST_MAIN(PruebaComandosDDJJ)
#include "PruebaComandosDDJJ.moc"
