-- The texts of the attached documents' print command (group IMP): why a
-- document is not printed, or not wholly. Code 5 takes the copies printed
-- and the copies asked for.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('IMP', 1, 'El documento no se puede imprimir: sus definiciones de impresión perderían texto.',
     'Agiria ezin da inprimatu: haren inprimatze-definizioek testua galduko lukete.'),
    ('IMP', 2, 'No se ha podido leer el documento guardado, por lo que no se imprime.',
     'Ezin izan da gordetako agiria irakurri; beraz, ez da inprimatzen.'),
    ('IMP', 3, 'No se ha podido preparar el fichero de impresión, por lo que el documento no se imprime.',
     'Ezin izan da inprimatze-fitxategia prestatu; beraz, agiria ez da inprimatzen.'),
    ('IMP', 4, 'No se ha podido escribir entero el fichero de impresión, por lo que el documento no se imprime.',
     'Ezin izan da inprimatze-fitxategia osorik idatzi; beraz, agiria ez da inprimatzen.'),
    ('IMP', 5, 'Se han impreso %1 de las %2 copias; la impresión se ha detenido.',
     '%2 kopietatik %1 inprimatu dira; inprimatzea gelditu egin da.');
