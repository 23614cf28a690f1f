// Reading a date: each part reader starts where the previous one stopped
// and gives the position after what it took, or 0; the century follows the
// current year through reloj::hoy(); the calendar checks run in a fixed
// order and the first that fails gives its number.
#include "validation/orvix40/clsvalfecha.h"

#include "platform/core/vb.h"
#include "validation/orvix40/detalle.h"
#include "validation/orvix40/reloj.h"

namespace orvix40 {

namespace {

using detalle::esDigito;
using detalle::NumeroFallo;

const QString kMeses31 = QStringLiteral("SNSNSNSSNSNS");

bool booEsBisiesto(qint32 p_intAno)
{
    if (p_intAno == 0)
        return false;
    if (p_intAno % 100 != 0)
        return p_intAno % 4 == 0;
    return (p_intAno / 100) % 4 == 0;
}

QString strDosCifras(qint16 p_intValor)
{
    return QString::number(p_intValor).rightJustified(2, u'0');
}

} // namespace

clsValFecha::clsValFecha() : m_strSeparadores_Validos(QStringLiteral("/-."))
{
    Iniciar_Propiedades();
}

clsValFecha::~clsValFecha() = default;

void clsValFecha::Iniciar_Propiedades()
{
    m_booError = false;
    m_intNum_Digitos_Dia = 0;
    m_intDia = 0;
    m_strDia.clear();
    m_intNum_Digitos_Mes = 0;
    m_intMes = 0;
    m_strMes.clear();
    m_intNum_Digitos_Ano = 0;
    m_intAno = 0;
    m_strAno.clear();
    m_booHay_Separador = false;
    m_chrSeparador = u'0';
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
}

void clsValFecha::setStrValor(const QString &p_strValor)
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

void clsValFecha::Reanalizar()
{
    if (!m_Estado.booValor_Iniciado())
        return;
    m_Estado.setBooValor_Cambiado(true);
    setStrValor(m_Estado.strValor());
}

void clsValFecha::setStrSeparadores_Validos(const QString &p_strSeparadores)
{
    if (p_strSeparadores == m_strSeparadores_Validos)
        return;
    m_strSeparadores_Validos = p_strSeparadores;
    Reanalizar();
}

void clsValFecha::setFormato(tipFormatoFecha p_Formato)
{
    if (p_Formato == m_Formato)
        return;
    m_Formato = p_Formato;
    Reanalizar();
}

void clsValFecha::setIntAno_Mayor_Valido(qint16 p_intAno)
{
    if (p_intAno < 1500 || p_intAno > 2500 || p_intAno == m_intAno_Mayor_Valido || p_intAno <= m_intAno_Menor_Valido)
        return;
    m_intAno_Mayor_Valido = p_intAno;
    Reanalizar();
}

void clsValFecha::setIntAno_Menor_Valido(qint16 p_intAno)
{
    if (p_intAno < 1500 || p_intAno > 2500 || p_intAno == m_intAno_Menor_Valido || p_intAno >= m_intAno_Mayor_Valido)
        return;
    m_intAno_Menor_Valido = p_intAno;
    Reanalizar();
}

bool clsValFecha::booSeparadorValido(QChar c) const
{
    return m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c);
}

bool clsValFecha::Analizar()
{
    return detalle::paso(m_Estado, QStringLiteral("[ValFecha]Analizar"), NumeroFallo::Cien, [&] {
        qsizetype lngPosicion = 1;
        auto seguir = [&](qsizetype p_lngSiguiente) {
            lngPosicion = p_lngSiguiente;
            return m_Estado.intError() <= 0 && lngPosicion != 0;
        };
        if (m_Formato == tipffDDMMAAAA) {
            if (!seguir(Analizar_Dia(lngPosicion, kSeparadorSi)) || !seguir(Analizar_Mes(lngPosicion)) ||
                !seguir(Analizar_Ano(lngPosicion, kSeparadorNo)))
                return false;
        } else if (m_Formato == tipffaaaammdd) {
            if (!seguir(Analizar_Ano(lngPosicion, kSeparadorSi)) || !seguir(Analizar_Mes(lngPosicion)) ||
                !seguir(Analizar_Dia(lngPosicion, kSeparadorNo)))
                return false;
        } else {
            return false;
        }
        if (lngPosicion <= m_Estado.strValor().size()) {
            m_Estado.setIntError(4);
            return false;
        }
        m_Estado.setBooFormato_Correcto(true);
        Asignar_Siglo_Ano();
        return true;
    });
}

qsizetype clsValFecha::Analizar_Dia(qsizetype p_lngPosicion, Lectura p_Lectura)
{
    qsizetype lngResultado = 0;
    detalle::paso(m_Estado, QStringLiteral("[ValFecha]Analizar_Dia"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        qsizetype i = p_lngPosicion - 1;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (esDigito(c)) {
                if (m_strDia.size() == 2)
                    break;
                m_strDia += c;
                continue;
            }
            if (p_Lectura == kSeparadorSi && booSeparadorValido(c)) {
                m_booHay_Separador = true;
                m_chrSeparador = c;
                ++i;
            } else {
                m_booError = true;
            }
            break;
        }
        if (m_strDia.isEmpty())
            m_booError = true;
        if (m_booError) {
            m_Estado.setIntError(1);
            return false;
        }
        m_intDia = qint16(m_strDia.toInt());
        m_intNum_Digitos_Dia = qint16(m_strDia.size());
        lngResultado = i + 1;
        return true;
    });
    return lngResultado;
}

