/*
 * Sends each message to the installed handler, or to stderr when there is none, and counts it
 * either way. The handler is held as a bare pointer, so it must outlive its installation.
 */
#include "common/MsgBox.h"

#include <cstdio>

namespace {
ManejadorMensajes* gManejador = nullptr;
unsigned long long gMostrados = 0;
}

unsigned long long MensajesMostrados() { return gMostrados; }

Respuesta MsgBox(const QString& texto, EstiloMsg estilo, const QString& titulo) {
    ++gMostrados;
    if (gManejador) return gManejador->mostrar(texto, estilo, titulo);
    std::fprintf(stderr, "%s%s\n", titulo.isEmpty() ? "" : qPrintable(titulo + ": "), qPrintable(texto));
    return estilo == EstiloMsg::Pregunta ? Respuesta::No : Respuesta::Aceptar;
}

bool Preguntar(const QString& texto, const QString& titulo) {
    // Any answer other than Si, including Aceptar, counts as a refusal.
    return MsgBox(texto, EstiloMsg::Pregunta, titulo) == Respuesta::Si;
}

ManejadorMensajes* InstalarManejadorMensajes(ManejadorMensajes* manejador) {
    ManejadorMensajes* anterior = gManejador;
    gManejador = manejador;
    return anterior;
}
