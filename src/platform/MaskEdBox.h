#pragma once
// Campo con máscara sobre QLineEdit: CUIT y CUIL ("##-########-#") y fechas ("##/##/####"),
// con "_" en los lugares sin escribir.
//
// texto() lee el campo CON los "_" de la máscara, como lo comparan las ventanas: vacío es
// "__-________-_" o "__/__/____"; con seis dígitos de fecha, "01/02/08__". Los dígitos escritos
// van llenando los lugares en orden, salteando los literales; Retroceso borra el anterior.
// Las teclas pasan por el adaptador de eventos (Eventos::KeyPress filtra o cambia caracteres).
//
// texto() y setTexto() son el único acceso al texto: text() y setText() de QLineEdit no traen
// los "_" ("--" vacío), así que no se pueden llamar sobre un MaskEdBox (no compila). Quien
// recibe el campo como QLineEdit* (una tabla de campos, una ayuda común) lo reconoce con
// qobject_cast<MaskEdBox*> y usa texto().

#include <QLineEdit>

class MaskEdBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr char16_t Marcador = u'_';

    explicit MaskEdBox(QWidget* padre = nullptr);
    explicit MaskEdBox(const QString& mascara, QWidget* padre = nullptr);

    // "#" es un lugar para un dígito; cualquier otro carácter es un literal ("-", "/").
    // Vacía el campo.
    void setMascara(const QString& mascara);
    QString mascara() const { return m_mascara; }

    QString texto() const;
    // Texto completo con literales ("20-12345678-6", "01/02/2008"), sólo los dígitos
    // ("20123456786"), o "" / el texto vacío de la máscara para vaciarlo.
    void setTexto(const QString& texto);

    QString textoVacio() const; // "__-________-_"
    bool vacio() const { return texto() == textoVacio(); }

    // Los dígitos escritos, en orden ("010208").
    QString digitos() const;

    // "{Home}+{End}".
    void seleccionarTodo();

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    // sin los "_": usar texto() y setTexto()
    using QLineEdit::setText;
    using QLineEdit::text;

    QString m_mascara;
};
