// La comparación en castellano en las sentencias del programa: la base no guarda ninguna
// intercalación, así que cada clase de sentencia (orden por nombre, igualdad por nombre, Like de
// los buscadores, cota de un código) tiene que seguir sin distinguir mayúsculas ni acentos y con
// la ñ después de la n. Los datos se escriben como lo haría el cliente sqlite3: con otra
// conexión sin la intercalación del programa.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "employers/RegistroEmpresas.h"

#include <QSet>
#include <QTest>

#include <sqlite3.h>

namespace {

const QString Cuit = QStringLiteral("30-71234567-1");

// Sentencias con una conexión de SQLite sola, sin nada del programa.
void escribirConSqlite(const QString& base, const QStringList& sentencias) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const QString& s : sentencias) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &error);
        QVERIFY2(rc == SQLITE_OK, error ? error : "");
    }
    sqlite3_close(db);
}

QStringList columna(const QVector<QStringList>& filas, int c) {
    QStringList v;
    for (const QStringList& f : filas) v << f[c];
    return v;
}

} // namespace

class PruebaIntercalacion : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        escribirConSqlite(m_carpeta->rutaBase(),
                          {"INSERT INTO EMPRESAS (CUIT, Razon, Provincia) VALUES "
                           "('30-00000001-1', 'oso', 1), ('30-00000002-2', 'Ñandú SA', 1), ('30-00000003-3', 'nube', 1), "
                           "('30-00000004-4', 'Ábaco', 1), ('30-00000005-5', 'NUBE II', 1), ('30-00000006-6', 'Peña', 1), "
                           "('30-00000007-7', 'Pena', 1), ('30-00000008-8', 'zeta', 1), ('30-71234567-1', 'Pérez Hnos.', 1)",
                           "INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Localidad) VALUES "
                           "('30-71234567-1', 'b2', 'Mitre', 'Rosario'), ('30-71234567-1', 'A1', 'Sarmiento', 'Zárate'), "
                           "('30-71234567-1', 'Ñ', 'Roca', 'Lanús'), ('30-71234567-1', 'a1', 'Belgrano', 'Ávila')",
                           "INSERT INTO EMPRESAS_RESPONSABLES (CUIT, AyN, TipoDoc, NroDoc) VALUES "
                           "('30-71234567-1', 'ortiz', 1, 1), ('30-71234567-1', 'Núñez', 1, 2), ('30-71234567-1', 'Álvarez', 1, 3), "
                           "('30-71234567-1', 'NUÑO', 1, 4)",
                           "INSERT INTO RUBROS (Codigo, Nombre) VALUES ('7', 'Ópticas y Relojerías'), ('70', 'ÑOQUIS CASEROS')"});
        m_carpeta->abrir();
    }
    void cleanup() {
        Rutinas::CerrarConexion();
        m_carpeta.reset();
    }

    // ORDER BY de un nombre: las listas de consulta, la razón social, el apellido y nombre, el
    // número de sucursal.
    void ordenPorNombre() {
        QStringList provincias;
        for (Registros r = RegistroEmpresas::Provincias(); !r.fin(); r.siguiente()) provincias << r.texto("Nombre");
        QCOMPARE(provincias.indexOf("Córdoba") + 1, provincias.indexOf("Corrientes")); // ó como o
        QVERIFY(provincias.indexOf("Entre Ríos") < provincias.indexOf("Formosa"));
        QCOMPARE(provincias.first(), QStringLiteral("Buenos Aires"));

        QCOMPARE(columna(ConsultasBuscadores::Empresas("__-________-_", QString()), 1),
                 QStringList({"Ábaco", "nube", "NUBE II", "Ñandú SA", "oso", "Pena", "Peña", "Pérez Hnos.", "zeta"}));

        QStringList responsables;
        for (const auto& f : RegistroEmpresas::LeerResponsables(Cuit)) responsables << f.ayn;
        QCOMPARE(responsables, QStringList({"Álvarez", "Núñez", "NUÑO", "ortiz"}));

        QStringList sucursales;
        for (const auto& f : RegistroEmpresas::LeerSucursales(Cuit)) sucursales << f.sucursal + u'/' + f.localidad;
        // mismo número sin distinguir mayúsculas: decide la localidad, también en castellano
        QCOMPARE(sucursales, QStringList({"a1/Ávila", "A1/Zárate", "b2/Rosario", "Ñ/Lanús"}));
        // el buscador ordena sólo por número: "A1" y "a1" empatan
        const QStringList buscador = columna(ConsultasBuscadores::Sucursales(Cuit), 1);
        QCOMPARE(QSet<QString>(buscador.begin(), buscador.begin() + 2), (QSet<QString>{"A1", "a1"}));
        QCOMPARE(buscador.mid(2), QStringList({"b2", "Ñ"}));
    }

    // Igualdad de un nombre: el tipo de documento de un responsable se busca por su nombre.
    void igualdadPorNombre() {
        RegistroEmpresas::Empresa e;
        e.cuit = QStringLiteral("20-12345678-6");
        e.razon = QStringLiteral("Nueva");
        e.provincia = 1;
        const auto g = RegistroEmpresas::Grabar(e, true, false, {}, true, {{"Gómez Ana", "d.n.i.", "123", "", ""},
                                                                            {"Díaz Luis", "PASAPORTE", "456", "", ""}});
        QVERIFY2(g.grabado(), qPrintable(g.mensaje));
        const Registros r = gConexion.consultar(
            "SELECT Documentos.Nombre FROM EMPRESAS_RESPONSABLES INNER JOIN Documentos ON TipoDoc = Documentos.Codigo "
            "WHERE CUIT = ? ORDER BY NroDoc",
            {e.cuit});
        QCOMPARE(r.filas().size(), 2);
        QCOMPARE(r.filas()[0][0].toString(), QStringLiteral("D.N.I."));
        QCOMPARE(r.filas()[1][0].toString(), QStringLiteral("Pasaporte"));
        // un nombre que no está no se confunde con otro parecido
        const auto h = RegistroEmpresas::Grabar(e, false, false, {}, true, {{"X", "D.N.I", "1", "", ""}});
        QVERIFY(!h.grabado());
    }

    // Like de los buscadores y cota del código de rubro.
    void likeYCotaDeCodigo() {
        QCOMPARE(columna(ConsultasBuscadores::Empresas("__-________-_", "ÑAN"), 1), QStringList{"Ñandú SA"});
        QCOMPARE(columna(ConsultasBuscadores::Empresas("__-________-_", "pen"), 1), QStringList{"Pena"});
        QCOMPARE(columna(ConsultasBuscadores::Empresas("__-________-_", "PEREZ"), 1), QStringList{"Pérez Hnos."});
        QCOMPARE(columna(ConsultasBuscadores::Rubros(QString(), "opticas"), 1), QStringList{"Ópticas y Relojerías"});
        QCOMPARE(columna(ConsultasBuscadores::Rubros(QString(), "ñoq"), 1), QStringList{"ÑOQUIS CASEROS"});
        // el código se compara como texto: "7" trae 7, 70 y nada de los de un dígito menor
        QCOMPARE(columna(ConsultasBuscadores::Rubros("7", QString()), 0), QStringList({"7", "70"}));
        QCOMPARE(RegistroEmpresas::NombreRubro("70").value_or(QString()), QStringLiteral("ÑOQUIS CASEROS"));
    }

private:
    std::unique_ptr<CarpetaPrueba> m_carpeta;
};

QTEST_GUILESS_MAIN(PruebaIntercalacion)
#include "PruebaIntercalacion.moc"
