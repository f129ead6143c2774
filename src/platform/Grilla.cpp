/*
 * Presents a table view as a spreadsheet whose rows and columns count from 1, while the model
 * underneath counts from 0. The model holds texts, colours and column rules, the delegate owns the
 * open editor, and the selection object decides moves. User edits and moves come back through two
 * callbacks that become Change and LeaveCell. Changes made by the program raise the silencio
 * counter around the model call, and those that could disturb an open editor close it first.
 */
#include "platform/Grilla.h"

#include <QStyle>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/GrillaDelegado.h"
#include "platform/GrillaModelo.h"
#include "platform/GrillaSeleccion.h"
#include "platform/GrillaVista.h"

namespace {
constexpr int MargenColumnaPx = 6;   // relleno de la celda además de los caracteres
}

Grilla::Grilla(QWidget* parent) : QWidget(parent) {
    m_modelo = new GrillaModelo(this);
    m_vista = new GrillaVista(this, m_modelo);
    m_delegado = new GrillaDelegado(m_modelo, m_vista, this);
    m_vista->setItemDelegate(m_delegado);
    m_vista->verticalHeader()->hide();
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(m_vista);
    // With the view as proxy, focus given to the grid lands on the view or an editor inside it,
    // which is why contiene() has to climb the parents.
    setFocusProxy(m_vista);
    setFocusPolicy(Qt::StrongFocus);

    // Model indexes become grid numbers here: model column 0, row 2 is reported as column 1, row
    // 3.
    m_modelo->alEditar = [this](int col, int fila) { alEditarUsuario(col + 1, fila + 1); };
    // Asked before the current cell moves; returning false stops the move. A move by the user
    // makes the remembered cell obsolete, so it is dropped first. A slot of LeaveCell may delete
    // the grid, and viva then turns the answer into false without touching members.
    m_vista->seleccion()->alMover = [this](const QModelIndex& de, const QModelIndex& a) {
        m_colRecordada = m_filaRecordada = 0;
        bool cancelar = false;
        QPointer<Grilla> viva(this);
        emit LeaveCell(de.isValid() ? de.column() + 1 : 0, de.isValid() ? de.row() + 1 : 0,
                       a.column() + 1, a.row() + 1, cancelar);
        return !viva.isNull() && !cancelar;
    };
    connect(qApp, &QApplication::focusChanged, this, &Grilla::alCambiarFoco);
    actualizarMetricas();
}

Grilla::~Grilla() {
    // The model and the view are children and outlive this destructor body. Clearing the callbacks
    // and the focus connection keeps them from calling into a grid that is already half destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    m_vista->seleccion()->alMover = nullptr;
    m_modelo->alEditar = nullptr;
}

// ---- Dimensiones ----

void Grilla::setMaxCols(int columnas) {
    terminarEdicion();
    const int antes = MaxCols();
    // silencio is a counter and not a flag, so a silenced block nested in another does not end the
    // outer one early.
    ++m_vista->seleccion()->silencio;
    m_modelo->setColumnas(columnas);
    --m_vista->seleccion()->silencio;
    // Only the added columns need a width: going from 8 to 10 columns sizes 9 and 10. When the
    // count shrinks the loop does not run.
    for (int c = antes + 1; c <= MaxCols(); ++c) aplicarAncho(c);
}

int Grilla::MaxCols() const { return m_modelo->columnCount(); }

void Grilla::setMaxRows(int filas) {
    filas = std::max(0, filas);
    if (filas == MaxRows()) return;
    // An edit in a row that survives stays open: with row 3 active, setting 5 rows leaves the
    // editor alone, while setting 2 closes it.
    if (filas < ActiveRow()) terminarEdicion();
    // Read before the model changes, because afterwards the current cell may no longer exist. With
    // column 2, row 3 active, setMaxRows(0) remembers that cell and a later setMaxRows(1) makes
    // column 2, row 1 current.
    const int col = ActiveCol(), fila = ActiveRow();
    ++m_vista->seleccion()->silencio;
    m_modelo->setFilas(filas);
    --m_vista->seleccion()->silencio;
    recordarSiSePierde(col, fila);
    restaurarRecordada();
}

