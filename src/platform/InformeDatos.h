#pragma once
// Filas de datos de un informe: abre el archivo de datos sólo para leer, con una conexión
// propia (no la del programa), lee la tabla del modelo con su filtro y su orden (primero las
// columnas de los grupos) y cierra antes de volver. Los nombres de tabla y columnas se
// comprueban contra el archivo; los valores de los filtros van como parámetros enlazados. Los
// textos se ordenan y comparan en castellano (intercalación ESPANOL). Las columnas calculadas
// vuelven nulas (las llena InformeComposicion).

#include "platform/ErrorInforme.h"
#include "platform/InformePlantilla.h"
#include "platform/InformeValor.h"

#include <QString>
#include <QVector>

class InformeDatos {
public:
    using Fila = QVector<InformeValor>; // en el orden de las columnas del modelo

    // Lanza ErrorInforme: DatosIlegibles (archivo, tabla, columna o lectura) o TipoFormula
    // (una fórmula usada en un filtro que no es de la clase de la columna).
    static QVector<Fila> leer(const QString& archivo, const InformePlantilla& plantilla,
                              const QVector<InformeValor>& formulas);
};
