// One printable document of a package: its print records as the lines they
// came in (its RIM), the same records as a page model (document properties,
// pages with their fields) that the viewer draws and prints, and the
// package's internet variables. A draft (BORRADOR "S") gets two draft fields
// on every page, in the model only. The document writes its RIM, lists its
// preprints and saves itself as a package file: the package content (print
// kind), Base64 in the system's alphabet, packed by the client's host.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

class clsGesDocKWE;

class QV_EXPORT clsDocKWE
{
public:
    // Free text for the clients (the viewer keeps the file's path there).
    QString strArchivo;
    // Of the last DOC record; none before one.
    std::shared_ptr<RegistroImpresion> colPropiedades;
    std::shared_ptr<ListaPaginasKWE> colPaginas = std::make_shared<ListaPaginasKWE>();
    std::shared_ptr<ListaVariablesInternet> colVariablesInternet = std::make_shared<ListaVariablesInternet>();

    // An empty name asks for a new temporary "KWE" file, handed back.
    bool booGenerarFicheroRIM(QString &p_strFichero, LogKWE &p_colInforme) const;
    qint32 lngNumRegsRIM() const;
    // Keyed by page code: "FICHERO" (the image in the library) and
    // "CODIGO"; none when a page's image is missing.
    std::shared_ptr<ListaArchivos> colPreimpresosWMF(const QString &p_strBiblioteca) const;
    bool booGuardar(const QString &p_strFichero, clsGesDocKWE &p_objGesDoc) const;
    // "V0100" for VERSION without a value.
    QString strVariableInternet(const QString &p_strNombre) const;
    QString strCodigoDocumento() const;
    QString strVersionDocumento() const;

    // One print-record line, for the manager: False for a line without a
    // type before its colon.
    bool booAgregarRegistroImpresion(const QString &p_strLinea);

private:
    QString strTextoBorrador() const;
    ListaNombres m_colRIM;
};

} // namespace gesiimg
