// What the conversions (vb.cpp) and the Format picture engine (vbformat.cpp)
// share: texts read into an exact decimal, never through a binary double, so
// that currency amounts and pictures round the digits the user wrote; and the
// language's date serials. Internal to the core library.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace qv::vb::detail {

// value = (negative ? -1 : 1) * digits * 10^exponent. `digits` are ASCII
// without leading zeros; zero is the single digit "0" with exponent 0, so a
// zero written with a large exponent costs nothing further on.
struct Decimal
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

QV_LOCAL bool isZero(const Decimal &d);

// A text in the regional profile: blanks around, a leading or trailing sign,
// "." grouping the integer part, "," as decimal mark, an exponent, or an
// "&H"/"&O" literal. Nothing when it is not a number; a literal beyond 32
// bits fails with overflow (6).
QV_LOCAL std::optional<Decimal> parseRegional(const QString &text);

// The exact decimal of a value: integers, currency and texts exactly, other
// numbers through their 15 significant digits. A text that is not a number
// fails with 13.
QV_LOCAL Decimal decimalOf(const Variant &value);

// The nearest double; beyond its range fails with overflow (6).
QV_LOCAL double toDouble(const Decimal &d);

// The shortest regional text of a double with 15 significant digits ("0,3").
QV_LOCAL QString doubleText(double v);

// Dates as numbers: the integer part counts days from 30/12/1899 (backwards
// when negative) and the fraction, taken as its absolute value, is the time
// of day, so -1.25 is 29/12/1899 06:00.
QV_LOCAL double dateSerial(const QDateTime &dt);
QV_LOCAL QDateTime dateFromSerial(double serial);

} // namespace qv::vb::detail
