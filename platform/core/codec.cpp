// The two single-byte code pages at the file boundary. Each is a 256-entry
// decode table built once with iconv and a reverse map for encoding, so every
// byte decodes and decoding then encoding gives back the same bytes.
#include "platform/core/codec.h"

#include <QHash>

#include <array>
#include <iconv.h>

namespace qv::codec {

namespace {

struct CodePage
{
    std::array<char16_t, 256> decode{};
    QHash<char16_t, char> encode;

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
        for (int b = 255; b >= 0; --b)
            encode.insert(decode[size_t(b)], char(b));
    }

    QString toText(const QByteArray &bytes) const
    {
        QString out(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = QChar(decode[uchar(bytes[i])]);
        return out;
    }

    QByteArray toBytes(const QString &text) const
    {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            QChar c = text[i];
            auto it = encode.constFind(c.unicode());
            out += it != encode.constEnd() ? *it : '?';
            // A character beyond the 16-bit plane is one "?", not two.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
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
