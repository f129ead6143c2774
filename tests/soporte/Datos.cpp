/*
 * Builds companies, declarations and employees in memory and writes them to gConexion when
 * grabar() is called. The chained methods add rows or fill in fields and return the same object,
 * so a test can describe its data in one expression before the write. A company goes through
 * RegistroEmpresas::Grabar, while declarations and employees are inserted with direct SQL. A write
 * that fails becomes a test failure, and FilasDe turns query results into text so that a test can
 * compare them.
 */
#include "Datos.h"

#include "common/Formatos.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QTest>

namespace {

void fallar(const QString& que, const ErrorSistema& e) {
    // The file and line reported are those of this helper, not of the test, so the text has to say
    // what was being written. Recording the failure does not undo the writes made before it.
    QTest::qFail(qPrintable(que + QStringLiteral(": ") + e.texto()), __FILE__, __LINE__);
}

} // namespace

EmpresaDePrueba::EmpresaDePrueba(const QString& cuit, const QString& razon) {
    empresa.cuit = cuit;
    empresa.razon = razon;
    empresa.calle = QStringLiteral("Mitre");
    empresa.numero = QStringLiteral("10");
    empresa.codPos = QStringLiteral("2000");
    empresa.localidad = QStringLiteral("Rosario");
    empresa.provincia = 13;
    empresa.rubro = QStringLiteral("5");
}

EmpresaDePrueba& EmpresaDePrueba::conSucursal(const QString& sucursal, const QString& domicilio,
                                              const QString& numero, const QString& localidad,
                                              const QString& codPos, const QString& telefono) {
    sucursales.append({QString(), sucursal, domicilio, numero, localidad, codPos, telefono});
    return *this;
}

EmpresaDePrueba& EmpresaDePrueba::conResponsable(const QString& ayn, const QString& tipo,
                                                 const QString& documento, const QString& domicilio,
                                                 const QString& localidad) {
    responsables.append({ayn, tipo, documento, domicilio, localidad});
    return *this;
}

QVector<qint64> EmpresaDePrueba::grabar() const {
    const auto g = RegistroEmpresas::Grabar(empresa, true, !sucursales.isEmpty(), sucursales,
                                            !responsables.isEmpty(), responsables);
    if (!g.grabado())
        QTest::qFail(qPrintable(QStringLiteral("No se grabó la empresa: ") + g.mensaje), __FILE__, __LINE__);
    return g.idsNuevos;
}

void DeclaracionDePrueba::grabar() const {
    try {
        // Fecha is set one month after the period: a period of 2008-05-01 is stored with
        // 2008-06-01.
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, ?, ?)"),
            {cuit, Formatos::fechaBD(periodo), secuencia, Formatos::fechaBD(periodo.addMonths(1))});
    } catch (const ErrorSistema& e) {
        fallar(QStringLiteral("No se grabó la declaración"), e);
    }
}

EmpleadoDePrueba& EmpleadoDePrueba::conFamiliar(int familiar, const QString& nombre, int tipoDoc,
                                                qint64 nroDoc, int sexo, const QDate& nacio) {
    familiares.append({familiar, nombre, tipoDoc, nroDoc, sexo, nacio});
    return *this;
}

EmpleadoDePrueba& EmpleadoDePrueba::conDatosCompletos() {
    tipoDoc = 1;
    // Works on a copy so that cuil keeps its dashes. For 20-12345678-6 the copy becomes
    // 20123456786, and the eight characters from position 2 give 12345678. The number is taken at
    // this moment, so a cuil assigned afterwards does not reach nroDoc.
    nroDoc = QString(cuil).remove(u'-').mid(2, 8).toLongLong();
    sexo = 1;
    nacio = QDate(1980, 6, 15);
    estCivil = 2;
    categoria = 1;
    ingreso = QDate(2005, 3, 1);
    return *this;
}

void EmpleadoDePrueba::grabar() const {
    try {
        // A default QDate is invalid and goes in as null, so a missing date is not confused with a
        // real one.
        const auto fecha = [](const QDate& d) { return d.isValid() ? QVariant(Formatos::fechaBD(d)) : QVariant(); };
        gConexion.ejecutar(
            QStringLiteral(
                "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, Sucursal, Sueldo, "
                "QHoras, ART100, ART101A, ART101B, Afiliado, Familiares, Imponible, Acuerdo, Acuerdo2, "
                "TipoDoc, NroDoc, Sexo, Nacio, EstCivil, Categoria, Ingreso) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {declaracion.cuit, Formatos::fechaBD(declaracion.periodo), declaracion.secuencia, cuil, ayn,
             sucursal, qlonglong(sueldo.crudo()), qhoras, qlonglong(art100.crudo()),
             qlonglong(art101a.crudo()), qlonglong(art101b.crudo()),
             afiliado.value_or(art101a.crudo() != 0) ? 1 : 0, static_cast<int>(familiares.size()),
             imponible.aVariant(), acuerdo.aVariant(), acuerdo2.aVariant(), tipoDoc, nroDoc,
             sexo ? QVariant(*sexo) : QVariant(), fecha(nacio), estCivil, categoria, fecha(ingreso)});
        // The Familiares column above was counted from this same list, so the number and the rows
        // agree. Relatives are tied to the CUIL alone, not to a declaration.
        for (const Familiar& f : familiares)
            gConexion.ejecutar(
                QStringLiteral("INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, "
                               "Sexo, Nacio) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {cuil, f.familiar, f.ayn, f.tipoDoc, f.nroDoc, f.sexo,
                 f.nacio.isValid() ? QVariant(Formatos::fechaBD(f.nacio)) : QVariant()});
    } catch (const ErrorSistema& e) {
        fallar(QStringLiteral("No se grabó el empleado"), e);
    }
}

QStringList FilasDe(const char* sql) {
    QStringList f;
    // The SQL is read as Latin-1, so it should be plain ASCII. A null gets its own mark to tell it
    // from empty text: a row of 5, empty text and null gives 5||<nulo>.
    for (const auto& fila : gConexion.consultar(QString::fromLatin1(sql)).filas()) {
        QStringList c;
        for (const QVariant& v : fila) c << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
        f << c.join(u'|');
    }
    return f;
}
