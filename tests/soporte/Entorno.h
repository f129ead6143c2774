#pragma once
// Ayudas de las pruebas: una carpeta de programa temporal con su copia de la base, y un
// manejador de mensajes que registra lo mostrado y responde las preguntas en orden.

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

    // Respuestas para las próximas preguntas, en orden; sin respuesta en cola la pregunta
    // falla la prueba y se responde "No".
    void responder(Respuesta r) { m_respuestas.append(r); }
    void responder(std::initializer_list<Respuesta> rs) { for (Respuesta r : rs) m_respuestas.append(r); }

    const QList<Mensaje>& mostrados() const { return m_mostrados; }
    QStringList textos() const;
    Mensaje ultimo() const { return m_mostrados.isEmpty() ? Mensaje{{}, EstiloMsg::Normal, {}} : m_mostrados.last(); }
    void limpiar() { m_mostrados.clear(); }
    int respuestasPendientes() const { return static_cast<int>(m_respuestas.size()); }

private:
    ManejadorMensajes* m_anterior;
    QList<Mensaje> m_mostrados;
    QList<Respuesta> m_respuestas;
};
