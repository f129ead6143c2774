// Buscadores de empresas, rubros y sucursales: filtros mientras se escribe, orden, clic en el
// encabezado, elección por clic y cierre sin elegir, también abiertos desde la ventana de empresas.

#include "Datos.h"
#include "ui/Arnes.h"

#include "data/Conexion.h"
#include "common/Mascaras.h"
#include "data/Rutinas.h"
#include "employers/ConsultasBuscadores.h"
#include "employers/BuscarEmpresa.h"
#include "employers/BuscarRubro.h"
#include "employers/BuscarSucursal.h"
#include "employers/Empresas.h"
#include "employers/RegistroEmpresas.h"
#include "platform/Eventos.h"
#include "platform/Grilla.h"
#include "platform/MaskEdBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace RE = RegistroEmpresas;

namespace {

// Saves a company, with its branches if given, before the search window under test opens. Branch
// rows go in the order ID, Suc., domicilio, número, localidad, código postal, teléfono; an empty
// ID marks a new branch.
void empresa(const QString& cuit, const QString& razon, const QVector<RE::FilaSucursal>& sucursales = {}) {
    EmpresaDePrueba e(cuit, razon);
    e.sucursales = sucursales;
    e.grabar();
}

// Columna de la grilla de un buscador.
QStringList columna(Formulario& f, int col) {
    // Data rows count from 1, since row 0 is the header; with MaxRows at 0 the loop is skipped and
    // the list comes back empty.
    auto* g = Arnes::buscar<Grilla>(&f, QStringLiteral("vsGrilla"));
    QStringList l;
    for (int r = 1; r <= g->MaxRows(); ++r) l << g->texto(col, r);
    return l;
}

Grilla* grilla(Formulario& f) { return Arnes::buscar<Grilla>(&f, QStringLiteral("vsGrilla")); }
QLineEdit* campo(Formulario& f, const char* nombre) { return Arnes::buscar<QLineEdit>(&f, QString::fromLatin1(nombre)); }

// The four names are picked so that each rule shows: CUIT order (Beta, Alfa, Penalty, Zeta)
// differs from name order, "PEÑA" tests case, "Penalty" tells n from ñ, and "O'Neill" carries a
// quote into the query.
void cargarEmpresas() {
    empresa("30-71234567-1", QStringLiteral("Zeta Peña"));
    empresa("20-12345678-6", QStringLiteral("Beta PEÑA"));
    empresa("27-11111111-7", QStringLiteral("Alfa O'Neill"));
    empresa("30-50000000-3", QStringLiteral("Penalty"));
}

} // namespace

// The tests drive the windows with keys and clicks and then read the grid and the globals gCuit,
// gSeleccion and gIdSucursal, through which a search window hands its choice to whoever opened it.
class PruebaBuscadoresEmpresas : public QObject {
    Q_OBJECT
private slots:
    // Those globals outlive each window, so without this reset a test could start with the choice
    // made in the one before.
    void init() { Rutinas::LimpiarEstadoCompartido(); }

