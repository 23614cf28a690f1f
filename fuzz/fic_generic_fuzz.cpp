// Any bytes read by the delimited-file reader, with any of its options: it
// never fails outside its error list or shows a box, and what it loads is a
// plain reading of the file's lines. Without a header, group, key or filter
// the rows are the lines' fields; with a header alone, the fields keyed by
// the header's names; with the other options every row kept answers them.
// Input: one byte of options, three that pick the columns and the filter
// value, then the bytes of the file.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

#include "common/qlm_fic.h"
#include "fuzz/check.h"
#include "platform/core/codec.h"
#include "platform/core/keyforms.h"
#include "platform/core/msgbox.h"
#include "platform/core/vb.h"

using QLM_FIC::ListaNombres;
using QLM_FIC::ListaRegistros;
using QLM_FIC::RegistroBAS;

namespace {

struct CountingBoxes : qv::MessageBoxService
{
    CountingBoxes() { qv::setMessageBoxService(this); }
    qv::MsgBoxResult show(const qv::MessageBoxRequest &request) override
    {
        ++shown;
        return request.unattendedAnswer();
    }
    int shown = 0;
};

// The fields of a line split the slow, obvious way: at each separator, each
// part trimmed of blanks, the rest trimmed before it is split again, and a
// rest that trims to nothing ends the line.
QStringList fieldsOf(const QString &line, QChar separator)
{
    QStringList fields;
    QString rest = line;
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) {
            fields << qv::vb::Trim(rest);
            break;
        }
        fields << qv::vb::Trim(rest.left(at));
        rest = qv::vb::Trim(rest.mid(at + 1));
    }
    return fields;
}

RegistroBAS unkeyed(const QStringList &fields)
{
    RegistroBAS row;
    for (const QString &f : fields)
        row.add(f);
    return row;
}

bool sameRow(const RegistroBAS &a, const RegistroBAS &b)
{
    if (a.count() != b.count())
        return false;
    for (qsizetype i = 1; i <= a.count(); ++i)
        if (a.item(i) != b.item(i) || a.key(i) != b.key(i))
            return false;
    return true;
}

const char *const kSeparators[] = {";", "|", "", "\t", " ", ",;", "=", "a"};
const char *const kFilterValues[] = {"", "a", " A ", "1", "x"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static CountingBoxes boxes;
    if (size < 4 || !folder.isValid())
        return 0;
    const uint8_t options = data[0];
    const bool header = options & 1, zeroAsEmpty = options & 2;
    const QString separator = QString::fromUtf8(kSeparators[options >> 5]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));

    const QString path = folder.filePath(QStringLiteral("DATOS.TXT"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }

    // The plain reading: the non-empty lines, split at the separator's first
    // character ("|" when there is none).
    const QChar sep = separator.isEmpty() ? QChar(u'|') : separator[0];
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const QStringList lines = qv::codec::fromAnsi(bytes).split(lineEnd, Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (line.size() > 32000)
            return 0; // separators past the 16-bit positions are refused with a box
    QStringList names;
    if (header && !lines.isEmpty())
        names = fieldsOf(lines.first(), sep);
    // Columns by a header name, or by position without a header.
    auto column = [&](uint8_t pick) {
        if (!header)
            return QString::number(pick % 4);
        return names.isEmpty() ? QStringLiteral("X") : names[pick % names.size()];
    };
    const QString groupColumn = options & 4 ? column(data[1]) : QString();
    const QString keyColumn = options & 8 ? column(data[2]) : QString();
    const QString filterColumn = options & 16 ? column(data[3]) : QString();
    const QString filterValue = QString::fromUtf8(kFilterValues[data[3] % 5]);
    // A column named by blanks alone (an empty header name) is none.
    const bool grouped = !qv::vb::Trim(groupColumn).isEmpty(), keyed = !qv::vb::Trim(keyColumn).isEmpty(),
               filtered = !qv::vb::Trim(filterColumn).isEmpty();

    ListaNombres errors;
    const int shownBefore = boxes.shown;
    const auto loaded = QLM_FIC::colCargarFicheroGenerico(path, separator, groupColumn, header, keyColumn, zeroAsEmpty,
                                                          filterColumn, filterValue, errors);
    check(boxes.shown == shownBefore, "the reader showed a box");
    if (!loaded) {
        check(!errors.isEmpty(), "a failed load with no error listed");
        return 0;
    }
    check(loaded->grouped == grouped, "grouped or not as asked");
    const qsizetype dataLines = lines.size() - (header && !lines.isEmpty() ? 1 : 0);

    if (!grouped && !keyed && !filtered) {
        check(loaded->rows.count() == dataLines, "one row per data line");
        for (qsizetype i = 0; i < dataLines; ++i) {
            const QStringList fields = fieldsOf(lines[i + (header ? 1 : 0)], sep);
            RegistroBAS expected;
            if (header) {
                for (qsizetype f = 0; f < names.size(); ++f)
                    expected.tryAdd(f < fields.size() ? fields[f] : QString(), names[f]);
            } else {
                expected = unkeyed(fields);
            }
            check(sameRow(loaded->rows.item(i + 1), expected), "a row is its line's fields");
        }
        return 0;
    }

    // Every row kept answers the options it was loaded with.
    auto checkRow = [&](const RegistroBAS &row, const QString &rowKey) {
        if (header)
            check(row.count() <= names.size(), "no more fields than the header");
        if (filtered)
            check(qv::trimmedUpper(row.item(filterColumn)) == qv::trimmedUpper(filterValue), "a row the filter drops");
        if (!rowKey.isEmpty()) {
            const QString value = qv::trimmedUpper(row.item(keyColumn));
            check(rowKey == QStringLiteral("K_") + value, "a row keyed by another value");
            check(!zeroAsEmpty || qv::vb::Val(value) != 0, "a zero kept as a key");
        }
    };
    qsizetype total = 0;
    if (grouped) {
        for (qsizetype g = 1; g <= loaded->groups.count(); ++g) {
            const ListaRegistros &group = loaded->groups.item(g);
            check(!group.isEmpty(), "an empty group");
            for (qsizetype r = 1; r <= group.count(); ++r) {
                const RegistroBAS &row = group.item(r);
                const QString value = header ? row.item(groupColumn) : row.item(groupColumn.toInt());
                check(loaded->groups.key(g) == QStringLiteral("K_") + qv::trimmedUpper(value),
                      "a row in another group");
                checkRow(row, group.key(r));
            }
            total += group.count();
        }
    } else {
        for (qsizetype r = 1; r <= loaded->rows.count(); ++r)
            checkRow(loaded->rows.item(r), loaded->rows.key(r));
        total = loaded->rows.count();
    }
    check(total <= dataLines, "more rows than data lines");
    check(filtered || total == dataLines, "a data line lost");
    return 0;
}
