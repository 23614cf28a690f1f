// A value as one line of a grid cell, a pick-list row or a printed line: a
// tab would move the cells after it and a line break would break the line,
// so each shows as one blank (a carriage return and line feed together too).
#pragma once

#include <QString>

namespace gespan {

inline QString strTextoCelda(const QString &p_strValor)
{
    bool booCortes = false;
    for (QChar c : p_strValor)
        booCortes |= c == u'\t' || c == u'\n' || c == u'\r';
    if (!booCortes)
        return p_strValor;
    QString strTexto = p_strValor;
    strTexto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : strTexto)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return strTexto;
}

} // namespace gespan
