// The shell's utilities: INI files by folder and token, starting programs,
// Enter as Tab, the version in captions, and the main program's own file,
// folder and options-file functions.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

#include "main/aplicacion.h"
#include "common/b_utilidades_comun.h"
#include "common/qlm_fic.h"
#include "main/qlm_fini.h"
#include "main/tests/shellfixture.h"
#include "platform/core/system.h"
#include "platform/ui/window.h"

namespace tolve::testing {
namespace {

using namespace B_Utilidades_Comun;
using common_testing::line;

class UtilidadesTest : public ShellTest
{
};

TEST_F(UtilidadesTest, ResolvesPathsByFolderTokenAndFile)
{
    // The filler makes up the length: with a folder path of 20 characters it is 300 - 20 - 1 = 279
    // letters, and 20 + 1 + 279 = 300. That is beyond the 260 characters of the classic Windows
    // path limit, and the path must still come back whole. It is used as text and not created on
    // disk.
    const QString largo = folder.path() + u'/' + QString(300 - folder.path().size() - 1, u'c');
    ASSERT_EQ(largo.size(), 300);
    struct Case
    {
        QString folder, file, expected;
    } cases[] = {
        {QStringLiteral("($windir)"), QStringLiteral(" KWE.INI"), windows + QStringLiteral("/KWE.INI")},
        {QStringLiteral(" ($WINDIR) "), QStringLiteral("KWE.INI"), windows + QStringLiteral("/KWE.INI")},
        {QStringLiteral("C:\\DATOS\\"), QStringLiteral("A.INI"), QStringLiteral("C:\\DATOS\\A.INI")},
        {QStringLiteral("/datos"), QStringLiteral("A.INI "), QStringLiteral("/datos/A.INI")},
        {QString(), QStringLiteral("A.INI"), QDir::currentPath() + QStringLiteral("/A.INI")},
        {largo, QStringLiteral("A.INI"), largo + QStringLiteral("/A.INI")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(varResolverRuta(c.folder, c.file), c.expected) << c.folder << " + " << c.file;
    // This is the folder the fixture put in QV_WINDOWS_DIR, so the tests leave the real Windows
    // folder alone.
    EXPECT_EQ(strCarpetaWindows(), windows);
    // Returns the first characters up to the given length; a length of zero or less gives an empty
    // string instead of an error.
    EXPECT_EQ(strExtraerBuffer(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(strExtraerBuffer(QStringLiteral("abcdef"), 0), QString());
    EXPECT_EQ(strExtraerBuffer(QStringLiteral("abcdef"), -2), QString());
}

// The Windows folder token reaches the shared options file; a read fills a
// buffer of 1024 characters, so a longer value comes back cut to 1023.
TEST_F(UtilidadesTest, ReadsAndWritesIniKeysThroughTheWindowsFolderToken)
{
    EscribirINI(QStringLiteral("($WINDIR)"), QStringLiteral("KWE.INI"), QStringLiteral("PDF"), QStringLiteral("Debug"),
                QStringLiteral("S"));
    EXPECT_TRUE(QFile::exists(windows + QStringLiteral("/KWE.INI")));
    // Token, file, section and key are written here in another case than when they were stored.
    // The default is N, so getting S proves that the stored value was found.
    EXPECT_EQ(strLeerINI(QStringLiteral("($winDir)"), QStringLiteral("kwe.ini"), QStringLiteral("pdf"),
                         QStringLiteral("DEBUG"), QStringLiteral("N")),
              QStringLiteral("S"));
    // A missing key and, below, a missing file both give the default back without a box.
    EXPECT_EQ(strLeerINI(QStringLiteral("($WINDIR)"), QStringLiteral("KWE.INI"), QStringLiteral("PDF"),
                         QStringLiteral("TipoRC"), QStringLiteral("X")),
              QStringLiteral("X"));
    EXPECT_EQ(
        strLeerINI(app, QStringLiteral("NINGUNO.INI"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
        QStringLiteral("d"));

    const QString largo(1500, u'v');
    // This one takes the whole path of the file, whereas strLeerINI takes folder and name apart.
    EscribirINIFichero(app + QStringLiteral("/TOLVE_2006.INI"), QStringLiteral("Opciones"), QStringLiteral("Largo"),
                       largo);
    EXPECT_EQ(
        strLeerINI(app, QStringLiteral("TOLVE_2006.INI"), QStringLiteral("Opciones"), QStringLiteral("Largo"), {}),
        largo.left(1023));
    // Neither the defaults nor the cut value counts as an error. With no box so far, the one
    // counted below belongs to the failed write.
    EXPECT_TRUE(recorder.boxes().isEmpty());

    // A write that does not take place says so.
    EscribirINIFichero(folder.file(QStringLiteral("no/existe/X.INI")), QStringLiteral("S"), QStringLiteral("K"),
                       QStringLiteral("V"));
    // The folders of that path do not exist and are not made for the file, so nothing could be
    // written.
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().title, QStringLiteral("Leer INI"));
}

TEST_F(UtilidadesTest, AppendsTheVersionToACaption)
{
    // A last number of zero gives the short form with two numbers; another value there gives the
    // Test form with all three. A zero in the middle is kept, as in v10.0.12.
    EXPECT_EQ(strTextoVersion({1, 2, 0}), QStringLiteral(" (v1.2)"));
    EXPECT_EQ(strTextoVersion({1, 2, 3}), QStringLiteral(" (Test v1.2.3)"));
    EXPECT_EQ(strTextoVersion({10, 0, 12}), QStringLiteral(" (Test v10.0.12)"));
    QWidget form;
    form.setObjectName(QStringLiteral("frmMDI"));
    const qv::ui::Window window(&form);
    window.setCaption(QStringLiteral("Ventana"));
    PonerVersionTitulo(window);
    // The second call is deliberate: PonerVersionTitulo does not look for a version already in the
    // caption, so callers must call it once per window.
    PonerVersionTitulo(window);
    const QString version = strTextoVersion(qv::sys::buildVersion());
    EXPECT_EQ(window.caption(), QStringLiteral("Ventana") + version + version) << "each call appends";
}

TEST_F(UtilidadesTest, StartsAProgramWithItsArgumentsAndWaitsForIt)
{
    EXPECT_TRUE(booLanzarProceso(QStringLiteral("/bin/true"), {}, true, 1));
    // A name of blanks alone starts nothing and still counts as success, even with arguments
    // given.
    EXPECT_TRUE(booLanzarProceso(QStringLiteral("   "), {QStringLiteral("x")}, true, 1)) << "nothing to start";
    // /bin/false ends with a failure code, yet the result is true: the return value tells whether
    // the program could be started.
    EXPECT_TRUE(booLanzarProceso(QStringLiteral("/bin/false"), {}, true, 1)) << "how it ends is its own affair";
    EXPECT_TRUE(recorder.boxes().isEmpty());

    // A program in a folder with blanks, given an argument with blanks and
    // shell characters, which reach it as they are.
    const QString carpeta = folder.file(QStringLiteral("Mis programas"));
    QDir().mkpath(carpeta);
    const QString programa = carpeta + QStringLiteral("/el programa");
    const QString salida = folder.file(QStringLiteral("salida.txt"));
    QFile script(programa);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its first argument to the file named by the second. The pause makes the
    // waiting visible, since a call that returned at once would find no file yet. printf %s adds
    // no line end, so the content can be compared exactly.
    script.write("#!/bin/sh\nsleep 0.2\nprintf %s \"$1\" > \"$2\"\n");
    // The file is closed before it is run: the text must have reached the disk, and Linux refuses
    // to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No event runs while it is waited for.
    bool booEvento = false;
    // A timer of zero fires as soon as events are processed, so the flag would be set if the wait
    // ran an event loop.
    QTimer::singleShot(0, [&] { booEvento = true; });
    // Passed through a shell, this argument would be split at the blank, cut at the semicolon and
    // its $(x) executed. It must arrive as one piece.
    EXPECT_TRUE(booLanzarProceso(programa, {QStringLiteral("a b; $(x)"), salida}, true, 1));
    EXPECT_EQ(qv::testing::readFile(salida), "a b; $(x)") << "waited for its end";
    EXPECT_FALSE(booEvento) << "events ran during the wait";
    // Letting events run now sets the flag, which proves that the timer was pending all along and
    // that the false above was not an accident.
    QCoreApplication::processEvents();
    EXPECT_TRUE(booEvento);

    const QString falta = folder.file(QStringLiteral("no existe"));
    EXPECT_FALSE(booLanzarProceso(falta, {}, true, 1));
    // A program that cannot be started is reported without waiting too, so the two calls leave two
    // boxes.
    EXPECT_FALSE(booLanzarProceso(falta, {}, false, 1));
    ASSERT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.last().title, QStringLiteral("booLanzarProceso"));
    EXPECT_TRUE(recorder.last().prompt.contains(falta));
}

TEST_F(UtilidadesTest, EnterMovesOnAsTabAndIsDiscarded)
{
    QWidget form;
    // Qt takes the order in which the fields are created as the tab order, so Tab leads from
    // primero to segundo.
    auto *primero = new QLineEdit(&form);
    auto *segundo = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    primero->setFocus();
    QApplication::processEvents();
    // The focus must really be on the first field; otherwise finding it on the second one later
    // would say nothing about the key.
    ASSERT_EQ(QApplication::focusWidget(), primero);
    // 13 is the code of Enter. The variable is passed by reference and comes back as 0, which
    // tells the key handler that there is nothing left to process.
    qint16 intTecla = 13;
    EnviarTecla_Tab(intTecla);
    EXPECT_EQ(intTecla, 0);
    // Events are processed before looking at the focus, so that a Tab still in the queue counts as
    // well.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), segundo);
    EXPECT_TRUE(primero->text().isEmpty());
}

TEST_F(UtilidadesTest, FileAndFolderFunctionsKeepWholePaths)
{
    // No name of a folder holds more than 255 bytes, a path may.
    QString largo = folder.path() + u'/' + QString(150, u'l');
    // The rest of the length goes into a second folder. With a base path of 20 characters the
    // first step gives 20 + 1 + 150 = 171, and 300 - 171 - 1 = 128 letters complete the 300, both
    // names staying under the limit for one name.
    largo += u'/' + QString(300 - largo.size() - 1, u'm');
    ASSERT_EQ(largo.size(), 300);
    // The folders are really made because strRutaCorta looks at the disk: an existing path comes
    // back whole and trimmed, a missing one as an empty string.
    ASSERT_TRUE(QDir().mkpath(largo));
    EXPECT_EQ(QLM_FIC::strRutaCorta(largo), largo);
    EXPECT_EQ(QLM_FIC::strRutaCorta(QStringLiteral(" ") + largo + QStringLiteral(" ")), largo);
    EXPECT_EQ(QLM_FIC::strRutaCorta(largo + QStringLiteral("/no")), QString());
    // This works on the text alone, so the path need not exist. The result keeps its final
    // separator, and a bare file name gives an empty string.
    EXPECT_EQ(QLM_FIC::strExtraerRuta(QStringLiteral("  C:\\A\\B.TXT  ")), QStringLiteral("C:\\A\\"));
    EXPECT_EQ(QLM_FIC::strExtraerRuta(QStringLiteral("B.TXT")), QString());
    EXPECT_EQ(QLM_FIC::strExtraerRuta(largo + QStringLiteral("/B.TXT")), largo + u'/');
    EXPECT_EQ(QLM_FIC::strDirectorioSystem(), windows + QStringLiteral("/system")) << "its case is kept";

    // The program's build: the path as given.
    constexpr auto kComoSeDa = QLM_FIC::RutaBorrado::ComoSeDa;
    EXPECT_FALSE(QLM_FIC::BorrarFichero(folder.file(QStringLiteral("falta.txt")), kComoSeDa));
    // A failed deletion leaves its reason in strErrorBorrado, and the successful one further down
    // empties it, so the text has to be read before the next deletion.
    EXPECT_FALSE(QLM_FIC::strErrorBorrado().isEmpty());
    const QString fichero = folder.write(QStringLiteral("b.txt"), "x");
    QFile::setPermissions(fichero, QFile::ReadOwner);
    EXPECT_TRUE(QLM_FIC::BorrarFichero(fichero, kComoSeDa)) << "read-only is cleared first";
    EXPECT_TRUE(QLM_FIC::strErrorBorrado().isEmpty());
    EXPECT_FALSE(QFile::exists(fichero));
    EXPECT_FALSE(QLM_FIC::BorrarFichero(QStringLiteral(" ") + fichero, kComoSeDa)) << "the path is used as given";
    EXPECT_FALSE(QLM_FIC::BorrarFichero(QString(), kComoSeDa)) << "an empty path is no file";
    EXPECT_TRUE(QLM_FIC::BorrarFichero(QString())) << "the general build: nothing to do";
}

TEST_F(UtilidadesTest, FindsAnotherHelpProgramsDataFolder)
{
    const QString local = folder.file(QStringLiteral("Local"));
    const QString red = folder.file(QStringLiteral("Red"));
    QDir().mkpath(local);
    QDir().mkpath(red);
    // This folder is not created: the network folder is returned as written in the options file,
    // without a check on disk.
    const QString largo = QStringLiteral("/datos/") + QString(300, u'r');
    // KWE.INI leads from a program's code to its executable, and the options file is then looked
    // for in that executable's folder. For LOC this is Local/TOLVE_2005.INI, whose LOCAL type
    // makes the program's own folder the answer.
    folder.write(QStringLiteral("Windows/KWE.INI"), "[PROGRAMAS DE AYUDA]\r\nLOC=" + local.toUtf8() +
                                                        "/TOLVE_2005.exe\r\nRED=" + red.toUtf8() +
                                                        "/TOLVE_2005.exe\r\n");
    folder.write(QStringLiteral("Local/TOLVE_2005.INI"), "[Instalacion]\r\nTipoInstalacion=LOCAL\r\n");
    folder.write(QStringLiteral("Red/TOLVE_2005.INI"),
                 "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed=" + largo.toUtf8() + "\r\n");
    EXPECT_EQ(QLM_FINI::strCarpetaRedPrograma(QStringLiteral("LOC"), QStringLiteral("TOLVE_2005.INI")), local + u'/');
    // The type " red " counts despite its blanks and small letters. The answer is then CarpetaRed
    // as it stands, with no separator added, unlike the local case above.
    EXPECT_EQ(QLM_FINI::strCarpetaRedPrograma(QStringLiteral("RED"), QStringLiteral("TOLVE_2005.INI")), largo);
    EXPECT_EQ(QLM_FINI::strCarpetaRedPrograma(QStringLiteral("OTRO"), QStringLiteral("TOLVE_2005.INI")), QString());
    // A network installation that names no folder gives an empty string; the program's own folder
    // is not used in its place.
    folder.write(QStringLiteral("Red/TOLVE_2005.INI"), "[Instalacion]\r\nTipoInstalacion=RED\r\n");
    EXPECT_EQ(QLM_FINI::strCarpetaRedPrograma(QStringLiteral("RED"), QStringLiteral("TOLVE_2005.INI")), QString());

    const QString parametros = folder.file(QStringLiteral("KWEPAR.TXT"));
    // There is no Instal.ini in the application folder yet, so the mark written is I.
    QLM_FINI::GrabarMarcaOrigenPrograma(parametros);
    EXPECT_EQ(qv::profile::readString(parametros, QStringLiteral("Parametros"), QStringLiteral("TIPO_ORIGEN"), {}),
              QStringLiteral("I"));
    writeApp(QStringLiteral("Instal.ini"), "[Opciones]\r\nTIPO_ORIGEN=R\r\n");
    QLM_FINI::GrabarMarcaOrigenPrograma(parametros);
    EXPECT_EQ(qv::profile::readString(parametros, QStringLiteral("Parametros"), QStringLiteral("TIPO_ORIGEN"), {}),
              QStringLiteral("R"));
    EXPECT_TRUE(recorder.boxes().isEmpty());
}

// A plain TEST without ShellTest, so no folder is set through the test hook and the binary's own
// must be found.
TEST(Aplicacion, TheApplicationFolderIsTheBinarysOwn)
{
    EXPECT_EQ(strCarpetaAplicacion(), QCoreApplication::applicationDirPath());
    // A bare file name without a folder, which is why other tests can hand it to writeApp.
    EXPECT_EQ(strFicheroINIPrograma(), QStringLiteral("TOLVE_2006_tests.INI"));
}

} // namespace
} // namespace tolve::testing
