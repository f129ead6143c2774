#pragma once
// Sentencias de la nómina de una declaración: las tablas de consulta de la ventana, la lectura
// de un empleado por su posición en el orden del CUIL (sin leer la nómina entera), los
// familiares del CUIL, la sucursal, el control del CUIL repetido, la baja, la grabación en una
// transacción y la consulta del buscador. Todo sobre gConexion con los valores como parámetros
// enlazados; la ventana lee sus controles, llama con valores simples y muestra el resultado.
//
// Los familiares son del CUIL, no de la declaración: toda declaración que tiene el CUIL muestra
// los mismos, grabar el empleado en cualquiera de ellas los reemplaza a todos y dar de baja el
// empleado (o la declaración) los deja.

#include "common/Moneda.h"
#include "common/MsgBox.h"
#include "data/Registros.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace RegistroEmpleados {

// La declaración de la nómina: empleador, período (día 1 del mes) y secuencia.
struct Declaracion {
    QString cuit;
    QDate periodo;
    int secuencia = 0;
};

// Una fila de DDJJ_EMPLEADOS. Los códigos de las tablas de consulta y el sexo pueden ser Null
// (sin valor) o un código sin fila en su tabla (lo escribió una importación): se conservan tal
// cual. Los números de los campos de texto (documento, número de calle, horas) van como texto.
// Las fechas nulas son Null.
struct Empleado {
    QString cuil; // "##-########-#"
    QString ayn;
    std::optional<int> tipoDoc;
    QString nroDoc;
    std::optional<int> sexo; // 0 femenino, 1 masculino
    QString calle, numero, piso, depto, codPos, localidad;
    std::optional<int> provincia;
    QString telefono;
    QDate nacio;
    std::optional<int> estCivil;
    bool afiliado = false;
    Moneda sueldo;    // al grabar: imponible + acuerdo, exacto
    Moneda imponible; // "Total de Haberes"
    std::optional<int> categoria;
    QDate ingreso, egreso;
    qint32 sucursal = 0; // ID de EMPRESAS_SUCURSALES; 0 sin sucursal
    QString qhoras;
    Moneda art100, art101A, art101B;
    // "Acuerdo Colectivo Vigente": al leer, Acuerdo + Acuerdo2; se graba en Acuerdo con Acuerdo2 en 0.
    Moneda acuerdo;
};

// Fila de la grilla de familiares. familiar y tipo son los nombres de las columnas de lista;
// codFamiliar y codTipo, los códigos leídos de la base (0 sin código), que se conservan cuando
// su nombre no está en la tabla de consulta (la celda del nombre queda vacía). Al grabar, un
// nombre elegido manda sobre el código guardado. nroDoc, el texto de la celda ("" vacía).
struct Familiar {
    QString familiar, tipo, nroDoc, ayn, sexo; // sexo: "Fem." o "Masc."
    QDate nacio;                               // entera, con su siglo
    int codFamiliar = 0, codTipo = 0;
};

// Lo que hace el buscador con la afiliación (leída del Art. 101 A: afiliado si no es 0).
enum class Afiliacion { Todos, Si, No };

// Posición pedida en la nómina, en el orden del CUIL.
enum class Posicion { Primero, Anterior, Siguiente, Ultimo, Igual };

// Resultado de una grabación. Si no se grabó, mensaje y estilo son el cuadro que la ventana
// muestra; la base quedó como estaba.
struct Grabacion {
    enum class Resultado { Grabado, FamiliaresIncompletos, Error };
    Resultado resultado = Resultado::Grabado;
    QString mensaje;
    EstiloMsg estilo = EstiloMsg::Normal;
    bool grabado() const { return resultado == Resultado::Grabado; }
};

extern const QString MsgFamiliaresIncompletos;

// Tablas de consulta por nombre en castellano (Codigo, Nombre).
Registros Provincias();
Registros Documentos();
Registros Categorias();
Registros Familiares();
Registros EstadosCiviles();

