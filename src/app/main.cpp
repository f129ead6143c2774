// Arranque del programa.

#include "app/MDIMenuPpal.h"
#include "data/Rutinas.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Castrovel"));
    if (!IniciarSistema(QCoreApplication::applicationDirPath())) return 1;
    MDIMenuPpal ventana;
    ventana.show();
    const int resultado = app.exec();
    CerrarConexion();
    return resultado;
}
