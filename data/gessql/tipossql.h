// The shared types of the SQL connection manager: the statement list its
// generators append to, and the condition and order items of list queries.
#pragma once

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"

namespace gessql {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// Statement texts without keys, in the order generated; the caller owns the
// list, generators only append to it.
using SentenciasSQL = ListaNombres;

// A condition of a list query: "CAMPO" (a column of the table, any case) and
// "OPERADOR", both written as they stand; the value compared is the one bound
// to the column. Callers may keep further keys of their own.
using ItemCondicion = qv::Collection;
using ListaCondiciones = qv::KeyedCollection<ItemCondicion>;

// The order of a list query: either order items (objects with "CAMPO" and
// "TIPO_ORDEN") or plain column names, each sorted "ASC"; the first entry
// decides which.
using ListaOrden = qv::Collection;

// The statement kinds, numbered as the generators number them.
enum class TipoSentencia : int {
    Insert = 1,
    Update = 2,
    Delete = 3,
    Select = 4,
};

} // namespace gessql
