// Rows of the mapping table arrive sorted by their first value; a connection
// and a table each take the run of rows that share it.
#pragma once

#include "data/gessql/tipossql.h"
#include "platform/core/keyforms.h"

namespace gessql {

// Moves the first row and every row after it whose first value (trimmed, in
// upper case) is the same into a new list, each without that value, and
// names the group by it.
inline ListaRegistros colTomarGrupo(ListaRegistros &p_Filas, QString &p_strNombre)
{
    p_strNombre = qv::trimmedUpper(p_Filas.item(1).item(1));
    ListaRegistros colGrupo;
    while (!p_Filas.isEmpty() && qv::trimmedUpper(p_Filas.item(1).item(1)) == p_strNombre) {
        RegistroBAS fila = std::move(p_Filas.item(1));
        p_Filas.remove(1);
        fila.remove(1);
        colGrupo.add(std::move(fila));
    }
    return colGrupo;
}

} // namespace gessql
