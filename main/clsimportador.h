// The copy of last year's taxpayers into the new user data base, on the
// first run of the first workstation: last year's data base is found
// (clsObtenerBdAnterior) and the rows of its tables PERSONAS and DECLARANTES
// are appended to the same tables of the new one, field by field name.
//  - The copy runs on a writable connection of the new data base, through
//    the store's locks, with last year's file attached to read only and
//    with the engine's guard for a foreign schema: it is a file from
//    elsewhere.
//  - Both tables are copied in one transaction, or neither: a taxpayer's
//    person is never copied without its taxpayer. A failure (a key already
//    there, a file that is no data base, a view or a missing table, a field
//    this year's table lacks) shows its box after the rollback, saying that
//    nothing was copied.
#pragma once

#include <QString>

namespace tolve {

class clsDeclarante;

class ClsImportador
{
public:
    QString strNombreBaseDatosAnterior;
    // Handed over by the start-up; the copy does not use it.
    clsDeclarante *objDeclarante = nullptr;
    // The language of the box that tells a failed copy.
    QString strIdioma;
    // The new user data base (its full path).
    QString strBaseDestino;

    // True when nothing failed, also when no data base was found.
    bool booRecuperarDeclarantes();
};

} // namespace tolve
