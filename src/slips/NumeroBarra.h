#pragma once
// Número de pago de las boletas (50 dígitos) y su texto para la fuente de código de barras
// "PF Interleaved 2 of 5". El formato es externo: posiciones, anchos, prefijo y dígito
// verificador no cambian.
//
// Cabecera común (posiciones 1 a 24):
//   1-4   "1265"
//   5-12  total a depositar en centavos (8 cifras)
//   13-23 CUIT sin guiones (11 cifras)
//   24    tipo de boleta: 0 aportes, 1 intereses, 2 cuota de acta
// Aportes (25-49): año (2 últimas cifras), mes "00", secuencia "0", Art. 100 (7 cifras),
//   Art. 101 A (7 cifras), empleados "000", afiliados "000". Un aporte mayor que 99.999,99 se
//   escribe dividido por 100 y redondeado a centavos (mitades al par): 123.456,78 -> 0123457.
// Intereses (25-49): año, mes, secuencia, días "00" y 18 ceros.
// Cuota de acta (25-49): acta "000000", cuota "00", cuenta (0 V.E.L.T., 1 Seguro de Sepelio),
//   días "00", importe de la cuota en centavos (8 cifras) y 6 ceros.
// Posición 50: dígito verificador (impares por 3 más pares; 10 menos la última cifra, 10 es 0).
//
// Los importes se redondean a centavos con las mitades al par antes de escribirse.

#include "common/Moneda.h"

#include <QString>

namespace NumeroBarra {

// Los valores de la boleta que entran en el número. Sólo se leen los del tipo de boleta.
struct DatosBoleta {
    int tipo = 0;   // 0 aportes, 1 intereses, 2 cuota de acta
    Moneda total{}; // total a depositar
    QString cuit{}; // texto del CUIT, "##-########-#"
    // aportes e intereses
    int anio = 0; // año del período, de cuatro cifras
    int mes = 0;  // mes del período, 1 a 12
    int secuencia = 0;
    // aportes
    Moneda art100{};
    Moneda art101A{};
    int cantEmpleados = 0;
    int cantAfiliados = 0;
    // intereses y cuota de acta
    int dias = 0;
    // cuota de acta
    int acta = 0;
    int cuota = 0;
    int cuenta = 0; // 0 V.E.L.T., 1 Seguro de Sepelio
    Moneda importeCuota{};
};

// Resultado del armado: el número o el motivo por el que no se armó.
struct Numero {
    QString digitos; // los 50 dígitos; vacío si no se armó
    QString error;   // mensaje para el usuario cuando algún valor no cabe; vacío si se armó
    bool valido() const { return error.isEmpty(); }
};

// Arma el número de pago de 50 dígitos. Nunca arma un número con un bloque más ancho que el
// suyo (correría todas las posiciones siguientes): rehúsa, con un mensaje en castellano que
// nombra el valor y su máximo, cuando
//  - el tipo de boleta no es 0, 1 ni 2;
//  - el total o el importe de la cuota es negativo o llega a $ 1.000.000,00;
//  - el CUIT sin guiones no son 11 cifras;
//  - el año no tiene cuatro cifras, el mes no es de 1 a 12, la secuencia no es de 0 a 9;
//  - un aporte es negativo o, aun dividido por 100, no cabe en 7 cifras (desde 9.999.999,50);
//  - los empleados o los afiliados no son de 0 a 999;
//  - los días no son de 0 a 99, el acta de 0 a 999999, la cuota de 0 a 99, o la cuenta no es 0 ni 1.
// El número no depende del pago grabado: la ventana lo arma antes de grabar, así una boleta
// rehusada no deja pago ni se imprime.
Numero ArmarNumeroBarra(const DatosBoleta& datos);

// Dígito verificador de una cadena de dígitos: pesos 3, 1, 3, 1... desde la derecha; 0 si la
// suma termina en 0, si no 10 menos su última cifra. Para los 49 dígitos del número de pago es
// el mismo que el de las posiciones impares por 3 más las pares.
int DigitoVerificadorBarra(const QString& digitos);

// Texto de la fuente de código de barras: "(" , un carácter por cada par de dígitos (código
// par + 48 si el par es menor que 50, par + 142 si no), el último dígito solo tal cual cuando la
// cantidad es impar, y ")". Se quitan antes los blancos de los extremos; con parPoneDV se agrega
// el dígito verificador. Un texto vacío o de blancos da "()". Vacío si, quitados los blancos,
// queda algo que no es un dígito.
QString StrToI2of5(const QString& tcString, bool parPoneDV);

} // namespace NumeroBarra
