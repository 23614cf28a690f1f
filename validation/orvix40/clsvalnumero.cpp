#include "validation/orvix40/clsvalnumero.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "platform/core/vb.h"
#include "validation/orvix40/detalle.h"

namespace orvix40 {

namespace {

using detalle::esDigito;
using detalle::NumeroFallo;

// A count of 16 bits that fails instead of wrapping.
void contar(qint16 &p_intCuenta)
{
    if (p_intCuenta == std::numeric_limits<qint16>::max())
        throw qv::VbError::overflow();
    ++p_intCuenta;
}

double dblFinito(double p_dblValor)
{
    if (!std::isfinite(p_dblValor))
        throw qv::VbError::overflow();
    return p_dblValor;
}

// The value of a text of digits; 0 for none; beyond a double, a failure.
double dblDeDigitos(const QString &p_strDigitos)
{
    if (p_strDigitos.isEmpty())
        return 0;
    bool booLeido = false;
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

clsValNumero::clsValNumero() : m_strSeparadores_Decimales_Validos(QStringLiteral(".,"))
{
    Iniciar_Propiedades();
}

clsValNumero::~clsValNumero() = default;

void clsValNumero::Iniciar_Propiedades()
{
    m_booTiene_Signo = false;
    m_chrSigno = u' ';
    m_booPositivo = false;
    m_booNegativo = false;
    m_intNum_Ceros_Izquierda = 0;
    m_intNum_Enteros = 0;
    m_dblValor_Entero = 0;
    m_strValor_Entero.clear();
    m_booEs_Decimal = false;
    m_chrSeparador_Decimal = u' ';
    m_intNum_Decimales = 0;
    m_dblValor_Decimal = 0;
    m_strValor_Decimal.clear();
    m_booEs_Cero = false;
    m_dblValor_Numerico = 0;
}

void clsValNumero::setStrValor(const QString &p_strValor)
{
    detalle::paso(m_Estado, strTitulo("Let_strValor"), NumeroFallo::Cien, [&] {
        m_Estado.setStrValor(p_strValor);
        if (m_Estado.booPorAnalizar()) {
            Iniciar_Propiedades();
            Analizar();
            m_Estado.setBooValor_Cambiado(false);
        }
        return true;
    });
}

void clsValNumero::setStrSeparadores_Decimales_Validos(const QString &p_strSeparadores)
{
    if (p_strSeparadores == m_strSeparadores_Decimales_Validos)
        return;
    m_strSeparadores_Decimales_Validos = p_strSeparadores;
    if (m_Estado.booValor_Iniciado()) {
        m_Estado.setBooValor_Cambiado(true);
        setStrValor(m_Estado.strValor());
    }
}

bool clsValNumero::Analizar()
{
    return detalle::paso(m_Estado, strTitulo("Analizar"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        auto error = [&](qint16 p_intError) {
            m_Estado.setIntError(p_intError);
            return false;
        };
        m_booPositivo = true;
        m_booNegativo = false;

        qsizetype i = 0;
        const QChar chrPrimero = strTexto[0];
        if (!esDigito(chrPrimero)) {
            if (chrPrimero != u'+' && chrPrimero != u'-' && chrPrimero != u' ')
                return error(1);
            m_booTiene_Signo = true;
            m_chrSigno = chrPrimero;
            if (chrPrimero == u'-') {
                m_booPositivo = false;
                m_booNegativo = true;
            }
            i = 1;
        }

        bool booSignificativo = false;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (esDigito(c)) {
                if (c == u'0' && !booSignificativo) {
                    contar(m_intNum_Ceros_Izquierda);
                } else {
                    booSignificativo = true;
                    contar(m_intNum_Enteros);
                    m_strValor_Entero += c;
                }
                continue;
            }
            if (m_strSeparadores_Decimales_Validos.isEmpty() || m_strSeparadores_Decimales_Validos.contains(c)) {
                m_booEs_Decimal = true;
                m_chrSeparador_Decimal = c;
                ++i;
                break;
            }
            return error(2);
        }
        if (m_intNum_Ceros_Izquierda > 0 && m_strValor_Entero.isEmpty()) {
            m_strValor_Entero = QStringLiteral("0");
            m_intNum_Enteros = 1;
            --m_intNum_Ceros_Izquierda;
        }
        m_dblValor_Entero = dblDeDigitos(m_strValor_Entero);

        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (!esDigito(c))
                return error(3);
            contar(m_intNum_Decimales);
            m_strValor_Decimal += c;
        }
        m_dblValor_Decimal = dblDeDigitos(m_strValor_Decimal);
        m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;

        const double dblPotencia = dblFinito(std::pow(10.0, double(m_intNum_Decimales)));
        m_dblValor_Numerico = dblFinito(m_dblValor_Decimal / dblPotencia + m_dblValor_Entero);
        if (m_booNegativo)
            m_dblValor_Numerico *= -1;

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
        const QString strSeparador =
            p_varSeparador.isEmpty() ? QStringLiteral(".") : qv::vb::CStr(p_varSeparador).left(1);
        // Groups of three from the right: the first group holds what is left.
        const QString &strDigitos = m_strValor_Entero;
        const qsizetype lngDigitos = strDigitos.size();
        strResultado.reserve(lngDigitos + (lngDigitos / 3) * strSeparador.size());
        for (qsizetype i = 0; i < lngDigitos; ++i) {
            if (i > 0 && (lngDigitos - i) % 3 == 0)
                strResultado += strSeparador;
            strResultado += strDigitos[i];
        }
        return true;
    });
    return strResultado;
}

} // namespace orvix40
