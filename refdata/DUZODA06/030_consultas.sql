-- The stored queries of the user data base, each column aliased: its name is
-- the key the readers use. LST01 is the taxpayer list (the taxpayer grid's
-- connection); LST03 the returns the filing manager lists, one row per
-- return with its taxpayer's name and bank data.
CREATE VIEW LST01 AS
    SELECT D.NIF AS C010_NIF, P.NOMBRE AS C020_NOMBRE
    FROM DECLARANTES D INNER JOIN PERSONAS P ON P.NIF = D.NIF;

CREATE VIEW LST03 AS
    SELECT R.NIF AS NIF, P.NOMBRE AS NOMBRE, R.EJERCICIO AS EJERCICIO, R.PERIODO AS PER_COD,
           L.DES_CAS AS PER_CAS, L.DES_EUS AS PER_EUS, R.CONTADOR AS CONTADOR,
           R.GP10_RECARGO AS GP10_RECARGO, R.GP10_DEMORA AS GP10_DEMORA, R.GP10_TOTAL AS GP10_TOTAL,
           D.ENTIDAD AS ENTIDAD, D.SUCURSAL AS SUCURSAL, D.DC AS DC, D.CUENTA AS CUENTA,
           R.FECHA AS FECHA, R.HORA AS HORA, R.DESTINO AS DESTINO
    FROM [DECLARACION 847] R
        INNER JOIN DECLARANTES D ON D.NIF = R.NIF
        INNER JOIN PERSONAS P ON P.NIF = R.NIF
        LEFT JOIN [LISTA PERIODOS] L ON L.CODIGO = R.PERIODO;

-- RESUMEN_DECLARANTES describes a backup copy's content for its report: one
-- row per taxpayer, its fields those of the report's columns
-- (COPIASEGURIDAD_CAMPOS of the reference data base) in their order, the
-- last one the sum of the totals to pay of its returns.
CREATE VIEW RESUMEN_DECLARANTES AS
    SELECT D.NIF AS NIF, P.NOMBRE AS NOMBRE, P.MUNICIPIO AS MUNICIPIO,
           (SELECT COALESCE(SUM(R.GP10_TOTAL), 0) FROM [DECLARACION 847] R WHERE R.NIF = D.NIF) AS IMPORTE
    FROM DECLARANTES D INNER JOIN PERSONAS P ON P.NIF = D.NIF
    ORDER BY D.NIF;
