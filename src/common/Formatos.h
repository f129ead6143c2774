#pragma once
// Formatos argentinos de números y fechas, fijos cualquiera sea la configuración regional de
// la máquina: coma decimal, "." entre miles, "DD/MM/YYYY".

#include "common/Moneda.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace Formatos {

QString pesos(Moneda m);           // "$ #,##0.00"  -> "$ 1.234,56", "-$ 1.234,56"
QString miles(Moneda m);           // "#,##0.00"    -> "1.234,56"
QString decimal(Moneda m);         // "0.00"        -> "1234,56"
QString entero(qint64 n);          // "#,##0"       -> "20.000"

QString fecha(const QDate& d);      // "DD/MM/YYYY"; vacío para una fecha nula
QString fechaCorta(const QDate& d); // "DD/MM/YY"
QString periodo(const QDate& d);    // "YYYY/MM"
QString hora(const QTime& t);       // "HH:MM"

// Fecha "DD/MM/YYYY" estricta; nula si el texto no es una fecha del calendario.
QDate leerFecha(const QString& texto);
// Fecha tecleada: día y mes de una o dos cifras, año de cuatro o de dos ("15/3/10"); nula si no
// es una fecha del calendario.
QDate leerFechaTecleada(const QString& texto);
// Año de dos cifras del sistema: menor que 30 es del 2000 (10 es 2010), si no del 1900.
int anioCompleto(int dosCifras);

// Fecha y hora como se guardan en la base: "2008-05-01" y "17:42".
QString fechaBD(const QDate& d);
QString horaBD(const QTime& t);
QDate fechaDeBD(const QVariant& v);
QTime horaDeBD(const QVariant& v);

} // namespace Formatos
