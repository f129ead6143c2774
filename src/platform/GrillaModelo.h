#pragma once
// Modelo de la grilla: guarda las celdas como texto, una columna por vector, y los colores
// de fila como enteros BGR. Filas y columnas del modelo cuentan desde 0 (la grilla suma 1).

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "Grilla.h"
#include "common/Moneda.h"

class GrillaModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Columna {
        Grilla::Tipo tipo = Grilla::Tipo::Texto;
        int largoMaximo = 0;
        qint64 minimo = 0, maximo = 0;
        Moneda minimoDecimal, maximoDecimal;
        QDate fechaMinima, fechaMaxima;
        QString formatoFecha = QStringLiteral("dd/MM/yyyy");
        QStringList items;
        Qt::Alignment alineacion = Qt::AlignLeft;
        bool bloqueada = false;
        double ancho = 8.0;
        QString encabezado;
        std::vector<QString> datos;
    };

    explicit GrillaModelo(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Camino del usuario: valida según el tipo, guarda y avisa (marca de cambios, Change).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Camino del programa: sin validar ni avisar.
    void setFilas(int filas);
    void setColumnas(int columnas);
    void quitarFilas(int fila, int cantidad);
    void insertarFila(int fila);
    void fijarTexto(int col, int fila, const QString& texto);
    void llenar(const QVector<QStringList>& filas);
    void fijarColumna(int col, const QStringList& datos);
    void pintar(int fila, int colorBgr);
    void setEncabezado(int col, const QString& texto);
    void setSoloLectura(bool soloLectura);
    void columnaCambiada(int col);   // tipo, alineación o bloqueo

    const QString& texto(int col, int fila) const { return m_columnas[col].datos[fila]; }
    int color(int fila) const { return m_colores[fila]; }
    Columna& columna(int col) { return m_columnas[col]; }
    const Columna& columna(int col) const { return m_columnas[col]; }
    bool editable(int col) const;

    // Valor que queda al confirmar el texto tecleado por el usuario; sin valor si se rechaza.
    static std::optional<QString> validarUsuario(const Columna& c, const QString& texto);
    // Texto escrito por el programa, normalizado según el tipo cuando se puede leer.
    static QString normalizarPrograma(const Columna& c, const QString& texto);
    static QString formatearDecimal(Moneda m);
    // Lee un decimal; con coma, "." separa miles; sin coma, "." es el separador decimal.
    static std::optional<Moneda> leerDecimal(const QString& texto);

    // Aviso de edición del usuario aceptada y con valor distinto (columna y fila desde 0).
    std::function<void(int, int)> alEditar;

private:
    std::vector<Columna> m_columnas;
    std::vector<int> m_colores;
    int m_filas = 0;
    bool m_soloLectura = false;
    void avisarCelda(int col, int fila);
};
