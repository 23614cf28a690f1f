// The fixed-number validator: seven digits and a control letter, optionally
// after one kind letter. The letter is the remainder modulo 23 of a number
// made from the digit sums of "10", the issuing province's code (a setting)
// and the seven digits. A wrong letter stores no error number.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40 {

class QV_EXPORT clsValNumFijo
{
public:
    clsValNumFijo();
    ~clsValNumFijo();

    qint16 intError() const { return m_Estado.intError(); }
    // The text trimmed, upper-cased and completed.
    QString strValor() const { return m_Estado.strValor(); }
    bool booValCorrecto() const { return m_Estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void setBooAutoFormato(bool p_booAutoFormato) { m_booAutoFormato = p_booAutoFormato; }
    bool booFmtCorrecto() const { return m_Estado.booFormato_Correcto(); }
    QString strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : QString(); }
    void setStrValor(const QString &p_strValor);
    // The kind letter of the last text analysed, whatever the state (an
    // empty text leaves it).
    qv::Variant strTipo() const { return m_strTipo; }

private:
    bool Analizar();
    bool Validar();

    clsValidacion m_Estado;
    bool m_booAutoFormato = false;
    QString m_strTipo;
    QString m_strLetraControl;
    QString m_strProvincia;
};

} // namespace orvix40
