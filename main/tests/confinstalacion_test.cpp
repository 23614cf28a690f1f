// The first-run configuration: a local and a network installation answered
// as a user would, the folders refused, the working folder of later runs,
// an installation left half way completed, a failed one leaving the folder
// as it found it, two workstations installing into one folder at once, and
// one killed between its two files; the folder chooser.
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

#include "main/clsconfinstalacion.h"
#include "main/f_selecdirect.h"
#include "main/tests/copias.h"
#include "main/tests/respuestas.h"
#include "main/tests/shellfixture.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"

namespace tolve::testing {
namespace {

using common_testing::line;
using qv::testing::ModalScript;

// Order matters twice: the files are registered for copying in this order, so DUZODA06.MDB goes
// first, and the alphabetical order matches what QDir's entryList returns by default, so a folder
// listing can be compared with this list directly.
const QStringList kArchivos{QStringLiteral("DUZODA06.MDB"), QStringLiteral("ZIRAVO06.MDB")};
// The lock of an installation under way, beside the files.
const QString kCerrojo = QStringLiteral(".instalacion_red.lck");

// The bytes of the file as delivered, read from the source folder and not from a workstation's
// copy, so a copy cut short or altered on the way shows up in the comparison.
QByteArray shipped(const QString &name)
{
    return qv::testing::readFile(QStringLiteral(QV_SHIPPED_DIR "/") + name);
}

// Each test starts with an application folder that holds the files but no TOLVE_2006.INI, which is
// what makes it a first run. The windows are answered by a ModalScript prepared beforehand, since
// booCompletarInstalacion does not return until the questions are settled.
class ConfInstalacionTest : public ShellTest
{
protected:
    void SetUp() override { ponerArchivos(app); }
    static void ponerArchivos(const QString &p_strApp)
    {
        // Tests with several workstations call this with other folders, so missing parents are
        // made here. QFile::copy does not overwrite, so a file already in the folder stays as it
        // is.
        QDir().mkpath(p_strApp);
        for (const QString &name : kArchivos)
            QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/") + name, p_strApp + u'/' + name);
    }
    ClsConfInstalacion nueva(const QString &p_strApp) const
    {
        // The INI sits in the workstation's own folder, not in the network one: two objects made
        // for different folders record their choices apart even when they share the network
        // folder.
        ClsConfInstalacion conf;
        for (const QString &name : kArchivos)
            conf.AgregarArchivosRed(p_strApp + u'/' + name);
        conf.StrFicheroINI = p_strApp + QStringLiteral("/TOLVE_2006.INI");
        return conf;
    }
    ClsConfInstalacion nueva() const { return nueva(app); }
    QString ini(const QString &key, const QString &p_strApp = {}) const
    {
        // The default tells a key that is missing from one written empty: a local installation
        // leaves CarpetaRed as an empty text, while PrimeraVez comes back as <ninguna>.
        return qv::profile::readString((p_strApp.isEmpty() ? app : p_strApp) + QStringLiteral("/TOLVE_2006.INI"),
                                       QStringLiteral("Instalacion"), key, QStringLiteral("<ninguna>"));
    }
    // The network files the folder holds, whole.
    QStringList enCarpeta(const QString &p_strCarpeta) const
    {
        // Hidden files are listed too, so a lock left behind makes a comparison with kArchivos
        // fail. The contents of the known files are checked on the way, and names outside
        // kArchivos are only listed.
        QStringList out;
        for (const QString &name : QDir(p_strCarpeta).entryList(QDir::Files | QDir::Hidden)) {
            out << name;
            if (kArchivos.contains(name)) {
                EXPECT_EQ(qv::testing::readFile(p_strCarpeta + u'/' + name), shipped(name)) << name;
            }
        }
        return out;
    }
};

mode_t bits(const QString &p_strRuta)
{
    struct stat st;
    // The mask keeps the set-id and sticky bits besides the permissions, so an expected 0770 also
    // says that none of those is set. A path that cannot be read gives 0, which matches no mode
    // expected here.
    return ::stat(QFile::encodeName(p_strRuta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(ConfInstalacionTest, TheFirstRunRecordsALocalInstallation)
{
    ModalScript guion;
    guion.answer(QStringLiteral("F_RED"), eligeRed(false));
    ClsConfInstalacion conf = nueva();
    EXPECT_TRUE(conf.booPrimeraVez());
    EXPECT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(guion.answered(), QStringList{QStringLiteral("F_RED")});
    EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("LOCAL"));
    EXPECT_EQ(ini(QStringLiteral("CarpetaRed")), QString());
    EXPECT_EQ(ini(QStringLiteral("PrimeraVez")), QStringLiteral("<ninguna>")) << "written by the start-up";
    EXPECT_EQ(conf.strCarpetaTrabajo(), app);
    EXPECT_TRUE(conf.booPrimerPuesto());
    EXPECT_TRUE(boxes().isEmpty());
}

// A lower-case folder with missing parents, typed with a separator at its
// end; then a second workstation that names the same folder.
TEST_F(ConfInstalacionTest, ANetworkInstallationCopiesTheFilesOnceForEveryWorkstation)
{
    // Neither "servidor" nor "datos compartidos" exists yet, so the installation has to make the
    // whole chain, with blanks in the names.
    const QString red = folder.file(QStringLiteral("servidor/datos compartidos/ejercicio 2007"));
    {
        ModalScript guion;
        instalaEnRed(guion, red + u'/');
        ClsConfInstalacion conf = nueva();
        ASSERT_TRUE(conf.booCompletarInstalacion());
        EXPECT_EQ(guion.answered(), (QStringList{QStringLiteral("F_RED"), QStringLiteral("F_RUTA_BD")}));
        EXPECT_EQ(enCarpeta(red), kArchivos);
        EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("RED"));
        EXPECT_EQ(ini(QStringLiteral("CarpetaRed")), red) << "as typed, without its separator";
        EXPECT_EQ(conf.strCarpetaTrabajo(), red);
        EXPECT_TRUE(conf.booPrimerPuesto());
    }
    // Taken between the two installations: the same inode afterwards shows that the second
    // workstation uses the very file the first one made, not a fresh copy put in its place.
    const ino_t inode = qv::testing::inodeOf(red + QStringLiteral("/DUZODA06.MDB"));
    const QString otra = folder.file(QStringLiteral("Otro puesto"));
    ponerArchivos(otra);
    ModalScript guion;
    instalaEnRed(guion, red);
    ClsConfInstalacion segundo = nueva(otra);
    ASSERT_TRUE(segundo.booCompletarInstalacion());
    // Both files were already there, so this workstation made none of them and does not count as
    // the first.
    EXPECT_FALSE(segundo.booPrimerPuesto());
    EXPECT_EQ(qv::testing::inodeOf(red + QStringLiteral("/DUZODA06.MDB")), inode) << "nothing copied";
    EXPECT_EQ(segundo.strCarpetaTrabajo(), red);
    EXPECT_TRUE(boxes().isEmpty());
}

// Under a umask that leaves the group nothing, the folders made on the way
// can still be passed through by the group, the network folder and its
// files are the group's to write; others get nothing.
TEST_F(ConfInstalacionTest, AStrictUmaskLeavesTheNetworkFolderToItsGroup)
{
    // The mask belongs to the whole process, so it is put back right after the installation. The
    // check in between is an EXPECT for that reason: a failed ASSERT would leave the test at once,
    // with 077 still in force for the tests after it.
    const mode_t antes = ::umask(077);
    const QString red = folder.file(QStringLiteral("nuevo/servidor/red"));
    ModalScript guion;
    instalaEnRed(guion, red);
    ClsConfInstalacion conf = nueva();
    EXPECT_TRUE(conf.booCompletarInstalacion());
    ::umask(antes);
    // With mask 077 a folder asked for with 0777 comes out as 0700, so the group's bits must be
    // set explicitly. Folders on the way get read and search (0750), the network folder also write
    // (0770), and the files 0660.
    EXPECT_EQ(bits(folder.file(QStringLiteral("nuevo"))), 0750u);
    EXPECT_EQ(bits(folder.file(QStringLiteral("nuevo/servidor"))), 0750u);
    EXPECT_EQ(bits(red), 0770u);
    for (const QString &name : kArchivos)
        EXPECT_EQ(bits(red + u'/' + name), 0660u) << name;
}

// The window stays on an empty or a relative folder; a folder holding a
// part of the files other than the first ones is refused; cancelling goes
// back to the choice, and nothing is written until a choice is complete.
TEST_F(ConfInstalacionTest, FoldersThatCannotServeAreRefused)
{
    // ZIRAVO06.MDB is the second file of the list and stands here without the first. An
    // installation broken off copies in order and would leave DUZODA06.MDB alone, so this folder
    // cannot be such a remainder and is refused.
    const QString parcial = folder.file(QStringLiteral("parcial"));
    QDir().mkpath(parcial);
    QFile::copy(app + QStringLiteral("/ZIRAVO06.MDB"), parcial + QStringLiteral("/ZIRAVO06.MDB"));
    ModalScript guion;
    // The answers are used up in this order: the network choice, three folders that each bring one
    // box, a cancel that leads back to F_RED, and there the local choice that ends the call.
    guion.answer(QStringLiteral("F_RED"), eligeRed(true))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(QStringLiteral("   ")))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(QStringLiteral("datos/red")))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(parcial))
        .answer(QStringLiteral("F_RUTA_BD"), [&](QWidget *w) {
            // A window kept open after the refusal would still show the folder typed last, so the
            // empty text proves that the refused folder closed it and another was opened.
            EXPECT_EQ(qobject_cast<F_RUTA_BD *>(w)->txtRuta->text(), QString()) << "a new window";
            // Three folders have been turned down by now, and the INI must still hold no trace of
            // the network choice.
            EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("<ninguna>"));
            cancela()(w);
        });
    guion.answer(QStringLiteral("F_RED"), eligeRed(false));
    ClsConfInstalacion conf = nueva();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    // Nothing pending means the second F_RED was really shown, so cancelling the folder window did
    // lead back to the choice.
    EXPECT_EQ(guion.pending(), 0);
    EXPECT_EQ(boxes(),
              (QStringList{line(QString(), qv::vbInformation, QStringLiteral("Debe especificar la ruta.")),
                           line(QStringLiteral("Buscar Base de Datos"), qv::vbInformation,
                                QStringLiteral("La carpeta de red debe indicarse con su ruta completa: datos/red")),
                           line(QStringLiteral("KWE"), qv::vbInformation,
                                QStringLiteral("La ruta indicada: ") + parcial + QStringLiteral(" no es válida."))}));
    EXPECT_FALSE(QDir(app + QStringLiteral("/datos")).exists()) << "a relative folder is never made";
    EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("LOCAL"));
    // The refused folder keeps exactly what it had: the missing file was not added to it.
    EXPECT_EQ(QDir(parcial).entryList(QDir::Files), QStringList{QStringLiteral("ZIRAVO06.MDB")});
}

