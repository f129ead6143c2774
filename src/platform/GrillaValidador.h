#pragma once
// Validador de lo que el usuario teclea en las celdas de número y de fecha: rechaza en el
// momento los caracteres que el tipo no admite y los valores que ya no pueden entrar en los
// límites. En los decimales un "." tecleado se vuelve ",".

#include <QValidator>

#include "platform/GrillaModelo.h"

class GrillaValidador : public QValidator {
    Q_OBJECT
public:
    GrillaValidador(const GrillaModelo::Columna& columna, QObject* parent);
    State validate(QString& input, int& pos) const override;

    // Primer carácter tecleado sobre una celda (para no abrir un editor con algo inválido).
    static bool admiteInicio(const GrillaModelo::Columna& columna, const QString& texto);

private:
    GrillaModelo::Columna m_columna;   // sólo tipo y límites, sin los datos
};
