// Other processes of a test: helper programs run to their end, children read
// until they say how far they got (before a test kills them), and the file
// identity that tells a file written in place from one replaced.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::testing {

// Runs a program to its end: its exit code, or -1 when it crashed or did not
// end within the time given.
int runToEnd(const QString &program, const QStringList &arguments, int timeoutMs = 120000);

// What a tool writes to standard output (UTF-8), run to its end; when it
// fails, "<tool failed: its error output>", which no expected text matches
// and which says in the failure why.
QString outputOf(const QString &tool, const QStringList &arguments, int timeoutMs = 30000);

// What a started child writes to standard output, read until it has written
// `marker` or has been silent for the time given.
QByteArray readUntil(QProcess &child, const QByteArray &marker, int timeoutMs = 30000);

// Kills a child inside a write of the data base: once it has said "empieza",
// its rollback journal is there and it has gone on writing for a moment.
// False, the child left running, when it never got that far or had ended.
bool killWhileWriting(QProcess &child, const QString &database);

// The inode of a file, 0 when there is none.
ino_t inodeOf(const QString &path);

// Runs a step in a forked child under an alarm of the seconds given: the
// child's exit code (the step's result), or -1 when it was killed, so a step
// that blocks for good fails the test instead of hanging it.
template <class Step> int inChild(unsigned seconds, Step &&step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(step());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace qv::testing
