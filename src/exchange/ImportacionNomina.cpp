#include "exchange/ImportacionNomina.h"

#include "common/Formatos.h"
#include "data/ErrorSistema.h"
#include "data/Rutinas.h"
#include "roll/ReglasAportes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringView>
#include <QVariantList>

namespace {

using namespace ImportacionNomina;

// ---- Lectura del archivo ----

// Caracteres 0x80-0x9F de Windows-1252; del 0xA0 en adelante coincide con Latin-1. Los cinco
// códigos sin carácter quedan como el control del mismo número, como los lee Windows.
constexpr char16_t Cp1252Altos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DesdeCp1252(const char* p, qsizetype n) {
    QString s(n, Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        d[i] = QChar(c >= 0x80 && c < 0xA0 ? Cp1252Altos[c - 0x80] : char16_t(c));
    }
    return s;
}

// Línea sin nada más que blancos o tabulaciones (o vacía).
bool EnBlanco(const char* p, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != '\t') return false;
    return true;
}

QByteArray LeerArchivo(const QString& ruta) {
    const QString nativa = QDir::toNativeSeparators(ruta);
    const QFileInfo info(ruta);
    if (!info.exists())
        throw ErrorSistema(ErrorSistema::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo '%1'.").arg(nativa));
    if (info.isDir())
        throw ErrorSistema(ErrorSistema::Archivo, QStringLiteral("'%1' es una carpeta, no un archivo.").arg(nativa));
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            throw ErrorSistema(ErrorSistema::PermisoDenegado, QStringLiteral("Permiso denegado: '%1'.").arg(nativa));
        throw ErrorSistema(ErrorSistema::Archivo,
                           QStringLiteral("No se pudo abrir el archivo '%1' (%2).").arg(nativa, f.errorString()));
    }
    QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ErrorSistema(ErrorSistema::Archivo,
                           QStringLiteral("No se pudo leer el archivo '%1' (%2).").arg(nativa, f.errorString()));
    return datos;
}

// ---- Campos de las líneas ----

struct Columnas {
    int desde, hasta;   // contadas desde 1, ambas incluidas
    const char* nombre; // para los mensajes
};

// Formato "AFIP - SIJP"
constexpr Columnas ACuil{1, 11, "CUIL"};
constexpr Columnas ADocumento{3, 10, "número de documento"};
constexpr Columnas ANombre{12, 41, "apellido y nombre"};
constexpr Columnas AConyuge{42, 42, "cónyuge"};
constexpr Columnas AHijos{43, 44, "cantidad de familiares"};
constexpr Columnas AHoras{58, 60, "código de horas"};
constexpr Columnas ASueldo{70, 80, "Sueldo"};
constexpr Columnas AImponible{81, 91, "Imponible"};

// Formato propio: las 70 primeras columnas, comunes a empleados y familiares
constexpr Columnas PCuil{1, 11, "CUIL"};
constexpr Columnas PParentesco{12, 12, "código de parentesco"};
constexpr Columnas PNombre{13, 52, "apellido y nombre"};
constexpr Columnas PTipoDoc{53, 53, "tipo de documento"};
constexpr Columnas PDocumento{54, 61, "número de documento"};
constexpr Columnas PSexo{62, 62, "sexo"};
constexpr Columnas PNacio{63, 70, "fecha de nacimiento"};
// ... y las de los empleados
constexpr Columnas PCalle{71, 110, "calle"};
constexpr Columnas PNumero{111, 115, "número de la calle"};
constexpr Columnas PPiso{116, 118, "piso"};
constexpr Columnas PDepto{119, 121, "departamento"};
constexpr Columnas PCodPos{122, 129, "código postal"};
constexpr Columnas PLocalidad{130, 159, "localidad"};
constexpr Columnas PProvincia{160, 161, "código de provincia"};
constexpr Columnas PTelefono{162, 181, "teléfono"};
constexpr Columnas PEstCivil{182, 182, "estado civil"};
constexpr Columnas PAfiliado{183, 183, "afiliación"};
constexpr Columnas PSueldo{184, 192, "Sueldo"};
constexpr Columnas PImponible{193, 201, "Imponible"};
constexpr Columnas PCategoria{202, 203, "categoría"};
constexpr Columnas PIngreso{204, 211, "fecha de ingreso"};
constexpr Columnas PEgreso{212, 219, "fecha de egreso"};
constexpr Columnas PSucursal{220, 229, "sucursal"};
constexpr Columnas PHoras{230, 230, "código de horas"};
constexpr Columnas PAcuerdo1{231, 239, "primer importe de acuerdo"};
constexpr Columnas PAcuerdo2{240, 248, "segundo importe de acuerdo"};

