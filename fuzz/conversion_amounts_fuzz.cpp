// Amounts and integers read from screen and data base texts: whatever the
// text, a reading either fails (and gives 0) or gives a value whose own
// screen and data base texts read back as that value. The first byte picks
// the decimals, the rest is the text.
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "common/funcconversionycolecciones.h"
#include "fuzz/check.h"
#include "fuzz/silentboxes.h"

using namespace FuncConversionYColecciones;

namespace {

void checkAmount(qv::Currency value, bool ok, qint32 decimals)
{
    if (!ok) {
        check(value.isZero());
        return;
    }
    check(curRedondear(value, qint16(qBound(-1, decimals, 5))) == value);
    check(curPAN_MEM(strCurrencyMEM_PAN(value, true, 4, true), 4) == value);
    check(curPAN_MEM(strCurrencyMEM_PAN(value, false, 4, false), 4) == value);
    check(curBAS_MEM(strCurrencyMEM_BAS(value, 4), 4) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    if (size == 0)
        return 0;
    const qint32 decimals = qint32(data[0] % 8) - 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    bool ok = false;
    checkAmount(curPAN_MEM(text, decimals, &ok), ok, decimals);
    checkAmount(curBAS_MEM(text, decimals, &ok), ok, decimals);

    const qint32 number = lngBAS_MEM(text, decimals, &ok);
    if (ok)
        check(lngBAS_MEM(strMEM_BAS(qv::Variant(number), 0), 0) == number);
    else
        check(number == 0);

    QString sign, integer, fraction;
    SepararNumeroEnPartes(text, strSeparadorDecimal(), sign, integer, fraction, qint16(decimals));
    check(sign.isEmpty() || sign == QStringLiteral("-"));
    for (const QString *part : {&integer, &fraction}) {
        check(!part->isEmpty());
        for (QChar c : *part)
            check(c >= u'0' && c <= u'9');
    }
    (void)curFormarCurrency(sign, integer, fraction);
    (void)strPonerSeparadoresMiles(text);
    (void)strLongMEM_PAN(number, decimals, true, true, true, data[0] & 1, data[0] & 2);
    (void)strStringMEM_PAN(text, decimals, QString(), true, data[0] & 1, data[0] & 2);
    return 0;
}
