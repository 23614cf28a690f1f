-- The objects of taxpayers and returns: the taxpayer "DECLARANTE", the return
-- of form 847 "DEC847", the further print data of a return "OTROS" and the
-- items of the taxpayer and return lists. Counters (CONTADOR) are distinct
-- across DECLARANTE, DEC847 and OTROS, whose values share one map when a
-- return is written for the print module: 1 to 19 the taxpayer, 21 to 26
-- the return, 41 to 47 the print data. Every amount, percentage and year of
-- the return that the form prints carries its box number (PARTIDA) and the
-- box type the print module expects of it (TIPO_EXT: "P00IM" amounts, 16
-- characters; "P00P2" percentages, 6; "P00FE" whole numbers, 10). The box
-- numbers are the form's, which the print module checks the amounts by:
-- 1 to 20 the groups' earnings, installments, withholdings and quotas (1 to
-- 4 group 1, 5 to 8 group 5, 9 to 12 group 2, 13 and 14 group 4, 15 to 18
-- group 7, 19 and 20 group 8), 21 the reference year, 23 to 28 the sum, the
-- deduction, the difference, the surcharge, the interest and the total, and
-- 29 to 34 the percentages (22 is the print module's second year, which
-- this program never has). Amounts have 13 digits with their two decimals;
-- calculated values are "PROTEGIDO"; a percentage is tagged "%". The print
-- module's MI_OBJETOS has rows of its own (068_mi_objetos.sql) with the
-- same box numbers, and the same counters for what the data file carries.
INSERT INTO OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, LON_EXT, LON_SAL, TIPO_EXT, TIPO_SAL,
                     TAG, CONTADOR, PARTIDA, OBLIGATORIO, ADMITE_NEG, DES_CAS, DES_EUS, VAL_DEF) VALUES
    ('DECLARANTE', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 1, NULL, 'S', '', 'NIF', 'IFZ', ''),
    ('DECLARANTE', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 2, NULL, 'S', '', 'Apellidos y nombre', 'Abizenak eta izena', ''),
    ('DECLARANTE', 'SIGLAS', 3, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 3, NULL, 'S', '', 'Siglas de la vía pública', 'Bide publikoaren siglak', ''),
    ('DECLARANTE', 'CALLE', 4, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 4, NULL, 'S', '', 'Vía pública', 'Bide publikoa', ''),
    ('DECLARANTE', 'PORTAL', 5, 'STR', 'TEXTO', 5, NULL, 0, 0, '', '', '', 5, NULL, '', '', 'Número', 'Zenbakia', ''),
    ('DECLARANTE', 'LETRA', 6, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 6, NULL, '', '', 'Letra', 'Letra', ''),
    ('DECLARANTE', 'ESCALERA', 7, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 7, NULL, '', '', 'Escalera', 'Eskailera', ''),
    ('DECLARANTE', 'PISO', 8, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 8, NULL, '', '', 'Piso', 'Solairua', ''),
    ('DECLARANTE', 'MANO', 9, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 9, NULL, '', '', 'Mano', 'Eskua', ''),
    ('DECLARANTE', 'CP', 10, 'STR', 'TEXTO', 5, NULL, 0, 0, '', '', '', 10, NULL, 'S', '', 'Código postal', 'Posta-kodea', ''),
    ('DECLARANTE', 'MUNICIPIO', 11, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 11, NULL, 'S', '', 'Municipio', 'Udalerria', ''),
    ('DECLARANTE', 'PROVINCIA', 12, 'STR', 'TEXTO', 25, NULL, 0, 0, '', '', '', 12, NULL, 'S', '', 'Provincia', 'Probintzia', ''),
    ('DECLARANTE', 'PRO_COD', 13, 'LNG', 'ENTERO', 2, NULL, 0, 0, '', '', '', 13, NULL, '', '', 'Código de provincia', 'Probintziaren kodea', '0'),
    ('DECLARANTE', 'TELEFONO', 14, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 14, NULL, '', '', 'Teléfono', 'Telefonoa', ''),
    ('DECLARANTE', 'ACTIVIDAD', 15, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 15, NULL, '', '', 'Actividad principal', 'Jarduera nagusia', ''),
    ('DECLARANTE', 'ENTIDAD', 16, 'STR', 'TEXTO', 4, NULL, 0, 0, '', '', '', 16, NULL, '', '', 'Entidad', 'Erakundea', ''),
    ('DECLARANTE', 'SUCURSAL', 17, 'STR', 'TEXTO', 4, NULL, 0, 0, '', '', '', 17, NULL, '', '', 'Sucursal', 'Sukurtsala', ''),
    ('DECLARANTE', 'DC', 18, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 18, NULL, '', '', 'Dígitos de control', 'Kontrol-digituak', ''),
    ('DECLARANTE', 'CUENTA', 19, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 19, NULL, '', '', 'Número de cuenta', 'Kontu-zenbakia', ''),

    ('OTROS', 'MODELO', 1, 'STR', 'TEXTO', 3, NULL, 0, 0, '', '', '', 41, NULL, '', '', 'Modelo', 'Eredua', '847'),
    ('OTROS', 'LOCALIDAD', 2, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 42, NULL, '', '', 'Localidad de la firma', 'Sinaduraren herria', ''),
    ('OTROS', 'DIA', 3, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 43, NULL, '', '', 'Día de la firma', 'Sinaduraren eguna', ''),
    ('OTROS', 'MES', 4, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 44, NULL, '', '', 'Mes de la firma', 'Sinaduraren hilabetea', ''),
    ('OTROS', 'ANYO', 5, 'STR', 'TEXTO', 4, NULL, 0, 0, '', '', '', 45, NULL, '', '', 'Año de la firma', 'Sinaduraren urtea', ''),
    ('OTROS', 'PIE_PAG', 6, 'STR', 'TEXTO', 60, NULL, 0, 0, '', '', '', 46, NULL, '', '', 'Pie de página', 'Orri-oina', ''),
    ('OTROS', 'REFERENCIA', 7, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 47, NULL, '', '', 'Referencia', 'Erreferentzia', ''),

    ('LST01_ITEM', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'NIF', 'IFZ', ''),
    ('LST01_ITEM', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Apellidos y nombre', 'Abizenak eta izena', ''),

    ('LST02_ITEM', 'CONTADOR', 1, 'LNG', 'ENTERO', 9, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Número', 'Zenbakia', '0'),
    ('LST02_ITEM', 'NIF', 2, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'NIF', 'IFZ', ''),
    ('LST02_ITEM', 'PERIODO', 3, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Periodo', 'Aldia', ''),
    ('LST02_ITEM', 'EJERCICIO', 4, 'LNG', 'ENTERO', 4, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Ejercicio', 'Ekitaldia', '0'),
    ('LST02_ITEM', 'PER_CAS', 5, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Periodo', 'Aldia (gaztelaniaz)', ''),
    ('LST02_ITEM', 'PER_EUS', 6, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Periodo (en euskera)', 'Aldia', ''),
    ('LST02_ITEM', 'GP10_TOTAL', 7, 'CUR', 'IMPORTE', 13, 2, 0, 0, '', '', '', 0, NULL, '', '', 'Total a ingresar', 'Ordaindu beharrekoa guztira', '0'),
    ('LST02_ITEM', 'FECHA', 8, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 0, NULL, '', '', 'Fecha de presentación', 'Aurkezpen-data', ''),

    ('DEC847', 'EJERCICIO', 1, 'LNG', 'ENTERO', 4, NULL, 0, 0, '', '', 'PROTEGIDO', 21, NULL, 'S', '', 'Ejercicio', 'Ekitaldia', ''),
    ('DEC847', 'PERIODO', 2, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', 'PROTEGIDO', 22, NULL, 'S', '', 'Periodo', 'Aldia', ''),
    ('DEC847', 'CONTADOR', 3, 'LNG', 'ENTERO', 9, NULL, 0, 0, '', '', 'PROTEGIDO', 23, NULL, '', '', 'Número de declaración', 'Aitorpen-zenbakia', ''),
    ('DEC847', 'DES_PERIODO', 4, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', 'PROTEGIDO', 0, NULL, '', '', 'Descripción del periodo', 'Aldiaren deskribapena', ''),
    ('DEC847', 'IDIOMA', 5, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 24, NULL, '', '', 'Idioma', 'Hizkuntza', 'C'),
    ('DEC847', 'GP1_RENDIMIENTO', 6, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 1, '', 'S', 'Grupo 1: rendimiento', '1. taldea: etekina', '0'),
    ('DEC847', 'GP1_PORCENTAJE', 7, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 0, 29, '', 'N', 'Grupo 1: porcentaje', '1. taldea: ehunekoa', '0'),
    ('DEC847', 'GP1_IMPORTE_PF', 8, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 2, '', 'S', 'Grupo 1: importe del pago fraccionado', '1. taldea: zatikako ordainketaren zenbatekoa', '0'),
    ('DEC847', 'GP1_RETENCION', 9, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 3, '', 'N', 'Grupo 1: retenciones e ingresos a cuenta', '1. taldea: atxikipenak eta konturako sarrerak', '0'),
    ('DEC847', 'GP1_CUOTA', 10, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 4, '', 'S', 'Grupo 1: cuota', '1. taldea: kuota', '0'),
    ('DEC847', 'GP1_ANIO', 11, 'LNG', 'ENTERO', 4, NULL, 10, 10, 'P00FE', 'P00FE', 'PROTEGIDO', 0, 21, '', '', 'Grupo 1: año de referencia', '1. taldea: erreferentziako urtea', '0'),
    ('DEC847', 'GP2_RENDIMIENTO', 12, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 9, '', 'S', 'Grupo 2: rendimiento', '2. taldea: etekina', '0'),
    ('DEC847', 'GP2_PORCENTAJE', 13, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 0, 31, '', 'N', 'Grupo 2: porcentaje', '2. taldea: ehunekoa', '0'),
    ('DEC847', 'GP2_IMPORTE_PF', 14, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 10, '', 'S', 'Grupo 2: importe del pago fraccionado', '2. taldea: zatikako ordainketaren zenbatekoa', '0'),
    ('DEC847', 'GP2_RETENCION', 15, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 11, '', 'N', 'Grupo 2: retenciones e ingresos a cuenta', '2. taldea: atxikipenak eta konturako sarrerak', '0'),
    ('DEC847', 'GP2_CUOTA', 16, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 12, '', 'S', 'Grupo 2: cuota', '2. taldea: kuota', '0'),
    ('DEC847', 'GP4_RENDIMIENTO', 17, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 13, '', 'S', 'Grupo 4: rendimiento', '4. taldea: etekina', '0'),
    ('DEC847', 'GP4_PORCENTAJE', 18, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 0, 32, '', 'N', 'Grupo 4: porcentaje', '4. taldea: ehunekoa', '0'),
    ('DEC847', 'GP4_IMPORTE_PF', 19, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 14, '', 'S', 'Grupo 4: importe del pago fraccionado', '4. taldea: zatikako ordainketaren zenbatekoa', '0'),
    ('DEC847', 'GP5_RENDIMIENTO', 20, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 5, '', 'S', 'Grupo 5: rendimiento', '5. taldea: etekina', '0'),
    ('DEC847', 'GP5_PORCENTAJE', 21, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 0, 30, '', 'N', 'Grupo 5: porcentaje', '5. taldea: ehunekoa', '0'),
    ('DEC847', 'GP5_IMPORTE_PF', 22, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 6, '', 'S', 'Grupo 5: importe del pago fraccionado', '5. taldea: zatikako ordainketaren zenbatekoa', '0'),
    ('DEC847', 'GP5_RETENCION', 23, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 7, '', 'N', 'Grupo 5: retenciones e ingresos a cuenta', '5. taldea: atxikipenak eta konturako sarrerak', '0'),
    ('DEC847', 'GP5_CUOTA', 24, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 8, '', 'S', 'Grupo 5: cuota', '5. taldea: kuota', '0'),
    ('DEC847', 'GP7_RENDIMIENTO', 25, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 15, '', 'S', 'Grupo 7: rendimiento', '7. taldea: etekina', '0'),
    ('DEC847', 'GP7_PORCENTAJE', 26, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 0, 33, '', 'N', 'Grupo 7: porcentaje', '7. taldea: ehunekoa', '0'),
    ('DEC847', 'GP7_IMPORTE_PF', 27, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 16, '', 'S', 'Grupo 7: importe del pago fraccionado', '7. taldea: zatikako ordainketaren zenbatekoa', '0'),
    ('DEC847', 'GP7_RETENCION', 28, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 17, '', 'N', 'Grupo 7: retenciones e ingresos a cuenta', '7. taldea: atxikipenak eta konturako sarrerak', '0'),
    ('DEC847', 'GP7_CUOTA', 29, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 18, '', 'S', 'Grupo 7: cuota', '7. taldea: kuota', '0'),
    ('DEC847', 'GP8_RENDIMIENTO', 30, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 19, '', 'S', 'Grupo 8: rendimiento', '8. taldea: etekina', '0'),
    ('DEC847', 'GP8_PORCENTAJE', 31, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 0, 34, '', 'N', 'Grupo 8: porcentaje', '8. taldea: ehunekoa', '0'),
    ('DEC847', 'GP8_IMPORTE_PF', 32, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 20, '', 'S', 'Grupo 8: importe del pago fraccionado', '8. taldea: zatikako ordainketaren zenbatekoa', '0'),
    ('DEC847', 'GP9_IMPORTE_PF', 33, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 23, '', 'S', 'Suma de los pagos fraccionados', 'Zatikako ordainketen batura', '0'),
    ('DEC847', 'GP9_DEDUCCION', 34, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 24, '', 'N', 'Deducción', 'Kenkaria', '0'),
    ('DEC847', 'GP9_DIFERENCIA', 35, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 25, '', 'S', 'Diferencia', 'Aldea', '0'),
    ('DEC847', 'GP10_RECARGO', 36, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 26, '', 'N', 'Recargo', 'Errekargua', '0'),
    ('DEC847', 'GP10_DEMORA', 37, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 0, 27, '', 'N', 'Intereses de demora', 'Berandutze-interesak', '0'),
    ('DEC847', 'GP10_TOTAL', 38, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', 'PROTEGIDO', 0, 28, '', 'N', 'Total a ingresar', 'Ordaindu beharrekoa guztira', '0'),
    ('DEC847', 'DEUDA', 39, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 25, NULL, '', '', 'Reconocimiento de deuda', 'Zorra aitortzea', 'N'),
    ('DEC847', 'APLAZAMIENTO', 40, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 26, NULL, '', '', 'Solicitud de aplazamiento', 'Gerorapen-eskaera', 'N');

