// Los índices parciales de las cuentas del resumen: la base nueva los trae y el arranque los
// agrega, iguales, a una base que no los tiene.

#include "Entorno.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QStringList Indices{"DDJJ_EMPLEADOS_INCOMPLETOS", "DDJJ_EMPLEADOS_JORNADA"};

// La definición de cada índice, sin "IF NOT EXISTS" ni diferencias de espacios.
QStringList definiciones(Conexion& c) {
    QStringList v;
    for (const QString& nombre : Indices) {
        QString sql =
            c.valor("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {nombre}).toString();
        sql.replace(QStringLiteral("IF NOT EXISTS "), QString());
        v << sql.simplified();
    }
    return v;
}

} // namespace

class PruebaIndicesResumen : public QObject {
    Q_OBJECT
private slots:
    void elArranqueLosAgregaIgualesALosDeLaBaseNueva() {
        CarpetaPrueba nueva;
        Conexion k;
        k.abrir(nueva.rutaBase());
        const QStringList esperadas = definiciones(k);
        k.cerrar();
        for (const QString& d : esperadas)
            QVERIFY2(d.contains(QStringLiteral(" WHERE ")), qPrintable(d));

        CarpetaPrueba anterior;
        anterior.preparar({"DROP INDEX DDJJ_EMPLEADOS_INCOMPLETOS", "DROP INDEX DDJJ_EMPLEADOS_JORNADA"});
        MensajesDePrueba mensajes;
        QVERIFY(Rutinas::IniciarSistema(anterior.ruta()));
        QCOMPARE(definiciones(gConexion), esperadas);
        Rutinas::CerrarConexion();
    }
};

QTEST_GUILESS_MAIN(PruebaIndicesResumen)
#include "PruebaIndicesResumen.moc"
