-- The mappings of the SQL connection manager: one row per mapped column of a
-- named connection, read sorted by CONEXION, TABLA, CAMPO. The column CAMPO of
-- table TABLA is fed by property PROPIEDAD of object OBJETO; CLAVE 'S' marks
-- a key column; TIPO_BAS is how the value is written into statements (TXT
-- quoted text, NUM unquoted number, FEC date). Names are trimmed and
-- upper-case, unique per connection, table and column, and never hold the
-- closing bracket that statements put around them. The rows come with the
-- objects' own files.
CREATE TABLE INTERFACES_BAS (
    CONEXION TEXT COLLATE ICASE NOT NULL CHECK (CONEXION <> '' AND CONEXION COLLATE BINARY = UPPER(TRIM(CONEXION))),
    TABLA TEXT COLLATE ICASE NOT NULL
        CHECK (TABLA <> '' AND TABLA COLLATE BINARY = UPPER(TRIM(TABLA)) AND instr(TABLA, ']') = 0),
    CAMPO TEXT COLLATE ICASE NOT NULL
        CHECK (CAMPO <> '' AND CAMPO COLLATE BINARY = UPPER(TRIM(CAMPO)) AND instr(CAMPO, ']') = 0),
    CLAVE TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (CLAVE COLLATE BINARY IN ('', 'S', 'N')),
    OBJETO TEXT COLLATE ICASE NOT NULL CHECK (OBJETO <> '' AND OBJETO COLLATE BINARY = UPPER(TRIM(OBJETO))),
    PROPIEDAD TEXT COLLATE ICASE NOT NULL
        CHECK (PROPIEDAD <> '' AND PROPIEDAD COLLATE BINARY = UPPER(TRIM(PROPIEDAD))),
    TIPO_BAS TEXT COLLATE ICASE NOT NULL CHECK (TIPO_BAS COLLATE BINARY IN ('TXT', 'NUM', 'FEC')),
    PRIMARY KEY (CONEXION, TABLA, CAMPO)
);
