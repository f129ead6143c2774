// Sentencias de la nómina sin ventanas: la posición en el orden del CUIL, los familiares con
// códigos sin fila en su tabla, la grabación que deshace todo ante un error y sólo toca su
// declaración, y el filtro del buscador, que tiene que dar lo mismo que la consulta con Like.

#include "Datos.h"
#include "Entorno.h"

#include "common/Mascaras.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "roll/RegistroEmpleados.h"

#include <QTest>

using namespace RegistroEmpleados;

namespace {

const QString Cuit = QStringLiteral("30-71234567-1");
// A declaration is identified by CUIT, period and sequence together. The tests vary the period or
// the sequence to check that its neighbours stay out of the results.
const Declaracion Mayo{Cuit, QDate(2008, 5, 1), 0};

DeclaracionDePrueba prueba(const Declaracion& d) { return {d.cuit, d.periodo, d.secuencia}; }


} // namespace

// Each slot creates its own CarpetaPrueba and calls abrir() before running any statement. Rows are
// then prepared with EmpleadoDePrueba or directly through the shared gConexion, the
// RegistroEmpleados functions are called, and their result is compared with fixed values or with
// what the tables hold. Expected rows are written as fields joined with a vertical bar.
class PruebaRegistroEmpleados : public QObject {
    Q_OBJECT
private slots:
    void posicionEnElOrdenDelCuil() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        // Saved out of order on purpose, so that reading in insertion order would not pass for
        // CUIL order.
        for (const char* c : {"20-22222222-3", "20-12345678-6", "27-11111111-7"})
            EmpleadoDePrueba{prueba(Mayo), QString::fromLatin1(c), QString::fromLatin1(c)}.grabar();
        // This CUIL is lower than the others but belongs to sequence 1. If the sequence were
        // ignored, Primero would return it.
        EmpleadoDePrueba{{Cuit, QDate(2008, 5, 1), 1}, "20-00000001-9", "Otra secuencia"}.grabar();
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET Acuerdo = 10000, Acuerdo2 = 2500, Provincia = NULL, "
                           "Nacio = '1925-11-02' WHERE Cuil = '20-12345678-6'");
        // Turns "no record" into a dash, so found and missing records are compared in the same
        // way.
        const auto cuil = [](const std::optional<Empleado>& e) { return e ? e->cuil : QStringLiteral("-"); };
        const QString vacio = Mascaras::CuitVacio;
        QCOMPARE(cuil(Leer(Mayo, Posicion::Primero, vacio)), QStringLiteral("20-12345678-6"));
        QCOMPARE(cuil(Leer(Mayo, Posicion::Ultimo, vacio)), QStringLiteral("27-11111111-7"));
        QCOMPARE(cuil(Leer(Mayo, Posicion::Siguiente, "20-12345678-6")), QStringLiteral("20-22222222-3"));
        QCOMPARE(cuil(Leer(Mayo, Posicion::Anterior, "20-22222222-3")), QStringLiteral("20-12345678-6"));
        // Moving past either end gives no record; the search does not wrap around.
        QCOMPARE(cuil(Leer(Mayo, Posicion::Anterior, "20-12345678-6")), QStringLiteral("-"));
        QCOMPARE(cuil(Leer(Mayo, Posicion::Siguiente, "27-11111111-7")), QStringLiteral("-"));
        // desde el formulario vacío: "_" va después de los dígitos
        QCOMPARE(cuil(Leer(Mayo, Posicion::Anterior, vacio)), QStringLiteral("27-11111111-7"));
        QCOMPARE(cuil(Leer(Mayo, Posicion::Siguiente, vacio)), QStringLiteral("-"));
        QCOMPARE(cuil(Leer(Mayo, Posicion::Igual, "20-99999999-0")), QStringLiteral("-"));
        const auto e = Leer(Mayo, Posicion::Igual, "20-12345678-6");
        // Checked first because the lines below dereference the optional.
        QVERIFY(e);
        QCOMPARE(e->acuerdo, Moneda::desdeCrudo(12500)); // Acuerdo + Acuerdo2
        // A NULL in the table has to arrive as an absent value, distinct from a code of zero.
        QVERIFY(!e->provincia);
        QVERIFY(!e->sexo);
        QCOMPARE(e->nacio, QDate(1925, 11, 2));
        QVERIFY(!e->ingreso.isValid());
        QCOMPARE(e->qhoras, QStringLiteral("200"));
    }

    void familiaresConCodigosSinFila() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        // The relatives are saved in a different order from the one expected back: first the one
        // whose code has no row, then the spouse, then the children from youngest to oldest. Codes
        // 42 and 77 must not drop their relative; the text comes back empty and the code is kept.
        EmpleadoDePrueba{prueba(Mayo), "20-12345678-6", "Uno"}
            .conFamiliar(2, "Hijo mayor", 1, 1, 1, QDate(2000, 1, 1))
            .conFamiliar(2, "Hijo menor", 1, 2, 1, QDate(2005, 1, 1))
            .conFamiliar(1, QStringLiteral("Cónyuge"), 1, 3, 0, QDate(1970, 1, 1))
            .conFamiliar(42, "Sin parentesco", 77, 4, 0, {})
            .grabar();
        QVERIFY(TieneFamiliares("20-12345678-6"));
        QVERIFY(!TieneFamiliares("20-22222222-3"));
        const QVector<Familiar> f = LeerFamiliares("20-12345678-6");
        QCOMPARE(f.size(), 4);
        QCOMPARE(f[0].ayn, QStringLiteral("Sin parentesco"));
        QCOMPARE(f[0].familiar, QString());
        QCOMPARE(f[0].codFamiliar, 42);
        QCOMPARE(f[0].tipo, QString());
        QCOMPARE(f[0].codTipo, 77);
        QVERIFY(!f[0].nacio.isValid());
        QCOMPARE(f[1].familiar, QStringLiteral("Cónyuge"));
        QCOMPARE(f[1].sexo, QStringLiteral("Fem."));
        QCOMPARE(f[2].ayn, QStringLiteral("Hijo menor")); // el más joven primero
        QCOMPARE(f[3].ayn, QStringLiteral("Hijo mayor"));
        QCOMPARE(f[3].sexo, QStringLiteral("Masc."));
        // reglas de las filas: un código conservado cuenta como dado; el documento no cuenta
        Familiar guardado = f[0];
        guardado.nacio = QDate(1990, 1, 1);
        QVERIFY(!EnBlanco(guardado) && !Incompleta(guardado));
        // A document type, a number of "0" and a sex alone still count as a blank row. A real
        // number such as "5" makes the next one incomplete, while the last is complete with no
        // number at all.
        QVERIFY(EnBlanco(Familiar{{}, "D.N.I.", "0", {}, "Masc.", {}}));
        QVERIFY(Incompleta(Familiar{{}, {}, "5", {}, {}, {}}));
        QVERIFY(!Incompleta(Familiar{"Hijo/a", "D.N.I.", "", "Ana", "Fem.", QDate(2001, 2, 3)}));
    }

    void grabarDeshaceTodoYSoloTocaSuDeclaracion() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        const Declaracion junio{Cuit, QDate(2008, 6, 1), 0};
        for (const Declaracion& d : {Mayo, junio})
            EmpleadoDePrueba{prueba(d), "20-12345678-6", "Original"}.conFamiliar(1, "Esposa", 1, 9, 0, QDate(1970, 1, 1)).grabar();
        // Relatives belong to the CUIL and not to a declaration, so saving the employee in two
        // periods can leave more than one row. Only the first is kept as the starting point.
        gConexion.ejecutar("DELETE FROM EMPLEADOS_FAMILIARES WHERE rowid > 1");
        // The value 3 does not match the single relative left, so a save that recalculated this
        // column would be noticed.
        gConexion.ejecutar("UPDATE DDJJ_EMPLEADOS SET Familiares = 3");
        // Whole rows are kept, in a fixed order, so that a partial write to any column shows up in
        // the comparison.
        const QStringList antes = FilasDe("SELECT * FROM DDJJ_EMPLEADOS ORDER BY Periodo");
        const QStringList familia = FilasDe("SELECT * FROM EMPLEADOS_FAMILIARES");
        Empleado e = *Leer(Mayo, Posicion::Primero, Mascaras::CuitVacio);
        e.ayn = QStringLiteral("Cambiado");
        // un documento que no es un número: error con su número, nada queda
        e.nroDoc = QStringLiteral("12a");
        Grabacion g = Grabar(Mayo, e, false, {});
        QCOMPARE(g.resultado, Grabacion::Resultado::Error);
        QVERIFY(g.mensaje.startsWith(QStringLiteral("13 ")));
        QCOMPARE(FilasDe("SELECT * FROM DDJJ_EMPLEADOS ORDER BY Periodo"), antes);
        QCOMPARE(FilasDe("SELECT * FROM EMPLEADOS_FAMILIARES"), familia);
        // A transaction left open by the failed save would also take in the statements that
        // follow.
        QVERIFY(!gConexion.enTransaccion());
        // un parentesco que no está en su tabla: el mismo camino
        e.nroDoc = QStringLiteral("5");
        // The document number is valid now, so the unknown relationship is the only thing that can
        // fail. The original relative must still be there afterwards.
        g = Grabar(Mayo, e, false, {Familiar{QStringLiteral("Tío abuelo"), "D.N.I.", "1", "X", "Fem.", QDate(1950, 1, 1)}});
        QCOMPARE(g.resultado, Grabacion::Resultado::Error);
        QCOMPARE(FilasDe("SELECT * FROM EMPLEADOS_FAMILIARES"), familia);
        // bien: sólo la fila de mayo cambia (Familiares queda), la familia es la del CUIL
        e.imponible = Moneda::desdePesos(100);
        e.acuerdo = Moneda::desdeCrudo(5);
        g = Grabar(Mayo, e, false, {Familiar{"Hijo/a", "D.N.I.", "", "Nuevo", "Masc.", QDate(2010, 1, 1)}});
        QVERIFY(g.grabado());
        // Sueldo joins both amounts: 100 pesos are 1000000 raw units, plus the 5 raw units of
        // acuerdo, giving 1000005. June keeps its own figures.
        QCOMPARE(FilasDe("SELECT AyN, Familiares, Sueldo FROM DDJJ_EMPLEADOS ORDER BY Periodo"),
                 (QStringList{"Cambiado|3|1000005", "Original|3|10000000"}));
        // The new list replaces the previous relative. "Hijo/a" is stored as code 2 and the empty
        // document number as 0.
        QCOMPARE(FilasDe("SELECT CUIL, Familiar, AyN, NroDoc FROM EMPLEADOS_FAMILIARES"),
                 QStringList{"20-12345678-6|2|Nuevo|0"});
        QVERIFY(CuilExistente(junio, "20-12345678-6"));
        QVERIFY(!CuilExistente({Cuit, QDate(2008, 7, 1), 0}, "20-12345678-6"));
        Eliminar(junio, "20-12345678-6");
        QVERIFY(!CuilExistente(junio, "20-12345678-6"));
        // Deleting the June record leaves the family alone, since the CUIL is still in use in May.
        QVERIFY(TieneFamiliares("20-12345678-6"));
    }

    void filtroDelBuscadorComoLaConsulta() {
        CarpetaPrueba carpeta;
        carpeta.abrir();
        // The names mix accents, ñ, upper and lower case, an apostrophe and the LIKE wildcards %
        // and _, where a filter in memory could easily differ from SQL.
        const QStringList nombres{QStringLiteral("Peña, Ana"),    QStringLiteral("PENA, Luis"),  QStringLiteral("Pérez, José"),
                                  QStringLiteral("O'Brien, Iñaki"), QStringLiteral("Núñez & Cía"), QStringLiteral("100% Díaz"),
                                  QStringLiteral("Under_Score"),  QStringLiteral("ÁÉÍÓÚÜ ñandú"), QStringLiteral("ánimo")};
        for (int i = 0; i < nombres.size(); ++i) {
            // The numbers go down as i grows, from 90000000 to 88888889 and so on, so insertion
            // order is the reverse of CUIL order.
            EmpleadoDePrueba e{prueba(Mayo), QStringLiteral("20-%1-0").arg(90000000 - i * 1111111), nombres[i]};
            // The odd positions, four of the nine, get a non-zero amount, which is what the query
            // takes as affiliated.
            if (i % 2) e.art101a = Moneda::desdePesos(1);
            e.grabar();
        }
        // It would match "pe", but its sequence is 1, so it must not appear in any result.
        EmpleadoDePrueba{{Cuit, QDate(2008, 5, 1), 1}, "20-11111111-1", QStringLiteral("Peña, Otra")}.grabar();
        const NominaBuscador n = LeerNominaBuscador(Mayo);
        QCOMPARE(n.porNombre.size(), nombres.size());
        const auto cuiles = [](const QVector<QStringList>& filas) {
            QStringList l;
            for (const QStringList& f : filas) l << f[0];
            return l;
        };
        const auto consulta = [](const QString& sql, const QVariantList& p) {
            QStringList l;
            for (const auto& f : gConexion.consultar(sql, p).filas()) l << f[0].toString();
            return l;
        };
        const QString base = QStringLiteral("SELECT Cuil FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = '2008-05-01' "
                                            "AND Secuencia = 0");
        QStringList textos = EntradasRaras();
        textos << "pe" << "PEÑ" << QStringLiteral("ñ") << "n" << "a%a" << "_" << " " << "'";
        // The text goes into the LIKE pattern unescaped, so a typed % or _ acts as a wildcard in
        // the query and the filter has to treat it likewise.
        for (const QString& t : textos)
            QCOMPARE(cuiles(FiltrarNomina(n, Mascaras::CuitVacio, t, Afiliacion::Todos)),
                     consulta(base + " AND AyN LIKE ? ORDER BY Cuil", {Cuit, u'%' + t + u'%'}));
        // The order depends on the search: with a text the rows come by CUIL, and without one by
        // name under the ESPANOL collation, with the CUIL breaking ties.
        QCOMPARE(cuiles(FiltrarNomina(n, Mascaras::CuitVacio, {}, Afiliacion::Todos)),
                 consulta(base + " ORDER BY AyN COLLATE ESPANOL, Cuil", {Cuit}));
        QCOMPARE(cuiles(FiltrarNomina(n, Mascaras::CuitVacio, {}, Afiliacion::Si)),
                 consulta(base + " AND ART101A <> 0 ORDER BY AyN COLLATE ESPANOL, Cuil", {Cuit}));
        QCOMPARE(cuiles(FiltrarNomina(n, Mascaras::CuitVacio, "e", Afiliacion::No)),
                 consulta(base + " AND ART101A = 0 AND AyN LIKE '%e%' ORDER BY Cuil", {Cuit}));
        const QString uno = n.porNombre[3].cuil;
        QCOMPARE(cuiles(FiltrarNomina(n, uno, {}, Afiliacion::Todos)), QStringList{uno});
        // The CUIL has to match in full. 20-90000000-0 exists, yet its beginning finds nothing.
        QVERIFY(FiltrarNomina(n, "20-9000", {}, Afiliacion::Todos).isEmpty());
        QCOMPARE(FiltrarNomina(n, uno, {}, Afiliacion::Todos).first().at(2), n.porNombre[3].afiliado ? "1" : "0");
    }
};

// Starts only a QCoreApplication, which is enough because nothing here creates a window.
QTEST_GUILESS_MAIN(PruebaRegistroEmpleados)
#include "PruebaRegistroEmpleados.moc"
