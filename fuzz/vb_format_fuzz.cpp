// Format with arbitrary pictures and values: it never crashes, fails only
// with overflow (6) or type mismatch (13), and an empty picture gives CStr.
// Input: one byte choosing the kind of value, the value's text, a NUL, the
// picture.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/vb.h"
#include "platform/core/vberror.h"

using namespace qv;
using namespace qv::vb;

namespace {

// Raw bits of the value text as a number of type T (zeros when too short).
template <class T> T bitsOf(const QByteArray &bytes)
{
    T out{};
    std::memcpy(&out, bytes.constData(), std::min(sizeof out, size_t(bytes.size())));
    return out;
}

Variant valueOf(uint8_t kind, const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    switch (kind % 10) {
    case 0: return Variant(text);
    case 1: return Variant(bitsOf<double>(bytes)); // NaN and infinities too
    case 2: return Variant(bitsOf<qint32>(bytes));
    case 3: return Variant(bitsOf<qint16>(bytes));
    case 4: return Variant(Currency::fromTicks(bitsOf<qint64>(bytes)));
    case 5: {
        // Any day from year 100 to 9999, any millisecond of it.
        const qint64 day = QDate(100, 1, 1).toJulianDay() + bitsOf<quint32>(bytes) % 3615000;
        const int ms = int(bitsOf<quint64>(bytes.mid(4)) % 86400000);
        return Variant(QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms)));
    }
    case 6: return Variant(!bytes.isEmpty() && bytes[0] != 0);
    case 7: return Variant();
    case 8: return Variant::null();
    default: {
        // A number written as text, read as a Double.
        try {
            return Variant(CDbl(Variant(text)));
        } catch (const VbError &) {
            return Variant(text);
        }
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype nul = rest.indexOf('\0');
    const QByteArray valueBytes = nul < 0 ? rest : rest.left(nul);
    const QString picture = nul < 0 ? QString() : QString::fromUtf8(rest.mid(nul + 1));
    const Variant value = valueOf(data[0], valueBytes);

    QString formatted;
    try {
        formatted = Format(value, picture);
    } catch (const VbError &e) {
        if (e.number() != 6 && e.number() != 13) {
            std::fprintf(stderr, "Format failed with %d\n", e.number());
            std::abort();
        }
        return 0;
    }
    if (picture.isEmpty() && !value.isNull() && formatted != CStr(value)) {
        std::fprintf(stderr, "Format with an empty picture is not CStr: \"%s\"\n", qPrintable(formatted));
        std::abort();
    }
    return 0;
}
