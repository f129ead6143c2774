/*
 * Turns an XML report template into an InformePlantilla in one forward pass over the stream.
 * Lector descends element by element: each reader checks the attributes, fills its part of m_p and
 * leaves the stream at the end of its element. Formula and column names become indices into m_p as
 * they are read, so they must be declared before the bands that use them. A @grupo in a detail
 * band is settled only after the whole report has been read. A rejected template leaves as an
 * ErrorInforme exception, never as a partly filled result.
 */
#include "platform/InformeLector.h"

#include "common/Formatos.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <initializer_list>

namespace {

using P = InformePlantilla;

// Takes an optional minus, digits and an optional point followed by digits, so "+5", ".5" and
// "1e3" fail. Without a point the result is an integer, with one it is an amount: "100" gives
// entero and "100.00" gives importe. On failure v keeps its earlier value, which leerFormulas
// relies on for nothing but the error path.
bool leerNumero(const QString& s, InformeValor& v) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString t = s.trimmed();
    if (!numero.match(t).hasMatch()) return false;
    if (!t.contains(u'.')) {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // Digits that overflow qint64 are not rejected here; they fall through and get a second
        // chance as an amount.
        if (ok) {
            v = InformeValor::entero(n);
            return true;
        }
    }
    // Moneda is handed a decimal comma, so "1234.5" goes in as "1234,5". The replacement works on
    // a copy because replace changes the string in place and t is const.
    const std::optional<Moneda> m = Moneda::desdeTexto(QString(t).replace(u'.', u','));
    if (!m) return false;
    v = InformeValor::importe(*m);
    return true;
}

// One instance reads one document. m_x holds the position in the XML and m_p the template built so
// far, and every reader below works on these two, so the order of the calls is the order of the
// elements.
class Lector {
public:
    Lector(const QByteArray& contenido, const QString& nombre) : m_x(contenido), m_nombre(nombre) {}

    P leer() {
        m_p.nombre = m_nombre;
        // The default family must be set before leerInforme runs, because <fuente> overwrites it
        // and each text element starts from a copy of this style.
        m_p.estilo.familia = QStringLiteral("DejaVu Sans");
        if (!m_x.readNextStartElement()) falla(QStringLiteral("el archivo está vacío o no es XML"));
        if (m_x.name() != u"informe") falla(QStringLiteral("el elemento principal debe ser <informe>"));
        leerInforme();
        if (m_x.hasError()) falla(m_x.errorString());
        // A member is not moved implicitly on return, so std::move avoids copying the whole
        // template. It leaves m_p emptied or unspecified, and the object is not to be read from
        // again.
        return std::move(m_p);
    }

private:
    // Being noreturn lets callers end a branch here without giving back a value, as siNo does. The
    // line number is the reader's position at the time of the call, so a check should run while
    // the reader is still on the element it concerns.
    [[noreturn]] void falla(const QString& texto) {
        throw ErrorInforme(ErrorInforme::PlantillaInvalida,
                           QStringLiteral("El modelo de informe '%1' tiene un error en la línea %2: %3.")
                               .arg(m_nombre)
                               .arg(m_x.lineNumber())
                               .arg(texto));
    }

    // readNextStartElement returns false both at the closing tag and on malformed XML. Each loop
    // over children needs this call afterwards; without it a truncated file would look like an
    // element that ended normally.
    void revisarXml() {
        if (m_x.hasError()) falla(m_x.errorString());
    }

    // Attributes belong to the current start tag and are gone once the reader moves on, so they
    // must be read before any child or inner text. A missing attribute comes back as an empty
    // string; only tiene tells it from one that is present and empty.
    QString atr(const char* n) const { return m_x.attributes().value(QLatin1String(n)).toString(); }
    bool tiene(const char* n) const { return m_x.attributes().hasAttribute(QLatin1String(n)); }

    // Turns a misspelt attribute into an error instead of letting it pass unnoticed. An empty
    // list, as for <formulas>, forbids attributes altogether.
    void permitir(std::initializer_list<const char*> nombres) {
        for (const QXmlStreamAttribute& a : m_x.attributes()) {
            bool ok = false;
            for (const char* n : nombres)
                ok = ok || a.name() == QLatin1String(n);
            if (!ok) falla(QStringLiteral("<%1> no admite el atributo '%2'").arg(m_x.name(), a.name()));
        }
    }

    double medida(const char* n, bool requerida, double omision = 0) {
        if (!tiene(n)) {
            if (requerida)
                falla(QStringLiteral("a <%1> le falta el atributo '%2'").arg(m_x.name(), QLatin1String(n)));
            return omision;
        }
        bool ok = false;
        const double v = atr(n).toDouble(&ok);
        if (!ok || v < 0 || v > 10000)
            falla(QStringLiteral("'%1' debe ser una medida en milímetros (con punto decimal)")
                      .arg(QLatin1String(n)));
        return v;
    }

    // The default counts only when the attribute is absent; an empty one is an error. leerEstilo
    // passes the inherited value as the default, so an unmentioned property keeps its state.
    bool siNo(const char* n, bool omision) {
        if (!tiene(n)) return omision;
        const QString v = atr(n);
        if (v == u"si" || v == u"sí") return true;
        if (v == u"no") return false;
        falla(QStringLiteral("'%1' debe ser \"si\" o \"no\"").arg(QLatin1String(n)));
    }

