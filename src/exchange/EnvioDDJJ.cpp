/*
 * Writes a sworn declaration to a text file in the program folder, then either uploads it by FTP
 * or copies it to a place the user picks. Both routes start with GenerarArchivoTxt, which leaves
 * the file name in mArchivoTxt; the upload, the copy and the failure messages read it from there,
 * so it has to run first. For an upload, ConfigurarFtp records the outcome in mConectado and
 * mAvisado, and EnviarDDJJ uses them to decide whether to stop and whether the user still needs a
 * message. Copy helpers throw ErrorSistema, which GrabarTxtComo turns into a message box.
 */
#include "exchange/EnvioDDJJ.h"

#include "common/Formatos.h"
#include "common/MsgBox.h"
#include "data/Configuracion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "exchange/ArchivoDDJJ.h"
#include "platform/ClaveFtp.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Reloj de arena del programa mientras dura el bloque.
class RelojDeArena {
public:
    // Qt keeps override cursors on a stack, so each push needs exactly one pop; the destructor
    // supplies it even when an exception leaves the block.
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time when destroyed.
    RelojDeArena(const RelojDeArena&) = delete;
    RelojDeArena& operator=(const RelojDeArena&) = delete;
};

// El puntero ocupado del cliente FTP es el del programa. Un manejador ya instalado se respeta.
void InstalarPunteroDeEspera() {
    // The previous handler is only known once ours is in place, so ours goes in first and is
    // swapped back out if there was one. A second EnvioDDJJ therefore ends up reinstalling the
    // handler that the first one left.
    FTP_Class::PunteroOcupado anterior = FTP_Class::InstalarPunteroOcupado([](QObject*, bool ocupado) {
        if (ocupado)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    if (anterior) FTP_Class::InstalarPunteroOcupado(std::move(anterior));
}

// The text begins with a blank because Fallo appends it directly to the sentence that gives the
// cause.
QString NoSeEnvio(const QString& archivo) {
    return QStringLiteral(
               " La Declaración Jurada no se envió; el archivo \"%1\" quedó en la carpeta del programa.")
        .arg(archivo);
}

// Error de una copia, como lo muestra GrabarTxtComo: "descripción - (número)".
[[noreturn]] void FallaCopia(const QFileDevice& f, const QString& ruta, const char* paso) {
    // The path is examined before the device error, since a folder or a missing parent explains
    // the failure better than the system text. Without a more specific cause the number stays at
    // ErrorArchivo (75).
    const QFileInfo info(ruta);
    int numero = ArchivoDDJJ::ErrorArchivo;
    QString descripcion;
    if (info.isDir()) {
        descripcion =
            QStringLiteral("'%1' es una carpeta, no un archivo.").arg(QDir::toNativeSeparators(ruta));
    } else if (!info.absoluteDir().exists()) {
        numero = ArchivoDDJJ::ErrorCarpeta;
        descripcion = QStringLiteral("No se encontró la carpeta '%1'.")
                          .arg(QDir::toNativeSeparators(info.absolutePath()));
    } else {
        // Both tests look at one error value, so at most one applies: permissions give 70, lack of
        // resources gives 61, anything else keeps 75.
        if (f.error() == QFileDevice::PermissionsError) numero = ArchivoDDJJ::ErrorPermiso;
        if (f.error() == QFileDevice::ResourceError) numero = ArchivoDDJJ::ErrorDiscoLleno;
        descripcion = QStringLiteral("No se pudo %1 el archivo '%2' (%3).")
                          .arg(QString::fromUtf8(paso), QDir::toNativeSeparators(ruta), f.errorString());
    }
    throw ErrorSistema(numero, descripcion);
}

// Copia origen sobre destino sin dejar nunca un destino a medias.
void Copiar(const QString& origen, const QString& destino) {
    // The source is read whole into memory before the destination is opened, so a read failure
    // cannot touch the destination.
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) {
        if (!entrada.exists())
            throw ErrorSistema(
                ErrorSistema::ArchivoNoEncontrado,
                QStringLiteral("No se encontró el archivo '%1'.").arg(QDir::toNativeSeparators(origen)));
        FallaCopia(entrada, origen, "leer");
    }
    const QByteArray datos = entrada.readAll();
    // readAll has no failure result of its own: an empty array may be an empty file or a failed
    // read, and only error() tells them apart.
    if (entrada.error() != QFileDevice::NoError) FallaCopia(entrada, origen, "leer");
    // QSaveFile writes to a temporary file and replaces the destination at commit. Any throw
    // before that discards the temporary file and leaves an existing destination as it was.
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) FallaCopia(salida, destino, "crear");
    if (salida.write(datos) != datos.size()) FallaCopia(salida, destino, "escribir");
    if (!salida.commit()) FallaCopia(salida, destino, "grabar");
}

} // namespace

