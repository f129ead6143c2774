#pragma once
// Barra de menú que se maneja con el teclado, como en el sistema original: F10 o Alt solo la
// eligen con el primer menú marcado (a la vista), las flechas se mueven por ella y abren los
// menús, Enter abre el menú o ejecuta el elemento marcado, y Escape (o Alt otra vez) vuelve al
// control que tenía el foco.

class QMenuBar;

void AccesoPorTeclado(QMenuBar* barra);
