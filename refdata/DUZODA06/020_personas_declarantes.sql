-- The taxpayers: a person (name and address, PERSONAS) and the taxpayer part
-- of that person (activity and bank data, DECLARANTES), both keyed by NIF.
-- A taxpayer needs its person: the key is checked when the statements that
-- write or delete a taxpayer commit (a NIF change that finds no person
-- under the new NIF fails with 3201 and copies the person first), and is
-- not cascaded. A person may stand without a taxpayer. Empty texts and
-- zeros are stored as NULL, as the statements write them. Each text field
-- has the size of its property and a longer value is refused (3163), as
-- Jet refuses it: a copy of last year's taxpayers that holds one copies
-- nothing.
CREATE TABLE PERSONAS (
    NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY CHECK (NIF <> '') CONSTRAINT [size NIF] CHECK (length(NIF) <= 9),
    NOMBRE TEXT COLLATE ICASE CONSTRAINT [size NOMBRE] CHECK (length(NOMBRE) <= 40),
    SIGLAS TEXT COLLATE ICASE CONSTRAINT [size SIGLAS] CHECK (length(SIGLAS) <= 2),
    CALLE TEXT COLLATE ICASE CONSTRAINT [size CALLE] CHECK (length(CALLE) <= 40),
    PORTAL TEXT COLLATE ICASE CONSTRAINT [size PORTAL] CHECK (length(PORTAL) <= 5),
    LETRA TEXT COLLATE ICASE CONSTRAINT [size LETRA] CHECK (length(LETRA) <= 1),
    ESCALERA TEXT COLLATE ICASE CONSTRAINT [size ESCALERA] CHECK (length(ESCALERA) <= 2),
    PISO TEXT COLLATE ICASE CONSTRAINT [size PISO] CHECK (length(PISO) <= 2),
    MANO TEXT COLLATE ICASE CONSTRAINT [size MANO] CHECK (length(MANO) <= 2),
    CP TEXT COLLATE ICASE CONSTRAINT [size CP] CHECK (length(CP) <= 5),
    MUNICIPIO TEXT COLLATE ICASE CONSTRAINT [size MUNICIPIO] CHECK (length(MUNICIPIO) <= 30),
    PROVINCIA TEXT COLLATE ICASE CONSTRAINT [size PROVINCIA] CHECK (length(PROVINCIA) <= 25),
    PRO_COD INTEGER,
    TELEFONO TEXT COLLATE ICASE CONSTRAINT [size TELEFONO] CHECK (length(TELEFONO) <= 9)
);

CREATE TABLE DECLARANTES (
    NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY CONSTRAINT [size NIF] CHECK (length(NIF) <= 9)
        REFERENCES PERSONAS (NIF) DEFERRABLE INITIALLY DEFERRED,
    ACTIVIDAD TEXT COLLATE ICASE CONSTRAINT [size ACTIVIDAD] CHECK (length(ACTIVIDAD) <= 40),
    ENTIDAD TEXT COLLATE ICASE CONSTRAINT [size ENTIDAD] CHECK (length(ENTIDAD) <= 4),
    SUCURSAL TEXT COLLATE ICASE CONSTRAINT [size SUCURSAL] CHECK (length(SUCURSAL) <= 4),
    DC TEXT COLLATE ICASE CONSTRAINT [size DC] CHECK (length(DC) <= 2),
    CUENTA TEXT COLLATE ICASE CONSTRAINT [size CUENTA] CHECK (length(CUENTA) <= 10)
);
