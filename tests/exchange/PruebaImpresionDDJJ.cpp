// Impresión de los informes de la declaración como la pide la ventana de declaraciones, a PDF por
// la costura del control: la declaración con la empresa, el estudio, las sucursales con sus
// empleados y sus totales, el total a depositar y las páginas numeradas con el encabezado en
// cada una; los datos incompletos con lo que falta; y en todos los casos la tabla de trabajo sin
// filas del informe al terminar. También lo que no imprime: sin declaración, sin nómina y un
// modelo que falta (con el índice liberado).

#include "../informes/Herramientas.h"
#include "DatosInformesDDJJ.h"
#include "Entorno.h"
#include "data/Conexion.h"
#include "data/Rutinas.h"
#include "exchange/InformesDDJJ.h"
#include "platform/ControlInforme.h"
#include "platform/Formulario.h"
#include "platform/InformeVistaPrevia.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace InformesDDJJ;
namespace D = DatosInformesDDJJ;

namespace {

qint64 indiceGuardado() {
    return gConexion.valor(QStringLiteral("SELECT Indice FROM PARAMETROS")).toLongLong();
}

int filasDeTrabajo() {
    return gConexion.valor(QStringLiteral("SELECT count(*) FROM RPTEMPLEADOS")).toInt();
}

Moneda pesos(qint64 centavos) {
    return Moneda::desdeCentavos(centavos);
}

// La nómina de la declaración de prueba: 70 empleados en la sucursal 001 (más de una página),
// dos en la 002, dos sin sucursal (ID 0 y un ID que no existe) y la 003 sin empleados.
void nominaConSucursales() {
    const qint64 s1 =
        D::sucursal(QStringLiteral("001"), QStringLiteral("San Martín"), 800, QStringLiteral("2000"),
                    QStringLiteral("Rosario"), QStringLiteral("0341-4400001"));
    const qint64 s2 = D::sucursal(QStringLiteral("002"), QStringLiteral("Alberdi"), 1520,
                                  QStringLiteral("2000"), QStringLiteral("Rosario"), QString());
    D::sucursal(QStringLiteral("003"), QStringLiteral("Belgrano"), 0, QStringLiteral("2300"),
                QStringLiteral("Rafaela"), QString());
    for (int i = 0; i < 70; ++i) {
        D::Empleado e(D::cuil(100 + i), QStringLiteral("EMPLEADO %1, CENTRO").arg(i, 2, 10, QChar(u'0')));
        e.sucursal = s1;
        e.imponible = pesos(150000);
        e.acuerdo = pesos(10000);
        e.art100 = pesos(3200);
        e.art101a = pesos(1600);
        e.art101b = pesos(1600);
        D::insertar(e);
    }
    D::Empleado a(D::cuil(1), QStringLiteral("ÑANDÚ, ANA"));
    a.sucursal = s2;
    a.imponible = pesos(234567);
    a.art100 = pesos(4691);
    a.art101a = pesos(2346);
    a.art101b = pesos(2346);
    a.egreso = QDate(2008, 5, 31);
    D::Empleado b(D::cuil(2), QStringLiteral("D'ANGELO, JOSÉ"));
    b.sucursal = s2;
    b.imponible = pesos(100001);
    b.art100 = pesos(2000);
    b.art101a = pesos(1000);
    b.art101b = pesos(0);
    b.horas = 100;
    D::Empleado c(D::cuil(3), QStringLiteral("SIN SUCURSAL, UNO"));
    c.sucursal = 0;
    D::Empleado d(D::cuil(4), QStringLiteral("SUCURSAL BORRADA, DOS"));
    d.sucursal = 9999;
    for (D::Empleado* e : {&c, &d}) {
        e->imponible = pesos(80000);
        e->art100 = pesos(1600);
        e->art101a = pesos(0);
        e->art101b = pesos(0);
    }
    for (const D::Empleado& e : {a, b, c, d})
        D::insertar(e);
}

} // namespace

