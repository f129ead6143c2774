/*
 * Stateless row helpers that add, delete and colour rows, working only on the Grilla passed in.
 */
#include "platform/FilasGrilla.h"

#include "platform/Eventos.h"
#include "platform/Grilla.h"

namespace FilasGrilla {

void Tecla(Grilla* grilla, int KeyCode, int columnaClave, AlBorrar alBorrar) {
    if (KeyCode == CodigoTecla::Abajo || KeyCode == CodigoTecla::Insertar) {
        const int ultima = grilla->MaxRows();
        if (ultima >= 1 && grilla->ActiveRow() == ultima && !grilla->texto(columnaClave, ultima).isEmpty())
            grilla->setMaxRows(ultima + 1);
    } else if (KeyCode == CodigoTecla::Suprimir && grilla->ActiveRow() >= 1) {
        grilla->EliminarFila(grilla->ActiveRow());
        // With zero rows the Abajo/Insertar branch could not add one, since it needs ultima >= 1.
        if (grilla->MaxRows() == 0) grilla->setMaxRows(1);
        if (alBorrar == AlBorrar::MarcaCambio) grilla->setCambiado(true);
    }
}

void PintarActual(Grilla* grilla, int Row, int NewRow) {
    if (NewRow == -1) return;
    // White goes first so that when Row equals NewRow the row still ends up yellow.
    if (Row >= 1) grilla->pintarFila(Row, Grilla::Blanco);
    grilla->pintarFila(NewRow, Grilla::Amarillo);
}

} // namespace FilasGrilla
