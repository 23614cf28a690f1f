// The validator state: what a text validator keeps about the text it was
// last given, and the one rule for when that text must be analysed again.
// Setting the text that was already analysed changes nothing; any other
// text (or a new analysis asked for) clears the form and value verdicts and
// the error number and marks the text for its validator's analysis. The
// getters read a verdict only while the verdicts it rests on hold. Private
// to the library: clients see it through each validator's own members.
#pragma once

#include <QString>

namespace orvix40 {

class clsValidacion
{
public:
    clsValidacion() { Reiniciar(); }

    void Reiniciar();

    qint16 intError() const { return m_intError; }
    qint16 intTag() const { return m_intTag; }
    const QString &strTag() const { return m_strTag; }
    void setIntTag(qint16 p_intTag) { m_intTag = p_intTag; }
    void setStrTag(const QString &p_strTag) { m_strTag = p_strTag; }
    void setIntError(qint16 p_intError) { m_intError = p_intError; }
    // Stores the error number an analysis step found; false, for the step to
    // give.
    bool fallar(qint16 p_intError)
    {
        m_intError = p_intError;
        return false;
    }

    void setStrValor(const QString &p_strValor);
    QString strValor() const { return m_booValor_Iniciado ? m_strValor : QString(); }

    void setBooValor_Iniciado(bool p_booValor) { m_booValor_Iniciado = p_booValor; }
    void setBooValor_Cambiado(bool p_booValor) { m_booValor_Cambiado = p_booValor; }
    void setBooFormato_Correcto(bool p_booValor);
    void setBooValor_Correcto(bool p_booValor);
    void setBooProvincia_Correcto(bool p_booValor);

    bool booValor_Correcto() const { return m_booValor_Iniciado && booFormato_Correcto() && m_booValor_Correcto; }
    bool booProvincia_Correcto() const
    {
        return m_booValor_Iniciado && booFormato_Correcto() && m_booProvincia_Correcto;
    }
    bool booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }
    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }

    // Whether the validator must analyse the text now: it is present and
    // changed (step 2 of the cycle every validator follows).
    bool booPorAnalizar() const { return m_booValor_Cambiado && m_booValor_Iniciado; }

private:
    QString m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    bool m_booProvincia_Correcto = false;
    qint16 m_intError = 0;
    qint16 m_intTag = 0;
    QString m_strTag;
};

} // namespace orvix40
