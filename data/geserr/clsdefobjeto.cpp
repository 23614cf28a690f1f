// Field lookup of a catalogue object: a missing field is told in a box.
#include "data/geserr/clsdefobjeto.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace geserr {

std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(const QString &p_strNombreCampo) const
{
    std::shared_ptr<clsDefCampo> objResultado;
    const QString strTitulo = QStringLiteral("Propiedad Obtener Campo");
    qv::trap(strTitulo, [&] {
        const QString strNombreCampo = qv::trimmedUpper(p_strNombreCampo);
        if (const auto *objEncontrado = colCampos.find(strNombreCampo))
            objResultado = *objEncontrado;
        else
            qv::MsgBox(QStringLiteral("No existe el campo ") + strNombreCampo + QStringLiteral(" en el objeto ") +
                           strNombre.toUpper(),
                       qv::vbInformation, strTitulo);
    });
    return objResultado;
}

} // namespace geserr
