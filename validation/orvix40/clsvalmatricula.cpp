// Reading a registration in three steps (prefix, digits, suffix), each
// from where the last stopped, then choosing the layout from the parts.
#include "validation/orvix40/clsvalmatricula.h"

#include "platform/core/vb.h"
#include "validation/orvix40/detalle.h"
#include "validation/orvix40/general.h"

namespace orvix40 {

namespace {

using detalle::esDigito;
using detalle::NumeroFallo;

// One-letter codes carry the blank that follows them on the plate.
const QString kProvincias = QStringLiteral(
    "VI|AB|A |AL|O |AV|BA|B |BU|CC|CA|S |CS|CR|CO|CU|GI|GR|GU|SS|H |HU|IB|J |LE|L |LU|M |MA|MU|NA|OU|P |GC|PO|LO|SA|"
    "TF|SG|SE|SO|T |TE|TO|V |VA|BI|ZA|Z |CE|ML|C ");

bool booLetra(QChar c)
{
    return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

QString strTitulo(const char *p_szPaso)
{
    return QStringLiteral("[VALMAT01]") + QLatin1String(p_szPaso);
}

} // namespace

clsValMatricula::clsValMatricula() : m_strSeparadores_Validos(QStringLiteral("-"))
{
    General::booDescomponerCadena(kProvincias, m_colProvincias, QStringLiteral("|"), false, true);
    Iniciar_Propiedades();
}

clsValMatricula::~clsValMatricula() = default;

void clsValMatricula::Iniciar_Propiedades()
{
    m_booError = false;
    m_intNum_Car_Prefijo = 0;
    m_strPrefijo.clear();
    m_booHay_Espacio_Prefijo = false;
    m_intNum_Digitos = 0;
    m_strDigitos.clear();
    m_intNum_Car_Sufijo = 0;
    m_strSufijo.clear();
    m_booHay_Espacio_Sufijo = false;
    m_booHay_Separador = false;
    m_chrSeparador = u'0';
    m_strFormato.clear();
    m_strProvincia.clear();
}

void clsValMatricula::setStrValor(const QString &p_strValor)
{
    detalle::paso(m_Estado, QStringLiteral("Let_strValor"), NumeroFallo::Cien, [&] {
        m_Estado.setStrValor(p_strValor);
        if (m_Estado.booPorAnalizar()) {
            Iniciar_Propiedades();
            if (Analizar())
                Validar();
            m_Estado.setBooValor_Cambiado(false);
        }
        return true;
    });
}

void clsValMatricula::setStrSeparadores_Validos(const QString &p_strSeparadores)
{
    if (p_strSeparadores == m_strSeparadores_Validos)
        return;
    m_strSeparadores_Validos = p_strSeparadores;
    if (m_Estado.booValor_Iniciado()) {
        m_Estado.setBooValor_Cambiado(true);
        setStrValor(m_Estado.strValor());
    }
}

bool clsValMatricula::booSeparadorValido(QChar c) const
{
    return m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c);
}

bool clsValMatricula::Analizar()
{
    return detalle::paso(m_Estado, strTitulo("Analizar"), NumeroFallo::Cien, [&] {
        qsizetype lngPosicion = Analizar_Prefijo(1);
        if (m_Estado.intError() > 0 || lngPosicion == 0)
            return false;
        lngPosicion = Analizar_Digitos(lngPosicion);
        if (m_Estado.intError() > 0 || lngPosicion == 0)
            return false;
        lngPosicion = Analizar_Sufijo(lngPosicion);
        if (m_Estado.intError() > 0 || lngPosicion == 0)
            return false;
        if (lngPosicion <= m_Estado.strValor().size()) {
            m_Estado.setIntError(4);
            return false;
        }
        m_Estado.setBooFormato_Correcto(true);
        return true;
    });
}

qsizetype clsValMatricula::Analizar_Prefijo(qsizetype p_lngPosicion)
{
    qsizetype lngResultado = 0;
    detalle::paso(m_Estado, strTitulo("Analizar_Prefijo"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        qsizetype i = p_lngPosicion - 1;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (booLetra(c) || c == u' ') {
                if (m_intNum_Car_Prefijo == 2)
                    break;
                m_strPrefijo += c;
                ++m_intNum_Car_Prefijo;
                if (c == u' ')
                    m_booHay_Espacio_Prefijo = true;
                continue;
            }
            if (esDigito(c))
                break;
            if (booSeparadorValido(c)) {
                m_booHay_Separador = true;
                m_chrSeparador = c;
                ++i;
            } else {
                m_booError = true;
            }
            break;
        }
        if (m_booHay_Separador && qv::vb::Trim(m_strPrefijo).isEmpty())
            m_booError = true;
        if (m_booError) {
            m_Estado.setIntError(1);
            return false;
        }
        lngResultado = i + 1;
        return true;
    });
    return lngResultado;
}

