-- The barcode data record of a return of form 847, "PDF847": the return's
-- identification, the header values the print module works out for the
-- barcode and the box table, each field taking the file form of the property
-- whose counter it names (068_mi_objetos.sql). The box table has a row for
-- each box of the form (33 rows: the box number and its value in hundredths,
-- or a percentage's hundredths, with its sign); boxes the return leaves
-- empty come as rows of zeros. The record, with the 100 characters of the
-- barcode's control record before it and compressed, fits one PDF417
-- symbol of 24 columns.
INSERT INTO MI_FORMATO_PDF (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD,
                            CONTADOR, DEFINE_REG) VALUES
    ('PDF847', 1, 'TIPO_REG', 'TXT', 6, 'PDF847', 'Tipo de registro', '', '', '0', 'S'),
    ('PDF847', 2, 'MODELO', 'TXT', 3, '', 'Modelo', 'DEC847', 'MODELO', '41', ''),
    ('PDF847', 3, 'EJERCICIO', 'NUM', 4, '', 'Ejercicio', 'DEC847', 'EJERCICIO', '21', ''),
    ('PDF847', 4, 'PERIODO', 'TXT', 2, '', 'Periodo', 'DEC847', 'PERIODO', '22', ''),
    ('PDF847', 5, 'NIF', 'TXT', 9, '', 'NIF del declarante', 'DECLARANTE', 'NIF', '1', ''),
    ('PDF847', 6, 'NOMBRE', 'TXT', 40, '', 'Apellidos y nombre', 'DECLARANTE', 'NOMBRE', '2', ''),
    ('PDF847', 7, 'SELLO', 'TXT', 13, '', 'Sello de la declaración', 'DEC847', 'SELLO', '27', ''),
    ('PDF847', 8, 'IDIOMA', 'TXT', 1, '', 'Idioma', 'DEC847', 'IDIOMA', '24', ''),
    ('PDF847', 9, 'TIPO_ENTRADA', 'TXT', 1, '', 'Tipo de entrada', 'OTROS', 'PDF_TIPO_ENTRADA', '80', ''),
    ('PDF847', 10, 'FEC_INGRESO', 'TXT', 8, '', 'Fecha de ingreso', 'OTROS', 'PDF_FEC_INGRESO_8', '81', ''),
    ('PDF847', 11, 'RESULTADO', 'NUM', 13, '', 'Resultado en céntimos', 'OTROS', 'PDF_RESULTADO', '83', ''),
    ('PDF847', 12, 'TIPO_OPERACION', 'TXT', 1, '', 'Tipo de operación', 'OTROS', 'PDF_TIPO_OPERACION', '84', ''),
    ('PDF847', 13, 'ORIGEN_PDF', 'TXT', 1, '', 'Origen del código de barras', 'OTROS', 'PDF_ORIGEN_PDF', '85', ''),
    ('PDF847', 14, 'ORIGEN_GRAB', 'TXT', 1, '', 'Origen de la grabación', 'OTROS', 'PDF_ORIGEN_GRAB', '86', ''),
    ('PDF847', 15, 'EJERCICIO_GB', 'TXT', 2, '', 'Ejercicio en dos cifras', 'OTROS', 'PDF_EJERCICIO_GB', '87', ''),
    ('PDF847', 16, 'CAJA', 'TXT', 8, '', 'Caja', 'OTROS', 'PDF_CAJA', '88', ''),
    ('PDF847', 17, 'DAT_PDF', 'TXT', 1, '', 'Datos del código de barras', 'OTROS', 'DAT_PDF', '89', ''),
    ('PDF847', 18, 'LEIDO_PDF', 'TXT', 1, '', 'Código de barras leído', 'OTROS', 'LEIDO_PDF', '90', ''),
    ('PDF847', 19, 'ETIQUETA', 'TXT', 3, '', 'Etiqueta del origen', 'OTROS', 'ETIQUETA', '91', ''),
    ('PDF847', 20, 'TELEFONO', 'NUM', 9, '', 'Teléfono', 'OTROS', 'TELEFONO_PDF', '92', ''),
    ('PDF847', 21, 'DOMICILIACION', 'TXT', 1, '', 'Domiciliación', 'OTROS', 'DOMIC_PDF', '93', ''),
    ('PDF847', 22, 'CUENTA', 'TXT', 20, '', 'Cuenta completa', 'OTROS', 'CUENTA_COMPLETA', '59', ''),
    ('PDF847', 23, 'EPIGRAFE', 'TXT', 7, '', 'Epígrafe', 'OTROS', 'AP_EPI_TODO', '98', ''),
    ('PDF847', 24, 'VERSION', 'TXT', 20, '', 'Versión del programa', 'OTROS', 'VERSION', '54', ''),
    ('PDF847', 25, 'TABLA_PARTIDAS', '33', 2, '', 'Casillas de la declaración', '', '', 'TAB', ''),
    ('PDF847', 26, 'PARTIDA', 'NUM', 2, '', 'Número de casilla', '', '', '0', ''),
    ('PDF847', 27, 'VALOR', 'NUM+-', 15, '', 'Valor de la casilla en céntimos', '', '', '0', '');
