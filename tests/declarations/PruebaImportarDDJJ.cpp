// Importación de la nómina desde la ventana de declaraciones, como un usuario: el diálogo
// "Importar" (sus controles, "Examinar", los controles de "Importar", la pregunta, "Salir", Escape
// y el cierre de la ventana sin tocar nada), una importación de cada formato con el resumen
// recargado y un archivo malo rechazado con su línea, sin importar nada.

#include "Datos.h"
#include "ui/Arnes.h"

#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "declarations/DDJJ.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <utility>

namespace {

const QString Cuit = QStringLiteral("30-71234567-1");
const DeclaracionDePrueba Mayo0{Cuit, QDate(2008, 5, 1), 0};
const QString Pregunta =
    QStringLiteral("Está seguro que desea Importar los Datos de la DDJJ desde el Achivo Seleccionado?");
const QString SinArchivo =
    QStringLiteral("Debe seleccionar el Nombre y la Ubicación del Archivo de Texto a Importar.");
const QString SinFormato =
    QStringLiteral("Debe seleccionar el Formato correspondiente del Archivo Seleccionado.");

// Línea de columnas fijas: cada texto desde su columna (desde 1), con blancos entre los campos.
QString linea(std::initializer_list<std::pair<int, QString>> campos) {
    QString t;
    for (const auto& [columna, texto] : campos) {
        t = t.leftJustified(std::max<qsizetype>(t.size(), columna - 1 + texto.size()), u' ');
        t.replace(columna - 1, texto.size(), texto);
    }
    return t;
}

// Empleado del formato "AFIP - SIJP" (200 horas, sin familiares).
QString afip(const QString& cuil, const QString& nombre, const QString& sueldo, const QString& imponible) {
    return linea({{1, cuil},
                  {12, nombre},
                  {42, QStringLiteral("F00")},
                  {58, QStringLiteral("002")},
                  {70, sueldo.rightJustified(11)},
                  {81, imponible.rightJustified(11)}});
}

// Empleado del formato propio, afiliado, 200 horas, sin acuerdos.
QString propio(const QString& cuil, const QString& nombre, const QString& imponible) {
    return linea({{1, cuil},
                  {12, QStringLiteral("0")},
                  {13, nombre},
                  {53, QStringLiteral("1")},
                  {54, cuil.mid(2, 8)},
                  {62, QStringLiteral("1")},
                  {63, QStringLiteral("15051980")},
                  {71, QStringLiteral("MITRE")},
                  {111, QStringLiteral("  123")},
                  {160, QStringLiteral("21")},
                  {182, QStringLiteral("1S")},
                  {184, imponible.rightJustified(9)},
                  {193, imponible.rightJustified(9)},
                  {202, QStringLiteral("01")},
                  {204, QStringLiteral("01032005")},
                  {230, QStringLiteral("8")},
                  {231, QStringLiteral("0.00").rightJustified(9)},
                  {240, QStringLiteral("0.00").rightJustified(9)}});
}

// Familiar del formato propio (hijo).
QString familiar(const QString& cuil, const QString& nombre) {
    return linea({{1, cuil},
                  {12, QStringLiteral("3")},
                  {13, nombre},
                  {53, QStringLiteral("1")},
                  {54, QStringLiteral("44444444")},
                  {62, QStringLiteral("0")},
                  {63, QStringLiteral("01012005")}});
}

int cuenta(const QString& sql) {
    return gConexion.valor(sql).toInt();
}

struct Ventana : VentanaDePrueba<DDJJ> {
    using VentanaDePrueba::VentanaDePrueba;
    QString texto(const char* nombre) const { return campo(nombre)->text(); }
    // Empleados, familiares y total a depositar del resumen.
    QString resumen() const {
        return texto("txtCantidad_0") + u'/' + texto("txtCantidad_2") + u'/' + texto("txtImporte_5");
    }
};

// El diálogo de importación abierto por la ventana.
struct Dialogo {
    Arnes& a;
    Formulario& f;
    template <class T = QWidget> T* c(const char* nombre) const {
        return Arnes::buscar<T>(&f, QString::fromLatin1(nombre));
    }
    QLineEdit* origen() const { return c<QLineEdit>("txtOrigen"); }
    QRadioButton* formato(int i) const {
        return Arnes::buscar<QRadioButton>(&f, QStringLiteral("optFormato_%1").arg(i));
    }
    void clic(const char* boton) { a.clic(c<QPushButton>(boton)); }
    void examinar(const QString& archivo) {
        a.proximoArchivo(archivo);
        clic("cmdExaminar");
    }
    // Archivo y formato elegidos con el ratón, aceptados con Sí.
    void aceptar(const QString& archivo, int indice) {
        examinar(archivo);
        a.clic(formato(indice));
        a.responder(Pregunta, Respuesta::Si);
        clic("cmdOK");
    }
};

} // namespace

