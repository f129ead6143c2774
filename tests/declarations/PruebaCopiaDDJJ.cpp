// Copia de una declaración manejada como un usuario: el buscador de la declaración origen (sus
// filas, el aviso, marcar con el ratón y con el teclado, aceptar sin marcar, cancelar) y la copia
// con su pregunta, el mapeo de columnas, la transacción y su mensaje.

#include "NominaDePrueba.h"
#include "ui/Arnes.h"

#include "declarations/BuscarDDJJ.h"
#include "declarations/CopiarDDJJ.h"
#include "declarations/RegistroCopia.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QTest>

namespace {

const QString Cuit = QStringLiteral("30-71234567-1");
const QString Razon = QStringLiteral("Peña O'Brien S.R.L.");
const QString Pregunta = QStringLiteral("Esta seguro que desea copiar desde la DDJJ seleccionada?");
const QString Exito = QStringLiteral("La Declaración Jurada se ha copiada con éxito.");
const QString SinMarcar = QStringLiteral("Debe seleccionar el Periodo correspondiente.");

const DeclaracionDePrueba Mayo0{Cuit, QDate(2008, 5, 1), 0};
const DeclaracionDePrueba Mayo1{Cuit, QDate(2008, 5, 1), 1};
const DeclaracionDePrueba Abril0{Cuit, QDate(2008, 4, 1), 0};
const DeclaracionDePrueba Marzo0{Cuit, QDate(2008, 3, 1), 0};

// El empleador con cuatro declaraciones: mayo 0 con dos empleados (el origen de las pruebas),
// mayo 1 (el destino) con uno que no está en el origen, abril 0 con uno y marzo 0 sin nómina.
void declaraciones(bool destinoConEmpleados = true) {
    EmpresaDePrueba().grabar();
    for (const DeclaracionDePrueba& d : {Mayo0, Mayo1, Abril0, Marzo0}) d.grabar();
    EmpleadoDePrueba ana = empleado(Mayo0, QStringLiteral("20-11111111-2"), QStringLiteral("Núñez, Ana"));
    ana.sueldo = pesos(1150);
    ana.art100 = pesos(23);
    ana.art101a = ana.art101b = centavos(1150);
    ana.qhoras = 150;
    ana.conFamiliar(2, QStringLiteral("Núñez, Luz")).conFamiliar(2, QStringLiteral("Núñez, Sol")).conFamiliar(1, "X");
    grabarEmpleado(ana, pesos(1000), pesos(100), pesos(50), true, 3);
    EmpleadoDePrueba beto = empleado(Mayo0, QStringLiteral("20-22222222-3"), QStringLiteral("Ibáñez, Beto"));
    beto.art100 = pesos(10);
    grabarEmpleado(beto, pesos(500), Moneda(), Moneda(), false);
    gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Calle = 'O''Higgins', Nacio = '1970-02-03', "
                                      "Ingreso = '2001-04-01', NroDoc = 22222222, Sexo = 1 WHERE Cuil = '20-22222222-3'"));
    if (destinoConEmpleados)
        grabarEmpleado(empleado(Mayo1, QStringLiteral("20-33333333-4"), QStringLiteral("Zárate, Ciro")), pesos(700));
    grabarEmpleado(empleado(Abril0, QStringLiteral("20-44444444-5"), QStringLiteral("Peña, Dora")), pesos(800));
}

QStringList columna(Grilla* g, int col) {
    QStringList c;
    for (int f = 1; f <= g->MaxRows(); ++f) c << g->texto(col, f);
    return c;
}

QList<int> colores(Grilla* g) {
    QList<int> c;
    for (int f = 1; f <= g->MaxRows(); ++f) c << g->colorFila(f);
    return c;
}

// Clic del ratón en la fila de la grilla.
void clicFila(Arnes& a, Grilla* g, int fila) {
    a.enfocar(g);
    QTest::mouseClick(g->vista()->viewport(), Qt::LeftButton, {}, g->rectCelda(1, fila).center());
    a.procesar();
}

