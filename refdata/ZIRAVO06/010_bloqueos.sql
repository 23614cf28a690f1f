-- Record locks between workstations: one row per locked thing. Taking a lock
-- is an insert that the unique key refuses while the row exists; NOT NULL
-- keeps a NULL from slipping past the key.
CREATE TABLE BLOQUEOS (
    OBJETO TEXT COLLATE ICASE NOT NULL,
    VALOR TEXT COLLATE ICASE NOT NULL,
    USUARIO TEXT COLLATE ICASE NOT NULL,
    UNIQUE (OBJETO, VALOR)
);
