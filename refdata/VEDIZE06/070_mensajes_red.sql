-- The network manager's reasons for not running without locks: a copy that
-- cannot see the others, nor be seen, would let two of them change one
-- taxpayer. %1, %2 are replaced by the folder or data base and the reason.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
('RED', 1, 'No se puede ocupar un puesto de usuario en la carpeta ''%1'': %2.',
           'Ezin da erabiltzaile-posturik hartu ''%1'' karpetan: %2.'),
('RED', 2, 'el sistema de archivos de esa carpeta no admite bloqueos, sin los cuales las copias del programa no pueden verse unas a otras',
           'karpeta horretako fitxategi-sistemak ez du blokeorik onartzen, eta horiek gabe programaren kopiek ezin dute elkar ikusi'),
('RED', 3, 'No se puede usar la base de datos de red ''%1'': el sistema de archivos no concede bloqueos sobre ella, sin los cuales las copias del programa no pueden verse unas a otras.',
           'Ezin da ''%1'' sareko datu-basea erabili: fitxategi-sistemak ez du haren gaineko blokeorik ematen, eta horiek gabe programaren kopiek ezin dute elkar ikusi.'),
('RED', 4, 'No se puede usar la base de datos de red ''%1'': su tabla BLOQUEOS no rechaza dos bloqueos del mismo registro (le falta la clave única sobre OBJETO y VALOR).',
           'Ezin da ''%1'' sareko datu-basea erabili: haren BLOQUEOS taulak ez ditu erregistro bereko bi blokeo baztertzen (OBJETO eta VALOR gaineko gako bakarra falta zaio).');
