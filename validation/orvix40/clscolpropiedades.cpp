/*
 * Reads values by key or position from a collection shared with the caller and converts them to
 * the type asked for. Every read ends in buscar, which throws when there is no collection and
 * returns null when nothing is found. Propiedad turns that null into an error, while booExiste
 * turns both cases into false. The typed readers build on booTieneValor, so only their conversion
 * can fail the call.
 */
#include "validation/orvix40/clscolpropiedades.h"

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/orvix40/numerovariant.h"

namespace orvix40 {

// The pointer leads into the caller's collection and may not outlast a change to it, so callers
// copy the value at once.
const qv::Variant *clsColPropiedades::buscar(const qv::Variant &p_varClave) const
{
    if (!m_colPropiedades)
        throw qv::VbError::objectNotSet();
    if (detalle::esPosicion(p_varClave)) {
        const qint32 lngIndice = qv::vb::CLng(p_varClave);
        if (lngIndice < 1 || lngIndice > m_colPropiedades->count())
            return nullptr;
        return &m_colPropiedades->item(lngIndice);
    }
    return m_colPropiedades->find(qv::vb::CStr(p_varClave));
}

qv::Variant clsColPropiedades::Propiedad(const qv::Variant &p_varClave) const
{
    const qv::Variant *varValor = buscar(p_varClave);
    // A missing position gives error 9, a missing key error 5.
    if (!varValor)
        throw detalle::esPosicion(p_varClave) ? qv::VbError::subscriptOutOfRange() : qv::VbError::invalidCall();
    return *varValor;
}

bool clsColPropiedades::booExiste(const qv::Variant &p_varClave, qv::Variant *p_varValor) const
{
    const qv::Variant *varValor = nullptr;
    // The trap covers a missing collection and a key that does not convert; a plain miss leaves
    // varValor null.
    if (!qv::trapSilently([&] { varValor = buscar(p_varClave); }) || !varValor)
        return false;
    if (p_varValor)
        *p_varValor = *varValor;
    return true;
}

bool clsColPropiedades::booTieneValor(const qv::Variant &p_varClave, qv::Variant *p_varValor) const
{
    qv::Variant varValor;
    if (!booExiste(p_varClave, &varValor) || varValor.isEmpty() || varValor.isNull())
        return false;
    if (p_varValor)
        *p_varValor = varValor;
    return true;
}

QString clsColPropiedades::strPropiedad(const qv::Variant &p_varClave) const
{
    qv::Variant varValor;
    return booTieneValor(p_varClave, &varValor) ? qv::vb::CStr(varValor) : QString();
}

qint32 clsColPropiedades::lngPropiedad(const qv::Variant &p_varClave) const
{
    qv::Variant varValor;
    // The conversion runs outside any trap: a missing value gives 0, but a text such as "abc"
    // fails the call.
    return booTieneValor(p_varClave, &varValor) ? qv::vb::CLng(varValor) : 0;
}

qint16 clsColPropiedades::intPropiedad(const qv::Variant &p_varClave) const
{
    qv::Variant varValor;
    // A value such as 40000 suits lngPropiedad but is beyond the 16 bits here.
    return booTieneValor(p_varClave, &varValor) ? qv::vb::CInt(varValor) : qint16(0);
}

qv::Currency clsColPropiedades::curPropiedad(const qv::Variant &p_varClave) const
{
    qv::Variant varValor;
    return booTieneValor(p_varClave, &varValor) ? qv::vb::CCur(varValor) : qv::Currency();
}

double clsColPropiedades::dblPropiedad(const qv::Variant &p_varClave) const
{
    qv::Variant varValor;
    return booTieneValor(p_varClave, &varValor) ? qv::vb::CDbl(varValor) : 0.0;
}

} // namespace orvix40
