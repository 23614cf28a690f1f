-- The months. Readers take a month by its position in the list, so the codes
-- have two digits and text order is month order.
CREATE TABLE LISTA_MESES (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE ICASE NOT NULL,
    TXT_EUS TEXT COLLATE ICASE NOT NULL
);

INSERT INTO LISTA_MESES (CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('01', 'Enero', 'Urtarrila'),
    ('02', 'Febrero', 'Otsaila'),
    ('03', 'Marzo', 'Martxoa'),
    ('04', 'Abril', 'Apirila'),
    ('05', 'Mayo', 'Maiatza'),
    ('06', 'Junio', 'Ekaina'),
    ('07', 'Julio', 'Uztaila'),
    ('08', 'Agosto', 'Abuztua'),
    ('09', 'Septiembre', 'Iraila'),
    ('10', 'Octubre', 'Urria'),
    ('11', 'Noviembre', 'Azaroa'),
    ('12', 'Diciembre', 'Abendua');