class PruebaImpresionDDJJ : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<CarpetaPrueba> m_carpeta;
    std::unique_ptr<MensajesDePrueba> m_mensajes;
    QTemporaryDir m_salida;

    Resultado imprimir(int informe, ControlInforme& control, const QString& mes = QStringLiteral("5"),
                       const QString& anio = QStringLiteral("2008")) {
        return ImprimirDDJJ(informe, control, D::Cuit, D::Periodo, 0, mes, anio);
    }
    QString pdf(const QString& nombre) const { return m_salida.filePath(nombre); }
    // Guarda una copia del PDF para mirarlo (VER_PDF=carpeta).
    static void guardar(const QString& archivo) {
        const QString carpeta = qEnvironmentVariable("VER_PDF");
        if (carpeta.isEmpty()) return;
        const QString destino = carpeta + u'/' + QFileInfo(archivo).fileName();
        QFile::remove(destino);
        QFile::copy(archivo, destino);
    }

private slots:
    void init() {
        m_carpeta = std::make_unique<CarpetaPrueba>();
        for (const char* modelo : {"RptDDJJ.rpt", "RptDDJJ_Incompleto.rpt"})
            QVERIFY(QFile::copy(QStringLiteral(CASTROVEL_PROGRAMA "/") + QLatin1String(modelo),
                                m_carpeta->ruta() + QLatin1String(modelo)));
        m_carpeta->abrir();
        m_mensajes = std::make_unique<MensajesDePrueba>();
        ControlInforme::limpiarCostura();
        D::insertar(D::Empresa{});
        D::declaracion();
    }
    void cleanup() {
        ControlInforme::limpiarCostura();
        m_mensajes.reset();
        m_carpeta.reset();
    }

    // La declaración entera: encabezado de la empresa y del estudio en la primera página, la
    // empresa y el período arriba de las siguientes, los títulos de las columnas y el número de
    // página en todas; cada sucursal con su domicilio, sus empleados y su total; los empleados
    // sin sucursal aparte; el total general y el total a depositar exactos.
    void declaracionAPdf() {
        nominaConSucursales();
        const qint64 antes = indiceGuardado();
        QWidget ventana;
        ControlInforme control(&ventana);
        const QString archivo = pdf(QStringLiteral("RptDDJJ.pdf"));
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(imprimir(0, control), Resultado::Impreso);
        QCOMPARE(m_mensajes->textos(), QStringList());
        guardar(archivo);

        // el control, preparado como lo pide la ventana
        QCOMPARE(ControlInforme::impresiones().size(), 1);
        const ControlInforme::Impresion& i = ControlInforme::impresiones().first();
        QCOMPARE(i.archivoInforme, m_carpeta->ruta() + QStringLiteral("RptDDJJ.rpt"));
        QCOMPARE(i.formulas.size(), 16);
        QCOMPARE(i.formulas[0], QStringLiteral("Indice = %1").arg(antes + 1));
        QCOMPARE(i.formulas[1], QStringLiteral("Empresa = 'D''Angelo & Cía. S.R.L.'"));
        QVERIFY(control.botonImprimir() && control.panelGrupos());
        QCOMPARE(control.estadoVentana(), 2);
        QCOMPARE(control.destino(), 0);
        // las filas se borraron al volver; el índice no vuelve atrás
        QCOMPARE(filasDeTrabajo(), 0);
        QCOMPARE(indiceGuardado(), antes + 1);

        const QStringList paginas = Herramientas::textoPdf(archivo);
        QVERIFY2(paginas.size() >= 3, qPrintable(QString::number(paginas.size())));
        const int n = int(paginas.size());
        for (int p = 0; p < n; ++p) {
            const QString& t = paginas[p];
            QVERIFY2(t.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(n)), qPrintable(t));
            QVERIFY(t.contains(QStringLiteral("Apellido y Nombre")));
            QVERIFY(t.contains(QStringLiteral("D'Angelo & Cía. S.R.L.")));
            QVERIFY(t.contains(QStringLiteral("30-71234567-1")));
            QVERIFY(t.contains(QStringLiteral("Mes 5 / Año 2008")));
            QCOMPARE(t.contains(QStringLiteral("ESTUDIO CONTABLE")), p == 0);
        }
        const QString& primera = paginas[0];
        for (const char* dato :
             {"DECLARACIÓN JURADA", "Av. Pellegrini 1250 3 B", "(2000) Rosario", "Supermercados",
              "0341-4401234", "personal@dangelo.com.ar", "Estudio Peña y Asociados", "Córdoba 1452",
              "(2000) Rosario", "0341-4255555", "estudio@pena.com.ar"})
            QVERIFY2(primera.contains(QString::fromUtf8(dato)), dato);

        const QString todo = paginas.join(u'\n');
        // los grupos: sin sucursal primero, luego por número, cada uno con su domicilio
        const qsizetype sin = todo.indexOf(QStringLiteral("Sin sucursal asignada"));
        const qsizetype s1 = todo.indexOf(QStringLiteral("Sucursal 001"));
        const qsizetype s2 = todo.indexOf(QStringLiteral("Sucursal 002"));
        const qsizetype s3 = todo.indexOf(QStringLiteral("Sucursal 003"));
        QVERIFY(sin >= 0 && sin < s1 && s1 < s2 && s2 < s3);
        QVERIFY(todo.contains(QStringLiteral("Domicilio: San Martín")));
        QVERIFY(todo.contains(QStringLiteral("Localidad: Rafaela")));
        QVERIFY(todo.contains(QStringLiteral("SUCURSAL BORRADA, DOS")));
        QVERIFY(todo.indexOf(QStringLiteral("SUCURSAL BORRADA, DOS")) < s1);
        QVERIFY(todo.indexOf(QStringLiteral("D'ANGELO, JOSÉ")) < todo.indexOf(QStringLiteral("ÑANDÚ, ANA")));
        QVERIFY(todo.contains(QStringLiteral("31/05/2008")));
        QVERIFY(todo.contains(QStringLiteral("Sin empleados en esta declaración.")));
        // la 001 sigue en la página 2 con los títulos repetidos
        QVERIFY(paginas[0].contains(QStringLiteral("EMPLEADO 00, CENTRO")));
        QVERIFY(paginas[1].contains(QStringLiteral("Sucursal 001 (continúa)")));
        QVERIFY(!paginas[0].contains(QStringLiteral("(continúa)")));
        QVERIFY(paginas[1].contains(QStringLiteral("EMPLEADO 69, CENTRO")) ||
                paginas[2].contains(QStringLiteral("EMPLEADO 69, CENTRO")));
        // totales por sucursal y generales
        QVERIFY(todo.contains(QStringLiteral("Total sin sucursal asignada")));
        QVERIFY(todo.contains(QStringLiteral("Total Sucursal 001")));
        QVERIFY(todo.contains(QStringLiteral("105.000,00")));
        QVERIFY(todo.contains(QStringLiteral("7.000,00")));
        QVERIFY(todo.contains(QStringLiteral("4.480,00")));
        QVERIFY(todo.contains(QStringLiteral("Total Sucursal 002")));
        QVERIFY(todo.contains(QStringLiteral("3.345,68")));
        QVERIFY(todo.contains(QStringLiteral("123,83")));
        const QString& ultima = paginas.last();
        QVERIFY(ultima.contains(QStringLiteral("TOTAL GENERAL")));
        QVERIFY(ultima.contains(QStringLiteral("109.945,68")));
        QVERIFY(ultima.contains(QStringLiteral("$ 116.945,68"))); // remuneración con los acuerdos
        QVERIFY(ultima.contains(QStringLiteral("$ 2.338,91")));
        QVERIFY(ultima.contains(QStringLiteral("$ 1.153,46")));
        QVERIFY(ultima.contains(QStringLiteral("$ 1.143,46")));
        QVERIFY(ultima.contains(QStringLiteral("TOTAL A DEPOSITAR")));
        QVERIFY(ultima.contains(QStringLiteral("$ 4.635,83")));
        QVERIFY(ultima.contains(QStringLiteral("Declaro bajo juramento")));
    }

    // Sin la costura, el informe va a la vista previa, modal sobre la ventana, maximizada, con el
    // botón de imprimir y la lista de sucursales; las filas se borran después de cerrarla.
    void declaracionAVistaPrevia() {
        nominaConSucursales();
        QWidget ventana;
        ControlInforme control(&ventana);
        int paginas = 0, filasAbierta = 0;
        QStringList grupos;
        bool sobreLaVentana = false, maximizada = false, conImprimir = false, relojAntes = false,
             relojDespues = true;
        Formulario::setManejadorModal([&](Formulario& f) {
            auto* v = qobject_cast<InformeVistaPrevia*>(&f);
            QVERIFY(v);
            sobreLaVentana = v->parentWidget() == &ventana;
            maximizada = v->isMaximized();
            conImprimir = v->findChild<QPushButton*>(QStringLiteral("cmdImprimir"))->isVisibleTo(v);
            paginas = v->findChild<QLabel*>(QStringLiteral("lblPaginas"))->text().mid(3).toInt();
            auto* lista = v->findChild<QListWidget*>(QStringLiteral("lstGrupos"));
            for (int i = 0; i < lista->count(); ++i)
                grupos << lista->item(i)->text();
            filasAbierta = filasDeTrabajo();
            // el reloj de arena se quita en cuanto corre el ciclo de eventos de la vista previa
            relojAntes = QGuiApplication::overrideCursor() != nullptr;
            QCoreApplication::processEvents();
            relojDespues = QGuiApplication::overrideCursor() != nullptr;
            v->descargar();
        });
        const Resultado r = imprimir(0, control);
        Formulario::setManejadorModal(nullptr);
        QCOMPARE(r, Resultado::Impreso);
        QVERIFY(sobreLaVentana && maximizada && conImprimir);
        QVERIFY(relojAntes && !relojDespues);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(paginas, 4);
        QCOMPARE(grupos, (QStringList{"Sin sucursal asignada", "Sucursal 001", "Sucursal 002", "Sucursal 003"}));
        QCOMPARE(filasAbierta, 74 + 3);
        QCOMPARE(filasDeTrabajo(), 0);
        QCOMPARE(m_mensajes->textos(), QStringList());
    }

    // Los datos incompletos: los empleados a los que les falta algo, por CUIL, con FALTA donde
    // corresponde y los nombres de los códigos; los completos no aparecen.
    void incompletosAPdf() {
        D::Empleado completo(D::cuil(1), QStringLiteral("COMPLETO, CARLOS"));
        D::Empleado sinSexo(D::cuil(9), QStringLiteral("SIN SEXO, SARA"));
        sinSexo.sexo = QVariant();
        sinSexo.estCivil = 2;
        D::Empleado varios(D::cuil(5), QStringLiteral("O'BRIEN, VARIOS"));
        varios.nroDoc = 0;
        varios.categoria = 99;
        varios.nacio = QVariant();
        varios.sexo = 0;
        for (const D::Empleado& e : {completo, sinSexo, varios})
            D::insertar(e);
        ControlInforme control;
        const QString archivo = pdf(QStringLiteral("RptDDJJ_Incompleto.pdf"));
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(imprimir(1, control, QStringLiteral("05")), Resultado::Impreso);
        QCOMPARE(m_mensajes->textos(), QStringList());
        guardar(archivo);
        QCOMPARE(ControlInforme::impresiones().first().formulas.size(), 5);
        QCOMPARE(filasDeTrabajo(), 0);

        const QStringList paginas = Herramientas::textoPdf(archivo);
        QCOMPARE(paginas.size(), 1);
        const QString& t = paginas[0];
        for (const char* dato : {"DATOS INCOMPLETOS DE LA NÓMINA", "D'Angelo & Cía. S.R.L.", "30-71234567-1",
                                 "Mes 05 / Año 2008", "Página 1 de 1", "Empleados con datos incompletos: 2",
                                 "O'BRIEN, VARIOS", "SIN SEXO, SARA", "Casado/a", "D.N.I.", "15/05/1980"})
            QVERIFY2(t.contains(QString::fromUtf8(dato)), dato);
        QVERIFY(!t.contains(QStringLiteral("COMPLETO, CARLOS")));
        QVERIFY(t.indexOf(QStringLiteral("O'BRIEN")) < t.indexOf(QStringLiteral("SIN SEXO")));
        // O'BRIEN: documento, categoría y nacimiento; SIN SEXO: el sexo
        QCOMPARE(t.count(QStringLiteral("FALTA")), 4 + 1); // 4 en las filas y 1 en la nota
    }

    // Ningún empleado incompleto: el modelo se imprime sin filas y lo dice.
    void incompletosSinFilas() {
        D::insertar(D::Empleado(D::cuil(1), QStringLiteral("COMPLETO, CARLOS")));
        ControlInforme control;
        const QString archivo = pdf(QStringLiteral("completos.pdf"));
        ControlInforme::proximoPdf(archivo);
        QCOMPARE(imprimir(1, control), Resultado::Impreso);
        const QString t = Herramientas::textoPdf(archivo).join(u'\n');
        QVERIFY2(
            t.contains(QStringLiteral("Todos los empleados de la declaración tienen sus datos completos.")),
            qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("COMPLETO, CARLOS")));
    }

    // Un modelo que falta: el texto del error del control en un cuadro simple sin título, y las
    // filas borradas igual.
    void modeloQueFalta() {
        D::insertar(D::Empleado(D::cuil(1), QStringLiteral("UNO")));
        QVERIFY(QFile::remove(m_carpeta->ruta() + QStringLiteral("RptDDJJ.rpt")));
        const qint64 antes = indiceGuardado();
        ControlInforme control;
        ControlInforme::setRegistro(true);
        QCOMPARE(imprimir(0, control), Resultado::FallaImpresion);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(m_mensajes->mostrados().size(), 1);
        const MensajesDePrueba::Mensaje m = m_mensajes->ultimo();
        QCOMPARE(m.texto, control.ultimoError());
        QVERIFY2(m.texto.startsWith(QStringLiteral("No se encuentra el modelo de informe")),
                 qPrintable(m.texto));
        QCOMPARE(int(m.estilo), int(EstiloMsg::Normal));
        QCOMPARE(m.titulo, QString());
        QCOMPARE(indiceGuardado(), antes + 1);
        QCOMPARE(filasDeTrabajo(), 0);
    }

    // Sin declaración elegida no pasa nada; sin nómina, el aviso y ningún índice ni impresión.
    void nadaQueImprimir() {
        ControlInforme control;
        ControlInforme::setRegistro(true);
        const qint64 antes = indiceGuardado();
        for (int informe : {0, 1}) {
            QCOMPARE(imprimir(informe, control, QStringLiteral("5"), QString()), Resultado::Nada);
            QCOMPARE(m_mensajes->textos(), QStringList());
            QCOMPARE(imprimir(informe, control), Resultado::SinNomina);
            QCOMPARE(m_mensajes->textos(),
                     QStringList{QStringLiteral("Debe ingresar primero la Nómina de Empleados.")});
            QCOMPARE(int(m_mensajes->ultimo().estilo), int(EstiloMsg::Exclamacion));
            m_mensajes->limpiar();
        }
        QCOMPARE(imprimir(2, control), Resultado::Nada);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(ControlInforme::impresiones().size(), 0);
        QCOMPARE(indiceGuardado(), antes);
        QCOMPARE(filasDeTrabajo(), 0);
    }
};

QTEST_MAIN(PruebaImpresionDDJJ)
#include "PruebaImpresionDDJJ.moc"
