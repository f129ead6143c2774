#pragma once
// Sentencias de la ventana de boletas: el empleador de la boleta, los aportes de la declaración
// (con la diferencia de una rectificativa), las cantidades y remuneraciones que lleva la boleta
// de aportes, el registro del pago (sin repetir uno igual), las cuotas de actas de un empleador
// y la baja de un pago. Todo sobre gConexion, con los valores como parámetros enlazados; los
// errores de la base llegan como ErrorSistema.

#include "common/Moneda.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace RegistroBoletas {

// Tipos de boleta (PAGOS.Tipo).
inline constexpr int Aportes = 0;
inline constexpr int Intereses = 1;
inline constexpr int CuotaActa = 2;

// Cuentas de las actas (PAGOS.Cuenta).
inline constexpr int CuentaVelt = 0;
inline constexpr int CuentaSepelio = 1;

// Empleador de la boleta: su razón social y su domicilio en una línea.
struct Empresa {
    QString razon;
    QString domicilio;
};
// La fila de EMPRESAS del CUIT; vacío si no está.
std::optional<Empresa> LeerEmpresa(const QString& cuit);
// Domicilio en una línea: la calle; el número si no es 0; el local, el piso y el departamento
// si no están vacíos (cada uno tras un blanco); " - (" código postal ") " y la localidad.
// Mitre, número 0, piso 2, departamento B, 1000 Centro: "Mitre 2 B - (1000) Centro".
QString ArmarDomicilio(const QString& calle, qint64 numero, const QString& nroLocal, const QString& piso,
                       const QString& depto, const QString& codPos, const QString& localidad);

// Aportes de una declaración sumados de su nómina. En una rectificativa (secuencia mayor que 0)
// los de la boleta son la diferencia con la original del período (secuencia 0), que también se
// devuelve; menorQueOriginal dice si alguna de las tres sumas quedó por debajo de la original
// (la diferencia es entonces negativa). Una nómina sin filas suma 0.
struct SumaAportes {
    Moneda art100, art101A, art101B;
    Moneda original100, original101A, original101B;
    bool menorQueOriginal = false;
    Moneda subtotal() const { return art100 + art101A + art101B; }
    bool operator==(const SumaAportes&) const = default;
};
SumaAportes SumarAportes(const QString& cuit, const QDate& periodo, int secuencia);

// Lo que la boleta de aportes informa de la nómina, de una sola consulta al generarla: empleados
// y afiliados (los del número de pago y los de las fórmulas), la remuneración de todos
// (imponible más los dos acuerdos) y el imponible de los afiliados solos.
struct Nomina {
    int empleados = 0;
    int afiliados = 0;
    Moneda remuneracion;
    Moneda remuneracionAfiliados;
};
Nomina ContarNomina(const QString& cuit, const QDate& periodo, int secuencia);

// Una fila de PAGOS (sin su número). periodo nulo se graba Null (cuota de acta).
struct Pago {
    QString cuit;
    int tipo = Aportes;
    QDate periodo;
    int secuencia = 0;
    QDate fecha;
    Moneda art100, art101A, art101B;
    int dias = 0;
    Moneda interes;
    Moneda importe;
    int nroActa = 0;
    int cuota = 0;
    int cuenta = 0;
};

// Busca un pago con todas las columnas iguales (también el período y la secuencia de una boleta
// de intereses) y, si no hay, lo inserta; todo en una transacción. Devuelve el número del pago
// encontrado o insertado y si se insertó.
struct Registro {
    qint64 pago = 0;
    bool nuevo = false;
};
Registro Registrar(const Pago& pago);

// Pagos de cuotas de actas del empleador en la cuenta, por acta y cuota de mayor a menor (y el
// más nuevo primero entre dos de la misma cuota). Una cuenta que no es 0 ni 1 no da ninguno.
struct PagoActa {
    qint64 pago = 0;
    QDate fecha;
    int nroActa = 0;
    int cuota = 0;
    Moneda importe;
};
QVector<PagoActa> PagosActas(const QString& cuit, int cuenta);

// El pago del número; vacío si ya no está.
std::optional<Pago> LeerPago(qint64 pago);
// Borra el pago; falso si no había fila con ese número.
bool EliminarPago(qint64 pago);

} // namespace RegistroBoletas
