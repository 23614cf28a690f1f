// The network manager between copies of the program in processes of their
// own: slots, locks refused and taken over from a killed copy, exclusive
// use, the file system refusing locks, and eight copies contending for the
// same taxpayers for a minute.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "main/tests/copias.h"
#include "main/tests/shellfixture.h"
#include "platform/store/database.h"
#include "platform/testing/users.h"

namespace tolve::testing {
namespace {

class ProcesosTest : public ShellTest
{
protected:
    ProcesosTest()
    {
        work = folder.file(QStringLiteral("Trabajo"));
        usuarios = work + QStringLiteral("/_Usuarios");
        red = work + QStringLiteral("/ZIRAVO06.MDB");
    }
    // The working folder as a shared network folder is set up, with the
    // shipped network data base, for users of the shared group.
    void shared()
    {
        ASSERT_TRUE(qv::testing::makeSharedFolder(folder.path(), work));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/ZIRAVO06.MDB"), red));
        ASSERT_TRUE(qv::testing::giveTo(red, 0, 0664));
        ASSERT_TRUE(QDir().mkdir(usuarios));
        ASSERT_TRUE(qv::testing::giveTo(usuarios, 0, 02775));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB"), app + QStringLiteral("/VEDIZE06.MDB")));
        ASSERT_EQ(::chmod(QFile::encodeName(app).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(app + QStringLiteral("/VEDIZE06.MDB")).constData(), 0644), 0);
    }
    // A copy with its slot claimed and shared use of the network data base.
    void start(Copia &copia, const QString &expectedUser)
    {
        EXPECT_EQ(copia.ask(QStringLiteral("init ") + usuarios), QStringLiteral("true ") + expectedUser);
        EXPECT_EQ(copia.ask(QStringLiteral("db ") + red), QStringLiteral("ok"));
        EXPECT_EQ(copia.ask(QStringLiteral("shared")), QStringLiteral("true"));
    }
    QStringList slotFiles() const { return QDir(usuarios).entryList(QDir::Files, QDir::Name); }
    QStringList options(const char *user) const
    {
        return qv::testing::canBecomeOtherUsers() ? QStringList{QString::fromLatin1(user)} : QStringList{};
    }

