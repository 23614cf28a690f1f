// The vehicle registration validator: a letter prefix, a run of digits and
// a letter suffix, with an optional separator after the prefix, classified
// into the layout of its format code; the provincial layouts' prefixes are
// checked against the list of provincial codes. Only the capitals A to Z
// are letters. The parts read as empty, 0 or False unless the form is
// correct; the format code and the province keep the last analysis.
#pragma once

#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40 {

class QV_EXPORT clsValMatricula
{
public:
    clsValMatricula();
    ~clsValMatricula();

    // Prefix, separator, digits, separator, suffix (each separator only
    // beside a part that is not blank); "-" when none was found.
    QString strMatriculaS() const;
    QString strMatricula() const;
    qint16 intNum_Car_Prefijo() const { return booFmt_Correcto() ? m_R.intNum_Car_Prefijo : qint16(0); }
    qint16 intNum_Digitos() const { return booFmt_Correcto() ? m_R.intNum_Digitos : qint16(0); }
    qint16 intNum_Car_Sufijo() const { return booFmt_Correcto() ? m_R.intNum_Car_Sufijo : qint16(0); }
    // An empty text accepts any character that is not a letter, blank or digit.
    void setStrSeparadores_Validos(const QString &p_strSeparadores);
    const QString &strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    const QString &strFormato() const { return m_R.strFormato; }
    const QString &strProvincia() const { return m_R.strProvincia; }
    QString strPrefijo() const { return booFmt_Correcto() ? m_R.strPrefijo : QString(); }
    bool booFmt_Correcto() const { return m_Estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_Estado.booValor_Correcto(); }
    bool booHay_Separador() const { return booFmt_Correcto() && m_R.booHay_Separador; }
    bool booHay_Espacio_Sufijo() const { return booFmt_Correcto() && m_R.booHay_Espacio_Sufijo; }
    bool booHay_Espacio_Prefijo() const { return booFmt_Correcto() && m_R.booHay_Espacio_Prefijo; }
    QString strDigitos() const { return booFmt_Correcto() ? m_R.strDigitos : QString(); }
    // The separator found, or "0".
    QString strSeparador() const { return booFmt_Correcto() ? QString(m_R.chrSeparador) : QString(); }
    QString strSufijo() const { return booFmt_Correcto() ? m_R.strSufijo : QString(); }
    void setStrValor(const QString &p_strValor);
    QString strValor() const { return m_Estado.strValor(); }
    qint16 intError() const { return m_Estado.intError(); }

private:
    // The results of the last analysis; a new analysis starts from them
    // cleared.
    struct Resultado
    {
        bool booError = false;
        qint16 intNum_Car_Prefijo = 0;
        QString strPrefijo;
        bool booHay_Espacio_Prefijo = false;
        qint16 intNum_Digitos = 0;
        QString strDigitos;
        qint16 intNum_Car_Sufijo = 0;
        QString strSufijo;
        bool booHay_Espacio_Sufijo = false;
        bool booHay_Separador = false;
        QChar chrSeparador = u'0';
        QString strFormato;
        QString strProvincia;
    };

    void Iniciar_Propiedades() { m_R = Resultado(); }
    bool Analizar();
    qsizetype Analizar_Prefijo(qsizetype p_lngPosicion);
    qsizetype Analizar_Digitos(qsizetype p_lngPosicion);
    qsizetype Analizar_Sufijo(qsizetype p_lngPosicion);
    // The position after a part read without error, else the error set.
    qsizetype parte(qsizetype p_lngSiguiente, qint16 p_intError);
    bool Validar();
    bool ValidarProvincia();
    bool booSeparadorValido(QChar c) const;

    clsValidacion m_Estado;
    qv::Collection m_colProvincias;
    QString m_strSeparadores_Validos;
    Resultado m_R;
};

} // namespace orvix40
