#pragma once
// Ayudas de las pruebas de la copia, la actualización de sueldos y la depuración: un empleado de
// la nómina con los importes que éstas leen (Imponible, Acuerdo, Acuerdo2), grabado con
// EmpleadoDePrueba y completado en su fila, y una foto de las filas de una declaración.

#include "Datos.h"

#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"

#include <QStringList>
#include <QTest>

// Un empleado de la declaración con su CUIL y su nombre; el resto, lo de EmpleadoDePrueba.
inline EmpleadoDePrueba empleado(const DeclaracionDePrueba& d, const QString& cuil, const QString& ayn) {
    EmpleadoDePrueba e;
    e.declaracion = d;
    e.cuil = cuil;
    e.ayn = ayn;
    return e;
}

// Graba el empleado y completa su fila con el Imponible, los acuerdos, la afiliación y la categoría.
inline void grabarEmpleado(const EmpleadoDePrueba& e, Moneda imponible, Moneda acuerdo = {}, Moneda acuerdo2 = {},
                           bool afiliado = true, int categoria = 0) {
    e.grabar();
    gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Imponible = ?, Acuerdo = ?, Acuerdo2 = ?, "
                                      "Afiliado = ?, Categoria = ? "
                                      "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?"),
                       {imponible.aVariant(), acuerdo.aVariant(), acuerdo2.aVariant(), afiliado ? 1 : 0, categoria, e.declaracion.cuit, e.declaracion.periodo, e.declaracion.secuencia, e.cuil});
}

inline Moneda pesos(qint64 p) { return Moneda::desdePesos(p); }
inline Moneda centavos(qint64 c) { return Moneda::desdeCentavos(c); }

// Las filas de la nómina de la declaración por CUIL, cada una con las columnas pedidas unidas por "|".
inline QStringList filasDe(const DeclaracionDePrueba& d, const QString& columnas = QStringLiteral("*")) {
    QStringList f;
    Registros r = gConexion.consultar(QStringLiteral("SELECT ") + columnas +
                                          QStringLiteral(" FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND "
                                                         "Secuencia = ? ORDER BY Cuil"),
                                      {d.cuit, d.periodo, d.secuencia});
    for (const auto& fila : r.filas()) {
        QStringList c;
        for (const QVariant& v : fila) c << (v.isNull() ? QStringLiteral("<nulo>") : v.toString());
        f << c.join(u'|');
    }
    return f;
}

inline int contar(const QString& sql, const QVariantList& p = {}) { return gConexion.valor(sql, p).toInt(); }
