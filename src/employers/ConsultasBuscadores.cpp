/*
 * Builds and runs the SELECTs behind the lookup forms and turns each record into a list of strings
 * in grid column order. Optional filters add both a condition and a bound parameter, so typed text
 * does not become part of the SQL. Empty results come back as an empty vector.
 */
#include "employers/ConsultasBuscadores.h"

#include "common/Mascaras.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"

namespace ConsultasBuscadores {

QVector<QStringList> Empresas(const QString& cuitMascara, const QString& nombre) {
    // The fixed WHERE lets each filter simply append its own AND.
    QString sql = QStringLiteral("SELECT Cuit, Razon FROM EMPRESAS WHERE Cuit IS NOT NULL");
    QVariantList parametros;
    if (cuitMascara != Mascaras::CuitVacio) {
        sql += QStringLiteral(" AND Cuit = ?");
        // Parameters are bound by position, so each has to be added in the same order as its
        // question mark.
        parametros << cuitMascara;
    }
    if (!nombre.isEmpty()) {
        sql += QStringLiteral(" AND Razon LIKE ?");
        // Typing "sur" binds "%sur%", which finds the text anywhere in the name.
        parametros << QString(u'%' + nombre + u'%');
    }
    sql += nombre.isEmpty() ? QStringLiteral(" ORDER BY Razon COLLATE ESPANOL") : QStringLiteral(" ORDER BY Cuit");
    QVector<QStringList> filas;
    for (Registros r = gConexion.consultar(sql, parametros); !r.fin(); r.siguiente())
        filas.append({r.texto("Cuit"), r.texto("Razon")});
    return filas;
}

QVector<QStringList> Rubros(const QString& codigo, const QString& nombre) {
    // The comparison also drops rows whose code is NULL, since SQL does not count NULL <> '' as
    // true.
    QString sql = QStringLiteral("SELECT * FROM RUBROS WHERE Codigo <> ''");
    QVariantList parametros;
    if (!codigo.isEmpty()) {
        sql += QStringLiteral(" AND Codigo >= ? COLLATE ESPANOL");
        parametros << codigo;
    }
    if (!nombre.isEmpty()) {
        sql += QStringLiteral(" AND Nombre LIKE ?");
        parametros << QString(u'%' + nombre + u'%');
    }
    sql += QStringLiteral(" ORDER BY Codigo COLLATE ESPANOL");
    QVector<QStringList> filas;
    for (Registros r = gConexion.consultar(sql, parametros); !r.fin(); r.siguiente())
        filas.append({r.texto("Codigo"), r.texto("Nombre")});
    return filas;
}

QVector<QStringList> Sucursales(const QString& cuit) {
    QVector<QStringList> filas;
    Registros r = gConexion.consultar(
        QStringLiteral("SELECT * FROM EMPRESAS_SUCURSALES WHERE Cuit = ? ORDER BY Sucursal COLLATE ESPANOL"), {cuit});
    for (; !r.fin(); r.siguiente()) {
        // "Mitre" with number 250 becomes "Mitre 250".
        QString domicilio = r.texto("Domicilio") + u' ';
        if (r.entero("Numero") != 0) domicilio += QString::number(r.entero("Numero"));
        filas.append({QString::number(r.entero("ID")), r.texto("Sucursal"), domicilio, r.texto("CodPos"),
                      r.texto("Localidad"), r.texto("Telefono")});
    }
    return filas;
}

} // namespace ConsultasBuscadores
