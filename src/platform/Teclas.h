#pragma once
// Teclas simuladas de siempre.

class QAbstractButton;
class QWidget;

// "{TAB}": pasa el foco al control siguiente en el orden de tabulación de la ventana de
// `desde` (sin `desde`: el control que tiene el foco), salteando los deshabilitados, los ocultos
// y los que no toman foco con Tab; al llegar al último vuelve al primero. Corre el Validate del
// control que se deja: si lo cancela, el foco se queda. Devuelve el control con el foco después.
// Llamado desde Form_KeyPress o un KeyPress, el paso se hace cuando el control ya recibió la
// tecla (como la tecla simulada que entra detrás de la que se está repartiendo), y devuelve el
// control que todavía tiene el foco.
QWidget* EnviarTab(QWidget* desde = nullptr);

// Igual hacia atrás ("+{TAB}").
QWidget* EnviarTabAtras(QWidget* desde = nullptr);

// "{Home}+{End}": selecciona todo el texto del campo (QLineEdit, MaskEdBox, lista editable,
// campo numérico, texto de varias líneas), con el cursor al final.
void SeleccionarTodo(QWidget* campo);

// Pulsa el botón como su tecla de acceso (Alt + la letra) o Enter: primero le lleva el foco, así
// el control que se deja corre su Validate y su LostFocus; si el Validate lo cancela, el foco se
// queda y el botón no se pulsa. Un botón deshabilitado u oculto no se pulsa.
void PulsarBoton(QAbstractButton* boton);

// Filtro de los campos de sólo dígitos (su KeyPress): descarta toda tecla que no sea un dígito
// ("0" a "9") o Retroceso (8). Lo pegado pasa por el mismo filtro (Eventos::KeyPress).
//   Eventos::KeyPress(txtNumero, [](int& k) { FiltroDigitos(k); });
void FiltroDigitos(int& KeyAscii);
