/*
 * Passes the destination declaration to the modal search window through the shared globals, reads
 * the chosen source back from the same globals and, once the user confirms, copies the roll.
 */
#include "declarations/CopiarDDJJ.h"

#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "declarations/BuscarDDJJ.h"
#include "declarations/RegistroCopia.h"
#include "platform/Intentar.h"

bool CopiarDDJJ(QWidget* ventana, const QString& cuit, const QString& razonSocial, const QDate& periodo,
                std::uint8_t secuencia) {
    gCuit = cuit;
    gRazonSocial = razonSocial;
    gPeriodo = periodo;
    gSecuencia = secuencia;
    {
        BuscarDDJJ buscador(ventana);
        buscador.mostrarModal();
    }
    // A different sequence is enough: with the same period, source 0 against destination 1 goes on
    // to the question.
    if (gPeriodo == periodo && gSecuencia == secuencia) return false; // no se eligió ninguna
    if (!Preguntar(QStringLiteral("Esta seguro que desea copiar desde la DDJJ seleccionada?"))) return false;
    const QDate periodoOrigen = gPeriodo;
    const int secuenciaOrigen = gSecuencia;
    if (!Intentar([&] { RegistroCopia::Copiar(cuit, periodoOrigen, secuenciaOrigen, periodo, secuencia); }))
        return false;
    MsgBox(QStringLiteral("La Declaración Jurada se ha copiada con éxito."), EstiloMsg::Informacion);
    return true;
}
