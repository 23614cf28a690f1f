// The general helpers of the library, offered as the members of General:
// text alignment, rounding, INI files, the system's folders and names, OEM
// and ANSI texts, whether a started program runs, substitution and
// splitting of texts, and key tests on keyed collections. General holds no
// data; its members are called as plain functions. Outside text never makes
// a helper overflow or hang: a failure gives the helper's default (the empty
// text, 0, False, or the input where a member says so) without a box, except
// where a member says otherwise.
//
// Members that stand for Windows facilities this platform lacks keep their
// meaning here: lngGetWinHandle gives the process identifier while that
// process runs, booIsAppRunning whether it runs, strGetShortFileName the
// path unchanged. Paths keep their letter case and end in "/".
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/core/currency.h"
#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace orvix40 {

class QV_EXPORT General
{
public:
    General() = delete;

    static void Parar(qint32 p_lngMilliseconds);
    // The temporary folder with its final "/".
    static QString strGetTempPath();
    // Empty when the name is blank.
    static qv::Variant strGetShortFileName(const QString &p_strFileName);
    // Blanks only count as empty: a tab is text.
    static bool booStrVacio(const QString &p_strString);
    // Trimmed, letter case kept, ending in "/" (a path ending in "\" keeps it).
    static QString strAddBS(const QString &p_strPath);
    // A leading "+" or "-" stays in front and the rest is fitted to one
    // character less; a shorter rest is filled with the first character of
    // the fill on the left (Der) or right (Izq), a longer one keeps its last
    // (Der) or first (Izq) characters.
    static QString strAlinNumeroDer(const QString &p_strNumero, qint16 p_intLong, const QString &p_strCarRelleno);
    static QString strAlinNumeroIzq(const QString &p_strNumero, qint16 p_intLong, const QString &p_strCarRelleno);
    // Cut to the first (Izq, Cen) or last (Der) characters, or filled behind,
    // on both sides (the right side gets half the missing count, halves to
    // even) or in front.
    static QString strAlinCadenaIzq(const QString &p_strCadena, qint16 p_longitud, const QString &p_strCarRelleno);
    static QString strAlinCadenaCen(const QString &p_strCadena, qint16 p_longitud, const QString &p_strCarRelleno);
    static QString strAlinCadenaDer(const QString &p_strCadena, qint16 p_longitud, const QString &p_strCarRelleno);
    static double dblMax(double p_dblNumero1, double p_dblNumero2);
    static double dblMin(double p_dblNumero1, double p_dblNumero2);
    // Halves towards plus infinity; negative decimals round to tens,
    // hundreds and so on.
    static double dblRound(double p_dblNumero, qint16 p_intDecimales);
    // Down towards minus infinity; the number unchanged on failure.
    static double dblTruncar(double p_dblNumero, qint16 p_intDecimales);
    static qv::Currency curRound(qv::Currency p_curNumero, qint16 p_intDecimales);
    static bool booExisteFile(const QString &p_strFile);
    // The key names of a section, as many whole names as the system's
    // 4,096-character listing holds; p_strEntradas as intTrocear leaves it.
    static qint16 INI_intLeerSeccion(const QString &p_strFichero, const QString &p_strSeccion,
                                     QStringList &p_strEntradas);
    // At most 254 characters.
    static QString INI_strLeerString(const QString &p_strFichero, const QString &p_strSeccion,
                                     const QString &p_strEntrada, const QString &p_strDefecto);
    // 1 on success, 0 on failure.
    static qint16 INI_intEscribirString(const QString &p_strFichero, const QString &p_strSeccion,
                                        const QString &p_strEntrada, const QString &p_strValor);
    // The parts between separators (p_strDestino[0] is part 1): empty parts
    // are kept, a separator at the very end adds none, an empty line gives 0
    // and one empty element, an empty separator the whole line as one part.
    // The count is 32-bit, so a long line never overflows it.
    static qint32 intTrocear(const QString &p_strLinea, const QString &p_strSeparador, QStringList &p_strDestino);
    static QString strGetWindowsDirectory();
    static QString strGetSystemDirectory();
    // Empties the collection and releases it (the caller's reference
    // becomes empty); the number of items removed.
    static qint32 lngBorrarColeccion(std::shared_ptr<qv::Collection> &p_Col);
    // Empties the collection; the number of items it held.
    static qint32 lngClearColeccion(qv::Collection *p_Col);
    static QString strOemToAnsi(const QString &p_strOEM);
    static QString strAnsiToOem(const QString &p_strANSI);
    static QString strGetComputerName();
    static bool booIsAppRunning(qint32 p_hInstanceShell);
    static qint32 lngGetWinHandle(qint32 p_hInstanceShell);
    // At most p_intVeces replacements (a negative count: every occurrence);
    // the search goes on after the text inserted, so a replacement that
    // holds the text it replaces is made once per occurrence.
    static QString strSustituirString(const QString &p_strDonde, const QString &p_strOrigen,
                                      const QString &p_strDestino, bool p_booCaseSensitive, qint16 p_intVeces);
    static bool booBetween(qint16 p_intValor, qint16 p_intInicio, qint16 p_intFinal);
    // Whether the key is in use (True when there is no collection).
    static bool booExisteClave(const qv::Collection *p_Col, const QString &p_strClave);
    // Splits the text at the one-character separator into the collection
    // (emptied first), parts trimmed; control characters read as blanks. A
    // part that cannot be added is told in a box titled "Agregar Parte" and
    // the result is False.
    static bool booDescomponerCadena(const QString &p_strCadena, qv::Collection &p_Partes,
                                     const QString &p_strSeparador, bool p_booAgregarPartesVacias,
                                     bool p_booUtilizarValorComoClave);
};

} // namespace orvix40
