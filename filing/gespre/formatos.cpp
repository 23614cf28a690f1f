/*
 * Turns amount texts into screen texts by two routes. strCurrencyBAS_PAN first tries
 * pantallaDirecta, which does the whole job in one pass with integer arithmetic. If that declines,
 * curBAS_VAL normalizes the text, splits it into sign, whole part and decimals and builds a
 * rounded Currency; strCurrencyVAL_PAN then turns this back into text, splits it again and lays it
 * out. The functions share no state, and the small helpers use "0" for an empty part so that later
 * steps have a digit to work on. A change to rounding or layout must be made in both routes.
 */
#include "filing/gespre/formatos.h"

#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gespre::QLM_FOR {

namespace {

QString titulo(const char *p_strProcedimiento)
{
    return QStringLiteral("Funciones generales de conversión de formatos:") + QLatin1String(p_strProcedimiento);
}

// Accepts the plain digits 0 to 9 only. QChar::isDigit also takes digits of other scripts, for
// which subtracting u'0' would give a wrong value.
bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qint16 decimalesMoneda(const QString &p_strMoneda)
{
    return p_strMoneda == u"E" ? 2 : 0;
}

// A side of a split: its digits, no leading zeros on the integer side, no
// trailing ones on the decimal side; an empty side is "0".
void limpiarPartes(const QString &p_strEntera, const QString &p_strDecimal, QString &p_strParteEntera,
                   QString &p_strParteDecimal)
{
    // Non-digits must go before the zeros. "0.012" becomes "0012" and then "12"; stripping zeros
    // first would stop at the point and leave "012".
    p_strParteEntera = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(p_strEntera));
    p_strParteDecimal = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(p_strDecimal));
}

// The kept decimals in ten-thousandths (at most four are kept).
qint64 ticksRedondeados(const QString &p_strDecimales, qint16 p_intDecimales)
{
    // Beyond four decimals the result couldn't be held in ten-thousandths, so such a count is
    // refused along with a negative one.
    if (p_intDecimales < 0 || p_intDecimales > 4)
        throw qv::VbError::invalidCall();
    const qsizetype lngLongitud = p_strDecimales.size();
    qint64 lngK = 0;
    const qsizetype lngTomados = qMin<qsizetype>(lngLongitud, p_intDecimales);
    for (qsizetype i = 0; i < lngTomados; ++i) {
        if (!esDigito(p_strDecimales[i]))
            throw qv::VbError::of(13);
        lngK = lngK * 10 + (p_strDecimales[i].unicode() - u'0');
    }
    // Pads a short text to its place value: "5" with two decimals becomes 50 hundredths, not 5.
    for (qsizetype i = lngTomados; i < p_intDecimales; ++i)
        lngK *= 10;
    // Only the first dropped digit decides. "1256" to two decimals gives 12, then 13 because of
    // the 5, and 1300 ticks. "995" gives 100 hundredths, or 10000 ticks: a whole unit, which the
    // caller's addition carries over.
    if (lngLongitud > p_intDecimales) {
        const QChar c = p_strDecimales[p_intDecimales];
        if (!esDigito(c))
            throw qv::VbError::of(13);
        if (c >= u'5')
            ++lngK;
    }
    qint64 lngEscala = 1;
    for (qint16 i = p_intDecimales; i < 4; ++i)
        lngEscala *= 10;
    return lngK * lngEscala;
}

