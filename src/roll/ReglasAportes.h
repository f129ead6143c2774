#pragma once
// Reglas de los tres aportes de un empleado: Art. 100 (Aporte Sindical 2 %, columna ART100),
// Art. 101 A (Turismo y Recreación 1 %, ART101A) y Art. 101 B (Seguro de Sepelio 1 %, ART101B).
// Hay tres reglas distintas: la de la ventana de la nómina, la de la actualización de sueldos y
// la de la importación (una por formato); ninguna reemplaza a otra.
//
// Todo es exacto: los factores de horas se redondean a centésimos con las mitades al par, y cada
// aporte se redondea a centavos (mitades al centavo par) desde el producto exacto, una sola vez.
// Las funciones no leen controles ni la base: las ventanas y la importación leen sus valores, las
// llaman y muestran o graban lo que devuelven.

#include "common/Moneda.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace ReglasAportes {

// Los tres aportes, ya redondeados a centavos.
struct Aportes {
    Moneda art100;  // Art. 100, para todo empleado
    Moneda art101A; // Art. 101 A, sólo afiliados
    Moneda art101B; // Art. 101 B, sólo afiliados (siempre igual al 101 A)
    bool operator==(const Aportes&) const = default;
};

// ---- Ventana de la nómina ----

// Horas mensuales escritas en el campo de horas: el número entero de sus dígitos (se admiten
// blancos alrededor). Sin valor si el texto está vacío, no es un número entero (letras, "150,5")
// o tiene más de nueve cifras. El 0 sí es un valor (la grabación lo rechaza por su rango).
std::optional<int> HorasDelCampo(const QString& texto);

// Factor de horas de la nómina en centésimos: 200 / horas redondeado a dos decimales con las
// mitades al par (150 -> 133, 128 -> 156, 129 -> 155, 250 -> 80). Horas mayores que 0.
std::int64_t FactorNomina(int horas);

struct Nomina {
    QString horas; // texto de horas con que se calculó: "200" si llegó vacío (la ventana lo muestra)
    // Haberes + Acuerdo, exacto: la "Remuneración Total" que se muestra y el Sueldo que se graba.
    // Sin valor sólo si la suma sale del rango de la moneda.
    std::optional<Moneda> remTotal;
    // Sin valor cuando no hay factor (horas 0 o que no son un número) o un aporte sale del rango
    // de la moneda: la ventana vacía los tres campos de aportes y la grabación rechaza las horas.
    std::optional<Aportes> aportes;
};

// Regla de la ventana de la nómina. haberes y acuerdo: "Total de Haberes" y "Acuerdo Colectivo
// Vigente" (un campo vacío vale 0); textoHoras: el texto del campo de horas; afiliado: la marca
// de afiliación.
//  - Art. 100: 2 % de la remuneración total si las horas son 128 o menos; si son más, 2 % de la
//    remuneración por el factor.
//  - Art. 101 A y B: para un afiliado, 1 % de la remuneración por el factor, cualesquiera sean las
//    horas; 0 para quien no lo es.
Nomina AportesNomina(Moneda haberes, Moneda acuerdo, const QString& textoHoras, bool afiliado);

// ---- Actualización de sueldos ----

// Factor de horas de la actualización en centésimos: horas / 200 redondeado a dos decimales con
// las mitades al par (200 -> 100, 150 -> 75, 100 -> 50, 129 -> 64, 131 -> 66).
std::int64_t FactorSueldos(int horas);

struct Sueldos {
    Moneda base; // sueldo + acuerdo
    Aportes aportes;
};

// Regla de la actualización de sueldos, sobre el Sueldo (Imponible) y el Acuerdo de la grilla
// y las horas (QHoras) y la afiliación guardadas del empleado:
//  - Art. 100: 2 % de la base por el factor si las horas son más de 128; si no, 2 % de la base.
//  - Art. 101 A y B: para un afiliado, 1 % de la base por el factor; 0 para quien no lo es.
// Importes dentro de lo que admite la grilla (hasta 9.999.999,99).
Sueldos AportesSueldos(Moneda sueldo, Moneda acuerdo, int horas, bool afiliado);

// ---- Importación de la nómina ----
// Importes dentro de lo que admiten las columnas del archivo (hasta 11 caracteres).

struct Importacion {
    Moneda acuerdo; // el Acuerdo que se graba
    Moneda base;    // imponible + acuerdo
    Aportes aportes;
};

// Formato "AFIP - SIJP": acuerdo = sueldo - imponible, o 0 si es negativo; base = imponible +
// acuerdo; Art. 100 el 2 % de la base; todos son afiliados y cada Art. 101 es el 2 % de la base
// si las horas son 100, si no el 1 %.
Importacion AportesAfip(Moneda sueldo, Moneda imponible, int horas);

// Formato propio: acuerdo = la suma de los dos importes de acuerdo; base = imponible + acuerdo;
// Art. 100 el 2 % de la base para todos; cada Art. 101 es 0 para quien no es afiliado, si no el
// 1 % de la base si las horas son 200 y el 2 % con otras horas.
Importacion AportesPropio(Moneda imponible, Moneda acuerdo1, Moneda acuerdo2, int horas, bool afiliado);

} // namespace ReglasAportes
