// The copy of last year's taxpayers.
#include "main/clsimportador.h"

#include <functional>

#include "common/qlm_fic.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "main/aplicacion.h"
#include "main/clsobtenerbdanterior.h"
#include "main/testhooks.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/attachment.h"
#include "platform/store/transaction.h"

namespace tolve {
namespace {

const QString kTitulo = QStringLiteral("Recuperar todos los declarantes");
// The order of the copy: persons go in before the taxpayers whose NIF refers to them.
const QString kTablas[] = {QStringLiteral("PERSONAS"), QStringLiteral("DECLARANTES")};

// Runs inside the open transaction just before each table's rows are appended; empty unless the
// test hook sets it, hence the check before the call.
std::function<void(const QString &)> g_antesDeTabla;

// Last year's program installs beside this one: in the folder of its year
// within the parent of this program's folder.
QString strInstalacionAnterior()
{
    return ::QLM_FIC::strComponerRuta(::QLM_FIC::strCarpetaPadre(strCarpetaAplicacion()), QStringLiteral("2006"));
}

// Basque for the language E, whatever its case or surrounding blanks; Spanish for everything else,
// an empty language included.
QString strNadaCopiado(const QString &p_strIdioma)
{
    return p_strIdioma.trimmed().toUpper() == u"E"
               ? QStringLiteral("Aurreko ekitaldiko aitortzaileetatik ez da bat ere kopiatu.")
               : QStringLiteral("No se ha copiado ningún declarante del ejercicio anterior.");
}

} // namespace

void testhooks::setAntesDeTablaImportada(std::function<void(const QString &)> hook)
{
    g_antesDeTabla = std::move(hook);
}

bool ClsImportador::booRecuperarDeclarantes()
{
    QString strBD;
    {
        clsObtenerBdAnterior objBuscar;
        objBuscar.strBaseDatosEscritura = strNombreBaseDatosAnterior;
        objBuscar.strRutaInstalacionDefecto = strInstalacionAnterior();
        objBuscar.StrFicheroINI = QStringLiteral("TOLVE_2005.INI");
        objBuscar.strTituloAplicacion = QStringLiteral("Modelo 847");
        objBuscar.colCodigos << QStringLiteral("QV05");
        // The result is not looked at: strBD, still empty when nothing was found, decides what
        // follows.
        objBuscar.booObtenerBdEjAnterior(strBD);
    }
    if (strBD.isEmpty())
        return true;

    gesbas::clsInterfazAlmacDAO36 objDestino;
    if (!objDestino.booConectar(strBaseDestino, false, false))
        return false;
    const auto fallo = qv::attempt([&] {
        // Attached before the transaction and let go after it.
        qv::store::Attachment anterior(*objDestino.Dtb, strBD,
                                       qv::store::OpenFlag::ReadOnly | qv::store::OpenFlag::Untrusted);
        // Declared after the attachment and so destroyed before it: when a table fails, the
        // exception leaves the block, the uncommitted rows are undone, and only then is the file
        // detached.
        qv::store::Transaction copia(*objDestino.Dtb);
        for (const QString &strTabla : kTablas) {
            if (g_antesDeTabla)
                g_antesDeTabla(strTabla);
            anterior.appendRows(strTabla);
        }
        copia.commit();
    });
    // Closed on both outcomes, and before the box, so the new data base is not held open while the
    // user reads the message.
    objDestino.CerrarBD();
    if (fallo) {
        qv::MsgBox(fallo->description() + QStringLiteral("\n\n") + strNadaCopiado(strIdioma), qv::vbInformation,
                   kTitulo);
        return false;
    }
    return true;
}

} // namespace tolve
