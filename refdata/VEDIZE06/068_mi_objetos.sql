-- The print module's objects of a return: the taxpayer "DECLARANTE", the
-- return "DEC847", its further print and barcode data "OTROS" and the
-- values of the filing file "XMLIMP". A return's values share one map in
-- each of the module's data collections (print data, the barcode record's
-- file forms, the filing file), so counters are distinct across the four
-- objects, in one list with the print definitions of form 847
-- (091_mi_defimp_847.sql), the barcode record (069_mi_formato_pdf.sql) and
-- the filing file (067_mi_formato_xml.sql):
--      1 to 20   DECLARANTE
--     21 to 28   DEC847: exercise, period, counter, language, the stamp and
--                the printed date
--     25, 26     OTROS: the debt and deferral flags
--     41 to 45   DEC847: the form number and the signature's place and date
--     46 to 59   OTROS: page foot, reference, the copy's name, the barcode
--                image, the printed literals, the version, the filing
--                file's result, payment and amount, the address element and
--                the whole account
--     61 to 79   XMLIMP: the filing sheet (the file's shortened name, date,
--                size, number of returns, the version), the list's row
--                values, the filing file's values
--     80 to 98   OTROS: the barcode record's header values
--    101 to 134  DEC847: the boxes, 100 and the box number
-- What a data-file field carries keeps the counter it has in the main
-- program's objects (the layouts of MI_FORMATO_ENTRADA name it), whichever
-- object of the print module loads it: the form number and the signature
-- belong to the return here, the debt and deferral flags and the
-- reference to the print data. Box numbers are those of OBJETOS, the form's
-- (the print module checks the amounts by them). A percentage the data file
-- leaves out (the main program writes none of 0) is the lowest the form
-- accepts, as its default says.
INSERT INTO MI_OBJETOS (OBJETO, CAMPO, ORDEN, TIPO, TIPO_DATO, NUM, DECIMALES, LON_EXT, LON_SAL, TIPO_EXT, TIPO_SAL,
                        TAG, CONTADOR, PARTIDA, OBLIGATORIO, DES_CAS, DES_EUS, VAL_DEF, VAR_XML) VALUES
    ('DECLARANTE', 'NIF', 1, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 1, NULL, 'S', 'NIF', 'IFZ', '', ''),
    ('DECLARANTE', 'NOMBRE', 2, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 2, NULL, 'S', 'Apellidos y nombre', 'Abizenak eta izena', '', ''),
    ('DECLARANTE', 'SIGLAS', 3, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 3, NULL, 'S', 'Siglas de la vía pública', 'Bide publikoaren siglak', '', ''),
    ('DECLARANTE', 'CALLE', 4, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 4, NULL, 'S', 'Vía pública', 'Bide publikoa', '', ''),
    ('DECLARANTE', 'PORTAL', 5, 'STR', 'TEXTO', 5, NULL, 0, 0, '', '', '', 5, NULL, '', 'Número', 'Zenbakia', '', ''),
    ('DECLARANTE', 'LETRA', 6, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 6, NULL, '', 'Letra', 'Letra', '', ''),
    ('DECLARANTE', 'ESCALERA', 7, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 7, NULL, '', 'Escalera', 'Eskailera', '', ''),
    ('DECLARANTE', 'PISO', 8, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 8, NULL, '', 'Piso', 'Solairua', '', ''),
    ('DECLARANTE', 'MANO', 9, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 9, NULL, '', 'Mano', 'Eskua', '', ''),
    ('DECLARANTE', 'CP', 10, 'STR', 'TEXTO', 5, NULL, 0, 0, '', '', '', 10, NULL, 'S', 'Código postal', 'Posta-kodea', '', ''),
    ('DECLARANTE', 'MUNICIPIO', 11, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 11, NULL, 'S', 'Municipio', 'Udalerria', '', ''),
    ('DECLARANTE', 'PROVINCIA', 12, 'STR', 'TEXTO', 25, NULL, 0, 0, '', '', '', 12, NULL, 'S', 'Provincia', 'Probintzia', '', ''),
    ('DECLARANTE', 'PRO_COD', 13, 'LNG', 'ENTERO', 2, NULL, 0, 0, '', '', '', 13, NULL, '', 'Código de provincia', 'Probintziaren kodea', '0', ''),
    ('DECLARANTE', 'TELEFONO', 14, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 14, NULL, '', 'Teléfono', 'Telefonoa', '', ''),
    ('DECLARANTE', 'ACTIVIDAD', 15, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 15, NULL, '', 'Actividad principal', 'Jarduera nagusia', '', ''),
    ('DECLARANTE', 'ENTIDAD', 16, 'STR', 'TEXTO', 4, NULL, 0, 0, '', '', '', 16, NULL, '', 'Entidad', 'Erakundea', '', ''),
    ('DECLARANTE', 'SUCURSAL', 17, 'STR', 'TEXTO', 4, NULL, 0, 0, '', '', '', 17, NULL, '', 'Sucursal', 'Sukurtsala', '', ''),
    ('DECLARANTE', 'DC', 18, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 18, NULL, '', 'Dígitos de control', 'Kontrol-digituak', '', ''),
    ('DECLARANTE', 'CUENTA', 19, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 19, NULL, '', 'Número de cuenta', 'Kontu-zenbakia', '', ''),
    ('DECLARANTE', 'EPIGRAFE', 20, 'LNG', 'ENTERO', 4, NULL, 0, 0, '', '', '', 20, NULL, '', 'Epígrafe de la actividad principal', 'Jarduera nagusiaren epigrafea', '0', ''),

    ('DEC847', 'MODELO', 1, 'STR', 'TEXTO', 3, NULL, 0, 0, '', '', '', 41, NULL, 'S', 'Modelo', 'Eredua', '', ''),
    ('DEC847', 'EJERCICIO', 2, 'LNG', 'ENTERO', 4, NULL, 0, 0, '', '', '', 21, NULL, 'S', 'Ejercicio', 'Ekitaldia', '0', ''),
    ('DEC847', 'PERIODO', 3, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 22, NULL, 'S', 'Periodo', 'Aldia', '', ''),
    ('DEC847', 'CONTADOR', 4, 'LNG', 'ENTERO', 9, NULL, 0, 0, '', '', '', 23, NULL, '', 'Número de declaración', 'Aitorpen-zenbakia', '0', ''),
    ('DEC847', 'IDIOMA', 5, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 24, NULL, '', 'Idioma', 'Hizkuntza', 'C', ''),
    ('DEC847', 'LOCALIDAD', 6, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 42, NULL, '', 'Localidad de la firma', 'Sinaduraren herria', '', ''),
    ('DEC847', 'DIA', 7, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 43, NULL, '', 'Día de la firma', 'Sinaduraren eguna', '', ''),
    ('DEC847', 'MES', 8, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 44, NULL, '', 'Mes de la firma', 'Sinaduraren hilabetea', '', ''),
    ('DEC847', 'ANYO', 9, 'STR', 'TEXTO', 4, NULL, 0, 0, '', '', '', 45, NULL, '', 'Año de la firma', 'Sinaduraren urtea', '', ''),
    ('DEC847', 'SELLO', 10, 'STR', 'TEXTO', 13, NULL, 0, 0, '', '', '', 27, NULL, '', 'Sello de la declaración', 'Aitorpenaren zigilua', '', ''),
    ('DEC847', 'IMP_FECHA', 11, 'STR', 'TEXTO', 20, NULL, 0, 0, '', '', '', 28, NULL, '', 'Fecha de la firma impresa', 'Sinaduraren data, inprimatua', '', ''),
    ('DEC847', 'GP1_RENDIMIENTO', 12, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 101, 1, '', 'Grupo 1: rendimiento', '1. taldea: etekina', '0', ''),
    ('DEC847', 'GP1_PORCENTAJE', 13, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 129, 29, '', 'Grupo 1: porcentaje', '1. taldea: ehunekoa', '5', ''),
    ('DEC847', 'GP1_IMPORTE_PF', 14, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 102, 2, '', 'Grupo 1: importe del pago fraccionado', '1. taldea: zatikako ordainketaren zenbatekoa', '0', ''),
    ('DEC847', 'GP1_RETENCION', 15, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 103, 3, '', 'Grupo 1: retenciones e ingresos a cuenta', '1. taldea: atxikipenak eta konturako sarrerak', '0', ''),
    ('DEC847', 'GP1_CUOTA', 16, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 104, 4, '', 'Grupo 1: cuota', '1. taldea: kuota', '0', ''),
    ('DEC847', 'GP1_ANIO', 17, 'LNG', 'ENTERO', 4, NULL, 10, 10, 'P00FE', 'P00FE', '', 121, 21, '', 'Grupo 1: año de referencia', '1. taldea: erreferentziako urtea', '0', ''),
    ('DEC847', 'GP2_RENDIMIENTO', 18, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 109, 9, '', 'Grupo 2: rendimiento', '2. taldea: etekina', '0', ''),
    ('DEC847', 'GP2_PORCENTAJE', 19, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 131, 31, '', 'Grupo 2: porcentaje', '2. taldea: ehunekoa', '20', ''),
    ('DEC847', 'GP2_IMPORTE_PF', 20, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 110, 10, '', 'Grupo 2: importe del pago fraccionado', '2. taldea: zatikako ordainketaren zenbatekoa', '0', ''),
    ('DEC847', 'GP2_RETENCION', 21, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 111, 11, '', 'Grupo 2: retenciones e ingresos a cuenta', '2. taldea: atxikipenak eta konturako sarrerak', '0', ''),
    ('DEC847', 'GP2_CUOTA', 22, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 112, 12, '', 'Grupo 2: cuota', '2. taldea: kuota', '0', ''),
    ('DEC847', 'GP3_ANIO', 23, 'LNG', 'ENTERO', 4, NULL, 0, 0, '', '', '', 0, NULL, '', 'Grupo 3: año de referencia', '3. taldea: erreferentziako urtea', '0', ''),
    ('DEC847', 'GP4_RENDIMIENTO', 24, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 113, 13, '', 'Grupo 4: rendimiento', '4. taldea: etekina', '0', ''),
    ('DEC847', 'GP4_PORCENTAJE', 25, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 132, 32, '', 'Grupo 4: porcentaje', '4. taldea: ehunekoa', '5', ''),
    ('DEC847', 'GP4_IMPORTE_PF', 26, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 114, 14, '', 'Grupo 4: importe del pago fraccionado', '4. taldea: zatikako ordainketaren zenbatekoa', '0', ''),
    ('DEC847', 'GP5_RENDIMIENTO', 27, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 105, 5, '', 'Grupo 5: rendimiento', '5. taldea: etekina', '0', ''),
    ('DEC847', 'GP5_PORCENTAJE', 28, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 130, 30, '', 'Grupo 5: porcentaje', '5. taldea: ehunekoa', '2', ''),
    ('DEC847', 'GP5_IMPORTE_PF', 29, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 106, 6, '', 'Grupo 5: importe del pago fraccionado', '5. taldea: zatikako ordainketaren zenbatekoa', '0', ''),
    ('DEC847', 'GP5_RETENCION', 30, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 107, 7, '', 'Grupo 5: retenciones e ingresos a cuenta', '5. taldea: atxikipenak eta konturako sarrerak', '0', ''),
    ('DEC847', 'GP5_CUOTA', 31, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 108, 8, '', 'Grupo 5: cuota', '5. taldea: kuota', '0', ''),
    ('DEC847', 'GP7_RENDIMIENTO', 32, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 115, 15, '', 'Grupo 7: rendimiento', '7. taldea: etekina', '0', ''),
    ('DEC847', 'GP7_PORCENTAJE', 33, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 133, 33, '', 'Grupo 7: porcentaje', '7. taldea: ehunekoa', '0.5', ''),
    ('DEC847', 'GP7_IMPORTE_PF', 34, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 116, 16, '', 'Grupo 7: importe del pago fraccionado', '7. taldea: zatikako ordainketaren zenbatekoa', '0', ''),
    ('DEC847', 'GP7_RETENCION', 35, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 117, 17, '', 'Grupo 7: retenciones e ingresos a cuenta', '7. taldea: atxikipenak eta konturako sarrerak', '0', ''),
    ('DEC847', 'GP7_CUOTA', 36, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 118, 18, '', 'Grupo 7: cuota', '7. taldea: kuota', '0', ''),
    ('DEC847', 'GP8_RENDIMIENTO', 37, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 119, 19, '', 'Grupo 8: rendimiento', '8. taldea: etekina', '0', ''),
    ('DEC847', 'GP8_PORCENTAJE', 38, 'CUR', 'PORCENTAJE', 5, 2, 6, 6, 'P00P2', 'P00P2', '%', 134, 34, '', 'Grupo 8: porcentaje', '8. taldea: ehunekoa', '0.25', ''),
    ('DEC847', 'GP8_IMPORTE_PF', 39, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 120, 20, '', 'Grupo 8: importe del pago fraccionado', '8. taldea: zatikako ordainketaren zenbatekoa', '0', ''),
    ('DEC847', 'GP9_IMPORTE_PF', 40, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 123, 23, '', 'Suma de los pagos fraccionados', 'Zatikako ordainketen batura', '0', ''),
    ('DEC847', 'GP9_DEDUCCION', 41, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 124, 24, '', 'Deducción', 'Kenkaria', '0', ''),
    ('DEC847', 'GP9_DIFERENCIA', 42, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 125, 25, '', 'Diferencia', 'Aldea', '0', ''),
    ('DEC847', 'GP10_RECARGO', 43, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 126, 26, '', 'Recargo', 'Errekargua', '0', ''),
    ('DEC847', 'GP10_DEMORA', 44, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 127, 27, '', 'Intereses de demora', 'Berandutze-interesak', '0', ''),
    ('DEC847', 'GP10_TOTAL', 45, 'CUR', 'IMPORTE', 13, 2, 16, 16, 'P00IM', 'P00IM', '', 128, 28, '', 'Total a ingresar', 'Ordaindu beharrekoa guztira', '0', ''),

    ('OTROS', 'IMP_REFERENCIA', 1, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 47, NULL, '', 'Referencia', 'Erreferentzia', '', ''),
    ('OTROS', 'PIE_PAG', 2, 'STR', 'TEXTO', 60, NULL, 0, 0, '', '', '', 46, NULL, '', 'Pie de página', 'Orri-oina', '', ''),
    ('OTROS', 'DEUDA', 3, 'BOO', 'LOGICO', 1, NULL, 0, 0, '', '', '', 25, NULL, '', 'Reconocimiento de deuda', 'Zorra aitortzea', 'N', ''),
    ('OTROS', 'APLAZAM', 4, 'BOO', 'LOGICO', 1, NULL, 0, 0, '', '', '', 26, NULL, '', 'Solicitud de aplazamiento', 'Gerorapen-eskaera', 'N', ''),
    ('OTROS', 'COMPLEM', 5, 'BOO', 'LOGICO', 1, NULL, 0, 0, '', '', '', 0, NULL, '', 'Declaración complementaria', 'Aitorpen osagarria', 'N', ''),
    ('OTROS', 'EJEMPLAR', 6, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 48, NULL, '', 'Ejemplar', 'Alea', '', ''),
    ('OTROS', 'PDF_BMP_01', 7, 'STR', 'TEXTO', 255, NULL, 0, 0, '', '', '', 49, NULL, '', 'Imagen del código de barras', 'Barra-kodearen irudia', '', ''),
    ('OTROS', 'IMP_LIT_PERIODO', 8, 'STR', 'TEXTO', 22, NULL, 0, 0, '', '', '', 50, NULL, '', 'Periodo impreso', 'Aldia, inprimatua', '', ''),
    ('OTROS', 'IMP_LIT_APLA_DEUDA', 9, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 51, NULL, '', 'Aplazamiento o deuda impresos', 'Gerorapena edo zorra, inprimatuak', '', ''),
    ('OTROS', 'IMP_LIT_COMPLEMENTARIA', 10, 'STR', 'TEXTO', 14, NULL, 0, 0, '', '', '', 52, NULL, '', 'Complementaria impresa', 'Osagarria, inprimatua', '', ''),
    ('OTROS', 'IMP_TELEFONO', 11, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 53, NULL, '', 'Teléfono impreso', 'Telefonoa, inprimatua', '', ''),
    ('OTROS', 'VERSION', 12, 'STR', 'TEXTO', 20, NULL, 0, 0, '', '', '', 54, NULL, '', 'Versión del programa', 'Programaren bertsioa', '', ''),
    ('OTROS', 'XML_RDO_XML', 13, 'LNG', 'ENTERO', 1, NULL, 0, 0, '', '', '', 55, NULL, '', 'Código del resultado', 'Emaitzaren kodea', '0', ''),
    ('OTROS', 'XML_FP_XML', 14, 'LNG', 'ENTERO', 1, NULL, 0, 0, '', '', '', 56, NULL, '', 'Código de la forma de pago', 'Ordainketa-moduaren kodea', '0', ''),
    ('OTROS', 'XML_IMP_TOT', 15, 'STR', 'TEXTO', 17, NULL, 0, 0, '', '', '', 57, NULL, '', 'Importe total', 'Zenbateko osoa', '', ''),
    ('OTROS', 'XML_ELEM', 16, 'STR', 'TEXTO', 7, NULL, 0, 0, '', '', '', 58, NULL, '', 'Letra, piso y mano', 'Letra, solairua eta eskua', '', ''),
    ('OTROS', 'CUENTA_COMPLETA', 17, 'STR', 'TEXTO', 20, NULL, 0, 0, '', '', '', 59, NULL, '', 'Cuenta completa', 'Kontu osoa', '', ''),
    ('OTROS', 'PDF_TIPO_ENTRADA', 18, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 80, NULL, '', 'Tipo de entrada', 'Sarrera mota', '', ''),
    ('OTROS', 'PDF_FEC_INGRESO_8', 19, 'STR', 'TEXTO', 8, NULL, 0, 0, '', '', '', 81, NULL, '', 'Fecha de ingreso (AAAAMMDD)', 'Sarreraren data (UUUUHHEE)', '', ''),
    ('OTROS', 'PDF_FEC_INGRESO_6', 20, 'STR', 'TEXTO', 6, NULL, 0, 0, '', '', '', 82, NULL, '', 'Fecha de ingreso (AAMMDD)', 'Sarreraren data (UUHHEE)', '', ''),
    ('OTROS', 'PDF_RESULTADO', 21, 'CUR', 'IMPORTE', 13, 2, 0, 0, '', '', '', 83, NULL, '', 'Resultado de la declaración', 'Aitorpenaren emaitza', '0', ''),
    ('OTROS', 'PDF_TIPO_OPERACION', 22, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 84, NULL, '', 'Tipo de operación', 'Eragiketa mota', '', ''),
    ('OTROS', 'PDF_ORIGEN_PDF', 23, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 85, NULL, '', 'Origen del código de barras', 'Barra-kodearen jatorria', '', ''),
    ('OTROS', 'PDF_ORIGEN_GRAB', 24, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 86, NULL, '', 'Origen de la grabación', 'Grabazioaren jatorria', '', ''),
    ('OTROS', 'PDF_EJERCICIO_GB', 25, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 87, NULL, '', 'Ejercicio en dos cifras', 'Ekitaldia, bi zifratan', '', ''),
    ('OTROS', 'PDF_CAJA', 26, 'STR', 'TEXTO', 8, NULL, 0, 0, '', '', '', 88, NULL, '', 'Caja', 'Kutxa', '', ''),
    ('OTROS', 'DAT_PDF', 27, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 89, NULL, '', 'Datos del código de barras', 'Barra-kodearen datuak', '', ''),
    ('OTROS', 'LEIDO_PDF', 28, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 90, NULL, '', 'Código de barras leído', 'Barra-kodea irakurrita', '', ''),
    ('OTROS', 'ETIQUETA', 29, 'STR', 'TEXTO', 3, NULL, 0, 0, '', '', '', 91, NULL, '', 'Etiqueta del origen', 'Jatorriaren etiketa', '', ''),
    ('OTROS', 'TELEFONO_PDF', 30, 'LNG', 'ENTERO', 9, NULL, 0, 0, '', '', '', 92, NULL, '', 'Teléfono en el código de barras', 'Telefonoa barra-kodean', '0', ''),
    ('OTROS', 'DOMIC_PDF', 31, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 93, NULL, '', 'Domiciliación', 'Helbideratzea', '', ''),
    ('OTROS', 'EJER_PREIMP', 32, 'STR', 'TEXTO', 2, NULL, 0, 0, '', '', '', 94, NULL, '', 'Ejercicio del impreso', 'Inprimakiaren ekitaldia', '', ''),
    ('OTROS', 'AP_EPI_CLAVE', 33, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 95, NULL, '', 'Clave del epígrafe', 'Epigrafearen gakoa', '', ''),
    ('OTROS', 'AP_EPI_RESTO', 34, 'STR', 'TEXTO', 6, NULL, 0, 0, '', '', '', 96, NULL, '', 'Resto del epígrafe', 'Epigrafearen gainerakoa', '', ''),
    ('OTROS', 'AP_EPI_RESTO_XML', 35, 'STR', 'TEXTO', 6, NULL, 0, 0, '', '', '', 97, NULL, '', 'Resto del epígrafe para el fichero', 'Epigrafearen gainerakoa fitxategirako', '', ''),
    ('OTROS', 'AP_EPI_TODO', 36, 'STR', 'TEXTO', 7, NULL, 0, 0, '', '', '', 98, NULL, '', 'Epígrafe completo', 'Epigrafe osoa', '', ''),

    ('XMLIMP', 'XML_NOM_FIC_AJUSTADO', 1, 'STR', 'TEXTO', 60, NULL, 0, 0, '', '', '', 61, NULL, '', 'Nombre del fichero, abreviado', 'Fitxategiaren izena, laburtua', '', ''),
    ('XMLIMP', 'XML_FIC_FECHA', 2, 'STR', 'TEXTO', 10, NULL, 0, 0, '', '', '', 62, NULL, '', 'Fecha del fichero', 'Fitxategiaren data', '', ''),
    ('XMLIMP', 'XML_FIC_TAM', 3, 'STR', 'TEXTO', 11, NULL, 0, 0, '', '', '', 63, NULL, '', 'Tamaño del fichero', 'Fitxategiaren tamaina', '', ''),
    ('XMLIMP', 'XML_NUM_DEC', 4, 'LNG', 'ENTERO', 5, NULL, 0, 0, '', '', '', 64, NULL, '', 'Número de declaraciones', 'Aitorpen kopurua', '0', ''),
    ('XMLIMP', 'VERSION', 5, 'STR', 'TEXTO', 20, NULL, 0, 0, '', '', '', 65, NULL, '', 'Versión del programa', 'Programaren bertsioa', '', ''),
    ('XMLIMP', 'XML_NUMERACION', 6, 'LNG', 'ENTERO', 3, NULL, 0, 0, '', '', '', 66, NULL, '', 'Número de orden', 'Hurrenkera-zenbakia', '0', ''),
    ('XMLIMP', 'XML_NIF', 7, 'STR', 'TEXTO', 9, NULL, 0, 0, '', '', '', 67, NULL, '', 'NIF', 'IFZ', '', ''),
    ('XMLIMP', 'XML_NOMBRE', 8, 'STR', 'TEXTO', 40, NULL, 0, 0, '', '', '', 68, NULL, '', 'Apellidos y nombre', 'Abizenak eta izena', '', ''),
    ('XMLIMP', 'XML_FORMA_PAGO', 9, 'STR', 'TEXTO', 30, NULL, 0, 0, '', '', '', 69, NULL, '', 'Forma de pago', 'Ordainketa modua', '', 'FORMA_PAGO'),
    ('XMLIMP', 'XML_RESULTADO', 10, 'STR', 'TEXTO', 17, NULL, 0, 0, '', '', '', 70, NULL, '', 'Resultado', 'Emaitza', '', ''),
    ('XMLIMP', 'XML_TIPO_RESULTADO', 11, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 71, NULL, '', 'Tipo de resultado', 'Emaitza mota', '', ''),
    ('XMLIMP', 'XML_EJERCICIO', 12, 'LNG', 'ENTERO', 4, NULL, 0, 0, '', '', '', 72, NULL, '', 'Ejercicio', 'Ekitaldia', '0', ''),
    ('XMLIMP', 'XML_PERIODO', 13, 'STR', 'TEXTO', 22, NULL, 0, 0, '', '', '', 73, NULL, '', 'Periodo', 'Aldia', '', ''),
    ('XMLIMP', 'XML_SELLOHOJA', 14, 'STR', 'TEXTO', 13, NULL, 0, 0, '', '', '', 74, NULL, '', 'Sello de la hoja', 'Orriaren zigilua', '', ''),
    ('XMLIMP', 'XML_MODELO', 15, 'STR', 'TEXTO', 3, NULL, 0, 0, '', '', '', 75, NULL, '', 'Modelo', 'Eredua', '', ''),
    ('XMLIMP', 'XML_COD_PERIODO', 16, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 76, NULL, '', 'Código del periodo', 'Aldiaren kodea', '', ''),
    ('XMLIMP', 'XML_ORIGEN', 17, 'STR', 'TEXTO', 8, NULL, 0, 0, '', '', '', 77, NULL, '', 'Origen', 'Jatorria', '', ''),
    ('XMLIMP', 'XML_IDIOMA', 18, 'STR', 'TEXTO', 1, NULL, 0, 0, '', '', '', 78, NULL, '', 'Idioma del fichero', 'Fitxategiaren hizkuntza', '', ''),
    ('XMLIMP', 'XML_FIC_NOM', 19, 'STR', 'TEXTO', 255, NULL, 0, 0, '', '', '', 79, NULL, '', 'Fichero de presentación', 'Aurkezpen-fitxategia', '', '');
