/*
 * Turns the number columns of definition rows into checked integers and builds the errors for rows
 * that break a limit. The reader reports through its result, and the three builders return an
 * error numbered 6 instead of throwing it, so the caller decides how the row fails.
 */
#include "records/gesficdao/definicion.h"

#include "platform/core/digits.h"
#include "platform/core/keyforms.h"

namespace gesficdao {

LecturaNumero leerNumeroDefinicion(const QString &p_strTexto, qint32 p_lngMaximo, qint32 &p_lngValor)
{
    const QStringView s = qv::withoutBlanks(p_strTexto);
    qsizetype i = 0;
    bool booNegativo = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        booNegativo = s[i++] == u'-';
    qint64 lngEntero = 0;
    bool booDigitos = false, booDesborde = false;
    for (; i < s.size() && qv::isAsciiDigit(s[i]); ++i) {
        booDigitos = true;
        if (!booDesborde) {
            lngEntero = lngEntero * 10 + (s[i].unicode() - u'0');
            // Accumulation stops just past the limit, so a run of twenty digits cannot overflow 64
            // bits, while the scan goes on: a letter after them still makes the text no number
            // rather than one out of range.
            booDesborde = lngEntero > p_lngMaximo + 1LL;
        }
    }
    // The first decimal decides the rounding, the others only break a tie.
    int intPrimera = -1;
    bool booRestoCero = true;
    if (i < s.size() && s[i] == u'.') {
        for (++i; i < s.size() && qv::isAsciiDigit(s[i]); ++i) {
            booDigitos = true;
            if (intPrimera < 0)
                intPrimera = s[i].unicode() - u'0';
            else if (s[i] != u'0')
                booRestoCero = false;
        }
    }
    if (!booDigitos || i != s.size())
        return LecturaNumero::NoNumerico;
    if (booDesborde)
        return LecturaNumero::FueraDeIntervalo;
    // Within the limit, 2.5 stays 2, 2.51 becomes 3 and 3.5 becomes 4.
    if (intPrimera > 5 || (intPrimera == 5 && (!booRestoCero || lngEntero % 2 == 1)))
        ++lngEntero;
    // Tested after rounding: with a maximum of 32767, 32767.5 becomes 32768 and is refused, while
    // -0.5 becomes 0 and passes.
    if (lngEntero > p_lngMaximo || (booNegativo && lngEntero > 0))
        return LecturaNumero::FueraDeIntervalo;
    p_lngValor = qint32(lngEntero);
    return LecturaNumero::Valido;
}

qv::VbError errorIntervalo(const QString &p_strColumna, const QString &p_strTexto, qint32 p_lngMaximo)
{
    return {6, QStringLiteral("El valor '") + p_strTexto + QStringLiteral("' de la columna '") + p_strColumna +
                   QStringLiteral("' está fuera del intervalo de 0 a ") + QString::number(p_lngMaximo) +
                   QStringLiteral(".")};
}

qv::VbError errorLongitudMinima(const QString &p_strTipo, const QString &p_strLongitud, qint32 p_lngMinima)
{
    return {6, QStringLiteral("El valor '") + p_strLongitud +
                   QStringLiteral("' de la columna 'LONGITUD' es menor que ") + QString::number(p_lngMinima) +
                   QStringLiteral(", la longitud mínima de un campo de tipo '") + p_strTipo + QStringLiteral("'.")};
}

qv::VbError errorLongitudRegistro()
{
    return {6, QStringLiteral("El registro sería más largo de ") + QString::number(kMaximoRegistro) +
                   QStringLiteral(" caracteres.")};
}

} // namespace gesficdao
