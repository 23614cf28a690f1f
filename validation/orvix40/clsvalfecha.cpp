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

// One letter for each month from January, read at index month - 1: S marks a month of 31 days.
// April is index 3, an N, so a 31st of April is refused.
const QString kMeses31 = QStringLiteral("SNSNSNSSNSNS");

// Gregorian leap rule. A year that does not end a century needs only to divide by 4 (2024 does); a
// century year must divide by 400, tested as its century number dividing by 4: 1900 gives 19 % 4 =
// 3, not leap, and 2000 gives 20 % 4 = 0, leap.
bool booEsBisiesto(qint32 p_intAno)
{
    // Without this exit year 0 would pass the century test below, since 0 % 4 is 0.
    if (p_intAno == 0)
        return false;
    if (p_intAno % 100 != 0)
        return p_intAno % 4 == 0;
    return (p_intAno / 100) % 4 == 0;
}

// Pads on the left and does not cut: 7 gives "07", and a number of two digits stays as it is.
QString strDosCifras(qint16 p_intValor)
{
    return QString::number(p_intValor).rightJustified(2, u'0');
}

} // namespace

clsValFecha::clsValFecha() : m_strSeparadores_Validos(QStringLiteral("/-.")) {}

clsValFecha::~clsValFecha() = default;

// Analysis and calendar check are separate verdicts. Validar runs only on a text whose form was
// read, and a date it refuses keeps its correct form, so 31/04/2024 has error 14 while its day,
// month and year can still be read.
void clsValFecha::setStrValor(const QString &p_strValor)
{
    detalle::asignarTexto(m_Estado, QStringLiteral("Let_strValor"), NumeroFallo::Cien, p_strValor, [&] {
        // The part readers append digits to the strings in m_R and never empty them, so the
        // results of the previous text must be gone before Analizar starts.
        Iniciar_Propiedades();
        if (Analizar())
            Validar();
    });
}

void clsValFecha::setStrSeparadores_Validos(const QString &p_strSeparadores)
{
    if (p_strSeparadores == m_strSeparadores_Validos)
        return;
    // Stored before the new analysis, because that analysis reads the separators from the member.
    m_strSeparadores_Validos = p_strSeparadores;
    detalle::reanalizar(m_Estado, [&](const QString &p_strTexto) { setStrValor(p_strTexto); });
}

void clsValFecha::setFormato(tipFormatoFecha p_Formato)
{
    if (p_Formato == m_Formato)
        return;
    m_Formato = p_Formato;
    detalle::reanalizar(m_Estado, [&](const QString &p_strTexto) { setStrValor(p_strTexto); });
}

// A refused limit is ignored without an error, and the two limits can never meet or cross. To move
// the range upwards, set this limit first: going from 1500-1600 to 1900-2000, a lower limit of
// 1900 would be ignored while the upper is still 1600.
void clsValFecha::setIntAno_Mayor_Valido(qint16 p_intAno)
{
    if (p_intAno < 1500 || p_intAno > 2500 || p_intAno == m_intAno_Mayor_Valido || p_intAno <= m_intAno_Menor_Valido)
        return;
    m_intAno_Mayor_Valido = p_intAno;
    detalle::reanalizar(m_Estado, [&](const QString &p_strTexto) { setStrValor(p_strTexto); });
}

// The mirror case: to move the range downwards, set this limit first. Going from 1900-2000 to
// 1600-1700, an upper limit of 1700 would be ignored while the lower is still 1900.
void clsValFecha::setIntAno_Menor_Valido(qint16 p_intAno)
{
    if (p_intAno < 1500 || p_intAno > 2500 || p_intAno == m_intAno_Menor_Valido || p_intAno >= m_intAno_Mayor_Valido)
        return;
    m_intAno_Menor_Valido = p_intAno;
    detalle::reanalizar(m_Estado, [&](const QString &p_strTexto) { setStrValor(p_strTexto); });
}

// LeerParte takes digits before it asks here, so even with an empty list a digit is not treated as
// a separator.
bool clsValFecha::booSeparadorValido(QChar c) const
{
    return m_strSeparadores_Validos.isEmpty() || m_strSeparadores_Validos.contains(c);
}

