/*
 * Lays out a whole report in its constructor: it fills the calculated columns, totals the groups
 * and the report, and then distributes the bands over pages. A placed band is stored as its
 * address, its vertical position and the row it belongs to, and its text is worked out from that
 * row and page on request. The layout methods share a cursor, m_y, and the mark m_inicioContenido,
 * which tells a page holding only headings from one with content. Bands must be placed in print
 * order, since both only describe the last page.
 */
#include "platform/InformeComposicion.h"

using P = InformePlantilla;

InformeComposicion::InformeComposicion(const InformePlantilla& plantilla, QVector<InformeValor> formulas,
                                       QVector<Fila> filas, const QDate& hoy)
    : m_p(plantilla), m_formulas(std::move(formulas)), m_filas(std::move(filas)), m_hoy(hoy) {
    // Columnas calculadas, en el orden en que se declaran (una puede sumar otra anterior).
    for (int c = 0; c < m_p.columnas.size(); ++c) {
        const P::Columna& col = m_p.columnas[c];
        if (!col.calculada()) continue;
        for (Fila& f : m_filas) {
            InformeValor v;
            for (int s : col.sumandos)
                v = v.mas(f[s]);
            // Keeps the declared type when the addends produced an integer, so an amount column
            // holds an amount.
            if (col.tipo == P::TipoColumna::Importe && v.tipo() == InformeValor::Tipo::Entero)
                v = InformeValor::importe(v.comoImporte());
            f[c] = v;
        }
    }
    // Grupos y acumulados de antemano: así un encabezado ya muestra el total de su grupo.
    m_acumInforme = acumuladoVacio();
    const int niveles = int(m_p.grupos.size());
    m_instancia.resize(niveles);
    m_acumGrupo.resize(niveles);
    for (int n = 0; n < niveles; ++n)
        m_instancia[n].resize(m_filas.size());
    for (int i = 0; i < m_filas.size(); ++i) {
        bool cambia = i == 0;
        for (int n = 0; n < niveles; ++n) {
            const int c = m_p.grupos[n].columna;
            // Once an outer level changes, the inner levels start a new instance too, even if
            // their value repeats: rows (A,1), (A,1), (B,1) give instances 0, 0, 1 at both levels.
            // Only adjacent rows are compared, so keys A, B, A make three groups. The first row
            // short-circuits and never reads row -1.
            cambia = cambia || m_filas[i][c].comparar(m_filas[i - 1][c]) != 0;
            if (cambia) m_acumGrupo[n].push_back(acumuladoVacio());
            m_instancia[n][i] = int(m_acumGrupo[n].size()) - 1;
            acumular(m_acumGrupo[n].back(), m_filas[i]);
        }
        acumular(m_acumInforme, m_filas[i]);
    }
    componer();
}

InformeComposicion::Acumulado InformeComposicion::acumuladoVacio() const {
    Acumulado a;
    // The zeros carry the column's type, so a total with no rows is still an amount or an integer.
    for (int c : m_p.columnasSumadas)
        a.sumas << (m_p.columnas[c].tipo == P::TipoColumna::Importe ? InformeValor::importe({})
                                                                    : InformeValor::entero(0));
    a.cuentas.fill(0, m_p.columnasContadas.size());
    return a;
}

void InformeComposicion::acumular(Acumulado& a, const Fila& f) const {
    for (int s = 0; s < m_p.columnasSumadas.size(); ++s)
        a.sumas[s] = a.sumas[s].mas(f[m_p.columnasSumadas[s]]);
    // Column counts skip nulls, while cuenta below counts every row.
    for (int c = 0; c < m_p.columnasContadas.size(); ++c)
        if (!f[m_p.columnasContadas[c]].esNulo()) ++a.cuentas[c];
    ++a.cuenta;
}

double InformeComposicion::altoVisible(const QList<P::Banda>& bandas, int fila) const {
    double alto = 0;
    for (const P::Banda& b : bandas)
        if (b.repetir != P::Banda::Repetir::Solo && cumple(b.condicion, fila, paginas() - 1)) alto += b.alto;
    return alto;
}

