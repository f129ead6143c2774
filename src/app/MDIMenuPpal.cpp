#include "app/MDIMenuPpal.h"

#include "data/Rutinas.h"

#include <QMdiArea>

MDIMenuPpal::MDIMenuPpal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIMenuPpal"));
    setCentralWidget(new QMdiArea(this));
    QString version;
    try {
        version = gConexion.valor(QStringLiteral("SELECT Version FROM PARAMETROS")).toString();
    } catch (...) {
    }
    setWindowTitle(QStringLiteral("T.A.V.R.O. - Corvela - Menu Principal - Versión: ") + version);
}
