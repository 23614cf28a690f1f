-- Form 847, the return of the quarterly installments, as the print module
-- prints it. Its pages tell the copies apart by the mark NET: "N" for the
-- paper copies (the administration's carries the barcode image, the
-- taxpayer's prints without it), "S" for the taxpayer copy of a filing run,
-- which goes into the filing file. The filing sheet has no NET mark, so no
-- copy prints it: page 84702 for a file of one return; for several, the page
-- marked ESPECIAL "C" and the list page "L", whose list LISTADO_INTERNET
-- goes on over the annex page 84705.
--
-- The field counters are one list for the whole document, the keys "K_" and
-- a counter of the print data the print module builds from the return's
-- objects DECLARANTE, DEC847, OTROS and XMLIMP; the print module's
-- MI_OBJETOS (068_mi_objetos.sql) gives each property the counter its field
-- prints here. TAG names the property, as OBJECT.PROPERTY:
--     1 to 19   DECLARANTE (13 and 14 are not printed: the telephone
--               prints as OTROS.IMP_TELEFONO)
--     21, 27    DEC847.EJERCICIO and the return's stamp DEC847.SELLO
--     42 to 45  DEC847, the signature's place and date
--    101 to 134 DEC847, the boxes of the form: 100 and the box number
--               (PARTIDA), so a box's counter names it
--    46 to 54   OTROS: page foot, reference, the copy's name EJEMPLAR, the
--               barcode image PDF_BMP_01, the printed period, deferral and
--               debt, complementary return and telephone literals and the
--               program's VERSION
--    61 to 74   XMLIMP, the filing sheet: the filing file (shortened name,
--               which the property's length of 60 fits, date, size, number
--               of returns), the version, the list's row values, the
--               exercise, period and the sheet's stamp
INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES
    ('847', 'Modelo 847: pagos fraccionados del IRPF', '847 eredua: PFEZaren zatikako ordainketak', 'NET');

INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, MARCAS, NUM_HOJA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS,
                               ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG) VALUES
    ('847', '84701', 1, 'NET=N', '1', 'Autoliquidación', 'Autolikidazioa', '84701C.SVG', '84701E.SVG', 'V', '', '',
     'S', ''),
    ('847', '84711', 2, 'NET=S', '1', 'Autoliquidación presentada por Internet',
     'Interneten bidez aurkeztutako autolikidazioa', '84711C.SVG', '84711E.SVG', 'V', '', '', 'S', ''),
    ('847', '84702', 3, '', '1', 'Hoja de presentación', 'Aurkezpen-orria', '84702C.SVG', '84702E.SVG', 'V', '', '',
     'S', ''),
    ('847', '84703', 4, '', '1', 'Hoja de presentación de varias declaraciones', 'Hainbat aitorpenen aurkezpen-orria',
     '84703C.SVG', '84703E.SVG', 'V', '', 'C', 'S', ''),
    ('847', '84704', 5, '', '2', 'Relación de declaraciones', 'Aitorpenen zerrenda', '84704C.SVG', '84704E.SVG', 'H',
     '', 'L', 'S', ''),
    ('847', '84705', 6, '', '3', 'Relación de declaraciones (continuación)', 'Aitorpenen zerrenda (jarraipena)',
     '84705C.SVG', '84705E.SVG', 'H', 'A', '', 'S', '');

-- The returns of a filing file: 20 rows on the list page, 22 on each annex
-- page, 360 twips apart; on the annex page the first column starts where
-- it starts on the list page.
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION,
                              ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_NUMERO, SUBL_SALTO, SUBL_TIPO,
                              CAMPO_LIBRE) VALUES
    ('847', '84704', 'LISTADO_INTERNET', 0, 20, 360, 'F', '84705', 2202, 2080, 22, 0, 0, '', '');