// Numbers are not padded here: May 2008 with sequence 1 gives "2008", "5" and "1", which the
// generator accepts as well as "05".
EnvioDDJJ::Declaracion EnvioDDJJ::Declaracion::De(const QString& cuit, const QDate& periodo, int secuencia) {
    return {cuit, QString::number(periodo.year()), QString::number(periodo.month()),
            QString::number(secuencia), periodo};
}

EnvioDDJJ::EnvioDDJJ(QWidget* ventana, QLabel* Label4, QObject* padre)
    : QObject(padre), mVentana(ventana), mLabel4(Label4) {
    InstalarPunteroDeEspera();
}

EnvioDDJJ::~EnvioDDJJ() = default;

bool EnvioDDJJ::GenerarArchivoTxt(const Declaracion& d) {
    ArchivoDDJJ::Resultado r;
    {
        // The inner block restores the cursor before a message box can open.
        RelojDeArena reloj;
        r = ArchivoDDJJ::GenerarArchivoTxt(d.cuit, d.anio, d.mes, d.secuencia, d.periodo, gRutaSistema);
    }
    // The name is kept even when writing failed, but an empty one does not overwrite the previous
    // name.
    if (!r.nombre.isEmpty()) mArchivoTxt = r.nombre;
    if (!r.escrito) MsgBox(r.mensaje, r.estilo, r.titulo);
    return r.escrito;
}

// Needs mFtp already created. mConectado starts true and drops on failure; mAvisado means the user
// is told by another box, so the caller must not add its own.
void EnvioDDJJ::ConfigurarFtp() {
    mConectado = true;
    mAvisado = false;
    mFtp->Inicializar(mVentana.data());
    const QString servidor = Configuracion::ftpServidor();
    const QString usuario = Configuracion::ftpUsuario();
    QString clave;
    if (!servidor.isEmpty() && !usuario.isEmpty()) {
        // The password is looked up by server and user together, so the keyring is not consulted
        // while either is empty.
        const ClaveFtp::Resultado r = ClaveFtp::Leer(servidor, usuario);
        if (r.estado == ClaveFtp::Estado::SinLlavero) {
            MsgBox(QStringLiteral(
                       "No se puede enviar la Declaración Jurada: el llavero del sistema, donde se guarda "
                       "la contraseña del FTP, no está disponible (%1). Inicie una sesión con el llavero "
                       "del sistema (por ejemplo GNOME Keyring o KWallet) y vuelva a intentarlo.")
                       .arg(r.detalle),
                   EstiloMsg::Critico);
            mConectado = false;
            mAvisado = true;
            return;
        }
        clave = r.clave; // sin contraseña guardada queda vacía: el cliente avisa que falta
    }
    mFtp->setPassWord(clave);
    mFtp->setUsuario(usuario);
    mFtp->setServidor(servidor);
    mFtp->setPuerto(Configuracion::ftpPuerto());
    // Set before connecting so that EnviarDDJJ does not repeat the client's own message about
    // missing data.
    if (servidor.isEmpty() || usuario.isEmpty() || clave.isEmpty()) mAvisado = true; // el cuadro del cliente
    if (!mFtp->ConectarFtp(mLabel4.data())) mConectado = false;
}

void EnvioDDJJ::Fallo(const QString& que) {
    MsgBox(que + NoSeEnvio(mArchivoTxt), EstiloMsg::Critico);
}

