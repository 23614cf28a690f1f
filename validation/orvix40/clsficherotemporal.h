// A temporary file: a name unique in its folder (the temporary folder unless
// one is given), made of the first three characters of a prefix, a
// hexadecimal number and ".TMP". With index 0 the file is made at once,
// empty, by exclusive creation (mode 0600); another index only forms the
// name from it. One object makes all its names in one folder. Releasing
// the object leaves the file on disk.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace orvix40 {

class QV_EXPORT clsFicheroTemporal
{
public:
    // Deletes the last file made and forgets it.
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    // Empties the last file made.
    bool booReCrear();
    // The prefix is "_$$" and the index 0 when not given (empty variants);
    // the name made, or the empty text.
    QString strCrear(const QString &p_strPath, const qv::Variant &p_strPrefijo = qv::Variant(),
                     const qv::Variant &p_intIndice = qv::Variant());
    QString strNF_Temporal() const { return m_booCreado ? m_strNF_Temporal : QString(); }
    void setStrPath(const QString &p_strPath) { m_strPath = p_strPath; }
    const QString &strPath() const { return m_strPath; }

private:
    QString m_strPath;
    QString m_strNF_Temporal;
    bool m_booCreado = false;
};

} // namespace orvix40
