// Record sets and the texts of their records. The short texts a record set
// reads share blocks of about a page, filled record after record, where the
// build relies on Qt's own string layout (qtstringlayout.h); elsewhere each text is a string of its own. Both
// give the same strings.
#include "platform/store/recordset.h"

#include <memory>

#include "platform/core/qtstringlayout.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "platform/store/errors.h"
#include "platform/store/testhooks.h"
#include "platform/store/utf8.h"
#include "platform/store/values.h"

namespace qv::store {
namespace {

// Texts longer than this get an allocation of their own, so that one value
// kept alive never holds much more than itself and a block.
constexpr int kSharedMaxBytes = 256;
// The units of a record set's first shared block: with its header and the
// allocator's, a page, so a short result and a value kept from it hold no
// more. The later blocks of a long result are four pages: one serves about
// forty records of twenty short texts, so a row list costs a fortieth of the
// allocations and releases a block per record would, and its texts lie
// together.
constexpr qsizetype kFirstBlockUnits = (4096 - 32) / 2;
constexpr qsizetype kBlockUnits = (16384 - 32) / 2;

bool g_plainTexts = false;

#if QV_QT_STRING_LAYOUT
using Block = QTypedArrayData<char16_t>;

// Writes the short texts of a record into the record set's current block as
// they are read: each is a view of its own part of it, followed by a
// terminating zero as every QString is, and holds a reference to it; so does
// the record set while it fills the block, so no text is ever the last one
// left while more are written. The references of the texts written are
// added in one step when the record is done or the block full; a text that
// does not fit goes into a new block. Changing a text while others live
// detaches it as any shared QString does; the last one left owns the block,
// so growing it in place over the parts of the others is sound.
class SharedWriter
{
public:
    explicit SharedWriter(RecordSet::TextBlock &block) : m_block(block), m_next(block.next) {}
    ~SharedWriter() { account(); }
    SharedWriter(const SharedWriter &) = delete;
    SharedWriter &operator=(const SharedWriter &) = delete;

    void put(const unsigned char *bytes, int n, QString &place)
    {
        if (n + 1 > m_block.left - (m_next - m_block.next))
            renew(n + 1);
        Block *header = static_cast<Block *>(m_block.header);
        const qsizetype length = utf8::decode({bytes, size_t(n)}, {m_next, size_t(n)});
        m_next[length] = 0;
        // A place that holds no text (a blank row's) is built anew rather
        // than assigned, which would swap and release.
        if (place.isNull()) {
            std::destroy_at(&place);
            std::construct_at(&place, QString::DataPointer(header, m_next, length));
        } else {
            place = QString(QString::DataPointer(header, m_next, length));
        }
        m_next += length + 1;
        ++m_written;
    }

private:
    // The references of the texts written so far, and the room they took.
    void account()
    {
        if (m_written > 0)
            static_cast<Block *>(m_block.header)->ref_.fetchAndAddRelaxed(m_written);
        m_block.left -= m_next - m_block.next;
        m_block.next = m_next;
        m_written = 0;
    }

    void renew(qsizetype units)
    {
        account();
        m_block.release();
        m_next = nullptr;
        const qsizetype capacity = std::max(units, m_block.made++ == 0 ? kFirstBlockUnits : kBlockUnits);
        auto [header, base] = Block::allocate(capacity);
        Q_CHECK_PTR(header);
        header->ref_.storeRelaxed(1);
        m_block.header = header;
        m_block.next = base;
        m_block.left = capacity;
        m_next = base;
    }

    RecordSet::TextBlock &m_block;
    char16_t *m_next;
    int m_written = 0;
};
#endif

} // namespace

bool testhooks::sharedTextsAvailable()
{
    return QV_QT_STRING_LAYOUT;
}

void testhooks::setPlainTexts(bool plain)
{
    g_plainTexts = plain;
}

RecordSet::RecordSet(std::shared_ptr<Connection> connection, sqlite3_stmt *statement, QByteArray keptAs)
    : m_connection(std::move(connection)), m_statement(statement), m_keptAs(std::move(keptAs)),
      m_columns(sqlite3_column_count(statement))
{
    try {
        m_names = resultColumnNames(statement);
        step();
    } catch (...) {
        close();
        throw;
    }
}

RecordSet::RecordSet() = default;

RecordSet::RecordSet(RecordSet &&other) noexcept
    : m_connection(std::move(other.m_connection)), m_statement(std::exchange(other.m_statement, nullptr)),
      m_keptAs(std::move(other.m_keptAs)), m_names(std::move(other.m_names)),
      m_columns(std::exchange(other.m_columns, 0)), m_eof(std::exchange(other.m_eof, true)),
      m_block(std::exchange(other.m_block, TextBlock{}))
{
}

RecordSet &RecordSet::operator=(RecordSet &&other) noexcept
{
    if (this != &other) {
        close();
        m_connection = std::move(other.m_connection);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_keptAs = std::move(other.m_keptAs);
        m_names = std::move(other.m_names);
        m_columns = std::exchange(other.m_columns, 0);
        m_eof = std::exchange(other.m_eof, true);
        m_block = std::exchange(other.m_block, TextBlock{});
    }
    return *this;
}

RecordSet::~RecordSet()
{
    close();
}

bool RecordSet::isOpen() const
{
    return m_statement && m_connection && m_connection->db;
}

bool RecordSet::eof() const
{
    return !isOpen() || m_eof;
}

void RecordSet::step()
{
    int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        m_eof = false;
        return;
    }
    m_eof = true;
    if (rc != SQLITE_DONE) {
        sqlite3 *db = m_connection->db;
        int code = sqlite3_extended_errcode(db);
        sqlite3_reset(m_statement);
        engine::failWith(db, code, nullptr);
    }
}

