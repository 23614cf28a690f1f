// Several workstations on one user data base: eight programs storing new
// returns of one taxpayer at once, half of them as another user of a
// shared folder, each getting counters no other got and none failing; and
// a program killed between the two statements of a new taxpayer, which
// leaves neither row.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include "main/tests/programa.h"
#include "platform/store/database.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"

namespace {

const QString kEscritor = QStringLiteral(TOLVE_ESCRITOR);

// A copy of a shipped data base in the folder, readable and writable by
// the users of a shared folder.
QString copia(const QString &p_strOrigen, const QString &p_strCarpeta)
{
    const QString destino = QDir(p_strCarpeta).filePath(QFileInfo(p_strOrigen).fileName());
    if (!QFile::copy(p_strOrigen, destino))
        return QString();
    qv::testing::giveTo(destino, 0, 0664);
    return destino;
}

TEST(Concurrencia, EightWorkstationsStoringReturnsOfOneTaxpayerGetDistinctCountersAndNoneFails)
{
    qv::testing::TempFolder carpeta;
    const qv::testing::UsualUmask umask;
    const QString compartida = carpeta.file(QStringLiteral("Compartida"));
    ASSERT_TRUE(qv::testing::makeSharedFolder(carpeta.path(), compartida));
    const QString usuario = copia(programa_fixture::usuarioOriginal(), compartida);
    ASSERT_FALSE(usuario.isEmpty());
    {
        auto db = qv::store::Database::open(usuario);
        db->executeScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ ANA');"
                          "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');");
    }

    constexpr int kProgramas = 8, kDeclaraciones = 25;
    QList<QProcess *> programas;
    for (int i = 0; i < kProgramas; ++i) {
        auto *p = new QProcess;
        QStringList argumentos{QStringLiteral("declaraciones"), usuario, QStringLiteral("12345678Z"),
                               QString::number(kDeclaraciones)};
        // Half of them another user of the shared folder, when there are users to be.
        if (qv::testing::canBecomeOtherUsers())
            argumentos.prepend(i % 2 ? QStringLiteral("--nobody") : QStringLiteral("--second-user"));
        p->start(kEscritor, argumentos);
        programas << p;
    }
    QSet<int> contadores;
    for (QProcess *p : programas) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QByteArray salida = p->readAllStandardOutput();
        EXPECT_EQ(p->exitCode(), 0) << salida.toStdString() << p->readAllStandardError().toStdString();
        for (const QByteArray &linea : salida.trimmed().split('\n')) {
            bool booNumero = false;
            const int lngContador = linea.toInt(&booNumero);
            ASSERT_TRUE(booNumero) << linea.toStdString();
            EXPECT_FALSE(contadores.contains(lngContador)) << lngContador;
            contadores.insert(lngContador);
        }
        delete p;
    }
    EXPECT_EQ(contadores.size(), kProgramas * kDeclaraciones);
    auto db = qv::store::Database::open(usuario, qv::store::OpenFlag::ReadOnly);
    EXPECT_EQ(db->query("SELECT COUNT(DISTINCT CONTADOR) || ' ' || MIN(CONTADOR) || ' ' || MAX(CONTADOR)"
                        " FROM [DECLARACION 847]")
                  .text(0),
              QStringLiteral("%1 1 %1").arg(kProgramas * kDeclaraciones));
}

// The user data base's taxpayer part takes its time here (a trigger that
// counts a large product), so a program that has written the person part
// is killed inside the taxpayer part, before its transaction ends.
TEST(Concurrencia, AKillBetweenTheTwoStatementsOfANewTaxpayerLeavesNeitherRow)
{
    qv::testing::TempFolder carpeta;
    const QString usuario = carpeta.file(QStringLiteral("DUZODA06.MDB"));
    ASSERT_TRUE(QFile::copy(programa_fixture::usuarioOriginal(), usuario));
    QFile::setPermissions(usuario, QFile::ReadOwner | QFile::WriteOwner);
    qv::store::Database::open(usuario)->executeScript(
        "CREATE TABLE N (K INTEGER);"
        "WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM C WHERE K < 2000) INSERT INTO N SELECT K FROM C;"
        "CREATE TRIGGER LENTO BEFORE INSERT ON DECLARANTES BEGIN"
        " SELECT COUNT(*) FROM N A, N B, N C; END;");

    QProcess programa;
    programa.start(kEscritor, {QStringLiteral("declarante"), usuario, QStringLiteral("12345678Z")});
    // The person part is written once the journal is there; the taxpayer
    // part then counts for minutes.
    ASSERT_TRUE(qv::testing::killWhileWriting(programa, usuario));

    auto db = qv::store::Database::open(usuario);
    EXPECT_EQ(db->query("SELECT (SELECT COUNT(*) FROM PERSONAS) || (SELECT COUNT(*) FROM DECLARANTES)").text(0), "00");
}

