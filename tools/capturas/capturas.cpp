// Capturas de las ventanas del programa para mirarlas: la ventana principal del tamaño que tiene
// maximizada en una pantalla de 1366x768 (con barra de título y panel del escritorio) y con su
// tamaño de omisión, cada ventana hija en sus modos y cada ventana modal. Guarda un PNG por
// captura en la carpeta dada y, por cada ventana, si entra entera en el área de trabajo.
// Se corre con pantalla: xvfb-run -s '-screen 0 1366x768x24' build/tools/capturas/capturas /tmp/capturas

#include "Datos.h"
#include "Entorno.h"
#include "app/MDIMenuPpal.h"
#include "common/MsgBox.h"
#include "data/Rutinas.h"
#include "declarations/BuscarDDJJ.h"
#include "declarations/DDJJ_Sueldos.h"
#include "employers/BuscarSucursal.h"
#include "exchange/Importar.h"
#include "platform/Grilla.h"
#include "platform/Formulario.h"
#include "platform/Grilla.h"
#include "platform/MensajesQt.h"
#include "slips/Boletas.h"
#include "roll/BuscarEmpleado.h"
#include "roll/Empleados.h"
#include "roll/RegistroEmpleados.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Both globals are set by main before the first capture. gArea is what guardar compares modal
// windows with, and it stays at 1366x708 even when the main window shrinks for the second pass.
QString gCarpeta;
QSize gArea;