-- A value's box on the page image holds its text: NUM characters of 96
-- twips from PX (Courier New at 8 points), from 40 twips above PY (as the
-- preview draws it) to 171 below (as the printer does).
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL, TABLA,
                              TAG, LST_ID, LST_TIPO) VALUES
    ('847', '84701', 6900, 200, 48, 40, 'TXT', 'C', 'N', 'N', 'OTROS.EJEMPLAR', '', ''),
    ('847', '84701', 6588, 900, 21, 4, 'NUM', 'C', 'S', 'N', 'DEC847.EJERCICIO', '', ''),
    ('847', '84701', 7200, 900, 50, 22, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_LIT_PERIODO', '', ''),
    ('847', '84701', 9636, 900, 47, 10, 'TXT', 'C', 'N', 'N', 'OTROS.IMP_REFERENCIA', '', ''),
    ('847', '84701', 420, 2060, 1, 9, 'TXT', 'I', 'S', 'N', 'DECLARANTE.NIF', '', ''),
    ('847', '84701', 1644, 2060, 2, 40, 'TXT', 'I', 'S', 'N', 'DECLARANTE.NOMBRE', '', ''),
    ('847', '84701', 5724, 2060, 53, 9, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_TELEFONO', '', ''),
    ('847', '84701', 6828, 2060, 15, 40, 'TXT', 'I', 'N', 'N', 'DECLARANTE.ACTIVIDAD', '', ''),
    ('847', '84701', 420, 2660, 3, 2, 'TXT', 'I', 'N', 'N', 'DECLARANTE.SIGLAS', '', ''),
    ('847', '84701', 1020, 2660, 4, 40, 'TXT', 'I', 'N', 'N', 'DECLARANTE.CALLE', '', ''),
    ('847', '84701', 5100, 2660, 5, 5, 'TXT', 'I', 'N', 'N', 'DECLARANTE.PORTAL', '', ''),
    ('847', '84701', 5952, 2660, 6, 1, 'TXT', 'C', 'N', 'N', 'DECLARANTE.LETRA', '', ''),
    ('847', '84701', 6564, 2660, 7, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.ESCALERA', '', ''),
    ('847', '84701', 7284, 2660, 8, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.PISO', '', ''),
    ('847', '84701', 8004, 2660, 9, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.MANO', '', ''),
    ('847', '84701', 420, 3260, 10, 5, 'TXT', 'I', 'N', 'N', 'DECLARANTE.CP', '', ''),
    ('847', '84701', 1260, 3260, 11, 30, 'TXT', 'I', 'N', 'N', 'DECLARANTE.MUNICIPIO', '', ''),
    ('847', '84701', 4380, 3260, 12, 25, 'TXT', 'I', 'N', 'N', 'DECLARANTE.PROVINCIA', '', ''),
    ('847', '84701', 1936, 4740, 101, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_RENDIMIENTO', '', ''),
    ('847', '84701', 3968, 4740, 129, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP1_PORCENTAJE', '', ''),
    ('847', '84701', 4944, 4740, 102, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_IMPORTE_PF', '', ''),
    ('847', '84701', 6976, 4740, 103, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_RETENCION', '', ''),
    ('847', '84701', 9008, 4740, 104, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_CUOTA', '', ''),
    ('847', '84701', 728, 5210, 121, 4, 'NUM', 'C', 'N', 'N', 'DEC847.GP1_ANIO', '', ''),
    ('847', '84701', 1936, 5660, 109, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_RENDIMIENTO', '', ''),
    ('847', '84701', 3968, 5660, 131, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP2_PORCENTAJE', '', ''),
    ('847', '84701', 4944, 5660, 110, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_IMPORTE_PF', '', ''),
    ('847', '84701', 6976, 5660, 111, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_RETENCION', '', ''),
    ('847', '84701', 9008, 5660, 112, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_CUOTA', '', ''),
    ('847', '84701', 1936, 6420, 113, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP4_RENDIMIENTO', '', ''),
    ('847', '84701', 3968, 6420, 132, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP4_PORCENTAJE', '', ''),
    ('847', '84701', 4944, 6420, 114, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP4_IMPORTE_PF', '', ''),
    ('847', '84701', 1936, 6840, 105, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_RENDIMIENTO', '', ''),
    ('847', '84701', 3968, 6840, 130, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP5_PORCENTAJE', '', ''),
    ('847', '84701', 4944, 6840, 106, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_IMPORTE_PF', '', ''),
    ('847', '84701', 6976, 6840, 107, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_RETENCION', '', ''),
    ('847', '84701', 9008, 6840, 108, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_CUOTA', '', ''),
    ('847', '84701', 1936, 7260, 115, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_RENDIMIENTO', '', ''),
    ('847', '84701', 3968, 7260, 133, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP7_PORCENTAJE', '', ''),
    ('847', '84701', 4944, 7260, 116, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_IMPORTE_PF', '', ''),
    ('847', '84701', 6976, 7260, 117, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_RETENCION', '', ''),
    ('847', '84701', 9008, 7260, 118, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_CUOTA', '', ''),
    ('847', '84701', 1936, 7680, 119, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP8_RENDIMIENTO', '', ''),
    ('847', '84701', 3968, 7680, 134, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP8_PORCENTAJE', '', ''),
    ('847', '84701', 4944, 7680, 120, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP8_IMPORTE_PF', '', ''),
    ('847', '84701', 9008, 8580, 123, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP9_IMPORTE_PF', '', ''),
    ('847', '84701', 9008, 8960, 124, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP9_DEDUCCION', '', ''),
    ('847', '84701', 9008, 9340, 125, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP9_DIFERENCIA', '', ''),
    ('847', '84701', 9008, 9720, 126, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP10_RECARGO', '', ''),
    ('847', '84701', 9008, 10100, 127, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP10_DEMORA', '', ''),
    ('847', '84701', 9008, 10480, 128, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP10_TOTAL', '', ''),
    ('847', '84701', 540, 8840, 52, 14, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_LIT_COMPLEMENTARIA', '', ''),
    ('847', '84701', 540, 9540, 51, 40, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_LIT_APLA_DEUDA', '', ''),
    ('847', '84701', 540, 10240, 27, 13, 'TXT', 'I', 'N', 'N', 'DEC847.SELLO', '', ''),
    ('847', '84701', 468, 11480, 16, 4, 'TXT', 'C', 'N', 'N', 'DECLARANTE.ENTIDAD', '', ''),
    ('847', '84701', 1188, 11480, 17, 4, 'TXT', 'C', 'N', 'N', 'DECLARANTE.SUCURSAL', '', ''),
    ('847', '84701', 1944, 11480, 18, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.DC', '', ''),
    ('847', '84701', 2520, 11480, 19, 10, 'TXT', 'C', 'N', 'N', 'DECLARANTE.CUENTA', '', ''),
    ('847', '84701', 420, 12480, 42, 30, 'TXT', 'I', 'N', 'N', 'DEC847.LOCALIDAD', '', ''),
    ('847', '84701', 3624, 12480, 43, 2, 'TXT', 'C', 'N', 'N', 'DEC847.DIA', '', ''),
    ('847', '84701', 4140, 12480, 44, 10, 'TXT', 'I', 'N', 'N', 'DEC847.MES', '', ''),
    ('847', '84701', 5508, 12480, 45, 4, 'TXT', 'C', 'N', 'N', 'DEC847.ANYO', '', ''),
    ('847', '84701', 420, 13980, 49, 1, 'BMP', 'I', 'N', 'N', 'OTROS.PDF_BMP_01', '', ''),
    ('847', '84701', 420, 15560, 46, 60, 'TXT', 'I', 'N', 'N', 'OTROS.PIE_PAG', '', ''),
    ('847', '84701', 8820, 15560, 54, 20, 'TXT', 'D', 'N', 'N', 'OTROS.VERSION', '', ''),
    ('847', '84711', 6900, 200, 48, 40, 'TXT', 'C', 'N', 'N', 'OTROS.EJEMPLAR', '', ''),
    ('847', '84711', 6588, 900, 21, 4, 'NUM', 'C', 'S', 'N', 'DEC847.EJERCICIO', '', ''),
    ('847', '84711', 7200, 900, 50, 22, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_LIT_PERIODO', '', ''),
    ('847', '84711', 9636, 900, 47, 10, 'TXT', 'C', 'N', 'N', 'OTROS.IMP_REFERENCIA', '', ''),
    ('847', '84711', 420, 2060, 1, 9, 'TXT', 'I', 'S', 'N', 'DECLARANTE.NIF', '', ''),
    ('847', '84711', 1644, 2060, 2, 40, 'TXT', 'I', 'S', 'N', 'DECLARANTE.NOMBRE', '', ''),
    ('847', '84711', 5724, 2060, 53, 9, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_TELEFONO', '', ''),
    ('847', '84711', 6828, 2060, 15, 40, 'TXT', 'I', 'N', 'N', 'DECLARANTE.ACTIVIDAD', '', ''),
    ('847', '84711', 420, 2660, 3, 2, 'TXT', 'I', 'N', 'N', 'DECLARANTE.SIGLAS', '', ''),
    ('847', '84711', 1020, 2660, 4, 40, 'TXT', 'I', 'N', 'N', 'DECLARANTE.CALLE', '', ''),
    ('847', '84711', 5100, 2660, 5, 5, 'TXT', 'I', 'N', 'N', 'DECLARANTE.PORTAL', '', ''),
    ('847', '84711', 5952, 2660, 6, 1, 'TXT', 'C', 'N', 'N', 'DECLARANTE.LETRA', '', ''),
    ('847', '84711', 6564, 2660, 7, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.ESCALERA', '', ''),
    ('847', '84711', 7284, 2660, 8, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.PISO', '', ''),
    ('847', '84711', 8004, 2660, 9, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.MANO', '', ''),
    ('847', '84711', 420, 3260, 10, 5, 'TXT', 'I', 'N', 'N', 'DECLARANTE.CP', '', ''),
    ('847', '84711', 1260, 3260, 11, 30, 'TXT', 'I', 'N', 'N', 'DECLARANTE.MUNICIPIO', '', ''),
    ('847', '84711', 4380, 3260, 12, 25, 'TXT', 'I', 'N', 'N', 'DECLARANTE.PROVINCIA', '', ''),
    ('847', '84711', 1936, 4740, 101, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_RENDIMIENTO', '', ''),
    ('847', '84711', 3968, 4740, 129, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP1_PORCENTAJE', '', ''),
    ('847', '84711', 4944, 4740, 102, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_IMPORTE_PF', '', ''),
    ('847', '84711', 6976, 4740, 103, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_RETENCION', '', ''),
    ('847', '84711', 9008, 4740, 104, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP1_CUOTA', '', ''),
    ('847', '84711', 728, 5210, 121, 4, 'NUM', 'C', 'N', 'N', 'DEC847.GP1_ANIO', '', ''),
    ('847', '84711', 1936, 5660, 109, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_RENDIMIENTO', '', ''),
    ('847', '84711', 3968, 5660, 131, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP2_PORCENTAJE', '', ''),
    ('847', '84711', 4944, 5660, 110, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_IMPORTE_PF', '', ''),
    ('847', '84711', 6976, 5660, 111, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_RETENCION', '', ''),
    ('847', '84711', 9008, 5660, 112, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP2_CUOTA', '', ''),
    ('847', '84711', 1936, 6420, 113, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP4_RENDIMIENTO', '', ''),
    ('847', '84711', 3968, 6420, 132, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP4_PORCENTAJE', '', ''),
    ('847', '84711', 4944, 6420, 114, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP4_IMPORTE_PF', '', ''),
    ('847', '84711', 1936, 6840, 105, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_RENDIMIENTO', '', ''),
    ('847', '84711', 3968, 6840, 130, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP5_PORCENTAJE', '', ''),
    ('847', '84711', 4944, 6840, 106, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_IMPORTE_PF', '', ''),
    ('847', '84711', 6976, 6840, 107, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_RETENCION', '', ''),
    ('847', '84711', 9008, 6840, 108, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP5_CUOTA', '', ''),
    ('847', '84711', 1936, 7260, 115, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_RENDIMIENTO', '', ''),
    ('847', '84711', 3968, 7260, 133, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP7_PORCENTAJE', '', ''),
    ('847', '84711', 4944, 7260, 116, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_IMPORTE_PF', '', ''),
    ('847', '84711', 6976, 7260, 117, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_RETENCION', '', ''),
    ('847', '84711', 9008, 7260, 118, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP7_CUOTA', '', ''),
    ('847', '84711', 1936, 7680, 119, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP8_RENDIMIENTO', '', ''),
    ('847', '84711', 3968, 7680, 134, 6, 'NUM', 'D', 'N', 'N', 'DEC847.GP8_PORCENTAJE', '', ''),
    ('847', '84711', 4944, 7680, 120, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP8_IMPORTE_PF', '', ''),
    ('847', '84711', 9008, 8580, 123, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP9_IMPORTE_PF', '', ''),
    ('847', '84711', 9008, 8960, 124, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP9_DEDUCCION', '', ''),
    ('847', '84711', 9008, 9340, 125, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP9_DIFERENCIA', '', ''),
    ('847', '84711', 9008, 9720, 126, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP10_RECARGO', '', ''),
    ('847', '84711', 9008, 10100, 127, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP10_DEMORA', '', ''),
    ('847', '84711', 9008, 10480, 128, 17, 'IMP', 'D', 'N', 'N', 'DEC847.GP10_TOTAL', '', ''),
    ('847', '84711', 540, 8840, 52, 14, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_LIT_COMPLEMENTARIA', '', ''),
    ('847', '84711', 540, 9540, 51, 40, 'TXT', 'I', 'N', 'N', 'OTROS.IMP_LIT_APLA_DEUDA', '', ''),
    ('847', '84711', 540, 10240, 27, 13, 'TXT', 'I', 'N', 'N', 'DEC847.SELLO', '', ''),
    ('847', '84711', 468, 11480, 16, 4, 'TXT', 'C', 'N', 'N', 'DECLARANTE.ENTIDAD', '', ''),
    ('847', '84711', 1188, 11480, 17, 4, 'TXT', 'C', 'N', 'N', 'DECLARANTE.SUCURSAL', '', ''),
    ('847', '84711', 1944, 11480, 18, 2, 'TXT', 'C', 'N', 'N', 'DECLARANTE.DC', '', ''),
    ('847', '84711', 2520, 11480, 19, 10, 'TXT', 'C', 'N', 'N', 'DECLARANTE.CUENTA', '', ''),
    ('847', '84711', 420, 12480, 42, 30, 'TXT', 'I', 'N', 'N', 'DEC847.LOCALIDAD', '', ''),
    ('847', '84711', 3624, 12480, 43, 2, 'TXT', 'C', 'N', 'N', 'DEC847.DIA', '', ''),
    ('847', '84711', 4140, 12480, 44, 10, 'TXT', 'I', 'N', 'N', 'DEC847.MES', '', ''),
    ('847', '84711', 5508, 12480, 45, 4, 'TXT', 'C', 'N', 'N', 'DEC847.ANYO', '', ''),
    ('847', '84711', 420, 15560, 46, 60, 'TXT', 'I', 'N', 'N', 'OTROS.PIE_PAG', '', ''),
    ('847', '84711', 8820, 15560, 54, 20, 'TXT', 'D', 'N', 'N', 'OTROS.VERSION', '', ''),
    ('847', '84702', 420, 2060, 61, 60, 'TXT', 'I', 'S', 'N', 'XMLIMP.XML_NOM_FIC_AJUSTADO', '', ''),
    ('847', '84702', 6600, 2060, 62, 10, 'TXT', 'C', 'N', 'N', 'XMLIMP.XML_FIC_FECHA', '', ''),
    ('847', '84702', 8124, 2060, 63, 11, 'NUM', 'D', 'N', 'N', 'XMLIMP.XML_FIC_TAM', '', ''),
    ('847', '84702', 10260, 2060, 64, 5, 'NUM', 'D', 'N', 'N', 'XMLIMP.XML_NUM_DEC', '', ''),
    ('847', '84702', 420, 2660, 65, 20, 'TXT', 'I', 'N', 'N', 'XMLIMP.VERSION', '', ''),
    ('847', '84702', 2940, 2660, 74, 13, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_SELLOHOJA', '', ''),
    ('847', '84702', 420, 3800, 1, 9, 'TXT', 'I', 'S', 'N', 'DECLARANTE.NIF', '', ''),
    ('847', '84702', 1644, 3800, 2, 40, 'TXT', 'I', 'N', 'N', 'DECLARANTE.NOMBRE', '', ''),
    ('847', '84702', 5832, 3800, 72, 4, 'NUM', 'C', 'N', 'N', 'XMLIMP.XML_EJERCICIO', '', ''),
    ('847', '84702', 6564, 3800, 73, 22, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_PERIODO', '', ''),
    ('847', '84702', 588, 4400, 70, 17, 'IMP', 'D', 'N', 'N', 'XMLIMP.XML_RESULTADO', '', ''),
    ('847', '84702', 2652, 4400, 71, 1, 'TXT', 'C', 'N', 'N', 'XMLIMP.XML_TIPO_RESULTADO', '', ''),
    ('847', '84702', 3180, 4400, 69, 30, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_FORMA_PAGO', '', ''),
    ('847', '84703', 420, 2060, 61, 60, 'TXT', 'I', 'S', 'N', 'XMLIMP.XML_NOM_FIC_AJUSTADO', '', ''),
    ('847', '84703', 6600, 2060, 62, 10, 'TXT', 'C', 'N', 'N', 'XMLIMP.XML_FIC_FECHA', '', ''),
    ('847', '84703', 8124, 2060, 63, 11, 'NUM', 'D', 'N', 'N', 'XMLIMP.XML_FIC_TAM', '', ''),
    ('847', '84703', 10260, 2060, 64, 5, 'NUM', 'D', 'N', 'N', 'XMLIMP.XML_NUM_DEC', '', ''),
    ('847', '84703', 420, 2660, 65, 20, 'TXT', 'I', 'N', 'N', 'XMLIMP.VERSION', '', ''),
    ('847', '84703', 2940, 2660, 74, 13, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_SELLOHOJA', '', ''),
    ('847', '84703', 420, 3800, 1, 9, 'TXT', 'I', 'S', 'N', 'DECLARANTE.NIF', '', ''),
    ('847', '84703', 1644, 3800, 2, 40, 'TXT', 'I', 'N', 'N', 'DECLARANTE.NOMBRE', '', ''),
    ('847', '84703', 5832, 3800, 72, 4, 'NUM', 'C', 'N', 'N', 'XMLIMP.XML_EJERCICIO', '', ''),
    ('847', '84703', 6564, 3800, 73, 22, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_PERIODO', '', ''),
    ('847', '84704', 9780, 780, 61, 60, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_NOM_FIC_AJUSTADO', '', ''),
    ('847', '84704', 2202, 2080, 66, 3, 'NUM', 'D', 'N', 'N', 'XMLIMP.XML_NUMERACION', 'LISTADO_INTERNET', 'DETALLE'),
    ('847', '84704', 2670, 2080, 67, 9, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_NIF', 'LISTADO_INTERNET', 'DETALLE'),
    ('847', '84704', 3930, 2080, 68, 40, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_NOMBRE', 'LISTADO_INTERNET', 'DETALLE'),
    ('847', '84704', 8190, 2080, 69, 30, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_FORMA_PAGO', 'LISTADO_INTERNET', 'DETALLE'),
    ('847', '84704', 11658, 2080, 70, 17, 'IMP', 'D', 'N', 'N', 'XMLIMP.XML_RESULTADO', 'LISTADO_INTERNET', 'DETALLE'),
    ('847', '84704', 13782, 2080, 71, 1, 'TXT', 'C', 'N', 'N', 'XMLIMP.XML_TIPO_RESULTADO', 'LISTADO_INTERNET', 'DETALLE'),
    ('847', '84705', 9780, 780, 61, 60, 'TXT', 'I', 'N', 'N', 'XMLIMP.XML_NOM_FIC_AJUSTADO', '', '');
