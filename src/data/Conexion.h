#pragma once
// La conexión con la base de datos del sistema (un archivo SQLite). Las sentencias llevan
// todos los valores como parámetros enlazados ("?"). Cada apertura usa una conexión nueva.

#include "data/Registros.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

class Conexion {
public:
    Conexion() = default;
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Abre el archivo; nunca lo crea salvo que se pida (sólo la herramienta que arma la base).
    // Lanza ErrorSistema si el archivo falta o no es una base de datos.
    void abrir(const QString& ruta, bool crear = false);
    void cerrar();
    bool abierta() const { return !m_nombre.isEmpty(); }
    const QString& ruta() const { return m_ruta; }

    // Ejecuta una sentencia; devuelve la cantidad de filas afectadas.
    int ejecutar(const QString& sql, const QVariantList& parametros = {});
    // Ejecuta una consulta y trae todas sus filas.
    Registros consultar(const QString& sql, const QVariantList& parametros = {});
    // Primer valor de la primera fila (nulo cuando no hay filas).
    QVariant valor(const QString& sql, const QVariantList& parametros = {});
    // Clave de la última fila insertada.
    qint64 ultimoId();

    void iniciarTransaccion();
    void confirmar();
    void deshacer(); // no lanza: se usa en los caminos de error
    bool enTransaccion() const { return m_enTransaccion; }

private:
    QString m_nombre; // nombre de la conexión de Qt
    QString m_ruta;
    bool m_enTransaccion = false;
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
