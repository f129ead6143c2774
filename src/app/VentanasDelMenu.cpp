#include "app/VentanasDelMenu.h"

#include "app/Backup.h"
#include "app/MDIMenuPpal.h"
#include "declarations/Depurar.h"
#include "employers/Empresas.h"

// Una línea por ventana: MDIMenuPpal::registrarVentana("Nombre", [] { return new Nombre; });
// Nombres que espera el menú: "Empresas", "DDJJ", "Boletas", "Backup", "Depurar".
void RegistrarVentanasDelMenu() {
    MDIMenuPpal::registrarVentana(QStringLiteral("Empresas"), [] { return new Empresas; });
    MDIMenuPpal::registrarVentana(QStringLiteral("Backup"), [] { return new Backup; });
    MDIMenuPpal::registrarVentana(QStringLiteral("Depurar"), [] { return new Depurar; });
}
