-- The user data base's own lists, which a restore keeps as the program
-- ships them: the destinations of a filing run (T_DESTINOS, the codes of a
-- return's DESTINO), the exercise the program prepares returns for and the
-- periods of a return (LISTA PERIODOS, the codes of a return's PERIODO, as
-- in the reference data base's list of periods).
CREATE TABLE T_DESTINOS (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY CHECK (CODIGO COLLATE BINARY IN ('P', 'I')),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL
);
INSERT INTO T_DESTINOS (CODIGO, DES_CAS, DES_EUS) VALUES
    ('P', 'Impresión', 'Inprimatzea'),
    ('I', 'Presentación por internet', 'Interneteko aurkezpena');

CREATE TABLE EJERCICIO (
    EJERCICIO INTEGER NOT NULL PRIMARY KEY CHECK (typeof(EJERCICIO) = 'integer')
);
INSERT INTO EJERCICIO (EJERCICIO) VALUES (2006);

CREATE TABLE [LISTA PERIODOS] (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY,
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL
);
INSERT INTO [LISTA PERIODOS] (CODIGO, DES_CAS, DES_EUS) VALUES
    ('1T', 'Primer trimestre', 'Lehen hiruhilekoa'),
    ('2T', 'Segundo trimestre', 'Bigarren hiruhilekoa'),
    ('3T', 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
    ('4T', 'Cuarto trimestre', 'Laugarren hiruhilekoa');
