-- The print definitions of the tests: two documents. DECL registers the
-- marks NET and COP; its page D01 (the administration's copy) carries a
-- list of the new version that continues on the annex page D9A, its page D02
-- (the taxpayer's) none, D03 is a landscape listing page with a list of the
-- old version, and a NULL: row names no page. Codes compare without regard
-- to case, as the data bases of the system do. OTRO has a page whose lists
-- continue on copies of itself (O01) and a page with a DETALLE list (O02).
CREATE TABLE MI_DEFIMP_DOCUMENTOS (
    ID_DOCUMENTO TEXT COLLATE ICASE, DES_CAS TEXT, DES_EUS TEXT, MARCAS TEXT);
CREATE TABLE MI_DEFIMP_PAGINAS (
    ID_DOCUMENTO TEXT COLLATE ICASE, ID_PAGINA TEXT COLLATE ICASE, ORDEN INTEGER, MARCAS TEXT, NUM_HOJA TEXT, DES_CAS TEXT, DES_EUS TEXT,
    FIC_CAS TEXT, FIC_EUS TEXT, ORIENTACION TEXT, ANEXO TEXT, ESPECIAL TEXT, VITAL TEXT, TAG TEXT);
CREATE TABLE MI_DEFIMP_CAMPOS (
    ID_DOCUMENTO TEXT COLLATE ICASE, ID_PAGINA TEXT COLLATE ICASE, PX INTEGER, PY INTEGER, CONTADORPARTIDA INTEGER, NUM INTEGER, TIPO TEXT,
    ALINEACION TEXT, VITAL TEXT, TABLA TEXT, TAG TEXT, LST_ID TEXT COLLATE ICASE, LST_VITAL TEXT, LST_TIPO TEXT);
CREATE TABLE MI_DEFIMP_LISTAS (
    ID_DOCUMENTO TEXT COLLATE ICASE, ID_PAGINA TEXT COLLATE ICASE, ID_LISTA TEXT COLLATE ICASE, CONTADOR INTEGER, NUM_LINEAS INTEGER, SALTO INTEGER,
    ORIENTACION TEXT, ID_PAGINA_ADICIONAL TEXT COLLATE ICASE, ADI_PX INTEGER, ADI_PY INTEGER, ADI_NUM_LINEAS INTEGER,
    SUBL_NUMERO INTEGER, SUBL_SALTO INTEGER, SUBL_TIPO TEXT, CAMPO_LIBRE TEXT);
CREATE TABLE MI_MENSAJES_PROIMP (CODIGO TEXT COLLATE ICASE, DES_CAS TEXT, DES_EUS TEXT);

INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES
    ('decl', 'Declaración de prueba', 'Proba-aitorpena', 'net, cop'),
    ('OTRO', 'Otro documento', 'Beste agiria', '');

INSERT INTO MI_DEFIMP_PAGINAS VALUES
    ('DECL', 'D01', 1, 'cop = a , net=N', '1', ' Hoja de la Administración ', 'Administrazioaren orria',
     'd01.svg', 'D01E.SVG', 'V', '', '', 's', 'adm'),
    ('DECL', 'D02', 2, 'COP=I,NET=S', '2', 'Hoja del contribuyente', 'Zergadunaren orria',
     'D02.SVG', 'D02.SVG', 'v', 'N', 'I', 'X', ''),
    ('DECL', 'D9A', 3, '', '1A', 'Anexo de la lista', 'Zerrendaren eranskina',
     'D9A.SVG', 'D9A.SVG', '', ' a ', '', 'N', ''),
    ('DECL', 'null:D99', 4, 'NADA=1', '9', 'No es página', 'Ez da orria', '', '', '', '', '', '', ''),
    ('DECL', 'D03', 5, '', '3', 'Listado', 'Zerrenda', 'D03.SVG', 'D03.SVG', 'h', '', '', 'N', ''),
    ('OTRO', 'O01', 1, '', '1', 'Copias de la página', 'Orriaren kopiak', 'O01.SVG', 'O01.SVG', '', '', '', 'N', ''),
    ('OTRO', 'O02', 2, '', '2', 'Sublistas', 'Azpizerrendak', 'O02.SVG', 'O02.SVG', '', '', '', 'N', '');

INSERT INTO MI_DEFIMP_CAMPOS VALUES
    ('DECL', 'D01', 1000, 1200, 1, 20, 'T', 'I', 'S', 'N', '', '', '', ''),
    ('DECL', 'D01', 9000, 1200, 2, 12, '%', 'D', 'S', 'N', '', '', '', ''),
    ('DECL', 'D01', 1000, 2000, 3, 9, 't', 'C', 'N', 'N', '', '', '', ''),
    ('DECL', 'D01', 7000, 13000, 9, 0, 'B', '', 'N', 'N', 'CB', '', '', ''),
    ('DECL', 'D01', 1000, 4000, 20, 10, 'T', 'I', 'S', 'N', '', 'L1', '', 'DETALLE'),
    ('DECL', 'D01', 5000, 4000, 21, 8, '$', 'D', 'S', 'N', '', 'L1', '', 'DETALLE'),
    ('DECL', 'D01', 5000, 5200, 22, 8, '$', 'D', 'S', 'N', '', 'L1', '', 'TOTAL'),
    ('DECL', 'D02', 1000, 1200, 1, 20, 'T', 'I', 'S', 'N', '', '', '', ''),
    ('DECL', 'D02', 9000, 1200, 2, 12, '%', 'D', 'S', 'N', '', '', '', ''),
    ('DECL', 'D9A', 1000, 1000, 1, 20, 'T', 'I', 'S', 'N', '', '', '', ''),
    ('DECL', 'D03', 1000, 1000, 1, 20, 'T', 'I', 'S', 'N', '', '', '', ''),
    ('DECL', 'D03', 1000, 3000, 30, 10, 'T', 'I', 'S', 'S', '', '', '', ''),
    ('DECL', 'D03', 6000, 3000, 31, 10, 'I', 'D', 'S', 'S', '', '', '', ''),
    ('OTRO', 'O01', 800, 800, 1, 20, 'T', 'I', 'S', 'N', '', '', '', ''),
    ('OTRO', 'O01', 800, 3000, 40, 10, 'T', 'I', 'S', 'N', '', 'S1', '', 'DETALLE'),
    ('OTRO', 'O01', 4000, 3000, 41, 6, 'N', 'D', 'S', 'N', '', 'S1', '', 'DETALLE'),
    ('OTRO', 'O01', 4000, 3600, 42, 6, 'N', 'D', 'S', 'N', '', 'S1', '', 'TOTAL'),
    ('OTRO', 'O01', 8000, 3000, 43, 5, 'T', 'I', 'S', 'N', '', 'S3', '', 'DETALLE'),
    ('OTRO', 'O02', 1000, 2000, 50, 10, 'T', 'I', 'S', 'N', '', 'S2', '', 'DETALLE'),
    ('OTRO', 'O02', 1000, 2600, 51, 10, 'T', 'I', 'S', 'N', '', 'S2', '', 'TOTAL');

INSERT INTO MI_DEFIMP_LISTAS VALUES
    ('DECL', 'D01', 'L1', 0, 3, 300, 'F', 'D9A', 1500, 2000, 4, 0, 999, 'X', 'libre'),
    ('DECL', 'D03', 'T1', 30, 10, 250, 'F', 'NULL:', 0, 0, 0, 0, 0, '', ''),
    ('OTRO', 'O01', 'S1', 0, 2, 240, 'F', 'O01', 0, 0, 0, 1, 2000, 'SIMPLE', ''),
    ('OTRO', 'O01', 'S3', NULL, 3, 240, 'f', '', 0, 0, 0, 0, 0, '', ''),
    ('OTRO', 'O02', 'S2', 0, 2, 240, 'F', '', 0, 0, 0, 1, 3000, 'DETALLE', '');

-- The windows' texts are the shipped ones (the reference data's script).
