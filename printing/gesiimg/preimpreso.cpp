/*
 * Finds the image file that goes with a page's PREIMPRESO_WMF. The lookup tries the images folder
 * by bare name, then the library under application code, version and name, and
 * booEstablecerPreimpreso adds a message and a default image when both fail. Both folder lookups
 * end in strImagenEnCarpeta, which gives a path only for an existing regular file, so an empty
 * path means not found throughout.
 */
#include "printing/gesiimg/preimpreso.h"

#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/paths.h"
#include "platform/core/regularfile.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesiimg {

namespace {

// The page's PREIMPRESO_WMF without the message of a missing property (a
// record from any writer may lack it).
QString preimpresoDe(const PaginaImpresion &p_Pagina)
{
    if (!p_Pagina.PROPIEDADES)
        return QString();
    return p_Pagina.PROPIEDADES->strValor(QStringLiteral("PREIMPRESO_WMF"));
}

QString valorDe(const RegistroImpresion &p_Registro, const QString &p_strNombre)
{
    return p_Registro.strValor(p_strNombre);
}

} // namespace

QString strImagenEnCarpeta(const QString &p_strCarpeta, const QString &p_strNombre)
{
    // Only the last part of the name counts, so folders written in the record are dropped. The
    // outer Trim removes blanks that stood after a separator: "x/ a.wmf" gives "a.wmf".
    const QString strNombre = qv::vb::Trim(qv::paths::fileName(qv::vb::Trim(p_strNombre)));
    // "." is refused by itself because it would mean the folder, not a file in it.
    if (p_strCarpeta.isEmpty() || !qv::paths::isSafeRelativeName(strNombre) || strNombre == u".")
        return QString();
    const QString strRuta = qv::paths::resolve(qv::paths::join(p_strCarpeta, strNombre));
    return qv::regularfile::isRegular(strRuta) ? strRuta : QString();
}

// Joins the parts in upper case: "app", "1.2" and "fondo.wmf" give "APP\1.2\FONDO.WMF".
QString strSubRutaFicheroImagen(const RegistroImpresion &p_RegistroDOC, const PaginaImpresion &p_Pagina)
{
    QString strResultado;
    qv::trap(QStringLiteral("strSubRutaFicheroImagen"), [&] {
        const QStringList partes = {qv::trimmedUpper(valorDe(p_RegistroDOC, QStringLiteral("CODIGO_APLICACION"))),
                                    qv::trimmedUpper(valorDe(p_RegistroDOC, QStringLiteral("VERSION_APLICACION"))),
                                    qv::trimmedUpper(qv::paths::fileName(preimpresoDe(p_Pagina)))};
        for (const QString &parte : partes) {
            // An empty part leaves no separator behind, so the result then has fewer than three
            // parts, which booObtenerPreimpreso relies on.
            if (parte.isEmpty())
                continue;
            if (!strResultado.isEmpty())
                strResultado += u'\\';
            strResultado += parte;
        }
    });
    return strResultado;
}

bool booObtenerPreimpreso(const RegistroImpresion &p_RegistroDOC, const PaginaImpresion &p_Pagina,
                          const QString &p_strCarpetaBiblioteca, QString &p_strRuta, bool p_booSoloBiblioteca,
                          const QString &p_strCarpetaImagenes)
{
    // Cleared first so that a path from an earlier page does not survive a failed lookup.
    p_strRuta.clear();
    return qv::resultOrFalse([&] {
        if (!p_booSoloBiblioteca) {
            p_strRuta = strImagenEnCarpeta(p_strCarpetaImagenes, preimpresoDe(p_Pagina));
            if (!p_strRuta.isEmpty())
                return true;
        }
        // Code and version are one folder each, the name a file in them.
        const QStringList partes = strSubRutaFicheroImagen(p_RegistroDOC, p_Pagina).split(u'\\');
        // A missing code, version or name gives fewer than three parts, and a backslash inside one
        // of three present parts gives more; neither is looked up.
        if (p_strCarpetaBiblioteca.isEmpty() || partes.size() != 3)
            return false;
        QString strCarpeta = p_strCarpetaBiblioteca;
        // Just the two folders; the third part is checked by strImagenEnCarpeta.
        for (qsizetype i = 0; i < 2; ++i) {
            if (!qv::paths::isSafeRelativeName(partes[i]) || partes[i] == u".")
                return false;
            strCarpeta = qv::paths::resolve(qv::paths::join(strCarpeta, partes[i]));
        }
        p_strRuta = strImagenEnCarpeta(strCarpeta, partes[2]);
        return !p_strRuta.isEmpty();
    });
}

bool booEstablecerPreimpreso(const RegistroImpresion &p_RegistroDOC, const PaginaImpresion &p_Pagina,
                             const QString &p_strCarpetaBiblioteca, const QString &p_strImagenDefecto,
                             QString &p_strRuta, bool &p_booPreimpresoNoLocalizado, bool p_booSoloBiblioteca,
                             const QString &p_strCarpetaImagenes)
{
    // Read the flag together with the result: true with false is the page's own image, true with
    // true the default, and false with false no image.
    p_booPreimpresoNoLocalizado = false;
    if (booObtenerPreimpreso(p_RegistroDOC, p_Pagina, p_strCarpetaBiblioteca, p_strRuta, p_booSoloBiblioteca,
                             p_strCarpetaImagenes))
        return true;
    bool booResultado = false;
    qv::trap(QStringLiteral("booEstablecerPreimpreso"), [&] {
        // Shown before the default is tried, so the user is told even when a default then takes
        // its place.
        qv::MsgBox(QStringLiteral("No se pudo localizar el preimpreso '") +
                       strSubRutaFicheroImagen(p_RegistroDOC, p_Pagina) + QStringLiteral("'."),
                   qv::vbInformation);
        const QString strDefecto = qv::vb::Trim(p_strImagenDefecto);
        // The default is a path of its own, not a name inside the library or images folder.
        if (!strDefecto.isEmpty() && qv::regularfile::isRegular(qv::paths::resolve(strDefecto))) {
            p_strRuta = qv::paths::resolve(strDefecto);
            p_booPreimpresoNoLocalizado = true;
            booResultado = true;
        }
    });
    return booResultado;
}

} // namespace gesiimg