// Positions count from 1. "1/2/24" is read as day 1 (next position 3), month 2 (next 5) and year
// 24 (next 7), one past its six characters, so nothing is left over. "010224" gives the same parts
// because each reader stops at its own maximum of digits.
bool clsValFecha::Analizar()
{
    return detalle::paso(m_Estado, QStringLiteral("[ValFecha]Analizar"), NumeroFallo::Cien, [&] {
        qsizetype lngPosicion = 1;
        // Keeps the position a reader gave and tells whether to go on. The || chains below depend
        // on it: each reader is called only after the previous position has been stored, and the
        // first failure skips the rest.
        auto seguir = [&](qsizetype p_lngSiguiente) {
            lngPosicion = p_lngSiguiente;
            return m_Estado.intError() <= 0 && lngPosicion != 0;
        };
        if (m_Formato == tipffDDMMAAAA) {
            if (!seguir(Analizar_Dia(lngPosicion, Tras::Separador)) || !seguir(Analizar_Mes(lngPosicion)) ||
                !seguir(Analizar_Ano(lngPosicion, Tras::Nada)))
                return false;
        } else if (m_Formato == tipffaaaammdd) {
            // With the year first, separators are passed over while its digits are collected, so
            // "2024-02-01" leaves the year reader at the 0 of the month, with the hyphen already
            // taken and remembered.
            if (!seguir(Analizar_Ano(lngPosicion, Tras::SeparadoresDentro)) || !seguir(Analizar_Mes(lngPosicion)) ||
                !seguir(Analizar_Dia(lngPosicion, Tras::Nada)))
                return false;
        } else {
            // A format outside the two known values ends the analysis with no error number set
            // here.
            return false;
        }
        // Only surplus digits get this far, since the last part already refuses other characters:
        // "01/02/20245" stops at position 11 of 11 and gives error 4, while a letter in that place
        // gives error 3.
        if (lngPosicion <= m_Estado.strValor().size()) {
            m_Estado.setIntError(4);
            return false;
        }
        // The century is completed here, ahead of Validar, because the year limits and the leap
        // year test work on the full year.
        m_Estado.setBooFormato_Correcto(true);
        Asignar_Siglo_Ano();
        return true;
    });
}

// Shared reader of the three parts. It works on a zero-based index and returns the index of the
// first character not taken, or -1 on failure. p_strDigitos must arrive empty, because its length
// is what counts towards p_intMaximo.
qsizetype clsValFecha::LeerParte(const char *p_szPaso, qsizetype p_lngPosicion, int p_intMaximo, Tras p_Tras,
                                 QString &p_strDigitos, qint16 p_intError)
{
    return detalle::leerParte(
        m_Estado, QStringLiteral("[ValFecha]") + QLatin1String(p_szPaso), p_lngPosicion,
        [&](const QString &p_strTexto, qsizetype i) -> qsizetype {
            for (; i < p_strTexto.size(); ++i) {
                const QChar c = p_strTexto[i];
                if (esDigito(c)) {
                    // A digit past the part's last one is left for the next part.
                    if (p_strDigitos.size() == p_intMaximo)
                        break;
                    p_strDigitos += c;
                    continue;
                }
                const bool booValido =
                    (p_Tras == Tras::Separador || p_Tras == Tras::SeparadoresDentro) && booSeparadorValido(c);
                if (booValido) {
                    m_R.booHay_Separador = true;
                    // Remembered for the rest of the text: the month may be followed only by this
                    // same character, so "1/2-24" fails with error 2. When several separators lie
                    // among the digits of a leading year, the last one counts.
                    m_R.chrSeparador = c;
                    if (p_Tras == Tras::SeparadoresDentro)
                        continue;
                    // Steps over the separator so that the next part begins at its first digit.
                    ++i;
                } else if (p_Tras == Tras::SeparadorHallado && m_R.booHay_Separador && c == m_R.chrSeparador) {
                    ++i;
                } else {
                    m_R.booError = true;
                }
                break;
            }
            // A separator does not stand in for a missing part: "/2/24" takes the slash, has no
            // day digits and gives error 1. Two separators in a row fail the same way in the
            // month.
            if (p_strDigitos.isEmpty())
                m_R.booError = true;
            if (m_R.booError) {
                // The caller's number tells which part failed: 1 day, 2 month, 3 year.
                m_Estado.setIntError(p_intError);
                return -1;
            }
            return i;
        });
}

// The number is filled in even when reading failed (no digits give 0). That does no harm, because
// the getters hide it until the form is correct. Two digits always fit in qint16.
qsizetype clsValFecha::Analizar_Dia(qsizetype p_lngPosicion, Tras p_Tras)
{
    const qsizetype lngSiguiente = LeerParte("Analizar_Dia", p_lngPosicion, 2, p_Tras, m_R.strDia, 1);
    m_R.intDia = qint16(m_R.strDia.toInt());
    m_R.intNum_Digitos_Dia = qint16(m_R.strDia.size());
    return lngSiguiente;
}

