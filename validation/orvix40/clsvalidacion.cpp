/*
 * Keeps the verdicts and error number of one text in step. A new text drops the form verdict,
 * which takes the value verdict with it, and a good value or province clears the error. An empty
 * text counts as not started, so its verdicts read false.
 */
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40 {

void clsValidacion::Reiniciar()
{
    m_strValor.clear();
    m_booValor_Iniciado = false;
    m_booValor_Cambiado = false;
    m_booFormato_Correcto = false;
    m_booValor_Correcto = false;
    m_booProvincia_Correcto = false;
    m_intTag = 0;
    m_strTag.clear();
}

void clsValidacion::setStrValor(const QString &p_strValor)
{
    // The shortcut works only after the validator has called setBooValor_Cambiado(false); until
    // then the same text starts over.
    if (p_strValor == m_strValor && !m_booValor_Cambiado && m_booValor_Iniciado)
        return;
    m_strValor = p_strValor;
    setBooFormato_Correcto(false);
    m_intError = 0;
    if (!p_strValor.isEmpty()) {
        m_booValor_Iniciado = true;
        m_booValor_Cambiado = true;
    } else {
        m_booValor_Iniciado = false;
    }
}

void clsValidacion::setBooFormato_Correcto(bool p_booValor)
{
    m_booFormato_Correcto = p_booValor;
    if (!p_booValor)
        m_booValor_Correcto = false;
}

void clsValidacion::setBooValor_Correcto(bool p_booValor)
{
    m_booValor_Correcto = p_booValor;
    if (p_booValor)
        m_intError = 0;
}

void clsValidacion::setBooProvincia_Correcto(bool p_booValor)
{
    m_booProvincia_Correcto = p_booValor;
    if (p_booValor)
        m_intError = 0;
}

} // namespace orvix40
