// Arma la base de datos que se entrega con el programa a partir del esquema y los datos en SQL,
// o copia un archivo a la carpeta del programa sólo cuando allí no existe.
//   crearbase --reemplazar DESTINO ESQUEMA.sql DATOS.sql
//   crearbase --si-falta DESTINO ORIGEN

#include "data/Conexion.h"
#include "data/ErrorSistema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

namespace {

QStringList sentencias(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErrorSistema(ErrorSistema::ArchivoNoEncontrado, QStringLiteral("No se puede leer ") + ruta);
    QString texto;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!linea.trimmed().startsWith(QStringLiteral("--"))) texto += linea + u'\n';
    QStringList salida;
    for (const QString& s : texto.split(u';'))
        if (!s.trimmed().isEmpty()) salida << s.trimmed();
    return salida;
}

int crear(const QString& destino, const QStringList& archivos) {
    const QString temporal = destino + QStringLiteral(".nuevo");
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile::remove(temporal);
    {
        Conexion c;
        c.abrir(temporal, true);
        c.iniciarTransaccion();
        for (const QString& archivo : archivos)
            for (const QString& s : sentencias(archivo)) c.ejecutar(s);
        c.confirmar();
        c.cerrar();
    }
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino)) {
        std::fprintf(stderr, "crearbase: no se pudo escribir %s\n", qPrintable(destino));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() >= 4 && a[1] == u"--reemplazar") return crear(a[2], a.mid(3));
        if (a.size() == 4 && a[1] == u"--si-falta") {
            if (QFileInfo::exists(a[2])) return 0;
            QDir().mkpath(QFileInfo(a[2]).absolutePath());
            return QFile::copy(a[3], a[2]) ? 0 : 1;
        }
    } catch (const ErrorSistema& e) {
        std::fprintf(stderr, "crearbase: %s\n", qPrintable(e.texto()));
        return 1;
    }
    std::fprintf(stderr, "uso: crearbase --reemplazar DESTINO SQL... | --si-falta DESTINO ORIGEN\n");
    return 2;
}
