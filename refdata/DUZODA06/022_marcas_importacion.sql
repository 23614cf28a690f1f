-- The import marks: identifiers stored trimmed and in capitals, at most 50
-- characters (the column of the original). No key and no index; the marks
-- library keeps one row per identifier and makes this same table where it
-- is missing.
CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT COLLATE ICASE CHECK (length(IDENTIFICADOR) <= 50));
