#pragma once
// Texto de una fórmula que el programa pasa a un informe: "Nombre = valor". Un texto va entre
// comillas simples, con cada comilla de adentro duplicada ('D''Angelo'); un número lleva "."
// como punto decimal y signo menos opcional (1234.5, 100, -0.25). Más de cuatro decimales se
// redondean al par; un número sin decimales es entero.

#include "platform/InformeValor.h"

#include <QString>

class InformeFormula {
public:
    // Lee el texto; falso con `error` (en castellano) si no es una fórmula.
    static bool leer(const QString& texto, QString& nombre, InformeValor& valor, QString& error);

    // El texto de un valor como lo escribe el programa: texto entre comillas con las comillas
    // duplicadas, número con punto decimal y sólo los decimales que hacen falta.
    static QString escribir(const QString& nombre, const InformeValor& valor);
};
