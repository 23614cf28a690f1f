#include "printing/gesiimg/f_imagenes.h"

namespace gesiimg {

// The pictures come with the window that holds them; until then there are none.
F_IMAGENES::F_IMAGENES() = default;
F_IMAGENES::~F_IMAGENES() = default;

qv::printer::Picture F_IMAGENES::picEjemplarNoValido() const
{
    return {};
}

qv::printer::Picture F_IMAGENES::picEjemplarNoValidoDesarrollo() const
{
    return {};
}

void F_IMAGENES::Cerrar() {}

} // namespace gesiimg
