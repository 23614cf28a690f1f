-- The years and the kind of period offered per form number (A a year, T the
-- quarters, M the months), and the periods: ORDEN is the period's code as a
-- document stores it; VALOR places it in a kind: '0' the year, a quarter's
-- number for a quarter, and for a month a code that is not a number (so no
-- month code begins with a digit).
CREATE TABLE MOD_EJ_PER (
    MODELO TEXT COLLATE ICASE NOT NULL CHECK (MODELO <> ''),
    EJERCICIO INTEGER NOT NULL CHECK (typeof(EJERCICIO) = 'integer'),
    TIPO_PER TEXT COLLATE ICASE NOT NULL CHECK (TIPO_PER COLLATE BINARY IN ('A', 'T', 'M')),
    PRIMARY KEY (MODELO, EJERCICIO, TIPO_PER)
);

INSERT INTO MOD_EJ_PER (MODELO, EJERCICIO, TIPO_PER) VALUES
    ('847', 2004, 'T'),
    ('847', 2005, 'T'),
    ('847', 2006, 'T');

CREATE TABLE LISTA_PERIODOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY CHECK (ORDEN > 0),
    VALOR TEXT COLLATE ICASE NOT NULL CHECK (VALOR <> ''),
    TXTCAS TEXT COLLATE ICASE NOT NULL CHECK (TRIM(TXTCAS) <> ''),
    TXTEUS TEXT COLLATE ICASE NOT NULL CHECK (TRIM(TXTEUS) <> '')
);

INSERT INTO LISTA_PERIODOS (ORDEN, VALOR, TXTCAS, TXTEUS) VALUES
    (1, '0', 'Anual', 'Urtekoa'),
    (11, '1', 'Primer trimestre', 'Lehen hiruhilekoa'),
    (12, '2', 'Segundo trimestre', 'Bigarren hiruhilekoa'),
    (13, '3', 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
    (14, '4', 'Cuarto trimestre', 'Laugarren hiruhilekoa'),
    (21, 'ENE', 'Enero', 'Urtarrila'),
    (22, 'FEB', 'Febrero', 'Otsaila'),
    (23, 'MAR', 'Marzo', 'Martxoa'),
    (24, 'ABR', 'Abril', 'Apirila'),
    (25, 'MAY', 'Mayo', 'Maiatza'),
    (26, 'JUN', 'Junio', 'Ekaina'),
    (27, 'JUL', 'Julio', 'Uztaila'),
    (28, 'AGO', 'Agosto', 'Abuztua'),
    (29, 'SEP', 'Septiembre', 'Iraila'),
    (30, 'OCT', 'Octubre', 'Urria'),
    (31, 'NOV', 'Noviembre', 'Azaroa'),
    (32, 'DIC', 'Diciembre', 'Abendua');
