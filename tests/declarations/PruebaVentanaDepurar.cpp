// Depuración de declaraciones manejada como un usuario: la elección del empleador (lista y
// CUIT, dos empleadores del mismo nombre), la grilla de períodos con lo que se va a borrar
// pintado, las dos preguntas, el borrado hasta el período elegido, sus rechazos y sus errores, y
// la apertura desde el menú.

#include "NominaDePrueba.h"
#include "ui/Arnes.h"

#include "app/MDIMenuPpal.h"
#include "common/Mascaras.h"
#include "declarations/Depurar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

const QString CuitA = QStringLiteral("30-71234567-1");
const QString CuitB = QStringLiteral("30-50000000-2"); // el mismo nombre que A
const QString CuitC = QStringLiteral("20-12345678-6");
const QString Nombre = QStringLiteral("Peña O'Brien S.R.L.");
const QString Pregunta1 = QStringLiteral("Esta seguro de desea ELIMINAR las Declaraciones Juradas Seleccionadas?");
const QString Pregunta2 =
    QStringLiteral("Se Eliminaran todos los datos relacionados con las Declaraciones Juradas Anteriores.  Es Correcto?");
const QString Eliminadas = QStringLiteral("Las Declaraciones Juradas han sido Eliminadas.");
const QString SinPeriodo =
    QStringLiteral("Debe seleccionar primero la Declaración Jurada a Eliminar, haciendo un click en la misma.");
const QString SinEmpresa = QStringLiteral("Debe seleccionar primero la Empresa correspondiente.");

// Declaraciones de un empleador, cada una con un empleado de su nómina.
void declaraciones(const QString& cuit, const QList<std::pair<QDate, int>>& cuales) {
    int n = 0;
    for (const auto& [periodo, secuencia] : cuales) {
        const DeclaracionDePrueba d{cuit, periodo, secuencia};
        d.grabar();
        grabarEmpleado(empleado(d, QStringLiteral("20-%1-3").arg(10000000 + n++), QStringLiteral("Núñez, Ana")),
                       pesos(1000));
    }
}

// A: marzo (secuencias 0 y 1), abril y mayo de 2008, un pago y familiares; si se pide, B (del
// mismo nombre) con marzo y abril y C ("Alfa S.A.") sin declaraciones.
void datos(bool tresEmpresas) {
    EmpresaDePrueba(CuitA, Nombre).grabar();
    declaraciones(CuitA, {{QDate(2008, 3, 1), 0}, {QDate(2008, 3, 1), 1}, {QDate(2008, 4, 1), 0}, {QDate(2008, 5, 1), 0}});
    gConexion.ejecutar(QStringLiteral("INSERT INTO PAGOS (Cuit, Tipo, Periodo, Secuencia, Fecha, Importe) "
                                      "VALUES (?, 0, '2008-03-01', 0, '2008-04-10', 10000)"),
                       {CuitA});
    gConexion.ejecutar(QStringLiteral("INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN) VALUES "
                                      "('20-10000000-3', 2, 'Núñez, Luz')"));
    if (!tresEmpresas) return;
    EmpresaDePrueba(CuitB, Nombre).grabar();
    declaraciones(CuitB, {{QDate(2008, 3, 1), 0}, {QDate(2008, 4, 1), 0}});
    EmpresaDePrueba(CuitC, QStringLiteral("Alfa S.A.")).grabar();
}

// Las declaraciones y las nóminas que quedan de un empleador: "período/secuencia" por cada una.
QStringList quedan(const QString& cuit) {
    QStringList q;
    for (const char* tabla : {"DDJJ", "DDJJ_EMPLEADOS"}) {
        Registros r = gConexion.consultar(QStringLiteral("SELECT Periodo, Secuencia FROM %1 WHERE Cuit = ? "
                                                         "ORDER BY Periodo, Secuencia")
                                              .arg(QString::fromLatin1(tabla)),
                                          {cuit});
        for (; !r.fin(); r.siguiente()) q << QString::fromLatin1(tabla) + u' ' + r.texto(0) + u'/' + r.texto(1);
    }
    return q;
}

struct Ventana : VentanaDePrueba<Depurar> {
    using VentanaDePrueba::VentanaDePrueba;

