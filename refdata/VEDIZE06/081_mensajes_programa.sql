-- The messages of the main window's commands, group "PAN": a backup copy
-- made (15, followed by the copy's file name) or failed (17, the same),
-- restored (16) or not (18), and the caption of the filing manager's
-- selection screen (20). After a backup or a restore, the user data base
-- that could not be opened again, which ends the program (21), and shared
-- access to the data that could not be given back (22). Message 6,
-- exclusive access refused, comes with the taxpayer windows.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('PAN', 15, 'Se ha realizado la copia de seguridad de los datos en el fichero:',
        'Datuen segurtasun-kopia fitxategi honetan egin da:'),
    ('PAN', 16, 'Se ha recuperado la copia de seguridad de los datos.', 'Datuen segurtasun-kopia berreskuratu da.'),
    ('PAN', 17, 'No se ha podido realizar la copia de seguridad de los datos en el fichero:',
        'Ezin izan da datuen segurtasun-kopia fitxategi honetan egin:'),
    ('PAN', 18, 'No se ha podido recuperar la copia de seguridad de los datos.',
        'Ezin izan da datuen segurtasun-kopia berreskuratu.'),
    ('PAN', 20, 'Impresión y presentación por Internet de declaraciones',
        'Aitorpenak inprimatzea eta Internet bidez aurkeztea'),
    ('PAN', 21, 'No se ha podido abrir de nuevo la base de datos del programa. El programa se cerrará.',
        'Ezin izan da programaren datu-basea berriro ireki. Programa itxi egingo da.'),
    ('PAN', 22, 'No se ha podido devolver a los demás puestos el acceso a los datos: no podrán trabajar con el programa hasta que se cierre en este puesto.',
        'Ezin izan zaie gainerako postuei datuetarako sarbidea itzuli: ezin izango dute programarekin lan egin postu honetan itxi arte.');
