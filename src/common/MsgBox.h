#pragma once
// Cuadros de mensaje del sistema. El núcleo sólo conoce esta costura: la interfaz instala el
// manejador que muestra los cuadros de verdad y las pruebas uno que registra y responde.

#include <QString>

enum class EstiloMsg {
    Normal,      // sin icono, botón "Aceptar"
    Critico,     // icono crítico
    Exclamacion, // icono de advertencia
    Informacion, // icono de información
    Pregunta     // pregunta Sí / No, con "No" como botón por omisión
};

enum class Respuesta { Aceptar, Si, No };

class ManejadorMensajes {
public:
    virtual ~ManejadorMensajes() = default;
    virtual Respuesta mostrar(const QString& texto, EstiloMsg estilo, const QString& titulo) = 0;
};

// Muestra un mensaje por el manejador instalado. Sin manejador lo escribe en la salida de
// errores y responde "No" a las preguntas.
Respuesta MsgBox(const QString& texto, EstiloMsg estilo = EstiloMsg::Normal, const QString& titulo = {});

// Atajo para las preguntas Sí / No: verdadero sólo cuando el usuario responde "Sí".
bool Preguntar(const QString& texto, const QString& titulo = {});

// Cuántos mensajes se mostraron desde que empezó el programa. La interfaz lo mira para tragarse
// el clic durante el cual se abrió un mensaje, como hace un cuadro modal de verdad.
unsigned long long MensajesMostrados();

// Instala un manejador (no toma su propiedad) y devuelve el anterior; nullptr vuelve al de omisión.
ManejadorMensajes* InstalarManejadorMensajes(ManejadorMensajes* manejador);
