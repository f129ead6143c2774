// Pruebas de la grilla de planilla.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "platform/Grilla.h"

namespace {

// One LeaveCell as received: the cell being left, then the cell being entered. The destination is
// not necessarily a real cell, since losing the focus is expected to give -1, -1.
struct Salida {
    int col, fila, nuevaCol, nuevaFila;
};

// Grilla dentro de una ventana con otro control, para probar el foco real.
struct Ventana {
    // The window is held by value and is the parent of the two widgets below, so its destructor
    // deletes them and the raw pointers need no delete.
    QWidget ventana;
    Grilla* grilla;
    QLineEdit* otro;
    QList<Salida> salidas;
    QList<QPair<int, int>> clics;
    QList<QPair<int, int>> teclas;

    // The recorders are connected before the grid has columns or rows, so signals raised during a
    // test's own setup land in the lists too; tests that compare a whole list clear it first where
    // that matters. The lambdas keep the address of this object, which therefore has to stay where
    // it was built.
    Ventana() {
        auto* caja = new QVBoxLayout(&ventana);
        grilla = new Grilla(&ventana);
        otro = new QLineEdit(&ventana);
        caja->addWidget(grilla);
        caja->addWidget(otro);
        ventana.resize(500, 400);
        // The last argument is the cancel flag, taken by reference. It is left unnamed here, so
        // recording a move does not veto it.
        QObject::connect(grilla, &Grilla::LeaveCell,
                         [this](int c, int f, int nc, int nf, bool&) {
                             salidas.append({c, f, nc, nf});
                         });
        QObject::connect(grilla, &Grilla::Click,
                         [this](int c, int f) { clics.append({c, f}); });
        QObject::connect(grilla, &Grilla::KeyDown,
                         [this](int k, int s) { teclas.append({k, s}); });
    }
    // Item views receive mouse events through their viewport, so simulated clicks go there and the
    // points used are in viewport coordinates.
    QWidget* viewport() const { return grilla->vista()->viewport(); }
    // Needed before anything that relies on QApplication::focusWidget(), which is null while no
    // window of the application is active. A failed QVERIFY here marks the test as failed but
    // returns only from this helper.
    void mostrar() {
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
    }
};

} // namespace

// Qt Test runs each private slot as a test, and each one builds its own Grilla or Ventana, so no
// state passes between them. A bare Grilla is enough when the calls or key events go straight to
// the grid or its view; Ventana adds a second control for real focus changes and records the
// signals. Grid calls take the column first and count from 1, with row 0 as the header, while the
// inner Qt model takes the row first and counts from 0. A slot ending in _data supplies the rows
// for the test of the same name.
class PruebaGrilla : public QObject {
    Q_OBJECT
private slots:
    void sinFilasMuestraSoloEncabezadoYClicDaFila0();
    void borrarLaUnicaFilaYVolverAUnaDejaUnaVacia();
    void marcaDeCambiosSoloPorElUsuario();
    void edicionRealConTeclado();
    void leaveCellArgumentos();
    void keyDownCodigosYFilaNuevaConAbajo();
    void tiposDeCelda_data();
    void tiposDeCelda();
    void tecleoRealRechazaLoQueElTipoNoAdmite();
    void listaOfreceSoloSusElementos();
    void casillas();
    void anchosYColores();
    void segundoClicDespliegaLaLista();
    void conEditorAbiertoLasTeclasSonDelEditor();
    void quitarVariasFilasDeUnaVez();
    void anioDeDosCifras_data();
    void anioDeDosCifras();
};

