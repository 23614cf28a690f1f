-- The electronic filing file's elements, one row per element, grouped by
-- section (TIPO_REG) in ORDEN: "RC" the control section (fixed values, the
-- creation date and time and the mark HASH), "R0" the data common to the
-- file, "RI" a return's identification and "RP" a return's fields, written
-- with their print and processing flags. The rows of a section follow one
-- another in ORDEN, or the generator loads the section only up to where
-- another begins. CONTADOR is the counter of the value in the data handed
-- over: the print data of a return (the counters of MI_OBJETOS, which the
-- refdata tests hold equal to these for OBJETO and PROPIEDAD) or the file's
-- common data. VALOR is a fixed value ("V" an element written empty);
-- GENERABLE "N" leaves an element out. No element repeats over a table.
CREATE TABLE MI_FORMATO_XML (
    TIPO_REG TEXT COLLATE ICASE NOT NULL CHECK (TIPO_REG COLLATE BINARY = UPPER(TRIM(TIPO_REG))),
    ORDEN INTEGER NOT NULL PRIMARY KEY CHECK (typeof(ORDEN) = 'integer'),
    NOMBRE TEXT COLLATE ICASE NOT NULL CHECK (NOMBRE <> '' AND NOMBRE COLLATE BINARY = UPPER(TRIM(NOMBRE))),
    CONTADOR TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (CONTADOR NOT GLOB '*[^0-9]*' AND length(CONTADOR) <= 9),
    VALOR TEXT COLLATE ICASE NOT NULL DEFAULT '',
    OBJETO TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (OBJETO COLLATE BINARY = UPPER(TRIM(OBJETO))),
    PROPIEDAD TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (PROPIEDAD COLLATE BINARY = UPPER(TRIM(PROPIEDAD))),
    TRATABLE TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (TRATABLE COLLATE BINARY IN ('', 'S', 'N')),
    IMPRIMIBLE TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (IMPRIMIBLE COLLATE BINARY IN ('', 'S', 'N')),
    TIPO_DATO TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (TIPO_DATO COLLATE BINARY IN ('', 'STR', 'COD', 'NUM', 'CUR')),
    LONGITUD TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (LONGITUD NOT GLOB '*[^0-9]*' AND length(LONGITUD) <= 9),
    TABLA TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (TABLA COLLATE BINARY = UPPER(TRIM(TABLA))),
    FTO TEXT COLLATE ICASE NOT NULL DEFAULT '',
    BILING TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (BILING COLLATE BINARY IN ('', 'S', 'N')),
    GENERABLE TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (GENERABLE COLLATE BINARY IN ('', 'S', 'N'))
);
INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE, CONTADOR, VALOR, OBJETO, PROPIEDAD, TRATABLE, IMPRIMIBLE,
                            TIPO_DATO, LONGITUD, TABLA, FTO, BILING, GENERABLE) VALUES
    ('RC', 10, 'APLICACION', '', 'QVM84706', '', '', '', '', 'STR', '', '', '', '', ''),
    ('RC', 20, 'VERSION', '', '2006', '', '', '', '', 'STR', '', '', '', '', ''),
    ('RC', 30, 'FCREAC', '', '', '', '', '', '', 'STR', '', '', '', '', ''),
    ('RC', 40, 'HCREAC', '', '', '', '', '', '', 'STR', '', '', '', '', ''),
    ('RC', 50, 'HASH', '', '', '', '', '', '', 'STR', '', '', '', '', ''),
    ('R0', 100, 'MODELO', '75', '', 'XMLIMP', 'XML_MODELO', '', '', 'STR', '3', '', '', '', ''),
    ('R0', 110, 'EJERCICIO', '72', '', 'XMLIMP', 'XML_EJERCICIO', '', '', 'NUM', '4', '', '', '', ''),
    ('R0', 120, 'PERIODO', '76', '', 'XMLIMP', 'XML_COD_PERIODO', '', '', 'STR', '1', '', '', '', ''),
    ('R0', 130, 'ORIGEN', '77', '', 'XMLIMP', 'XML_ORIGEN', '', '', 'STR', '8', '', '', '', ''),
    ('RI', 200, 'NIF', '67', '', 'XMLIMP', 'XML_NIF', '', '', 'STR', '9', '', '', '', ''),
    ('RI', 210, 'NOMBRE', '68', '', 'XMLIMP', 'XML_NOMBRE', '', '', 'STR', '40', '', '', '', ''),
    ('RI', 220, 'PERIODO', '73', '', 'XMLIMP', 'XML_PERIODO', '', '', 'STR', '22', '', '', '', ''),
    ('RI', 230, 'SELLO', '74', '', 'XMLIMP', 'XML_SELLOHOJA', '', '', 'STR', '13', '', '', '', ''),
    ('RI', 240, 'IDIOMA', '78', '', 'XMLIMP', 'XML_IDIOMA', '', '', 'STR', '1', '', '', '', ''),
    ('RP', 300, 'TIPO_RESULTADO', '71', '', 'XMLIMP', 'XML_TIPO_RESULTADO', 'S', 'S', 'STR', '1', '', '', '', ''),
    ('RP', 310, 'RESULTADO', '70', '', 'XMLIMP', 'XML_RESULTADO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 320, 'COD_RESULTADO', '55', '', 'OTROS', 'XML_RDO_XML', 'S', 'N', 'NUM', '1', '', '', '', ''),
    ('RP', 330, 'FORMA_PAGO', '56', '', 'OTROS', 'XML_FP_XML', 'S', 'N', 'NUM', '1', '', '', '', ''),
    ('RP', 340, 'DOMICILIACION', '69', '', 'XMLIMP', 'XML_FORMA_PAGO', 'S', 'S', 'STR', '30', '', '', '', ''),
    ('RP', 350, 'IMPORTE_TOTAL', '57', '', 'OTROS', 'XML_IMP_TOT', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 410, 'C01', '101', '', 'DEC847', 'GP1_RENDIMIENTO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 420, 'C02', '102', '', 'DEC847', 'GP1_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 430, 'C03', '103', '', 'DEC847', 'GP1_RETENCION', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 440, 'C04', '104', '', 'DEC847', 'GP1_CUOTA', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 450, 'C05', '105', '', 'DEC847', 'GP5_RENDIMIENTO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 460, 'C06', '106', '', 'DEC847', 'GP5_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 470, 'C07', '107', '', 'DEC847', 'GP5_RETENCION', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 480, 'C08', '108', '', 'DEC847', 'GP5_CUOTA', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 490, 'C09', '109', '', 'DEC847', 'GP2_RENDIMIENTO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 500, 'C10', '110', '', 'DEC847', 'GP2_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 510, 'C11', '111', '', 'DEC847', 'GP2_RETENCION', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 520, 'C12', '112', '', 'DEC847', 'GP2_CUOTA', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 530, 'C13', '113', '', 'DEC847', 'GP4_RENDIMIENTO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 540, 'C14', '114', '', 'DEC847', 'GP4_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 550, 'C15', '115', '', 'DEC847', 'GP7_RENDIMIENTO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 560, 'C16', '116', '', 'DEC847', 'GP7_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 570, 'C17', '117', '', 'DEC847', 'GP7_RETENCION', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 580, 'C18', '118', '', 'DEC847', 'GP7_CUOTA', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 590, 'C19', '119', '', 'DEC847', 'GP8_RENDIMIENTO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 600, 'C20', '120', '', 'DEC847', 'GP8_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 610, 'C21', '121', '', 'DEC847', 'GP1_ANIO', 'S', 'S', 'NUM', '17', '', '', '', ''),
    ('RP', 620, 'C23', '123', '', 'DEC847', 'GP9_IMPORTE_PF', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 630, 'C24', '124', '', 'DEC847', 'GP9_DEDUCCION', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 640, 'C25', '125', '', 'DEC847', 'GP9_DIFERENCIA', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 650, 'C26', '126', '', 'DEC847', 'GP10_RECARGO', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 660, 'C27', '127', '', 'DEC847', 'GP10_DEMORA', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 670, 'C28', '128', '', 'DEC847', 'GP10_TOTAL', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 680, 'C29', '129', '', 'DEC847', 'GP1_PORCENTAJE', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 690, 'C30', '130', '', 'DEC847', 'GP5_PORCENTAJE', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 700, 'C31', '131', '', 'DEC847', 'GP2_PORCENTAJE', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 710, 'C32', '132', '', 'DEC847', 'GP4_PORCENTAJE', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 720, 'C33', '133', '', 'DEC847', 'GP7_PORCENTAJE', 'S', 'S', 'STR', '17', '', '', '', ''),
    ('RP', 730, 'C34', '134', '', 'DEC847', 'GP8_PORCENTAJE', 'S', 'S', 'STR', '17', '', '', '', '');