TEST_F(ConfInstalacionTest, AnInstallationLeftHalfWayIsCompletedByTheNextFirstRun)
{
    const QString red = folder.file(QStringLiteral("red"));
    QDir().mkpath(red);
    // What an installation stopped after its first file leaves behind. Only ZIRAVO06.MDB remains
    // to be copied, and the folder is accepted because the file present is the first of the list.
    QFile::copy(app + QStringLiteral("/DUZODA06.MDB"), red + QStringLiteral("/DUZODA06.MDB"));
    ModalScript guion;
    instalaEnRed(guion, red);
    ClsConfInstalacion conf = nueva();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(enCarpeta(red), kArchivos);
    EXPECT_TRUE(conf.booPrimerPuesto()) << "this workstation made the last file";
}

// The second file cannot be copied: the box names both paths, the file this
// attempt made is removed (one another workstation made stays), and the
// choice is asked again.
TEST_F(ConfInstalacionTest, AFailedInstallationRemovesOnlyWhatItMade)
{
    // The first pass uses a folder that does not exist yet, where DUZODA06.MDB is this attempt's
    // own work; the second a folder where that file was already there and must survive the
    // failure.
    for (const bool booYaEstaba : {false, true}) {
        // Without this the box of the first pass would be counted again in the second, which
        // expects exactly one.
        recorder.clear();
        const QString red = folder.file(booYaEstaba ? QStringLiteral("red2") : QStringLiteral("red1"));
        if (booYaEstaba) {
            QDir().mkpath(red);
            QFile::copy(app + QStringLiteral("/DUZODA06.MDB"), red + QStringLiteral("/DUZODA06.MDB"));
        }
        ModalScript guion;
        instalaEnRed(guion, red);
        // The failure brings the first question back. Answering it with a local installation lets
        // booCompletarInstalacion end, and is why it returns true although the network copy
        // failed.
        guion.answer(QStringLiteral("F_RED"), eligeRed(false));
        ClsConfInstalacion conf;
        conf.AgregarArchivosRed(app + QStringLiteral("/DUZODA06.MDB"));
        // No such file exists in the application folder, so the copy fails at the second file,
        // after the first has been dealt with.
        conf.AgregarArchivosRed(app + QStringLiteral("/FALTA.MDB"));
        conf.StrFicheroINI = app + QStringLiteral("/TOLVE_2006.INI");
        ASSERT_TRUE(conf.booCompletarInstalacion());
        EXPECT_EQ(guion.pending(), 0);
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.last().title, QStringLiteral("Copiar Archivo de Red"));
        // Only the end of the text is compared, the two paths; what comes before them is left
        // open.
        EXPECT_TRUE(recorder.last().prompt.endsWith(QStringLiteral("\nOrigen: ") + app + QStringLiteral("/FALTA.MDB") +
                                                    QStringLiteral("\nDestino: ") + red + QStringLiteral("/FALTA.MDB")))
            << recorder.last().prompt;
        // Hidden files count here, so a lock left behind would fail the check. A folder that does
        // not exist also lists as empty, so the first pass does not tell whether red1 itself
        // remains.
        EXPECT_EQ(QDir(red).entryList(QDir::Files | QDir::Hidden),
                  booYaEstaba ? QStringList{QStringLiteral("DUZODA06.MDB")} : QStringList());
        // The pass ended with a recorded local installation; with that INI in place the next pass
        // would not start as a first run.
        QFile::remove(app + QStringLiteral("/TOLVE_2006.INI"));
    }
}