    QString work, usuarios, red;
};

// Two copies under two user ids of one shared folder: the second claims
// slot 2; a taxpayer one holds is refused to the other with the holder
// named; exclusive use is refused while both run; once the first is killed
// its lock is taken over, its slot reused, and exclusive use is had while
// the other copy is gone, shared use again afterwards.
TEST_F(ProcesosTest, CopiesMeetOnlyThroughTheirSlotsAndTheLockTable)
{
    const qv::testing::UsualUmask umask;
    shared();
    Copia uno(app, options("--nobody")), dos(app, options("--second-user"));
    start(uno, QStringLiteral("Usuario_0001.TXT"));
    start(dos, QStringLiteral("Usuario_0002.TXT"));
    EXPECT_EQ(uno.ask(QStringLiteral("lock declarante 12345678z")), QStringLiteral("true"));
    EXPECT_EQ(dos.ask(QStringLiteral("lock DECLARANTE 12345678Z")), QStringLiteral("false Usuario_0001.TXT"));
    EXPECT_EQ(dos.ask(QStringLiteral("exclusive")), QStringLiteral("false"));
    EXPECT_EQ(dos.ask(QStringLiteral("lock DECLARANTE 87654321X")), QStringLiteral("true")) << "still connected";

    uno.kill();
    EXPECT_EQ(slotFiles(), (QStringList{QStringLiteral("Usuario_0001.TXT"), QStringLiteral("Usuario_0002.TXT")}))
        << "a killed copy leaves its slot file";
    EXPECT_EQ(dos.ask(QStringLiteral("lock DECLARANTE 12345678Z")), QStringLiteral("true")) << "taken over";
    EXPECT_EQ(slotFiles(), QStringList{QStringLiteral("Usuario_0002.TXT")}) << "the stale slot file went with it";

    Copia tres(app, options("--nobody"));
    start(tres, QStringLiteral("Usuario_0001.TXT"));
    EXPECT_EQ(tres.ask(QStringLiteral("lock DECLARANTE 12345678Z")), QStringLiteral("false Usuario_0002.TXT"));
    EXPECT_EQ(tres.ask(QStringLiteral("exclusive")), QStringLiteral("false"));
    EXPECT_EQ(dos.ask(QStringLiteral("quit")), QStringLiteral("ok"));
    EXPECT_EQ(tres.ask(QStringLiteral("exclusive")), QStringLiteral("true"));
    Copia cuatro(app, options("--second-user"));
    EXPECT_EQ(cuatro.ask(QStringLiteral("init ") + usuarios), QStringLiteral("true Usuario_0002.TXT"));
    cuatro.ask(QStringLiteral("db ") + red);
    EXPECT_EQ(cuatro.ask(QStringLiteral("shared")), QStringLiteral("false")) << "shut out by exclusive use";
    EXPECT_EQ(tres.ask(QStringLiteral("shared")), QStringLiteral("true"));
    EXPECT_EQ(cuatro.ask(QStringLiteral("shared")), QStringLiteral("true"));
    EXPECT_EQ(cuatro.ask(QStringLiteral("lock DECLARANTE 12345678Z")), QStringLiteral("true"))
        << "exclusive use removed every lock";
    for (Copia *c : {&uno, &dos, &tres, &cuatro})
        EXPECT_EQ(c->takeBoxes(), QStringList());
}

// A copy whose program ends by exiting, without the main window's unload,
// still releases its managers: its locks and its slot file go.
TEST_F(ProcesosTest, ACopyThatExitsReleasesItsManagers)
{
    shared();
    Copia uno(app), dos(app);
    start(uno, QStringLiteral("Usuario_0001.TXT"));
    start(dos, QStringLiteral("Usuario_0002.TXT"));
    ASSERT_EQ(uno.ask(QStringLiteral("lock DECLARANTE 1")), QStringLiteral("true"));
    EXPECT_EQ(uno.ask(QStringLiteral("exit")), QStringLiteral("ok"));
    ASSERT_TRUE(uno.endsWell());
    EXPECT_EQ(slotFiles(), QStringList{QStringLiteral("Usuario_0002.TXT")});
    qv::store::DatabaseRef db = qv::store::Database::open(red, qv::store::OpenFlag::ReadOnly);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS")).text(0), QStringLiteral("0"));
}

TEST_F(ProcesosTest, SwitchedOffEveryLockIsASuccess)
{
    shared();
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Configuracion Red]\r\nHabilitado=NO\r\n");
    Copia uno(app), dos(app);
    for (Copia *c : {&uno, &dos}) {
        EXPECT_EQ(c->ask(QStringLiteral("init ") + usuarios), QStringLiteral("true"));
        c->ask(QStringLiteral("db ") + red);
        EXPECT_EQ(c->ask(QStringLiteral("shared")), QStringLiteral("true"));
        EXPECT_EQ(c->ask(QStringLiteral("lock DECLARANTE 1")), QStringLiteral("true"));
        EXPECT_EQ(c->ask(QStringLiteral("exclusive")), QStringLiteral("true"));
        EXPECT_EQ(c->takeBoxes().size(), 1) << "the one warning";
    }
    EXPECT_TRUE(slotFiles().isEmpty());
}

// Two copies that ask for exclusive use at the same moment, over and over:
// both are refused, and both stay connected for shared use.
TEST_F(ProcesosTest, TwoCopiesAskingForExclusiveUseAtOnceAreBothRefused)
{
    shared();
    Copia uno(app), dos(app);
    start(uno, QStringLiteral("Usuario_0001.TXT"));
    start(dos, QStringLiteral("Usuario_0002.TXT"));
    for (int round = 0; round < 100; ++round) {
        uno.send(QStringLiteral("exclusive"));
        dos.send(QStringLiteral("exclusive"));
        ASSERT_EQ(uno.answer(), QStringLiteral("false")) << "round " << round;
        ASSERT_EQ(dos.answer(), QStringLiteral("false")) << "round " << round;
        const QString nif = QString::number(round);
        ASSERT_EQ(uno.ask(QStringLiteral("lock DECLARANTE ") + nif), QStringLiteral("true"));
        ASSERT_EQ(dos.ask(QStringLiteral("lock DECLARANTE ") + nif), QStringLiteral("false Usuario_0001.TXT"));
    }
}

// The slot file, the lock file and the data base are not handed to a
// program the copy starts: killed while its child runs on, the copy's lock
// and the data base are free for another copy at once.
TEST_F(ProcesosTest, AStartedProgramKeepsNoneOfTheCopysFiles)
{
    shared();
    const QString pid = folder.file(QStringLiteral("hijo.pid"));
    const QString script = folder.write(QStringLiteral("hijo.sh"), "#!/bin/sh\necho $$ > \"$1\"\nexec sleep 60\n");
    QFile::setPermissions(script,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    Copia uno(app), dos(app);
    start(uno, QStringLiteral("Usuario_0001.TXT"));
    start(dos, QStringLiteral("Usuario_0002.TXT"));
    ASSERT_EQ(uno.ask(QStringLiteral("lock DECLARANTE 1")), QStringLiteral("true"));
    ASSERT_EQ(uno.ask(QStringLiteral("spawn ") + script + u' ' + pid), QStringLiteral("true"));
    for (int i = 0; i < 200 && qv::testing::readFile(pid).isEmpty(); ++i)
        QThread::msleep(10);
    const pid_t child = qv::testing::readFile(pid).trimmed().toInt();
    ASSERT_GT(child, 0);
    uno.kill();
    ASSERT_EQ(::kill(child, 0), 0) << "the child runs on";
    EXPECT_EQ(dos.ask(QStringLiteral("lock DECLARANTE 1")), QStringLiteral("true"));
    EXPECT_EQ(dos.ask(QStringLiteral("exclusive")), QStringLiteral("true"));
    ::kill(child, SIGKILL);
}

// Where locks cannot be had, a copy says why and does not run as if it were
// the only one: a file system that refuses every lock, a read-only users
// folder, a data base whose lock is refused after the slot was claimed.
TEST_F(ProcesosTest, ACopyThatCannotLockSaysWhyAndStops)
{
    shared();
    {
        Copia sinBloqueos(app, {QStringLiteral("--no-locks")});
        EXPECT_EQ(sinBloqueos.ask(QStringLiteral("init ") + usuarios), QStringLiteral("false"));
        const QStringList boxes = sinBloqueos.takeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Crear Usuario | No se puede ocupar un puesto de usuario")))
            << boxes[0];
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("no admite bloqueos"))) << boxes[0];
    }
    EXPECT_FALSE(QFile::exists(usuarios + QStringLiteral("/Usuario_0002.TXT"))) << "stopped at the first slot";
    {
        Copia luego(app);
        EXPECT_EQ(luego.ask(QStringLiteral("init ") + usuarios), QStringLiteral("true Usuario_0001.TXT"));
        EXPECT_EQ(luego.ask(QStringLiteral("nolocks")), QStringLiteral("ok"));
        luego.ask(QStringLiteral("db ") + red);
        EXPECT_EQ(luego.ask(QStringLiteral("shared")), QStringLiteral("false"));
        EXPECT_EQ(luego.ask(QStringLiteral("exclusive")), QStringLiteral("false"));
        const QStringList boxes = luego.takeBoxes();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("no concede bloqueos"))) << boxes[0];
    }
    // The copies' own INI file (their binary's name) holds the language.
    writeApp(QStringLiteral("tolve_copia.INI"), "[Opciones]\r\nIdioma=e\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(app + QStringLiteral("/tolve_copia.INI")).constData(), 0644), 0);
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "a folder that refuses its user needs root to become another one";
    ASSERT_TRUE(qv::testing::giveTo(usuarios, 0, 0555));
    Copia soloLectura(app, {QStringLiteral("--nobody")});
    EXPECT_EQ(soloLectura.ask(QStringLiteral("init ") + usuarios), QStringLiteral("false"));
    const QStringList boxes = soloLectura.takeBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Crear Usuario | Ezin da erabiltzaile-posturik hartu"))) << boxes[0];
}

