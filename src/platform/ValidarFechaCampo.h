#pragma once
// Control de un campo de fecha con máscara "##/##/####".

class MaskEdBox;

// Lee el texto del campo (con "_"), lo controla con ValidarFecha del núcleo y deja en el campo
// el texto tal como quedó (seis dígitos "01/02/08__" pasan a "01/02/2008"). Muestra el mensaje
// del control cuando la fecha no sirve. Verdadero cuando el campo tiene una fecha válida.
bool ValidarFecha(MaskEdBox& campo);
