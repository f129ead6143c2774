#pragma once
// Controles compartidos: fechas, números, CUIT y CUIL.

#include <QString>
#include <cstdint>

namespace Validaciones {

// Fecha de un campo con máscara "##/##/####" (leído con los "_" de la máscara). Si se
// escribieron sólo seis dígitos, completa el siglo en el texto ("01/02/08" -> "01/02/2008";
// años menores que 30 son del 2000). Muestra "La Fecha ingresada es incorrecta" cuando no es
// una fecha del calendario.
bool ValidarFecha(QString& textoCampo);

// Verdadero cuando el texto es un número escrito con coma decimal dentro del rango de los
// importes; si no, muestra "Verifique el Número ingresado.  El mismo es incorrecta".
bool ValidarNumero(const QString& texto);

// Los 11 dígitos de un CUIT o CUIL como número: verdadero cuando el dígito verificador es correcto.
bool ValidarCuit(double numero);

// Dígito verificador de los 10 primeros dígitos (11 cuando ninguno sirve).
std::uint8_t DigitoVerificador(double numero);

// Los dígitos de un CUIT o CUIL con máscara ("20-12345678-6", "__-________-_") como número:
// los lugares de dígitos sin los "_". 0 cuando no hay ninguno.
double NumeroDeCuit(const QString& textoMascara);

// CUIT o CUIL completo y con dígito verificador correcto.
bool CuitValido(const QString& textoMascara);

} // namespace Validaciones
