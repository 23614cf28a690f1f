-- The screen interfaces: one row per binding of a window control (CONTROL,
-- with INDICE its place in a control array or -1 for a single control) to a
-- property of a business object, read whole and sorted by PANTALLA, CONTROL
-- and INDICE, the order in which a screen's values are moved and a list's
-- columns built. Names are trimmed (screens, objects and properties in
-- capitals, as the screens and bindings are looked up); a screen binds a
-- property once and a control once; the kind is one whose value is read and
-- written; FORMATO, NULL for none, names a format of INTERFACES_PAN_FORMATOS;
-- ALINEACION is '', 'IZQ', 'DER' or 'CEN'. The rows come with the windows.
CREATE TABLE INTERFACES_PAN (
    PANTALLA TEXT COLLATE ICASE NOT NULL CHECK (PANTALLA <> '' AND PANTALLA COLLATE BINARY = UPPER(TRIM(PANTALLA))),
    OBJETO TEXT COLLATE ICASE NOT NULL CHECK (OBJETO <> '' AND OBJETO COLLATE BINARY = UPPER(TRIM(OBJETO))),
    PROPIEDAD TEXT COLLATE ICASE NOT NULL
        CHECK (PROPIEDAD <> '' AND PROPIEDAD COLLATE BINARY = UPPER(TRIM(PROPIEDAD))),
    CONTROL TEXT COLLATE ICASE NOT NULL CHECK (CONTROL <> '' AND CONTROL COLLATE BINARY = TRIM(CONTROL)),
    INDICE INTEGER NOT NULL DEFAULT -1 CHECK (typeof(INDICE) = 'integer' AND INDICE BETWEEN -1 AND 32767),
    TIPOCONTROL TEXT COLLATE ICASE NOT NULL CHECK (TIPOCONTROL COLLATE BINARY IN ('TEXTBOX', 'CUSTOM_TEXTBOX',
        'CUSTOM_SINO', 'COMBO', 'LABEL', 'CHECK', 'OPTION')),
    FORMATO TEXT COLLATE ICASE REFERENCES INTERFACES_PAN_FORMATOS (FORMATO) CHECK (FORMATO <> ''),
    ALINEACION TEXT COLLATE ICASE NOT NULL DEFAULT '' CHECK (ALINEACION COLLATE BINARY IN ('', 'IZQ', 'DER', 'CEN')),
    PRIMARY KEY (PANTALLA, OBJETO, PROPIEDAD),
    UNIQUE (PANTALLA, CONTROL, INDICE)
);
