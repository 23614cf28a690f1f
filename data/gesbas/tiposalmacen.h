// The shared types of the store interface: the data base handle, code lists,
// query option items, table design items and stored-query parameters. Every
// list is a keyed collection owned by the caller and filled in place.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "platform/store/database.h"

namespace gesbas {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

// An open data base; empty (nullptr) before the first connect and after a close.
using BaseDatos = qv::store::DatabaseRef;

// One code list item: "CODIGO", "DES_CAS" and "DES_EUS", in that order.
using ItemCodigo = qv::KeyedCollection<QString>;
// Items keyed "K_" plus the code (or plus the order value), in table order.
using ListaCodigos = qv::KeyedCollection<ItemCodigo>;
// The client's lists, keyed by list name upper-cased and trimmed.
using ListaListas = qv::KeyedCollection<ListaCodigos>;

// A condition "field equals value": "CAMPO", "TIPO" ("NUMERICO" for an
// unquoted number) and "VALOR".
using OpcionConsulta = qv::Collection;
using ListaOpciones = qv::KeyedCollection<OpcionConsulta>;

// A table or stored query and the fields it must have; names may be written
// between square brackets.
struct DisenoTabla
{
    QString TABLA;
    ListaNombres CAMPOS;
};
using ListaDiseno = qv::KeyedCollection<DisenoTabla>;

// Stored-query parameters: items with "PARAMETRO" (name) and "VALOR" (any value).
using ParametrosQuery = qv::KeyedCollection<qv::Collection>;

} // namespace gesbas
