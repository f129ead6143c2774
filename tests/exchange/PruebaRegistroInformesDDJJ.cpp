// Filas de RPTEMPLEADOS y fórmulas de los informes de la declaración, sin imprimir: empleados
// con su sucursal y su categoría (o sin ellas), sucursales en su orden, empleados con datos
// incompletos caso por caso, textos exactos de las fórmulas, rubro sin fila, nómina vacía sin
// índice y una escritura que falla a mitad y no deja nada.

#include "DatosInformesDDJJ.h"
#include "Entorno.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "exchange/RegistroInformesDDJJ.h"

#include <QTest>

#include <memory>

using namespace RegistroInformesDDJJ;
namespace D = DatosInformesDDJJ;

namespace {

qint64 indiceGuardado() {
    return gConexion.valor(QStringLiteral("SELECT Indice FROM PARAMETROS")).toLongLong();
}

int filasDe(qint32 indice) {
    return gConexion.valor(QStringLiteral("SELECT count(*) FROM RPTEMPLEADOS WHERE Indice = ?"), {indice})
        .toInt();
}

// Una celda como texto para comparar: "NULL" para Null.
QString celda(const QVariant& v) {
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

// Las filas del índice con las columnas dadas separadas por "|", en el orden en que se escribieron
// si no se pide otro.
QStringList filas(qint32 indice, const QString& columnas, const QString& orden = QStringLiteral("rowid")) {
    QStringList r;
    Registros q = gConexion.consultar(
        QStringLiteral("SELECT %1 FROM RPTEMPLEADOS WHERE Indice = ? ORDER BY %2").arg(columnas, orden),
        {indice});
    for (; !q.fin(); q.siguiente()) {
        QStringList c;
        for (int i = 0; i < q.campos().size(); ++i)
            c << celda(q.valor(i));
        r << c.join(u'|');
    }
    return r;
}

Preparacion preparar(int informe, const QString& mes = QStringLiteral("5"),
                     const QString& anio = QStringLiteral("2008")) {
    return Preparar(informe, D::Cuit, D::Periodo, 0, mes, anio);
}

} // namespace

class PruebaRegistroInformesDDJJ : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CarpetaPrueba> m_carpeta;

private slots:
    void init() {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        m_carpeta->abrir();
        D::insertar(D::Empresa{});
        D::declaracion();
    }
    void cleanup() { m_carpeta.reset(); }

