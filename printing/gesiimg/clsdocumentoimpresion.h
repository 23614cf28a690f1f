// The definition of one printable document, from a row of the documents
// table: its code, its description and the mark names its pages may set
// (the registered marks), each keyed by itself in the order of MARCAS.
#pragma once

#include <QString>

#include <optional>

#include "common/registrobas.h"
#include "platform/core/export.h"

namespace gesiimg {

using registrobas::ListaNombres;
using registrobas::RegistroBAS;

class QV_EXPORT clsDocumentoImpresion
{
public:
    QString strCodigo;
    QString strDescripcion;
    // None before the document is filled.
    const std::optional<ListaNombres> &colMarcasRegistradas() const { return m_colMarcasRegistradas; }

    // Takes ID_DOCUMENTO, DESCRIPCION and MARCAS of the row; false when a
    // step failed (its box shown), the next steps still run.
    bool booAsignarPopiedades(const RegistroBAS &p_Datos);
    // The name trimmed and upper-cased is registered. Never shows anything.
    bool booMarcaRegistrada(const QString &p_strMarca) const;

private:
    std::optional<ListaNombres> m_colMarcasRegistradas;
};

} // namespace gesiimg