qsizetype clsValMatricula::Analizar_Digitos(qsizetype p_lngPosicion)
{
    qsizetype lngResultado = 0;
    detalle::paso(m_Estado, strTitulo("Analizar_Digitos"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        qsizetype i = p_lngPosicion - 1;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (esDigito(c)) {
                if (m_intNum_Digitos == 6)
                    break;
                m_strDigitos += c;
                ++m_intNum_Digitos;
                continue;
            }
            if (m_booHay_Separador && c == m_chrSeparador)
                ++i;
            break;
        }
        if (m_intNum_Digitos == 0)
            m_booError = true;
        if (m_booError) {
            m_Estado.setIntError(2);
            return false;
        }
        lngResultado = i + 1;
        return true;
    });
    return lngResultado;
}

qsizetype clsValMatricula::Analizar_Sufijo(qsizetype p_lngPosicion)
{
    qsizetype lngResultado = 0;
    detalle::paso(m_Estado, strTitulo("Analizar_Sufijo"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        qsizetype i = p_lngPosicion - 1;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (!booLetra(c) && c != u' ') {
                m_booError = true;
                break;
            }
            if (m_intNum_Car_Sufijo == 3)
                break;
            m_strSufijo += c;
            ++m_intNum_Car_Sufijo;
            if (c == u' ')
                m_booHay_Espacio_Sufijo = true;
        }
        if (m_booError) {
            m_Estado.setIntError(3);
            return false;
        }
        lngResultado = i + 1;
        return true;
    });
    return lngResultado;
}

bool clsValMatricula::Validar()
{
    return detalle::paso(m_Estado, strTitulo("Validar"), NumeroFallo::Cien, [&] {
        if (m_intNum_Car_Sufijo == 3 && !m_booHay_Espacio_Sufijo && m_intNum_Digitos == 4) {
            if (m_strPrefijo == QStringLiteral("E"))
                m_strFormato = QStringLiteral("2E");
            else if (m_strPrefijo == QStringLiteral("R"))
                m_strFormato = QStringLiteral("2R");
            else if (m_strPrefijo == QStringLiteral("C"))
                m_strFormato = QStringLiteral("2C");
            else if (m_strPrefijo.isEmpty())
                m_strFormato = QStringLiteral("2N");
        } else if (m_intNum_Car_Sufijo != 3 && m_intNum_Car_Prefijo == 2) {
            if (m_intNum_Digitos == 4 && m_intNum_Car_Sufijo == 2)
                m_strFormato = QStringLiteral("11");
            else if (m_intNum_Digitos == 5 && m_strSufijo == QStringLiteral("VE"))
                m_strFormato = QStringLiteral("14");
            else if (m_intNum_Digitos == 5 && m_strSufijo == QStringLiteral("R"))
                m_strFormato = QStringLiteral("15");
            else if (m_intNum_Digitos == 5 && m_intNum_Car_Sufijo == 1)
                m_strFormato = QStringLiteral("12");
            else if (m_intNum_Digitos == 6 && m_intNum_Car_Sufijo == 0)
                m_strFormato = QStringLiteral("13");
            if (!m_strFormato.isEmpty() && !ValidarProvincia())
                return false;
        }
        if (m_strFormato.isEmpty())
            return false;
        m_Estado.setBooValor_Correcto(true);
        return true;
    });
}

bool clsValMatricula::ValidarProvincia()
{
    return detalle::paso(m_Estado, strTitulo("ValidarProvincia"), NumeroFallo::Cien, [&] {
        const QString strCodigo = qv::vb::Trim(m_strPrefijo);
        if (!General::booExisteClave(&m_colProvincias, strCodigo))
            return false;
        m_strProvincia = strCodigo;
        m_Estado.setBooProvincia_Correcto(true);
        return true;
    });
}

QString clsValMatricula::strMatricula() const
{
    return booFmt_Correcto() ? m_strPrefijo + m_strDigitos + m_strSufijo : QString();
}

QString clsValMatricula::strMatriculaS() const
{
    if (!booFmt_Correcto())
        return QString();
    const QString strSeparador = m_booHay_Separador ? QString(m_chrSeparador) : QStringLiteral("-");
    QString strResultado = m_strPrefijo;
    if (!qv::vb::Trim(m_strPrefijo).isEmpty())
        strResultado += strSeparador;
    strResultado += m_strDigitos;
    if (!qv::vb::Trim(m_strSufijo).isEmpty())
        strResultado += strSeparador;
    return strResultado + m_strSufijo;
}

} // namespace orvix40
