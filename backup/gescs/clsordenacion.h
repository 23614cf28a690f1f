// Sorts a list of rows in place by the values of one column, ascending or
// descending, as numbers (an amount column: a type beginning "IM") or as
// texts by their character codes, with the heap sort method. The rows stay
// the same row objects in a new order, without keys. Each value's sort key
// is read once, so a sort costs a heap sort of keys; a value a row lacks
// reads as the empty text. The method is not stable; rows with equal
// values end in the order its steps give, which is fixed for an input.
#pragma once

#include <QString>

#include <vector>

#include "common/registrobas.h"

namespace gescs {

class clsOrdenacion
{
public:
    // Gives the rows' former positions (from 1) in their new order, empty
    // when the sort failed and the rows stayed as they were.
    std::vector<qsizetype> Ordenar(registrobas::ListaRegistros &p_Col, const QString &p_strTipo, qint16 p_intColumna,
                                   bool p_booDescendente);
};

} // namespace gescs
