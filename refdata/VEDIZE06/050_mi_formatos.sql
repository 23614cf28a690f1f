-- The layouts of the fixed-format record files, one table per file: the
-- print module's data file (MI_FORMATO_ENTRADA), its error file
-- (MI_FORMATO_LOG) and its barcode data (MI_FORMATO_PDF). The build makes the
-- last two from this text with the name changed, so the three stay alike.
-- One row per element of a record type (TIPO_REG), in ORDEN: a field, or the
-- row that opens a repeating group (CONTADOR 'TAB', TIPO_DATO its number of
-- rows, LONGITUD the number of field rows that follow it). A field row has
-- one of the fourteen type codes and a declared length without its marks;
-- CONTADOR is the field's counter (the key K_ plus the number of its value),
-- a number held as text, 0 for none. Names are trimmed and upper-case and a
-- name stands once in a record type, so no row is left out when the layouts
-- load. Lengths and row counts are 16-bit, counters 32-bit, none negative;
-- a field's length holds at least its sign, point and decimals.
-- The rows come with the taxpayers and returns.
CREATE TABLE MI_FORMATO_ENTRADA (
    TIPO_REG TEXT COLLATE ICASE NOT NULL CHECK (TIPO_REG <> '' AND TIPO_REG COLLATE BINARY = UPPER(TRIM(TIPO_REG))),
    ORDEN INTEGER NOT NULL CHECK (typeof(ORDEN) = 'integer'),
    NOMBRE TEXT COLLATE ICASE NOT NULL CHECK (NOMBRE <> '' AND NOMBRE COLLATE BINARY = UPPER(TRIM(NOMBRE))),
    TIPO_DATO TEXT COLLATE ICASE NOT NULL,
    LONGITUD INTEGER NOT NULL CHECK (typeof(LONGITUD) = 'integer' AND LONGITUD BETWEEN 0 AND 32767),
    VAL_DEF TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (VAL_DEF COLLATE BINARY = UPPER(TRIM(VAL_DEF))),
    DESCRIPCION TEXT COLLATE ICASE NOT NULL DEFAULT '',
    OBJETO TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (OBJETO COLLATE BINARY = UPPER(TRIM(OBJETO))),
    PROPIEDAD TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (PROPIEDAD COLLATE BINARY = UPPER(TRIM(PROPIEDAD))),
    CONTADOR TEXT COLLATE ICASE NOT NULL DEFAULT '0'
        CHECK (CONTADOR COLLATE BINARY = 'TAB' OR (CONTADOR <> '' AND CONTADOR NOT GLOB '*[^0-9]*'
               AND length(CONTADOR) <= 10 AND CAST(CONTADOR AS INTEGER) <= 2147483647)),
    DEFINE_REG TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (DEFINE_REG COLLATE BINARY IN ('', 'S', 'N')),
    OBLIGATORIO TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (OBLIGATORIO COLLATE BINARY IN ('', 'S', 'N')),
    TIPO_VISOR TEXT COLLATE ICASE NOT NULL DEFAULT ''
        CHECK (TIPO_VISOR COLLATE BINARY = UPPER(TRIM(TIPO_VISOR)) AND (TIPO_VISOR = '' OR TIPO_VISOR LIKE '%,')),
    CHECK (CASE WHEN CONTADOR COLLATE BINARY = 'TAB'
           THEN TIPO_DATO <> '' AND TIPO_DATO NOT GLOB '*[^0-9]*' AND length(TIPO_DATO) <= 5
                AND CAST(TIPO_DATO AS INTEGER) <= 32767
           ELSE TIPO_DATO COLLATE BINARY IN ('TXT', 'NUM', 'NUM+-', 'DEC3+-', 'DEC3', 'INE+', 'NE+', 'NNE+', 'NE+-', 'NNE+-', 'CENT+-', 'CENT',
                'CENT3+-', 'CENT3')
                AND LONGITUD >= CASE TIPO_DATO COLLATE BINARY WHEN 'DEC3+-' THEN 5 WHEN 'DEC3' THEN 4 WHEN 'CENT+-' THEN 3
                    WHEN 'CENT' THEN 2 WHEN 'CENT3+-' THEN 4 WHEN 'CENT3' THEN 3 WHEN 'NUM+-' THEN 1 WHEN 'NE+-' THEN 1
                    WHEN 'NNE+-' THEN 1 ELSE 0 END END),
    PRIMARY KEY (TIPO_REG, ORDEN)
);
CREATE UNIQUE INDEX MI_FORMATO_ENTRADA_NOMBRE ON MI_FORMATO_ENTRADA (TIPO_REG, NOMBRE);
