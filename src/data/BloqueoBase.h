#pragma once
// Bloqueo entre copias del programa que usan la misma base: el archivo "DBTavro.ldb" junto a
// ella. Una conexión de SQLite ociosa no deja rastro de que la base está en uso, y la
// recuperación y la compactación reemplazan el archivo de la base con un cambio de nombre: otra
// copia del programa que lo tuviera abierto seguiría grabando en el archivo viejo y perdería lo
// grabado. Por eso:
//  - cada copia del programa en marcha tiene el bloqueo compartido toda su vida (lo toma el
//    arranque; el sistema operativo lo suelta si el proceso termina de cualquier modo);
//  - recuperar y compactar lo piden exclusivo (Exclusividad) y, si otra copia lo tiene, no
//    reemplazan nada;
//  - una copia que arranca mientras otra recupera o compacta espera a que termine.
// Cada objeto es un interesado por su cuenta: dos objetos sobre la misma base se excluyen como
// dos copias del programa (así lo prueban las pruebas). El archivo se borra cuando lo suelta el
// último que lo tenía.

#include <QString>

class BloqueoBase {
public:
    enum class Estado { Libre, Compartido, Exclusivo };

    explicit BloqueoBase(const QString& rutaBase);
    ~BloqueoBase(); // suelta
    BloqueoBase(const BloqueoBase&) = delete;
    BloqueoBase& operator=(const BloqueoBase&) = delete;

    const QString& rutaBase() const { return m_rutaBase; }
    const QString& archivo() const { return m_archivo; } // "DBTavro.ldb" junto a la base
    Estado estado() const { return m_estado; }

    // Pasa a compartido (desde exclusivo, de inmediato). Libre, espera hasta `esperaMs` a que
    // otra copia termine de recuperar o compactar; si no, lanza ErrorSistema BaseEnUso (3045).
    // Un error del archivo de bloqueo se lanza como error de archivo (70, 75...).
    void compartir(int esperaMs = 0);
    // Pasa a exclusivo sin esperar. Falso si otra copia tiene la base: el estado queda como estaba.
    bool excluir();
    // Suelta lo que tenga (no lanza).
    void soltar();

    // Exclusividad mientras vive: lanza ErrorSistema BaseEnUso si otra copia del programa tiene
    // la base (nada cambió); al terminar vuelve al estado de antes.
    class Exclusividad {
    public:
        explicit Exclusividad(BloqueoBase& bloqueo);
        ~Exclusividad();
        Exclusividad(const Exclusividad&) = delete;
        Exclusividad& operator=(const Exclusividad&) = delete;

    private:
        BloqueoBase& m_bloqueo;
        Estado m_antes;
    };

private:
    bool tomar(bool exclusivo);      // sin esperar; falso si otro lo impide
    bool abrirArchivo();             // falso si el archivo ya no es el de la ruta (otro lo borró)

    QString m_rutaBase;
    QString m_archivo;
    Estado m_estado = Estado::Libre;
#ifdef _WIN32
    void* m_manejador = nullptr;
#else
    int m_fd = -1;
#endif
};
