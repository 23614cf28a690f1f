-- The screen definitions: the captions of each screen's controls in Spanish
-- (DES_CAS) and Basque (DES_EUS), one row per control (CONTROL, with INDICE
-- its place in a control array or -1; for kind FORM the window itself), read
-- whole and sorted by PANTALLA, CONTROL and INDICE. Screen names are trimmed
-- capitals; both captions are given; the kind is one of the control kinds.
-- The rows come with the windows.
CREATE TABLE DEFINICIONES_PAN (
    PANTALLA TEXT COLLATE ICASE NOT NULL CHECK (PANTALLA <> '' AND PANTALLA COLLATE BINARY = UPPER(TRIM(PANTALLA))),
    CONTROL TEXT COLLATE ICASE NOT NULL CHECK (CONTROL <> '' AND CONTROL COLLATE BINARY = TRIM(CONTROL)),
    INDICE INTEGER NOT NULL DEFAULT -1 CHECK (typeof(INDICE) = 'integer' AND INDICE BETWEEN -1 AND 32767),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL,
    TIPOCONTROL TEXT COLLATE ICASE NOT NULL CHECK (TIPOCONTROL COLLATE BINARY IN ('TEXTBOX', 'CUSTOM_TEXTBOX',
        'CUSTOM_SINO', 'COMBO', 'LABEL', 'CHECK', 'OPTION', 'FORM', 'BOTON', 'FRAME', 'MENU')),
    PRIMARY KEY (PANTALLA, CONTROL, INDICE)
);
