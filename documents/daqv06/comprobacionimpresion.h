// What a document's print definitions cannot print without losing a row: a
// long text goes into the "DETALLE" field of a list of a normal page (ANEXO
// "N"), and what does not fit continues on that list's annex page (ANEXO
// "S"), which the print command finds by the annex code and fills through
// its first list. The start-up
// reports each fault and goes on; the print command refuses such a document.
#pragma once

#include <QStringList>

namespace gesiimg {
class ClsProcesadorImpresion;
}

namespace daqv06 {

// One sentence per fault, in page and list order; empty when all can print.
QStringList colFallosImpresion(const gesiimg::ClsProcesadorImpresion &p_objProcesador);

} // namespace daqv06
