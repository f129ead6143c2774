#pragma once
// Sentencias de la copia de una declaración: las declaraciones del empleador que pueden servir
// de origen y el reemplazo de la nómina de la declaración destino por la del origen. Todo sobre
// gConexion, con CUIT, período y secuencia como parámetros enlazados.

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>

namespace RegistroCopia {

// Una declaración del empleador: período (día 1 del mes) y secuencia.
struct Declaracion {
    QDate periodo;
    int secuencia = 0;
    bool operator==(const Declaracion&) const = default;
};

// Las declaraciones del CUIT que tienen empleados, de la más nueva a la más vieja (período y
// secuencia descendentes), sin la declaración destino.
QVector<Declaracion> Origenes(const QString& cuit, const QDate& periodoDestino, int secuenciaDestino);

// Si la declaración tiene al menos un empleado en su nómina.
bool TieneEmpleados(const QString& cuit, const QDate& periodo, int secuencia);

// Reemplaza, en una transacción, la nómina de la declaración destino por una copia de la del
// origen (el mismo CUIT): borra la nómina destino e inserta cada empleado del origen con el
// período y la secuencia del destino, Acuerdo = Acuerdo + Acuerdo2 del origen, Acuerdo2 = 0 y
// Familiares sin escribir (su valor de omisión, 0); el resto de las columnas tal cual (los
// aportes no se recalculan). Los familiares pertenecen al CUIL y no se copian. Devuelve la
// cantidad de empleados copiados. Si algo falla lanza ErrorSistema con la transacción ya
// deshecha: la nómina destino queda como estaba. Con el origen igual al destino no hace nada.
int Copiar(const QString& cuit, const QDate& periodoOrigen, int secuenciaOrigen, const QDate& periodoDestino,
           int secuenciaDestino);

} // namespace RegistroCopia