qint64 monotonicNow()
{
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Eight copies, half under each of two user ids, contend for the locks of
// the same 20 taxpayers for a minute; every few seconds one is killed and
// another started in its place. The intervals in which the copies believe
// they hold a lock never overlap, the lock table names the holder whenever
// a copy believes it holds a lock, no two live copies share a user name,
// and every lock a killed copy held is taken over.
TEST_F(ProcesosTest, EightCopiesContendingForAMinuteNeverHoldOneLockTogether)
{
    const qv::testing::UsualUmask umask;
    shared();
    constexpr int kCopies = 8, kTaxpayers = 20, kSeconds = 60;
    const QString logs = folder.file(QStringLiteral("registros"));
    ASSERT_TRUE(QDir().mkpath(logs));
    ASSERT_EQ(::chmod(QFile::encodeName(logs).constData(), 0777), 0);

    struct Run
    {
        std::unique_ptr<QProcess> process;
        QString log;
        qint64 killedAt = 0;
    };
    std::vector<Run> runs;
    auto launch = [&](int slot, qint64 secondsLeft) {
        Run run;
        run.log = logs + QStringLiteral("/copia%1.log").arg(runs.size());
        run.process = std::make_unique<QProcess>();
        QStringList arguments = options(slot % 2 ? "--second-user" : "--nobody");
        arguments << app << QStringLiteral("contend") << usuarios << red << QString::number(kTaxpayers)
                  << QString::number(secondsLeft) << run.log;
        run.process->setProcessChannelMode(QProcess::ForwardedChannels);
        run.process->start(QStringLiteral(TOLVE_COPIA), arguments);
        run.process->waitForStarted(10000);
        runs.push_back(std::move(run));
        return runs.size() - 1;
    };
    std::vector<size_t> live;
    for (int i = 0; i < kCopies; ++i)
        live.push_back(launch(i, kSeconds));

    // The rows a killed copy left, by its user name: each is taken over later.
    struct Left
    {
        QString user, nif;
        qint64 at;
    };
    QList<Left> left;
    QElapsedTimer timer;
    timer.start();
    int kills = 0;
    while (timer.elapsed() < (kSeconds - 8) * 1000) {
        QThread::msleep(4000);
        const size_t victim = live[size_t(kills) % live.size()];
        Run &run = runs[victim];
        run.killedAt = monotonicNow();
        ::kill(pid_t(run.process->processId()), SIGKILL);
        run.process->waitForFinished(10000);
        ++kills;
        // Its name, from its log; its rows, from the lock table.
        QString user;
        for (const QByteArray &l : qv::testing::readFile(run.log).split('\n'))
            if (l.startsWith("U "))
                user = QString::fromUtf8(l.split(' ').value(1));
        qv::store::DatabaseRef db = qv::store::Database::open(red, qv::store::OpenFlag::ReadOnly);
        for (qv::store::RecordSet rs =
                 db->query(QStringLiteral("SELECT VALOR FROM BLOQUEOS WHERE USUARIO = ?"), {user});
             !rs.eof(); rs.moveNext())
            left.push_back({user, rs.text(0), monotonicNow()});
        db.reset();
        std::replace(live.begin(), live.end(), victim, launch(int(victim), kSeconds - timer.elapsed() / 1000));
    }
    for (size_t i : live) {
        runs[i].process->waitForFinished((kSeconds + 30) * 1000);
        EXPECT_EQ(runs[i].process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(runs[i].process->exitCode(), 0) << "copy " << i;
    }

    // Every copy's life and every interval it believed it held a lock.
    struct Interval
    {
        qint64 from, to;
        size_t copy;
    };
    QHash<QString, QList<Interval>> holds, lives;
    int acquired = 0, mismatches = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        QHash<QString, qint64> open;
        QString user;
        qint64 born = 0, last = 0;
        bool ended = false;
        for (const QByteArray &l : qv::testing::readFile(runs[i].log).split('\n')) {
            const QList<QByteArray> f = l.split(' ');
            if (f.size() < 2)
                continue;
            const qint64 t = f.last().toLongLong();
            last = std::max(last, t);
            if (f[0] == "U") {
                user = QString::fromUtf8(f[1]);
                born = t;
            } else if (f[0] == "A") {
                open.insert(QString::fromUtf8(f[1]), t);
                ++acquired;
            } else if (f[0] == "R") {
                const QString nif = QString::fromUtf8(f[1]);
                holds[nif].push_back({open.take(nif), t, i});
            } else if (f[0] == "M") {
                ++mismatches;
            } else if (f[0] == "E") {
                ended = true;
                lives[user].push_back({born, t, i});
            }
        }
        // A killed copy held what it had not let go until it died, after
        // its last line and after the kill was sent.
        const qint64 death = std::max(last, runs[i].killedAt);
        for (auto it = open.cbegin(); it != open.cend(); ++it)
            holds[it.key()].push_back({it.value(), death, i});
        if (!ended && !user.isEmpty())
            lives[user].push_back({born, death, i});
    }
    auto overlaps = [](QList<Interval> list) {
        std::sort(list.begin(), list.end(), [](const Interval &a, const Interval &b) { return a.from < b.from; });
        int found = 0;
        for (qsizetype k = 1; k < list.size(); ++k)
            if (list[k].from < list[k - 1].to)
                ++found;
        return found;
    };
    int overlapping = 0, shared_names = 0;
    for (const QList<Interval> &list : std::as_const(holds))
        overlapping += overlaps(list);
    for (const QList<Interval> &list : std::as_const(lives))
        shared_names += overlaps(list);
    // Each row a killed copy left was taken by another copy after the kill.
    int takenOver = 0;
    for (const Left &l : std::as_const(left)) {
        const QList<Interval> &list = holds.value(l.nif);
        if (std::any_of(list.begin(), list.end(), [&](const Interval &h) { return h.from > l.at; }))
            ++takenOver;
    }
    std::printf("[ figures  ] %d copies x %d taxpayers, %d s, %d killed: %d lock holds, %lld locks left by killed "
                "copies, %d taken over, %d overlaps, %d table mismatches, %d shared names\n",
                kCopies, kTaxpayers, kSeconds, kills, acquired, qlonglong(left.size()), takenOver, overlapping,
                mismatches, shared_names);
    EXPECT_GT(acquired, 1000);
    EXPECT_GT(kills, 5);
    EXPECT_FALSE(left.isEmpty()) << "a killed copy held a lock now and then";
    EXPECT_EQ(takenOver, left.size());
    EXPECT_EQ(overlapping, 0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(shared_names, 0);
}

} // namespace
} // namespace tolve::testing
