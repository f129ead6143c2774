#pragma once
// Escribe tecla por tecla también letras fuera del ASCII ("ñ", "á"), que QTest::keyClicks no acepta.

#include "ui/Arnes.h"

#include <QTest>

inline void escribir(Arnes& a, QWidget* control, const QString& texto) {
    a.enfocar(control);
    for (const QChar c : texto) {
        QWidget* w = Arnes::foco() ? Arnes::foco() : control;
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    Arnes::procesar();
}
