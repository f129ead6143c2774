#pragma once
// Sentencias y reglas de la ventana de declaraciones juradas: la lista de empresas, las
// declaraciones de un CUIT, el resumen de una declaración, el control del período tecleado, el
// alta con la secuencia siguiente y la baja con su nómina. Todo sobre gConexion, con el CUIT, el
// período y la secuencia como parámetros enlazados. Los errores de la base salen como
// ErrorSistema (las transacciones ya deshechas).

#include "common/Moneda.h"
#include "common/MsgBox.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace RegistroDDJJ {

// Una declaración: empleador, período (día 1 del mes) y secuencia (0 la original).
struct Clave {
    QString cuit;
    QDate periodo;
    int secuencia = 0;
};

// La secuencia es un byte: un período tiene a lo sumo 256 declaraciones (0 a 255).
inline constexpr int SecuenciaMaxima = 255;
extern const QString MsgSecuenciasAgotadas;

// Una entrada de la lista de empresas: su razón social y su CUIT.
struct Empresa {
    QString cuit, razon;
};
// Todas las empresas, por razón social en castellano (y por CUIT entre iguales).
QVector<Empresa> Empresas();

// Las declaraciones del CUIT, la más nueva primero (período y secuencia descendentes).
QVector<Clave> Declaraciones(const QString& cuit);

// Remuneración (Imponible + Acuerdo + Acuerdo2), empleados y familiares de un grupo de la nómina.
struct Totales {
    Moneda remuneracion;
    qint64 empleados = 0;
    qint64 familiares = 0;
};

// Resumen de una declaración. Sin empleados sólo vale la fecha; los importes sumados en SQL,
// exactos, y un valor sin dato cuenta como 0.
struct Resumen {
    QDate fecha; // día en que se creó la declaración (nula si la fila no la tiene)
    bool conEmpleados = false;
    Totales todos;
    Totales afiliados; // los empleados con Afiliado verdadero
    Moneda art100, art101a, art101b;
    qint64 incompletos = 0;     // empleados con algún dato personal faltante
    qint64 jornadaReducida = 0; // empleados con QHoras distinto de 200
    Moneda totalADepositar() const { return art100 + art101a + art101b; }
};

// El resumen de la declaración: su fila de DDJJ, la nómina agrupada por afiliación (una
// consulta) y las dos cuentas (sobre sus índices parciales). Sin valor si la fila de DDJJ ya no
// está.
std::optional<Resumen> LeerResumen(const Clave& clave);

// "Periodo: 2008/05 - 1": el año y la secuencia como están, el mes con dos cifras.
QString TituloResumen(const QString& anio, const QString& mes, const QString& secuencia);

// Año tecleado de dos cifras: "08" es "2008" y "99" es "2099"; otros largos quedan como están.
QString AnioCompleto(const QString& anio);

// Control del período tecleado para una declaración nueva, en el orden de la ventana: se
// detiene en la primera falla, con su mensaje y su estilo.
struct ControlPeriodo {
    enum class Falla { Ninguna, AnioVacio, AnioInvalido, MesVacio, MesInvalido };
    Falla falla = Falla::Ninguna;
    QString mensaje;
    EstiloMsg estilo = EstiloMsg::Normal;
    QDate periodo; // el día 1 del mes tecleado, cuando no hay falla
    bool valido() const { return falla == Falla::Ninguna; }
};
ControlPeriodo ControlarPeriodo(const QString& anio, const QString& mes);

// Secuencia que tomaría una declaración nueva del período: la mayor guardada más 1, o 0. Los
// huecos de las bajas no se vuelven a usar.
int ProximaSecuencia(const QString& cuit, const QDate& periodo);

// Agrega la declaración del período con la secuencia siguiente y la fecha dada, en una
// transacción; devuelve la secuencia. Un período que ya tiene la secuencia 255 no admite otra:
// ErrorSistema Desbordamiento con MsgSecuenciasAgotadas, sin grabar nada.
int Agregar(const QString& cuit, const QDate& periodo, const QDate& fecha);

// Borra la nómina de la declaración y su fila de DDJJ en una transacción. Los pagos, los
// familiares (son del CUIL) y las otras declaraciones del período quedan.
void Eliminar(const Clave& clave);

} // namespace RegistroDDJJ
