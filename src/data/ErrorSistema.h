#pragma once
// Error con número y descripción, como lo muestran las ventanas ("número descripción").
// El número viene de la capa que falla: el código de resultado de la base, el error del
// sistema de archivos o uno propio de conversión.

#include <QString>
#include <stdexcept>

class ErrorSistema : public std::runtime_error {
public:
    ErrorSistema(int numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), m_numero(numero), m_descripcion(descripcion) {}

    int numero() const { return m_numero; }
    const QString& descripcion() const { return m_descripcion; }
    // "número descripción", como lo muestran los mensajes de error.
    QString texto() const { return QString::number(m_numero) + u' ' + m_descripcion; }

    // Números propios (fuera del rango de los códigos de SQLite).
    static constexpr int ConexionCerrada = 3704;
    static constexpr int Conversion = 13;
    static constexpr int Desbordamiento = 6;      // un importe o contador fuera de su rango
    static constexpr int Archivo = 75;
    static constexpr int PermisoDenegado = 70;    // el sistema de archivos no deja leer o escribir
    static constexpr int ArchivoNoEncontrado = 53;
    static constexpr int SoloLectura = 3027;      // la base abre, pero no se podría guardar nada
    static constexpr int BaseEnUso = 3045;        // otra copia del programa tiene la base
    static constexpr int BaseAjena = 3343;        // el archivo no es una base de este sistema

private:
    int m_numero;
    QString m_descripcion;
};