    MaskEdBox* cuit() const { return mascara("MaskCuit"); }
    QComboBox* lista() const { return c<QComboBox>("cmbEmpresa"); }
    Grilla* periodos() const { return grilla("vsDDJJ"); }
    QStringList filas() const {
        QStringList f;
        for (int i = 1; i <= periodos()->MaxRows(); ++i) f << periodos()->texto(1, i);
        return f;
    }
    QList<int> colores() const {
        QList<int> c;
        for (int i = 1; i <= periodos()->MaxRows(); ++i) c << periodos()->colorFila(i);
        return c;
    }
    QString hasta() const { return campo("txtAnio")->text() + u'/' + campo("txtMes")->text(); }
    void clicFila(int fila) {
        a.enfocar(periodos());
        QTest::mouseClick(periodos()->vista()->viewport(), Qt::LeftButton, {},
                          periodos()->rectCelda(1, fila).center());
        a.procesar();
    }
    // El elemento de la lista con el CUIT dado.
    void elegir(const QString& cuitElegido) {
        a.enfocar(lista());
        lista()->setCurrentIndex(lista()->findData(cuitElegido));
        a.procesar();
    }
    void eliminar(Respuesta r1 = Respuesta::Si, Respuesta r2 = Respuesta::Si) {
        a.responder(Pregunta1, r1);
        if (r1 == Respuesta::Si) a.responder(Pregunta2, r2);
        clic("cmdEliminar");
    }
};

} // namespace

class PruebaVentanaDepurar : public QObject {
    Q_OBJECT
private slots:
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    void conUnaSolaEmpresaLaEligeYMuestraSusPeriodos() {
        Arnes a;
        datos(false);
        Ventana v(a);
        QCOMPARE(v.w->caption(), QStringLiteral("T.A.V.R.O. Corvela - Depuración de Declaraciones Juradas"));
        QCOMPARE(v.lista()->currentIndex(), 0);
        QCOMPARE(v.lista()->currentText(), Nombre);
        QCOMPARE(v.cuit()->texto(), CuitA);
        // un período por fila aunque tenga dos secuencias, el más nuevo primero
        QCOMPARE(v.filas(), (QStringList{"2008/05", "2008/04", "2008/03"}));
        QCOMPARE(v.colores(), (QList<int>{Grilla::Blanco, Grilla::Blanco, Grilla::Blanco}));
        QCOMPARE(v.hasta(), QStringLiteral("/"));
        v.periodos()->clicCelda(1, 0); // el encabezado no elige
        QCOMPARE(v.hasta(), QStringLiteral("/"));
        // el período elegido y los anteriores, pintados
        v.clicFila(2);
        QCOMPARE(v.colores(), (QList<int>{Grilla::Blanco, Grilla::Amarillo, Grilla::Amarillo}));
        QCOMPARE(v.hasta(), QStringLiteral("2008/4"));
        QVERIFY(a.mostrados().isEmpty());
    }

