/*
 * Coordinates programs that use the same database through a lock on a companion file beside it:
 * shared while using it, exclusive while replacing it. Both platform versions of tomar make one
 * non-blocking change of lock and record it in m_estado; compartir adds waiting, excluir tries
 * once, and soltar releases the lock and removes the file if nobody else needs it. Exclusividad
 * holds the exclusive lock for a scope and then restores the earlier state. A lock held elsewhere
 * is reported as false by tomar, whereas other file errors are thrown.
 */
#include "data/BloqueoBase.h"

#include "data/CopiaSeguridad.h"
#include "data/ErrorSistema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* Extension = ".ldb";

// The category must match the source of the code: GetLastError values on Windows, errno values
// elsewhere.
ErrorSistema errorDeArchivo(int codigo, const QString& archivo) {
#ifdef _WIN32
    return CopiaSeguridad::ErrorDeArchivo(std::error_code(codigo, std::system_category()), archivo,
                                          CopiaSeguridad::Operacion::Copiar);
#else
    return CopiaSeguridad::ErrorDeArchivo(std::error_code(codigo, std::generic_category()), archivo,
                                          CopiaSeguridad::Operacion::Copiar);
#endif
}

#ifndef _WIN32
// Bloqueo de todo el archivo sin esperar, sobre la descripción abierta (no sobre el proceso:
// dos aperturas del mismo proceso se excluyen, y pasar de compartido a exclusivo es atómico).
bool bloquear(int fd, short tipo) {
#ifdef F_OFD_SETLK
    // Zero-filling matters: l_len 0 means up to the end of the file, however long, and
    // open-file-description locks require l_pid to be 0.
    struct flock l {};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
#else
    const int op = tipo == F_WRLCK ? LOCK_EX : (tipo == F_RDLCK ? LOCK_SH : LOCK_UN);
    return ::flock(fd, op | LOCK_NB) == 0;
#endif
}

// Tells "someone else holds the lock", an ordinary answer, from real failures, which tomar throws.
bool esConflicto(int e) { return e == EAGAIN || e == EACCES || e == EWOULDBLOCK; }
#endif

} // namespace

BloqueoBase::BloqueoBase(const QString& rutaBase) : m_rutaBase(QDir::fromNativeSeparators(rutaBase)) {
    const QFileInfo info(m_rutaBase);
    // Only the last suffix is replaced: "a.b.db" gives "a.b.ldb".
    m_archivo = info.absolutePath() + u'/' + info.completeBaseName() + QLatin1String(Extension);
}

BloqueoBase::~BloqueoBase() { soltar(); }

#ifdef _WIN32

bool BloqueoBase::abrirArchivo() {
    if (m_manejador) return true;
    // Sharing read and write lets other copies open the same file. Delete sharing is left out,
    // which makes the deletion in soltar fail while another copy has it open.
    HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(m_archivo).utf16()),
                             GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw errorDeArchivo(int(::GetLastError()), m_archivo);
    m_manejador = h;
    return true;
}

// Callers must not ask for the state already held; compartir and excluir filter that out first.
bool BloqueoBase::tomar(bool exclusivo) {
    abrirArchivo();
    HANDLE h = static_cast<HANDLE>(m_manejador);
    OVERLAPPED ov{};
    const DWORD banderas = LOCKFILE_FAIL_IMMEDIATELY | (exclusivo ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    // Windows does not convert a lock in place, and our own shared lock would block the exclusive
    // request, so it is released first. Another copy can get in during that gap; the result is
    // then false and m_estado stays Compartido.
    if (m_estado == Estado::Compartido && exclusivo) {
        ::UnlockFileEx(h, 0, 1, 0, &ov);
        if (::LockFileEx(h, banderas, 0, 1, 0, &ov)) {
            m_estado = Estado::Exclusivo;
            return true;
        }
        OVERLAPPED ov2{};
        ::LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov2); // vuelve a compartido
        return false;
    }
    // The first unlock of a doubly locked range removes the exclusive lock, so the file is never
    // left unlocked on the way down.
    if (m_estado == Estado::Exclusivo && !exclusivo) {
        ::LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &ov); // compartido encima del exclusivo
        OVERLAPPED ov2{};
        ::UnlockFileEx(h, 0, 1, 0, &ov2); // y se suelta el exclusivo
        m_estado = Estado::Compartido;
        return true;
    }
    // This point is reached from Libre, so a failure closes the handle and leaves nothing open.
    if (!::LockFileEx(h, banderas, 0, 1, 0, &ov)) {
        ::CloseHandle(h);
        m_manejador = nullptr;
        return false;
    }
    m_estado = exclusivo ? Estado::Exclusivo : Estado::Compartido;
    return true;
}

void BloqueoBase::soltar() {
    if (!m_manejador) return;
    ::CloseHandle(static_cast<HANDLE>(m_manejador)); // suelta los bloqueos
    m_manejador = nullptr;
    m_estado = Estado::Libre;
    // sólo se borra si nadie más lo tiene abierto
    ::DeleteFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(m_archivo).utf16()));
}

