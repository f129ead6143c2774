#pragma once
// Índices de informe: cada informe escribe sus filas de RPTEMPLEADOS bajo un índice propio.

#include <QtGlobal>

// Entrega el índice siguiente al guardado en PARAMETROS y lo guarda. Los errores de la base
// llegan al que llama (ErrorSistema).
qint32 ObtenerIndice();
// Borra las filas de RPTEMPLEADOS del índice; el contador no vuelve atrás.
void LiberarIndice(qint32 indice);
