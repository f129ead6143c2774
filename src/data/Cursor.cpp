/*
 * Steps a prepared statement forward and exposes its current row, holding the shared statement
 * only while rows remain. The constructor marks it in use and takes the first step; siguiente()
 * takes the later ones, and the end of the rows, an exception or cerrar() gives the statement
 * back. Each reader goes through actual(), so reading without a current row throws instead of
 * touching a released statement.
 */
#include "data/Cursor.h"

#include "common/Formatos.h"
#include "data/ErrorSistema.h"
#include "data/Registros.h"
#include "data/Sentencia.h"

Cursor::Cursor(std::shared_ptr<Sentencia> sentencia) : m_sentencia(std::move(sentencia)) {
    m_sentencia->enUso = true;
    try {
        m_hayFila = m_sentencia->paso();
        m_campos = m_sentencia->nombres(); // después del primer paso, que prepara de nuevo si hizo falta
    } catch (...) {
        // The destructor does not run when a constructor throws, so the in-use mark has to be
        // undone here.
        cerrar();
        throw;
    }
    if (!m_hayFila) cerrar(); // sin filas: la sentencia vuelve a la conexión enseguida
}

Cursor::~Cursor() { cerrar(); }

Cursor::Cursor(Cursor&& otro) noexcept
    : m_sentencia(std::move(otro.m_sentencia)), m_campos(std::move(otro.m_campos)), m_hayFila(otro.m_hayFila) {
    // Moving a bool leaves it unchanged; without this the emptied cursor would claim a row and
    // actual() would dereference a null pointer.
    otro.m_hayFila = false;
}

Cursor& Cursor::operator=(Cursor&& otro) noexcept {
    if (this != &otro) {
        cerrar();
        m_sentencia = std::move(otro.m_sentencia);
        m_campos = std::move(otro.m_campos);
        m_hayFila = otro.m_hayFila;
        otro.m_hayFila = false;
    }
    return *this;
}

void Cursor::cerrar() {
    m_hayFila = false;
    // Makes closing repeatable: the destructor also gets here after an exhausted, moved-from or
    // default-constructed cursor.
    if (!m_sentencia) return;
    m_sentencia->reiniciar();
    m_sentencia->enUso = false;
    m_sentencia.reset();
}

void Cursor::siguiente() {
    if (!m_hayFila) return;
    try {
        m_hayFila = m_sentencia->paso();
    } catch (...) {
        cerrar();
        throw;
    }
    if (!m_hayFila) cerrar(); // terminado: la sentencia vuelve a la conexión enseguida
}

int Cursor::posicion(const QString& campo) const { return Registros::posicionEn(m_campos, campo); }

const Sentencia& Cursor::actual() const {
    if (!m_hayFila) throw ErrorSistema(3021, QStringLiteral("No hay registro actual."));
    return *m_sentencia;
}

QVariant Cursor::valor(int p) const { return actual().valor(p); }
bool Cursor::esNulo(int p) const { return actual().esNulo(p); }
QString Cursor::texto(int p) const { return actual().texto(p); }
qint64 Cursor::entero(int p) const { return actual().entero(p); }
QByteArrayView Cursor::utf8(int p) const { return actual().utf8(p); }
Moneda Cursor::moneda(int p) const { return Moneda::desdeCrudo(actual().entero(p)); }
bool Cursor::logico(int p) const { return actual().entero(p) != 0; }

// Null is tested first, so the text parser only sees stored values.
QDate Cursor::fecha(int p) const {
    const Sentencia& s = actual();
    return s.esNulo(p) ? QDate() : Formatos::fechaDeBD(s.texto(p));
}

QTime Cursor::hora(int p) const {
    const Sentencia& s = actual();
    return s.esNulo(p) ? QTime() : Formatos::horaDeBD(s.texto(p));
}