TEST_F(ConfInstalacionTest, TheChoiceEndsOnlyWithContinuar)
{
    ModalScript guion;
    // Escape and the close request both arrive while the window is up and must leave it visible;
    // eligeRed then ends it in the regular way.
    guion.answer(QStringLiteral("F_RED"), [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        EXPECT_TRUE(w->isVisible());
        eligeRed(false)(w);
    });
    ClsConfInstalacion conf = nueva();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("LOCAL"));
}

TEST_F(ConfInstalacionTest, LaterRunsTakeTheWorkingFolderFromTheIni)
{
    const QString strINI = app + QStringLiteral("/TOLVE_2006.INI");
    // In order: "n" and " red " are accepted despite case and blanks, but with no CarpetaRed the
    // application folder serves; a recorded folder is taken as it stands, the byte 0xFA being read
    // as ú in the ANSI code page; LOCAL ignores a folder left in the INI; and a missing type
    // counts as local.
    struct
    {
        QByteArray ini;
        QString trabajo;
    } const cases[] = {
        {"[Instalacion]\r\nPrimeraVez=n\r\nTipoInstalacion= red \r\n", app},
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=RED\r\nCarpetaRed=/Datos/Red Com\xfan\r\n",
         QStringLiteral("/Datos/Red Común")},
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=/Datos/Red\r\n", app},
        {"[Instalacion]\r\nPrimeraVez=N\r\n", app},
    };
    // It holds no answers on purpose: the check after the loop fails if any window was shown in
    // these runs.
    ModalScript guion;
    for (const auto &c : cases) {
        writeApp(QStringLiteral("TOLVE_2006.INI"), c.ini);
        ClsConfInstalacion conf = nueva();
        EXPECT_FALSE(conf.booPrimeraVez());
        EXPECT_TRUE(conf.booCompletarInstalacion());
        EXPECT_EQ(conf.strCarpetaTrabajo(), c.trabajo) << c.ini.constData();
        EXPECT_TRUE(conf.booPrimerPuesto());
        // Compared byte for byte, so even a rewrite that only tidied the case or the blanks of the
        // values would be noticed.
        EXPECT_EQ(qv::testing::readFile(strINI), c.ini) << "nothing written";
    }
    EXPECT_TRUE(guion.answered().isEmpty() && guion.unanswered().isEmpty());
}

