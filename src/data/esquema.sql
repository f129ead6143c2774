-- Base de datos del sistema Castrovel (versión 2.0).
-- Convenciones: fechas como texto ISO ("2008-05-01"), horas "HH:MM", Sí/No como 0 y 1,
-- importes como enteros de diezmilésimos de peso (1 peso = 10000). La base no guarda ninguna
-- intercalación: el programa compara y ordena los textos en castellano en sus sentencias
-- (COLLATE ESPANOL), y así el cliente sqlite3 y cualquier visor pueden abrirla y controlarla.

CREATE TABLE EMPRESAS (
  CUIT TEXT,
  Razon TEXT,
  Fantasia TEXT,
  Calle TEXT,
  Numero INTEGER DEFAULT 0,
  NroLocal TEXT,
  Piso TEXT,
  Depto TEXT,
  CodPos TEXT,
  Localidad TEXT,
  Provincia INTEGER,
  Telefono TEXT,
  Fax TEXT,
  Rubro TEXT,
  Contacto TEXT,
  Web TEXT,
  Email TEXT,
  Estudio TEXT,
  Est_Domicilio TEXT,
  Est_CodPos TEXT,
  Est_Localidad TEXT,
  Est_Telefono TEXT,
  Est_EMail TEXT
);
CREATE INDEX EMPRESAS_CUIT ON EMPRESAS (CUIT);
CREATE INDEX EMPRESAS_RAZON ON EMPRESAS (Razon);

CREATE TABLE EMPRESAS_SUCURSALES (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  CUIT TEXT,
  Sucursal TEXT,
  Domicilio TEXT,
  Numero INTEGER DEFAULT 0,
  CodPos TEXT,
  Localidad TEXT,
  Telefono TEXT,
  Marca INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX EMPRESAS_SUCURSALES_CUIT ON EMPRESAS_SUCURSALES (CUIT, Sucursal);

CREATE TABLE EMPRESAS_RESPONSABLES (
  CUIT TEXT,
  AyN TEXT,
  Domicilio TEXT,
  Localidad TEXT,
  TipoDoc INTEGER,
  NroDoc INTEGER DEFAULT 0
);
CREATE INDEX EMPRESAS_RESPONSABLES_CUIT ON EMPRESAS_RESPONSABLES (CUIT);

CREATE TABLE DDJJ (
  Cuit TEXT,
  Periodo TEXT,
  Secuencia INTEGER NOT NULL DEFAULT 0,
  Fecha TEXT
);
CREATE INDEX DDJJ_CLAVE ON DDJJ (Cuit, Periodo, Secuencia);

CREATE TABLE DDJJ_EMPLEADOS (
  Cuit TEXT,
  Periodo TEXT,
  Secuencia INTEGER NOT NULL DEFAULT 0,
  Cuil TEXT,
  AyN TEXT,
  TipoDoc INTEGER DEFAULT 0,
  NroDoc INTEGER DEFAULT 0,
  Sexo INTEGER,
  Calle TEXT,
  Numero INTEGER DEFAULT 0,
  Piso TEXT,
  Depto TEXT,
  CodPos TEXT,
  Localidad TEXT,
  Provincia INTEGER,
  Telefono TEXT,
  Nacio TEXT,
  EstCivil INTEGER DEFAULT 0,
  Afiliado INTEGER NOT NULL DEFAULT 0,
  Sueldo INTEGER DEFAULT 0,
  Imponible INTEGER DEFAULT 0,
  Categoria INTEGER DEFAULT 0,
  Ingreso TEXT,
  Egreso TEXT,
  Sucursal INTEGER DEFAULT 0,
  QHoras INTEGER DEFAULT 0,
  ART100 INTEGER DEFAULT 0,
  ART101A INTEGER DEFAULT 0,
  ART101B INTEGER DEFAULT 0,
  Familiares INTEGER DEFAULT 0,
  Acuerdo INTEGER DEFAULT 0,
  Acuerdo2 INTEGER DEFAULT 0
);
CREATE INDEX DDJJ_EMPLEADOS_CLAVE ON DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia, Cuil);
CREATE INDEX DDJJ_EMPLEADOS_CUIL ON DDJJ_EMPLEADOS (Cuil);
CREATE INDEX DDJJ_EMPLEADOS_SUCURSAL ON DDJJ_EMPLEADOS (Cuit, Sucursal);
-- Los empleados con datos personales faltantes y los de jornada reducida de cada declaración,
-- para las dos cuentas del resumen (la condición de cada índice es la de su cuenta, tal cual).
-- El arranque los agrega, si faltan, en una base anterior.
CREATE INDEX DDJJ_EMPLEADOS_INCOMPLETOS ON DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia)
  WHERE TipoDoc = 0 OR NroDoc = 0 OR Sexo IS NULL OR Nacio IS NULL OR Nacio = '' OR EstCivil = 0
     OR Categoria = 0 OR Ingreso IS NULL OR Ingreso = '';