constexpr int LargoNombreFamiliar = 30;
constexpr qint64 MaximoLong = 2147483647;
constexpr qint64 MaximoByte = 255;

QStringView SinBlancosAlrededor(QStringView t) {
    qsizetype i = 0, f = t.size();
    while (i < f && t[i] == u' ') ++i;
    while (f > i && t[f - 1] == u' ') --f;
    return t.sliced(i, f - i);
}

QStringView SinBlancosAlFinal(QStringView t) {
    qsizetype f = t.size();
    while (f > 0 && t[f - 1] == u' ') --f;
    return t.first(f);
}

// Nombre: cada "'" pasa a ser un blanco.
QString SinApostrofos(QStringView t) {
    QString s = t.toString();
    s.replace(u'\'', u' ');
    return s;
}

// ---- Sentencias ----

const QString SqlCuiles = QStringLiteral(
    "SELECT Cuil FROM DDJJ_EMPLEADOS WHERE Cuit = ? AND Periodo = ? AND Secuencia = ?");

const QString SqlSucursales = QStringLiteral("SELECT ID, Sucursal FROM EMPRESAS_SUCURSALES WHERE CUIT = ? ORDER BY ID");

const QString SqlEmpleadoAfip = QStringLiteral(
    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sueldo, Imponible, "
    "Afiliado, QHoras, ART100, ART101A, ART101B, Familiares, Sexo, Provincia, Acuerdo, Acuerdo2) "
    "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 1, ?, ?, ?, ?, ?, NULL, 1, ?, 0)");

const QString SqlEmpleadoPropio = QStringLiteral(
    "INSERT INTO DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil, AyN, TipoDoc, NroDoc, Sexo, Calle, Numero, "
    "Piso, Depto, CodPos, Localidad, Provincia, Telefono, Nacio, EstCivil, Afiliado, Sueldo, Imponible, "
    "Categoria, Ingreso, Egreso, Sucursal, QHoras, ART100, ART101A, ART101B, Familiares, Acuerdo, Acuerdo2) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)");

// El familiar se agrega sólo si el empleado no tiene ya uno igual: mismo parentesco, nombre
// (como lo compara el sistema y sin contar los blancos del final, que el archivo trae y la
// ventana de la nómina no), documento, sexo y fecha de nacimiento (dos fechas que faltan son
// iguales, estén guardadas como Null o como texto vacío).
const QString SqlFamiliar = QStringLiteral(
    "INSERT INTO EMPLEADOS_FAMILIARES (CUIL, Familiar, AyN, TipoDoc, NroDoc, Sexo, Nacio) "
    "SELECT f.c, f.p, f.a, f.t, f.d, f.s, f.n FROM (SELECT ? AS c, ? AS p, ? AS a, ? AS t, ? AS d, ? AS s, ? AS n) AS f "
    "WHERE NOT EXISTS (SELECT 1 FROM EMPLEADOS_FAMILIARES AS e WHERE e.CUIL = f.c AND e.Familiar = f.p "
    "AND rtrim(e.AyN, ' ') = rtrim(f.a, ' ') COLLATE ESPANOL AND e.TipoDoc = f.t AND e.NroDoc = f.d "
    "AND e.Sexo = f.s AND (e.Nacio = f.n OR (f.n IS NULL AND (e.Nacio IS NULL OR e.Nacio = ''))))");

// ---- La importación de un archivo ----

class Importador {
public:
    Importador(const QString& cuit, const QDate& periodo, std::uint8_t secuencia, bool propio)
        : m_cuit(cuit), m_periodo(Formatos::fechaBD(periodo)), m_secuencia(secuencia), m_propio(propio) {}

    // Los CUIL que la declaración ya tiene y las sucursales de la empresa. Como nada más escribe
    // mientras dura la transacción, estas listas y lo que se agrega a ellas son lo que la base
    // tiene en cada momento.
    void cargar() {
        Registros cuiles = gConexion.consultar(SqlCuiles, {m_cuit, m_periodo, int(m_secuencia)});
        m_cuiles.reserve(cuiles.RecordCount());
        for (const auto& fila : std::move(cuiles).filas())
            if (!fila[0].isNull()) m_cuiles.insert(fila[0].toString());
        Registros sucursales = gConexion.consultar(SqlSucursales, {m_cuit});
        for (const auto& fila : std::move(sucursales).filas()) {
            const QString numero = SinBlancosAlFinal(fila[1].toString()).toString();
            if (!m_sucursales.contains(numero)) m_sucursales.insert(numero, fila[0].toLongLong());
        }
    }