// Keeps the event loop turning for about ms milliseconds instead of sleeping, so pending layouts,
// paints and queued events are delivered before a capture or a lookup. It also works from inside a
// modal handler.
void esperar(int ms = 150) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    while (t.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Una ventana modal o la principal; las modales tienen que entrar en el área de la principal.
void guardar(QWidget* w, const QString& nombre) {
    esperar();
    const QString ruta = gCarpeta + u'/' + nombre + QStringLiteral(".png");
    // window() climbs to the top-level window, so passing an embedded child captures the main
    // window. grab() leaves out the system frame while frameGeometry includes it, so the printed
    // size can exceed that of the PNG.
    w->window()->grab().save(ruta);
    const QSize tam = w->window()->frameGeometry().size();
    // The main window is what the others are measured against, so its size is printed with no
    // verdict.
    if (qobject_cast<MDIMenuPpal*>(w->window())) {
        std::printf("%-28s %4dx%-4d\n", qPrintable(nombre), tam.width(), tam.height());
        return;
    }
    const bool entra = tam.width() <= gArea.width() && tam.height() <= gArea.height();
    std::printf("%-28s %4dx%-4d %s\n", qPrintable(nombre), tam.width(), tam.height(),
                w->window()->isMaximized() ? "maximizada" : entra ? "entra" : "NO ENTRA");
}

// Captures the whole main window, so the child is seen in its place, and compares the child with
// the visible MDI area of that moment, which does shrink in the 1024 pass.
void guardarHija(MDIMenuPpal& w, Formulario* f, const QString& nombre) {
    esperar();
    w.grab().save(gCarpeta + u'/' + nombre + QStringLiteral(".png"));
    // Without a subwindow the form's own frame is measured; with one, the subwindow's, since that
    // is what has to fit.
    const QSize tam = f->subventana() ? f->subventana()->frameGeometry().size() : f->frameGeometry().size();
    const QSize area = w.areaMdi()->viewport()->size();
    std::printf("%-28s %4dx%-4d en %dx%d: %s\n", qPrintable(nombre), tam.width(), tam.height(), area.width(),
                area.height(),
                tam.width() <= area.width() && tam.height() <= area.height() ? "entra" : "NO ENTRA");
}

// Looks the widget up by objectName at any depth and returns null if the name or the type does not
// match. Callers use the result at once, so renaming a control in a window means changing it here
// too. With no type given it looks for a button.
template <class T = QPushButton> T* control(QWidget* w, const char* nombre) {
    return w->findChild<T*>(QString::fromLatin1(nombre));
}

void empresaDeMuestra() {
    EmpresaDePrueba e;
    e.empresa.fantasia = QStringLiteral("La Ñata");
    e.empresa.estudio = QStringLiteral("Estudio Núñez");
    // Six branches with street numbers 100 to 600, so the branch lists have several rows to show.
    for (int i = 1; i <= 6; ++i)
        e.conSucursal(QString::number(i), QStringLiteral("Mitre"), QString::number(100 * i),
                      QStringLiteral("Rosario"), QStringLiteral("2000"), QStringLiteral("341-555"));
    // The calls chain on the same builder and nothing is stored until grabar at the end.
    e.conResponsable(QStringLiteral("Pérez, José"), QStringLiteral("D.N.I."), QStringLiteral("20111222"),
                     QStringLiteral("Mitre 5"), QStringLiteral("Rosario"))
        .grabar();
}

// Una declaración con tres empleados, el primero con su familia y su sucursal.
void nominaDeMuestra() {
    // The key must match the globals that capturarNomina sets, or the roll window would open on
    // another declaration.
    const RegistroEmpleados::Declaracion d{QStringLiteral("30-71234567-1"), QDate(2008, 7, 1), 0};
    DeclaracionDePrueba{d.cuit, d.periodo, d.secuencia}.grabar();
    const QStringList nombres{QStringLiteral("Núñez, María Inés"), QStringLiteral("Peña, José Ángel"),
                              QStringLiteral("O'Brien, Begoña")};
    const QStringList cuiles{QStringLiteral("20-12345678-6"), QStringLiteral("27-11111111-7"),
                             QStringLiteral("20-22222222-3")};
    for (int i = 0; i < 3; ++i) {
        RegistroEmpleados::Empleado e;
        e.cuil = cuiles[i];
        e.ayn = nombres[i];
        e.tipoDoc = 1;
        // Takes the eight digits between the hyphens: "20-12345678-6" gives "12345678".
        e.nroDoc = cuiles[i].mid(3, 8);
        e.sexo = i % 2;
        e.calle = QStringLiteral("Av. Pellegrini");
        e.numero = QString::number(1250 + i);
        e.piso = QStringLiteral("3");
        e.depto = QStringLiteral("B");
        e.codPos = QStringLiteral("2000");
        e.localidad = QStringLiteral("Rosario");
        e.provincia = 13;
        e.telefono = QStringLiteral("341-4401234");
        e.nacio = QDate(1975 + i, 4, 12);
        e.estCivil = 2;
        e.afiliado = i != 1;
        // desdeTexto reads a decimal comma and its result is dereferenced without a check, so
        // these literals must be valid amounts.
        e.imponible = *Moneda::desdeTexto(QStringLiteral("185432,50"));
        e.acuerdo = *Moneda::desdeTexto(QStringLiteral("12000"));
        e.categoria = 4;
        e.ingreso = QDate(2001, 3, 1);
        e.sucursal = 1;
        e.qhoras = QStringLiteral("200");
        // 2 % of 185.432,50 + 12.000,00 = 197.432,50 is 3.948,65. The 1 % below is 1.974,325,
        // written as 1.974,33, and applies to members; the second employee is not one and gets
        // zero.
        e.art100 = *Moneda::desdeTexto(QStringLiteral("3948,65"));
        e.art101A = e.afiliado ? *Moneda::desdeTexto(QStringLiteral("1974,33")) : Moneda();
        e.art101B = e.art101A;
        // Stays empty for the second and third employees, so the family tab has data for the first
        // one.
        QVector<RegistroEmpleados::Familiar> familia;
        if (i == 0)
            familia = {{QStringLiteral("Cónyuge"), QStringLiteral("D.N.I."), QStringLiteral("14222333"),
                        QStringLiteral("Gómez, Raúl"), QStringLiteral("Masc."), QDate(1970, 8, 3)},
                       {QStringLiteral("Hijo/a"), QStringLiteral("D.N.I."), QStringLiteral("45111222"),
                        QStringLiteral("Gómez Núñez, Lucía"), QStringLiteral("Fem."), QDate(2004, 1, 20)},
                       {QStringLiteral("Madre"), QStringLiteral("L.C."), QStringLiteral("2345678"),
                        QStringLiteral("Ibáñez, Úrsula"), QStringLiteral("Fem."), QDate(1925, 11, 2)}};
        RegistroEmpleados::Grabar(d, e, true, familia);
    }
}

// La nómina en consulta (sus tres pestañas), en modificación y en alta, y su buscador.
void capturarNomina() {
    // The roll windows take no arguments when built: the company, the period and the sequence go
    // in these globals, so they are set before the windows are created.
    gCuit = QStringLiteral("30-71234567-1");
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    gPeriodo = QDate(2008, 7, 1);
    gSecuencia = 0;
    // A modal opened from within the roll window would reach this same handler, so any form with
    // another name is captured and unloaded. For the roll itself, the three tabs are taken as
    // opened and again after cmdEmpleado_1 switches to modification.
    Formulario::setManejadorModal([](Formulario& f) {
        if (f.objectName() != u"Empleados") {
            guardar(&f, f.objectName());
            f.descargar();
            return;
        }
        auto* tabs = control<QTabWidget>(&f, "SSTab1");
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            guardar(&f, QStringLiteral("Empleados_consulta_%1").arg(i));
        }
        control(&f, "cmdEmpleado_1")->click();
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            guardar(&f, QStringLiteral("Empleados_modificacion_%1").arg(i));
        }
        f.descargar();
    });
    {
        // The inner block destroys this window before the next one is built, so the new-employee
        // capture starts from a fresh form.
        Empleados nomina;
        nomina.mostrarModal();
    }
    Formulario::setManejadorModal([](Formulario& f) {
        control(&f, "cmdEmpleado_0")->click();
        guardar(&f, QStringLiteral("Empleados_alta"));
        f.descargar();
    });
    {
        Empleados nomina;
        nomina.mostrarModal();
    }
    Formulario::setManejadorModal([](Formulario& f) {
        guardar(&f, f.objectName());
        f.descargar();
    });
    BuscarEmpleado buscador;
    buscador.mostrarModal();
    // An empty handler ends the interception, so that later modals are not handled by this lambda.
    Formulario::setManejadorModal({});
}

