#pragma once
// Lectura hacia adelante de una consulta, fila por fila, sin guardar el resultado: para lo que
// es demasiado grande para tenerlo entero (la nómina de 20.000 empleados del archivo de la
// declaración, los informes, la grilla de sueldos, la importación). La memoria no crece con la
// cantidad de filas. No se conoce la cantidad de filas de antemano: quien la necesite antes
// (una grilla que se dimensiona) la pide con "SELECT count(*) ..." o usa Conexion::consultar.
//
// Se abre con Conexion::recorrer y queda sobre la primera fila, como Registros:
//
//   Cursor c = gConexion.recorrer(
//       "SELECT Cuil, AyN, Imponible, Acuerdo, Acuerdo2 FROM DDJJ_EMPLEADOS "
//       "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? ORDER BY AyN COLLATE ESPANOL",
//       {cuit, periodo, secuencia});
//   const int cuil = c.posicion("Cuil"), ayn = c.posicion("AyN"), imponible = c.posicion("Imponible");
//   for (; !c.fin(); c.siguiente())
//       salida << c.texto(cuil) << c.texto(ayn) << c.moneda(imponible).conPunto();
//
// - Los nombres se resuelven una vez con posicion() (sin distinguir mayúsculas) y en el ciclo se
//   lee por posición; leer por nombre también se puede, pero busca el nombre cada vez.
// - Los lectores tipados (texto, entero, moneda, fecha, hora, logico) dan "", 0, fecha u hora
//   nulas y falso para Null, como Registros.
// - utf8() da el texto de la columna en UTF-8 tal como está en la base, sin copiarlo ni
//   convertirlo (Null y "" dan una vista vacía; un número, su texto): para quien recorre miles
//   de filas y escribe bytes, como el archivo de la declaración. La vista vale hasta
//   siguiente() o cerrar().
// - siguiente() y los lectores lanzan ErrorSistema con el error de la base; sin fila actual
//   (pasado el final) los lectores lanzan 3021.
// - El cursor usa la sentencia preparada de la conexión para ese texto; mientras está abierto,
//   otra ejecución del mismo texto prepara una aparte, así un cursor puede anidarse dentro de
//   otro o convivir con ejecutar() del mismo texto.
// - Se puede abrir dentro de una transacción y escribir mientras se lee (por ejemplo, insertar
//   en otra tabla lo que se va leyendo). No se debe modificar la tabla que se está recorriendo.
// - Debe destruirse (o cerrarse) antes de que la conexión se cierre; si la conexión se cierra
//   antes, el cursor ya no lee (lanza 3704) pero destruirlo es seguro.
// - Se mueve, no se copia.

#include "common/Moneda.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>

class Sentencia;

class Cursor {
public:
    Cursor() = default;
    ~Cursor();
    Cursor(Cursor&& otro) noexcept;
    Cursor& operator=(Cursor&& otro) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool fin() const { return !m_hayFila; }
    void siguiente();
    // Suelta la sentencia antes del final (el destructor lo hace solo).
    void cerrar();

    const QStringList& campos() const { return m_campos; }
    // Posición del campo (sin distinguir mayúsculas); lanza ErrorSistema 3265 si no está.
    int posicion(const QString& campo) const;

    QVariant valor(int p) const;
    bool esNulo(int p) const;
    QString texto(int p) const;
    qint64 entero(int p) const;
    Moneda moneda(int p) const;
    QDate fecha(int p) const;
    QTime hora(int p) const;
    bool logico(int p) const;
    QByteArrayView utf8(int p) const;

    QVariant valor(const QString& campo) const { return valor(posicion(campo)); }
    bool esNulo(const QString& campo) const { return esNulo(posicion(campo)); }
    QString texto(const QString& campo) const { return texto(posicion(campo)); }
    qint64 entero(const QString& campo) const { return entero(posicion(campo)); }
    Moneda moneda(const QString& campo) const { return moneda(posicion(campo)); }
    QDate fecha(const QString& campo) const { return fecha(posicion(campo)); }
    QTime hora(const QString& campo) const { return hora(posicion(campo)); }
    bool logico(const QString& campo) const { return logico(posicion(campo)); }
    QByteArrayView utf8(const QString& campo) const { return utf8(posicion(campo)); }

private:
    friend class Conexion;
    // La sentencia ya enlazada; el cursor la marca en uso y avanza a la primera fila.
    explicit Cursor(std::shared_ptr<Sentencia> sentencia);
    const Sentencia& actual() const;

    std::shared_ptr<Sentencia> m_sentencia;
    QStringList m_campos;
    bool m_hayFila = false;
};
