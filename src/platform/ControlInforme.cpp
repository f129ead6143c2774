/*
 * Prints a report from a model file, a data file and a set of formula texts. Setters only store
 * values; imprimir does the work in order: read the model, resolve the formulas, read the rows,
 * compose pages, then send them to a PDF, the printer or a modal preview. An ErrorInforme at any
 * of these steps becomes a return code plus a stored text, with 0 meaning success. A process-wide
 * queue and log, shared by all controls, can redirect prints to PDF files and record them.
 */
#include "platform/ControlInforme.h"

#include "platform/Dialogos.h"
#include "platform/InformeComposicion.h"
#include "platform/InformeDatos.h"
#include "platform/InformeDibujo.h"
#include "platform/InformeFormula.h"
#include "platform/InformeLector.h"
#include "platform/InformeSalida.h"
#include "platform/InformeVistaPrevia.h"

#include <QApplication>
#include <QFileInfo>
#include <QQueue>
#include <QWidget>

namespace {

struct Costura {
    QQueue<QString> pdfs;
    bool registrar = false;
    QList<ControlInforme::Impresion> impresiones;
};

Costura& costura() {
    static Costura c;
    return c;
}

} // namespace

ControlInforme::ControlInforme(QWidget* ventana) : m_ventana(ventana) {}

// Returns the settings and the last result to their starting values but keeps the parent window.
// The shared queue and log are not touched.
void ControlInforme::Reiniciar() {
    m_botonImprimir = false;
    m_panelGrupos = false;
    m_estadoVentana = 0;
    m_destino = 0;
    m_archivoDestino.clear();
    m_archivoInforme.clear();
    m_archivoDatos.clear();
    m_indiceDatosInvalido = -1;
    m_formulas.clear();
    m_ultimoCodigo = 0;
    m_ultimoError.clear();
    m_paginas = 0;
}

// A wrong index is only remembered here and reported by imprimir as DatosIlegibles. Setting index
// 0 afterwards does not clear it; Reiniciar does.
void ControlInforme::setArchivoDatos(int indice, const QString& ruta) {
    if (indice == 0)
        m_archivoDatos = ruta;
    else
        m_indiceDatosInvalido = indice;
}

QStringList ControlInforme::formulas() const {
    return m_formulas.values();
}

int ControlInforme::fallar(const ErrorInforme& e) {
    m_ultimoCodigo = e.codigo();
    m_ultimoError = e.texto();
    return m_ultimoCodigo;
}

