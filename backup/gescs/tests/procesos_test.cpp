// The backup manager between processes: the user data base is held from
// the start of a command (another process that has it fails the command
// before anything changes, also under another user) and turned shared at
// its end; a data base left with a hot journal is saved as it was before
// the unfinished write, and a restore puts a copy in place of a file with a
// stale journal beside it; a save or a restore killed at any of its steps
// leaves the old file or the new one, whole.
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backup/gescs/ficherocopia.h"
#include "backup/gescs/tests/gescsfixture.h"
#include "platform/store/tests/storetest.h"
#include "platform/store/transaction.h"
#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"

namespace gescs_testing {
namespace {

using qv::store::testing::Holder;

class ProcesosTest : public CopiaTest
{
protected:
    void SetUp() override { ejecutar(usuario, filasEjemplo(30, 4)); }

    // The rows and pages of the data base as it stands: whole, or a failure.
    void entera(const QString &p_strBD, const char *p_strCuando)
    {
        auto db = qv::store::Database::open(p_strBD, qv::store::OpenFlag::ReadOnly);
        EXPECT_EQ(db->quickCheck(), QStringList{}) << p_strCuando;
    }
};

TEST_F(ProcesosTest, ADataBaseAnotherProcessHoldsFailsTheCommandBeforeAnythingChanges)
{
    const QString fichero = salvar();
    const QByteArray copia = qv::testing::readFile(fichero);
    const QByteArray antes = qv::testing::readFile(usuario);
    QList<const char *> usuarios{nullptr};
    if (qv::testing::canBecomeOtherUsers()) {
        // The second user reaches the folder and the file as a user of the
        // shared folder's group does.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
        ::chmod(QFile::encodeName(trabajo).constData(), 0777);
        ::chmod(QFile::encodeName(usuario).constData(), 0666);
        usuarios << "--second-user";
    }
    for (const char *otro : usuarios) {
        Holder ocupante(usuario, "shared", otro);
        ASSERT_EQ(ocupante.answer(), QStringLiteral("ready")) << (otro ? otro : "same user");
        boxes.clear();
        QString nombre;
        bool cancelado = true;
        EXPECT_FALSE(salvarComo(QStringLiteral("Copia"), nombre, cancelado));
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.last().title, "Salvar fichero");
        EXPECT_EQ(qv::testing::readFile(fichero), copia);

        boxes.clear();
        EXPECT_FALSE(restaurar(fichero, cancelado));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Restaurar");
        EXPECT_EQ(qv::testing::readFile(usuario), antes);
        EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_TMPCS"))) << "the work folder is never touched";
    }
}

TEST_F(ProcesosTest, TheDataBaseIsHeldFromTheStartAndSharedAtTheEndUntilTheManagerGoes)
{
    QStringList durante;
    gescs::testhooks::setAlPaso([&](const QString &p) {
        if (p == u"bloqueado")
            durante << Holder(usuario, "shared").answer();
        if (p == u"reemplazado")
            durante << Holder(usuario, "shared").answer();
    });
    const QString fichero = salvar();
    auto gestor = std::make_unique<gescs::clsGestorCopiaSeguridad>();
    preparar(*gestor);
    bool cancelado = true;
    ASSERT_TRUE(restaurar(fichero, cancelado, false, gestor.get())) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(durante, (QStringList{"failed 3045", "failed 3045", "failed 3045"}));
    // Shared once the command is over: the program opens the file again
    // beside it, and nobody can take it alone until the manager goes.
    EXPECT_EQ(Holder(usuario, "shared").answer(), QStringLiteral("ready"));
    EXPECT_EQ(Holder(usuario, "exclusive").answer(), QStringLiteral("failed 3045"));
    gestor.reset();
    EXPECT_EQ(Holder(usuario, "exclusive").answer(), QStringLiteral("ready"));
}

// A writer of the data base killed in the middle of a large write, its
// journal left hot beside it: the data base's state before that write.
QStringList escritorMatado(const QString &p_strBD)
{
    int listo[2];
    if (::pipe(listo) != 0)
        return {};
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::close(listo[0]);
        try {
            auto db = qv::store::Database::open(p_strBD);
            qv::store::Transaction t(*db);
            db->execute(
                QStringLiteral("UPDATE [DECLARACION 847] SET GP10_TOTAL = -1, FECHA = FECHA || FECHA || FECHA"));
            if (::write(listo[1], "x", 1) == 1)
                ::pause();
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(listo[1]);
    char c = 0;
    const bool dicho = ::read(listo[0], &c, 1) == 1;
    ::close(listo[0]);
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);
    return dicho ? QStringList{QStringLiteral("killed")} : QStringList{};
}

TEST_F(ProcesosTest, ADataBaseWithAHotJournalIsSavedAsItWasBeforeTheUnfinishedWrite)
{
    // Enough rows for the write to spill pages into the file before it ends.
    ejecutar(usuario, filasEjemplo(2000, 10, 1));
    const QStringList antes = todasLasFilas(usuario);
    ASSERT_EQ(escritorMatado(usuario), QStringList{"killed"});
    ASSERT_TRUE(QFile::exists(usuario + QStringLiteral("-journal")));
    const QString fichero = salvar();
    EXPECT_FALSE(QFile::exists(usuario + QStringLiteral("-journal")));
    const QByteArray copia = qv::testing::readFile(fichero);
    const auto imagen = qv::oracles::stormExplode(std::span(copia.constData() + 185, copia.size() - 185));
    ASSERT_TRUE(imagen);
    const QString guardada = folder.write(QStringLiteral("guardada.MDB"), *imagen);
    entera(guardada, "the copy's data base");
    EXPECT_TRUE(todasLasFilas(guardada) == antes);
}

TEST_F(ProcesosTest, ARestorePutsTheCopyInPlaceOfAFileWithAStaleJournalBesideIt)
{
    const QString fichero = salvar();
    const QStringList copia = todasLasFilas(usuario);
    ejecutar(usuario, filasEjemplo(2000, 10, 1));
    // A hot journal of this very file, as a writer killed mid-write leaves
    // it; kept aside to be planted beside the file later.
    const QString gemela = folder.file(QStringLiteral("gemela.MDB"));
    ponerBase(gemela, usuario);
    ASSERT_EQ(escritorMatado(gemela), QStringList{"killed"});
    const QByteArray diario = qv::testing::readFile(gemela + QStringLiteral("-journal"));
    ASSERT_FALSE(diario.isEmpty());
    for (const bool antesDeTomarla : {true, false}) {
        // Left beside the file before the restore takes it (rolled back when
        // it is taken), or there when the new file goes in (stale for it).
        if (antesDeTomarla) {
            ASSERT_EQ(escritorMatado(usuario), QStringList{"killed"});
        }
        gescs::testhooks::setAlPaso([&](const QString &p) {
            if (!antesDeTomarla && p == u"copia en _bak")
                folder.write(QStringLiteral("Trabajo/DUZODA06.MDB-journal"), diario);
        });
        ASSERT_EQ(QFile::exists(usuario + QStringLiteral("-journal")), antesDeTomarla);
        bool cancelado = true;
        ASSERT_TRUE(restaurar(fichero, cancelado)) << lineas().join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(usuario + QStringLiteral("-journal"))) << antesDeTomarla;
        entera(usuario, antesDeTomarla ? "after a hot journal" : "after a stale one");
        EXPECT_TRUE(todasLasFilas(usuario) == copia) << antesDeTomarla;
        ejecutar(usuario, filasEjemplo(2000, 10, 1));
    }
}

