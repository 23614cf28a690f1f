// The search for last year's data base.
#include "main/clsobtenerbdanterior.h"

#include "common/qlm_fic.h"
#include "main/arranque.h"
#include "main/f_buscar_bd.h"
#include "main/qlm_bas.h"
#include "main/qlm_fini.h"
#include "platform/core/trap.h"

namespace tolve {

// Tries the program codes first and then the user. The automatic pass ends at the first code that
// yields a folder; the manual one repeats until a file passes the same year check or the window is
// left without accepting. A failure that reaches the outer trap leaves strEncontrada empty, so the
// caller gets false and an empty path.
bool clsObtenerBdAnterior::booObtenerBdEjAnterior(QString &p_strBD)
{
    p_strBD.clear();
    QString strEncontrada;
    qv::trap(QStringLiteral("Fichero Mdb Anterior"), [&] {
        while (!colCodigos.isEmpty()) {
            const QString strCodigo = colCodigos.takeFirst();
            QString strCarpeta;
            // Has its own trap so that a code whose lookup fails leaves the folder empty and the
            // next code is tried.
            qv::trap(QStringLiteral("Ruta Aplicacion"),
                     [&] { strCarpeta = QLM_FINI::strCarpetaRedPrograma(strCodigo, StrFicheroINI); });
            if (strCarpeta.isEmpty())
                continue;
            const QString strCandidata = ::QLM_FIC::strComponerRuta(strCarpeta, strBaseDatosEscritura);
            if (::QLM_FIC::booExisteFichero(strCandidata) && booEsBdEjercicioAnterior(strCandidata))
                strEncontrada = strCandidata;
            // With codes A and B, a folder for A ends the search even if its file is missing or
            // refused, and B stays in colCodigos.
            break;
        }
        if (!strEncontrada.isEmpty() || booOmitirPregunta || !QLM_BAS::booPreguntarRecuperarAnterior())
            return;
        QString strPropuesta = ::QLM_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
        for (;;) {
            F_BUSCAR_BD ventana;
            ventana.strAplicacion = strTituloAplicacion;
            ventana.strBDE = strPropuesta;
            ventana.exec();
            if (!ventana.booAceptado)
                return;
            // A refused path becomes the next proposal, so the user corrects it instead of
            // starting again.
            strPropuesta = ventana.strBDE;
            if (booEsBdEjercicioAnterior(strPropuesta)) {
                strEncontrada = strPropuesta;
                return;
            }
            QLM_BAS::AvisoBdNoCorresponde();
        }
    });
    p_strBD = strEncontrada;
    return !strEncontrada.isEmpty();
}

} // namespace tolve
