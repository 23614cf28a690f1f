// The filing job's configuration tables as the tests make them, every
// column text (as a user's copy may have them), and the list query's table.
#pragma once

#include <QString>

namespace gespre::pruebas {

inline QString tablasConfiguracion()
{
    return QStringLiteral(R"(
CREATE TABLE PRESENTACION_CAMPOS (ORDEN INTEGER, CAMPO TEXT, TIPO TEXT, LONGITUD TEXT, ALINEACION TEXT,
  DES_CAS TEXT, DES_EUS TEXT, VISIBLE TEXT, ORDENABLE TEXT, ORDEN_INICIAL TEXT, CAMPO_TABLA_CAS TEXT,
  CAMPO_TABLA_EUS TEXT, TIT_CAS TEXT, TIT_EUS TEXT, FORMATEO TEXT);
CREATE TABLE PRESENTACION_COMBOS (ORDEN INTEGER, NOMBRE TEXT, DES_CAS TEXT, DES_EUS TEXT, CAMPO_CODIGO TEXT,
  CAMPO_DESCRIPCION TEXT, OPCION_TODOS TEXT, ANCHURA TEXT);
CREATE TABLE PRESENTACION_MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);
INSERT INTO PRESENTACION_MENSAJES VALUES ('M_VELMORBAI_PREGUNTA', '¿Entrar?', 'Sartu?'),
  ('M_VELMORBAI_CHECK', 'No preguntar', 'Ez galdetu'), ('M_VELMORBAI_AVISO', 'Aviso', 'Oharra'),
  ('(TODOS)', '(Todos)', '(Guztiak)');
)");
}

inline QString tablaLista()
{
    return QStringLiteral("CREATE TABLE LST03 (NIF TEXT, EJERCICIO INTEGER, PER_COD TEXT, GP10_TOTAL TEXT);\n");
}

} // namespace gespre::pruebas
