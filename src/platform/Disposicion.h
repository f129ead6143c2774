#pragma once
// Armado de las ventanas en código: controles con su nombre y su medida, etiquetas, renglones y
// marcos. Toda ventana dispone sus controles con estas ayudas (y con FiltrosBuscador,
// FilasGrilla, TablaCampos); lo que necesitan dos ventanas va aquí, no en una copia.
//
// Medidas en caracteres: el ancho de tantos dígitos de la fuente del control, más el margen del
// campo. Los largos son los de lo que el usuario teclea o pega (Eventos::MaxLength): el texto
// que pone el programa se muestra entero.

#include <QString>
#include <Qt>

#include <initializer_list>

class MaskEdBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Disposicion {

// Ancho en píxeles de un campo que muestra `caracteres` dígitos.
int anchoDe(const QWidget* w, int caracteres);

// Campo de texto con su objectName y su largo máximo; centrado y de ancho fijo (en caracteres;
// 0 lo deja libre) cuando se pide.
QLineEdit* nuevoCampo(QWidget* padre, const QString& nombre, int largo, bool centrado = false, int ancho = 0);
// Campo que sólo muestra: de sólo lectura y fuera del orden de Tab.
QLineEdit* nuevoCampoFijo(QWidget* padre, const QString& nombre);
// Campo que sólo muestra un dato corto (CUIT, período, secuencia): centrado y del ancho de
// `caracteres` dígitos.
QLineEdit* nuevoCampoCorto(QWidget* padre, const QString& nombre, int caracteres);
// Campo con máscara (Mascaras::Cuit, Mascaras::Fecha), centrado y del ancho justo.
MaskEdBox* nuevaMascara(QWidget* padre, const QString& nombre, const QString& mascara);
// Lista desplegable sin tecleo, siempre tan ancha como su elemento más largo ("Ciudad Autónoma
// de Buenos Aires" entra entera); llenarla no elige ningún elemento.
QComboBox* nuevaLista(QWidget* padre, const QString& nombre);
QPushButton* nuevoBoton(QWidget* padre, const QString& nombre, const QString& texto);

// Etiqueta de un campo (su compañero para la tecla de acceso), a la izquierda o a la derecha.
QLabel* etiqueta(QWidget* padre, const QString& texto, QWidget* campo, bool derecha = false);

// Fila de controles sin estirar, con el resto del ancho libre al final (o para el último).
QHBoxLayout* renglon(std::initializer_list<QWidget*> controles, bool estirarUltimo = false);

// Caja de renglones "etiqueta y campos": las etiquetas en una columna de `anchoEtiqueta` píxeles
// (el mismo ancho en cajas de distintos marcos alinea sus campos) y los campos en el resto, que
// se estira. Con un marco lleva el margen del marco; sin marco (nullptr), ninguno.
QGridLayout* cajaDeCampos(QWidget* marco, int anchoEtiqueta);
// Agrega un renglón al final de la caja: la etiqueta (compañera de `campo`) y `campo`, o en su
// lugar el renglón de controles `resto`, que empieza con `campo`.
void agregarRenglon(QGridLayout* caja, const QString& texto, QWidget* campo, QLayout* resto = nullptr);
// Un control que ocupa el renglón entero (un marco dentro de la caja).
void agregarEntero(QGridLayout* caja, QWidget* control, Qt::Alignment alineacion = {});
// Margen interior de los marcos armados con cajaDeCampos (a restar del ancho de las etiquetas
// para alinearlas con las de fuera del marco).
inline constexpr int MargenMarco = 10;

// Un marco deshabilitado deja sus controles fuera de alcance sin dibujarlos en gris: en el modo
// de consulta los datos se leen como en el de edición. Sólo los controles del marco.
void sinGrisAlDeshabilitar(QWidget* marco);

} // namespace Disposicion