// Two workstations storing the same new taxpayer at once: one stores it, the
// other is told the NIF exists (CLS 3), and nothing is half written.
TEST(Concurrencia, TwoWorkstationsStoringTheSameNewNifStoreItOnceAndTellTheOther)
{
    qv::testing::TempFolder carpeta;
    const QString usuario = carpeta.file(QStringLiteral("DUZODA06.MDB"));
    ASSERT_TRUE(QFile::copy(programa_fixture::usuarioOriginal(), usuario));
    QFile::setPermissions(usuario, QFile::ReadOwner | QFile::WriteOwner);
    QProcess uno, dos;
    uno.start(kEscritor, {QStringLiteral("declarante"), usuario, QStringLiteral("12345678Z")});
    dos.start(kEscritor, {QStringLiteral("declarante"), usuario, QStringLiteral("12345678Z")});
    ASSERT_TRUE(uno.waitForFinished(60000));
    ASSERT_TRUE(dos.waitForFinished(60000));
    const QList<QProcess *> procesos = {&uno, &dos};
    int lngBien = 0;
    QString strSalidaMal;
    for (QProcess *p : procesos) {
        const QString salida = QString::fromUtf8(p->readAllStandardOutput());
        if (p->exitCode() == 0)
            ++lngBien;
        else
            strSalidaMal = salida;
    }
    EXPECT_EQ(lngBien, 1);
    EXPECT_TRUE(strSalidaMal.contains(QStringLiteral("Ya existe un declarante con este NIF.")))
        << strSalidaMal.toStdString();
    auto db = qv::store::Database::open(usuario);
    EXPECT_EQ(db->query("SELECT (SELECT COUNT(*) FROM PERSONAS) || (SELECT COUNT(*) FROM DECLARANTES)").text(0), "11");
}

// A NIF change killed while its update runs leaves the taxpayer, its person
// rows and its returns as they were.
TEST(Concurrencia, ANifChangeKilledHalfWayLeavesEveryTableAsItWas)
{
    qv::testing::TempFolder carpeta;
    const QString usuario = carpeta.file(QStringLiteral("DUZODA06.MDB"));
    ASSERT_TRUE(QFile::copy(programa_fixture::usuarioOriginal(), usuario));
    QFile::setPermissions(usuario, QFile::ReadOwner | QFile::WriteOwner);
    qv::store::Database::open(usuario)->executeScript(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ ANA');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z');"
        "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('12345678Z', 2007, '1T', 1);"
        "CREATE TABLE N (K INTEGER);"
        "WITH RECURSIVE C(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM C WHERE K < 2000) INSERT INTO N SELECT K FROM C;"
        "CREATE TRIGGER LENTO BEFORE UPDATE ON DECLARANTES BEGIN"
        " SELECT COUNT(*) FROM N A, N B, N C; END;");
    const auto todo = [&] {
        auto db = qv::store::Database::open(usuario);
        return db
            ->query("SELECT (SELECT group_concat(NIF) FROM PERSONAS) || '|' || (SELECT group_concat(NIF)"
                    " FROM DECLARANTES) || '|' || (SELECT group_concat(NIF) FROM [DECLARACION 847])")
            .text(0);
    };
    const QString antes = todo();
    QProcess programa;
    programa.start(kEscritor,
                   {QStringLiteral("nif"), usuario, QStringLiteral("12345678Z"), QStringLiteral("87654321X")});
    // The person is copied once the journal is there; the update then counts
    // for minutes.
    ASSERT_TRUE(qv::testing::killWhileWriting(programa, usuario));
    EXPECT_EQ(todo(), antes);
    EXPECT_EQ(antes, "12345678Z|12345678Z|12345678Z");
}

} // namespace