CREATE INDEX DDJJ_EMPLEADOS_JORNADA ON DDJJ_EMPLEADOS (Cuit, Periodo, Secuencia) WHERE QHoras <> 200;
-- El arranque agrega, si faltan, los índices parciales de los acuerdos nulos
-- (DDJJ_EMPLEADOS_ACUERDO_NULO y DDJJ_EMPLEADOS_ACUERDO2_NULO): así encuentra esas filas sin
-- recorrer la tabla, también en una base anterior a las columnas.

CREATE TABLE EMPLEADOS_FAMILIARES (
  CUIL TEXT,
  Familiar INTEGER,
  AyN TEXT,
  TipoDoc INTEGER,
  NroDoc INTEGER DEFAULT 0,
  Sexo INTEGER,
  Nacio TEXT
);
CREATE INDEX EMPLEADOS_FAMILIARES_CUIL ON EMPLEADOS_FAMILIARES (CUIL);

CREATE TABLE PAGOS (
  Pago INTEGER PRIMARY KEY AUTOINCREMENT,
  Cuit TEXT,
  Tipo INTEGER NOT NULL DEFAULT 0,
  Periodo TEXT,
  Secuencia INTEGER DEFAULT 0,
  Fecha TEXT,
  Art100 INTEGER DEFAULT 0,
  Art101A INTEGER DEFAULT 0,
  Art101B INTEGER DEFAULT 0,
  Dias INTEGER DEFAULT 0,
  Interes INTEGER DEFAULT 0,
  Importe INTEGER DEFAULT 0,
  NroActa INTEGER DEFAULT 0,
  Cuota INTEGER DEFAULT 0,
  Cuenta INTEGER DEFAULT 0
);
CREATE INDEX PAGOS_CUIT ON PAGOS (Cuit, Tipo, Periodo, Secuencia);

CREATE TABLE PARAMETROS (
  Version TEXT,
  EMail TEXT,
  Indice INTEGER DEFAULT 0,
  Bak_Carpeta TEXT,
  Bak_Fecha TEXT,
  Bak_Hora TEXT
);

CREATE TABLE RPTEMPLEADOS (
  Indice INTEGER,
  Tipo INTEGER DEFAULT 0,
  Sucursal_Cod INTEGER,
  Sucursal TEXT,
  AyN TEXT,
  Cuil TEXT,
  Ingreso TEXT,
  Categoria TEXT,
  QHoras INTEGER,
  Imponible INTEGER,
  Art100 INTEGER,
  Art101A INTEGER,
  Art101B INTEGER,
  Egreso TEXT,
  Acuerdo INTEGER,
  Acuerdo2 INTEGER,
  Calle TEXT,
  Numero INTEGER,
  CodPos TEXT,
  Localidad TEXT,
  Telefono TEXT,
  TipoDoc TEXT,
  NroDoc INTEGER,
  Sexo INTEGER,
  Nacio TEXT,
  EstCivil TEXT
);
CREATE INDEX RPTEMPLEADOS_INDICE ON RPTEMPLEADOS (Indice, Tipo);

CREATE TABLE RUBROS (Codigo TEXT, Nombre TEXT);
CREATE INDEX RUBROS_CODIGO ON RUBROS (Codigo);
CREATE TABLE Provincias (Codigo INTEGER, Nombre TEXT);
CREATE TABLE Documentos (Codigo INTEGER, Nombre TEXT);
CREATE TABLE Categorias (Codigo INTEGER, Nombre TEXT);
CREATE TABLE EstadoCivil (Codigo INTEGER, Nombre TEXT);
CREATE TABLE Familiar (Codigo INTEGER, Nombre TEXT);