// The separator after the month is accepted but not required: "01/0224" reads as 01, 02 and 24. If
// none was found before the month, one after it is an error, as in "0102/24".
qsizetype clsValFecha::Analizar_Mes(qsizetype p_lngPosicion)
{
    const qsizetype lngSiguiente = LeerParte("Analizar_Mes", p_lngPosicion, 2, Tras::SeparadorHallado, m_R.strMes, 2);
    m_R.intMes = qint16(m_R.strMes.toInt());
    m_R.intNum_Digitos_Mes = qint16(m_R.strMes.size());
    return lngSiguiente;
}

// At most four digits are taken, so the largest year, 9999, fits in qint16.
qsizetype clsValFecha::Analizar_Ano(qsizetype p_lngPosicion, Tras p_Tras)
{
    const qsizetype lngSiguiente = LeerParte("Analizar_Ano", p_lngPosicion, 4, p_Tras, m_R.strAno, 3);
    m_R.intAno = qint16(m_R.strAno.toInt());
    m_R.intNum_Digitos_Ano = qint16(m_R.strAno.size());
    return lngSiguiente;
}

// Builds the full year twice, as number and as text. The text is put together from the digits as
// typed, which keeps leading zeros: "05" becomes "20" + "05". Every branch ends with four
// characters.
void clsValFecha::Asignar_Siglo_Ano()
{
    detalle::paso(m_Estado, QStringLiteral("Asignar_Siglo_Ano"), NumeroFallo::Cien, [&] {
        const int intActual = reloj::hoy().year();
        // A clock that reads 2000 or earlier is not used; 2020 then takes its place as the pivot.
        const int intPivote = intActual > 2000 ? intActual : 2020;
        switch (m_R.intNum_Digitos_Ano) {
        case 1:
            m_R.intAno_con_siglo = qint16(m_R.intAno + 2000);
            m_R.strAno_con_Siglo = QStringLiteral("200") + m_R.strAno;
            break;
        case 2:
            // Two digits up to the current year belong to this century, later ones to the last.
            // With a clock in 2025 the pivot is 25, so "25" gives 2025 and "26" gives 1926.
            if (m_R.intAno > intPivote % 2000) {
                m_R.intAno_con_siglo = qint16(m_R.intAno + 1900);
                m_R.strAno_con_Siglo = QStringLiteral("19") + m_R.strAno;
            } else {
                m_R.intAno_con_siglo = qint16(m_R.intAno + 2000);
                m_R.strAno_con_Siglo = QStringLiteral("20") + m_R.strAno;
            }
            break;
        case 3:
            // Three digits lack only the millennium, split at 500: "999" gives 1999 and "024"
            // gives 2024, so the results run from 1500 to 2499.
            if (m_R.intAno >= 500) {
                m_R.intAno_con_siglo = qint16(m_R.intAno + 1000);
                m_R.strAno_con_Siglo = QStringLiteral("1") + m_R.strAno;
            } else {
                m_R.intAno_con_siglo = qint16(m_R.intAno + 2000);
                m_R.strAno_con_Siglo = QStringLiteral("2") + m_R.strAno;
            }
            break;
        // Four digits stand as typed: "0024" stays year 24 and then falls below the lower limit.
        default:
            m_R.intAno_con_siglo = m_R.intAno;
            m_R.strAno_con_Siglo = m_R.strAno;
            break;
        }
        return true;
    });
}

// Each test relies on the ones before it, so the order decides both which number is reported and
// whether the later tests are valid.
bool clsValFecha::Validar()
{
    if (m_R.intDia < 1 || m_R.intDia > 31)
        return m_Estado.fallar(10);
    if (m_R.intMes < 1 || m_R.intMes > 12)
        return m_Estado.fallar(11);
    if (m_R.intAno_con_siglo > m_intAno_Mayor_Valido)
        return m_Estado.fallar(12);
    if (m_R.intAno_con_siglo < m_intAno_Menor_Valido)
        return m_Estado.fallar(13);
    // The month was checked above, so the index stays within the twelve letters.
    if (m_R.intDia == 31 && kMeses31[m_R.intMes - 1] != u'S')
        return m_Estado.fallar(14);
    // A 31st of February has already left with 14, so in practice this catches the 30th.
    if (m_R.intMes == 2 && (m_R.intDia == 30 || m_R.intDia == 31))
        return m_Estado.fallar(15);
    if (m_R.intMes == 2 && m_R.intDia == 29 && !booEsBisiesto(m_R.intAno_con_siglo))
        return m_Estado.fallar(16);
    m_Estado.setBooValor_Correcto(true);
    return true;
}

