// The gravity check of a catalogue error.
#include "data/geserr/clsdeferror.h"

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace geserr {

// The answer starts as false and changes only inside the trap, so a value that cannot be turned
// into text counts as invalid. " grave " becomes "GRAVE" and passes; an empty text fails.
bool clsDefError::booValidarTipoError(const qv::Variant &p_strTipo) const
{
    bool booValido = false;
    qv::trap(QStringLiteral("Validar Tipo Error"), [&] {
        const QString strTipoNormal = qv::trimmedUpper(qv::vb::CStr(p_strTipo));
        booValido = strTipoNormal == QLatin1String("GRAVE") || strTipoNormal == QLatin1String("AVISO") ||
                    strTipoNormal == QLatin1String("MENSAJE");
    });
    return booValido;
}

} // namespace geserr
