-- The print module's parameters: one row per parameter, in SECUENCIA order,
-- naming the INI section and key of the parameters file that holds its
-- value, the value when the key is missing or empty ("$(PRINTER)" the
-- default printer), whether it must have one ("S"), its type ("NUM" or
-- "TXT") and the control of the parameters dialog ("TXT" a text box, "SFC"
-- a text box with a file chooser, "PRI" the printer list; the key is the
-- line's label). The keys are those the main program's filing step writes
-- into section Parametros, and TIPO_CARACTERES and SOLO_UN_DOC keys of their
-- own that it never writes. KWE is no parameter: the print module reads that
-- flag directly. TIPO_CARACTERES "ANSI": the main program writes the data
-- file in Windows-1252, which only "ASCII" (OEM) would convert.
CREATE TABLE MI_PARAMETROS (
    NOMBRE TEXT COLLATE ICASE NOT NULL PRIMARY KEY
        CHECK (NOMBRE <> '' AND NOMBRE COLLATE BINARY = UPPER(TRIM(NOMBRE)) AND NOMBRE <> 'KWE'),
    SECUENCIA INTEGER NOT NULL UNIQUE CHECK (typeof(SECUENCIA) = 'integer' AND SECUENCIA BETWEEN 1 AND 32767),
    SECCION_INI TEXT COLLATE ICASE NOT NULL CHECK (SECCION_INI <> '' AND SECCION_INI = TRIM(SECCION_INI)),
    ENTRADA_INI TEXT COLLATE ICASE NOT NULL CHECK (ENTRADA_INI <> '' AND ENTRADA_INI = TRIM(ENTRADA_INI)),
    VALOR_DEFECTO TEXT COLLATE ICASE NOT NULL DEFAULT '',
    OBLIGATORIO TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (OBLIGATORIO COLLATE BINARY IN ('', 'S', 'N')),
    TIPO_DATO TEXT COLLATE ICASE NOT NULL CHECK (TIPO_DATO COLLATE BINARY IN ('NUM', 'TXT')),
    TIPO_CONTROL_PANTALLA TEXT COLLATE ICASE NOT NULL CHECK (TIPO_CONTROL_PANTALLA COLLATE BINARY IN ('TXT', 'SFC', 'PRI')),
    DESCRIPCION TEXT COLLATE ICASE NOT NULL DEFAULT ''
);
INSERT INTO MI_PARAMETROS (NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO, OBLIGATORIO, TIPO_DATO,
                           TIPO_CONTROL_PANTALLA, DESCRIPCION) VALUES
    ('F_DATOS', 1, 'Parametros', 'FICHERODATOS', '', 'S', 'TXT', 'SFC', 'Fichero de datos de las declaraciones'),
    ('F_ERRORES', 2, 'Parametros', 'FICHEROERRORES', '', 'S', 'TXT', 'SFC', 'Fichero de errores'),
    ('F_INTERNET', 3, 'Parametros', 'FICHEROINTERNET', '', 'N', 'TXT', 'SFC',
     'Fichero de presentación electrónica; vacío al imprimir'),
    ('IDIOMA', 4, 'Parametros', 'IDIOMA', 'C', 'S', 'TXT', 'TXT', 'Idioma: C castellano, E euskera'),
    ('TIPO_CARACTERES', 5, 'Parametros', 'TIPOCARACTERES', 'ANSI', 'N', 'TXT', 'TXT',
     'Juego de caracteres del fichero de datos: ASCII (OEM) o ANSI'),
    ('COP_INT', 6, 'Parametros', 'COPIASINTERESADO', '1', 'N', 'NUM', 'TXT', 'Ejemplares para el interesado'),
    ('COP_ADM', 7, 'Parametros', 'COPIASADMINISTRACION', '1', 'N', 'NUM', 'TXT', 'Ejemplares para la Administración'),
    ('IMPRESORA', 8, 'Parametros', 'IMPRESORA', '$(PRINTER)', 'N', 'TXT', 'PRI', 'Impresora'),
    ('PREVISUALIZAR', 9, 'Parametros', 'PREVISUALIZAR', '', 'N', 'TXT', 'TXT', 'X: vista previa antes de imprimir'),
    ('SOLO_UN_DOC', 10, 'Parametros', 'SOLOUNDOCUMENTO', '', 'N', 'TXT', 'TXT',
     'X: todos los ejemplares en un solo documento de impresora'),
    ('TIPO_ORIGEN', 11, 'Parametros', 'TIPO_ORIGEN', '', 'N', 'TXT', 'TXT', 'Origen de la instalación');
