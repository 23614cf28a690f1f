// A copy of the program's network manager in a process of its own, for the
// tests between copies. Told what to do one line at a time on standard
// input, it answers each with one line on standard output; the boxes it
// shows go to standard output as "box title | prompt" lines first.
//   tolve_copia [USER] [--no-locks] APPFOLDER
// USER (--nobody, --second-user) drops root's rights first; --no-locks makes
// every lock request fail, as a file system without locks does.
// Commands: init FOLDER; db PATH; shared; exclusive; lock OBJECT VALUE;
// unlock OBJECT VALUE; nolocks; spawn PROGRAM ARG...; quit (released);
// exit (handed to the program's globals, then the process exits).
// With "contend USERS DB COUNT SECONDS LOG" it claims a slot, connects and,
// for the seconds given, takes, holds for a moment and gives up locks of
// taxpayers 1 to COUNT at random, logging to LOG (appended, one write a
// line, monotonic nanoseconds): "U name t" once its name is claimed, "A n t"
// when it holds n, "R n t" before it lets n go, "M n t" when the lock table
// does not name it as n's holder while it holds n, "E t" before it ends.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>

#include "common/b_utilidades_comun.h"
#include "main/clsgestorred.h"
#include "main/testhooks.h"
#include "main/tolve_main.h"
#include "main/tests/printedboxes.h"
#include "platform/core/msgbox.h"
#include "platform/store/database.h"
#include "platform/testing/nolocks.h"
#include "platform/testing/users.h"

namespace {

void answer(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

qint64 now()
{
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class Log
{
public:
    explicit Log(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666))
    {
    }
    ~Log() { ::close(m_fd); }
    void write(const QString &text)
    {
        const QByteArray line = (text + u' ' + QString::number(now()) + u'\n').toUtf8();
        (void)!::write(m_fd, line.constData(), size_t(line.size()));
    }

private:
    int m_fd;
};

int contend(const QStringList &args)
{
    if (args.size() != 5)
        return 2;
    QString users = args[0];
    const int count = args[2].toInt();
    const qint64 end = now() + qint64(args[3].toInt()) * 1000000000;
    Log log(args[4]);
    tolve::clsGestorRed red;
    if (!red.booInicializar(users))
        return 3;
    log.write(QStringLiteral("U ") + red.strUsuario());
    red.strBD_RED = args[1];
    if (!red.booConectarAccesoCompartido())
        return 4;
    // A second handle, to ask the lock table itself who holds what.
    qv::store::DatabaseRef table = qv::store::Database::open(args[1]);
    auto *random = QRandomGenerator::global();
    while (now() < end) {
        const QString nif = QString::number(random->bounded(1, count + 1));
        if (!red.booBloquear(QStringLiteral("DECLARANTE"), nif))
            continue;
        log.write(QStringLiteral("A ") + nif);
        ::usleep(random->bounded(200, 3000));
        try {
            qv::store::RecordSet rs = table->query(
                QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = 'DECLARANTE' AND VALOR = ?"), {nif});
            if (rs.eof() || rs.text(0) != red.strUsuario())
                log.write(QStringLiteral("M ") + nif);
        } catch (const qv::VbError &) {
            log.write(QStringLiteral("M ") + nif);
        }
        log.write(QStringLiteral("R ") + nif);
        red.Desbloquear(QStringLiteral("DECLARANTE"), nif);
    }
    log.write(QStringLiteral("E"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    if (!qv::testing::takeUserOption(argc, argv, first) || !qv::testing::takeNoLocksOption(argc, argv, first))
        return 2;
    if (first >= argc)
        return 2;
    QCoreApplication application(argc, argv);
    tolve::testing::PrintedBoxes boxes;
    qv::setMessageBoxService(&boxes);
    tolve::testhooks::setCarpetaAplicacion(QString::fromLocal8Bit(argv[first]));
    if (first + 1 < argc && std::strcmp(argv[first + 1], "contend") == 0) {
        QStringList args;
        for (int i = first + 2; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return contend(args);
    }

    auto red = std::make_unique<tolve::clsGestorRed>();
    std::string input;
    while (std::getline(std::cin, input)) {
        const QStringList words = QString::fromStdString(input).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString command = words[0];
        const QString rest = words.mid(1).join(u' ');
        if (command == u"init") {
            QString folder = rest;
            answer(red->booInicializar(folder) ? ("true " + red->strUsuario().toStdString()).c_str() : "false");
        } else if (command == u"db") {
            red->strBD_RED = rest;
            answer("ok");
        } else if (command == u"shared") {
            answer(red->booConectarAccesoCompartido() ? "true" : "false");
        } else if (command == u"exclusive") {
            answer(red->booConectarAccesoExclusivo() ? "true" : "false");
        } else if (command == u"lock" && words.size() == 3) {
            const bool held = red->booBloquear(words[1], words[2]);
            answer(held ? "true" : ("false " + red->strUsuarioenLinea.toStdString()).c_str());
        } else if (command == u"unlock") {
            red->Desbloquear(words.value(1), words.value(2));
            answer("ok");
        } else if (command == u"nolocks") {
            answer(qv::testing::refuseFileLocks() ? "ok" : "failed");
        } else if (command == u"spawn" && words.size() >= 2) {
            answer(B_Utilidades_Comun::booLanzarProceso(words[1], words.mid(2), false, 1) ? "true" : "false");
        } else if (command == u"exit") {
            // Handed to the program's globals, and the process ended without
            // DescargarGestores: the managers still go, in their order.
            tolve::goGestorRed = std::move(red);
            answer("ok");
            std::exit(0);
        } else if (command == u"quit") {
            red.reset();
            answer("ok");
            return 0;
        } else {
            answer("unknown");
        }
    }
    return 0;
}
