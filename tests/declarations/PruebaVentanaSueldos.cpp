// Actualización de sueldos manejada como un usuario, abierta como la abre la ventana de
// declaraciones (estado compartido y ventana modal): la grilla de la nómina, la edición de los
// dos importes, la actualización con su regla y sus mensajes, cancelar, salir y los errores.

#include "NominaDePrueba.h"
#include "ui/Arnes.h"

#include "declarations/DDJJ_Sueldos.h"
#include "declarations/RegistroSueldos.h"

#include <QTest>

#include <functional>

namespace {

// The harness matches questions and messages by their literal text, odd wording included, so a
// change to a message in the window has to be repeated here.
const QString Cuit = QStringLiteral("30-71234567-1");
const QString Actualizar = QStringLiteral("Esta seguro de desea ACTUALIZAR los Sueldos de los Empleados?");
const QString SinCambios = QStringLiteral("No se han actualizado los Datos por no modificarse ningún Registro.");
const QString Ninguno = QStringLiteral("Verifique las modificaciones realizadas.  No se ha Actualizado ningún Registro.");
const QString Cancelar = QStringLiteral("Esta seguro de desea CANCELAR las Modificaciones Realizadas?");
const QString Salir = QStringLiteral("Esta seguro de desea SALIR sin Actualizar las Modificaciones Efectuadas?");

// Sequence 2 rather than 0, so that a query that forgets Secuencia would also reach the sequence 0
// declaration of the same month and be noticed.
const DeclaracionDePrueba Mayo{Cuit, QDate(2008, 5, 1), 2};

// The CUILs rise from Ana to Dora and the grid is sorted by CUIL, so the tests can address rows 1
// to 4 as Ana, Beto, Ciro and Dora.
const QString Ana = QStringLiteral("20-10000000-1"), Beto = QStringLiteral("20-20000000-2"),
              Ciro = QStringLiteral("20-30000000-3"), Dora = QStringLiteral("20-40000000-4");

// Cuatro empleados: tres afiliados de 200, 100 y 150 horas con 900 + 100, y una no afiliada de
// 200 horas con 500 + 30 + 20 (Acuerdo2 guardado). Otra declaración del mismo período, con los
// mismos CUIL, no se toca.
void nomina() {
    EmpresaDePrueba().grabar();
    Mayo.grabar();
    const DeclaracionDePrueba otra{Cuit, Mayo.periodo, 0};
    otra.grabar();
    // Ciro is stored first on purpose: if the grid followed insertion order instead of CUIL order,
    // the row checks would fail. The categories cover a known one (3), 0, which shows as blank,
    // and 99, which has no row in Categorias.
    struct {
        QString cuil, ayn;
        int horas, categoria;
    } const filas[] = {{Ciro, QStringLiteral("Ibáñez, Ciro"), 150, 99},
                       {Ana, QStringLiteral("Núñez, Ana"), 200, 3},
                       {Beto, QStringLiteral("Peña, Beto"), 100, 0}};
    // Each of the three goes into both declarations with identical amounts, so any difference
    // found later in the sequence 0 copy can only come from the update under test.
    for (const auto& f : filas)
        for (const DeclaracionDePrueba& d : {Mayo, otra}) {
            EmpleadoDePrueba e = empleado(d, f.cuil, f.ayn);
            e.qhoras = f.horas;
            // The stored Sueldo is the total, 900 + 100, while the amounts passed to
            // grabarEmpleado are its parts: Imponible, Acuerdo and Acuerdo2.
            e.sueldo = pesos(1000);
            grabarEmpleado(e, pesos(900), pesos(100), Moneda(), true, f.categoria);
        }
    // Dora exists only in Mayo and keeps the hours that empleado() gives her. Her 550 is 500 + 30
    // + 20, the one case with a non-zero Acuerdo2.
    EmpleadoDePrueba dora = empleado(Mayo, Dora, QStringLiteral("Zárate, Dora"));
    dora.sueldo = pesos(550);
    grabarEmpleado(dora, pesos(500), pesos(30), pesos(20), false, 1);
}

// Abre la ventana como la ventana de declaraciones: la declaración en el estado compartido y
// la ventana modal, que maneja `uso`.
void abrirSueldos(Arnes& a, const std::function<void(Formulario&, Grilla*)>& uso,
                  const DeclaracionDePrueba& d = Mayo) {
    // The window takes its declaration from these globals, so they must be set before it is built;
    // init() clears them again between tests.
    gCuit = d.cuit;
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    gPeriodo = d.periodo;
    gSecuencia = static_cast<std::uint8_t>(d.secuencia);
    // The handler has to be registered before mostrarModal(), because the modal window holds
    // control until it closes. Capturing uso by reference works because it outlives that call. A
    // failed QCOMPARE inside uso only leaves the lambda; the test function itself carries on after
    // abrirSueldos().
    a.alAbrirModal([&uso](Formulario& f) { uso(f, Arnes::buscar<Grilla>(&f, QStringLiteral("vsSueldos"))); });
    DDJJ_Sueldos v;
    v.mostrarModal();
}

QPushButton* boton(Formulario& f, const char* nombre) { return Arnes::buscar<QPushButton>(&f, QString::fromLatin1(nombre)); }

// Grid columns count from 1 but the list from 0: fila(g, 3)[2] is column 3, the category, and
// mid(3) gives the two amounts in columns 4 and 5.
QStringList fila(Grilla* g, int f) {
    QStringList c;
    for (int col = 1; col <= g->MaxCols(); ++col) c << g->texto(col, f);
    return c;
}

// Imponible, Acuerdo, Acuerdo2, ART100, ART101A, ART101B y Sueldo guardados, en pesos y centavos.
QString guardado(const QString& cuil, const DeclaracionDePrueba& d = Mayo) {
    Registros r = gConexion.consultar(QStringLiteral("SELECT Imponible, Acuerdo, Acuerdo2, ART100, ART101A, ART101B, "
                                                     "Sueldo FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND "
                                                     "Secuencia = ? AND Cuil = ?"),
                                      {d.cuit, d.periodo, d.secuencia, cuil});
    // The loop count must match the seven columns of the SELECT, in the same order. Amounts come
    // out with a point and four decimals, so 24 pesos reads "24.0000", unlike the "24,00" style of
    // the grid.
    QStringList c;
    for (int i = 0; i < 7; ++i) c << r.moneda(i).conPunto(4);
    return c.join(u' ');
}

} // namespace

