// Vista previa de un informe: modal sobre la ventana que imprimió, en castellano, con páginas,
// zoom, panel de grupos, guardado como PDF por el diálogo de archivo e impresión por el diálogo
// de impresión; la página de la vista es la misma que la del PDF a igual resolución.

#include "Herramientas.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "platform/ControlInforme.h"
#include "platform/Dialogos.h"
#include "platform/InformeHoja.h"
#include "platform/InformeVistaPrevia.h"
#include "ui/Arnes.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace Herramientas;

namespace {

// La ventana que imprime: un botón y su control de informes.
class Impresora : public Formulario {
public:
    ControlInforme CrystalReport1{this};
    int resultado = -1;
    Impresora() {
        setCaption(QStringLiteral("T.A.V.R.O. Corvela - Prueba de Informes"));
        auto* l = new QVBoxLayout(this);
        auto* b = new QPushButton(QStringLiteral("Imprimir"), this);
        b->setObjectName(QStringLiteral("cmdImprimir"));
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this] { resultado = CrystalReport1.imprimir(); });
    }
};

void preparar(ControlInforme& c, const QString& carpeta) {
    prepararMuestra(c, carpeta,
                    {QStringLiteral("Indice = 5"), QStringLiteral("Empresa = 'La Esquina S.R.L.'"),
                     QStringLiteral("CUIT = '30-12345678-1'")});
}

// Filas del índice 5 en tres sucursales: 60 en la 001 (dos páginas), 2 en la 002 y 1 en la 010.
QStringList filas() {
    QStringList s;
    const QString insertar = QStringLiteral(
        "INSERT INTO RPTEMPLEADOS (Indice, Tipo, Sucursal, AyN, Cuil, Ingreso, QHoras, Imponible, Art100) "
        "VALUES (5, 0, '%1', 'EMPLEADO %2', '20-%3-3', '2008-03-01', 8, 10000000, 200000)");
    for (int i = 0; i < 63; ++i)
        s << insertar.arg(i < 60 ? "001" : (i < 62 ? "002" : "010"))
                 .arg(i, 2, 10, QChar(u'0'))
                 .arg(10000000 + i);
    return s;
}

// Tinta por fila (vertical) o por columna de la imagen: la suma de lo oscuro de cada una.
QVector<double> perfil(const QImage& img, bool porFila, int w, int h) {
    QVector<double> r(porFila ? h : w, 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r[porFila ? y : x] += 255 - qGray(img.pixel(x, y));
    return r;
}

// Diferencia relativa entre los perfiles de tinta de las dos imágenes con la segunda corrida
// `corrimiento` píxeles: 0 es igual; el suavizado distinto de las letras da poco.
double diferencia(const QImage& a, const QImage& b, bool porFila, int corrimiento) {
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    const QVector<double> pa = perfil(a, porFila, w, h), pb = perfil(b, porFila, w, h);
    // las letras de uno pueden salir apenas más oscuras que las del otro: se iguala la tinta total
    double ta = 0, tb = 0;
    for (int i = 4; i + 4 < pa.size(); ++i) {
        ta += pa[i];
        tb += pb[i + corrimiento];
    }
    double dif = 0;
    for (int i = 4; i + 4 < pa.size(); ++i)
        dif += std::abs(pa[i] - pb[i + corrimiento] * ta / tb);
    return dif / ta;
}

} // namespace

class PruebaVistaPrevia : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_salida;

