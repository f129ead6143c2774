#include "platform/GrillaBuscador.h"

#include "platform/Grilla.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>

void PrepararGrillaBuscador(Grilla* grilla, const QVector<ColumnaBuscador>& columnas, int filasVisibles) {
    grilla->setMaxCols(static_cast<int>(columnas.size()));
    grilla->setMaxRows(0);
    for (int c = 1; c <= columnas.size(); ++c) {
        const ColumnaBuscador& col = columnas[c - 1];
        grilla->setEncabezado(c, col.encabezado);
        grilla->setColumnaEstatica(c, col.alineacion);
        if (col.ancho >= 0) grilla->setAnchoColumna(c, col.ancho);
    }
    grilla->setSoloLectura(true);
    const int fila = QFontMetrics(grilla->font()).height() + 6;
    grilla->setMinimumSize(grilla->anchoSugeridoPx(), fila * (filasVisibles + 1));
}

QLayout* DisponerBuscador(QWidget* ventana, const QString& etiqueta1, QWidget* filtro1, const QString& etiqueta2,
                          QWidget* filtro2, Grilla* grilla) {
    auto* caja = new QGridLayout(ventana);
    caja->setContentsMargins(12, 12, 12, 12);
    caja->setHorizontalSpacing(8);
    caja->setVerticalSpacing(6);
    auto* lbl1 = new QLabel(etiqueta1, ventana);
    lbl1->setBuddy(filtro1);
    auto* lbl2 = new QLabel(etiqueta2, ventana);
    lbl2->setBuddy(filtro2);
    caja->addWidget(lbl1, 0, 0);
    caja->addWidget(filtro1, 0, 1, Qt::AlignLeft);
    caja->addWidget(lbl2, 1, 0);
    caja->addWidget(filtro2, 1, 1, Qt::AlignLeft);
    caja->addWidget(grilla, 2, 0, 1, 2);
    caja->setColumnStretch(1, 1);
    caja->setRowStretch(2, 1);
    QWidget::setTabOrder(filtro1, filtro2);
    QWidget::setTabOrder(filtro2, grilla);
    return caja;
}
