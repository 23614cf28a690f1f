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

// Plain capitals A to Z only; accented and lower-case letters are not converted and do not count
// as letters.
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
    // The codes are split into the collection once for each object; ValidarProvincia later looks
    // the trimmed prefix up in it by key.
    General::booDescomponerCadena(kProvincias, m_colProvincias, QStringLiteral("|"), false, true);
}

clsValMatricula::~clsValMatricula() = default;

void clsValMatricula::setStrValor(const QString &p_strValor)
{
    detalle::asignarTexto(m_Estado, QStringLiteral("Let_strValor"), NumeroFallo::Cien, p_strValor, [&] {
        // The three readers append to the strings in m_R and count on from the numbers in it, so
        // this has to come before Analizar.
        Iniciar_Propiedades();
        if (Analizar())
            Validar();
    });
}

void clsValMatricula::setStrSeparadores_Validos(const QString &p_strSeparadores)
{
    if (p_strSeparadores == m_strSeparadores_Validos)
        return;
    // Stored first, because the new analysis reads the separators from the member.
    m_strSeparadores_Validos = p_strSeparadores;
    detalle::reanalizar(m_Estado, [&](const QString &p_strTexto) { setStrValor(p_strTexto); });
}

bool clsValMatricula::booSeparadorValido(QChar c) const
{
    return m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c);
}

// "M -1234-AB" is read as prefix "M " and a hyphen, digits 1234 and the same hyphen, then suffix
// AB, which ends one past the text. The form says only that the parts could be read; whether they
// make up a known layout is left to Validar.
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
        // Left over here is a fourth suffix letter: "1234BCDF" stops at F, position 8 of 8, and
        // gives error 4.
        if (lngPosicion <= m_Estado.strValor().size()) {
            m_Estado.setIntError(4);
            return false;
        }
        m_Estado.setBooFormato_Correcto(true);
        return true;
    });
}

// Takes up to two letters or blanks, and none at all is allowed, as in "1234BCD". A third letter
// is not refused here: it stays for the digit reader, which finds no digit and gives error 2.
qsizetype clsValMatricula::Analizar_Prefijo(qsizetype p_lngPosicion)
{
    return detalle::leerParte(m_Estado, strTitulo("Analizar_Prefijo"), p_lngPosicion,
                              [&](const QString &p_strTexto, qsizetype i) {
                                  for (; i < p_strTexto.size(); ++i) {
                                      const QChar c = p_strTexto[i];
                                      if (booLetra(c) || c == u' ') {
                                          if (m_R.intNum_Car_Prefijo == 2)
                                              break;
                                          m_R.strPrefijo += c;
                                          ++m_R.intNum_Car_Prefijo;
                                          if (c == u' ')
                                              m_R.booHay_Espacio_Prefijo = true;
                                          continue;
                                      }
                                      if (esDigito(c))
                                          break;
                                      if (booSeparadorValido(c)) {
                                          // The separator found here is the only one the digit
                                          // reader will accept later.
                                          m_R.booHay_Separador = true;
                                          m_R.chrSeparador = c;
                                          ++i;
                                      } else {
                                          m_R.booError = true;
                                      }
                                      break;
                                  }
                                  // A separator needs something to separate, so "-1234-BCD" fails
                                  // with error 1.
                                  if (m_R.booHay_Separador && qv::vb::Trim(m_R.strPrefijo).isEmpty())
                                      m_R.booError = true;
                                  return parte(i, 1);
                              });
}

// Takes up to six digits and needs at least one. Other characters raise no error at this point;
// they are left where they are for the suffix reader to judge.
qsizetype clsValMatricula::Analizar_Digitos(qsizetype p_lngPosicion)
{
    return detalle::leerParte(m_Estado, strTitulo("Analizar_Digitos"), p_lngPosicion,
                              [&](const QString &p_strTexto, qsizetype i) {
                                  for (; i < p_strTexto.size(); ++i) {
                                      const QChar c = p_strTexto[i];
                                      if (esDigito(c)) {
                                          if (m_R.intNum_Digitos == 6)
                                              break;
                                          m_R.strDigitos += c;
                                          ++m_R.intNum_Digitos;
                                          continue;
                                      }
                                      // Skipped only if the prefix was followed by the same
                                      // separator. In "1234-BCD" none was found before, so the
                                      // hyphen stays and the suffix reader gives error 3.
                                      if (m_R.booHay_Separador && c == m_R.chrSeparador)
                                          ++i;
                                      break;
                                  }
                                  if (m_R.intNum_Digitos == 0)
                                      m_R.booError = true;
                                  return parte(i, 2);
                              });
}