// The tests share one pattern: build the payroll, act on the grid and buttons inside the callback
// of abrirSueldos(), then read the stored rows directly from the database, so that what the window
// shows and what it saved are checked separately.
class PruebaVentanaSueldos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test function and each data row, so the declaration left in
    // the globals by one case does not leak into the next.
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    void cargaLaNominaDeLaDeclaracionPorCuil() {
        Arnes a;
        nomina();
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            QCOMPARE(f.caption(), QStringLiteral("T.A.V.R.O. Corvela - Actualización de Sueldos"));
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, "txtCuit")->text(), Cuit);
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, "txtRazonSocial")->text(), QStringLiteral("Peña O'Brien S.R.L."));
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, "txtPeriodo")->text(), QStringLiteral("2008/05"));
            QCOMPARE(Arnes::buscar<QLineEdit>(&f, "txtSecuencia")->text(), QStringLiteral("2"));
            QCOMPARE(g->MaxRows(), 4);
            QCOMPARE(fila(g, 1), (QStringList{Ana, "Núñez, Ana", "Cajero/a", "900,00", "100,00"}));
            QCOMPARE(fila(g, 2), (QStringList{Beto, "Peña, Beto", "", "900,00", "100,00"}));
            QCOMPARE(fila(g, 3)[2], QString()); // categoría 99: sin fila en Categorias
            // Acuerdo + Acuerdo2
            QCOMPARE(fila(g, 4), (QStringList{Dora, "Zárate, Dora", "Administrativo/a", "500,00", "50,00"}));
            // Column 4 is headed Sueldo but holds the Imponible field: it shows 900 here while the
            // stored Sueldo is 1000. Saving it therefore changes Imponible and leaves Sueldo as it
            // was.
            QCOMPARE(g->encabezado(4), QStringLiteral("Sueldo"));
            // Loading the rows must not count as an edit, or Cancelar and Salir would ask about
            // changes nobody made.
            QVERIFY(!g->cambiado());
            // sólo los dos importes se editan
            for (int col : {1, 2, 3}) QVERIFY(!g->editarCelda(col, 1, QStringLiteral("9")));
        });
        QVERIFY(a.mostrados().isEmpty());
    }

    void losTresEjemplosDeHorasConSuMensaje() {
        // 200 horas: factor 1; 100: factor 0,5 y el Art. 100 sin factor (no pasa de 128); 150: 0,75
        Arnes a;
        nomina();
        // Read before the window opens, so that the final comparison proves Dora's unedited row
        // was left alone, calculated fields included.
        const QString doraAntes = guardado(Dora);
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            // la primera fila con el teclado solo: la grilla tiene el foco al abrir
            QVERIFY(a.foco() && g->isAncestorOf(a.foco()));
            // The current cell starts at column 1 of row 1; three steps right reach column 4, the
            // first editable one.
            a.tecla(Qt::Key_Right);
            a.tecla(Qt::Key_Right);
            a.tecla(Qt::Key_Right);
            // The cast works because the Qt::Key codes of the digits equal their character codes;
            // it would not do for lower case letters.
            for (const QChar c : QStringLiteral("1000")) a.tecla(static_cast<Qt::Key>(c.unicode()));
            a.enter();
            QVERIFY(a.foco() && g->isAncestorOf(a.foco())); // Enter deja el foco en la grilla
            a.tecla(Qt::Key_Right);
            for (const QChar c : QStringLiteral("200")) a.tecla(static_cast<Qt::Key>(c.unicode()));
            a.enter();
            QCOMPARE(fila(g, 1).mid(3), (QStringList{"1000,00", "200,00"}));
            QVERIFY(g->cambiado());
            for (int f2 : {2, 3}) {
                a.escribirCelda(g, 4, f2, QStringLiteral("1000"));
                a.escribirCelda(g, 5, f2, QStringLiteral("200"));
            }
            // la fila actual, amarilla
            QCOMPARE(g->colorFila(3), Grilla::Amarillo);
            QCOMPARE(g->colorFila(1), Grilla::Blanco);
            // The answer must be queued before the key or click that raises the question, since
            // the dialog opens and is answered within that action.
            a.responder(Actualizar, Respuesta::Si);
            a.tab();
            QCOMPARE(a.foco(), boton(f, "cmdGrabar"));
            a.enter();
            // Three, not four: Dora's row was not edited, so it is neither written nor counted.
            QCOMPARE(a.textos(), (QStringList{Actualizar, "Se han realizado 3 Actualizaciones."}));
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
            QVERIFY(!g->cambiado());
            QVERIFY(f.isVisible());
        });
        // Imponible, Acuerdo, Acuerdo2, ART100, ART101A, ART101B; Sueldo no cambia
        QCOMPARE(guardado(Ana), QStringLiteral("1000.0000 200.0000 0.0000 24.0000 12.0000 12.0000 1000.0000"));
        // The base is 1000 + 200 = 1200. Art. 100 is 2 % of it and each half of Art. 101 is 1 %,
        // times hours / 200. Ana gets 24, 12 and 12; Beto, with 100 hours, keeps the full 24 but
        // gets 1200 x 1 % x 0,5 = 6 twice; Ciro gets 24 x 0,75 = 18 and 12 x 0,75 = 9 twice.
        QCOMPARE(guardado(Beto), QStringLiteral("1000.0000 200.0000 0.0000 24.0000 6.0000 6.0000 1000.0000"));
        QCOMPARE(guardado(Ciro), QStringLiteral("1000.0000 200.0000 0.0000 18.0000 9.0000 9.0000 1000.0000"));
        QCOMPARE(guardado(Dora), doraAntes);
        // la otra declaración del período tiene los mismos CUIL y no se toca
        const DeclaracionDePrueba otra{Cuit, Mayo.periodo, 0};
        QCOMPARE(guardado(Ana, otra), QStringLiteral("900.0000 100.0000 0.0000 0.0000 0.0000 0.0000 1000.0000"));
    }

    void unaNoAfiliadaConAcuerdo2YUnImporteExacto() {
        Arnes a;
        nomina();
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            (void)f;
            a.escribirCelda(g, 4, 4, QStringLiteral("123456.78")); // el "." es la coma decimal
            QCOMPARE(g->texto(4, 4), QStringLiteral("123456,78"));
            a.responder(Actualizar, Respuesta::Si);
            a.clic(boton(f, "cmdGrabar"));
        });
        // Only the salary was typed, yet the whole row is rewritten: the grid's 50,00 goes to
        // Acuerdo, so the stored 30 + 20 split is merged. Art. 100 is 2 % of 123456,78 + 50 =
        // 123506,78, that is 2470,1356, rounded to 2470,14.
        QCOMPARE(a.textos(), (QStringList{Actualizar, "Se ha realizado 1 Actualización."}));
        // exacto: 123456,78 (no 123456,8); el acuerdo es la suma y Acuerdo2 queda en 0; sin Art. 101
        QCOMPARE(guardado(Dora),
                 QStringLiteral("123456.7800 50.0000 0.0000 2470.1400 0.0000 0.0000 550.0000"));
        QCOMPARE(guardado(Ana), QStringLiteral("900.0000 100.0000 0.0000 0.0000 0.0000 0.0000 1000.0000"));
    }

    void sinCambiosONadaDistintoNoActualiza() {
        Arnes a;
        nomina();
        const QStringList antes = filasDe(Mayo);
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            // sin editar
            a.responder(Actualizar, Respuesta::Si);
            // The question comes first even when nothing was edited; only after a Yes does the
            // window find that there is nothing to save.
            a.clic(boton(f, "cmdGrabar"));
            QCOMPARE(a.textos().last(), SinCambios);
            // un valor cambiado y vuelto a poner: la grilla quedó cambiada pero ninguna fila difiere
            a.escribirCelda(g, 4, 2, QStringLiteral("5"));
            a.escribirCelda(g, 4, 2, QStringLiteral("900"));
            // cambiado() records that a cell was edited, not that its value differs from the
            // stored one. That is why this case gets past the SinCambios check and ends in the
            // other message.
            QVERIFY(g->cambiado());
            // No a la pregunta: nada
            a.responder(Actualizar, Respuesta::No);
            a.clic(boton(f, "cmdGrabar"));
            // Two texts from the first attempt, the question and SinCambios, plus the question
            // just refused: a No adds no further message.
            QCOMPARE(a.textos().size(), 3);
            a.responder(Actualizar, Respuesta::Si);
            a.clic(boton(f, "cmdGrabar"));
            QCOMPARE(a.textos().last(), Ninguno);
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Informacion);
            // Even with no row written, the attempt clears the edited mark, so leaving now would
            // not ask.
            QVERIFY(!g->cambiado());
        });
        QCOMPARE(filasDe(Mayo), antes);
    }

    void unaDeclaracionSinEmpleados() {
        Arnes a;
        nomina();
        const DeclaracionDePrueba vacia{Cuit, QDate(2008, 6, 1), 0};
        vacia.grabar();
        abrirSueldos(
            a,
            [&](Formulario& f, Grilla* g) {
                // With no rows the grid can never be marked as edited, so the update ends in
                // SinCambios and Salir closes without a question.
                QCOMPARE(g->MaxRows(), 0);
                a.responder(Actualizar, Respuesta::Si);
                a.clic(boton(f, "cmdGrabar"));
                a.clic(boton(f, "cmdSalir"));
                QVERIFY(!f.isVisible());
            },
            vacia);
        QCOMPARE(a.textos(), (QStringList{Actualizar, SinCambios}));
    }

    void cancelarYSalirPreguntanSoloConCambios() {
        Arnes a;
        nomina();
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            a.clic(boton(f, "cmdCancelar")); // sin cambios: nada
            QVERIFY(a.mostrados().isEmpty());
            a.escribirCelda(g, 5, 1, QStringLiteral("7"));
            a.responder(Cancelar, Respuesta::No);
            a.clic(boton(f, "cmdCancelar"));
            // A No must keep both the typed value and the edited mark; the Yes below brings back
            // the loaded 100,00 and clears the mark.
            QCOMPARE(g->texto(5, 1), QStringLiteral("7,00"));
            QVERIFY(g->cambiado());
            a.responder(Cancelar, Respuesta::Si);
            a.clic(boton(f, "cmdCancelar"));
            QCOMPARE(g->texto(5, 1), QStringLiteral("100,00"));
            QVERIFY(!g->cambiado());
            a.escribirCelda(g, 4, 1, QStringLiteral("1"));
            a.responder(Salir, Respuesta::No);
            a.clic(boton(f, "cmdSalir"));
            QVERIFY(f.isVisible());
            a.responder(Salir, Respuesta::Si);
            a.clic(boton(f, "cmdSalir"));
            QVERIFY(!f.isVisible());
        });
        QCOMPARE(a.textos(), (QStringList{Cancelar, Cancelar, Salir, Salir}));
        QCOMPARE(guardado(Ana), QStringLiteral("900.0000 100.0000 0.0000 0.0000 0.0000 0.0000 1000.0000"));
        // cerrar con la barra de título no pregunta aunque haya cambios
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            a.escribirCelda(g, 4, 1, QStringLiteral("1"));
            f.close();
            QVERIFY(!f.isVisible());
        });
        // The harness gathers messages over both windows, so the total staying at 4 shows that the
        // second one closed without asking.
        QCOMPARE(a.textos().size(), 4);
    }

    void unErrorDeshaceTodoYDejaLaGrillaEditada_data() {
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("mensaje");
        // The failures all hit Dora, the last row, so that Ana's valid change comes before the
        // error and has to be undone. They cover a missing employee, null hours and an error
        // raised by the database, whose text is shown after its number.
        QTest::newRow("empleado borrado") << "DELETE FROM DDJJ_EMPLEADOS WHERE Cuil = '20-40000000-4'"
                                          << "3021 No hay registro actual: el empleado 20-40000000-4 ya no está en la "
                                             "Declaración Jurada.";
        QTest::newRow("sin horas") << "UPDATE DDJJ_EMPLEADOS SET QHoras = NULL WHERE Cuil = '20-40000000-4'"
                                   << "13 Uso no válido de Null: el empleado 20-40000000-4 no tiene cargadas sus horas "
                                      "de trabajo.";
        QTest::newRow("la base") << "CREATE TRIGGER falla BEFORE UPDATE ON DDJJ_EMPLEADOS WHEN NEW.Cuil = "
                                    "'20-40000000-4' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"
                                 << "19 disco lleno";
    }
    void unErrorDeshaceTodoYDejaLaGrillaEditada() {
        QFETCH(QString, preparar);
        QFETCH(QString, mensaje);
        Arnes a;
        nomina();
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            a.escribirCelda(g, 4, 1, QStringLiteral("1000"));
            a.escribirCelda(g, 4, 4, QStringLiteral("600"));
            // Run after the grid has loaded: the window still shows Dora as she was, and the
            // problem appears only on saving.
            gConexion.ejecutar(preparar); // mientras la ventana está abierta
            // Taken after the preparation, because two of the three cases change the rows
            // themselves; the comparison must show only what the update did.
            const QStringList antes = filasDe(Mayo);
            a.responder(Actualizar, Respuesta::Si);
            a.clic(boton(f, "cmdGrabar"));
            QCOMPARE(a.textos().last(), mensaje);
            QCOMPARE(a.mostrados().last().estilo, EstiloMsg::Normal);
            QCOMPARE(filasDe(Mayo), antes); // tampoco la primera fila, que sí se podía grabar
            QVERIFY(!gConexion.enTransaccion());
            // The edits stay in the grid and still count as changes, so the user can retry, and
            // Salir will still ask.
            QVERIFY(g->cambiado());
            QCOMPARE(g->texto(4, 1), QStringLiteral("1000,00"));
            QVERIFY(f.isVisible());
        });
    }

    void importesRarosNoEntranEnLasCeldas() {
        Arnes a;
        nomina();
        abrirSueldos(a, [&](Formulario& f, Grilla* g) {
            (void)f;
            // sin un dígito no se empieza a editar
            for (const QString& raro : EntradasRaras()) {
                a.escribirCelda(g, 4, 2, raro);
                QCOMPARE(g->texto(4, 2), QStringLiteral("900,00"));
            }
            QVERIFY(!g->cambiado());
            // de lo tecleado sólo entra lo que sigue siendo un importe de la grilla
            const QList<std::pair<QString, QString>> tecleados{
                {"-5", "5,00"},         {"10000000", "1000000,00"}, {"1,999", "1,99"},
                {"1.2.3", "1,23"},      {"1e3", "13,00"},           {"0012,5", "12,50"}};
            // Each rejected character is dropped and typing goes on. The limit is seven whole
            // digits and two decimals: "10000000" loses its eighth digit, "1,999" its third
            // decimal, "1.2.3" its second point, giving 1,23, and "1e3" its letter, giving 13,00.
            for (const auto& [tecleado, queda] : tecleados) {
                a.escribirCelda(g, 4, 2, tecleado);
                QCOMPARE(g->texto(4, 2), queda);
            }
            // Puts the salary back to its stored value, so that only the agreement differs in the
            // row that is saved.
            a.escribirCelda(g, 4, 2, QStringLiteral("900"));
            a.escribirCelda(g, 5, 2, QStringLiteral("9999999,99")); // el mayor que admite
            QCOMPARE(g->texto(5, 2), QStringLiteral("9999999,99"));
            a.responder(Actualizar, Respuesta::Si);
            a.clic(boton(f, "cmdGrabar"));
        });
        QCOMPARE(a.textos().last(), QStringLiteral("Se ha realizado 1 Actualización."));
        // 100 horas: Art. 100 sin factor, 2 % de 10.000.899,99; Art. 101 con factor 0,5
        QCOMPARE(guardado(Beto), QStringLiteral("900.0000 9999999.9900 0.0000 200018.0000 50004.5000 50004.5000 1000.0000"));
    }

    void elNucleoRechazaImportesQueNoSirven_data() {
        QTest::addColumn<QString>("sueldo");
        QTest::addColumn<int>("numero");
        // Error 13 is for text that is not a number, an empty one included; error 6 is for a
        // number out of range, below zero or, as with 10000000,00, one centavo above the highest
        // amount allowed.
        QTest::newRow("vacío") << "" << 13;
        QTest::newRow("letras") << "abc" << 13;
        QTest::newRow("negativo") << "-1,00" << 6;
        QTest::newRow("mayor") << "10000000,00" << 6;
    }
    void elNucleoRechazaImportesQueNoSirven() {
        QFETCH(QString, sueldo);
        QFETCH(int, numero);
        Arnes a;
        nomina();
        const QStringList antes = filasDe(Mayo);
        try {
            // Calls the update directly, because the grid would not let these texts in. Ana's
            // valid row goes before Beto's bad one, so the unchanged rows at the end prove that
            // one bad amount stops the whole batch.
            RegistroSueldos::Actualizar(Cuit, Mayo.periodo, Mayo.secuencia,
                                        {{Ana, "1000,00", "0,00"}, {Beto, sueldo, "100,00"}});
            QFAIL("no rechazó el importe");
        } catch (const ErrorSistema& e) {
            QCOMPARE(e.numero(), numero);
            // The error has to name the employee, as it is the only clue to which row holds the
            // bad amount.
            QVERIFY(e.descripcion().contains(Beto));
        }
        QCOMPARE(filasDe(Mayo), antes);
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The .moc include must follow the class,
// since a Q_OBJECT class declared in a .cpp gets its meta-object code only that way.
QTEST_MAIN(PruebaVentanaSueldos)
#include "PruebaVentanaSueldos.moc"
