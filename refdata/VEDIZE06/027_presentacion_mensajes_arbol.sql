-- The texts of the filing job's error tree: its window and printed listing,
-- and the progress windows shown while the tree is cleaned up and loaded.
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
    ('M_LISTA_ERRORES', 'Listado de errores', 'Erroreen zerrenda'),
    ('M_GENERANDO_INFORME', 'Preparando la lista de errores', 'Erroreen zerrenda prestatzen'),
    ('M_CARGA_ERRORES', 'Cargando los errores', 'Erroreak kargatzen'),
    ('M_ESPERE', 'Espere, por favor...', 'Itxaron, mesedez...');
