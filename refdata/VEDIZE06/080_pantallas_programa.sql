-- The captions of the main window (screen "MDI": the window and its menus)
-- and of the contact window (screen "F_ATTCON": its title, row titles Lbl and
-- values LblDat), in Spanish and Basque. The separator of the taxpayer menu
-- (MnuDec 2) has none. Every menu caption has an access key, and no two
-- captions of the menu bar or of one menu share one, in either language. The
-- contact data are the help desk's own; the contact window shows one
-- office-hours line for Monday to Friday, the Friday rows serving only a
-- window that shows them apart.
INSERT INTO DEFINICIONES_PAN (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL) VALUES
    ('MDI', 'Mdi', -1, 'I.R.P.F. - Pago Fraccionado Modelo 847', 'P.F.E.Z. - Zatikako Ordainketa 847 Eredua', 'FORM'),
    ('MDI', 'MnuDeclarante', 0, '&Declarante', '&Aitortzailea', 'MENU'),
    ('MDI', 'MnuDec', 1, '&Abrir', '&Ireki', 'MENU'),
    ('MDI', 'MnuDec', 3, '&Salir', 'I&rten', 'MENU'),
    ('MDI', 'mnuUtil', 0, '&Utilidades', '&Tresnak', 'MENU'),
    ('MDI', 'MnuHacerCopia', 0, '&Hacer copias de seguridad', '&Segurtasun-kopiak egin', 'MENU'),
    ('MDI', 'MnuRecuperarCopia', 0, '&Recuperar copia de seguridad', 'Segurtasun-kopia &berreskuratu', 'MENU'),
    ('MDI', 'mnuIdioma', 0, '&Idioma', '&Hizkuntza', 'MENU'),
    ('MDI', 'mnuIdCas', 0, '&Castellano', '&Gaztelania', 'MENU'),
    ('MDI', 'mnuIdEus', 0, '&Euskera', '&Euskara', 'MENU'),
    ('MDI', 'mnuInternet', 0, 'Im&presión/Internet', '&Inprimatu/Internet', 'MENU'),
    ('MDI', 'mnuOtrasOpciones', 0, '&Otras opciones', '&Beste aukera batzuk', 'MENU'),
    ('MDI', 'mnuEscrito', 0, '&Escrito de rectificación', '&Zuzentzeko idazkia', 'MENU'),
    ('MDI', 'mnuContestacion', 0, '&Contestación a requerimiento', '&Errekerimenduari erantzuna', 'MENU'),
    ('MDI', 'mnuRecurso', 0, '&Recurso de reposición', '&Berraztertzeko errekurtsoa', 'MENU'),
    ('MDI', 'mnuAyuda', 0, 'A&yuda', '&Laguntza', 'MENU'),
    ('MDI', 'mnuAyInd', 0, '&Instrucciones', '&Jarraibideak', 'MENU'),
    ('MDI', 'mnuAyCons', 0, '&Atención a consultas', '&Kontsultetarako arreta', 'MENU'),

    ('F_ATTCON', 'F_ATTCON', -1, 'Atención a consultas', 'Kontsultetarako arreta', 'FORM'),
    ('F_ATTCON', 'Lbl', 0, 'DÓNDE DIRIGIR SUS CONSULTAS', 'NORA JO ZURE KONTSULTEKIN', 'LABEL'),
    ('F_ATTCON', 'Lbl', 1, 'Las llamadas a estos teléfonos tienen el coste de una llamada local.',
        'Telefono hauetarako deiek tokiko dei baten kostua dute.', 'LABEL'),
    ('F_ATTCON', 'Lbl', 2, 'Teléfono:', 'Telefonoa:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 3, 'Correo electrónico:', 'Posta elektronikoa:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 4, 'Consultas sobre el impuesto: Hacienda, Tributos Directos',
        'Zergari buruzko kontsultak: Ogasuna, Zuzeneko Zergak', 'LABEL'),
    ('F_ATTCON', 'Lbl', 5, 'De lunes a viernes:', 'Astelehenetik ostiralera:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 6, 'Viernes:', 'Ostiralean:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 7, 'Consultas sobre el programa: Servicio de atención al usuario',
        'Programari buruzko kontsultak: Erabiltzaileentzako arreta-zerbitzua', 'LABEL'),
    ('F_ATTCON', 'Lbl', 8, 'Viernes:', 'Ostiralean:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 9, 'De lunes a viernes:', 'Astelehenetik ostiralera:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 10, 'Correo electrónico:', 'Posta elektronikoa:', 'LABEL'),
    ('F_ATTCON', 'Lbl', 11, 'Teléfono:', 'Telefonoa:', 'LABEL'),
    ('F_ATTCON', 'LblDat', 0, '8:30 a 14:00', '8:30etatik 14:00etara', 'LABEL'),
    ('F_ATTCON', 'LblDat', 1, '8:30 a 13:30', '8:30etatik 13:30etara', 'LABEL'),
    ('F_ATTCON', 'LblDat', 2, '945 000 847', '945 000 847', 'LABEL'),
    ('F_ATTCON', 'LblDat', 3, 'consultas847@hacienda.example', 'consultas847@hacienda.example', 'LABEL'),
    ('F_ATTCON', 'LblDat', 4, '9:00 a 14:00 y 16:00 a 18:00', '9:00etatik 14:00etara eta 16:00etatik 18:00etara',
        'LABEL'),
    ('F_ATTCON', 'LblDat', 5, '9:00 a 14:00', '9:00etatik 14:00etara', 'LABEL'),
    ('F_ATTCON', 'LblDat', 6, '945 000 848', '945 000 848', 'LABEL'),
    ('F_ATTCON', 'LblDat', 7, 'programa847@ayuda.example', 'programa847@ayuda.example', 'LABEL');
