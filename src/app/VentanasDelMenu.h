#pragma once
// Anota en la ventana principal las ventanas que abre su menú.

void RegistrarVentanasDelMenu();