    void linea(int numero, const QString& texto) {
        m_numero = numero;
        m_texto = texto;
        if (m_propio)
            lineaPropia();
        else
            lineaAfip();
    }

    qint32 titulares() const { return m_titulares; }
    qint32 familiares() const { return m_familiares; }

private:
    QStringView campo(Columnas c) const { return QStringView(m_texto).mid(c.desde - 1, c.hasta - c.desde + 1); }

    // Termina la importación en esta línea: "Error en la línea 57, columnas 70-80 (Sueldo): ...".
    [[noreturn]] void falla(int numero, Columnas c, const QString& que) const {
        const QString columnas = c.desde == c.hasta ? QStringLiteral("columna %1").arg(c.desde)
                                                    : QStringLiteral("columnas %1-%2").arg(c.desde).arg(c.hasta);
        throw ErrorSistema(numero, QStringLiteral("Error en la línea %1, %2 (%3): %4.")
                                       .arg(QString::number(m_numero), columnas, QString::fromUtf8(c.nombre), que));
    }

    // Falla por un campo que no es lo que debe ser; el vacío dice qué falta y, si la línea es
    // más corta que el campo, cuántos caracteres tiene.
    [[noreturn]] void noEs(Columnas c, const char* que, const char* falta) const {
        const QStringView leido = SinBlancosAlrededor(campo(c));
        if (!leido.isEmpty())
            falla(ErrorConversion, c, QStringLiteral("\"%1\" no es %2").arg(leido.toString(), QString::fromUtf8(que)));
        QString texto = QStringLiteral("falta %1").arg(QString::fromUtf8(falta));
        if (m_texto.size() < c.hasta)
            texto += m_texto.size() == 1 ? QStringLiteral(" (la línea tiene sólo 1 carácter)")
                                         : QStringLiteral(" (la línea tiene sólo %1 caracteres)").arg(m_texto.size());
        falla(ErrorConversion, c, texto);
    }

    // Número entero, con blancos alrededor.
    qint64 numero(Columnas c, qint64 maximo = MaximoLong) const {
        const QStringView t = SinBlancosAlrededor(campo(c));
        if (t.isEmpty()) noEs(c, "un número", "el número");
        for (const QChar ch : t)
            if (ch < u'0' || ch > u'9') noEs(c, "un número", "el número");
        qint64 v = 0;
        for (const QChar ch : t)
            if (v <= maximo) v = v * 10 + (ch.unicode() - u'0');
        if (v > maximo)
            falla(ErrorDesborde, c,
                  QStringLiteral("\"%1\" no es un número de 0 a %2").arg(t.toString(), QString::number(maximo)));
        return v;
    }

    int chico(Columnas c) const { return static_cast<int>(numero(c, MaximoByte)); }

    // Importe: sin blancos, con "." o "," como separador decimal.
    Moneda importe(Columnas c) const {
        QString t = campo(c).toString();
        t.remove(u' ');
        t.replace(u'.', u',');
        const std::optional<Moneda> m = t.isEmpty() ? std::nullopt : Moneda::desdeTexto(t);
        if (!m) noEs(c, "un importe", "el importe");
        return *m;
    }

    // Fecha DDMMAAAA; en blanco o "00000000" es Null. Se devuelve como se guarda ("2008-05-01"),
    // armada con las cifras del archivo.
    QVariant fecha(Columnas c) const {
        const QStringView t = campo(c);
        if (SinBlancosAlrededor(t).isEmpty() || t == u"00000000") return QVariant();
        bool digitos = t.size() == 8;
        for (const QChar ch : t) digitos = digitos && ch >= u'0' && ch <= u'9';
        QDate d;
        if (digitos) d = QDate(t.sliced(4, 4).toInt(), t.sliced(2, 2).toInt(), t.first(2).toInt());
        if (!d.isValid()) falla(ErrorConversion, c, QStringLiteral("\"%1\" no es una fecha (DDMMAAAA)").arg(t.toString()));
        QString iso;
        iso.reserve(10);
        iso += t.sliced(4, 4);
        iso += u'-';
        iso += t.sliced(2, 2);
        iso += u'-';
        iso += t.first(2);
        return iso;
    }

