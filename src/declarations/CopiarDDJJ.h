#pragma once
// "&Copiar DDJJ" de la ventana de declaraciones, después de sus controles de empleador y de
// declaración elegidos: reemplaza la nómina de la declaración destino por la de otra declaración
// del mismo empleador.
//
//   if (CopiarDDJJ(this, MaskCuit->texto(), cmbEmpresa->currentText(), mPeriodo, secuencia))
//       MostrarResumen();
//
// Escribe el destino en gCuit, gRazonSocial, gPeriodo y gSecuencia, abre el buscador BuscarDDJJ
// (modal sobre `ventana`) y, si en él se eligió un origen, pregunta "Esta seguro que desea
// copiar desde la DDJJ seleccionada?". Con un Sí borra la nómina destino e inserta la del origen
// en una sola transacción (RegistroCopia::Copiar) y, ya confirmada, avisa "La Declaración Jurada
// se ha copiada con éxito.". Si la copia falla muestra el número y la descripción del error y la
// nómina destino queda como estaba. Devuelve verdadero sólo cuando copió (la ventana muestra
// entonces el resumen de la nómina nueva). Al volver, gPeriodo y gSecuencia tienen el origen
// elegido, o el destino si no se eligió ninguno.

#include <QDate>
#include <QString>
#include <cstdint>

class QWidget;

bool CopiarDDJJ(QWidget* ventana, const QString& cuit, const QString& razonSocial, const QDate& periodo,
                std::uint8_t secuencia);