    void sinEmpresasAvisaYQuedaAbierta() {
        Arnes a;
        Ventana v(a);
        QCOMPARE(a.textos(), QStringList{"Debe Ingresar primero la Empresa correspondiente."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        QVERIFY(v.w->isVisible());
        QCOMPARE(v.lista()->count(), 0);
        v.clic("cmdEliminar");
        QCOMPARE(a.textos().last(), SinEmpresa);
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QCOMPARE(v.w->ActiveControl(), v.lista());
    }

    void depurarElPeriodoMasViejo() {
        Arnes a;
        datos(true);
        Ventana v(a);
        QCOMPARE(v.lista()->currentIndex(), -1); // varias empresas: ninguna elegida
        QCOMPARE(v.periodos()->MaxRows(), 0);
        v.elegir(CuitA);
        v.clicFila(3);
        QCOMPARE(v.colores(), (QList<int>{Grilla::Blanco, Grilla::Blanco, Grilla::Amarillo}));
        const QStringList deB = quedan(CuitB);
        v.eliminar();
        QCOMPARE(a.textos(), (QStringList{Pregunta1, Pregunta2, Eliminadas}));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Exclamacion);
        // marzo se va con sus dos secuencias; abril y mayo quedan, y B no se toca
        QCOMPARE(quedan(CuitA), (QStringList{"DDJJ 2008-04-01/0", "DDJJ 2008-05-01/0", "DDJJ_EMPLEADOS 2008-04-01/0",
                                             "DDJJ_EMPLEADOS 2008-05-01/0"}));
        QCOMPARE(quedan(CuitB), deB);
        QCOMPARE(contar("SELECT count(*) FROM PAGOS"), 1);
        QCOMPARE(contar("SELECT count(*) FROM EMPLEADOS_FAMILIARES"), 1);
        // la grilla con lo que queda y ningún período elegido
        QCOMPARE(v.filas(), (QStringList{"2008/05", "2008/04"}));
        QCOMPARE(v.hasta(), QStringLiteral("/"));
        v.clic("cmdEliminar");
        QCOMPARE(a.textos().last(), SinPeriodo);
        QCOMPARE(quedan(CuitA).size(), 4);
    }

    void depurarElMasNuevoBorraTodoElEmpleador() {
        Arnes a;
        datos(true);
        Ventana v(a);
        v.elegir(CuitA);
        v.clicFila(1);
        QCOMPARE(v.colores(), (QList<int>{Grilla::Amarillo, Grilla::Amarillo, Grilla::Amarillo}));
        v.eliminar();
        QCOMPARE(a.textos().last(), Eliminadas);
        QCOMPARE(quedan(CuitA), QStringList{});
        QCOMPARE(quedan(CuitB).size(), 4);
        QCOMPARE(v.periodos()->MaxRows(), 0);
    }

    void contestarNoNoBorra_data() {
        QTest::addColumn<int>("pregunta");
        QTest::newRow("la primera") << 1;
        QTest::newRow("la segunda") << 2;
    }
    void contestarNoNoBorra() {
        QFETCH(int, pregunta);
        Arnes a;
        datos(false);
        Ventana v(a);
        v.clicFila(1);
        v.eliminar(pregunta == 1 ? Respuesta::No : Respuesta::Si, Respuesta::No);
        QCOMPARE(a.textos().size(), pregunta);
        QCOMPARE(quedan(CuitA).size(), 8);
        QCOMPARE(v.hasta(), QStringLiteral("2008/5")); // sigue elegido
    }

    void otraEmpresaOlvidaElPeriodo() {
        Arnes a;
        datos(true);
        Ventana v(a);
        v.elegir(CuitA);
        v.clicFila(1);
        v.elegir(CuitB);
        QCOMPARE(v.cuit()->texto(), CuitB);
        QCOMPARE(v.filas(), (QStringList{"2008/04", "2008/03"}));
        QCOMPARE(v.hasta(), QStringLiteral("/"));
        QCOMPARE(v.colores(), (QList<int>{Grilla::Blanco, Grilla::Blanco}));
        v.clic("cmdEliminar");
        QCOMPARE(a.textos(), QStringList{SinPeriodo});
        QCOMPARE(quedan(CuitA).size(), 8);
        QCOMPARE(quedan(CuitB).size(), 4);
    }

    void dosEmpresasDelMismoNombreNoSeConfunden() {
        // cada elemento de la lista lleva su CUIT: se depura la del elemento elegido
        Arnes a;
        datos(true);
        Ventana v(a);
        QCOMPARE(v.lista()->count(), 3);
        QCOMPARE(v.lista()->itemText(0), QStringLiteral("Alfa S.A."));
        QCOMPARE(v.lista()->itemText(1), Nombre);
        QCOMPARE(v.lista()->itemText(2), Nombre);
        // la segunda de las dos (la de B va primero: mismo nombre, CUIT menor), con el teclado
        a.enfocar(v.lista());
        a.tecla(Qt::Key_Down);
        a.tecla(Qt::Key_Down);
        a.tecla(Qt::Key_Down);
        QCOMPARE(v.lista()->currentIndex(), 2);
        QCOMPARE(v.cuit()->texto(), CuitA);
        QCOMPARE(v.filas(), (QStringList{"2008/05", "2008/04", "2008/03"}));
        a.tecla(Qt::Key_Up);
        QCOMPARE(v.cuit()->texto(), CuitB);
        QCOMPARE(v.filas(), (QStringList{"2008/04", "2008/03"}));
        v.clicFila(1);
        v.eliminar();
        QCOMPARE(quedan(CuitB), QStringList{});
        QCOMPARE(quedan(CuitA).size(), 8);
    }

    void elCuitEligeSuEmpresa() {
        Arnes a;
        datos(true);
        Ventana v(a);
        // el CUIT de A elige su elemento, no el primero de ese nombre
        a.escribir(v.cuit(), CuitA);
        a.tab();
        QCOMPARE(v.lista()->currentIndex(), 2);
        QCOMPARE(v.filas().size(), 3);
        v.clicFila(3);
        // un CUIT que no está: el mensaje y el foco se queda; la lista y la grilla no cambian
        a.enfocar(v.cuit());
        v.cuit()->setTexto(QString());
        a.escribir(v.cuit(), QStringLiteral("20111111112"));
        a.tab();
        QCOMPARE(a.textos(), QStringList{"Verifique los datos de la Empresa.  El Nro. de CUIT no se encuentra en la "
                                         "Base de Empresas."});
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Critico);
        QCOMPARE(v.w->ActiveControl(), v.cuit());
        QCOMPARE(v.lista()->currentIndex(), 2);
        QCOMPARE(v.filas().size(), 3);
        // vacío: ninguna empresa, grilla vacía, nada elegido
        v.cuit()->setTexto(QString());
        a.tab();
        QCOMPARE(v.lista()->currentIndex(), -1);
        QCOMPARE(v.periodos()->MaxRows(), 0);
        QCOMPARE(v.hasta(), QStringLiteral("/"));
        // sólo dígitos
        a.enfocar(v.cuit());
        for (const QString& raro : EntradasRaras()) a.escribir(v.cuit(), raro);
        QCOMPARE(v.cuit()->texto(), Mascaras::CuitVacio);
        // un empleador dado de alta con la ventana abierta también se encuentra
        EmpresaDePrueba(QStringLiteral("27-22222222-1"), QStringLiteral("Zeta")).grabar();
        a.escribir(v.cuit(), QStringLiteral("27222222221"));
        a.tab();
        QCOMPARE(v.lista()->currentText(), QStringLiteral("Zeta"));
        QCOMPARE(v.lista()->count(), 4);
    }

