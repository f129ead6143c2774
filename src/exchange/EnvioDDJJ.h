#pragma once
// Envío y copia del archivo de texto de una declaración, para la ventana de declaraciones, que
// tiene un objeto de esta clase (mFtp, mConectado y mArchivoTxt viven aquí). Cada llamada recibe
// la declaración elegida en ese momento.
//
//   EnviarDDJJ(declaracion, Mostrar)  escribe el archivo en la carpeta del programa (gRutaSistema),
//       lo sube al servidor FTP de la instalación, a "/DDJJ/" con el mismo nombre y en ASCII, y lo
//       borra; con Mostrar, termina con "LE DDJJ HA SIDO ENVIADA CON EXITO.  MUCHAS GRACIAS.". La
//       línea de estado (Label4) muestra los textos del cliente FTP y queda con el último.
//   EnviarDDJJDeBoleta(cuit, periodo, secuencia, Mostrar)  lo mismo para la declaración de una
//       boleta de aportes recién hecha; si esa declaración ya no existe no envía nada y lo dice.
//   GrabarTxtComo(declaracion)  escribe el archivo y lo copia donde el usuario elige en el diálogo
//       "Guardar como"; cancelar no copia ni dice nada.
//
// Fallas del envío: el archivo que no se genera muestra su mensaje (Error de Apertura o el valor
// que no cabe) y no se conecta. Sin servidor, usuario o contraseña, el cuadro crítico del cliente
// FTP. Sin llavero del sistema, un mensaje que lo dice y no se conecta. Una conexión, un cambio a
// "/DDJJ/" o una subida que fallan terminan con un mensaje que dice qué falló y con qué detalle
// (también sin Mostrar), nada se sube a otra carpeta y el archivo queda en la carpeta del programa.
// Sólo después de una subida completa se borra el archivo local.
//
// Copia: el diálogo propone el nombre del archivo en la carpeta de documentos; si el destino ya
// existe pregunta antes de reemplazarlo; el mismo archivo de origen no se copia (y se avisa); la
// copia se escribe a un temporal que se renombra, así un destino anterior no se pierde si falla.
//
// Servidor, puerto y usuario salen de castrovel.ini (Configuracion); la contraseña, del llavero
// del sistema (ClaveFtp) con la cuenta de ese servidor y usuario. Durante la conexión y el cambio
// de carpeta, y mientras se escribe el archivo, el puntero del programa es el reloj de arena.

#include "exchange/FTP_Class.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QWidget;

class EnvioDDJJ : public QObject {
    Q_OBJECT
public:
    // La declaración elegida en la ventana: los textos de MaskCuit, txtAnio, txtMes y txtSecuencia,
    // y mPeriodo.
    struct Declaracion {
        QString cuit;
        QString anio;
        QString mes;
        QString secuencia;
        QDate periodo;
        // La declaración de un CUIT, período (día 1 del mes) y secuencia.
        static Declaracion De(const QString& cuit, const QDate& periodo, int secuencia);
    };

    static constexpr const char* CarpetaServidor = "/DDJJ/";

    // ventana: la de los diálogos; Label4: la línea de estado del envío.
    EnvioDDJJ(QWidget* ventana, QLabel* Label4, QObject* padre = nullptr);
    ~EnvioDDJJ() override;

    // Verdadero si el servidor guardó el archivo.
    bool EnviarDDJJ(const Declaracion& declaracion, bool Mostrar);
    bool EnviarDDJJDeBoleta(const QString& cuit, const QDate& periodo, int secuencia, bool Mostrar);
    // Verdadero si se copió.
    bool GrabarTxtComo(const Declaracion& declaracion);

    // El nombre (sin carpeta) del último archivo armado.
    const QString& ArchivoTxt() const { return mArchivoTxt; }
    bool Conectado() const { return mConectado; }

private:
    bool GenerarArchivoTxt(const Declaracion& d);
    void ConfigurarFtp();
    void Fallo(const QString& que);

    QPointer<QWidget> mVentana;
    QPointer<QLabel> mLabel4;
    std::unique_ptr<FTP_Class> mFtp;
    bool mConectado = false;
    bool mAvisado = false; // ConfigurarFtp ya mostró por qué no se conectó
    QString mArchivoTxt;
};
