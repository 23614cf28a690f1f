// Numbers for unquoted condition values. A text is matched against the
// whole form of an SQL numeric literal, anchored at both ends, so that no
// sign, comment, quote or second statement can follow the number.
#include "data/gesbas/sqlnumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "platform/core/vb.h"

namespace gesbas {

std::optional<QString> sqlNumber(const qv::Variant &value)
{
    switch (value.type()) {
    case qv::VarType::Integer: return QString::number(value.asInteger());
    case qv::VarType::Long: return QString::number(value.asLong());
    case qv::VarType::Boolean: return QString::number(qv::vb::CLng(value));
    case qv::VarType::Currency: return value.asCurrency().toPlainString();
    case qv::VarType::Double: {
        const double number = value.asDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case qv::VarType::String: {
        // anchoredPattern: "$" alone would let a final line break through.
        static const QRegularExpression literal(QRegularExpression::anchoredPattern(
            QStringLiteral("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
        const QString text = qv::vb::Trim(value.asString());
        if (literal.match(text).hasMatch())
            return text;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace gesbas
