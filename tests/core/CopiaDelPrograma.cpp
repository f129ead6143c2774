// Una copia del programa sin ventanas, para las pruebas que necesitan otro proceso: arranca
// sobre la carpeta dada como lo hace el programa (IniciarSistema, con su bloqueo de la base).
//   castrovel_copia_prueba CARPETA salir     termina enseguida con la conexión abierta
//   castrovel_copia_prueba CARPETA esperar   escribe "listo" y sigue con la base abierta hasta
//                                            que se cierra su entrada
// Devuelve 0, o 2 si la base no abrió.

#include "data/Rutinas.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3) return 3;
    if (!Rutinas::IniciarSistema(a[1])) return 2;
    if (a[2] == u"esperar") {
        std::printf("listo\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    return 0; // sin cerrar la conexión: la cierra la salida del proceso
}
