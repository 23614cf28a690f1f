/*
 * Fits texts and numbers into fixed columns and steps the record sequence. The two fitting
 * functions stand alone; the sequence check keeps its state in the caller's string, which has to
 * start as one blank and be passed again with the next record.
 */
#include "records/gesficdao/modfunction.h"

#include "platform/core/trap.h"
#include "platform/core/vberror.h"

namespace gesficdao {

QString strAjustarTexto(qint16 p_intAncho, const QString &p_strTexto, bool p_booCortar)
{
    QString strResultado;
    qv::trapUntitled([&] {
        const qsizetype lngLongitud = p_strTexto.size();
        if (lngLongitud == p_intAncho) {
            strResultado = p_strTexto;
        } else if (lngLongitud > p_intAncho) {
            if (!p_booCortar) {
                strResultado = p_strTexto;
                return;
            }
            // Reached only when cutting: the trap shows this failure and the empty result is
            // returned.
            if (p_intAncho < 0)
                throw qv::VbError::invalidCall();
            strResultado = p_strTexto.left(p_intAncho);
        } else {
            strResultado = p_strTexto + QString(p_intAncho - lngLongitud, u' ');
        }
    });
    return strResultado;
}

QString strAjustarNumero(qint32 p_lngValor, qint32 p_intAncho)
{
    const QString strDigitos = p_lngValor == 0 ? QString() : QString::number(p_lngValor);
    if (p_intAncho < 0)
        return strDigitos;
    // A number that is too long keeps its leading characters: 12345 in a width of 3 gives 123.
    if (strDigitos.size() > p_intAncho)
        return strDigitos.left(p_intAncho);
    return QString(p_intAncho - strDigitos.size(), u' ') + strDigitos;
}

bool booSecuenciaRegistro(const QString &p_strTipo, QString &p_strEstado)
{
    const bool booInicio = p_strTipo == u"INI";
    const bool booFin = p_strTipo == u"FIR";
    if (p_strEstado == u" ") {
        if (!booInicio)
            return false;
        p_strEstado = QStringLiteral("I");
        return true;
    }
    // INI, one other record and FIR take the state from blank to I, D and blank again; FIR
    // straight after INI is refused, as is a second such record in D.
    if (p_strEstado == u"I") {
        if (booInicio || booFin)
            return false;
        p_strEstado = QStringLiteral("D");
        return true;
    }
    if (p_strEstado == u"D") {
        if (booInicio) {
            p_strEstado = QStringLiteral("I");
            return true;
        }
        if (booFin) {
            p_strEstado = QStringLiteral(" ");
            return true;
        }
    }
    return false;
}

} // namespace gesficdao
