// Readable failure output for the Qt values the tests compare: texts in
// quotes, a list of texts as "{a ;; b}", and a text streamed into a failed
// expectation's message as it stands. GoogleTest finds these by argument-
// dependent lookup, so they stand in the global namespace beside Qt's types.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(" ;; ").toStdString() << '}';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}

inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}
