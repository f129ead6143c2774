// Registro de empresas sin ventanas: grabación (empresa, sucursales, responsables), control de
// sucursales con empleados, filas en blanco e incompletas, baja, lectura y buscadores.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "employers/RegistroEmpresas.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace RE = RegistroEmpresas;
using Resultado = RE::Grabacion::Resultado;

namespace {

// Default company for the tests. The CUIT is stored with its dashes, so queries must compare it in
// this form.
const QString Cuit = QStringLiteral("30-71234567-1");

// Fills the text fields with values that are easy to damage on the way to the database and back:
// apostrophes, ñ, accents and outer spaces. nombreProvincia stays unset, since it is RE::Leer that
// fills it from provincia.
RE::Empresa empresa(const QString& cuit = Cuit, const QString& razon = QStringLiteral("Peña O'Brien S.R.L.")) {
    RE::Empresa e;
    e.cuit = cuit;
    e.razon = razon;
    e.fantasia = "La Ñata";
    e.calle = "Av. O'Higgins";
    e.numero = "1234";
    e.nroLocal = "L2";
    e.piso = "3";
    e.depto = "B";
    e.codPos = "C1426";
    e.localidad = "Belgrano";
    e.provincia = 1;
    e.telefono = "4555-1234";
    e.fax = "4555-1235";
    e.rubro = "5";
    // The outer spaces are deliberate: they must come back from the database untrimmed.
    e.contacto = "  Juan  ";
    e.web = "www.pena.com.ar";
    e.email = "info@pena.com.ar";
    e.estudio = "Estudio Núñez";
    e.estDomicilio = "Cabildo 100";
    e.estCodPos = "1426";
    e.estLocalidad = "CABA";
    e.estTelefono = "4777-0000";
    e.estEmail = "estudio@nunez.com";
    return e;
}

// Shortens the rows in the tests. An empty id means a branch not yet stored, which Grabar inserts;
// a row with an id is updated.
RE::FilaSucursal suc(const QString& id, const QString& s, const QString& dom, const QString& num,
                     const QString& loc, const QString& cp = {}, const QString& tel = {}) {
    return {id, s, dom, num, loc, cp, tel};
}

// Reads any single number and not just counts: it also serves for Numero and TipoDoc. A value that
// is no number becomes 0, as QVariant::toInt does.
int cuenta(const QString& sql, const QVariantList& p = {}) { return gConexion.valor(sql, p).toInt(); }

// Empresa con dos sucursales y un responsable, grabada por el mismo camino que la ventana.
void empresaConDatos() {
    // The arguments are the company, whether it is new, then for each grid whether it changed and
    // its rows. The tests vary these flags to show that an unmarked grid is not written.
    const auto g = RE::Grabar(empresa(), true, true,
                              {suc("", "1", "Mitre", "100", "Rosario", "2000", "341-1"),
                               suc("", "2", "Sarmiento", "0", "Funes")},
                              true, {{"Pérez, José", "D.N.I.", "20111222", "Mitre 5", "Rosario"}});
    // Inside a helper QVERIFY returns only from the helper: the test is marked as failed, but the
    // caller's next lines still run.
    QVERIFY(g.grabado());
}

// Foto de las tablas de la empresa para comparar antes y después.
QStringList foto() {
    // Each stored row becomes one string headed by its table, so comparing two lists reveals any
    // added, lost or altered row. An empty list means that all three tables are empty.
    QStringList f;
    // The fixed ORDER BY keeps equal contents in equal positions; without it two identical states
    // could compare as different.
    for (const char* sql : {"SELECT * FROM EMPRESAS ORDER BY CUIT", "SELECT * FROM EMPRESAS_SUCURSALES ORDER BY ID",
                            "SELECT * FROM EMPRESAS_RESPONSABLES ORDER BY AyN"}) {
        Registros r = gConexion.consultar(sql);
        for (const auto& fila : r.filas()) {
            QStringList c;
            // Null gets its own mark, because toString would turn it into "" and hide a change
            // from empty text to null.
            for (const QVariant& v : fila) c << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
            // The table name is the fourth word of the query: in "SELECT * FROM EMPRESAS ORDER BY
            // CUIT", counting from 0, section 3 is EMPRESAS.
            f << QString(sql).section(' ', 3, 3) + ": " + c.join('|');
        }
    }
    return f;
}

} // namespace