    // Informe 0: un empleado por fila de la nómina con el número de su sucursal (nulo con ID 0 o
    // un ID sin sucursal) y el nombre de su categoría (nulo sin categoría o con un código que no
    // está); luego las sucursales de la empresa por Localidad, Domicilio y Numero, en castellano.
    void filasDeLaDeclaracion() {
        const qint64 centro =
            D::sucursal(QStringLiteral("001"), QStringLiteral("San Martín"), 800, QStringLiteral("2000"),
                        QStringLiteral("Rosario"), QStringLiteral("4401"));
        const qint64 norte =
            D::sucursal(QStringLiteral("002"), QStringLiteral("Alberdi"), 0, QStringLiteral("2000"),
                        QStringLiteral("rosario"), QStringLiteral(""));
        D::sucursal(QStringLiteral("003"), QStringLiteral("Mitre"), 15, QStringLiteral("2500"),
                    QStringLiteral("Álamos"), QStringLiteral(""));
        D::sucursal(QStringLiteral("004"), QStringLiteral("Mitre"), 9, QStringLiteral("8353"),
                    QStringLiteral("Ñorquín"), QStringLiteral(""));
        D::sucursal(QStringLiteral("005"), QStringLiteral("Mitre"), 7, QStringLiteral("8353"),
                    QStringLiteral("Ñorquín"), QStringLiteral(""));
        D::sucursal(QStringLiteral("900"), QStringLiteral("Otra"), 1, QStringLiteral("1000"),
                    QStringLiteral("Buenos Aires"), QStringLiteral(""), QStringLiteral("30-99999999-7"));

        D::Empleado a{D::cuil(1), QStringLiteral("PÉREZ, ANA")};
        a.sucursal = centro;
        a.egreso = QDate(2008, 5, 20);
        a.horas = 150;
        a.imponible = Moneda::desdeCentavos(123456);
        a.acuerdo = Moneda::desdeCentavos(10050);
        a.acuerdo2 = Moneda::desdeCentavos(1);
        a.art100 = Moneda::desdeCentavos(2670);
        D::Empleado b{D::cuil(2), QStringLiteral("GÓMEZ, LUIS")};
        b.sucursal = 0;
        b.categoria = 99;
        D::Empleado c{D::cuil(3), QStringLiteral("D'ALESSIO, JUAN")};
        c.sucursal = 9999;
        c.categoria = QVariant();
        D::Empleado d{D::cuil(4), QStringLiteral("RUIZ, EVA")};
        d.sucursal = norte;
        d.categoria = 10;
        for (const D::Empleado& e : {a, b, c, d})
            D::insertar(e);
        // otra secuencia y otro período de la misma empresa: no van
        D::insertar(D::Empleado{D::cuil(5), QStringLiteral("RECTIFICATIVA")}, D::Periodo, 1);
        D::insertar(D::Empleado{D::cuil(6), QStringLiteral("OTRO MES")}, D::Periodo.addMonths(1), 0);

        const qint64 antes = indiceGuardado();
        const Preparacion p = preparar(InformeDDJJ);
        QVERIFY2(p.listo(), qPrintable(p.mensaje));
        QCOMPARE(p.indice, antes + 1);
        QCOMPARE(indiceGuardado(), antes + 1);

        // los empleados, en ningún orden en particular: por CUIL para comparar
        QCOMPARE(
            filas(p.indice,
                  QStringLiteral(
                      "Tipo, Sucursal_Cod, Sucursal, AyN, Cuil, Ingreso, Categoria, QHoras, Imponible, "
                      "Art100, Art101A, Art101B, Egreso, Acuerdo, Acuerdo2"),
                  QStringLiteral("Tipo, Cuil"))
                .mid(0, 4),
            (QStringList{
                QStringLiteral("0|%1|001|PÉREZ, ANA|20-10000001-3|2005-03-01|Vendedor/a|150|12345600|"
                               "267000|100000|100000|2008-05-20|1005000|100")
                    .arg(centro),
                "0|0|NULL|GÓMEZ, LUIS|20-10000002-3|2005-03-01|NULL|200|10000000|200000|100000|100000|"
                "NULL|0|0",
                "0|9999|NULL|D'ALESSIO, JUAN|20-10000003-3|2005-03-01|NULL|200|10000000|200000|100000|"
                "100000|NULL|0|0",
                QStringLiteral("0|%1|002|RUIZ, EVA|20-10000004-3|2005-03-01|Técnico/a|200|10000000|200000|"
                               "100000|100000|NULL|0|0")
                    .arg(norte)}));
        // las sucursales, después de los empleados: Álamos, Ñorquín (Mitre 7 y 9) y Rosario
        // (Alberdi antes que San Martín: "rosario" y "Rosario" son iguales); la de otra empresa no va
        QCOMPARE(
            filas(p.indice, QStringLiteral("Tipo, Sucursal_Cod, Sucursal, Calle, Numero, CodPos, Localidad, "
                                           "Telefono, AyN, Cuil"))
                .mid(4),
            (QStringList{
                "1|NULL|003|Mitre|15|2500|Álamos||NULL|NULL", "1|NULL|005|Mitre|7|8353|Ñorquín||NULL|NULL",
                "1|NULL|004|Mitre|9|8353|Ñorquín||NULL|NULL", "1|NULL|002|Alberdi|0|2000|rosario||NULL|NULL",
                "1|NULL|001|San Martín|800|2000|Rosario|4401|NULL|NULL"}));
        QCOMPARE(filasDe(p.indice), 9); // 4 empleados y 5 sucursales
        QCOMPARE(p.formulas.size(), 16);
    }

    // Una empresa sin sucursales: sólo filas de empleados.
    void empresaSinSucursales() {
        D::insertar(D::Empleado{D::cuil(1), QStringLiteral("UNO")});
        const Preparacion p = preparar(InformeDDJJ);
        QVERIFY(p.listo());
        QCOMPARE(filas(p.indice, QStringLiteral("Tipo, AyN")), QStringList{"0|UNO"});
    }