    QColor color(const char* n, const QColor& omision) {
        if (!tiene(n)) return omision;
        const QColor c = QColor::fromString(atr(n));
        if (!c.isValid()) falla(QStringLiteral("'%1' no es un color (#rrggbb)").arg(atr(n)));
        return c;
    }

    // Besides refusing children, this moves the reader to the closing tag, which the loop in the
    // caller needs before it looks for the next sibling. It must come after the last attribute has
    // been read.
    void sinHijos() {
        if (m_x.readNextStartElement())
            falla(QStringLiteral("<%1> no lleva elementos adentro").arg(m_x.name()));
        revisarXml();
    }

    // --- informe
    void leerInforme() {
        permitir({"papel", "orientacion", "margenes", "ancho", "alto"});
        const QString papel = tiene("papel") ? atr("papel") : QStringLiteral("A4");
        // Either attribute switches to a custom size and makes the other one compulsory; papel is
        // then not looked at.
        if (tiene("ancho") || tiene("alto")) {
            m_p.pagina = QSizeF(medida("ancho", true), medida("alto", true));
        } else if (papel == u"A4") {
            m_p.pagina = QSizeF(210, 297);
        } else if (papel == u"Carta") {
            m_p.pagina = QSizeF(215.9, 279.4);
        } else if (papel == u"Oficio") {
            m_p.pagina = QSizeF(215.9, 355.6);
        } else {
            falla(QStringLiteral("el papel '%1' no existe (A4, Carta u Oficio)").arg(papel));
        }
        const QString orientacion = tiene("orientacion") ? atr("orientacion") : QStringLiteral("vertical");
        if (orientacion == u"horizontal") {
            m_p.horizontal = true;
            // The swap applies to custom sizes too: A4 turns from 210 x 297 into 297 x 210. It
            // comes before the margin checks, which must see the page as it will be laid out.
            m_p.pagina.transpose();
        } else if (orientacion != u"vertical") {
            falla(QStringLiteral("la orientación debe ser \"vertical\" u \"horizontal\""));
        }
        if (m_p.pagina.width() < 20 || m_p.pagina.height() < 20)
            falla(QStringLiteral("la página es demasiado chica"));
        if (tiene("margenes")) {
            const QStringList m = atr("margenes").split(u' ', Qt::SkipEmptyParts);
            bool ok = m.size() == 4;
            double v[4] = {};
            // ok starts as the test for four values and stops the loop at the first bad one, so m
            // is never indexed past its end. "10 15 12 20" gives top 10, right 15, bottom 12 and
            // left 20.
            for (int i = 0; ok && i < 4; ++i) {
                v[i] = m[i].toDouble(&ok);
                ok = ok && v[i] >= 0;
            }
            if (!ok) falla(QStringLiteral("los márgenes son cuatro medidas: arriba derecha abajo izquierda"));
            m_p.margenArriba = v[0];
            m_p.margenDerecho = v[1];
            m_p.margenAbajo = v[2];
            m_p.margenIzquierdo = v[3];
        }
        // Also runs without a margenes attribute, because a small custom page may not hold the
        // margins the template starts with. Margins that add up to exactly the page size are
        // refused as well, since no width or height would remain.
        if (m_p.margenIzquierdo + m_p.margenDerecho >= m_p.pagina.width() ||
            m_p.margenArriba + m_p.margenAbajo >= m_p.pagina.height())
            falla(QStringLiteral("los márgenes no dejan lugar en la página"));

        // Only one <grupo> may stand at this level, and leerGrupo allows one inside each. The
        // groups therefore form a chain, and the position in m_p.grupos is the nesting depth, with
        // 0 the outermost.
        bool grupoLeido = false;
        while (m_x.readNextStartElement()) {
            const auto n = m_x.name();
            if (n == u"fuente") {
                permitir({"familia", "puntos", "negrita", "cursiva"});
                // Changes the report style itself. Elements copy that style when they are read, so
                // a <fuente> affects only the bands that follow it.
                leerEstilo(m_p.estilo);
                sinHijos();
            } else if (n == u"formulas") {
                leerFormulas();
            } else if (n == u"datos") {
                // Columns, filters and sums are stored as indices into a single column list, which
                // a second <datos> would mix with another table.
                if (m_p.conDatos) falla(QStringLiteral("un informe tiene un solo <datos>"));
                leerDatos();
            } else if (n == u"encabezadoInforme") {
                // The -1 says that the band belongs to no group; only the bands read by leerGrupo
                // carry a real index.
                m_p.encabezadosInforme << leerBanda(P::ClaseBanda::EncabezadoInforme, -1);
            } else if (n == u"encabezadoPagina") {
                m_p.encabezadosPagina << leerBanda(P::ClaseBanda::EncabezadoPagina, -1);
            } else if (n == u"grupo") {
                if (grupoLeido)
                    falla(QStringLiteral(
                        "los grupos se anidan uno adentro del otro, no van uno al lado del otro"));
                grupoLeido = true;
                leerGrupo();
            } else if (n == u"detalle") {
                if (!m_p.conDatos) falla(QStringLiteral("una banda de detalle necesita <datos> antes"));
                m_p.detalles << leerBanda(P::ClaseBanda::Detalle, -1);
            } else if (n == u"pieInforme") {
                m_p.piesInforme << leerBanda(P::ClaseBanda::PieInforme, -1);
            } else if (n == u"piePagina") {
                m_p.piesPagina << leerBanda(P::ClaseBanda::PiePagina, -1);
            } else {
                falla(QStringLiteral("<%1> no es un elemento de <informe>").arg(n));
            }
        }
        revisarXml();
        // @grupo en el detalle: el grupo más interno
        for (P::Banda& b : m_p.detalles) {
            // expresion marks @grupo in a detail band with -2, because <detalle> may come before
            // <grupo> and the depth is not yet known. Nested groups are appended after their
            // parent, so the innermost is the last: with three groups the mark becomes 2. Detail
            // bands are the only ones that can hold it.
            auto interno = [&](P::Expresion& e) {
                if (e.grupo == -2) {
                    if (m_p.grupos.isEmpty())
                        falla(QStringLiteral("@grupo en el detalle sin ningún <grupo>"));
                    e.grupo = int(m_p.grupos.size()) - 1;
                }
            };
            interno(b.condicion.expresion);
            // Together with the band's condition, these are the places where an element keeps an
            // expression. A new expression field has to be passed through interno too, or its -2
            // would stay in the finished template.
            for (P::Elemento& e : b.elementos) {
                interno(e.condicion.expresion);
                interno(e.barras);
                for (P::Parte& p : e.partes)
                    interno(p.expresion);
            }
        }
    }

