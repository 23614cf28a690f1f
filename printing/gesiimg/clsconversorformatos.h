// Converts an XRP field-value file into the print records of one document:
// a DOC record, then for each page a PAG record and the CAM records of its
// printed values. Four semicolon-separated definition files say which pages
// the document has (DOCS.TXT, PAGS.TXT), where each field prints (CPOS.TXT)
// and which XRP field feeds it (FXML.TXT). The records go into a text file,
// into a caller's collection, or, through booGenerarXML_RIM, into RIM as
// XML. A value not found is no failure: it leaves its field out and is
// reported. Reports go into the caller's collection (see each operation).
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "printing/gesiimg/tiposkwe.h"

namespace gesiimg {

class QV_EXPORT clsConversorFormatos
{
public:
    // The longest print field a definition file may give (NUM).
    static constexpr qint32 kLongitudMaximaCampo = 32767;

    bool booOmitirMsgCampoNoEncontrado() const { return m_booOmitirMsgCampoNoEncontrado; }
    void booOmitirMsgCampoNoEncontrado(bool p_booValor) { m_booOmitirMsgCampoNoEncontrado = p_booValor; }

    // The first page only, into RIM as XML.
    bool booGenerarXML_RIM(const QString &p_strFicXRP, const QString &p_strCarpetaFicherosDefinicion,
                           const QString &p_strFicResultado, const QString &p_strCodigoAplicacion,
                           const QString &p_strVersionAplicacion, const QString &p_strModelo,
                           const QString &p_strIdioma, LogKWE &p_colInforme, bool &p_booFaltaAlgunDato);
    // Into p_colRegsRIM when it is given, else into the file p_strFicRIM (a
    // new temporary "KWE" file, handed back, when it is empty). Online:
    // every page; otherwise the first.
    bool booXRP_to_RIM(const QString &p_strFicXRP, const QString &p_strFic_DOCS, const QString &p_strFic_PAGS,
                       const QString &p_strFic_CPOS, const QString &p_strFic_FXML, QString &p_strFicRIM,
                       const QString &p_strCodigoAplicacion, const QString &p_strVersionAplicacion,
                       const QString &p_strModelo, const QString &p_strIdioma, bool p_booOnline,
                       const std::shared_ptr<ListaNombres> &p_colRegsRIM, LogKWE &p_colErrores,
                       bool &p_booErrorFaltaAlgunDato);

private:
    bool m_booOmitirMsgCampoNoEncontrado = false;
};

} // namespace gesiimg
