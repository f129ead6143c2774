/*
 * Stores the grid's contents as text, one vector per column, plus one background colour per row,
 * and offers them to Qt's views. Text arrives by two paths: user edits enter through `setData`,
 * which checks permissions and limits and may refuse them, while the program's values go through
 * `normalizarPrograma`, which reformats what it can and refuses nothing. Each column's `datos` and
 * `m_colores` must hold exactly `m_filas` entries, because `data` indexes them without checking.
 * Rows and columns count from 0 here.
 */
#include "platform/GrillaModelo.h"

#include <QColor>

#include "common/Formatos.h"

GrillaModelo::GrillaModelo(QObject* parent) : QAbstractTableModel(parent) {}

int GrillaModelo::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_filas;
}

int GrillaModelo::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columnas.size());
}

// A check cell is stored as "1" or as an empty string. It shows no display text, reads as "0" or
// "1" for editing, and gives its state through the check role.
QVariant GrillaModelo::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Columna& c = m_columnas[index.column()];
    const QString& t = c.datos[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return c.tipo == Grilla::Tipo::Check ? QVariant() : QVariant(t);
    case Qt::EditRole:
        if (c.tipo == Grilla::Tipo::Check) return t.isEmpty() ? QStringLiteral("0") : t;
        return t;
    case Qt::CheckStateRole:
        if (c.tipo != Grilla::Tipo::Check) return {};
        return t.isEmpty() ? Qt::Unchecked : Qt::Checked;
    case Qt::BackgroundRole:
        return Grilla::colorDesdeBgr(m_colores[index.row()]);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alineacion | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GrillaModelo::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal) {
            if (section >= 0 && section < static_cast<int>(m_columnas.size()))
                return m_columnas[section].encabezado;
            return {};
        }
        // Row headers count from 1: section 0 shows "1".
        return QString::number(section + 1);
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

// The single test for whether the user may change a column; `flags` and `setData` both rely on it.
// The program's own methods don't consult it, so they can fill static, locked or read-only
// columns.
bool GrillaModelo::editable(int col) const {
    const Columna& c = m_columnas[col];
    return !m_soloLectura && !c.bloqueada && c.tipo != Grilla::Tipo::Estatica;
}

Qt::ItemFlags GrillaModelo::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index.column())) {
        // A check column gets the checkable flag instead of the editable one: it is toggled in
        // place, with no editor opened.
        if (m_columnas[index.column()].tipo == Grilla::Tipo::Check)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

// The entry point for user changes. False means refused with the cell unchanged; true means
// accepted, even if the value was already there.
bool GrillaModelo::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !editable(index.column())) return false;
    const int col = index.column(), fila = index.row();
    Columna& c = m_columnas[col];
    QString texto;
    if (role == Qt::CheckStateRole) {
        if (c.tipo != Grilla::Tipo::Check) return false;
        // Turned into the same "1" or "0" a text edit would bring, so both roles share one
        // validation; `validarUsuario` then stores "0" as empty.
        texto = value.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("1")
                                                             : QStringLiteral("0");
    } else if (role == Qt::EditRole) {
        texto = value.toString();
    } else {
        return false;
    }
    const std::optional<QString> valor = validarUsuario(c, texto);
    if (!valor) return false;
    QString& celda = c.datos[fila];
    // The comparison uses the normalized value: typing "12.5" over "12,50" gives "12,50" again, so
    // neither the views nor `alEditar` are told.
    if (celda == *valor) return true;
    celda = *valor;
    avisarCelda(col, fila);
    // Runs last, when the cell holds its new value and the views know of it. Only `setData` calls
    // it, so values set by the program don't trigger it.
    if (alEditar) alEditar(col, fila);
    return true;
}

void GrillaModelo::avisarCelda(int col, int fila) {
    const QModelIndex i = index(fila, col);
    emit dataChanged(i, i);
}

// A negative count is taken as zero. Rows are added or removed at the end: going from 3 to 5
// inserts rows 3 and 4, and going from 5 to 2 removes rows 2 to 4. Qt needs the begin call before
// the data changes and the end call after it.
void GrillaModelo::setFilas(int filas) {
    filas = std::max(0, filas);
    if (filas == m_filas) return;
    if (filas > m_filas) {
        beginInsertRows({}, m_filas, filas - 1);
        for (Columna& c : m_columnas) c.datos.resize(filas);
        // New rows start white; existing ones keep their colour.
        m_colores.resize(filas, Grilla::Blanco);
        m_filas = filas;
        endInsertRows();
    } else {
        beginRemoveRows({}, filas, m_filas - 1);
        for (Columna& c : m_columnas) {
            c.datos.resize(filas);
            // Shrinking a vector keeps its memory, so an emptied grid gives it back explicitly.
            if (filas == 0) c.datos.shrink_to_fit();
        }
        m_colores.resize(filas);
        m_filas = filas;
        endRemoveRows();
    }
}

