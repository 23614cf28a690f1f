-- The saved-documents list: its captions, and the columns of each kind's
-- list item in the order of the item's properties, which give the
-- headings: NIF, name, body, year, the period in Spanish and in Basque (one
-- of the two is shown), the number (shown for the replies to a requirement
-- only) and, for those, the requirement's number (hidden).
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
    ('F_LISTA', 'F_LISTA', -1, 'Documentos grabados', 'Gordetako agiriak', 'FORM'),
    ('F_LISTA', 'cmd', 0, '&Imprimir listado', '&Zerrenda inprimatu', 'BOTON'),
    ('F_LISTA', 'cmd', 1, '&Ordenar por NIF', '&IFZaren arabera ordenatu', 'BOTON'),
    ('F_LISTA', 'cmd', 2, '&Modificar', '&Aldatu', 'BOTON'),
    ('F_LISTA', 'cmd', 3, '&Salir', 'I&rten', 'BOTON');

INSERT INTO INTERFACES_PAN (PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION) VALUES
    ('LST_RECT', 'LST_RECT', 'NIF', 'Col', 1, 'LABEL', NULL, 'IZQ'),
    ('LST_RECT', 'LST_RECT', 'NOMBRE', 'Col', 2, 'LABEL', NULL, 'IZQ'),
    ('LST_RECT', 'LST_RECT', 'ORGANO', 'Col', 3, 'LABEL', NULL, 'IZQ'),
    ('LST_RECT', 'LST_RECT', 'EJERCICIO', 'Col', 4, 'LABEL', NULL, 'IZQ'),
    ('LST_RECT', 'LST_RECT', 'PER_CAS', 'Col', 5, 'LABEL', NULL, 'IZQ'),
    ('LST_RECT', 'LST_RECT', 'PER_EUS', 'Col', 6, 'LABEL', NULL, 'IZQ'),
    ('LST_RECT', 'LST_RECT', 'SECUENCIA', 'Col', 7, 'LABEL', NULL, 'DER'),
    ('LST_REQ', 'LST_REQ', 'NIF', 'Col', 1, 'LABEL', NULL, 'IZQ'),
    ('LST_REQ', 'LST_REQ', 'NOMBRE', 'Col', 2, 'LABEL', NULL, 'IZQ'),
    ('LST_REQ', 'LST_REQ', 'ORGANO', 'Col', 3, 'LABEL', NULL, 'IZQ'),
    ('LST_REQ', 'LST_REQ', 'EJERCICIO', 'Col', 4, 'LABEL', NULL, 'IZQ'),
    ('LST_REQ', 'LST_REQ', 'PER_CAS', 'Col', 5, 'LABEL', NULL, 'IZQ'),
    ('LST_REQ', 'LST_REQ', 'PER_EUS', 'Col', 6, 'LABEL', NULL, 'IZQ'),
    ('LST_REQ', 'LST_REQ', 'SECUENCIA', 'Col', 7, 'LABEL', NULL, 'DER'),
    ('LST_REQ', 'LST_REQ', 'NUM_REQ', 'Col', 8, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'NIF', 'Col', 1, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'NOMBRE', 'Col', 2, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'ORGANO', 'Col', 3, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'EJERCICIO', 'Col', 4, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'PER_CAS', 'Col', 5, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'PER_EUS', 'Col', 6, 'LABEL', NULL, 'IZQ'),
    ('LST_RECU', 'LST_RECU', 'SECUENCIA', 'Col', 7, 'LABEL', NULL, 'DER');
