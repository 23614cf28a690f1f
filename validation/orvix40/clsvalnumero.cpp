/*
 * Reads a text as a signed decimal number in one pass from left to right: sign, integer digits,
 * separator, decimal digits. Setting the text clears the earlier results and analyses it, and
 * changing the separators analyses the present text again. The analysis fills one result record as
 * it goes, so a refused text can leave it half filled; the getters hide it by asking for a correct
 * format first. The grouping of thousands works on the digits kept by that analysis, not on the
 * text.
 */
#include "validation/orvix40/clsvalnumero.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "platform/core/vb.h"
#include "validation/orvix40/detalle.h"

namespace orvix40 {

namespace {

using detalle::dblFinito;
using detalle::esDigito;
using detalle::NumeroFallo;

// A count of 16 bits that fails instead of wrapping.
void contar(qint16 &p_intCuenta)
{
    // Checked before the increment, because a 16-bit count at its maximum would wrap to a negative
    // number.
    if (p_intCuenta == std::numeric_limits<qint16>::max())
        throw qv::VbError::overflow();
    ++p_intCuenta;
}

// The value of a text of digits; 0 for none; beyond a double, a failure.
double dblDeDigitos(const QString &p_strDigitos)
{
    if (p_strDigitos.isEmpty())
        return 0;
    bool booLeido = false;
    // The C locale keeps the reading independent of the regional settings of the machine.
    const double dblValor = QLocale::c().toDouble(p_strDigitos, &booLeido);
    if (!booLeido)
        throw qv::VbError::overflow();
    return dblFinito(dblValor);
}

QString strTitulo(const char *p_szPaso)
{
    return QStringLiteral("[ValNumero]") + QLatin1String(p_szPaso);
}

} // namespace

// Point and comma are both decimal separators: 1.234 is one and a fraction, and 1.234,5 stops at
// the comma with error 3.
clsValNumero::clsValNumero() : m_strSeparadores_Decimales_Validos(QStringLiteral(".,")) {}

clsValNumero::~clsValNumero() = default;

void clsValNumero::setStrValor(const QString &p_strValor)
{
    // The results must be cleared first, since Analizar adds to the counts and appends to the
    // digit texts.
    detalle::asignarTexto(m_Estado, strTitulo("Let_strValor"), NumeroFallo::Cien, p_strValor, [&] {
        Iniciar_Propiedades();
        Analizar();
    });
}

void clsValNumero::setStrSeparadores_Decimales_Validos(const QString &p_strSeparadores)
{
    if (p_strSeparadores == m_strSeparadores_Decimales_Validos)
        return;
    // Stored before the new analysis, which reads the set from this member.
    m_strSeparadores_Decimales_Validos = p_strSeparadores;
    detalle::reanalizar(m_Estado, [&](const QString &p_strTexto) { setStrValor(p_strTexto); });
}

bool clsValNumero::Analizar()
{
    return detalle::paso(m_Estado, strTitulo("Analizar"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        m_R.booPositivo = true;
        m_R.booNegativo = false;

        qsizetype i = 0;
        const QChar chrPrimero = strTexto[0];
        if (!esDigito(chrPrimero)) {
            // A leading separator is refused here with error 1, so .5 fails while +.5 is read as
            // 0.5.
            if (chrPrimero != u'+' && chrPrimero != u'-' && chrPrimero != u' ')
                return m_Estado.fallar(1);
            // A leading blank counts as a sign too: it is reported as such and the number is
            // positive.
            m_R.booTiene_Signo = true;
            m_R.chrSigno = chrPrimero;
            if (chrPrimero == u'-') {
                m_R.booPositivo = false;
                m_R.booNegativo = true;
            }
            i = 1;
        }

        bool booSignificativo = false;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (esDigito(c)) {
                // Zeros before the first significant digit are counted but not kept: 007 gives two
                // left zeros and the integer part 7. Later zeros, as in 100, are ordinary digits.
                if (c == u'0' && !booSignificativo) {
                    contar(m_R.intNum_Ceros_Izquierda);
                } else {
                    booSignificativo = true;
                    contar(m_R.intNum_Enteros);
                    m_R.strValor_Entero += c;
                }
                continue;
            }
            if (m_strSeparadores_Decimales_Validos.isEmpty() || m_strSeparadores_Decimales_Validos.contains(c)) {
                m_R.booEs_Decimal = true;
                m_R.chrSeparador_Decimal = c;
                // Steps over the separator, because the break skips the increment of the loop and
                // the decimal loop goes on from here.
                ++i;
                break;
            }
            return m_Estado.fallar(2);
        }
        // With nothing but zeros, one of them becomes the integer part: 000 gives 0 with one
        // integer digit and two left zeros.
        if (m_R.intNum_Ceros_Izquierda > 0 && m_R.strValor_Entero.isEmpty()) {
            m_R.strValor_Entero = QStringLiteral("0");
            m_R.intNum_Enteros = 1;
            --m_R.intNum_Ceros_Izquierda;
        }
        m_R.dblValor_Entero = dblDeDigitos(m_R.strValor_Entero);

        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            // A second separator also ends here, whatever the configured set is.
            if (!esDigito(c))
                return m_Estado.fallar(3);
            contar(m_R.intNum_Decimales);
            m_R.strValor_Decimal += c;
        }
        m_R.dblValor_Decimal = dblDeDigitos(m_R.strValor_Decimal);
        m_R.booEs_Cero = m_R.dblValor_Entero == 0 && m_R.dblValor_Decimal == 0;

        const double dblPotencia = detalle::dblPotencia10(m_R.intNum_Decimales);
        // Dividing by the power for the number of decimals restores their left zeros: 1,05 gives 5
        // / 100 + 1.
        m_R.dblValor_Numerico = dblFinito(m_R.dblValor_Decimal / dblPotencia + m_R.dblValor_Entero);
        // Applied to the finished sum so that the decimals take the sign too: -1,5 is -(0.5 + 1).
        if (m_R.booNegativo)
            m_R.dblValor_Numerico *= -1;

        // A number has no control character, so a correct form is also a correct value.
        m_Estado.setBooFormato_Correcto(true);
        m_Estado.setBooValor_Correcto(true);
        return true;
    });
}

QString clsValNumero::strEntero_con_miles(const qv::Variant &p_varSeparador)
{
    QString strResultado;
    detalle::paso(m_Estado, strTitulo("strEntero_con_miles"), NumeroFallo::Cien, [&] {
        if (!booFmt_Correcto())
            return false;
        // A missing argument and an empty text differ: the first gives a point, the second joins
        // the digits without separator.
        const QString strSeparador =
            p_varSeparador.isEmpty() ? QStringLiteral(".") : qv::vb::CStr(p_varSeparador).left(1);
        // Groups of three from the right: the first group holds what is left.
        const QString &strDigitos = m_R.strValor_Entero;
        const qsizetype lngDigitos = strDigitos.size();
        strResultado.reserve(lngDigitos + (lngDigitos / 3) * strSeparador.size());
        for (qsizetype i = 0; i < lngDigitos; ++i) {
            // A separator goes in when the digits left are a multiple of three: 1234567 gets it
            // before the 2 and the 5. The test on i keeps 123 from starting with one.
            if (i > 0 && (lngDigitos - i) % 3 == 0)
                strResultado += strSeparador;
            strResultado += strDigitos[i];
        }
        return true;
    });
    return strResultado;
}

} // namespace orvix40
