// The number validator: an optional sign ("+", "-" or a blank), an integer
// part and an optional decimal part after one separator of a configurable
// set. The text is never trimmed or changed and no thousands separator is
// accepted in it. A number too long for its counts or for a double is a
// run-time failure (error 100), never a wrapped count or an infinite value.
// The parts read as empty, 0 or False unless the form is correct.
#pragma once

#include <QChar>
#include <QString>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "validation/orvix40/clsvalidacion.h"

namespace orvix40 {

class QV_EXPORT clsValNumero
{
public:
    clsValNumero();
    ~clsValNumero();

    // The integer part in groups of three digits from the right, separated
    // by the first character of the argument ("." when it is missing,
    // nothing when it is empty); no sign, no decimals.
    QString strEntero_con_miles(const qv::Variant &p_varSeparador = qv::Variant());
    qint16 intError() const { return m_Estado.intError(); }
    bool booVal_Correcto() const { return m_Estado.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_Estado.booFormato_Correcto(); }
    QString strValor() const { return m_Estado.strValor(); }
    bool booEs_Cero() const { return booFmt_Correcto() && m_R.booEs_Cero; }
    bool booEs_Decimal() const { return booFmt_Correcto() && m_R.booEs_Decimal; }
    // A blank when there is none.
    QString strSeparador_Decimal() const { return booFmt_Correcto() ? QString(m_R.chrSeparador_Decimal) : QString(); }
    double dblValor_Entero() const { return booFmt_Correcto() ? m_R.dblValor_Entero : 0.0; }
    double dblValor_Numerico() const { return booFmt_Correcto() ? m_R.dblValor_Numerico : 0.0; }
    // The decimal digits read as a whole number (05 is 5).
    double dblValor_Decimal() const { return booFmt_Correcto() ? m_R.dblValor_Decimal : 0.0; }
    QString strValor_Entero() const { return booFmt_Correcto() ? m_R.strValor_Entero : QString(); }
    QString strValor_Decimal() const { return booEs_Decimal() ? m_R.strValor_Decimal : QString(); }
    qint16 intNum_Enteros() const { return booFmt_Correcto() ? m_R.intNum_Enteros : qint16(0); }
    qint16 intNum_Decimales() const { return booFmt_Correcto() ? m_R.intNum_Decimales : qint16(0); }
    QString strSigno() const { return booTiene_Signo() ? QString(m_R.chrSigno) : QString(); }
    bool booNegativo() const { return booFmt_Correcto() && m_R.booNegativo; }
    bool booPositivo() const { return booFmt_Correcto() && m_R.booPositivo; }
    qint16 intNum_Ceros_Izquierda() const { return booFmt_Correcto() ? m_R.intNum_Ceros_Izquierda : qint16(0); }
    bool booTiene_Signo() const { return booFmt_Correcto() && m_R.booTiene_Signo; }
    void setStrValor(const QString &p_strValor);
    // An empty text accepts any character that is not a digit.
    void setStrSeparadores_Decimales_Validos(const QString &p_strSeparadores);
    const QString &strSeparadores_Decimales_Validos() const { return m_strSeparadores_Decimales_Validos; }

private:
    // The results of the last analysis; a new analysis starts from them
    // cleared.
    struct Resultado
    {
        bool booTiene_Signo = false;
        QChar chrSigno = u' ';
        bool booPositivo = false;
        bool booNegativo = false;
        qint16 intNum_Ceros_Izquierda = 0;
        qint16 intNum_Enteros = 0;
        double dblValor_Entero = 0;
        QString strValor_Entero;
        bool booEs_Decimal = false;
        QChar chrSeparador_Decimal = u' ';
        qint16 intNum_Decimales = 0;
        double dblValor_Decimal = 0;
        QString strValor_Decimal;
        bool booEs_Cero = false;
        double dblValor_Numerico = 0;
    };

    void Iniciar_Propiedades() { m_R = Resultado(); }
    bool Analizar();

    clsValidacion m_Estado;
    QString m_strSeparadores_Decimales_Validos;
    Resultado m_R;
};

} // namespace orvix40
