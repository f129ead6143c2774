// Envío de la declaración contra un servidor FTP de verdad en la interfaz local, con la
// contraseña dada por la costura del llavero: envío completo con y sin el mensaje final, sesión
// rechazada, servidor inalcanzable, carpeta que falta, subida rechazada, sin contraseña, sin
// llavero, archivo que no se genera, declaración de una boleta que ya no existe; y la copia con
// "Guardar como": cancelar, reemplazar, el mismo archivo, un destino que no se puede escribir.

#include "ServidorFtp.h"
#include "data/Conexion.h"
#include "data/Configuracion.h"
#include "data/Rutinas.h"
#include "exchange/ArchivoDDJJ.h"
#include "exchange/EnvioDDJJ.h"
#include "platform/ClaveFtp.h"
#include "platform/Dialogos.h"
#include "ui/Arnes.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString Cuit = QStringLiteral("30-12345678-9");
const QDate Periodo(2008, 5, 1);
const QString Usuario = QStringLiteral("administrador");
const QString Clave = QStringLiteral("AB-cdefghij");
const QString Nombre = QStringLiteral("30-12345678-9 2008-05 01.txt");
const QString Servidor = QStringLiteral("127.0.0.1");
const QString FallaConexion = QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos");
const QString FaltanDatos = QStringLiteral("No se puede conectar. Verifique el Nombre de usuario,"
                                           "El nombre del Servidor y la contraseña que estén establecidas");
const QString Gracias = QStringLiteral("LE DDJJ HA SIDO ENVIADA CON EXITO.  MUCHAS GRACIAS.");
const QString NoSeEnvio =
    QStringLiteral(" La Declaración Jurada no se envió; el archivo \"%1\" quedó en la carpeta del programa.")
        .arg(Nombre);

// Llavero de la prueba: contraseñas por cuenta, o ningún llavero en la sesión.
class LlaveroDePrueba : public ClaveFtp::Llavero {
public:
    LlaveroDePrueba() : m_anterior(ClaveFtp::InstalarLlavero(this)) {}
    ~LlaveroDePrueba() override { ClaveFtp::InstalarLlavero(m_anterior); }

    QMap<QString, QString> claves;
    bool disponible = true;
    int lecturas = 0;

    ClaveFtp::Resultado leer(const QString& cuenta) override {
        ++lecturas;
        if (!disponible)
            return {ClaveFtp::Estado::SinLlavero, {}, QStringLiteral("sin servicio en la sesión")};
        if (!claves.contains(cuenta)) return {ClaveFtp::Estado::SinClave, {}, {}};
        return {ClaveFtp::Estado::Hecho, claves.value(cuenta), {}};
    }
    ClaveFtp::Resultado guardar(const QString& cuenta, const QString& clave) override {
        claves.insert(cuenta, clave);
        return {ClaveFtp::Estado::Hecho, {}, {}};
    }
    ClaveFtp::Resultado borrar(const QString& cuenta) override {
        return {claves.remove(cuenta) ? ClaveFtp::Estado::Hecho : ClaveFtp::Estado::SinClave, {}, {}};
    }

private:
    ClaveFtp::Llavero* m_anterior;
};

// La ventana de la declaración, en lo que el envío usa de ella.
class Ventana : public QWidget {
public:
    Ventana() {
        auto* l = new QVBoxLayout(this);
        Label4 = new QLabel(QStringLiteral("Cantidad Empleados"), this);
        Label4->setObjectName(QStringLiteral("Label4"));
        l->addWidget(Label4);
    }
    QLabel* Label4;
};

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size())
        qFatal("escritura");
}

} // namespace

class PruebaEnvioDDJJ : public QObject {
    Q_OBJECT

    std::unique_ptr<Arnes> m_arnes;
    std::unique_ptr<LlaveroDePrueba> m_llavero;
    std::unique_ptr<Ventana> m_ventana;
    std::unique_ptr<EnvioDDJJ> m_envio;

    QString local() const { return gRutaSistema + Nombre; }
    EnvioDDJJ::Declaracion declaracion() const { return {Cuit, "2008", "5", "1", Periodo}; }
    QString linea() const { return m_ventana->Label4->text(); }
    const QList<MensajesDePrueba::Mensaje>& mostrados() const { return m_arnes->mostrados(); }

