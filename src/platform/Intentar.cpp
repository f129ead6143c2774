/*
 * Turns an ErrorSistema thrown by an action into a message and false; other exceptions propagate.
 */
#include "platform/Intentar.h"

#include "common/MsgBox.h"
#include "data/ErrorSistema.h"

bool Intentar(const std::function<void()>& accion) {
    try {
        accion();
        return true;
    } catch (const ErrorSistema& e) {
        MsgBox(e.texto());
        return false;
    }
}
