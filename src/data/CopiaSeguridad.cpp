#include "data/CopiaSeguridad.h"

#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

Reloj gReloj;
Falla gFalla;

fs::path ruta(const QString& s) {
#ifdef _WIN32
    return fs::path(QDir::toNativeSeparators(s).toStdWString());
#else
    return fs::path(QFile::encodeName(s).toStdString());
#endif
}

QString nativa(const QString& s) { return QDir::toNativeSeparators(s); }

// Borra un archivo de trabajo en un camino de error: no lanza.
void BorrarSinError(const QString& r) {
    std::error_code ec;
    fs::remove(ruta(r), ec);
}

// Asienta en disco la carpeta, para que un cambio de nombre hecho en ella perdure.
void AsentarCarpeta(const QString& carpeta) {
#ifdef _WIN32
    (void)carpeta;
#else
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

void ControlarFalla(Operacion op, const QString& r) {
    if (!gFalla) return;
    if (const std::error_code ec = gFalla(op, r)) throw ErrorDeArchivo(ec, r);
}

ErrorSistema ErrorDeArchivo(const std::error_code& ec, const QString& r) {
    const QString cual = nativa(r);
    bool permiso = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                   ec == std::errc::read_only_file_system;
#ifdef _WIN32
    // archivo abierto por otra copia del programa
    if (ec.category() == std::system_category() &&
        (ec.value() == ERROR_SHARING_VIOLATION || ec.value() == ERROR_LOCK_VIOLATION))
        permiso = true;
#endif
    if (permiso)
        return ErrorSistema(ErrorSistema::PermisoDenegado, QStringLiteral("Permiso denegado: '%1'").arg(cual));
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
        return ErrorSistema(ErrorSistema::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo '%1'").arg(cual));
    return ErrorSistema(ErrorSistema::Archivo, QStringLiteral("Error de acceso a la ruta o el archivo '%1' (%2)")
                                                   .arg(cual, QString::fromLocal8Bit(ec.message().c_str())));
}

void CrearCarpeta(const QString& carpeta) {
    ControlarFalla(Operacion::CrearCarpeta, carpeta);
    std::error_code ec;
    fs::create_directories(ruta(carpeta), ec);
    if (ec) throw ErrorDeArchivo(ec, carpeta);
    if (!QFileInfo(carpeta).isDir()) throw ErrorDeArchivo(std::make_error_code(std::errc::not_a_directory), carpeta);
}

void AsentarEnDisco(const QString& r) {
#ifdef _WIN32
    const int fd = ::_wopen(ruta(r).c_str(), _O_RDWR | _O_BINARY);
    if (fd < 0) throw ErrorDeArchivo(std::error_code(errno, std::generic_category()), r);
    const int rc = ::_commit(fd);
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

void ReemplazarArchivo(const QString& nuevo, const QString& destino) {
    ControlarFalla(Operacion::Reemplazar, destino);
#ifdef _WIN32
    if (!::MoveFileExW(ruta(nuevo).c_str(), ruta(destino).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw ErrorDeArchivo(std::error_code(static_cast<int>(::GetLastError()), std::system_category()), destino);
#else
    // rename reemplaza al destino de una vez: nunca falta el archivo
    std::error_code ec;
    fs::rename(ruta(nuevo), ruta(destino), ec);
    if (ec) throw ErrorDeArchivo(ec, destino);
#endif
    AsentarCarpeta(carpetaDe(destino));
}

void BorrarArchivo(const QString& r) {
    ControlarFalla(Operacion::Borrar, r);
    std::error_code ec;
    fs::remove(ruta(r), ec);
    if (ec) throw ErrorDeArchivo(ec, r);
}

void CopiarArchivo(const QString& origen, const QString& destino) {
    // el origen tiene que poder leerse antes de tocar nada
    const QFileInfo info(QDir::fromNativeSeparators(origen));
    if (!info.exists()) throw ErrorDeArchivo(std::make_error_code(std::errc::no_such_file_or_directory), origen);
    if (info.isDir()) throw ErrorDeArchivo(std::make_error_code(std::errc::is_a_directory), origen);
    {
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorDeArchivo(std::make_error_code(std::errc::permission_denied), origen);
    }

    ControlarFalla(Operacion::Copiar, destino);
    const QString trabajo = destino + QStringLiteral(".copiando");
    try {
        std::error_code ec;
        fs::copy_file(ruta(origen), ruta(trabajo), fs::copy_options::overwrite_existing, ec);
        if (ec) throw ErrorDeArchivo(ec, destino);
        // un origen de sólo lectura no deja una base que no se pueda modificar
        fs::permissions(ruta(trabajo), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        if (ec) throw ErrorDeArchivo(ec, destino);
        AsentarEnDisco(trabajo);
        ReemplazarArchivo(trabajo, destino);
    } catch (...) {
        BorrarSinError(trabajo);
        throw;
    }
}

QString CarpetaDeCopia(const QString& rutaSistema, const QDateTime& momento) {
    QString base = rutaSistema;
    if (!base.endsWith(u'/') && !base.endsWith(QDir::separator())) base += u'/';
    return nativa(base + QLatin1String(CarpetaCopias) + u'/' + momento.toString(u"yyyyMMdd_HHmm"));
}

QString ArchivoDeCopia(const QString& carpetaCopia) {
    return nativa(carpetaCopia + u'/' + QLatin1String(NombreBase));
}

UltimaCopia LeerUltimaCopia(Conexion& c) {
    const Registros r = c.consultar(QStringLiteral("SELECT Bak_Carpeta, Bak_Fecha, Bak_Hora FROM PARAMETROS"));
    UltimaCopia u;
    if (r.fin()) return u;
    u.carpeta = r.texto(QStringLiteral("Bak_Carpeta"));
    u.fecha = Formatos::fechaDeBD(r.valor(QStringLiteral("Bak_Fecha")));
    u.hora = Formatos::horaDeBD(r.valor(QStringLiteral("Bak_Hora")));
    return u;
}

void RegistrarCopia(Conexion& c, const QString& archivoCopia, const QDateTime& momento) {
    const QTime t = momento.time();
    c.ejecutar(QStringLiteral("UPDATE PARAMETROS SET Bak_Carpeta = ?, Bak_Fecha = ?, Bak_Hora = ?"),
               {archivoCopia, momento.date(), QTime(t.hour(), t.minute())});
}

QString TextoUltimaCopia(const UltimaCopia& u) {
    if (!u.existe()) return {};
    return u'\'' + u.carpeta + QStringLiteral("'  -  Fecha: ") + Formatos::fechaCorta(u.fecha) +
           QStringLiteral("  -  Hora: ") + Formatos::hora(u.hora);
}

Rechazo ControlarOrigen(const QString& origen, const QString& baseActual) {
    if (origen.isEmpty()) return Rechazo::SinOrigen;
    if (origen == baseActual || QDir::fromNativeSeparators(origen) == QDir::fromNativeSeparators(baseActual))
        return Rechazo::SobreSiMisma;
    const QString fin = origen.right(12);
    const QString esperado = u'/' + QLatin1String(NombreBase);
    if (fin != esperado && fin != nativa(esperado)) return Rechazo::NoCorresponde;
    return Rechazo::Ninguno;
}

void ComprobarBaseDelSistema(const QString& r) {
    Conexion c;
    c.abrir(QDir::fromNativeSeparators(r));
    c.valor(QStringLiteral("SELECT count(*) FROM PARAMETROS"));
    c.cerrar();
}

void Restaurar(const QString& origen, const QString& base) {
    const QString carpeta = carpetaDe(base) + u'/';
    const QString trabajo = carpeta + QLatin1String(NombreRecuperacion);

    // primero la copia del origen junto a la base: si no se puede leer, nada cambió
    CopiarArchivo(origen, trabajo);
    try {
        try {
            ComprobarBaseDelSistema(trabajo);
        } catch (const ErrorSistema& e) {
            throw ErrorSistema(e.numero(), QStringLiteral("El archivo '%1' no es una Base de Datos del Sistema (%2)")
                                               .arg(nativa(origen), e.descripcion()));
        }
        if (QFileInfo::exists(QDir::fromNativeSeparators(base)))
            CopiarArchivo(base, carpeta + QLatin1String(NombreResguardo));
        ReemplazarArchivo(trabajo, base);
    } catch (...) {
        BorrarSinError(trabajo);
        throw;
    }
}

} // namespace CopiaSeguridad