qsizetype clsValFecha::Analizar_Mes(qsizetype p_lngPosicion)
{
    qsizetype lngResultado = 0;
    detalle::paso(m_Estado, QStringLiteral("[ValFecha]Analizar_Mes"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        qsizetype i = p_lngPosicion - 1;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (esDigito(c)) {
                if (m_strMes.size() == 2)
                    break;
                m_strMes += c;
                continue;
            }
            // Only the separator found after the first part may follow.
            if (m_booHay_Separador && c == m_chrSeparador)
                ++i;
            else
                m_booError = true;
            break;
        }
        if (m_strMes.isEmpty())
            m_booError = true;
        if (m_booError) {
            m_Estado.setIntError(2);
            return false;
        }
        m_intMes = qint16(m_strMes.toInt());
        m_intNum_Digitos_Mes = qint16(m_strMes.size());
        lngResultado = i + 1;
        return true;
    });
    return lngResultado;
}

qsizetype clsValFecha::Analizar_Ano(qsizetype p_lngPosicion, Lectura p_Lectura)
{
    qsizetype lngResultado = 0;
    detalle::paso(m_Estado, QStringLiteral("[ValFecha]Analizar_Ano"), NumeroFallo::Cien, [&] {
        const QString strTexto = m_Estado.strValor();
        qsizetype i = p_lngPosicion - 1;
        for (; i < strTexto.size(); ++i) {
            const QChar c = strTexto[i];
            if (esDigito(c)) {
                if (m_strAno.size() == 4)
                    break;
                m_strAno += c;
                continue;
            }
            // Separators may stand anywhere among the year's digits.
            if (p_Lectura == kSeparadorSi && booSeparadorValido(c)) {
                m_booHay_Separador = true;
                m_chrSeparador = c;
                continue;
            }
            m_booError = true;
            break;
        }
        if (m_strAno.isEmpty())
            m_booError = true;
        if (m_booError) {
            m_Estado.setIntError(3);
            return false;
        }
        m_intAno = qint16(m_strAno.toInt());
        m_intNum_Digitos_Ano = qint16(m_strAno.size());
        lngResultado = i + 1;
        return true;
    });
    return lngResultado;
}

void clsValFecha::Asignar_Siglo_Ano()
{
    detalle::paso(m_Estado, QStringLiteral("Asignar_Siglo_Ano"), NumeroFallo::Cien, [&] {
        const int intActual = reloj::hoy().year();
        const int intPivote = intActual > 2000 ? intActual : 2020;
        switch (m_intNum_Digitos_Ano) {
        case 1:
            m_intAno_con_siglo = qint16(m_intAno + 2000);
            m_strAno_con_Siglo = QStringLiteral("200") + m_strAno;
            break;
        case 2:
            if (m_intAno > intPivote % 2000) {
                m_intAno_con_siglo = qint16(m_intAno + 1900);
                m_strAno_con_Siglo = QStringLiteral("19") + m_strAno;
            } else {
                m_intAno_con_siglo = qint16(m_intAno + 2000);
                m_strAno_con_Siglo = QStringLiteral("20") + m_strAno;
            }
            break;
        case 3:
            if (m_intAno >= 500) {
                m_intAno_con_siglo = qint16(m_intAno + 1000);
                m_strAno_con_Siglo = QStringLiteral("1") + m_strAno;
            } else {
                m_intAno_con_siglo = qint16(m_intAno + 2000);
                m_strAno_con_Siglo = QStringLiteral("2") + m_strAno;
            }
            break;
        default:
            m_intAno_con_siglo = m_intAno;
            m_strAno_con_Siglo = m_strAno;
            break;
        }
        return true;
    });
}

bool clsValFecha::Validar()
{
    auto error = [&](qint16 p_intError) {
        m_Estado.setIntError(p_intError);
        return false;
    };
    if (m_intDia < 1 || m_intDia > 31)
        return error(10);
    if (m_intMes < 1 || m_intMes > 12)
        return error(11);
    if (m_intAno_con_siglo > m_intAno_Mayor_Valido)
        return error(12);
    if (m_intAno_con_siglo < m_intAno_Menor_Valido)
        return error(13);
    if (m_intDia == 31 && kMeses31[m_intMes - 1] != u'S')
        return error(14);
    if (m_intMes == 2 && (m_intDia == 30 || m_intDia == 31))
        return error(15);
    if (m_intMes == 2 && m_intDia == 29 && !booEsBisiesto(m_intAno_con_siglo))
        return error(16);
    m_Estado.setBooValor_Correcto(true);
    return true;
}

