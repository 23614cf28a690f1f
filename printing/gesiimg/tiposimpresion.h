// The collections the print definitions live in. A VB collection of objects
// is a reference: pages, fields and lists are shared objects, so the
// processor, its mode processors and their clients hold the same ones.
#pragma once

#include <memory>

#include "common/registrobas.h"
#include "platform/core/keyedcollection.h"
#include "platform/core/variant.h"
#include "platform/core/vb.h"

namespace gesiimg {

using registrobas::ListaNombres;
using registrobas::ListaRegistros;
using registrobas::RegistroBAS;

class clsCampoImpresion;
class clsListaImpresion;
class clsPaginaImpresion;
class clsDocumentoImpresion;

// Fields without keys, in the order of their query.
using ListaCampos = qv::KeyedCollection<std::shared_ptr<clsCampoImpresion>>;
// Lists keyed "K_" + list id.
using ListaListas = qv::KeyedCollection<std::shared_ptr<clsListaImpresion>>;
// Pages keyed by page code.
using ListaPaginas = qv::KeyedCollection<std::shared_ptr<clsPaginaImpresion>>;
using ListaDocumentos = qv::KeyedCollection<std::shared_ptr<clsDocumentoImpresion>>;

// A number column read as text: the number at its start (0 without one),
// rounded to a whole number, halves to even; out of range fails (6).
inline qint32 lngNumeroColumna(const QString &p_strTexto)
{
    return qv::vb::roundToLong(qv::vb::Val(p_strTexto));
}

// The item of a collection of print data under the key, when it is an
// object (a list's data, "DATOS", "TOTALES"); null otherwise.
inline const qv::Collection *objetoEn(const qv::Collection &p_col, const QString &p_strClave)
{
    const qv::Variant *v = p_col.find(p_strClave);
    return v && v->isObject() && v->asObject() ? v->asObject().get() : nullptr;
}

} // namespace gesiimg
