// The holder of the two watermark pictures that printed pages carry when they
// are not valid for filing: one for ordinary builds, one for development
// builds. Never shown; each processor keeps one.
#pragma once

#include "platform/core/export.h"
#include "platform/printer/picture.h"

namespace gesiimg {

class QV_EXPORT F_IMAGENES
{
public:
    F_IMAGENES();
    ~F_IMAGENES();
    F_IMAGENES(const F_IMAGENES &) = delete;
    F_IMAGENES &operator=(const F_IMAGENES &) = delete;

    // No picture on failure.
    qv::printer::Picture picEjemplarNoValido() const;
    qv::printer::Picture picEjemplarNoValidoDesarrollo() const;
    void Cerrar();
};

} // namespace gesiimg