// Workstations in processes of their own (tolve_instalador).
class Instalador
{
public:
    // p_strUsuario: the helper's user option, if any.
    Instalador(const QString &p_strApp, const QString &p_strRed, int p_intPausa = 0, const QString &p_strUsuario = {})
    {
        // The helper takes its user option before the folders and the pause after them, hence the
        // prepend here and the append below.
        QStringList args{p_strApp, p_strRed};
        if (!p_strUsuario.isEmpty())
            args.prepend(p_strUsuario);
        if (p_intPausa)
            args << QStringLiteral("--pausa") << QString::number(p_intPausa);
        m_process.start(QStringLiteral(TOLVE_INSTALADOR), args);
        // Waits until the helper reports that it is ready. It then stands still until sigue()
        // sends a line, which lets a test bring several helpers to the same point before any of
        // them installs.
        m_listo = qv::testing::readUntil(m_process, "listo\n").endsWith("listo\n");
    }
    ~Instalador()
    {
        // A test that fails half way leaves its helper waiting for input; killing it here keeps it
        // from outliving the test, and the wait lets QProcess be destroyed after its process has
        // ended.
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool listo() const { return m_listo; }
    // One line releases the helper once: from "listo" into the installation, and again from the
    // pause it announces with "antes N".
    void sigue() { m_process.write("\n"); }
    QByteArray hasta(const QByteArray &marca, int p_intPlazoMs = 30000)
    {
        // Returns what was read even when the mark did not come within the time allowed, so the
        // callers check the text for the mark themselves.
        return qv::testing::readUntil(m_process, marca, p_intPlazoMs);
    }
    void mata()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        // SIGKILL gives the helper no chance to clean up, which is the point. Waiting for its end
        // makes sure the folder is looked at after the process has gone.
        m_process.waitForFinished(10000);
    }
    QProcess m_process;

private:
    bool m_listo = false;
};

