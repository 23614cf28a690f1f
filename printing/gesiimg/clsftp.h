// The FTP download list of the document packages: the files a document
// needs (definition files, page images), each with its server sub-folder
// and its local folder, and at most one compressed print library. Only
// files missing locally cause a transfer; when one is missing and a library
// is listed, the library alone is fetched (its client unpacks it). When the
// transfer fails, the library may instead be copied from the "KWL" folder
// of another help program named in KWE.INI. The server, user and password
// are the client's (from a package or its own); they go to the FTP session
// as they are and are never logged nor written into the error report.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "platform/core/export.h"
#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

class QV_EXPORT clsFTP
{
public:
    // Without "ftp://": a host name and an optional port.
    QString strURL;
    QString strUsuario;
    QString strPassword;

    // Empties the list, the library and the error report.
    void NuevaTransferencia();
    // With the flag, the compressed library (a second one replaces the first).
    void AgregarArchivo(const QString &p_strNombreArchivo, const QString &p_strSubCarpetaFTP,
                        const QString &p_strCarpetaDestino, bool p_booFicheroComprimido);
    // The transfer; p_booFTP_Realizado says whether a listed file was
    // missing (so something was fetched, or tried). The window's error lines
    // go to p_colErrores while the log is on, and to the error report.
    bool booRecuperarArchivos(bool p_booMostrarVentana, bool &p_booFTP_Realizado,
                              const QString &p_strCodigoProgramaLocal, LogKWE &p_colErrores);
    // The ordinary files listed.
    qint32 lngNumArchivos() const;
    // The error lines of the last transfer, a line each ("FTP_ERR.TXT" in
    // the library's folder for an empty name), the file replaced.
    void GuardarInformeErrores(const QString &p_strFichero = QString());
    bool booLocalizarLibreriaEnProgramaAyuda(const QString &p_strCodigo, const QString &p_strLibreria,
                                             LogKWE &p_colErrores);

private:
    std::shared_ptr<qv::KeyedCollection<ElementoArchivo>> m_colArchivos;
    std::optional<ElementoArchivo> m_colComprimido;
    ListaNombres m_colErrores;
};

} // namespace gesiimg
