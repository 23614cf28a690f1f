/*
 * Fills a document definition from one table row, each value in its own trap so that a failing
 * column does not stop the others, and answers whether a mark is registered.
 */
#include "printing/gesiimg/clsdocumentoimpresion.h"

#include "common/qlm_str.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesiimg {

namespace {
const QString kTitulo = QStringLiteral("booAsignarPopiedades");
}

bool clsDocumentoImpresion::booAsignarPopiedades(const RegistroBAS &p_Datos)
{
    bool ok = true;
    ok &= qv::trap(kTitulo, [&] { strCodigo = qv::trimmedUpper(p_Datos.item(QStringLiteral("ID_DOCUMENTO"))); });
    ok &= qv::trap(kTitulo, [&] { strDescripcion = qv::vb::Trim(p_Datos.item(QStringLiteral("DESCRIPCION"))); });
    // Emptied before the split, so a failing MARCAS leaves no marks registered instead of those of
    // an earlier row.
    m_colMarcasRegistradas = ListaNombres();
    ok &= qv::trap(kTitulo, [&] {
        QLM_STR::DescomponerCadena(qv::trimmedUpper(p_Datos.item(QStringLiteral("MARCAS"))), QStringLiteral(","),
                                   *m_colMarcasRegistradas, 0, true, true);
    });
    return ok;
}

bool clsDocumentoImpresion::booMarcaRegistrada(const QString &p_strMarca) const
{
    return m_colMarcasRegistradas && m_colMarcasRegistradas->contains(qv::trimmedUpper(p_strMarca));
}

} // namespace gesiimg
