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

#include "main/clsconfinstalacion.h"
#include "main/f_selecdirect.h"
#include "main/tests/respuestas.h"
#include "main/tests/shellfixture.h"
#include "platform/testing/processes.h"

namespace tolve::testing {
namespace {

using common_testing::line;
using qv::testing::ModalScript;

const QStringList kArchivos{QStringLiteral("DUZODA06.MDB"), QStringLiteral("ZIRAVO06.MDB")};

QByteArray shipped(const QString &name)
{
    return qv::testing::readFile(QStringLiteral(QV_SHIPPED_DIR "/") + name);
}

class ConfInstalacionTest : public ShellTest
{
protected:
    void SetUp() override { ponerArchivos(app); }
    static void ponerArchivos(const QString &p_strApp)
    {
        QDir().mkpath(p_strApp);
        for (const QString &name : kArchivos)
            QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/") + name, p_strApp + u'/' + name);
    }
    ClsConfInstalacion nueva(const QString &p_strApp) const
    {
        ClsConfInstalacion conf;
        for (const QString &name : kArchivos)
            conf.AgregarArchivosRed(p_strApp + u'/' + name);
        conf.StrFicheroINI = p_strApp + QStringLiteral("/TOLVE_2006.INI");
        return conf;
    }
    ClsConfInstalacion nueva() const { return nueva(app); }
    QString ini(const QString &key, const QString &p_strApp = {}) const
    {
        return qv::profile::readString((p_strApp.isEmpty() ? app : p_strApp) + QStringLiteral("/TOLVE_2006.INI"),
                                       QStringLiteral("Instalacion"), key, QStringLiteral("<ninguna>"));
    }
    // The network files the folder holds, whole.
    QStringList enCarpeta(const QString &p_strCarpeta) const
    {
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
    const ino_t inode = qv::testing::inodeOf(red + QStringLiteral("/DUZODA06.MDB"));
    const QString otra = folder.file(QStringLiteral("Otro puesto"));
    ponerArchivos(otra);
    ModalScript guion;
    instalaEnRed(guion, red);
    ClsConfInstalacion segundo = nueva(otra);
    ASSERT_TRUE(segundo.booCompletarInstalacion());
    EXPECT_FALSE(segundo.booPrimerPuesto());
    EXPECT_EQ(qv::testing::inodeOf(red + QStringLiteral("/DUZODA06.MDB")), inode) << "nothing copied";
    EXPECT_EQ(segundo.strCarpetaTrabajo(), red);
    EXPECT_TRUE(boxes().isEmpty());
}

// The window stays on an empty or a relative folder; a folder holding a
// part of the files other than the first ones is refused; cancelling goes
// back to the choice, and nothing is written until a choice is complete.
TEST_F(ConfInstalacionTest, FoldersThatCannotServeAreRefused)
{
    const QString parcial = folder.file(QStringLiteral("parcial"));
    QDir().mkpath(parcial);
    QFile::copy(app + QStringLiteral("/ZIRAVO06.MDB"), parcial + QStringLiteral("/ZIRAVO06.MDB"));
    ModalScript guion;
    guion.answer(QStringLiteral("F_RED"), eligeRed(true))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(QStringLiteral("   ")))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(QStringLiteral("datos/red")))
        .answer(QStringLiteral("F_RUTA_BD"), escribeCarpeta(parcial))
        .answer(QStringLiteral("F_RUTA_BD"), [&](QWidget *w) {
            EXPECT_EQ(qobject_cast<F_RUTA_BD *>(w)->txtRuta->text(), QString()) << "a new window";
            EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("<ninguna>"));
            cancela()(w);
        });
    guion.answer(QStringLiteral("F_RED"), eligeRed(false));
    ClsConfInstalacion conf = nueva();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_EQ(guion.pending(), 0);
    EXPECT_EQ(boxes(),
              (QStringList{line(QString(), qv::vbInformation, QStringLiteral("Debe especificar la ruta.")),
                           line(QStringLiteral("Buscar Base de Datos"), qv::vbInformation,
                                QStringLiteral("La carpeta de red debe indicarse con su ruta completa: datos/red")),
                           line(QStringLiteral("KWE"), qv::vbInformation,
                                QStringLiteral("La ruta indicada: ") + parcial + QStringLiteral(" no es válida."))}));
    EXPECT_FALSE(QDir(app + QStringLiteral("/datos")).exists()) << "a relative folder is never made";
    EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("LOCAL"));
    EXPECT_EQ(QDir(parcial).entryList(QDir::Files), QStringList{QStringLiteral("ZIRAVO06.MDB")});
}