// Declaraciones de la empresa de muestra con su nómina, para la copia, los sueldos y la depuración.
void declaracionesDeMuestra() {
    const QString apellidos[] = {"Núñez", "Peña", "Ibáñez", "Zárate", "Acuña", "Gómez", "López", "Suárez"};
    // Gives seven declarations: one a month from January to June, plus a second sequence for May.
    // June is left without employees and the other six have 24 each.
    for (int mes = 1; mes <= 6; ++mes)
        for (int secuencia = 0; secuencia < (mes == 5 ? 2 : 1); ++secuencia) {
            DeclaracionDePrueba d;
            d.periodo = QDate(2008, mes, 1);
            d.secuencia = secuencia;
            d.grabar();
            for (int i = 0; i < (mes == 6 ? 0 : 24); ++i) {
                EmpleadoDePrueba e;
                e.declaracion = d;
                // The step of 7919 spreads the numbers while keeping them distinct within a
                // declaration: i = 0 gives 20-20000000-0 and i = 1 gives 20-20007919-1.
                e.cuil = QStringLiteral("20-%1-%2").arg(20000000 + i * 7919).arg(i % 10);
                e.ayn = apellidos[i % 8] + QStringLiteral(" de la Fuente, María José ") + QString::number(i);
                e.grabar();
            }
        }
    // There is no WHERE, so it changes all employees stored so far; it has to run before
    // declaracionDelResumen and nominaDeMuestra add rows with amounts of their own. Raw 12345678
    // plus 1500000 is 1.384,57, the base of the contributions in boletasDeMuestra.
    gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Imponible = 12345678, Acuerdo = 1500000, "
                                      "Categoria = 1 + (rowid % 15)"));
}

// La copia, los sueldos y la depuración.
void declaraciones(MDIMenuPpal& w) {
    Formulario::setManejadorModal([](Formulario& f) {
        guardar(&f, f.objectName());
        f.descargar();
    });
    gCuit = QStringLiteral("30-71234567-1");
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    // May is the month that declaracionesDeMuestra stores twice. The search window opens from
    // sequence 1, and the salaries and import windows from sequence 0.
    gPeriodo = QDate(2008, 5, 1);
    gSecuencia = 1;
    BuscarDDJJ buscador;
    buscador.mostrarModal();
    gSecuencia = 0;
    DDJJ_Sueldos sueldos;
    sueldos.mostrarModal();
    Importar importar;
    importar.mostrarModal();
    // The purge window is opened from the menu as a child, not as a modal, so the handler is no
    // longer needed and the window is found by name after waiting.
    Formulario::setManejadorModal({});
    w.mnuTool[3]->trigger();
    esperar();
    Formulario* depurar = w.ventanaAbierta(QStringLiteral("Depurar"));
    control<Grilla>(depurar, "vsDDJJ")->clicCelda(1, 3);
    guardar(depurar, QStringLiteral("Depurar"));
    depurar->descargar();
}

