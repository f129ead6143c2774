/*
 * Reads, stores and deletes the FTP password through a key store chosen at each call: the
 * installed one if there is one, otherwise the system's. The public functions turn server and user
 * into one account key and pass it on. The system store builds a QtKeychain job for each operation
 * and gives it to Correr, which makes the asynchronous job look synchronous with a local event
 * loop and a time limit.
 */
#include "platform/ClaveFtp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

#include <qt6keychain/keychain.h>

namespace {

const QString Servicio = QStringLiteral("Castrovel");

// Returns a reference to the pointer, so the same function serves to read it and to replace it.
// The static starts as null, which means the system store.
ClaveFtp::Llavero*& llaveroInstalado() {
    static ClaveFtp::Llavero* l = nullptr;
    return l;
}

// Corre el trabajo del llavero hasta que termina o vence la espera. `alTerminar` lee lo que el
// trabajo dejó, dentro de su señal (después el trabajo se borra solo).
ClaveFtp::Resultado Correr(QKeychain::Job* trabajo,
                           const std::function<void(QKeychain::Job*, ClaveFtp::Resultado&)>& alTerminar) {
    // The default state is SinLlavero, so the early return and the timeout only need to add the
    // detail text.
    ClaveFtp::Resultado r;
    if (!QCoreApplication::instance()) {
        // The job was never started and auto-delete is not on yet, so it has to be freed by hand.
        delete trabajo;
        r.detalle = QStringLiteral("el programa no inició su ciclo de eventos");
        return r;
    }
    trabajo->setAutoDelete(true);
    trabajo->setInsecureFallback(false); // nunca a un archivo en claro
    QEventLoop ciclo;
    bool terminado = false;
    // El contexto es el ciclo: si la espera vence, la conexión muere con él y el trabajo, al
    // terminar más tarde, no toca nada de esta función.
    QObject::connect(trabajo, &QKeychain::Job::finished, &ciclo, [&](QKeychain::Job* t) {
        terminado = true;
        switch (t->error()) {
        case QKeychain::NoError:
            r.estado = ClaveFtp::Estado::Hecho;
            if (alTerminar) alTerminar(t, r);
            break;
        case QKeychain::EntryNotFound:
            r.estado = ClaveFtp::Estado::SinClave;
            break;
        default:
            r.estado = ClaveFtp::Estado::SinLlavero;
            r.detalle = t->errorString();
            break;
        }
        ciclo.quit();
    });
    // The limit is 120 * 1000 = 120000 ms. With the loop as context, the timer cannot fire on it
    // after this function returns.
    QTimer::singleShot(ClaveFtp::EsperaSegundos * 1000, &ciclo, &QEventLoop::quit);
    trabajo->start();
    // The job may finish inside start(). Its quit() would then come before exec() and have no
    // effect, and the loop would sit until the time limit.
    if (!terminado) ciclo.exec(QEventLoop::ExcludeUserInputEvents);
    if (!terminado) r.detalle = QStringLiteral("el llavero del sistema no respondió");
    return r;
}

class LlaveroDelSistema : public ClaveFtp::Llavero {
public:
    ClaveFtp::Resultado leer(const QString& cuenta) override {
        auto* t = new QKeychain::ReadPasswordJob(Servicio);
        t->setKey(cuenta);
        return Correr(t, [](QKeychain::Job* j, ClaveFtp::Resultado& r) {
            r.clave = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
        });
    }
    ClaveFtp::Resultado guardar(const QString& cuenta, const QString& clave) override {
        auto* t = new QKeychain::WritePasswordJob(Servicio);
        t->setKey(cuenta);
        t->setTextData(clave);
        // An empty function: there is nothing to read back after a write, and Correr tests for
        // this before calling it.
        return Correr(t, {});
    }
    ClaveFtp::Resultado borrar(const QString& cuenta) override {
        auto* t = new QKeychain::DeletePasswordJob(Servicio);
        t->setKey(cuenta);
        return Correr(t, {});
    }
};

ClaveFtp::Llavero& llavero() {
    static LlaveroDelSistema delSistema;
    ClaveFtp::Llavero* l = llaveroInstalado();
    return l ? *l : delSistema;
}

} // namespace

namespace ClaveFtp {

// This text is the lookup key in the store. If its format changes, passwords saved under the old
// one are no longer found.
QString Cuenta(const QString& servidor, const QString& usuario) {
    return QStringLiteral("ftp://") + usuario + u'@' + servidor;
}

Resultado Leer(const QString& servidor, const QString& usuario) {
    return llavero().leer(Cuenta(servidor, usuario));
}

Resultado Guardar(const QString& servidor, const QString& usuario, const QString& clave) {
    return llavero().guardar(Cuenta(servidor, usuario), clave);
}

Resultado Borrar(const QString& servidor, const QString& usuario) {
    return llavero().borrar(Cuenta(servidor, usuario));
}

// Returning the previous pointer lets the caller put it back later. The installed object must
// outlive its use here.
Llavero* InstalarLlavero(Llavero* l) {
    Llavero* anterior = llaveroInstalado();
    llaveroInstalado() = l;
    return anterior;
}

} // namespace ClaveFtp
