// The temporary folder and the Windows folder of one test, each a folder of
// the test's own, set through $TMPDIR and $QV_WINDOWS_DIR while it lives, so
// a test can list what a step left in them.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

#include "platform/testing/fixtures.h"

namespace gesdllext_testing {

class Carpetas
{
public:
    Carpetas()
    {
        QDir().mkpath(tmp());
        QDir().mkpath(windows());
        qputenv("TMPDIR", QFile::encodeName(tmp()));
        qputenv("QV_WINDOWS_DIR", QFile::encodeName(windows()));
    }
    ~Carpetas()
    {
        qunsetenv("TMPDIR");
        qunsetenv("QV_WINDOWS_DIR");
    }
    Carpetas(const Carpetas &) = delete;
    Carpetas &operator=(const Carpetas &) = delete;

    QString tmp() const { return m_dir.file(QStringLiteral("tmp")); }
    QString windows() const { return m_dir.file(QStringLiteral("windows")); }
    QString kweIni() const { return windows() + QStringLiteral("/KWE.INI"); }
    QString file(const QString &name) const { return m_dir.file(name); }
    QString write(const QString &name, const QByteArray &bytes) const { return m_dir.write(name, bytes); }

    // Everything in the temporary folder, hidden files included.
    QStringList inTmp() const
    {
        return QDir(tmp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    qv::testing::TempFolder m_dir;
};

inline unsigned modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace gesdllext_testing