    // Informe 1: cada dato que falta, solo, hace incompleto al empleado; un NroDoc nulo no.
    void filasDeDatosIncompletos_data() {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("listado");
        QTest::newRow("completo") << "" << QVariant() << false;
        QTest::newRow("tipo de documento sin fila") << "tipoDoc" << QVariant(9) << true;
        QTest::newRow("tipo de documento 0") << "tipoDoc" << QVariant(0) << true;
        QTest::newRow("tipo de documento nulo") << "tipoDoc" << QVariant() << true;
        QTest::newRow("número de documento 0") << "nroDoc" << QVariant(0) << true;
        QTest::newRow("número de documento nulo") << "nroDoc" << QVariant() << false;
        QTest::newRow("sexo nulo") << "sexo" << QVariant() << true;
        QTest::newRow("sexo 0") << "sexo" << QVariant(0) << false;
        QTest::newRow("nacimiento nulo") << "nacio" << QVariant() << true;
        QTest::newRow("estado civil 0") << "estCivil" << QVariant(0) << true;
        QTest::newRow("estado civil nulo") << "estCivil" << QVariant() << true;
        QTest::newRow("categoría sin fila") << "categoria" << QVariant(99) << true;
        QTest::newRow("categoría nula") << "categoria" << QVariant() << true;
        QTest::newRow("ingreso nulo") << "ingreso" << QVariant() << true;
    }
    void filasDeDatosIncompletos() {
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QFETCH(bool, listado);
        D::Empleado e{D::cuil(1), QStringLiteral("O'HARA, ÑANDÚ")};
        QVariant* campos[] = {&e.tipoDoc,  &e.nroDoc,    &e.sexo,   &e.nacio,
                              &e.estCivil, &e.categoria, &e.ingreso};
        const char* nombres[] = {"tipoDoc", "nroDoc", "sexo", "nacio", "estCivil", "categoria", "ingreso"};
        for (int i = 0; i < 7; ++i)
            if (columna == QLatin1String(nombres[i])) *campos[i] = valor;
        D::insertar(e);

        const Preparacion p = preparar(InformeIncompletos);
        QVERIFY2(p.listo(), qPrintable(p.mensaje));
        const QStringList r =
            filas(p.indice, QStringLiteral("Tipo, AyN, Cuil, NroDoc, TipoDoc, Sexo, Nacio, EstCivil, "
                                           "Categoria, Ingreso, Sucursal, Imponible"));
        if (!listado) {
            QCOMPARE(r, QStringList());
            return;
        }
        // los nombres de los códigos, o nulo donde falta
        QStringList esperada{"0",          "O'HARA, ÑANDÚ", D::cuil(1),   "20123456",   "D.N.I.", "1",
                             "1980-05-15", "Soltero/a",     "Vendedor/a", "2005-03-01", "NULL",   "NULL"};
        const QMap<QString, int> posicion{{"tipoDoc", 4},  {"nroDoc", 3},    {"sexo", 5},   {"nacio", 6},
                                          {"estCivil", 7}, {"categoria", 8}, {"ingreso", 9}};
        const int i = posicion.value(columna);
        esperada[i] = (i == 4 || i == 7 || i == 8) ? QStringLiteral("NULL") : celda(valor);
        QCOMPARE(r, QStringList{esperada.join(u'|')});
    }

    // Varios incompletos van por CUIL; los completos no dejan filas y el índice se toma igual.
    void incompletosPorCuil() {
        D::Empleado completo{D::cuil(1), QStringLiteral("COMPLETO")};
        D::Empleado sinSexo{D::cuil(7), QStringLiteral("SIN SEXO")};
        sinSexo.sexo = QVariant();
        D::Empleado sinDocumento{D::cuil(3), QStringLiteral("SIN DOCUMENTO")};
        sinDocumento.nroDoc = 0;
        for (const D::Empleado& e : {completo, sinSexo, sinDocumento})
            D::insertar(e);
        const Preparacion p = preparar(InformeIncompletos);
        QVERIFY(p.listo());
        QCOMPARE(filas(p.indice, QStringLiteral("Cuil")), (QStringList{D::cuil(3), D::cuil(7)}));
        QCOMPARE(p.formulas.size(), 5);

        gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Sexo = 1, NroDoc = 1"));
        const Preparacion q = preparar(InformeIncompletos);
        QVERIFY(q.listo());
        QCOMPARE(q.indice, p.indice + 1);
        QCOMPARE(filasDe(q.indice), 0);
    }

