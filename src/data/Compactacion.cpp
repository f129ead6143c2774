#include "data/Compactacion.h"

#include "common/MsgBox.h"
#include "data/BloqueoBase.h"
#include "data/Conexion.h"
#include "data/CopiaSeguridad.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

using namespace CopiaSeguridad;

namespace Compactacion {

void Compactar(const QString& base, const QString& temporal, BloqueoBase& bloqueo) {
    // con otra copia del programa en marcha no se reemplaza nada: seguiría en el archivo viejo
    const BloqueoBase::Exclusividad exclusiva(bloqueo);
    BorrarArchivo(temporal);
    try {
        ControlarFalla(Operacion::Copiar, temporal);
        {
            // la conexión del sistema registra la intercalación "ESPANOL" que pueda pedir un índice
            Conexion c;
            c.abrir(base);
            c.ejecutar(QStringLiteral("VACUUM INTO ?"), {QDir::fromNativeSeparators(temporal)});
            c.cerrar();
        }
        {
            Conexion c;
            c.abrir(temporal);
            const QString estado = c.valor(QStringLiteral("PRAGMA quick_check")).toString();
            c.cerrar();
            if (estado != u"ok")
                throw ErrorSistema(SQLITE_CORRUPT, QStringLiteral("La base compactada está dañada (%1)").arg(estado));
        }
        AsentarEnDisco(temporal);
        // la compactada ocupa el lugar de la base de una vez: nunca queda sólo la temporal
        ReemplazarArchivo(temporal, base);
    } catch (...) {
        QFile::remove(QDir::fromNativeSeparators(temporal));
        throw;
    }
}

void CompactarBase() {
    try {
        Compactar(Rutinas::RutaBase(), gRutaSistema + QLatin1String(NombreTemporal), Rutinas::BloqueoPrograma());
        MsgBox(QStringLiteral("LA BASE HA SIDO COMPACTADA Y REPARADA CON EXITO."), EstiloMsg::Exclamacion);
    } catch (const ErrorSistema& e) {
        if (e.numero() == ErrorSistema::BaseEnUso)
            MsgBox(QStringLiteral("No se puede compactar la Base de Datos porque otra copia del Sistema la está usando."));
        else
            MsgBox(QString::number(e.numero()) + QStringLiteral(" - ") + e.descripcion());
    }
}

void Mantenimiento() {
    Rutinas::CerrarConexion();
    CompactarBase();
    Rutinas::AbrirConexion();
}

} // namespace Compactacion
