-- The texts of the print processor's windows: the preview (its caption, its
-- closing buttons by kind, the tooltips of its navigation and of the move
-- pad, and the text that replaces the document's reference on a draft), the
-- draft print options and the page list (captions, "MSG:" labels and
-- buttons, "TTT:" tooltips, column headings, and the messages of a choice
-- that is missing or wrong).
INSERT INTO MI_MENSAJES_PROIMP (CODIGO, DES_CAS, DES_EUS) VALUES
    ('PREVISUALIZACION', 'Vista previa del documento', 'Dokumentuaren aurrebista'),
    ('IMPRIMIR', '&Imprimir', 'I&nprimatu'),
    ('CERRAR', '&Cerrar', '&Itxi'),
    ('OBTENER_DECLARACION', '&Obtener declaración', 'Aitorpena &lortu'),
    ('CANCELAR', '&Cancelar', '&Utzi'),
    ('BORRADOR', 'BORRADOR', 'ZIRRIBORROA'),
    ('MOVER', 'Mover la página', 'Orria mugitu'),
    ('CENTRAR', 'Centrar la página', 'Orria erdiratu'),
    ('PRIMERA_PAGINA', 'Primera página', 'Lehen orria'),
    ('PAGINA_ANTERIOR', 'Página anterior (Re Pág)', 'Aurreko orria (Re Pág)'),
    ('PAGINA_SIGUIENTE', 'Página siguiente (Av Pág)', 'Hurrengo orria (Av Pág)'),
    ('ULTIMA_PAGINA', 'Última página', 'Azken orria'),
    ('BUSCAR_PAGINA', 'Ir a una página de la lista', 'Zerrendako orri batera joan'),
    ('IMPRESION_BORRADOR', 'Imprimir borradores de las páginas', 'Orrien zirriborroak inprimatu'),
    ('TITULO_LISTA_PAGINAS', 'Páginas del documento', 'Dokumentuaren orriak'),
    ('SELECCIONAR_PAG', 'Seleccione una página', 'Hautatu orri bat'),
    ('POS', 'Pos.', 'Zk.'),
    ('PAG', 'Hoja', 'Orria'),
    ('DESCRIPCION', 'Descripción', 'Deskribapena'),
    ('ACEPTAR_BOTON', '&Aceptar', '&Ados'),
    ('CANCELAR_BOTON', '&Cancelar', '&Utzi'),
    ('DEBE_SELECCIONAR_PAGINA', 'Seleccione una página de la lista.', 'Hautatu zerrendako orri bat.'),
    ('DEBE_SELECCIONAR_PAGINAS', 'Marque al menos una página de la lista.',
        'Markatu zerrendako orri bat gutxienez.'),
    ('TITULO_OPCIONES_IMPRESION', 'Opciones de impresión de borradores', 'Zirriborroak inprimatzeko aukerak'),
    ('NUM_COPIAS', 'Número de copias', 'Kopia kopurua'),
    ('IMPRESORA', 'Impresora', 'Inprimagailua'),
    ('BORRADOR_PAGINA', 'Imprimir el borrador de la página actual', 'Uneko orriaren zirriborroa inprimatu'),
    ('BORRADOR_TODAS', 'Imprimir los borradores de todas las páginas', 'Orri guztien zirriborroak inprimatu'),
    ('BORRADOR_SELECCION', 'Imprimir los borradores de las páginas indicadas',
        'Adierazitako orrien zirriborroak inprimatu'),
    ('RANGO', 'Indique las páginas y los intervalos separados por comas, por ejemplo: 1, 5, 4-8',
        'Adierazi orriak eta tarteak, komaz bereizita; adibidez: 1, 5, 4-8'),
    ('SELECCION_LISTA', 'Elegir las páginas en la lista', 'Orriak zerrendan aukeratu'),
    ('ERROR_RANGO_IMPRESION',
        'Las páginas indicadas no son correctas. Escriba números de página del documento o intervalos como 4-8, separados por comas.',
        'Adierazitako orriak ez dira zuzenak. Idatzi dokumentuko orri-zenbakiak edo 4-8 bezalako tarteak, komaz bereizita.');
