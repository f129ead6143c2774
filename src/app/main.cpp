// Arranque del programa: carpeta del programa, conexión, actualización de la base y ventana
// principal. Sin base no hay nada que hacer: se avisa (lo hace la apertura) y se termina.

#include "app/MDIMenuPpal.h"
#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "platform/MensajesQt.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Castrovel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/acercade.png")));
    InstalarTraduccionesQt(app);
    MensajesQt mensajes;
    InstalarManejadorMensajes(&mensajes);

    if (!Rutinas::IniciarSistema(QCoreApplication::applicationDirPath())) {
        InstalarManejadorMensajes(nullptr);
        return 1;
    }

    int resultado = 0;
    {
        MDIMenuPpal ventana;
        ventana.showMaximized();
        resultado = app.exec();
    }
    Rutinas::CerrarConexion();
    InstalarManejadorMensajes(nullptr);
    return resultado;
}
