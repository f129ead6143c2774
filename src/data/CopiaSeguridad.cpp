/*
 * Copies, replaces and restores database files so that a failure before the final rename leaves
 * the destination untouched. CopiarArchivo and CopiarBase write a work file beside the
 * destination, flush it to disk and then rename it into place. Restaurar builds on both: it checks
 * a copy of the origin and backs up the present base before the swap. File errors become
 * ErrorSistema through ErrorDeArchivo, and two process-wide hooks can replace the clock or force a
 * failure before an operation.
 */
#include "data/CopiaSeguridad.h"

#include "common/Formatos.h"
#include "data/BloqueoBase.h"
#include "data/Conexion.h"
#include "data/Esquema.h"
#include "data/Rutinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace CopiaSeguridad {

namespace {

// While these are empty, Ahora gives the system clock and ControlarFalla does nothing.
Reloj gReloj;
Falla gFalla;

fs::path ruta(const QString& s) {
#ifdef _WIN32
    // Wide text avoids the narrow code page of Windows; the other branch uses Qt's own file name
    // encoding, so Qt and std::filesystem reach the same file.
    return fs::path(QDir::toNativeSeparators(s).toStdWString());
#else
    return fs::path(QFile::encodeName(s).toStdString());
#endif
}

QString nativa(const QString& s) { return QDir::toNativeSeparators(s); }

// Borra un archivo de trabajo en un camino de error: no lanza.
void BorrarSinError(const QString& r) {
    // A failure lands in ec and is dropped, so the error already on its way to the caller is not
    // replaced by this one. A file that does not exist is no error.
    std::error_code ec;
    fs::remove(ruta(r), ec);
}

// Asienta en disco la carpeta, para que un cambio de nombre hecho en ella perdure.
void AsentarCarpeta(const QString& carpeta) {
#ifdef _WIN32
    (void)carpeta;
#else
    // Flushing a file does not cover its entry in the folder, hence the separate fsync. A failure
    // is ignored because the rename has already been done.
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

QString carpetaDe(const QString& archivo) {
    return QFileInfo(QDir::fromNativeSeparators(archivo)).absolutePath();
}

} // namespace

void FijarReloj(Reloj reloj) { gReloj = std::move(reloj); }

QDateTime Ahora() { return gReloj ? gReloj() : QDateTime::currentDateTime(); }

void FijarFalla(Falla falla) { gFalla = std::move(falla); }

// It runs before the real operation, so a forced error arrives with that step not yet begun. An
// empty error code lets the operation go on.
void ControlarFalla(Operacion op, const QString& r) {
    if (!gFalla) return;
    if (const std::error_code ec = gFalla(op, r)) throw ErrorDeArchivo(ec, r, op);
}

// The tests go from specific to general: file in use (Windows), permission, not found, and last a
// generic error with the system's own text. op only chooses the wording of a permission error.
ErrorSistema ErrorDeArchivo(const std::error_code& ec, const QString& r, Operacion op) {
    const QString cual = nativa(r);
#ifdef _WIN32
    // archivo abierto por otra copia del programa
    if (ec.category() == std::system_category() &&
        (ec.value() == ERROR_SHARING_VIOLATION || ec.value() == ERROR_LOCK_VIOLATION))
        return ErrorSistema(ErrorSistema::BaseEnUso, QStringLiteral("El archivo '%1' está en uso por otro programa").arg(cual));
    // The raw Windows code is compared too, since how system codes map to std::errc depends on the
    // standard library.
    const bool permiso = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                         ec == std::errc::read_only_file_system ||
                         (ec.category() == std::system_category() && ec.value() == ERROR_ACCESS_DENIED);
#else
    const bool permiso = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                         ec == std::errc::read_only_file_system;
#endif
    if (permiso) {
        switch (op) {
        case Operacion::CrearCarpeta:
            return ErrorSistema(ErrorSistema::PermisoDenegado,
                                QStringLiteral("Permiso denegado: no se puede crear la carpeta '%1'").arg(cual));
        // Both operations create or rename entries in the folder, so the message names the folder
        // and not the file.
        case Operacion::Copiar:
        case Operacion::Reemplazar:
            return ErrorSistema(ErrorSistema::PermisoDenegado,
                                QStringLiteral("Permiso denegado: no se puede escribir en la carpeta '%1'")
                                    .arg(nativa(carpetaDe(r))));
        case Operacion::Borrar:
            return ErrorSistema(ErrorSistema::PermisoDenegado,
                                QStringLiteral("Permiso denegado: no se puede borrar el archivo '%1'").arg(cual));
        case Operacion::Leer:
            return ErrorSistema(ErrorSistema::PermisoDenegado,
                                QStringLiteral("Permiso denegado: no se puede leer el archivo '%1'").arg(cual));
        }
    }
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return ErrorSistema(ErrorSistema::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo '%1'").arg(cual));
    return ErrorSistema(ErrorSistema::Archivo, QStringLiteral("Error de acceso a la ruta o el archivo '%1' (%2)")
                                                   .arg(cual, QString::fromLocal8Bit(ec.message().c_str())));
}

bool CarpetaEscribible(const QString& carpeta) {
#ifdef _WIN32
    (void)carpeta;
    return true;
#else
    // AT_EACCESS asks for the effective user, the one that real writes are checked against; plain
    // access() would test the real user.
    return ::faccessat(AT_FDCWD, QFile::encodeName(carpeta).constData(), W_OK, AT_EACCESS) == 0;
#endif
}

void CrearCarpeta(const QString& carpeta) {
    ControlarFalla(Operacion::CrearCarpeta, carpeta);
    std::error_code ec;
    fs::create_directories(ruta(carpeta), ec);
    if (ec) throw ErrorDeArchivo(ec, carpeta, Operacion::CrearCarpeta);
    // Guards against a path that exists but is an ordinary file.
    if (!QFileInfo(carpeta).isDir())
        throw ErrorDeArchivo(std::make_error_code(std::errc::not_a_directory), carpeta, Operacion::CrearCarpeta);
}

void AsentarEnDisco(const QString& r) {
#ifdef _WIN32
    // _commit needs a descriptor open for writing, so the file must not be read-only by now; fsync
    // below is content with a read-only one.
    const int fd = ::_wopen(ruta(r).c_str(), _O_RDWR | _O_BINARY);
    if (fd < 0) throw ErrorDeArchivo(std::error_code(errno, std::generic_category()), r);
    const int rc = ::_commit(fd);
    // Saved at once because closing may change errno.
    const int err = errno;
    ::_close(fd);
    if (rc != 0) throw ErrorDeArchivo(std::error_code(err, std::generic_category()), r);
#else
    const int fd = ::open(QFile::encodeName(r).constData(), O_RDONLY);
    if (fd < 0) throw ErrorDeArchivo(std::error_code(errno, std::generic_category()), r);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw ErrorDeArchivo(std::error_code(err, std::generic_category()), r);
#endif
}

// Both paths must be on the same volume, since neither call copies across volumes. The contents of
// nuevo must already be flushed: otherwise a power cut could keep the new name without the data.
// On success nuevo no longer exists.
void ReemplazarArchivo(const QString& nuevo, const QString& destino) {
    ControlarFalla(Operacion::Reemplazar, destino);
#ifdef _WIN32
    if (!::MoveFileExW(ruta(nuevo).c_str(), ruta(destino).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw ErrorDeArchivo(std::error_code(static_cast<int>(::GetLastError()), std::system_category()), destino,
                             Operacion::Reemplazar);
#else
    // rename reemplaza al destino de una vez: nunca falta el archivo
    std::error_code ec;
    fs::rename(ruta(nuevo), ruta(destino), ec);
    if (ec) throw ErrorDeArchivo(ec, destino, Operacion::Reemplazar);
#endif
    AsentarCarpeta(carpetaDe(destino));
}

void BorrarArchivo(const QString& r) {
    ControlarFalla(Operacion::Borrar, r);
    std::error_code ec;
    // A missing file leaves ec clear, so Compactar can call this whether or not an earlier run
    // left its temporary file, which VACUUM INTO would refuse if it had contents.
    fs::remove(ruta(r), ec);
    if (ec) throw ErrorDeArchivo(ec, r, Operacion::Borrar);
}

namespace {

// El origen tiene que poder leerse antes de tocar nada.
void ControlarOrigenLegible(const QString& origen) {
    const QFileInfo info(QDir::fromNativeSeparators(origen));
    if (!info.exists())
        throw ErrorDeArchivo(std::make_error_code(std::errc::no_such_file_or_directory), origen, Operacion::Leer);
    if (info.isDir()) throw ErrorDeArchivo(std::make_error_code(std::errc::is_a_directory), origen, Operacion::Leer);
    QFile f(info.absoluteFilePath());
    // Really opening the file tests the permission; the handle closes when f leaves scope.
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorDeArchivo(std::make_error_code(std::errc::permission_denied), origen, Operacion::Leer);
}

// Pasa un archivo de trabajo ya escrito a su lugar: con permiso de escritura (un origen de
// sólo lectura no deja una base que no se pueda modificar), asentado en disco, de una vez.
void PonerEnSuLugar(const QString& trabajo, const QString& destino) {
    std::error_code ec;
    // The bits are added to those present: 0444 becomes 0644. This must precede the flush, which
    // on Windows opens the file for writing.
    fs::permissions(ruta(trabajo), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) throw ErrorDeArchivo(ec, destino);
    AsentarEnDisco(trabajo);
    ReemplazarArchivo(trabajo, destino);
}

// Error de la copia en línea; la base tomada por otra grabación es BaseEnUso.
ErrorSistema ErrorDeCopia(sqlite3* db, int rc, const QString& origen, const QString& destino, bool enDestino) {
    // Extended codes are reduced to the primary one: 517 (SQLITE_BUSY_SNAPSHOT) becomes 5 and is
    // recognized as busy.
    rc &= 0xff;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return ErrorSistema(ErrorSistema::BaseEnUso,
                            QStringLiteral("La base de datos '%1' está en uso: otra copia del programa no terminó de grabar")
                                .arg(nativa(origen)));
    // SQLite only says it cannot open the file, so the cause is looked for: first the folder's
    // permission, then the system error that SQLite kept.
    if (enDestino && rc == SQLITE_CANTOPEN) {
        if (!CarpetaEscribible(carpetaDe(destino)))
            return ErrorDeArchivo(std::make_error_code(std::errc::permission_denied), destino, Operacion::Copiar);
        const int e = db ? sqlite3_system_errno(db) : 0;
        if (e != 0) return ErrorDeArchivo(std::error_code(e, std::generic_category()), destino, Operacion::Copiar);
    }
    // A code of 0 is replaced, so the exception never carries SQLite's success value.
    return ErrorSistema(rc != 0 ? rc : SQLITE_ERROR, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// Copia en línea de la base `origen` al archivo nuevo `trabajo`.
void CopiarEnLinea(const QString& origen, const QString& trabajo, const QString& destino) {
    // Copying through SQLite respects its locks, so the copy holds a consistent state of the base
    // even if another connection is using it; a plain file copy gives no such guarantee. destino
    // serves only for the error messages.
    sqlite3* de = nullptr;
    sqlite3* a = nullptr;
    const auto cerrar = [&] {
        sqlite3_close_v2(a);
        sqlite3_close_v2(de);
    };
    int rc = sqlite3_open_v2(QFile::encodeName(QDir::fromNativeSeparators(origen)).constData(), &de,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The error is built before closing because its text belongs to the handle.
        const ErrorSistema e = ErrorDeCopia(de, rc, origen, destino, false);
        cerrar();
        throw e;
    }
    sqlite3_busy_timeout(de, 5000);
    rc = sqlite3_open_v2(QFile::encodeName(QDir::fromNativeSeparators(trabajo)).constData(), &a,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const ErrorSistema e = ErrorDeCopia(a, rc, origen, destino, true);
        cerrar();
        throw e;
    }
    sqlite3_backup* copia = sqlite3_backup_init(a, "main", de, "main");
    if (!copia) {
        // sqlite3_backup_init leaves its error in the destination connection, so the code and text
        // are read from a.
        const ErrorSistema e = ErrorDeCopia(a, sqlite3_errcode(a), origen, destino, true);
        cerrar();
        throw e;
    }
    // todo de una vez: mientras se copia nadie puede confirmar una grabación a medias; si otra
    // copia está confirmando se espera a que termine
    for (int espera = 0;; espera += 50) {
        // -1 asks for all the remaining pages in one step. While busy it sleeps 50 ms and tries
        // again, giving up once espera reaches 5000, that is, after 100 sleeps; only the sleeps
        // are counted.
        rc = sqlite3_backup_step(copia, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || espera >= 5000) break;
        sqlite3_sleep(50);
    }
    // Must be called however the steps ended, to release the backup. Its result matters only after
    // SQLITE_DONE; otherwise the error from the step is kept.
    const int fin = sqlite3_backup_finish(copia);
    if (rc == SQLITE_DONE) rc = fin;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        const ErrorSistema e = ErrorDeCopia(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? de : a, rc, origen, destino, true);
        cerrar();
        throw e;
    }
    // sqlite3_close, unlike the v2 form, fails if anything is still pending instead of postponing
    // the close. The file has to be really closed before it is flushed and renamed.
    rc = sqlite3_close(a);
    a = nullptr;
    sqlite3_close_v2(de);
    if (rc != SQLITE_OK) throw ErrorSistema(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace

void CopiarArchivo(const QString& origen, const QString& destino) {
    ControlarOrigenLegible(origen);
    ControlarFalla(Operacion::Copiar, destino);
    // Being in the destination's own folder keeps the later rename within one volume.
    const QString trabajo = destino + QStringLiteral(".copiando");
    try {
        std::error_code ec;
        fs::copy_file(ruta(origen), ruta(trabajo), fs::copy_options::overwrite_existing, ec);
        if (ec) throw ErrorDeArchivo(ec, destino);
        PonerEnSuLugar(trabajo, destino);
    } catch (...) {
        BorrarSinError(trabajo);
        throw;
    }
}

void CopiarBase(const QString& origen, const QString& destino) {
    ControlarOrigenLegible(origen);
    ControlarFalla(Operacion::Copiar, destino);
    const QString trabajo = destino + QStringLiteral(".copiando");
    try {
        // A leftover from an interrupted run would be opened as an existing database instead of
        // being created new.
        BorrarSinError(trabajo);
        CopiarEnLinea(origen, trabajo, destino);
        PonerEnSuLugar(trabajo, destino);
    } catch (...) {
        BorrarSinError(trabajo);
        // SQLite names its rollback journal by adding this suffix to the file name, so a failed
        // copy may leave one behind.
        BorrarSinError(trabajo + QStringLiteral("-journal"));
        throw;
    }
}

QString CarpetaDeCopia(const QString& rutaSistema, const QDateTime& momento) {
    QString base = rutaSistema;
    if (!base.endsWith(u'/') && !base.endsWith(QDir::separator())) base += u'/';
    // The name goes down to the minute: two copies within the same minute get the same folder.
    return nativa(base + QLatin1String(CarpetaCopias) + u'/' + momento.toString(u"yyyyMMdd_HHmm"));
}

QString ArchivoDeCopia(const QString& carpetaCopia) {
    return nativa(carpetaCopia + u'/' + QLatin1String(Rutinas::NombreBase));
}

UltimaCopia LeerUltimaCopia() {
    const Registros r = gConexion.consultar(QStringLiteral("SELECT Bak_Carpeta, Bak_Fecha, Bak_Hora FROM PARAMETROS"));
    UltimaCopia u;
    // Without a row in PARAMETROS the result is a default UltimaCopia.
    if (r.fin()) return u;
    u.carpeta = r.texto(QStringLiteral("Bak_Carpeta"));
    u.fecha = Formatos::fechaDeBD(r.valor(QStringLiteral("Bak_Fecha")));
    u.hora = Formatos::horaDeBD(r.valor(QStringLiteral("Bak_Hora")));
    return u;
}

void RegistrarCopia(const QString& archivoCopia, const QDateTime& momento) {
    const QTime t = momento.time();
    // Seconds are dropped, so 14:35:52 is stored as 14:35. There is no WHERE: all rows are
    // updated, and an empty table records nothing.
    gConexion.ejecutar(QStringLiteral("UPDATE PARAMETROS SET Bak_Carpeta = ?, Bak_Fecha = ?, Bak_Hora = ?"),
               {archivoCopia, momento.date(), QTime(t.hour(), t.minute())});
}

QString TextoUltimaCopia(const UltimaCopia& u) {
    if (!u.existe()) return {};
    return u'\'' + u.carpeta + QStringLiteral("'  -  Fecha: ") + Formatos::fechaCorta(u.fecha) +
           QStringLiteral("  -  Hora: ") + Formatos::hora(u.hora);
}

Rechazo ControlarOrigen(const QString& origen, const QString& baseActual) {
    if (origen.isEmpty()) return Rechazo::SinOrigen;
    // Only the text is compared, with separators unified, and the disk is not consulted. This goes
    // before the name check, which the base in use could itself pass.
    if (origen == baseActual || QDir::fromNativeSeparators(origen) == QDir::fromNativeSeparators(baseActual))
        return Rechazo::SobreSiMisma;
    // 12 must equal the length of the separator plus NombreBase, or nothing would match. Including
    // the separator rejects a file whose name merely ends in NombreBase.
    const QString fin = origen.right(12);
    const QString esperado = u'/' + QLatin1String(Rutinas::NombreBase);
    if (fin != esperado && fin != nativa(esperado)) return Rechazo::NoCorresponde;
    return Rechazo::Ninguno;
}

void ComprobarBaseDelSistema(const QString& r) {
    Conexion c;
    // If the check throws, the destructor of c closes the file.
    c.abrir(QDir::fromNativeSeparators(r));
    Esquema::Comprobar(c, r);
    c.cerrar();
}

// The order protects the present base: take exclusivity, copy the origin, check that copy, save
// the base as a backup, and only then rename. Until the rename, a failure at any step leaves the
// base in place.
void Restaurar(const QString& origen, const QString& base, BloqueoBase& bloqueo) {
    const QString carpeta = carpetaDe(base) + u'/';
    const QString trabajo = carpeta + QLatin1String(NombreRecuperacion);

    // con otra copia del programa en marcha no se reemplaza nada: seguiría en el archivo viejo
    const BloqueoBase::Exclusividad exclusiva(bloqueo);

    // primero la copia del origen junto a la base: si no se puede leer, nada cambió
    CopiarArchivo(origen, trabajo);
    try {
        try {
            // The inner block closes this connection before the rename, since Windows does not
            // replace a file that SQLite holds open.
            Conexion c;
            c.abrir(trabajo);
            Esquema::Comprobar(c, origen);
        } catch (const ErrorSistema& e) {
            // BaseAjena goes through with its own message; other errors keep their number but gain
            // a text naming the origin chosen and not the work file.
            if (e.numero() == ErrorSistema::BaseAjena) throw;
            throw ErrorSistema(e.numero(), QStringLiteral("El archivo '%1' no es una Base de Datos del Sistema (%2)")
                                               .arg(nativa(origen), e.descripcion()));
        }
        // With no present base there is nothing to back up and the restore goes on. If the backup
        // fails, the exception stops the replacement.
        if (QFileInfo::exists(QDir::fromNativeSeparators(base)))
            CopiarBase(base, carpeta + QLatin1String(NombreResguardo));
        ReemplazarArchivo(trabajo, base);
    } catch (...) {
        // Only the work file is removed; a backup already made stays.
        BorrarSinError(trabajo);
        throw;
    }
}

} // namespace CopiaSeguridad
