// Zip archives of the filing file (platform/archive). Each listed file is
// read by its path, trimmed and in its own case, and stored under its file
// name without its folder, upper-cased; a file listed twice is stored twice. An
// archive is made whole or not at all (an empty list, or a file that cannot
// be read, makes none), and extraction stays inside its folder. Nothing is
// shown: the result says how it went.
#pragma once

#include <QString>

#include "common/registrobas.h"
#include "platform/core/export.h"

namespace gesdllext {

using registrobas::ListaNombres;

class QV_EXPORT clsCompresorZip
{
public:
    const QString &strPassword() const { return m_strPassword; }
    void setStrPassword(const QString &p_strValor) { m_strPassword = p_strValor; }
    qint32 lngFiles() const { return m_lngFiles; }
    void setLngFiles(qint32 p_lngValor) { m_lngFiles = p_lngValor; }
    // Before zipping the paths to put in; after extracting the names stored.
    ListaNombres &colFiles() { return m_colFiles; }
    void setColFiles(ListaNombres p_colFiles) { m_colFiles = std::move(p_colFiles); }

    void AddFile(const QString &p_strFile);
    // Replaces any file at the path; colFiles is empty afterwards whatever
    // the result.
    bool booComprimir(const QString &p_strFile);
    // The folder is made when missing.
    bool booDescomprimir(const QString &p_strFileZip, const QString &p_strCarpetaDestino);
    // The path of extracted file n (from 1); empty outside colFiles.
    QString strArchivo(qint32 p_lngNumArchivo);

    // The name a file is stored under.
    static QString strNombreAlmacenado(const QString &p_strRuta);

private:
    QString m_strPassword;
    qint32 m_lngFiles = 0;
    ListaNombres m_colFiles;
    QString m_strCarpetaDestino;
};

} // namespace gesdllext