void RecordSet::moveNext()
{
    if (!isOpen())
        throw errors::objectInvalid();
    if (m_eof)
        throw errors::noCurrentRecord();
    step();
}

void RecordSet::TextBlock::release()
{
#if QV_QT_STRING_LAYOUT
    if (header && !header->deref())
        Block::deallocate(static_cast<Block *>(header));
#endif
    header = nullptr;
    next = nullptr;
    left = 0;
}

void RecordSet::close()
{
    m_block.release();
    // After the data base was closed the statement is gone with it.
    if (isOpen()) {
        if (m_keptAs.isEmpty())
            sqlite3_finalize(m_statement);
        else
            m_connection->keep(m_keptAs, m_statement);
        // A file whose scope ended while this record set read it goes now.
        if (!m_connection->attached.empty())
            m_connection->detachReleased();
    }
    m_statement = nullptr;
    m_keptAs.clear();
    m_connection.reset();
    m_names.clear();
    m_columns = 0;
    m_eof = true;
}

int RecordSet::fieldCount() const
{
    return isOpen() ? m_columns : 0;
}

QString RecordSet::fieldName(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw errors::itemNotFound();
    return m_names[index];
}

int RecordSet::fieldIndex(const QString &name) const
{
    for (int i = 0, n = fieldCount(); i < n; ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void RecordSet::checkCurrent(int index) const
{
    if (!isOpen())
        throw errors::objectInvalid();
    if (m_eof)
        throw errors::noCurrentRecord();
    if (index < 0 || index >= m_columns)
        throw errors::itemNotFound();
}

bool RecordSet::isNull(int index) const
{
    checkCurrent(index);
    return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
}

QString RecordSet::text(int index) const
{
    QString out;
    texts({&index, 1}, false, {&out, 1});
    return out;
}

QString RecordSet::trimmedText(int index) const
{
    QString out;
    texts({&index, 1}, true, {&out, 1});
    return out;
}

void RecordSet::texts(std::span<const int> fields, bool trimmed, std::span<QString> out) const
{
    const qsizetype count = qsizetype(fields.size());
    Q_ASSERT(out.size() >= fields.size());
    if (!m_statement || m_eof || !m_connection->db)
        checkCurrent(count > 0 ? fields[0] : 0);
    // A field that is not there fails before any text is written.
    for (const int index : fields)
        if (unsigned(index) >= unsigned(m_columns))
            checkCurrent(index);
#if QV_QT_STRING_LAYOUT
    const bool shared = !g_plainTexts;
    SharedWriter writer(m_block);
#endif
    for (qsizetype i = 0; i < count; ++i) {
        // One column access, then the value's own accessors: each column call
        // costs a round of the engine's error bookkeeping.
        sqlite3_value *value = sqlite3_column_value(m_statement, fields[i]);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL: out[i].clear(); continue;
        case SQLITE_FLOAT: out[i] = values::realText(sqlite3_value_double(value)); continue;
        default: break;
        }
        const unsigned char *p = sqlite3_value_text(value);
        int n = sqlite3_value_bytes(value);
        if (trimmed && n > 0 && (*p == ' ' || p[n - 1] == ' ')) {
            while (n > 0 && *p == ' ') {
                ++p;
                --n;
            }
            while (n > 0 && p[n - 1] == ' ')
                --n;
        }
        if (n == 0)
            out[i].clear();
#if QV_QT_STRING_LAYOUT
        else if (n <= kSharedMaxBytes && shared)
            writer.put(p, n, out[i]);
#endif
        else
            out[i] = utf8::text(p, n);
    }
}

Variant RecordSet::value(int index) const
{
    checkCurrent(index);
    return values::toVariant(sqlite3_column_value(m_statement, index));
}

} // namespace qv::store
