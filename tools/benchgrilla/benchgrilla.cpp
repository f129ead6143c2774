// Medición de la grilla: recarga de 20.000 filas como la hace el buscador de empleados, por
// filas y celdas (setMaxRows + setTexto) y con la carga masiva (llenar). Imprime la mediana
// en milisegundos y cuánto crece la memoria residente del proceso. Corre sin pantalla.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cstdio>

#include "platform/Grilla.h"

namespace {

constexpr int Filas = 20000;
constexpr int Repeticiones = 7;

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
    QCoreApplication::processEvents();
    const long antes = memoriaResidenteKb();   // ventana ya dibujada, todavía sin filas
    QVector<QStringList> filas = datos(columnas);
    const long conDatos = memoriaResidenteKb();

    QVector<double> porCelda, masiva;
    QElapsedTimer reloj;
    for (int i = 0; i < Repeticiones; ++i) {
        reloj.start();
        g.setMaxRows(0);
        g.setMaxRows(Filas);
        for (int f = 0; f < Filas; ++f) {
            const QStringList& fila = filas[f];
            for (int c = 0; c < columnas; ++c) g.setTexto(c + 1, f + 1, fila[c]);
        }
        QCoreApplication::processEvents();   // incluye el repintado
        porCelda << reloj.nsecsElapsed() / 1e6;

        reloj.start();
        g.llenar(filas);
        QCoreApplication::processEvents();
        masiva << reloj.nsecsElapsed() / 1e6;
    }
    // la grilla queda dueña de sus textos: se sueltan los de origen antes de medir
    const long conOrigen = memoriaResidenteKb();
    filas.clear();
    filas.squeeze();
    const long despues = memoriaResidenteKb();
    std::fflush(stdout);
    std::printf("%d filas x %d columnas: setMaxRows+setTexto %.1f ms, llenar %.1f ms "
                "(mediana de %d); memoria residente +%ld KB con la grilla llena "
                "(los datos de origen solos: +%ld KB; con ellos y la grilla: +%ld KB)\n",
                Filas, columnas, mediana(porCelda), mediana(masiva), Repeticiones,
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
