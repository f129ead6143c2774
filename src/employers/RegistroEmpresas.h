#pragma once
// Sentencias del registro de empresas: lectura de una empresa con sus sucursales y
// responsables, búsquedas de la ventana, baja y grabación. Todo sobre gConexion y con los
// valores como parámetros enlazados. La ventana lee sus controles, llama a estas funciones
// con valores simples y muestra lo que devuelven.

#include "common/MsgBox.h"
#include "data/Registros.h"

#include <QString>
#include <QVector>
#include <optional>

namespace RegistroEmpresas {

// Las 23 columnas de EMPRESAS, como texto de los campos de la ventana (Numero incluido);
// Provincia es el código de la provincia. nombreProvincia sólo se llena al leer.
struct Empresa {
    QString cuit, razon, fantasia, calle, numero, nroLocal, piso, depto, codPos, localidad;
    int provincia = 0;
    QString nombreProvincia;
    QString telefono, fax, rubro, contacto, web, email;
    QString estudio, estDomicilio, estCodPos, estLocalidad, estTelefono, estEmail;
};

// Fila de la grilla de sucursales: las siete columnas en el orden de la grilla.
struct FilaSucursal {
    QString id, sucursal, domicilio, numero, localidad, codPos, telefono;
};

// Fila de la grilla de responsables: las cinco columnas en el orden de la grilla
// (tipo es el nombre del tipo de documento).
struct FilaResponsable {
    QString ayn, tipo, documento, domicilio, localidad;
};

// Resultado de una grabación. Si no se grabó, mensaje y estilo son el cuadro que la
// ventana muestra; la base quedó como estaba.
struct Grabacion {
    enum class Resultado { Grabado, SucursalesIncompletas, ResponsablesIncompletos, SucursalConEmpleados, Error };
    Resultado resultado = Resultado::Grabado;
    QString mensaje;
    EstiloMsg estilo = EstiloMsg::Normal;
    // Por cada fila de sucursales recibida: el ID que le dio la base al insertarla, 0 si no
    // se insertó. La ventana lo pone en la columna oculta para que la próxima grabación la
    // actualice en lugar de insertarla otra vez.
    QVector<qint64> idsNuevos;
    bool grabado() const { return resultado == Resultado::Grabado; }
};

extern const QString MsgSucursalesIncompletas;
extern const QString MsgResponsablesIncompletos;

// Tablas de consulta, ordenadas por nombre en castellano (Codigo, Nombre).
Registros Provincias();
Registros Documentos();

int CantidadEmpresas();
QString PrimerCuit(); // CUIT de la primera fila de EMPRESAS ("" si no hay)

// La empresa del CUIT, unida con su provincia; vacío si no hay fila (o su provincia no existe).
std::optional<Empresa> Leer(const QString& cuit);
// Sucursales por Sucursal (como texto, en castellano), Localidad e ID.
QVector<FilaSucursal> LeerSucursales(const QString& cuit);
// Responsables con el nombre de su tipo de documento, por apellido y nombre en castellano.
QVector<FilaResponsable> LeerResponsables(const QString& cuit);

// Razón social de la empresa del CUIT, si ya está en la base.
std::optional<QString> RazonDeCuit(const QString& cuit);
// Nombre del rubro del código, si existe.
std::optional<QString> NombreRubro(const QString& codigo);

bool TieneDeclaraciones(const QString& cuit);
bool TienePagos(const QString& cuit);
// Borra la empresa, sus responsables y sus sucursales en una transacción. Lanza
// ErrorSistema (ya deshecha la transacción) si algo falla.
void Eliminar(const QString& cuit);

// Reglas de las filas de las grillas (celdas comparadas tal cual; una celda numérica
// vacía o 0 cuenta como vacía).
bool EnBlanco(const FilaSucursal& f);
bool Incompleta(const FilaSucursal& f);
bool EnBlanco(const FilaResponsable& f);
bool Incompleta(const FilaResponsable& f);

// Graba la empresa en una transacción: la fila de EMPRESAS (insertada si es nueva,
// actualizada si no), las sucursales sólo si su grilla cambió (marca, altas, cambios,
// control de sucursales con empleados y baja de las que se quitaron) y los responsables
// sólo si su grilla cambió (se reescriben todos). Cualquier rechazo o error deshace todo.
Grabacion Grabar(const Empresa& empresa, bool nueva, bool sucursalesCambiadas, const QVector<FilaSucursal>& sucursales,
                 bool responsablesCambiados, const QVector<FilaResponsable>& responsables);

} // namespace RegistroEmpresas