    void unAnioTecleadoNoEsEleccion() {
        Arnes a;
        datos(false);
        Ventana v(a);
        a.escribir(v.campo("txtAnio"), QStringLiteral("2009"));
        a.escribir(v.campo("txtMes"), QStringLiteral("12"));
        v.clic("cmdEliminar");
        QCOMPARE(a.textos(), QStringList{SinPeriodo});
        QCOMPARE(quedan(CuitA).size(), 8);
        // los dos campos muestran siempre el período elegido, el que se va a depurar
        v.clicFila(2);
        a.escribir(v.campo("txtAnio"), QStringLiteral("2009"));
        QCOMPARE(v.hasta(), QStringLiteral("2008/4"));
    }

    void unaFallaDeshaceLaDepuracion() {
        Arnes a;
        datos(false);
        gConexion.ejecutar(QStringLiteral("CREATE TRIGGER falla BEFORE DELETE ON DDJJ WHEN OLD.Periodo = '2008-04-01' "
                                          "BEGIN SELECT RAISE(ABORT, 'base ocupada'); END"));
        Ventana v(a);
        v.clicFila(1);
        v.eliminar();
        QCOMPARE(a.textos(), (QStringList{Pregunta1, Pregunta2, "19 base ocupada"}));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Normal);
        // las nóminas, borradas antes de la falla, volvieron
        QCOMPARE(quedan(CuitA).size(), 8);
        QVERIFY(!gConexion.enTransaccion());
        QCOMPARE(v.filas().size(), 3);
    }

    void conElTecladoSolo() {
        Arnes a;
        datos(false);
        Ventana v(a);
        // Enter pasa de un control al siguiente: CUIT, lista, grilla
        a.enfocar(v.cuit());
        a.enter();
        QCOMPARE(v.w->ActiveControl(), v.lista());
        a.enter();
        QVERIFY(v.periodos()->isAncestorOf(a.foco()));
        a.enter(); // Enter elige la fila actual (la primera al entrar) y pasa al botón
        QCOMPARE(v.hasta(), QStringLiteral("2008/5"));
        QCOMPARE(v.w->ActiveControl(), v.boton("cmdEliminar"));
        a.enfocar(v.periodos());
        a.tecla(Qt::Key_Down);
        QCOMPARE(v.hasta(), QStringLiteral("2008/4"));
        a.tecla(Qt::Key_Down);
        a.tecla(Qt::Key_Up);
        QCOMPARE(v.colores(), (QList<int>{Grilla::Blanco, Grilla::Amarillo, Grilla::Amarillo}));
        a.responder(Pregunta1, Respuesta::Si);
        a.responder(Pregunta2, Respuesta::Si);
        a.tecla(Qt::Key_E, Qt::AltModifier);
        QCOMPARE(a.textos().last(), Eliminadas);
        QCOMPARE(v.filas(), QStringList{"2008/05"});
    }

    void seAbreDesdeElMenuComoVentanaSuelta() {
        Arnes a;
        datos(false);
        MDIMenuPpal w;
        a.abrirPrincipal(w);
        QVERIFY(w.mnuTool[3]->isEnabled());
        w.mnuTool[3]->trigger();
        a.procesar();
        Formulario* f = w.ventanaAbierta(QStringLiteral("Depurar"));
        QVERIFY(f && qobject_cast<Depurar*>(f));
        QVERIFY(f->isWindow() && !f->subventana() && f->isVisible());
        QCOMPARE(Arnes::buscar<Grilla>(f, "vsDDJJ")->MaxRows(), 3);
        f->descargar();
    }
};

QTEST_MAIN(PruebaVentanaDepurar)
#include "PruebaVentanaDepurar.moc"
