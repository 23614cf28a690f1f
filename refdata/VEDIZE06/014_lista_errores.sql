-- The catalogue of validation errors: text in both languages, gravity and the
-- order in which errors are presented. Each rule set adds its own rows in a
-- later file. TIPO is compared exactly: readers test the gravity as written.
-- The loader reads CODIGO and ORDEN as 32-bit integers and stops at the first
-- row it cannot read, so both are whole numbers in that range.
CREATE TABLE LISTA_ERRORES (
    CODIGO INTEGER NOT NULL PRIMARY KEY CHECK (CODIGO BETWEEN -2147483648 AND 2147483647),
    TXT_CAS TEXT COLLATE ICASE NOT NULL,
    TXT_EUS TEXT COLLATE ICASE NOT NULL,
    TIPO TEXT COLLATE ICASE NOT NULL CHECK (TIPO COLLATE BINARY IN ('GRAVE', 'AVISO', 'MENSAJE')),
    ORDEN INTEGER NOT NULL CHECK (typeof(ORDEN) = 'integer' AND ORDEN BETWEEN -2147483648 AND 2147483647)
);
