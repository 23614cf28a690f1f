// Typed reading of a keyed collection that the caller keeps: the collection
// is read live (later changes show through) and never changed.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/currency.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace orvix40 {

class QV_EXPORT clsColPropiedades
{
public:
    void setColPropiedades(std::shared_ptr<const qv::Collection> p_colPropiedades)
    {
        m_colPropiedades = std::move(p_colPropiedades);
    }
    // A key or position that does not exist, or no collection, fails the
    // call (5, 9 or 91); so does a value that does not convert.
    qv::Variant Propiedad(const qv::Variant &p_varClave) const;
    // The value converted when booTieneValor, else empty or 0.
    QString strPropiedad(const qv::Variant &p_varClave) const;
    qint32 lngPropiedad(const qv::Variant &p_varClave) const;
    qint16 intPropiedad(const qv::Variant &p_varClave) const;
    qv::Currency curPropiedad(const qv::Variant &p_varClave) const;
    double dblPropiedad(const qv::Variant &p_varClave) const;
    // Whether the key or position exists; its item is copied into
    // p_varValor when given.
    bool booExiste(const qv::Variant &p_varClave, qv::Variant *p_varValor = nullptr) const;
    // Whether it exists and is neither empty nor null.
    bool booTieneValor(const qv::Variant &p_varClave, qv::Variant *p_varValor = nullptr) const;

private:
    const qv::Variant *buscar(const qv::Variant &p_varClave) const;

    std::shared_ptr<const qv::Collection> m_colPropiedades;
};

} // namespace orvix40
