// The digits of the system's numbers, codes, dates and control characters:
// the ten ASCII digits and nothing else. QChar::isDigit would also take the
// digits of other scripts ("١٢"), which no reader of a number or a code here
// understands.
#pragma once

#include <QStringView>

namespace qv {

constexpr bool isAsciiDigit(QChar c) noexcept
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The empty text passes.
inline bool allAsciiDigits(QStringView text) noexcept
{
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

} // namespace qv
