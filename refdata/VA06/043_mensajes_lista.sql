-- The saved-documents list: the captions of its sort button (the order it
-- switches to) and the title and subtitle of each kind's printed list; the
-- subtitle is followed by a blank and the number of documents listed.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('PAN', 3, '&Ordenar por NIF', '&IFZaren arabera ordenatu'),
    ('PAN', 4, '&Ordenar por nombre', '&Izenaren arabera ordenatu'),
    ('PAN', 5, 'LISTADO DE CONTESTACIONES A REQUERIMIENTOS', 'ERREKERIMENDUEI EMANDAKO ERANTZUNEN ZERRENDA'),
    ('PAN', 6, 'Contestaciones grabadas:', 'Gordetako erantzunak:'),
    ('PAN', 7, 'LISTADO DE ESCRITOS DE RECTIFICACIÓN', 'ZUZENTZEKO IDAZKIEN ZERRENDA'),
    ('PAN', 8, 'Escritos grabados:', 'Gordetako idazkiak:'),
    ('PAN', 9, 'LISTADO DE RECURSOS DE REPOSICIÓN', 'BERRAZTERTZEKO ERREKURTSOEN ZERRENDA'),
    ('PAN', 10, 'Recursos grabados:', 'Gordetako errekurtsoak:');
