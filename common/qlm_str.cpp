// Text helpers. Positions that the splitting and extracting helpers report
// are kept within 16 bits, so a separator or delimiter past character 32767
// is a reported failure rather than a silently wrong split.
#include "common/qlm_str.h"

#include "common/qlm_col.h"
#include "platform/core/digits.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"
#include "platform/core/vberror.h"

#include <limits>

namespace QLM_STR {

namespace {

const QString kModulo = QStringLiteral("Funciones generales de cadenas de caracteres");

constexpr qsizetype kPosicionMaxima = 32767;

// 1-based position of the first occurrence from `desde` (1-based), 0 when
// absent; beyond the 16-bit range it fails with overflow.
qsizetype posicionLimitada(const QString &texto, const QString &buscado, qsizetype desde = 1)
{
    // indexOf counts from 0 and gives -1 when nothing is found, so adding 1 yields both the
    // 1-based position and the 0 for absent.
    const qsizetype i = texto.indexOf(buscado, desde - 1);
    if (i + 1 > kPosicionMaxima)
        throw qv::VbError::overflow();
    return i + 1;
}

} // namespace

// Cuts the first piece off the text. "a|b" gives "a" and "b", "b" gives "b" and an empty rest, and
// only an empty text gives False, which is what ends the loop in DescomponerCadena.
bool DividirCadena(const QString &p_strCadena, const QString &p_strSeparador, QString &p_strCabeza, QString &p_strResto,
                   bool p_booRecortar)
{
    // The outputs may be the caller's input variable.
    const QString strCadena = p_strCadena;
    // Only the first character of the separator counts, so the cut below can skip exactly one
    // character.
    const QString strSeparador = p_strSeparador.isEmpty() ? QStringLiteral("|") : p_strSeparador.left(1);

    qsizetype lngPos = 0;
    // If the search fails, lngPos stays 0 and the whole text is taken as the last piece.
    qv::trap(kModulo + QStringLiteral(":DividirCadena"), [&] { lngPos = posicionLimitada(strCadena, strSeparador); });

    bool booResultado = true;
    if (lngPos > 0) {
        p_strCabeza = strCadena.left(lngPos - 1);
        // The 1-based position of the separator is also the 0-based index of the character after
        // it.
        p_strResto = strCadena.mid(lngPos);
    } else {
        p_strCabeza = strCadena;
        p_strResto.clear();
        booResultado = !strCadena.isEmpty();
    }
    if (p_booRecortar) {
        p_strCabeza = qv::vb::Trim(p_strCabeza);
        p_strResto = qv::vb::Trim(p_strResto);
    }
    return booResultado;
}

void DescomponerCadena(const QString &p_strCadena, const QString &p_strSeparador, ListaNombres &p_colPartes,
                       qint16 p_intMaximo, bool p_booRecortar, bool p_booIndexar)
{
    const QString strTitulo = kModulo + QStringLiteral(":DescomponerCadena");
    bool booFallo = false;
    // Adds one part, which is its own key when indexing. A failure is shown and remembered, and
    // the splitting goes on with the next piece.
    auto agregar = [&](const QString &strParte) {
        if (!qv::trap(strTitulo, [&] {
                if (p_booIndexar)
                    p_colPartes.add(strParte, strParte);
                else
                    p_colPartes.add(strParte);
            }))
            booFallo = true;
    };

    QLM_COL::VaciarColeccion(&p_colPartes);
    QString strResto = p_strCadena;
    QString strCabeza;
    // strResto is input and output at once, which works because DividirCadena copies its input
    // first. "a||b" gives an empty middle part, but "a|" gives just "a", as the empty rest ends
    // the loop.
    while (DividirCadena(strResto, p_strSeparador, strCabeza, strResto)) {
        if (p_booRecortar) {
            strCabeza = qv::vb::Trim(strCabeza);
            strResto = qv::vb::Trim(strResto);
        }
        agregar(strCabeza);
    }
    // p_intMaximo is a count to fill up to, not a cut: "a|b" with 4 gives "a", "b" and two empty
    // parts, while a longer list stays whole. The flag is needed because an add that keeps failing
    // would never raise the count and the loop would not end.
    while (p_colPartes.count() < p_intMaximo && !booFallo)
        agregar(QString());
}

namespace {

// Fits a text to a fixed length for the public functions below, which differ in the trimming they
// do first. Numbers are filled with zeros and the rest with blanks. If a step fails, as with a
// negative length, the text comes back as far as it got, without filling.
QString justificar(const QString &p_strTexto, qint32 p_intTipo, qint32 p_intAlineacion, qint32 p_lngLongitud,
                   const QString &p_strTitulo)
{
    const bool booNumero = p_intTipo == kTipoNumero;
    const QChar chrRelleno = booNumero ? u'0' : u' ';
    QString strTexto = p_strTexto;
    QString strIzquierda;
    QString strDerecha;

    qv::trap(p_strTitulo, [&] {
        // A leading sign is dropped from a number: "-5" aligned right to 3 gives "005".
        if (booNumero && !strTexto.isEmpty() && (strTexto[0] == u'+' || strTexto[0] == u'-'))
            strTexto = qv::vb::Trim(strTexto.mid(1));
        if (p_lngLongitud < 0)
            throw qv::VbError::invalidCall();
        // A number keeps its last digits and a text its first characters: "12345" cut to 3 gives
        // "345", "abcde" gives "abc".
        if (strTexto.size() > p_lngLongitud)
            strTexto = qv::vb::Trim(booNumero ? strTexto.right(p_lngLongitud) : strTexto.left(p_lngLongitud));
        // Measured after the cut, since trimming can shorten the text again: "ab cd" cut to 3
        // becomes "ab" and still lacks one blank.
        const qsizetype lngFalta = p_lngLongitud - strTexto.size();
        if (lngFalta > 0) {
            switch (p_intAlineacion) {
            case kAlineacionDerecha: strIzquierda.fill(chrRelleno, lngFalta); break;
            case kAlineacionIzquierda: strDerecha.fill(chrRelleno, lngFalta); break;
            case kAlineacionCentrada:
                strIzquierda.fill(chrRelleno, lngFalta / 2);
                // An odd remainder goes to the right: "ab" centred in 5 gets one blank before and
                // two after.
                strDerecha.fill(chrRelleno, lngFalta - lngFalta / 2);
                break;
            default: break;
            }
        }
    });
    return strIzquierda + strTexto + strDerecha;
}

} // namespace

QString strJustificar(const QString &p_strValor, qint16 p_intTipo, qint16 p_intAlineacion, qint32 p_lngLongitud)
{
    return justificar(qv::vb::Trim(p_strValor), p_intTipo, p_intAlineacion, p_lngLongitud,
                      kModulo + QStringLiteral(":strJustificar"));
}

QString strJustificarSinFinales(const QString &p_strValor, qint32 p_intTipo, qint32 p_intAlineacion,
                                qint32 p_lngLongitud, const QString &p_strTitulo)
{
    // Leading blanks survive here and count towards the length, unlike in strJustificar.
    return justificar(qv::vb::RTrim(p_strValor), p_intTipo, p_intAlineacion, p_lngLongitud, p_strTitulo);
}

QString strJustificarTexto(const QString &p_strValor, qint16 p_intAlineacion, qint32 p_lngLongitud)
{
    return strJustificar(p_strValor, kTipoTexto, p_intAlineacion, p_lngLongitud);
}

qint32 strBurcarCaracterDesdeElFinal(const QString &p_strCadena, const QString &p_strCaracter)
{
    qint32 lngPos = 0;
    qv::trap(kModulo + QStringLiteral(":strBurcarCaracterDesdeElFinal"), [&] {
        if (p_strCaracter.isEmpty())
            return;
        // Only the first character of the argument is looked for. "a.b.c" with "." gives 4, and a
        // character that is absent gives -1 + 1 = 0.
        const qsizetype i = p_strCadena.lastIndexOf(p_strCaracter[0]);
        if (i + 1 > std::numeric_limits<qint32>::max())
            throw qv::VbError::overflow();
        lngPos = qint32(i + 1);
    });
    return lngPos;
}

QString strExtraerTextoDelimitado(const QString &p_strCadena, const QString &p_strApertura, const QString &p_strCierre)
{
    QString strResultado;
    qv::trap(QStringLiteral("strExtraerTextoDelimitado"), [&] {
        const qsizetype lngApertura = posicionLimitada(p_strCadena, p_strApertura);
        if (lngApertura == 0)
            return;
        // The 0-based index just past the opening mark. In "x(ab)y" the "(" is at 2, so lngFin is
        // 2 and the rest is "ab)y".
        const qsizetype lngFin = lngApertura + p_strApertura.size() - 1;
        if (lngFin >= p_strCadena.size())
            return;
        const QString strResto = p_strCadena.mid(lngFin);
        // The closing mark is counted from the end of the opening one, so the 16-bit limit applies
        // to each distance separately.
        const qsizetype lngCierre = posicionLimitada(strResto, p_strCierre);
        // 0 means no closing mark and 1 means nothing between the marks; both leave the result
        // empty.
        if (lngCierre > 1)
            strResultado = strResto.left(lngCierre - 1);
    });
    return strResultado;
}

QString strQuitarComillas(const QString &p_strCadena)
{
    QString strTexto = p_strCadena;
    // Trimming after each quote uncovers quotes that stood behind blanks, so nested pairs go too;
    // quotes inside the text stay.
    while (!strTexto.isEmpty() && strTexto.front() == u'"')
        strTexto = qv::vb::Trim(strTexto.mid(1));
    while (!strTexto.isEmpty() && strTexto.back() == u'"')
        strTexto = qv::vb::Trim(strTexto.chopped(1));
    return strTexto;
}

QString strAbreviarRuta(const QString &p_strRuta, qint32 p_lngLongitud)
{
    // There is no trap in this function, so the error goes straight to the caller.
    if (p_strRuta.isEmpty() || p_lngLongitud < 0)
        throw qv::VbError::invalidCall();
    qsizetype lngPrimero = -1, lngUltimo = -1;
    for (qsizetype i = 0; i < p_strRuta.size(); ++i)
        if (qv::paths::isSeparator(p_strRuta[i])) {
            if (lngPrimero < 0)
                lngPrimero = i;
            lngUltimo = i;
        }
    const QString strNombre = lngUltimo < 0 ? p_strRuta : p_strRuta.mid(lngUltimo + 1);
    const QString strCabeza = lngPrimero < 0 ? p_strRuta : p_strRuta.left(lngPrimero);
    if (p_strRuta.size() < p_lngLongitud)
        return p_strRuta;
    if (strNombre.size() > p_lngLongitud)
        return QString(p_lngLongitud, u'#');
    // A path without a separator ends here at the latest: head and name are then both the whole
    // text, whose sum exceeds the limit. That keeps the index below from being -1.
    if (strCabeza.size() + 4 + strNombre.size() > p_lngLongitud)
        return strNombre;
    // The separator that ends the head: a path with "/" keeps its form.
    const QChar separador = p_strRuta[lngPrimero];
    // The 4 is the separator plus the three points. "C:\datos\informes\marzo.txt" at 20 keeps "C:"
    // and the last 14 characters, giving "C:\...rmes\marzo.txt".
    return strCabeza + separador + QStringLiteral("...") + p_strRuta.right(p_lngLongitud - strCabeza.size() - 4);
}

bool booTodoDigitos(const QString &p_strCadena)
{
    return qv::allAsciiDigits(p_strCadena);
}

QStringList lstLineas(const QString &p_strTexto)
{
    QStringList lstSalida;
    qsizetype lngInicio = 0;
    for (qsizetype i = 0; i < p_strTexto.size(); ++i) {
        if (p_strTexto[i] != u'\r' && p_strTexto[i] != u'\n')
            continue;
        lstSalida << p_strTexto.mid(lngInicio, i - lngInicio);
        // CR followed by LF is one line end; without this skip the LF would add an empty line.
        if (p_strTexto[i] == u'\r' && i + 1 < p_strTexto.size() && p_strTexto[i + 1] == u'\n')
            ++i;
        lngInicio = i + 1;
    }
    // Text after the last line end is a line of its own, but a closing line end adds no empty one,
    // and an empty text gives an empty list.
    if (lngInicio < p_strTexto.size())
        lstSalida << p_strTexto.mid(lngInicio);
    return lstSalida;
}

} // namespace QLM_STR