int Grilla::MaxRows() const { return m_modelo->rowCount(); }

// ---- Encabezados ----

void Grilla::setEncabezado(int col, const QString& texto) {
    if (col >= 1 && col <= MaxCols()) m_modelo->setEncabezado(col - 1, texto);
}

QString Grilla::encabezado(int col) const {
    return (col >= 1 && col <= MaxCols()) ? m_modelo->columna(col - 1).encabezado : QString();
}

void Grilla::setEncabezadoFilasVisible(bool visible) {
    m_vista->verticalHeader()->setVisible(visible);
    if (visible) aplicarAncho(0);
}

bool Grilla::encabezadoFilasVisible() const { return !m_vista->verticalHeader()->isHidden(); }

// ---- Tipos de celda ----

void Grilla::setColumnaTexto(int col, int largoMaximo, Qt::Alignment alineacion) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Texto;
    c.largoMaximo = std::max(0, largoMaximo);
    c.alineacion = alineacion;
    m_modelo->columnaCambiada(col - 1);
}

void Grilla::setColumnaEntero(int col, qint64 minimo, qint64 maximo, Qt::Alignment alineacion) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Entero;
    c.minimo = minimo;
    c.maximo = maximo;
    c.alineacion = alineacion;
    m_modelo->columnaCambiada(col - 1);
}

// Decimal limits live in fields of their own, so they do not overwrite the integer ones of the
// same column.
void Grilla::setColumnaDecimal(int col, Moneda minimo, Moneda maximo, Qt::Alignment alineacion) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Decimal;
    c.minimoDecimal = minimo;
    c.maximoDecimal = maximo;
    c.alineacion = alineacion;
    m_modelo->columnaCambiada(col - 1);
}

void Grilla::setColumnaFecha(int col, QDate minimo, QDate maximo, const QString& formato,
                             Qt::Alignment alineacion) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Fecha;
    c.fechaMinima = minimo;
    c.fechaMaxima = maximo;
    c.formatoFecha = formato.isEmpty() ? QStringLiteral("dd/MM/yyyy") : formato;
    c.alineacion = alineacion;
    m_modelo->columnaCambiada(col - 1);
}

void Grilla::setColumnaLista(int col, const QString& itemsSeparadosPorTab,
                             Qt::Alignment alineacion) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Lista;
    // cada nombre va seguido de un tabulador; el último puede no tenerlo
    QStringList items = itemsSeparadosPorTab.split(u'\t');
    if (!items.isEmpty() && items.last().isEmpty()) items.removeLast();
    c.items = items;
    c.alineacion = alineacion;
    m_modelo->columnaCambiada(col - 1);
}

QStringList Grilla::itemsLista(int col) const {
    return (col >= 1 && col <= MaxCols()) ? m_modelo->columna(col - 1).items : QStringList();
}

void Grilla::setColumnaCheck(int col) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Check;
    c.alineacion = Qt::AlignCenter;
    m_modelo->columnaCambiada(col - 1);
}

void Grilla::setColumnaEstatica(int col, Qt::Alignment alineacion) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    GrillaModelo::Columna& c = m_modelo->columna(col - 1);
    c.tipo = Tipo::Estatica;
    c.alineacion = alineacion;
    m_modelo->columnaCambiada(col - 1);
}

// A column out of range reports Estatica, the type that is not edited, so callers need no separate
// error value.
Grilla::Tipo Grilla::tipoColumna(int col) const {
    return (col >= 1 && col <= MaxCols()) ? m_modelo->columna(col - 1).tipo : Tipo::Estatica;
}

// The lock is kept apart from the type, so unlocking a column gives back its former behaviour
// without setting it up again.
void Grilla::setBloqueada(int col, bool bloqueada) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    m_modelo->columna(col - 1).bloqueada = bloqueada;
    m_modelo->columnaCambiada(col - 1);
}

bool Grilla::bloqueada(int col) const {
    return col >= 1 && col <= MaxCols() && m_modelo->columna(col - 1).bloqueada;
}

