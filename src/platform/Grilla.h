#pragma once
// Grilla de planilla: la tabla de todas las ventanas del sistema.
//
// Filas y columnas se cuentan desde 1. La fila 0 es la de encabezados de columna y la
// columna 0 la de encabezados de fila (oculta de entrada). Cada columna tiene un tipo de
// celda (texto, entero, decimal, fecha, lista, casilla, estática) que decide qué acepta el
// usuario. Los valores se leen y escriben siempre como texto.
//
// Escrituras del programa (setTexto, setMaxRows, EliminarFila, llenar, ...) no marcan la
// grilla como cambiada ni emiten Change; sólo lo hacen las ediciones del usuario (escribir
// en una celda, elegir un elemento de la lista, tildar una casilla) o las ayudas de prueba
// que siguen ese mismo camino (editarCelda).
//
// Colores: enteros como los del sistema, en orden BGR (0x00BBGGRR): Blanco = 16777215,
// Amarillo = 65535 (rojo + verde).
//
// Eventos: señales Qt. LeaveCell lleva un bool& (Cancel), así que se conectan con conexión
// directa (la de siempre entre objetos del mismo hilo).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "common/Moneda.h"

class QAbstractItemView;
class GrillaModelo;
class GrillaVista;
class GrillaDelegado;

class Grilla : public QWidget {
    Q_OBJECT
public:
    static constexpr int Blanco = 16777215;   // &HFFFFFF
    static constexpr int Amarillo = 65535;    // &HFFFF

    // Tipo de celda de una columna.
    enum class Tipo { Texto, Entero, Decimal, Fecha, Lista, Check, Estatica };

    explicit Grilla(QWidget* parent = nullptr);
    ~Grilla() override;

    // ---- Dimensiones ----
    // Cantidad de columnas de datos (sin contar la columna 0). Las columnas nuevas son de
    // texto sin límite, ancho 8 caracteres.
    void setMaxCols(int columnas);
    int MaxCols() const;
    // Cantidad de filas de datos. Subirla agrega filas vacías (blancas) al final; bajarla
    // quita filas del final. No marca cambios.
    void setMaxRows(int filas);
    int MaxRows() const;

    // ---- Encabezados ----
    // Texto del encabezado de la columna (fila 0).
    void setEncabezado(int col, const QString& texto);
    QString encabezado(int col) const;
    // Columna 0 (números de fila). Oculta de entrada.
    void setEncabezadoFilasVisible(bool visible);
    bool encabezadoFilasVisible() const;

    // ---- Tipos de celda por columna ----
    // Texto de a lo sumo largoMaximo caracteres (0 = sin límite).
    void setColumnaTexto(int col, int largoMaximo, Qt::Alignment alineacion = Qt::AlignLeft);
    // Entero entre minimo y maximo; el usuario sólo escribe dígitos (y "-" si minimo < 0).
    void setColumnaEntero(int col, qint64 minimo, qint64 maximo,
                          Qt::Alignment alineacion = Qt::AlignRight);
    // Número con dos decimales entre minimo y maximo, mostrado con coma decimal ("1234,56").
    // Un "." tecleado se toma como ",". El valor se guarda como texto normalizado, nunca como
    // número de coma flotante.
    void setColumnaDecimal(int col, Moneda minimo, Moneda maximo,
                           Qt::Alignment alineacion = Qt::AlignRight);
    // Fecha entre minimo y maximo; el usuario la escribe "DD/MM/AAAA" (también "D/M/AAAA" y con
    // año de dos cifras, "15/03/10" es 2010: menor que 30 es del 2000) y queda escrita con el
    // formato dado (de Qt, "dd/MM/yyyy" por omisión).
    void setColumnaFecha(int col, QDate minimo, QDate maximo,
                         const QString& formato = QStringLiteral("dd/MM/yyyy"),
                         Qt::Alignment alineacion = Qt::AlignCenter);
    // Lista desplegable: un texto con los nombres, cada uno seguido de un tabulador
    // ("Hijo\tCónyuge\t"). Sólo se eligen esos nombres; el texto de la celda es el elegido.
    // Puede llamarse de nuevo para cambiar los elementos; las celdas conservan su texto.
    void setColumnaLista(int col, const QString& itemsSeparadosPorTab,
                         Qt::Alignment alineacion = Qt::AlignLeft);
    QStringList itemsLista(int col) const;
    // Casilla de verificación: el texto de la celda es "1" (tildada) o "0".
    void setColumnaCheck(int col);
    // Sólo muestra (no editable).
    void setColumnaEstatica(int col, Qt::Alignment alineacion = Qt::AlignLeft);
    Tipo tipoColumna(int col) const;
    // Una columna bloqueada no se edita, sea del tipo que sea.
    void setBloqueada(int col, bool bloqueada);
    bool bloqueada(int col) const;
    // Toda la grilla sólo muestra (los buscadores). No cambia los tipos de columna.
    void setSoloLectura(bool soloLectura);
    bool soloLectura() const;

