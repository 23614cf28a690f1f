-- Street-type abbreviations of an address (pick list and check of SIGLAS).
-- Codes are two upper-case letters; the Basque text is the street-type word as
-- it follows the name in a Basque street name.
CREATE TABLE LISTA_SIGLAS (
    CODIGO TEXT COLLATE ICASE NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE ICASE NOT NULL,
    TXT_EUS TEXT COLLATE ICASE NOT NULL
);

INSERT INTO LISTA_SIGLAS (CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('AL', 'Alameda', 'Zumardia'),
    ('AV', 'Avenida', 'Etorbidea'),
    ('BJ', 'Bajada', 'Jaitsiera'),
    ('BO', 'Barrio', 'Auzoa'),
    ('CJ', 'Callejón', 'Kalexka'),
    ('CL', 'Calle', 'Kalea'),
    ('CM', 'Camino', 'Bidea'),
    ('CO', 'Colonia', 'Kolonia'),
    ('CR', 'Carretera', 'Errepidea'),
    ('CS', 'Caserío', 'Baserria'),
    ('CU', 'Cuesta', 'Aldapa'),
    ('ED', 'Edificio', 'Eraikina'),
    ('GL', 'Glorieta', 'Biribilgunea'),
    ('GR', 'Grupo', 'Taldea'),
    ('LG', 'Lugar', 'Lekua'),
    ('MT', 'Monte', 'Mendia'),
    ('PB', 'Poblado', 'Herrixka'),
    ('PG', 'Polígono', 'Industrialdea'),
    ('PJ', 'Pasaje', 'Pasabidea'),
    ('PQ', 'Parque', 'Parkea'),
    ('PR', 'Prolongación', 'Luzapena'),
    ('PS', 'Paseo', 'Pasealekua'),
    ('PZ', 'Plaza', 'Plaza'),
    ('RD', 'Ronda', 'Erronda'),
    ('SC', 'Sector', 'Sektorea'),
    ('SD', 'Senda', 'Bidezidorra'),
    ('TR', 'Travesía', 'Zeharkalea'),
    ('UR', 'Urbanización', 'Urbanizazioa'),
    ('ZO', 'Zona', 'Gunea');
