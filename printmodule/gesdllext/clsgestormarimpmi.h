// The import marks of a print-module run: the identifiers of the marks file
// named in the parameters file (section "KWE", key
// "FicheroMarcasImportacion"), one a line, trimmed and upper-cased, each
// kept once. The file is read only when it is a regular file of at most
// kLimiteFichero bytes.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "platform/core/export.h"

namespace gesdllext {

using registrobas::ListaNombres;

class QV_EXPORT clsGestorMarImpMI
{
public:
    // Empties the list and loads it; a parameters file without the key, or
    // with an empty value, means no marks (True).
    bool booCargarFicheroMarcas(const QString &p_strFicheroParametros);
    bool booMarcado(const QString &p_strID) const;
    void AgregarIdentificador(const QString &p_strID);

    // A million marks of 50 characters and their line ends, and room to spare.
    static constexpr qint64 kLimiteFichero = qint64(64) << 20;

private:
    ListaNombres m_colMarcas;
};

} // namespace gesdllext