void Grilla::setSoloLectura(bool soloLectura) {
    // The editor is closed before the model becomes read only, so that text already typed can
    // still be stored.
    if (soloLectura) terminarEdicion();
    m_soloLectura = soloLectura;
    m_modelo->setSoloLectura(soloLectura);
    // The triggers stop the view from opening editors by itself; leaving read-only mode restores
    // the same three ways of starting an edit.
    m_vista->setEditTriggers(soloLectura ? QAbstractItemView::NoEditTriggers
                                         : QAbstractItemView::DoubleClicked |
                                               QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed);
}

bool Grilla::soloLectura() const { return m_soloLectura; }

// ---- Anchos ----

double Grilla::anchoCaracterPx() const {
    // la unidad es el ancho de un dígito, como en las planillas: entran tantas cifras como unidades
    return QFontMetricsF(m_vista->font()).horizontalAdvance(QLatin1Char('0'));
}

int Grilla::anchoSugeridoPx() const {
    int px = 2 * m_vista->frameWidth() + m_vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    if (m_vista->verticalHeader()->isVisible()) px += m_vista->verticalHeader()->width();
    for (int c = 0; c < m_vista->model()->columnCount(); ++c)
        if (!m_vista->isColumnHidden(c)) px += m_vista->columnWidth(c);
    return px;
}

// Uses the header's size hint and the default row height, so it can be asked before the grid is
// laid out. With a 1 px frame, a 24 px header and 20 px rows, 10 rows give 2 + 24 + 200 = 226.
int Grilla::altoSugeridoPx(int filas) const {
    const QHeaderView* encabezado = m_vista->horizontalHeader();
    const int alto = encabezado->isHidden() ? 0 : encabezado->sizeHint().height();
    return 2 * m_vista->frameWidth() + alto + filas * m_vista->verticalHeader()->defaultSectionSize();
}

// Turns a width in characters into pixels: 8 characters of 7 px plus the 6 px margin give 62. Zero
// gets no margin, because a result of 0 is what hides the column.
void Grilla::aplicarAncho(int col) {
    const double caracteres = col == 0 ? m_anchoEncabezadoFilas : anchoColumna(col);
    const int px = caracteres > 0 ? qRound(caracteres * anchoCaracterPx()) + MargenColumnaPx : 0;
    if (col == 0) {
        if (px > 0) m_vista->verticalHeader()->setFixedWidth(px);
        return;
    }
    m_vista->setColumnHidden(col - 1, px == 0);
    if (px > 0) m_vista->setColumnWidth(col - 1, px);
}

void Grilla::setAnchoColumna(int col, double caracteres) {
    caracteres = std::max(0.0, caracteres);
    if (col == 0) {
        // Hiding column 0 keeps its last positive width, so setEncabezadoFilasVisible(true) brings
        // it back as it was.
        if (caracteres > 0) m_anchoEncabezadoFilas = caracteres;
        m_vista->verticalHeader()->setVisible(caracteres > 0);
        aplicarAncho(0);
        return;
    }
    if (col < 1 || col > MaxCols()) return;
    m_modelo->columna(col - 1).ancho = caracteres;
    aplicarAncho(col);
}

double Grilla::anchoColumna(int col) const {
    if (col == 0) return encabezadoFilasVisible() ? m_anchoEncabezadoFilas : 0.0;
    return (col >= 1 && col <= MaxCols()) ? m_modelo->columna(col - 1).ancho : 0.0;
}

// Widths are stored in characters and row height follows the font, so a new font only requires
// recalculating. A font 16 px high gives rows of 22.
void Grilla::actualizarMetricas() {
    const QFontMetrics fm(m_vista->font());
    const int alto = fm.height() + 6;
    m_vista->verticalHeader()->setMinimumSectionSize(1);
    m_vista->verticalHeader()->setDefaultSectionSize(alto);
    for (int c = 1; c <= MaxCols(); ++c) aplicarAncho(c);
    if (encabezadoFilasVisible()) aplicarAncho(0);
}

void Grilla::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::FontChange) {
        // The view must have the new font before the metrics are taken, since they are measured on
        // the view's font and not on the grid's.
        m_vista->setFont(font());
        actualizarMetricas();
    }
}

