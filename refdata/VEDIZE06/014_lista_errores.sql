-- The catalogue of validation errors: text in both languages, gravity and the
-- order in which errors are presented. Each rule set adds its own rows in a
-- later file. TIPO is compared exactly: readers test the gravity as written.
-- The loader reads CODIGO and ORDEN as 32-bit integers and stops at the first
-- row it cannot read, so both are whole numbers in that range.
CREATE TABLE LISTA_ERRORES (
    CODIGO INTEGER NOT NULL PRIMARY KEY CHECK (CODIGO BETWEEN -2147483648 AND 2147483647),
    TXT_CAS TEXT COLLATE ICASE NOT NULL,
    TXT_EUS TEXT COLLATE ICASE NOT NULL,
    TIPO TEXT COLLATE ICASE NOT NULL CHECK (TIPO COLLATE BINARY IN ('GRAVE', 'AVISO', 'MENSAJE')),
    ORDEN INTEGER NOT NULL CHECK (typeof(ORDEN) = 'integer' AND ORDEN BETWEEN -2147483648 AND 2147483647)
);

-- The rules of a taxpayer and a return of form 847 (codes 1 to 9 and 13 to
-- 18). Orders follow the form: the taxpayer's identity and address, then
-- the return's amounts, percentages and difference.
INSERT INTO LISTA_ERRORES (CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN) VALUES
    (1, 'Falta un dato obligatorio.', 'Derrigorrezko datu bat falta da.', 'GRAVE', 10),
    (7, 'El NIF no es correcto.', 'IFZ ez da zuzena.', 'GRAVE', 20),
    (8, 'El NIF debe corresponder a una persona física.',
        'IFZak pertsona fisiko bati dagokiona izan behar du.', 'GRAVE', 30),
    (3, 'El nombre debe constar de nombre y dos apellidos (nombre y un apellido en el caso de extranjeros).',
        'Izenak izena eta bi abizen izan behar ditu (atzerritarren kasuan, izena eta abizen bat).', 'GRAVE', 40),
    (13, 'La provincia no figura en la lista de provincias.', 'Probintzia ez dago probintzien zerrendan.',
        'GRAVE', 50),
    (14, 'El código de provincia no corresponde a la provincia indicada.',
        'Probintziaren kodea ez dator bat adierazitako probintziarekin.', 'GRAVE', 60),
    (17, 'El código postal no es correcto o no corresponde a ninguna provincia.',
        'Posta-kodea ez da zuzena edo ez dagokio inongo probintziari.', 'GRAVE', 70),
    (15, 'La sigla de la vía pública no figura en la lista de siglas.',
        'Bide publikoaren sigla ez dago siglen zerrendan.', 'GRAVE', 80),
    (9, 'Los dígitos de control de la cuenta bancaria no son correctos.',
        'Banku-kontuaren kontrol-digituak ez dira zuzenak.', 'GRAVE', 90),
    (16, 'El importe supera el número de cifras permitido.',
        'Zenbatekoak onartutako zifra kopurua gainditzen du.', 'GRAVE', 100),
    (18, 'Todos los importes de la declaración son cero.', 'Aitorpeneko zenbateko guztiak zero dira.',
        'GRAVE', 110),
    (2, 'El porcentaje es inferior al mínimo permitido.',
        'Ehunekoa onartutako gutxienekoa baino txikiagoa da.', 'GRAVE', 120),
    (4, 'El porcentaje no puede ser superior a 100.', 'Ehunekoa ezin da 100 baino handiagoa izan.', 'GRAVE', 130),
    (5, 'No pueden consignarse intereses de demora si la diferencia resultante no es positiva.',
        'Ezin da berandutze-interesik adierazi, emaitzazko diferentzia positiboa ez bada.', 'GRAVE', 140),
    (6, 'No puede consignarse recargo si la diferencia resultante no es positiva.',
        'Ezin da errekargurik adierazi, emaitzazko diferentzia positiboa ez bada.', 'GRAVE', 150);
