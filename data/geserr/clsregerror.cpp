// The message text of an error record, built from the catalogue's texts in
// the asked language; the values found are not part of it.
#include "data/geserr/clsregerror.h"

#include "data/geserr/clsgestorerrores.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace geserr {

bool esCampoGeneral(const QString &p_strCampo)
{
    // Trimming and upper-casing first lets callers pass a name in any form, such as " $aviso ". A
    // blank name gives false, so callers must test for that themselves.
    const QString strCampo = qv::trimmedUpper(p_strCampo);
    return strCampo == QLatin1String("$GENERAL") || strCampo == QLatin1String("$AVISO");
}

QString clsRegError::strMsgBox(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores, const QString &p_strIdioma,
                               QString &p_strCampo) const
{
    // Declared outside the trapped body and assigned only in its last step, so a throw at any
    // point before that leaves it empty.
    QString strResultado;
    qv::trap(QStringLiteral("strMsgBox"), [&] {
        // Compared exactly: "e" is Spanish.
        const bool booEuskera = p_strIdioma == QLatin1String("E");
        if (!p_objGestorErrores)
            throw qv::VbError::objectNotSet();
        // For an unknown code objDefError shows its own box and gives nothing. The throw then ends
        // the build before the null pointer is read.
        const auto objError = p_objGestorErrores->objDefError(lngCodigo);
        if (!objError)
            throw qv::VbError::objectNotSet();
        QString strTexto = booEuskera ? objError->strDesEus : objError->strDesCas;

        // This normalised copy serves only the comparisons. The catalogue lookup and p_strCampo
        // both use the name as the record holds it.
        const QString strCampo = qv::trimmedUpper(objCampo->strNombre);
        const bool booConCampo = !esCampoGeneral(strCampo) && !strCampo.isEmpty();
        QString strDescripcionCampo;
        if (booConCampo) {
            const auto objDefCampo = p_objGestorErrores->objDefCampo(strObjeto, objCampo->strNombre);
            if (!objDefCampo)
                throw qv::VbError::objectNotSet();
            strDescripcionCampo = booEuskera ? objDefCampo->strDesEus : objDefCampo->strDesCas;
            p_strCampo = objCampo->strNombre;
        }

        // A text of blanks adds nothing, not even the ". " separator. Any other text is appended
        // as it stands.
        if (!qv::vb::Trim(strTextoComplementario).isEmpty())
            strTexto += QStringLiteral(". ") + strTextoComplementario;

        // The prefix follows the field, not the catalogue's gravity.
        QString strPrefijo;
        if (strCampo == QLatin1String("$AVISO"))
            strPrefijo = booEuskera ? QStringLiteral("Oharra:") : QStringLiteral("Aviso:");
        else
            strPrefijo = booEuskera ? QStringLiteral("Akatsa:") : QStringLiteral("Error:");
        strTexto = strPrefijo + u' ' + strTexto;

        // With code 101 and field NOMBRE of the test catalogue, in Spanish, this gives "Campo:
        // Nombre", the carriage return, then "Error: Falta el nombre".
        if (booConCampo)
            strResultado = (booEuskera ? QStringLiteral("Eremua:") : QStringLiteral("Campo:")) + u' ' +
                           strDescripcionCampo + QChar(13) + strTexto;
        else
            strResultado = strTexto;
    });
    return strResultado;
}

} // namespace geserr
