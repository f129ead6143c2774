#pragma once
// La empresa de un C.U.I.T. tecleado en las ventanas de declaraciones y de depuración.

#include <QString>

#include <optional>

inline const QString MsgCuitInexistente = QStringLiteral(
    "Verifique los datos de la Empresa.  El Nro. de CUIT no se encuentra en la Base de Empresas.");

// Razón social de la empresa del CUIT; sin empresa de ese CUIT muestra MsgCuitInexistente
// (crítico). Sin valor también si la base falló (el error ya se mostró): quien llama deja el foco
// en el campo.
std::optional<QString> RazonDelCuitTecleado(const QString& cuit);
