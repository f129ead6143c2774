#pragma once
// Estado compartido del programa y rutinas de arranque y conexión. Las ventanas se pasan el
// empleador, la declaración y lo elegido en los buscadores por estas variables.

#include "data/BloqueoBase.h"
#include "data/Conexion.h"

#include <QDate>
#include <QString>
#include <cstdint>

extern Conexion gConexion;         // la única conexión con la base
extern QString gSql;               // texto de trabajo de las sentencias
extern QString gRutaSistema;       // carpeta del programa, terminada en "/"
extern QString gCuit;              // CUIT del empleador actual ("##-########-#")
extern QString gRazonSocial;       // razón social del empleador actual
extern QDate gPeriodo;             // período de la declaración actual (día 1 del mes)
extern std::uint8_t gSecuencia;    // secuencia de la declaración actual (0 original)
extern QString gCuilBuscado;       // CUIL elegido en el buscador de empleados
extern qint32 gIdSucursal;         // ID de la sucursal elegida en el buscador de sucursales
extern std::uint8_t gTipoBoleta;   // 0 aportes, 1 intereses, 2 cuota de acta
extern QString gSeleccion;         // rubro elegido, o archivo elegido para importar
extern std::uint8_t gFormatoImportacion; // 0 "AFIP - SIJP", 1 formato propio
extern qint32 gCantEmpleados;      // empleados de la declaración actual
extern qint32 gCantAfiliados;      // afiliados de la declaración actual
extern bool gEnviarDDJJ;           // hay que ofrecer el envío de la declaración
// La declaración de la última boleta de aportes generada, puesta junto con gEnviarDDJJ: el envío
// que sigue a la boleta manda ésa, no la que muestre la ventana de declaraciones al volver.
extern QString gEnviarCuit;
extern QDate gEnviarPeriodo;
extern std::uint8_t gEnviarSecuencia;

namespace Rutinas {

// Nombre del archivo de la base en la carpeta del programa.
inline constexpr const char* NombreBase = "DBTavro.mdb";
QString RutaBase(); // gRutaSistema + "DBTavro.mdb"

// Abre gConexion sobre la base de la carpeta del programa y comprueba que sea una base del
// sistema (todas sus tablas) en la que se pueda grabar. Si falla muestra el cuadro crítico
// "Error de conexion" con "Error No. " y el número (con la descripción cuando el número es
// propio: base de sólo lectura, archivo que no es una base del sistema, base tomada por otra
// copia), y deja la conexión cerrada.
void AbrirConexion();
void CerrarConexion();

void ActualizarVersion11();
void ActualizarVersion12();
void ActualizarVersion20();

// Versión guardada en PARAMETROS ("2.0"). Lanza ErrorSistema si no se puede leer.
QString VersionGuardada();

// Bloqueo de esta copia del programa sobre su base (RutaBase()): IniciarSistema lo toma
// compartido y dura hasta el fin del proceso; la recuperación y la compactación lo pasan a
// exclusivo mientras reemplazan el archivo (ver BloqueoBase.h).
BloqueoBase& BloqueoPrograma();

// Pasos de arranque hasta antes de mostrar la ventana principal: carpeta del programa,
// bloqueo y conexión, carpeta "Copias", reconstrucción de una base con la intercalación
// guardada, cadena de actualización y arreglo de los acuerdos nulos. Devuelve falso cuando la
// base no se pudo abrir (ya se mostró el error y no se escribió nada en ella).
bool IniciarSistema(const QString& carpetaPrograma);

// Vuelve el estado compartido a sus valores iniciales (lo usan las pruebas).
void LimpiarEstadoCompartido();

} // namespace Rutinas