    // Los textos de las fórmulas, por posición, con las comillas de adentro duplicadas.
    void formulas() {
        D::insertar(D::Empleado{D::cuil(1), QStringLiteral("UNO")});
        D::Empresa e;
        e.cuit = QStringLiteral("30-12345678-1");
        e.razon = QStringLiteral("L'Étoile 'La Estrella' S.A.");
        e.calle = QStringLiteral("O'Higgins");
        e.numero = 0;
        e.nroLocal = QString();
        e.piso = QStringLiteral("3");
        e.depto = QStringLiteral("B");
        e.codPos = QStringLiteral("1428");
        e.localidad = QStringLiteral("Ciudad Autónoma de Buenos Aires");
        e.rubro = QStringLiteral("104");
        e.estudio = QStringLiteral("Estudio D'Amico");
        e.estCodPos = QStringLiteral("1000");
        D::insertar(e);
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil) VALUES (?, ?, 0, ?)"),
            {e.cuit, D::Periodo, D::cuil(2)});
        const qint64 antes = indiceGuardado();
        const Preparacion p =
            Preparar(InformeDDJJ, e.cuit, D::Periodo, 0, QStringLiteral("05"), QStringLiteral("2008"));
        QVERIFY(p.listo());
        QCOMPARE(
            p.formulas,
            (QStringList{QStringLiteral("Indice = %1").arg(antes + 1),
                         "Empresa = 'L''Étoile ''La Estrella'' S.A.'", "CUIT = '30-12345678-1'", "Mes = '05'",
                         "Anio = '2008'", "Domicilio = 'O''Higgins 3 B'",
                         "Localidad = '(1428) Ciudad Autónoma de Buenos Aires'", "Telefono = '0341-4401234'",
                         "Actividad = 'Farmacias y perfumerías'", "EMail = 'personal@dangelo.com.ar'",
                         "Estudio = 'Estudio D''Amico'", "Estudio_Domicilio = 'Córdoba 1452'",
                         "Estudio_CodPos = '(1000)'", "Estudio_Localidad = 'Rosario'",
                         "Estudio_Telefono = '0341-4255555'", "Estudio_EMail = 'estudio@pena.com.ar'"}));
        // el informe 1 lleva sólo las cinco primeras
        const Preparacion q =
            Preparar(InformeIncompletos, e.cuit, D::Periodo, 0, QStringLiteral("5"), QStringLiteral("2008"));
        QCOMPARE(q.formulas.mid(1), (QStringList{"Empresa = 'L''Étoile ''La Estrella'' S.A.'",
                                                 "CUIT = '30-12345678-1'", "Mes = '5'", "Anio = '2008'"}));
    }

    void domicilio_data() {
        QTest::addColumn<QString>("calle");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("piso");
        QTest::addColumn<QString>("depto");
        QTest::addColumn<QString>("domicilio");
        QTest::newRow("sin número, piso y depto") << "Mitre" << qint64(0) << ""
                                                  << "3"
                                                  << "B"
                                                  << "Mitre 3 B";
        QTest::newRow("todo") << "Mitre" << qint64(125) << "L4"
                              << "1"
                              << "A"
                              << "Mitre 125 L4 1 A";
        QTest::newRow("sólo la calle") << "Mitre" << qint64(0) << ""
                                       << ""
                                       << ""
                                       << "Mitre";
        QTest::newRow("número y local") << "Mitre" << qint64(7) << "12"
                                        << ""
                                        << ""
                                        << "Mitre 7 12";
    }
    void domicilio() {
        QFETCH(QString, calle);
        QFETCH(qint64, numero);
        QFETCH(QString, local);
        QFETCH(QString, piso);
        QFETCH(QString, depto);
        QFETCH(QString, domicilio);
        Empleador e;
        e.calle = calle;
        e.numero = numero;
        e.nroLocal = local;
        e.piso = piso;
        e.depto = depto;
        QCOMPARE(Domicilio(e), domicilio);
    }

    // Un rubro sin fila en RUBROS no impide el informe: la actividad queda vacía. Los nulos de
    // la empresa son textos vacíos.
    void rubroSinFila() {
        D::insertar(D::Empleado{D::cuil(1), QStringLiteral("UNO")});
        gConexion.ejecutar(
            QStringLiteral("UPDATE EMPRESAS SET Rubro = '999', Telefono = NULL, Numero = NULL, Piso = NULL"));
        const Preparacion p = preparar(InformeDDJJ);
        QVERIFY2(p.listo(), qPrintable(p.mensaje));
        QCOMPARE(p.formulas[8], QStringLiteral("Actividad = ''"));
        QCOMPARE(p.formulas[7], QStringLiteral("Telefono = ''"));
        QCOMPARE(p.formulas[5], QStringLiteral("Domicilio = 'Av. Pellegrini B'"));
        QCOMPARE(filasDe(p.indice), 1);
    }

    // Sin nómina: el aviso, sin índice tomado ni filas.
    void sinNomina() {
        D::insertar(D::Empleado{D::cuil(1), QStringLiteral("DE OTRA SECUENCIA")}, D::Periodo, 1);
        const qint64 antes = indiceGuardado();
        for (int informe : {InformeDDJJ, InformeIncompletos}) {
            const Preparacion p = preparar(informe);
            QCOMPARE(int(p.resultado), int(Preparacion::Resultado::SinNomina));
            QCOMPARE(p.mensaje, QStringLiteral("Debe ingresar primero la Nómina de Empleados."));
            QCOMPARE(int(p.estilo), int(EstiloMsg::Exclamacion));
        }
        QCOMPARE(indiceGuardado(), antes);
        QCOMPARE(gConexion.valor(QStringLiteral("SELECT count(*) FROM RPTEMPLEADOS")).toInt(), 0);
    }

    // Sin fila de la empresa: la falla con su número, antes de tomar el índice.
    void sinEmpresa() {
        D::insertar(D::Empleado{D::cuil(1), QStringLiteral("UNO")});
        gConexion.ejecutar(QStringLiteral("DELETE FROM EMPRESAS"));
        const qint64 antes = indiceGuardado();
        const Preparacion p = preparar(InformeDDJJ);
        QCOMPARE(int(p.resultado), int(Preparacion::Resultado::Error));
        QVERIFY2(p.mensaje.startsWith(QStringLiteral("3021 ")), qPrintable(p.mensaje));
        QVERIFY(p.mensaje.contains(D::Cuit));
        QCOMPARE(indiceGuardado(), antes);
    }

    // Una falla a mitad de la escritura (las sucursales, después de los empleados) deshace todo,
    // libera el índice y devuelve el número y la descripción de la base; las filas de otro
    // informe quedan. El índice no vuelve atrás.
    void fallaAlEscribir() {
        D::insertar(D::Empleado{D::cuil(1), QStringLiteral("UNO")});
        D::sucursal(QStringLiteral("001"), QStringLiteral("Mitre"), 1, QStringLiteral("2000"),
                    QStringLiteral("Rosario"), QStringLiteral(""));
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO RPTEMPLEADOS (Indice, Tipo, AyN) VALUES (-5, 0, 'OTRO')"));
        gConexion.ejecutar(
            QStringLiteral("CREATE TRIGGER sin_sucursales BEFORE INSERT ON RPTEMPLEADOS WHEN NEW.Tipo = 1 "
                           "BEGIN SELECT RAISE(ABORT, 'no se admiten sucursales'); END"));
        const qint64 antes = indiceGuardado();
        const Preparacion p = preparar(InformeDDJJ);
        QCOMPARE(int(p.resultado), int(Preparacion::Resultado::Error));
        QVERIFY2(p.mensaje.startsWith(QStringLiteral("19 ")) &&
                     p.mensaje.contains(u"no se admiten sucursales"),
                 qPrintable(p.mensaje));
        QCOMPARE(int(p.estilo), int(EstiloMsg::Normal));
        QCOMPARE(indiceGuardado(), antes + 1);
        QCOMPARE(filasDe(qint32(antes + 1)), 0);
        QCOMPARE(filas(-5, QStringLiteral("AyN")), QStringList{"OTRO"});
        QVERIFY(!gConexion.enTransaccion());

        // la base quedó usable: sin el disparador, el informe siguiente se escribe
        gConexion.ejecutar(QStringLiteral("DROP TRIGGER sin_sucursales"));
        const Preparacion q = preparar(InformeDDJJ);
        QVERIFY(q.listo());
        QCOMPARE(q.indice, antes + 2);
        QCOMPARE(filasDe(q.indice), 2);
    }
};

QTEST_GUILESS_MAIN(PruebaRegistroInformesDDJJ)
#include "PruebaRegistroInformesDDJJ.moc"
