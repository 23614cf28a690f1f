// The two single-byte code pages at the file boundary. Each is a 256-entry
// decode table built once with iconv and its inverse over every UTF-16 code
// unit (64 KB), so every byte decodes, decoding then encoding gives back the
// same bytes, and both directions cost one table read per character.
#include "platform/core/codec.h"

#include <array>
#include <iconv.h>

namespace qv::codec {

namespace {

struct CodePage
{
    std::array<char16_t, 256> decode{};
    // The byte of each code unit; "?" where the page has none (surrogates too).
    std::array<char, 65536> encode;

    explicit CodePage(const char *name)
    {
        iconv_t cd = iconv_open("UTF-16LE", name);
        for (int b = 0; b < 256; ++b) {
            // Bytes the page leaves unassigned read as the C1 control of the
            // same number, as Windows does.
            char16_t unit = char16_t(b);
            if (cd != iconv_t(-1)) {
                char in = char(b);
                char out[4] = {};
                char *inp = &in, *outp = out;
                size_t inLeft = 1, outLeft = sizeof out;
                if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 2)
                    unit = char16_t(uchar(out[0]) | (uchar(out[1]) << 8));
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
            decode[size_t(b)] = unit;
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
        encode.fill('?');
        // Downwards, so that a character two bytes decode to takes the lower.
        for (int b = 255; b >= 0; --b)
            encode[decode[size_t(b)]] = char(b);
    }

    QString toText(const QByteArray &bytes) const
    {
        QString out(bytes.size(), Qt::Uninitialized);
        const uchar *in = reinterpret_cast<const uchar *>(bytes.constData());
        char16_t *o = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            o[i] = decode[in[i]];
        return out;
    }

    QByteArray toBytes(const QString &text) const
    {
        QByteArray out(text.size(), Qt::Uninitialized);
        const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
        const qsizetype n = text.size();
        char *o = out.data();
        // One table read per code unit up to the first surrogate, as text
        // beyond the 16-bit plane is rare.
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = in[i];
            if ((c & 0xF800) == 0xD800)
                break;
            o[i] = encode[c];
        }
        if (i == n)
            return out;
        // A character beyond the 16-bit plane is one "?", not two: the low
        // half of a pair is written over by what follows.
        qsizetype j = i;
        bool afterHigh = false;
        for (; i < n; ++i) {
            const char16_t c = in[i];
            o[j] = encode[c];
            j += !(afterHigh && (c & 0xFC00) == 0xDC00);
            afterHigh = (c & 0xFC00) == 0xD800;
        }
        out.truncate(j);
        return out;
    }
};

const CodePage &ansi()
{
    static const CodePage page("CP1252");
    return page;
}

const CodePage &oem()
{
    static const CodePage page("CP850");
    return page;
}

} // namespace

QByteArray toAnsi(const QString &text)
{
    return ansi().toBytes(text);
}
QString fromAnsi(const QByteArray &bytes)
{
    return ansi().toText(bytes);
}
QByteArray toOem(const QString &text)
{
    return oem().toBytes(text);
}
QString fromOem(const QByteArray &bytes)
{
    return oem().toText(bytes);
}

// OemToChar/CharToOem keep text in memory as characters: the OEM form is the
// text whose character codes are the OEM bytes read as ANSI.
QString ansiToOem(const QString &text)
{
    return fromAnsi(toOem(text));
}
QString oemToAnsi(const QString &text)
{
    return fromOem(toAnsi(text));
}

} // namespace qv::codec
