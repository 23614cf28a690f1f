// A read-only, forward-only record set over one prepared statement, with its
// values read as the texts the layers above store and compare. It shares its
// data base's connection, so it outlives a dropped handle; closing the data
// base ends it, and it then reads as closed.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <span>

#include "platform/core/export.h"
#include "platform/core/variant.h"

struct sqlite3_stmt;

namespace qv::store {

class Connection;

class QV_EXPORT RecordSet
{
public:
    RecordSet();
    RecordSet(RecordSet &&other) noexcept;
    RecordSet &operator=(RecordSet &&other) noexcept;
    ~RecordSet();

    bool isOpen() const;
    // Past the last record (at once for an empty result).
    bool eof() const;
    void moveNext();
    void close();

    int fieldCount() const;
    // A field's name as Jet gives it: a name that two fields of the result
    // share is qualified by the table each comes from ("T.ID", "V.ID").
    QString fieldName(int index) const;
    // Position of the field of that name (without regard to case), -1 when absent.
    int fieldIndex(const QString &name) const;

    bool isNull(int index) const;
    // The value as text: NULL gives "", integers their decimal digits, reals
    // the shortest text that reads back the same with "." as decimal mark.
    QString text(int index) const;
    // The same with blanks trimmed at both ends.
    QString trimmedText(int index) const;
    // The texts of several fields of the current record at once, as text() or
    // trimmedText() gives them, into out (at least as long as fields). Short
    // texts share blocks (a page, then four pages each) with those of the
    // records read before and after them, which makes reading many rows
    // cheap; so one of them kept alive holds at most its block.
    void texts(std::span<const int> fields, bool trimmed, std::span<QString> out) const;
    // The value typed: NULL gives Null, integers Long (Double beyond 32 bits),
    // reals Double, texts String.
    Variant value(int index) const;

    // The block the record set's short texts are written into, with one
    // reference of the record set's own.
    struct TextBlock
    {
        QArrayData *header = nullptr;
        char16_t *next = nullptr;
        qsizetype left = 0;
        // The blocks made so far; the first is the smallest.
        int made = 0;
        // Gives the block up, keeping the count.
        void release();
    };

private:
    friend class Database;
    // With a text, the statement is kept by the connection for that text
    // when the record set closes.
    RecordSet(std::shared_ptr<Connection> connection, sqlite3_stmt *statement, QByteArray keptAs = QByteArray());
    void step();
    void checkCurrent(int index) const;
    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt *m_statement = nullptr;
    QByteArray m_keptAs;
    QStringList m_names;
    int m_columns = 0;
    bool m_eof = true;
    mutable TextBlock m_block;
};

} // namespace qv::store
