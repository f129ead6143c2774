#pragma once
// Armado común de los buscadores: su grilla de sólo lectura y la disposición de dos filtros
// sobre la grilla.

#include <QString>
#include <QVector>
#include <Qt>

class Grilla;
class QWidget;
class QLayout;

struct ColumnaBuscador {
    QString encabezado;
    double ancho = -1; // en caracteres de la grilla; negativo deja el ancho de omisión
    Qt::Alignment alineacion = Qt::AlignLeft;
};

// Columnas estáticas con sus encabezados y anchos, grilla de sólo lectura sin filas, y un tamaño
// mínimo que muestra las columnas enteras con `filasVisibles` filas.
void PrepararGrillaBuscador(Grilla* grilla, const QVector<ColumnaBuscador>& columnas, int filasVisibles);

// Dos filtros con su etiqueta, uno debajo del otro, y la grilla debajo ocupando el resto.
QLayout* DisponerBuscador(QWidget* ventana, const QString& etiqueta1, QWidget* filtro1, const QString& etiqueta2,
                          QWidget* filtro2, Grilla* grilla);
