// The digits of the file forms: only "0" to "9" count, whatever else Unicode
// calls a digit.
#pragma once

#include <QStringView>

namespace gesficdao {

inline bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The empty text passes.
inline bool soloDigitos(QStringView s)
{
    for (QChar c : s)
        if (!esDigito(c))
            return false;
    return true;
}

} // namespace gesficdao
