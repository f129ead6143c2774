#include "platform/Dialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>
#include <QTimer>
#include <QVariant>

namespace {

struct Costura {
    QQueue<QVariant> respuestas; // QString para archivos, bool para la impresora
    QList<Dialogos::Pedido> pedidos;
    bool soloRespuestas = false;
};

Costura& costura() {
    static Costura c;
    return c;
}

QPrinter* gImpresora = nullptr;

void borrarImpresora() {
    delete gImpresora;
    gImpresora = nullptr;
}

// Respuesta de la cola para un pedido; falso si hay que abrir el diálogo de verdad.
bool respuestaPreparada(Dialogos::Tipo tipo, QVariant& respuesta) {
    Costura& c = costura();
    if (!c.respuestas.isEmpty()) {
        respuesta = c.respuestas.dequeue();
        const bool esArchivo = tipo != Dialogos::Tipo::Impresora;
        if (esArchivo != (respuesta.typeId() == QMetaType::QString)) {
            qWarning("Dialogos: la respuesta en cola no es del tipo de diálogo pedido");
            respuesta = esArchivo ? QVariant(QString()) : QVariant(false);
        }
        return true;
    }
    if (c.soloRespuestas) {
        qWarning("Dialogos: diálogo sin respuesta preparada; se toma como cancelado");
        respuesta = tipo == Dialogos::Tipo::Impresora ? QVariant(false) : QVariant(QString());
        return true;
    }
    return false;
}

} // namespace

VentanaActivaGuardia::VentanaActivaGuardia(QWidget* porOmision) : m_anterior(QApplication::activeWindow()) {
    // entre un diálogo y el siguiente puede no haber ventana activa todavía (la activación es
    // asincrónica): se toma la ventana de quien abre el diálogo, o la principal
    if (m_anterior) return;
    if (porOmision) {
        m_anterior = porOmision->window();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) {
            m_anterior = w;
            return;
        }
}

VentanaActivaGuardia::~VentanaActivaGuardia() {
    // aunque Qt la crea todavía activa: el servidor de ventanas pudo dejar el foco en ninguna
    if (!m_anterior || !m_anterior->isVisible()) return;
    m_anterior->activateWindow();
    // el pedido se pierde si llega antes de que el servidor suelte la ventana que se cerró: se
    // repite en cuanto se vuelve al ciclo de eventos si todavía no hay ventana activa
    QTimer::singleShot(50, m_anterior.data(), [w = m_anterior] {
        if (w && w->isVisible() && !QApplication::activeWindow()) w->activateWindow();
    });
}

QString Dialogos::abrirArchivo(QWidget* padre, const QString& titulo, const QString& filtro,
                               const QString& carpeta) {
    costura().pedidos.append({Tipo::Abrir, titulo, carpeta, filtro});
    QVariant r;
    if (respuestaPreparada(Tipo::Abrir, r)) return r.toString();
    VentanaActivaGuardia guardia(padre);
    return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtro);
}

QString Dialogos::guardarArchivo(QWidget* padre, const QString& titulo, const QString& nombreInicial,
                                 const QString& filtro, const QString& extension,
                                 bool confirmarReemplazo) {
    costura().pedidos.append({Tipo::Guardar, titulo, nombreInicial, filtro});
    QVariant r;
    if (respuestaPreparada(Tipo::Guardar, r)) return r.toString();
    VentanaActivaGuardia guardia(padre);
    QFileDialog dialogo(padre, titulo, nombreInicial, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !confirmarReemplazo);
    if (!extension.isEmpty()) dialogo.setDefaultSuffix(extension);
    if (!nombreInicial.isEmpty()) dialogo.selectFile(nombreInicial);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

bool Dialogos::configurarImpresora(QWidget* padre) {
    costura().pedidos.append({Tipo::Impresora, {}, {}, {}});
    QVariant r;
    if (respuestaPreparada(Tipo::Impresora, r)) return r.toBool();
    VentanaActivaGuardia guardia(padre);
    QPrintDialog dialogo(&impresora(), padre);
    return dialogo.exec() == QDialog::Accepted;
}

QPrinter& Dialogos::impresora() {
    if (!gImpresora) {
        gImpresora = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine(borrarImpresora);
    }
    return *gImpresora;
}

void Dialogos::proximoArchivo(const QString& ruta) { costura().respuestas.enqueue(QVariant(ruta)); }

void Dialogos::proximaImpresora(bool aceptar) { costura().respuestas.enqueue(QVariant(aceptar)); }

void Dialogos::setSoloRespuestas(bool solo) { costura().soloRespuestas = solo; }

int Dialogos::respuestasPendientes() { return static_cast<int>(costura().respuestas.size()); }

const QList<Dialogos::Pedido>& Dialogos::pedidos() { return costura().pedidos; }

void Dialogos::limpiar() {
    costura().respuestas.clear();
    costura().pedidos.clear();
}
