// One text per language code ("C", "E" or any other), the first one given
// for a code kept.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/keyedcollection.h"

namespace orvix40 {

class QV_EXPORT clsTextoIdioma
{
public:
    // Trimmed; a language that has a text keeps it.
    void Add(const QString &p_strIdioma, const QString &p_strTexto);
    qint16 intCount() const { return qint16(m_colTextos.count()); }
    // Empty when the language has none.
    QString strTexto(const QString &p_strIdioma) const;

private:
    qv::KeyedCollection<QString> m_colTextos;
};

} // namespace orvix40
