/*
 * Builds a search window's contents: a grid set up for looking only, and above it a column of
 * filters whose events run the handlers given by the caller. The chained calls hook up each
 * handler at once but only note the row in a shared list; `armar` then walks that list in call
 * order to place labels, controls and grid and to chain the Tab order. Nothing is laid out until
 * `armar` runs, so it has to be the last call.
 */
#include "platform/GrillaBuscador.h"

#include "platform/Grilla.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

void PrepararGrillaBuscador(Grilla* grilla, const QVector<ColumnaBuscador>& columnas, int filasVisibles) {
    grilla->setMaxCols(static_cast<int>(columnas.size()));
    grilla->setMaxRows(0);
    // Grid columns count from 1 and the vector from 0: column 1 takes `columnas[0]`.
    for (int c = 1; c <= columnas.size(); ++c) {
        const ColumnaBuscador& col = columnas[c - 1];
        grilla->setEncabezado(c, col.encabezado);
        grilla->setColumnaEstatica(c, col.alineacion);
        if (col.ancho >= 0) grilla->setAnchoColumna(c, col.ancho);
    }
    grilla->setSoloLectura(true);
    // Measured last, because the suggested width has to reflect the columns and widths set above.
    grilla->setMinimumSize(grilla->anchoSugeridoPx(), grilla->altoSugeridoPx(filasVisibles));
}

bool FilaElegida(const Grilla* grilla, int Row) {
    return Row >= 1 && Row <= grilla->MaxRows();
}

FiltrosBuscador::FiltrosBuscador(QWidget* ventana, Grilla* grilla) : m_ventana(ventana), m_grilla(grilla) {}

FiltrosBuscador& FiltrosBuscador::alDejar(const QString& etiqueta, QWidget* campo,
                                          Eventos::ManejadorValidate validate) {
    Eventos::Validate(campo, std::move(validate));
    m_renglones.append({etiqueta, campo, campo});
    return *this;
}

FiltrosBuscador& FiltrosBuscador::alSoltarTecla(const QString& etiqueta, QWidget* campo,
                                                Eventos::ManejadorTecla keyUp) {
    Eventos::KeyUp(campo, std::move(keyUp));
    m_renglones.append({etiqueta, campo, campo});
    return *this;
}

FiltrosBuscador& FiltrosBuscador::opciones(const QString& titulo, const QVector<QRadioButton*>& botones,
                                           std::function<void(int Index)> click) {
    auto* marco = new QGroupBox(titulo, m_ventana);
    auto* caja = new QHBoxLayout(marco);
    caja->setContentsMargins(10, 4, 10, 4);
    for (QRadioButton* b : botones) {
        // Radio buttons exclude each other among siblings, so giving each group its own frame
        // keeps two groups in one window independent.
        b->setParent(marco);
        caja->addWidget(b);
    }
    caja->addStretch(1);
    // Checked before the handlers are attached, so the initial choice doesn't run `click` while
    // the window is still being built.
    if (!botones.isEmpty()) botones.first()->setChecked(true);
    for (int i = 0; i < botones.size(); ++i)
        Eventos::Click(botones[i], [click, i] { click(i); });
    m_renglones.append({QString(), marco, botones.isEmpty() ? nullptr : botones.first()});
    return *this;
}

QGridLayout* FiltrosBuscador::armar() {
    auto* caja = new QGridLayout(m_ventana);
    caja->setContentsMargins(12, 12, 12, 12);
    caja->setHorizontalSpacing(8);
    caja->setVerticalSpacing(6);
    int fila = 0;
    QWidget* anterior = nullptr;
    for (const Renglon& r : m_renglones) {
        if (r.etiqueta.isEmpty()) {
            caja->addWidget(r.control, fila, 0, 1, 2);
        } else {
            auto* l = new QLabel(r.etiqueta, m_ventana);
            l->setBuddy(r.control);
            caja->addWidget(l, fila, 0);
            caja->addWidget(r.control, fila, 1, Qt::AlignLeft);
        }
        // A group without buttons has no focus widget; it still takes a row but is skipped in the
        // Tab chain.
        if (r.foco) {
            if (anterior) QWidget::setTabOrder(anterior, r.foco);
            anterior = r.foco;
        }
        ++fila;
    }
    caja->addWidget(m_grilla, fila, 0, 1, 2);
    caja->setColumnStretch(1, 1);
    // `fila` now points past the last filter, at the grid's row; with two filters that is row 2,
    // the only one that stretches.
    caja->setRowStretch(fila, 1);
    if (anterior) QWidget::setTabOrder(anterior, m_grilla);
    return caja;
}