// Más declaraciones, hasta 2009/02, y una rectificativa de 2008/12 con su nómina: afiliados y no
// afiliados, datos faltantes y una jornada reducida, así el resumen se ve con sus dos avisos.
void declaracionDelResumen() {
    // Counts months from January 2008, so 7 is July 2008, 12 is December and 14 is February 2009.
    for (int mes = 7; mes <= 14; ++mes)
        DeclaracionDePrueba{QStringLiteral("30-71234567-1"), QDate(2008, 1, 1).addMonths(mes - 1), 0}.grabar();
    const DeclaracionDePrueba d{QStringLiteral("30-71234567-1"), QDate(2008, 12, 1), 1};
    d.grabar();
    for (int i = 0; i < 12; ++i) {
        EmpleadoDePrueba e{d, QStringLiteral("20-%1-1").arg(20000000 + i)};
        e.imponible = Moneda::desdeCentavos(123456789 + 1000 * i);
        e.acuerdo = Moneda::desdePesos(200);
        // For i = 0 the base is 1.234.567,89 + 200,00 = 1.234.767,89, and ART100 takes 2 % of it.
        // Members are those with i not divisible by 3, eight of the twelve, and they alone get the
        // two 1 % amounts.
        e.afiliado = i % 3 != 0;
        e.art100 = (e.imponible + e.acuerdo).porFraccion(2, 100);
        if (*e.afiliado) e.art101a = e.art101b = (e.imponible + e.acuerdo).porFraccion(1, 100);
        // Employees 0, 4 and 8 are left with missing data. The shorter hours of employee 5 are set
        // after this call, so they stand whatever it fills in, and grabar comes last to store it
        // all.
        if (i % 4 != 0) e.conDatosCompletos();
        if (i == 5) e.qhoras = 150;
        if (i % 5 == 0) e.conFamiliar(1, QStringLiteral("Hijo"));
        e.grabar();
    }
}

// Aportes en la declaración original de mayo de 2008 (2 % y 1 % de 1.384,57; dos de cada tres
// empleados afiliados) y dos cuotas de actas pagadas, para las boletas.
void boletasDeMuestra() {
    const DeclaracionDePrueba d;
    // The same rowid % 3 test decides membership and both ART101 amounts, so they cannot disagree.
    // In raw units 276900 is 27,69 and 138500 is 13,85, the rounded 2 % and 1 %.
    gConexion.ejecutar(QStringLiteral("UPDATE DDJJ_EMPLEADOS SET Afiliado = (rowid % 3 <> 0), ART100 = 276900, "
                                      "ART101A = CASE WHEN rowid % 3 <> 0 THEN 138500 ELSE 0 END, "
                                      "ART101B = CASE WHEN rowid % 3 <> 0 THEN 138500 ELSE 0 END "
                                      "WHERE Cuit = ? AND Periodo = ? AND Secuencia = 0"),
                       {d.cuit, d.periodo});
    // The instalment number also sets the month: 1 is paid on 2010-03-10 and 2 on 2010-04-10. Both
    // share the record number 1234.
    for (int cuota = 1; cuota <= 2; ++cuota)
        gConexion.ejecutar(QStringLiteral("INSERT INTO PAGOS (Cuit, Tipo, Fecha, Dias, Interes, Importe, NroActa, "
                                          "Cuota, Cuenta) VALUES (?, 2, ?, 10, 250000, 5250000, 1234, ?, 1)"),
                           {d.cuit, QStringLiteral("2010-0%1-10").arg(cuota + 2), cuota});
}

// Las preguntas de las capturas se responden "Sí"; los avisos van a la salida.
class Respuestas : public ManejadorMensajes {
public:
    // Answers at once without opening a window, so a click that asks something does not stop the
    // run. Messages go to the error output, apart from the size table.
    Respuesta mostrar(const QString& texto, EstiloMsg estilo, const QString&) override {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        return estilo == EstiloMsg::Pregunta ? Respuesta::Si : Respuesta::Aceptar;
    }
};