private slots:
    void recorrerGuardarEImprimir() {
        Arnes a;
        const QString dir = a.carpeta().ruta();
        QVERIFY(QFile::copy(QStringLiteral(CASTROVEL_PROGRAMA "/RptMuestra.rpt"),
                            dir + QStringLiteral("RptMuestra.rpt")));
        a.carpeta().preparar(filas());
        Impresora ventana;
        preparar(ventana.CrystalReport1, dir);
        a.abrir(ventana);

        const QString guardado = m_salida.filePath(QStringLiteral("guardado.pdf"));
        const QString impreso = m_salida.filePath(QStringLiteral("impreso.pdf"));
        const QString captura = qEnvironmentVariable("CASTROVEL_CAPTURA");
        bool visto = false;
        a.alAbrirModal([&](Formulario& f) {
            visto = true;
            auto* v = qobject_cast<InformeVistaPrevia*>(&f);
            QVERIFY(v);
            QCOMPARE(v->parentWidget(), &ventana);
            QCOMPARE(v->caption(), QStringLiteral("T.A.V.R.O. Corvela - Vista Previa del Informe"));
            QVERIFY(v->windowState() & Qt::WindowMaximized);
            // los datos ya se copiaron y el archivo está cerrado: el programa puede borrar las filas
            QCOMPARE(gConexion.ejecutar(QStringLiteral("DELETE FROM RPTEMPLEADOS WHERE Indice = 5")), 63);

            auto* lblPaginas = Arnes::buscar<QLabel>(v, "lblPaginas");
            auto* txtPagina = Arnes::buscar<QSpinBox>(v, "txtPagina");
            auto* cmdSiguiente = Arnes::buscar<QPushButton>(v, "cmdSiguiente");
            auto* cmdAnterior = Arnes::buscar<QPushButton>(v, "cmdAnterior");
            auto* lstGrupos = Arnes::buscar<QListWidget>(v, "lstGrupos");
            QCOMPARE(lblPaginas->text(), QStringLiteral("de 4"));
            QCOMPARE(v->paginaActual(), 0);
            QVERIFY(!cmdAnterior->isEnabled());
            if (!captura.isEmpty()) {
                Arnes::procesar();
                v->grab().save(captura);
                v->setZoom(0);
                Arnes::procesar();
                v->grab().save(captura + QStringLiteral(".entera.png"));
                v->setZoom(1);
            }
            a.clic(cmdSiguiente);
            QCOMPARE(v->paginaActual(), 1);
            QCOMPARE(txtPagina->value(), 2);
            a.tecla(Qt::Key_PageDown);
            QCOMPARE(v->paginaActual(), 2);
            a.tecla(Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(v->paginaActual(), 3);
            QVERIFY(!cmdSiguiente->isEnabled());
            a.tecla(Qt::Key_PageDown);
            QCOMPARE(v->paginaActual(), 3);
            a.tecla(Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(v->paginaActual(), 0);
            txtPagina->setValue(3);
            QCOMPARE(v->paginaActual(), 2);

            // panel de grupos: cada sucursal con su primera página
            QVERIFY(lstGrupos->isVisible());
            QCOMPARE(lstGrupos->count(), 3);
            QCOMPARE(lstGrupos->item(0)->text(), QStringLiteral("001"));
            QCOMPARE(lstGrupos->currentRow(), 1);
            a.clic(lstGrupos->viewport());
            emit lstGrupos->itemClicked(lstGrupos->item(2));
            QCOMPARE(v->paginaActual(), 3);

            // zoom: 100 % es el tamaño real en la pantalla; Ctrl++ pasa a 125 %
            auto* cmbZoom = Arnes::buscar<QComboBox>(v, "cmbZoom");
            QCOMPARE(cmbZoom->currentText(), QStringLiteral("Ancho de página"));
            v->setZoom(4);
            QCOMPARE(cmbZoom->currentText(), QStringLiteral("100 %"));
            QCOMPARE(v->hoja()->resolucion(), double(v->logicalDpiX()));
            a.tecla(Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(cmbZoom->currentText(), QStringLiteral("125 %"));
            QCOMPARE(v->hoja()->width() > v->hoja()->height() / 2, true);

            // guardar como PDF por el diálogo de archivo; cancelar no guarda nada
            a.proximoArchivo(QString());
            a.clic(Arnes::buscar<QPushButton>(v, "cmdGuardarPdf"));
            QVERIFY(Arnes::buscar<QLabel>(v, "lblEstado")->text().isEmpty());
            a.proximoArchivo(guardado);
            a.clic(Arnes::buscar<QPushButton>(v, "cmdGuardarPdf"));
            QCOMPARE(Dialogos::pedidos().last().filtro, QStringLiteral("Documentos PDF (*.pdf)"));
            QVERIFY(Dialogos::pedidos().last().nombreInicial.endsWith(QStringLiteral("RptMuestra.pdf")));
            QVERIFY(Arnes::buscar<QLabel>(v, "lblEstado")->text().startsWith(QStringLiteral("Guardado en ")));

            // imprimir por el diálogo de impresión (aquí la impresora escribe un PDF)
            Dialogos::impresora().setOutputFormat(QPrinter::PdfFormat);
            Dialogos::impresora().setOutputFileName(impreso);
            a.proximaImpresora(false);
            a.clic(Arnes::buscar<QPushButton>(v, "cmdImprimir"));
            QVERIFY(!QFile::exists(impreso));
            a.proximaImpresora(true);
            a.clic(Arnes::buscar<QPushButton>(v, "cmdImprimir"));
            QVERIFY(QFile::exists(impreso));

            // la hoja de la vista es la página del PDF: a 80 ppp se ven iguales, y la prueba
            // notaría un corrimiento de un milímetro
            v->hoja()->setPagina(0);
            v->hoja()->setResolucion(80);
            const QImage vista = v->hoja()->imagenPagina();
            const QImage papel = paginaPdf(guardado, 1, 80);
            QVERIFY(!papel.isNull());
            QVERIFY(std::abs(vista.width() - papel.width()) <= 1 &&
                    std::abs(vista.height() - papel.height()) <= 1);
            if (!captura.isEmpty()) {
                vista.save(captura + QStringLiteral(".vista.png"));
                papel.save(captura + QStringLiteral(".papel.png"));
            }
            for (bool porFila : {true, false}) {
                double d[7];
                for (int c = -3; c <= 3; ++c)
                    d[c + 3] = diferencia(vista, papel, porFila, c);
                const QString detalle = QStringLiteral("%1: %2 %3 %4 [%5] %6 %7 %8")
                                            .arg(porFila ? "filas" : "columnas")
                                            .arg(d[0])
                                            .arg(d[1])
                                            .arg(d[2])
                                            .arg(d[3])
                                            .arg(d[4])
                                            .arg(d[5])
                                            .arg(d[6]);
                QVERIFY2(*std::min_element(d, d + 7) == d[3], qPrintable(detalle));
                // corrimiento fino por la parábola de los tres del medio: menos de medio píxel (0,16 mm)
                const double fino = (d[2] - d[4]) / (2 * (d[2] - 2 * d[3] + d[4]));
                QVERIFY2(std::abs(fino) < 0.5, qPrintable(detalle + QStringLiteral(" -> %1 px").arg(fino)));
            }

            a.tecla(Qt::Key_Escape);
            QVERIFY(!v->isVisible());
        });
        a.clic(Arnes::buscar<QPushButton>(&ventana, "cmdImprimir"));
        QVERIFY(visto);
        QCOMPARE(ventana.resultado, 0);
        QCOMPARE(a.modalesPendientes(), 0);

        QCOMPARE(textoPdf(guardado).size(), 4);
        const QStringList impresas = textoPdf(impreso);
        QCOMPARE(impresas.size(), 4);
        QVERIFY(impresas[3].contains(QStringLiteral("Página 4 de 4")));
        QCOMPARE(leerBarras(paginaPdf(impreso, 4, 300)), QStringList{Numero});
        Dialogos::impresora().setOutputFileName(QString());
    }

    // Sin el ajuste, la vista no ofrece imprimir ni el panel de grupos, y no se maximiza.
    void ajustesIniciales() {
        Arnes a;
        const QString dir = a.carpeta().ruta();
        QVERIFY(QFile::copy(QStringLiteral(CASTROVEL_PROGRAMA "/RptMuestra.rpt"),
                            dir + QStringLiteral("RptMuestra.rpt")));
        Impresora ventana;
        preparar(ventana.CrystalReport1, dir);
        ventana.CrystalReport1.Reiniciar();
        QVERIFY(!ventana.CrystalReport1.botonImprimir());
        ventana.CrystalReport1.setArchivoInforme(dir + QStringLiteral("RptMuestra.rpt"));
        ventana.CrystalReport1.setArchivoDatos(0, dir + QStringLiteral("DBTavro.mdb"));
        a.abrir(ventana);
        a.alAbrirModal([&](Formulario& f) {
            auto* v = qobject_cast<InformeVistaPrevia*>(&f);
            QVERIFY(v);
            QVERIFY(!Arnes::buscar<QPushButton>(v, "cmdImprimir")->isVisible());
            QVERIFY(!Arnes::buscar<QListWidget>(v, "lstGrupos")->isVisible());
            QVERIFY(!(v->windowState() & Qt::WindowMaximized));
            a.tecla(Qt::Key_P, Qt::ControlModifier); // sin botón tampoco imprime con el atajo
            QCOMPARE(Dialogos::pedidos().size(), 0);
            a.clic(Arnes::buscar<QPushButton>(v, "cmdCerrar"));
            QVERIFY(!v->isVisible());
        });
        a.clic(Arnes::buscar<QPushButton>(&ventana, "cmdImprimir"));
        QCOMPARE(ventana.resultado, 0);
    }

    // Un error no abre la vista previa.
    void errorSinVista() {
        Arnes a;
        Impresora ventana;
        ventana.CrystalReport1.Reiniciar();
        ventana.CrystalReport1.setArchivoInforme(a.carpeta().ruta() + QStringLiteral("RptBoleta0.rpt"));
        a.abrir(ventana);
        a.clic(Arnes::buscar<QPushButton>(&ventana, "cmdImprimir"));
        QCOMPARE(ventana.resultado, int(ErrorInforme::PlantillaNoEncontrada));
        QCOMPARE(ventana.CrystalReport1.ultimoError(),
                 QStringLiteral("No se encuentra el modelo de informe '%1RptBoleta0.rpt'.")
                     .arg(a.carpeta().ruta()));
    }
};

QTEST_MAIN(PruebaVistaPrevia)
#include "PruebaVistaPrevia.moc"
