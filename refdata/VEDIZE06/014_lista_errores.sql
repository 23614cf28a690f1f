-- The catalogue of validation errors: text in both languages, gravity and the
-- order in which errors are presented. Each rule set adds its own rows in a
-- later file. TIPO is compared exactly: readers test the gravity as written.
CREATE TABLE LISTA_ERRORES (
    CODIGO INTEGER NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE ICASE NOT NULL,
    TXT_EUS TEXT COLLATE ICASE NOT NULL,
    TIPO TEXT COLLATE ICASE NOT NULL CHECK (TIPO COLLATE BINARY IN ('GRAVE', 'AVISO', 'MENSAJE')),
    ORDEN INTEGER NOT NULL
);