void InformeComposicion::componer() {
    m_arriba = m_p.margenArriba;
    // Footer heights are reserved without testing their conditions, so the usable area is the same
    // on all pages.
    m_altoPie = 0;
    for (const P::Banda& b : m_p.piesPagina)
        m_altoPie += b.alto;
    m_abajo = m_p.pagina.height() - m_p.margenAbajo - m_altoPie;

    const int n = int(m_filas.size());
    const int niveles = int(m_p.grupos.size());
    const int primera = n > 0 ? 0 : -1;

    // While this is set, new pages get no page headings; these go below the report headings, on
    // the page where those end.
    m_enEncabezadoInforme = true;
    abrirPagina(primera);
    for (const P::Banda& b : m_p.encabezadosInforme)
        colocar(b, primera);
    m_enEncabezadoInforme = false;
    if (!m_encabezadoPuesto) ponerEncabezadosPagina(primera);

    for (int i = 0; i < n; ++i) {
        // nivel más externo que cambia en esta fila (niveles: ninguno cambia)
        int cambia = niveles;
        for (int g = 0; g < niveles; ++g)
            if (i == 0 || m_instancia[g][i] != m_instancia[g][i - 1]) {
                cambia = g;
                break;
            }
        // Closes groups from the innermost outwards, using the previous row so that values and
        // totals are those of the group that ended. With three levels and a change at level 1,
        // footers 2 and 1 are followed by headings 1 and 2.
        if (i > 0)
            for (int g = niveles - 1; g >= cambia; --g)
                for (const P::Banda& b : m_p.grupos[g].pies)
                    colocar(b, i - 1);
        if (cambia < niveles) {
            bool nueva = false;
            for (int g = cambia; g < niveles && i > 0; ++g)
                nueva = nueva || m_p.grupos[g].paginaNueva;
            // Only groups outside the changed level continue, so only their headings are repeated
            // on the new page.
            if (nueva && m_y > m_inicioContenido) abrirPagina(i, cambia);
            // los encabezados no quedan solos al pie: van con el primer detalle
            double juntos = 0;
            for (int g = cambia; g < niveles; ++g)
                juntos += altoVisible(m_p.grupos[g].encabezados, i);
            for (const P::Banda& b : m_p.detalles)
                if (cumple(b.condicion, i, paginas() - 1)) {
                    juntos += b.alto;
                    break;
                }
            // With m_y at 700, headings of 40, a detail of 20 and m_abajo at 750, the block would
            // end at 760, so it moves to a new page.
            if (m_saltoPendiente || (m_y + juntos > m_abajo && m_y > m_inicioContenido)) {
                m_saltoPendiente = false;
                abrirPagina(i, cambia);
            }
            for (int g = cambia; g < niveles; ++g) {
                for (const P::Banda& b : m_p.grupos[g].encabezados)
                    if (b.repetir != P::Banda::Repetir::Solo) colocar(b, i);
                if (g == 0) {
                    const P::Grupo& grupo = m_p.grupos[0];
                    const InformeValor clave = m_filas[i][grupo.columna];
                    QString rotulo = grupo.indiceNulo;
                    if (!clave.esNulo()) {
                        rotulo = grupo.indice;
                        rotulo.replace(QStringLiteral("{valor}"), clave.formatear());
                    }
                    // Recorded after the headings are placed, since placing them may itself open a
                    // page.
                    m_indiceGrupos.push_back({rotulo, paginas() - 1});
                }
            }
        }
        for (const P::Banda& b : m_p.detalles)
            colocar(b, i);
        // A row whose details span two pages is added to the totals of the page where the last one
        // landed.
        Pagina& pag = m_paginas.last();
        if (pag.primeraFila < 0) pag.primeraFila = i;
        pag.ultimaFila = i;
        acumular(pag.acumulado, m_filas[i]);
    }
    if (n > 0)
        for (int g = niveles - 1; g >= 0; --g)
            for (const P::Banda& b : m_p.grupos[g].pies)
                colocar(b, n - 1);
    for (const P::Banda& b : m_p.piesInforme)
        colocar(b, n - 1);
}

void InformeComposicion::abrirPagina(int fila, int repetidos) {
    Pagina p;
    p.acumulado = acumuladoVacio();
    m_paginas.push_back(std::move(p));
    m_y = m_arriba;
    m_inicioContenido = m_y;
    m_encabezadoPuesto = false;
    m_saltoPendiente = false;
    if (!m_enEncabezadoInforme) ponerEncabezadosPagina(fila);
    // los grupos que siguen de la página anterior, con sus encabezados marcados para repetir
    if (fila < 0) return;
    // These bands are added directly, not through colocar, which could open another page from
    // inside this one.
    for (int g = 0; g < repetidos; ++g)
        for (const P::Banda& b : m_p.grupos[g].encabezados) {
            if (b.repetir == P::Banda::Repetir::No || !cumple(b.condicion, fila, paginas() - 1)) continue;
            m_paginas.last().bandas.push_back({&b, m_y, fila});
            m_y += b.alto;
        }
    // Repeated headings do not count as content, so a page holding nothing else is not broken
    // again.
    m_inicioContenido = m_y;
}

// Cuántos grupos (desde el más externo) siguen abiertos cuando se coloca la banda.
int InformeComposicion::gruposAbiertos(const P::Banda& b) const {
    // A footer still belongs to its open group, but a heading comes before its own group opens:
    // for group 1 the results are 2 and 1.
    switch (b.clase) {
    case P::ClaseBanda::Detalle:
        return int(m_p.grupos.size());
    case P::ClaseBanda::PieGrupo:
        return b.grupo + 1;
    case P::ClaseBanda::EncabezadoGrupo:
        return b.grupo;
    default:
        return 0;
    }
}

