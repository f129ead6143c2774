#pragma once
// Símbolo Interleaved 2 of 5. El texto de la fuente de barras es "(" (inicio), un carácter por
// cada par de dígitos (códigos 48 a 97 para los pares 00 a 49, 192 a 241 para 50 a 99) y ")"
// (fin); un dígito suelto al final se escribe como él mismo y dibuja el par 0d, como la fuente.
// Cada par son las cinco barras del primer dígito entrelazadas con los cinco espacios del
// segundo; inicio: angosta, espacio, angosta, espacio; fin: ancha, espacio, angosta.

#include <QString>
#include <QVector>

class InformeBarras {
public:
    // Pares (0 a 99) del texto de la fuente; falso con `error` si no es un texto de barras.
    static bool paresDeTextoFuente(const QString& texto, QVector<int>& pares, QString& error);
    // Pares de una tira de dígitos; una cantidad impar lleva un 0 adelante.
    static bool paresDeDigitos(const QString& digitos, QVector<int>& pares, QString& error);

    // Anchos de los elementos en módulos (angosto = 1, ancho = relacion), de la primera barra
    // del inicio a la última del fin: alternan barra y espacio, empezando por barra.
    static QVector<double> elementos(const QVector<int>& pares, double relacion);
    // Módulos del símbolo con sus dos zonas en blanco.
    static double modulos(int pares, double relacion, double silencio);
};
