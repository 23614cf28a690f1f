-- The layout of the print module's error file: one record type "ERROR" of
-- nine elements, built from nine values by position (the correlative, the
-- reference, the code and the type, each after an empty separator, then a
-- piece of the description). The seventh is TIPO_ERROR, the type the main
-- program reads ("MEN", "AVI", "GRV", or "-----" where a long description
-- goes on in a further record with code "000"); the ninth,
-- DESCRIPCION_ERROR, is as wide as a piece of the description. Having no
-- identifying field, the layout takes every line of the file.
INSERT INTO MI_FORMATO_LOG (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD,
                            CONTADOR, DEFINE_REG) VALUES
    ('ERROR', 1, 'CORRELATIVO', 'NUM', 5, '', 'Número de la declaración en la ejecución', '', '', '0', ''),
    ('ERROR', 2, 'SEPARADOR1', 'TXT', 1, '', 'Separador', '', '', '0', ''),
    ('ERROR', 3, 'REFERENCIA', 'TXT', 10, '', 'Referencia de la declaración', '', '', '0', ''),
    ('ERROR', 4, 'SEPARADOR2', 'TXT', 1, '', 'Separador', '', '', '0', ''),
    ('ERROR', 5, 'CODIGO', 'TXT', 3, '', 'Código del mensaje', '', '', '0', ''),
    ('ERROR', 6, 'SEPARADOR3', 'TXT', 1, '', 'Separador', '', '', '0', ''),
    ('ERROR', 7, 'TIPO_ERROR', 'TXT', 5, '', 'Tipo: MEN, AVI o GRV; ----- en la continuación', '', '', '0', ''),
    ('ERROR', 8, 'SEPARADOR4', 'TXT', 1, '', 'Separador', '', '', '0', ''),
    ('ERROR', 9, 'DESCRIPCION_ERROR', 'TXT', 100, '', 'Descripción, o la parte que sigue de ella', '', '', '0', '');
