// The amount type of the whole system: a signed fixed-point number with four
// decimals, held as a 64-bit count of ten-thousandths. Every operation that
// leaves the range fails with overflow (6) instead of wrapping.
#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

#include "platform/core/export.h"

namespace qv {

class QV_EXPORT Currency
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromTicks(qint64 ticks) { return Currency(ticks); }
    // Whole units; out of range fails.
    static Currency fromUnits(qint64 units);
    // Rounded to four decimals, halves to even, as CCur does; out of range fails.
    static Currency fromDouble(double value);

    constexpr qint64 ticks() const { return m_ticks; }
    double toDouble() const { return double(m_ticks) / double(kScale); }
    constexpr bool isZero() const { return m_ticks == 0; }

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    // Product rounded to four decimals, halves to even.
    Currency operator*(Currency other) const;
    Currency operator*(qint64 factor) const;
    // Quotient rounded to four decimals, halves to even; division by zero fails (11).
    Currency operator/(Currency other) const;
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency &) const = default;

    // The plain text of the amount with "." as decimal mark and the decimals
    // it needs (none for whole amounts): 1234.5 gives "1234.5".
    QString toPlainString() const;

private:
    constexpr explicit Currency(qint64 ticks) : m_ticks(ticks) {}
    qint64 m_ticks = 0;
};

} // namespace qv
