#pragma once
// Modelo de informe ya leído (InformeLector lo arma desde el archivo ".rpt"). Las medidas van
// en milímetros; las x de los elementos se cuentan desde el margen izquierdo y las y desde el
// borde superior de su banda.

#include "platform/InformeValor.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

class InformePlantilla {
public:
    // Qué calcula una expresión.
    enum class Clase { Literal, Formula, Columna, Suma, Cuenta, Pagina, Paginas, Hoy };
    // Dónde se acumulan las sumas y cuentas; Banda toma el de la banda que la muestra (el grupo
    // en sus bandas, la página en el encabezado y el pie de página, el informe en las demás).
    enum class Ambito { Banda, Grupo, Informe, Pagina };

    struct Expresion {
        Clase clase = Clase::Literal;
        InformeValor literal; // Literal
        int indice = -1;      // Formula: en formulas; Columna, Suma y Cuenta de una columna: en columnas
        int suma = -1;        // Suma: en columnasSumadas; Cuenta de una columna: en columnasContadas
        Ambito ambito = Ambito::Banda;
        int grupo = -1; // Suma y Cuenta de ámbito grupo, ya resuelto: índice en grupos
    };

    // Texto fijo con partes calculadas ("Página {pagina} de {paginas}").
    struct Parte {
        QString fijo; // sin expresión: se copia tal cual
        bool calculada = false;
        Expresion expresion;
        InformeValor::Formato formato = InformeValor::Formato::PorOmision;
    };

    // Condición de una banda o un elemento: `expresion` comparada con `valor`.
    enum class Operador { Verdadero, Igual, Distinto, Menor, Mayor, MenorIgual, MayorIgual };
    struct Condicion {
        Operador operador = Operador::Verdadero; // Verdadero: no nulo, texto no vacío, número no cero
        Expresion expresion;
        InformeValor valor;
        bool activa = false;
        bool nulo = false; // "es nulo" (operador Igual) o "no es nulo" (Distinto); sin `valor`
    };

    struct Estilo {
        QString familia;
        double puntos = 9;
        bool negrita = false;
        bool cursiva = false;
        bool subrayado = false;
        QColor color = Qt::black;
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
        bool multilinea = false;
    };

    enum class ClaseElemento { Texto, Linea, Caja, Barras };
    struct Elemento {
        ClaseElemento clase = ClaseElemento::Texto;
        QRectF rect;           // Linea: de topLeft a bottomRight
        Estilo estilo;         // Texto
        QVector<Parte> partes; // Texto (un campo es un texto de una sola parte calculada)
        double grosor = 0.2;   // Linea y borde de Caja, en mm; 0 sin borde
        QColor borde = Qt::black;
        QColor relleno;             // Caja; inválido = sin relleno
        Expresion barras;           // Barras: el texto de barras o los dígitos
        bool barrasDigitos = false; // Barras: el valor son dígitos, no el texto de la fuente
        double modulo = 0.33;       // Barras: ancho del elemento angosto en mm (0: se ajusta al ancho)
        double relacion = 3;        // Barras: ancho / angosto
        double silencio = 10;       // Barras: zona en blanco a cada lado, en módulos
        Condicion condicion;
    };

    enum class ClaseBanda {
        EncabezadoInforme,
        EncabezadoPagina,
        EncabezadoGrupo,
        Detalle,
        PieGrupo,
        PieInforme,
        PiePagina
    };
    struct Banda {
        ClaseBanda clase = ClaseBanda::Detalle;
        int grupo = -1; // bandas de grupo
        double alto = 0;
        bool saltoAntes = false; // empieza en una página nueva (salvo al principio de una página)
        bool saltoDespues = false;
        // Encabezado de grupo arriba de cada página en que su grupo sigue de la anterior: No sólo
        // al empezar el grupo, Si también al seguir, Solo sólo al seguir ("continúa").
        enum class Repetir { No, Si, Solo };
        Repetir repetir = Repetir::No;
        QVector<Elemento> elementos;
        Condicion condicion;
    };

    struct Grupo {
        int columna = -1;         // en columnas
        bool paginaNueva = false; // cada grupo, salvo el primero, empieza en página nueva
        // Rótulo del grupo en la lista de grupos de la vista previa: "{valor}" es el valor de la
        // columna; con la columna nula, indiceNulo.
        QString indice = QStringLiteral("{valor}");
        QString indiceNulo = QStringLiteral("(sin dato)");
        QList<Banda> encabezados;
        QList<Banda> pies;
    };

    enum class TipoColumna { Texto, Entero, Importe, Fecha };
    struct Columna {
        QString nombre;
        TipoColumna tipo = TipoColumna::Texto;
        // Columna calculada: la suma de estas columnas de la misma fila (nula si todas lo son);
        // no se lee de la tabla. Vacío: una columna de la tabla.
        QVector<int> sumandos;
        bool calculada() const { return !sumandos.isEmpty(); }
    };

    struct Formula {
        QString nombre;
        bool numero = false;  // si no, texto
        InformeValor inicial; // valor cuando el programa no la pasa
    };

    struct Filtro {
        int columna = -1;
        Operador operador = Operador::Igual;
        Expresion valor;   // Literal o Formula
        bool nulo = false; // "es nulo" / "no es nulo" (operador Igual / Distinto)
    };

    struct Orden {
        int columna = -1;
        bool descendente = false;
    };

    // --- el modelo
    QString nombre;          // el del archivo, para el título y el PDF
    QSizeF pagina{210, 297}; // ya con la orientación aplicada
    bool horizontal = false;
    double margenArriba = 10, margenAbajo = 10, margenIzquierdo = 10, margenDerecho = 10;
    Estilo estilo; // de omisión para los textos

    QVector<Formula> formulas;

    bool conDatos = false;
    QString tabla;
    QVector<Columna> columnas;
    QVector<Filtro> filtros;
    QVector<Orden> orden;
    QVector<int> columnasSumadas;  // columnas que alguna suma usa
    QVector<int> columnasContadas; // columnas cuyos valores no nulos alguna cuenta cuenta

    QVector<Grupo> grupos; // del más externo al más interno
    QList<Banda> encabezadosInforme, encabezadosPagina, detalles, piesInforme, piesPagina;

    int formula(const QString& nombre) const; // índice sin distinguir mayúsculas; -1 si no está
    int columna(const QString& nombre) const;
    double anchoUtil() const { return pagina.width() - margenIzquierdo - margenDerecho; }
};
