#include "exchange/ArchivoDDJJ.h"

#include "common/Formatos.h"
#include "data/Cursor.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <array>
#include <cstring>

namespace {

using namespace ArchivoDDJJ;

// ---- Windows-1252 ----

// Byte de Windows-1252 de los caracteres que no coinciden con Latin-1 (0x80-0x9F); 0 si no tiene.
char AltoWindows1252(char16_t u) {
    switch (u) {
    case 0x20AC:
        return '\x80';
    case 0x201A:
        return '\x82';
    case 0x0192:
        return '\x83';
    case 0x201E:
        return '\x84';
    case 0x2026:
        return '\x85';
    case 0x2020:
        return '\x86';
    case 0x2021:
        return '\x87';
    case 0x02C6:
        return '\x88';
    case 0x2030:
        return '\x89';
    case 0x0160:
        return '\x8A';
    case 0x2039:
        return '\x8B';
    case 0x0152:
        return '\x8C';
    case 0x017D:
        return '\x8E';
    case 0x2018:
        return '\x91';
    case 0x2019:
        return '\x92';
    case 0x201C:
        return '\x93';
    case 0x201D:
        return '\x94';
    case 0x2022:
        return '\x95';
    case 0x2013:
        return '\x96';
    case 0x2014:
        return '\x97';
    case 0x02DC:
        return '\x98';
    case 0x2122:
        return '\x99';
    case 0x0161:
        return '\x9A';
    case 0x203A:
        return '\x9B';
    case 0x0153:
        return '\x9C';
    case 0x017E:
        return '\x9E';
    case 0x0178:
        return '\x9F';
    default:
        return 0;
    }
}

// Escribe en p el texto en Windows-1252, hasta `limite` bytes, y devuelve cuántos escribió. Los
// controles (C0, DEL y C1) van como blancos; lo que no tiene forma, como "?" (un par sustituto es
// un solo carácter). Un texto con caracteres fuera de Latin-1 se compone antes (NFC): "e" más el
// acento agudo suelto es "é".
qsizetype Windows1252(char* p, const QString& texto, qsizetype limite) {
    const QChar* s = texto.constData();
    qsizetype n = texto.size();
    QString compuesto;
    for (qsizetype i = 0; i < n; ++i)
        if (s[i].unicode() > 0xFF) {
            compuesto = texto.normalized(QString::NormalizationForm_C);
            s = compuesto.constData();
            n = compuesto.size();
            break;
        }
    qsizetype puestos = 0;
    for (qsizetype i = 0; i < n && puestos < limite; ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            p[puestos++] = ' ';
        else if (u <= 0xFF)
            p[puestos++] = static_cast<char>(u);
        else if (const char alto = AltoWindows1252(u))
            p[puestos++] = alto;
        else {
            p[puestos++] = '?';
            if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) ++i;
        }
    }
    return puestos;
}

// Lo mismo desde el texto en UTF-8 de la base, sin pasar por QString mientras todo sea Latin-1,
// que es lo común. Cualquier otra cosa en cualquier parte del texto (caracteres de más allá de
// Latin-1, que piden componer, o bytes que no son UTF-8 válido) va por el camino de QString.
qsizetype Windows1252(char* p, QByteArrayView utf8, qsizetype limite) {
    // byte de cada carácter hasta U+00FF: los controles (C0, DEL y C1) como blancos
    static constexpr auto Latin1 = [] {
        std::array<char, 256> t{};
        for (unsigned u = 0; u < 256; ++u)
            t[u] = (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) ? ' ' : static_cast<char>(u);
        return t;
    }();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    // U+0080 a U+00FF son C2 o C3 seguido de un byte de continuación
    const auto latin1 = [s, n](qsizetype i) {
        return (s[i] == 0xC2 || s[i] == 0xC3) && i + 1 < n && (s[i + 1] & 0xC0) == 0x80;
    };
    qsizetype puestos = 0, i = 0;
    for (; i < n && puestos < limite; ++i) {
        unsigned u = s[i];
        if (u >= 0x80) {
            if (!latin1(i)) return Windows1252(p, QString::fromUtf8(utf8), limite);
            u = ((u & 0x1F) << 6) | (s[++i] & 0x3F);
        }
        p[puestos++] = Latin1[u];
    }
    // lo que queda después del corte no se escribe, pero decide el camino
    for (; i < n; ++i)
        if (s[i] >= 0x80) {
            if (!latin1(i)) return Windows1252(p, QString::fromUtf8(utf8), limite);
            ++i;
        }
    return puestos;
}

