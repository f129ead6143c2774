#pragma once
// Armado común de los buscadores: su grilla de sólo lectura, sus filtros sobre la grilla con el
// evento que vuelve a llenarla, y la elección de una fila.

#include "platform/Eventos.h"

#include <QString>
#include <QVector>
#include <Qt>

#include <functional>

class Grilla;
class QGridLayout;
class QRadioButton;
class QWidget;

struct ColumnaBuscador {
    QString encabezado;
    double ancho = -1; // en caracteres de la grilla; negativo deja el ancho de omisión
    Qt::Alignment alineacion = Qt::AlignLeft;
};

// Columnas estáticas con sus encabezados y anchos, grilla de sólo lectura sin filas, y un tamaño
// mínimo que muestra las columnas enteras con `filasVisibles` filas.
void PrepararGrillaBuscador(Grilla* grilla, const QVector<ColumnaBuscador>& columnas, int filasVisibles);

// Fila de datos de la grilla elegida con un clic (la fila 0 es el encabezado: no elige).
bool FilaElegida(const Grilla* grilla, int Row);

// Filtros de un buscador: un renglón por filtro con su etiqueta, cada uno con el evento que
// vuelve a llenar la grilla; debajo, la grilla ocupa el resto. El orden de Tab es el de los
// renglones y después la grilla.
//
//   FiltrosBuscador(this, vsGrilla)
//       .alDejar(QStringLiteral("C.U.I.T.:"), MaskCuit, [this](bool& c) { MaskCuit_Validate(c); })
//       .alSoltarTecla(QStringLiteral("Razón Social:"), txtNombre,
//                      [this](int k, int s) { txtNombre_KeyUp(k, s); })
//       .armar();
class FiltrosBuscador {
public:
    FiltrosBuscador(QWidget* ventana, Grilla* grilla);

    // Código, CUIT o CUIL: se filtra al dejar el campo (su Validate, que no cancela), también
    // cuando se lo deja vacío.
    FiltrosBuscador& alDejar(const QString& etiqueta, QWidget* campo, Eventos::ManejadorValidate validate);
    // Nombre: se filtra después de cada tecla soltada en el campo (su KeyUp): toda tecla de
    // carácter tiene código, "ñ", las letras con acento y "'" incluidas.
    FiltrosBuscador& alSoltarTecla(const QString& etiqueta, QWidget* campo, Eventos::ManejadorTecla keyUp);
    // Opciones en un marco con título, en fila; la primera queda elegida. Elegir otra, también
    // desde el programa, corre click con su índice.
    FiltrosBuscador& opciones(const QString& titulo, const QVector<QRadioButton*>& botones,
                              std::function<void(int Index)> click);
    // Dispone los renglones y la grilla en la ventana; una vez, al final.
    QGridLayout* armar();

private:
    struct Renglon {
        QString etiqueta; // vacía: el control ocupa el renglón entero
        QWidget* control;
        QWidget* foco; // el primero del renglón en el orden de Tab
    };
    QWidget* m_ventana;
    Grilla* m_grilla;
    QVector<Renglon> m_renglones;
};
