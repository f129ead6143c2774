#pragma once
// Manejo común de las grillas editables de las ventanas: filas que se agregan y se borran con el
// teclado, y la fila actual pintada de amarillo. Las ventanas los llaman desde sus manejadores
// (vsSucursales_KeyDown, vsSucursales_LeaveCell, ...).

class Grilla;

namespace FilasGrilla {

// Qué hace Suprimir con la marca de cambios de la grilla.
enum class AlBorrar { MarcaCambio, SinMarca };

// Tecla de la grilla (su KeyDown):
// - Abajo (40) o Insertar (45) en la última fila, con la columna clave de esa fila llena: agrega
//   una fila vacía al final (la tecla sigue su efecto: Abajo entra en ella). Sin clave, nada.
//   Agregar una fila no marca cambios.
// - Suprimir (46) con una fila actual: la borra (las de abajo suben); si no queda ninguna, deja
//   una fila vacía; con AlBorrar::MarcaCambio marca la grilla como cambiada.
void Tecla(Grilla* grilla, int KeyCode, int columnaClave, AlBorrar alBorrar = AlBorrar::MarcaCambio);

// Fila actual (su LeaveCell): la fila que se deja en blanco y la que se entra en amarillo. Al
// salir de la grilla (NewRow -1) no pinta nada: la última fila actual queda amarilla.
void PintarActual(Grilla* grilla, int Row, int NewRow);

} // namespace FilasGrilla
