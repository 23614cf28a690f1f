-- The messages of the print processor as the print module runs it, read
-- whole by its message loader: captions, buttons, column headings and prompts
-- of its windows, by code, in both languages. Codes are keys that compare
-- without regard to case, and a code met twice stops the load; windows name
-- them trimmed. The texts come with the print processor.
CREATE TABLE MI_MENSAJES_PROIMP (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY CHECK (CODIGO <> '' AND CODIGO = TRIM(CODIGO)),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL
);