// ---- Campos ----

// Un valor que no cabe en su campo: el campo, lo que le pasa y el valor.
struct NoCabe {
    const char* campo;
    QString motivo;
    QString valor;
};

// Un registro rehusado: el mensaje para el usuario.
struct Rehuso {
    QString mensaje;
};

const QString NoCabeEnArchivo = QStringLiteral("no cabe en el archivo");

Rehuso Rehusar(const NoCabe& n, const QString& quien) {
    return {QStringLiteral("No se generó el archivo de la Declaración Jurada: el campo %1 %2 %3: %4.")
                .arg(QString::fromUtf8(n.campo), quien, n.motivo, n.valor)};
}

// El número con ceros a la izquierda hasta el ancho (que ya se sabe que le alcanza).
void Digitos(char*& p, quint64 v, int ancho) {
    char t[24];
    int n = 0;
    do {
        t[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    for (int i = n; i < ancho; ++i)
        *p++ = '0';
    while (n)
        *p++ = t[--n];
}

// Fecha como se guarda, "2008-05-01" (lo que siga a los diez primeros caracteres, como una hora,
// no cuenta), en el UTF-8 de la base. Sin pasar por QDate::fromString, que es lento para 60.000
// fechas.
bool FechaGuardada(QByteArrayView t, int& anio, int& mes, int& dia) {
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return false;
    const auto numero = [&t](int desde, int largo, int& v) {
        v = 0;
        for (int i = desde; i < desde + largo; ++i) {
            const char c = t[i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return true;
    };
    return numero(0, 4, anio) && numero(5, 2, mes) && numero(8, 2, dia) && anio >= 1 &&
           QDate::isValid(anio, mes, dia);
}

quint64 Tope(int ancho) {
    quint64 t = 1;
    for (int i = 0; i < ancho; ++i)
        t *= 10;
    return t - 1;
}

// El armado de un registro al final del búfer de salida. Cada campo escribe a lo sumo su ancho:
// el registro reserva su largo y, si no llega a fin() (un valor que no cabe), no deja nada.
class Registro {
public:
    Registro(QByteArray& b, int largo) : m_b(b), m_inicio(b.size()) {
        m_b.resize(m_inicio + largo + 4);
        m_p = m_b.data() + m_inicio;
    }
    ~Registro() {
        if (m_p) m_b.resize(m_inicio);
    }
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    void literal(const char* t) {
        while (*t)
            *m_p++ = *t++;
    }
    void fin() {
        *m_p++ = '\r';
        *m_p++ = '\n';
        m_b.resize(m_p - m_b.constData());
        m_p = nullptr;
    }

    // texto n: Null da n blancos
    void texto(const Cursor& c, int col, int ancho) {
        const qsizetype n = Windows1252(m_p, c.utf8(col), ancho);
        m_p += n;
        blancos(ancho - int(n));
    }

    // dígitos con el ancho de su patrón, que es el del campo
    void digitos(qint64 v, int ancho, const char* campo) {
        if (v < 0) throw NoCabe{campo, QStringLiteral("no puede ser negativo"), QString::number(v)};
        if (quint64(v) > Tope(ancho))
            throw NoCabe{
                campo, NoCabeEnArchivo,
                QStringLiteral("%1 (máximo %2)").arg(QString::number(v), QString::number(Tope(ancho)))};
        Digitos(m_p, quint64(v), ancho);
    }
    void digitos(const Cursor& c, int col, int ancho, const char* campo) {
        digitos(c.entero(col), ancho, campo);
    }
    // dígitos, o blancos del ancho cuando es Null
    void digitosOBlancos(const Cursor& c, int col, int ancho, const char* campo) {
        if (c.esNulo(col))
            blancos(ancho);
        else
            digitos(c.entero(col), ancho, campo);
    }

    // código de una cifra, tal cual; Null da `nulo` (0 o blanco)
    void cifra(const Cursor& c, int col, char nulo, const char* campo) {
        if (c.esNulo(col)) {
            *m_p++ = nulo;
            return;
        }
        const qint64 v = c.entero(col);
        if (v < 0 || v > 9) throw NoCabe{campo, QStringLiteral("debe ser de una cifra"), QString::number(v)};
        *m_p++ = static_cast<char>('0' + v);
    }

    // texto tal cual con su largo justo (CUIT y CUIL), en QString o en el UTF-8 de la base
    template <class Texto> void justo(const Texto& t, int largo, const char* campo) {
        // se prueba con un byte más, que entra en el margen del registro
        if (Windows1252(m_p, t, largo + 1) != largo)
            throw NoCabe{campo, QStringLiteral("debe tener %1 caracteres").arg(largo),
                         u'"' + ComoTexto(t) + u'"'};
        m_p += largo;
    }

    // importe "0000000,00"
    void importe(const Cursor& c, int col, const char* campo) {
        const Moneda m = c.moneda(col);
        const std::int64_t centavos = m.redondeadaACentavos().crudo() / 100;
        if (centavos < 0) throw NoCabe{campo, QStringLiteral("no puede ser negativo"), Formatos::pesos(m)};
        if (centavos > 999999999)
            throw NoCabe{campo, NoCabeEnArchivo,
                         QStringLiteral("%1 (máximo %2)")
                             .arg(Formatos::pesos(m), Formatos::pesos(Moneda::desdeCentavos(999999999)))};
        Digitos(m_p, quint64(centavos / 100), 7);
        *m_p++ = ',';
        Digitos(m_p, quint64(centavos % 100), 2);
    }

    // fecha "MMDDYYYY"; Null (o vacía) da "00000000"
    void fecha(const Cursor& c, int col, const char* campo) {
        const QByteArrayView t = c.utf8(col);
        if (t.isEmpty()) {
            literal("00000000");
            return;
        }
        int anio = 0, mes = 0, dia = 0;
        if (!FechaGuardada(t, anio, mes, dia))
            throw NoCabe{campo, QStringLiteral("no es una fecha válida"), u'"' + ComoTexto(t) + u'"'};
        Digitos(m_p, quint64(mes), 2);
        Digitos(m_p, quint64(dia), 2);
        Digitos(m_p, quint64(anio), 4);
    }

    void blancos(int n) {
        std::memset(m_p, ' ', size_t(n));
        m_p += n;
    }

private:
    static const QString& ComoTexto(const QString& t) { return t; }
    static QString ComoTexto(QByteArrayView utf8) { return QString::fromUtf8(utf8); }

    QByteArray& m_b;
    const qsizetype m_inicio;
    char* m_p;
};

// ---- Registros ----

// Posiciones de las columnas de un cursor, resueltas una vez.
template <int N> struct Columnas {
    int p[N];
    Columnas(const Cursor& c, const char* const (&nombres)[N]) {
        for (int i = 0; i < N; ++i)
            p[i] = c.posicion(QString::fromLatin1(nombres[i]));
    }
    int operator[](int i) const { return p[i]; }
};

// Parámetros de la ventana, ya comprobados.
struct Declaracion {
    QString cuit, anio;
    int mes = 0, secuencia = 0;
    QDate periodo;
};

const char* const ColumnasEmpresa[] = {
    "CUIT",          "Razon",      "Fantasia",      "Calle",        "Numero",    "NroLocal",
    "Piso",          "Depto",      "CodPos",        "Localidad",    "Provincia", "Telefono",
    "Fax",           "Rubro",      "Contacto",      "Web",          "Email",     "Estudio",
    "Est_Domicilio", "Est_CodPos", "Est_Localidad", "Est_Telefono", "Est_EMail"};

void Empresa(QByteArray& b, const Cursor& c, const Declaracion& d) {
    const Columnas k(c, ColumnasEmpresa);
    Registro r(b, 607);
    try {
        r.literal("0");
        r.justo(c.utf8(k[0]), 13, "C.U.I.T.");
        r.justo(d.anio, 4, "Año del Periodo");
        r.digitos(d.mes, 2, "Mes del Periodo");
        r.digitos(d.secuencia, 2, "Secuencia");
        r.texto(c, k[1], 45);
        r.texto(c, k[2], 40);
        r.texto(c, k[3], 30);
        r.digitos(c, k[4], 5, "Número");
        r.texto(c, k[5], 6);
        r.texto(c, k[6], 3);
        r.texto(c, k[7], 3);
        r.texto(c, k[8], 8);
        r.texto(c, k[9], 50);
        r.digitos(c, k[10], 2, "Provincia");
        r.texto(c, k[11], 30);
        r.texto(c, k[12], 30);
        r.texto(c, k[13], 10);
        r.texto(c, k[14], 50);
        r.texto(c, k[15], 35);
        r.texto(c, k[16], 35);
        r.texto(c, k[17], 50);
        r.texto(c, k[18], 50);
        r.texto(c, k[19], 8);
        r.texto(c, k[20], 30);
        r.texto(c, k[21], 30);
        r.texto(c, k[22], 35);
        r.fin();
    } catch (const NoCabe& n) {
        throw Rehusar(n, QStringLiteral("de la Empresa %1").arg(d.cuit));
    }
}

const char* const ColumnasResponsable[] = {"AyN", "Domicilio", "Localidad", "TipoDoc", "NroDoc"};

void Responsables(QByteArray& b, Cursor& c) {
    if (c.fin()) return;
    const Columnas k(c, ColumnasResponsable);
    for (; !c.fin(); c.siguiente()) {
        Registro r(b, 95);
        try {
            r.literal("1");
            r.texto(c, k[0], 40);
            r.texto(c, k[1], 30);
            r.texto(c, k[2], 15);
            r.cifra(c, k[3], '0', "Tipo de Documento");
            r.digitos(c, k[4], 8, "Número de Documento");
            r.fin();
        } catch (const NoCabe& n) {
            throw Rehusar(n, QStringLiteral("del Responsable %1").arg(c.texto(k[0]).trimmed()));
        }
    }
}

const char* const ColumnasSucursal[] = {"ID",     "Sucursal",  "Domicilio", "Numero",
                                        "CodPos", "Localidad", "Telefono"};

void Sucursales(QByteArray& b, Cursor& c) {
    if (c.fin()) return;
    const Columnas k(c, ColumnasSucursal);
    for (; !c.fin(); c.siguiente()) {
        Registro r(b, 162);
        try {
            r.literal("2");
            r.digitos(c, k[0], 8, "Código de Sucursal");
            r.texto(c, k[1], 10);
            r.texto(c, k[2], 50);
            r.digitos(c, k[3], 5, "Número");
            r.texto(c, k[4], 8);
            r.texto(c, k[5], 50);
            r.texto(c, k[6], 30);
            r.fin();
        } catch (const NoCabe& n) {
            throw Rehusar(n, QStringLiteral("de la Sucursal %1").arg(c.texto(k[1]).trimmed()));
        }
    }
}

const char* const ColumnasFamiliar[] = {"CUIL", "Familiar", "AyN", "TipoDoc", "NroDoc", "Sexo", "Nacio"};

// Clave de un CUIL para ubicar a sus familiares, desde el UTF-8 de la base: el número de once
// cifras si tiene la forma "20-12345678-6" (lo común, y se compara sin tocar textos); si no, el
// UTF-8 de su QString, así dos textos que se leen igual dan la misma clave.
struct ClaveCuil {
    qint64 numero = -1;
    QByteArray texto;

    explicit ClaveCuil(QByteArrayView utf8) {
        if (utf8.size() == 13 && utf8[2] == '-' && utf8[11] == '-') {
            qint64 n = 0;
            for (int i = 0; i < 13; ++i) {
                if (i == 2 || i == 11) continue;
                if (utf8[i] < '0' || utf8[i] > '9') {
                    n = -1;
                    break;
                }
                n = n * 10 + (utf8[i] - '0');
            }
            numero = n;
        }
        if (numero < 0) texto = QString::fromUtf8(utf8).toUtf8();
    }
    bool operator==(const ClaveCuil& o) const { return numero == o.numero && texto == o.texto; }
};

// Los registros "4" de los familiares de la declaración, seguidos, agrupados por CUIL y cada
// grupo en el orden de la tabla; el tramo de un CUIL da dónde empieza su grupo y cuánto mide.
class Familias {
public:
    struct Tramo {
        qsizetype desde = 0, largo = 0;
    };
    QByteArray registros;

    Tramo& tramo(const ClaveCuil& k) { return k.numero >= 0 ? m_porNumero[k.numero] : m_porTexto[k.texto]; }
    const Tramo* buscar(QByteArrayView cuil) const {
        const ClaveCuil k(cuil);
        if (k.numero >= 0) {
            const auto t = m_porNumero.constFind(k.numero);
            return t == m_porNumero.constEnd() ? nullptr : &*t;
        }
        const auto t = m_porTexto.constFind(k.texto);
        return t == m_porTexto.constEnd() ? nullptr : &*t;
    }

private:
    QHash<qint64, Tramo> m_porNumero;
    QHash<QByteArray, Tramo> m_porTexto;
};

Familias LeerFamilias(Cursor& c) {
    Familias f;
    if (c.fin()) return f;
    const Columnas k(c, ColumnasFamiliar);
    QByteArray cuil;       // el CUIL de la fila anterior, tal cual
    ClaveCuil clave{cuil}; // y la de su grupo
    Familias::Tramo* tramo = nullptr;
    for (; !c.fin(); c.siguiente()) {
        const QByteArrayView esta = c.utf8(k[0]);
        if (!tramo || esta != cuil) {
            cuil.resize(0); // sin soltar la memoria
            cuil.append(esta);
            ClaveCuil otra(esta);
            if (!tramo || !(otra == clave)) {
                clave = std::move(otra);
                tramo = &f.tramo(clave);
                tramo->desde = f.registros.size();
            }
        }
        Registro r(f.registros, 64);
        try {
            r.literal("4");
            r.justo(esta, 13, "C.U.I.L."); // se lee igual que el primero del grupo
            r.digitos(c, k[1], 2, "Parentesco");
            r.texto(c, k[2], 30);
            r.cifra(c, k[3], '0', "Tipo de Documento");
            r.digitos(c, k[4], 8, "Número de Documento");
            r.cifra(c, k[5], ' ', "Sexo");
            r.fecha(c, k[6], "Fecha de Nacimiento");
            r.fin();
        } catch (const NoCabe& n) {
            throw Rehusar(n, QStringLiteral("del familiar %1 del empleado %2")
                                 .arg(c.texto(k[2]).trimmed(), QString::fromUtf8(cuil)));
        }
        tramo->largo = f.registros.size() - tramo->desde;
    }
    return f;
}

const char* const ColumnasEmpleado[] = {
    "Cuil",     "AyN",      "TipoDoc", "NroDoc",    "Sexo",      "Calle",      "Numero",
    "Piso",     "Depto",    "CodPos",  "Localidad", "Provincia", "Telefono",   "Nacio",
    "EstCivil", "Afiliado", "Sueldo",  "Imponible", "Categoria", "Ingreso",    "Egreso",
    "Sucursal", "QHoras",   "ART100",  "ART101A",   "ART101B",   "Familiares", "Acuerdo"};

template <class Salida> void Empleados(QByteArray& b, Cursor& c, const Familias& familias, Salida&& volcar) {
    if (c.fin()) return;
    const Columnas k(c, ColumnasEmpleado);
    for (; !c.fin(); c.siguiente()) {
        const QByteArrayView cuil = c.utf8(k[0]);
        Registro r(b, 286);
        try {
            r.literal("3");
            r.justo(cuil, 13, "C.U.I.L.");
            r.texto(c, k[1], 40);
            r.cifra(c, k[2], '0', "Tipo de Documento");
            r.digitos(c, k[3], 8, "Número de Documento");
            r.cifra(c, k[4], ' ', "Sexo");
            r.texto(c, k[5], 40);
            r.digitos(c, k[6], 5, "Número");
            r.texto(c, k[7], 3);
            r.texto(c, k[8], 3);
            r.texto(c, k[9], 8);
            r.texto(c, k[10], 30);
            r.digitosOBlancos(c, k[11], 2, "Provincia");
            r.texto(c, k[12], 20);
            r.fecha(c, k[13], "Fecha de Nacimiento");
            r.cifra(c, k[14], ' ', "Estado Civil");
            r.literal(c.entero(k[15]) != 0 ? "1" : "0");
            r.importe(c, k[16], "Sueldo");
            r.importe(c, k[17], "Remuneración Imponible");
            r.digitosOBlancos(c, k[18], 2, "Categoría");
            r.fecha(c, k[19], "Fecha de Ingreso");
            r.fecha(c, k[20], "Fecha de Egreso");
            r.digitos(c, k[21], 8, "Sucursal");
            if (c.esNulo(k[22])) {
                r.literal("000");
            } else {
                const qint64 horas = c.entero(k[22]);
                if (horas < 100 || horas > 999)
                    throw NoCabe{"Jornada Mensual", QStringLiteral("debe tener tres cifras"),
                                 QString::number(horas)};
                r.digitos(horas, 3, "Jornada Mensual");
            }
            r.importe(c, k[23], "Aporte Sindical");
            r.importe(c, k[24], "Turismo y Recreación");
            r.importe(c, k[25], "Seguro Sepelio");
            r.digitos(c, k[26], 2, "Familiares");
            r.importe(c, k[27], "Acuerdo");
            r.literal("0000000.00");
            r.fin();
        } catch (const NoCabe& n) {
            throw Rehusar(
                n,
                QStringLiteral("del empleado %1 (%2)").arg(QString::fromUtf8(cuil), c.texto(k[1]).trimmed()));
        }
        if (const Familias::Tramo* t = familias.buscar(cuil))
            b.append(familias.registros.constData() + t->desde, t->largo);
        volcar();
    }
}

// ---- Archivo ----

int NumeroDeFalla(const QSaveFile& f, const QString& carpeta) {
    if (!QFileInfo(carpeta).isDir()) return ErrorCarpeta;
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return ErrorPermiso;
    case QFileDevice::ResourceError:
        return ErrorDiscoLleno;
    default:
        return QFileInfo(carpeta).isWritable() ? ErrorArchivo : ErrorPermiso;
    }
}

[[noreturn]] void FallaArchivo(const QSaveFile& f, const QString& carpeta, const QString& ruta,
                               const char* paso) {
    const int numero = NumeroDeFalla(f, carpeta);
    QString descripcion;
    if (numero == ErrorCarpeta)
        descripcion =
            QStringLiteral("No se encontró la carpeta '%1'.").arg(QDir::toNativeSeparators(carpeta));
    else
        descripcion = QStringLiteral("No se pudo %1 el archivo '%2' (%3).")
                          .arg(QString::fromUtf8(paso), QDir::toNativeSeparators(ruta), f.errorString());
    throw ErrorSistema(numero, descripcion);
}

bool SonDigitos(const QString& t, qsizetype minimo, qsizetype maximo) {
    if (t.size() < minimo || t.size() > maximo) return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool EsCuit(const QString& t) {
    return t.size() == 13 && t[2] == u'-' && t[11] == u'-' && SonDigitos(t.left(2), 2, 2) &&
           SonDigitos(t.mid(3, 8), 8, 8) && SonDigitos(t.right(1), 1, 1);
}

constexpr qsizetype Bloque = 1 << 20; // se escribe al archivo de a un MB

} // namespace

namespace ArchivoDDJJ {

QByteArray EnWindows1252(const QString& texto) {
    // la composición canónica alarga un texto a lo sumo al triple
    QByteArray b(texto.size() * 3, Qt::Uninitialized);
    b.resize(Windows1252(b.data(), texto, b.size()));
    return b;
}

bool ExisteDeclaracion(const QString& cuit, const QDate& periodo, int secuencia) {
    return gConexion
               .valor(QStringLiteral(
                          "SELECT count(*) FROM DDJJ WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?"),
                      {cuit, periodo, secuencia})
               .toInt() > 0;
}

QString NombreArchivo(const QString& cuit, const QString& anio, const QString& mes,
                      const QString& secuencia) {
    if (!EsCuit(cuit) || !SonDigitos(anio, 4, 4) || !SonDigitos(mes, 1, 2) || !SonDigitos(secuencia, 1, 3))
        return {};
    // "00" es un mínimo: 100 da "100"
    const auto dos = [](const QString& n) { return QString::number(n.toInt()).rightJustified(2, u'0'); };
    return cuit + u' ' + anio + u'-' + dos(mes) + u' ' + dos(secuencia) + QStringLiteral(".txt");
}

Resultado GenerarArchivoTxt(const QString& cuit, const QString& anio, const QString& mes,
                            const QString& secuencia, const QDate& periodo, const QString& carpeta) {
    Resultado res;
    const auto rehusar = [&](const QString& mensaje) {
        res.mensaje = mensaje;
        res.estilo = EstiloMsg::Exclamacion;
        res.titulo.clear();
        return res;
    };

    // Los datos de la ventana arman el nombre: nada que no sea un CUIT o un número llega a la ruta.
    if (!EsCuit(cuit))
        return rehusar(
            QStringLiteral(
                "No se generó el archivo de la Declaración Jurada: el C.U.I.T. \"%1\" no es válido.")
                .arg(cuit));
    if (!SonDigitos(anio, 4, 4))
        return rehusar(
            QStringLiteral(
                "No se generó el archivo de la Declaración Jurada: el año del Periodo (\"%1\") debe tener "
                "cuatro cifras.")
                .arg(anio));
    if (!SonDigitos(mes, 1, 2) || mes.toInt() < 1 || mes.toInt() > 12)
        return rehusar(
            QStringLiteral(
                "No se generó el archivo de la Declaración Jurada: el mes del Periodo (\"%1\") debe ser de 1 "
                "a 12.")
                .arg(mes));
    if (!SonDigitos(secuencia, 1, 3))
        return rehusar(
            QStringLiteral(
                "No se generó el archivo de la Declaración Jurada: la Secuencia (\"%1\") no es un número.")
                .arg(secuencia));

    res.nombre = NombreArchivo(cuit, anio, mes, secuencia);
    QString dir = carpeta;
    if (!dir.isEmpty() && !dir.endsWith(u'/') && !dir.endsWith(u'\\')) dir += u'/';
    res.ruta = dir + res.nombre;

    const Declaracion d{cuit, anio, mes.toInt(), secuencia.toInt(), periodo};
    if (d.secuencia > 99)
        return rehusar(Rehusar(NoCabe{"Secuencia", NoCabeEnArchivo,
                                      QStringLiteral("%1 (máximo 99)").arg(QString::number(d.secuencia))},
                               QStringLiteral("de la Declaración"))
                           .mensaje);

    QSaveFile archivo(res.ruta);
    try {
        // Se leen antes los familiares: un valor que no cabe se conoce sin haber escrito nada.
        Familias familias;
        {
            Cursor f = gConexion.recorrer(
                QStringLiteral(
                    "SELECT * FROM EMPLEADOS_FAMILIARES WHERE CUIL IN (SELECT Cuil FROM DDJJ_EMPLEADOS "
                    "WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?) ORDER BY CUIL, rowid"),
                {cuit, periodo, d.secuencia});
            familias = LeerFamilias(f);
        }

        if (!archivo.open(QIODevice::WriteOnly)) FallaArchivo(archivo, dir, res.ruta, "crear");
        QByteArray b;
        b.reserve(Bloque + 64 * 1024);
        const auto volcar = [&] {
            if (b.size() < Bloque) return;
            if (archivo.write(b) != b.size()) FallaArchivo(archivo, dir, res.ruta, "escribir");
            b.resize(0); // sin soltar la memoria reservada
        };

        {
            Cursor e = gConexion.recorrer(
                QStringLiteral("SELECT * FROM EMPRESAS WHERE CUIT = ? ORDER BY rowid"), {cuit});
            if (e.fin())
                throw ErrorSistema(ErrorSinEmpresa,
                                   QStringLiteral("No se encontró la Empresa de C.U.I.T. %1.").arg(cuit));
            Empresa(b, e, d);
        }
        {
            Cursor r = gConexion.recorrer(
                QStringLiteral("SELECT * FROM EMPRESAS_RESPONSABLES WHERE CUIT = ? ORDER BY rowid"), {cuit});
            Responsables(b, r);
        }
        {
            Cursor s = gConexion.recorrer(
                QStringLiteral("SELECT * FROM EMPRESAS_SUCURSALES WHERE CUIT = ? ORDER BY rowid"), {cuit});
            Sucursales(b, s);
        }
        {
            Cursor n = gConexion.recorrer(
                QStringLiteral("SELECT * FROM DDJJ_EMPLEADOS WHERE rowid IN (SELECT rowid FROM "
                               "DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?) "
                               "ORDER BY rowid"),
                {cuit, periodo, d.secuencia});
            Empleados(b, n, familias, volcar);
        }
        if (!b.isEmpty() && archivo.write(b) != b.size()) FallaArchivo(archivo, dir, res.ruta, "escribir");
        if (!archivo.commit()) FallaArchivo(archivo, dir, res.ruta, "grabar");
        res.escrito = true;
        return res;
    } catch (const Rehuso& r) {
        archivo.cancelWriting();
        return rehusar(r.mensaje);
    } catch (const ErrorSistema& e) {
        archivo.cancelWriting();
        res.numeroError = e.numero();
        res.descripcionError = e.descripcion();
    } catch (const std::exception& e) {
        archivo.cancelWriting();
        res.numeroError = ErrorArchivo;
        res.descripcionError = QString::fromLocal8Bit(e.what());
    }
    res.estilo = EstiloMsg::Informacion;
    res.titulo = QStringLiteral("Error de Apertura");
    res.mensaje = QStringLiteral("Error:  %1 - %2").arg(res.numeroError).arg(res.descripcionError);
    return res;
}

} // namespace ArchivoDDJJ
