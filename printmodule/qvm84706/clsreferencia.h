// The stamp of a return: a prefix of four characters, six characters coded
// from the moment it is made (second, hour, day, month, minute, year) and
// random characters up to its length. A coded character is, with equal
// chance, one of two fixed by its number: a letter "A" to "V" or a digit
// counting down from "9". Nothing decodes a stamp; its form is what counts.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <random>

namespace qvm84706 {

class clsReferencia
{
public:
    // Seeded from the clock, prefix "KWE " and length 13.
    clsReferencia();

    // An empty text is ignored; otherwise its first four characters, padded
    // with blanks.
    void strPrefijo(const QString &p_strPrefijo);
    // Lengths of 10 or less are ignored.
    void intLongitud(qint16 p_intLongitud);
    // A new stamp, made now.
    QString strValor();

    // For tests: the moment a stamp is made and the random numbers in [0, 1).
    std::function<QDateTime()> ahora = [] { return QDateTime::currentDateTime(); };
    std::function<double()> aleatorio;

private:
    QChar strCodificarValor(qint32 p_intValor);
    QChar strCaracterAleatorio();

    QString m_strPrefijo;
    qint16 m_intLongitud = 13;
    std::mt19937 m_generador;
};

} // namespace qvm84706
