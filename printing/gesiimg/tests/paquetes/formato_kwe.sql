-- The header records of a package content: each line starts with its
-- record's three-letter type, the only type field, so every line names its
-- record; the lengths are wide enough for a package of up to 2 GB.
CREATE TABLE FORMATO_KWE (
  REGISTRO TEXT NOT NULL,
  CAMPO TEXT NOT NULL,
  TIPO TEXT NOT NULL,
  LONGITUD TEXT NOT NULL,
  VAL_DEFECTO TEXT NOT NULL DEFAULT '',
  DEFINE_REG TEXT NOT NULL DEFAULT 'N',
  ORDEN INTEGER NOT NULL
);
INSERT INTO FORMATO_KWE VALUES
  ('DEF', 'REG', 'TXT', '3', 'DEF', 'S', 1),
  ('DEF', 'TIPO', 'TXT', '3', '', 'N', 2),
  ('DEF', 'SUBTIPO', 'TXT', '10', '', 'N', 3),
  ('CF1', 'REG', 'TXT', '3', 'CF1', 'S', 1),
  ('CF1', 'NUM_WMF', 'NUM', '5', '', 'N', 2),
  ('CF1', 'LONG_RIM', 'NUM', '10', '', 'N', 3),
  ('CF1', 'NUM_RIM', 'NUM', '8', '', 'N', 4),
  ('CF1', 'NUM_VARS', 'NUM', '5', '', 'N', 5),
  ('CAW', 'REG', 'TXT', '3', 'CAW', 'S', 1),
  ('CAW', 'COD_WMF', 'TXT', '20', '', 'N', 2),
  ('CAW', 'LON_WMF', 'NUM', '10', '', 'N', 3),
  ('VR:', 'REG', 'TXT', '3', 'VR:', 'S', 1),
  ('VR:', 'VARIABLE', 'TXT', '200', '', 'N', 2),
  ('CF2', 'REG', 'TXT', '3', 'CF2', 'S', 1),
  ('CF2', 'LON_XML', 'NUM', '10', '', 'N', 2),
  ('CF2', 'NUM_VARS', 'NUM', '5', '', 'N', 3);