    void leerFormulas() {
        permitir({});
        while (m_x.readNextStartElement()) {
            if (m_x.name() != u"formula") falla(QStringLiteral("<formulas> sólo lleva <formula>"));
            permitir({"nombre", "tipo", "valor"});
            P::Formula f;
            f.nombre = atr("nombre");
            // Identifiers only: the name is later written inside expressions, where ':', '@', '|'
            // and braces are separators.
            static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!nombre.match(f.nombre).hasMatch())
                falla(QStringLiteral("el nombre de fórmula '%1' no sirve").arg(f.nombre));
            // The search covers the formulas read so far, so a name cannot be repeated in a second
            // <formulas> either.
            if (m_p.formula(f.nombre) >= 0)
                falla(QStringLiteral("la fórmula '%1' está dos veces").arg(f.nombre));
            const QString tipo = tiene("tipo") ? atr("tipo") : QStringLiteral("texto");
            if (tipo == u"numero") {
                f.numero = true;
                // Zero is the starting value when no valor is given; otherwise leerNumero replaces
                // it with an integer or an amount, depending on whether the text has a point.
                f.inicial = InformeValor::entero(0);
                if (tiene("valor") && !leerNumero(atr("valor"), f.inicial))
                    falla(QStringLiteral("el valor de la fórmula '%1' no es un número").arg(f.nombre));
            } else if (tipo == u"texto") {
                f.inicial = InformeValor::texto(atr("valor"));
            } else {
                falla(QStringLiteral("el tipo de fórmula debe ser \"texto\" o \"numero\""));
            }
            m_p.formulas << f;
            sinHijos();
        }
        revisarXml();
    }

    void leerDatos() {
        permitir({"tabla"});
        // Set before the children are read, because columnaDeclarada refuses any column while it
        // is false, and <filtro> and <orden> look their columns up through it.
        m_p.conDatos = true;
        m_p.tabla = atr("tabla");
        static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!nombre.match(m_p.tabla).hasMatch())
            falla(QStringLiteral("<datos> necesita el nombre de una tabla"));
        while (m_x.readNextStartElement()) {
            const auto n = m_x.name();
            if (n == u"columna") {
                permitir({"nombre", "tipo", "suma"});
                P::Columna c;
                c.nombre = atr("nombre");
                if (!nombre.match(c.nombre).hasMatch())
                    falla(QStringLiteral("el nombre de columna '%1' no sirve").arg(c.nombre));
                if (m_p.columna(c.nombre) >= 0)
                    falla(QStringLiteral("la columna '%1' está dos veces").arg(c.nombre));
                const QString t = tiene("tipo") ? atr("tipo") : QStringLiteral("texto");
                if (t == u"texto")
                    c.tipo = P::TipoColumna::Texto;
                else if (t == u"entero")
                    c.tipo = P::TipoColumna::Entero;
                else if (t == u"importe")
                    c.tipo = P::TipoColumna::Importe;
                else if (t == u"fecha")
                    c.tipo = P::TipoColumna::Fecha;
                else
                    falla(QStringLiteral("el tipo de columna debe ser texto, entero, importe o fecha"));
                // Runs before the column is appended, so a column cannot name itself as an addend.
                // An earlier calculated column can be one.
                if (tiene("suma")) leerSumandos(c);
                m_p.columnas << c;
            } else if (n == u"filtro") {
                permitir(
                    {"columna", "igual", "distinto", "menor", "mayor", "menorIgual", "mayorIgual", "nulo"});
                P::Filtro f;
                f.columna = columnaDeLaTabla(atr("columna"), "filtra");
                if (tiene("nulo")) {
                    f.nulo = true;
                    // nulo="si" becomes Igual, keeping the null values, and nulo="no" becomes
                    // Distinto, keeping the others.
                    f.operador = siNo("nulo", true) ? P::Operador::Igual : P::Operador::Distinto;
                    // permitir has already limited the names, so exactly two attributes means
                    // columna and nulo; a third could only be a comparison.
                    if (m_x.attributes().size() != 2)
                        falla(QStringLiteral("un filtro con 'nulo' no lleva otra comparación"));
                } else {
                    QString valor;
                    f.operador = operador(valor, true);
                    // The prefix is eight characters long, hence mid(8). "formula:desde" stores
                    // the index of the formula desde, whose value is not known at this point,
                    // while other text is converted at once to the type of the column.
                    if (valor.startsWith(QLatin1String("formula:"))) {
                        f.valor.clase = P::Clase::Formula;
                        f.valor.indice = formulaDeclarada(valor.mid(8));
                    } else {
                        f.valor.literal = literal(valor, tipoColumna(f.columna));
                    }
                }
                m_p.filtros << f;
            } else if (n == u"orden") {
                permitir({"columna", "descendente"});
                m_p.orden << P::Orden{columnaDeLaTabla(atr("columna"), "ordena"), siNo("descendente", false)};
            } else {
                falla(QStringLiteral("<%1> no es un elemento de <datos>").arg(n));
            }
            // Shared by the three branches, which only read attributes and leave the reader on the
            // start tag.
            sinHijos();
        }
        revisarXml();
        if (m_p.columnas.isEmpty()) falla(QStringLiteral("<datos> necesita al menos una <columna>"));
    }

    void leerGrupo() {
        if (!m_p.conDatos) falla(QStringLiteral("un grupo necesita <datos> antes"));
        permitir({"columna", "paginaNueva", "indice", "indiceNulo"});
        // Taken before the append, so it is the index this group is about to get. The parent is
        // stored before its nested group is read, which is what makes a higher index mean a deeper
        // level.
        const int g = int(m_p.grupos.size());
        P::Grupo grupo;
        grupo.columna = columnaDeLaTabla(atr("columna"), "agrupa");
        grupo.paginaNueva = siNo("paginaNueva", false);
        // Assigned only when the attribute exists, so that a missing one leaves the field as Grupo
        // initialises it.
        if (m_x.attributes().hasAttribute(QStringLiteral("indice"))) grupo.indice = atr("indice");
        if (m_x.attributes().hasAttribute(QStringLiteral("indiceNulo"))) grupo.indiceNulo = atr("indiceNulo");
        m_p.grupos << grupo;
        bool anidado = false;
        while (m_x.readNextStartElement()) {
            const auto n = m_x.name();
            if (n == u"encabezado") {
                // The group is reached by index each time instead of through a kept reference,
                // because the nested leerGrupo appends to m_p.grupos and may move its contents.
                m_p.grupos[g].encabezados << leerBanda(P::ClaseBanda::EncabezadoGrupo, g);
            } else if (n == u"pie") {
                m_p.grupos[g].pies << leerBanda(P::ClaseBanda::PieGrupo, g);
            } else if (n == u"grupo") {
                if (anidado) falla(QStringLiteral("un grupo lleva a lo sumo un grupo adentro"));
                anidado = true;
                // Recursion gives the inner group the next index. anidado is local to each call,
                // so the limit of one nested group applies separately at every level.
                leerGrupo();
            } else {
                falla(QStringLiteral("<%1> no es un elemento de <grupo>").arg(n));
            }
        }
        revisarXml();
    }

    // --- bandas y elementos
    P::Banda leerBanda(P::ClaseBanda clase, int grupo) {
        permitir({"alto", "saltoAntes", "saltoDespues", "si", "igual", "distinto", "menor", "mayor",
                  "menorIgual", "mayorIgual", "nulo", "repetir"});
        P::Banda b;
        // Class and group are filled in before any expression is read: expresion looks at them to
        // choose the default scope and the group of a sum or count.
        b.clase = clase;
        b.grupo = grupo;
        b.alto = medida("alto", true);
        if (tiene("repetir")) {
            if (clase != P::ClaseBanda::EncabezadoGrupo)
                falla(QStringLiteral("sólo el encabezado de un grupo lleva 'repetir'"));
            const QString r = atr("repetir");
            if (r == u"si" || r == u"sí")
                b.repetir = P::Banda::Repetir::Si;
            else if (r == u"solo")
                b.repetir = P::Banda::Repetir::Solo;
            else if (r != u"no")
                falla(QStringLiteral("'repetir' debe ser \"si\", \"no\" o \"solo\""));
        }
        b.saltoAntes = siNo("saltoAntes", false);
        b.saltoDespues = siNo("saltoDespues", false);
        // Must precede the loop over the children, since the condition is read from the attributes
        // of the band's own tag.
        b.condicion = condicion(b);
        while (m_x.readNextStartElement()) {
            b.elementos << leerElemento(b);
        }
        revisarXml();
        return b;
    }

    P::Elemento leerElemento(const P::Banda& b) {
        const QString n = m_x.name().toString();
        P::Elemento e;
        if (n == u"texto" || n == u"campo") {
            permitir({"x",       "y",        "ancho",      "alto",       "valor",     "formato",
                      "familia", "puntos",   "negrita",    "cursiva",    "subrayado", "color",
                      "alinear", "vertical", "multilinea", "si",         "igual",     "distinto",
                      "menor",   "mayor",    "menorIgual", "mayorIgual", "nulo"});
            e.clase = P::ClaseElemento::Texto;
            e.rect =
                QRectF(medida("x", true), medida("y", true), medida("ancho", true), medida("alto", true));
            // The element begins with the report style and leerEstilo replaces only what its
            // attributes mention.
            e.estilo = m_p.estilo;
            leerEstilo(e.estilo);
            e.condicion = condicion(b);
            if (n == u"campo") {
                // A field is stored as a text with a single calculated part, so <campo
                // valor="pagina"> and <texto>{pagina}</texto> end up with the same parts.
                P::Parte parte;
                parte.calculada = true;
                parte.expresion = expresion(atr("valor"), b);
                parte.formato = formato(atr("formato"));
                e.partes << parte;
                sinHijos();
            } else {
                if (tiene("valor") || tiene("formato"))
                    falla(
                        QStringLiteral("<texto> lleva el texto adentro; 'valor' y 'formato' son de <campo>"));
                // Reads up to the closing tag, so it takes the place of sinHijos here, and the
                // style and condition had to be read earlier. A child element inside the text is
                // an error.
                const QString texto = m_x.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                revisarXml();
                e.partes = partes(texto, b);
            }
        } else if (n == u"linea") {
            permitir({"x1", "y1", "x2", "y2", "grosor", "color", "si", "igual", "distinto", "menor", "mayor",
                      "menorIgual", "mayorIgual", "nulo"});
            e.clase = P::ClaseElemento::Linea;
            // The rectangle keeps both end points as given, and its size is their difference: a
            // line from (50, 10) to (20, 10) has width -30. Normalising it could lose the
            // direction of a diagonal.
            e.rect = QRectF(QPointF(medida("x1", true), medida("y1", true)),
                            QPointF(medida("x2", true), medida("y2", true)));
            e.grosor = medida("grosor", false, 0.2);
            e.borde = color("color", Qt::black);
            e.condicion = condicion(b);
            sinHijos();
        } else if (n == u"caja") {
            permitir({"x", "y", "ancho", "alto", "grosor", "borde", "relleno", "si", "igual", "distinto",
                      "menor", "mayor", "menorIgual", "mayorIgual", "nulo"});
            e.clase = P::ClaseElemento::Caja;
            e.rect =
                QRectF(medida("x", true), medida("y", true), medida("ancho", true), medida("alto", true));
            e.grosor = medida("grosor", false, 0.2);
            e.borde = color("borde", Qt::black);
            // Without relleno the colour stays an invalid QColor, which is distinct from any
            // colour a template can write.
            e.relleno = color("relleno", QColor());
            e.condicion = condicion(b);
            sinHijos();
        } else if (n == u"barras") {
            permitir({"x", "y", "ancho", "alto", "modulo", "valor", "codificacion", "relacion", "silencio",
                      "si", "igual", "distinto", "menor", "mayor", "menorIgual", "mayorIgual", "nulo"});
            e.clase = P::ClaseElemento::Barras;
            e.rect =
                QRectF(medida("x", true), medida("y", true), medida("ancho", false), medida("alto", true));
            if (tiene("ancho") && tiene("modulo"))
                falla(QStringLiteral("<barras> lleva 'ancho' o 'modulo', no los dos"));
            // A module of 0 records that the total width was given. Otherwise the width is 0 and
            // the module rules, at 0.33 mm unless stated, which is why the minimum of 0.1 is
            // tested only in that case.
            e.modulo = tiene("ancho") ? 0 : medida("modulo", false, 0.33);
            if (!tiene("ancho") && e.modulo < 0.1)
                falla(QStringLiteral("el módulo de las barras no puede ser menor que 0.1 mm"));
            e.relacion = medida("relacion", false, 3);
            if (e.relacion < 2 || e.relacion > 3)
                falla(QStringLiteral("la relación de las barras va de 2 a 3"));
            e.silencio = medida("silencio", false, 10);
            const QString cod = tiene("codificacion") ? atr("codificacion") : QStringLiteral("fuente");
            if (cod != u"fuente" && cod != u"digitos")
                falla(QStringLiteral("la codificación debe ser \"fuente\" o \"digitos\""));
            e.barrasDigitos = cod == u"digitos";
            e.barras = expresion(atr("valor"), b);
            e.condicion = condicion(b);
            sinHijos();
        } else {
            falla(
                QStringLiteral("<%1> no es un elemento de banda (texto, campo, linea, caja, barras)").arg(n));
        }
        return e;
    }

    // Overlays attributes on the style received, so s is both the inherited value and the result.
    // <fuente> and the text elements share it, and each one's permitir list decides which of these
    // attributes can appear.
    void leerEstilo(P::Estilo& s) {
        if (tiene("familia")) s.familia = atr("familia");
        if (tiene("puntos")) {
            s.puntos = medida("puntos", true);
            if (s.puntos < 1 || s.puntos > 200)
                falla(QStringLiteral("el tamaño de letra va de 1 a 200 puntos"));
        }
        s.negrita = siNo("negrita", s.negrita);
        s.cursiva = siNo("cursiva", s.cursiva);
        s.subrayado = siNo("subrayado", s.subrayado);
        s.color = color("color", s.color);
        s.multilinea = siNo("multilinea", s.multilinea);
        // Horizontal and vertical alignment share one set of flags. Splitting them lets alinear
        // change one axis while the other keeps its inherited value; they are joined again at the
        // end.
        Qt::Alignment h = s.alineacion & Qt::AlignHorizontal_Mask;
        Qt::Alignment v = s.alineacion & Qt::AlignVertical_Mask;
        if (tiene("alinear")) {
            const QString a = atr("alinear");
            if (a == u"izquierda")
                h = Qt::AlignLeft;
            else if (a == u"centro")
                h = Qt::AlignHCenter;
            else if (a == u"derecha")
                h = Qt::AlignRight;
            else
                falla(QStringLiteral("'alinear' debe ser izquierda, centro o derecha"));
        }
        if (tiene("vertical")) {
            const QString a = atr("vertical");
            if (a == u"arriba")
                v = Qt::AlignTop;
            else if (a == u"centro")
                v = Qt::AlignVCenter;
            else if (a == u"abajo")
                v = Qt::AlignBottom;
            else
                falla(QStringLiteral("'vertical' debe ser arriba, centro o abajo"));
        }
        s.alineacion = h | v;
    }

    InformeValor::Formato formato(const QString& nombre) {
        InformeValor::Formato f = InformeValor::Formato::PorOmision;
        // An empty name, as when the attribute or the '|' is missing, means the default format and
        // is not looked up.
        if (!nombre.isEmpty() && !InformeValor::formatoDeNombre(nombre, f))
            falla(QStringLiteral("el formato '%1' no existe").arg(nombre));
        return f;
    }

    // --- expresiones
    int formulaDeclarada(const QString& n) {
        const int i = m_p.formula(n);
        if (i < 0) falla(QStringLiteral("la fórmula '%1' no está en <formulas>").arg(n));
        return i;
    }

    int columnaDeclarada(const QString& n) {
        if (!m_p.conDatos) falla(QStringLiteral("la columna '%1' necesita <datos> antes").arg(n));
        const int i = m_p.columna(n);
        if (i < 0) falla(QStringLiteral("la columna '%1' no está en <datos>").arg(n));
        return i;
    }

    // Una columna que se lee de la tabla: las calculadas no se filtran, ordenan ni agrupan.
    int columnaDeLaTabla(const QString& n, const char* uso) {
        const int i = columnaDeclarada(n);
        if (m_p.columnas[i].calculada())
            falla(QStringLiteral("la columna calculada '%1' no %2").arg(n, QLatin1String(uso)));
        return i;
    }

    // suma="A B C": columnas numéricas declaradas antes; una columna entera sólo suma enteras.
    void leerSumandos(P::Columna& c) {
        if (c.tipo != P::TipoColumna::Entero && c.tipo != P::TipoColumna::Importe)
            falla(QStringLiteral("la columna calculada '%1' debe ser entera o de importes").arg(c.nombre));
        const QStringList nombres = atr("suma").split(u' ', Qt::SkipEmptyParts);
        if (nombres.isEmpty())
            falla(QStringLiteral("a la columna '%1' le faltan las columnas que suma").arg(c.nombre));
        for (const QString& n : nombres) {
            const int i = m_p.columna(n);
            if (i < 0)
                falla(QStringLiteral("la columna '%1' suma '%2', que no está declarada antes")
                          .arg(c.nombre, n));
            const P::TipoColumna t = m_p.columnas[i].tipo;
            // An integer addend is accepted by both kinds of calculated column, an amount only by
            // a column of amounts, and text and dates by neither.
            if (t != P::TipoColumna::Entero &&
                (t != P::TipoColumna::Importe || c.tipo != P::TipoColumna::Importe))
                falla(QStringLiteral("la columna '%1' no puede sumar '%2' (una columna %3)")
                          .arg(c.nombre, n,
                               t == P::TipoColumna::Importe ? QStringLiteral("de importes")
                                                            : QStringLiteral("que no es un número")));
            // Addends are not checked for repeats: suma="A A" stores the index of A twice.
            c.sumandos << i;
        }
    }

    P::TipoColumna tipoColumna(int c) const { return m_p.columnas[c].tipo; }

    // Parses class, then an optional ":name", then an optional "@scope". "suma:total@informe" is
    // cut first at '@', giving the scope informe, and then at ':', giving the class suma and the
    // name total. The band matters only for sums and counts, whose scope depends on where they
    // stand.
    P::Expresion expresion(const QString& texto, const P::Banda& b) {
        P::Expresion e;
        QString base = texto.trimmed();
        QString ambito;
        const qsizetype arroba = base.indexOf(u'@');
        if (arroba >= 0) {
            ambito = base.mid(arroba + 1);
            base = base.left(arroba);
        }
        const qsizetype dos = base.indexOf(u':');
        const QString clase = dos >= 0 ? base.left(dos) : base;
        const QString nombre = dos >= 0 ? base.mid(dos + 1) : QString();
        if (texto.trimmed().isEmpty()) falla(QStringLiteral("falta la expresión del valor"));
        if (clase == u"formula") {
            e.clase = P::Clase::Formula;
            e.indice = formulaDeclarada(nombre);
        } else if (clase == u"columna") {
            e.clase = P::Clase::Columna;
            e.indice = columnaDeclarada(nombre);
        } else if (clase == u"suma") {
            e.clase = P::Clase::Suma;
            e.indice = columnaDeclarada(nombre);
            const P::TipoColumna t = tipoColumna(e.indice);
            if (t != P::TipoColumna::Entero && t != P::TipoColumna::Importe)
                falla(QStringLiteral("sólo se suman columnas enteras o de importes ('%1' no lo es)")
                          .arg(nombre));
            // Each summed column gets one slot in columnasSumadas, shared by all expressions that
            // sum it. Summing columns 3, 5 and 3 again gives slots 0, 1 and 0. columnasContadas
            // works the same way for counts.
            e.suma = int(m_p.columnasSumadas.indexOf(e.indice));
            if (e.suma < 0) {
                e.suma = int(m_p.columnasSumadas.size());
                m_p.columnasSumadas << e.indice;
            }
        } else if (clase == u"cuenta" && nombre.isEmpty()) {
            if (!m_p.conDatos) falla(QStringLiteral("la cuenta de filas necesita <datos> antes"));
            e.clase = P::Clase::Cuenta;
        } else if (clase == u"cuenta") {
            // las filas en que la columna no es nula
            e.clase = P::Clase::Cuenta;
            e.indice = columnaDeclarada(nombre);
            e.suma = int(m_p.columnasContadas.indexOf(e.indice));
            if (e.suma < 0) {
                e.suma = int(m_p.columnasContadas.size());
                m_p.columnasContadas << e.indice;
            }
        } else if (clase == u"pagina" && nombre.isEmpty()) {
            e.clase = P::Clase::Pagina;
        } else if (clase == u"paginas" && nombre.isEmpty()) {
            e.clase = P::Clase::Paginas;
        } else if (clase == u"hoy" && nombre.isEmpty()) {
            e.clase = P::Clase::Hoy;
        } else {
            falla(QStringLiteral("la expresión '%1' no se entiende").arg(texto));
        }
        const bool acumula = e.clase == P::Clase::Suma || e.clase == P::Clase::Cuenta;
        // ambito is null as long as the text had no '@', so a scope written on a class that does
        // not accumulate is refused instead of ignored.
        if (!ambito.isNull() && !acumula)
            falla(QStringLiteral("sólo suma y cuenta llevan @ámbito ('%1')").arg(texto));
        if (acumula) {
            const bool deGrupo =
                b.clase == P::ClaseBanda::EncabezadoGrupo || b.clase == P::ClaseBanda::PieGrupo;
            const bool dePagina =
                b.clase == P::ClaseBanda::EncabezadoPagina || b.clase == P::ClaseBanda::PiePagina;
            // Without a scope, a sum covers the group in group bands, the page in page headers and
            // footers, and the whole report elsewhere, detail bands included.
            if (ambito.isNull())
                ambito = deGrupo ? QStringLiteral("grupo")
                                 : (dePagina ? QStringLiteral("pagina") : QStringLiteral("informe"));
            if (ambito == u"informe") {
                e.ambito = P::Ambito::Informe;
            } else if (ambito == u"pagina") {
                e.ambito = P::Ambito::Pagina;
            } else if (ambito == u"grupo") {
                e.ambito = P::Ambito::Grupo;
                if (deGrupo)
                    e.grupo = b.grupo;
                else if (b.clase == P::ClaseBanda::Detalle)
                    e.grupo = -2; // el más interno, al final
                else
                    falla(QStringLiteral("@grupo sólo va en las bandas de grupo y de detalle"));
            } else {
                falla(QStringLiteral("el ámbito '%1' no existe (grupo, informe, pagina)").arg(ambito));
            }
        }
        return e;
    }

    // Splits a text into fixed and calculated parts, in reading order. "Hoja {pagina} de
    // {paginas}" gives four: "Hoja ", the page, " de " and the page count. Doubled braces stand
    // for one literal brace, so "{{x}}" is the fixed text "{x}". An empty text gives no parts.
    QVector<P::Parte> partes(const QString& texto, const P::Banda& b) {
        QVector<P::Parte> r;
        QString fijo;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto[i];
            if (c == u'}') {
                if (i + 1 < texto.size() && texto[i + 1] == u'}') {
                    fijo += u'}';
                    ++i;
                    continue;
                }
                falla(QStringLiteral("una llave de cierre suelta en el texto (se escribe \"}}\")"));
            }
            if (c != u'{') {
                fijo += c;
                continue;
            }
            if (i + 1 < texto.size() && texto[i + 1] == u'{') {
                fijo += u'{';
                ++i;
                continue;
            }
            // The expression ends at the first closing brace; doubling has no meaning inside it.
            const qsizetype fin = texto.indexOf(u'}', i + 1);
            if (fin < 0) falla(QStringLiteral("a una llave del texto le falta la de cierre"));
            // The fixed text gathered so far has to be stored before the calculated part, or the
            // two would change places.
            if (!fijo.isEmpty()) {
                P::Parte p;
                p.fijo = fijo;
                r << p;
                fijo.clear();
            }
            const QString dentro = texto.mid(i + 1, fin - i - 1);
            const qsizetype barra = dentro.indexOf(u'|');
            P::Parte p;
            p.calculada = true;
            p.expresion = expresion(barra >= 0 ? dentro.left(barra) : dentro, b);
            p.formato = formato(barra >= 0 ? dentro.mid(barra + 1).trimmed() : QString());
            r << p;
            // Leaves i on the closing brace, and the loop's own increment steps past it; otherwise
            // it would be taken for a stray one.
            i = fin;
        }
        if (!fijo.isEmpty()) {
            P::Parte p;
            p.fijo = fijo;
            r << p;
        }
        return r;
    }

    // Comparación de una condición o un filtro: el operador y el texto de su valor.
    P::Operador operador(QString& valor, bool requerido) {
        static const struct {
            const char* nombre;
            P::Operador op;
        } ops[] = {{"igual", P::Operador::Igual},           {"distinto", P::Operador::Distinto},
                   {"menor", P::Operador::Menor},           {"mayor", P::Operador::Mayor},
                   {"menorIgual", P::Operador::MenorIgual}, {"mayorIgual", P::Operador::MayorIgual}};
        // Verdadero means that no comparison was written, and valor is then left untouched.
        // Callers that need one pass requerido.
        P::Operador r = P::Operador::Verdadero;
        int cuantos = 0;
        for (const auto& o : ops)
            if (tiene(o.nombre)) {
                r = o.op;
                valor = atr(o.nombre);
                ++cuantos;
            }
        if (cuantos > 1) falla(QStringLiteral("una condición lleva una sola comparación"));
        if (requerido && cuantos == 0)
            falla(QStringLiteral("a <%1> le falta la comparación (igual, distinto, ...)").arg(m_x.name()));
        return r;
    }

    InformeValor literal(const QString& texto, P::TipoColumna tipo) {
        InformeValor v;
        switch (tipo) {
        case P::TipoColumna::Texto:
            return InformeValor::texto(texto);
        case P::TipoColumna::Entero:
            // leerNumero also accepts decimals, so the type is checked as well: "5" passes and
            // "5.0" does not, because a point makes it an amount.
            if (!leerNumero(texto, v) || v.tipo() != InformeValor::Tipo::Entero)
                falla(QStringLiteral("'%1' no es un número entero").arg(texto));
            return v;
        case P::TipoColumna::Importe:
            // Either numeric type will do here, so "100" compared with a column of amounts stays
            // an integer value.
            if (!leerNumero(texto, v))
                falla(QStringLiteral("'%1' no es un número (con punto decimal)").arg(texto));
            return v;
        case P::TipoColumna::Fecha: {
            const QDate d = Formatos::leerFecha(texto);
            if (!d.isValid()) falla(QStringLiteral("'%1' no es una fecha DD/MM/YYYY").arg(texto));
            return InformeValor::fecha(d);
        }
        }
        return v;
    }

    P::Condicion condicion(const P::Banda& b) {
        P::Condicion c;
        QString valor;
        c.operador = operador(valor, false);
        if (tiene("nulo")) {
            if (c.operador != P::Operador::Verdadero)
                falla(QStringLiteral("una condición con 'nulo' no lleva otra comparación"));
            c.nulo = true;
            // As in the filters, "si" asks for a null value and "no" for one that is not null.
            c.operador = siNo("nulo", true) ? P::Operador::Igual : P::Operador::Distinto;
        }
        if (!tiene("si")) {
            // A comparison or a nulo without an expression to apply it to is refused; with
            // neither, the condition stays inactive.
            if (c.operador != P::Operador::Verdadero) falla(QStringLiteral("la comparación necesita 'si'"));
            return c;
        }
        c.activa = true;
        c.expresion = expresion(atr("si"), b);
        // A bare si and a null test have no value to convert, so they leave before the literal is
        // read.
        if (c.operador == P::Operador::Verdadero || c.nulo) return c;
        switch (c.expresion.clase) {
        case P::Clase::Columna:
        case P::Clase::Suma:
            c.valor = literal(valor, tipoColumna(c.expresion.indice));
            break;
        case P::Clase::Formula:
            // A numeric formula may hold an integer or an amount, so its literal is read as an
            // amount, which admits both forms.
            c.valor = literal(valor, m_p.formulas[c.expresion.indice].numero ? P::TipoColumna::Importe
                                                                             : P::TipoColumna::Texto);
            break;
        case P::Clase::Hoy:
            c.valor = literal(valor, P::TipoColumna::Fecha);
            break;
        default:
            // What remains is the row count, the page number and the page total, all whole
            // numbers: comparing pagina with "1.5" is an error.
            c.valor = literal(valor, P::TipoColumna::Entero);
        }
        return c;
    }

    QXmlStreamReader m_x;
    QString m_nombre;
    P m_p;
};

} // namespace

InformePlantilla InformeLector::leerArchivo(const QString& ruta) {
    const QString nombre = QFileInfo(ruta).fileName();
    QFile f(ruta);
    // isFile is false for a directory too, so a path to a folder is reported as not found before
    // any attempt to open it.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        throw ErrorInforme(ErrorInforme::PlantillaNoEncontrada,
                           QStringLiteral("No se encuentra el modelo de informe '%1'.").arg(ruta));
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorInforme(
            ErrorInforme::PlantillaNoEncontrada,
            QStringLiteral("No se puede leer el modelo de informe '%1': %2.").arg(ruta, f.errorString()));
    // Only the file name goes on from here, so errors inside the template show it without its
    // folder, unlike the two above, which give the full path.
    return leer(f.readAll(), nombre);
}

InformePlantilla InformeLector::leer(const QByteArray& contenido, const QString& nombre) {
    // A fresh Lector for each call keeps state from passing between templates.
    return Lector(contenido, nombre).leer();
}
