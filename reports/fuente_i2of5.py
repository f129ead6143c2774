#!/usr/bin/python3
"""Arma la fuente de barras "PF Interleaved 2 of 5" (PF_I2OF5.ttf) del programa.

Cada carácter del texto de barras dibuja exactamente sus barras y espacios:
  "("                 inicio: barra angosta, espacio angosto, barra angosta, espacio angosto
  ")"                 fin: barra ancha, espacio angosto, barra angosta
  códigos 48 a 97     el par de dígitos 00 a 49
  códigos 192 a 241   el par de dígitos 50 a 99
Cada par son las cinco barras del primer dígito entrelazadas con los cinco espacios del
segundo. Un módulo (elemento angosto) mide 50 unidades de las 1000 del cuadratín y el ancho
es tres veces el angosto: un par ocupa 18 módulos. Las barras llenan el cuadratín entero.

Uso: fuente_i2of5.py ARCHIVO_SALIDA.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILIA = "PF Interleaved 2 of 5"
MODULO = 50
ANCHO = 3
ALTO = 1000

# Ancho (A) o angosto (N) de los cinco elementos de cada dígito.
DIGITOS = ["NNAAN", "ANNNA", "NANNA", "AANNN", "NNANA",
           "ANANN", "NAANN", "NNNAA", "ANNAN", "NANAN"]


def modulos(e):
    return ANCHO if e == "A" else 1


def elementos_par(v):
    barras, espacios = DIGITOS[v // 10], DIGITOS[v % 10]
    r = []
    for b, s in zip(barras, espacios):
        r += [modulos(b), modulos(s)]
    return r


def glifo(elementos):
    """Glifo de barras: los elementos alternan barra y espacio, empezando por barra."""
    pen = TTGlyphPen(None)
    x = 0
    for i, m in enumerate(elementos):
        ancho = m * MODULO
        if i % 2 == 0:
            pen.moveTo((x, 0))
            pen.lineTo((x, ALTO))
            pen.lineTo((x + ancho, ALTO))
            pen.lineTo((x + ancho, 0))
            pen.closePath()
        x += ancho
    return pen.glyph(), x


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    glifos, anchos, mapa = {}, {}, {}

    vacio = TTGlyphPen(None).glyph()
    glifos[".notdef"], anchos[".notdef"] = vacio, (18 * MODULO, 0)
    glifos["space"], anchos["space"] = TTGlyphPen(None).glyph(), (18 * MODULO, 0)
    mapa[32] = "space"

    for nombre, codigo, elems in (("inicio", 40, [1, 1, 1, 1]), ("fin", 41, [ANCHO, 1, 1])):
        g, ancho = glifo(elems)
        glifos[nombre], anchos[nombre] = g, (ancho, 0)
        mapa[codigo] = nombre

    for v in range(100):
        codigo = v + 48 if v < 50 else v + 142
        nombre = "par%02d" % v
        g, ancho = glifo(elementos_par(v))
        glifos[nombre], anchos[nombre] = g, (ancho, 0)
        mapa[codigo] = nombre

    orden = [".notdef", "space", "inicio", "fin"] + ["par%02d" % v for v in range(100)]
    fb = FontBuilder(ALTO, isTTF=True)
    fb.setupGlyphOrder(orden)
    fb.setupCharacterMap(mapa)
    fb.setupGlyf(glifos)
    fb.setupHorizontalMetrics(anchos)
    fb.setupHorizontalHeader(ascent=ALTO, descent=0)
    fb.setupNameTable({
        "familyName": FAMILIA,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Castrovel: " + FAMILIA,
        "fullName": FAMILIA,
        "psName": "PFInterleaved2of5",
        "version": "Version 1.000",
    })
    fb.setupOS2(sTypoAscender=ALTO, sTypoDescender=0, usWinAscent=ALTO, usWinDescent=0,
                achVendID="CSTV", fsType=0)
    fb.setupPost()
    fb.save(sys.argv[1])


if __name__ == "__main__":
    main()
