// The small data base the store tests run on: code tables, a table with a
// unique key, a column without type affinity (so 5 and '5' differ), one of
// reals, a view and a stored query with a parameter.
#pragma once

#include <QString>

#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"

inline const char *const kEsquemaPrueba = R"sql(
CREATE TABLE LISTA_MESES (CODIGO TEXT COLLATE ICASE PRIMARY KEY, TXT_CAS TEXT COLLATE ICASE, TXT_EUS TEXT COLLATE ICASE);
INSERT INTO LISTA_MESES VALUES ('02', ' Febrero ', 'Otsaila'), ('01', 'Enero', 'Urtarrila '), ('12', 'Diciembre', 'Abendua');
CREATE TABLE LISTA_PROVINCIAS (CODIGO TEXT COLLATE ICASE PRIMARY KEY, TXT_CAS TEXT COLLATE ICASE, TXT_EUS TEXT COLLATE ICASE);
INSERT INTO LISTA_PROVINCIAS VALUES ('20', 'Gipuzkoa', 'Gipuzkoa'), ('07', 'Baleares', 'Balear Uharteak'), ('01', '  Álava', 'Araba  ');
CREATE TABLE LISTA_PERIODOS (CODIGO TEXT COLLATE ICASE, TXTCAS TEXT COLLATE ICASE, TXTEUS TEXT COLLATE ICASE, ORDEN INTEGER);
INSERT INTO LISTA_PERIODOS VALUES ('1t', 'Primer trimestre', 'Lehen hiruhilekoa', 2), ('2T', 'Segundo trimestre', 'Bigarren hiruhilekoa', 1);
CREATE TABLE LISTA_DOBLE (CODIGO TEXT COLLATE ICASE, TXT_CAS TEXT COLLATE ICASE, TXT_EUS TEXT COLLATE ICASE);
INSERT INTO LISTA_DOBLE VALUES ('7', 'Siete', 'Zazpi'), ('07', 'Siete bis', 'Zazpi bis'), ('08', 'Ocho', 'Zortzi');
CREATE TABLE DECLARANTE (NIF TEXT COLLATE ICASE PRIMARY KEY, NOMBRE TEXT COLLATE ICASE NOT NULL, DOMICILIO TEXT COLLATE ICASE);
INSERT INTO DECLARANTE VALUES ('11111111H', ' Ana ', NULL), ('22222222J', 'Iñaki', 'Kalea 1');
CREATE TABLE T (ID INTEGER, A, B TEXT COLLATE ICASE);
INSERT INTO T VALUES (1, 5, 'A''B'), (2, '5', 'A''B'), (3, 5, 'AB'), (4, 6, 'A''B');
CREATE TABLE N (ID INTEGER, A REAL);
INSERT INTO N VALUES (1, 5.5), (2, 1e20), (3, -1), (4, -5), (5, 0.5), (6, 1000), (7, 0), (8, 5);
CREATE VIEW V_DECLARANTES AS SELECT NIF AS NIF, NOMBRE AS NOMBRE FROM DECLARANTE;
CREATE TABLE qv_stored_queries (NAME TEXT PRIMARY KEY COLLATE ICASE, SQL TEXT NOT NULL);
INSERT INTO qv_stored_queries VALUES ('Q_DECLARANTE', 'SELECT NIF, NOMBRE, DOMICILIO FROM DECLARANTE WHERE NIF = :P_NIF');
)sql";

// The test data base in a folder of the test's own.
inline QString crearBasePrueba(const qv::testing::TempFolder &folder,
                               const QString &name = QStringLiteral("PRUEBA.MDB"))
{
    return qv::testing::makeDatabase(folder.file(name), QString::fromUtf8(kEsquemaPrueba));
}