// El empleado de la declaración en la posición pedida respecto del texto del CUIL (el del campo,
// con sus "_": "__-________-_" es el campo vacío): el primero o el último, el anterior o el
// siguiente a ese texto, o el de ese CUIL. Vacío cuando no hay. Una sola fila por el índice de
// la clave, cualquiera sea el largo de la nómina.
std::optional<Empleado> Leer(const Declaracion& d, Posicion p, const QString& cuil);

// Familiares del CUIL por nombre del parentesco y, dentro de cada uno, del más joven al mayor.
// También los de códigos sin fila en su tabla (con el nombre vacío).
QVector<Familiar> LeerFamiliares(const QString& cuil);
bool TieneFamiliares(const QString& cuil);

// Texto de la sucursal del empleador: "Sucursal - Domicilio Numero - Localidad" (sin el número
// cuando es 0; conBlanco deja el blanco después del domicilio igual). Vacío si el ID no es una
// sucursal de ese empleador.
std::optional<QString> TextoSucursal(const QString& cuit, qint32 id, bool conBlanco);
bool TieneSucursales(const QString& cuit);

// El CUIL ya tiene su fila en la declaración (las otras declaraciones no cuentan).
bool CuilExistente(const Declaracion& d, const QString& cuil);

// Quita el empleado de la declaración; sus familiares quedan.
void Eliminar(const Declaracion& d, const QString& cuil);

// Reglas de las filas de familiares. En blanco: sin parentesco (ni nombre ni código), sin apellido
// y nombre, sin fecha y con el documento vacío o 0 (tipo y sexo no cuentan). Incompleta: no está
// en blanco y le falta el parentesco, el tipo de documento (un código conservado cuenta como
// dado), el apellido y nombre, el sexo o la fecha. El documento no cuenta: vacío se graba 0.
bool EnBlanco(const Familiar& f);
bool Incompleta(const Familiar& f);

// Graba el empleado en una transacción: inserta su fila (nuevo) o actualiza la de su CUIL en la
// declaración (las 27 columnas que no son clave; Familiares no se toca), y reemplaza todos los
// familiares del CUIL por las filas dadas, salteando las que están en blanco. Una fila incompleta
// o cualquier error deshace todo. Lanza sólo si la conexión no deja ni empezar.
Grabacion Grabar(const Declaracion& d, const Empleado& e, bool nuevo, const QVector<Familiar>& familiares);

// ---- Buscador ----
// La nómina se lee una vez al abrir el buscador (el buscador es modal: nadie la cambia mientras
// está abierto) y cada filtro que el usuario escribe se aplica sobre lo leído, con las mismas
// reglas que una consulta: así cada vuelta a llenar la grilla no vuelve a ordenar 20.000 nombres.

struct EmpleadoBuscador {
    QString cuil, ayn;
    bool afiliado = false; // el Art. 101 A no es 0
};

struct NominaBuscador {
    QVector<EmpleadoBuscador> porNombre; // por apellido y nombre en castellano (y CUIL)
    QVector<int> porCuil;                // posiciones de porNombre en el orden del CUIL
};

// Los empleados de la declaración con su CUIL, apellido y nombre y afiliación.
NominaBuscador LeerNominaBuscador(const Declaracion& d);

// Los de la nómina leída con el CUIL igual al del campo (si no está vacío, "__-________-_"), el
// apellido y nombre que contiene el texto como un Like "%texto%" del programa (sin distinguir
// mayúsculas ni acentos; "%" y "_" del texto son comodines), y la afiliación pedida. Orden por
// CUIL cuando se filtra por nombre, si no por apellido y nombre. Filas: CUIL, apellido y nombre,
// "1" afiliado o "0".
QVector<QStringList> FiltrarNomina(const NominaBuscador& n, const QString& cuilMascara, const QString& nombre,
                                   Afiliacion a);

} // namespace RegistroEmpleados
