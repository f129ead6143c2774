// Intercalación ESPANOL y Like: orden total coherente (así los índices y los ORDER BY de
// SQLite son válidos), sin distinguir mayúsculas ni acentos, la ñ como letra propia, y un Like
// que no se vuelve lento con muchos comodines.

#include "Entorno.h"
#include "data/Espanol.h"
#include "data/Rutinas.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

namespace {

int signo(int v) { return (v > 0) - (v < 0); }

// Orden de las claves por unidad de código, sin depender de cómo compare QString.
int compararClaves(const QString& a, const QString& b) {
    const bool menor = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                    [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    const bool mayor = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                    [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    return menor ? -1 : (mayor ? 1 : 0);
}

// Textos de muestra: acentos, mayúsculas, ñ, prefijos, y caracteres fuera de Latin-1 (también
// los del final del plano básico, que no deben confundirse con letras ni comodines).
QStringList muestras() {
    return {QString(), "a", "A", "á", "Á", "ab", "aB", "abc", "b", "n", "N", "ñ", "Ñ", "ña", "nz", "o", "ó",
            "u", "ü", "Ü", "Über", "uber", "e", "É", "ê", "z", "~", "!", "%", "_", "0", "9", "ß", "ł", "Ł",
            "Ø", "ø", "α", "Ω", "ω", QString::fromUtf8("\xef\xbf\x82"),  /* U+FFC2 */
            QString::fromUtf8("\xef\xbd\x81"), /* U+FF41 a de ancho completo */
            QString::fromUtf8("\xef\xbd\x9f"), /* U+FF5F */
            QString::fromUtf8("\xef\xbf\xbd"), /* U+FFFD */
            QString::fromUtf8("\xf0\x9f\x98\x80"), /* fuera del plano básico */
            "Peña", "Pena", "PEÑA", "Pérez", "perez"};
}

} // namespace

class PruebaEspanol : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Rutinas::CerrarConexion(); }

