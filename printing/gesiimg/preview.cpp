#include "printing/gesiimg/preview.h"

namespace gesiimg {

// Until the preview window exists nothing is shown and no print is asked for.
bool MostrarPreview(ClsProcesadorImpresion &, const QString &, const QString &, bool, const QString &, qint32)
{
    return false;
}

} // namespace gesiimg