QLineEdit* campo(Formulario& f, const char* nombre) { return Arnes::buscar<QLineEdit>(&f, QString::fromLatin1(nombre)); }
Grilla* grilla(Formulario& f) { return Arnes::buscar<Grilla>(&f, QStringLiteral("vsDDJJ")); }
QPushButton* boton(Formulario& f, const char* nombre) { return Arnes::buscar<QPushButton>(&f, QString::fromLatin1(nombre)); }

// La copia hacia mayo 1, como la llama la ventana de declaraciones.
bool copiarAMayo1() { return CopiarDDJJ(nullptr, Cuit, Razon, Mayo1.periodo, 1); }

// Elige en el buscador la fila dada y acepta.
void elegirYAceptar(Arnes& a, int fila) {
    a.alAbrirModal([&a, fila](Formulario& f) {
        clicFila(a, grilla(f), fila);
        a.clic(boton(f, "cmdAceptar"));
    });
}

} // namespace

class PruebaCopiaDDJJ : public QObject {
    Q_OBJECT
private slots:
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    void elBuscadorListaLosOrigenesConNominaYAvisa() {
        Arnes a;
        declaraciones();
        bool visto = false;
        a.alAbrirModal([&](Formulario& f) {
            visto = true;
            QCOMPARE(f.caption(), QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Declaraciones Juradas"));
            QCOMPARE(campo(f, "txtEmpresa")->text(), Razon);
            QCOMPARE(campo(f, "txtCuit")->text(), Cuit);
            QCOMPARE(campo(f, "txtPeriodo_0")->text(), QStringLiteral("2008/05"));
            QCOMPARE(campo(f, "txtSecuencia_0")->text(), QStringLiteral("1"));
            // ni el destino ni marzo (sin nómina); la más nueva primero
            QCOMPARE(columna(grilla(f), 1), (QStringList{"2008/05", "2008/04"}));
            QCOMPARE(columna(grilla(f), 2), (QStringList{"0", "0"}));
            QCOMPARE(Arnes::buscar<QLabel>(&f, "lblRecuerde")->text(),
                     QStringLiteral("Recuerde que la Declaración Jurada del Periodo: 2008/05 - 1  tiene Empleados "
                                    "ingresados.  Los mismos serán eliminados con la presente operación."));
            // el encabezado no marca nada; un clic marca la fila, pintada sola de amarillo
            grilla(f)->clicCelda(1, 0);
            QVERIFY(campo(f, "txtPeriodo_1")->text().isEmpty());
            clicFila(a, grilla(f), 2);
            QCOMPARE(campo(f, "txtPeriodo_1")->text(), QStringLiteral("2008/04"));
            QCOMPARE(campo(f, "txtSecuencia_1")->text(), QStringLiteral("0"));
            QCOMPARE(colores(grilla(f)), (QList<int>{Grilla::Blanco, Grilla::Amarillo}));
            clicFila(a, grilla(f), 1);
            QCOMPARE(campo(f, "txtPeriodo_1")->text(), QStringLiteral("2008/05"));
            QCOMPARE(colores(grilla(f)), (QList<int>{Grilla::Amarillo, Grilla::Blanco}));
            // cancelar cierra sin elegir, aunque haya una fila marcada
            a.clic(boton(f, "cmdCancelar"));
            QVERIFY(!f.isVisible());
        });
        const QStringList antes = filasDe(Mayo1);
        QVERIFY(!copiarAMayo1());
        QVERIFY(visto);
        QVERIFY(a.mostrados().isEmpty()); // ni pregunta ni mensaje
        QCOMPARE(gPeriodo, Mayo1.periodo);
        QCOMPARE(gSecuencia, 1);
        QCOMPARE(gCuit, Cuit);
        QCOMPARE(gRazonSocial, Razon);
        QCOMPARE(filasDe(Mayo1), antes);
    }

    void sinOrigenesAceptarPideUnPeriodoYCancelarNoCopia() {
        Arnes a;
        EmpresaDePrueba().grabar();
        Mayo1.grabar();
        Marzo0.grabar(); // sin nómina: no se lista
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(grilla(f)->MaxRows(), 0);
            QVERIFY(Arnes::buscar<QLabel>(&f, "lblRecuerde")->text().isEmpty());
            a.clic(boton(f, "cmdAceptar"));
            QCOMPARE(a.textos(), QStringList{SinMarcar});
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
            QVERIFY(f.isVisible());
            a.clic(boton(f, "cmdCancelar"));
        });
        QVERIFY(!copiarAMayo1());
        QCOMPARE(a.textos(), QStringList{SinMarcar});
    }

    void copiaDesdeLaSecuenciaCeroDelMismoPeriodo() {
        Arnes a;
        declaraciones();
        const QStringList origen = filasDe(Mayo0);
        elegirYAceptar(a, 1);
        a.responder(Pregunta, Respuesta::Si);
        QVERIFY(copiarAMayo1());
        QCOMPARE(a.textos(), (QStringList{Pregunta, Exito}));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
        QCOMPARE(gPeriodo, Mayo0.periodo);
        QCOMPARE(gSecuencia, 0);
        // el destino tiene exactamente los empleados del origen (el suyo se fue), con su secuencia
        QCOMPARE(filasDe(Mayo1, "Cuil, Secuencia"), (QStringList{"20-11111111-2|1", "20-22222222-3|1"}));
        // Acuerdo = Acuerdo + Acuerdo2, Acuerdo2 = 0, Familiares de omisión; lo demás tal cual
        QCOMPARE(filasDe(Mayo1, "Acuerdo, Acuerdo2, Familiares"),
                 (QStringList{QString::number(pesos(150).crudo()) + "|0|0", "0|0|0"}));
        const QString resto = QStringLiteral(
            "Cuit, Periodo, Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, Piso, Depto, CodPos, Localidad, Provincia, "
            "Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, Sucursal, QHoras, "
            "ART100, ART101A, ART101B");
        QCOMPARE(filasDe(Mayo1, resto), filasDe(Mayo0, resto));
        QCOMPARE(filasDe(Mayo1, "Imponible, Sueldo, ART100, ART101A, QHoras").first(),
                 QStringLiteral("%1|%2|%3|%4|150")
                     .arg(pesos(1000).crudo())
                     .arg(pesos(1150).crudo())
                     .arg(pesos(23).crudo())
                     .arg(centavos(1150).crudo()));
        // el origen y los familiares siguen como estaban
        QCOMPARE(filasDe(Mayo0), origen);
        QCOMPARE(contar("SELECT count(*) FROM EMPLEADOS_FAMILIARES WHERE CUIL = '20-11111111-2'"), 3);
    }

    void sinNominaEnElDestinoSeInsertaSinAviso() {
        Arnes a;
        declaraciones(false);
        a.alAbrirModal([&](Formulario& f) {
            QVERIFY(Arnes::buscar<QLabel>(&f, "lblRecuerde")->text().isEmpty());
            clicFila(a, grilla(f), 2);
            a.clic(boton(f, "cmdAceptar"));
        });
        a.responder(Pregunta, Respuesta::Si);
        QVERIFY(copiarAMayo1());
        QCOMPARE(filasDe(Mayo1, "Cuil, AyN"), QStringList{QStringLiteral("20-44444444-5|Peña, Dora")});
        QCOMPARE(gPeriodo, Abril0.periodo);
    }

    void contestarNoNoCambiaNada() {
        Arnes a;
        declaraciones();
        const QStringList antes = filasDe(Mayo1);
        elegirYAceptar(a, 2);
        a.responder(Pregunta, Respuesta::No);
        QVERIFY(!copiarAMayo1());
        QCOMPARE(a.textos(), QStringList{Pregunta});
        QCOMPARE(filasDe(Mayo1), antes);
        // el origen elegido queda en el estado compartido
        QCOMPARE(gPeriodo, Abril0.periodo);
        QCOMPARE(gSecuencia, 0);
    }

    void unaFallaDeshaceElBorradoDelDestino() {
        Arnes a;
        declaraciones();
        const QStringList antes = filasDe(Mayo1);
        gConexion.ejecutar(QStringLiteral("CREATE TRIGGER falla AFTER INSERT ON DDJJ_EMPLEADOS "
                                          "WHEN NEW.Cuil = '20-22222222-3' BEGIN SELECT RAISE(ABORT, 'sin lugar'); END"));
        elegirYAceptar(a, 1);
        a.responder(Pregunta, Respuesta::Si);
        QVERIFY(!copiarAMayo1());
        // el número y la descripción del error, sin el mensaje de éxito
        QCOMPARE(a.textos().size(), 2);
        QCOMPARE(a.textos().last(), QStringLiteral("19 sin lugar"));
        QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Normal);
        QCOMPARE(filasDe(Mayo1), antes);
        QVERIFY(!gConexion.enTransaccion());
    }

    void conElTecladoSolo() {
        // la grilla tiene el foco: las flechas marcan, Enter marca la fila actual y pasa a
        // "Aceptar", y Enter lo pulsa; Escape cancela.
        Arnes a;
        declaraciones();
        a.alAbrirModal([&](Formulario& f) {
            Grilla* g = grilla(f);
            QVERIFY(a.foco() && g->isAncestorOf(a.foco()));
            a.tecla(Qt::Key_Down);
            QCOMPARE(campo(f, "txtPeriodo_1")->text(), QStringLiteral("2008/04"));
            a.tecla(Qt::Key_Up);
            QCOMPARE(campo(f, "txtPeriodo_1")->text(), QStringLiteral("2008/05"));
            QCOMPARE(colores(g), (QList<int>{Grilla::Amarillo, Grilla::Blanco}));
            a.enter();
            QCOMPARE(a.foco(), boton(f, "cmdAceptar"));
            a.enter();
            QVERIFY(!f.isVisible());
        });
        a.responder(Pregunta, Respuesta::Si);
        QVERIFY(copiarAMayo1());
        QCOMPARE(filasDe(Mayo1, "Cuil"), (QStringList{"20-11111111-2", "20-22222222-3"}));

        a.alAbrirModal([&](Formulario& f) {
            a.enter(); // la fila actual al abrir, la primera
            QCOMPARE(campo(f, "txtPeriodo_1")->text(), QStringLiteral("2008/05"));
            QCOMPARE(a.foco(), boton(f, "cmdAceptar"));
            a.tecla(Qt::Key_Escape);
            QVERIFY(!f.isVisible());
        });
        a.limpiarMensajes();
        QVERIFY(!copiarAMayo1());
        QVERIFY(a.mostrados().isEmpty());
    }

    void losOrigenesEnElNucleo() {
        Arnes a;
        declaraciones();
        // la misma lista, vista desde otro destino: mayo 1 ahora es origen y abril 0 no
        using D = RegistroCopia::Declaracion;
        QCOMPARE(RegistroCopia::Origenes(Cuit, Abril0.periodo, 0),
                 (QVector<D>{{Mayo1.periodo, 1}, {Mayo0.periodo, 0}}));
        QCOMPARE(RegistroCopia::Origenes(QStringLiteral("20-12345678-6"), Abril0.periodo, 0), QVector<D>{});
        // copiar una nómina sobre sí misma no la borra
        QCOMPARE(RegistroCopia::Copiar(Cuit, Mayo0.periodo, 0, Mayo0.periodo, 0), 0);
        QCOMPARE(filasDe(Mayo0, "Cuil").size(), 2);
    }
};

QTEST_MAIN(PruebaCopiaDDJJ)
#include "PruebaCopiaDDJJ.moc"