// La ventana de boletas de cada tipo, como la abren la declaración y el menú, y la vista previa.
void boletas(MDIMenuPpal& w, const QString& sufijo) {
    Respuestas respuestas;
    // The handler is a local object, so the previous one is kept and put back before returning;
    // otherwise the program would hold a pointer to a destroyed object.
    ManejadorMensajes* anterior = InstalarManejadorMensajes(&respuestas);
    // The type, company and period are passed through globals, so they are set before Entregar is
    // called.
    gTipoBoleta = 0;
    gCuit = DeclaracionDePrueba().cuit;
    gPeriodo = DeclaracionDePrueba().periodo;
    gSecuencia = 0;
    Boletas* b = Boletas::Entregar();
    esperar();
    guardarHija(w, b, QStringLiteral("boletas_aportes") + sufijo);
    gTipoBoleta = 1;
    // The result is dropped and b is used from here on, which relies on Entregar handing back the
    // window already open, now switched to the new type.
    Boletas::Entregar();
    esperar();
    // Focus changes take effect in the active window, and the interest is formatted when its field
    // loses focus, so the main window is activated before the fields are filled in.
    w.activateWindow();
    esperar();
    control<QLineEdit>(b, "txtDias_1")->setText(QStringLiteral("15"));
    control<QLineEdit>(b, "txtInteres_1")->setFocus();
    esperar();
    control<QLineEdit>(b, "txtInteres_1")->setText(QStringLiteral("150"));
    control<QWidget>(b, "MaskFecha")->setFocus(); // el control del interés le da formato
    guardarHija(w, b, QStringLiteral("boletas_intereses") + sufijo);
    // The menu leads to the third type, and b is again taken to be that same window.
    w.mnuProceso[2]->trigger();
    esperar();
    control<QComboBox>(b, "cmbConcepto")->setCurrentIndex(1);
    control<Grilla>(b, "vsActas")->clicCelda(1, 1);
    guardarHija(w, b, QStringLiteral("boletas_actas") + sufijo);
    Formulario::setManejadorModal([](Formulario& f) {
        // The name carries no pass suffix, so the second pass writes over the first one's picture.
        // A trailing underscore shows that the preview was not maximized.
        guardar(&f, QStringLiteral("boletas_vista_previa") + (f.isMaximized() ? QString() : QStringLiteral("_")));
        f.descargar();
    });
    control(b, "cmdBoletas")->click(); // "Sí" a la pregunta
    Formulario::setManejadorModal({});
    b->descargar();
    InstalarManejadorMensajes(anterior);
}

