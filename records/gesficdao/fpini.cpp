/*
 * Guards the numbers and texts that go through an INI file. On reading, lngEntero refuses a text
 * that is no plain number or lies outside the caller's range; on writing, Escribir puts the values
 * through booLegible before a single call to the profile writer. Failures are thrown as VbError,
 * so the caller has to catch them.
 */
#include "records/gesficdao/fpini.h"

#include "platform/core/digits.h"
#include "platform/core/vberror.h"
#include "records/gesficdao/paginaansi.h"

namespace gesficdao::fpini {

QString strNumero(qint64 p_lngNumero)
{
    return QString::number(p_lngNumero).rightJustified(2, u'0');
}

qint32 lngEntero(const QString &p_strValor, const QString &p_strClave, qint64 p_lngMinimo, qint64 p_lngMaximo)
{
    QStringView s(p_strValor);
    bool booNegativo = false;
    if (!s.isEmpty() && (s[0] == u'+' || s[0] == u'-')) {
        booNegativo = s[0] == u'-';
        s = s.sliced(1);
    }
    // A sign alone leaves nothing here and fails as a letter does.
    if (s.isEmpty() || !qv::allAsciiDigits(s))
        throw qv::VbError::typeMismatch();
    qint64 lngValor = 0;
    for (QChar c : s) {
        lngValor = lngValor * 10 + (c.unicode() - u'0');
        // Leaving past 2^32 keeps a long run of digits from overflowing; the unfinished value is
        // already beyond 32 bits, so the range check refuses it. The range passed must itself fit
        // 32 bits, as the result is narrowed to qint32.
        if (lngValor > (qint64(1) << 32))
            break;
    }
    if (booNegativo)
        lngValor = -lngValor;
    if (lngValor < p_lngMinimo || lngValor > p_lngMaximo)
        throw qv::VbError(6, QStringLiteral("El valor '") + p_strValor + QStringLiteral("' de la clave '") +
                                 p_strClave + QStringLiteral("' está fuera del intervalo de ") +
                                 QString::number(p_lngMinimo) + QStringLiteral(" a ") + QString::number(p_lngMaximo) +
                                 QStringLiteral("."));
    return qint32(lngValor);
}

bool booLegible(const QString &p_strValor)
{
    if (p_strValor.size() > 255 || strEnPaginaAnsi(p_strValor) != p_strValor)
        return false;
    if (!p_strValor.isEmpty()) {
        const QChar a = p_strValor.front(), z = p_strValor.back();
        if (a == u' ' || a == u'\t' || z == u' ' || z == u'\t')
            return false;
        // A lone quote passes; a value enclosed in two equal quotes would lose them on reading.
        if (p_strValor.size() >= 2 && (a == u'"' || a == u'\'') && z == a)
            return false;
    }
    return true;
}

void Escribir(const QString &p_strFichero, const Claves &p_Claves, const Claves &p_Requeridas)
{
    for (const qv::profile::KeyValue &k : p_Claves)
        if (!booLegible(k.value))
            throw qv::VbError(5, QStringLiteral("El valor '") + k.value + QStringLiteral("' de la clave '") + k.key +
                                     QStringLiteral("' de la sección '") + k.section +
                                     QStringLiteral("' no se leería tal como es; no se ha escrito nada."));
    // The writer answers just true or false, so with required keys the message has to name both
    // possible causes.
    if (!qv::profile::writeStrings(p_strFichero, p_Claves, p_Requeridas))
        throw qv::VbError(75, p_Requeridas.isEmpty()
                                  ? QStringLiteral("No se pudo escribir el fichero '") + p_strFichero +
                                        QStringLiteral("'; sigue como estaba.")
                                  : QStringLiteral("El fichero '") + p_strFichero +
                                        QStringLiteral("' ya no tiene en su sitio lo que se guarda, o no se pudo "
                                                       "escribir; sigue como estaba."));
}

} // namespace gesficdao::fpini