TEST_F(ConfInstalacionTest, OfTwoWorkstationsInstallingAtOnceExactlyOneIsFirst)
{
    // The outcome depends on timing, so the race is run six times, each round with folders of its
    // own so that nothing from the round before decides it.
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        const QString red = folder.file(QStringLiteral("red%1").arg(vuelta));
        // Held through shared_ptr because an Instalador owns a QProcess and cannot be copied, as
        // the elements of a QList must be.
        QList<std::shared_ptr<Instalador>> puestos;
        for (int p = 0; p < 2; ++p) {
            const QString strApp = folder.file(QStringLiteral("puesto%1_%2").arg(vuelta).arg(p));
            ponerArchivos(strApp);
            puestos << std::make_shared<Instalador>(strApp, red);
            ASSERT_TRUE(puestos.last()->listo());
        }
        // Released in a loop of its own, once both have reported ready; releasing each as it
        // started would let the first finish before the second began.
        for (auto &p : puestos)
            p->sigue();
        int primeros = 0;
        for (auto &p : puestos) {
            const QByteArray salida = p->hasta("\n");
            const QByteArray fin = p->hasta("\n");
            const QByteArray todo = salida + fin;
            ASSERT_TRUE(todo.contains("fin 1 primero")) << todo.constData();
            // Adds 1 for a workstation that calls itself first. A sum of 0 would mean that neither
            // did, and 2 that both did.
            primeros += todo.contains("primero 1");
        }
        EXPECT_EQ(primeros, 1) << "round " << vuelta;
        EXPECT_EQ(enCarpeta(red), kArchivos);
    }
}

