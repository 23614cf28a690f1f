-- The layouts of the print module's data file, one record type each. A
-- return is its records "R01" to "R06" (taxpayer, address, bank data, name
-- and place, signature, counter and page foot), each field carrying the
-- value of the property whose counter it names (the main program writes it
-- from its objects by that counter), into the object and property the print
-- module loads it to (of MI_OBJETOS, where it has the same counter); then
-- one box record per amount
-- ("P00IM": box, sign and amount in hundredths, 16 characters of value),
-- whole number ("P00FE", 10) or percentage ("P00P2": integer part, point
-- and two decimals, 6), as the print module checks them. Every record type
-- is told by its first field, TIPO_REG.
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD,
                                CONTADOR, DEFINE_REG) VALUES
    ('R01', 1, 'TIPO_REG', 'TXT', 3, 'R01', 'Tipo de registro', '', '', '0', 'S'),
    ('R01', 2, 'MODELO', 'TXT', 3, '', 'Modelo', 'DEC847', 'MODELO', '41', ''),
    ('R01', 3, 'EJERCICIO', 'NUM', 4, '', 'Ejercicio', 'DEC847', 'EJERCICIO', '21', ''),
    ('R01', 4, 'PERIODO', 'TXT', 2, '', 'Periodo', 'DEC847', 'PERIODO', '22', ''),
    ('R01', 5, 'NIF', 'TXT', 9, '', 'NIF del declarante', 'DECLARANTE', 'NIF', '1', ''),
    ('R01', 6, 'IDIOMA', 'TXT', 1, '', 'Idioma', 'DEC847', 'IDIOMA', '24', ''),
    ('R02', 1, 'TIPO_REG', 'TXT', 3, 'R02', 'Tipo de registro', '', '', '0', 'S'),
    ('R02', 2, 'SIGLAS', 'TXT', 2, '', 'Siglas de la vía pública', 'DECLARANTE', 'SIGLAS', '3', ''),
    ('R02', 3, 'CALLE', 'TXT', 40, '', 'Vía pública', 'DECLARANTE', 'CALLE', '4', ''),
    ('R02', 4, 'PORTAL', 'TXT', 5, '', 'Número', 'DECLARANTE', 'PORTAL', '5', ''),
    ('R02', 5, 'LETRA', 'TXT', 1, '', 'Letra', 'DECLARANTE', 'LETRA', '6', ''),
    ('R02', 6, 'ESCALERA', 'TXT', 2, '', 'Escalera', 'DECLARANTE', 'ESCALERA', '7', ''),
    ('R02', 7, 'PISO', 'TXT', 2, '', 'Piso', 'DECLARANTE', 'PISO', '8', ''),
    ('R02', 8, 'MANO', 'TXT', 2, '', 'Mano', 'DECLARANTE', 'MANO', '9', ''),
    ('R02', 9, 'TELEFONO', 'TXT', 9, '', 'Teléfono', 'DECLARANTE', 'TELEFONO', '14', ''),
    ('R03', 1, 'TIPO_REG', 'TXT', 3, 'R03', 'Tipo de registro', '', '', '0', 'S'),
    ('R03', 2, 'ENTIDAD', 'TXT', 4, '', 'Entidad', 'DECLARANTE', 'ENTIDAD', '16', ''),
    ('R03', 3, 'SUCURSAL', 'TXT', 4, '', 'Sucursal', 'DECLARANTE', 'SUCURSAL', '17', ''),
    ('R03', 4, 'DC', 'TXT', 2, '', 'Dígitos de control', 'DECLARANTE', 'DC', '18', ''),
    ('R03', 5, 'CUENTA', 'TXT', 10, '', 'Número de cuenta', 'DECLARANTE', 'CUENTA', '19', ''),
    ('R04', 1, 'TIPO_REG', 'TXT', 3, 'R04', 'Tipo de registro', '', '', '0', 'S'),
    ('R04', 2, 'NOMBRE', 'TXT', 40, '', 'Apellidos y nombre', 'DECLARANTE', 'NOMBRE', '2', ''),
    ('R04', 3, 'CP', 'TXT', 5, '', 'Código postal', 'DECLARANTE', 'CP', '10', ''),
    ('R04', 4, 'MUNICIPIO', 'TXT', 30, '', 'Municipio', 'DECLARANTE', 'MUNICIPIO', '11', ''),
    ('R04', 5, 'PROVINCIA', 'TXT', 25, '', 'Provincia', 'DECLARANTE', 'PROVINCIA', '12', ''),
    ('R04', 6, 'PRO_COD', 'NUM', 2, '', 'Código de provincia', 'DECLARANTE', 'PRO_COD', '13', ''),
    ('R04', 7, 'ACTIVIDAD', 'TXT', 40, '', 'Actividad principal', 'DECLARANTE', 'ACTIVIDAD', '15', ''),
    ('R04', 8, 'REFERENCIA', 'TXT', 10, '', 'Referencia de la declaración', 'OTROS', 'IMP_REFERENCIA', '47', ''),
    ('R05', 1, 'TIPO_REG', 'TXT', 3, 'R05', 'Tipo de registro', '', '', '0', 'S'),
    ('R05', 2, 'LOCALIDAD', 'TXT', 30, '', 'Localidad de la firma', 'DEC847', 'LOCALIDAD', '42', ''),
    ('R05', 3, 'DIA', 'TXT', 2, '', 'Día de la firma', 'DEC847', 'DIA', '43', ''),
    ('R05', 4, 'MES', 'TXT', 10, '', 'Mes de la firma', 'DEC847', 'MES', '44', ''),
    ('R05', 5, 'ANYO', 'TXT', 4, '', 'Año de la firma', 'DEC847', 'ANYO', '45', ''),
    ('R06', 1, 'TIPO_REG', 'TXT', 3, 'R06', 'Tipo de registro', '', '', '0', 'S'),
    ('R06', 2, 'CONTADOR', 'NUM', 9, '', 'Número de declaración', 'DEC847', 'CONTADOR', '23', ''),
    ('R06', 3, 'DEUDA', 'TXT', 1, '', 'Reconocimiento de deuda', 'OTROS', 'DEUDA', '25', ''),
    ('R06', 4, 'APLAZAMIENTO', 'TXT', 1, '', 'Solicitud de aplazamiento', 'OTROS', 'APLAZAM', '26', ''),
    ('R06', 5, 'PIE_PAG', 'TXT', 60, '', 'Pie de página', 'OTROS', 'PIE_PAG', '46', ''),
    ('P00IM', 1, 'TIPO_REG', 'TXT', 5, 'P00IM', 'Tipo de registro', '', '', '0', 'S'),
    ('P00IM', 2, 'PARTIDA', 'NUM', 3, '', 'Número de casilla', '', '', '0', ''),
    ('P00IM', 3, 'SIGNO', 'TXT', 1, '+', 'Signo del importe', '', '', '0', ''),
    ('P00IM', 4, 'IMPORTE', 'NUM', 15, '', 'Importe en céntimos', '', '', '0', ''),
    ('P00FE', 1, 'TIPO_REG', 'TXT', 5, 'P00FE', 'Tipo de registro', '', '', '0', 'S'),
    ('P00FE', 2, 'PARTIDA', 'NUM', 3, '', 'Número de casilla', '', '', '0', ''),
    ('P00FE', 3, 'VALOR', 'NUM', 10, '', 'Número entero', '', '', '0', ''),
    ('P00P2', 1, 'TIPO_REG', 'TXT', 5, 'P00P2', 'Tipo de registro', '', '', '0', 'S'),
    ('P00P2', 2, 'PARTIDA', 'NUM', 3, '', 'Número de casilla', '', '', '0', ''),
    ('P00P2', 3, 'ENTERO', 'NUM', 3, '', 'Parte entera del porcentaje', '', '', '0', ''),
    ('P00P2', 4, 'PUNTO', 'TXT', 1, '.', 'Punto decimal', '', '', '0', ''),
    ('P00P2', 5, 'DECIMALES', 'NUM', 2, '', 'Decimales del porcentaje', '', '', '0', '');