    // CUIL con la máscara "##-########-#", con los caracteres tal como vienen.
    QString cuil(Columnas c) const {
        const QStringView t = campo(c);
        QString s;
        s.reserve(13);
        s += t.left(2);
        s += u'-';
        s += t.mid(2, 8);
        s += u'-';
        s += t.mid(10, 1);
        return s;
    }

    // Los dígitos desde la izquierda, salteando blancos, hasta el primer otro carácter.
    static qint64 digitosIniciales(QStringView t) {
        qint64 v = 0;
        for (const QChar ch : t) {
            if (ch == u' ') continue;
            if (ch < u'0' || ch > u'9' || v > MaximoLong / 10) break;
            v = v * 10 + (ch.unicode() - u'0');
        }
        return v;
    }

    qint64 sucursal(QStringView numero) const {
        const QStringView n = SinBlancosAlFinal(numero);
        if (n.isEmpty()) return 0;
        return m_sucursales.value(n.toString(), 0);
    }

    // Ejecuta una sentencia de la línea; el error de la base dice la línea y qué se grababa
    // ("el empleado" o "el familiar de" y el CUIL).
    int grabar(const QString& sql, const QVariantList& parametros, const char* que, const QString& cuil) const {
        try {
            return gConexion.ejecutar(sql, parametros);
        } catch (const ErrorSistema& e) {
            throw ErrorSistema(e.numero(), QStringLiteral("Error en la línea %1 al grabar %2 %3: %4")
                                               .arg(QString::number(m_numero), QString::fromUtf8(que), cuil,
                                                    e.descripcion()));
        }
    }

    void lineaAfip() {
        // Estas conversiones pueden detener la importación aunque el empleado ya esté.
        const QString cuil = this->cuil(ACuil);
        const qint64 documento = numero(ADocumento);
        const QString ayn = SinBlancosAlrededor(SinApostrofos(campo(ANombre))).toString();
        const Moneda sueldo = importe(ASueldo);
        const Moneda imponible = importe(AImponible);
        if (m_cuiles.contains(cuil)) return;

        const qint64 familiares = (campo(AConyuge) == u"T" ? 1 : 0) + numero(AHijos, MaximoByte);
        const int horas = campo(AHoras) == u"001" ? 100 : 200;
        const auto a = ReglasAportes::AportesAfip(sueldo, imponible, horas);
        grabar(SqlEmpleadoAfip,
               {m_cuit, m_periodo, int(m_secuencia), cuil, ayn, documento, sueldo.aVariant(), imponible.aVariant(),
                horas, a.aportes.art100.aVariant(), a.aportes.art101A.aVariant(), a.aportes.art101B.aVariant(),
                familiares, a.acuerdo.aVariant()},
               "el empleado", cuil);
        m_cuiles.insert(cuil);
        ++m_titulares;
    }

    void lineaPropia() {
        const QString cuil = this->cuil(PCuil);
        const int parentesco = chico(PParentesco);
        const QString nombre = SinApostrofos(campo(PNombre));
        const int tipoDoc = chico(PTipoDoc);
        const qint64 documento = numero(PDocumento);
        const int sexo = chico(PSexo);

        if (parentesco != 0) {
            // Familiar: sólo de un empleado que la declaración ya tiene o que agregó una línea anterior.
            if (!m_cuiles.contains(cuil)) return;
            const QVariant nacio = fecha(PNacio);
            const QString ayn = nombre.left(LargoNombreFamiliar);
            m_familiares += grabar(SqlFamiliar,
                                   {cuil, parentesco, ayn, tipoDoc, documento, sexo, nacio},
                                   "el familiar de", cuil);
            return;
        }

        // Empleado: en el orden de las columnas; las fechas y la provincia, sólo si se graba.
        const QString calle = SinApostrofos(campo(PCalle));
        const qint64 numeroCalle = digitosIniciales(campo(PNumero));
        const QString piso = campo(PPiso).toString();
        const QString depto = campo(PDepto).toString();
        const QString codPos = campo(PCodPos).toString();
        const QString localidad = campo(PLocalidad).toString();
        const QString telefono = campo(PTelefono).toString();
        const int estCivil = chico(PEstCivil);
        const bool afiliado = campo(PAfiliado) != u"N";
        const Moneda sueldo = importe(PSueldo);
        const Moneda imponible = importe(PImponible);
        const int categoria = chico(PCategoria);
        const QStringView numeroSucursal = campo(PSucursal);
        const int horas = chico(PHoras) == 8 ? 200 : 100;
        const Moneda acuerdo1 = importe(PAcuerdo1);
        const Moneda acuerdo2 = importe(PAcuerdo2);
        if (m_cuiles.contains(cuil)) return;

        const QVariant nacio = fecha(PNacio);
        const QVariant provincia =
            campo(PProvincia) == u"  " ? QVariant() : QVariant(numero(PProvincia, MaximoByte));
        const QVariant ingreso = fecha(PIngreso);
        const QVariant egreso = fecha(PEgreso);
        const auto a = ReglasAportes::AportesPropio(imponible, acuerdo1, acuerdo2, horas, afiliado);
        grabar(SqlEmpleadoPropio,
               {m_cuit,     m_periodo,   int(m_secuencia),
                cuil,       nombre,      tipoDoc,
                documento,  sexo,        calle,
                numeroCalle, piso,       depto,
                codPos,     localidad,   provincia,
                telefono,   nacio,       estCivil,
                afiliado,   sueldo.aVariant(), imponible.aVariant(),
                categoria,  ingreso,     egreso,
                sucursal(numeroSucursal), horas, a.aportes.art100.aVariant(),
                a.aportes.art101A.aVariant(), a.aportes.art101B.aVariant(), a.acuerdo.aVariant()},
               "el empleado", cuil);
        m_cuiles.insert(cuil);
        ++m_titulares;
    }

