#pragma once
// Eventos por control, con los argumentos de siempre. Cada control guarda un manejador por
// evento (poner otro reemplaza al anterior); viven lo que vive el control.
//
// Orden con una tecla: KeyDown del control, Form_KeyPress de la ventana, KeyPress del control,
// y al soltarla KeyUp. Orden al pasar el foco de A a B dentro de la misma ventana:
// Validate(A) y, si no se canceló, LostFocus(A) y GotFocus(B).
//
//   KeyPress(control, fn(int& KeyAscii))  teclas de carácter: 8 Retroceso, 13 Enter, 27 Escape y
//        el código del carácter (Unicode; "," es 44). KeyAscii = 0 la descarta; otro valor la
//        cambia: el control recibe ese carácter (sirve con QLineEdit, MaskEdBox, la línea de una
//        lista editable y demás). Tab y las teclas sin carácter (flechas, Supr, F1...) no pasan
//        por KeyPress. En un campo de texto con KeyPress (o con MaxLength) lo pegado (Ctrl+V,
//        Mayús+Insert, "Pegar" del menú del campo, el botón del medio) y lo que compone el
//        método de entrada pasan carácter por carácter por el mismo KeyPress, y no se puede
//        soltar texto arrastrado sobre el campo.
//   KeyDown / KeyUp(control, fn(int KeyCode, int Shift))  toda tecla, con los códigos de
//        CodigoTecla y Shift = 1 mayúsculas + 2 control + 4 alt. Todo carácter tecleado tiene
//        código (nunca 0): también "ñ", las letras con acento, "'" y "&". La grilla usa la
//        misma tabla.
//   GotFocus / LostFocus(control, fn())  el foco entra o sale del control desde o hacia otro
//        control de la misma ventana (no al cambiar de ventana ni al abrirse un mensaje). El
//        primer control que toma el foco al mostrarse la ventana también recibe GotFocus.
//   Validate(control, fn(bool& Cancel))  el foco está por dejar el control para ir a otro control
//        de la misma ventana (Tab, EnviarTab, clic, setFocus). Cancel = true deja el foco en el
//        control; si el foco se iba por un clic, ese clic no llega a su destino. No corre si el
//        control quedó deshabilitado u oculto, ni cuando el destino tiene CausesValidation falso.
//   Click(boton, fn())  botón: al pulsarlo. Casilla (QCheckBox): cada vez que cambia su valor,
//        también desde el programa. Opción (QRadioButton): cuando queda marcada, también desde el
//        programa. Lista (QComboBox): cuando cambia el elemento elegido, también desde el programa
//        (no con índice -1). Llenar la lista no elige ningún elemento ni corre Click (a la lista
//        se le pone un texto de relleno en blanco, sin el cual Qt elegiría el primero).

#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;

// Códigos de tecla de KeyDown y KeyUp.
namespace CodigoTecla {
inline constexpr int Retroceso = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Mayusculas = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Espacio = 32;
inline constexpr int RePag = 33;
inline constexpr int AvPag = 34;
inline constexpr int Fin = 35;
inline constexpr int Inicio = 36;
inline constexpr int Izquierda = 37;
inline constexpr int Arriba = 38;
inline constexpr int Derecha = 39;
inline constexpr int Abajo = 40;
inline constexpr int Insertar = 45;
inline constexpr int Suprimir = 46;
inline constexpr int F1 = 112; // F2 = 113 ... F24 = 135
inline constexpr int Paquete = 231; // carácter que no sale de ninguna tecla
// Dígitos 48..57 y letras 65..90 (mayúscula) como su carácter; teclado numérico 96..105, "*"
// 106, "+" 107, "-" 109, separador decimal 110, "/" 111. Los signos dan la tecla del teclado
// latinoamericano que los escribe, con Mayúsculas o AltGr en Shift: "&" 54 (Mayús + 6), "%" 53,
// "/" 55, "_" y "-" 189, "'" y "?" 219, "Ñ" 192, "+" y "*" 187, "," 188, "." 190, "<" 226, "@"
// 81 (AltGr + Q). Las letras con acento o diéresis dan la tecla de la letra ("á" 65).
} // namespace CodigoTecla

// Máscara de Shift en KeyDown y KeyUp.
namespace EstadoShift {
inline constexpr int Mayusculas = 1;
inline constexpr int Control = 2;
inline constexpr int Alt = 4;
} // namespace EstadoShift

class Eventos {
public:
    using ManejadorKeyPress = std::function<void(int& KeyAscii)>;
    using ManejadorTecla = std::function<void(int KeyCode, int Shift)>;
    using ManejadorFoco = std::function<void()>;
    using ManejadorValidate = std::function<void(bool& Cancel)>;

    static void KeyPress(QWidget* control, ManejadorKeyPress manejador);
    static void KeyDown(QWidget* control, ManejadorTecla manejador);
    static void KeyUp(QWidget* control, ManejadorTecla manejador);
    static void GotFocus(QWidget* control, ManejadorFoco manejador);
    static void LostFocus(QWidget* control, ManejadorFoco manejador);
    static void Validate(QWidget* control, ManejadorValidate manejador);
    static void Click(QAbstractButton* boton, std::function<void()> manejador);
    static void Click(QComboBox* lista, std::function<void()> manejador);

    // Falso: pasar el foco a este control no dispara el Validate del control que lo deja
    // (botones como "Cancelar" o "Salir").
    static void CausesValidation(QWidget* control, bool valida);

    // Largo máximo de lo que el usuario escribe o pega en el campo (0: sin límite). El texto
    // que pone el programa (setText) se muestra entero, aunque sea más largo. No usar
    // QLineEdit::setMaxLength, que también corta lo que pone el programa.
    static void MaxLength(QWidget* campo, int largo);
    static int largoMaximo(const QWidget* campo);

    // Conversión de teclas de Qt: código de KeyDown (0 sólo para una tecla sin código ni
    // carácter), máscara de Shift, y el KeyAscii de una tecla de carácter (0 si no es de carácter).
    static int codigoTecla(int teclaQt, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
                           const QString& texto = {});
    static int shift(Qt::KeyboardModifiers modificadores);
    static int keyAscii(int teclaQt, const QString& texto);
};
