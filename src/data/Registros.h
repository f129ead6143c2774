#pragma once
// Resultado de una consulta, leído entero al abrirlo: la cantidad de registros se conoce
// enseguida (las grillas se dimensionan con ella antes de llenarse). Para resultados grandes
// que se leen una sola vez de principio a fin está Cursor (Conexion::recorrer).
//
// Recorrido, igual que en Cursor: el resultado abre sobre la primera fila.
//   for (Registros r = gConexion.consultar(sql, parametros); !r.fin(); r.siguiente())
//       lista << r.texto("Nombre");
// Los campos se piden por nombre (sin distinguir mayúsculas) o por posición (0 el primero);
// posicion() resuelve un nombre una vez para usarlo en un ciclo.

#include "common/Moneda.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

class Registros {
public:
    Registros() = default;
    Registros(QStringList campos, QVector<QVector<QVariant>> filas);

    int RecordCount() const { return static_cast<int>(m_filas.size()); }
    bool fin() const { return m_actual >= m_filas.size(); }
    void siguiente() { if (m_actual < m_filas.size()) ++m_actual; }
    void primero() { m_actual = 0; }

    // Posición del campo (sin distinguir mayúsculas); lanza ErrorSistema 3265 si no está.
    int posicion(const QString& campo) const { return posicionEn(m_campos, campo); }
    // La misma búsqueda en una lista de nombres de columnas (la usa también Cursor).
    static int posicionEn(const QStringList& campos, const QString& campo);

    // Valor de un campo de la fila actual; lanza ErrorSistema 3021 sin fila actual.
    QVariant valor(int posicion) const;
    QVariant valor(const QString& campo) const { return valor(posicion(campo)); }
    bool esNulo(int p) const { return valor(p).isNull(); }
    bool esNulo(const QString& campo) const { return esNulo(posicion(campo)); }

    QString texto(int p) const;   // Null da ""
    qint64 entero(int p) const;   // Null da 0
    Moneda moneda(int p) const;   // Null da 0
    QDate fecha(int p) const;     // Null da una fecha nula
    QTime hora(int p) const;
    bool logico(int p) const;     // Sí/No: distinto de 0
    QString texto(const QString& campo) const { return texto(posicion(campo)); }
    qint64 entero(const QString& campo) const { return entero(posicion(campo)); }
    Moneda moneda(const QString& campo) const { return moneda(posicion(campo)); }
    QDate fecha(const QString& campo) const { return fecha(posicion(campo)); }
    QTime hora(const QString& campo) const { return hora(posicion(campo)); }
    bool logico(const QString& campo) const { return logico(posicion(campo)); }

    const QStringList& campos() const { return m_campos; }
    const QVector<QVector<QVariant>>& filas() const& { return m_filas; }
    // Sobre un resultado temporal devuelve una copia, así un for sobre consultar(...).filas() es seguro.
    QVector<QVector<QVariant>> filas() && { return std::move(m_filas); }

private:
    QStringList m_campos;
    QVector<QVector<QVariant>> m_filas;
    qsizetype m_actual = 0;
};