// The screen text of strCurrencyBAS_PAN in one pass over the text, for the
// text the chain takes without a failure (an integer part within Currency);
// false for any other, which goes through the chain and its boxes. The result
// is the chain's to the character (the fuzz target compares the two).
bool pantallaDirecta(const QString &p_strValor, const QString &p_strMoneda, QString &p_strPantalla)
{
    const QChar *t = p_strValor.constData();
    qsizetype b = 0;
    qsizetype e = p_strValor.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    bool booNegativo = false;
    if (b < e && (t[b] == u'-' || t[b] == u'+')) {
        booNegativo = t[b] == u'-';
        ++b;
        while (b < e && t[b] == u' ')
            ++b;
    }
    // The last character that is no digit is the decimal mark.
    qsizetype lngMarca = e - 1;
    while (lngMarca >= b && esDigito(t[lngMarca]))
        --lngMarca;
    // Without a mark the whole text is the integer part. With one, whatever it is, the digits
    // after it are decimals: "1.234" with "E" is 1 and 234, and shows as "1,23".
    const qsizetype lngFinEntera = lngMarca >= b ? lngMarca : e;
    qint64 lngUnidades = 0;
    int intCifras = 0;
    for (qsizetype i = b; i < lngFinEntera; ++i) {
        if (!esDigito(t[i]))
            continue;
        // Leading zeros don't count towards the 15 digits, as the chain also strips them before it
        // measures the length.
        if (intCifras == 0 && t[i] == u'0')
            continue;
        if (++intCifras > 15)
            return false;
        lngUnidades = lngUnidades * 10 + (t[i].unicode() - u'0');
    }
    // The largest whole amount leaves no room for every fraction.
    if (lngUnidades >= 922337203685477LL)
        return false;
    const int intDecimales = p_strMoneda == u"E" ? 2 : 0;
    qint64 lngK = 0;
    const qsizetype lngInicioDecimal = lngMarca >= b ? lngMarca + 1 : e;
    for (int i = 0; i < intDecimales; ++i) {
        const qsizetype p = lngInicioDecimal + i;
        // No digit test is needed, since the scan for the mark stopped at the last non-digit.
        // Places past the end count as zero.
        lngK = lngK * 10 + (p < e ? t[p].unicode() - u'0' : 0);
    }
    // A carry needs no special case: "9.995" with "E" gives 9 units and 99 + 1 = 100 hundredths,
    // so 90000 + 10000 ticks, shown as "10,00".
    if (lngInicioDecimal + intDecimales < e && t[lngInicioDecimal + intDecimales] >= u'5')
        ++lngK;
    qint64 lngTicks = lngUnidades * qv::Currency::kScale + lngK * (intDecimales == 2 ? 100 : 10000);
    p_strPantalla.clear();
    // Leaves before the sign is written, so "-0,00" gives the empty text and not a lone minus.
    if (lngTicks == 0)
        return true;
    const qint64 lngEnteros = lngTicks / qv::Currency::kScale;
    const qint64 lngFraccion = lngTicks % qv::Currency::kScale;
    // Differs from the rounding above for codes other than "E" and "P": "12.7" rounds to 13 and
    // shows as "13,00", while with "P" it shows as "13".
    const int intDecimalesPantalla = p_strMoneda == u"P" ? 0 : 2;
    if (intDecimalesPantalla == 0 && lngEnteros == 0)
        return true;
    char cifras[24];
    int n = 0;
    qint64 v = lngEnteros;
    // The digits come out last first, so the loop below reads them backwards. There i is also the
    // number of digits still to come, and a point follows when it is a multiple of three: 1234
    // gives "1", a point, then "234".
    do {
        cifras[n++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    p_strPantalla.reserve(n + n / 3 + 4);
    if (booNegativo)
        p_strPantalla.append(u'-');
    for (int i = n - 1; i >= 0; --i) {
        p_strPantalla.append(QLatin1Char(cifras[i]));
        if (i > 0 && i % 3 == 0)
            p_strPantalla.append(u'.');
    }
    if (intDecimalesPantalla > 0) {
        // Four decimals kept at most; the screen shows the first two.
        p_strPantalla.append(u',');
        p_strPantalla.append(QLatin1Char(char('0' + lngFraccion / 1000)));
        p_strPantalla.append(QLatin1Char(char('0' + lngFraccion / 100 % 10)));
    }
    return true;
}

} // namespace

// A text of spaces alone counts as empty; any other comes back trimmed.
QString strCeroSiVacio(const QString &p_strValor)
{
    QString strResultado = QStringLiteral("0");
    qv::trapSilently([&] {
        const QString strValor = qv::vb::Trim(p_strValor);
        if (!strValor.isEmpty())
            strResultado = strValor;
    });
    return strResultado;
}

QString strEliminarCaracteresNoNumericos(const QString &p_strValor)
{
    QString strResultado;
    qv::trap(titulo("strEliminarCaracteresNoNumericos"), [&] {
        strResultado.reserve(p_strValor.size());
        for (const QChar c : p_strValor)
            if (esDigito(c))
                strResultado.append(c);
    });
    // The result has at least one digit, so the zero-stripping functions that follow don't receive
    // an empty text from here.
    return strResultado.isEmpty() ? QStringLiteral("0") : strResultado;
}

QString strEliminarCerosIzquierda(const QString &p_strValor)
{
    QString strResultado = p_strValor;
    qv::trap(titulo("strEliminarCerosIzquierda"), [&] {
        qsizetype i = 0;
        // The last character is kept even when it is a zero: "007" gives "7" and "000" gives "0".
        // An empty text stays empty.
        while (p_strValor.size() - i > 1 && p_strValor[i] == u'0')
            ++i;
        strResultado = p_strValor.mid(i);
    });
    return strResultado;
}

// Meant for decimals only, where "500" and "5" are the same fraction; on a whole part it would
// change the amount.
QString strEliminarCerosDerecha(const QString &p_strValor)
{
    QString strResultado = p_strValor;
    qv::trap(titulo("strEliminarCerosDerecha"), [&] {
        qsizetype lngLongitud = p_strValor.size();
        while (lngLongitud > 1 && p_strValor[lngLongitud - 1] == u'0')
            --lngLongitud;
        strResultado = p_strValor.left(lngLongitud);
    });
    return strResultado;
}

QString strIncorporarSeparadoresDeMiles(const QString &p_strValor, const QString &p_strSeparador)
{
    QString strResultado;
    qv::trap(titulo("strIncorporarSeparadoresDeMiles"), [&] {
        const QString strValor = qv::vb::Trim(p_strValor);
        const qsizetype lngLongitud = strValor.size();
        strResultado.reserve(lngLongitud + (lngLongitud / 3) * p_strSeparador.size());
        // The groups of three from the right, written from the left.
        const qsizetype lngPrimero = lngLongitud % 3 == 0 ? 3 : lngLongitud % 3;
        for (qsizetype i = 0; i < lngLongitud; ++i) {
            // The test i > 0 is needed: with a first group of three, i = 0 gives -3 % 3, which is
            // zero, and the text would start with a separator.
            if (i > 0 && (i - lngPrimero) % 3 == 0)
                strResultado.append(p_strSeparador);
            strResultado.append(strValor[i]);
        }
    });
    return strResultado;
}

double lngPotencia(qint32 p_lngBase, qint16 p_intExponente)
{
    double dblResultado = 0;
    qv::trap(titulo("lngPotencia"), [&] {
        // A negative exponent gives 0, not a fraction; exponent 0 gives 1.
        if (p_intExponente < 0)
            return;
        dblResultado = 1;
        for (qint16 i = 0; i < p_intExponente; ++i)
            dblResultado *= p_lngBase;
    });
    return dblResultado;
}

QString strRedondearDecimales(const QString &p_strDecimales, qint16 p_intDecimales)
{
    QString strResultado = QStringLiteral("0");
    qv::trap(titulo("strRedondearDecimales"), [&] {
        strResultado = qv::Currency::fromTicks(ticksRedondeados(p_strDecimales, p_intDecimales)).toPlainString();
    });
    return strResultado;
}

void voidTrocearNumero(const QString &p_strValor, QString &p_strSigno, QString &p_strParteEntera,
                       QString &p_strParteDecimal, const QString &p_strSeparadorDecimal)
{
    // Set before the trap, so an empty text or a failure still leaves the caller a valid zero.
    p_strSigno = QStringLiteral("+");
    p_strParteEntera = QStringLiteral("0");
    p_strParteDecimal = QStringLiteral("0");
    qv::trap(titulo("voidTrocearNumero"), [&] {
        QString strValor = qv::vb::Trim(p_strValor);
        if (strValor.isEmpty())
            return;
        if (strValor.front() == u'+' || strValor.front() == u'-') {
            p_strSigno = strValor.front();
            strValor = qv::vb::Trim(strValor.mid(1));
        }
        // Splits at the last separator, so "1.234.5" with "." gives 1234 and 5. The mark is the
        // one passed in; unlike strFormalizarValorBaseDatos, this function doesn't infer it from
        // the text.
        const qsizetype lngMarca = p_strSeparadorDecimal.isEmpty() ? -1 : strValor.lastIndexOf(p_strSeparadorDecimal);
        if (lngMarca >= 0)
            limpiarPartes(strValor.left(lngMarca), strValor.mid(lngMarca + p_strSeparadorDecimal.size()),
                          p_strParteEntera, p_strParteDecimal);
        else
            limpiarPartes(strValor, QString(), p_strParteEntera, p_strParteDecimal);
    });
}

QString strFormalizarValorBaseDatos(const QString &p_strValor)
{
    QString strResultado = QStringLiteral("0");
    qv::trap(titulo("strFormalizarValorBaseDatos"), [&] {
        QString strValor = qv::vb::Trim(p_strValor);
        if (strValor.isEmpty())
            return;
        QString strSigno;
        if (strValor.front() == u'-' || strValor.front() == u'+') {
            strSigno = strValor.front() == u'-' ? QStringLiteral("-") : QString();
            strValor = qv::vb::Trim(strValor.mid(1));
            if (strValor.isEmpty())
                return;
        }
        // Looks back for the last non-digit. "-1.234,50" has lost its sign by now; the comma is
        // the mark, the parts become "1234" and "5", and the result is "-1234.5".
        qsizetype lngMarca = strValor.size() - 1;
        while (lngMarca >= 0 && esDigito(strValor[lngMarca]))
            --lngMarca;
        QString strEntera;
        QString strDecimal;
        if (lngMarca >= 0)
            limpiarPartes(strValor.left(lngMarca), strValor.mid(lngMarca + 1), strEntera, strDecimal);
        else
            limpiarPartes(strValor, QString(), strEntera, strDecimal);
        // The sign is used only with a part that isn't zero, so "-0,00" gives "0".
        if (strDecimal != u"0")
            strResultado = strSigno + strEntera + u'.' + strDecimal;
        else if (strEntera != u"0")
            strResultado = strSigno + strEntera;
    });
    return strResultado;
}

qv::Currency curCrearCurrency(const QString &p_strSigno, const QString &p_strParteEntera,
                              const QString &p_strParteDecimal, const QString &p_strMoneda)
{
    const QString strTitulo = titulo("curCrearCurrency");
    const qint16 intDecimales = decimalesMoneda(p_strMoneda);
    // Whole part, decimals and sign are each trapped separately, so after a failure the next stage
    // goes on with the value reached so far.
    qv::Currency curValor;
    qv::trap(strTitulo, [&] {
        if (p_strParteEntera.isEmpty())
            return;
        // The largest whole amount has 15 digits; past that it overflows.
        const QString strDigitos = strEliminarCerosIzquierda(p_strParteEntera);
        // The length is checked before the loop, which keeps the sum below within qint64.
        if (strDigitos.size() > 15)
            throw qv::VbError::overflow();
        qint64 lngUnidades = 0;
        for (const QChar c : strDigitos) {
            if (!esDigito(c))
                throw qv::VbError::of(13);
            lngUnidades = lngUnidades * 10 + (c.unicode() - u'0');
        }
        curValor = qv::Currency::fromUnits(lngUnidades);
    });
    qv::trap(strTitulo,
             [&] { curValor += qv::Currency::fromTicks(ticksRedondeados(p_strParteDecimal, intDecimales)); });
    // The sign comes last, so that rounding and carrying work on the magnitude: 2 and "345" with
    // "E" make 2.35, then -2.35. Negating the whole part first would give -2 + 0.35 = -1.65.
    qv::trap(strTitulo, [&] {
        if (p_strSigno == u"-")
            curValor = -curValor;
    });
    return curValor;
}

qv::Currency curBAS_VAL(const QString &p_strValor, const QString &p_strMoneda)
{
    qv::Currency curValor;
    qv::trap(titulo("curBAS_VAL"), [&] {
        QString strSigno;
        QString strEntera;
        QString strDecimal;
        // The normalized text uses "." as its mark whatever the input had, so "." is right here.
        // With "E", "-1.234,567" becomes "-1234.567" and then the amount -1234.57.
        voidTrocearNumero(strFormalizarValorBaseDatos(p_strValor), strSigno, strEntera, strDecimal,
                          QStringLiteral("."));
        curValor = curCrearCurrency(strSigno, strEntera, strDecimal, p_strMoneda);
    });
    return curValor;
}

QString strCurrencyVAL_BAS(qv::Currency p_curValor, const QString &p_strMoneda)
{
    QString strResultado = QStringLiteral("0");
    qv::trap(titulo("strCurrencyVAL_BAS"), [&] {
        // Goes through text and back to round to the currency's decimals: 12.3456 with "E" becomes
        // 12.35, and 12.5 with "P" becomes 13. The second normalizing drops trailing zeros.
        const qv::Currency curRedondeado = curBAS_VAL(p_curValor.toPlainString(), p_strMoneda);
        strResultado = strFormalizarValorBaseDatos(curRedondeado.toPlainString());
    });
    return strResultado;
}

QString StrValorPantalla(const QString &p_strSigno, const QString &p_strParteEntera, const QString &p_strParteDecimal,
                         qint16 p_intDecimales, bool p_booSeparadoresMiles)
{
    QString strResultado;
    qv::trap(titulo("StrValorPantalla"), [&] {
        const QString strSigno = p_strSigno == u"-" ? QStringLiteral("-") : QString();
        const QString strEntera = strEliminarCerosIzquierda(strCeroSiVacio(p_strParteEntera));
        const QString strEnteraVista =
            p_booSeparadoresMiles ? strIncorporarSeparadoresDeMiles(strEntera, QStringLiteral(".")) : strEntera;
        if (p_intDecimales > 0) {
            QString strDecimal = strEliminarCerosDerecha(strCeroSiVacio(p_strParteDecimal));
            // Returns with the result still empty, which is how zero is shown.
            if (strEntera == u"0" && strDecimal == u"0")
                return;
            // Cuts without rounding, so "567" to two places gives "56"; strCurrencyVAL_PAN passes
            // amounts already rounded. A shorter text is filled with zeros: "5" becomes "50".
            if (strDecimal.size() > p_intDecimales)
                strDecimal.truncate(p_intDecimales);
            else
                strDecimal = strDecimal.leftJustified(p_intDecimales, u'0');
            strResultado = strSigno + strEnteraVista + u',' + strDecimal;
        } else if (strEntera != u"0") {
            strResultado = strSigno + strEnteraVista;
        }
    });
    return strResultado;
}

QString strCurrencyVAL_PAN(qv::Currency p_curValor, const QString &p_strMoneda)
{
    QString strResultado;
    qv::trap(titulo("strCurrencyVAL_PAN"), [&] {
        QString strSigno;
        QString strEntera;
        QString strDecimal;
        voidTrocearNumero(strCurrencyVAL_BAS(p_curValor, p_strMoneda), strSigno, strEntera, strDecimal,
                          QStringLiteral("."));
        // The number of decimals here only sets the layout; strCurrencyVAL_BAS has already rounded
        // by the currency code.
        strResultado = StrValorPantalla(strSigno, strEntera, strDecimal, p_strMoneda == u"P" ? 0 : 2, true);
    });
    return strResultado;
}

QString strCurrencyBAS_PAN(const QString &p_strValor, const QString &p_strMoneda)
{
    QString strResultado;
    // When this returns false it hasn't touched strResultado, so the chain starts from an empty
    // text, which is also what the caller gets if the chain fails.
    if (pantallaDirecta(p_strValor, p_strMoneda, strResultado))
        return strResultado;
    qv::trap(titulo("strCurrencyBAS_PAN"),
             [&] { strResultado = strCurrencyVAL_PAN(curBAS_VAL(p_strValor, p_strMoneda), p_strMoneda); });
    return strResultado;
}

} // namespace gespre::QLM_FOR
