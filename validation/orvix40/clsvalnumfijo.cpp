/*
 * Checks a number made of an optional leading type character, seven digits and a control letter.
 * The text is trimmed, upper-cased and, when asked, completed with zeros before it is stored. The
 * analysis then computes the expected letter from the digits and the province code, and the
 * validation compares it with the last character. The province therefore takes part in the result
 * although it is not in the text.
 */
#include "validation/orvix40/clsvalnumfijo.h"

#include "validation/orvix40/ajustes.h"
#include "validation/orvix40/detalle.h"
#include "validation/orvix40/general.h"

namespace orvix40 {

namespace {

using detalle::esDigito;

// One letter for each remainder of 23, from A for 0 to W for 22; the order is not alphabetical, so
// it must not be sorted.
const QString kLetras = QStringLiteral("ABCDEFGHYJKLMNXPQRSTUVW");

} // namespace

clsValNumFijo::clsValNumFijo() : m_strProvincia(ajustes::strCodigoProvinciaNumFijo()) {}

clsValNumFijo::~clsValNumFijo() = default;

void clsValNumFijo::setStrValor(const QString &p_strValor)
{
    QString strValor = detalle::recortadoMayusculas(p_strValor);
    if (m_booAutoFormato)
        strValor = detalle::completarConCeros(strValor, 7, 7, 8, 9);
    detalle::asignarTexto(m_Estado, QString(), detalle::NumeroFallo::Ninguno, strValor, [&] {
        m_strTipo.clear();
        m_strLetraControl.clear();
        if (Analizar())
            Validar();
    });
}

bool clsValNumFijo::Analizar()
{
    return detalle::paso(m_Estado, QString(), detalle::NumeroFallo::Ninguno, [&] {
        const QString strValor = m_Estado.strValor();
        const bool booPrimeroDigito = esDigito(strValor[0]);
        // The type character is optional, so the lengths below are counted without it: eight
        // characters must remain, seven digits and the control letter.
        const qsizetype lngDesde = booPrimeroDigito ? 0 : 1;
        const qsizetype lngResto = strValor.size() - lngDesde;
        if (lngResto > 8)
            return m_Estado.fallar(1);
        if (lngResto < 8)
            return m_Estado.fallar(2);
        const QString strDigitos = strValor.mid(lngDesde, 7);
        for (QChar c : strDigitos)
            if (!esDigito(c))
                return m_Estado.fallar(5);
        // The loop below reads exactly eleven digits: two fixed, two of the province and seven of
        // the number. The province code must therefore be two digits.
        const QString strCifras = QStringLiteral("10") + m_strProvincia + strDigitos;
        int intImpares = 0;
        int intPares = 0;
        // With province 28 and digits 1234567 the text is 10281234567: the odd places add up to 19
        // and the even ones to 20.
        for (int i = 1; i <= 11; ++i)
            (i % 2 ? intImpares : intPares) += strCifras[i - 1].unicode() - u'0';
        // Each sum takes two places so that they join without ambiguity: 19 and 5 must give 1905,
        // not 195.
        const QString strNumero = General::strAlinNumeroDer(QString::number(intImpares), 2, QStringLiteral("0")) +
                                  General::strAlinNumeroDer(QString::number(intPares), 2, QStringLiteral("0"));
        // In the example above, 1920 leaves 11, which is L.
        m_strLetraControl = kLetras[strNumero.toInt() % 23];
        m_strTipo = booPrimeroDigito ? QString() : QString(strValor[0]);
        m_Estado.setBooFormato_Correcto(true);
        return true;
    });
}

bool clsValNumFijo::Validar()
{
    return detalle::paso(m_Estado, QString(), detalle::NumeroFallo::Ninguno, [&] {
        if (!m_Estado.booValor_Iniciado() || !m_Estado.booFormato_Correcto())
            return false;
        // The typed letter is first looked at here, so a wrong one leaves the format correct and
        // the value not.
        if (m_strLetraControl == m_Estado.strValor().right(1))
            m_Estado.setBooValor_Correcto(true);
        return m_Estado.booValor_Correcto();
    });
}

} // namespace orvix40