// W1 has made the first file and is about to make the second; W2 comes to
// the same folder and finds the first file. W1's second copy then fails for
// another reason than "it exists" (its source is gone): W1 takes away what
// it made, and W2, which waited for it, installs the whole set itself.
TEST_F(ConfInstalacionTest, AFailedInstallationTakesAwayNothingAnotherWorkstationTookUp)
{
    const QString red = folder.file(QStringLiteral("red"));
    const QString otro = folder.file(QStringLiteral("puesto2"));
    ponerArchivos(otro);
    // The pause stops this helper just before its second file, so the folder holds the first file
    // and an installation still under way.
    Instalador uno(app, red, 2);
    ASSERT_TRUE(uno.listo());
    uno.sigue();
    ASSERT_TRUE(uno.hasta("antes 2\n").endsWith("antes 2\n"));
    ASSERT_TRUE(enCarpeta(red).contains(QStringLiteral("DUZODA06.MDB")));

    Instalador dos(otro, red);
    ASSERT_TRUE(dos.listo());
    dos.sigue();
    // Here running out of time is the expected result: 1.5 seconds without "fin " show that the
    // second workstation is waiting. What it did print is kept and joined to the rest below, so
    // the later check for boxes covers its whole output.
    QByteArray salidaDos = dos.hasta("fin ", 1500);
    EXPECT_FALSE(salidaDos.contains("fin ")) << "waits for the installation under way";

    // Removed while the first workstation stands at its pause, so its first copy has already
    // succeeded and its second must fail.
    ASSERT_TRUE(QFile::remove(app + QStringLiteral("/ZIRAVO06.MDB")));
    uno.sigue();
    const QByteArray salidaUno = uno.hasta("fin ") + uno.hasta("\n");
    EXPECT_TRUE(salidaUno.contains("box Copiar Archivo de Red | ")) << salidaUno.constData();
    EXPECT_TRUE(salidaUno.contains("fin 1")) << "then installed locally: " << salidaUno.constData();
    salidaDos += dos.hasta("fin ") + dos.hasta("\n");
    // "primero 1" shows that the second workstation made the files itself once the first had taken
    // its own away, and did not merely find them.
    EXPECT_TRUE(salidaDos.endsWith("fin 1 primero 1\n")) << salidaDos.constData();
    EXPECT_FALSE(salidaDos.contains("box ")) << salidaDos.constData();
    EXPECT_EQ(enCarpeta(red), kArchivos) << "the set whole, and the lock gone with its last holder";
}

TEST_F(ConfInstalacionTest, AnInstallationKilledBetweenItsFilesIsCompletedByTheNextFirstRun)
{
    const QString red = folder.file(QStringLiteral("red"));
    {
        // Killed at the pause before the second file, so neither the removal of its own files nor
        // that of its lock is carried out.
        Instalador matado(app, red, 2);
        ASSERT_TRUE(matado.listo());
        matado.sigue();
        ASSERT_TRUE(matado.hasta("antes 2\n").endsWith("antes 2\n"));
        matado.mata();
    }
    // The killed holder's lock file stays, for the next installation to
    // take; it has the folder's bits, without execute.
    EXPECT_EQ(enCarpeta(red), (QStringList{kCerrojo, QStringLiteral("DUZODA06.MDB")}));
    // For example, a folder with 0770 gives a lock file with 0660: whoever may write in the folder
    // can also open a lock left by another user.
    EXPECT_EQ(bits(red + u'/' + kCerrojo), bits(red) & 0666);
    // The choice is recorded after the copying, so a workstation killed in between still counts as
    // not installed and asks again at its next start.
    EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("<ninguna>"));

    ModalScript guion;
    instalaEnRed(guion, red);
    ClsConfInstalacion conf = nueva();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_TRUE(conf.booPrimerPuesto());
    EXPECT_EQ(enCarpeta(red), kArchivos);
}

