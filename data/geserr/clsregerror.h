// One finding of an error list: a catalogue code, the object and field it
// concerns (or "$GENERAL" / "$AVISO" for none), the value found, an optional
// additional field and a complementary text, all trimmed and upper-cased.
// A record does not change once it is in a list; its gravity is that of its
// code in the catalogue and is not stored.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"

namespace geserr {

class clsGestorErrores;

class clsCampoRegError
{
public:
    QString strNombre;
    qint32 lngNdx = 0;
    QString strValor;
};

class QV_EXPORT clsRegError
{
public:
    qint32 lngCodigo = 0;
    QString strObjeto;
    qint32 lngObjetoNdx = 0;
    QString strTextoComplementario;
    std::shared_ptr<clsCampoRegError> objCampo = std::make_shared<clsCampoRegError>();
    std::shared_ptr<clsCampoRegError> objCampoAdicional = std::make_shared<clsCampoRegError>();

    // The bilingual text of the finding ("E" selects Basque, anything else
    // Spanish). For a real field, p_strCampo receives its name and the text
    // starts with the field's line, then a carriage return (code 13, no line
    // feed). Empty after a failure.
    QString strMsgBox(const std::shared_ptr<clsGestorErrores> &p_objGestorErrores, const QString &p_strIdioma,
                      QString &p_strCampo) const;
};

// "$GENERAL" and "$AVISO" stand for a finding without a field.
bool esCampoGeneral(const QString &p_strCampo);

} // namespace geserr