    // ---- Anchos ----
    // Ancho en caracteres de la fuente de la grilla; 0 oculta la columna. La columna 0 es la
    // de encabezados de fila (0 la oculta, otro valor la muestra con ese ancho).
    void setAnchoColumna(int col, double caracteres);
    double anchoColumna(int col) const;
    // Ancho en píxeles que muestra todas las columnas visibles sin barra horizontal (con el
    // encabezado de filas, el marco y lugar para la barra vertical).
    int anchoSugeridoPx() const;
    // Alto en píxeles que muestra el encabezado y `filas` filas enteras (con el marco).
    int altoSugeridoPx(int filas) const;

    // ---- Celdas ----
    // Texto de la celda; fila 0 da el encabezado, columna 0 el número de fila. Fuera de rango
    // da "". Una celda numérica vacía se lee como "" (no como "0"). Una casilla da "1" o "0".
    QString texto(int col, int fila) const;
    // Escribe el texto de la celda (fila 0: el encabezado). No marca cambios ni emite Change.
    // Enteros y decimales válidos se normalizan ("0012" -> "12"; "1234.5" o "1234,5" ->
    // "1234,50"); otro texto queda tal cual. En casillas, "" y "0" destildan y todo otro
    // texto tilda. Fuera de rango no hace nada.
    void setTexto(int col, int fila, const QString& texto);
    bool marcado(int col, int fila) const;
    void setMarcado(int col, int fila, bool marcado);

    // Carga masiva con un único reinicio del modelo: las filas pasan a ser filas.size(); cada
    // lista da las columnas 1, 2, ... (las que falten quedan vacías, las que sobren se
    // ignoran). Los colores vuelven a blanco. Normaliza como setTexto. No marca cambios.
    void llenar(const QVector<QStringList>& filas);
    // Reemplaza una columna entera; la cantidad de filas pasa a ser el mayor entre la actual
    // y datos.size() (las filas sin dato en esa columna quedan vacías). No marca cambios.
    void setDatosColumna(int col, const QStringList& datos);

    // ---- Celda activa ----
    // Fila y columna de la celda actual; 0 cuando no hay celda actual.
    int ActiveRow() const;
    int ActiveCol() const;
    // Mueve la celda actual por programa (sin LeaveCell). Fila o columna fuera de rango deja
    // la grilla sin celda actual.
    void setCeldaActiva(int col, int fila);

    // Borra la fila: las de abajo suben y la cantidad de filas baja en uno (la ventana fija
    // después la cantidad que necesite: borrar la única fila y poner MaxRows en 1 deja una
    // fila vacía). No marca cambios.
    void EliminarFila(int fila);
    // Borra `cantidad` filas desde `fila` de una vez (un tramo que pasa del final se recorta).
    // Para quitar muchas filas: borrarlas una por una cuesta el largo de la grilla cada vez.
    void EliminarFilas(int fila, int cantidad);
    // Inserta una fila vacía antes de la fila dada (MaxRows() + 1 la agrega al final).
    void InsertarFila(int fila);

    // ---- Colores de fila (enteros BGR) ----
    // Pinta el fondo de la fila; fila -1 pinta todas. Las filas nuevas nacen blancas.
    void pintarFila(int fila, int colorBgr);
    // Color BGR de la fila; -1 fuera de las filas de datos.
    int colorFila(int fila) const;
    static QColor colorDesdeBgr(int colorBgr);