    // castrovel.ini de la instalación de prueba.
    static void configurar(int puerto, const QString& usuario = Usuario, const QString& servidor = Servidor) {
        Configuracion::escribir(QStringLiteral("FTP/Servidor"), servidor);
        Configuracion::escribir(QStringLiteral("FTP/Puerto"), QString::number(puerto));
        Configuracion::escribir(QStringLiteral("FTP/Usuario"), usuario);
    }
    // El archivo que el envío tiene que subir, armado aparte.
    QByteArray esperado() {
        const QString otra = gRutaSistema + QStringLiteral("esperado/");
        QDir().mkpath(otra);
        const ArchivoDDJJ::Resultado r =
            ArchivoDDJJ::GenerarArchivoTxt(Cuit, "2008", "5", "1", Periodo, otra);
        if (!r.escrito) qFatal("%s", qPrintable(r.mensaje));
        return Leer(r.ruta);
    }

private slots:
    void init() {
        m_arnes = std::make_unique<Arnes>();
        m_llavero = std::make_unique<LlaveroDePrueba>();
        m_llavero->claves.insert(ClaveFtp::Cuenta(Servidor, Usuario), Clave);
        m_llavero->claves.insert(ClaveFtp::Cuenta(Servidor, QStringLiteral("lector")), Clave);
        m_ventana = std::make_unique<Ventana>();
        m_envio = std::make_unique<EnvioDDJJ>(m_ventana.get(), m_ventana->Label4);
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO EMPRESAS (CUIT, Razon, Numero, Provincia) VALUES (?, 'Peña "
                           "S.A.', 10, 1)"),
            {Cuit});
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO DDJJ (Cuit, Periodo, Secuencia, Fecha) VALUES (?, ?, 1, ?)"),
            {Cuit, Periodo, QDate(2008, 6, 2)});
        for (const char* cuil : {"20-11111111-1", "27-22222222-2"})
            gConexion.ejecutar(
                QStringLiteral("INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, "
                               "TipoDoc, NroDoc, Afiliado, Sueldo, Imponible, QHoras) VALUES (?, ?, "
                               "1, ?, 'Muñoz, José', 1, 11111111, 1, 10000000, 10000000, 200)"),
                {Cuit, Periodo, QString::fromLatin1(cuil)});
        gConexion.ejecutar(
            QStringLiteral("INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, "
                           "Sexo) VALUES ('20-11111111-1', 1, 'Ibáñez, Inés', 1, 22222222, 0)"));
    }
    void cleanup() {
        QCOMPARE(QApplication::overrideCursor(), nullptr); // ningún reloj de arena quedó puesto
        QCOMPARE(m_arnes->mensajes().respuestasPendientes(), 0);
        QCOMPARE(Dialogos::respuestasPendientes(), 0);
        m_envio.reset();
        m_ventana.reset();
        m_llavero.reset();
        m_arnes.reset();
    }

    // El archivo llega a "/DDJJ/" con su nombre y en ASCII, con las líneas del archivo local; el
    // archivo local se borra y la línea de estado termina en "Desconectado de: "; el mensaje final
    // sólo con Mostrar.
    void envioCompleto_data() {
        QTest::addColumn<bool>("mostrar");
        QTest::newRow("con el mensaje final") << true;
        QTest::newRow("sin el mensaje final (después de una boleta, respondiendo No)") << false;
    }
    void envioCompleto() {
        QFETCH(bool, mostrar);
        ServidorFtp servidor(Usuario, Clave);
        configurar(servidor.puerto());
        const QByteArray lineas = esperado();

        QVERIFY(m_envio->EnviarDDJJ(declaracion(), mostrar));
        QCOMPARE(m_envio->ArchivoTxt(), Nombre);
        QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/" + Nombre});
        QCOMPARE(servidor.archivos().value("DDJJ/" + Nombre), QByteArray(lineas).replace("\r\n", "\n"));
        QVERIFY(!QFile::exists(local()));
        QCOMPARE(linea(), QStringLiteral("Desconectado de: 127.0.0.1"));
        const QStringList ordenes = servidor.ordenes();
        QVERIFY2(ordenes.contains("CWD //DDJJ/"), qPrintable(ordenes.join(" | ")));
        QVERIFY2(ordenes.contains("TYPE A"), qPrintable(ordenes.join(" | ")));
        QCOMPARE(ordenes.filter(QRegularExpression("^STOR ")), QStringList{"STOR " + Nombre});
        QCOMPARE(ordenes.last(), QStringLiteral("QUIT"));
        if (mostrar) {
            QCOMPARE(m_arnes->textos(), QStringList{Gracias});
            QCOMPARE(mostrados().last().estilo, EstiloMsg::Informacion);
            QCOMPARE(mostrados().last().titulo, QString());
        } else {
            QCOMPARE(m_arnes->textos(), QStringList());
        }

        // Otra vez: el mismo nombre, reemplazado en el servidor.
        QVERIFY(m_envio->EnviarDDJJ(declaracion(), false));
        QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/" + Nombre});
    }

    // Fallas de la conexión: la línea de estado queda con el texto del cliente, un mensaje dice
    // qué falló (también sin Mostrar), nada se sube y el archivo queda. La clave no aparece.
    void conexionFallida_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("sesión rechazada") << "clave";
        QTest::newRow("servidor inalcanzable") << "cerrado";
    }
    void conexionFallida() {
        QFETCH(QString, caso);
        ServidorFtp servidor(Usuario, Clave);
        configurar(caso == "cerrado" ? PuertoCerrado() : servidor.puerto());
        if (caso == "clave") m_llavero->claves.insert(ClaveFtp::Cuenta(Servidor, Usuario), "XY-clavemala");

        QVERIFY(!m_envio->EnviarDDJJ(declaracion(), false));
        QCOMPARE(linea(), FallaConexion);
        QCOMPARE(mostrados().size(), 1);
        const MensajesDePrueba::Mensaje m = mostrados().first();
        QVERIFY2(m.texto.startsWith("No se pudo conectar con el servidor FTP 127.0.0.1 ("),
                 qPrintable(m.texto));
        QVERIFY2(m.texto.endsWith(NoSeEnvio), qPrintable(m.texto));
        if (caso == "clave") QVERIFY2(m.texto.contains("530"), qPrintable(m.texto));
        QVERIFY(!m.texto.contains("clavemala"));
        QCOMPARE(m.estilo, EstiloMsg::Critico);
        QVERIFY(QFile::exists(local()));
        QVERIFY(servidor.archivos().isEmpty());
        QVERIFY(!m_envio->Conectado());
    }

    // La carpeta "/DDJJ/" no está: no se sube nada a la carpeta inicial, el archivo queda.
    void carpetaInexistente() {
        ServidorFtp servidor(Usuario, Clave, false);
        configurar(servidor.puerto());
        QVERIFY(!m_envio->EnviarDDJJ(declaracion(), true));
        QVERIFY(servidor.archivos().isEmpty());
        QCOMPARE(servidor.ordenes().filter(QRegularExpression("^STOR ")), QStringList());
        QVERIFY(QFile::exists(local()));
        QCOMPARE(linea(), QStringLiteral("Desconectado de: 127.0.0.1"));
        QCOMPARE(mostrados().size(), 1);
        QVERIFY2(mostrados().first().texto.startsWith(
                     "No se pudo entrar en la carpeta \"/DDJJ/\" del servidor FTP 127.0.0.1 (550"),
                 qPrintable(mostrados().first().texto));
        QVERIFY(mostrados().first().texto.endsWith(NoSeEnvio));
    }

    // El servidor no deja subir: el archivo queda, sin el mensaje final, con el que dice la falla.
    void subidaRechazada() {
        ServidorFtp servidor(Usuario, Clave);
        configurar(servidor.puerto(), QStringLiteral("lector"));
        QVERIFY(!m_envio->EnviarDDJJ(declaracion(), true));
        QVERIFY(servidor.archivos().isEmpty());
        QVERIFY(QFile::exists(local()));
        QCOMPARE(linea(), QStringLiteral("Desconectado de: 127.0.0.1"));
        QCOMPARE(mostrados().size(), 1);
        QVERIFY2(
            mostrados().first().texto.startsWith("No se pudo subir el archivo al servidor FTP 127.0.0.1 ("),
            qPrintable(mostrados().first().texto));
        QVERIFY(mostrados().first().texto.endsWith(NoSeEnvio));
    }

    // Sin contraseña en el llavero, o sin servidor: sólo el cuadro crítico del cliente, sin texto
    // de estado ni conexión; el archivo queda.
    void faltanDatos_data() {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("conClave");
        QTest::newRow("sin contraseña") << Servidor << false;
        QTest::newRow("sin servidor") << QString() << true;
    }
    void faltanDatos() {
        QFETCH(QString, servidor);
        QFETCH(bool, conClave);
        ServidorFtp real(Usuario, Clave);
        configurar(real.puerto(), Usuario, servidor);
        if (!conClave) m_llavero->claves.clear();
        QVERIFY(!m_envio->EnviarDDJJ(declaracion(), true));
        QCOMPARE(m_arnes->textos(), QStringList{FaltanDatos});
        QCOMPARE(mostrados().first().estilo, EstiloMsg::Critico);
        QCOMPARE(linea(), QStringLiteral("Cantidad Empleados"));
        QCOMPARE(real.ordenes(), QStringList());
        QVERIFY(QFile::exists(local()));
    }

    // Sin llavero en la sesión: un mensaje que lo dice, y nada se envía.
    void sinLlavero() {
        ServidorFtp servidor(Usuario, Clave);
        configurar(servidor.puerto());
        m_llavero->disponible = false;
        QVERIFY(!m_envio->EnviarDDJJ(declaracion(), true));
        QCOMPARE(mostrados().size(), 1);
        QVERIFY2(
            mostrados().first().texto.startsWith("No se puede enviar la Declaración Jurada: el llavero del "
                                                 "sistema, donde se guarda la contraseña "
                                                 "del FTP, no está disponible (sin servicio en la sesión)."),
            qPrintable(mostrados().first().texto));
        QCOMPARE(mostrados().first().estilo, EstiloMsg::Critico);
        QCOMPARE(servidor.ordenes(), QStringList());
        QCOMPARE(linea(), QStringLiteral("Cantidad Empleados"));
        QVERIFY(QFile::exists(local()));
    }

    // Un archivo que no se genera no llega a conectar.
    void archivoQueNoSeGenera() {
        ServidorFtp servidor(Usuario, Clave);
        configurar(servidor.puerto());
        gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Sueldo = 100000000000"));
        QVERIFY(!m_envio->EnviarDDJJ(declaracion(), true));
        QCOMPARE(mostrados().size(), 1);
        QVERIFY(mostrados().first().texto.contains("el campo Sueldo del empleado 20-11111111-1"));
        QCOMPARE(mostrados().first().estilo, EstiloMsg::Exclamacion);
        QCOMPARE(m_llavero->lecturas, 0);
        QCOMPARE(servidor.ordenes(), QStringList());
        QVERIFY(!QFile::exists(local()));
    }

    // La declaración de una boleta: se envía la de la boleta; si ya no existe, nada y un aviso.
    void declaracionDeLaBoleta() {
        ServidorFtp servidor(Usuario, Clave);
        configurar(servidor.puerto());
        QVERIFY(!m_envio->EnviarDDJJDeBoleta(Cuit, Periodo, 2, true));
        QCOMPARE(
            m_arnes->textos(),
            QStringList{"No se envió la Declaración Jurada de la boleta (C.U.I.T. 30-12345678-9, Periodo "
                        "2008/05, Secuencia 2): la Declaración ya no existe."});
        QCOMPARE(servidor.ordenes(), QStringList());

        m_arnes->limpiarMensajes();
        QVERIFY(m_envio->EnviarDDJJDeBoleta(Cuit, Periodo, 1, false));
        QCOMPARE(servidor.archivos().keys(), QStringList{"DDJJ/" + Nombre});
        QCOMPARE(m_arnes->textos(), QStringList());
    }

    // ---- Guardar como

    // Cancelar no copia ni dice nada (el archivo queda en la carpeta del programa); un destino
    // nuevo recibe los mismos bytes.
    void guardarComo() {
        Dialogos::proximoArchivo(QString());
        QVERIFY(!m_envio->GrabarTxtComo(declaracion()));
        QCOMPARE(m_arnes->textos(), QStringList());
        QVERIFY(QFile::exists(local()));
        QCOMPARE(Dialogos::pedidos().size(), 1);
        QCOMPARE(Dialogos::pedidos().first().tipo, Dialogos::Tipo::Guardar);
        QCOMPARE(Dialogos::pedidos().first().titulo, QStringLiteral("Guardar como"));
        QVERIFY(Dialogos::pedidos().first().nombreInicial.endsWith(u'/' + Nombre));

        const QString destino = gRutaSistema + QStringLiteral("copia de la ddjj.txt");
        Dialogos::proximoArchivo(destino);
        QVERIFY(m_envio->GrabarTxtComo(declaracion()));
        QCOMPARE(m_arnes->textos(),
                 QStringList{"El Archivo correspondiente ha sido grabado en la Ubicación especificada."});
        QCOMPARE(mostrados().last().estilo, EstiloMsg::Informacion);
        QCOMPARE(Leer(destino), esperado());
        QCOMPARE(Leer(destino), Leer(local()));
    }

    // Un destino que ya existe: se pregunta; "No" no lo toca, "Sí" lo reemplaza.
    void reemplazar() {
        const QString destino = gRutaSistema + QStringLiteral("anterior.txt");
        Escribir(destino, "lo de antes\r\n");
        const QString pregunta =
            QStringLiteral("El archivo \"%1\" ya existe.\n¿Desea reemplazarlo?").arg(destino);

        Dialogos::proximoArchivo(destino);
        m_arnes->responder(pregunta, Respuesta::No);
        QVERIFY(!m_envio->GrabarTxtComo(declaracion()));
        QCOMPARE(m_arnes->textos(), QStringList{pregunta});
        QCOMPARE(mostrados().first().estilo, EstiloMsg::Pregunta);
        QCOMPARE(Leer(destino), QByteArray("lo de antes\r\n"));

        m_arnes->limpiarMensajes();
        Dialogos::proximoArchivo(destino);
        m_arnes->responder(pregunta, Respuesta::Si);
        QVERIFY(m_envio->GrabarTxtComo(declaracion()));
        QCOMPARE(m_arnes->textos(),
                 (QStringList{pregunta,
                              "El Archivo correspondiente ha sido grabado en la Ubicación especificada."}));
        QCOMPARE(Leer(destino), esperado());
    }

    // El mismo archivo de origen: no se copia nada y se dice.
    void mismoArchivo() {
        Dialogos::proximoArchivo(gRutaSistema + QStringLiteral("./") + Nombre);
        QVERIFY(!m_envio->GrabarTxtComo(declaracion()));
        QCOMPARE(m_arnes->textos(),
                 QStringList{
                     "No se copió nada: el archivo elegido es el mismo archivo de la Declaración Jurada que "
                     "está en la carpeta del programa (" +
                     QDir::toNativeSeparators(local()) + ")."});
        QCOMPARE(Leer(local()), esperado());
    }

    // Un destino que no se puede escribir: el mensaje simple "descripción - (número)".
    void destinoImposible() {
        const QString destino = gRutaSistema + QStringLiteral("no existe/copia.txt");
        Dialogos::proximoArchivo(destino);
        QVERIFY(!m_envio->GrabarTxtComo(declaracion()));
        QCOMPARE(m_arnes->textos(),
                 QStringList{"No se encontró la carpeta '" +
                             QDir::toNativeSeparators(gRutaSistema + "no existe") + "'. - (76)"});
        QCOMPARE(mostrados().first().estilo, EstiloMsg::Normal);
        QCOMPARE(mostrados().first().titulo, QString());
    }
};

QTEST_MAIN(PruebaEnvioDDJJ)
#include "PruebaEnvioDDJJ.moc"
