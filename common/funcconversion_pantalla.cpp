// The screen manager's conversions of a text and of a 32-bit integer to their
// screen form, written once for every build of the module: the build option
// QV_CONVERSION_OLDER_SCREEN_FORMS gives the older forms (no fill of a text,
// an integer code always filled on the left) over the same steps.
#include "common/funcconversionycolecciones.h"

#include "platform/core/keyforms.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace FuncConversionYColecciones {

using qv::vb::Trim;

namespace {

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Fills a code shorter than the length with "0" up to the length: on the
// left when asked, otherwise on the right when asked. Both flags fill the
// left, as a code is a number and keeps its value there, and the text never
// grows past the length.
void fillWithZeros(QString &text, qint32 length, bool right, bool left)
{
    if (text.size() >= length)
        return;
    const QString zeros(length - text.size(), u'0');
    if (left)
        text.prepend(zeros);
    else if (right)
        text.append(zeros);
}

QString stringToScreen(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico,
                       bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    QString strResultado;
    qv::trap(QStringLiteral("MEM->PAN (string)"), [&] {
        const QString strValor = Trim(p_strValor);
        strResultado = strValor;
        if (p_lngLongitud <= 0)
            return;
        const QString strFormato = qv::trimmedUpper(p_strFormatoGenerico);
        if (strFormato == QStringLiteral("FECHA")) {
            strResultado = strFormatearFecha(p_strValor);
        } else if (strFormato == QStringLiteral("HORA")) {
            strResultado = strFormatearHora(p_strValor);
        } else if (strValor.size() > p_lngLongitud) {
            strResultado = Trim(strValor.left(p_lngLongitud));
        } else if (p_booRellenarCeros && !strValor.isEmpty() && allDigits(strValor)) {
            fillWithZeros(strResultado, p_lngLongitud, p_booCerosDerecha, p_booCerosIzquierda);
        }
    });
    return strResultado;
}

QString longToScreen(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                     bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    QString strResultado;
    qv::trap(QStringLiteral("LNG->PAN (long)"), [&] {
        const qint32 lngLongitud = qMax(p_lngLongitud, 0);
        if (p_lngValor == 0 && !p_booMostrarCero)
            return;
        strResultado = QString::number(p_lngValor);
        if (p_booRellenarCeros && lngLongitud > 0) {
            QString strDigitos = QString::number(qAbs(qint64(p_lngValor)));
            if (strDigitos.size() > lngLongitud)
                strDigitos.truncate(lngLongitud);
            else
                fillWithZeros(strDigitos, lngLongitud, p_booCerosDerecha, p_booCerosIzquierda);
            strResultado = strDigitos;
        }
        if (p_booSeparadoresMiles)
            strResultado = strPonerSeparadoresMiles(strResultado);
    });
    return strResultado;
}

} // namespace

#ifdef QV_CONVERSION_OLDER_SCREEN_FORMS

QString strStringMEM_PAN(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico)
{
    return stringToScreen(p_strValor, p_lngLongitud, p_strFormatoGenerico, false, false, false);
}

QString strLongMEM_PAN(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                       bool p_booRellenarCeros)
{
    return longToScreen(p_lngValor, p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles, p_booRellenarCeros, false,
                        true);
}

#else

QString strStringMEM_PAN(const QString &p_strValor, qint32 p_lngLongitud, const QString &p_strFormatoGenerico,
                         bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    return stringToScreen(p_strValor, p_lngLongitud, p_strFormatoGenerico, p_booRellenarCeros, p_booCerosDerecha,
                          p_booCerosIzquierda);
}

QString strLongMEM_PAN(qint32 p_lngValor, qint32 p_lngLongitud, bool p_booMostrarCero, bool p_booSeparadoresMiles,
                       bool p_booRellenarCeros, bool p_booCerosDerecha, bool p_booCerosIzquierda)
{
    return longToScreen(p_lngValor, p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles, p_booRellenarCeros,
                        p_booCerosDerecha, p_booCerosIzquierda);
}

#endif

} // namespace FuncConversionYColecciones
