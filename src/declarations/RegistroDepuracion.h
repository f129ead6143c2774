#pragma once
// Sentencias de la depuración de declaraciones: los empleadores para elegir, los períodos
// declarados de uno y el borrado, en una transacción, de todas sus declaraciones hasta un
// período (incluido) con sus nóminas. Todo sobre gConexion, con parámetros enlazados.

#include <QDate>
#include <QString>
#include <QVector>

namespace RegistroDepuracion {

// Un empleador de la lista: cada elemento lleva su CUIT (dos empleadores pueden llamarse igual).
struct Empresa {
    QString cuit, razon;
};

// Todos los empleadores, por razón social en castellano (y por CUIT entre los del mismo nombre).
QVector<Empresa> Empresas();

// Los períodos distintos de las declaraciones del CUIT, del más nuevo al más viejo.
QVector<QDate> Periodos(const QString& cuit);

// Borra, en una transacción, las nóminas (DDJJ_EMPLEADOS) y las declaraciones (DDJJ) del CUIT
// cuyo período es `hasta` o anterior, con todas sus secuencias. Pagos y familiares no se tocan.
// Devuelve la cantidad de declaraciones borradas. Si algo falla lanza ErrorSistema con la
// transacción ya deshecha: no se borró nada.
int Depurar(const QString& cuit, const QDate& hasta);

} // namespace RegistroDepuracion