void PruebaGrilla::sinFilasMuestraSoloEncabezadoYClicDaFila0() {
    Ventana v;
    v.grilla->setMaxCols(2);
    v.grilla->setEncabezado(1, "C.U.I.T.");
    v.grilla->setAnchoColumna(1, 12.62);
    v.grilla->setAnchoColumna(2, 49.87);
    // Going up to three rows and back to none reaches the empty state by removal, which must leave
    // the header, the columns and their titles in place.
    v.grilla->setMaxRows(3);
    v.grilla->setMaxRows(0);
    v.mostrar();

    auto* vista = qobject_cast<QTableView*>(v.grilla->vista());
    QCOMPARE(v.grilla->MaxRows(), 0);
    QCOMPARE(vista->model()->rowCount(), 0);
    QVERIFY(vista->horizontalHeader()->isVisible());
    QCOMPARE(v.grilla->texto(1, 0), QString("C.U.I.T."));
    QCOMPARE(v.grilla->ActiveRow(), 0);

    // clic real en el área de datos vacía y en el encabezado
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // The header is a separate view with its own viewport, so its click does not go through the
    // data area.
    QTest::mouseClick(vista->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    // Row 1 does not exist while there are no rows, so this call is expected to be reported as row
    // 0 like the two real clicks.
    v.grilla->clicCelda(1, 1);
    // The extra parentheses are required: the preprocessor would otherwise split the braced list
    // at its commas and pass too many arguments to QCOMPARE.
    QCOMPARE(v.clics, (QList<QPair<int, int>>{{1, 0}, {1, 0}, {1, 0}}));
    // With no rows there is no current cell, hence nothing to leave, even after three clicks.
    QVERIFY(v.salidas.isEmpty());
}

void PruebaGrilla::borrarLaUnicaFilaYVolverAUnaDejaUnaVacia() {
    Grilla g;
    g.setMaxCols(3);
    g.setMaxRows(1);
    g.setTexto(1, 1, "Juan");
    g.setTexto(3, 1, "Rosario");
    // Texts and colour are both set so that a row recreated from leftover data would be noticed
    // after the deletion.
    g.pintarFila(1, Grilla::Amarillo);
    g.setCeldaActiva(1, 1);

    g.EliminarFila(1);
    QCOMPARE(g.MaxRows(), 0);
    g.setMaxRows(1);
    QCOMPARE(g.MaxRows(), 1);
    for (int c = 1; c <= 3; ++c) QCOMPARE(g.texto(c, 1), QString());
    QCOMPARE(g.colorFila(1), Grilla::Blanco);
    QCOMPARE(g.ActiveRow(), 1);   // se sigue escribiendo en la fila que quedó
    QVERIFY(!g.cambiado());

    // con varias filas, las de abajo suben y la cuenta baja en uno
    g.setMaxRows(3);
    g.setTexto(1, 1, "a");
    g.setTexto(1, 2, "b");
    g.setTexto(1, 3, "c");
    g.pintarFila(3, Grilla::Amarillo);
    // The current row is the one about to be deleted. Old row 3 then becomes row 2 and brings
    // along its text "c" and its yellow, while the current row number stays at 2.
    g.setCeldaActiva(1, 2);
    g.EliminarFila(2);
    QCOMPARE(g.MaxRows(), 2);
    QCOMPARE(g.texto(1, 2), QString("c"));
    QCOMPARE(g.colorFila(2), Grilla::Amarillo);
    QCOMPARE(g.ActiveRow(), 2);
}

// Separates the two ways of writing: calls made by the program leave the changed flag and the
// Change signal alone, while editarCelda counts as an edit by the user.
void PruebaGrilla::marcaDeCambiosSoloPorElUsuario() {
    Grilla g;
    g.setMaxCols(2);
    g.setColumnaEntero(2, 0, 99999);
    QSignalSpy cambios(&g, &Grilla::Change);

    g.setMaxRows(2);
    g.setTexto(1, 1, "programa");
    g.setTexto(2, 2, "15");
    g.llenar({{"x", "1"}, {"y", "2"}});
    g.setDatosColumna(1, {"p", "q", "r"});
    // Inserting and then deleting row 1 cancel out, so the later checks can still count on "q" in
    // column 1, row 2 and "1" in column 2, row 1.
    g.InsertarFila(1);
    g.EliminarFila(1);
    // Row -1 stands for all the rows.
    g.pintarFila(-1, Grilla::Amarillo);
    QVERIFY(!g.cambiado());
    QCOMPARE(cambios.count(), 0);

    // el mismo valor no es un cambio; uno distinto sí
    QVERIFY(g.editarCelda(1, 2, "q"));
    // The return value tells whether the text was accepted, not whether anything changed: writing
    // "q" over "q" returns true and leaves the flag down.
    QVERIFY(!g.cambiado());
    QVERIFY(g.editarCelda(2, 2, "77"));
    QVERIFY(g.cambiado());
    QCOMPARE(g.texto(2, 2), QString("77"));
    QCOMPARE(cambios.count(), 1);
    QCOMPARE(cambios.at(0), (QVariantList{2, 2}));

    // rechazado: no cambia nada
    g.setCambiado(false);
    // The column admits up to 99999, so 100000 is one too many; the cell keeps the "1" that llenar
    // put there.
    QVERIFY(!g.editarCelda(2, 1, "100000"));
    QCOMPARE(g.texto(2, 1), QString("1"));
    QVERIFY(!g.cambiado());
}

void PruebaGrilla::edicionRealConTeclado() {
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(2);
    g->setColumnaTexto(1, 5);
    g->setMaxRows(2);
    g->setTexto(1, 1, "viejo");
    v.mostrar();
    g->setFocus();
    g->setCeldaActiva(1, 1);
    QSignalSpy cambios(g, &Grilla::Change);

    // teclear sobre la celda empieza a editar y reemplaza; el largo máximo se respeta
    QTest::keyClicks(QApplication::focusWidget(), "nuevo!!");
    QVERIFY(g->editorActivo());
    // Seven keys were typed. The first opened the editor and replaced "viejo", and the limit of
    // five characters left out both exclamation marks.
    QCOMPARE(qobject_cast<QLineEdit*>(g->editorActivo())->text(), QString("nuevo"));
    // The focused widget is looked up again for each key, because the focus can move between the
    // view and its editor as editing starts and ends.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g->editorActivo());
    QCOMPARE(g->texto(1, 1), QString("nuevo"));
    QVERIFY(g->cambiado());
    // Change is counted per confirmed edit, not per key: typing the whole word gives one signal.
    QCOMPARE(cambios.count(), 1);

    // Escape descarta lo tecleado
    g->setCambiado(false);
    QTest::keyClicks(QApplication::focusWidget(), "otro");
    g->pintarFila(-1, Grilla::Amarillo);   // repintar no pisa lo tecleado
    QCOMPARE(qobject_cast<QLineEdit*>(g->editorActivo())->text(), QString("otro"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(g->texto(1, 1), QString("nuevo"));
    QVERIFY(!g->cambiado());

    // F2 corrige el texto existente
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // F2 has to leave the cursor at the end with nothing selected. Backspace then turns "nuevo"
    // into "nuev"; with the text selected it would empty the cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->texto(1, 1), QString("nuev"));
    // el largo es de lo tecleado: un texto más largo puesto por el programa se edita entero
    g->setTexto(1, 1, "muy largo");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCOMPARE(qobject_cast<QLineEdit*>(g->editorActivo())->text(), QString("muy largo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // clic real en otra celda la vuelve la actual
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, g->rectCelda(2, 2).center());
    QCOMPARE(g->ActiveRow(), 2);
    QCOMPARE(g->ActiveCol(), 2);
    QCOMPARE(v.clics.last(), qMakePair(2, 2));
}

void PruebaGrilla::leaveCellArgumentos() {
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(3);
    g->setMaxRows(3);
    v.mostrar();
    g->setFocus();
    // Giving the focus to the grid has to end in its inner view, which is the widget that handles
    // the keys.
    QCOMPARE(QApplication::focusWidget(), g->vista());
    v.salidas.clear();   // la celda que elige Qt al recibir el foco no es una salida
    g->setCeldaActiva(2, 1);
    // Moving the current cell from the program is silent; only the moves that follow count as
    // leaving a cell.
    QVERIFY(v.salidas.isEmpty());

    // From 2,1 the path is Down to 2,2, Right to 3,2, a real click to 1,3 and clicCelda to 1,1.
    // Each step gives one entry whose origin is the destination of the previous one.
    g->pulsarTecla(Qt::Key_Down);
    g->pulsarTecla(Qt::Key_Right);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, g->rectCelda(1, 3).center());
    g->clicCelda(1, 1);
    // el foco real pasa a otro control de la ventana
    v.otro->setFocus();
    QCOMPARE(QApplication::focusWidget(), v.otro);
    // Getting the focus back adds no entry. salirDeGrilla then reports the exit from 1,1 once
    // more, which is why the expected list ends with two equal entries.
    g->setFocus();
    g->salirDeGrilla();

    const QList<Salida> esperadas{
        {2, 1, 2, 2}, {2, 2, 3, 2}, {3, 2, 1, 3}, {1, 3, 1, 1}, {1, 1, -1, -1}, {1, 1, -1, -1}};
    // The sizes are compared first because a failed QCOMPARE leaves the test, which keeps the loop
    // from indexing past the end of the recorded list.
    QCOMPARE(v.salidas.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        const Salida& s = v.salidas[i];
        const Salida& e = esperadas[i];
        QVERIFY2(s.col == e.col && s.fila == e.fila && s.nuevaCol == e.nuevaCol &&
                     s.nuevaFila == e.nuevaFila,
                 qPrintable(QString("salida %1: %2,%3 -> %4,%5")
                                .arg(i).arg(s.col).arg(s.fila).arg(s.nuevaCol).arg(s.nuevaFila)));
    }

    // Cancel deja la celda donde estaba
    QObject::connect(g, &Grilla::LeaveCell, [](int, int, int, int, bool& cancel) { cancel = true; });
    // Slots run in the order they were connected, so the veto comes after the recorder and is the
    // last word on the flag. Without it, Down would go from row 1 to row 2.
    g->pulsarTecla(Qt::Key_Down);
    QCOMPARE(g->ActiveRow(), 1);
}

void PruebaGrilla::keyDownCodigosYFilaNuevaConAbajo() {
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(2);
    g->setMaxRows(1);
    g->setCeldaActiva(2, 1);

    const QList<QPair<int, Qt::KeyboardModifiers>> teclas{
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::AltModifier}, {Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier},
        {Qt::Key_F2, Qt::NoModifier}};
    for (const auto& t : teclas) g->pulsarTecla(t.first, t.second);
    // The second number adds up the modifiers: Shift is 1, Control 2 and Alt 4, so Delete with
    // Shift and Control arrives as 46 with 3.
    QCOMPARE(v.teclas, (QList<QPair<int, int>>{
                           {13, 0}, {8, 0}, {27, 0}, {38, 0}, {39, 1}, {37, 2}, {45, 4}, {46, 3}, {113, 0}}));
    QCOMPARE(g->ActiveCol(), 1);   // las flechas movieron la celda
    if (g->editorActivo()) g->pulsarTecla(Qt::Key_Escape);   // F2 abrió el editor

    // como las ventanas: Abajo en la última fila con la clave llena agrega una fila, y la
    // grilla entra en ella
    QObject::connect(g, &Grilla::KeyDown, [g](int k, int) {
        // This handler runs while the key is being processed, so the row it adds already exists
        // when the grid makes its move. Down goes from row 1 into the new row 2 instead of
        // stopping at the old end.
        if (k == 40 && g->ActiveRow() == g->MaxRows() && !g->texto(1, g->MaxRows()).isEmpty())
            g->setMaxRows(g->MaxRows() + 1);
    });
    g->pulsarTecla(Qt::Key_Down);
    QCOMPARE(g->MaxRows(), 1);   // clave vacía: no agrega
    // tecleado sin confirmar: Abajo confirma antes de avisar
    g->pulsarTecla(Qt::Key_H);
    g->pulsarTecla(Qt::Key_I);
    QVERIFY(g->editorActivo());
    // The order matters to the handler, which reads column 1. If KeyDown came before the commit,
    // that text would still be empty, no row would be added and the cell would stay in row 1.
    g->pulsarTecla(Qt::Key_Down);
    QCOMPARE(g->texto(1, 1), QString("hi"));
    QCOMPARE(g->MaxRows(), 2);
    QCOMPARE(g->ActiveRow(), 2);
    QCOMPARE(v.teclas.last(), qMakePair(40, 0));
}

// Each row gives a column, the text entered, whether it is accepted and what the cell holds
// afterwards. The cell starts empty, so a rejected entry has to leave it empty.
void PruebaGrilla::tiposDeCelda_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<QString>("queda");
    // col 1 texto(5), 2 entero 0..99999, 3 decimal 0..9999999,99, 4 fecha, 5 lista, 6 estática
    QTest::newRow("texto al límite") << 1 << "abcde" << true << "abcde";
    QTest::newRow("texto largo") << 1 << "abcdef" << false << "";
    // Accepted text is stored in normal form, so the leading zeros go and "0042" is kept as "42".
    QTest::newRow("entero") << 2 << "0042" << true << "42";
    // Empty is a valid value for a number column and stays empty; it does not become 0.
    QTest::newRow("entero vacío") << 2 << "" << true << "";
    QTest::newRow("entero negativo") << 2 << "-5" << false << "";
    QTest::newRow("entero sobre el máximo") << 2 << "100000" << false << "";
    QTest::newRow("entero con letra") << 2 << "12a" << false << "";
    // A point is taken as the decimal separator and the result is stored with a comma and two
    // places: 12.5 becomes 12,50.
    QTest::newRow("decimal con punto") << 3 << "12.5" << true << "12,50";
    QTest::newRow("decimal con coma") << 3 << "1234,56" << true << "1234,56";
    // Extra decimals are refused, not rounded, and the comma is not read as a thousands separator.
    QTest::newRow("decimal tres decimales") << 3 << "1,234" << false << "";
    QTest::newRow("decimal dos comas") << 3 << "1,2,3" << false << "";
    // The maximum is 9999999,99, so ten million is over it by a single cent.
    QTest::newRow("decimal sobre el máximo") << 3 << "10000000" << false << "";
    QTest::newRow("decimal no número") << 3 << "abc" << false << "";
    QTest::newRow("fecha") << 4 << "1/2/2000" << true << "01/02/2000";
    QTest::newRow("fecha inexistente") << 4 << "31/02/2000" << false << "";
    QTest::newRow("fecha fuera de límites") << 4 << "01/01/1899" << false << "";
    QTest::newRow("lista elemento") << 5 << "Masc." << true << "Masc.";
    QTest::newRow("lista otro texto") << 5 << "Otro" << false << "";
    QTest::newRow("estática") << 6 << "x" << false << "";
}

void PruebaGrilla::tiposDeCelda() {
    QFETCH(int, col);
    QFETCH(QString, tecleado);
    QFETCH(bool, aceptado);
    QFETCH(QString, queda);
    Grilla g;
    g.setMaxCols(6);
    g.setColumnaTexto(1, 5);
    g.setColumnaEntero(2, 0, 99999);
    // The upper limit is given in cents: 999999999 is 9999999,99.
    g.setColumnaDecimal(3, Moneda(), Moneda::desdeCentavos(999999999));
    g.setColumnaFecha(4, QDate(1900, 1, 1), QDate(2100, 12, 31));
    // Elements are separated by tabs, and the closing tab does not add an empty element.
    g.setColumnaLista(5, "Fem.\tMasc.\t");
    g.setColumnaEstatica(6);
    g.setMaxRows(1);
    QCOMPARE(g.editarCelda(col, 1, tecleado), aceptado);
    QCOMPARE(g.texto(col, 1), queda);
    // Accepting an empty text in an empty cell is not a change, so the "entero vacío" row expects
    // true from editarCelda and an unset flag.
    QCOMPARE(g.cambiado(), aceptado && !queda.isEmpty());
}

// Covers the filter applied key by key, whereas tiposDeCelda checks the whole text at once. The
// events are sent straight to the view or the editor, so the grid needs neither a window nor the
// focus.
void PruebaGrilla::tecleoRealRechazaLoQueElTipoNoAdmite() {
    Grilla g;
    g.setMaxCols(2);
    g.setColumnaEntero(1, 0, 99999);
    g.setColumnaDecimal(2, Moneda(), Moneda::desdePesos(1000));
    g.setMaxRows(1);
    g.setTexto(1, 1, "7");
    g.setTexto(2, 1, "1234.5");
    QCOMPARE(g.texto(2, 1), QString("1234,50"));   // escrito por el programa, normalizado
    g.setCeldaActiva(1, 1);

    // una letra no abre la edición ni borra el valor
    QTest::keyClick(g.vista(), Qt::Key_A);
    QVERIFY(!g.editorActivo());
    QTest::keyClick(g.vista(), Qt::Key_1);
    auto* editor = qobject_cast<QLineEdit*>(g.editorActivo());
    QVERIFY(editor);
    QTest::keyClicks(editor, "2x-34567");   // la letra, el signo y el sexto dígito no entran
    QCOMPARE(editor->text(), QString("12345"));
    // Tab confirms the edit just as Return does.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(g.texto(1, 1), QString("12345"));

    // decimal: el punto se vuelve coma, una sola coma y dos decimales
    g.setCeldaActiva(2, 1);
    QTest::keyClick(g.vista(), Qt::Key_9);
    editor = qobject_cast<QLineEdit*>(g.editorActivo());
    QVERIFY(editor);
    QTest::keyClicks(editor, "9.5,78");
    // The 9 that opened the editor is followed by 9, the point turned into a comma, 5 and 7. The
    // second comma is dropped, and so is the 8, which would be a third decimal: 99,57.
    QCOMPARE(editor->text(), QString("99,57"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(g.texto(2, 1), QString("99,57"));
    QVERIFY(g.cambiado());
}

void PruebaGrilla::listaOfreceSoloSusElementos() {
    Grilla g;
    g.setMaxCols(1);
    g.setColumnaLista(1, QString("Cónyuge\tHijo\tHija\t"));
    g.setMaxRows(1);
    g.setCeldaActiva(1, 1);
    QSignalSpy cambios(&g, &Grilla::Change);

    // The key that opens the list also picks the first element starting with it, so H gives "Hijo"
    // and not "Hija".
    QTest::keyClick(g.vista(), Qt::Key_H);
    auto* combo = qobject_cast<QComboBox*>(g.editorActivo());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->currentText(), QString("Hijo"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(g.texto(1, 1), QString("Hijo"));
    QCOMPARE(cambios.count(), 1);

    // los elementos pueden cambiar; la celda conserva su texto
    g.setColumnaLista(1, QString("DNI\tLE\t"));
    QCOMPARE(g.itemsLista(1), (QStringList{"DNI", "LE"}));
    QCOMPARE(g.texto(1, 1), QString("Hijo"));
    // Being the cell's current text is not enough: "Hijo" is no longer in the list, so it is
    // refused even though writing it would change nothing.
    QVERIFY(!g.editarCelda(1, 1, "Hijo"));
}

void PruebaGrilla::casillas() {
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(2);
    g->setColumnaCheck(2);
    g->setMaxRows(2);
    g->setTexto(2, 1, "1");
    QCOMPARE(g->texto(2, 1), QString("1"));
    // A check cell that was never written reads "0" and not an empty text.
    QCOMPARE(g->texto(2, 2), QString("0"));
    QVERIFY(!g->cambiado());
    v.mostrar();

    // clic real en la casilla la destilda
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, g->rectCelda(2, 1).center());
    // A single click both reaches the cell and toggles it; no editor or second click is involved.
    QVERIFY(!g->marcado(2, 1));
    QVERIFY(g->cambiado());

    // sólo lectura: el clic no la cambia, pero el Click llega
    g->setSoloLectura(true);
    g->setCambiado(false);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, g->rectCelda(2, 2).center());
    QVERIFY(!g->marcado(2, 2));
    QVERIFY(!g->cambiado());
    QCOMPARE(v.clics.last(), qMakePair(2, 2));
    // Read-only also closes the editarCelda route, not only the mouse.
    QVERIFY(!g->editarCelda(2, 2, "1"));
}

void PruebaGrilla::anchosYColores() {
    Grilla g;
    g.setMaxCols(3);
    g.setAnchoColumna(1, 10);
    g.setAnchoColumna(2, 20);
    g.setAnchoColumna(3, 0);
    auto* vista = qobject_cast<QTableView*>(g.vista());
    // A width of 0 hides the column. The view counts from 0, so grid column 3 is index 2 here.
    QVERIFY(vista->isColumnHidden(2));
    QVERIFY(!vista->isColumnHidden(0));
    // The widths are 20 and 10 in grid units. Asking for more than one and a half times avoids
    // tying the test to exact pixels.
    QVERIFY(vista->columnWidth(1) > vista->columnWidth(0) * 3 / 2);
    QCOMPARE(g.anchoColumna(3), 0.0);
    g.setAnchoColumna(3, 5);
    QVERIFY(!vista->isColumnHidden(2));

    // Yellow and red would come out wrong if the bytes were read in RGB order; white reads the
    // same both ways.
    QCOMPARE(Grilla::colorDesdeBgr(Grilla::Amarillo), QColor(255, 255, 0));
    QCOMPARE(Grilla::colorDesdeBgr(Grilla::Blanco), QColor(255, 255, 255));
    QCOMPARE(Grilla::colorDesdeBgr(0x0000FF), QColor(255, 0, 0));   // BGR: rojo en el byte bajo

    g.setMaxRows(3);
    // Painting every row has to come before painting row 2, or its white would be overwritten.
    g.pintarFila(-1, Grilla::Amarillo);
    g.pintarFila(2, Grilla::Blanco);
    QCOMPARE(g.colorFila(1), Grilla::Amarillo);
    QCOMPARE(g.colorFila(2), Grilla::Blanco);
    QCOMPARE(g.colorFila(3), Grilla::Amarillo);
    // The model takes the row first and counts from 0, so this is grid column 2, row 1.
    const QModelIndex celda = vista->model()->index(0, 1);
    QCOMPARE(celda.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    g.setMaxRows(4);
    // Painting with -1 reaches the rows that exist at that moment; one added later starts out
    // white.
    QCOMPARE(g.colorFila(4), Grilla::Blanco);
}

void PruebaGrilla::segundoClicDespliegaLaLista() {
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(2);
    g->setColumnaLista(2, QStringLiteral("D.N.I.\tL.E.\tCédula de Identidad de la Policía Federal\t"));
    g->setMaxRows(2);
    v.mostrar();
    g->setFocus();
    const QPoint celda = g->rectCelda(2, 1).center();
    // The first click only makes the cell current. The same point is used again below, so the
    // second click falls on a cell that already is.
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, celda);
    QCOMPARE(g->ActiveRow(), 1);
    QVERIFY(!g->editorActivo());
    // el segundo clic sobre la celda actual abre la lista desplegada
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, celda);
    auto* combo = qobject_cast<QComboBox*>(g->editorActivo());
    QVERIFY(combo);
    // The popup may need a few turns of the event loop to appear, so the check is retried instead
    // of made once.
    QTRY_VERIFY(combo->view()->isVisible());
    // tan ancha como su elemento más largo
    const int largo = combo->view()->fontMetrics().horizontalAdvance(
        QStringLiteral("Cédula de Identidad de la Policía Federal"));
    QVERIFY2(combo->view()->width() >= largo, qPrintable(QString::number(combo->view()->width())));
    // elegido con el teclado, el Enter siguiente vuelve a la grilla: confirma y cierra el editor
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // The popup must be closed before the next Return, so that the key goes to the editor and
    // confirms the cell.
    QTRY_VERIFY(!combo->view()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!g->editorActivo());
    QCOMPARE(g->texto(2, 1), QStringLiteral("L.E."));
}

void PruebaGrilla::conEditorAbiertoLasTeclasSonDelEditor() {
    // Con una celda en edición, Supr e Insert son del editor: ni KeyDown ni filas de menos o de más.
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(2);
    g->setColumnaTexto(1, 10);
    g->setColumnaLista(2, QStringLiteral("Hijo\tHija\t"));
    g->setMaxRows(2);
    // The handler deletes or adds a row for codes 46 and 45, so a key that escaped from the editor
    // would show up in MaxRows as well as in the recorded keys.
    QObject::connect(g, &Grilla::KeyDown, [g](int k, int) {
        if (k == 46) g->EliminarFila(g->ActiveRow());
        if (k == 45) g->setMaxRows(g->MaxRows() + 1);
    });
    v.mostrar();
    g->setFocus();
    g->setCeldaActiva(1, 1);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    auto* linea = qobject_cast<QLineEdit*>(g->editorActivo());
    QVERIFY(linea);
    // Dropping what was recorded so far limits the later checks to the keys sent with the editor
    // open.
    v.teclas.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    // Comparing the pointer shows that the same editor stayed open, not that it was closed and
    // another one created.
    QCOMPARE(g->editorActivo(), static_cast<QWidget*>(linea));
    QCOMPARE(linea->text(), QStringLiteral("bc"));
    QCOMPARE(g->MaxRows(), 2);
    // Enter termina la edición; recién entonces la grilla ve sus teclas
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->texto(1, 1), QStringLiteral("bc"));
    QVERIFY(!v.teclas.contains(qMakePair(46, 0)));
    QVERIFY(!v.teclas.contains(qMakePair(45, 0)));
    // en una lista abierta, Supr tampoco borra la fila
    g->setCeldaActiva(2, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QVERIFY(qobject_cast<QComboBox*>(g->editorActivo()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QCOMPARE(g->MaxRows(), 2);
    QVERIFY(!v.teclas.contains(qMakePair(46, 0)));
    // sin editor, Supr es de la grilla
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!g->editorActivo());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // The same key now does delete the row, going from 2 to 1, which shows that the handler was
    // live during the earlier checks.
    QCOMPARE(g->MaxRows(), 1);
}

void PruebaGrilla::quitarVariasFilasDeUnaVez() {
    Grilla g;
    g.setMaxCols(2);
    QVector<QStringList> filas;
    for (int f = 1; f <= 6; ++f) filas.append({QString::number(f), QStringLiteral("fila %1").arg(f)});
    g.llenar(filas);
    g.pintarFila(5, Grilla::Amarillo);
    g.setCeldaActiva(1, 5);
    // The model reports each removed block once, so a count of 1 means the three rows went
    // together; removing them one by one would give 3.
    QSignalSpy quitadas(g.vista()->model(), &QAbstractItemModel::rowsRemoved);
    g.EliminarFilas(2, 3); // 2, 3 y 4
    QCOMPARE(quitadas.count(), 1);
    QCOMPARE(g.MaxRows(), 3);
    QCOMPARE(g.texto(1, 1), QStringLiteral("1"));
    // Rows after the block move up by three: old row 5 becomes 2 and old row 6 becomes 3, with the
    // colour and the current cell following.
    QCOMPARE(g.texto(1, 2), QStringLiteral("5"));
    QCOMPARE(g.texto(2, 3), QStringLiteral("fila 6"));
    QCOMPARE(g.colorFila(2), Grilla::Amarillo);
    QCOMPARE(g.ActiveRow(), 2); // la celda actual sigue a su fila
    // un tramo que pasa del final se recorta; fuera de las filas no hace nada
    g.EliminarFilas(3, 10);
    // Starting at row 3 with a count of 10, only row 3 exists, so the total goes from 3 to 2.
    QCOMPARE(g.MaxRows(), 2);
    g.EliminarFilas(5, 1);
    g.EliminarFilas(1, 0);
    QCOMPARE(g.MaxRows(), 2);
}

// Two-digit years change century between 29 and 30: 29 is read as 2029 and 30 as 1930. A
// four-digit year is kept as typed, so 1910 does not become 2010.
void PruebaGrilla::anioDeDosCifras_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");
    QTest::newRow("10 es 2010") << "15/03/10" << "15/03/2010";
    QTest::newRow("29 es 2029") << "1/2/29" << "01/02/2029";
    QTest::newRow("30 es 1930") << "01/02/30" << "01/02/1930";
    QTest::newRow("cuatro cifras") << "15/03/1910" << "15/03/1910";
}

void PruebaGrilla::anioDeDosCifras() {
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);
    Ventana v;
    Grilla* g = v.grilla;
    g->setMaxCols(1);
    // Both possible centuries of every case fit within these limits, so the range cannot be what
    // decides the year.
    g->setColumnaFecha(1, QDate(1900, 1, 1), QDate(2100, 12, 31));
    g->setMaxRows(2);
    QVERIFY(g->editarCelda(1, 1, tecleado));
    QCOMPARE(g->texto(1, 1), queda);
    // tecleado en la celda, como el usuario
    v.mostrar();
    g->setFocus();
    g->setCeldaActiva(1, 2);
    QTest::keyClicks(QApplication::focusWidget(), tecleado);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->texto(1, 2), queda);
}

// Creates a QApplication, which the widgets require. The .moc include that follows is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PruebaGrilla)
#include "PruebaGrilla.moc"
