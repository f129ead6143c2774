/*
 * Inserts test rows through gConexion, one statement per call, with the values bound by position
 * and the columns the tests don't vary written as literals in the SQL. CUIT, period and sequence
 * together tie an employee to a declaration, so declaracion and the Empleado overload of insertar
 * need the same three. The id that sucursal returns has the type of the sucursal field of Empleado
 * and can be stored there.
 */
#include "DatosInformesDDJJ.h"

#include "data/Rutinas.h"

namespace DatosInformesDDJJ {

// Fantasia, Fax, Contacto and Web are written as '' and Provincia as 13, so the 18 bound values
// must follow the order of the remaining columns.
void insertar(const Empresa& e) {
    gConexion.ejecutar(
        QStringLiteral(
            "INSERT INTO EMPRESAS (CUIT, Razon, Fantasia, Calle, Numero, NroLocal, Piso, Depto, CodPos, "
            "Localidad, Provincia, Telefono, Fax, Rubro, Contacto, Web, Email, Estudio, Est_Domicilio, "
            "Est_CodPos, Est_Localidad, Est_Telefono, Est_EMail) "
            "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, 13, ?, '', ?, '', '', ?, ?, ?, ?, ?, ?, ?)"),
        {e.cuit, e.razon, e.calle, e.numero, e.nroLocal, e.piso, e.depto, e.codPos, e.localidad, e.telefono,
         e.rubro, e.email, e.estudio, e.estDomicilio, e.estCodPos, e.estLocalidad, e.estTelefono,
         e.estEmail});
}

qint64 sucursal(const QString& numero, const QString& domicilio, qint64 altura, const QString& codPos,
                const QString& localidad, const QString& telefono, const QString& cuit) {
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO EMPRESAS_SUCURSALES (CUIT, Sucursal, Domicilio, Numero, CodPos, "
                       "Localidad, Telefono, Marca) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
        {cuit, numero, domicilio, altura, codPos, localidad, telefono});
    // Read straight after the insert, since another insert through gConexion would move it to that
    // row.
    return gConexion.ultimoId();
}

void declaracion(const QDate& periodo, int secuencia, const QString& cuit) {
    gConexion.ejecutar(
        QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, ?, ?)"),
        {cuit, periodo, secuencia, QDate(2008, 6, 10)});
}

// Sueldo is not a field of Empleado but a sum: imponible 1000, acuerdo 200 and acuerdo2 50 store
// 1250.
void insertar(const Empleado& e, const QDate& periodo, int secuencia, const QString& cuit) {
    gConexion.ejecutar(
        QStringLiteral(
            "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, "
            "Calle, Numero, Piso, Depto, CodPos, Localidad, Provincia, Telefono, Nacio, EstCivil, "
            "Afiliado, Sueldo, Imponible, Categoria, Ingreso, Egreso, Sucursal, QHoras, ART100, ART101A, "
            "ART101B, Familiares, Acuerdo, Acuerdo2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'MITRE', 10, '', "
            "'', '2000', 'ROSARIO', 13, '', ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
        {cuit,
         periodo,
         secuencia,
         e.cuil,
         e.ayn,
         e.tipoDoc,
         e.nroDoc,
         e.sexo,
         e.nacio,
         e.estCivil,
         QVariant::fromValue(e.imponible + e.acuerdo + e.acuerdo2),
         QVariant::fromValue(e.imponible),
         e.categoria,
         e.ingreso,
         e.egreso,
         e.sucursal,
         e.horas,
         QVariant::fromValue(e.art100),
         QVariant::fromValue(e.art101a),
         QVariant::fromValue(e.art101b),
         QVariant::fromValue(e.acuerdo),
         QVariant::fromValue(e.acuerdo2)});
}

// Adding n to 10000000 keeps the middle part at eight digits for n from 0 to 89999999.
QString cuil(int n) {
    return QStringLiteral("20-%1-3").arg(10000000 + n);
}

} // namespace DatosInformesDDJJ
