/*
 * Packs files into one archive and unpacks an archive into a folder, with a single name list
 * serving both directions. AddFile fills the list and booComprimir uses it up; booDescomprimir
 * refills it with the extracted names, which strArchivo then joins to the destination folder. The
 * same password member goes to the archive code both ways.
 */
#include "printmodule/gesdllext/clscompresorzip.h"

#include <QDir>
#include <QFile>

#include "common/qlm_fic.h"
#include "platform/archive/ziparchive.h"
#include "platform/core/keyforms.h"
#include "platform/core/paths.h"
#include "platform/core/trap.h"
#include "platform/core/vb.h"

namespace gesdllext {

// The folder is dropped: "/tmp/Datos.txt" is stored as "DATOS.TXT".
QString clsCompresorZip::strNombreAlmacenado(const QString &p_strRuta)
{
    return qv::trimmedUpper(qv::paths::fileName(qv::vb::Trim(p_strRuta)));
}

void clsCompresorZip::AddFile(const QString &p_strFile)
{
    qv::trapSilently([&] { m_colFiles.add(p_strFile); });
}

bool clsCompresorZip::booComprimir(const QString &p_strFile)
{
    QList<qv::archive::Entry> entradas;
    // Opened by the path trimmed, in its own case; stored in capitals.
    for (const QString &strFichero : m_colFiles)
        if (const QString strRuta = qv::vb::Trim(strFichero); !strRuta.isEmpty())
            entradas.append({strRuta, strNombreAlmacenado(strRuta)});
    // Emptied before the archive is made, so even a failed run leaves nothing queued for the next
    // one.
    m_colFiles = ListaNombres();
    // An archive of an earlier run never stands in for this one.
    const QString strArchivo = qv::paths::resolve(p_strFile);
    QFile::remove(strArchivo);
    return qv::resultOrFalse([&] { return qv::archive::create(strArchivo, entradas, m_strPassword); });
}

bool clsCompresorZip::booDescomprimir(const QString &p_strFileZip, const QString &p_strCarpetaDestino)
{
    // Cleared before anything can fail, so strArchivo cannot hand out an earlier archive's names
    // after a failed extraction.
    m_colFiles = ListaNombres();
    m_strCarpetaDestino.clear();
    return qv::resultOrFalse([&] {
        const QString strCarpeta = qv::paths::resolve(p_strCarpetaDestino);
        if (qv::vb::Trim(p_strCarpetaDestino).isEmpty() || !QDir().mkpath(strCarpeta))
            return false;
        const auto nombres = qv::archive::extract(p_strFileZip, strCarpeta, m_strPassword);
        if (!nombres)
            return false;
        for (const QString &strNombre : *nombres)
            m_colFiles.add(strNombre);
        m_strCarpetaDestino = p_strCarpetaDestino;
        return true;
    });
}

QString clsCompresorZip::strArchivo(qint32 p_lngNumArchivo)
{
    QString strRuta;
    qv::trap(QStringLiteral("Descomprimir Archivo"), [&] {
        // Numbers start at 1: with three files, 0 and 4 give an empty text.
        if (p_lngNumArchivo >= 1 && p_lngNumArchivo <= m_colFiles.count())
            strRuta = QLM_FIC::strComponerRuta(m_strCarpetaDestino, m_colFiles.item(p_lngNumArchivo));
    });
    return strRuta;
}

} // namespace gesdllext
