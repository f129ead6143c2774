// Arranque: apertura de la base, cadena de actualización del esquema, carpeta "Copias",
// arreglo de los acuerdos nulos, y la forma de comparar textos de la base.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

// Deja la copia de la carpeta como una base de una versión anterior.
void hacerVersion(CarpetaPrueba& c, const QString& version, bool conAcuerdo, bool conAcuerdo2,
                  bool rptConAcuerdo, bool rptConAcuerdo2) {
    QStringList s;
    if (!conAcuerdo) s << "ALTER TABLE DDJJ_EMPLEADOS DROP COLUMN Acuerdo";
    if (!conAcuerdo2) s << "ALTER TABLE DDJJ_EMPLEADOS DROP COLUMN Acuerdo2";
    if (!rptConAcuerdo) s << "ALTER TABLE RPTEMPLEADOS DROP COLUMN Acuerdo";
    if (!rptConAcuerdo2) s << "ALTER TABLE RPTEMPLEADOS DROP COLUMN Acuerdo2";
    s << QStringLiteral("UPDATE PARAMETROS SET Version = '%1', EMail = 'viejo@correo'").arg(version);
    s << "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN) "
         "VALUES ('20-12345678-6', '2008-05-01', 0, '20-00000006-0', 'PEREZ JUAN')";
    c.preparar(s);
}

