// Conexión: sentencias preparadas reutilizadas por texto (también anidadas y tras un cambio de
// esquema), el cursor hacia adelante, los tipos al enlazar y leer, y los errores con su número.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QTest>

#include <sqlite3.h>

namespace {

// Número del error que lanza `f`, o 0 si no lanza.
template <class F>
int numeroDeError(F f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        return e.numero();
    }
    return 0;
}

void cargarRubros(int cantidad) {
    TransaccionGuardia t(gConexion);
    gConexion.ejecutar("DELETE FROM RUBROS");
    for (int i = 1; i <= cantidad; ++i)
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES (?, ?)", {QString::number(i), QStringLiteral("Rubro %1").arg(i)});
    t.confirmar();
}

} // namespace

class PruebaConexion : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        m_carpeta->abrir();
    }
    void cleanup() {
        Rutinas::CerrarConexion();
        m_carpeta.reset();
    }

    // El mismo texto con otros parámetros, y el mismo texto mientras un cursor lo tiene abierto.
    void sentenciaReutilizadaYAnidada() {
        cargarRubros(5);
        const QString porCodigo = "SELECT Nombre FROM RUBROS WHERE Codigo = ?";
        QCOMPARE(gConexion.valor(porCodigo, {"2"}).toString(), QStringLiteral("Rubro 2"));
        QCOMPARE(gConexion.valor(porCodigo, {"4"}).toString(), QStringLiteral("Rubro 4"));
        QVERIFY(gConexion.valor(porCodigo, {"9"}).isNull());

        const QString todos = "SELECT Codigo FROM RUBROS ORDER BY CAST(Codigo AS INTEGER)";
        QStringList pares;
        for (Cursor a = gConexion.recorrer(todos); !a.fin(); a.siguiente()) {
            // el mismo texto dentro del recorrido: otra sentencia, el de afuera sigue donde estaba
            int dentro = 0;
            for (Cursor b = gConexion.recorrer(todos); !b.fin(); b.siguiente()) ++dentro;
            QCOMPARE(gConexion.consultar(todos).RecordCount(), 5);
            pares << a.texto(0) + u':' + QString::number(dentro) + u':' + gConexion.valor(porCodigo, {a.texto(0)}).toString();
        }
        QCOMPARE(pares, QStringList({"1:5:Rubro 1", "2:5:Rubro 2", "3:5:Rubro 3", "4:5:Rubro 4", "5:5:Rubro 5"}));
        // terminado el recorrido, su sentencia vuelve a servir para otro
        QCOMPARE(gConexion.consultar(todos).RecordCount(), 5);
    }

    void cursorPorPosicionYPorNombre() {
        gConexion.ejecutar("INSERT INTO PAGOS (Cuit, Tipo, Periodo, Fecha, Importe, Cuota) VALUES (?, ?, ?, ?, ?, ?)",
                           {"20-12345678-6", 1, QDate(2009, 3, 1), QTime(17, 42), QVariant::fromValue(Moneda::desdeCentavos(123456)), true});
        gConexion.ejecutar("INSERT INTO PAGOS (Cuit, Tipo) VALUES ('30-00000000-7', 2)");
        Cursor c = gConexion.recorrer("SELECT Cuit, Periodo, Fecha, Importe, Cuota, NroActa FROM PAGOS WHERE Tipo >= ? ORDER BY Tipo", {1});
        QCOMPARE(c.campos(), QStringList({"Cuit", "Periodo", "Fecha", "Importe", "Cuota", "NroActa"}));
        const int cuit = c.posicion("CUIT"), periodo = c.posicion("periodo"), fecha = c.posicion("Fecha");
        QCOMPARE(cuit, 0);
        QCOMPARE(periodo, 1);
        QVERIFY(!c.fin());
        QCOMPARE(c.texto(cuit), QStringLiteral("20-12345678-6"));
        QCOMPARE(c.fecha(periodo), QDate(2009, 3, 1));
        QCOMPARE(c.hora(fecha), QTime(17, 42)); // la hora se guardó en Fecha como "17:42"
        QCOMPARE(c.moneda("Importe"), Moneda::desdeCentavos(123456));
        QVERIFY(c.logico("Cuota"));
        QCOMPARE(c.entero("NroActa"), 0LL);
        c.siguiente();
        QVERIFY(!c.fin());
        QCOMPARE(c.texto("Cuit"), QStringLiteral("30-00000000-7"));
        QVERIFY(c.esNulo(periodo));
        QCOMPARE(c.fecha(periodo), QDate());
        QCOMPARE(c.moneda("Importe"), Moneda()); // la columna toma su 0
        c.siguiente();
        QVERIFY(c.fin());
        QCOMPARE(numeroDeError([&] { (void)c.texto(cuit); }), 3021);
        QCOMPARE(numeroDeError([&] { (void)c.posicion("NoEsta"); }), 3265);
        c.siguiente(); // pasado el final no hace nada
        QVERIFY(c.fin());
        // sin filas abre ya terminado, con sus campos
        Cursor vacio = gConexion.recorrer("SELECT Cuit FROM PAGOS WHERE Tipo = 9");
        QVERIFY(vacio.fin());
        QCOMPARE(vacio.campos(), QStringList{"Cuit"});
    }

    // El texto en UTF-8 sin copiar: los bytes de la base, el texto de un número, Null y "" vacíos,
    // y la vista sigue valiendo mientras se leen las otras columnas de la fila.
    void cursorEnUtf8() {
        Cursor c = gConexion.recorrer("SELECT ? AS Nombre, 42, -1.5, NULL, '', ? UNION ALL SELECT 'otra', 0, 0, 'x', 'y', 'z'",
                                      {QStringLiteral("Peña Ñandú €"), QStringLiteral("Jose\u0301")});
        const QByteArrayView nombre = c.utf8(0);
        QCOMPARE(c.utf8(1), QByteArrayView("42"));
        QCOMPARE(c.entero(1), 42LL);
        QCOMPARE(c.utf8(2), QByteArrayView("-1.5"));
        QVERIFY(c.utf8(3).isEmpty());
        QVERIFY(c.esNulo(3));
        QVERIFY(c.utf8(4).isEmpty());
        QVERIFY(!c.esNulo(4));
        QCOMPARE(c.utf8(5), QByteArrayView("Jose\xcc\x81")); // tal cual, sin componer
        QCOMPARE(nombre, QByteArrayView("Pe\xc3\xb1"
                                        "a \xc3\x91"
                                        "and\xc3\xba \xe2\x82\xac"));
        QCOMPARE(QString::fromUtf8(c.utf8("nombre")), QStringLiteral("Peña Ñandú €"));
        QCOMPARE(numeroDeError([&] { (void)c.utf8(6); }), 3265);
        c.siguiente();
        QCOMPARE(c.utf8(0), QByteArrayView("otra"));
        c.siguiente();
        QCOMPARE(numeroDeError([&] { (void)c.utf8(0); }), 3021);
    }

    // Leer una tabla y escribir otra en la misma transacción (como una importación).
    void cursorDentroDeUnaTransaccion() {
        cargarRubros(300);
        {
            TransaccionGuardia t(gConexion);
            Cursor c = gConexion.recorrer("SELECT Codigo, Nombre FROM RUBROS ORDER BY rowid");
            const int codigo = c.posicion("Codigo"), nombre = c.posicion("Nombre");
            for (; !c.fin(); c.siguiente())
                gConexion.ejecutar("INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal, AyN) VALUES (7, 1, ?, ?)",
                                   {c.texto(codigo), c.texto(nombre)});
            t.confirmar();
        }
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RPTEMPLEADOS WHERE Indice = 7").toInt(), 300);
        // una que se deshace no deja nada, aunque el cursor siga abierto
        {
            Cursor c = gConexion.recorrer("SELECT Codigo FROM RUBROS");
            TransaccionGuardia t(gConexion);
            gConexion.ejecutar("DELETE FROM RPTEMPLEADOS");
        }
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RPTEMPLEADOS").toInt(), 300);
        QVERIFY(!gConexion.enTransaccion());
    }

    // Cerrar la conexión con un cursor abierto: el cursor ya no lee y destruirlo es seguro.
    void cursorQueSobreviveALaConexion() {
        cargarRubros(3);
        Cursor c = gConexion.recorrer("SELECT Codigo FROM RUBROS");
        QVERIFY(!c.fin());
        Rutinas::CerrarConexion();
        QCOMPARE(numeroDeError([&] { c.siguiente(); }), ErrorSistema::ConexionCerrada);
        QVERIFY(c.fin());
        QCOMPARE(numeroDeError([&] { gConexion.recorrer("SELECT 1"); }), ErrorSistema::ConexionCerrada);
        Rutinas::AbrirConexion();
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RUBROS").toInt(), 3);
    }

    // Una sentencia guardada sigue sirviendo después de un cambio de esquema.
    void esquemaCambiadoConLaSentenciaGuardada() {
        const QString sql = "SELECT * FROM Familiar WHERE Codigo = 1";
        QCOMPARE(gConexion.consultar(sql).campos().size(), 2);
        gConexion.ejecutar("ALTER TABLE Familiar ADD COLUMN Extra INTEGER DEFAULT 5");
        const Registros r = gConexion.consultar(sql);
        QCOMPARE(r.campos().size(), 3);
        QCOMPARE(r.entero("Extra"), 5LL);
        Cursor c = gConexion.recorrer(sql);
        QCOMPARE(c.entero(c.posicion("Extra")), 5LL);
    }

    void tiposAlEnlazar() {
        gConexion.ejecutar("CREATE TABLE T (a, b, c, d, e, f, g, h)");
        gConexion.ejecutar("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {QVariant::fromValue(Moneda::desdeTexto("-1.234,5678").value()), QDate(2008, 5, 1), QTime(9, 5, 59), false,
                            QString(), QVariant(), QVariant::fromValue<uchar>(200), qint64(9007199254740993LL)});
        const Registros r = gConexion.consultar(
            "SELECT a, typeof(a), b, c, d, typeof(d), e, typeof(e), f IS NULL, g, h FROM T");
        QCOMPARE(r.entero(0), -12345678LL);
        QCOMPARE(r.texto(1), QStringLiteral("integer"));
        QCOMPARE(r.texto(2), QStringLiteral("2008-05-01"));
        QCOMPARE(r.texto(3), QStringLiteral("09:05"));
        QCOMPARE(r.entero(4), 0LL);
        QCOMPARE(r.texto(5), QStringLiteral("integer"));
        QCOMPARE(r.texto(6), QString());              // un texto vacío
        QCOMPARE(r.texto(7), QStringLiteral("text")); // no Null
        QVERIFY(r.logico(8));
        QCOMPARE(r.entero(9), 200LL);
        QCOMPARE(r.entero(10), 9007199254740993LL);
        QCOMPARE(gConexion.ejecutar("UPDATE T SET a = 0"), 1);
        QCOMPARE(gConexion.ejecutar("UPDATE T SET a = 0 WHERE 0"), 0);
    }

    void erroresConSuNumero_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("parametros");
        QTest::addColumn<int>("numero");
        QTest::newRow("dos sentencias") << "SELECT 1; DROP TABLE RUBROS" << 0 << SQLITE_MISUSE;
        QTest::newRow("faltan parámetros") << "SELECT ? + ?" << 1 << SQLITE_RANGE;
        QTest::newRow("sobran parámetros") << "SELECT 1" << 1 << SQLITE_RANGE;
        QTest::newRow("sintaxis") << "SELEC 1" << 0 << SQLITE_ERROR;
        QTest::newRow("tabla que no existe") << "SELECT * FROM NO_EXISTE" << 0 << SQLITE_ERROR;
        QTest::newRow("vacía") << "  ;" << 0 << SQLITE_MISUSE;
    }
    void erroresConSuNumero() {
        QFETCH(QString, sql);
        QFETCH(int, parametros);
        QFETCH(int, numero);
        QVariantList p;
        for (int i = 0; i < parametros; ++i) p << i;
        QCOMPARE(numeroDeError([&] { gConexion.ejecutar(sql, p); }), numero);
        QCOMPARE(numeroDeError([&] { gConexion.recorrer(sql, p); }), numero);
        // el error no deja la sentencia tomada ni la conexión en mal estado
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RUBROS").toInt() > 0, true);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM sqlite_master WHERE name = 'RUBROS'").toInt(), 1);
    }

    // Un error a mitad del recorrido llega con el número de la base y suelta la sentencia.
    void errorAlAvanzar() {
        gConexion.ejecutar("CREATE TABLE N (x)");
        gConexion.ejecutar("INSERT INTO N VALUES (1), (2), ('x')");
        const QString sql = "SELECT abs(x) + (CASE WHEN typeof(x) = 'text' THEN json('no') ELSE 0 END) FROM N ORDER BY rowid";
        Cursor c = gConexion.recorrer(sql);
        QCOMPARE(c.entero(0), 1LL);
        c.siguiente();
        QCOMPARE(c.entero(0), 2LL);
        QCOMPARE(numeroDeError([&] { c.siguiente(); }), SQLITE_ERROR);
        QVERIFY(c.fin());
        QCOMPARE(numeroDeError([&] { gConexion.consultar(sql); }), SQLITE_ERROR);
    }

private:
    std::unique_ptr<CarpetaPrueba> m_carpeta;
};

QTEST_GUILESS_MAIN(PruebaConexion)
#include "PruebaConexion.moc"