TEST_F(ConfInstalacionTest, AnInstallationLeftHalfWayIsCompletedByTheNextFirstRun)
{
    const QString red = folder.file(QStringLiteral("red"));
    QDir().mkpath(red);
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
    for (const bool booYaEstaba : {false, true}) {
        recorder.clear();
        const QString red = folder.file(booYaEstaba ? QStringLiteral("red2") : QStringLiteral("red1"));
        if (booYaEstaba) {
            QDir().mkpath(red);
            QFile::copy(app + QStringLiteral("/DUZODA06.MDB"), red + QStringLiteral("/DUZODA06.MDB"));
        }
        ModalScript guion;
        instalaEnRed(guion, red);
        guion.answer(QStringLiteral("F_RED"), eligeRed(false));
        ClsConfInstalacion conf;
        conf.AgregarArchivosRed(app + QStringLiteral("/DUZODA06.MDB"));
        conf.AgregarArchivosRed(app + QStringLiteral("/FALTA.MDB"));
        conf.StrFicheroINI = app + QStringLiteral("/TOLVE_2006.INI");
        ASSERT_TRUE(conf.booCompletarInstalacion());
        EXPECT_EQ(guion.pending(), 0);
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.last().title, QStringLiteral("Copiar Archivo de Red"));
        EXPECT_TRUE(recorder.last().prompt.endsWith(QStringLiteral("\nOrigen: ") + app + QStringLiteral("/FALTA.MDB") +
                                                    QStringLiteral("\nDestino: ") + red + QStringLiteral("/FALTA.MDB")))
            << recorder.last().prompt;
        EXPECT_EQ(QDir(red).entryList(QDir::Files | QDir::Hidden),
                  booYaEstaba ? QStringList{QStringLiteral("DUZODA06.MDB")} : QStringList());
        QFile::remove(app + QStringLiteral("/TOLVE_2006.INI"));
    }
}

TEST_F(ConfInstalacionTest, TheChoiceEndsOnlyWithContinuar)
{
    ModalScript guion;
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
    ModalScript guion;
    for (const auto &c : cases) {
        writeApp(QStringLiteral("TOLVE_2006.INI"), c.ini);
        ClsConfInstalacion conf = nueva();
        EXPECT_FALSE(conf.booPrimeraVez());
        EXPECT_TRUE(conf.booCompletarInstalacion());
        EXPECT_EQ(conf.strCarpetaTrabajo(), c.trabajo) << c.ini.constData();
        EXPECT_TRUE(conf.booPrimerPuesto());
        EXPECT_EQ(qv::testing::readFile(strINI), c.ini) << "nothing written";
    }
    EXPECT_TRUE(guion.answered().isEmpty() && guion.unanswered().isEmpty());
}

// Workstations in processes of their own (tolve_instalador).
class Instalador
{
public:
    Instalador(const QString &p_strApp, const QString &p_strRed, int p_intPausa = 0)
    {
        QStringList args{p_strApp, p_strRed};
        if (p_intPausa)
            args << QStringLiteral("--pausa") << QString::number(p_intPausa);
        m_process.start(QStringLiteral(TOLVE_INSTALADOR), args);
        m_listo = qv::testing::readUntil(m_process, "listo\n").endsWith("listo\n");
    }
    ~Instalador()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool listo() const { return m_listo; }
    void sigue() { m_process.write("\n"); }
    QByteArray hasta(const QByteArray &marca) { return qv::testing::readUntil(m_process, marca); }
    void mata()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    QProcess m_process;

private:
    bool m_listo = false;
};

