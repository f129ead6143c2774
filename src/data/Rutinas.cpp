#include "data/Rutinas.h"

#include "common/MsgBox.h"
#include "data/Configuracion.h"
#include "data/ErrorSistema.h"

#include <QDir>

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

QString RutaBase() { return gRutaSistema + QLatin1String(NombreBase); }

void AbrirConexion() {
    try {
        gConexion.abrir(RutaBase());
    } catch (const ErrorSistema& e) {
        MsgBox(QStringLiteral("Error No. ") + QString::number(e.numero()), EstiloMsg::Critico,
               QStringLiteral("Error de conexion"));
    }
}

void CerrarConexion() { gConexion.cerrar(); }

namespace {

// Corre las sentencias en orden; la primera que falla termina el paso.
void CorrerPaso(std::initializer_list<QString> sentencias) {
    try {
        for (const QString& s : sentencias) {
            gSql = s;
            gConexion.ejecutar(gSql);
        }
    } catch (const ErrorSistema&) {
        // el paso queda hasta la sentencia que falló; la cadena sigue
    }
}

QString VersionGuardada() {
    gSql = QStringLiteral("SELECT Version FROM PARAMETROS");
    return gConexion.valor(gSql).toString();
}

} // namespace

void ActualizarVersion11() {
    CorrerPaso({QStringLiteral("UPDATE PARAMETROS SET Version = '1.1'"),
                QStringLiteral("ALTER TABLE DDJJ_Empleados ADD COLUMN Acuerdo INTEGER"),
                QStringLiteral("ALTER TABLE RptEmpleados ADD COLUMN Acuerdo INTEGER"),
                QStringLiteral("UPDATE DDJJ_Empleados SET Acuerdo = 0")});
}

void ActualizarVersion12() {
    CorrerPaso({QStringLiteral("UPDATE PARAMETROS SET Version = '1.2'"),
                QStringLiteral("ALTER TABLE DDJJ_Empleados ADD COLUMN Acuerdo2 INTEGER"),
                QStringLiteral("ALTER TABLE RptEmpleados ADD COLUMN Acuerdo2 INTEGER"),
                QStringLiteral("UPDATE DDJJ_Empleados SET Acuerdo2 = 0")});
}

void ActualizarVersion20() {
    try {
        gSql = QStringLiteral("UPDATE PARAMETROS SET Version = '2.0', EMail = ?");
        gConexion.ejecutar(gSql, {Configuracion::correoDDJJ()});
    } catch (const ErrorSistema&) {
    }
}

bool IniciarSistema(const QString& carpetaPrograma) {
    QString carpeta = QDir::cleanPath(QDir(carpetaPrograma).absolutePath());
    if (!carpeta.endsWith(u'/')) carpeta += u'/';
    gRutaSistema = carpeta;

    AbrirConexion();
    if (!gConexion.abierta()) return false;

    QDir().mkpath(gRutaSistema + QStringLiteral("Copias"));

    try {
        if (VersionGuardada() == u"1.0") ActualizarVersion11();
        if (VersionGuardada() == u"1.1") ActualizarVersion12();
        if (VersionGuardada() == u"1.2") ActualizarVersion20();
    } catch (const ErrorSistema&) {
        // sin PARAMETROS legible no se actualiza nada
    }

    for (const char* s : {"UPDATE DDJJ_Empleados SET Acuerdo = 0 WHERE Acuerdo IS NULL",
                          "UPDATE DDJJ_Empleados SET Acuerdo2 = 0 WHERE Acuerdo2 IS NULL"}) {
        try {
            gSql = QString::fromLatin1(s);
            gConexion.ejecutar(gSql);
        } catch (const ErrorSistema&) {
        }
    }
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
}
