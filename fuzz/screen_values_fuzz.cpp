// Screen texts read into memory and numbers cut when a typed box loses the
// focus, whatever the text: varPAN_MEM of each memory type and format gives
// a value of that type (a whole number within 32 bits, an amount, a text no
// longer than a length given, a Boolean) and never changes a value its own
// screen text shows; the rewrite keeps its digits within their limits. The
// first bytes pick the memory type, the format, its flags, length, decimals
// and digit limit; the rest is the text.
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "common/funcconversionycolecciones.h"
#include "fuzz/check.h"
#include "fuzz/silentboxes.h"
#include "platform/core/vb.h"
#include "screens/ctltextbox/ctltextbox.h"

using namespace FuncConversionYColecciones;

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The rewrite gives back the text as typed, or sign, digits, "," and digits
// within the limits.
void checkRewrite(const QString &text, qint32 maxDigits, qint32 decimals, bool separators)
{
    const QString out = ctltextbox::strAjustarNumero(text, maxDigits, decimals, separators);
    if (out == text)
        return;
    qsizetype i = 0;
    if (i < out.size() && (out[i] == u'-' || out[i] == u'+'))
        ++i;
    qsizetype integer = 0, fraction = 0;
    bool comma = false;
    for (; i < out.size(); ++i) {
        if (out[i] == u',' && !comma)
            comma = true;
        else {
            check(isDigit(out[i]));
            ++(comma ? fraction : integer);
        }
    }
    check(integer >= 1 && integer <= qMax<qint64>(1, qint64(maxDigits) - decimals));
    check(fraction <= qMax(decimals, 0));
    check(!comma || fraction > 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentBoxes boxes;
    if (size < 4)
        return 0;
    static const char *const types[] = {"CUR", "LNG", "STR", "BOO", "DAT", " lng ", "cur"};
    static const char *const formats[] = {"IMPORTE", "NUMERO", "CODIGO", "TEXTO", "FECHA", "HORA", ""};
    const QString type = QString::fromLatin1(types[data[0] % 7]);
    const QString format = QString::fromLatin1(formats[(data[0] >> 3) % 7]);
    const bool pointAsComma = data[1] & 1, sign = data[1] & 2, thousands = data[1] & 4, showZero = data[1] & 8;
    const bool left = data[1] & 16, right = data[1] & 32;
    const qint32 length = qint32(data[2] % 40) - 4;
    const qint32 decimals = qint32(data[3] % 8) - 2;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));

    QString screen = text;
    const qv::Variant value = varPAN_MEM(screen, type, length, decimals, format, pointAsComma, sign, thousands);
    const QString kind = type.trimmed().toUpper();
    if (kind == QLatin1String("LNG")) {
        check(value.type() == qv::VarType::Long);
        check(sign || value.asLong() >= 0);
    } else if (kind == QLatin1String("CUR")) {
        check(value.type() == qv::VarType::Currency);
        check(sign || value.asCurrency().ticks() >= 0);
    } else if (kind == QLatin1String("STR")) {
        check(value.isString());
        const QString f = format.trimmed().toUpper();
        if (length > 0 && f != QLatin1String("FECHA") && f != QLatin1String("HORA"))
            check(value.asString().size() <= length);
    } else if (kind == QLatin1String("BOO")) {
        check(value.type() == qv::VarType::Boolean);
    }
    check(screen == qv::vb::Trim(screen));

    // A value shown by its format comes back as itself when the format
    // shows it whole: a sign allowed, no code cut or fill.
    const bool code = format == QLatin1String("CODIGO");
    if ((kind == QLatin1String("LNG") || kind == QLatin1String("CUR")) && sign && !code) {
        QString shown = strMEM_PAN(value, length, decimals, showZero, false, thousands, format, left, right);
        const qv::Variant back = varPAN_MEM(shown, type, length, decimals, format, pointAsComma, sign, thousands);
        if (kind == QLatin1String("LNG"))
            check(back == value);
        else
            check(back.asCurrency() == curRedondear(value.asCurrency(), qint16(qBound(0, decimals, 4))));
    }

    (void)lngPAN_MEM(text);
    (void)strStringPAN_MEM(text, length, format);
    (void)strPuntoAComa(text);
    checkRewrite(text, qint32(data[2] % 24) - 2, decimals, false);
    checkRewrite(text, qint32(data[2] % 24) - 2, decimals, true);
    return 0;
}
