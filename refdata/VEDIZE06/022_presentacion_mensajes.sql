-- The messages of the filing job "PRESENTACION", read whole by its message
-- loader: window captions, prompts and questions, by code, in both languages.
-- Codes are keys that compare without regard to case, and a code met twice
-- stops the load; windows name them trimmed. The texts come with the filing
-- windows.
CREATE TABLE PRESENTACION_MENSAJES (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY CHECK (CODIGO <> '' AND CODIGO = TRIM(CODIGO)),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL
);
