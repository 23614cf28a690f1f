/*
 * Gives tests their files on disk: a uniquely named folder under the system's temporary path, data
 * bases built from SQL text, and repeatable bytes to write and read back.
 */
#include "platform/testing/fixtures.h"

#include <QFile>
#include <QRandomGenerator>

#include "platform/store/database.h"

namespace qv::testing {

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/qvtest-XXXXXX")) {}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    QString path = file(name);
    QFile f(path);
    // A file that cannot be opened is left unwritten without an error; the path comes back all the
    // same.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QString makeDatabase(const QString &path, const QString &script)
{
    store::Database::create(path, script);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}

} // namespace qv::testing
