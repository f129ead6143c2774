-- Filas que se entregan con la base: parámetros y tablas de consulta.

INSERT INTO PARAMETROS (Version, EMail, Indice, Bak_Carpeta, Bak_Fecha, Bak_Hora)
VALUES ('2.0', '', 0, NULL, NULL, NULL);

-- Jurisdicciones (códigos de dos dígitos como máximo).
INSERT INTO Provincias (Codigo, Nombre) VALUES
 (1, 'Ciudad Autónoma de Buenos Aires'), (2, 'Buenos Aires'), (3, 'Catamarca'), (4, 'Córdoba'),
 (5, 'Corrientes'), (6, 'Entre Ríos'), (7, 'Jujuy'), (8, 'Mendoza'), (9, 'La Rioja'),
 (10, 'Salta'), (11, 'San Juan'), (12, 'San Luis'), (13, 'Santa Fe'),
 (14, 'Santiago del Estero'), (15, 'Tucumán'), (16, 'Chaco'), (17, 'Chubut'),
 (18, 'Formosa'), (19, 'Misiones'), (20, 'Neuquén'), (21, 'La Pampa'), (22, 'Río Negro'),
 (23, 'Santa Cruz'), (24, 'Tierra del Fuego, Antártida e Islas del Atlántico Sur');

-- Tipos de documento (un dígito; el 1 es el DNI).
INSERT INTO Documentos (Codigo, Nombre) VALUES
 (1, 'D.N.I.'), (2, 'L.E.'), (3, 'L.C.'), (4, 'C.I.'), (5, 'Pasaporte'), (6, 'Extranjero');

-- Estado civil (un dígito).
INSERT INTO EstadoCivil (Codigo, Nombre) VALUES
 (1, 'Soltero/a'), (2, 'Casado/a'), (3, 'Viudo/a'), (4, 'Divorciado/a'), (5, 'Separado/a'),
 (6, 'Unión convivencial');

-- Parentesco de los familiares (un dígito).
INSERT INTO Familiar (Codigo, Nombre) VALUES
 (1, 'Cónyuge'), (2, 'Hijo/a'), (3, 'Padre'), (4, 'Madre'), (5, 'Conviviente'),
 (6, 'Hermano/a'), (7, 'Hijo/a con discapacidad'), (8, 'Otro familiar a cargo');

-- Categorías laborales (dos dígitos como máximo).
INSERT INTO Categorias (Codigo, Nombre) VALUES
 (1, 'Administrativo/a'), (2, 'Auxiliar'), (3, 'Cajero/a'), (4, 'Vendedor/a'),
 (5, 'Repositor/a'), (6, 'Maestranza'), (7, 'Chofer'), (8, 'Encargado/a'),
 (9, 'Supervisor/a'), (10, 'Técnico/a'), (11, 'Operario/a'), (12, 'Cadete'),
 (13, 'Recepcionista'), (14, 'Jefe/a de sección'), (15, 'Personal de seguridad');

-- Rubros de las empresas (códigos de dígitos, comparados como texto).
INSERT INTO RUBROS (Codigo, Nombre) VALUES
 ('1', 'Comercio en general'), ('5', 'Supermercados'), ('6', 'Autoservicios'),
 ('10', 'Mayoristas'), ('50', 'Hipermercados'), ('101', 'Almacenes y despensas'),
 ('102', 'Ferreterías'), ('103', 'Librerías y papelerías'), ('104', 'Farmacias y perfumerías'),
 ('105', 'Tiendas de indumentaria'), ('106', 'Zapaterías'), ('107', 'Mueblerías'),
 ('108', 'Electrodomésticos'), ('201', 'Restaurantes y bares'), ('202', 'Hoteles'),
 ('301', 'Servicios de limpieza'), ('302', 'Transporte de mercaderías'),
 ('401', 'Estaciones de servicio'), ('501', 'Administración de consorcios'),
 ('601', 'Servicios informáticos');
