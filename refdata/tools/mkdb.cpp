// Build tool: makes one shipped data base from SQL files, applied in the order
// given. The output is made whole or not at all: an existing file is removed
// first and any failure leaves no file and a non-zero exit with its text.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "platform/core/system.h"
#include "platform/core/trap.h"
#include "platform/store/database.h"

namespace {

QString readScript(const QStringList &files)
{
    QString script;
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            throw qv::VbError(qv::VbError::fileNotFound().number(),
                              QStringLiteral("cannot read '%1': %2").arg(name, file.errorString()));
        script += QString::fromUtf8(file.readAll());
        // A file ending in a comment without a line break would swallow the
        // next file's first statement.
        script += QLatin1Char('\n');
    }
    return script;
}

} // namespace

int main(int argc, char **argv)
{
    qv::sys::initializeProcess();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: qv_mkdb OUT.MDB file.sql...\n";
        return 2;
    }
    const QString out = args.takeFirst();
    auto failure = qv::attempt([&] {
        const QString script = readScript(args);
        if (QFile::exists(out) && !QFile::remove(out))
            throw qv::VbError(qv::VbError::permissionDenied().number(), QStringLiteral("cannot remove '%1'").arg(out));
        qv::store::Database::create(out, script);
    });
    if (failure) {
        err << "qv_mkdb: " << out << ": " << failure->description() << " (" << failure->number() << ")\n";
        return 1;
    }
    return 0;
}