int ControlInforme::imprimir() {
    m_ultimoCodigo = 0;
    m_ultimoError.clear();
    m_paginas = 0;
    Costura& c = costura();
    // Taken before anything can fail, so a print that fails still uses up its path and the
    // following prints keep theirs.
    const QString pdfCola = c.pdfs.isEmpty() ? QString() : c.pdfs.dequeue();
    int paginas = 0;
    int r = 0;
    try {
        if (m_indiceDatosInvalido >= 0)
            throw ErrorInforme(ErrorInforme::DatosIlegibles,
                               QStringLiteral("El informe tiene un solo archivo de datos (el 0), no el %1.")
                                   .arg(m_indiceDatosInvalido));
        const InformePlantilla plantilla = InformeLector::leerArchivo(m_archivoInforme);

        // Fórmulas: por nombre, con la clase que declara el modelo.
        QVector<InformeValor> valores;
        // valores runs parallel to plantilla.formulas: the same position means the same formula. A
        // formula the caller does not set keeps the model's initial value.
        for (const InformePlantilla::Formula& f : plantilla.formulas)
            valores << f.inicial;
        for (auto it = m_formulas.cbegin(); it != m_formulas.cend(); ++it) {
            if (it.value().trimmed().isEmpty()) continue;
            QString nombre, error;
            InformeValor v;
            if (!InformeFormula::leer(it.value(), nombre, v, error))
                throw ErrorInforme(ErrorInforme::FormulaInvalida,
                                   QStringLiteral("La fórmula de la posición %1 (%2) no se entiende: %3.")
                                       .arg(it.key())
                                       .arg(it.value(), error));
            // The name inside the text decides which formula is set; the caller's position only
            // appears in error messages.
            const int i = plantilla.formula(nombre);
            if (i < 0)
                throw ErrorInforme(ErrorInforme::FormulaDesconocida,
                                   QStringLiteral("El informe '%1' no tiene la fórmula '%2' (posición %3).")
                                       .arg(plantilla.nombre, nombre)
                                       .arg(it.key()));
            // If the model declares Indice as a number, Indice = 17 is accepted and Indice = '17'
            // fails with TipoFormula.
            if (plantilla.formulas[i].numero != v.esNumero())
                throw ErrorInforme(ErrorInforme::TipoFormula,
                                   QStringLiteral("La fórmula '%1' del informe '%2' espera %3: %4.")
                                       .arg(plantilla.formulas[i].nombre, plantilla.nombre,
                                            plantilla.formulas[i].numero
                                                ? QStringLiteral("un número")
                                                : QStringLiteral("un texto entre comillas simples"),
                                            it.value()));
            valores[i] = v;
        }

        // Las filas se leen enteras y el archivo se cierra antes de mostrar nada.
        QVector<InformeDatos::Fila> filas;
        // Must follow the formula loop, because the read receives the final values along with the
        // model.
        if (plantilla.conDatos) filas = InformeDatos::leer(m_archivoDatos, plantilla, valores);

        // valores and filas are moved into the composition, so they must not be used below this
        // line. The drawing is built on the composition, which therefore has to be created first.
        const InformeComposicion composicion(plantilla, std::move(valores), std::move(filas));
        const InformeDibujo dibujo(composicion);
        dibujo.revisar();
        paginas = composicion.paginas();

        // A queued path wins over the destination, so a print set for preview writes its PDF
        // without opening a window.
        if (!pdfCola.isEmpty()) {
            InformeSalida::aPdf(dibujo, composicion, pdfCola);
        } else if (m_destino == 2) {
            if (m_archivoDestino.isEmpty())
                throw ErrorInforme(ErrorInforme::Salida,
                                   QStringLiteral("Falta el nombre del archivo PDF del informe."));
            InformeSalida::aPdf(dibujo, composicion, m_archivoDestino);
        } else if (m_destino == 1) {
            // Pages are numbered from 0, so a three-page report sends 0 to 2.
            InformeSalida::aImpresora(dibujo, composicion, Dialogos::impresora(), 0, paginas - 1);
        } else {
            InformeVistaPrevia::Opciones o;
            o.botonImprimir = m_botonImprimir;
            o.panelGrupos = m_panelGrupos;
            o.maximizada = m_estadoVentana == 2;
            // With no window given, the active one becomes the parent of the modal preview.
            QWidget* padre = m_ventana ? m_ventana->window() : QApplication::activeWindow();
            InformeVistaPrevia vista(composicion, dibujo, o, padre);
            vista.mostrarModal();
        }
        // Reached only when the output step did not throw, so after a failure m_paginas stays at
        // the 0 set on entry.
        m_paginas = paginas;
    } catch (const ErrorInforme& e) {
        r = fallar(e);
    }
    // Failures are logged too, with their code and text and 0 pages, even when the page count was
    // already known.
    if (c.registrar)
        c.impresiones.append({m_archivoInforme, formulas(), r, m_ultimoError, r == 0 ? paginas : 0, pdfCola});
    return r;
}

// Queuing a path also turns the log on, and it stays on after the queue empties, until setRegistro
// or limpiarCostura turns it off.
void ControlInforme::proximoPdf(const QString& ruta) {
    costura().pdfs.enqueue(ruta);
    costura().registrar = true;
}

int ControlInforme::pdfPendientes() {
    return int(costura().pdfs.size());
}

void ControlInforme::setRegistro(bool registrar) {
    costura().registrar = registrar;
}

const QList<ControlInforme::Impresion>& ControlInforme::impresiones() {
    return costura().impresiones;
}

void ControlInforme::limpiarCostura() {
    costura().pdfs.clear();
    costura().impresiones.clear();
    costura().registrar = false;
}