qint16 clsValFecha::intDia() const
{
    return booFmt_Correcto() ? m_intDia : qint16(0);
}

qint16 clsValFecha::intMes() const
{
    return booFmt_Correcto() ? m_intMes : qint16(0);
}

qint16 clsValFecha::intAno() const
{
    return booFmt_Correcto() ? m_intAno : qint16(0);
}

qint16 clsValFecha::intAno_con_siglo() const
{
    return booFmt_Correcto() ? m_intAno_con_siglo : qint16(0);
}

qint16 clsValFecha::intNum_Digitos_Dia() const
{
    return booFmt_Correcto() ? m_intNum_Digitos_Dia : qint16(0);
}

qint16 clsValFecha::intNum_Digitos_Mes() const
{
    return booFmt_Correcto() ? m_intNum_Digitos_Mes : qint16(0);
}

qint16 clsValFecha::intNum_Digitos_Ano() const
{
    return booFmt_Correcto() ? m_intNum_Digitos_Ano : qint16(0);
}

QString clsValFecha::strDia() const
{
    return booFmt_Correcto() ? m_strDia : QString();
}

QString clsValFecha::strMes() const
{
    return booFmt_Correcto() ? m_strMes : QString();
}

QString clsValFecha::strAno() const
{
    return booFmt_Correcto() ? m_strAno : QString();
}

bool clsValFecha::booHay_Separador() const
{
    return booFmt_Correcto() && m_booHay_Separador;
}

QString clsValFecha::strSeparador() const
{
    return booFmt_Correcto() ? QString(m_chrSeparador) : QString();
}

QString clsValFecha::strMes_mm() const
{
    return booFmt_Correcto() ? strDosCifras(m_intMes) : QString();
}

QString clsValFecha::strDia_dd() const
{
    return booFmt_Correcto() ? strDosCifras(m_intDia) : QString();
}

QString clsValFecha::strAno_con_Siglo() const
{
    return booFmt_Correcto() ? m_strAno_con_Siglo : QString();
}

QString clsValFecha::strAno_aaaa() const
{
    return strAno_con_Siglo();
}

QString clsValFecha::strAno_aa() const
{
    return strAno_con_Siglo().right(2);
}

QString clsValFecha::strConSeparadores(const char *p_szPaso, const qv::Variant &p_varSeparador, bool p_booAnoPrimero,
                                       bool p_booSiglo)
{
    QString strResultado;
    detalle::paso(m_Estado, QLatin1String(p_szPaso), NumeroFallo::Cien, [&] {
        if (!booFmt_Correcto())
            return false;
        QString strSeparador = qv::vb::CStr(p_varSeparador).left(1);
        if (strSeparador.isEmpty() || strSeparador == u' ')
            strSeparador = m_booHay_Separador ? QString(m_chrSeparador) : QStringLiteral("/");
        const QString strAno = p_booSiglo ? strAno_aaaa() : strAno_aa();
        strResultado = p_booAnoPrimero ? strAno + strSeparador + strMes_mm() + strSeparador + strDia_dd()
                                       : strDia_dd() + strSeparador + strMes_mm() + strSeparador + strAno;
        return true;
    });
    return strResultado;
}

QString clsValFecha::strFechaS_ddmmaa(const qv::Variant &p_varSeparador)
{
    return strConSeparadores("Get_strFechaS_ddmmaa", p_varSeparador, false, false);
}

QString clsValFecha::strFechaS_ddmmaaaa(const qv::Variant &p_varSeparador)
{
    return strConSeparadores("Get_strFechaS_ddmmaaaa", p_varSeparador, false, true);
}

QString clsValFecha::strFechaS_aammdd(const qv::Variant &p_varSeparador)
{
    return strConSeparadores("Get_strFechaS_aammdd", p_varSeparador, true, false);
}

QString clsValFecha::strFechaS_aaaammdd(const qv::Variant &p_varSeparador)
{
    return strConSeparadores("Get_strFechaS_aaaammdd", p_varSeparador, true, true);
}

QString clsValFecha::strFecha_ddmmaa() const
{
    return booFmt_Correcto() ? strDia_dd() + strMes_mm() + strAno_aa() : QString();
}

QString clsValFecha::strFecha_ddmmaaaa() const
{
    return booFmt_Correcto() ? strDia_dd() + strMes_mm() + strAno_aaaa() : QString();
}

QString clsValFecha::strFecha_aaaammdd() const
{
    return booFmt_Correcto() ? strAno_aaaa() + strMes_mm() + strDia_dd() : QString();
}

qv::Variant clsValFecha::strFecha_aammdd() const
{
    if (!booFmt_Correcto())
        return qv::Variant();
    return strAno_aa() + strMes_mm() + strDia_dd();
}

QString clsValFecha::strFecha() const
{
    if (m_Formato == tipffDDMMAAAA)
        return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd)
        return strFecha_aaaammdd();
    return QString();
}

QString clsValFecha::strFechaS()
{
    if (m_Formato == tipffDDMMAAAA)
        return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd)
        return strFechaS_aaaammdd();
    return QString();
}

} // namespace orvix40
