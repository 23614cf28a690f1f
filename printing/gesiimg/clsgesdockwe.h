// The document package manager: loads a package file into its documents,
// puts the preprint images of every page into the print library (from the
// package, or fetched by FTP with the document's compressed print library
// when missing), unpacks archives for others, and opens the package viewer
// on a document. A package file is the client host's archive of one file,
// Base64 text in the system's alphabet of a package content, or of RIM as
// XML when its name ends in ".KWX". The manager packs and unpacks nothing
// itself: the host it is given does ("ZIP": "DESCOMPRIMIR",
// "DESCOMPRIMIR_CARPETA", "COMPRIMIR"). Every load writes its encoded log
// "KWE-LOAD" into the library's folder; nothing else of it outlives the load
// but the documents and the preprints put in the library.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/store/database.h"
#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

class ClsProcesadorImpresion;
class clsFTP;
class clsDocKWE;

// The host of the packages' archives, which the client supplies. The
// parameters are texts keyed "FIC_ZIP", "FICHERO" or "CARPETA"; the host
// may add lines to the log, or replace it. True when done.
class QV_EXPORT InterfazServicios
{
public:
    virtual ~InterfazServicios();
    virtual bool booEjecutarServicio(const QString &p_strServicio, const QString &p_strOperacion,
                                     RegistroBAS &p_colParametros, LogKWE &p_colLog) = 0;
};

class QV_EXPORT clsGesDocKWE
{
public:
    // The largest unpacked package file read (its Base64 text).
    static constexpr qint64 kTamanoMaximoPaquete = qint64(256) * 1024 * 1024;

    clsGesDocKWE();
    ~clsGesDocKWE();
    clsGesDocKWE(const clsGesDocKWE &) = delete;
    clsGesDocKWE &operator=(const clsGesDocKWE &) = delete;

    std::shared_ptr<InterfazServicios> objInterfaz;
    // Holds FORMATO_KWE.
    qv::store::DatabaseRef objDTB;
    std::shared_ptr<clsFTP> objFTP;
    std::shared_ptr<ClsProcesadorImpresion> objPI;
    // Preprints lie in <strBiblioteca>/<code>/<version>/<file>; a load
    // without it fails.
    QString strBiblioteca;
    // Where the viewer remembers its folders.
    QString strArchivoINI;
    bool booLogActivo = false;

    // Unpacks the archive's files into a fresh folder beside the target
    // folder, decodes them there and moves them into the target folder
    // (made when missing), so only the archive's files are decoded and a
    // failure leaves the target's files as they were.
    bool booDescomprimirCarpeta(const QString &p_strArchivo, const QString &p_strCarpetaDestino, LogKWE &p_colErrores);
    bool booDescomprimir(const QString &p_strArchivo, const QString &p_strDestino, LogKWE &p_colErrores);
    // A new collection of the documents read. Refused while a load or a
    // preview of this manager runs (the FTP transfer lets events run).
    bool booCargar(const QString &p_strArchivo, std::shared_ptr<ListaDocumentosKWE> &p_colDocumentos);
    void PrevisualizarDocumento(const QString &p_strDocumento, const QString &p_strDocumentoBlanco);

    // Whether a load runs.
    bool booCargando() const { return m_booCargando; }

private:
    bool booCargarDeFicheroKWE(const QString &p_strFichero, ListaDocumentosKWE &p_colDocumentos, LogKWE &p_colLog);
    bool booCargarDeColeccionKWE(const ListaNombres &p_colRegsRIM, ListaDocumentosKWE &p_colDocumentos,
                                 const QString &p_strBiblioteca, const ListaArchivos *p_colArchivosWMF,
                                 const std::shared_ptr<ListaVariablesInternet> &p_colVariables, LogKWE &p_colLog);
    bool booCargarDeFicheroXML(const QString &p_strFichero, ListaDocumentosKWE &p_colDocumentos, LogKWE &p_colLog);
    bool booLocalizarPreimpresos(const clsDocKWE &p_objDoc, const std::shared_ptr<clsFTP> &p_objFTP, LogKWE &p_colLog);

    bool m_booCargando = false;
    bool m_booPrevisualizando = false;
};

// The name and the value of a line "<NAME ...>value<...": the value ends at
// the line's last "<" (empty when that stands before the third character).
void DescomponerCampoHTML(const QString &p_strLinea, QString &p_strNombre, QString &p_strValor);

// The documents of RIM as XML: a document for each "<REG" line of the
// section "<IMPRESOS", a print record for each of its "<SUBREG" lines.
void LeerDocumentosRIMXML(const QString &p_strTexto, ListaDocumentosKWE &p_colDocumentos);

} // namespace gesiimg