// ---- Celdas ----

bool Grilla::enRango(int col, int fila) const {
    return col >= 1 && col <= MaxCols() && fila >= 1 && fila <= MaxRows();
}

// Row 0 is tested before column 0, so the corner is treated as a heading and gives an empty text.
// A checkbox is stored as empty or not empty, and the "0" or "1" that callers see is produced
// here.
QString Grilla::texto(int col, int fila) const {
    if (fila == 0) return encabezado(col);
    if (col == 0) return (fila >= 1 && fila <= MaxRows()) ? QString::number(fila) : QString();
    if (!enRango(col, fila)) return {};
    const QString& t = m_modelo->texto(col - 1, fila - 1);
    if (m_modelo->columna(col - 1).tipo == Tipo::Check)
        return t.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    return t;
}

void Grilla::setTexto(int col, int fila, const QString& texto) {
    if (fila == 0) {
        setEncabezado(col, texto);
        return;
    }
    if (!enRango(col, fila)) return;
    // fijarTexto() is the program's way in. User edits and editarCelda() use setData() instead,
    // which is the route that can report a change.
    m_modelo->fijarTexto(col - 1, fila - 1, texto);
}

// Compares the text whatever the column type, so a text or integer cell holding "1" also counts as
// ticked.
bool Grilla::marcado(int col, int fila) const { return texto(col, fila) == QLatin1String("1"); }

void Grilla::setMarcado(int col, int fila, bool marcado) {
    setTexto(col, fila, marcado ? QStringLiteral("1") : QStringLiteral("0"));
}

void Grilla::llenar(const QVector<QStringList>& filas) {
    terminarEdicion();
    // The rows are replaced as a whole, so a cell remembered from the earlier contents must not
    // come back later.
    m_colRecordada = m_filaRecordada = 0;
    ++m_vista->seleccion()->silencio;
    m_modelo->llenar(filas);
    --m_vista->seleccion()->silencio;
}

void Grilla::setDatosColumna(int col, const QStringList& datos) {
    if (col < 1 || col > MaxCols()) return;
    terminarEdicion();
    const int antes = MaxRows();
    ++m_vista->seleccion()->silencio;
    m_modelo->fijarColumna(col - 1, datos);
    --m_vista->seleccion()->silencio;
    // Filling a column can give rows to an empty grid, which is the moment a remembered cell can
    // become current again.
    if (antes == 0) restaurarRecordada();
}

// ---- Celda activa ----

