#pragma once
// Errores de la base o de los archivos en las ventanas.

#include <functional>

// Corre la acción; si lanza ErrorSistema, muestra su número y su descripción en un cuadro sin
// estilo ("número descripción") y devuelve falso. Lo que la acción escribió antes de fallar queda
// como la acción lo dejó (las transacciones del núcleo ya se deshicieron).
//   if (!Intentar([&] { filas = ConsultasBuscadores::Rubros(codigo, nombre); })) return;
bool Intentar(const std::function<void()>& accion);
