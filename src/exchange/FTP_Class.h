#pragma once
// Cliente FTP del envío de las declaraciones, sobre libcurl. Un objeto por envío: se conecta al
// servidor de la organización, cambia a la carpeta de las declaraciones, sube un archivo y se
// desconecta. Uso, en este orden:
//
//   FTP_Class ftp;
//   ftp.setTipoTransferencia(FTP_Class::TransferenciaAscii);
//   ftp.Inicializar(ventana);                       // la que muestra el puntero ocupado
//   ftp.setPassWord(...); ftp.setUsuario(...); ftp.setServidor(...); ftp.setPuerto(...);
//   if (ftp.ConectarFtp(Label4)) {                  // Label4 pasa a ser la línea de estado
//       if (ftp.CambiarDirectorio("/DDJJ/"))        // pide "//DDJJ/" al servidor
//           subido = ftp.SubirArchivo(rutaLocal, nombreRemoto);
//       ftp.Desconectar();
//   }
//
// Ninguna operación lanza ni muestra mensajes de error: cada falla se informa como texto de
// estado y, en ConectarFtp, CambiarDirectorio y SubirArchivo, también en el resultado. El único
// mensaje es el cuadro crítico de ConectarFtp cuando falta el servidor, el usuario o la clave.
// ErrorNumero() y ErrorDescripcion() dan el detalle de la última falla (el código de libcurl o
// la respuesta del servidor), sin la clave.
//
// Línea de estado: la fija ConectarFtp (antes de intentar nada) y la suelta Desconectar. Mientras
// está fijada, cada texto de estado va a la propiedad "text" del control dado (un QLabel), queda
// en UltimoEstado() y sale por la señal estadoMostrado; fuera de ese tramo se descarta. Un
// control destruido no es error: el texto se descarta para él.
//
// Puntero ocupado: durante la conexión y el cambio de carpeta el cliente llama al manejador que
// la interfaz instala con InstalarPunteroOcupado, con la ventana de Inicializar: primero con
// verdadero y, al terminar el paso, con falso, después de su texto de estado. Sin ventana (no se
// llamó a Inicializar, o ya se desconectó) no lo llama.
//
// Conexión: un solo manejador de libcurl guarda la conexión de control entre los pasos; la
// conexión abre la sesión de verdad (usuario y clave) y, si después la conexión se pierde, los
// pasos siguientes fallan en lugar de volver a iniciar sesión en la carpeta inicial. Modo
// pasivo, esperas de conexión y de respuesta (un servidor mudo no congela el programa). Usuario
// y clave van a libcurl como opciones, nunca en la dirección, un texto o un registro.
//
// Todo corre en el hilo que llama y lo bloquea hasta que el servidor responde.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class FTP_Class : public QObject {
    Q_OBJECT
public:
    // Valores de TipoTransferencia.
    static constexpr qint32 TransferenciaAscii = 1;
    static constexpr qint32 TransferenciaBinaria = 2;
    static constexpr int PuertoFtp = 21;
    static constexpr int EsperaConexionOmision = 15;  // segundos hasta abrir la conexión
    static constexpr int EsperaRespuestaOmision = 30; // segundos sin respuesta ni datos del servidor

    explicit FTP_Class(QObject* padre = nullptr);
    // Cierra lo que siga abierto (sin textos de estado) y suelta la ventana y la línea de estado.
    ~FTP_Class() override;
    FTP_Class(const FTP_Class&) = delete;
    FTP_Class& operator=(const FTP_Class&) = delete;

    // Conecta e inicia la sesión. ControlStatus es la línea de estado (puede ser nulo: los textos
    // salen igual por la señal). Verdadero con la sesión abierta.
    bool ConectarFtp(QObject* ControlStatus);
    // Cierra la conexión y el manejador, escribe "Desconectado de: " y el servidor, y suelta la
    // ventana y la línea de estado. Sin conexión abierta: "Error al desconectar" y nada más.
    void Desconectar();
    // Pide al servidor la carpeta "/" + PathDirectorio y controla su respuesta. Falso si el
    // servidor la rechaza o no hay conexión: la conexión sigue en la carpeta anterior, y quien
    // llama no debe subir nada.
    bool CambiarDirectorio(const QString& PathDirectorio);
    // Sube el archivo local (ruta completa) con el nombre remoto a la carpeta actual del servidor.
    // Verdadero cuando el servidor lo guardó.
    bool SubirArchivo(const QString& localArchivo, const QString& NombreArchivoRemoto);
    void Inicializar(QObject* Formulario);

    void setUsuario(const QString& Usuario) { mUsuario = Usuario; }
    void setServidor(const QString& Servidor) { mServidor = Servidor; }
    void setPassWord(const QString& PassWord) { mPassWord = PassWord; }
    void setTipoTransferencia(qint32 TipoTransferencia) { mTipoTransferencia = TipoTransferencia; }
    void setPuerto(int Puerto) { mPuerto = Puerto; }
    // Esperas en segundos (mayores que cero); valen para la conexión siguiente.
    void setEsperas(int segundosConexion, int segundosRespuesta);

    bool Conectado() const { return mhFtp; }
    QString UltimoEstado() const { return mUltimoEstado; }
    int ErrorNumero() const { return mErrorNumero; }
    QString ErrorDescripcion() const { return mErrorDescripcion; }

    // Manejador del puntero ocupado, común a todos los clientes; devuelve el anterior. Vacío: nada.
    using PunteroOcupado = std::function<void(QObject* formulario, bool ocupado)>;
    static PunteroOcupado InstalarPunteroOcupado(PunteroOcupado manejador);

signals:
    void estadoMostrado(const QString& texto);

private:
    enum class Paso { Conexion, Sesion };

    void MostrarEstado(const QString& texto);
    void Ocupado(bool ocupado);
    // Ejecuta un pedido sobre el manejador. En los pasos de sesión una conexión nueva (el saludo
    // del servidor) corta el pedido: la sesión de la conexión anterior se perdió.
    int Ejecutar(Paso paso);
    void AnotarError(int numero, const QString& descripcion);
    QString SinClave(QString texto) const;
    QString DireccionServidor() const; // "ftp://servidor:puerto", vacía si el servidor no sirve
    void CerrarManejador();

    static size_t AlRecibirRespuesta(char* datos, size_t tamano, size_t cantidad, void* cliente);

    void* mhInternet = nullptr; // manejador de libcurl (CURL*), con sus opciones y su conexión
    bool mhFtp = false;         // sesión abierta en el servidor, dentro de mhInternet
    QString mUsuario;
    QString mPassWord;
    QString mServidor;
    qint32 mTipoTransferencia = 0;
    QPointer<QObject> mFormulario;
    QPointer<QObject> mControlStatus;

    int mPuerto = PuertoFtp;
    int mEsperaConexion = EsperaConexionOmision;
    int mEsperaRespuesta = EsperaRespuestaOmision;
    bool mLineaEstado = false; // la línea de estado está fijada
    QString mUltimoEstado;
    int mErrorNumero = 0;
    QString mErrorDescripcion;
    QByteArray mUltimaRespuesta; // última línea de respuesta del servidor
    bool mAdmiteSaludo = false;  // el pedido en curso puede abrir una conexión nueva
    bool mConexionPerdida = false;
    char mBufferError[256] = {};
};
