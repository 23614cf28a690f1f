// The digits of the file forms: only "0" to "9" count, whatever else Unicode
// calls a digit.
#pragma once

#include <QStringView>

#include "platform/core/digits.h"

namespace gesficdao {

inline bool esDigito(QChar c)
{
    return qv::isAsciiDigit(c);
}

// The empty text passes.
inline bool soloDigitos(QStringView s)
{
    return qv::allAsciiDigits(s);
}

} // namespace gesficdao