    const QString m_cuit;
    const QString m_periodo; // como se guarda
    const std::uint8_t m_secuencia;
    const bool m_propio;
    QSet<QString> m_cuiles;
    QHash<QString, qint64> m_sucursales; // número de sucursal sin blancos al final -> ID
    int m_numero = 0;
    QString m_texto;
    qint32 m_titulares = 0;
    qint32 m_familiares = 0;
};

} // namespace

namespace ImportacionNomina {

QString MensajeFinal(std::uint8_t formato, qint32 titulares, qint32 familiares) {
    if (titulares <= 0)
        return QStringLiteral("No se ha actualizado ningún Registro.  Por favor, verifique los datos ingresados.");
    if (formato == FormatoAfip)
        return QStringLiteral("Se han ingresado %1 Registros Titulares.  Por favor, complete los datos faltantes.")
            .arg(titulares);
    return QStringLiteral("Se han ingresado %1 Registros Titulares y %2 Registros Familiares.  Por favor, "
                          "verifique los datos importados.")
        .arg(titulares)
        .arg(familiares);
}

Resultado Importar(const QString& cuit, const QDate& periodo, std::uint8_t secuencia, const QString& archivo,
                   std::uint8_t formato) {
    Resultado r;
    int enCurso = 0; // línea que se está tratando, para el resultado de una falla
    try {
        TransaccionGuardia transaccion(gConexion);
        const QByteArray datos = LeerArchivo(archivo);
        Importador importador(cuit, periodo, secuencia, formato != FormatoAfip);
        importador.cargar();

        // Una línea en blanco sólo se acepta si todas las que siguen también lo están.
        int numero = 0, primeraEnBlanco = 0;
        const char* p = datos.constData();
        for (qsizetype inicio = 0; inicio < datos.size();) {
            qsizetype fin = datos.indexOf('\n', inicio);
            if (fin < 0) fin = datos.size();
            qsizetype largo = fin - inicio;
            if (largo > 0 && p[inicio + largo - 1] == '\r') --largo;
            ++numero;
            if (EnBlanco(p + inicio, largo)) {
                if (primeraEnBlanco == 0) primeraEnBlanco = numero;
            } else {
                if (primeraEnBlanco != 0) {
                    enCurso = primeraEnBlanco;
                    throw ErrorSistema(ErrorConversion, QStringLiteral("Error en la línea %1: la línea está en blanco.")
                                                            .arg(primeraEnBlanco));
                }
                enCurso = numero;
                importador.linea(numero, DesdeCp1252(p + inicio, largo));
            }
            inicio = fin + 1;
        }
        enCurso = 0;
        transaccion.confirmar();

        r.completa = true;
        r.titulares = importador.titulares();
        r.familiares = importador.familiares();
        r.mensaje = MensajeFinal(formato, r.titulares, r.familiares);
        r.estilo = EstiloMsg::Exclamacion;
    } catch (const ErrorSistema& e) {
        // la guardia ya deshizo la transacción
        r = Resultado{};
        r.numeroError = e.numero();
        r.descripcionError = e.descripcion();
        r.lineaError = enCurso;
        r.mensaje = QString::number(e.numero()) + QStringLiteral(" - ") + e.descripcion();
        r.estilo = EstiloMsg::Normal;
    }
    return r;
}

} // namespace ImportacionNomina
