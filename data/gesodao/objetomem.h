// The shapes in which business objects and their values travel: a business
// object (one typed value per property, keyed by property name), an object
// set (business objects keyed by object name, each held by reference, so a
// caller and the set see one object), and the print, file and box-table maps
// built from an object's values.
#pragma once

#include <memory>

#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"

namespace gesodao {

// Values of the property's memory type: "LNG" qint32, "CUR" Currency, "BOO"
// bool, "STR" QString; new objects hold them in the definition's order.
using ObjetoMEM = qv::Collection;
using ObjetoMEMRef = qv::CollectionRef;
using colObjetosMEM = qv::KeyedCollection<ObjetoMEMRef>;

// Texts keyed "K_" plus the property's counter: screen forms (MAC_IMP) or
// file forms (MAC_FIC). A caller may add other values of its own, such as
// the box table under "TABLA_PARTIDAS".
using MAC_IMP = qv::Collection;
using MAC_FIC = qv::Collection;
// Box items keyed "K_" plus the box number, each a collection with
// "PARTIDA" (the number as text) and "VALOR" (the box-table form).
using TablaPartidas = qv::Collection;

} // namespace gesodao
