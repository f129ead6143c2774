#pragma once
// Lector de los modelos de informe (".rpt"): un XML propio, legible y comparable.
//
//   <informe papel="A4|Carta|Oficio" orientacion="vertical|horizontal" margenes="10 10 10 10">
//                                 (o ancho="210" alto="297"; margenes: arriba derecha abajo izquierda)
//     <fuente familia="DejaVu Sans" puntos="9"/>         fuente de omisión de los textos
//     <formulas>
//       <formula nombre="Empresa" tipo="texto"/>          tipo texto | numero; valor="..." inicial
//     </formulas>
//     <datos tabla="RPTEMPLEADOS">                        filas de una tabla del archivo de datos 0
//       <columna nombre="Imponible" tipo="importe"/>      tipo texto | entero | importe | fecha
//       <columna nombre="Aportes" tipo="importe" suma="Art100 Art101A"/>   calculada: la suma de
//                                 columnas numéricas de la fila declaradas antes (nula si todas
//                                 lo son); no se lee de la tabla, ni se filtra, ordena o agrupa
//       <filtro columna="Indice" igual="formula:Indice"/> igual | distinto | menor | mayor |
//                                                         menorIgual | mayorIgual | nulo="si|no"
//       <orden columna="AyN" descendente="no"/>           después de las columnas de los grupos
//     </datos>
//     <encabezadoInforme alto="30"> ... </encabezadoInforme>   una vez, al principio
//     <encabezadoPagina alto="10"> ... </encabezadoPagina>     arriba de cada página
//     <grupo columna="Sucursal" paginaNueva="no">              los grupos se anidan adentro;
//            indice="Sucursal {valor}" indiceNulo="…"          rótulo en la lista de la vista previa
//       <encabezado alto="8" repetir="no"> ... </encabezado>   repetir="si": también arriba de
//                                 cada página en que el grupo sigue; "solo": sólo en ésas
//       <pie alto="8"> ... </pie>
//     </grupo>
//     <detalle alto="5"> ... </detalle>                        una por fila (puede haber varias)
//     <pieInforme alto="10"> ... </pieInforme>                 una vez, al final
//     <piePagina alto="8"> ... </piePagina>                    abajo de cada página
//   </informe>
//
// Toda banda admite saltoAntes="si", saltoDespues="si" y una condición (ver abajo). Elementos
// de las bandas (medidas en mm; x desde el margen izquierdo, y desde el borde de la banda):
//
//   <texto x y ancho alto>Página {pagina} de {paginas}</texto>   texto con partes calculadas
//   <campo x y ancho alto valor="columna:Imponible" formato="pesos"/>
//   <linea x1 y1 x2 y2 grosor="0.2" color="#000000"/>
//   <caja x y ancho alto grosor="0.2" borde="#000000" relleno="#eeeeee"/>
//   <barras x y alto [ancho | modulo="0.33"] valor="formula:BarCode" codificacion="fuente|digitos"
//           relacion="3" silencio="10"/>   Interleaved 2 of 5 con inicio, fin y zonas en blanco
//
// Textos y campos: familia, puntos, negrita, cursiva, subrayado ("si"/"no"), color, alinear
// (izquierda | centro | derecha), vertical (arriba | centro | abajo), multilinea="si".
// Expresiones: formula:Nombre, columna:Nombre, suma:Columna, cuenta, cuenta:Columna (las filas
// en que la columna no es nula), pagina, paginas, hoy; suma y cuenta admiten @grupo, @informe o
// @pagina (sin él: el grupo en sus bandas, la página en encabezado y pie de página, el informe
// en las demás). Adentro de un texto van entre
// llaves, con el formato después de "|": {suma:Imponible@informe|pesos}; "{{" y "}}" son llaves.
// Formatos: texto, pesos ("$ 1.234,50"), miles ("1.234,50"), decimal ("1234,50"), entero
// ("1.234"), digitos ("1234"), fecha ("DD/MM/YYYY"), fechaCorta ("DD/MM/YY"), periodo ("YYYY/MM").
// Condición de una banda o un elemento: si="expresión" y, opcional, igual | distinto | menor |
// mayor | menorIgual | mayorIgual="valor", o nulo="si|no"; sin comparación vale cuando el valor
// no es nulo, ni texto vacío, ni cero. Los valores escritos en el modelo siguen la regla de las fórmulas:
// números con "." decimal; fechas "DD/MM/YYYY"; textos sin comillas.
//
// <formulas> y <datos> van antes de las bandas que los usan; un elemento o atributo que no está
// aquí es un error (con su línea), así un nombre mal escrito no pasa callado. En la primera
// página el encabezado del informe va antes que el de página; un encabezado de grupo no queda
// solo al pie de una página; el pie de página se reserva abajo de todas.

#include "platform/ErrorInforme.h"
#include "platform/InformePlantilla.h"

#include <QByteArray>
#include <QString>

class InformeLector {
public:
    // Lee el archivo; lanza ErrorInforme (PlantillaNoEncontrada o PlantillaInvalida).
    static InformePlantilla leerArchivo(const QString& ruta);
    // Lee el contenido; `nombre` sólo sirve para los mensajes.
    static InformePlantilla leer(const QByteArray& contenido, const QString& nombre);
};
