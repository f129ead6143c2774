/*
 * Checks typed dates, numbers and CUITs. The date and number checks show their own message on
 * failure, while the CUIT checks only return false.
 */
#include "common/Validaciones.h"

#include "common/Formatos.h"
#include "common/Moneda.h"
#include "common/MsgBox.h"

#include <cmath>

namespace Validaciones {

bool ValidarFecha(QString& texto) {
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    if (digitos.size() == 6 && texto.size() >= 8) {
        // "01/02/08__" keeps "01/02/" and gains 2008. The caller's text stays changed even if the
        // date is then rejected.
        texto = texto.left(6) + QString::number(Formatos::anioCompleto(digitos.mid(4, 2).toInt()));
    }
    if (!Formatos::leerFecha(texto).isValid()) {
        MsgBox(QStringLiteral("La Fecha ingresada es incorrecta"), EstiloMsg::Critico);
        return false;
    }
    return true;
}

bool ValidarNumero(const QString& texto) {
    if (Moneda::desdeTexto(texto)) return true;
    MsgBox(QStringLiteral("Verifique el Número ingresado.  El mismo es incorrecta"));
    return false;
}

// For 2012345678 the weighted sum is 148, 148 % 11 is 5, and the digit is 6. A remainder of 1
// would need 10, so 11 is returned, which matches no single digit.
std::uint8_t DigitoVerificador(double numero) {
    static const int pesos[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    const QString d = QString::number(numero, 'f', 0).rightJustified(10, u'0');
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += (d[i].unicode() - u'0') * pesos[i];
    const int r = suma % 11;
    if (r == 0) return 0;
    if (r == 1) return 11;
    return static_cast<std::uint8_t>(11 - r);
}

bool ValidarCuit(double numero) {
    // The negated comparison also rejects NaN.
    if (!(numero >= 0) || std::floor(numero) != numero) return false;
    const QString s = QString::number(numero, 'f', 0);
    if (s.size() != 11) return false;
    return DigitoVerificador(s.left(10).toDouble()) == s[10].unicode() - u'0';
}

double NumeroDeCuit(const QString& t) {
    QString digitos;
    // lugares de dígitos de "##-########-#": 1-2, 4-11 y 13
    const QString lugares = t.mid(0, 2) + t.mid(3, 8) + t.mid(12, 1);
    for (const QChar c : lugares)
        if (c.isDigit()) digitos += c;
    // Blanks close up, so an incomplete CUIT gives a shorter number that fails the eleven-digit
    // check.
    return digitos.isEmpty() ? 0.0 : digitos.toDouble();
}

bool CuitValido(const QString& t) {
    return t.size() == 13 && t[2] == u'-' && t[11] == u'-' && ValidarCuit(NumeroDeCuit(t));
}

} // namespace Validaciones
