/*
 * Runs the shared date check on a field's text and writes back only changed text.
 */
#include "platform/ValidarFechaCampo.h"

#include "common/Validaciones.h"
#include "platform/MaskEdBox.h"

bool ValidarFecha(MaskEdBox& campo) {
    QString texto = campo.texto();
    const bool valida = Validaciones::ValidarFecha(texto);
    if (texto != campo.texto()) campo.setTexto(texto);
    return valida;
}
