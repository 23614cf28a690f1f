-- The print definitions of the three attached documents, the rectification
-- letter REC, the reply to a requirement REQ and the appeal for reversal
-- REP: normal pages (ANEXO "N") print once each, in ORDEN; the two long
-- texts print as the lists ALEGACIONES and DOCUMENTACION, one row per line
-- of the DETALLE field, and what does not fit continues on the list's own
-- annex page (ANEXO "S"), where the list is moved to ADI_PX, ADI_PY with
-- ADI_NUM_LINEAS rows a sheet. The list's TOTAL field prints the number of
-- annex sheets that follow. Page codes are unique across the documents, as
-- a page reads its fields by its code alone.
--
-- The field counters are those of the document object's properties, set
-- below (OBJETOS.CONTADOR, the print map's "K_" keys), the same number for
-- the same meaning in the three objects:
--      1 to 8   number, issuing body, concept, year, period description,
--               place and date of signature, the requirement's or the
--               settlement's number, the appealed amount
--     10 to 21  the taxpayer (the appellant), 30 to 41 the representative
--     50, 52    the allegations and the documentation (51, 53: their
--               annex sheets, list totals, no property)
--     60 to 76  the appeal's act kinds, suspension request, guarantee and
--               bank account
INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES
    ('REC', 'Escrito de Rectificación', 'Zuzentzeko idazkia', ''),
    ('REQ', 'Contestación a Requerimiento', 'Errekerimenduari erantzuna', ''),
    ('REP', 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', '');

INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, MARCAS, NUM_HOJA, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS,
                               ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG) VALUES
    ('REC', 'REC01', 1, '', '1', 'Escrito de Rectificación', 'Zuzentzeko idazkia', 'REC01C.SVG', 'REC01E.SVG', 'V', 'N', '', 'S', ''),
    ('REC', 'REC91', 2, '', '2', 'Alegaciones (continuación)', 'Alegazioak (jarraipena)', 'REC91C.SVG', 'REC91E.SVG', 'V', 'S', '', 'S', ''),
    ('REC', 'REC92', 3, '', '3', 'Documentación que se aporta (continuación)', 'Aurkezten den dokumentazioa (jarraipena)', 'REC92C.SVG', 'REC92E.SVG', 'V', 'S', '', 'S', ''),
    ('REQ', 'REQ01', 1, '', '1', 'Contestación a Requerimiento', 'Errekerimenduari erantzuna', 'REQ01C.SVG', 'REQ01E.SVG', 'V', 'N', '', 'S', ''),
    ('REQ', 'REQ91', 2, '', '2', 'Alegaciones (continuación)', 'Alegazioak (jarraipena)', 'REQ91C.SVG', 'REQ91E.SVG', 'V', 'S', '', 'S', ''),
    ('REQ', 'REQ92', 3, '', '3', 'Documentación que se aporta (continuación)', 'Aurkezten den dokumentazioa (jarraipena)', 'REQ92C.SVG', 'REQ92E.SVG', 'V', 'S', '', 'S', ''),
    ('REP', 'REP01', 1, '', '1', 'Recurso de Reposición', 'Berraztertzeko errekurtsoa', 'REP01C.SVG', 'REP01E.SVG', 'V', 'N', '', 'S', ''),
    ('REP', 'REP02', 2, '', '2', 'Recurso de Reposición (2)', 'Berraztertzeko errekurtsoa (2)', 'REP02C.SVG', 'REP02E.SVG', 'V', 'N', '', 'S', ''),
    ('REP', 'REP91', 3, '', '3', 'Alegaciones (continuación)', 'Alegazioak (jarraipena)', 'REP91C.SVG', 'REP91E.SVG', 'V', 'S', '', 'S', ''),
    ('REP', 'REP92', 4, '', '4', 'Documentación que se aporta (continuación)', 'Aurkezten den dokumentazioa (jarraipena)', 'REP92C.SVG', 'REP92E.SVG', 'V', 'S', '', 'S', '');

-- Each text list continues on its annex page from the position of its first
-- row there, 65 rows a sheet.
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION,
                              ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS) VALUES
    ('REC', 'REC01', 'ALEGACIONES', 0, 15, 200, 'F', 'REC91', 780, 2500, 65),
    ('REC', 'REC01', 'DOCUMENTACION', 0, 8, 200, 'F', 'REC92', 780, 2500, 65),
    ('REQ', 'REQ01', 'ALEGACIONES', 0, 15, 200, 'F', 'REQ91', 780, 2500, 65),
    ('REQ', 'REQ01', 'DOCUMENTACION', 0, 8, 200, 'F', 'REQ92', 780, 2500, 65),
    ('REP', 'REP01', 'ALEGACIONES', 0, 25, 200, 'F', 'REP91', 780, 2500, 65),
    ('REP', 'REP02', 'DOCUMENTACION', 0, 40, 200, 'F', 'REP92', 780, 2500, 65);

