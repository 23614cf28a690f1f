// The print command of the three hub windows: it reloads the document in
// work from the data base, checks it whole, asks for the print options,
// writes the signature line into the document in memory, has the print
// processor write every normal page and the annex pages of long texts into
// one print file, and prints that file once per copy. It stops with a
// message at the first failure, and refuses before it starts a document
// whose print definitions would drop rows of a long text.
#pragma once

#include <QString>

#include <functional>

#include "data/gesodao/objetomem.h"

class QAbstractButton;
class QWidget;

namespace daqv06 {

class clsDocumento;

// What the command needs of the document in work.
struct DocumentoImprimible
{
    // The business object ("RECTIFICACION", "CONTESTACION", "RECURSO") and
    // its signature property ("RECT_FIRMA_FEC", "CONT_FIRMA_FEC",
    // "RECU_FIRMA_FEC").
    QString strObjeto;
    QString strPropiedadFirma;
    // booBAS_MEM of the document: the document's object under strObjeto.
    std::function<bool(gesodao::colObjetosMEM &)> booBAS_MEM;
    // ObtenerValoresCalculados (document data, language).
    std::function<void(gesodao::colObjetosMEM &, const QString &)> ObtenerValoresCalculados;
    // booValidar (object, language, field out, window name): shows its first
    // finding itself.
    std::function<bool(gesodao::ObjetoMEM &, const QString &, QString &, const QString &)> booValidar;
};

// The hub's print button. p_frmHub gives the title (its caption) and owns
// the print options window; p_cmdImprimir, when given, is disabled while the
// command runs, and a click that reaches the command while it runs does
// nothing. True when every copy was printed.
bool ImprimirDocumento(QWidget *p_frmHub, const DocumentoImprimible &p_Documento, const QString &p_strIdioma,
                       QAbstractButton *p_cmdImprimir = nullptr);
// The same for a document class: its object, signature property, reload,
// computed values and validation.
bool ImprimirDocumento(QWidget *p_frmHub, clsDocumento &p_Documento, const QString &p_strIdioma,
                       QAbstractButton *p_cmdImprimir = nullptr);
DocumentoImprimible documentoImprimible(clsDocumento &p_Documento);

} // namespace daqv06
