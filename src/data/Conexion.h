#pragma once
// La conexión con la base de datos del sistema (un archivo SQLite). Cada apertura usa una
// conexión nueva. Todos los valores que vienen del usuario o de un archivo llegan a las
// sentencias como parámetros enlazados ("?"), nunca pegados en el texto.
//
// Sentencias preparadas: cada texto se prepara la primera vez y la conexión lo vuelve a usar
// mientras siga abierta, así un ciclo que inserta 20.000 filas con el mismo texto no lo
// compila 20.000 veces. Por eso el texto de una sentencia es fijo y los valores van en los
// parámetros; un texto armado con condiciones (los filtros de un buscador) da unas pocas
// variantes, cada una preparada una vez.
//
// Tres formas de leer:
//  - consultar(): el resultado entero (Registros), con la cantidad de filas enseguida; para lo
//    que una ventana muestra entero y dimensiona antes (grillas, listas, una fila).
//  - recorrer(): un Cursor hacia adelante, sin guardar el resultado; para lo grande (nómina de
//    una declaración, informes, archivo de la declaración, grilla de sueldos, importación).
//  - valor(): el primer valor de la primera fila.
//
// Textos y nombres: la base no guarda ninguna intercalación (el cliente sqlite3 y cualquier
// visor la abren, controlan y corrigen). Al abrir, la conexión registra la intercalación
// "ESPANOL" (sin distinguir mayúsculas ni acentos, la ñ después de la n) y un like() que
// compara igual. Regla de las sentencias: toda comparación y todo ORDER BY sobre una columna de
// texto escrita por el usuario (nombres, razón social, domicilios, números de sucursal,
// códigos de rubro) lleva COLLATE ESPANOL:
//     "... WHERE Nombre = ? COLLATE ESPANOL", "... ORDER BY AyN COLLATE ESPANOL";
// los Like ("Razon LIKE ?") ya usan la comparación del programa. CUIT, CUIL y fechas (dígitos,
// guiones, texto ISO) se comparan tal cual: da lo mismo y aprovecha los índices.
//
// Errores: ErrorSistema con el código de resultado de SQLite y su mensaje, o un número propio
// (3704 conexión cerrada, 3027 base de sólo lectura).

#include "data/Cursor.h"
#include "data/Registros.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct BaseAbierta;
class Sentencia;

class Conexion {
public:
    Conexion() = default;
    ~Conexion(); // cierra si quedó abierta (también al terminar el proceso)
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Abre el archivo; nunca lo crea salvo que se pida (sólo la herramienta que arma la base).
    // Lanza ErrorSistema si el archivo falta, no es una base de datos, o no se podría escribir
    // en él o en su carpeta (3027): una base que no deja guardar no se abre a medias.
    void abrir(const QString& ruta, bool crear = false);
    void cerrar();
    bool abierta() const;
    const QString& ruta() const { return m_ruta; }

    // Ejecuta una sentencia; devuelve la cantidad de filas que cambió.
    int ejecutar(const QString& sql, const QVariantList& parametros = {});
    // Ejecuta una consulta y trae todas sus filas.
    Registros consultar(const QString& sql, const QVariantList& parametros = {});
    // Abre un cursor hacia adelante sobre la consulta (ver Cursor.h).
    Cursor recorrer(const QString& sql, const QVariantList& parametros = {});
    // Primer valor de la primera fila (nulo cuando no hay filas).
    QVariant valor(const QString& sql, const QVariantList& parametros = {});
    // Clave de la última fila insertada.
    qint64 ultimoId();

    void iniciarTransaccion();
    void confirmar();
    void deshacer(); // no lanza: se usa en los caminos de error
    bool enTransaccion() const;

private:
    // La sentencia preparada del texto, lista para enlazar: la de la conexión, o una aparte si
    // ésa está tomada por un cursor o una ejecución en curso.
    std::shared_ptr<Sentencia> sentencia(const QString& sql);

    std::shared_ptr<BaseAbierta> m_base;
    QHash<QString, std::shared_ptr<Sentencia>> m_sentencias;
    QString m_ruta;
};

// Deshace la transacción al salir del bloque si no se confirmó.
class TransaccionGuardia {
public:
    explicit TransaccionGuardia(Conexion& c) : m_c(c) { m_c.iniciarTransaccion(); }
    ~TransaccionGuardia() { if (!m_hecho) m_c.deshacer(); }
    void confirmar() { m_c.confirmar(); m_hecho = true; }
    TransaccionGuardia(const TransaccionGuardia&) = delete;
    TransaccionGuardia& operator=(const TransaccionGuardia&) = delete;

private:
    Conexion& m_c;
    bool m_hecho = false;
};