-- A value prints inside its box on both page images: NUM characters of 96
-- twips from PX, from 60 twips above PY to 200 below.
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL, TABLA,
                              TAG, LST_ID, LST_TIPO) VALUES
    ('REC', 'REC01', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECT_SECUENCIA', '', ''),
    ('REC', 'REC01', 780, 1700, 2, 60, 'TXT', 'I', 'N', 'N', 'RECT_ORGANO', '', ''),
    ('REC', 'REC01', 780, 2550, 10, 9, 'TXT', 'I', 'N', 'N', 'RECT_CON_NIF', '', ''),
    ('REC', 'REC01', 1900, 2550, 11, 40, 'TXT', 'I', 'N', 'N', 'RECT_CON_NOM', '', ''),
    ('REC', 'REC01', 780, 3030, 12, 43, 'TXT', 'I', 'N', 'N', 'RECT_CON_VIA', '', ''),
    ('REC', 'REC01', 5100, 3030, 13, 5, 'TXT', 'I', 'N', 'N', 'RECT_CON_NUM', '', ''),
    ('REC', 'REC01', 5800, 3030, 14, 2, 'TXT', 'I', 'N', 'N', 'RECT_CON_ESC', '', ''),
    ('REC', 'REC01', 6400, 3030, 15, 2, 'TXT', 'I', 'N', 'N', 'RECT_CON_PISO', '', ''),
    ('REC', 'REC01', 7000, 3030, 16, 2, 'TXT', 'I', 'N', 'N', 'RECT_CON_PTA', '', ''),
    ('REC', 'REC01', 780, 3510, 17, 5, 'TXT', 'I', 'N', 'N', 'RECT_CON_CPO', '', ''),
    ('REC', 'REC01', 1500, 3510, 18, 30, 'TXT', 'I', 'N', 'N', 'RECT_CON_MUN', '', ''),
    ('REC', 'REC01', 4600, 3510, 19, 25, 'TXT', 'I', 'N', 'N', 'RECT_CON_PRO', '', ''),
    ('REC', 'REC01', 780, 3990, 20, 9, 'TXT', 'I', 'N', 'N', 'RECT_CON_TEL', '', ''),
    ('REC', 'REC01', 1900, 3990, 21, 60, 'TXT', 'I', 'N', 'N', 'RECT_CON_EMAIL', '', ''),
    ('REC', 'REC01', 780, 4800, 30, 9, 'TXT', 'I', 'N', 'N', 'RECT_REP_NIF', '', ''),
    ('REC', 'REC01', 1900, 4800, 31, 40, 'TXT', 'I', 'N', 'N', 'RECT_REP_NOM', '', ''),
    ('REC', 'REC01', 780, 5280, 32, 43, 'TXT', 'I', 'N', 'N', 'RECT_REP_VIA', '', ''),
    ('REC', 'REC01', 5100, 5280, 33, 5, 'TXT', 'I', 'N', 'N', 'RECT_REP_NUM', '', ''),
    ('REC', 'REC01', 5800, 5280, 34, 2, 'TXT', 'I', 'N', 'N', 'RECT_REP_ESC', '', ''),
    ('REC', 'REC01', 6400, 5280, 35, 2, 'TXT', 'I', 'N', 'N', 'RECT_REP_PISO', '', ''),
    ('REC', 'REC01', 7000, 5280, 36, 2, 'TXT', 'I', 'N', 'N', 'RECT_REP_PTA', '', ''),
    ('REC', 'REC01', 780, 5760, 37, 5, 'TXT', 'I', 'N', 'N', 'RECT_REP_CPO', '', ''),
    ('REC', 'REC01', 1500, 5760, 38, 30, 'TXT', 'I', 'N', 'N', 'RECT_REP_MUN', '', ''),
    ('REC', 'REC01', 4600, 5760, 39, 25, 'TXT', 'I', 'N', 'N', 'RECT_REP_PRO', '', ''),
    ('REC', 'REC01', 780, 6240, 40, 9, 'TXT', 'I', 'N', 'N', 'RECT_REP_TEL', '', ''),
    ('REC', 'REC01', 1900, 6240, 41, 60, 'TXT', 'I', 'N', 'N', 'RECT_REP_EMAIL', '', ''),
    ('REC', 'REC01', 780, 7050, 3, 60, 'TXT', 'I', 'N', 'N', 'RECT_CONC_IMP', '', ''),
    ('REC', 'REC01', 6800, 7050, 4, 4, 'TXT', 'C', 'N', 'N', 'RECT_EJERCICIO', '', ''),
    ('REC', 'REC01', 780, 7530, 5, 40, 'TXT', 'I', 'N', 'N', 'RECT_PER_DES', '', ''),
    ('REC', 'REC01', 780, 8300, 50, 100, 'TXT', 'I', 'N', 'N', 'RECT_CON_ALEG', 'ALEGACIONES', 'DETALLE'),
    ('REC', 'REC01', 9900, 11450, 51, 3, 'TXT', 'D', 'N', 'N', '', 'ALEGACIONES', 'TOTAL'),
    ('REC', 'REC01', 780, 12100, 52, 100, 'TXT', 'I', 'N', 'N', 'RECT_CON_DOC', 'DOCUMENTACION', 'DETALLE'),
    ('REC', 'REC01', 9900, 13850, 53, 3, 'TXT', 'D', 'N', 'N', '', 'DOCUMENTACION', 'TOTAL'),
    ('REC', 'REC01', 780, 14450, 6, 60, 'TXT', 'I', 'N', 'N', 'RECT_FIRMA_FEC', '', ''),
    ('REC', 'REC91', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECT_SECUENCIA', '', ''),
    ('REC', 'REC91', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'RECT_CON_NIF', '', ''),
    ('REC', 'REC91', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'RECT_CON_NOM', '', ''),
    ('REC', 'REC92', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECT_SECUENCIA', '', ''),
    ('REC', 'REC92', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'RECT_CON_NIF', '', ''),
    ('REC', 'REC92', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'RECT_CON_NOM', '', ''),
    ('REQ', 'REQ01', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'CONT_SECUENCIA', '', ''),
    ('REQ', 'REQ01', 780, 1700, 2, 60, 'TXT', 'I', 'N', 'N', 'CONT_ORGANO', '', ''),
    ('REQ', 'REQ01', 780, 2550, 10, 9, 'TXT', 'I', 'N', 'N', 'CONT_CON_NIF', '', ''),
    ('REQ', 'REQ01', 1900, 2550, 11, 40, 'TXT', 'I', 'N', 'N', 'CONT_CON_NOM', '', ''),
    ('REQ', 'REQ01', 780, 3030, 12, 43, 'TXT', 'I', 'N', 'N', 'CONT_CON_VIA', '', ''),
    ('REQ', 'REQ01', 5100, 3030, 13, 5, 'TXT', 'I', 'N', 'N', 'CONT_CON_NUM', '', ''),
    ('REQ', 'REQ01', 5800, 3030, 14, 2, 'TXT', 'I', 'N', 'N', 'CONT_CON_ESC', '', ''),
    ('REQ', 'REQ01', 6400, 3030, 15, 2, 'TXT', 'I', 'N', 'N', 'CONT_CON_PISO', '', ''),
    ('REQ', 'REQ01', 7000, 3030, 16, 2, 'TXT', 'I', 'N', 'N', 'CONT_CON_PTA', '', ''),
    ('REQ', 'REQ01', 780, 3510, 17, 5, 'TXT', 'I', 'N', 'N', 'CONT_CON_CPO', '', ''),
    ('REQ', 'REQ01', 1500, 3510, 18, 30, 'TXT', 'I', 'N', 'N', 'CONT_CON_MUN', '', ''),
    ('REQ', 'REQ01', 4600, 3510, 19, 25, 'TXT', 'I', 'N', 'N', 'CONT_CON_PRO', '', ''),
    ('REQ', 'REQ01', 780, 3990, 20, 9, 'TXT', 'I', 'N', 'N', 'CONT_CON_TEL', '', ''),
    ('REQ', 'REQ01', 1900, 3990, 21, 60, 'TXT', 'I', 'N', 'N', 'CONT_CON_EMAIL', '', ''),
    ('REQ', 'REQ01', 780, 4800, 30, 9, 'TXT', 'I', 'N', 'N', 'CONT_REP_NIF', '', ''),
    ('REQ', 'REQ01', 1900, 4800, 31, 40, 'TXT', 'I', 'N', 'N', 'CONT_REP_NOM', '', ''),
    ('REQ', 'REQ01', 780, 5280, 32, 43, 'TXT', 'I', 'N', 'N', 'CONT_REP_VIA', '', ''),
    ('REQ', 'REQ01', 5100, 5280, 33, 5, 'TXT', 'I', 'N', 'N', 'CONT_REP_NUM', '', ''),
    ('REQ', 'REQ01', 5800, 5280, 34, 2, 'TXT', 'I', 'N', 'N', 'CONT_REP_ESC', '', ''),
    ('REQ', 'REQ01', 6400, 5280, 35, 2, 'TXT', 'I', 'N', 'N', 'CONT_REP_PISO', '', ''),
    ('REQ', 'REQ01', 7000, 5280, 36, 2, 'TXT', 'I', 'N', 'N', 'CONT_REP_PTA', '', ''),
    ('REQ', 'REQ01', 780, 5760, 37, 5, 'TXT', 'I', 'N', 'N', 'CONT_REP_CPO', '', ''),
    ('REQ', 'REQ01', 1500, 5760, 38, 30, 'TXT', 'I', 'N', 'N', 'CONT_REP_MUN', '', ''),
    ('REQ', 'REQ01', 4600, 5760, 39, 25, 'TXT', 'I', 'N', 'N', 'CONT_REP_PRO', '', ''),
    ('REQ', 'REQ01', 780, 6240, 40, 9, 'TXT', 'I', 'N', 'N', 'CONT_REP_TEL', '', ''),
    ('REQ', 'REQ01', 1900, 6240, 41, 60, 'TXT', 'I', 'N', 'N', 'CONT_REP_EMAIL', '', ''),
    ('REQ', 'REQ01', 780, 7050, 3, 60, 'TXT', 'I', 'N', 'N', 'CONT_CONC_IMP', '', ''),
    ('REQ', 'REQ01', 6800, 7050, 4, 4, 'TXT', 'C', 'N', 'N', 'CONT_EJERCICIO', '', ''),
    ('REQ', 'REQ01', 780, 7530, 5, 40, 'TXT', 'I', 'N', 'N', 'CONT_PER_DES', '', ''),
    ('REQ', 'REQ01', 5000, 7530, 7, 20, 'TXT', 'I', 'N', 'N', 'CONT_NUM_REQ', '', ''),
    ('REQ', 'REQ01', 780, 8300, 50, 100, 'TXT', 'I', 'N', 'N', 'CONT_CON_ALEG', 'ALEGACIONES', 'DETALLE'),
    ('REQ', 'REQ01', 9900, 11450, 51, 3, 'TXT', 'D', 'N', 'N', '', 'ALEGACIONES', 'TOTAL'),
    ('REQ', 'REQ01', 780, 12100, 52, 100, 'TXT', 'I', 'N', 'N', 'CONT_CON_DOC', 'DOCUMENTACION', 'DETALLE'),
    ('REQ', 'REQ01', 9900, 13850, 53, 3, 'TXT', 'D', 'N', 'N', '', 'DOCUMENTACION', 'TOTAL'),
    ('REQ', 'REQ01', 780, 14450, 6, 60, 'TXT', 'I', 'N', 'N', 'CONT_FIRMA_FEC', '', ''),
    ('REQ', 'REQ91', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'CONT_SECUENCIA', '', ''),
    ('REQ', 'REQ91', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'CONT_CON_NIF', '', ''),
    ('REQ', 'REQ91', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'CONT_CON_NOM', '', ''),
    ('REQ', 'REQ92', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'CONT_SECUENCIA', '', ''),
    ('REQ', 'REQ92', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'CONT_CON_NIF', '', ''),
    ('REQ', 'REQ92', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'CONT_CON_NOM', '', ''),
    ('REP', 'REP01', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECU_SECUENCIA', '', ''),
    ('REP', 'REP01', 780, 1700, 2, 60, 'TXT', 'I', 'N', 'N', 'RECU_ORGANO', '', ''),
    ('REP', 'REP01', 780, 2550, 10, 9, 'TXT', 'I', 'N', 'N', 'RECU_REC_NIF', '', ''),
    ('REP', 'REP01', 1900, 2550, 11, 40, 'TXT', 'I', 'N', 'N', 'RECU_REC_NOM', '', ''),
    ('REP', 'REP01', 780, 3030, 12, 43, 'TXT', 'I', 'N', 'N', 'RECU_REC_VIA', '', ''),
    ('REP', 'REP01', 5100, 3030, 13, 5, 'TXT', 'I', 'N', 'N', 'RECU_REC_NUM', '', ''),
    ('REP', 'REP01', 5800, 3030, 14, 2, 'TXT', 'I', 'N', 'N', 'RECU_REC_ESC', '', ''),
    ('REP', 'REP01', 6400, 3030, 15, 2, 'TXT', 'I', 'N', 'N', 'RECU_REC_PISO', '', ''),
    ('REP', 'REP01', 7000, 3030, 16, 2, 'TXT', 'I', 'N', 'N', 'RECU_REC_PTA', '', ''),
    ('REP', 'REP01', 780, 3510, 17, 5, 'TXT', 'I', 'N', 'N', 'RECU_REC_CPO', '', ''),
    ('REP', 'REP01', 1500, 3510, 18, 30, 'TXT', 'I', 'N', 'N', 'RECU_REC_MUN', '', ''),
    ('REP', 'REP01', 4600, 3510, 19, 25, 'TXT', 'I', 'N', 'N', 'RECU_REC_PRO', '', ''),
    ('REP', 'REP01', 780, 3990, 20, 9, 'TXT', 'I', 'N', 'N', 'RECU_REC_TEL', '', ''),
    ('REP', 'REP01', 1900, 3990, 21, 60, 'TXT', 'I', 'N', 'N', 'RECU_REC_EMAIL', '', ''),
    ('REP', 'REP01', 780, 4800, 30, 9, 'TXT', 'I', 'N', 'N', 'RECU_REP_NIF', '', ''),
    ('REP', 'REP01', 1900, 4800, 31, 40, 'TXT', 'I', 'N', 'N', 'RECU_REP_NOM', '', ''),
    ('REP', 'REP01', 780, 5280, 32, 43, 'TXT', 'I', 'N', 'N', 'RECU_REP_VIA', '', ''),
    ('REP', 'REP01', 5100, 5280, 33, 5, 'TXT', 'I', 'N', 'N', 'RECU_REP_NUM', '', ''),
    ('REP', 'REP01', 5800, 5280, 34, 2, 'TXT', 'I', 'N', 'N', 'RECU_REP_ESC', '', ''),
    ('REP', 'REP01', 6400, 5280, 35, 2, 'TXT', 'I', 'N', 'N', 'RECU_REP_PISO', '', ''),
    ('REP', 'REP01', 7000, 5280, 36, 2, 'TXT', 'I', 'N', 'N', 'RECU_REP_PTA', '', ''),
    ('REP', 'REP01', 780, 5760, 37, 5, 'TXT', 'I', 'N', 'N', 'RECU_REP_CPO', '', ''),
    ('REP', 'REP01', 1500, 5760, 38, 30, 'TXT', 'I', 'N', 'N', 'RECU_REP_MUN', '', ''),
    ('REP', 'REP01', 4600, 5760, 39, 25, 'TXT', 'I', 'N', 'N', 'RECU_REP_PRO', '', ''),
    ('REP', 'REP01', 780, 6240, 40, 9, 'TXT', 'I', 'N', 'N', 'RECU_REP_TEL', '', ''),
    ('REP', 'REP01', 1900, 6240, 41, 60, 'TXT', 'I', 'N', 'N', 'RECU_REP_EMAIL', '', ''),
    ('REP', 'REP01', 780, 7050, 60, 1, 'TXT', 'C', 'N', 'N', 'RECU_LIQ_ING_DEV', '', ''),
    ('REP', 'REP01', 4200, 7050, 61, 1, 'TXT', 'C', 'N', 'N', 'RECU_PROV_APRE', '', ''),
    ('REP', 'REP01', 7600, 7050, 62, 1, 'TXT', 'C', 'N', 'N', 'RECU_EMBARGOS', '', ''),
    ('REP', 'REP01', 780, 7450, 63, 1, 'TXT', 'C', 'N', 'N', 'RECU_VALORACION', '', ''),
    ('REP', 'REP01', 4200, 7450, 64, 1, 'TXT', 'C', 'N', 'N', 'RECU_COMPENSA', '', ''),
    ('REP', 'REP01', 7600, 7450, 65, 1, 'TXT', 'C', 'N', 'N', 'RECU_SANCION', '', ''),
    ('REP', 'REP01', 780, 7850, 66, 1, 'TXT', 'C', 'N', 'N', 'RECU_OTROS', '', ''),
    ('REP', 'REP01', 780, 8350, 7, 20, 'TXT', 'I', 'N', 'N', 'RECU_NUM_LIQ', '', ''),
    ('REP', 'REP01', 3200, 8350, 8, 13, 'TXT', 'D', 'N', 'N', 'RECU_IMPORTE', '', ''),
    ('REP', 'REP01', 4800, 8350, 4, 4, 'TXT', 'C', 'N', 'N', 'RECU_EJERCICIO', '', ''),
    ('REP', 'REP01', 5600, 8350, 5, 40, 'TXT', 'I', 'N', 'N', 'RECU_PER_DES', '', ''),
    ('REP', 'REP01', 780, 8830, 3, 60, 'TXT', 'I', 'N', 'N', 'RECU_CONC_IMP', '', ''),
    ('REP', 'REP01', 780, 9700, 50, 100, 'TXT', 'I', 'N', 'N', 'RECU_ALEGACION', 'ALEGACIONES', 'DETALLE'),
    ('REP', 'REP01', 9900, 14850, 51, 3, 'TXT', 'D', 'N', 'N', '', 'ALEGACIONES', 'TOTAL'),
    ('REP', 'REP02', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECU_SECUENCIA', '', ''),
    ('REP', 'REP02', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'RECU_REC_NIF', '', ''),
    ('REP', 'REP02', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'RECU_REC_NOM', '', ''),
    ('REP', 'REP02', 780, 2550, 67, 1, 'TXT', 'C', 'N', 'N', 'RECU_SOLICITA', '', ''),
    ('REP', 'REP02', 780, 3150, 68, 1, 'TXT', 'C', 'N', 'N', 'RECU_DEPOSITO', '', ''),
    ('REP', 'REP02', 3000, 3150, 69, 1, 'TXT', 'C', 'N', 'N', 'RECU_AVAL', '', ''),
    ('REP', 'REP02', 5200, 3150, 70, 1, 'TXT', 'C', 'N', 'N', 'RECU_FIANZA', '', ''),
    ('REP', 'REP02', 7400, 3150, 71, 1, 'TXT', 'C', 'N', 'N', 'RECU_SEGURO', '', ''),
    ('REP', 'REP02', 780, 3750, 72, 13, 'TXT', 'D', 'N', 'N', 'RECU_IMP_GARAN', '', ''),
    ('REP', 'REP02', 780, 4350, 73, 4, 'TXT', 'I', 'N', 'N', 'RECU_REC_CODENT', '', ''),
    ('REP', 'REP02', 1500, 4350, 74, 4, 'TXT', 'I', 'N', 'N', 'RECU_REC_CODSUC', '', ''),
    ('REP', 'REP02', 2220, 4350, 75, 2, 'TXT', 'I', 'N', 'N', 'RECU_REC_DIGCON', '', ''),
    ('REP', 'REP02', 2760, 4350, 76, 10, 'TXT', 'I', 'N', 'N', 'RECU_REC_NUMCTA', '', ''),
    ('REP', 'REP02', 780, 5200, 52, 100, 'TXT', 'I', 'N', 'N', 'RECU_DOC', 'DOCUMENTACION', 'DETALLE'),
    ('REP', 'REP02', 9900, 13350, 53, 3, 'TXT', 'D', 'N', 'N', '', 'DOCUMENTACION', 'TOTAL'),
    ('REP', 'REP02', 780, 14300, 6, 60, 'TXT', 'I', 'N', 'N', 'RECU_FIRMA_FEC', '', ''),
    ('REP', 'REP91', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECU_SECUENCIA', '', ''),
    ('REP', 'REP91', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'RECU_REC_NIF', '', ''),
    ('REP', 'REP91', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'RECU_REC_NOM', '', ''),
    ('REP', 'REP92', 9400, 900, 1, 9, 'TXT', 'D', 'N', 'N', 'RECU_SECUENCIA', '', ''),
    ('REP', 'REP92', 780, 1700, 10, 9, 'TXT', 'I', 'N', 'N', 'RECU_REC_NIF', '', ''),
    ('REP', 'REP92', 1900, 1700, 11, 40, 'TXT', 'I', 'N', 'N', 'RECU_REC_NOM', '', '');

-- The print counters of the printed properties.
UPDATE OBJETOS SET CONTADOR = CASE CAMPO
    WHEN 'CONT_SECUENCIA' THEN 1
    WHEN 'CONT_ORGANO' THEN 2
    WHEN 'CONT_CONC_IMP' THEN 3
    WHEN 'CONT_EJERCICIO' THEN 4
    WHEN 'CONT_PER_DES' THEN 5
    WHEN 'CONT_FIRMA_FEC' THEN 6
    WHEN 'CONT_NUM_REQ' THEN 7
    WHEN 'CONT_CON_NIF' THEN 10
    WHEN 'CONT_CON_NOM' THEN 11
    WHEN 'CONT_CON_VIA' THEN 12
    WHEN 'CONT_CON_NUM' THEN 13
    WHEN 'CONT_CON_ESC' THEN 14
    WHEN 'CONT_CON_PISO' THEN 15
    WHEN 'CONT_CON_PTA' THEN 16
    WHEN 'CONT_CON_CPO' THEN 17
    WHEN 'CONT_CON_MUN' THEN 18
    WHEN 'CONT_CON_PRO' THEN 19
    WHEN 'CONT_CON_TEL' THEN 20
    WHEN 'CONT_CON_EMAIL' THEN 21
    WHEN 'CONT_REP_NIF' THEN 30
    WHEN 'CONT_REP_NOM' THEN 31
    WHEN 'CONT_REP_VIA' THEN 32
    WHEN 'CONT_REP_NUM' THEN 33
    WHEN 'CONT_REP_ESC' THEN 34
    WHEN 'CONT_REP_PISO' THEN 35
    WHEN 'CONT_REP_PTA' THEN 36
    WHEN 'CONT_REP_CPO' THEN 37
    WHEN 'CONT_REP_MUN' THEN 38
    WHEN 'CONT_REP_PRO' THEN 39
    WHEN 'CONT_REP_TEL' THEN 40
    WHEN 'CONT_REP_EMAIL' THEN 41
    WHEN 'CONT_CON_ALEG' THEN 50
    WHEN 'CONT_CON_DOC' THEN 52
END WHERE OBJETO = 'CONTESTACION' AND CAMPO IN ('CONT_SECUENCIA', 'CONT_ORGANO', 'CONT_CONC_IMP', 'CONT_EJERCICIO', 'CONT_PER_DES', 'CONT_FIRMA_FEC', 'CONT_NUM_REQ', 'CONT_CON_NIF', 'CONT_CON_NOM', 'CONT_CON_VIA', 'CONT_CON_NUM', 'CONT_CON_ESC', 'CONT_CON_PISO', 'CONT_CON_PTA', 'CONT_CON_CPO', 'CONT_CON_MUN', 'CONT_CON_PRO', 'CONT_CON_TEL', 'CONT_CON_EMAIL', 'CONT_REP_NIF', 'CONT_REP_NOM', 'CONT_REP_VIA', 'CONT_REP_NUM', 'CONT_REP_ESC', 'CONT_REP_PISO', 'CONT_REP_PTA', 'CONT_REP_CPO', 'CONT_REP_MUN', 'CONT_REP_PRO', 'CONT_REP_TEL', 'CONT_REP_EMAIL', 'CONT_CON_ALEG', 'CONT_CON_DOC');
UPDATE OBJETOS SET CONTADOR = CASE CAMPO
    WHEN 'RECT_SECUENCIA' THEN 1
    WHEN 'RECT_ORGANO' THEN 2
    WHEN 'RECT_CONC_IMP' THEN 3
    WHEN 'RECT_EJERCICIO' THEN 4
    WHEN 'RECT_PER_DES' THEN 5
    WHEN 'RECT_FIRMA_FEC' THEN 6
    WHEN 'RECT_CON_NIF' THEN 10
    WHEN 'RECT_CON_NOM' THEN 11
    WHEN 'RECT_CON_VIA' THEN 12
    WHEN 'RECT_CON_NUM' THEN 13
    WHEN 'RECT_CON_ESC' THEN 14
    WHEN 'RECT_CON_PISO' THEN 15
    WHEN 'RECT_CON_PTA' THEN 16
    WHEN 'RECT_CON_CPO' THEN 17
    WHEN 'RECT_CON_MUN' THEN 18
    WHEN 'RECT_CON_PRO' THEN 19
    WHEN 'RECT_CON_TEL' THEN 20
    WHEN 'RECT_CON_EMAIL' THEN 21
    WHEN 'RECT_REP_NIF' THEN 30
    WHEN 'RECT_REP_NOM' THEN 31
    WHEN 'RECT_REP_VIA' THEN 32
    WHEN 'RECT_REP_NUM' THEN 33
    WHEN 'RECT_REP_ESC' THEN 34
    WHEN 'RECT_REP_PISO' THEN 35
    WHEN 'RECT_REP_PTA' THEN 36
    WHEN 'RECT_REP_CPO' THEN 37
    WHEN 'RECT_REP_MUN' THEN 38
    WHEN 'RECT_REP_PRO' THEN 39
    WHEN 'RECT_REP_TEL' THEN 40
    WHEN 'RECT_REP_EMAIL' THEN 41
    WHEN 'RECT_CON_ALEG' THEN 50
    WHEN 'RECT_CON_DOC' THEN 52
END WHERE OBJETO = 'RECTIFICACION' AND CAMPO IN ('RECT_SECUENCIA', 'RECT_ORGANO', 'RECT_CONC_IMP', 'RECT_EJERCICIO', 'RECT_PER_DES', 'RECT_FIRMA_FEC', 'RECT_CON_NIF', 'RECT_CON_NOM', 'RECT_CON_VIA', 'RECT_CON_NUM', 'RECT_CON_ESC', 'RECT_CON_PISO', 'RECT_CON_PTA', 'RECT_CON_CPO', 'RECT_CON_MUN', 'RECT_CON_PRO', 'RECT_CON_TEL', 'RECT_CON_EMAIL', 'RECT_REP_NIF', 'RECT_REP_NOM', 'RECT_REP_VIA', 'RECT_REP_NUM', 'RECT_REP_ESC', 'RECT_REP_PISO', 'RECT_REP_PTA', 'RECT_REP_CPO', 'RECT_REP_MUN', 'RECT_REP_PRO', 'RECT_REP_TEL', 'RECT_REP_EMAIL', 'RECT_CON_ALEG', 'RECT_CON_DOC');
UPDATE OBJETOS SET CONTADOR = CASE CAMPO
    WHEN 'RECU_SECUENCIA' THEN 1
    WHEN 'RECU_ORGANO' THEN 2
    WHEN 'RECU_CONC_IMP' THEN 3
    WHEN 'RECU_EJERCICIO' THEN 4
    WHEN 'RECU_PER_DES' THEN 5
    WHEN 'RECU_FIRMA_FEC' THEN 6
    WHEN 'RECU_NUM_LIQ' THEN 7
    WHEN 'RECU_IMPORTE' THEN 8
    WHEN 'RECU_REC_NIF' THEN 10
    WHEN 'RECU_REC_NOM' THEN 11
    WHEN 'RECU_REC_VIA' THEN 12
    WHEN 'RECU_REC_NUM' THEN 13
    WHEN 'RECU_REC_ESC' THEN 14
    WHEN 'RECU_REC_PISO' THEN 15
    WHEN 'RECU_REC_PTA' THEN 16
    WHEN 'RECU_REC_CPO' THEN 17
    WHEN 'RECU_REC_MUN' THEN 18
    WHEN 'RECU_REC_PRO' THEN 19
    WHEN 'RECU_REC_TEL' THEN 20
    WHEN 'RECU_REC_EMAIL' THEN 21
    WHEN 'RECU_REP_NIF' THEN 30
    WHEN 'RECU_REP_NOM' THEN 31
    WHEN 'RECU_REP_VIA' THEN 32
    WHEN 'RECU_REP_NUM' THEN 33
    WHEN 'RECU_REP_ESC' THEN 34
    WHEN 'RECU_REP_PISO' THEN 35
    WHEN 'RECU_REP_PTA' THEN 36
    WHEN 'RECU_REP_CPO' THEN 37
    WHEN 'RECU_REP_MUN' THEN 38
    WHEN 'RECU_REP_PRO' THEN 39
    WHEN 'RECU_REP_TEL' THEN 40
    WHEN 'RECU_REP_EMAIL' THEN 41
    WHEN 'RECU_ALEGACION' THEN 50
    WHEN 'RECU_DOC' THEN 52
    WHEN 'RECU_LIQ_ING_DEV' THEN 60
    WHEN 'RECU_PROV_APRE' THEN 61
    WHEN 'RECU_EMBARGOS' THEN 62
    WHEN 'RECU_VALORACION' THEN 63
    WHEN 'RECU_COMPENSA' THEN 64
    WHEN 'RECU_SANCION' THEN 65
    WHEN 'RECU_OTROS' THEN 66
    WHEN 'RECU_SOLICITA' THEN 67
    WHEN 'RECU_DEPOSITO' THEN 68
    WHEN 'RECU_AVAL' THEN 69
    WHEN 'RECU_FIANZA' THEN 70
    WHEN 'RECU_SEGURO' THEN 71
    WHEN 'RECU_IMP_GARAN' THEN 72
    WHEN 'RECU_REC_CODENT' THEN 73
    WHEN 'RECU_REC_CODSUC' THEN 74
    WHEN 'RECU_REC_DIGCON' THEN 75
    WHEN 'RECU_REC_NUMCTA' THEN 76
END WHERE OBJETO = 'RECURSO' AND CAMPO IN ('RECU_SECUENCIA', 'RECU_ORGANO', 'RECU_CONC_IMP', 'RECU_EJERCICIO', 'RECU_PER_DES', 'RECU_FIRMA_FEC', 'RECU_NUM_LIQ', 'RECU_IMPORTE', 'RECU_REC_NIF', 'RECU_REC_NOM', 'RECU_REC_VIA', 'RECU_REC_NUM', 'RECU_REC_ESC', 'RECU_REC_PISO', 'RECU_REC_PTA', 'RECU_REC_CPO', 'RECU_REC_MUN', 'RECU_REC_PRO', 'RECU_REC_TEL', 'RECU_REC_EMAIL', 'RECU_REP_NIF', 'RECU_REP_NOM', 'RECU_REP_VIA', 'RECU_REP_NUM', 'RECU_REP_ESC', 'RECU_REP_PISO', 'RECU_REP_PTA', 'RECU_REP_CPO', 'RECU_REP_MUN', 'RECU_REP_PRO', 'RECU_REP_TEL', 'RECU_REP_EMAIL', 'RECU_ALEGACION', 'RECU_DOC', 'RECU_LIQ_ING_DEV', 'RECU_PROV_APRE', 'RECU_EMBARGOS', 'RECU_VALORACION', 'RECU_COMPENSA', 'RECU_SANCION', 'RECU_OTROS', 'RECU_SOLICITA', 'RECU_DEPOSITO', 'RECU_AVAL', 'RECU_FIANZA', 'RECU_SEGURO', 'RECU_IMP_GARAN', 'RECU_REC_CODENT', 'RECU_REC_CODSUC', 'RECU_REC_DIGCON', 'RECU_REC_NUMCTA');
