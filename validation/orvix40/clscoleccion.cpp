/*
 * Wraps a collection so that a key or position that is not found gives an empty or zero result
 * instead of an error. Remove and Item both turn their argument into a position through posicion,
 * where 0 means not found; strClave and lngIndice ask the collection directly.
 */
#include "validation/orvix40/clscoleccion.h"

#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "validation/orvix40/general.h"
#include "validation/orvix40/numerovariant.h"

namespace orvix40 {

void clsColeccion::Add(const qv::Variant &p_varItem, const QString &p_strClave)
{
    qv::trapSilently([&] {
        if (General::booStrVacio(p_strClave))
            m_colItems.add(p_varItem);
        else
            m_colItems.tryAdd(p_varItem, p_strClave);
    });
}

qsizetype clsColeccion::posicion(const qv::Variant &p_varClave) const
{
    // Stays 0 when a conversion fails inside the trap, such as a number too large for CLng.
    qsizetype lngPosicion = 0;
    qv::trapSilently([&] {
        // A number out of range is not tried again as a key: with three items, 4 gives 0 even if
        // some item has the key "4".
        if (detalle::esPosicion(p_varClave)) {
            const qint32 lngIndice = qv::vb::CLng(p_varClave);
            if (lngIndice >= 1 && lngIndice <= m_colItems.count())
                lngPosicion = lngIndice;
        } else if (p_varClave.isString()) {
            lngPosicion = m_colItems.indexOf(p_varClave.asString());
        }
    });
    return lngPosicion;
}

void clsColeccion::Remove(const qv::Variant &p_varClave)
{
    if (const qsizetype lngPosicion = posicion(p_varClave))
        m_colItems.remove(lngPosicion);
}

qv::Variant clsColeccion::Item(const qv::Variant &p_varClave) const
{
    const qsizetype lngPosicion = posicion(p_varClave);
    return lngPosicion ? m_colItems.item(lngPosicion) : qv::Variant();
}

QString clsColeccion::strClave(qint32 p_lngIndice) const
{
    if (p_lngIndice < 1 || p_lngIndice > m_colItems.count())
        return QString();
    return m_colItems.key(p_lngIndice);
}

qint32 clsColeccion::lngIndice(const QString &p_strClave) const
{
    return qint32(m_colItems.indexOf(p_strClave));
}

} // namespace orvix40
