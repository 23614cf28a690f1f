// The intra-community VAT number validator: a country code and a number of
// that country without its prefix, accepted when its length is one of the
// country's and, where the country requires it, it is all digits. No check
// digit is computed; no reason is given for a refusal.
#pragma once

#include <QString>

#include "platform/core/export.h"

namespace orvix40 {

class QV_EXPORT ClsValNifIntra
{
public:
    ClsValNifIntra();

    bool booValidarNifIntracomunitario() const;
    // Stored as set: the check trims them; the code compares case-sensitively.
    void setStrCodPais(const QString &p_strCodPais) { m_strCodPais = p_strCodPais; }
    const QString &strCodPais() const { return m_strCodPais; }
    void setStrNifIntraComunitario(const QString &p_strNif) { m_strNifIntraComunitario = p_strNif; }
    const QString &strNifIntraComunitario() const { return m_strNifIntraComunitario; }

private:
    QString m_strCodPais;
    QString m_strNifIntraComunitario;
};

} // namespace orvix40