// Two workstations of two users of one group, both under the usual umask
// (022): the first makes the network folder and installs the files, the
// second finds them; then each claims its slot, shares the network data
// base, takes a lock and stores a taxpayer in the user data base.
TEST_F(ConfInstalacionTest, ANetworkInstallationUnderTheUsualUmaskServesEveryUserOfTheFoldersGroup)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "needs root, to run as two users";
    // In force until the test ends, and inherited by the helpers started from here, which is how
    // they come to run under it.
    const qv::testing::UsualUmask umask;
    const QString compartida = folder.file(QStringLiteral("compartida"));
    ASSERT_TRUE(qv::testing::makeSharedFolder(folder.path(), compartida));
    // The shared folder exists, but "servidor" and "red 2007" do not: the first user makes both,
    // and the second has to get through them.
    const QString red = compartida + QStringLiteral("/servidor/red 2007");
    const struct
    {
        QString app;
        uid_t uid;
        QString opcion;
    } puestos[] = {{folder.file(QStringLiteral("puesto1")), qv::testing::kNobody, QStringLiteral("--nobody")},
                   {folder.file(QStringLiteral("puesto2")), qv::testing::kSecondUser, QStringLiteral("--second-user")}};
    for (const auto &p : puestos) {
        ponerArchivos(p.app);
        // The helpers give up root's rights, so each user must own the application folder to be
        // able to write its INI there.
        ASSERT_TRUE(qv::testing::giveTo(p.app, p.uid, 0755));
        for (const QString &name : kArchivos)
            ASSERT_TRUE(qv::testing::giveTo(p.app + u'/' + name, p.uid, 0644));
    }
    // One after the other, not at once: the first must report that it made the files, the second
    // that it found them.
    for (const auto &[p, primero] : {std::pair{puestos[0], "1"}, std::pair{puestos[1], "0"}}) {
        Instalador puesto(p.app, red, 0, p.opcion);
        ASSERT_TRUE(puesto.listo());
        puesto.sigue();
        const QByteArray salida = puesto.hasta("fin ") + puesto.hasta("\n");
        ASSERT_TRUE(salida.endsWith(QByteArray("fin 1 primero ") + primero + '\n')) << salida.constData();
    }
    const auto estado = [](const QString &path) {
        struct stat st;
        // An EXPECT, since ASSERT returns without a value and cannot be used in a lambda that
        // returns one.
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path;
        return st;
    };
    EXPECT_EQ(estado(red).st_mode & 0070, 0070u) << "the folder is the group's to make files in";
    EXPECT_EQ(estado(red).st_mode & 0002, 0u);
    EXPECT_EQ(estado(compartida + QStringLiteral("/servidor")).st_mode & 0050, 0050u) << "passed through";
    // Mask 022 alone would turn 0666 into 0644, so the group's write bit has to be given on
    // purpose. The group is checked as well, because that bit is of use to both users only if the
    // files belong to the group they share.
    for (const QString &name : kArchivos) {
        const struct stat st = estado(red + u'/' + name);
        EXPECT_EQ(st.st_mode & 0777, 0664u) << name;
        EXPECT_EQ(st.st_gid, qv::testing::kSharedGroup) << name;
    }

    // The copies stay alive until the test ends, so the first still has its slot, its connection
    // and its lock while the second asks for its own.
    std::vector<std::unique_ptr<Copia>> copias;
    for (const auto &p : puestos) {
        copias.push_back(std::make_unique<Copia>(p.app, QStringList{p.opcion}));
        Copia &copia = *copias.back();
        // The size is read after the push_back, so the copies expect Usuario_0001.TXT and
        // Usuario_0002.TXT; below, they lock the different taxpayers 1 and 2 and do not get in
        // each other's way.
        const QString slot = QStringLiteral("Usuario_000%1.TXT").arg(copias.size());
        EXPECT_EQ(copia.ask(QStringLiteral("init ") + red + QStringLiteral("/_Usuarios")),
                  QStringLiteral("true ") + slot);
        EXPECT_EQ(copia.ask(QStringLiteral("db ") + red + QStringLiteral("/ZIRAVO06.MDB")), QStringLiteral("ok"));
        EXPECT_EQ(copia.ask(QStringLiteral("shared")), QStringLiteral("true"));
        EXPECT_EQ(copia.ask(QStringLiteral("lock DECLARANTE %1").arg(copias.size())), QStringLiteral("true"));
        EXPECT_EQ(copia.takeBoxes(), QStringList());
    }
    // The second user goes first: DUZODA06.MDB was made by the other one, so storing a taxpayer in
    // it depends on the group's write permission.
    for (const auto &[opcion, nif] : {std::pair{"--second-user", "11111111H"}, std::pair{"--nobody", "22222222J"}})
        EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(TOLVE_ESCRITOR),
                                        {QString::fromLatin1(opcion), QStringLiteral("declarante"),
                                         red + QStringLiteral("/DUZODA06.MDB"), QString::fromLatin1(nif)}),
                  0)
            << opcion << " stores a taxpayer";
}

