/*
 * Looks up formulas and columns of a report model by name, ignoring case; each search returns the
 * first match's index, or -1.
 */
#include "platform/InformePlantilla.h"

int InformePlantilla::formula(const QString& n) const {
    for (int i = 0; i < formulas.size(); ++i)
        if (formulas[i].nombre.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int InformePlantilla::columna(const QString& n) const {
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas[i].nombre.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
