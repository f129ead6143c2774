#include "data/Registros.h"

#include "common/Formatos.h"
#include "data/ErrorSistema.h"

Registros::Registros(QStringList campos, QVector<QVector<QVariant>> filas)
    : m_campos(std::move(campos)), m_filas(std::move(filas)) {
    for (int i = 0; i < m_campos.size(); ++i) {
        const QString k = m_campos[i].toLower();
        if (!m_indices.contains(k)) m_indices.insert(k, i);
    }
}

int Registros::indice(const QString& campo) const {
    const auto it = m_indices.constFind(campo.toLower());
    if (it == m_indices.constEnd())
        throw ErrorSistema(3265, QStringLiteral("No se encontró el campo '%1' en el resultado.").arg(campo));
    return it.value();
}

QVariant Registros::valor(int posicion) const {
    if (EOF_())
        throw ErrorSistema(3021, QStringLiteral("No hay registro actual."));
    if (posicion < 0 || posicion >= m_campos.size())
        throw ErrorSistema(3265, QStringLiteral("No hay campo en la posición %1.").arg(posicion));
    return m_filas[m_actual][posicion];
}

QVariant Registros::valor(const QString& campo) const { return valor(indice(campo)); }

QString Registros::texto(const QString& campo) const {
    const QVariant v = valor(campo);
    return v.isNull() ? QString() : v.toString();
}

qint64 Registros::entero(const QString& campo) const {
    const QVariant v = valor(campo);
    return v.isNull() ? 0 : v.toLongLong();
}

Moneda Registros::moneda(const QString& campo) const { return Moneda::desdeVariant(valor(campo)); }
QDate Registros::fecha(const QString& campo) const { return Formatos::fechaDeBD(valor(campo)); }
QTime Registros::hora(const QString& campo) const { return Formatos::horaDeBD(valor(campo)); }
bool Registros::logico(const QString& campo) const { return entero(campo) != 0; }
