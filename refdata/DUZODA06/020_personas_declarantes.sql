-- The taxpayers: a person (name and address, PERSONAS) and the taxpayer part
-- of that person (activity and bank data, DECLARANTES), both keyed by NIF.
-- A taxpayer needs its person: the key is checked when the statements that
-- write or delete a taxpayer commit (a NIF change that finds no person
-- under the new NIF fails with 3201 and copies the person first), and is
-- not cascaded. A person may stand without a taxpayer. Empty texts and
-- zeros are stored as NULL, as the statements write them.
CREATE TABLE PERSONAS (
    NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY CHECK (NIF <> ''),
    NOMBRE TEXT COLLATE ICASE,
    SIGLAS TEXT COLLATE ICASE,
    CALLE TEXT COLLATE ICASE,
    PORTAL TEXT COLLATE ICASE,
    LETRA TEXT COLLATE ICASE,
    ESCALERA TEXT COLLATE ICASE,
    PISO TEXT COLLATE ICASE,
    MANO TEXT COLLATE ICASE,
    CP TEXT COLLATE ICASE,
    MUNICIPIO TEXT COLLATE ICASE,
    PROVINCIA TEXT COLLATE ICASE,
    PRO_COD INTEGER,
    TELEFONO TEXT COLLATE ICASE
);

CREATE TABLE DECLARANTES (
    NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY
        REFERENCES PERSONAS (NIF) DEFERRABLE INITIALLY DEFERRED,
    ACTIVIDAD TEXT COLLATE ICASE,
    ENTIDAD TEXT COLLATE ICASE,
    SUCURSAL TEXT COLLATE ICASE,
    DC TEXT COLLATE ICASE,
    CUENTA TEXT COLLATE ICASE
);
