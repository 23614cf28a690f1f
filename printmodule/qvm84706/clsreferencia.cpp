/*
 * Builds the stamp text of a return from a fixed-width prefix, the parts of the current moment and
 * random filling. The moment's parts and most of the filling go through one coding step, which
 * draws from the replaceable random source to choose between a letter and a digit. The setters
 * keep the old value when given one they do not accept.
 */
#include "printmodule/qvm84706/clsreferencia.h"

#include <chrono>

#include "platform/core/trap.h"

namespace qvm84706 {

clsReferencia::clsReferencia()
    : m_generador(std::mt19937::result_type(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                            std::chrono::system_clock::now().time_since_epoch().count()))
{
    aleatorio = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(m_generador); };
    strPrefijo(QStringLiteral("KWE "));
}

void clsReferencia::strPrefijo(const QString &p_strPrefijo)
{
    if (p_strPrefijo.isEmpty())
        return;
    // "AB" becomes "AB" and two blanks; the fixed width is what lets strValor count its positions.
    m_strPrefijo = p_strPrefijo.left(4).leftJustified(4, u' ');
}

void clsReferencia::intLongitud(qint16 p_intLongitud)
{
    if (p_intLongitud > 10)
        m_intLongitud = p_intLongitud;
}

QChar clsReferencia::strCodificarValor(qint32 p_intValor)
{
    // Stands when the draw fails, so the stamp keeps its length.
    QChar c = u'0';
    qv::trapSilently([&] {
        const int r = int(aleatorio() * 10);
        // For 2007 the letter is "F" (2007 % 22 = 5) and the digit "2" (9 - 7).
        c = r % 2 == 1 ? QChar(u'A' + p_intValor % 22) : QChar(u'9' - p_intValor % 10);
    });
    return c;
}

QChar clsReferencia::strCaracterAleatorio()
{
    QChar c = u'0';
    qv::trapSilently([&] {
        const int m = int(aleatorio() * 1000);
        const int k = int(aleatorio() * 100) % 10;
        // Seven values of k in ten take the coded form, which draws once more: 345 gives "P" or
        // "4" there, and "5" otherwise.
        c = k <= 6 ? strCodificarValor(m) : QChar(u'0' + m % 10);
    });
    return c;
}

QString clsReferencia::strValor()
{
    // Each part read at its own moment, in the order year, month, day,
    // hour, minute, second.
    const int anyo = ahora().date().year();
    const int mes = ahora().date().month();
    const int dia = ahora().date().day();
    const int hora = ahora().time().hour();
    const int minuto = ahora().time().minute();
    const int segundo = ahora().time().second();
    // The draws run from year to second, unlike the stamp's order; a test feeding aleatorio must
    // follow this one.
    const QChar cAnyo = strCodificarValor(anyo), cMes = strCodificarValor(mes), cDia = strCodificarValor(dia),
                cHora = strCodificarValor(hora), cMinuto = strCodificarValor(minuto),
                cSegundo = strCodificarValor(segundo);
    QString strSello = m_strPrefijo;
    strSello += cSegundo;
    strSello += cHora;
    strSello += cDia;
    strSello += cMes;
    strSello += cMinuto;
    strSello += cAnyo;
    // Prefix and coded moment fill positions 1 to 10, so length 13 adds three characters.
    for (int i = 11; i <= m_intLongitud; ++i)
        strSello += strCaracterAleatorio();
    return strSello;
}

} // namespace qvm84706
