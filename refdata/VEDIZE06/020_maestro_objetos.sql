-- The business objects an error of the catalogue can belong to, with their
-- descriptions and the order in which their errors are presented (the lower,
-- the earlier). Lookups trim and upper-case the name they are given, so names
-- are stored in that form; the fields of each object are its rows of OBJETOS.
-- The rows come with the rule sets that report on the objects.
CREATE TABLE MAESTRO_OBJETOS (
    OBJETO TEXT COLLATE ICASE NOT NULL PRIMARY KEY CHECK (OBJETO <> '' AND OBJETO COLLATE BINARY = UPPER(TRIM(OBJETO))),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL,
    ORDEN INTEGER NOT NULL CHECK (typeof(ORDEN) = 'integer' AND ORDEN BETWEEN -2147483648 AND 2147483647)
);

-- The taxpayer and the return of form 847, whose rules report on them.
INSERT INTO MAESTRO_OBJETOS (OBJETO, DES_CAS, DES_EUS, ORDEN) VALUES
    ('DECLARANTE', 'Declarante', 'Aitortzailea', 1),
    ('DEC847', 'Declaración modelo 847', '847 ereduko aitorpena', 2);
