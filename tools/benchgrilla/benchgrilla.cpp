// Medición de la grilla: recarga de 20.000 filas como la hace el buscador de empleados, por
// filas y celdas (setMaxRows + setTexto) y con la carga masiva (llenar), y el borrado de filas
// de una en una y en un tramo. Cada tiempo incluye el repintado (se espera el evento de pintura de
// la vista) y va junto al de un QTableView sobre un QStandardItemModel con los mismos datos,
// medido en la misma corrida, con su proporción. Imprime medianas en milisegundos y cuánto crece
// la memoria residente del proceso. Corre sin pantalla.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cstdio>

#include "platform/Grilla.h"

namespace {

constexpr int Filas = 20000;
constexpr int Repeticiones = 5;
constexpr int Borradas = 2000; // filas que se borran en cada medición de borrado

long memoriaResidenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    const QString texto = QString::fromLatin1(f.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("VmRSS:\\s+(\\d+)")).match(texto);
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

QVector<QStringList> datos(int columnas) {
    QVector<QStringList> filas;
    filas.reserve(Filas);
    for (int f = 0; f < Filas; ++f) {
        QStringList fila;
        fila << QStringLiteral("20-%1-3").arg(10000000 + f, 8, 10, QLatin1Char('0'))
             << QStringLiteral("APELLIDO%1, NOMBRE %2").arg(f).arg(f % 97);
        if (columnas >= 3) fila << QString::number(f % 2);
        for (int c = 3; c < columnas; ++c) fila << QStringLiteral("%1,%2").arg(f * c).arg(f % 100, 2, 10, QLatin1Char('0'));
        filas << fila;
    }
    return filas;
}

double mediana(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Cuenta los eventos de pintura de una vista: el tiempo de una carga termina cuando la vista se
// pintó (un solo processEvents no siempre la alcanza).
class Pinturas : public QObject {
public:
    explicit Pinturas(QAbstractItemView* vista) : m_vista(vista) { vista->viewport()->installEventFilter(this); }
    void esperar() {
        const int antes = m_cuenta;
        m_vista->viewport()->update();
        QElapsedTimer limite;
        limite.start();
        while (m_cuenta == antes && limite.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++m_cuenta;
        return false;
    }

private:
    QAbstractItemView* m_vista;
    int m_cuenta = 0;
};

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

void imprimir(const char* que, double grilla, double base) {
    std::printf("  %-34s grilla %8.1f ms   QStandardItemModel %8.1f ms   proporción %5.2f\n", que, grilla, base,
                base > 0 ? grilla / base : 0.0);
}

void preparar(Grilla& g, int columnas) {
    g.setMaxCols(columnas);
    g.setAnchoColumna(1, 12.62);
    g.setAnchoColumna(2, 49.87);
    if (columnas >= 3) g.setColumnaCheck(3);
    for (int c = 4; c <= columnas; ++c) g.setAnchoColumna(c, 9);
    g.setSoloLectura(true);
}

void medir(int columnas) {
    Grilla g;
    g.resize(800, 500);
    preparar(g, columnas);
    g.show();
    Pinturas pinturaGrilla(g.vista());
    pinturaGrilla.esperar();
    const long antes = memoriaResidenteKb();   // ventana ya dibujada, todavía sin filas
    QVector<QStringList> filas = datos(columnas);
    const long conDatos = memoriaResidenteKb();

    QVector<double> porCelda, masiva, deAUna, tramo;
    QElapsedTimer reloj;
    for (int i = 0; i < Repeticiones; ++i) {
        reloj.start();
        g.setMaxRows(0);
        g.setMaxRows(Filas);
        for (int f = 0; f < Filas; ++f) {
            const QStringList& fila = filas[f];
            for (int c = 0; c < columnas; ++c) g.setTexto(c + 1, f + 1, fila[c]);
        }
        pinturaGrilla.esperar();
        porCelda << ms(reloj);

        // borrar filas: de una en una y en un tramo
        reloj.start();
        for (int f = 0; f < Borradas; ++f) g.EliminarFila(1);
        pinturaGrilla.esperar();
        deAUna << ms(reloj);
        reloj.start();
        g.EliminarFilas(1, Borradas);
        pinturaGrilla.esperar();
        tramo << ms(reloj);

        reloj.start();
        g.llenar(filas);
        pinturaGrilla.esperar();
        masiva << ms(reloj);
    }
    // la grilla queda dueña de sus textos: se sueltan los de origen antes de medir
    const long conOrigen = memoriaResidenteKb();
    filas.clear();
    filas.squeeze();
    const long despues = memoriaResidenteKb();
    g.setMaxRows(0);
    filas = datos(columnas);

    // lo mismo con un modelo de Qt, en su forma rápida: llenarlo suelto y dárselo a la vista
    QTableView tabla;
    tabla.resize(800, 500);
    tabla.setModel(new QStandardItemModel(&tabla));
    tabla.show();
    Pinturas pinturaTabla(&tabla);
    pinturaTabla.esperar();
    QVector<double> base, baseBorrar;
    for (int i = 0; i < Repeticiones; ++i) {
        reloj.start();
        auto* modelo = new QStandardItemModel(0, columnas, &tabla);
        for (int f = 0; f < Filas; ++f) {
            QList<QStandardItem*> fila;
            for (int c = 0; c < columnas; ++c) fila << new QStandardItem(filas[f][c]);
            modelo->appendRow(fila);
        }
        QAbstractItemModel* viejo = tabla.model();
        tabla.setModel(modelo);
        delete viejo;
        pinturaTabla.esperar();
        base << ms(reloj);
        reloj.start();
        modelo->removeRows(0, Borradas);
        pinturaTabla.esperar();
        baseBorrar << ms(reloj);
    }

    std::fflush(stdout);
    std::printf("%d filas x %d columnas (mediana de %d, con el repintado):\n", Filas, columnas, Repeticiones);
    imprimir("setMaxRows + setTexto", mediana(porCelda), mediana(base));
    imprimir("llenar", mediana(masiva), mediana(base));
    imprimir("borrar 2.000 filas de una en una", mediana(deAUna), mediana(baseBorrar));
    imprimir("borrar 2.000 filas en un tramo", mediana(tramo), mediana(baseBorrar));
    std::printf("  memoria residente +%ld KB con la grilla llena (los datos de origen solos: +%ld KB; con ellos "
                "y la grilla: +%ld KB)\n",
                despues - antes, conDatos - antes, conOrigen - antes);
    std::fflush(stdout);
}

} // namespace

// Sin argumentos mide 3 y 7 columnas, cada una en un proceso propio para que la memoria de
// una no se confunda con la de la otra; con un número mide esa cantidad de columnas.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 1) {
        medir(std::clamp(argumentos.at(1).toInt(), 2, 20));
        return 0;
    }
    for (const char* columnas : {"3", "7"}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(columnas)});
        p.waitForFinished(-1);
    }
    return 0;
}