// Like the other part getters, depends on the form and not on the calendar: 45/13/2024 gives 45
// here, although its value is wrong.
qint16 clsValFecha::intDia() const
{
    return booFmt_Correcto() ? m_R.intDia : qint16(0);
}

qint16 clsValFecha::intMes() const
{
    return booFmt_Correcto() ? m_R.intMes : qint16(0);
}

qint16 clsValFecha::intAno() const
{
    return booFmt_Correcto() ? m_R.intAno : qint16(0);
}

qint16 clsValFecha::intAno_con_siglo() const
{
    return booFmt_Correcto() ? m_R.intAno_con_siglo : qint16(0);
}

qint16 clsValFecha::intNum_Digitos_Dia() const
{
    return booFmt_Correcto() ? m_R.intNum_Digitos_Dia : qint16(0);
}

qint16 clsValFecha::intNum_Digitos_Mes() const
{
    return booFmt_Correcto() ? m_R.intNum_Digitos_Mes : qint16(0);
}

qint16 clsValFecha::intNum_Digitos_Ano() const
{
    return booFmt_Correcto() ? m_R.intNum_Digitos_Ano : qint16(0);
}

QString clsValFecha::strDia() const
{
    return booFmt_Correcto() ? m_R.strDia : QString();
}

QString clsValFecha::strMes() const
{
    return booFmt_Correcto() ? m_R.strMes : QString();
}

QString clsValFecha::strAno() const
{
    return booFmt_Correcto() ? m_R.strAno : QString();
}

bool clsValFecha::booHay_Separador() const
{
    return booFmt_Correcto() && m_R.booHay_Separador;
}

// A text without separators, such as "010224", gives the initial "0", so ask booHay_Separador
// before using this as a separator.
QString clsValFecha::strSeparador() const
{
    return booFmt_Correcto() ? QString(m_R.chrSeparador) : QString();
}

QString clsValFecha::strMes_mm() const
{
    return booFmt_Correcto() ? strDosCifras(m_R.intMes) : QString();
}

QString clsValFecha::strDia_dd() const
{
    return booFmt_Correcto() ? strDosCifras(m_R.intDia) : QString();
}

QString clsValFecha::strAno_con_Siglo() const
{
    return booFmt_Correcto() ? m_R.strAno_con_Siglo : QString();
}

QString clsValFecha::strAno_aaaa() const
{
    return strAno_con_Siglo();
}

// Taken from the completed year, so it has two digits even when one was typed: "5" becomes "2005"
// and then "05", while strAno still gives "5".
QString clsValFecha::strAno_aa() const
{
    return strAno_con_Siglo().right(2);
}

// The four separated layouts differ only in the two flags: year first or last, and with or without
// century. The result is declared outside the step, so it stays empty when the form is wrong.
QString clsValFecha::strConSeparadores(const char *p_szPaso, const qv::Variant &p_varSeparador, bool p_booAnoPrimero,
                                       bool p_booSiglo)
{
    QString strResultado;
    detalle::paso(m_Estado, QLatin1String(p_szPaso), NumeroFallo::Cien, [&] {
        if (!booFmt_Correcto())
            return false;
        QString strSeparador = qv::vb::CStr(p_varSeparador).left(1);
        // A blank therefore cannot be asked for as separator; it means "use the one typed".
        if (strSeparador.isEmpty() || strSeparador == u' ')
            strSeparador = m_R.booHay_Separador ? QString(m_R.chrSeparador) : QStringLiteral("/");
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

// Follows the order set in m_Formato, with two-digit day and month and a four-digit year: "1/2/24"
// read day first gives "01022024".
QString clsValFecha::strFecha() const
{
    if (m_Formato == tipffDDMMAAAA)
        return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd)
        return strFecha_aaaammdd();
    return QString();
}

// Passes no separator, so the typed one is reused: "1-2-24" gives "01-02-2024".
QString clsValFecha::strFechaS()
{
    if (m_Formato == tipffDDMMAAAA)
        return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd)
        return strFechaS_aaaammdd();
    return QString();
}

} // namespace orvix40
