/*
 * Reads a declaration's employees with their pay and writes back the amounts that changed. Leer
 * supplies the rows, with both agreement amounts added into one; Actualizar takes amounts as text,
 * checks them with importe, compares them with what is stored and recalculates the contributions
 * through ReglasAportes. MensajeResultado words the count that Actualizar returns. One unusable
 * amount stops the whole update.
 */
#include "declarations/RegistroSueldos.h"

#include "common/Formatos.h"
#include "data/Conexion.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "roll/ReglasAportes.h"

namespace {

// Importe de una celda: vacío, que no es un número o fuera del rango de la grilla no sirve.
Moneda importe(const QString& texto, const char* columna, const QString& cuil) {
    const std::optional<Moneda> m = Moneda::desdeTexto(texto.trimmed());
    if (!m)
        throw ErrorSistema(ErrorSistema::Conversion,
                           QStringLiteral("No coinciden los tipos: el %1 del empleado %2 no es un importe ('%3').")
                               .arg(QString::fromUtf8(columna), cuil, texto));
    // The limit itself passes: 9.999.999,99 is accepted and 10.000.000,00 is not.
    if (m->esNegativa() || *m > RegistroSueldos::MaximoImporte)
        throw ErrorSistema(ErrorSistema::Desbordamiento,
                           QStringLiteral("Desbordamiento: el %1 del empleado %2 debe estar entre 0 y 9.999.999,99.")
                               .arg(QString::fromUtf8(columna), cuil));
    return *m;
}

} // namespace

namespace RegistroSueldos {

QVector<Empleado> Leer(const QString& cuit, const QDate& periodo, int secuencia) {
    // The left join keeps employees whose category code has no match; an inner join would leave
    // them out of the grid.
    Cursor c = gConexion.recorrer(
        QStringLiteral("SELECT E.Cuil, E.AyN, Categorias.Nombre, E.Imponible, E.Acuerdo, E.Acuerdo2 "
                       "FROM DDJJ_EMPLEADOS AS E LEFT JOIN Categorias ON E.Categoria = Categorias.Codigo "
                       "WHERE E.Cuit = ? AND E.Periodo = ? AND E.Secuencia = ? ORDER BY E.Cuil"),
        {cuit, periodo, secuencia});
    QVector<Empleado> v;
    for (; !c.fin(); c.siguiente())
        v.append({c.texto(0), c.texto(1), c.texto(2), c.moneda(3), c.moneda(4) + c.moneda(5)});
    return v;
}

int Actualizar(const QString& cuit, const QDate& periodo, int secuencia, const QVector<Fila>& filas) {
    const QString leer = QStringLiteral(
        "SELECT Imponible, Acuerdo, Acuerdo2, QHoras, Afiliado FROM DDJJ_EMPLEADOS "
        "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?");
    const QString grabar = QStringLiteral(
        "UPDATE DDJJ_EMPLEADOS SET Imponible = ?, ART100 = ?, ART101A = ?, ART101B = ?, Acuerdo = ?, Acuerdo2 = 0 "
        "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ? AND Cuil = ?");
    const QString fecha = Formatos::fechaBD(periodo); // el período como se guarda, una vez
    int n = 0;
    // Rows are checked as the loop reaches them, so a bad fifth row throws after earlier ones may
    // have been written; leaving without confirmar undoes those.
    TransaccionGuardia t(gConexion);
    for (const Fila& f : filas) {
        const Moneda sueldo = importe(f.sueldo, "Sueldo", f.cuil);
        const Moneda acuerdo = importe(f.acuerdo, "Acuerdo", f.cuil);
        Cursor g = gConexion.recorrer(leer, {cuit, fecha, secuencia, f.cuil});
        if (g.fin())
            throw ErrorSistema(3021, QStringLiteral("No hay registro actual: el empleado %1 ya no está en la "
                                                    "Declaración Jurada.")
                                         .arg(f.cuil));
        // Compared in cents, so finer decimals in the stored value do not count as a change.
        const Moneda guardadoSueldo = g.moneda(0).redondeadaACentavos();
        const Moneda guardadoAcuerdo = (g.moneda(1) + g.moneda(2)).redondeadaACentavos();
        // With 100 in Acuerdo and 50 in Acuerdo2, a typed 150 matches; if the Sueldo matches too,
        // the row is skipped and keeps that split.
        if (guardadoSueldo == sueldo && guardadoAcuerdo == acuerdo) continue;
        // Tested after the comparison, so an employee without hours stops the update only when an
        // amount changed.
        if (g.esNulo(3))
            throw ErrorSistema(ErrorSistema::Conversion,
                               QStringLiteral("Uso no válido de Null: el empleado %1 no tiene cargadas sus horas de "
                                              "trabajo.")
                                   .arg(f.cuil));
        const auto horas = static_cast<int>(g.entero(3));
        const bool afiliado = g.logico(4);
        // Hours and affiliation are copied out first, since the read is closed before the same row
        // is updated.
        g.cerrar();
        const ReglasAportes::Aportes a = ReglasAportes::AportesSueldos(sueldo, acuerdo, horas, afiliado).aportes;
        gConexion.ejecutar(grabar, {sueldo.aVariant(), a.art100.aVariant(), a.art101A.aVariant(),
                                    a.art101B.aVariant(), acuerdo.aVariant(), cuit, fecha, secuencia, f.cuil});
        // Skipped rows never get here, so a total of 0 means no amount differed.
        ++n;
    }
    t.confirmar();
    return n;
}

QString MensajeResultado(int actualizados) {
    if (actualizados == 0)
        return QStringLiteral("Verifique las modificaciones realizadas.  No se ha Actualizado ningún Registro.");
    // One flag drives both the verb and the noun, so they agree in number.
    const bool una = actualizados == 1;
    return QStringLiteral("Se ha") + (una ? QString() : QStringLiteral("n")) + QStringLiteral(" realizado ") +
           QString::number(actualizados) + QStringLiteral(" Actualizaci") +
           (una ? QStringLiteral("ón") : QStringLiteral("ones")) + u'.';
}

} // namespace RegistroSueldos