#else

bool BloqueoBase::abrirArchivo() {
    if (m_fd >= 0) return true;
    // O_CLOEXEC keeps the descriptor out of programs started from this one; an inherited copy
    // would keep the lock alive after our close.
    const int fd = ::open(QFile::encodeName(m_archivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw errorDeArchivo(errno, m_archivo);
    m_fd = fd;
    return true;
}

bool BloqueoBase::tomar(bool exclusivo) {
    for (int intento = 0; intento < 20; ++intento) {
        abrirArchivo();
        const Estado antes = m_estado;
        if (!bloquear(m_fd, exclusivo ? F_WRLCK : F_RDLCK)) {
            // errno is saved at once because later calls may overwrite it.
            const int e = errno;
            if (!esConflicto(e)) throw errorDeArchivo(e, m_archivo);
#ifndef F_OFD_SETLK
            // flock suelta el compartido al intentar pasar a exclusivo: se toma de nuevo
            if (antes == Estado::Compartido)
                for (int i = 0; i < 100 && !bloquear(m_fd, F_RDLCK); ++i) QThread::msleep(10);
#endif
            // Only a descriptor opened for this attempt is closed. When coming from Compartido it
            // stays open, because closing it would drop the shared lock.
            if (antes == Estado::Libre) {
                ::close(m_fd);
                m_fd = -1;
            }
            return false;
        }
        // Without this check, one copy could lock the deleted file while another locks a new one
        // at the same path, and both would believe they hold the lock. It is needed only from
        // Libre: soltar deletes under an exclusive lock, which nobody can get while we hold ours.
        if (antes == Estado::Libre) {
            // otro pudo borrar el archivo entre la apertura y el bloqueo: se bloqueó un archivo
            // que ya no está en la ruta, y se vuelve a empezar
            struct stat abierto {}, enRuta {};
            if (::fstat(m_fd, &abierto) != 0 || ::stat(QFile::encodeName(m_archivo).constData(), &enRuta) != 0 ||
                abierto.st_ino != enRuta.st_ino || abierto.st_dev != enRuta.st_dev) {
                ::close(m_fd);
                m_fd = -1;
                continue;
            }
        }
        m_estado = exclusivo ? Estado::Exclusivo : Estado::Compartido;
        return true;
    }
    throw ErrorSistema(ErrorSistema::Archivo, QStringLiteral("No se pudo tomar el archivo de bloqueo '%1'.")
                                                  .arg(QDir::toNativeSeparators(m_archivo)));
}

// The file is deleted before the descriptor is closed, so the exclusive lock still covers the
// deletion. If another copy holds a lock, the upgrade fails and the file stays.
void BloqueoBase::soltar() {
    if (m_fd < 0) return;
    // si nadie más lo tiene, se borra mientras está bloqueado por completo
    if (m_estado == Estado::Exclusivo || bloquear(m_fd, F_WRLCK)) ::unlink(QFile::encodeName(m_archivo).constData());
    ::close(m_fd);
    m_fd = -1;
    m_estado = Estado::Libre;
}

#endif

// Retries about every 50 ms. The time is checked after a failed attempt, so even a wait of 0 tries
// once. Coming from Exclusivo, this is a downgrade.
void BloqueoBase::compartir(int esperaMs) {
    if (m_estado == Estado::Compartido) return;
    QElapsedTimer reloj;
    reloj.start();
    while (!tomar(false)) {
        if (reloj.elapsed() >= esperaMs)
            throw ErrorSistema(ErrorSistema::BaseEnUso,
                               QStringLiteral("Otra copia del programa está reemplazando la base de datos '%1'.")
                                   .arg(QDir::toNativeSeparators(m_rutaBase)));
        QThread::msleep(50);
    }
}

// Does not wait: false means another copy holds a lock, and the previous state is kept.
bool BloqueoBase::excluir() {
    if (m_estado == Estado::Exclusivo) return true;
    return tomar(true);
}

// The earlier state is noted before locking, for the destructor to restore. If this throws, the
// destructor does not run, and none is needed because a failed excluir leaves the state as it was.
BloqueoBase::Exclusividad::Exclusividad(BloqueoBase& bloqueo) : m_bloqueo(bloqueo), m_antes(bloqueo.estado()) {
    if (!m_bloqueo.excluir())
        throw ErrorSistema(ErrorSistema::BaseEnUso, QStringLiteral("Otra copia del programa está usando la base de datos '%1'.")
                                                        .arg(QDir::toNativeSeparators(m_bloqueo.rutaBase())));
}

BloqueoBase::Exclusividad::~Exclusividad() {
    try {
        // If the lock was already exclusive, neither branch runs, so an inner guard leaves it to
        // the outer one.
        if (m_antes == Estado::Compartido)
            m_bloqueo.compartir();
        else if (m_antes == Estado::Libre)
            m_bloqueo.soltar();
    } catch (...) {
        // de exclusivo a compartido no falla; por las dudas no se lanza desde un destructor
    }
}