// Takes up to three letters or blanks; an empty suffix is accepted because layout 13 has none.
qsizetype clsValMatricula::Analizar_Sufijo(qsizetype p_lngPosicion)
{
    return detalle::leerParte(m_Estado, strTitulo("Analizar_Sufijo"), p_lngPosicion,
                              [&](const QString &p_strTexto, qsizetype i) {
                                  for (; i < p_strTexto.size(); ++i) {
                                      const QChar c = p_strTexto[i];
                                      // Tested before the length limit, so after three letters a
                                      // digit or sign gives error 3, while a further letter is
                                      // left over and gives error 4.
                                      if (!booLetra(c) && c != u' ') {
                                          m_R.booError = true;
                                          break;
                                      }
                                      if (m_R.intNum_Car_Sufijo == 3)
                                          break;
                                      m_R.strSufijo += c;
                                      ++m_R.intNum_Car_Sufijo;
                                      if (c == u' ')
                                          m_R.booHay_Espacio_Sufijo = true;
                                  }
                                  return parte(i, 3);
                              });
}

// Common ending of the three readers: turns the error flag into the part's number (1 prefix, 2
// digits, 3 suffix) and the failure result -1.
qsizetype clsValMatricula::parte(qsizetype p_lngSiguiente, qint16 p_intError)
{
    if (!m_R.booError)
        return p_lngSiguiente;
    m_Estado.setIntError(p_intError);
    return -1;
}

// Picks the layout from the number of characters in each part. strFormato stays empty when none
// fits, and that alone makes the value wrong; the form stays correct and no error number is set
// here.
bool clsValMatricula::Validar()
{
    return detalle::paso(m_Estado, strTitulo("Validar"), NumeroFallo::Cien, [&] {
        // Four digits and three letters without blanks. The prefix must match exactly, with no
        // blank: "E-1234-BCD" is 2E, but the prefix "E " matches none of these.
        if (m_R.intNum_Car_Sufijo == 3 && !m_R.booHay_Espacio_Sufijo && m_R.intNum_Digitos == 4) {
            if (m_R.strPrefijo == QStringLiteral("E"))
                m_R.strFormato = QStringLiteral("2E");
            else if (m_R.strPrefijo == QStringLiteral("R"))
                m_R.strFormato = QStringLiteral("2R");
            else if (m_R.strPrefijo == QStringLiteral("C"))
                m_R.strFormato = QStringLiteral("2C");
            else if (m_R.strPrefijo.isEmpty())
                m_R.strFormato = QStringLiteral("2N");
        } else if (m_R.intNum_Car_Sufijo != 3 && m_R.intNum_Car_Prefijo == 2) {
            // Here the prefix must fill two places, so a one-letter code needs its blank: "M
            // -1234-AB" is 11, while "M-1234-AB" has no layout. The fixed suffix R is tested
            // before the general one-letter case, which would otherwise take it as 12.
            if (m_R.intNum_Digitos == 4 && m_R.intNum_Car_Sufijo == 2)
                m_R.strFormato = QStringLiteral("11");
            else if (m_R.intNum_Digitos == 5 && m_R.strSufijo == QStringLiteral("VE"))
                m_R.strFormato = QStringLiteral("14");
            else if (m_R.intNum_Digitos == 5 && m_R.strSufijo == QStringLiteral("R"))
                m_R.strFormato = QStringLiteral("15");
            else if (m_R.intNum_Digitos == 5 && m_R.intNum_Car_Sufijo == 1)
                m_R.strFormato = QStringLiteral("12");
            else if (m_R.intNum_Digitos == 6 && m_R.intNum_Car_Sufijo == 0)
                m_R.strFormato = QStringLiteral("13");
            // The province is looked up only in this family, and only once a layout fits; an
            // unknown code leaves the value wrong although strFormato is filled.
            if (!m_R.strFormato.isEmpty() && !ValidarProvincia())
                return false;
        }
        if (m_R.strFormato.isEmpty())
            return false;
        m_Estado.setBooValor_Correcto(true);
        return true;
    });
}

bool clsValMatricula::ValidarProvincia()
{
    return detalle::paso(m_Estado, strTitulo("ValidarProvincia"), NumeroFallo::Cien, [&] {
        // The prefix carries the blank of a one-letter code, so "M " is looked up as "M".
        const QString strCodigo = qv::vb::Trim(m_R.strPrefijo);
        if (!General::booExisteClave(&m_colProvincias, strCodigo))
            return false;
        m_R.strProvincia = strCodigo;
        m_Estado.setBooProvincia_Correcto(true);
        return true;
    });
}

// Drops the separators but keeps the blanks: "M -1234-AB" gives "M 1234AB".
QString clsValMatricula::strMatricula() const
{
    return booFmt_Correcto() ? m_R.strPrefijo + m_R.strDigitos + m_R.strSufijo : QString();
}

// Writes a separator only beside a part that has text, so an absent prefix or suffix leaves no
// stray sign: "1234BCD" gives "1234-BCD", with the hyphen as default because none was typed.
QString clsValMatricula::strMatriculaS() const
{
    if (!booFmt_Correcto())
        return QString();
    const QString strSeparador = m_R.booHay_Separador ? QString(m_R.chrSeparador) : QStringLiteral("-");
    QString strResultado = m_R.strPrefijo;
    if (!qv::vb::Trim(m_R.strPrefijo).isEmpty())
        strResultado += strSeparador;
    strResultado += m_R.strDigitos;
    if (!qv::vb::Trim(m_R.strSufijo).isEmpty())
        strResultado += strSeparador;
    return strResultado + m_R.strSufijo;
}

} // namespace orvix40
