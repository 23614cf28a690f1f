-- The messages of the attached documents' own findings: the store of a
-- document part whose number is taken (CLS), the blocking errors of the
-- document rules (GRV) and their warning (AVI). A finding that names a
-- property is shown followed by ":", a line break and the property's
-- description, so those texts end without a stop.
INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('CLS', 1, 'Ya hay un documento grabado con este número. No se ha grabado nada.',
     'Zenbaki hori duen agiri bat gordeta dago jadanik. Ez da ezer gorde.'),
    ('GRV', 1, 'Falta un dato obligatorio', 'Derrigorrezko datu bat falta da'),
    ('GRV', 2, 'No es un NIF ni un CIF válido', 'Ez da IFZ edo IFK baliozkoa'),
    ('GRV', 3, 'La cuenta bancaria no es válida', 'Banku-kontua ez da baliozkoa'),
    ('GRV', 4, 'Debe marcar un único tipo de acto recurrido.',
     'Errekurritutako egintzaren mota bakar bat markatu behar duzu.'),
    ('GRV', 5, 'Ha elegido una garantía, pero el importe garantizado es cero',
     'Berme bat aukeratu duzu, baina bermatutako zenbatekoa zero da'),
    ('GRV', 6, 'El NIF del representante no puede ser el del contribuyente',
     'Ordezkariaren IFZa ezin da zergadunarena izan'),
    ('AVI', 1, 'No ha escrito alegaciones ni documentación. ¿Desea continuar?',
     'Ez duzu ez alegaziorik ez dokumentaziorik idatzi. Jarraitu nahi duzu?');