class PruebaImportarDDJJ : public QObject {
    Q_OBJECT

    std::unique_ptr<Arnes> m_arnes;
    std::unique_ptr<Ventana> m_ventana;

    Arnes& a() { return *m_arnes; }
    Ventana& v() { return *m_ventana; }
    // Un archivo de la carpeta de la prueba con las líneas en Windows-1252, cada una con CR LF.
    QString archivo(const QString& nombre, const QStringList& lineas) {
        const QString ruta = a().carpeta().ruta() + nombre;
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) qFatal("no se pudo escribir %s", qPrintable(ruta));
        for (const QString& l : lineas)
            f.write(l.toLatin1() + "\r\n");
        return ruta;
    }
    // "&Importar DDJJ", con el diálogo manejado por `manejo`.
    void importar(std::function<void(Dialogo&)> manejo) {
        a().alAbrirModal([this, manejo](Formulario& f) {
            Dialogo d{a(), f};
            manejo(d);
        });
        v().clic("cmdImportar");
    }

private slots:
    // La declaración de mayo elegida, con un empleado cargado a mano.
    void init() {
        Rutinas::LimpiarEstadoCompartido();
        m_arnes = std::make_unique<Arnes>();
        EmpresaDePrueba().grabar();
        Mayo0.grabar();
        EmpleadoDePrueba e{Mayo0, QStringLiteral("20-10000000-1"), QStringLiteral("Ya Estaba")};
        e.art100 = Moneda::desdePesos(5);
        e.grabar();
        m_ventana = std::make_unique<Ventana>(a());
        v().grilla("vsDDJJ")->clicCelda(1, 1);
        QCOMPARE(v().resumen(), QStringLiteral("1/0/$ 5,00"));
    }
    void cleanup() {
        QCOMPARE(QApplication::overrideCursor(), nullptr); // el reloj de arena no quedó puesto
        QCOMPARE(a().modalesPendientes(), 0);
        m_ventana.reset();
        m_arnes.reset();
    }

    // Cómo se ve al abrirse, y "Examinar": el diálogo de abrir con su título y todos los
    // archivos; cancelarlo deja la ruta como estaba.
    void elDialogoAlAbrirse() {
        const QString ruta = archivo(QStringLiteral("nómina.txt"), {});
        importar([&](Dialogo& d) {
            QCOMPARE(d.f.caption(), QStringLiteral("T.A.V.R.O. Corvela - Importar DDJJ"));
            QCOMPARE(d.c<QLabel>("Label1")->text(),
                     QStringLiteral("Importación Declaración Jurada - Nómina de Personal"));
            QVERIFY(d.c<QLabel>("Label1")->font().bold());
            QCOMPARE(d.c<QLabel>("Label2")->text(), QStringLiteral("Ubicación Archivo de Texto"));
            QCOMPARE(d.c<QGroupBox>("Frame3")->title(), QStringLiteral("Formato de Archivo"));
            QCOMPARE(d.formato(0)->text(), QStringLiteral("AFIP - SIJP"));
            QCOMPARE(d.formato(1)->text(), QStringLiteral("T.A.V.R.O."));
            QCOMPARE(d.c<QPushButton>("cmdExaminar")->text(), QStringLiteral("Examinar"));
            QCOMPARE(d.c<QPushButton>("cmdOK")->text(), QStringLiteral("Importar"));
            QCOMPARE(d.c<QPushButton>("cmdSalir")->text(), QStringLiteral("Salir"));
            QVERIFY(d.origen()->text().isEmpty());
            QVERIFY(d.origen()->isReadOnly());
            QVERIFY(!d.formato(0)->isChecked() && !d.formato(1)->isChecked());
            // el orden de tabulación, desde "Examinar", que tiene el foco
            QCOMPARE(d.f.ActiveControl(), d.c("cmdExaminar"));
            for (const char* siguiente : {"cmdOK", "cmdSalir", "txtOrigen", "optFormato_0", "cmdExaminar"}) {
                a().tab();
                QCOMPARE(Arnes::foco(), d.c(siguiente));
            }

            // empieza en la carpeta de documentos (o la personal) y, elegido, el foco va al formato
            d.examinar(ruta);
            QCOMPARE(d.origen()->text(), ruta);
            QCOMPARE(Dialogos::pedidos().size(), 1);
            QCOMPARE(Dialogos::pedidos().first().tipo, Dialogos::Tipo::Abrir);
            QCOMPARE(Dialogos::pedidos().first().titulo, QStringLiteral("Seleccione el Archivo a Importar"));
            QCOMPARE(Dialogos::pedidos().first().filtro, QString());
            const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            QCOMPARE(Dialogos::pedidos().first().nombreInicial,
                     QDir(documentos).exists() ? documentos : QDir::homePath());
            QCOMPARE(Arnes::foco(), d.formato(0));
            // otra vez, desde la carpeta del elegido; cancelar deja la ruta
            d.examinar(QString());
            QCOMPARE(Dialogos::pedidos().last().nombreInicial, QFileInfo(ruta).absolutePath());
            QCOMPARE(d.origen()->text(), ruta);
            d.clic("cmdSalir");
        });
        QVERIFY(a().mostrados().isEmpty());
    }

    // Dejado sin aceptar ("Salir", el cierre de la ventana, Escape, también después de un No):
    // no se lee nada, no hay mensaje y el estado compartido queda.
    void dejarElDialogo_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("antesNo");
        for (bool no : {false, true})
            for (const char* como : {"Salir", "cierre", "Escape"})
                QTest::addRow("%s%s", como, no ? " después de un No" : "") << QString::fromLatin1(como) << no;
    }
    void dejarElDialogo() {
        QFETCH(QString, como);
        QFETCH(bool, antesNo);
        const QString ruta =
            archivo(QStringLiteral("nomina.txt"), {afip("20111111112", "NUEVO", "1000", "1000")});
        gFormatoImportacion = 1;
        importar([&](Dialogo& d) {
            d.examinar(ruta);
            a().clic(d.formato(0));
            if (antesNo) {
                a().responder(Pregunta, Respuesta::No);
                d.clic("cmdOK");
                QVERIFY(d.f.isVisible());
                QCOMPARE(d.origen()->text(), ruta);
                QVERIFY(d.formato(0)->isChecked());
            }
            if (como == "Salir")
                d.clic("cmdSalir");
            else if (como == "Escape")
                a().tecla(d.origen(), Qt::Key_Escape);
            else
                d.f.close();
            QVERIFY(!d.f.isVisible());
        });
        QCOMPARE(a().textos(), antesNo ? QStringList{Pregunta} : QStringList());
        QCOMPARE(gSeleccion, QString());
        QCOMPARE(gFormatoImportacion, std::uint8_t(1));
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 1);
        QCOMPARE(v().resumen(), QStringLiteral("1/0/$ 5,00"));
    }

    // "Importar" sin archivo o sin formato: su mensaje y el diálogo sigue abierto; con los dos y
    // un Sí devuelve la ruta y el formato.
    void aceptarConSusControles() {
        const QString ruta = archivo(QStringLiteral("vacío.txt"), {});
        importar([&](Dialogo& d) {
            d.clic("cmdOK");
            QCOMPARE(a().textos(), QStringList{SinArchivo});
            QCOMPARE(a().mostrados().last().estilo, EstiloMsg::Informacion);
            QVERIFY(d.f.isVisible());
            d.examinar(ruta);
            d.clic("cmdOK");
            QCOMPARE(a().textos().last(), SinFormato);
            QCOMPARE(a().mostrados().last().estilo, EstiloMsg::Informacion);
            QVERIFY(d.f.isVisible());
            // el formato con el teclado: Espacio marca, la flecha cambia y Enter es "Importar"
            a().enfocar(d.origen());
            a().tab();
            QCOMPARE(Arnes::foco(), d.formato(0));
            a().tecla(Qt::Key_Space);
            QVERIFY(d.formato(0)->isChecked());
            a().tecla(Qt::Key_Down);
            QVERIFY(d.formato(1)->isChecked() && !d.formato(0)->isChecked());
            a().responder(Pregunta, Respuesta::Si);
            a().enter();
            QVERIFY(!d.f.isVisible());
            QCOMPARE(gSeleccion, ruta);
            QCOMPARE(gFormatoImportacion, std::uint8_t(1));
        });
        // el archivo vacío se importa sin agregar nada
        QCOMPARE(a().textos().last(),
                 QStringLiteral(
                     "No se ha actualizado ningún Registro.  Por favor, verifique los datos ingresados."));
        QCOMPARE(a().mostrados().last().estilo, EstiloMsg::Exclamacion);
    }

    // Una importación de cada formato, entera: el mensaje con sus cantidades, las filas y el
    // resumen recargado; el empleado que ya estaba no se repite.
    void importarCadaFormato_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("resumen");
        QTest::newRow("AFIP - SIJP")
            << 0
            << QStringList{afip("20111111112", "NÚÑEZ, JOSÉ", "1000.00", "800.00"),
                           afip("20100000001", "YA ESTABA", "1", "1"),
                           afip("27222222223", "O'HIGGINS, ANA", "500,00", "500,00")}
            << QStringLiteral(
                   "Se han ingresado 2 Registros Titulares.  Por favor, complete los datos faltantes.")
            << QStringLiteral("3/0/$ 65,00"); // 5 + (20 + 10 + 10) + (10 + 5 + 5)
        QTest::newRow("T.A.V.R.O.")
            << 1
            << QStringList{propio("20111111112", "NÚÑEZ, JOSÉ", "1000.00"),
                           familiar("20111111112", "NÚÑEZ, LUZ"),
                           familiar("20100000001", "HIJO DEL QUE ESTABA")}
            << QStringLiteral("Se han ingresado 1 Registros Titulares y 2 Registros Familiares.  Por favor, "
                              "verifique los datos importados.")
            << QStringLiteral("2/0/$ 45,00"); // 5 + (20 + 10 + 10); su columna Familiares queda en 0
    }
    void importarCadaFormato() {
        QFETCH(int, formato);
        QFETCH(QStringList, lineas);
        QFETCH(QString, mensaje);
        QFETCH(QString, resumen);
        const QString ruta = archivo(QStringLiteral("nómina ñ.txt"), lineas);
        importar([&](Dialogo& d) { d.aceptar(ruta, formato); });
        QCOMPARE(a().textos(), (QStringList{Pregunta, mensaje}));
        QCOMPARE(a().mostrados().last().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(v().resumen(), resumen);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuil = '20-11111111-2' AND AyN LIKE "
                        "'NÚÑEZ, JOSÉ%' "
                        "AND Periodo = '2008-05-01' AND Secuencia = 0"),
                 1);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Cuil = '20-10000000-1'"), 1);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPLEADOS_FAMILIARES"), formato == 1 ? 2 : 0);
        QCOMPARE(v().texto("txtAnio"), QStringLiteral("2008")); // la misma declaración elegida
    }

    // Un archivo con una línea mala: el mensaje nombra la línea, nada se importa y el resumen no se
    // recarga; el archivo corregido se importa enseguida.
    void unArchivoMaloNoImportaNada() {
        QStringList lineas{afip("20111111112", "UNO", "1000", "1000"),
                           afip("20222222223", "DOS", "12a", "1000"),
                           afip("20333333334", "TRES", "1000", "1000")};
        const QString malo = archivo(QStringLiteral("malo.txt"), lineas);
        importar([&](Dialogo& d) { d.aceptar(malo, 0); });
        QCOMPARE(
            a().textos(),
            (QStringList{Pregunta,
                         "13 - Error en la línea 2, columnas 70-80 (Sueldo): \"12a\" no es un importe."}));
        QCOMPARE(a().mostrados().last().estilo, EstiloMsg::Normal);
        QCOMPARE(cuenta("SELECT count(*) FROM DDJJ_EMPLEADOS"), 1);
        QCOMPARE(v().resumen(), QStringLiteral("1/0/$ 5,00"));
        QVERIFY(!gConexion.enTransaccion());

        lineas[1] = afip("20222222223", "DOS", "1200", "1000");
        const QString bueno = archivo(QStringLiteral("bueno.txt"), lineas);
        a().limpiarMensajes();
        importar([&](Dialogo& d) { d.aceptar(bueno, 0); });
        QCOMPARE(a().textos().last(),
                 QStringLiteral(
                     "Se han ingresado 3 Registros Titulares.  Por favor, complete los datos faltantes."));
        QCOMPARE(v().resumen(), QStringLiteral("4/0/$ 133,00")); // 5 + 40 + (24 + 12 + 12) + 40
    }
};

QTEST_MAIN(PruebaImportarDDJJ)
#include "PruebaImportarDDJJ.moc"
