#pragma once
// Campo con máscara sobre QLineEdit: CUIT y CUIL ("##-########-#") y fechas ("##/##/####"),
// con "_" en los lugares sin escribir.
//
// texto() lee el campo CON los "_" de la máscara, como lo comparan las ventanas: vacío es
// "__-________-_" o "__/__/____"; con seis dígitos de fecha, "01/02/08__". Los dígitos escritos
// van llenando los lugares en orden, salteando los literales; Retroceso borra el anterior.
// Las teclas pasan por el adaptador de eventos (Eventos::KeyPress filtra o cambia caracteres).
//
// text() y setText() de MaskEdBox son los mismos texto() y setTexto() (con "_"); a través de un
// QLineEdit* se llega a los de QLineEdit, que no traen los "_": usar siempre los de MaskEdBox.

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

    QString text() const { return texto(); }
    void setText(const QString& t) { setTexto(t); }

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    QString m_mascara;
};
