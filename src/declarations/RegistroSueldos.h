#pragma once
// Sentencias y reglas de la actualización de sueldos de una declaración: la nómina para la grilla
// (Sueldo y Acuerdo de cada empleado) y la actualización, en una transacción, de los empleados
// cuyos importes cambiaron, con sus tres aportes recalculados por la regla de la actualización
// (ReglasAportes::AportesSueldos). Importes exactos: lo tecleado se guarda tal cual.

#include "common/Moneda.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace RegistroSueldos {

// Un empleado de la grilla: sueldo es el Imponible guardado; acuerdo, Acuerdo + Acuerdo2;
// categoria, el nombre de su categoría ("" si el código no está en Categorias).
struct Empleado {
    QString cuil, ayn, categoria;
    Moneda sueldo, acuerdo;
};

// La nómina de la declaración por CUIL, leída con un cursor hacia adelante.
QVector<Empleado> Leer(const QString& cuit, const QDate& periodo, int secuencia);

// Una fila de la grilla al grabar: el CUIL y los dos importes como los muestra la grilla
// ("1234,50"; también se aceptan "." entre miles).
struct Fila {
    QString cuil, sueldo, acuerdo;
};

// Mayor importe que admiten el Sueldo y el Acuerdo de la grilla: 9.999.999,99.
inline constexpr Moneda MaximoImporte = Moneda::desdeCentavos(999999999);

// Recorre las filas en orden y, para cada empleado cuyo Imponible guardado (a centavos) difiere
// del sueldo de la fila o cuyo Acuerdo + Acuerdo2 guardado difiere del acuerdo de la fila,
// graba Imponible = sueldo, Acuerdo = acuerdo, Acuerdo2 = 0 y los tres aportes calculados con
// sus horas (QHoras) y su afiliación guardadas; Sueldo queda como estaba. Todo en una
// transacción; devuelve la cantidad de empleados actualizados. Si una fila no sirve (importe
// vacío, que no es un número o fuera de 0 a 9.999.999,99; el CUIL ya no está en la declaración;
// el empleado sin horas) o falla la base, lanza ErrorSistema con la transacción deshecha: no se
// grabó nada.
int Actualizar(const QString& cuit, const QDate& periodo, int secuencia, const QVector<Fila>& filas);

// Mensaje del resultado: "Se ha realizado 1 Actualización.", "Se han realizado 3
// Actualizaciones."; con 0, el aviso de que no se actualizó ningún registro.
QString MensajeResultado(int actualizados);

} // namespace RegistroSueldos