    // ---- Marca de cambios ----
    bool cambiado() const;
    void setCambiado(bool cambiado);

    // ---- Ayudas para pruebas (mismo camino que el usuario, sin foco real) ----
    // El usuario va a la celda (LeaveCell si cambia de celda) y escribe texto confirmándolo:
    // se valida según el tipo de la columna; si se acepta, se guarda, se marca cambio (si el
    // valor cambió) y se emite Change. Devuelve false si la celda no admite edición o el
    // texto es rechazado (la celda queda como estaba). En listas el texto es el elemento
    // elegido; en casillas, "1" o "0".
    bool editarCelda(int col, int fila, const QString& texto);
    // Clic en una celda: mueve la celda actual (LeaveCell), emite Click y, en una casilla
    // editable, la tilda o destilda (Change). Fila 0 es el encabezado (sólo Click). Con fila
    // fuera de las filas de datos emite Click(col, 0).
    void clicCelda(int col, int fila);
    // Pulsa una tecla (Qt::Key_...) sobre la grilla: KeyDown y luego el manejo propio de la
    // grilla (mover, empezar a editar con F2, ...), como una tecla real. Sin texto, el de la
    // tecla (las letras, los dígitos y los signos de Latin-1).
    void pulsarTecla(int teclaQt, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
                     QString texto = {});
    // El foco sale de la grilla: confirma una edición abierta y emite
    // LeaveCell(col, fila, -1, -1) si hay celda actual.
    void salirDeGrilla();
    // Vista interna (para clics y teclas reales con QTest) y rectángulo de una celda en
    // coordenadas de su viewport (vacío si la celda no está a la vista).
    QAbstractItemView* vista() const;
    QRect rectCelda(int col, int fila) const;
    // Editor abierto en este momento (nullptr si no hay edición en curso).
    QWidget* editorActivo() const;

signals:
    // Clic en una celda (Row 0: encabezado; con 0 filas, o fuera de las filas, Row es 0).
    // Con el ratón llega después del LeaveCell del mismo clic.
    void Click(int Col, int Row);
    // La celda actual cambia por teclado o ratón (antes de moverse). NewCol y NewRow son -1
    // cuando el foco sale de la grilla. Cancel en true impide el movimiento. Row es 0 cuando
    // no había celda actual.
    void LeaveCell(int Col, int Row, int NewCol, int NewRow, bool& Cancel);
    // Tecla pulsada, antes de que la grilla la maneje, sólo con la grilla sin editor abierto:
    // con una celda en edición las teclas son del editor (Supr borra un carácter, nunca la
    // fila). Las que terminan la edición (Enter, Tab, Escape, flechas arriba y abajo, RePág y
    // AvPág) primero la confirman y cierran el editor, y después llegan aquí.
    void KeyDown(int KeyCode, int Shift);
    // Después de que el usuario cambió el valor de una celda.
    void Change(int Col, int Row);

protected:
    void changeEvent(QEvent* evento) override;

private:
    friend class GrillaVista;
    friend class GrillaDelegado;
    friend class GrillaModelo;

    GrillaModelo* m_modelo;
    GrillaVista* m_vista;
    GrillaDelegado* m_delegado;
    bool m_cambiado = false;
    bool m_soloLectura = false;
    bool m_conFoco = false;
    // Celda actual perdida porque el programa dejó la grilla sin filas: vuelve al agregarlas.
    int m_colRecordada = 0, m_filaRecordada = 0;
    double m_anchoEncabezadoFilas = 4.0;

    void alCambiarFoco(QWidget* anterior, QWidget* actual);
    bool contiene(const QWidget* w) const;
    void aplicarAncho(int col);
    double anchoCaracterPx() const;
    void actualizarMetricas();
    bool enRango(int col, int fila) const;
    void recordarSiSePierde(int col, int fila);
    void restaurarRecordada();
    void terminarEdicion();
    // Edición del usuario ya validada por el modelo.
    void alEditarUsuario(int col, int fila);
};
