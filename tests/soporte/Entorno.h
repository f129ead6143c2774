#pragma once
// Ayudas de las pruebas: una carpeta de programa temporal con su copia de la base, un manejador
// de mensajes que registra lo mostrado y responde las preguntas, y las entradas raras con las
// que se prueba todo campo de filtro y todo filtro de dígitos.

#include "common/MsgBox.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

class CarpetaPrueba {
public:
    // Con base: copia la base de referencia a la carpeta. abrir() deja gRutaSistema apuntando
    // a la carpeta y gConexion abierta sobre su base (sin correr el arranque).
    explicit CarpetaPrueba(bool conBase = true);
    ~CarpetaPrueba();

    QString ruta() const;       // carpeta, terminada en "/"
    QString rutaBase() const;   // carpeta + "DBTavro.mdb"
    void abrir();
    // Ejecuta sentencias de preparación sobre la base de la carpeta con una conexión propia.
    void preparar(const QStringList& sentencias);

    static QString plantilla(); // base de referencia armada por la compilación

private:
    QTemporaryDir m_dir;
};

class MensajesDePrueba : public ManejadorMensajes {
public:
    struct Mensaje {
        QString texto;
        EstiloMsg estilo;
        QString titulo;
    };

    MensajesDePrueba();  // se instala
    ~MensajesDePrueba() override; // vuelve al manejador anterior

    Respuesta mostrar(const QString& texto, EstiloMsg estilo, const QString& titulo) override;

    // Respuesta para la próxima pregunta, que tiene que contener el texto dado (la pregunta
    // entera o una parte). Se encolan en orden. Una pregunta sin respuesta en cola, o distinta
    // de la que nombra la respuesta, hace fallar la prueba y se responde "No"; las respuestas
    // que sobran al final también la hacen fallar.
    void responder(const QString& pregunta, Respuesta r) { m_respuestas.append({pregunta, r}); }

    const QList<Mensaje>& mostrados() const { return m_mostrados; }
    QStringList textos() const;
    Mensaje ultimo() const { return m_mostrados.isEmpty() ? Mensaje{{}, EstiloMsg::Normal, {}} : m_mostrados.last(); }
    void limpiar() { m_mostrados.clear(); }
    int respuestasPendientes() const { return static_cast<int>(m_respuestas.size()); }

private:
    struct Preparada {
        QString pregunta;
        Respuesta respuesta;
    };
    ManejadorMensajes* m_anterior;
    QList<Mensaje> m_mostrados;
    QList<Preparada> m_respuestas;
};

// Entradas raras para los campos de filtro y los de dígitos: "ñ", mayúsculas con acento, "'",
// "&", "%", "_" y un texto muy largo.
const QStringList& EntradasRaras();
