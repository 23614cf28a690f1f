/*
 * Gives the texts of the network boxes from two sources: literals chosen by a switch, and rows of
 * MENSAJES looked up at each call. Nothing is kept between calls, so the INI file and the data
 * base are opened again each time and a change of language takes effect at once. Reading and
 * filling in are separate steps: a text left empty by the first sends the call to the plain form
 * instead of the second.
 */
#include "main/textosred.h"

#include "common/qlm_fic.h"
#include "main/aplicacion.h"
#include "common/b_utilidades_comun.h"
#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"

namespace tolve {

QString textoRed(TextoRed p_texto)
{
    switch (p_texto) {
    case TextoRed::SinGestion: return QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.");
    case TextoRed::ComprobarConfiguracion: return QStringLiteral("Comprobar configuración en:");
    case TextoRed::SinAlta: return QStringLiteral("No se puede conectar si el usuario no está dado de alta.");
    case TextoRed::SinBaseDatos:
        return QStringLiteral("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
    case TextoRed::SinObjeto: return QStringLiteral("Debe especificar el Objeto que desea bloquear.");
    }
    // Reached only by a value outside the enumeration. With no default in the switch, the compiler
    // can warn of an enumerator left without a text.
    return {};
}

QString strMensajeRed(MensajeRed p_mensaje, const QStringList &p_colArgumentos)
{
    QString strTexto;
    qv::trapSilently([&] {
        const QString strIdioma =
            B_Utilidades_Comun::strLeerINI(strCarpetaAplicacion(), strFicheroINIPrograma(), QStringLiteral("Opciones"),
                                           QStringLiteral("Idioma"), QStringLiteral("C"));
        const QString strColumna =
            qv::trimmedUpper(strIdioma) == u"E" ? QStringLiteral("TXT_EUS") : QStringLiteral("TXT_CAS");
        qv::store::DatabaseRef dtb = qv::store::Database::open(
            ::QLM_FIC::strComponerRuta(strCarpetaAplicacion(), QStringLiteral("VEDIZE06.MDB")),
            qv::store::OpenFlag::ReadOnly);
        qv::store::RecordSet rs = dtb->query(QStringLiteral("SELECT ") + strColumna +
                                                 QStringLiteral(" FROM MENSAJES WHERE OBJETO = 'RED' AND CODIGO = ?"),
                                             {qint32(p_mensaje)});
        if (!rs.eof())
            strTexto = rs.trimmedText(0);
    });
    // A row with a blank text ends here too. SinClaveUnica with the argument X gives "RED 4: X".
    if (strTexto.isEmpty())
        return QStringLiteral("RED %1: ").arg(int(p_mensaje)) + p_colArgumentos.join(QStringLiteral(" "));
    // One pass, so an argument that holds "%2" stays as it is.
    QString strSalida;
    for (qsizetype i = 0; i < strTexto.size(); ++i) {
        const QChar c = strTexto[i];
        // One digit only: "%10" is the first argument followed by a 0.
        if (c == u'%' && i + 1 < strTexto.size() && strTexto[i + 1] >= u'1' && strTexto[i + 1] <= u'9') {
            const qsizetype n = strTexto[i + 1].unicode() - '1';
            // A mark without its argument is copied as written: with one argument, "%2" gives n =
            // 1 and stays.
            if (n < p_colArgumentos.size()) {
                strSalida += p_colArgumentos[n];
                // Steps over the digit; the loop's own increment steps over the percent sign.
                ++i;
                continue;
            }
        }
        strSalida += c;
    }
    return strSalida;
}

} // namespace tolve