int Grilla::ActiveRow() const {
    const QModelIndex i = m_vista->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int Grilla::ActiveCol() const {
    const QModelIndex i = m_vista->currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void Grilla::setCeldaActiva(int col, int fila) {
    terminarEdicion();
    m_colRecordada = m_filaRecordada = 0;
    // The range is checked after closing the editor, because confirming an edit can emit Change
    // and a slot may alter the number of rows. An invalid index leaves the grid without a current
    // cell.
    m_vista->seleccion()->moverEnSilencio(enRango(col, fila) ? m_modelo->index(fila - 1, col - 1)
                                                             : QModelIndex());
    if (enRango(col, fila)) m_vista->scrollTo(m_modelo->index(fila - 1, col - 1));
}

// Call it after the model change with the position read before it. Nothing is stored if there was
// no current cell or if one still exists.
void Grilla::recordarSiSePierde(int col, int fila) {
    if (fila >= 1 && ActiveRow() == 0) {
        m_colRecordada = col;
        m_filaRecordada = fila;
    }
}

// Clamps the remembered cell to the present size: column 3, row 5 in a grid of 2 rows becomes
// column 3, row 2. The memory is cleared before moving, so it serves once, and an existing current
// cell is never replaced.
void Grilla::restaurarRecordada() {
    if (m_filaRecordada < 1 || MaxRows() == 0 || ActiveRow() != 0) return;
    const int col = std::min(m_colRecordada, MaxCols());
    const int fila = std::min(m_filaRecordada, MaxRows());
    m_colRecordada = m_filaRecordada = 0;
    if (col >= 1) m_vista->seleccion()->moverEnSilencio(m_modelo->index(fila - 1, col - 1));
}

void Grilla::EliminarFila(int fila) { EliminarFilas(fila, 1); }

void Grilla::EliminarFilas(int fila, int cantidad) {
    if (fila < 1 || fila > MaxRows() || cantidad < 1) return;
    // With 10 rows, deleting 5 from row 8 is cut to 10 - 8 + 1 = 3.
    cantidad = std::min(cantidad, MaxRows() - fila + 1);
    const int col = ActiveCol(), activa = ActiveRow();
    // Decides whether the active cell must be placed again. An edit in a row outside the deleted
    // block stays open.
    const bool pierdeLaActual = activa >= fila && activa < fila + cantidad;
    if (pierdeLaActual) terminarEdicion();
    ++m_vista->seleccion()->silencio;
    m_modelo->quitarFilas(fila - 1, cantidad);
    --m_vista->seleccion()->silencio;
    // la celda actual queda en el mismo número de fila (la que subió) o en la última
    if (pierdeLaActual && MaxRows() > 0)
        m_vista->seleccion()->moverEnSilencio(m_modelo->index(std::min(fila, MaxRows()) - 1, col - 1));
    // Takes effect when no row was left to hold the current cell; adding rows later restores it.
    if (pierdeLaActual) recordarSiSePierde(col, activa);
}

void Grilla::InsertarFila(int fila) {
    // MaxRows() + 1 is accepted for appending, so in an empty grid the one valid position is row
    // 1.
    if (fila < 1 || fila > MaxRows() + 1) return;
    terminarEdicion();
    const int antes = MaxRows();
    ++m_vista->seleccion()->silencio;
    m_modelo->insertarFila(fila - 1);
    --m_vista->seleccion()->silencio;
    if (antes == 0) restaurarRecordada();
}

// ---- Colores ----

QColor Grilla::colorDesdeBgr(int colorBgr) {
    // Red is the low byte: 65535 is 0x00FFFF, giving red 255, green 255 and blue 0. The conversion
    // to unsigned makes the shifts well defined for negative values, and the top byte is ignored.
    const auto v = static_cast<unsigned>(colorBgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

void Grilla::pintarFila(int fila, int colorBgr) {
    // -1 goes to the model unchanged because there it also means every row. The heading row 0 and
    // rows past the end are ignored.
    if (fila == -1)
        m_modelo->pintar(-1, colorBgr);
    else if (fila >= 1 && fila <= MaxRows())
        m_modelo->pintar(fila - 1, colorBgr);
}

int Grilla::colorFila(int fila) const {
    return (fila >= 1 && fila <= MaxRows()) ? m_modelo->color(fila - 1) : -1;
}

// ---- Marca de cambios ----

bool Grilla::cambiado() const { return m_cambiado; }
void Grilla::setCambiado(bool cambiado) { m_cambiado = cambiado; }

void Grilla::alEditarUsuario(int col, int fila) {
    // Set before emitting, so a slot of Change that asks cambiado() already gets true.
    m_cambiado = true;
    emit Change(col, fila);
}

// ---- Foco ----

bool Grilla::contiene(const QWidget* w) const {
    // sube por los padres aunque cruce ventanas (la lista desplegada de un editor)
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == this) return true;
    return false;
}

// m_conFoco remembers that the grid holds its window's focus. It survives a message box or a
// switch to another program, and ends when another control of the same window takes the focus,
// which emits LeaveCell once.
void Grilla::alCambiarFoco(QWidget*, QWidget* actual) {
    if (actual && contiene(actual)) {
        m_conFoco = true;
        return;
    }
    // sin foco (la aplicación se desactivó) o en otra ventana (un mensaje): la grilla
    // conserva el foco de su ventana
    if (!m_conFoco || !actual || actual->window() != window()) return;
    // Cleared before the signal, so a slot that moves the focus does not cause a second LeaveCell.
    // Cancel is not consulted afterwards, because the focus has already left.
    m_conFoco = false;
    if (ActiveRow() >= 1) {
        bool cancelar = false;
        emit LeaveCell(ActiveCol(), ActiveRow(), -1, -1, cancelar);
    }
}

// Text the delegate does not confirm is discarded instead of keeping the editor open, so callers
// can go on to change the model.
void Grilla::terminarEdicion() {
    if (!m_delegado->confirmar()) m_delegado->cancelar();
}

// ---- Ayudas para pruebas ----

bool Grilla::editarCelda(int col, int fila, const QString& texto) {
    if (!enRango(col, fila)) return false;
    terminarEdicion();
    const QModelIndex i = m_modelo->index(fila - 1, col - 1);
    m_vista->seleccion()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    // The move passes through LeaveCell, where a slot may refuse it. Comparing the active cell
    // afterwards is how the refusal is noticed, and nothing is written then.
    if (ActiveRow() != fila || ActiveCol() != col) return false;   // movimiento cancelado
    if (m_modelo->columna(col - 1).tipo == Tipo::Check) {
        // Stricter than setTexto(), where other texts also tick the box: here only the two exact
        // values are accepted.
        if (texto != QLatin1String("1") && texto != QLatin1String("0")) return false;
        return m_modelo->setData(i, texto == QLatin1String("1") ? Qt::Checked : Qt::Unchecked,
                                 Qt::CheckStateRole);
    }
    return m_modelo->setData(i, texto, Qt::EditRole);
}

void Grilla::clicCelda(int col, int fila) {
    if (!enRango(col, fila)) {
        // A heading keeps its column number with row 0; an invalid column becomes 0 as well.
        emit Click((col >= 1 && col <= MaxCols()) ? col : 0, 0);
        return;
    }
    terminarEdicion();
    QPointer<Grilla> viva(this);
    const QModelIndex i = m_modelo->index(fila - 1, col - 1);
    m_vista->seleccion()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    // Slots of LeaveCell and Click may delete the grid, so its existence is tested after each of
    // the two steps.
    if (viva.isNull()) return;
    emit Click(col, fila);
    if (viva.isNull()) return;
    // un clic en una casilla editable la tilda o destilda, como con el ratón
    if (enRango(col, fila) && m_modelo->columna(col - 1).tipo == Tipo::Check &&
        (m_modelo->flags(i) & Qt::ItemIsUserCheckable) && isEnabled())
        m_modelo->setData(i, marcado(col, fila) ? Qt::Unchecked : Qt::Checked,
                          Qt::CheckStateRole);
}

void Grilla::pulsarTecla(int teclaQt, Qt::KeyboardModifiers modificadores, QString texto) {
    if (!texto.isEmpty()) {
    } else if (teclaQt >= 0x20 && teclaQt <= 0xff && !(modificadores & Qt::ControlModifier)) {
        // Qt key codes in this range match Latin-1, so Key_A (0x41) gives "a", or "A" with Shift.
        // Shift does not turn a digit into its symbol; pass the text for that. With Ctrl no text
        // is made up.
        QChar c(teclaQt);
        texto = (modificadores & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c.toLower());
    } else if (teclaQt == Qt::Key_Return || teclaQt == Qt::Key_Enter) {
        texto = QStringLiteral("\r");
    }
    QKeyEvent evento(QEvent::KeyPress, teclaQt, modificadores, texto);
    // con un editor abierto la vista se lo pasa, como a la tecla que llega con el foco en él
    QCoreApplication::sendEvent(m_vista, &evento);
}

void Grilla::salirDeGrilla() {
    terminarEdicion();
    // Marks the focus as already gone, so a real focus change that follows does not emit LeaveCell
    // again.
    m_conFoco = false;
    if (ActiveRow() >= 1) {
        bool cancelar = false;
        emit LeaveCell(ActiveCol(), ActiveRow(), -1, -1, cancelar);
    }
}

QAbstractItemView* Grilla::vista() const { return m_vista; }

QRect Grilla::rectCelda(int col, int fila) const {
    if (!enRango(col, fila)) return {};
    return m_vista->visualRect(m_modelo->index(fila - 1, col - 1));
}

QWidget* Grilla::editorActivo() const { return m_delegado->editor(); }
