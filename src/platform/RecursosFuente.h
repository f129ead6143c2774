#pragma once
// Recursos de fuentes del programa (sobre QFontDatabase): si una familia está instalada,
// agregar una fuente desde su archivo y quitarla otra vez. Lo agregado vale para este programa
// mientras corre; la fuente del sistema no se toca.
//
// La fuente de barras del programa es "PF Interleaved 2 of 5", en el archivo PF_I2OF5.ttf de la
// carpeta del programa (la arma la compilación). La ventana de boletas la usa así:
//   Form_Load:   if (!IsFont("PF Interleaved 2 of 5"))
//                    mFuenteAgregada = RecursosFuente::agregar(gRutaSistema + "PF_I2OF5.ttf") > 0;
//   Form_Unload: if (mFuenteAgregada) RecursosFuente::quitar(gRutaSistema + "PF_I2OF5.ttf");
//   IsFont(n):   cursor de espera; RecursosFuente::instalada(n); cursor normal.

#include <QString>

namespace RecursosFuente {

// Familia instalada: compara en mayúsculas con cada familia conocida, de la primera a la última.
bool instalada(const QString& familia);
// Agrega las fuentes del archivo; devuelve cuántas familias agregó (0 si no pudo). Agregar el
// mismo archivo otra vez sin quitarlo no agrega nada y devuelve 0.
int agregar(const QString& ruta);
// Quita las fuentes agregadas desde ese archivo; falso si no había ninguna.
bool quitar(const QString& ruta);

} // namespace RecursosFuente
