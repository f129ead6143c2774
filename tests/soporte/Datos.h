#pragma once
// Datos de prueba armados por el mismo camino que el programa: una empresa con sus sucursales y
// responsables (la grabación del registro de empresas), una declaración y empleados de la
// nómina con sus familiares. Cada uno se escribe en gConexion al llamar a grabar(); lo que falla
// hace fallar la prueba.
//
//   EmpresaDePrueba().conSucursal("1", "Mitre", "100", "Rosario").grabar();
//   DeclaracionDePrueba d{Cuit, QDate(2008, 5, 1)};
//   d.grabar();
//   EmpleadoDePrueba{d, "20-12345678-6", "Pérez, Ana"}.conFamiliar(1, "Pérez, Luz").grabar();

#include "common/Moneda.h"
#include "employers/RegistroEmpresas.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct EmpresaDePrueba {
    RegistroEmpresas::Empresa empresa;
    QVector<RegistroEmpresas::FilaSucursal> sucursales;
    QVector<RegistroEmpresas::FilaResponsable> responsables;

    // CUIT 30-71234567-1, "Peña O'Brien S.R.L.", calle Mitre 10, 2000 Rosario, Santa Fe (13),
    // rubro 5; sin sucursales ni responsables.
    explicit EmpresaDePrueba(const QString& cuit = QStringLiteral("30-71234567-1"),
                             const QString& razon = QStringLiteral("Peña O'Brien S.R.L."));
    EmpresaDePrueba& conSucursal(const QString& sucursal, const QString& domicilio, const QString& numero,
                                 const QString& localidad, const QString& codPos = {},
                                 const QString& telefono = {});
    EmpresaDePrueba& conResponsable(const QString& ayn, const QString& tipo, const QString& documento,
                                    const QString& domicilio = {}, const QString& localidad = {});
    // Graba la empresa nueva con sus filas; devuelve los ID de las sucursales, en orden.
    QVector<qint64> grabar() const;
};

struct DeclaracionDePrueba {
    QString cuit = QStringLiteral("30-71234567-1");
    QDate periodo = QDate(2008, 5, 1);
    int secuencia = 0;
    void grabar() const;
};

struct EmpleadoDePrueba {
    struct Familiar {
        int familiar; // Familiar.Codigo
        QString ayn;
        int tipoDoc;
        qint64 nroDoc;
        int sexo; // 0 femenino, 1 masculino
        QDate nacio;
    };
    DeclaracionDePrueba declaracion;
    QString cuil = QStringLiteral("20-12345678-6");
    QString ayn = QStringLiteral("Muñoz, Iñaki");
    qint64 sucursal = 0; // EMPRESAS_SUCURSALES.ID
    Moneda sueldo = Moneda::desdePesos(1000);
    Moneda art100{}, art101a{}, art101b{}; // los tres aportes
    int qhoras = 200;
    QVector<Familiar> familiares{};
    // Remuneración y afiliación; sin afiliado dado, es afiliado quien tiene aporte de Turismo.
    Moneda imponible{}, acuerdo{}, acuerdo2{};
    std::optional<bool> afiliado{};
    // Datos personales: de omisión faltan todos (códigos 0, sin sexo ni fechas).
    int tipoDoc = 0;
    qint64 nroDoc = 0;
    std::optional<int> sexo{};
    QDate nacio{}, ingreso{};
    int estCivil = 0, categoria = 0;

    EmpleadoDePrueba& conFamiliar(int familiar, const QString& nombre, int tipoDoc = 1, qint64 nroDoc = 0,
                                  int sexo = 0, const QDate& nacio = {});
    // Todos los datos personales presentes (D.N.I. con el número del CUIL, varón, nacido en 1980,
    // casado, categoría 1, ingresó en 2005).
    EmpleadoDePrueba& conDatosCompletos();
    // La fila de DDJJ_EMPLEADOS y los familiares del CUIL.
    void grabar() const;
};

// Las filas de una consulta como texto, una por renglón ("a|b|<nulo>"), para comparar la base
// antes y después.
QStringList FilasDe(const char* sql);
