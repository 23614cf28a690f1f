-- The columns of the backup content report, one row per column in ORDEN
-- order: the field of the copy's stored query RESUMEN_DECLARANTES it shows
-- (the k-th row the k-th field), its type (one beginning "IM" is an amount,
-- shown with two decimals and sorted as a number), its width in twips, its
-- alignment ("I" left, "D" right, "C" centred), its title and description in
-- each language and whether it is shown (the report shows every column).
CREATE TABLE COPIASEGURIDAD_CAMPOS (
    CAMPO TEXT COLLATE ICASE NOT NULL UNIQUE CHECK (CAMPO <> '' AND CAMPO COLLATE BINARY = upper(trim(CAMPO))),
    TIPO TEXT COLLATE ICASE NOT NULL CHECK (TIPO <> ''),
    LONGITUD INTEGER NOT NULL CHECK (typeof(LONGITUD) = 'integer' AND LONGITUD > 0),
    ALINEACION TEXT COLLATE ICASE NOT NULL CHECK (ALINEACION COLLATE BINARY IN ('I', 'D', 'C')),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL,
    TIT_CAS TEXT COLLATE ICASE NOT NULL CHECK (TIT_CAS <> ''),
    TIT_EUS TEXT COLLATE ICASE NOT NULL CHECK (TIT_EUS <> ''),
    VISIBLE TEXT COLLATE ICASE NOT NULL CHECK (VISIBLE COLLATE BINARY IN ('S', 'N')),
    ORDEN INTEGER NOT NULL UNIQUE CHECK (typeof(ORDEN) = 'integer')
);

INSERT INTO COPIASEGURIDAD_CAMPOS (CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, TIT_CAS, TIT_EUS, VISIBLE, ORDEN)
VALUES
    ('NIF', 'STR', 1300, 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'NIF', 'IFZ', 'S', 1),
    ('NOMBRE', 'STR', 2900, 'I', 'Apellidos y nombre o razón social del declarante',
        'Aitortzailearen abizenak eta izena edo sozietatearen izena', 'Nombre', 'Izena', 'S', 2),
    ('MUNICIPIO', 'STR', 1500, 'I', 'Municipio del domicilio del declarante',
        'Aitortzailearen egoitzaren udalerria', 'Municipio', 'Udalerria', 'S', 3),
    ('IMPORTE', 'IMPORTE', 1300, 'D', 'Suma del total a ingresar de las declaraciones del declarante',
        'Aitortzailearen aitorpenetan ordaindu beharreko guztizkoen batura', 'Total', 'Guztira', 'S', 4);
