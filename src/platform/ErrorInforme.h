#pragma once
// Error de una impresión de informe: el código que devuelve ControlInforme::imprimir() y su
// texto en castellano (el último error del control). Los códigos son propios y fijos.

#include <QString>
#include <stdexcept>

class ErrorInforme : public std::runtime_error {
public:
    enum Codigo {
        Ninguno = 0,
        PlantillaNoEncontrada = 20501, // el archivo del modelo falta o no se puede leer
        PlantillaInvalida = 20502,     // el modelo no se puede interpretar
        FormulaDesconocida = 20503,    // el modelo no tiene una fórmula con ese nombre
        FormulaInvalida = 20504,       // el texto no es "Nombre = valor"
        TipoFormula = 20505,           // el valor no es de la clase que el modelo espera
        DatosIlegibles = 20506,        // el archivo de datos falta, no se abre o no se lee
        Salida = 20507,                // la impresora o el PDF no se pudieron escribir
        Barras = 20508,                // el texto del código de barras no es del código
    };

    ErrorInforme(Codigo codigo, const QString& texto)
        : std::runtime_error(texto.toStdString()), m_codigo(codigo), m_texto(texto) {}

    Codigo codigo() const { return m_codigo; }
    const QString& texto() const { return m_texto; }

private:
    Codigo m_codigo;
    QString m_texto;
};