// Returns true once the upload has succeeded. Mostrar silences only the success message; failures
// are shown regardless.
bool EnvioDDJJ::EnviarDDJJ(const Declaracion& declaracion, bool Mostrar) {
    if (!GenerarArchivoTxt(declaracion)) return false;
    mFtp = std::make_unique<FTP_Class>();
    mFtp->setTipoTransferencia(FTP_Class::TransferenciaAscii);
    ConfigurarFtp();
    if (!mConectado) {
        if (!mAvisado)
            Fallo(QStringLiteral("No se pudo conectar con el servidor FTP %1 (%2).")
                      .arg(Configuracion::ftpServidor(), mFtp->ErrorDescripcion()));
        return false;
    }
    const QString local = gRutaSistema + mArchivoTxt;
    const QString servidor = Configuracion::ftpServidor();

    // Sin la carpeta de las declaraciones no se sube nada: el archivo iría a otra carpeta.
    if (!mFtp->CambiarDirectorio(QString::fromLatin1(CarpetaServidor))) {
        // The error text is copied out first because reset destroys the client that holds it. The
        // connection is closed before the box, which waits for the user.
        const QString detalle = mFtp->ErrorDescripcion();
        mFtp->Desconectar();
        mFtp.reset();
        Fallo(QStringLiteral("No se pudo entrar en la carpeta \"%1\" del servidor FTP %2 (%3).")
                  .arg(QString::fromLatin1(CarpetaServidor), servidor, detalle));
        return false;
    }
    if (!mFtp->SubirArchivo(local, mArchivoTxt)) {
        const QString detalle = mFtp->ErrorDescripcion();
        mFtp->Desconectar();
        mFtp.reset();
        Fallo(QStringLiteral("No se pudo subir el archivo al servidor FTP %1 (%2).").arg(servidor, detalle));
        return false;
    }

    // Subido: el archivo local ya no hace falta.
    QFile archivo(local);
    if (!archivo.remove()) {
        // If the file is still there the deletion was refused (70); otherwise it had already gone.
        // Either way the result is true, because the upload is done.
        const int numero =
            QFile::exists(local) ? ArchivoDDJJ::ErrorPermiso : ErrorSistema::ArchivoNoEncontrado;
        MsgBox(QStringLiteral("Error:  %1 - No se pudo borrar el archivo '%2' (%3).")
                   .arg(QString::number(numero), QDir::toNativeSeparators(local), archivo.errorString()),
               EstiloMsg::Informacion, QStringLiteral("Error de Apertura"));
        return true;
    }
    mFtp->Desconectar();
    mFtp.reset();
    if (Mostrar)
        MsgBox(QStringLiteral("LE DDJJ HA SIDO ENVIADA CON EXITO.  MUCHAS GRACIAS."), EstiloMsg::Informacion);
    return true;
}

bool EnvioDDJJ::EnviarDDJJDeBoleta(const QString& cuit, const QDate& periodo, int secuencia, bool Mostrar) {
    bool existe = false;
    try {
        // A database failure is thrown here and becomes a box, kept apart from the case where the
        // query works but finds no declaration.
        existe = ArchivoDDJJ::ExisteDeclaracion(cuit, periodo, secuencia);
    } catch (const ErrorSistema& e) {
        MsgBox(QStringLiteral("Error:  %1 - %2").arg(e.numero()).arg(e.descripcion()), EstiloMsg::Informacion,
               QStringLiteral("Error de Apertura"));
        return false;
    }
    if (!existe) {
        MsgBox(QStringLiteral(
                   "No se envió la Declaración Jurada de la boleta (C.U.I.T. %1, Periodo %2, Secuencia "
                   "%3): la Declaración ya no existe.")
                   .arg(cuit, Formatos::periodo(periodo), QString::number(secuencia)),
               EstiloMsg::Exclamacion);
        return false;
    }
    return EnviarDDJJ(Declaracion::De(cuit, periodo, secuencia), Mostrar);
}

bool EnvioDDJJ::GrabarTxtComo(const Declaracion& declaracion) {
    if (!GenerarArchivoTxt(declaracion)) return false;
    const QString origen = gRutaSistema + mArchivoTxt;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder the bare file name is proposed.
    const QString propuesto = documentos.isEmpty() ? mArchivoTxt : documentos + u'/' + mArchivoTxt;
    const QString destino =
        Dialogos::guardarArchivo(mVentana.data(), QStringLiteral("Guardar como"), propuesto,
                                 QStringLiteral("Archivos de texto (*.txt)"), QStringLiteral("txt"),
                                 false); // el reemplazo lo pregunta esta rutina
    if (destino.isEmpty()) return false; // canceló: nada se copia ni se dice

    const QFileInfo info(destino);
    if (info.exists()) {
        // Canonical paths resolve links and relative parts, so the same file reached by another
        // route is recognised. They are empty for a missing file, hence the comparison only when
        // the destination exists.
        if (info.canonicalFilePath() == QFileInfo(origen).canonicalFilePath()) {
            MsgBox(QStringLiteral(
                       "No se copió nada: el archivo elegido es el mismo archivo de la Declaración Jurada "
                       "que está en la carpeta del programa (%1).")
                       .arg(QDir::toNativeSeparators(origen)),
                   EstiloMsg::Exclamacion);
            return false;
        }
        // A folder skips the question, since it cannot be replaced; Copiar then fails and
        // FallaCopia reports it as a folder.
        if (!info.isDir() && !Preguntar(QStringLiteral("El archivo \"%1\" ya existe.\n¿Desea reemplazarlo?")
                                            .arg(QDir::toNativeSeparators(destino))))
            return false;
    }
    try {
        // Declared inside the try so that unwinding restores the cursor before the handler shows
        // its box.
        RelojDeArena reloj;
        Copiar(origen, destino);
    } catch (const ErrorSistema& e) {
        MsgBox(e.descripcion() + QStringLiteral(" - (") + QString::number(e.numero()) + u')');
        return false;
    }
    MsgBox(QStringLiteral("El Archivo correspondiente ha sido grabado en la Ubicación especificada."),
           EstiloMsg::Informacion);
    return true;
}
