/*
 * Carries one declaration report from preparation to cleanup. Preparar writes the rows and hands
 * back an index and the formula texts; the report control is then reset, loaded with them and told
 * to print, and its code decides the result. The index stays taken while imprimir runs, so both
 * ways out of it, return and exception, go through liberar. The wait cursor is dropped before each
 * message box.
 */
#include "exchange/InformesDDJJ.h"

#include "common/MsgBox.h"
#include "data/ErrorSistema.h"
#include "data/IndicesInforme.h"
#include "data/Rutinas.h"
#include "exchange/RegistroInformesDDJJ.h"
#include "platform/ControlInforme.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace {

// Reloj de arena mientras se escriben las filas y se arma el informe; vuelve el puntero normal
// apenas se abre la vista previa (su ciclo de eventos corre el temporizador) o al terminar.
class RelojDeArena {
public:
    RelojDeArena() {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_temporizador.setSingleShot(true);
        QObject::connect(&m_temporizador, &QTimer::timeout, [this] { soltar(); });
    }
    ~RelojDeArena() { soltar(); }
    void soltarAlMostrar() { m_temporizador.start(0); }
    // Qt stacks override cursors, so the one set in the constructor must be popped exactly once.
    // m_puesto ensures that, since the timer, the print path and the destructor can all call this.
    void soltar() {
        if (!m_puesto) return;
        m_puesto = false;
        m_temporizador.stop();
        QGuiApplication::restoreOverrideCursor();
    }

private:
    QTimer m_temporizador;
    bool m_puesto = true;
};

} // namespace

namespace InformesDDJJ {

Resultado ImprimirDDJJ(int Index, ControlInforme& CrystalReport1, const QString& cuit, const QDate& periodo,
                       int secuencia, const QString& mes, const QString& anio) {
    using namespace RegistroInformesDDJJ;
    if (anio.isEmpty() || (Index != InformeDDJJ && Index != InformeIncompletos)) return Resultado::Nada;

    RelojDeArena reloj;
    const Preparacion p = Preparar(Index, cuit, periodo, secuencia, mes, anio);
    if (!p.listo()) {
        reloj.soltar();
        MsgBox(p.mensaje, p.estilo);
        return p.resultado == Preparacion::Resultado::SinNomina ? Resultado::SinNomina : Resultado::Error;
    }

    // The control keeps its formulas between prints. Without this reset, printing report 1
    // (positions 0 to 4) after report 0 would still send the old positions 5 to 15.
    CrystalReport1.Reiniciar();
    CrystalReport1.setBotonImprimir(true);
    CrystalReport1.setPanelGrupos(true);
    CrystalReport1.setEstadoVentana(2);
    CrystalReport1.setDestino(0);
    CrystalReport1.setArchivoInforme(gRutaSistema + ArchivoModelo(Index));
    CrystalReport1.setArchivoDatos(0, Rutinas::RutaBase());
    for (int i = 0; i < p.formulas.size(); ++i)
        CrystalReport1.setFormula(i, p.formulas[i]);

    // las filas se borran al volver de la impresión, termine como termine
    auto liberar = [&p] {
        // Caught here so that a failed cleanup is shown but neither changes the print result nor
        // replaces the exception being rethrown.
        try {
            IndicesInforme::LiberarIndice(p.indice);
        } catch (const ErrorSistema& e) {
            MsgBox(e.texto());
        }
    };
    reloj.soltarAlMostrar();
    int codigo = 0;
    try {
        codigo = CrystalReport1.imprimir();
    } catch (...) {
        // imprimir turns ErrorInforme into a code; other exceptions arrive here, and the rows must
        // still go before they continue upwards.
        reloj.soltar();
        liberar();
        throw;
    }
    reloj.soltar();
    if (codigo != 0) MsgBox(CrystalReport1.ultimoError());
    liberar();
    return codigo == 0 ? Resultado::Impreso : Resultado::FallaImpresion;
}

} // namespace InformesDDJJ