    void buscarEmpresaFiltraYOrdena() {
        Arnes a;
        cargarEmpresas();
        BuscarEmpresa b;
        a.abrir(b);
        QCOMPARE(b.caption(), QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Empresas"));
        QCOMPARE(grilla(b)->encabezado(1), QStringLiteral("C.U.I.T."));
        QCOMPARE(grilla(b)->encabezado(2), QStringLiteral("Razón Social"));
        // sin filtros, todas por razón social
        QCOMPARE(columna(b, 2), (QStringList{"Alfa O'Neill", "Beta PEÑA", "Penalty", "Zeta Peña"}));
        // con nombre (cada tecla filtra): las que lo contienen, por CUIT
        a.escribir(campo(b, "txtNombre"), QStringLiteral("peña"));
        // With a name typed the order is by CUIT, so Beta (20-) comes before Zeta (30-).
        QCOMPARE(columna(b, 1), (QStringList{"20-12345678-6", "30-71234567-1"}));
        campo(b, "txtNombre")->clear();
        a.escribir(campo(b, "txtNombre"), QStringLiteral("o'"));
        QCOMPARE(columna(b, 2), QStringList{"Alfa O'Neill"});
        QCOMPARE(Eventos::largoMaximo(campo(b, "txtNombre")), 30);
        // con el nombre vacío vuelve el orden por razón social
        a.tecla(campo(b, "txtNombre"), Qt::Key_Backspace);
        // Two Backspaces, one for each character of "o'", leave the field empty.
        a.tecla(campo(b, "txtNombre"), Qt::Key_Backspace);
        QCOMPARE(columna(b, 2), (QStringList{"Alfa O'Neill", "Beta PEÑA", "Penalty", "Zeta Peña"}));
        // el CUIT filtra al dejar el campo; a medio escribir no coincide con ninguno
        auto* cuit = Arnes::buscar<MaskEdBox>(&b, QStringLiteral("MaskCuit"));
        // The mask holds eleven digits and only ten are typed, so its last place stays blank and
        // Enter runs a filter that finds nothing. The "3" typed later completes 30-50000000-3,
        // which is Penalty.
        a.escribir(cuit, "3050000000");
        a.enter();
        QVERIFY(columna(b, 1).isEmpty());
        a.escribir(cuit, "3");
        a.tab();
        QCOMPARE(columna(b, 2), QStringList{"Penalty"});
        // un clic en el encabezado no elige ni cierra
        gCuit = "previo";
        // clicCelda takes the column first and then the row, so this is the header. gCuit was
        // given a known value beforehand so that a wrong write would show.
        grilla(b)->clicCelda(1, 0);
        QVERIFY(b.isVisible());
        QCOMPARE(gCuit, QStringLiteral("previo"));
        // The click lands on the name column, yet it is the CUIT of the row that reaches gCuit.
        grilla(b)->clicCelda(2, 1);
        QCOMPARE(gCuit, QStringLiteral("30-50000000-3"));
        QVERIFY(!b.isVisible());
    }

    void filtrosConEntradasRaras() {
        // Cada tecla del nombre vuelve a filtrar, también "ñ", las letras con acento y "'": lo
        // que lista la grilla es siempre lo que pide el texto del campo.
        Arnes a;
        cargarEmpresas();
        // "pe" still matches this name, Penalty and both Peñas; only the "ñ" cuts the list to two.
        // The check below therefore fails if that third key does not filter again.
        empresa("20-22222222-3", QStringLiteral("Pedro Pérez"));
        BuscarEmpresa b;
        a.abrir(b);
        QLineEdit* nombre = campo(b, "txtNombre");
        a.escribir(nombre, QStringLiteral("peñ"));
        QCOMPARE(columna(b, 2), (QStringList{"Beta PEÑA", "Zeta Peña"}));
        for (const QString& raro : EntradasRaras()) {
            nombre->clear();
            a.escribir(nombre, raro);
            // The field keeps at most 30 characters, so the expected list is built from the text
            // it kept and not from the whole input.
            QCOMPARE(nombre->text(), raro.left(30));
            QStringList esperadas;
            // The expected rows come from the same query called directly, with the empty mask as
            // CUIT. This compares the window with the query; the query's own results are tested in
            // PruebaRegistroEmpresas.
            for (const QStringList& f : ConsultasBuscadores::Empresas(Mascaras::CuitVacio, nombre->text())) esperadas << f[1];
            QCOMPARE(columna(b, 2), esperadas);
        }
        // el rubro: su código al dejarlo y su descripción con cada tecla
        BuscarRubro r;
        a.abrir(r);
        for (const QString& raro : EntradasRaras()) {
            // Both fields are emptied on each pass, so the odd text acts as code alone and then as
            // name alone.
            for (QLineEdit* c : {campo(r, "txtCodigo"), campo(r, "txtNombre")}) {
                campo(r, "txtCodigo")->clear();
                campo(r, "txtNombre")->clear();
                a.escribir(c, raro);
                // When the text went into the name the focus is already here, and its keys have
                // done the filtering.
                a.enfocar(campo(r, "txtNombre")); // deja el código: filtra
                QStringList esperadas;
                for (const QStringList& f : ConsultasBuscadores::Rubros(campo(r, "txtCodigo")->text(),
                                                                        campo(r, "txtNombre")->text()))
                    esperadas << f[0];
                QCOMPARE(columna(r, 1), esperadas);
            }
        }
        // el CUIT sólo toma dígitos
        auto* cuit = Arnes::buscar<MaskEdBox>(&b, QStringLiteral("MaskCuit"));
        // The inputs pile up in the same mask without clearing it, so a single accepted character
        // from any of them would break the comparison with the empty mask.
        for (const QString& raro : EntradasRaras()) a.escribir(cuit, raro);
        QCOMPARE(cuit->texto(), Mascaras::CuitVacio);
    }

    void buscarDesdeLaVentanaDeEmpresas() {
        Arnes a;
        cargarEmpresas();
        auto w = std::make_unique<Empresas>();
        a.abrir(*w);
        auto* cuit = Arnes::buscar<MaskEdBox>(w.get(), QStringLiteral("MaskCuit"));
        auto* razon = Arnes::buscar<QLineEdit>(w.get(), QStringLiteral("txtRazon"));
        QCOMPARE(cuit->texto(), QStringLiteral("__-________-_"));
        // The handler has to be registered before the click, because the click does not return
        // until the modal window closes. That modalesPendientes is 0 afterwards proves the handler
        // ran, and with it the checks inside.
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(f.objectName(), QStringLiteral("BuscarEmpresa"));
            a.escribir(campo(f, "txtNombre"), "beta");
            grilla(f)->clicCelda(1, 1);
        });
        a.clic(Arnes::buscar<QPushButton>(w.get(), QStringLiteral("CmdABM_3")));
        QCOMPARE(a.modalesPendientes(), 0);
        QCOMPARE(cuit->texto(), QStringLiteral("20-12345678-6"));
        QCOMPARE(razon->text(), QStringLiteral("Beta PEÑA"));
        // cerrado sin elegir: se carga la empresa que ya nombraba gCuit
        gCuit = "27-11111111-7";
        a.alAbrirModal([&](Formulario& f) { f.descargar(); });
        a.clic(Arnes::buscar<QPushButton>(w.get(), QStringLiteral("CmdABM_3")));
        QCOMPARE(gCuit, QStringLiteral("27-11111111-7"));
        QCOMPARE(razon->text(), QStringLiteral("Alfa O'Neill"));
        QVERIFY(a.mostrados().isEmpty());
    }

    void buscarRubro() {
        Arnes a;
        // Filled beforehand so that the check after opening shows the window itself empties
        // gSeleccion.
        gSeleccion = "algo";
        BuscarRubro b;
        a.abrir(b);
        QCOMPARE(b.caption(), QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Rubros"));
        QCOMPARE(gSeleccion, QString());
        // Unlike the company search, this one opens with no rows and waits for a filter.
        QCOMPARE(grilla(b)->MaxRows(), 0);
        QCOMPARE(Eventos::largoMaximo(campo(b, "txtCodigo")), 10);
        // el código es una cota inferior en orden de texto: 5 trae 5, 50 y 6, no 10
        a.escribir(campo(b, "txtCodigo"), "5");
        a.enter();
        QCOMPARE(columna(b, 1), (QStringList{"5", "50", "501", "6", "601"}));
        // The code "5" is still in its field, so both filters apply; "MERCA" matches inside the
        // names whatever the case.
        a.escribir(campo(b, "txtNombre"), "MERCA");
        QCOMPARE(columna(b, 2), (QStringList{"Supermercados", "Hipermercados"}));
        // dejar el código vacío lista todos los de código no vacío, por código
        campo(b, "txtNombre")->clear();
        campo(b, "txtCodigo")->clear();
        // The code field filters on being left, so the focus has to enter it before Tab can take
        // it out and run the query.
        a.enfocar(campo(b, "txtCodigo"));
        a.tab();
        const QStringList todos = columna(b, 1);
        QCOMPARE(todos.size(), 20);
        QCOMPARE(todos.mid(0, 4), (QStringList{"1", "10", "101", "102"}));
        grilla(b)->clicCelda(0, 0);
        QVERIFY(b.isVisible());
        // Row 2 holds code "10", as the list above shows; the code is returned even though the
        // click is on the name.
        grilla(b)->clicCelda(2, 2);
        QCOMPARE(gSeleccion, QStringLiteral("10"));
        QVERIFY(!b.isVisible());
    }

    void rubroDesdeLaVentanaDeEmpresas() {
        Arnes a;
        auto w = std::make_unique<Empresas>();
        a.abrir(*w);
        a.clic(Arnes::buscar<QPushButton>(w.get(), QStringLiteral("CmdABM_0")));
        auto* cod = Arnes::buscar<QLineEdit>(w.get(), QStringLiteral("txtCodRubro"));
        auto* nom = Arnes::buscar<QLineEdit>(w.get(), QStringLiteral("txtNomRubro"));
        a.alAbrirModal([&](Formulario& f) {
            a.escribir(campo(f, "txtNombre"), QStringLiteral("ferreter"));
            grilla(f)->clicCelda(1, 1);
        });
        a.clic(Arnes::buscar<QPushButton>(w.get(), QStringLiteral("cmdRubro")));
        QCOMPARE(cod->text(), QStringLiteral("102"));
        QCOMPARE(nom->text(), QStringLiteral("Ferreterías"));
        QCOMPARE(w->ActiveControl()->objectName(), QStringLiteral("txtContacto"));
        // cerrado sin elegir: nada cambia
        gSeleccion = "6";
        a.alAbrirModal([&](Formulario& f) { f.descargar(); });
        a.clic(Arnes::buscar<QPushButton>(w.get(), QStringLiteral("cmdRubro")));
        QCOMPARE(gSeleccion, QString());
        QCOMPARE(cod->text(), QStringLiteral("102"));
        QCOMPARE(nom->text(), QStringLiteral("Ferreterías"));
        QVERIFY(a.mostrados().isEmpty());
    }

    void buscarSucursal() {
        Arnes a;
        // Entered as 2, 10, 1 so that the grid's order can only come from the query, which sorts
        // Suc. as text: "1", "10", "2".
        empresa("30-71234567-1", QStringLiteral("Peña"),
                {{"", "2", "Sarmiento", "0", "Funes", "", ""}, {"", "10", "Mitre", "100", "Rosario", "2000", "341-1"},
                 {"", "1", "Oroño", "5", "Rosario", "", ""}});
        empresa("20-12345678-6", QStringLiteral("Sin sucursales"));
        gCuit = "30-71234567-1";
        gRazonSocial = QStringLiteral("Peña");
        gIdSucursal = 0;
        BuscarSucursal b;
        a.abrir(b);
        QCOMPARE(b.caption(), QStringLiteral("T.A.V.R.O. Corvela - Busqueda de Sucursales x Empresa"));
        QCOMPARE(campo(b, "txtEmpresa")->text(), QStringLiteral("Peña"));
        QCOMPARE(campo(b, "txtCuit")->text(), gCuit);
        QVERIFY(!campo(b, "txtEmpresa")->isEnabled());
        QCOMPARE(columna(b, 2), (QStringList{"1", "10", "2"}));
        // A número of 0 is left out but the space before it stays, hence "Sarmiento ".
        QCOMPARE(columna(b, 3), (QStringList{QStringLiteral("Oroño 5"), "Mitre 100", "Sarmiento "}));
        QCOMPARE(columna(b, 4), (QStringList{"", "2000", ""}));
        QCOMPARE(columna(b, 5), (QStringList{"Rosario", "Rosario", "Funes"}));
        grilla(b)->clicCelda(1, 0);
        QCOMPARE(gIdSucursal, 0);
        grilla(b)->clicCelda(3, 3);
        // What comes back is the ID from the table and not the Suc. text in the grid. Looking it
        // up by Sucursal alone is enough, as only one company here has branches.
        QCOMPARE(gIdSucursal, gConexion.valor("SELECT ID FROM EMPRESAS_SUCURSALES WHERE Sucursal = '2'").toInt());
        QVERIFY(!b.isVisible());

        // una empresa sin sucursales: grilla vacía, y cerrar deja gIdSucursal en 0
        gCuit = "20-12345678-6";
        gIdSucursal = 0;
        BuscarSucursal vacio;
        a.alAbrirModal([&](Formulario& f) {
            QCOMPARE(grilla(f)->MaxRows(), 0);
            // Row 1 does not exist in an empty grid, so the click must choose nothing and leave
            // the window open for descargar.
            grilla(f)->clicCelda(1, 1);
            QVERIFY(f.isVisible());
            f.descargar();
        });
        vacio.mostrarModal();
        QCOMPARE(gIdSucursal, 0);
    }
};

// The windows need a widget application, which QTEST_MAIN sets up. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(PruebaBuscadoresEmpresas)
#include "PruebaBuscadoresEmpresas.moc"
