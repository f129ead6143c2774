#pragma once
// Arnés de las pruebas de ventanas (#include "ui/Arnes.h").
//
// Da a la prueba una carpeta de programa temporal con su copia de la base y gConexion abierta,
// instala el registro de mensajes (MensajesDePrueba), pone los diálogos comunes en modo de
// respuestas y hace que las ventanas modales no bloqueen: la próxima ventana que se abra con
// mostrarModal() la maneja la función dada con alAbrirModal(). Ofrece las acciones de un
// usuario: escribir, pulsar teclas, hacer clic, pasar con Tab, responder preguntas.
//
// Las pruebas comprueban el estado de los controles y de la base, no el foco del sistema de
// ventanas: el arnés activa la ventana antes de cada acción para que el foco funcione sin
// pantalla.

#include "Entorno.h"
#include "platform/Formulario.h"
#include "platform/Grilla.h"
#include "platform/MaskEdBox.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QMainWindow;
class QMdiArea;

class Arnes {
public:
    // Sin base: sólo mensajes, diálogos y ventanas (para probar los controles).
    explicit Arnes(bool conBase = true);
    ~Arnes();
    Arnes(const Arnes&) = delete;
    Arnes& operator=(const Arnes&) = delete;

    CarpetaPrueba& carpeta() { return *m_carpeta; }

    // --- mensajes
    MensajesDePrueba& mensajes() { return m_mensajes; }
    // La respuesta a la próxima pregunta, que contiene `pregunta` (ver MensajesDePrueba).
    void responder(const QString& pregunta, Respuesta r) { m_mensajes.responder(pregunta, r); }
    const QList<MensajesDePrueba::Mensaje>& mostrados() const { return m_mensajes.mostrados(); }
    QStringList textos() const { return m_mensajes.textos(); }
    void limpiarMensajes() { m_mensajes.limpiar(); }

    // --- diálogos comunes
    void proximoArchivo(const QString& ruta);
    void proximaImpresora(bool aceptar);

    // --- ventanas
    // Muestra la ventana como suelta (no modal, sin bloquear), la activa y corre su activación.
    // No toma la propiedad.
    void abrir(Formulario& ventana);
    // La próxima ventana abierta con mostrarModal() no bloquea: se muestra, se activa y se le pasa
    // a `manejo`; si sigue abierta al volver, se descarga. Se encolan en orden. Una ventana modal
    // sin manejo en cola hace fallar la prueba y se descarga; un manejo que sobra al final
    // también la hace fallar.
    void alAbrirModal(std::function<void(Formulario&)> manejo);
    int modalesPendientes() const { return static_cast<int>(m_modales.size()); }
    // Ventana principal de prueba con su área MDI, puesta como área de las hijas
    // (Formulario::setAreaMdi); se crea al primer uso.
    QMdiArea* areaMdi();
    // Muestra la ventana como hija dentro de esa área (se borra al cerrarse: crearla con new).
    void abrirEnMdi(Formulario* ventana);
    // Muestra una ventana principal (MDIMenuPpal) del tamaño dado y la activa.
    void abrirPrincipal(QWidget& principal, QSize tam = QSize(1024, 720));
    // Activa la ventana de `w` y procesa los eventos pendientes (corre Form_Activate).
    void activar(QWidget* w);
    // Procesa los eventos pendientes.
    static void procesar();

    // Control por objectName dentro de la ventana; falla la prueba si no está.
    template <class T = QWidget>
    static T* buscar(QWidget* ventana, const QString& nombre) {
        T* w = ventana ? ventana->findChild<T*>(nombre) : nullptr;
        if (!w) QTest::qFail(qPrintable(QStringLiteral("No está el control ") + nombre), __FILE__, __LINE__);
        return w;
    }

    // --- acciones de usuario
    // Lleva el foco al control como lo haría un clic (corre el Validate del control que se deja).
    // Devuelve si el control quedó con el foco.
    bool enfocar(QWidget* control);
    // Enfoca el control y escribe el texto tecla por tecla.
    void escribir(QWidget* control, const QString& texto);
    // Pulsa una tecla en el control con el foco (o en `control`, que primero se enfoca).
    void tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    void tecla(QWidget* control, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    void enter() { tecla(Qt::Key_Return); }
    void tab() { tecla(Qt::Key_Tab); }
    // Clic con el ratón (un botón deshabilitado no responde, como en pantalla). Si mientras se
    // entrega el clic se abre un mensaje, el mensaje se queda con el clic, como en pantalla.
    void clic(QWidget* control);
    // Escribe en una celda de la grilla como un usuario: lleva el foco a la grilla, hace clic en
    // la celda, teclea el texto (el editor se abre con la primera tecla) y la deja con `salida`
    // (Enter, Tab, ...). Con Qt::Key_unknown el editor queda abierto: la acción siguiente de la
    // prueba (un clic en un botón, otra tecla) decide qué pasa con lo tecleado. Para preparar
    // datos sin pasar por el teclado: Grilla::editarCelda o Grilla::setTexto.
    void escribirCelda(Grilla* grilla, int col, int fila, const QString& texto, Qt::Key salida = Qt::Key_Return);
    // El control con el foco ahora.
    static QWidget* foco();

private:
    std::unique_ptr<CarpetaPrueba> m_carpeta;
    MensajesDePrueba m_mensajes;
    QList<std::function<void(Formulario&)>> m_modales;
    std::unique_ptr<QMainWindow> m_principal;
    QMdiArea* m_area = nullptr;
};

// Una ventana abierta por la prueba y sus controles por objectName, para no repetir en cada
// prueba de ventana la misma búsqueda de controles. Cada prueba agrega sus atajos heredando.
//   struct VentanaEmpresas : VentanaDePrueba<Empresas> { using VentanaDePrueba::VentanaDePrueba; ... };
//   VentanaEmpresas v(a);          // crea la ventana y la abre con a.abrir
//   v.clic("CmdABM_0");  a.escribir(v.campo("txtRazon"), "Peña");
template <class W>
struct VentanaDePrueba {
    Arnes& a;
    std::unique_ptr<W> w;
    explicit VentanaDePrueba(Arnes& arnes) : a(arnes), w(std::make_unique<W>()) { a.abrir(*w); }

    template <class T = QWidget>
    T* c(const char* nombre) const { return Arnes::buscar<T>(w.get(), QString::fromLatin1(nombre)); }
    QLineEdit* campo(const char* nombre) const { return c<QLineEdit>(nombre); }
    MaskEdBox* mascara(const char* nombre) const { return c<MaskEdBox>(nombre); }
    Grilla* grilla(const char* nombre) const { return c<Grilla>(nombre); }
    QPushButton* boton(const char* nombre) const { return c<QPushButton>(nombre); }
    void clic(const char* nombre) { a.clic(boton(nombre)); }
};
