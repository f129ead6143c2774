#pragma once
// Informes de la declaración jurada: la declaración entera (informe 0, "RptDDJJ.rpt") y los
// empleados con datos incompletos (informe 1, "RptDDJJ_Incompleto.rpt"). El programa no pasa
// las filas al motor de informes: las escribe en RPTEMPLEADOS bajo un índice de informe propio
// (IndicesInforme), el modelo las lee del archivo de la base filtradas por la fórmula Indice, y
// al volver de la impresión se borran con LiberarIndice.
//
// Preparar hace todo lo que va antes de imprimir: controla que la declaración tenga nómina (si
// no, no toma índice), lee la empresa con el nombre de su rubro (un rubro sin fila en RUBROS da
// una actividad vacía), toma el índice fuera de la transacción, escribe las filas en una
// transacción que confirma antes de imprimir y arma los textos de las fórmulas. Una falla al
// escribir deshace la transacción y libera el índice. Todo sobre gConexion, con la declaración,
// el CUIT y el índice como parámetros enlazados.
//
// Filas del informe 0: una por empleado de la declaración (Tipo 0) con el ID de su sucursal en
// Sucursal_Cod, el número de esa sucursal en Sucursal (nulo si no hay sucursal con ese ID) y el
// nombre de su categoría (nulo si no tiene o su código no está en Categorias); y una por
// sucursal de la empresa (Tipo 1), escritas por Localidad, Domicilio y Numero.
// Filas del informe 1 (Tipo queda en 0, el valor de la columna): los empleados con datos
// incompletos, por CUIL, con los nombres de su tipo de documento, estado civil y categoría.
// Datos incompletos: tipo de documento, estado civil o categoría sin nombre (nulos o sin fila
// en su tabla), NroDoc 0, Sexo, Nacio o Ingreso nulos. Un NroDoc nulo no cuenta.

#include "common/MsgBox.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace RegistroInformesDDJJ {

inline constexpr int InformeDDJJ = 0;        // botón "DD.JJ."
inline constexpr int InformeIncompletos = 1; // botón "Datos Incompletos"

extern const QString MsgSinNomina; // "Debe ingresar primero la Nómina de Empleados."

// Nombre del archivo del modelo, sin carpeta: "RptDDJJ.rpt" o "RptDDJJ_Incompleto.rpt".
QString ArchivoModelo(int informe);

// La fila de la empresa que muestran las fórmulas; un valor nulo es un texto vacío (Numero 0).
struct Empleador {
    QString razon, calle;
    qint64 numero = 0;
    QString nroLocal, piso, depto, codPos, localidad, telefono;
    QString actividad; // nombre del rubro
    QString email, estudio, estDomicilio, estCodPos, estLocalidad, estTelefono, estEmail;
};

// Si la declaración tiene al menos un empleado.
bool TieneNomina(const QString& cuit, const QDate& periodo, int secuencia);
// La empresa del CUIT con el nombre de su rubro; vacío si no hay empresa con ese CUIT.
std::optional<Empleador> LeerEmpleador(const QString& cuit);

// Calle y, cada uno con un blanco delante y sólo si está, Numero (no 0), NroLocal, Piso, Depto.
QString Domicilio(const Empleador& e);
// Fórmulas como las lee el motor: "Nombre = 'texto'" con cada comilla de adentro duplicada, y
// "Nombre = 17" para un número.
QString FormulaTexto(const QString& nombre, const QString& valor);
QString FormulaNumero(const QString& nombre, qint64 valor);
// Los textos de las fórmulas por posición: 0 a 4 para los dos informes y 5 a 15 sólo para el 0.
// cuit, mes y anio son los textos de la ventana tal como los muestra.
QStringList Formulas(int informe, qint32 indice, const Empleador& e, const QString& cuit, const QString& mes,
                     const QString& anio);

// Escribe las filas del informe bajo el índice, sin abrir transacción (Preparar la abre).
// Lanza ErrorSistema.
void EscribirFilas(int informe, qint32 indice, const QString& cuit, const QDate& periodo, int secuencia);

struct Preparacion {
    enum class Resultado { Listo, SinNomina, Error };
    Resultado resultado = Resultado::Error;
    qint32 indice = 0;    // Listo: el índice tomado, que hay que liberar después de imprimir
    QStringList formulas; // Listo: por posición
    // SinNomina y Error: el cuadro que muestra la ventana (la falla como "número descripción").
    QString mensaje;
    EstiloMsg estilo = EstiloMsg::Normal;
    bool listo() const { return resultado == Resultado::Listo; }
};

// Todo lo anterior a la impresión del informe (0 o 1) de la declaración. No lanza: una falla
// vuelve como Error, sin índice tomado (ya liberado si se había tomado) y sin filas escritas.
Preparacion Preparar(int informe, const QString& cuit, const QDate& periodo, int secuencia,
                     const QString& mes, const QString& anio);

} // namespace RegistroInformesDDJJ
