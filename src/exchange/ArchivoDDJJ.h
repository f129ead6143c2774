#pragma once
// Archivo de texto de una declaración jurada: registros de columnas fijas que el sistema de la
// organización lee por posición, uno por línea.
//
// Nombre: CUIT, blanco, año, "-", mes "00", blanco, secuencia "00", ".txt":
// "30-12345678-9 2008-05 01.txt". Página de códigos Windows-1252 (un byte por carácter) y CR LF
// después de cada registro, también del último. Registros, en este orden:
//   "0" empleador (607 caracteres), "1" cada responsable (95), "2" cada sucursal (162), y por
//   cada empleado de la declaración su "3" (286) seguido enseguida de un "4" por familiar (64).
// Las filas de cada grupo salen en el orden en que están en su tabla (rowid); los familiares
// son los de EMPLEADOS_FAMILIARES con el CUIL del empleado (de cualquier declaración).
//
// Clases de campo:
//   texto n    el texto en Windows-1252, cortado o completado con blancos hasta n bytes; Null da
//              n blancos. Un carácter sin forma en Windows-1252 se escribe "?" (uno por carácter,
//              después de componer los acentos sueltos); los de control (tabulación, CR, LF...)
//              se escriben como blancos, así un texto pegado no parte ni corre el registro.
//   dígitos    el número con ceros a la izquierda hasta su ancho ("00", "00000", "00000000").
//   importe    redondeado a centavos (mitades al par), siete cifras enteras, coma y dos decimales:
//              "0001234,50". El último campo del "3" es siempre "0000000.00", con punto.
//   fecha      "MMDDYYYY"; Null da "00000000".
//   tal cual   CUIT y CUIL con sus 13 caracteres, un código en su cifra, las horas en tres.
// Null en un campo numérico sin regla propia se escribe como 0 de su clase, salvo el sexo de un
// familiar, que queda en blanco (0 diría "femenino").
//
// Anchos: ningún valor corre las posiciones. Un número más largo que su campo (un sueldo desde
// $ 10.000.000,00, una secuencia desde 100, 100 familiares), un importe negativo, un código de
// más de una cifra, horas que no son tres cifras, un CUIL que no tiene 13 caracteres o una fecha
// guardada que no es una fecha hacen que no se escriba nada: el resultado trae un mensaje que
// nombra a quién (empresa, responsable, sucursal, empleado o familiar) y el campo.
//
// Escritura: a un archivo temporal en la misma carpeta que se renombra al nombre de la
// declaración cuando está completo. Una falla nunca deja un archivo a medias con ese nombre, y
// el archivo anterior del mismo nombre queda hasta que el nuevo está entero.
//
// Lee gConexion con un cursor hacia adelante: la nómina una vez y los familiares de toda la
// declaración en una sola consulta, sin una consulta por empleado.

#include "common/MsgBox.h"

#include <QDate>
#include <QString>

namespace ArchivoDDJJ {

// Números propios de las fallas del archivo (los de la base llegan con su código de SQLite).
inline constexpr int ErrorCarpeta = 76;      // la carpeta de destino no existe
inline constexpr int ErrorPermiso = 70;      // el sistema no deja crear o escribir el archivo
inline constexpr int ErrorDiscoLleno = 61;   // no hay lugar para el archivo
inline constexpr int ErrorArchivo = 75;      // cualquier otra falla de acceso al archivo
inline constexpr int ErrorSinEmpresa = 3021; // no hay una empresa con ese CUIT

struct Resultado {
    bool escrito = false; // el archivo quedó completo con su nombre
    QString nombre;       // nombre sin carpeta (lo que la ventana guarda en mArchivoTxt); vacío
                          // sólo si el CUIT, el año, el mes o la secuencia no sirven para armarlo
    QString ruta;         // carpeta + nombre
    // La falla, para mostrarla tal cual: mensaje, estilo y título. Una falla del archivo o de la
    // base es un cuadro de información titulado "Error de Apertura" con
    // "Error:  <número> - <descripción>"; un valor que no cabe es una exclamación sin título.
    QString mensaje;
    EstiloMsg estilo = EstiloMsg::Informacion;
    QString titulo;
    int numeroError = 0; // 0 cuando un valor no cabe
    QString descripcionError;
};

// El nombre del archivo: "30-12345678-9 2008-05 01.txt". Vacío si el CUIT no es
// "##-########-#", el año no son cuatro cifras o el mes o la secuencia no son números de una o
// dos cifras (el nombre no debe poder ser una ruta).
QString NombreArchivo(const QString& cuit, const QString& anio, const QString& mes, const QString& secuencia);

// Escribe el archivo de la declaración (cuit "##-########-#", año "2008", mes "5" o "05",
// secuencia "0", "12", período en el día 1 del mes) en la carpeta dada (con o sin "/" final).
// Reemplaza un archivo anterior del mismo nombre. No lanza ni muestra nada: la falla vuelve en
// el resultado.
Resultado GenerarArchivoTxt(const QString& cuit, const QString& anio, const QString& mes,
                            const QString& secuencia, const QDate& periodo, const QString& carpeta);

// Si la declaración existe (su fila de DDJJ). Lanza ErrorSistema si la base falla.
bool ExisteDeclaracion(const QString& cuit, const QDate& periodo, int secuencia);

// Texto en Windows-1252 con las reglas de los campos de texto, sin cortar ni completar.
QByteArray EnWindows1252(const QString& texto);

} // namespace ArchivoDDJJ
