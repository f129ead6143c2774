#pragma once
// Resultado de una consulta, leído entero al abrirlo: la cantidad de registros se conoce enseguida.

#include "common/Moneda.h"

#include <QDate>
#include <QHash>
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
    bool EOF_() const { return m_actual >= m_filas.size(); }
    bool fin() const { return EOF_(); }
    void MoveNext() { if (m_actual < m_filas.size()) ++m_actual; }
    void siguiente() { MoveNext(); }
    void MoveFirst() { m_actual = 0; }

    // Valor de un campo de la fila actual, por nombre (sin distinguir mayúsculas) o posición.
    QVariant valor(const QString& campo) const;
    QVariant valor(int posicion) const;
    bool esNulo(const QString& campo) const { return valor(campo).isNull(); }

    QString texto(const QString& campo) const;   // Null da ""
    qint64 entero(const QString& campo) const;   // Null da 0
    Moneda moneda(const QString& campo) const;   // Null da 0
    QDate fecha(const QString& campo) const;     // Null da una fecha nula
    QTime hora(const QString& campo) const;
    bool logico(const QString& campo) const;     // Sí/No: distinto de 0

    const QStringList& campos() const { return m_campos; }
    const QVector<QVector<QVariant>>& filas() const& { return m_filas; }
    // Sobre un resultado temporal devuelve una copia, así un for sobre consultar(...).filas() es seguro.
    QVector<QVector<QVariant>> filas() && { return std::move(m_filas); }

private:
    int indice(const QString& campo) const;

    QStringList m_campos;
    QHash<QString, int> m_indices;
    QVector<QVector<QVariant>> m_filas;
    qsizetype m_actual = 0;
};