TEST_F(ConfInstalacionTest, OfTwoWorkstationsInstallingAtOnceExactlyOneIsFirst)
{
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        const QString red = folder.file(QStringLiteral("red%1").arg(vuelta));
        QList<std::shared_ptr<Instalador>> puestos;
        for (int p = 0; p < 2; ++p) {
            const QString strApp = folder.file(QStringLiteral("puesto%1_%2").arg(vuelta).arg(p));
            ponerArchivos(strApp);
            puestos << std::make_shared<Instalador>(strApp, red);
            ASSERT_TRUE(puestos.last()->listo());
        }
        for (auto &p : puestos)
            p->sigue();
        int primeros = 0;
        for (auto &p : puestos) {
            const QByteArray salida = p->hasta("\n");
            const QByteArray fin = p->hasta("\n");
            const QByteArray todo = salida + fin;
            ASSERT_TRUE(todo.contains("fin 1 primero")) << todo.constData();
            primeros += todo.contains("primero 1");
        }
        EXPECT_EQ(primeros, 1) << "round " << vuelta;
        EXPECT_EQ(enCarpeta(red), kArchivos);
    }
}

TEST_F(ConfInstalacionTest, AnInstallationKilledBetweenItsFilesIsCompletedByTheNextFirstRun)
{
    const QString red = folder.file(QStringLiteral("red"));
    {
        Instalador matado(app, red, 2);
        ASSERT_TRUE(matado.listo());
        matado.sigue();
        ASSERT_TRUE(matado.hasta("antes 2\n").endsWith("antes 2\n"));
        matado.mata();
    }
    EXPECT_EQ(enCarpeta(red), QStringList{QStringLiteral("DUZODA06.MDB")});
    EXPECT_EQ(ini(QStringLiteral("TipoInstalacion")), QStringLiteral("<ninguna>"));

    ModalScript guion;
    instalaEnRed(guion, red);
    ClsConfInstalacion conf = nueva();
    ASSERT_TRUE(conf.booCompletarInstalacion());
    EXPECT_TRUE(conf.booPrimerPuesto());
    EXPECT_EQ(enCarpeta(red), kArchivos);
}

TEST(F_SELECDIRECT, ShortensThePathFromTheLeftKeepingTheRootAndTheLastName)
{
    const auto hasta = [](int n) { return [n](const QString &t) { return t.size() <= n; }; };
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(30)),
              QStringLiteral("/uno/dos/tres/cuatro"));
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(19)),
              QStringLiteral("/../dos/tres/cuatro"));
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(16)),
              QStringLiteral("/../../../cuatro"));
    EXPECT_EQ(F_SELECDIRECT::strAcortarRuta(QStringLiteral("/uno/dos/tres/cuatro"), hasta(3)),
              QStringLiteral("/../../../cuatro"))
        << "the last name is left";
}

TEST_F(ConfInstalacionTest, TheFolderChooserMovesCreatesAndChoosesInItsLanguage)
{
    QDir().mkpath(folder.file(QStringLiteral("Raíz/Datos")));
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
        lista->itemClicked(lista->item(1));
        EXPECT_EQ(ventana.strCarpetaLista(), folder.file(QStringLiteral("Raíz/Datos")));
        ventana.cmdBoton[2]->click(); // cancelled: nothing made
        EXPECT_EQ(QDir(folder.file(QStringLiteral("Raíz/Datos"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList());
        ventana.cmdBoton[2]->click();
        EXPECT_EQ(ventana.strCarpetaLista(), folder.file(QStringLiteral("Raíz/Datos/Nueva 2007")));
        ventana.cmdBoton[0]->click();
    });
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
