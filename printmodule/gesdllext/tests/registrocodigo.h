// The data of a return's barcode as the print module codes it, made up
// from a seed, for the coder's tests and bench.
#pragma once

#include <QByteArray>
#include <QRandomGenerator>

namespace gesdllext::pruebas {

// A barcode's data as the print module codes it: a control record of 100
// characters, then the return's record, 175 characters of header fields
// and 33 rows of box number and signed value in hundredths, most of them
// zero.
inline QByteArray barcodeRecord(quint32 seed)
{
    QRandomGenerator g(seed);
    const auto digits = [&](int n, int nonZero) {
        QByteArray d(n, '0');
        for (int i = n - nonZero; i < n; ++i)
            d[i] = char('0' + g.bounded(10));
        return d;
    };
    QByteArray b = "A1" + digits(6, 3) + digits(6, 2) + digits(6, 3) + digits(6, 3);
    b = b.leftJustified(100, ' ');
    b += "PDF8478472007" + QByteArray::number(1 + g.bounded(4)) + "T" + digits(8, 8) + char('A' + g.bounded(26));
    b += QByteArray("GARCIA LOPEZ ANA MARIA").left(8 + g.bounded(14)).leftJustified(40, ' ');
    b += QByteArray("KWE").leftJustified(13, ' ') + "CF" + digits(8, 8) + digits(13, g.bounded(9)) + "I0P07";
    b += QByteArray(8, ' ') + "SN   " + digits(9, 9) + "N" + QByteArray(20, ' ') + QByteArray(7, ' ');
    b += QByteArray("2.0.0").leftJustified(20, ' ');
    for (int box = 1; box <= 33; ++box) {
        const int nonZero = g.bounded(3) == 0 ? g.bounded(3, 10) : 0;
        b += QByteArray::number(box).rightJustified(2, '0') + (g.bounded(8) == 0 ? '-' : '+') + digits(14, nonZero);
    }
    return b + "\r\n";
}

} // namespace gesdllext::pruebas
