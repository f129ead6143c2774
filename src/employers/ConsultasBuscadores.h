#pragma once
// Consultas de los buscadores de empresas, rubros y sucursales. Cada una devuelve las filas
// tal como van a la grilla (columna 1, 2, ...).

#include <QString>
#include <QStringList>
#include <QVector>

namespace ConsultasBuscadores {

// Empresas con CUIT. cuitMascara: el texto del campo con máscara; con la máscara vacía
// ("__-________-_") no filtra, si no pide el CUIT igual. nombre: la razón social contiene
// el texto. Orden por CUIT cuando se filtra por nombre, si no por razón social (en castellano).
// Filas: CUIT, razón social.
QVector<QStringList> Empresas(const QString& cuitMascara, const QString& nombre);

// Rubros con código no vacío. codigo: cota inferior del código, comparado como texto
// ("5" trae 5, 50 y 6, no 10). nombre: la denominación contiene el texto. Orden por código.
// Filas: código, denominación.
QVector<QStringList> Rubros(const QString& codigo, const QString& nombre);

// Sucursales de la empresa, por número de sucursal. Filas: ID, sucursal, domicilio y
// número (sólo el domicilio y un blanco cuando el número es 0), código postal, localidad,
// teléfono.
QVector<QStringList> Sucursales(const QString& cuit);

} // namespace ConsultasBuscadores
