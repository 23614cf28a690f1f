#include "validation/orvix40/clsvalbanco.h"

#include <array>

#include "platform/core/digits.h"
#include "validation/orvix40/detalle.h"

namespace orvix40 {

namespace {

constexpr std::array<int, 10> kPesos = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};

bool booSoloDigitos(const QString &p_strTexto)
{
    return qv::allAsciiDigits(p_strTexto);
}

// A text of digits is the number it writes, with at least `ancho` digits
// (leading zeros added or dropped down to that width, as a number picture of
// that many zeros writes it); any other text is kept as it is.
QString strFormatear(const QString &p_strValor, int p_intAncho)
{
    if (p_strValor.isEmpty() || !booSoloDigitos(p_strValor))
        return p_strValor;
    qsizetype lngCeros = 0;
    while (lngCeros < p_strValor.size() - 1 && p_strValor[lngCeros] == u'0')
        ++lngCeros;
    const qsizetype lngDigitos = p_strValor.size() - lngCeros;
    if (lngDigitos >= p_intAncho)
        return p_strValor.mid(lngCeros);
    return QString(p_intAncho - lngDigitos, u'0') + p_strValor.mid(lngCeros);
}

// The digit of a weighted sum: 11 − (S mod 11), 10 giving 1 and 11 giving 0.
QChar chrDigito(int p_intSuma)
{
    int intDigito = 11 - p_intSuma % 11;
    if (intDigito == 10)
        intDigito = 1;
    else if (intDigito == 11)
        intDigito = 0;
    return QChar(u'0' + intDigito);
}

int intValor(const QString &p_strTexto, qsizetype p_lngPosicion)
{
    return detalle::esDigito(p_strTexto, p_lngPosicion) ? p_strTexto[p_lngPosicion].unicode() - u'0' : 0;
}

bool booCero(const QString &p_strTexto)
{
    for (QChar c : p_strTexto)
        if (c != u'0')
            return false;
    return true;
}

} // namespace

clsValBanco::clsValBanco()
    : m_strEntidad(QStringLiteral("0000")), m_strSucursal(QStringLiteral("0000")), m_strDC(QStringLiteral("00")),
      m_strCuenta(QStringLiteral("0000000000"))
{
}

void clsValBanco::setStrEntidad(const QString &p_strEntidad)
{
    m_strEntidad = strFormatear(p_strEntidad, 4);
}

void clsValBanco::setStrSucursal(const QString &p_strSucursal)
{
    m_strSucursal = strFormatear(p_strSucursal, 4);
}

void clsValBanco::setStrDC(const QString &p_strDC)
{
    m_strDC = strFormatear(p_strDC, 2);
}

void clsValBanco::setStrCuenta(const QString &p_strCuenta)
{
    m_strCuenta = strFormatear(p_strCuenta, 10);
}

QString clsValBanco::strDigitosControl() const
{
    const QString strOficina = m_strEntidad + m_strSucursal;
    int intPrimero = 0;
    for (int i = 8; i >= 1; --i)
        intPrimero += intValor(strOficina, i - 1) * kPesos[size_t(i + 1)];
    int intSegundo = 0;
    for (int j = 10; j >= 1; --j)
        intSegundo += intValor(m_strCuenta, j - 1) * kPesos[size_t(j - 1)];
    return QString(chrDigito(intPrimero)) + chrDigito(intSegundo);
}

bool clsValBanco::booValidar() const
{
    // The parts must be exactly their widths of digits: by the weights alone
    // a letter would count 0 and a fifth entity digit would be ignored.
    if (m_strEntidad.size() != 4 || m_strSucursal.size() != 4 || m_strDC.size() != 2 || m_strCuenta.size() != 10)
        return false;
    if (!booSoloDigitos(m_strEntidad) || !booSoloDigitos(m_strSucursal) || !booSoloDigitos(m_strDC) ||
        !booSoloDigitos(m_strCuenta))
        return false;
    if (booCero(m_strEntidad) || booCero(m_strCuenta))
        return false;
    return strDigitosControl() == m_strDC;
}

} // namespace orvix40