bool tieneColumna(const QString& tabla, const QString& columna) {
    const Registros r = gConexion.consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabla});
    for (const auto& fila : r.filas())
        if (fila[0].toString().compare(columna, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void escribirCorreo(const CarpetaPrueba& c, const QString& correo) {
    QSettings s(c.ruta() + "castrovel.ini", QSettings::IniFormat);
    s.setValue("Organizacion/CorreoDDJJ", correo);
}

QString version() { return gConexion.valor("SELECT Version FROM PARAMETROS").toString(); }

} // namespace

class PruebaArranque : public QObject {
    Q_OBJECT
private slots:
    void init() { Rutinas::LimpiarEstadoCompartido(); }
    void cleanup() { Rutinas::CerrarConexion(); }

    void desde10LlegaA20() {
        CarpetaPrueba c;
        hacerVersion(c, "1.0", false, false, false, false);
        escribirCorreo(c, "ddjj@organizacion.org");
        MensajesDePrueba mensajes;
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(gRutaSistema.endsWith(u'/'));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QCOMPARE(gConexion.valor("SELECT EMail FROM PARAMETROS").toString(), QStringLiteral("ddjj@organizacion.org"));
        for (const char* t : {"DDJJ_EMPLEADOS", "RPTEMPLEADOS"}) {
            QVERIFY(tieneColumna(t, "Acuerdo"));
            QVERIFY(tieneColumna(t, "Acuerdo2"));
        }
        QCOMPARE(gConexion.valor("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Acuerdo = 0 AND Acuerdo2 = 0").toInt(), 1);
        QVERIFY(QDir(c.ruta() + "Copias").exists());
        QVERIFY(mensajes.mostrados().isEmpty());
    }

    void desde11SoloCorrenLosPasosSiguientes() {
        CarpetaPrueba c;
        hacerVersion(c, "1.1", true, false, true, false);
        c.preparar({"UPDATE DDJJ_EMPLEADOS SET Acuerdo = 55000"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QVERIFY(tieneColumna("DDJJ_EMPLEADOS", "Acuerdo2"));
        QVERIFY(tieneColumna("RPTEMPLEADOS", "Acuerdo2"));
        // el paso a 1.1 no corrió: el acuerdo guardado sigue
        QCOMPARE(gConexion.valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS").toLongLong(), 55000LL);
    }

    void en20NoCorreNingunPaso() {
        CarpetaPrueba c;
        c.preparar({"UPDATE PARAMETROS SET EMail = 'anterior@correo'"});
        escribirCorreo(c, "nuevo@correo");
        const QStringList antes = [&] {
            Conexion k;
            k.abrir(c.rutaBase());
            QStringList cols;
            for (const auto& f : k.consultar("SELECT name FROM pragma_table_info('DDJJ_EMPLEADOS')").filas())
                cols << f[0].toString();
            return cols;
        }();
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QCOMPARE(gConexion.valor("SELECT EMail FROM PARAMETROS").toString(), QStringLiteral("anterior@correo"));
        QStringList despues;
        for (const auto& f : gConexion.consultar("SELECT name FROM pragma_table_info('DDJJ_EMPLEADOS')").filas())
            despues << f[0].toString();
        QCOMPARE(despues, antes);
    }

    void paso11SeCortaEnSuPrimerAlterYLaCadenaSigue() {
        CarpetaPrueba c;
        // una 1.0 cuya nómina ya tiene Acuerdo
        hacerVersion(c, "1.0", true, false, false, false);
        c.preparar({"UPDATE DDJJ_EMPLEADOS SET Acuerdo = 12345"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("2.0"));
        QVERIFY(!tieneColumna("RPTEMPLEADOS", "Acuerdo"));   // el paso se cortó antes
        QVERIFY(tieneColumna("RPTEMPLEADOS", "Acuerdo2"));   // y los siguientes corrieron
        QVERIFY(tieneColumna("DDJJ_EMPLEADOS", "Acuerdo2"));
        // la puesta a cero del paso 1.1 no llegó a correr
        QCOMPARE(gConexion.valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS").toLongLong(), 12345LL);
    }

    void versionDesconocidaNoCorreNada() {
        CarpetaPrueba c;
        c.preparar({"UPDATE PARAMETROS SET Version = '3.7'"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(version(), QStringLiteral("3.7"));
    }

    void arreglaAcuerdosNulos() {
        CarpetaPrueba c;
        c.preparar({"INSERT INTO DDJJ_EMPLEADOS (Cuit, Cuil, Acuerdo, Acuerdo2) VALUES ('a', 'b', NULL, NULL)",
                    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Cuil, Acuerdo, Acuerdo2) VALUES ('a', 'c', 150000, NULL)"});
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(gConexion.valor("SELECT count(*) FROM DDJJ_EMPLEADOS WHERE Acuerdo IS NULL OR Acuerdo2 IS NULL").toInt(), 0);
        QCOMPARE(gConexion.valor("SELECT Acuerdo FROM DDJJ_EMPLEADOS WHERE Cuil = 'c'").toLongLong(), 150000LL);
    }

    void copiasExistenteNoCambia() {
        CarpetaPrueba c;
        QDir().mkpath(c.ruta() + "Copias/20090315_1742");
        QFile f(c.ruta() + "Copias/20090315_1742/DBTavro.mdb");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("copia");
        f.close();
        QVERIFY(Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(QFile::exists(c.ruta() + "Copias/20090315_1742/DBTavro.mdb"));
    }

    void sinBaseMuestraErrorYNoCreaNada() {
        CarpetaPrueba c(false);
        MensajesDePrueba mensajes;
        QVERIFY(!Rutinas::IniciarSistema(c.ruta()));
        QVERIFY(!gConexion.abierta());
        QCOMPARE(mensajes.mostrados().size(), 1);
        QCOMPARE(mensajes.ultimo().texto, QStringLiteral("Error No. 14"));
        QCOMPARE(mensajes.ultimo().titulo, QStringLiteral("Error de conexion"));
        QCOMPARE(mensajes.ultimo().estilo, EstiloMsg::Critico);
        QVERIFY(!QFile::exists(c.rutaBase()));
        QCOMPARE(QDir(c.ruta()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    void archivoQueNoEsBaseNoSePisa() {
        CarpetaPrueba c(false);
        QFile f(c.rutaBase());
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray contenido(4096, 'x');
        f.write(contenido);
        f.close();
        MensajesDePrueba mensajes;
        QVERIFY(!Rutinas::IniciarSistema(c.ruta()));
        QCOMPARE(mensajes.ultimo().texto, QStringLiteral("Error No. 26"));
        QCOMPARE(mensajes.ultimo().titulo, QStringLiteral("Error de conexion"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contenido);
    }

    void reaperturaUsaConexionNueva() {
        CarpetaPrueba c;
        c.abrir();
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES ('999', 'Prueba')");
        Rutinas::CerrarConexion();
        QVERIFY_THROWS_EXCEPTION(ErrorSistema, gConexion.valor("SELECT 1"));
        Rutinas::AbrirConexion();
        QCOMPARE(gConexion.valor("SELECT Nombre FROM RUBROS WHERE Codigo = '999'").toString(), QStringLiteral("Prueba"));
        // cerrada, la base es un solo archivo: no queda diario al lado
        Rutinas::CerrarConexion();
        QVERIFY(!QFile::exists(c.rutaBase() + "-journal"));
        QVERIFY(!QFile::exists(c.rutaBase() + "-wal"));
    }

    void textoVacioNoEsNull() {
        CarpetaPrueba c;
        c.abrir();
        gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES (?, ?)", {QString(), QVariant()});
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RUBROS WHERE Codigo = '' AND Nombre IS NULL").toInt(), 1);
    }

    void transaccionDeshecha() {
        CarpetaPrueba c;
        c.abrir();
        try {
            TransaccionGuardia t(gConexion);
            gConexion.ejecutar("INSERT INTO RUBROS (Codigo, Nombre) VALUES ('998', 'X')");
            gConexion.ejecutar("INSERT INTO TABLA_QUE_NO_EXISTE VALUES (1)");
            t.confirmar();
            QFAIL("debía fallar");
        } catch (const ErrorSistema& e) {
            QVERIFY(e.numero() != 0);
            QVERIFY(!e.descripcion().isEmpty());
        }
        QCOMPARE(gConexion.valor("SELECT count(*) FROM RUBROS WHERE Codigo = '998'").toInt(), 0);
    }

    void textosComoLaBaseOriginal() {
        CarpetaPrueba c;
        c.abrir();
        const QStringList nombres{"oso", "Ñandú SA", "nube", "Ábaco", "zeta", "NUBE", "Peña", "Pena"};
        for (const QString& n : nombres)
            gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('x', ?)", {n});
        QStringList orden;
        for (const auto& f : gConexion.consultar("SELECT Razon FROM EMPRESAS ORDER BY Razon COLLATE ESPANOL, rowid").filas())
            orden << f[0].toString();
        QCOMPARE(orden, QStringList({"Ábaco", "nube", "NUBE", "Ñandú SA", "oso", "Pena", "Peña", "zeta"}));
        // sin distinguir mayúsculas ni acentos, pero la ñ no es n
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {"%ABA%"}).toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {"%ñan%"}).toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon LIKE ?", {"%pen%"}).toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon = ? COLLATE ESPANOL", {"abaco"}).toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM Documentos WHERE Nombre = ? COLLATE ESPANOL", {"d.n.i."}).toInt(), 1);
        // sin la intercalación en la sentencia se compara tal cual: la base no guarda ninguna
        QCOMPARE(gConexion.valor("SELECT count(*) FROM EMPRESAS WHERE Razon = ?", {"abaco"}).toInt(), 0);
        // un apóstrofo es un carácter más
        gConexion.ejecutar("INSERT INTO EMPRESAS (CUIT, Razon) VALUES ('y', ?)", {"O'Brien"});
        QCOMPARE(gConexion.valor("SELECT CUIT FROM EMPRESAS WHERE Razon LIKE ?", {"%o'b%"}).toString(), QStringLiteral("y"));
    }

    void baseEntregadaCompleta() {
        CarpetaPrueba c;
        c.abrir();
        QCOMPARE(version(), QStringLiteral("2.0"));
        QCOMPARE(gConexion.valor("SELECT count(*) FROM PARAMETROS").toInt(), 1);
        QCOMPARE(gConexion.valor("SELECT Indice FROM PARAMETROS").toInt(), 0);
        QCOMPARE(gConexion.valor("SELECT count(*) FROM Provincias").toInt(), 24);
        QCOMPARE(gConexion.valor("SELECT Nombre FROM Documentos WHERE Codigo = 1").toString(), QStringLiteral("D.N.I."));
        QCOMPARE(gConexion.valor("SELECT count(*) FROM Provincias WHERE Codigo = 1").toInt(), 1);
        for (const char* t : {"Documentos", "EstadoCivil", "Familiar"})
            QVERIFY(gConexion.valor(QStringLiteral("SELECT max(Codigo) FROM %1").arg(t)).toInt() <= 9);
        for (const char* t : {"Provincias", "Categorias"})
            QVERIFY(gConexion.valor(QStringLiteral("SELECT max(Codigo) FROM %1").arg(t)).toInt() <= 99);
        for (const char* t : {"RUBROS", "Provincias", "Documentos", "Categorias", "EstadoCivil", "Familiar"}) {
            QVERIFY(gConexion.valor(QStringLiteral("SELECT count(*) FROM %1 WHERE Codigo = 0 OR Codigo = '0'").arg(t)).toInt() == 0);
            QCOMPARE(gConexion.valor(QStringLiteral("SELECT count(DISTINCT Nombre) FROM %1").arg(t)).toInt(),
                     gConexion.valor(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt());
        }
        // columnas numéricas que algunos escritores omiten toman 0
        gConexion.ejecutar("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil) VALUES ('a', '2008-05-01', 0, 'b')");
        const Registros r = gConexion.consultar("SELECT Numero, EstCivil, Categoria, Sucursal, Familiares, Sexo, Nacio FROM DDJJ_EMPLEADOS");
        for (const char* col : {"Numero", "EstCivil", "Categoria", "Sucursal", "Familiares"})
            QCOMPARE(r.valor(col).toInt(), 0);
        QVERIFY(r.esNulo("Sexo"));
        QVERIFY(r.esNulo("Nacio"));
    }
};

QTEST_GUILESS_MAIN(PruebaArranque)
#include "PruebaArranque.moc"
