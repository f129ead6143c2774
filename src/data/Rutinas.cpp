#include "data/Rutinas.h"

#include "common/MsgBox.h"
#include "data/Configuracion.h"
#include "data/CopiaSeguridad.h"
#include "data/ErrorSistema.h"
#include "data/Esquema.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>

Conexion gConexion;
QString gSql;
QString gRutaSistema;
QString gCuit;
QString gRazonSocial;
QDate gPeriodo;
std::uint8_t gSecuencia = 0;
QString gCuilBuscado;
qint32 gIdSucursal = 0;
std::uint8_t gTipoBoleta = 0;
QString gSeleccion;
std::uint8_t gFormatoImportacion = 0;
qint32 gCantEmpleados = 0;
qint32 gCantAfiliados = 0;
bool gEnviarDDJJ = false;
QString gEnviarCuit;
QDate gEnviarPeriodo;
std::uint8_t gEnviarSecuencia = 0;

namespace {

// Cuánto espera el arranque a que otra copia termine de recuperar o compactar la base.
constexpr int EsperaBloqueo = 15000;

// El cuadro de una apertura fallida. Los números propios llevan su descripción, que dice la
// causa; los de la base y el del archivo que falta, sólo el número.
void MostrarErrorConexion(const ErrorSistema& e) {
    QString texto = QStringLiteral("Error No. ") + QString::number(e.numero());
    switch (e.numero()) {
    case ErrorSistema::SoloLectura:
    case ErrorSistema::BaseAjena:
    case ErrorSistema::BaseEnUso:
    case ErrorSistema::PermisoDenegado:
    case ErrorSistema::Archivo:
        texto += QStringLiteral(" - ") + e.descripcion();
        break;
    default:
        break;
    }
    MsgBox(texto, EstiloMsg::Critico, QStringLiteral("Error de conexion"));
}

// Corre las sentencias en orden; la primera que falla termina el paso.
void CorrerPaso(std::initializer_list<const char*> sentencias) {
    try {
        for (const char* s : sentencias) gConexion.ejecutar(QString::fromLatin1(s));
    } catch (const ErrorSistema&) {
        // el paso queda hasta la sentencia que falló; la cadena sigue
    }
}

} // namespace

namespace Rutinas {

QString RutaBase() { return gRutaSistema + QLatin1String(NombreBase); }

void AbrirConexion() {
    try {
        gConexion.abrir(RutaBase());
        Esquema::Comprobar(gConexion, RutaBase());
    } catch (const ErrorSistema& e) {
        gConexion.cerrar();
        MostrarErrorConexion(e);
    }
}

void CerrarConexion() { gConexion.cerrar(); }

QString VersionGuardada() { return gConexion.valor(QStringLiteral("SELECT Version FROM PARAMETROS")).toString(); }

BloqueoBase& BloqueoPrograma() {
    static std::unique_ptr<BloqueoBase> bloqueo;
    const QString base = QDir::fromNativeSeparators(RutaBase());
    if (!bloqueo || bloqueo->rutaBase() != base) bloqueo = std::make_unique<BloqueoBase>(base);
    return *bloqueo;
}

void ActualizarVersion11() {
    CorrerPaso({"UPDATE PARAMETROS SET Version = '1.1'", "ALTER TABLE DDJJ_Empleados ADD COLUMN Acuerdo INTEGER",
                "ALTER TABLE RptEmpleados ADD COLUMN Acuerdo INTEGER", "UPDATE DDJJ_Empleados SET Acuerdo = 0"});
}

void ActualizarVersion12() {
    CorrerPaso({"UPDATE PARAMETROS SET Version = '1.2'", "ALTER TABLE DDJJ_Empleados ADD COLUMN Acuerdo2 INTEGER",
                "ALTER TABLE RptEmpleados ADD COLUMN Acuerdo2 INTEGER", "UPDATE DDJJ_Empleados SET Acuerdo2 = 0"});
}

void ActualizarVersion20() {
    try {
        gConexion.ejecutar(QStringLiteral("UPDATE PARAMETROS SET Version = '2.0', EMail = ?"), {Configuracion::correoDDJJ()});
    } catch (const ErrorSistema&) {
    }
}

bool IniciarSistema(const QString& carpetaPrograma) {
    QString carpeta = QDir::cleanPath(QDir(carpetaPrograma).absolutePath());
    if (!carpeta.endsWith(u'/')) carpeta += u'/';
    gRutaSistema = carpeta;

    // El bloqueo antes de abrir: mientras otra copia recupera o compacta, se espera. Sin base
    // no se crea nada; un archivo de bloqueo que no se puede crear (carpeta de sólo lectura) lo
    // explica mejor la apertura, y se muestra sólo si ella no falla.
    std::optional<ErrorSistema> errorBloqueo;
    if (QFileInfo(RutaBase()).isFile()) {
        try {
            BloqueoPrograma().compartir(EsperaBloqueo);
        } catch (const ErrorSistema& e) {
            if (e.numero() == ErrorSistema::BaseEnUso) {
                MostrarErrorConexion(e);
                return false;
            }
            errorBloqueo = e;
        }
    }
    AbrirConexion();
    if (!gConexion.abierta()) {
        BloqueoPrograma().soltar();
        return false;
    }
    if (errorBloqueo) {
        CerrarConexion();
        MostrarErrorConexion(*errorBloqueo);
        return false;
    }

    QDir().mkpath(gRutaSistema + QLatin1String(CopiaSeguridad::CarpetaCopias));

    // una base de las primeras compilaciones guarda la intercalación en sus columnas: se
    // reconstruye una vez, entera o nada
    try {
        if (Esquema::TieneIntercalacionGuardada(gConexion)) Esquema::QuitarIntercalacionGuardada(gConexion);
    } catch (const ErrorSistema&) {
        // queda como estaba; el programa la sigue usando igual
    }

    try {
        if (VersionGuardada() == u"1.0") ActualizarVersion11();
        if (VersionGuardada() == u"1.1") ActualizarVersion12();
        if (VersionGuardada() == u"1.2") ActualizarVersion20();
    } catch (const ErrorSistema&) {
        // sin PARAMETROS legible no se actualiza nada
    }

    // los acuerdos nulos (filas escritas por fuera del programa) se buscan por sus índices
    // parciales: el arranque no crece con la tabla
    Esquema::AsegurarIndicesDeAcuerdos(gConexion);
    Esquema::AsegurarIndicesDelResumen(gConexion);
    CorrerPaso({"UPDATE DDJJ_Empleados SET Acuerdo = 0 WHERE Acuerdo IS NULL"});
    CorrerPaso({"UPDATE DDJJ_Empleados SET Acuerdo2 = 0 WHERE Acuerdo2 IS NULL"});
    return true;
}

void LimpiarEstadoCompartido() {
    gSql.clear();
    gCuit.clear();
    gRazonSocial.clear();
    gPeriodo = QDate();
    gSecuencia = 0;
    gCuilBuscado.clear();
    gIdSucursal = 0;
    gTipoBoleta = 0;
    gSeleccion.clear();
    gFormatoImportacion = 0;
    gCantEmpleados = 0;
    gCantAfiliados = 0;
    gEnviarDDJJ = false;
    gEnviarCuit.clear();
    gEnviarPeriodo = QDate();
    gEnviarSecuencia = 0;
}

} // namespace Rutinas