void GrillaModelo::setColumnas(int columnas) {
    columnas = std::max(0, columnas);
    const int actual = static_cast<int>(m_columnas.size());
    if (columnas == actual) return;
    if (columnas > actual) {
        beginInsertColumns({}, actual, columnas - 1);
        m_columnas.resize(columnas);
        // New columns get one empty cell per existing row, so `data` can read them as soon as the
        // insertion is announced.
        for (int i = actual; i < columnas; ++i) m_columnas[i].datos.resize(m_filas);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, columnas, actual - 1);
        m_columnas.resize(columnas);
        endRemoveColumns();
    }
}

// An out-of-range request is ignored whole rather than trimmed: with 5 rows, removing 2 from row 3
// works, while removing 2 from row 4 does nothing.
void GrillaModelo::quitarFilas(int fila, int cantidad) {
    if (fila < 0 || cantidad < 1 || fila + cantidad > m_filas) return;
    beginRemoveRows({}, fila, fila + cantidad - 1);
    for (Columna& c : m_columnas) c.datos.erase(c.datos.begin() + fila, c.datos.begin() + fila + cantidad);
    m_colores.erase(m_colores.begin() + fila, m_colores.begin() + fila + cantidad);
    m_filas -= cantidad;
    endRemoveRows();
}

void GrillaModelo::insertarFila(int fila) {
    // `fila` equal to `m_filas` is valid and appends at the end.
    if (fila < 0 || fila > m_filas) return;
    beginInsertRows({}, fila, fila);
    for (Columna& c : m_columnas) c.datos.insert(c.datos.begin() + fila, QString());
    m_colores.insert(m_colores.begin() + fila, Grilla::Blanco);
    ++m_filas;
    endInsertRows();
}

// `col` and `fila` must already be in range; they aren't checked here. Unlike `setData`, it
// ignores limits and read-only state and doesn't call `alEditar`.
void GrillaModelo::fijarTexto(int col, int fila, const QString& texto) {
    QString valor = normalizarPrograma(m_columnas[col], texto);
    QString& celda = m_columnas[col].datos[fila];
    if (celda == valor) return;
    celda = std::move(valor);
    avisarCelda(col, fila);
}

// Replaces all rows at once and announces a single reset instead of one notice per cell. Being a
// reset, it makes the views drop their selection and current cell. Columns stay as they are, so
// they must be defined beforehand.
void GrillaModelo::llenar(const QVector<QStringList>& filas) {
    beginResetModel();
    m_filas = static_cast<int>(filas.size());
    for (int col = 0; col < static_cast<int>(m_columnas.size()); ++col) {
        Columna& c = m_columnas[col];
        c.datos.assign(m_filas, QString());
        for (int f = 0; f < m_filas; ++f) {
            const QStringList& fila = filas[f];
            // A row shorter than the grid leaves its remaining cells empty, and values beyond the
            // last column are ignored.
            if (col < fila.size()) c.datos[f] = normalizarPrograma(c, fila[col]);
        }
    }
    // Colours don't survive a refill: every row returns to white.
    m_colores.assign(m_filas, Grilla::Blanco);
    endResetModel();
}

// Grows the grid if there are more values than rows but never shrinks it: 3 values in a grid of 5
// rows leave the last two cells of the column empty.
void GrillaModelo::fijarColumna(int col, const QStringList& datos) {
    if (datos.size() > m_filas) setFilas(static_cast<int>(datos.size()));
    Columna& c = m_columnas[col];
    for (int f = 0; f < m_filas; ++f)
        c.datos[f] = f < datos.size() ? normalizarPrograma(c, datos[f]) : QString();
    if (m_filas > 0) emit dataChanged(index(0, col), index(m_filas - 1, col));
}

// A negative `fila` paints every row; one past the end is ignored. The notice names only the
// background role, as no text changes.
void GrillaModelo::pintar(int fila, int colorBgr) {
    if (fila < 0) {
        if (m_filas == 0) return;
        std::fill(m_colores.begin(), m_colores.end(), colorBgr);
        emit dataChanged(index(0, 0), index(m_filas - 1, columnCount() - 1),
                         {Qt::BackgroundRole});
        return;
    }
    if (fila >= m_filas || m_colores[fila] == colorBgr) return;
    m_colores[fila] = colorBgr;
    if (!m_columnas.empty())
        emit dataChanged(index(fila, 0), index(fila, columnCount() - 1), {Qt::BackgroundRole});
}

