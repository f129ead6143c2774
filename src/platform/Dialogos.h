#pragma once
// Diálogos comunes: nombre de archivo para abrir o guardar, y configuración de la impresora
// del programa (una sola QPrinter compartida).
//
// Costura de pruebas: proximoArchivo() y proximaImpresora() dejan en cola las respuestas de los
// próximos diálogos; mientras haya respuestas en cola no se abre ningún diálogo de verdad. Con
// setSoloRespuestas(true) un diálogo sin respuesta en cola tampoco se abre: responde cancelar y
// avisa. Cada pedido queda registrado (tipo, título, nombre propuesto, filtro).

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPrinter;

// Mientras vive guarda la ventana activa (sin ninguna activa, la de porOmision o la principal);
// al destruirse la vuelve a activar. Con un administrador de ventanas es lo que éste hace al
// cerrarse un diálogo modal; sin él (Xvfb) el teclado quedaría sin ventana. La usan los diálogos
// comunes, los mensajes y las ventanas modales.
class VentanaActivaGuardia {
public:
    explicit VentanaActivaGuardia(QWidget* porOmision = nullptr);
    ~VentanaActivaGuardia();
    VentanaActivaGuardia(const VentanaActivaGuardia&) = delete;
    VentanaActivaGuardia& operator=(const VentanaActivaGuardia&) = delete;

private:
    QPointer<QWidget> m_anterior;
};

class Dialogos {
public:
    // Nombre completo del archivo elegido; "" si el usuario canceló. Filtro al estilo de Qt
    // ("Archivos de texto (*.txt)"); vacío lista todos los archivos.
    static QString abrirArchivo(QWidget* padre, const QString& titulo,
                                const QString& filtro = {}, const QString& carpeta = {});
    // nombreInicial puede traer carpeta; extension ("txt") se agrega a un nombre escrito sin ella.
    // Con confirmarReemplazo falso el diálogo no pregunta por un archivo existente: lo pregunta
    // quien llama (con un mensaje del sistema, que las pruebas responden).
    static QString guardarArchivo(QWidget* padre, const QString& titulo,
                                  const QString& nombreInicial = {}, const QString& filtro = {},
                                  const QString& extension = {}, bool confirmarReemplazo = true);
    // Diálogo de impresora sobre impresora(); verdadero si el usuario aceptó.
    static bool configurarImpresora(QWidget* padre);

    // La impresora del programa (se crea al primer uso y vive hasta el fin del programa).
    static QPrinter& impresora();

    // --- costura de pruebas
    enum class Tipo { Abrir, Guardar, Impresora };
    struct Pedido {
        Tipo tipo;
        QString titulo;
        QString nombreInicial;
        QString filtro;
    };
    static void proximoArchivo(const QString& ruta); // "" = el usuario cancela
    static void proximaImpresora(bool aceptar);
    static void setSoloRespuestas(bool solo);
    static int respuestasPendientes();
    static const QList<Pedido>& pedidos();
    static void limpiar(); // vacía la cola y los pedidos
};
