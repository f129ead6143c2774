#pragma once
// Importación de la nómina de una declaración desde un archivo de texto de columnas fijas:
// el formato "AFIP - SIJP" (una línea por empleado) o el formato propio (líneas de empleados y
// de familiares). Agrega a DDJJ_EMPLEADOS los empleados que la declaración todavía no tiene,
// con sus aportes calculados por las reglas de la importación, y (formato propio) los
// familiares que EMPLEADOS_FAMILIARES todavía no tiene.
//
// El archivo se lee en la página de códigos Windows-1252; las líneas terminan en CR LF o en LF
// solo. Las líneas en blanco del final del archivo no cuentan; una línea en blanco seguida de
// otras con datos detiene la importación en ella.
//
// Todo el archivo va en una sola transacción sobre gConexion: se agrega cada línea que
// corresponde o no queda nada. Cualquier falla (el archivo, un campo que no se puede convertir,
// una fecha que no existe, una sentencia que la base rechaza) termina la importación en esa
// línea y la deshace entera, empleados y familiares.
//
// La ventana de declaraciones lee sus controles y lo elegido en el diálogo de importación, pone
// el reloj de arena, llama a Importar, vuelve al puntero normal y muestra `mensaje` con `estilo`;
// si la importación se completó (`completa`), vuelve a cargar el resumen de la declaración.

#include "common/MsgBox.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace ImportacionNomina {

// Formatos del archivo, como los guarda gFormatoImportacion.
inline constexpr std::uint8_t FormatoAfip = 0;   // "AFIP - SIJP"
inline constexpr std::uint8_t FormatoPropio = 1; // "T.A.V.R.O."

// Números propios de las fallas de conversión: un campo que no es lo que debe ser (13) y un
// número fuera del rango de su columna (6). Las del archivo llevan los de ErrorSistema (53 no
// encontrado, 70 permiso denegado, 75 otro error de acceso) y las de la base, su código.
inline constexpr int ErrorConversion = 13;
inline constexpr int ErrorDesborde = 6;

struct Resultado {
    bool completa = false; // se confirmó la transacción: hay que volver a mostrar el resumen
    qint32 titulares = 0;  // empleados agregados
    qint32 familiares = 0; // familiares agregados (formato propio)
    // El cuadro que muestra la ventana: el aviso final (exclamación) o la falla (normal), ésta
    // como "número - descripción".
    QString mensaje;
    EstiloMsg estilo = EstiloMsg::Exclamacion;
    // La falla, por separado: número, descripción y línea del archivo (0 si no fue en una línea).
    int numeroError = 0;
    QString descripcionError;
    int lineaError = 0;
};

// Importa el archivo en la declaración (cuit "##-########-#", período en el día 1 del mes,
// secuencia). formato: FormatoAfip, o cualquier otro valor para el formato propio. No lanza por
// las fallas de la importación: las devuelve en el resultado, con la base como estaba.
Resultado Importar(const QString& cuit, const QDate& periodo, std::uint8_t secuencia, const QString& archivo,
                   std::uint8_t formato);

// El aviso final de una importación completa, según el formato y las cantidades agregadas.
QString MensajeFinal(std::uint8_t formato, qint32 titulares, qint32 familiares);

} // namespace ImportacionNomina
