/*
 * Gives a test its own copy of the reference database in a temporary folder and takes the place of
 * the message boxes. CarpetaPrueba points the program's shared path and connection at that copy
 * and closes the connection at the end. MensajesDePrueba records what is shown and answers
 * questions from a queue filled beforehand, failing the test when questions and answers do not
 * match.
 */
#include "Entorno.h"

#include "data/Conexion.h"
#include "data/Rutinas.h"

#include <QFile>
#include <QTest>

CarpetaPrueba::CarpetaPrueba(bool conBase) {
    if (conBase && !QFile::copy(plantilla(), rutaBase()))
        qFatal("No se pudo copiar la base de referencia %s", qPrintable(plantilla()));
    QFile::setPermissions(rutaBase(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

CarpetaPrueba::~CarpetaPrueba() {
    // Runs before m_dir is destroyed, so the database is closed before its folder is removed. A
    // connection open on another path is left as it is.
    if (gConexion.abierta() && gConexion.ruta().startsWith(m_dir.path())) gConexion.cerrar();
}

QString CarpetaPrueba::ruta() const { return m_dir.path() + u'/'; }
QString CarpetaPrueba::rutaBase() const { return ruta() + QStringLiteral("DBTavro.mdb"); }
QString CarpetaPrueba::plantilla() { return QStringLiteral(CASTROVEL_PLANTILLA); }

void CarpetaPrueba::abrir() {
    // AbrirConexion takes no path, so the folder and the cleared shared state have to be in place
    // before the call.
    gRutaSistema = ruta();
    Rutinas::LimpiarEstadoCompartido();
    Rutinas::AbrirConexion();
    if (!gConexion.abierta()) qFatal("No se pudo abrir la base de prueba");
}

void CarpetaPrueba::preparar(const QStringList& sentencias) {
    Conexion c;
    c.abrir(rutaBase());
    for (const QString& s : sentencias) c.ejecutar(s);
    c.cerrar();
}

MensajesDePrueba::MensajesDePrueba() : m_anterior(InstalarManejadorMensajes(this)) {}

MensajesDePrueba::~MensajesDePrueba() {
    InstalarManejadorMensajes(m_anterior);
    // A test that has already failed may have stopped before its questions came up, so leftover
    // answers are not reported on top.
    if (!m_respuestas.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("Respuestas preparadas sin pregunta: ") + m_respuestas.first().pregunta),
                     __FILE__, __LINE__);
}

Respuesta MensajesDePrueba::mostrar(const QString& texto, EstiloMsg estilo, const QString& titulo) {
    m_mostrados.append({texto, estilo, titulo});
    if (estilo != EstiloMsg::Pregunta) return Respuesta::Aceptar;
    if (m_respuestas.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Pregunta sin respuesta preparada: ") + texto), __FILE__, __LINE__);
        return Respuesta::No;
    }
    // The answer leaves the queue before it is compared, so an unexpected question uses up one
    // prepared answer.
    const Preparada p = m_respuestas.takeFirst();
    if (!texto.contains(p.pregunta)) {
        QTest::qFail(qPrintable(QStringLiteral("Pregunta inesperada: ") + texto +
                                QStringLiteral(" (la respuesta preparada era para: ") + p.pregunta + u')'),
                     __FILE__, __LINE__);
        return Respuesta::No;
    }
    return p.respuesta;
}

const QStringList& EntradasRaras() {
    static const QStringList entradas{QStringLiteral("ñ"),   QStringLiteral("PEÑA"), QStringLiteral("ÁÉÍÓÚÜ"),
                                      QStringLiteral("o'"),  QStringLiteral("&"),    QStringLiteral("%"),
                                      QStringLiteral("_"),   QString(120, u'x') + QStringLiteral("ñ")};
    return entradas;
}

QStringList MensajesDePrueba::textos() const {
    QStringList t;
    for (const auto& m : m_mostrados) t << m.texto;
    return t;
}
