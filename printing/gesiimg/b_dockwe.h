// Compressed print libraries and their folders. A print library is what one
// version of one printing application prints with (page images and the four
// conversion definition files); it lives in <library folder>/<code>/<version>
// and travels whole as the compressed library <CODE>_<VERSION>.KWL, fetched
// by FTP into <library folder>/<code> and unpacked after a transfer. The
// folders keep the case of code and version; the library's file name and
// its server sub-folder are upper case. A code folder is one process's at a
// time while files are fetched into it and unpacked (one lock per code
// folder), so two programs that find the same file missing fetch and unpack
// it once, one after the other.
#pragma once

#include <QString>

#include <memory>

#include "printing/gesiimg/tiposkwe.h"

namespace qv::filelock {
class ScopedExclusive;
}

namespace gesiimg {

class clsGesDocKWE;

namespace B_DOCKWE {

QString strNombreComprimidoBiblioteca(const QString &p_strCodigo, const QString &p_strVersion);
QString strCarpetaCodigoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo);
QString strSubCarpetaFTPBiblioteca(const QString &p_strCodigo);
QString strCarpetaVersionBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo,
                                    const QString &p_strVersion);
QString strRutaComprimidoBiblioteca(const QString &p_strBiblioteca, const QString &p_strCodigo,
                                    const QString &p_strVersion);

// After a transfer (p_booFTP_Realizado), unpacks the library into its
// version folder through the manager; True when there was nothing to do.
bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const QString &p_strBiblioteca,
                                      const QString &p_strCodigo, const QString &p_strVersion, LogKWE &p_colLog,
                                      clsGesDocKWE *p_objGesDoc);

// The prefix of the folder a library is unpacked into, inside its code
// folder: hidden, so no listing of the library takes it.
inline constexpr char16_t kPrefijoDesempaquetado[] = u".DESEMPAQUETADO-";

// Holds the code folder (made when missing) for this process: what a
// client fetches and unpacks into it. Waits for another holder.
class BloqueoCarpetaCodigo
{
public:
    BloqueoCarpetaCodigo(const QString &p_strBiblioteca, const QString &p_strCodigo);
    ~BloqueoCarpetaCodigo();
    BloqueoCarpetaCodigo(const BloqueoCarpetaCodigo &) = delete;
    BloqueoCarpetaCodigo &operator=(const BloqueoCarpetaCodigo &) = delete;
    bool booTomado() const;

private:
    std::unique_ptr<qv::filelock::ScopedExclusive> m_objBloqueo;
};

} // namespace B_DOCKWE
} // namespace gesiimg
