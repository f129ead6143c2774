#include "app/VentanasDelMenu.h"

#include "app/Backup.h"
#include "app/MDIMenuPpal.h"
#include "declarations/DDJJ.h"
#include "declarations/Depurar.h"
#include "employers/Empresas.h"
#include "slips/Boletas.h"

// Una línea por ventana: MDIMenuPpal::registrarVentana("Nombre", [] { return new Nombre; });
// Nombres que espera el menú: "Empresas", "DDJJ", "Boletas", "Backup", "Depurar".
void RegistrarVentanasDelMenu() {
    MDIMenuPpal::registrarVentana(QStringLiteral("Empresas"), [] { return new Empresas; });
    MDIMenuPpal::registrarVentana(QStringLiteral("Backup"), [] { return new Backup; });
    MDIMenuPpal::registrarVentana(QStringLiteral("DDJJ"), [] { return new DDJJ; });
    MDIMenuPpal::registrarVentana(QStringLiteral("Depurar"), [] { return new Depurar; });
    MDIMenuPpal::registrarVentana(QStringLiteral("Boletas"), [] { return new Boletas; },
                                  [](Formulario* f) { if (auto* b = qobject_cast<Boletas*>(f)) b->RecibirEntrega(); });
}