TEST(F_SELECDIRECT, ShortensThePathFromTheLeftKeepingTheRootAndTheLastName)
{
    // The path is shortened until a test supplied by the caller says that it fits; here the test
    // simply counts characters.
    const auto hasta = [](int n) { return [n](const QString &t) { return t.size() <= n; }; };
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(30)),
              QStringLiteral("/uno/dos/tres/cuatro"));
    // The full path has 20 characters, one too many. Replacing "uno" by ".." saves one, and the 19
    // that remain fit.
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(19)),
              QStringLiteral("/../dos/tres/cuatro"));
    // With two names replaced it still has 18 characters; the third brings it to 16, which fits.
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(16)),
              QStringLiteral("/../../../cuatro"));
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(3)),
              QStringLiteral("/../../../cuatro"))
        << "the last name is left";
}

TEST_F(ConfInstalacionTest, TheFolderChooserMovesCreatesAndChoosesInItsLanguage)
{
    QDir().mkpath(folder.file(QStringLiteral("Raíz/Datos")));
    // Language and starting folder are set before exec(), and the script's first answer then works
    // the window from inside while exec() is still running.
    F_SELECDIRECT ventana;
    ventana.strIdioma = QStringLiteral("E");
    ventana.strArchivoDefecto = folder.file(QStringLiteral("Raíz"));
    ModalScript guion;
    guion.answer(QStringLiteral("F_SELECDIRECT"), [&](QWidget *) {
        EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Aukeratu Direktorioa"));
        EXPECT_EQ(ventana.cmdBoton[2]->text(), QStringLiteral("Sortu Karpeta"));
        EXPECT_EQ(ventana.strCarpetaLista(), folder.file(QStringLiteral("Raíz")));
        QListWidget *lista = ventana.dirCarpetas;
        ASSERT_EQ(lista->count(), 2);
        EXPECT_EQ(lista->item(0)->text(), QStringLiteral(".."));
        // Emits the list's signal directly in place of a mouse click: one click on a name is
        // enough to enter that folder. Entry 0 is the way up, so Datos is entry 1.
        lista->itemClicked(lista->item(1));
        EXPECT_EQ(ventana.strCarpetaLista(), folder.file(QStringLiteral("Raíz/Datos")));
        ventana.cmdBoton[2]->click(); // cancelled: nothing made
        EXPECT_EQ(QDir(folder.file(QStringLiteral("Raíz/Datos"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList());
        // The same button as before, but this time the second InputBox answer gives a name. The
        // new folder is made inside Datos and the list moves into it, so accepting next returns
        // the new folder.
        ventana.cmdBoton[2]->click();
        EXPECT_EQ(ventana.strCarpetaLista(), folder.file(QStringLiteral("Raíz/Datos/Nueva 2007")));
        ventana.cmdBoton[0]->click();
    });
    // These boxes open while the answer above is still at work, so they too must be registered
    // before exec(): the first is dismissed, the second filled in.
    guion.answer(QStringLiteral("InputBox"), [](QWidget *w) { QMetaObject::invokeMethod(w, "reject"); })
        .answer(QStringLiteral("InputBox"), [](QWidget *w) {
            auto caja = qobject_cast<QInputDialog *>(w);
            EXPECT_EQ(caja->labelText(), QStringLiteral("Idatzi karpeta berriaren izena"));
            caja->setTextValue(QStringLiteral("Nueva 2007"));
            caja->accept();
        });
    ventana.exec();
    EXPECT_TRUE(ventana.booAceptado);
    EXPECT_EQ(ventana.strPath, folder.file(QStringLiteral("Raíz/Datos/Nueva 2007")));
    EXPECT_EQ(guion.pending(), 0);
}

} // namespace
} // namespace tolve::testing
