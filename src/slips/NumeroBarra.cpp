/*
 * Composes a slip's payment number from fixed-width blocks and encodes digit strings as characters
 * for an Interleaved 2 of 5 font. ArmarNumeroBarra passes the slip's values, in position order, to
 * an Armado, which collects the digits and keeps the first error. After a failure the remaining
 * value checks do nothing, so the sequence runs straight through and the outcome is read once at
 * the end. The check digit is computed last, over the finished string. StrToI2of5 stands apart
 * from that path and shares with it just the digit test and the check digit function.
 */
#include "slips/NumeroBarra.h"

#include "common/Formatos.h"

namespace {

const QString NoCabe = QStringLiteral("no cabe en el código de barras de la boleta");
const QString NoSePuede = QStringLiteral(" No se puede generar la Boleta.");

// Accepts ASCII 0 to 9 alone, because the arithmetic further down subtracts u'0' from each
// character; digits of other scripts are refused. An empty string passes, so a caller that needs a
// length tests it separately.
bool SonDigitos(const QString& t) {
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Pads on the left but does not cut: Ceros(7, 3) is "007", while Ceros(1234, 3) would be "1234"
// and shift every later position. Callers check the range first.
QString Ceros(std::int64_t valor, int ancho) {
    return QString::number(valor).rightJustified(ancho, u'0');
}

// Arma el número por bloques; el primero que no cabe deja su mensaje y corta el armado.
class Armado {
public:
    // The message doubles as the failure flag. falla() appends NoSePuede to whatever it receives,
    // so a stored error is not empty.
    bool fallo() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& digitos() const { return m_digitos; }

    // Has no failure guard: digits added after an error do no harm, since ArmarNumeroBarra then
    // returns the message and drops them.
    void literal(const QString& t) { m_digitos += t; }

    // Entero de 0 a maximo, escrito con el ancho de su bloque.
    void entero(std::int64_t valor, std::int64_t maximo, int ancho, const QString& nombre) {
        if (fallo()) return;
        if (valor < 0)
            falla(QStringLiteral("El valor %1 (%2) no puede ser negativo.")
                      .arg(nombre, QString::number(valor)));
        else if (valor > maximo)
            falla(QStringLiteral("El valor %1 (%2) %3 (máximo %4).")
                      .arg(nombre, QString::number(valor), NoCabe, QString::number(maximo)));
        else
            m_digitos += Ceros(valor, ancho);
    }

    // Importe en centavos, sin separador: "000000.00" da 8 cifras.
    void importe(Moneda m, int ancho, const QString& nombre) {
        if (fallo()) return;
        // crudo() counts hundredths of a centavo here, hence the division by 100. Rounding comes
        // first so that the division has no remainder to truncate.
        const std::int64_t centavos = m.redondeadaACentavos().crudo() / 100;
        if (!negativo(centavos, m, nombre)) enCentavos(centavos, ancho, m, nombre, false);
    }

    // Aporte de 7 cifras: pasado 99.999,99 se escribe dividido por 100 (a centavos, mitades al par).
    void aporte(Moneda m, const QString& nombre) {
        if (fallo()) return;
        std::int64_t centavos = m.redondeadaACentavos().crudo() / 100;
        if (negativo(centavos, m, nombre)) return;
        // The limit is compared in centavos: 9999999 is 99.999,99 and stays as it is. 100.000,50
        // is 10000050 centavos, which divides to 100000,5; the half goes to the even side and the
        // block reads "0100000".
        if (centavos > 9999999) centavos = DividirAlPar(centavos, 100);
        enCentavos(centavos, 7, m, nombre, true);
    }

    void falla(const QString& mensaje) {
        if (!fallo()) m_error = mensaje + NoSePuede;
    }

private:
    bool negativo(std::int64_t centavos, Moneda m, const QString& nombre) {
        // Tests the rounded centavos, not the original amount: -0,004 rounds to 0 and is written
        // as zeros. The message shows the amount as it was received.
        if (centavos >= 0) return false;
        falla(QStringLiteral("El valor %1 (%2) no puede ser negativo.").arg(nombre, Formatos::pesos(m)));
        return true;
    }

    // dividido: el bloque de un aporte, que ya se dividió por 100 si hacía falta.
    void enCentavos(std::int64_t centavos, int ancho, Moneda m, const QString& nombre, bool dividido) {
        // maximo becomes 10 to the power ancho, the first value that no longer fits: 100000000 for
        // 8 digits, so 99999999 centavos (999.999,99) is the last one accepted.
        std::int64_t maximo = 1;
        for (int i = 0; i < ancho; ++i)
            maximo *= 10;
        if (centavos < maximo) {
            m_digitos += Ceros(centavos, ancho);
            return;
        }
        // el mayor importe que se escribe: todas las cifras en 9; un aporte, cien veces eso más lo
        // que todavía redondea hacia abajo al dividirlo
        const Moneda tope = Moneda::desdeCentavos(dividido ? (maximo - 1) * 100 + 49 : maximo - 1);
        // For an aporte of 7 digits tope is 9999999 * 100 + 49 = 999999949 centavos, or
        // 9.999.999,49. One centavo more is an exact half that rounds to the even 10000000, which
        // has 8 digits.
        falla(QStringLiteral("El valor %1 (%2) %3%4 (máximo %5).")
                  .arg(nombre, Formatos::pesos(m), NoCabe,
                       dividido ? QStringLiteral(" ni dividido por 100") : QString(), Formatos::pesos(tope)));
    }

    QString m_digitos;
    QString m_error;
};

// Año, mes y secuencia del período: del año de cuatro cifras van la tercera y la cuarta.
void Periodo(Armado& a, const NumeroBarra::DatosBoleta& d) {
    if (a.fallo()) return;
    if (d.anio < 1000 || d.anio > 9999)
        a.falla(QStringLiteral("El valor del año del Periodo (%1) no es válido: debe tener cuatro cifras.")
                    .arg(QString::number(d.anio)));
    else if (d.mes < 1 || d.mes > 12)
        a.falla(QStringLiteral("El valor del mes del Periodo (%1) no es válido: debe ser de 1 a 12.")
                    .arg(QString::number(d.mes)));
    // March 2007 gives "0703". This also runs after a rejected year or month; the entero() call
    // below then returns at once and the first message stands.
    a.literal(Ceros(d.anio % 100, 2) + Ceros(d.mes, 2));
    a.entero(d.secuencia, 9, 1, QStringLiteral("de la Secuencia"));
}

} // namespace

namespace NumeroBarra {

Numero ArmarNumeroBarra(const DatosBoleta& d) {
    Armado a;
    // The type decides which blocks follow, so it is settled before anything is written. Past this
    // point the default branch of the switch can only mean type 2.
    if (d.tipo < 0 || d.tipo > 2) {
        a.falla(
            QStringLiteral("El valor del Tipo de Boleta (%1) no es válido.").arg(QString::number(d.tipo)));
        return {QString(), a.error()};
    }

    a.literal(QStringLiteral("1265"));
    a.importe(d.total, 8, QStringLiteral("del Total a Depositar"));
    QString cuit = d.cuit;
    cuit.remove(u'-');
    // Only hyphens were removed, so a blank inside the CUIT is refused. The length test is what
    // stops an empty CUIT, which SonDigitos would let through.
    if (!a.fallo() && (cuit.size() != 11 || !SonDigitos(cuit)))
        a.falla(QStringLiteral("El valor del CUIT de la Empresa (\"%1\") no es válido: deben ser 11 dígitos.")
                    .arg(d.cuit));
    a.literal(cuit);
    a.literal(QString::number(d.tipo));

    // Each branch must add exactly 25 digits to the 24 of the header. Type 0: 2+2+1+7+7+3+3; type
    // 1: 2+2+1+2+18; type 2: 6+2+1+2+8+6. A change in one width needs a matching change in the
    // same branch.
    switch (d.tipo) {
    case 0:
        Periodo(a, d);
        a.aporte(d.art100, QStringLiteral("del Aporte Sindical 2%"));
        a.aporte(d.art101A, QStringLiteral("del aporte Turismo y Recreación 1%"));
        a.entero(d.cantEmpleados, 999, 3, QStringLiteral("de la cantidad de Empleados"));
        a.entero(d.cantAfiliados, 999, 3, QStringLiteral("de la cantidad de Afiliados"));
        break;
    case 1:
        Periodo(a, d);
        a.entero(d.dias, 99, 2, QStringLiteral("de los Días de Interes"));
        a.literal(QStringLiteral("000000000000000000"));
        break;
    default:
        a.entero(d.acta, 999999, 6, QStringLiteral("del Nro. de Acta"));
        a.entero(d.cuota, 99, 2, QStringLiteral("del Nro. de Cuota"));
        if (!a.fallo() && d.cuenta != 0 && d.cuenta != 1)
            a.falla(QStringLiteral("El valor de la cuenta del Acta (%1) no es válido: debe ser 0 (V.E.L.T.) "
                                   "o 1 (Seguro de Sepelio).")
                        .arg(QString::number(d.cuenta)));
        a.literal(QString::number(d.cuenta));
        a.entero(d.dias, 99, 2, QStringLiteral("de los Días de Interes"));
        a.importe(d.importeCuota, 8, QStringLiteral("del Importe Cuota"));
        a.literal(QStringLiteral("000000"));
        break;
    }

    if (a.fallo()) return {QString(), a.error()};
    const QString digitos = a.digitos();
    return {digitos + QString::number(DigitoVerificadorBarra(digitos)), QString()};
}

// For "1265", from the right: 5*3 + 6*1 + 2*3 + 1*1 = 28, last digit 8, result 2. The string must
// hold digits only, as nothing is checked here. An empty one gives 0.
int DigitoVerificadorBarra(const QString& digitos) {
    int suma = 0;
    bool tres = true; // el de la derecha pesa 3
    for (auto i = digitos.size(); i-- > 0;) {
        suma += (digitos[i].unicode() - u'0') * (tres ? 3 : 1);
        tres = !tres;
    }
    const int r = suma % 10;
    return r == 0 ? 0 : 10 - r;
}

// "1265" splits into 12 and 65: 12 + 48 is character 60 and 65 + 142 is character 207. The jump at
// 50 leaves the characters from 98 to 191 unused.
QString StrToI2of5(const QString& tcString, bool parPoneDV) {
    qsizetype inicio = 0, fin = tcString.size();
    while (inicio < fin && tcString[inicio] == u' ')
        ++inicio;
    while (fin > inicio && tcString[fin - 1] == u' ')
        --fin;
    QString digitos = tcString.mid(inicio, fin - inicio);
    if (!SonDigitos(digitos)) return QString();
    // Added before pairing because it changes the parity: 49 digits become 50 and form 25 full
    // pairs, with no loose digit at the end.
    if (parPoneDV) digitos += QString::number(DigitoVerificadorBarra(digitos));

    QString texto = QStringLiteral("(");
    qsizetype i = 0;
    for (; i + 1 < digitos.size(); i += 2) {
        const int par = (digitos[i].unicode() - u'0') * 10 + (digitos[i + 1].unicode() - u'0');
        texto += QChar(par < 50 ? par + 48 : par + 142);
    }
    if (i < digitos.size()) texto += digitos[i]; // el último, solo, es el mismo dígito
    return texto + u')';
}

} // namespace NumeroBarra