void InformeComposicion::ponerEncabezadosPagina(int fila) {
    m_encabezadoPuesto = true;
    for (const P::Banda& b : m_p.encabezadosPagina) {
        if (!cumple(b.condicion, fila, paginas() - 1)) continue;
        m_paginas.last().bandas.push_back({&b, m_y, fila});
        m_y += b.alto;
    }
    m_inicioContenido = m_y;
}

void InformeComposicion::colocar(const P::Banda& b, int fila) {
    if (!cumple(b.condicion, fila, paginas() - 1)) return;
    // A requested break is ignored on a page without content, which avoids blank pages.
    if ((m_saltoPendiente || b.saltoAntes) && m_y > m_inicioContenido) abrirPagina(fila, gruposAbiertos(b));
    m_saltoPendiente = false;
    // una banda más alta que la página entera se pone igual (recortada) en una página propia
    if (m_y + b.alto > m_abajo + 1e-9 && m_y > m_inicioContenido) abrirPagina(fila, gruposAbiertos(b));
    m_paginas.last().bandas.push_back({&b, m_y, fila});
    m_y += b.alto;
    // The break waits for the next band, so a last band with saltoDespues leaves no empty page
    // behind.
    if (b.saltoDespues) m_saltoPendiente = true;
}

const InformeComposicion::Acumulado* InformeComposicion::acumuladoDe(const P::Expresion& e, int fila,
                                                                     int pagina) const {
    switch (e.ambito) {
    case P::Ambito::Pagina:
        // Page totals grow as rows are placed, so a condition tested during layout sees only the
        // rows so far; group and report totals are already complete.
        return pagina >= 0 && pagina < m_paginas.size() ? &m_paginas[pagina].acumulado : nullptr;
    case P::Ambito::Grupo:
        if (fila < 0 || e.grupo < 0 || e.grupo >= m_instancia.size()) return nullptr;
        return &m_acumGrupo[e.grupo][m_instancia[e.grupo][fila]];
    default:
        return &m_acumInforme;
    }
}

InformeValor InformeComposicion::evaluar(const P::Expresion& e, int fila, int pagina) const {
    switch (e.clase) {
    case P::Clase::Literal:
        return e.literal;
    case P::Clase::Formula:
        return m_formulas.value(e.indice);
    case P::Clase::Columna:
        return fila >= 0 && fila < m_filas.size() ? m_filas[fila][e.indice] : InformeValor();
    case P::Clase::Suma: {
        const Acumulado* a = acumuladoDe(e, fila, pagina);
        // e.suma is the position among the summed columns, whereas e.indice is the column itself.
        if (a) return a->sumas[e.suma];
        return m_p.columnas[e.indice].tipo == P::TipoColumna::Importe ? InformeValor::importe({})
                                                                      : InformeValor::entero(0);
    }
    case P::Clase::Cuenta: {
        const Acumulado* a = acumuladoDe(e, fila, pagina);
        if (!a) return InformeValor::entero(0);
        // A negative indice asks for the number of rows instead of the non-null values of one
        // column.
        return InformeValor::entero(e.indice >= 0 ? a->cuentas[e.suma] : a->cuenta);
    }
    case P::Clase::Pagina:
        return InformeValor::entero(pagina + 1);
    case P::Clase::Paginas:
        return InformeValor::entero(paginas());
    case P::Clase::Hoy:
        return InformeValor::fecha(m_hoy);
    }
    return {};
}

bool InformeComposicion::cumple(const P::Condicion& c, int fila, int pagina) const {
    if (!c.activa) return true;
    const InformeValor v = evaluar(c.expresion, fila, pagina);
    // In a null test, Igual means "is null" and any other operator means "is not null".
    if (c.nulo) return v.esNulo() == (c.operador == P::Operador::Igual);
    switch (c.operador) {
    case P::Operador::Verdadero:
        if (v.esNulo()) return false;
        if (v.tipo() == InformeValor::Tipo::Texto) return !v.comoTexto().isEmpty();
        if (v.esNumero()) return !v.comoImporte().esCero();
        return true;
    case P::Operador::Igual:
        return v.comparar(c.valor) == 0;
    case P::Operador::Distinto:
        return v.comparar(c.valor) != 0;
    case P::Operador::Menor:
        return v.comparar(c.valor) < 0;
    case P::Operador::Mayor:
        return v.comparar(c.valor) > 0;
    case P::Operador::MenorIgual:
        return v.comparar(c.valor) <= 0;
    case P::Operador::MayorIgual:
        return v.comparar(c.valor) >= 0;
    }
    return true;
}

// Page totals and the page count are final only after componer has finished, so text that uses
// them must be requested afterwards.
QString InformeComposicion::texto(const QVector<P::Parte>& partes, int fila, int pagina) const {
    if (partes.size() == 1 && partes[0].calculada)
        return evaluar(partes[0].expresion, fila, pagina).formatear(partes[0].formato);
    QString t;
    for (const P::Parte& p : partes)
        t += p.calculada ? evaluar(p.expresion, fila, pagina).formatear(p.formato) : p.fijo;
    return t;
}
