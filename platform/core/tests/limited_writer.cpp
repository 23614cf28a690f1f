// A program of the system's kind for the test of a file-size limit: it
// starts as every program does (initializeProcess), then appends the bytes
// to the file (which must exist) and replaces the second file whole. Exits 0
// when both writes failed with EFBIG and left each file as it was, 1 when a
// write failed otherwise or went through; a program killed by the limit
// never gets to say.
//   qvlimited_writer APPENDED REPLACED BYTES
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>

#include "platform/core/appendfile.h"
#include "platform/core/safewrite.h"
#include "platform/core/system.h"

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    if (argc != 4)
        return 2;
    const QString appended = QString::fromLocal8Bit(argv[1]), replaced = QString::fromLocal8Bit(argv[2]);
    const QByteArray bytes(QByteArray(argv[3]).toInt(), 'x');
    qv::appendfile::FileAppender appender(appended);
    const bool added = appender.open() && appender.write(bytes) && appender.close();
    qv::safewrite::FileWriter writer(replaced);
    const bool written = writer.open() && writer.write(bytes) && writer.commit();
    std::printf("append %d %d, replace %d %d\n", added, appender.error(), written, writer.error());
    return !added && appender.error() == EFBIG && !written && writer.error() == EFBIG ? 0 : 1;
}
