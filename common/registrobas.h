// The common form of a data base record in memory: a row (RegistroBAS) is a
// keyed collection of texts, one per field in field order, a Null field
// giving the empty text; a row list holds rows in record order. Which keys a
// row carries and whether its texts are trimmed depends on its reader. The
// names live in a namespace of their own; each library brings in those it
// uses.
#pragma once

#include <QString>

#include "platform/core/keyedcollection.h"

namespace registrobas {

using RegistroBAS = qv::KeyedCollection<QString>;
using ListaRegistros = qv::KeyedCollection<RegistroBAS>;
// A list of plain names (fields, tables, order fields), reached by position.
using ListaNombres = qv::KeyedCollection<QString>;

} // namespace registrobas
