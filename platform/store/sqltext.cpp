// Literals and names of SQL text. A number text is matched against the whole
// form of an SQL numeric literal, anchored at both ends.
#include "platform/store/sqltext.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include "platform/core/vb.h"
#include "platform/store/errors.h"

namespace qv::store::sql {
namespace {

QString doubled(const QString &value, QChar quote)
{
    QString out = value;
    // "O'Neil" becomes "O''Neil", which SQL reads back as one quote.
    out.replace(quote, QString(2, quote));
    return out;
}

} // namespace

QString text(const QString &value)
{
    return u'\'' + textBetweenQuotes(value) + u'\'';
}

QString textBetweenQuotes(const QString &value)
{
    if (value.contains(QChar(0)))
        throw errors::nulInText();
    return doubled(value, u'\'');
}

std::optional<QString> number(const Variant &value)
{
    switch (value.type()) {
    case VarType::Integer: return QString::number(value.asInteger());
    case VarType::Long: return QString::number(value.asLong());
    // Goes through CLng so that True is written as -1, not 1.
    case VarType::Boolean: return QString::number(vb::CLng(value));
    case VarType::Currency: return value.asCurrency().toPlainString();
    case VarType::Double: {
        const double number = value.asDouble();
        // Infinity and NaN have no SQL literal; their text would be read as a name.
        if (!std::isfinite(number))
            return std::nullopt;
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case VarType::String: {
        // anchoredPattern: "$" alone would let a final line break through.
        static const QRegularExpression literal(QRegularExpression::anchoredPattern(
            QStringLiteral("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?")));
        const QString text = vb::Trim(value.asString());
        // At least one digit is required before any exponent: "5." and ".5" pass, while "." and "1
        // 2" do not.
        if (literal.match(text).hasMatch())
            return text;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

QString date(const QDate &value)
{
    // NULL goes out without quotes, or it would be a text of four letters.
    if (!value.isValid())
        return QStringLiteral("NULL");
    return u'\'' + value.toString(QStringLiteral("yyyy-MM-dd")) + u'\'';
}

QString name(const QString &value)
{
    // SQLite has no way to escape "]" inside brackets, so the name is refused; identifier can
    // double its quote instead.
    if (value.contains(u']') || value.contains(QChar(0)))
        throw errors::invalidName(value);
    return u'[' + value + u']';
}

QString identifier(const QString &value)
{
    // Only the NUL needs refusing: a"b is written as "a""b".
    if (value.contains(QChar(0)))
        throw errors::invalidName(value);
    return u'"' + doubled(value, u'"') + u'"';
}

} // namespace qv::store::sql
