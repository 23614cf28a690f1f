-- The list of returns of the filing job "PRESENTACION" over the stored query
-- LST03 of the user data base: one row per field in list order (ORDEN), and
-- the filter drop-downs above the list. Every column the filing bridge reads
-- from a selected row is a field, hidden where the list does not show it;
-- those name one column in both languages, so a row is read the same in a
-- Basque run. Only amounts shown (FORMATEO "IMPORTE") come in screen form.
CREATE TABLE PRESENTACION_CAMPOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY CHECK (typeof(ORDEN) = 'integer'),
    CAMPO TEXT COLLATE ICASE NOT NULL UNIQUE CHECK (CAMPO <> '' AND CAMPO COLLATE BINARY = UPPER(TRIM(CAMPO))),
    TIPO TEXT COLLATE ICASE NOT NULL CHECK (TIPO IN ('STR', 'NUM')),
    LONGITUD INTEGER NOT NULL CHECK (typeof(LONGITUD) = 'integer' AND LONGITUD > 0),
    ALINEACION TEXT COLLATE ICASE NOT NULL CHECK (ALINEACION IN ('I', 'C', 'D')),
    DES_CAS TEXT COLLATE ICASE NOT NULL CHECK (DES_CAS <> ''),
    DES_EUS TEXT COLLATE ICASE NOT NULL CHECK (DES_EUS <> ''),
    VISIBLE TEXT COLLATE ICASE NOT NULL CHECK (VISIBLE IN ('S', 'N')),
    ORDENABLE TEXT COLLATE ICASE NOT NULL CHECK (ORDENABLE IN ('S', 'N')),
    ORDEN_INICIAL INTEGER NOT NULL CHECK (typeof(ORDEN_INICIAL) = 'integer' AND ORDEN_INICIAL >= 0),
    CAMPO_TABLA_CAS TEXT COLLATE ICASE,
    CAMPO_TABLA_EUS TEXT COLLATE ICASE,
    TIT_CAS TEXT COLLATE ICASE NOT NULL,
    TIT_EUS TEXT COLLATE ICASE NOT NULL,
    FORMATEO TEXT COLLATE ICASE
);

INSERT INTO PRESENTACION_CAMPOS (ORDEN, CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, VISIBLE, ORDENABLE,
                                 ORDEN_INICIAL, CAMPO_TABLA_CAS, CAMPO_TABLA_EUS, TIT_CAS, TIT_EUS, FORMATEO) VALUES
    (1, 'EJERCICIO', 'NUM', 9, 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', 1, NULL, NULL, 'Ejercicio', 'Ekitaldia', NULL),
    (2, 'PER_COD', 'STR', 7, 'C', 'Periodo', 'Aldia', 'S', 'S', 2, NULL, NULL, 'Periodo', 'Aldia', NULL),
    (3, 'PERIODO', 'STR', 20, 'I', 'Descripción del periodo', 'Aldiaren deskribapena', 'S', 'N', 0,
        'PER_CAS', 'PER_EUS', 'Descripción', 'Deskribapena', NULL),
    (4, 'NIF', 'STR', 9, 'I', 'NIF', 'IFZ', 'S', 'S', 3, NULL, NULL, 'NIF', 'IFZ', NULL),
    (5, 'NOMBRE', 'STR', 40, 'I', 'Nombre', 'Izena', 'S', 'S', 0, NULL, NULL, 'Nombre o razón social',
        'Izena edo sozietatearen izena', NULL),
    (6, 'GP10_TOTAL', 'NUM', 16, 'D', 'Resultado', 'Emaitza', 'S', 'S', 0, NULL, NULL, 'Resultado', 'Emaitza',
        'IMPORTE'),
    (7, 'FECHA', 'STR', 10, 'C', 'Fecha de presentación', 'Aurkezpen-data', 'S', 'S', 0, NULL, NULL,
        'Presentada', 'Aurkeztua', NULL),
    (8, 'DESTINO', 'STR', 10, 'C', 'Destino de la presentación', 'Aurkezpenaren helmuga', 'S', 'S', 0, NULL, NULL,
        'Destino', 'Helmuga', NULL),
    (9, 'HORA', 'STR', 8, 'I', 'Hora de presentación', 'Aurkezpen-ordua', 'N', 'N', 0, NULL, NULL, 'Hora', 'Ordua',
        NULL),
    (10, 'CONTADOR', 'NUM', 10, 'I', 'Número de declaración', 'Aitorpenaren zenbakia', 'N', 'N', 0, NULL, NULL,
        'Número', 'Zenbakia', NULL),
    (11, 'GP10_RECARGO', 'NUM', 16, 'D', 'Recargo', 'Errekargua', 'N', 'N', 0, NULL, NULL, 'Recargo', 'Errekargua',
        NULL),
    (12, 'GP10_DEMORA', 'NUM', 16, 'D', 'Intereses de demora', 'Berandutze-interesak', 'N', 'N', 0, NULL, NULL,
        'Demora', 'Berandutzea', NULL),
    (13, 'ENTIDAD', 'STR', 4, 'I', 'Entidad', 'Erakundea', 'N', 'N', 0, NULL, NULL, 'Entidad', 'Erakundea', NULL),
    (14, 'SUCURSAL', 'STR', 4, 'I', 'Sucursal', 'Sukurtsala', 'N', 'N', 0, NULL, NULL, 'Sucursal', 'Sukurtsala',
        NULL),
    (15, 'DC', 'STR', 2, 'I', 'Dígitos de control', 'Kontrol-digituak', 'N', 'N', 0, NULL, NULL, 'DC', 'KD', NULL),
    (16, 'CUENTA', 'STR', 10, 'I', 'Número de cuenta', 'Kontu-zenbakia', 'N', 'N', 0, NULL, NULL, 'Cuenta',
        'Kontua', NULL);

-- The drop-downs filter by the exercise and by the period; each lists every
-- value of the whole list, after an entry for all of them.
CREATE TABLE PRESENTACION_COMBOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY CHECK (typeof(ORDEN) = 'integer'),
    NOMBRE TEXT COLLATE ICASE NOT NULL UNIQUE CHECK (NOMBRE <> '' AND NOMBRE COLLATE BINARY = UPPER(TRIM(NOMBRE))),
    DES_CAS TEXT COLLATE ICASE NOT NULL,
    DES_EUS TEXT COLLATE ICASE NOT NULL,
    CAMPO_CODIGO TEXT COLLATE ICASE NOT NULL REFERENCES PRESENTACION_CAMPOS (CAMPO),
    CAMPO_DESCRIPCION TEXT COLLATE ICASE NOT NULL REFERENCES PRESENTACION_CAMPOS (CAMPO),
    OPCION_TODOS TEXT COLLATE ICASE NOT NULL CHECK (OPCION_TODOS IN ('S', 'N')),
    ANCHURA INTEGER NOT NULL CHECK (typeof(ANCHURA) = 'integer' AND ANCHURA >= 0)
);

INSERT INTO PRESENTACION_COMBOS (ORDEN, NOMBRE, DES_CAS, DES_EUS, CAMPO_CODIGO, CAMPO_DESCRIPCION, OPCION_TODOS,
                                 ANCHURA) VALUES
    (1, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'EJERCICIO', 'EJERCICIO', 'S', 1515),
    (2, 'PERIODO', 'Periodo', 'Aldia', 'PER_COD', 'PERIODO', 'S', 3000);
