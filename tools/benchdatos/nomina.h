#pragma once
// Sección de la nómina de empleados de benchdatos: el buscador de empleados y el paso al
// empleado siguiente o anterior, con sus ventanas de verdad sobre una nómina de 20.000.

#include <QString>

// base: una base con la declaración (cuit, período) de 20.000 empleados con sus familiares.
// Se trabaja sobre una copia.
void medirNomina(const QString& base, const QString& carpeta, const QString& cuit, const QString& periodo,
                 int repeticiones);
