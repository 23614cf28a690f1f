-- The numbered messages in both languages, by group (the object code: "CON",
-- "PAN", "VAL", ...) and number. A group is loaded whole, and a row with a
-- missing text or a number met twice makes its load fail: both texts are
-- required and a number is unique within its group. Groups are looked up
-- trimmed and upper-cased. The texts come with the windows and checks that
-- show them.
CREATE TABLE MENSAJES (
    OBJETO TEXT COLLATE ICASE NOT NULL CHECK (OBJETO <> '' AND OBJETO COLLATE BINARY = UPPER(TRIM(OBJETO))),
    CODIGO INTEGER NOT NULL CHECK (typeof(CODIGO) = 'integer' AND CODIGO BETWEEN -2147483648 AND 2147483647),
    TXT_CAS TEXT COLLATE ICASE NOT NULL,
    TXT_EUS TEXT COLLATE ICASE NOT NULL,
    PRIMARY KEY (OBJETO, CODIGO)
);
