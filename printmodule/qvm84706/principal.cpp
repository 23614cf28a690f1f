/*
 * Runs the print module from start to exit code. Main prepares the private folder, builds the
 * run's objects, opens the reference data base at the path strRutaBaseDatos works out, and passes
 * the arguments to clsMain. The objects are then released in a set order before the outcome is
 * stored.
 */
#include "printmodule/qvm84706/principal.h"

#include <optional>

#include "common/qlm_fic.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "printmodule/gesdllext/clsgestormarimpmi.h"
#include "printmodule/qvm84706/carpetaejecucion.h"
#include "printmodule/qvm84706/clsmain.h"
#include "services/gesmidao/unattendedboxes.h"
#include "services/gesprog/clsgestorprogreso.h"
#include "validation/orvix40/general.h"

namespace qvm84706 {

QString strRutaBaseDatos(const QString &p_strCarpetaPrograma)
{
    QString strRuta =
        QLM_FIC::strComponerRuta(QLM_FIC::strCarpetaPadre(p_strCarpetaPrograma), QStringLiteral("VEDIZE06.mdb"));
    // Upper case and forward slashes make the test below blind to case and slash kind: "c:\desa\x"
    // matches. It is a plain prefix test, so "C:\DESARROLLO" matches as well.
    QString strCarpeta = qv::trimmedUpper(p_strCarpetaPrograma);
    strCarpeta.replace(u'\\', u'/');
    const QString strIni = QLM_FIC::strComponerRuta(p_strCarpetaPrograma, QStringLiteral("QVM84706.ini"));
    if (strCarpeta.startsWith(QStringLiteral("C:/DESA")) && QLM_FIC::booExisteFichero(strIni))
        strRuta = orvix40::General::INI_strLeerString(strIni, QStringLiteral("Configuracion"),
                                                      QStringLiteral("BdDesarrollo"), QString());
    return strRuta;
}

bool booRealizarCopia(const QString &p_strOrigen, const QString &p_strDestino)
{
    return qv::trap(QStringLiteral("Realizar Copia"), [&] {
        if (p_strOrigen != p_strDestino)
            QLM_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    });
}

int Main(const QStringList &p_Argumentos, const QString &p_strCarpetaPrograma, bool p_booPantalla)
{
    // Failure is the starting value; a trapped error or an early return leaves it in place.
    int intSalida = 1;
    qv::trapSilently([&] {
        // The private folder first: every temporary file of the run, the
        // filing file's envelope included, is made in it.
        CarpetaEjecucion carpeta;
        QString strFalloCarpeta;
        // A failed folder does not end the run here: its text travels to booRealizarDeclaraciones.
        // The "?" keeps that text from being empty, which would look like success.
        if (!carpeta.booPreparar(strFalloCarpeta) && strFalloCarpeta.isEmpty())
            strFalloCarpeta = QStringLiteral("?");
        Entorno entorno;
        entorno.strCarpetaPrograma = p_strCarpetaPrograma;
        entorno.version = versionPrograma();
        entorno.booPantalla = p_booPantalla;
        auto principal = std::make_unique<clsMain>(entorno);
        auto progreso = std::make_unique<gesprog::clsGestorProgreso>();
        auto marcas = std::make_unique<gesdllext::clsGestorMarImpMI>();
        // Declared after principal, so that on an early return it is destroyed first, while the
        // error objects it was built with still exist.
        std::optional<gesmidao::UnattendedBoxes> cajas;
        if (!p_booPantalla) {
            cajas.emplace(principal->objGestorErrores, principal->colErrores);
            principal->objCajas = &*cajas;
        }
        // Joining with blanks restores a file name that was split at its blanks into several
        // arguments.
        if (!p_Argumentos.isEmpty())
            marcas->booCargarFicheroMarcas(p_Argumentos.join(u' '));
        // The store finds the file without regard to the case of its name.
        entorno.Dtb = qv::store::Database::open(strRutaBaseDatos(p_strCarpetaPrograma), qv::store::OpenFlag::ReadOnly);
        // Leaves only the lambda; the exit code stays 1.
        if (!entorno.Dtb)
            return;
        const bool booCorrecto = principal->booRealizarDeclaraciones(p_Argumentos, *progreso, strFalloCarpeta);
        progreso.reset();
        // Goes before principal, whose error objects it was given.
        cajas.reset();
        principal.reset();
        marcas.reset();
        entorno.Dtb.reset();
        // Set after the releases, so a failure in one of them also ends with 1.
        intSalida = booCorrecto ? 0 : 1;
    });
    return intSalida;
}

} // namespace qvm84706
