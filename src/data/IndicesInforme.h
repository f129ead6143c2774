#pragma once
// Índices de informe: cada informe escribe sus filas de RPTEMPLEADOS bajo un índice propio.

#include <QtGlobal>

namespace IndicesInforme {

// Entrega el índice siguiente al guardado en PARAMETROS y lo guarda. Los errores de la base
// llegan al que llama (ErrorSistema); un Indice nulo es 94 y un contador que ya llegó al
// máximo de su columna (2147483647) es desbordamiento (6), sin tocar nada: un índice no se
// entrega dos veces ni vuelve a empezar.
qint32 ObtenerIndice();
// Borra las filas de RPTEMPLEADOS del índice; el contador no vuelve atrás.
void LiberarIndice(qint32 indice);

} // namespace IndicesInforme