// Runs the helper and kills it as soon as it tells the step: what is left
// must be the old file or the new one.
class MatadoTest : public ProcesosTest
{
protected:
    // True when the helper reached the step (and was killed there).
    bool matarEn(const QStringList &p_argumentos, const QByteArray &p_paso)
    {
        QProcess hijo;
        hijo.start(QStringLiteral(GESCS_PROCESO), p_argumentos);
        if (!hijo.waitForStarted())
            return false;
        const QByteArray dicho = qv::testing::readUntil(hijo, p_paso + '\n');
        hijo.kill();
        hijo.waitForFinished();
        return dicho.contains(p_paso + '\n');
    }
};

TEST_F(MatadoTest, ARestoreKilledAtAnyStepLeavesTheOldDataBaseOrTheNewOneWhole)
{
    const QString fichero = salvar();
    const QStringList nueva = todasLasFilas(usuario);
    ejecutar(usuario, QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS;") + filasEjemplo(800, 10, 3));
    const QByteArray viejaBytes = qv::testing::readFile(usuario);
    const QStringList vieja = todasLasFilas(usuario);
    int nuevas = 0, viejas = 0;
    for (const char *modo : {"restaurar", "restaurar-conversor"})
        for (const char *paso : {"bloqueado", "antes de descomprimir", "descomprimido", "copia en _bak",
                                 "antes de reemplazar", "reemplazado"}) {
            ponerBase(usuario, folder.write(QStringLiteral("vieja.MDB"), viejaBytes));
            ASSERT_TRUE(
                matarEn({QString::fromLatin1(modo), trabajo, copias, QStringLiteral("Copia.KWE")}, QByteArray(paso)))
                << modo << " " << paso;
            entera(usuario, paso);
            const QStringList ahora = todasLasFilas(usuario);
            EXPECT_TRUE(ahora == vieja || ahora == nueva) << modo << " " << paso;
            (ahora == nueva ? nuevas : viejas) += 1;
            // The next restore runs over what the killed one left.
            bool cancelado = true;
            EXPECT_TRUE(restaurar(fichero, cancelado)) << modo << " " << paso << lineas().join(u'\n').toStdString();
            EXPECT_TRUE(todasLasFilas(usuario) == nueva) << modo << " " << paso;
            boxes.clear();
        }
    EXPECT_GE(viejas, 8) << "killed before the file was replaced";
    EXPECT_GE(nuevas, 1) << "killed after it";
}

TEST_F(MatadoTest, ASaveKilledAtAnyStepLeavesTheLastCopyWhole)
{
    const QString fichero = salvar();
    const QByteArray anterior = qv::testing::readFile(fichero);
    ejecutar(usuario, filasEjemplo(800, 10, 3));
    for (const char *paso : {"bloqueado", "escrita", "comprobada"}) {
        ASSERT_TRUE(matarEn({QStringLiteral("salvar"), trabajo, copias, QStringLiteral("Copia")}, QByteArray(paso)))
            << paso;
        const QByteArray ahora = qv::testing::readFile(fichero);
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(gescs::copia::comprobar(f, f.size(), kClave), gescs::copia::Fallo::Ninguno) << paso;
        EXPECT_TRUE(ahora == anterior || ahora.size() != anterior.size()) << paso;
        entera(usuario, paso);
    }
    // The next save takes the killed one's leftover away.
    salvar();
    EXPECT_EQ(contenido(copias), QStringList{"Copia.KWE"});
}

} // namespace
} // namespace gescs_testing
