/*
 * Turns a typed CUIT into a company name; the early return keeps a database failure from also
 * being reported as an unknown CUIT.
 */
#include "declarations/EmpresaTecleada.h"

#include "common/MsgBox.h"
#include "employers/RegistroEmpresas.h"
#include "platform/Intentar.h"

std::optional<QString> RazonDelCuitTecleado(const QString& cuit) {
    std::optional<QString> razon;
    if (!Intentar([&] { razon = RegistroEmpresas::RazonDeCuit(cuit); })) return std::nullopt;
    if (!razon) MsgBox(MsgCuitInexistente, EstiloMsg::Critico);
    return razon;
}
