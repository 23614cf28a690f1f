// Print records: typed sets of named text properties (DOC a document, PAG a
// page, CAM a value placed on a page), a page record joining a PAG record
// with its CAM records, and the one text line of a record. A line is the
// type, ":" and for every property ` NAME='value'`; a value never holds a
// quote, a double quote, CR or LF (each written as a blank), so every value
// reads back whole; characters outside Windows-1252 are written as "?".
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "common/registrobas.h"
#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace gesiimg {

using registrobas::ListaNombres;

// "PROPIEDAD", "DESCRIPCION_PROPIEDAD" and "VALOR", in this order.
using PropiedadImpresion = qv::KeyedCollection<QString>;
// Property items keyed by their names trimmed and upper-cased, in the order
// added. The record does not know its own type.
using RegistroImpresion = qv::KeyedCollection<PropiedadImpresion>;
// Records without keys (the CAM records of a page, a page index).
using ListaRegistrosImpresion = qv::KeyedCollection<RegistroImpresion>;

// A page record: its CAM records in the order placed and its PAG record.
// Either may be missing (a reader takes the PAG record out until it meets
// the page's PAG line); the operations below report a missing one.
struct PaginaImpresion
{
    std::optional<ListaRegistrosImpresion> CAMPOS = ListaRegistrosImpresion();
    std::optional<RegistroImpresion> PROPIEDADES;
};

// Adds {name, description, value} keyed by the name trimmed and upper-cased.
// A name the record holds is a failure (box "AgregarPropiedad"): the earlier
// property stays. The flag changes nothing stored.
QV_EXPORT void AgregarPropiedad(RegistroImpresion &p_Registro, const QString &p_strPropiedad,
                                const QString &p_strDescripcion, bool p_booObligatoria, const QString &p_strValor);

// New records with their properties in order, values empty.
QV_EXPORT RegistroImpresion colCrearRegistroDOC();
QV_EXPORT RegistroImpresion colCrearRegistroPAG();
QV_EXPORT RegistroImpresion colCrearRegistroCAM();
// "CAMPOS" empty and a new PAG record.
QV_EXPORT PaginaImpresion colCrearPagina();

// The property's value; "" after the message "No se encontró la propiedad
// '...'." when the record lacks it.
QV_EXPORT QString strPropiedadObjeto(const RegistroImpresion &p_Registro, const QString &p_strPropiedad);
// Replaces the value in place; a missing property gets the same message.
QV_EXPORT void strPropiedadObjeto(RegistroImpresion &p_Registro, const QString &p_strPropiedad,
                                  const QString &p_strValor);
// The same on the page's PAG record ("No se encontró la lista de
// propiedades de la página." without one).
QV_EXPORT QString strPropiedadPagina(const PaginaImpresion &p_Pagina, const QString &p_strPropiedad);
QV_EXPORT void strPropiedadPagina(PaginaImpresion &p_Pagina, const QString &p_strPropiedad, const QString &p_strValor);

// Adds a CAM record to "CAMPOS" (box "AgregarCampo" without it).
QV_EXPORT void AgregarCampo(PaginaImpresion &p_Pagina, qint32 p_lngX, qint32 p_lngY, const QString &p_strValor,
                            const QString &p_strTipo);

// A page code that names no page: it contains "NULL:" once trimmed and
// upper-cased.
QV_EXPORT bool booPaginaNula(const QString &p_strCodigo);

// The record's line, without its line end.
QV_EXPORT QString strLineaRegistro(const QString &p_strTipo, const RegistroImpresion &p_Registro);
// The value as a line holds it: quotes, double quotes, CR and LF as blanks.
QV_EXPORT QString strValorEnLinea(const QString &p_strValor);

// True when the line holds a colon after at least one character: the type
// before it trimmed and upper-cased, the rest after it. Both "" otherwise.
QV_EXPORT bool booDescomponerRegistroImpresion(const QString &p_strLinea, QString &p_strTipo, QString &p_strResto);
// The properties of the rest of a line, in line order, each described by
// its name; a value still open at the end is dropped.
QV_EXPORT std::shared_ptr<RegistroImpresion> colObtenerValoresRegistro(const QString &p_strResto);

} // namespace gesiimg