void GrillaModelo::setEncabezado(int col, const QString& texto) {
    m_columnas[col].encabezado = texto;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void GrillaModelo::setSoloLectura(bool soloLectura) {
    m_soloLectura = soloLectura;
    // Permissions are worked out on request in `editable`, so no cell is modified; the notice
    // makes the views refresh.
    if (m_filas > 0 && !m_columnas.empty())
        emit dataChanged(index(0, 0), index(m_filas - 1, columnCount() - 1));
}

void GrillaModelo::columnaCambiada(int col) {
    // Un cambio de tipo vuelve a normalizar lo que la columna ya tenía.
    Columna& c = m_columnas[col];
    for (QString& t : c.datos)
        if (!t.isEmpty()) t = normalizarPrograma(c, t);
    if (m_filas > 0) emit dataChanged(index(0, col), index(m_filas - 1, col));
}

// Rounds to cents first, then writes two decimals with a comma, the form in which amounts are
// stored: 12.5 becomes "12,50".
QString GrillaModelo::formatearDecimal(Moneda m) {
    QString t = m.redondeadaACentavos().conPunto(2);
    t.replace(u'.', u',');
    return t;
}

std::optional<Moneda> GrillaModelo::leerDecimal(const QString& texto) {
    QString t = texto.trimmed();
    // A point counts as the decimal mark only when there is no comma: "12.5" is read as "12,5",
    // while "1.234,56" is passed on unchanged.
    if (!t.contains(u',')) t.replace(u'.', u',');
    return Moneda::desdeTexto(t);
}

namespace {

bool soloDigitos(const QString& t, int desde) {
    // Nothing left to read counts as failure, so an empty text or a lone "-" isn't a number.
    if (desde >= t.size()) return false;
    for (int i = desde; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

// Accepts an optional minus sign and digits only, so "+5" is refused. A number too large for 64
// bits yields no value instead of a truncated one.
std::optional<qint64> leerEntero(const QString& texto) {
    const QString t = texto.trimmed();
    const int desde = t.startsWith(u'-') ? 1 : 0;
    if (!soloDigitos(t, desde)) return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

} // namespace

// Returns the text to store, or no value if the entry is refused. An empty string is therefore a
// valid result: it clears number and date cells, and it is how an unchecked box is stored.
std::optional<QString> GrillaModelo::validarUsuario(const Columna& c, const QString& texto) {
    switch (c.tipo) {
    case Grilla::Tipo::Texto:
        // A longer text is refused whole, not cut.
        if (c.largoMaximo > 0 && texto.size() > c.largoMaximo) return std::nullopt;
        return texto;
    case Grilla::Tipo::Estatica:
        return std::nullopt;
    case Grilla::Tipo::Entero: {
        if (texto.trimmed().isEmpty()) return QString();
        const std::optional<qint64> v = leerEntero(texto);
        if (!v || *v < c.minimo || *v > c.maximo) return std::nullopt;
        // Rewritten from the number, so "007" is stored as "7".
        return QString::number(*v);
    }
    case Grilla::Tipo::Decimal: {
        QString t = texto.trimmed();
        if (t.isEmpty()) return QString();
        // For the user a point is always a decimal mark, so "1.234" becomes "1,234" and is refused
        // just below for having three decimals.
        t.replace(u'.', u',');
        // el usuario escribe sin separador de miles y con dos decimales a lo sumo
        const int coma = t.indexOf(u',');
        // For "12,5" the comma is at 2 and the length is 4, which leaves 4 - 2 - 1 = 1 decimal.
        if (t.count(u',') > 1 || (coma >= 0 && t.size() - coma - 1 > 2)) return std::nullopt;
        const int desde = t.startsWith(u'-') ? 1 : 0;
        QString digitos = t.mid(desde);
        digitos.remove(u',');
        // Sign and comma are set aside before checking: "-12,5" leaves "125", while "-" or ","
        // alone leaves nothing and is refused.
        if (!soloDigitos(digitos, 0)) return std::nullopt;
        const std::optional<Moneda> m = Moneda::desdeTexto(t);
        if (!m || *m < c.minimoDecimal || *m > c.maximoDecimal) return std::nullopt;
        return formatearDecimal(*m);
    }
    case Grilla::Tipo::Fecha: {
        const QString t = texto.trimmed();
        if (t.isEmpty()) return QString();
        const QDate d = Formatos::leerFechaTecleada(t);
        if (!d.isValid()) return std::nullopt;
        // An invalid limit date means there is no limit on that side; both limits are inclusive.
        if ((c.fechaMinima.isValid() && d < c.fechaMinima) ||
            (c.fechaMaxima.isValid() && d > c.fechaMaxima))
            return std::nullopt;
        return d.toString(c.formatoFecha);
    }
    case Grilla::Tipo::Lista:
        // The match is exact, including case and spaces.
        if (!c.items.contains(texto)) return std::nullopt;
        return texto;
    case Grilla::Tipo::Check:
        if (texto == QLatin1String("1")) return QStringLiteral("1");
        if (texto == QLatin1String("0")) return QString();
        return std::nullopt;
    }
    return std::nullopt;
}

// Never refuses: a number that can't be read is kept as it came, and column limits aren't applied.
// Text, date, list and static columns pass through unchanged.
QString GrillaModelo::normalizarPrograma(const Columna& c, const QString& texto) {
    switch (c.tipo) {
    case Grilla::Tipo::Entero:
        if (const std::optional<qint64> v = leerEntero(texto)) return QString::number(*v);
        return texto;
    case Grilla::Tipo::Decimal:
        // Blank text stays as it is, so an amount left empty doesn't turn into a zero.
        if (texto.trimmed().isEmpty()) return texto;
        if (const std::optional<Moneda> m = leerDecimal(texto)) return formatearDecimal(*m);
        return texto;
    case Grilla::Tipo::Check:
        return (texto.isEmpty() || texto == QLatin1String("0")) ? QString()
                                                                : QStringLiteral("1");
    default:
        return texto;
    }
}
