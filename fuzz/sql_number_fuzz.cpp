// The unquoted numbers of conditions on arbitrary values: whatever is
// accepted is exactly one number to the data base engine (it reads back as a
// number, with nothing after it), and every finite Double is accepted and
// written so that it reads back the same.
#include <QByteArray>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/trap.h"
#include "platform/store/database.h"
#include "platform/store/sqltext.h"

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

qv::store::Database &database()
{
    static QTemporaryDir folder;
    static std::shared_ptr<qv::store::Database> db = [] {
        const QString path = folder.filePath(QStringLiteral("N.MDB"));
        qv::store::Database::create(path, QStringLiteral("CREATE TABLE T (A);"));
        return qv::store::Database::open(path, qv::store::OpenFlag::ReadOnly);
    }();
    return *db;
}

template <class T> T take(const uint8_t *data, size_t size)
{
    T value{};
    std::memcpy(&value, data, std::min(size, sizeof value));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t kind = data[0] % 5;
    ++data;
    --size;
    qv::Variant value;
    switch (kind) {
    case 0: value = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)); break;
    case 1: value = take<double>(data, size); break;
    case 2: value = take<qint32>(data, size); break;
    case 3: value = qv::Currency::fromTicks(take<qint64>(data, size)); break;
    default: value = size > 0 && (data[0] & 1); break;
    }

    const std::optional<QString> number = qv::store::sql::number(value);
    if (kind == 1 && std::isfinite(value.asDouble())) {
        if (!number)
            fail("finite Double refused", QString::number(value.asDouble()));
        bool ok = false;
        if (number->toDouble(&ok) != value.asDouble() || !ok)
            fail("Double does not read back", *number);
    }
    if (kind >= 2 && !number)
        fail("number refused", value.toString());
    if (!number)
        return 0;

    // One number to the engine, and nothing else.
    auto failure = qv::attempt([&] {
        qv::store::RecordSet rs = database().query(QStringLiteral("SELECT ") + *number + QStringLiteral(" AS N"));
        if (rs.fieldCount() != 1 || rs.eof())
            fail("not one value", *number);
        const qv::VarType type = rs.value(0).type();
        if (type != qv::VarType::Long && type != qv::VarType::Double)
            fail("not a number to the engine", *number);
        rs.moveNext();
        if (!rs.eof())
            fail("more than one row", *number);
    });
    if (failure)
        fail("the engine refused it", *number);
    return 0;
}
