#pragma once
// Datos de las pruebas de los informes de la declaración: una empresa con su estudio contable,
// sus sucursales, una declaración y los empleados de su nómina, escritos con sentencias sobre
// gConexion (la carpeta de prueba ya abierta).

#include "common/Moneda.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace DatosInformesDDJJ {

inline const QString Cuit = QStringLiteral("30-71234567-1");
inline const QDate Periodo(2008, 5, 1);

struct Empresa {
    QString cuit = Cuit;
    QString razon = QStringLiteral("D'Angelo & Cía. S.R.L.");
    QString calle = QStringLiteral("Av. Pellegrini");
    qint64 numero = 1250;
    QString nroLocal, piso = QStringLiteral("3"), depto = QStringLiteral("B");
    QString codPos = QStringLiteral("2000"), localidad = QStringLiteral("Rosario");
    QString telefono = QStringLiteral("0341-4401234");
    QString rubro = QStringLiteral("5"); // "Supermercados"
    QString email = QStringLiteral("personal@dangelo.com.ar");
    QString estudio = QStringLiteral("Estudio Peña y Asociados");
    QString estDomicilio = QStringLiteral("Córdoba 1452"), estCodPos = QStringLiteral("2000");
    QString estLocalidad = QStringLiteral("Rosario"), estTelefono = QStringLiteral("0341-4255555");
    QString estEmail = QStringLiteral("estudio@pena.com.ar");
};
void insertar(const Empresa& e);

// Devuelve el ID de la sucursal.
qint64 sucursal(const QString& numero, const QString& domicilio, qint64 altura, const QString& codPos,
                const QString& localidad, const QString& telefono, const QString& cuit = Cuit);

void declaracion(const QDate& periodo = Periodo, int secuencia = 0, const QString& cuit = Cuit);

// Un empleado con todos sus datos; las pruebas cambian lo que miran (un QVariant vacío es Null).
struct Empleado {
    Empleado(const QString& c, const QString& nombre) : cuil(c), ayn(nombre) {}
    QString cuil, ayn;
    QVariant tipoDoc = 1, nroDoc = 20123456, sexo = 1;
    QVariant nacio = QDate(1980, 5, 15), estCivil = 1, categoria = 4;
    QVariant ingreso = QDate(2005, 3, 1), egreso;
    qint64 sucursal = 0;
    int horas = 200;
    Moneda imponible = Moneda::desdePesos(1000), acuerdo, acuerdo2;
    Moneda art100 = Moneda::desdePesos(20), art101a = Moneda::desdePesos(10),
           art101b = Moneda::desdePesos(10);
};
void insertar(const Empleado& e, const QDate& periodo = Periodo, int secuencia = 0,
              const QString& cuit = Cuit);

// CUIL de prueba número n ("20-10000007-3"); sólo la forma, sin dígito verificador real.
QString cuil(int n);

} // namespace DatosInformesDDJJ
