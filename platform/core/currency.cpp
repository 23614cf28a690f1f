// Currency arithmetic in 128-bit intermediates: every result is checked
// against the 64-bit range before it is kept, and products and quotients round
// halves to even.
#include "platform/core/currency.h"

#include <cmath>
#include <limits>

#include "platform/core/vberror.h"

namespace qv {

namespace {

using Wide = __int128;

Currency checked(Wide ticks)
{
    if (ticks > std::numeric_limits<qint64>::max() || ticks < std::numeric_limits<qint64>::min())
        throw VbError::overflow();
    return Currency::fromTicks(qint64(ticks));
}

// numerator / denominator rounded to the nearest, halves to even.
Wide divideHalfEven(Wide numerator, Wide denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide q = numerator / denominator;
    Wide r = numerator % denominator;
    if (r < 0)
        r = -r;
    Wide twice = r * 2;
    if (twice > denominator || (twice == denominator && (q % 2 != 0)))
        q += numerator < 0 ? -1 : 1;
    return q;
}

} // namespace

Currency Currency::fromUnits(qint64 units)
{
    return checked(Wide(units) * kScale);
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw VbError::overflow();
    double scaled = value * double(kScale);
    // 2^63 is one past the highest count, but -2^63 is the lowest itself.
    constexpr double kLimit = 9223372036854775808.0;
    if (scaled >= kLimit || scaled < -kLimit)
        throw VbError::overflow();
    return checked(Wide(std::nearbyint(scaled))); // default rounding mode: halves to even
}

Currency Currency::operator+(Currency other) const
{
    return checked(Wide(m_ticks) + other.m_ticks);
}
Currency Currency::operator-(Currency other) const
{
    return checked(Wide(m_ticks) - other.m_ticks);
}
Currency Currency::operator-() const
{
    return checked(-Wide(m_ticks));
}
Currency Currency::operator*(Currency other) const
{
    return checked(divideHalfEven(Wide(m_ticks) * other.m_ticks, kScale));
}
Currency Currency::operator*(qint64 factor) const
{
    return checked(Wide(m_ticks) * factor);
}
Currency Currency::operator/(Currency other) const
{
    if (other.m_ticks == 0)
        throw VbError::divisionByZero();
    return checked(divideHalfEven(Wide(m_ticks) * kScale, other.m_ticks));
}

QString Currency::toPlainString() const
{
    Wide t = m_ticks;
    bool negative = t < 0;
    if (negative)
        t = -t;
    qint64 units = qint64(t / kScale);
    int frac = int(t % kScale);
    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(units);
    if (frac != 0) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        out += u'.' + digits;
    }
    return out;
}

} // namespace qv
