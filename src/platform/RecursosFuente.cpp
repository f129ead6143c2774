/*
 * Loads and unloads application fonts by file. A table shared by both operations keeps the
 * QFontDatabase id given to each absolute path, and quitar() needs that id, so it only undoes what
 * agregar() recorded.
 */
#include "platform/RecursosFuente.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

namespace {

// Archivo (ruta absoluta) -> identificador de QFontDatabase.
QHash<QString, int>& agregadas() {
    static QHash<QString, int> a;
    return a;
}

QString clave(const QString& ruta) {
    // Relative and absolute spellings of a path share one key while the working directory stays
    // the same.
    return QFileInfo(ruta).absoluteFilePath();
}

} // namespace

namespace RecursosFuente {

bool instalada(const QString& familia) {
    const QString buscada = familia.toUpper();
    const QStringList familias = QFontDatabase::families();
    for (const QString& f : familias)
        if (f.toUpper() == buscada) return true;
    return false;
}

int agregar(const QString& ruta) {
    const QString k = clave(ruta);
    if (ruta.isEmpty() || agregadas().contains(k) || !QFileInfo(k).isFile()) return 0;
    const int id = QFontDatabase::addApplicationFont(k);
    if (id < 0) return 0;
    agregadas().insert(k, id);
    return int(QFontDatabase::applicationFontFamilies(id).size());
}

bool quitar(const QString& ruta) {
    const QString k = clave(ruta);
    const auto it = agregadas().find(k);
    if (it == agregadas().end()) return false;
    const bool ok = QFontDatabase::removeApplicationFont(it.value());
    // The entry goes even if Qt refuses the removal, so agregar() can load the file again.
    agregadas().erase(it);
    return ok;
}

} // namespace RecursosFuente
