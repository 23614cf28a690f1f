// The small services several steps of a print run share: the folding of a
// text to the characters the tax administration's host systems accept
// (upper-case letters without accents, digits, blank, a few signs and Ñ),
// its OEM form for the barcode of a printed return, and the version text the
// computed values and the filing sheet carry. The folding keeps a text's
// length: each character's Windows-1252 code is looked up in one table.
#pragma once

#include <QString>

namespace gesmidao {
class clsGestorParametros;
}

namespace qvm84706 {

// True when the whole text was folded; a failure inside the loop is shown
// titled "booConvertir_Cadena_HOST" and the loop goes on.
bool booConvertir_Cadena_HOST(QString &p_strCadena, bool p_booAsteriscos, bool p_booAngulos);
// Asterisks to blanks and angle brackets to parentheses.
bool booConvertir_Cadena_HOST_Estricta(QString &p_strCadena);
bool booConvertir_Cadena_HOST_Basica(QString &p_strCadena);
// The text folded (without the substitutions) and then in its OEM form; the
// empty text when the folding fails. The caller's text is left folded.
QString strConvertir_Cadena_HOST_OEM(QString &p_strCadena);

// The version numbers of the print module program.
struct VersionPrograma
{
    qint32 lngMajor = 0;
    qint32 lngMinor = 0;
    qint32 lngRevision = 0;
};
// The build's.
VersionPrograma versionPrograma();

// "V" major "." minor (and "." revision above 0), a blank, the origin digit
// ("1" with the KWE flag, "2" without), and "-" with the text when it is not
// blank.
QString strObtenerVersion(const gesmidao::clsGestorParametros &p_Parametros, const QString &p_strTexto);
// The same from the numbers and the flag.
QString strObtenerVersion(const VersionPrograma &p_Version, bool p_booKwe, const QString &p_strTexto);

} // namespace qvm84706