    void comparar_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("esperado");
        QTest::newRow("mayúscula acentuada") << "ÁBACO" << "abaco" << 0;
        QTest::newRow("diéresis mayúscula") << "ÜBER" << "uber" << 0;
        QTest::newRow("e con acento") << "É" << "e" << 0;
        QTest::newRow("eñe mayúscula") << "Ñ" << "ñ" << 0;
        QTest::newRow("ñ tras n") << "nz" << "ña" << -1;
        QTest::newRow("ñ antes de o") << "ñz" << "o" << -1;
        QTest::newRow("prefijo") << "Pen" << "pena" << -1;
        QTest::newRow("fuera de latin-1 sin mayúsculas") << "Ł" << "ł" << 0;
        QTest::newRow("griego") << "Ω" << "ω" << 0;
        QTest::newRow("fuera de latin-1 tras el ascii") << "ł" << "~" << 1;
        QTest::newRow("U+FFC2 no es a") << QString::fromUtf8("\xef\xbf\x82") << "a" << 1;
        QTest::newRow("a ancha tras el ascii") << QString::fromUtf8("\xef\xbd\x81") << "~" << 1;
        QTest::newRow("plano astral tras el ascii") << QString::fromUtf8("\xf0\x9f\x98\x80") << "z" << 1;
    }
    void comparar() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, esperado);
        QCOMPARE(signo(Espanol::comparar(a, b)), esperado);
        QCOMPARE(signo(Espanol::comparar(b, a)), -esperado);
        QCOMPARE(compararClaves(Espanol::clave(a), Espanol::clave(b)), esperado);
    }

    // Antisimétrica, transitiva, y dos textos iguales tienen la misma clave.
    void ordenTotalCoherente() {
        const QStringList m = muestras();
        for (const QString& a : m)
            for (const QString& b : m) {
                const int ab = signo(Espanol::comparar(a, b));
                QCOMPARE(signo(Espanol::comparar(b, a)), -ab);
                QCOMPARE(compararClaves(Espanol::clave(a), Espanol::clave(b)), ab);
                for (const QString& c : m)
                    if (ab <= 0 && Espanol::comparar(b, c) <= 0) QVERIFY(Espanol::comparar(a, c) <= 0);
            }
    }

    // SQLite ordena y busca con COLLATE ESPANOL igual que la comparación, también por un índice
    // armado con ella (el que pudiera agregar un técnico; la base entregada no guarda ninguno).
    void ordenYBusquedaEnLaBase() {
        CarpetaPrueba c;
        c.abrir();
        gConexion.ejecutar("CREATE INDEX IX_Razon_Espanol ON EMPRESAS (Razon COLLATE ESPANOL)");
        QStringList m = muestras();
        for (const QString& s : m) gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('x', ?)", {s});
        QCOMPARE(gConexion.valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        for (const char* indice : {"NOT INDEXED", "INDEXED BY IX_Razon_Espanol"}) {
            QStringList orden;
            for (const auto& f : gConexion.consultar(QStringLiteral("SELECT Razon FROM EMPRESAS %1 WHERE Razon IS NOT NULL "
                                                                    "ORDER BY Razon COLLATE ESPANOL").arg(indice)).filas())
                orden << f[0].toString();
            QCOMPARE(orden.size(), m.size());
            for (int i = 1; i < orden.size(); ++i) QVERIFY(Espanol::comparar(orden[i - 1], orden[i]) <= 0);
            for (const QString& s : m) {
                const auto iguales = std::count_if(m.begin(), m.end(), [&](const QString& t) { return Espanol::comparar(s, t) == 0; });
                QCOMPARE(gConexion.valor(QStringLiteral("SELECT count(*) FROM EMPRESAS %1 WHERE Razon = ? COLLATE ESPANOL").arg(indice), {s}).toInt(),
                         int(iguales));
            }
        }
    }

    // La comparación de la base (sobre los bytes UTF-8, de a un carácter) da lo mismo que la de
    // los textos de Qt, también con bytes que no son UTF-8 válido y con el comodín en el patrón.
    void enLaBaseComoEnLosTextos() {
        CarpetaPrueba c;
        c.abrir();
        const QStringList piezas{"a", "A", "á", "Á", "n", "ñ", "Ñ", "o", "z", "Z", " ", "'", "%", "_", "ü", "ß", "ł",
                                 "ω", QString::fromUtf8("\xef\xbf\xbd"), QString::fromUtf8("\xf0\x9f\x98\x80"), "pe", "PE"};
        const QList<QByteArray> malos{"\xff", "\xc3", "\xe2\x82", "\xef\xbb\xbf", "\xed\xa0\x80", "\xc0\xaf"};
        quint32 k = 7;
        auto azar = [&k](int n) {
            k = k * 1103515245u + 12345u;
            return int((k >> 16) % quint32(n));
        };
        auto texto = [&](bool conMalos) {
            QByteArray b;
            for (int i = 0, n = azar(6); i < n; ++i)
                b += conMalos && azar(5) == 0 ? malos[azar(malos.size())] : piezas[azar(piezas.size())].toUtf8();
            return b;
        };
        const QString sql = "SELECT CASE WHEN CAST(?1 AS TEXT) = CAST(?2 AS TEXT) COLLATE ESPANOL THEN 0 "
                            "WHEN CAST(?1 AS TEXT) < CAST(?2 AS TEXT) COLLATE ESPANOL THEN -1 ELSE 1 END, "
                            "CAST(?1 AS TEXT) LIKE CAST(?2 AS TEXT)";
        for (int i = 0; i < 3000; ++i) {
            const QByteArray a = texto(i % 3 == 0), b = texto(i % 5 == 0);
            const Registros r = gConexion.consultar(sql, {a, b});
            const QString x = QString::fromUtf8(a), y = QString::fromUtf8(b);
            QVERIFY2(r.entero(0) == signo(Espanol::comparar(x, y)), qPrintable(a.toHex() + " / " + b.toHex()));
            QVERIFY2(r.logico(1) == Espanol::parecido(x, y), qPrintable(a.toHex() + " LIKE " + b.toHex()));
        }
    }

    void like_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("patron");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("acentos y mayúsculas") << "Pérez Hnos." << "%PEREZ%" << true;
        QTest::newRow("ñ no es n") << "Peña" << "%pena%" << false;
        QTest::newRow("ñ mayúscula") << "PEÑA" << "%peña" << true;
        QTest::newRow("_ uno") << "abc" << "a_c" << true;
        QTest::newRow("_ no es vacío") << "ac" << "a_c" << false;
        QTest::newRow("% vacío") << "ac" << "a%c" << true;
        QTest::newRow("sólo %") << "" << "%" << true;
        QTest::newRow("_ sobre vacío") << "" << "_" << false;
        QTest::newRow("sin comodín es igual") << "abc" << "ab" << false;
        QTest::newRow("final repetido") << "abab" << "%b" << true;
        QTest::newRow("vuelta atrás") << "aXbXbc" << "a%b%c" << true;
        QTest::newRow("falta el final") << "ab" << "a%b%c" << false;
        QTest::newRow("comodines juntos") << "abc" << "%%_%%" << true;
        QTest::newRow("U+FF5F no es comodín") << "abc" << QString::fromUtf8("a\xef\xbd\x9f" "c") << false;
        QTest::newRow("U+FF5F es él mismo") << QString::fromUtf8("a\xef\xbd\x9f" "c") << QString::fromUtf8("a\xef\xbd\x9f" "c") << true;
    }
    void like() {
        QFETCH(QString, texto);
        QFETCH(QString, patron);
        QFETCH(bool, esperado);
        QCOMPARE(Espanol::parecido(texto, patron), esperado);
        CarpetaPrueba c;
        c.abrir();
        QCOMPARE(gConexion.valor("SELECT ? LIKE ?", {texto, patron}).toInt(), int(esperado));
    }

    void likeConNulos() {
        CarpetaPrueba c;
        c.abrir();
        QVERIFY(gConexion.valor("SELECT ? LIKE '%'", {QVariant()}).isNull());
        QVERIFY(gConexion.valor("SELECT 'a' LIKE ?", {QVariant()}).isNull());
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('a', NULL), ('b', 'x')");
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE '%'").toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE NOT (Razon LIKE 'y%')").toInt(), 1);
    }

    // Un filtro con muchos comodines no cuelga la búsqueda sobre una tabla grande.
    void likeRapidoEnVeinteMilFilas() {
        CarpetaPrueba c;
        c.abrir();
        const QStringList silabas{"ra", "mí", "rez", "gon", "zá", "lez", "pe", "ña", "ló", "a", "Ál", "a ", "be", "aa"};
        {
            TransaccionGuardia t(gConexion);
            for (int i = 0; i < 20000; ++i) {
                QString s;
                for (quint32 k = quint32(i); s.size() < 45; k = k * 7 + 3) s += silabas[int(k % silabas.size())];
                gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES (?, ?)", {QString::number(i), s.left(45)});
            }
            t.confirmar();
        }
        // no hay ninguna x: cada patrón recorre todas las filas sin encontrar nada
        for (const char* patron : {"%x%", "%a%a%a%a%a%a%a%a%x", "%_%_%_%_%_%_%_%_%_%x"}) {
            QElapsedTimer reloj;
            reloj.start();
            QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {QString::fromLatin1(patron)}).toInt(), 0);
            QVERIFY2(reloj.elapsed() < 2000, qPrintable(QStringLiteral("%1: %2 ms").arg(patron).arg(reloj.elapsed())));
        }
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE '%ÑA%'").toInt(),
                 gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE instr(Razon, 'ña') > 0").toInt());
    }
};

QTEST_GUILESS_MAIN(PruebaEspanol)
#include "PruebaEspanol.moc"
