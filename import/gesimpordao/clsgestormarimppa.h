// The import marks of a user data base: identifiers (as a rule a taxpayer's
// NIF) kept in table MARCAS_IMPORTACION, trimmed and upper-cased, and the
// marks file that a filing run hands to the print module. The class keeps no
// state: every member works on the open data base it is given. Identifiers
// are bound to the statements, never written into them.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/store/database.h"

namespace gesimpordao {

class QV_EXPORT clsGestorMarImpPA
{
public:
    // The table and its one column, and the longest identifier it holds.
    static constexpr qsizetype kLongitudIdentificador = 50;

    // Leaves exactly one row of the identifier: the old rows go and the new
    // one comes in one transaction, so a failed insert keeps the old mark.
    // An identifier longer than the column, or holding a control character
    // (a line break would make it two marks in the marks file), is refused
    // before anything changes. An empty identifier does nothing and succeeds.
    bool booMarcar(const QString &p_strIdentificador, const qv::store::DatabaseRef &p_Dtb);
    // Removes the rows equal to the identifier, or beginning with it: its
    // leading characters are compared as they stand (no wildcard), without
    // regard to case as the table compares.
    bool booDesMarcar(const QString &p_strIdentificador, const qv::store::DatabaseRef &p_Dtb,
                      bool p_booTodosLosQueComiencenPor);
    bool booMarcado(const QString &p_strIdentificador, const qv::store::DatabaseRef &p_Dtb);
    // Makes sure the table has its column: creates a missing table, offers to
    // drop one without the column. A table that another copy of the program
    // made while this one failed to make it is taken as it stands.
    bool booComprobarBD(const qv::store::DatabaseRef &p_Dtb);
    // Writes the marks in the table's order, one a line (Windows-1252, CR LF),
    // replacing the file whole, then names it in the parameters file. Every
    // write and the close are checked; nothing is named after a failure.
    // Rows holding a control character are left out, told in one box.
    bool booGenerarFicheroMarcas(const qv::store::DatabaseRef &p_Dtb, const QString &p_strFicheroMarcas,
                                 const QString &p_strFicheroParametros);

    // The definition of the table as the shipped user data base has it.
    static QString strDefinicionTabla();
};

} // namespace gesimpordao
