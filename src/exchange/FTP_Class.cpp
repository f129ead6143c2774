/*
 * Drives one libcurl easy handle through an FTP session: login, a raw CWD order, an upload and the
 * close, blocking the calling thread at each request. The login, folder and upload steps go
 * through Ejecutar, which clears the traces of the previous request and turns a libcurl failure
 * into the stored error number and text. While it runs, AlRecibirRespuesta reads the control
 * replies and alLeer feeds the file. The steps depend on order: ConectarFtp fixes the status line
 * and sets mhFtp, without which the later steps fail at once. The server folder is state of the
 * open connection, so a silent reconnection has to count as a failure.
 */
#include "exchange/FTP_Class.h"

#include "common/MsgBox.h"
#include "data/ErrorSistema.h"

#include <QFile>
#include <QUrl>
#include <QVariant>

#include <curl/curl.h>

#include <mutex>

namespace {

// Built on first use, so a handler can be installed even during static initialisation. The
// reference lets InstalarPunteroOcupado replace the same object that Ocupado reads.
FTP_Class::PunteroOcupado& manejadorOcupado() {
    static FTP_Class::PunteroOcupado m;
    return m;
}

// The global start runs once per process and its result is kept, so if it fails each later
// ConectarFtp fails too, without a new attempt.
bool iniciarLibcurl() {
    static std::once_flag vez;
    static CURLcode resultado = CURLE_FAILED_INIT;
    std::call_once(vez, [] { resultado = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return resultado == CURLE_OK;
}

// The header keeps the handle as void*, which spares its users from including curl.h.
CURL* manejador(void* h) {
    return static_cast<CURL*>(h);
}

// Textos con caracteres de control cambiarían la orden que se manda al servidor.
bool tieneControl(const QString& texto) {
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// En modo ASCII libcurl pasa cada LF del archivo a CR LF, salvo en Windows, donde el texto local
// ya va con CR LF. Fuera de Windows se le da entonces el texto con LF: el CR de cada CR LF del
// archivo se quita al leerlo, y por la red viaja un solo CR LF por línea.
#ifdef _WIN32
constexpr bool QuitarCrAntesDeLf = false;
#else
constexpr bool QuitarCrAntesDeLf = true;
#endif

// State of one upload. It lives on the stack of SubirArchivo and libcurl holds a bare pointer to
// it, so it must outlast the request.
struct Lectura {
    QFile archivo;
    bool quitarCr = false;
};

// libcurl calls this for each block of the file. Returning 0 means end of file, and
// CURL_READFUNC_ABORT stops the upload, so a read error can't pass for a shorter file.
size_t alLeer(char* buffer, size_t tamano, size_t cantidad, void* datos) {
    auto* l = static_cast<Lectura*>(datos);
    const qint64 capacidad = static_cast<qint64>(tamano * cantidad);
    if (!l->quitarCr) {
        const qint64 leidos = l->archivo.read(buffer, capacidad);
        return leidos < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(leidos);
    }
    qint64 escritos = 0;
    // A block may shrink to nothing: if it holds just the CR of a CR LF pair, 0 bytes remain.
    // Returning that 0 would end the upload early, so reading goes on until a byte is kept or the
    // file ends.
    while (escritos == 0 && !l->archivo.atEnd()) {
        const qint64 leidos = l->archivo.read(buffer, capacidad);
        if (leidos < 0) return CURL_READFUNC_ABORT;
        for (qint64 i = 0; i < leidos; ++i) {
            if (buffer[i] == '\r') {
                // When the CR is the last byte of the block, peek looks at the next one without
                // consuming it. A CR with no LF after it, also at the end of the file, is kept.
                const bool sigueLf = i + 1 < leidos ? buffer[i + 1] == '\n' : l->archivo.peek(1) == "\n";
                if (sigueLf) continue;
            }
            // Compacts in place: escritos never passes i, so no unread byte is overwritten.
            // "A\r\nB" comes in as 4 bytes and goes out as "A\nB", 3 bytes.
            buffer[escritos++] = buffer[i];
        }
    }
    return static_cast<size_t>(escritos);
}

// Claims the whole block as written, since a smaller count would make libcurl abort the request.
size_t descartar(char*, size_t tamano, size_t cantidad, void*) {
    return tamano * cantidad;
}

// Apaga el puntero ocupado al salir del paso (después de su texto de estado).
class PunteroOcupadoGuardia {
public:
    // Turning it on here and off in the destructor covers each early return. Copies are forbidden
    // because each one would turn it off again.
    explicit PunteroOcupadoGuardia(std::function<void(bool)> f) : m_f(std::move(f)) { m_f(true); }
    ~PunteroOcupadoGuardia() { m_f(false); }
    PunteroOcupadoGuardia(const PunteroOcupadoGuardia&) = delete;
    PunteroOcupadoGuardia& operator=(const PunteroOcupadoGuardia&) = delete;

private:
    std::function<void(bool)> m_f;
};

} // namespace

FTP_Class::FTP_Class(QObject* padre) : QObject(padre) {}

FTP_Class::~FTP_Class() {
    // The status line is released first so that closing emits nothing. The handle is closed here
    // because it holds pointers to this object and to mBufferError.
    mLineaEstado = false;
    mControlStatus.clear();
    mFormulario.clear();
    CerrarManejador();
}

FTP_Class::PunteroOcupado FTP_Class::InstalarPunteroOcupado(PunteroOcupado m) {
    PunteroOcupado anterior = std::move(manejadorOcupado());
    manejadorOcupado() = std::move(m);
    return anterior;
}

void FTP_Class::Inicializar(QObject* Formulario) {
    mFormulario = Formulario;
}

// Each value is checked on its own: (0, 60) leaves the connection wait as it was and sets the
// response wait to 60 seconds.
void FTP_Class::setEsperas(int segundosConexion, int segundosRespuesta) {
    if (segundosConexion > 0) mEsperaConexion = segundosConexion;
    if (segundosRespuesta > 0) mEsperaRespuesta = segundosRespuesta;
}

// The text is set by property name, so any QObject with a "text" property will do. mUltimoEstado
// isn't cleared on release and keeps the last text shown.
void FTP_Class::MostrarEstado(const QString& texto) {
    if (!mLineaEstado) return;
    mUltimoEstado = texto;
    if (mControlStatus) mControlStatus->setProperty("text", texto);
    emit estadoMostrado(texto);
}

void FTP_Class::Ocupado(bool ocupado) {
    if (!mFormulario) return;
    if (const PunteroOcupado& m = manejadorOcupado()) m(mFormulario.data(), ocupado);
}

// Number 0 with an empty text clears the previous failure. The text may include a server reply,
// hence the pass through SinClave.
void FTP_Class::AnotarError(int numero, const QString& descripcion) {
    mErrorNumero = numero;
    mErrorDescripcion = SinClave(descripcion);
}

QString FTP_Class::SinClave(QString texto) const {
    // With an empty search text, replace would insert the asterisks around every character.
    if (!mPassWord.isEmpty()) texto.replace(mPassWord, QStringLiteral("****"));
    return texto;
}

QString FTP_Class::DireccionServidor() const {
    if (mPuerto <= 0 || mPuerto > 65535 || tieneControl(mServidor)) return {};
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(mServidor.trimmed(), QUrl::StrictMode);
    url.setPort(mPuerto);
    if (!url.isValid() || url.host().isEmpty()) return {};
    return url.toString(QUrl::FullyEncoded);
}

void FTP_Class::CerrarManejador() {
    // Al limpiar el manejador libcurl manda QUIT por la conexión abierta y la cierra.
    if (mhInternet) curl_easy_cleanup(manejador(mhInternet));
    mhInternet = nullptr;
    mhFtp = false;
}

size_t FTP_Class::AlRecibirRespuesta(char* datos, size_t tamano, size_t cantidad, void* cliente) {
    auto* yo = static_cast<FTP_Class*>(cliente);
    const size_t largo = tamano * cantidad;
    const QByteArray linea = QByteArray(datos, static_cast<qsizetype>(largo)).trimmed();
    // The last line of a reply has a space after the code ("250 OK"), while earlier lines of a
    // long reply have a hyphen ("250-..."). Only the former is kept.
    if (linea.size() >= 4 && linea[3] == ' ') yo->mUltimaRespuesta = linea;
    // El saludo "220" sólo llega al abrir una conexión.
    if (!yo->mAdmiteSaludo && linea.startsWith("220")) {
        yo->mConexionPerdida = true;
        return 0; // corta el pedido
    }
    return largo;
}

// Returns the libcurl code, 0 on success. A reply that rejects an order marked with "*" still
// gives 0, so CambiarDirectorio checks the reply code itself.
int FTP_Class::Ejecutar(Paso paso) {
    CURL* h = manejador(mhInternet);
    mAdmiteSaludo = paso == Paso::Conexion;
    mConexionPerdida = false;
    mUltimaRespuesta.clear();
    mBufferError[0] = '\0';
    const CURLcode r = curl_easy_perform(h);
    if (r != CURLE_OK) {
        // Cutting the request from the callback makes libcurl report a write error, so the real
        // cause replaces it. The last reply isn't added in that case, as it would be the new
        // greeting.
        QString descripcion = mConexionPerdida
                                  ? QStringLiteral("Se perdió la conexión con el servidor")
                                  : QString::fromUtf8(mBufferError[0] ? mBufferError : curl_easy_strerror(r));
        if (!mUltimaRespuesta.isEmpty() && !mConexionPerdida)
            descripcion += QStringLiteral(" (") + QString::fromUtf8(mUltimaRespuesta) + u')';
        AnotarError(r, descripcion);
    }
    return r;
}

bool FTP_Class::ConectarFtp(QObject* ControlStatus) {
    if (mServidor.isEmpty() || mUsuario.isEmpty() || mPassWord.isEmpty()) {
        MsgBox(QStringLiteral("No se puede conectar. Verifique el Nombre de usuario,"
                              "El nombre del Servidor y la contraseña que estén establecidas"),
               EstiloMsg::Critico);
        return false;
    }
    // Must precede the first MostrarEstado, which discards texts while the line isn't fixed. A
    // failed connection leaves it fixed.
    mControlStatus = ControlStatus;
    mLineaEstado = true;
    AnotarError(0, {});
    MostrarEstado(QStringLiteral("...Intentando conectar a: ") + mServidor);
    PunteroOcupadoGuardia ocupado([this](bool o) { Ocupado(o); });

    // Un objeto guarda una sola conexión: la anterior, si la hubiera, se cierra.
    CerrarManejador();
    if (iniciarLibcurl()) mhInternet = curl_easy_init();
    if (!mhInternet) {
        AnotarError(CURLE_FAILED_INIT, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT)));
        MostrarEstado(QStringLiteral("Error en la conexión a internet, compruebe la conexión"));
        return false;
    }
    CURL* h = manejador(mhInternet);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "ftp");
    // FTP directo: por un proxy HTTP no pasan las órdenes de carpeta ni el tipo ASCII.
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(mEsperaConexion));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(mEsperaRespuesta));
    // Under 1 byte per second for the whole response wait (30 seconds by default) ends a stalled
    // transfer.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(mEsperaRespuesta));
    // 86400 seconds is one day. By default libcurl won't reuse a connection idle for about two
    // minutes; it would open a new one and the session would count as lost.
    curl_easy_setopt(h, CURLOPT_MAXAGE_CONN, 86400L);
    // Transferencias pasivas (PASV; en IPv6 libcurl usa EPSV), a la dirección del servidor.
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(h, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    // Las carpetas las pide CambiarDirectorio; libcurl no cambia de carpeta por su cuenta.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, mBufferError);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &FTP_Class::AlRecibirRespuesta);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &descartar);

    const QString direccion = DireccionServidor();
    if (direccion.isEmpty()) {
        AnotarError(CURLE_URL_MALFORMAT, QStringLiteral("Nombre de servidor o puerto no válido"));
        MostrarEstado(QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos"));
        return false;
    }
    const QByteArray url = (direccion + u'/').toUtf8();
    const QByteArray usuario = mUsuario.toUtf8();
    QByteArray clave = mPassWord.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, clave.constData());
    // libcurl has already copied the strings, so the local buffer can be overwritten. mPassWord
    // stays, as SinClave needs it.
    clave.fill('\0');
    // Pedido sin transferencia sobre la raíz: conecta e inicia la sesión (USER, PASS, PWD).
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    if (Ejecutar(Paso::Conexion) != CURLE_OK) {
        MostrarEstado(QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos"));
        return false;
    }
    mhFtp = true;
    MostrarEstado(QStringLiteral("Conectado a: ") + mServidor);
    return true;
}

bool FTP_Class::CambiarDirectorio(const QString& PathDirectorio) {
    const QString carpeta = u'/' + PathDirectorio;
    PunteroOcupadoGuardia ocupado([this](bool o) { Ocupado(o); });
    AnotarError(0, {});

    bool hecho = false;
    if (!mhFtp) {
        AnotarError(CURLE_FAILED_INIT, QStringLiteral("No hay conexión con el servidor"));
    } else if (tieneControl(carpeta)) {
        AnotarError(CURLE_URL_MALFORMAT, QStringLiteral("Nombre de carpeta no válido"));
    } else {
        CURL* h = manejador(mhInternet);
        // "*": libcurl sigue aunque el servidor rechace la orden y la conexión queda abierta; la
        // respuesta se controla acá.
        curl_slist* ordenes = curl_slist_append(nullptr, ("*CWD " + carpeta).toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_QUOTE, ordenes);
        curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
        const int r = ordenes ? Ejecutar(Paso::Sesion) : CURLE_OUT_OF_MEMORY;
        // The handle must let go of the list before it is freed.
        curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(ordenes);
        if (r == CURLE_OK) {
            long codigo = 0;
            curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
            // 250 counts as done. With 550, that code becomes the error number and the reply its
            // description.
            hecho = codigo >= 200 && codigo < 300;
            if (!hecho) AnotarError(static_cast<int>(codigo), SinClave(QString::fromUtf8(mUltimaRespuesta)));
        }
    }
    if (!hecho) MostrarEstado(QStringLiteral("Error al cambiar de directorio"));
    return hecho;
}

bool FTP_Class::SubirArchivo(const QString& localArchivo, const QString& NombreArchivoRemoto) {
    AnotarError(0, {});
    const auto fallar = [&](int numero, const QString& descripcion) {
        // Number 0 means Ejecutar has already noted the failure, and its detail is kept.
        if (numero) AnotarError(numero, descripcion);
        MostrarEstado(QStringLiteral("Error al subir el fichero:") + NombreArchivoRemoto);
        return false;
    };
    if (!mhFtp) return fallar(CURLE_FAILED_INIT, QStringLiteral("No hay conexión con el servidor"));
    // El nombre remoto es un nombre en la carpeta actual, no una ruta.
    if (NombreArchivoRemoto.isEmpty() || NombreArchivoRemoto.contains(u'/') ||
        tieneControl(NombreArchivoRemoto))
        return fallar(CURLE_URL_MALFORMAT, QStringLiteral("Nombre de archivo remoto no válido"));

    // Any other value, including the initial 0, uploads as binary.
    const bool ascii = mTipoTransferencia == TransferenciaAscii;
    Lectura lectura;
    lectura.archivo.setFileName(localArchivo);
    lectura.quitarCr = ascii && QuitarCrAntesDeLf;
    if (!lectura.archivo.open(QIODevice::ReadOnly)) {
        // A file that exists but can't be opened is reported as permission denied.
        const int numero =
            QFile::exists(localArchivo) ? ErrorSistema::PermisoDenegado : ErrorSistema::ArchivoNoEncontrado;
        return fallar(numero, lectura.archivo.errorString() + QStringLiteral(": ") + localArchivo);
    }

    CURL* h = manejador(mhInternet);
    // Encoding keeps the name whole: "A#1.txt" travels as "A%231.txt", since a bare # would start
    // a fragment. libcurl decodes it and, as it doesn't change folder, stores it where
    // CambiarDirectorio left the session.
    const QByteArray url =
        (DireccionServidor() + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(NombreArchivoRemoto)))
            .toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &alLeer);
    curl_easy_setopt(h, CURLOPT_READDATA, &lectura);
    const int r = Ejecutar(Paso::Sesion);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    // lectura dies on return, so the handle must not keep its address.
    curl_easy_setopt(h, CURLOPT_READDATA, nullptr);
    if (r != CURLE_OK) return fallar(0, {});
    return true;
}

void FTP_Class::Desconectar() {
    if (!mhFtp) {
        AnotarError(CURLE_FAILED_INIT, QStringLiteral("No hay conexión con el servidor"));
        MostrarEstado(QStringLiteral("Error al desconectar"));
        return;
    }
    // La conexión de control vive en el manejador: se cierran juntos.
    CerrarManejador();
    // Written before the line is released, or it would be discarded. The window is released too,
    // so Inicializar is needed again before another connection.
    MostrarEstado(QStringLiteral("Desconectado de: ") + mServidor);
    mLineaEstado = false;
    mControlStatus.clear();
    mFormulario.clear();
}