// The tests call the RE functions directly and check the outcome both through the matching reads
// and with SQL on the tables, so that an error shared by writing and reading does not go unseen.
class PruebaRegistroEmpresas : public QObject {
    Q_OBJECT
    std::unique_ptr<CarpetaPrueba> m_carpeta;

private slots:
    void init() {
        // A new CarpetaPrueba for each test, so counts such as "one company" do not depend on what
        // ran before.
        m_carpeta = std::make_unique<CarpetaPrueba>();
        m_carpeta->abrir();
    }
    void cleanup() {
        // The connection is closed before the folder object is released, so that nothing still
        // uses the database by then. Qt runs cleanup after a failed test as well.
        Rutinas::CerrarConexion();
        m_carpeta.reset();
    }

    void nuevaSinTocarGrillasSoloGrabaLaEmpresa() {
        RE::Empresa e = empresa();
        e.numero = "";
        // Both grids are passed unmarked with the one blank row a window would show. A responsable
        // with just "D.N.I." counts as blank.
        const auto g = RE::Grabar(e, true, false, {suc("", "", "", "", "")}, false, {{"", "D.N.I.", "", "", ""}});
        QVERIFY(g.grabado());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 1);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_RESPONSABLES"), 0);
        // todo tal cual se escribió; el número vacío es 0 y ningún texto es nulo
        const auto leida = RE::Leer(Cuit);
        QVERIFY(leida);
        // Starts from a fresh empresa() and changes only numero, so every other field has to
        // return exactly as it was written.
        RE::Empresa esperada = empresa();
        esperada.numero = "0";
        // Turning both records into lists lets a single QCOMPARE cover the fields and report the
        // first index that differs. nombreProvincia is left out because it is filled on reading
        // and is checked apart.
        const auto campos = [](const RE::Empresa& x) {
            return QStringList{x.cuit, x.razon, x.fantasia, x.calle, x.numero, x.nroLocal, x.piso, x.depto,
                               x.codPos, x.localidad, QString::number(x.provincia), x.telefono, x.fax, x.rubro,
                               x.contacto, x.web, x.email, x.estudio, x.estDomicilio, x.estCodPos,
                               x.estLocalidad, x.estTelefono, x.estEmail};
        };
        QCOMPARE(campos(*leida), campos(esperada));
        QCOMPARE(leida->nombreProvincia, QStringLiteral("Ciudad Autónoma de Buenos Aires"));
        // clear() leaves a null QString, which must still be stored as '': the count below would
        // miss a NULL, since in SQL NULL = '' is not true.
        e.fantasia.clear();
        e.cuit = "20-12345678-6";
        QVERIFY(RE::Grabar(e, true, false, {}, false, {}).grabado());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS WHERE CUIT = '20-12345678-6' AND Fantasia = ''"), 1);
        QVERIFY(!RE::Leer("27-11111111-7"));
    }

    void modificarSinCambiarGrillasLasDejaComoEstaban() {
        empresaConDatos();
        const QStringList antes = foto();
        RE::Empresa e = empresa();
        e.razon = "Otra Razón";
        // la ventana muestra una fila vacía de más en cada grilla, sin marca de cambio
        auto sucursales = RE::LeerSucursales(Cuit);
        // The list is complete but its flag is false, so neither this blank row nor the others may
        // cause any writing.
        sucursales.append(suc("", "", "", "", ""));
        QVERIFY(RE::Grabar(e, false, false, sucursales, false, {}).grabado());
        QStringList despues = foto();
        // The first string is the single EMPRESAS row, whose razon has changed. The rest, branch
        // IDs included, must be identical.
        QCOMPARE(despues.mid(1), antes.mid(1));
        QCOMPARE(RE::RazonDeCuit(Cuit), std::optional<QString>("Otra Razón"));
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 1);
    }

    void sucursalesAltasCambiosYBajas() {
        empresaConDatos();
        auto filas = RE::LeerSucursales(Cuit);
        QCOMPARE(filas.size(), 2);
        // Rows are read by Suc. as text, so index 1 is branch "2", the one in Funes. Its ID is
        // kept because the row is about to leave the list.
        const QString idFunes = filas[1].id;
        // se cambia la primera, se quita la segunda (Funes), se agrega una con número vacío
        filas[0].domicilio = "Bv. Oroño";
        // Deletion works by absence: a stored branch whose ID is no longer among the rows passed
        // is removed.
        filas.remove(1);
        filas.append(suc("", "3", "Córdoba", "", "Rosario"));
        const auto g = RE::Grabar(empresa(), false, true, filas, false, {});
        QVERIFY(g.grabado());
        // idsNuevos runs parallel to the rows: here 0 for the branch that already existed and the
        // new ID for the one inserted. The caller needs it to put the ID back in its own row.
        QCOMPARE(g.idsNuevos.size(), 2);
        QCOMPARE(g.idsNuevos[0], 0);
        QVERIFY(g.idsNuevos[1] > 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE ID = ?", {idFunes}), 0);
        // An empty número is stored as 0.
        QCOMPARE(cuenta("SELECT Numero FROM EMPRESAS_SUCURSALES WHERE ID = ?", {g.idsNuevos[1]}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE Domicilio = 'Bv. Oroño'"), 1);
        // No branch may keep a Marca other than 0 once the save is over.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE Marca <> 0"), 0);
        // con el ID nuevo en la fila, grabar otra vez actualiza en lugar de duplicar
        filas[1].id = QString::number(g.idsNuevos[1]);
        filas[1].telefono = "341-9";
        QVERIFY(RE::Grabar(empresa(), false, true, filas, false, {}).grabado());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 2);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE ID = ? AND Telefono = '341-9'", {g.idsNuevos[1]}), 1);
        // vaciar todas las celdas visibles de una fila la deja en blanco: se borra como quitada
        filas[0] = suc(filas[0].id, "", "", "0", "");
        // The blanked row still carries its ID, but a blank row does not count as present, so its
        // branch is deleted and only Córdoba remains.
        QVERIFY(RE::Grabar(empresa(), false, true, filas, false, {}).grabado());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 1);
    }

    void sucursalConEmpleadosNoSeQuitaYNadaSeGraba() {
        empresaConDatos();
        auto filas = RE::LeerSucursales(Cuit);
        // DDJJ_EMPLEADOS points to the branch by this ID and not by its Suc. text, so the ID is
        // what the INSERT below uses.
        const QString idFunes = filas[1].id;
        // un empleado de una declaración cualquiera está en Funes
        gConexion.ejecutar("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, Sucursal) "
                           "VALUES (?, '2007-03-01', 1, '20-11111111-2', 'GÓMEZ', ?)",
                           {Cuit, idFunes});
        // Taken after the employee is added and before the save, as the state that must survive
        // the rejection.
        const QStringList antes = foto();
        RE::Empresa e = empresa();
        e.razon = "No debe quedar";
        filas.remove(1);
        filas[0].localidad = "Tampoco";
        // Together with the new razon, the edited localidad and the new responsable, this gives
        // every table something to write, so even a partial save would show in foto().
        filas.append(suc("", "9", "Nueva", "1", "Nueva"));
        const auto g = RE::Grabar(e, false, true, filas, true, {{"Otro", "D.N.I.", "1", "", ""}});
        QCOMPARE(g.resultado, Resultado::SucursalConEmpleados);
        QCOMPARE(g.estilo, EstiloMsg::Exclamacion);
        // The message describes the removed branch as Suc. - domicilio número - localidad. Here
        // the 0 is written out, unlike in the branch search, which hides it.
        QCOMPARE(g.mensaje, QStringLiteral("Error - No se puede Eliminar la Sucursal 2 - Sarmiento 0 - Funes.  "
                                           "Tiene Empleados asignados a dicha Sucursal."));
        QVERIFY(g.idsNuevos.isEmpty());
        QCOMPARE(foto(), antes);
        // con el empleado en otra empresa, la sucursal se quita
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET Cuit = '20-12345678-6'");
        // The same branch rows are accepted once the employee belongs to another CUIT: the control
        // looks at company and branch together, not at the branch alone.
        QVERIFY(RE::Grabar(e, false, true, filas, false, {}).grabado());
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE ID = ?", {idFunes}), 0);
    }

    void filasEnBlancoEIncompletas_data() {
        QTest::addColumn<bool>("sucursales");
        QTest::addColumn<QStringList>("celdas");
        // The numbers also take part in a sum: 0 and 1 are how many rows the tested one adds to
        // the table.
        QTest::addColumn<int>("resultado"); // 0 se saltea, 1 se graba, 2 se rechaza
        // sucursal: id, suc, domicilio, número, localidad, cp, teléfono
        QTest::newRow("suc vacía") << true << QStringList{"", "", "", "", "", "", ""} << 0;
        // A número of 0 is what an empty cell becomes when stored, so it does not make a row count
        // as filled.
        QTest::newRow("suc número 0") << true << QStringList{"", "", "", "0", "", "", ""} << 0;
        // Any other filled cell means the row is in use, and it then needs Suc., domicilio and
        // localidad.
        QTest::newRow("suc sólo teléfono") << true << QStringList{"", "", "", "", "", "", "4"} << 2;
        QTest::newRow("suc sólo número") << true << QStringList{"", "", "", "12", "", "", ""} << 2;
        QTest::newRow("suc sin Suc.") << true << QStringList{"", "", "Mitre", "", "Rosario", "", ""} << 2;
        QTest::newRow("suc sin localidad") << true << QStringList{"", "1", "Mitre", "", "", "", ""} << 2;
        QTest::newRow("suc sin domicilio") << true << QStringList{"", "1", "", "", "Rosario", "", ""} << 2;
        // Número, código postal and teléfono may stay empty in a complete branch.
        QTest::newRow("suc completa") << true << QStringList{"", "1", "Mitre", "", "Rosario", "", ""} << 1;
        // responsable: AyN, tipo, documento, domicilio, localidad
        QTest::newRow("resp sólo tipo") << false << QStringList{"", "D.N.I.", "", "", ""} << 0;
        // As with the número of a branch, a documento of 0 counts as empty; beside a name, as in a
        // later case, it makes the row incomplete.
        QTest::newRow("resp documento 0") << false << QStringList{"", "", "0", "", ""} << 0;
        QTest::newRow("resp sin documento") << false << QStringList{"Ana", "D.N.I.", "", "", ""} << 2;
        QTest::newRow("resp documento 0 con nombre") << false << QStringList{"Ana", "D.N.I.", "0", "", ""} << 2;
        QTest::newRow("resp sin tipo") << false << QStringList{"Ana", "", "5", "", ""} << 2;
        QTest::newRow("resp sin nombre") << false << QStringList{"", "L.E.", "5", "Calle", ""} << 2;
        // Name, type and documento are enough; domicilio and localidad are optional.
        QTest::newRow("resp completo") << false << QStringList{"Ana", "L.E.", "5", "", ""} << 1;
    }

    void filasEnBlancoEIncompletas() {
        QFETCH(bool, sucursales);
        QFETCH(QStringList, celdas);
        QFETCH(int, resultado);
        const auto c = celdas;
        QVector<RE::FilaSucursal> s;
        QVector<RE::FilaResponsable> r;
        // la fila en prueba entre una completa y una vacía
        if (sucursales)
            s = {suc("", "A", "Mitre", "1", "Rosario"), {c[0], c[1], c[2], c[3], c[4], c[5], c[6]}, suc("", "", "", "", "")};
        else
            r = {{"Beto", "D.N.I.", "9", "", ""}, {c[0], c[1], c[2], c[3], c[4]}, {"", "", "", "", ""}};
        // Only the grid under test is marked as changed; the other one is passed empty and
        // unmarked.
        const auto g = RE::Grabar(empresa(), true, sucursales, s, !sucursales, r);
        const QString tabla = sucursales ? "EMPRESAS_SUCURSALES" : "EMPRESAS_RESPONSABLES";
        if (resultado == 2) {
            QCOMPARE(g.resultado, sucursales ? Resultado::SucursalesIncompletas : Resultado::ResponsablesIncompletos);
            QCOMPARE(g.mensaje, sucursales ? RE::MsgSucursalesIncompletas : RE::MsgResponsablesIncompletos);
            QCOMPARE(g.estilo, EstiloMsg::Exclamacion);
            // The company is new in this call, so a count of 0 shows that the rejection leaves
            // nothing written, not even the company itself.
            QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS"), 0);
            QCOMPARE(cuenta("SELECT count(*) FROM " + tabla), 0);
        } else {
            QVERIFY2(g.grabado(), qPrintable(g.mensaje));
            // The complete row before the tested one is saved and the blank one after it is not: a
            // skipped row gives 1 + 0 = 1 and a saved one 1 + 1 = 2.
            QCOMPARE(cuenta("SELECT count(*) FROM " + tabla), 1 + resultado);
        }
    }

    void responsablesSeReescriben() {
        empresaConDatos();
        // The list replaces the stored one: "Pérez, José" from empresaConDatos is not in it and
        // must disappear, while the blank row in the middle is skipped, which leaves two.
        const QVector<RE::FilaResponsable> r{{"Zapata, Íñigo", "Pasaporte", "99999999", "Dom", "Loc"},
                                             {"", "D.N.I.", "", "", ""},
                                             {"álvarez, Ana", "C.I.", "12", "", ""}};
        QVERIFY(RE::Grabar(empresa(), false, false, {}, true, r).grabado());
        // The order checked below needs a comparison that ignores accents: by character code "Z"
        // comes before "á", and Zapata would be first.
        const auto leidos = RE::LeerResponsables(Cuit);
        QCOMPARE(leidos.size(), 2);
        // por nombre, sin distinguir mayúsculas ni acentos
        QCOMPARE(leidos[0].ayn, QStringLiteral("álvarez, Ana"));
        QCOMPARE(leidos[0].tipo, QStringLiteral("C.I."));
        QCOMPARE(leidos[1].ayn, QStringLiteral("Zapata, Íñigo"));
        QCOMPARE(leidos[1].tipo, QStringLiteral("Pasaporte"));
        QCOMPARE(leidos[1].documento, QStringLiteral("99999999"));
        QCOMPARE(leidos[1].domicilio, QStringLiteral("Dom"));
        QCOMPARE(leidos[1].localidad, QStringLiteral("Loc"));
        // The table keeps the type as a number, here 4 for "C.I.", and LeerResponsables turns it
        // back into its name.
        QCOMPARE(cuenta("SELECT TipoDoc FROM EMPRESAS_RESPONSABLES WHERE NroDoc = 12"), 4);
    }

    void errorDeLaBaseDeshaceTodo() {
        // un tipo de documento que no existe en Documentos
        const auto g = RE::Grabar(empresa(), true, true, {suc("", "1", "Mitre", "1", "Rosario")}, true,
                                  {{"Ana", "Cédula rara", "5", "", ""}});
        QCOMPARE(g.resultado, Resultado::Error);
        // A failure in the database comes with the Normal style, while rows rejected by the
        // controls come with Exclamacion.
        QCOMPARE(g.estilo, EstiloMsg::Normal);
        QVERIFY(g.mensaje.startsWith("3021 "));
        // The company and the branch in this call were valid, yet they must not remain: one bad
        // responsable undoes the whole save.
        QVERIFY(foto().isEmpty());
        // A transaction left open would take in the statements that follow, starting with the
        // trigger below.
        QVERIFY(!gConexion.enTransaccion());
        // una sentencia rechazada por la base, con su número y descripción
        gConexion.ejecutar("CREATE TRIGGER no_sucursal BEFORE INSERT ON EMPRESAS_SUCURSALES "
                           "BEGIN SELECT RAISE(ABORT, 'sucursal rechazada'); END");
        // In SQLite, RAISE(ABORT) undoes only the statement that set it off, so the company
        // disappears only if Grabar rolls back its own transaction.
        const auto g2 = RE::Grabar(empresa(), true, true, {suc("", "1", "Mitre", "1", "Rosario")}, false, {});
        QCOMPARE(g2.resultado, Resultado::Error);
        // The message must begin with the error number and a space, and carry the trigger's text
        // after it.
        QVERIFY2(g2.mensaje.contains(QRegularExpression("^\\d+ .*sucursal rechazada")), qPrintable(g2.mensaje));
        QVERIFY(foto().isEmpty());
    }

    void lecturaOrdenaSucursalesComoTexto() {
        QVERIFY(RE::Grabar(empresa(), true, true,
                           {suc("", "2", "B", "1", "Zárate"), suc("", "10", "A", "1", "Ayacucho"),
                            suc("", "2", "C", "", "Azul"), suc("", "2", "D", "", "Azul")},
                           false, {}).grabado());
        const auto filas = RE::LeerSucursales(Cuit);
        QStringList orden;
        for (const auto& f : filas) orden << f.sucursal + f.domicilio;
        // Three keys decide the order. "10" goes before "2" as text; among the three "2", Azul
        // goes before Zárate; and between the two in Azul the lower ID comes first, so C, inserted
        // earlier, precedes D.
        QCOMPARE(orden, (QStringList{"10A", "2C", "2D", "2B"}));
        // filas[1] is "2C", saved with an empty número and read back as 0.
        QCOMPARE(filas[1].numero, QStringLiteral("0"));
        QVERIFY(filas[1].id.toInt() < filas[2].id.toInt());
    }

    void bajaConTransaccion() {
        empresaConDatos();
        // A second company with its own branch, which the deletion of the first must not touch.
        QVERIFY(RE::Grabar(empresa("20-12345678-6", "Otra"), true, true, {suc("", "1", "X", "", "Y")}, false, {}).grabado());
        QVERIFY(!RE::TieneDeclaraciones(Cuit));
        QVERIFY(!RE::TienePagos(Cuit));
        // The payment goes to one company and the declaration to the other, so a function that
        // read the wrong table or ignored the CUIT would fail one of the checks below.
        gConexion.ejecutar("INSERT INTO PAGOS (Cuit, Tipo, Periodo) VALUES (?, 0, '2001-01-01')", {Cuit});
        gConexion.ejecutar("INSERT INTO DDJJ (Cuit, Periodo, Secuencia) VALUES ('20-12345678-6', '1999-12-01', 2)");
        QVERIFY(RE::TienePagos(Cuit));
        QVERIFY(!RE::TieneDeclaraciones(Cuit));
        QVERIFY(RE::TieneDeclaraciones("20-12345678-6"));
        // un fallo en la tercera sentencia deshace las dos primeras
        gConexion.ejecutar("CREATE TRIGGER no_borrar BEFORE DELETE ON EMPRESAS_SUCURSALES "
                           "BEGIN SELECT RAISE(ABORT, 'no se borra'); END");
        const QStringList antes = foto();
        // Eliminar reports failure by throwing ErrorSistema, whereas Grabar returns a result. If
        // it returns normally, QFAIL ends the test.
        try {
            RE::Eliminar(Cuit);
            QFAIL("La baja tenía que fallar");
        } catch (const ErrorSistema& e) {
            QVERIFY(e.texto().contains("no se borra"));
        }
        QCOMPARE(foto(), antes);
        gConexion.ejecutar("DROP TRIGGER no_borrar");
        // The payment inserted above is still there and the deletion goes through: Eliminar does
        // not consult TienePagos, so that question is left to its caller.
        RE::Eliminar(Cuit);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS WHERE CUIT = ?", {Cuit}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES WHERE CUIT = ?", {Cuit}), 0);
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_RESPONSABLES WHERE CUIT = ?", {Cuit}), 0);
        // The one left is the branch of the other company.
        QCOMPARE(cuenta("SELECT count(*) FROM EMPRESAS_SUCURSALES"), 1);
        QCOMPARE(RE::CantidadEmpresas(), 1);
        QCOMPARE(RE::PrimerCuit(), QStringLiteral("20-12345678-6"));
    }

    void buscadorDeEmpresas() {
        // Only the first element names std::pair; the braced ones after it take their type from
        // that one.
        for (const auto& [cuit, razon] : {std::pair{"30-71234567-1", "Zeta Peña"}, {"20-12345678-6", "Beta PEÑA"},
                                          {"27-11111111-7", "Alfa O'Neill"}, {"30-50000000-3", "Penalty"}})
            QVERIFY(RE::Grabar(empresa(cuit, razon), true, false, {}, false, {}).grabado());
        // In each result row index 0 is the CUIT and index 1 the razón social.
        const auto columna = [](const QVector<QStringList>& filas, int c) {
            QStringList l;
            for (const auto& f : filas) l << f[c];
            return l;
        };
        // The text of the mask with nothing typed, which the query takes as "no CUIT filter".
        const QString vacia = "__-________-_";
        QCOMPARE(columna(ConsultasBuscadores::Empresas(vacia, ""), 1),
                 (QStringList{"Alfa O'Neill", "Beta PEÑA", "Penalty", "Zeta Peña"}));
        // con nombre: contiene el texto (sin distinguir mayúsculas; ñ no es n), orden por CUIT
        QCOMPARE(columna(ConsultasBuscadores::Empresas(vacia, "peña"), 0), (QStringList{"20-12345678-6", "30-71234567-1"}));
        QCOMPARE(columna(ConsultasBuscadores::Empresas(vacia, "o'n"), 1), (QStringList{"Alfa O'Neill"}));
        QCOMPARE(ConsultasBuscadores::Empresas("30-71234567-1", ""), (QVector<QStringList>{{"30-71234567-1", "Zeta Peña"}}));
        // A half-typed mask is not the same as an empty one: it is compared as it stands and
        // matches no company.
        QVERIFY(ConsultasBuscadores::Empresas("30-7123456_-_", "").isEmpty());
        // Both filters must hold at once: the CUIT exists but belongs to Zeta, so adding "Beta"
        // leaves nothing.
        QVERIFY(ConsultasBuscadores::Empresas("30-71234567-1", "Beta").isEmpty());
    }

    void buscadorDeRubros() {
        const auto codigos = [](const QString& codigo, const QString& nombre) {
            QStringList l;
            for (const auto& f : ConsultasBuscadores::Rubros(codigo, nombre)) l << f[0];
            return l;
        };
        // cota inferior como texto: "5" trae 5, 50 y 6, no 10
        QCOMPARE(codigos("5", ""), (QStringList{"5", "50", "501", "6", "601"}));
        const QStringList todos = codigos("", "");
        QCOMPARE(todos.mid(0, 5), (QStringList{"1", "10", "101", "102", "103"}));
        QCOMPARE(todos.size(), cuenta("SELECT count(*) FROM RUBROS WHERE Codigo <> ''"));
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES ('', 'Sin código')");
        // The rubro just added has an empty code, so the full list must stay the same size.
        QCOMPARE(codigos("", "").size(), todos.size());
        QCOMPARE(ConsultasBuscadores::Rubros("", "FERRETER"), (QVector<QStringList>{{"102", "Ferreterías"}}));
        // Code and name together: "102" and the other codes starting with 1 sort before "2" and
        // drop out, and of the rest only names containing an "o" remain.
        QCOMPARE(codigos("2", "o"), (QStringList{"202", "301", "302", "401", "5", "50", "501", "6", "601"}));
    }

    void buscadorDeSucursales() {
        QVERIFY(ConsultasBuscadores::Sucursales(Cuit).isEmpty());
        empresaConDatos();
        const auto filas = ConsultasBuscadores::Sucursales(Cuit);
        QCOMPARE(filas.size(), 2);
        // Index 0 is the ID assigned by the database, so it is skipped here and compared
        // separately below.
        QCOMPARE(filas[0].mid(1), (QStringList{"1", "Mitre 100", "2000", "Rosario", "341-1"}));
        QCOMPARE(filas[1].mid(1), (QStringList{"2", "Sarmiento ", "", "Funes", ""}));
        // Both reads return these two branches in the same order, so the same index refers to the
        // same branch.
        QCOMPARE(filas[1][0], RE::LeerSucursales(Cuit)[1].id);
    }
};

// There are no windows here, so the variant without a graphical application is enough and the
// tests need no display.
QTEST_GUILESS_MAIN(PruebaRegistroEmpresas)
#include "PruebaRegistroEmpresas.moc"
