// A value in the characters of the files' code page (Windows-1252):
// composed, then one "?" for each character the page lacks, so that its
// length in characters is its length in bytes in a file. Most values are
// plain Latin-1 and come back as they are.
#pragma once

#include <QString>
#include <QStringView>

#include "platform/core/codec.h"

namespace gesficdao {

inline bool booFueraDeLatin1(QStringView p_strValor)
{
    for (QChar c : p_strValor) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF))
            return true;
    }
    return false;
}

inline QString strEnPaginaAnsi(const QString &p_strValor)
{
    if (!booFueraDeLatin1(p_strValor))
        return p_strValor;
    return qv::codec::fromAnsi(qv::codec::toAnsi(p_strValor.normalized(QString::NormalizationForm_C)));
}

} // namespace gesficdao
