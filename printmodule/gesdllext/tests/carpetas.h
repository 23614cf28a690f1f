// What the tests of the encoder library share: the temporary folder and the
// Windows folder of one test, each a folder of the test's own, set through
// $TMPDIR and $QV_WINDOWS_DIR while it lives, so a test can list what a step
// left in them; a file's permission bits; and a worker killed in the middle
// of its job.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"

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

#ifdef TRABAJADOR
// Starts the worker (trabajador.cpp) on its job and kills it at a random
// moment: within its first round, or once it has finished one. Call under
// ASSERT_NO_FATAL_FAILURE. (Tests of other libraries share the folders
// above without the worker.)
inline void matarTrabajando(const QStringList &trabajo, bool despuesDeUnaVuelta, int milisegundos)
{
    QProcess child;
    child.start(QStringLiteral(TRABAJADOR), trabajo);
    ASSERT_TRUE(child.waitForStarted());
    if (despuesDeUnaVuelta) {
        ASSERT_TRUE(qv::testing::readUntil(child, "round").contains("round"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(milisegundos)));
    child.kill();
    child.waitForFinished();
}
#endif

} // namespace gesdllext_testing
