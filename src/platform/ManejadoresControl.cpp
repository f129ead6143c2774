/*
 * Attaches one handler holder to a control as a named direct child, which de() finds by that name
 * and crear() adds when missing.
 */
#include "platform/ManejadoresControl.h"

#include "platform/FiltroEventos.h"

namespace {
const char* const NombreObjeto = "castrovel_manejadores";
}

ManejadoresControl::ManejadoresControl(QWidget* control) : QObject(control) {
    setObjectName(QLatin1String(NombreObjeto));
}

ManejadoresControl* ManejadoresControl::de(const QObject* control) {
    if (!control) return nullptr;
    // Direct children only: a recursive search could return the holder of a nested control.
    return control->findChild<ManejadoresControl*>(QLatin1String(NombreObjeto), Qt::FindDirectChildrenOnly);
}

ManejadoresControl* ManejadoresControl::crear(QWidget* control) {
    FiltroEventos::instalar();
    ManejadoresControl* m = de(control);
    return m ? m : new ManejadoresControl(control);
}
