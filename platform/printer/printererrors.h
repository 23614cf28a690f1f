// The run-time failures of the printer, with the language's numbers and
// texts, so that callers trap them (platform/core/trap.h) as they trap any
// other failure of the printer object. A value the printer does not take (an
// orientation other than 1 or 2, a font size out of range, a scale other than
// twips) is the language's 380 of the core table (vberror.h); a call the
// printer cannot carry out as asked (a negative size, an unknown raster
// operation) is its 5.
#pragma once

#include <QString>

#include "platform/core/vberror.h"

namespace qv::printer::errors {

// No printer is installed (or none is designated): every member of the
// printer fails with this one.
inline VbError noPrinter()
{
    return {484, QStringLiteral("Problema al obtener información de la impresora del sistema. Asegúrese de "
                                "que la impresora está configurada correctamente")};
}

// The printing system refused the job (it cannot start, write or send it).
inline VbError printerError(const QString &detail = {})
{
    const QString text = QStringLiteral("Error de impresora");
    return {482, detail.isEmpty() ? text : text + QStringLiteral(": ") + detail};
}

// What was read is no picture the printer can draw (or is too large to be
// one), as the language's LoadPicture reports it.
inline VbError invalidPicture(const QString &detail = {})
{
    const QString text = QStringLiteral("Imagen no válida");
    return {481, detail.isEmpty() ? text : text + QStringLiteral(": ") + detail};
}

} // namespace qv::printer::errors