// Runs once per main window size, with sufijo keeping the names of the child captures apart. Each
// child is opened from its menu, given time to appear, found by name, captured in its modes and
// unloaded before the next one.
void recorrer(MDIMenuPpal& w, const QString& sufijo) {
    guardar(&w, QStringLiteral("principal") + sufijo);
    w.mnuArchivo[0]->trigger();
    esperar();
    Formulario* empresas = w.ventanaAbierta(QStringLiteral("Empresas"));
    guardarHija(w, empresas, QStringLiteral("empresas_consulta") + sufijo);
    control(empresas, "CmdABM_1")->click();
    guardarHija(w, empresas, QStringLiteral("empresas_modificacion") + sufijo);
    // las modales se capturan al abrirse
    Formulario::setManejadorModal([](Formulario& f) {
        guardar(&f, f.objectName());
        f.descargar();
    });
    // The previous click left the form in modification, and from there this button opens a modal,
    // which the handler just installed captures and unloads.
    control(empresas, "cmdRubro")->click();
    empresas->descargar();
    // The form is opened again because the previous one was left in modification; this way the
    // new-company capture starts from consultation.
    w.mnuArchivo[0]->trigger();
    esperar();
    empresas = w.ventanaAbierta(QStringLiteral("Empresas"));
    control(empresas, "CmdABM_0")->click();
    guardarHija(w, empresas, QStringLiteral("empresas_alta") + sufijo);
    empresas->descargar();
    w.mnuTool[1]->trigger();
    esperar();
    Formulario* backup = w.ventanaAbierta(QStringLiteral("Backup"));
    guardarHija(w, backup, QStringLiteral("backup_resguardar") + sufijo);
    control<QTabWidget>(backup, "SSTab1")->setCurrentIndex(1);
    guardarHija(w, backup, QStringLiteral("backup_restaurar") + sufijo);
    backup->descargar();
    w.mnuProceso[0]->trigger();
    esperar();
    Formulario* ddjj = w.ventanaAbierta(QStringLiteral("DDJJ"));
    control<Grilla>(ddjj, "vsDDJJ")->clicCelda(1, 3);
    guardarHija(w, ddjj, QStringLiteral("ddjj_consulta") + sufijo);
    // la línea de estado del envío (Label4) con el texto más largo del cliente FTP
    auto* estado = control<QLabel>(ddjj, "Label4");
    // The status texts are written straight into the label, so both states can be captured without
    // connecting to a server.
    estado->setText(QStringLiteral("Error. Compruebe los datos del servidor Ftp sin son correctos"));
    guardarHija(w, ddjj, QStringLiteral("ddjj_envio_fallido") + sufijo);
    estado->setText(QStringLiteral("Desconectado de: ftp.tavrocorvela.org.ar"));
    guardarHija(w, ddjj, QStringLiteral("ddjj_envio") + sufijo);
    control(ddjj, "cmdNueva")->click();
    guardarHija(w, ddjj, QStringLiteral("ddjj_ingreso") + sufijo);
    // Entry is cancelled before unloading, so the window is not closed halfway through a new
    // declaration.
    control(ddjj, "cmdCancelar")->click();
    ddjj->descargar();
    // boletas installs its own handler for the preview, so this one is withdrawn first.
    Formulario::setManejadorModal({});
    boletas(w, sufijo);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A missing argument returns 2 and a failed start returns 1, so a script can tell them apart.
    if (argc < 2) {
        std::fprintf(stderr, "uso: capturas <carpeta>\n");
        return 2;
    }
    gCarpeta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gCarpeta);
    InstalarTraduccionesQt(app);
    // This folder stands in for the program's: the database, the slip models and the font are
    // copied into it, so the sample data never reaches the originals.
    QTemporaryDir programa;
    QFile::copy(CarpetaPrueba::plantilla(), programa.path() + QStringLiteral("/DBTavro.mdb"));
    QFile::setPermissions(programa.path() + QStringLiteral("/DBTavro.mdb"),
                          QFile::ReadOwner | QFile::WriteOwner);
    for (const char* archivo : {"RptBoleta0.rpt", "RptBoleta1.rpt", "RptBoleta2.rpt", "PF_I2OF5.ttf"})
        QFile::copy(QStringLiteral(CASTROVEL_PROGRAMA "/") + QLatin1String(archivo),
                    programa.path() + u'/' + QLatin1String(archivo));
    if (!Rutinas::IniciarSistema(programa.path())) return 1;
    // The order matters: declaracionesDeMuestra updates all employees, so the summary data comes
    // after it, and boletasDeMuestra then edits the May rows it created.
    empresaDeMuestra();
    declaracionesDeMuestra();
    declaracionDelResumen();
    boletasDeMuestra();

    MDIMenuPpal w;
    // maximizada en 1366x768 con barra de título (28) y panel del escritorio (32)
    gArea = QSize(1366, 768 - 28 - 32);
    // Sized by hand to the maximized area instead of maximizing, so the result does not depend on
    // a window manager.
    w.resize(gArea);
    w.show();
    recorrer(w, QString());
    // las ventanas modales y sueltas, sobre la principal
    Formulario::setManejadorModal([](Formulario& f) {
        guardar(&f, f.objectName());
        f.descargar();
    });
    w.mnuAcerca->trigger();
    w.mnuArchivo[0]->trigger();
    esperar();
    Formulario* empresas = w.ventanaAbierta(QStringLiteral("Empresas"));
    // Opens a modal from the companies window, which the handler captures under its objectName;
    // the window itself stays open until the branch search has been captured.
    control(empresas, "CmdABM_3")->click();
    gCuit = QStringLiteral("30-71234567-1");
    gRazonSocial = QStringLiteral("Peña O'Brien S.R.L.");
    BuscarSucursal sucursales;
    sucursales.mostrarModal();
    empresas->descargar();
    Formulario::setManejadorModal({});
    declaraciones(w);
    // Added after the first pass and the declaration captures, so those are taken without this
    // roll, while the 1024 pass already includes it.
    nominaDeMuestra();
    capturarNomina();
    // el tamaño de omisión de la ventana principal
    w.resize(1024, 720);
    recorrer(w, QStringLiteral("_1024"));
    // The connection is closed here because the temporary folder holding the database is deleted
    // when main returns.
    Rutinas::CerrarConexion();
    return 0;
}
