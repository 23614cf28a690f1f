-- The periods of the quarterly return. Readers walk the list by position, so
-- the codes sort in period order; each code is a PERIODO value of a return.
CREATE TABLE LISTA_PERIODOS (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY,
    TXTCAS TEXT COLLATE ICASE NOT NULL,
    TXTEUS TEXT COLLATE ICASE NOT NULL
);

INSERT INTO LISTA_PERIODOS (CODIGO, TXTCAS, TXTEUS) VALUES
    ('1T', 'Primer trimestre', 'Lehen hiruhilekoa'),
    ('2T', 'Segundo trimestre', 'Bigarren hiruhilekoa'),
    ('3T', 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
    ('4T', 'Cuarto trimestre', 'Laugarren hiruhilekoa');
