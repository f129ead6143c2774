/*
 * Reads fields from a result held whole in memory. Names are first resolved to positions, and the
 * typed readers all go through valor(int), which checks before they convert.
 */
#include "data/Registros.h"

#include "common/Formatos.h"
#include "data/ErrorSistema.h"

Registros::Registros(QStringList campos, QVector<QVector<QVariant>> filas)
    : m_campos(std::move(campos)), m_filas(std::move(filas)) {}

// An exact match wins over an earlier column that differs only in case: with {"ID", "id"}, "id"
// gives 1 and "Id" gives 0.
int Registros::posicionEn(const QStringList& campos, const QString& campo) {
    // pocos campos: se recorren sin armar claves; primero tal cual, después sin mayúsculas
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i] == campo) return i;
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
    throw ErrorSistema(3265, QStringLiteral("No se encontró el campo '%1' en el resultado.").arg(campo));
}

QVariant Registros::valor(int posicion) const {
    // Checked first, so an empty or finished result gives 3021 whatever the position.
    if (fin())
        throw ErrorSistema(3021, QStringLiteral("No hay registro actual."));
    if (posicion < 0 || posicion >= m_campos.size())
        throw ErrorSistema(3265, QStringLiteral("No hay campo en la posición %1.").arg(posicion));
    return m_filas[m_actual][posicion];
}

QString Registros::texto(int p) const {
    const QVariant v = valor(p);
    return v.isNull() ? QString() : v.toString();
}

qint64 Registros::entero(int p) const {
    const QVariant v = valor(p);
    return v.isNull() ? 0 : v.toLongLong();
}

Moneda Registros::moneda(int p) const { return Moneda::desdeVariant(valor(p)); }
QDate Registros::fecha(int p) const { return Formatos::fechaDeBD(valor(p)); }
QTime Registros::hora(int p) const { return Formatos::horaDeBD(valor(p)); }
// Null reads as false, through the 0 from entero; -1 is true.
bool Registros::logico(int p) const { return entero(p) != 0; }
