// Field lookup of a catalogue object: a missing field is told in a box.
#include "data/geserr/clsdefobjeto.h"

#include "data/geserr/busqueda.h"
#include "platform/core/keyforms.h"

namespace geserr {

std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(const QString &p_strNombreCampo) const
{
    const QString strNombreCampo = qv::trimmedUpper(p_strNombreCampo);
    return objBuscarOAvisar(colCampos, strNombreCampo, QStringLiteral("Propiedad Obtener Campo"), [&] {
        return QStringLiteral("No existe el campo ") + strNombreCampo + QStringLiteral(" en el objeto ") +
               strNombre.toUpper();
    });
}

} // namespace geserr
