#pragma once
// Impresión de los informes de la declaración jurada desde la ventana de declaraciones: lo que
// hace cmdInformes_Click con los índices 0 ("DD.JJ.") y 1 ("Datos Incompletos"), en una llamada
// con los valores de la declaración elegida tal como los tiene la ventana:
//
//   void DDJJ::cmdInformes_Click(int Index) {
//       if (Index == 2) { ... GrabarTxtComo ... return; }
//       InformesDDJJ::ImprimirDDJJ(Index, CrystalReport1, MaskCuit->text(), mPeriodo,
//                                  txtSecuencia->text().toInt(), txtMes->text(), txtAnio->text());
//   }
//
// CrystalReport1 es el control de informes de la ventana, construido con ella (ControlInforme
// CrystalReport1{this}): la vista previa se abre modal sobre la ventana.
//
// Con `anio` vacío (ninguna declaración elegida) no hace nada ni muestra nada. Si no, prepara las
// filas (RegistroInformesDDJJ::Preparar: la nómina vacía muestra "Debe ingresar primero la
// Nómina de Empleados." sin tomar índice; una falla de la base muestra su número y descripción),
// prepara el control con los ajustes fijos (botón de imprimir, panel de grupos, ventana
// maximizada, vista previa), el modelo de la carpeta del programa, la base como archivo de datos
// y las fórmulas, e imprime. Si la impresión falla muestra el texto del último error del control
// (cuadro simple, sin título). Al volver de la impresión, se haya impreso o no, borra las filas y
// libera el índice (el motor ya tiene su copia de las filas para la vista previa).

#include <QDate>
#include <QString>

class ControlInforme;

namespace InformesDDJJ {

enum class Resultado {
    Nada,           // ninguna declaración elegida, o un índice que no es 0 ni 1
    SinNomina,      // la declaración no tiene empleados
    Error,          // falló la lectura o la escritura de las filas: no se imprimió
    FallaImpresion, // el control no imprimió (se mostró su error)
    Impreso,
};

Resultado ImprimirDDJJ(int Index, ControlInforme& CrystalReport1, const QString& cuit, const QDate& periodo,
                       int secuencia, const QString& mes, const QString& anio);

} // namespace InformesDDJJ
