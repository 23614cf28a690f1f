// A small catalogue made from SQL text: two objects of different order and a
// third tied with the second, fields on both sides of the 9999 order that
// findings without a field take, and errors of every gravity, one of them
// tied in order with another. Cases append statements to break it.
#pragma once

#include <QString>

#include <memory>

#include "data/geserr/clsgestorerrores.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"

inline const char *const kCatalogoPrueba = R"sql(
CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT COLLATE ICASE, TXT_EUS TEXT COLLATE ICASE,
                            TIPO TEXT COLLATE ICASE, ORDEN INTEGER);
INSERT INTO LISTA_ERRORES VALUES
  (100, 'El NIF no es correcto', 'IFZ ez da zuzena', 'GRAVE', 20),
  (101, 'Falta el nombre', 'Izena falta da', 'GRAVE', 10),
  (102, 'Revise el importe', 'Berrikusi zenbatekoa', 'AVISO', 5),
  (103, 'Dato informativo', 'Informazio-datua', 'MENSAJE', 1),
  (104, 'El nombre es demasiado largo', 'Izena luzeegia da', 'GRAVE', 10),
  (105, 'Periodo fuera de plazo', 'Epez kanpoko aldia', 'AVISO', 30),
  (106, 'Aviso en minúsculas', 'Oharra minuskulaz', ' aviso', 40);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT COLLATE ICASE, DES_CAS TEXT COLLATE ICASE, DES_EUS TEXT COLLATE ICASE,
                              ORDEN INTEGER);
INSERT INTO MAESTRO_OBJETOS VALUES
  ('DEC847', 'Declaración', 'Aitorpena', 2),
  ('DECLARANTE', 'Declarante', 'Aitortzailea', 1),
  ('OTROS', 'Otros datos', 'Beste datu batzuk', 2);
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE ICASE, CAMPO TEXT COLLATE ICASE, DES_CAS TEXT COLLATE ICASE,
                      DES_EUS TEXT COLLATE ICASE, ORDEN INTEGER, TIPO TEXT COLLATE ICASE);
INSERT INTO OBJETOS VALUES
  ('DECLARANTE', 'NOMBRE', 'Nombre', 'Izena', 20, 'STR'),
  ('DECLARANTE', 'NIF', 'NIF', 'IFZ', 10, 'STR'),
  ('DECLARANTE', 'OBSERVACIONES', 'Observaciones', 'Oharrak', 9999, 'STR'),
  ('DECLARANTE', 'NOTAS', 'Notas', 'Oharrak', 10000, 'STR'),
  ('DEC847', 'IMPORTE', 'Importe', 'Zenbatekoa', 10, 'CUR'),
  ('DEC847', 'PERIODO', 'Periodo', 'Aldia', 5, 'STR');
)sql";

// The catalogue data base, with further statements applied after it.
inline QString crearCatalogo(const qv::testing::TempFolder &folder, const QString &extra = QString())
{
    return qv::testing::makeDatabase(folder.file(QStringLiteral("VEDIZE06.MDB")),
                                     QString::fromUtf8(kCatalogoPrueba) + extra);
}

// A manager named as the main program names it, not yet loaded.
inline std::shared_ptr<geserr::clsGestorErrores> gestorSobre(const QString &path)
{
    auto gestor = std::make_shared<geserr::clsGestorErrores>();
    gestor->strTablaErrores = QStringLiteral("lista_errores ");
    gestor->strTablaMaestroObjetos = QStringLiteral(" Maestro_Objetos");
    gestor->strTablaObjetos = QStringLiteral("objetos");
    gestor->strBDL = QStringLiteral("  ") + path + QStringLiteral(" ");
    return gestor;
}
