// The start-up from a fresh application folder to the main window, headless
// (Qt offscreen, the message-box recorder): the splash texts in order, the
// first run recorded, the outside program's keys, the pristine copy, the
// caption in each language with the version; a failure at each step the
// start-up names, which releases exactly the managers made so far and
// leaves the first run as it was; the main window's language switch, its
// contact and disclaimer windows and its close; copies of the program in
// processes of their own on one folder, and one killed while it copies last
// year's taxpayers.
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <optional>

#include "main/arranque.h"
#include "backup/gescs/f_informe_cs.h"
#include "backup/gescs/testhooks.h"
#include "backup/gescs/tests/respuestas.h"
#include "main/clsgestorred.h"
#include "main/consultasusuario.h"
#include "main/f_attcon.h"
#include "main/f_escudo.h"
#include "main/mdi.h"
#include "services/gestayuda/clsgestorayuda.h"
#include "main/tests/respuestas.h"
#include "main/tests/shellfixture.h"
#include "main/tolve_main.h"
#include "platform/store/database.h"
#include "platform/testing/processes.h"
#include "platform/testing/wholecontents.h"
#include "platform/ui/control.h"
#include "screens/gespan/clsgestorpantallas.h"

namespace tolve::testing {
namespace {

using common_testing::line;
using qv::testing::ModalScript;

// Compared whole with what the start-up gave, so a text added, dropped or moved makes the first
// test fail. Its length is also how many times the splash must have been seen in the test of whole
// texts.
const QStringList kMensajes = {
    QStringLiteral("Abriendo el Interfaz de Red ..."),      QStringLiteral("Abriendo base de datos de lectura"),
    QStringLiteral("Abriendo base de datos de escritura"),  QStringLiteral("Cargando el gestor de mensajes"),
    QStringLiteral("Cargando el gestor de pantallas"),      QStringLiteral("Cargando el gestor de objetos"),
    QStringLiteral("Cargando el gestor de errores"),        QStringLiteral("Cargando el gestor de validaciones"),
    QStringLiteral("Cargando el gestor de conexiones SQL"), QStringLiteral("Cargando el gestor de ficheros")};
// The managers in the order DescargarGestores releases them, which is not the order they are made
// in: goGestorErrores goes last although the validations, connections and files come after it. The
// failure test sorts its expected lists by this one.
const QStringList kGestores = {QStringLiteral("goGestorPantallas"),
                               QStringLiteral("goGestorObjetos"),
                               QStringLiteral("goGestorConexSQL"),
                               QStringLiteral("goInterfazAlmacLectura"),
                               QStringLiteral("goInterfazAlmacEscritura"),
                               QStringLiteral("goGestorRed"),
                               QStringLiteral("gcolListas"),
                               QStringLiteral("goGestorValidaciones"),
                               QStringLiteral("goGestorMensajes"),
                               QStringLiteral("goProcesadorFicheros"),
                               QStringLiteral("goGestorErrores")};
// The last box of every failed start. The failure test also recognises by it the moment at which
// the splash must already be gone.
const QString kFallo =
    QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación 'Pago Fraccionado-2007'.");
const QString kCaptionCas = QStringLiteral("I.R.P.F. - Pago Fraccionado Modelo 847 (v6.0)");
const QString kCaptionEus = QStringLiteral("P.F.E.Z. - Zatikako Ordainketa 847 Eredua (v6.0)");

// The bytes of a shipped file, to compare with what the start-up made of it.
QByteArray shipped(const QString &name)
{
    return qv::testing::readFile(QStringLiteral(QV_SHIPPED_DIR "/") + name);
}

// A fresh application folder: the shipped data bases and programs.
void ponerAplicacion(const QString &p_strApp)
{
    QDir().mkpath(p_strApp);
    for (const QString &name :
         {QStringLiteral("VEDIZE06.MDB"), QStringLiteral("DUZODA06.MDB"), QStringLiteral("ZIRAVO06.MDB")}) {
        // QFile::copy does not replace an existing file, so the folder must be new or emptied for
        // its contents to be the shipped ones.
        QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/") + name, p_strApp + u'/' + name);
        // A copy takes over the permissions of its source, which may be read-only; the program and
        // the tests write into these data bases.
        QFile::setPermissions(p_strApp + u'/' + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A link and not a copy: removing it leaves the real program untouched, but writing through it
    // would not.
    QFile::link(QStringLiteral(KVT_EXE), p_strApp + QStringLiteral("/KVT.exe"));
}

// The base of the start-up tests. It fills the application folder, records what the hooks report
// (splash texts, managers released) and starts the program through arrancar, which also answers
// the disclaimer. The derived classes add a running main window or last year's program.
class ArranqueTest : public ShellTest
{
protected:
    ArranqueTest()
    {
        ponerAplicacion(app);
        // The program takes its INI file's name from its own; without this the test binary's name
        // would be used and the INI files written by the tests would not be read.
        testhooks::setNombrePrograma(QStringLiteral("TOLVE_2006"));
        testhooks::setAlMensajeInicio([this](const QString &t) {
            mensajes << t;
            const QWidgetList ventanas = QApplication::topLevelWidgets();
            // True also when there is no window at all, so a text given before the splash exists
            // is recorded too.
            if (std::none_of(ventanas.begin(), ventanas.end(), [](QWidget *w) { return w->isVisible(); }))
                sinSplash << t;
        });
        testhooks::setAlLiberarGestor([this](const char *n) { liberados << QString::fromLatin1(n); });
    }
    ~ArranqueTest() override
    {
        // The hooks hold a pointer to this object and must go before it does. They are removed
        // before DescargarGestores so that this last release is not recorded.
        testhooks::setAlLiberarGestor({});
        testhooks::setAlMensajeInicio({});
        DescargarGestores();
        testhooks::setNombrePrograma({});
    }
    QString ini(const QString &section, const QString &key, const QString &file = QStringLiteral("TOLVE_2006.INI"))
    {
        // The default text tells a key that is missing from one that is empty; the failure test
        // relies on it to show that PrimeraVez was not written.
        return qv::profile::readString(app + u'/' + file, section, key, QStringLiteral("<ninguna>"), 4096);
    }
    // Main, the disclaimer answered; the main window, or nullptr.
    std::unique_ptr<Mdi> arrancar(ModalScript &p_guion)
    {
        // The answer is set before Main runs and is called when a window with this object name
        // appears. The texts are copied here because the Return key closes the window.
        p_guion.answer(QStringLiteral("F_ESCUDO"), [this](QWidget *w) {
            auto escudo = qobject_cast<F_ESCUDO *>(w);
            textosEscudo = {escudo->lblTitulo[0]->text(), escudo->lblTitulo[1]->text(), escudo->lblMsg[0]->text(),
                            escudo->lblMsg[1]->text(),    escudo->lblMsg[2]->text(),    escudo->lblMsg[3]->text()};
            // Measured while the window is still shown, for the test that every text is whole.
            cortesEscudo = qv::testing::cutContents(escudo);
            QTest::keyClick(escudo, Qt::Key_Return);
        });
        std::unique_ptr<Mdi> mdi(Main());
        if (mdi) {
            // The disclaimer may come after Main has returned, so events are run for up to 10
            // seconds until it has been answered. Otherwise it could open in the middle of a
            // test's own steps. A failed start gives no window and is not waited for.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !textosEscudo.isEmpty(); }, 10000)) << "the disclaimer";
        }
        return mdi;
    }
    // The splash texts given while no window was shown.
    QStringList mensajes, sinSplash, liberados, textosEscudo, cortesEscudo;
};

// A whole first run on one computer: eligeRed(false) answers the installation window and
// TipoInstalacion ends as LOCAL. After it come the INI entries, the pristine copy, the captions
// and menus, and finally the close.
TEST_F(ArranqueTest, AFreshFolderStartsToTheMainWindow)
{
    ModalScript guion;
    guion.answer(QStringLiteral("F_RED"), eligeRed(false));
    // Last year's program is nowhere: the first run asks whether to look for
    // its data by hand.
    recorder.script({qv::vbNo});
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    ASSERT_EQ(recorder.count(), 1) << boxes().join(u'\n');
    EXPECT_EQ(recorder.last().title, QStringLiteral("Rorozozi Dalm Korrseta"));
    EXPECT_EQ(recorder.last().style, qv::vbYesNo | qv::vbQuestion);
    EXPECT_EQ(mensajes, kMensajes);
    EXPECT_TRUE(sinSplash.isEmpty()) << sinSplash.join(u',');
    EXPECT_EQ(ini(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")), QStringLiteral("N"));
    EXPECT_EQ(ini(QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion")), QStringLiteral("LOCAL"));
    EXPECT_EQ(ini(QStringLiteral("KVT"), QStringLiteral("ArchivoKVT"), QStringLiteral("TOLVE_2006.ini")),
              app + QStringLiteral("/TOLVE_2006.kvt"));
    EXPECT_EQ(ini(QStringLiteral("KVT_AGREGAR"), QStringLiteral("Archivo")), app + QStringLiteral("/DUZODA06.MDB"));
    // The pristine copy is compared byte for byte with the shipped user data base, so nothing may
    // have been written into it.
    EXPECT_EQ(qv::testing::readFile(app + QStringLiteral("/BDV.mdb")), shipped(QStringLiteral("DUZODA06.MDB")));
    EXPECT_EQ(mdi->windowTitle(), kCaptionCas);
    EXPECT_TRUE(mdi->isMaximized());
    EXPECT_EQ(mdi->MnuDec[3]->text(), QStringLiteral("&Salir"));
    EXPECT_TRUE(mdi->mnuIdCas->isChecked());
    EXPECT_FALSE(mdi->mnuIdEus->isChecked());
    for (QAction *a : {mdi->MnuDec[1], mdi->mnuAyInd, mdi->MnuHacerCopia, mdi->MnuRecuperarCopia, mdi->mnuInternet,
                       mdi->mnuEscrito, mdi->mnuContestacion, mdi->mnuRecurso})
        EXPECT_TRUE(a->isEnabled()) << a->objectName();
    // The disclaimer has both languages on one window whatever the program's language is. The
    // order is the one arrancar reads them in: the two titles, then the four messages.
    EXPECT_EQ(
        textosEscudo,
        (QStringList{QStringLiteral("P.F.E.Z. 847 EREDUA "), QStringLiteral("I.R.P.F. - PAGO FRACCIONADO MODELO 847"),
                     QStringLiteral("Programa hau 847 ereduko aitorpena egiten laguntzeko prestatu dugu"),
                     QStringLiteral("Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio."),
                     QStringLiteral("Este programa ha sido elaborado con la finalidad de facilitarle la "
                                    "confección de su declaración del I.R.P.F. - Pago Fracccionado modelo 847"),
                     QStringLiteral("Conviene señalar que en el supuesto de diferencias con la normativa "
                                    "vigente, en todo caso, prevalecerá esta.")}));
    ASSERT_TRUE(goGestorRed);
    // The first copy of the program on a folder takes slot 1; the slot's file must be gone after
    // the close.
    EXPECT_EQ(goGestorRed->strUsuario(), QStringLiteral("Usuario_0001.TXT"));

    // A child open refuses the close; once it is gone the managers go.
    auto hijo = new QWidget;
    mdi->addChild(hijo);
    mdi->close();
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(liberados.isEmpty());
    // addChild puts the widget inside another one, and deleting that parent deletes the child with
    // it. Deleting the child alone would leave its parent behind.
    delete hijo->parentWidget();
    // Lets the events left by the deletion run before the second close is tried.
    QApplication::processEvents();
    mdi->close();
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_EQ(liberados, kGestores);
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/_Usuarios/Usuario_0001.TXT")));
}

// KVT.exe, in an application folder whose path has blanks, gets the INI
// file as its one argument and is waited for: it writes what it got only
// after a pause. A pristine copy of the user data base stays as it was.
TEST_F(ArranqueTest, TheOutsideProgramGetsTheIniFileAsItsOneArgumentAndIsWaitedFor)
{
    // Blanks in two folder names: a command line cut at blanks would give the program
    // \"/.../Mis\", \"programas/Pago\" and \"847/TOLVE_2006.ini\", three arguments instead of one.
    const QString otra = folder.file(QStringLiteral("Mis programas/Pago 847"));
    ponerAplicacion(otra);
    testhooks::setCarpetaAplicacion(otra);
    // The link must go first. Opening it for writing would overwrite the program it points to,
    // which the other tests share.
    QFile::remove(otra + QStringLiteral("/KVT.exe"));
    QFile kvt(otra + QStringLiteral("/KVT.exe"));
    ASSERT_TRUE(kvt.open(QIODevice::WriteOnly));
    // Writes the number of arguments and the first one beside itself, after 0.3 seconds. If the
    // start-up went on without waiting, the file could still be missing when it is read below.
    kvt.write("#!/bin/sh\nsleep 0.3\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/argumentos.txt\"\n");
    kvt.close();
    kvt.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    folder.write(QStringLiteral("Mis programas/Pago 847/TOLVE_2006.INI"), "[Instalacion]\r\nPrimeraVez=N\r\n");
    // A pristine copy already there is never replaced.
    folder.write(QStringLiteral("Mis programas/Pago 847/BDV.mdb"), "la de antes");
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    // Set back before the assertion, which may leave the test at once, so the folder is restored
    // in either case.
    testhooks::setCarpetaAplicacion(app);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    EXPECT_EQ(qv::testing::readFile(otra + QStringLiteral("/argumentos.txt")),
              "1\n" + QFile::encodeName(otra) + "/TOLVE_2006.ini\n");
    EXPECT_EQ(qv::testing::readFile(otra + QStringLiteral("/BDV.mdb")), "la de antes");
    mdi->close();
}

// The language read as " e " is Basque; a switch re-captions the window only
// when the language changes, and is written every time.
TEST_F(ArranqueTest, TheLanguageSwitchReCaptionsTheMainWindowAndIsRemembered)
{
    // The blanks and the small letter are part of the test: the value must be trimmed and put in
    // capitals before it is compared.
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Opciones]\r\nIdioma= e \r\n[Instalacion]\r\nPrimeraVez=N\r\n");
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    EXPECT_EQ(mdi->strIdioma(), QStringLiteral("E"));
    EXPECT_EQ(mdi->windowTitle(), kCaptionEus);
    EXPECT_EQ(mdi->MnuDeclarante->title(), QStringLiteral("&Aitortzailea"));
    EXPECT_TRUE(mdi->mnuIdEus->isChecked());

    mdi->mnuIdCas->trigger();
    EXPECT_EQ(mdi->windowTitle(), kCaptionCas);
    EXPECT_EQ(mdi->MnuDeclarante->title(), QStringLiteral("&Declarante"));
    EXPECT_TRUE(mdi->mnuIdCas->isChecked());
    EXPECT_FALSE(mdi->mnuIdEus->isChecked());
    EXPECT_EQ(ini(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("C"));

    // A value and a title that the program would not write make both effects visible. The language
    // is already C, so the title must survive the command, while the \"x\" in the file must be
    // replaced.
    qv::profile::writeString(app + QStringLiteral("/TOLVE_2006.INI"), QStringLiteral("Opciones"),
                             QStringLiteral("Idioma"), QStringLiteral("x"));
    mdi->setWindowTitle(QStringLiteral("sin tocar"));
    mdi->mnuIdCas->trigger();
    EXPECT_EQ(mdi->windowTitle(), QStringLiteral("sin tocar")) << "the same language: nothing re-applied";
    EXPECT_TRUE(mdi->mnuIdCas->isChecked());
    EXPECT_EQ(ini(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("C")) << "written anyway";

    mdi->mnuIdEus->trigger();
    EXPECT_EQ(mdi->windowTitle(), kCaptionEus);
    EXPECT_EQ(ini(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("E"));

    // A switch whose captions cannot be applied shows nothing and is still
    // written.
    {
        // Moves the screen manager out, so the global is empty while the language is switched, and
        // puts it back before anything else needs it.
        std::unique_ptr<gespan::clsGestorPantallas> pantallas = std::move(goGestorPantallas);
        mdi->mnuIdCas->trigger();
        goGestorPantallas = std::move(pantallas);
    }
    EXPECT_TRUE(mdi->mnuIdCas->isChecked());
    EXPECT_EQ(ini(QStringLiteral("Opciones"), QStringLiteral("Idioma")), QStringLiteral("C"));
    // Anything that is not E once trimmed and in capitals ends as C, the empty text included.
    for (const auto &[dado, guardado] : {std::pair{" e ", "E"}, std::pair{"X", "C"}, std::pair{"", "C"}}) {
        mdi->setStrIdioma(QString::fromLatin1(dado));
        EXPECT_EQ(mdi->strIdioma(), QString::fromLatin1(guardado));
    }
    // Covers the switch without a screen manager too: its failure must not have shown a box.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n');
}

// Records the addresses the shell is asked to open.
class Correo : public QObject
{
    Q_OBJECT

public:
    QStringList abiertas;

public slots:
    // Found by its name as text, as setUrlHandler is given it below. A renamed slot would still
    // compile, but no address would be recorded.
    void abrir(const QUrl &p_url) { abiertas << p_url.toString(); }
};

// Starts in Basque, where the contact window has no Friday lines, and clicks its data. Then it
// opens the help's entry page and at the end checks that the disclaimer does not come a second
// time.
TEST_F(ArranqueTest, TheContactWindowShowsTheTextsOfItsLanguageAndOpensAMail)
{
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Opciones]\r\nIdioma=E\r\n[Instalacion]\r\nPrimeraVez=N\r\n");
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi);
    Correo correo;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &correo, "abrir");
    guion.answer(QStringLiteral("F_ATTCON"), [](QWidget *w) {
        auto contacto = qobject_cast<F_ATTCON *>(w);
        EXPECT_EQ(contacto->windowTitle(), QStringLiteral("Kontsultetarako arreta"));
        EXPECT_EQ(contacto->Lbl[5]->text(), QStringLiteral("Astelehenetik ostiralera:"));
        // The two Friday captions and their two data lines.
        for (QLabel *viernes : {contacto->Lbl[6], contacto->Lbl[8], contacto->LblDat[1], contacto->LblDat[5]})
            EXPECT_FALSE(viernes->isVisible());
        // The lines below the Friday lines moved up one place each.
        const auto top = [](QWidget *l) { return qv::ui::Control(l).top(); };
        // Each row names one contact: the captions of Monday, telephone and mail, then the data
        // beside the last two. The telephone must be one line below Monday and the mail one line
        // below that. With tops of 100, 120 and 140 both steps are 20; had the lines not moved up,
        // 100, 140 and 160 would give 40 and 20 and fail.
        for (const auto &[lunes, telefono, correo, datoTelefono, datoCorreo] :
             {std::tuple{5, 2, 3, 2, 3}, std::tuple{9, 11, 10, 6, 7}}) {
            const int fila = top(contacto->Lbl[telefono]) - top(contacto->Lbl[lunes]);
            EXPECT_GT(fila, 0);
            EXPECT_EQ(top(contacto->Lbl[correo]) - top(contacto->Lbl[telefono]), fila);
            EXPECT_EQ(top(contacto->LblDat[datoTelefono]), top(contacto->Lbl[telefono]));
            EXPECT_EQ(top(contacto->LblDat[datoCorreo]), top(contacto->Lbl[correo]));
        }
        // Three clicks but two addresses expected: LblDat[2] is a telephone, which must open
        // nothing, while 3 and 7 are the mails.
        QTest::mouseClick(contacto->LblDat[2], Qt::LeftButton);
        QTest::mouseClick(contacto->LblDat[3], Qt::LeftButton);
        QTest::mouseClick(contacto->LblDat[7], Qt::LeftButton);
        contacto->accept();
    });
    mdi->mnuAyCons->trigger();
    // The handler points to a local object and must be removed before the test ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    // The help's entry page, in the program's language.
    {
        // Records the page asked for and reports success, so no browser is started.
        struct Paginas final : gestayuda::AbridorPaginas
        {
            bool booAbrir(const QString &p_strDestino) override
            {
                abiertas.append(p_strDestino);
                return true;
            }
            QStringList abiertas;
        };
        // Shared with the help manager; the test keeps its own reference because it reads the list
        // after the opener has been taken back.
        auto paginas = std::make_shared<Paginas>();
        gestayuda::setAbridorPaginas(paginas);
        QDir().mkpath(app + QStringLiteral("/_html"));
        writeApp(QStringLiteral("_html/Qv00_C.HTML"), "<html lang=\"es\"></html>");
        // Both languages have a page, so the one opened shows that the language chose it and not
        // the lack of the other file.
        writeApp(QStringLiteral("_html/Qv00_E.HTML"), "<html lang=\"eu\"></html>");
        mdi->mnuAyInd->trigger();
        gestayuda::setAbridorPaginas(nullptr);
        EXPECT_EQ(paginas->abiertas,
                  QStringList{app + QStringLiteral("/_html/Qv00_") + mdi->strIdioma() + QStringLiteral(".HTML")});
    }
    // The main window active again after the modal window: no disclaimer.
    QApplication::setActiveWindow(mdi.get());
    // Gives the activation time to run its events. A second disclaimer would then show among the
    // answered or the unanswered windows.
    QTest::qWait(50);
    EXPECT_EQ(guion.answered(), (QStringList{QStringLiteral("F_ESCUDO"), QStringLiteral("F_ATTCON")}));
    EXPECT_TRUE(guion.unanswered().isEmpty()) << guion.unanswered().join(u' ');
    EXPECT_EQ(correo.abiertas, (QStringList{QStringLiteral("mailto:consultas847@hacienda.example"),
                                            QStringLiteral("mailto:programa847@ayuda.example")}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n');
}

// The splash at each of its messages, the disclaimer, and the contact
// window in Spanish and in Basque show every text and picture whole at the
// default font.
TEST_F(ArranqueTest, TheShellsWindowsShowEveryTextAndPictureWhole)
{
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n");
    QStringList cortesInicio;
    int vistos = 0;
    // Replaces the hook of the base class, so its list of texts stays empty in this test; the cut
    // contents are gathered instead, once per message.
    testhooks::setAlMensajeInicio([&](const QString &) {
        // The line shown is the one before this message.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == u"F_INICIO" && w->isVisible()) {
                ++vistos;
                cortesInicio << qv::testing::cutContents(w);
            }
        }
    });
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    // The hook refers to locals of this test, so it is removed as soon as the start is over.
    testhooks::setAlMensajeInicio({});
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    // Proves that the splash was there to be measured at each message; without it the empty list
    // of cuts below could mean that nothing was looked at.
    EXPECT_EQ(vistos, kMensajes.size());
    EXPECT_EQ(cortesInicio, QStringList());
    EXPECT_EQ(cortesEscudo, QStringList());
    for (QAction *idioma : {mdi->mnuIdCas, mdi->mnuIdEus}) {
        idioma->trigger();
        QStringList cortes;
        QString titulo;
        // Set again in each round because it writes into that round's variables, and before the
        // command is triggered because the window is modal.
        guion.answer(QStringLiteral("F_ATTCON"), [&](QWidget *w) {
            titulo = w->windowTitle();
            cortes = qv::testing::cutContents(w);
            // The command returns only once the window is closed.
            qobject_cast<QDialog *>(w)->accept();
        });
        mdi->mnuAyCons->trigger();
        // The title starts empty, so this also fails when the window was never shown and the empty
        // list of cuts would prove nothing.
        EXPECT_FALSE(titulo.isEmpty() || titulo == u"#");
        EXPECT_EQ(cortes, QStringList()) << titulo;
    }
    EXPECT_TRUE(guion.unanswered().isEmpty()) << guion.unanswered().join(u' ');
}

// The access keys of the menu bar, and of each menu, in each language: one
// per caption (a separator has none), never one for two captions.
TEST_F(ArranqueTest, NoTwoCaptionsOfTheMenuBarOrOfOneMenuShareAnAccessKey)
{
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Instalacion]\r\nPrimeraVez=N\r\n");
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    const auto revisar = [](const QString &p_strDonde, const QList<QAction *> &p_acciones) {
        // From access key to caption, so that a clash can name both captions.
        QMap<QKeySequence, QString> teclas;
        for (const QAction *a : p_acciones) {
            if (a->isSeparator()) {
                EXPECT_EQ(a->text(), QString()) << p_strDonde << ": a separator has no text";
                continue;
            }
            // \"&Salir\" gives Alt+S; a text without the mark gives an empty sequence.
            const QKeySequence tecla = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(tecla.isEmpty()) << p_strDonde << ": " << a->text() << " has no access key";
            // Already reported above. Stored in the map, two captions without a key would be
            // reported once more as sharing one.
            if (tecla.isEmpty())
                continue;
            EXPECT_FALSE(teclas.contains(tecla))
                << p_strDonde << ": " << a->text() << " and " << teclas.value(tecla) << " share " << tecla.toString();
            teclas.insert(tecla, a->text());
        }
    };
    for (QAction *idioma : {mdi->mnuIdCas, mdi->mnuIdEus}) {
        idioma->trigger();
        const QString strIdioma = mdi->strIdioma();
        revisar(strIdioma + QStringLiteral(" menu bar"), mdi->menuBar()->actions());
        // One level down: entries of the bar that open a menu have their own set of keys, which
        // may repeat those of the bar or of another menu.
        for (QAction *a : mdi->menuBar()->actions())
            if (a->menu())
                revisar(strIdioma + u' ' + a->text(), a->menu()->actions());
    }
}

// The taxpayer menu draws its separator as a menu with a plain separator
// draws it: no text beside the line.
TEST_F(ArranqueTest, TheTaxpayerMenusSeparatorIsAPlainSeparator)
{
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Instalacion]\r\nPrimeraVez=N\r\n");
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    QMenu *menu = mdi->MnuDeclarante;
    ASSERT_TRUE(mdi->MnuDec[2]->isSeparator());
    // A menu built here with the same font, texts and enabled states but with Qt's own separator.
    // Both are drawn into images and compared point by point, so any text beside the line shows as
    // a difference.
    QMenu plano;
    plano.setFont(menu->font());
    for (QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            plano.addSeparator();
            continue;
        }
        QAction *copia = plano.addAction(a->text());
        copia->setEnabled(a->isEnabled());
    }
    const QImage dibujado = menu->grab().toImage(), esperado = plano.grab().toImage();
    // The sizes are compared on their own so that a menu widened by a hidden text is reported with
    // its numbers.
    EXPECT_EQ(dibujado.size(), esperado.size());
    EXPECT_TRUE(dibujado == esperado) << "the menu draws something beside its separator";
}

// A failure at each step the start-up names: the step's own box, then the
// one failure message; exactly the managers made so far are released, in
// their order; the first run stays as it was.
TEST_F(ArranqueTest, AFailedStartReleasesExactlyTheManagersMadeSoFar)
{
    // Runs the start once per damaged step and way of writing the INI file, 15 steps by 2, so 30
    // starts. Each step has its own damage and its own list of managers expected to be released.
    const QString vedize = app + QStringLiteral("/VEDIZE06.MDB");
    const QString duzoda = app + QStringLiteral("/DUZODA06.MDB");
    // The data base is open only for this statement. An open reference would meet the program's
    // own opening, which is what the case of step 10 does on purpose with retenida.
    const auto cambiar = [](const QString &p_strBD, const QString &p_strSQL) {
        qv::store::Database::open(p_strBD)->executeScript(p_strSQL);
    };
    const QStringList hastaLaRed = {QStringLiteral("goGestorPantallas"), QStringLiteral("goGestorRed")};
    const QStringList hastaEscritura = {QStringLiteral("goGestorPantallas"), QStringLiteral("goInterfazAlmacLectura"),
                                        QStringLiteral("goInterfazAlmacEscritura"), QStringLiteral("goGestorRed")};
    // The managers made so far, in the order they are released.
    const auto hechos = [](const QStringList &p_colHechos) {
        QStringList out;
        for (const QString &g : kGestores)
            if (p_colHechos.contains(g))
                out << g;
        return out;
    };
    // Each list adds to the one before what the next steps make. The manager of the failing step
    // is in it: with no MENSAJES table goGestorMensajes is still released. Step 15 has the same
    // list as step 14, since goGestorPantallas exists from the beginning.
    const QStringList hastaMensajes = hechos(hastaEscritura + QStringList{QStringLiteral("goGestorMensajes")});
    const QStringList hastaObjetos = hechos(hastaMensajes + QStringList{QStringLiteral("goGestorObjetos")});
    const QStringList hastaListas = hechos(hastaObjetos + QStringList{QStringLiteral("gcolListas")});
    const QStringList hastaErrores = hechos(hastaListas + QStringList{QStringLiteral("goGestorErrores")});
    const QStringList hastaConexiones =
        hechos(hastaErrores + QStringList{QStringLiteral("goGestorValidaciones"), QStringLiteral("goGestorConexSQL")});
    QStringList antesDeFicheros = kGestores;
    antesDeFicheros.removeAll(QStringLiteral("goProcesadorFicheros"));
    // Checks the chain of lists against the full one: after the SQL connections only
    // goProcesadorFicheros is still to be made.
    EXPECT_EQ(hastaConexiones, antesDeFicheros);
    // Keeps the network data base open from preparar until Main has returned.
    qv::store::DatabaseRef retenida;
    // Set while the installation type is chosen: no file can be written.
    std::optional<qv::testing::FileSizeLimit> sinEscritura;
    const struct
    {
        const char *paso;
        // Damages the fresh folder before the start.
        std::function<void()> preparar;
        QStringList liberados;
        // Whether a splash text must have been given: the steps up to 7 fail before the first one,
        // those from 10 on after it.
        bool splash;
        // For damage that must wait until the installation window is open; set earlier it would
        // also hit the writes before that window.
        std::function<void()> alElegir = {};
        // The title of the failing step's own box, where others could fail alike.
        const char *titulo = nullptr;
        // The prompt of the first box, where the step shows one of its own.
        const char *aviso = nullptr;
    } cases[] = {
        {"2: the installation cannot be recorded",
         [] {},
         {QStringLiteral("goGestorPantallas")},
         false,
         [&] { sinEscritura.emplace(0); },
         "Completar Instalacion"},
        {"5: no KVT.exe",
         [&] { QFile::remove(app + QStringLiteral("/KVT.exe")); },
         {QStringLiteral("goGestorPantallas")},
         false},
        {"6: no user data base to copy", [&] { QFile::remove(duzoda); }, {QStringLiteral("goGestorPantallas")}, false},
        {"7: an installation list that is no number",
         [&] {
             // Adds to the INI file already written by the loop, so preparar has to run after it.
             qv::profile::writeString(app + QStringLiteral("/TOLVE_2006.INI"), QStringLiteral("Configuracion"),
                                      QStringLiteral("ArchivosInstalacion"), QStringLiteral("dos"));
         },
         {QStringLiteral("goGestorPantallas")},
         false},
        {"10: the network data base held exclusively",
         [&] {
             // Opened for exclusive use, so the start-up's own opening of the file is refused.
             retenida =
                 qv::store::Database::open(app + QStringLiteral("/ZIRAVO06.MDB"), qv::store::OpenFlag::Exclusive);
         },
         hastaLaRed,
         true,
         {},
         "Rorozozi Dalm Korrseta",
         "El programa está bloqueado por otro usuario."},
        {"11: no reference data base",
         [&] { QFile::remove(vedize); },
         {QStringLiteral("goGestorPantallas"), QStringLiteral("goInterfazAlmacLectura"), QStringLiteral("goGestorRed")},
         true},
        {"12: no user data base",
         [&] {
             // With a pristine copy already in place step 6 has nothing to copy and lets the start
             // go on; the missing data base is then met at step 12.
             QFile::copy(duzoda, app + QStringLiteral("/BDV.mdb"));
             QFile::remove(duzoda);
         },
         hastaEscritura, true},
        {"14: no messages", [&] { cambiar(vedize, QStringLiteral("DROP TABLE MENSAJES")); }, hastaMensajes, true},
        {"15: no screen tables", [&] { cambiar(vedize, QStringLiteral("DROP TABLE INTERFACES_PAN")); }, hastaMensajes,
         true},
        {"16: no object definitions", [&] { cambiar(vedize, QStringLiteral("DROP TABLE OBJETOS")); }, hastaObjetos,
         true},
        {"17: a code list missing", [&] { cambiar(vedize, QStringLiteral("DROP TABLE LISTA_SIGLAS")); }, hastaListas,
         true},
        {"18: no master of objects for the error catalogue",
         [&] { cambiar(vedize, QStringLiteral("DROP TABLE MAESTRO_OBJETOS")); }, hastaErrores, true},
        {"20: no SQL connections", [&] { cambiar(vedize, QStringLiteral("DROP TABLE INTERFACES_BAS")); },
         hastaConexiones, true},
        {"21: a mapped field the user data base lacks",
         [&] { cambiar(duzoda, QStringLiteral("ALTER TABLE PERSONAS DROP COLUMN TELEFONO")); }, antesDeFicheros, true},
        {"22: no record layouts", [&] { cambiar(vedize, QStringLiteral("DROP TABLE MI_FORMATO_ENTRADA")); }, kGestores,
         true},
    };
    // The splash window has gone when the failure message is shown.
    QStringList visiblesAlFallar;
    // Looks at the windows only while the final message is on the screen; the boxes of the single
    // steps come earlier and may still have the splash behind them.
    recorder.whileShown([&](const qv::MessageBoxRequest &r) {
        if (r.prompt != kFallo)
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visiblesAlFallar << w->objectName();
    });
    for (const auto &c : cases) {
        // Once without the entry and once with S: a failed start must neither add PrimeraVez nor
        // change it.
        for (const bool booPrimeraVezEscrita : {false, true}) {
            // The whole folder goes, since the run before may have left data bases without tables,
            // an INI file or a pristine copy.
            QDir(app).removeRecursively();
            ponerAplicacion(app);
            writeApp(QStringLiteral("TOLVE_2006.INI"),
                     booPrimeraVezEscrita ? QByteArray("[Instalacion]\r\nPrimeraVez=S\r\n") : QByteArray());
            c.preparar();
            // Everything recorded is cleared per start; a box left from the last one would be
            // taken for this one's.
            recorder.clear();
            mensajes.clear();
            liberados.clear();
            visiblesAlFallar.clear();
            ModalScript guion;
            // F_RED is answered in all the cases, though those that set alElegir do their damage
            // first, while the window is open.
            guion.answer(QStringLiteral("F_RED"), [&](QWidget *w) {
                if (c.alElegir)
                    c.alElegir();
                eligeRed(false)(w);
            });
            EXPECT_EQ(Main(), nullptr) << c.paso;
            // The limit on file sizes and the exclusive opening end before the checks, so they
            // cannot disturb these or the next folder.
            sinEscritura.reset();
            retenida.reset();
            EXPECT_TRUE(visiblesAlFallar.isEmpty()) << c.paso << ": " << visiblesAlFallar.join(u' ');
            EXPECT_EQ(liberados, c.liberados) << c.paso;
            ASSERT_FALSE(boxes().isEmpty()) << c.paso;
            EXPECT_EQ(boxes().last(), line(QStringLiteral("Rorozozi Dalm Korrseta"), qv::vbCritical, kFallo)) << c.paso;
            const QStringList cajas = boxes();
            // The failure message must be the last box and must come once, even when a step has
            // shown a box of its own before it.
            EXPECT_EQ(std::count_if(cajas.begin(), cajas.end(), [](const QString &b) { return b.endsWith(kFallo); }), 1)
                << c.paso << ": one failure message";
            EXPECT_EQ(!mensajes.isEmpty(), c.splash) << c.paso;
            if (c.titulo) {
                EXPECT_EQ(recorder.titles().first(), QString::fromLatin1(c.titulo)) << c.paso;
            }
            if (c.aviso) {
                EXPECT_EQ(recorder.prompts().first(), QString::fromUtf8(c.aviso)) << c.paso;
            }
            EXPECT_EQ(ini(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")),
                      booPrimeraVezEscrita ? QStringLiteral("S") : QStringLiteral("<ninguna>"))
                << c.paso;
            EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                        std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                                     [](QWidget *w) { return w->isVisible(); }))
                << c.paso << ": no window left open";
        }
    }
    // The observer refers to locals of this test and must not outlive them.
    recorder.whileShown({});
}

// The program itself, started where there is no display, or where the
// display it names cannot be reached: it says how to run it under a virtual
// one and ends, touching nothing.
TEST(Programa, WithoutADisplayItSaysHowToRunItUnderXvfb)
{
    // The real program runs in its own build folder, which the test lists before and after to see
    // that nothing was added or removed.
    const QString app = QFileInfo(QStringLiteral(TOLVE_2006_EXE)).absolutePath();
    // The lock files of the shipped data bases come and go with the other
    // tests that read them at the same time.
    const auto listado = [&] {
        QStringList nombres = QDir(app).entryList(QDir::AllEntries | QDir::Hidden);
        nombres.removeIf([](const QString &n) { return n.endsWith(QStringLiteral(".ldb"), Qt::CaseInsensitive); });
        return nombres;
    };
    // The empty text stands for no display at all, which the program tests itself; \":987\" names
    // one that cannot be reached, which shows only when the application is made.
    for (const char *pantalla : {"", ":987"}) {
        QProcess programa;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // Whatever the session running the tests has set would give the program a display or
        // another platform, so all of it is taken out first.
        for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
            entorno.remove(QString::fromLatin1(variable));
        if (*pantalla)
            entorno.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(pantalla));
        programa.setProcessEnvironment(entorno);
        const QStringList antes = listado();
        programa.start(QStringLiteral(TOLVE_2006_EXE), {});
        ASSERT_TRUE(programa.waitForFinished(30000)) << pantalla;
        // Qt's fatal error would abort the process, which counts as a crash; the message handler
        // has to end it in the normal way with its own code.
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << pantalla;
        EXPECT_NE(programa.exitCode(), 0) << pantalla;
        EXPECT_TRUE(programa.readAllStandardError().contains("xvfb-run")) << pantalla;
        EXPECT_EQ(listado(), antes) << pantalla;
    }
}

// Copies of the program in processes of their own (tolve_programa).
class Copia
{
public:
    explicit Copia(const QStringList &p_args)
    {
        m_process.start(QStringLiteral(TOLVE_PROGRAMA), p_args);
        m_process.waitForStarted(10000);
    }
    // Closing its input asks the other process to end. One that has not ended after 20 seconds is
    // killed, and the last wait keeps it from outliving the test and its folder.
    ~Copia()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    // The line that begins with the marker, the boxes before it kept.
    QString hasta(const QByteArray &p_marca)
    {
        for (;;) {
            while (!m_process.canReadLine())
                if (!m_process.waitForReadyRead(60000))
                    return QStringLiteral("<nada>");
            const QByteArray linea = m_process.readLine().trimmed();
            if (linea.startsWith(p_marca) || linea == "fallo")
                return QString::fromUtf8(linea);
            // Kept so that a failed comparison can show which boxes the other process had.
            cajas << QString::fromUtf8(linea);
        }
    }
    // SIGKILL leaves the process no chance to tidy up, as in a power cut. The wait makes sure it
    // is gone, and its files with it, before the test opens them.
    void mata()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    QStringList cajas;
    QProcess m_process;
};

TEST_F(ArranqueTest, TwoCopiesOnOneApplicationFolderGetSlotsOneAndTwo)
{
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Instalacion]\r\nPrimeraVez=N\r\n");
    Copia primera({app}), segunda({app});
    QStringList usuarios{primera.hasta("mdi"), segunda.hasta("mdi")};
    // Either process may be the first to take a slot, so only the set of the two is fixed.
    usuarios.sort();
    EXPECT_EQ(usuarios, (QStringList{QStringLiteral("mdi Usuario_0001.TXT"), QStringLiteral("mdi Usuario_0002.TXT")}))
        << primera.cajas.join(u'\n').toStdString() << segunda.cajas.join(u'\n').toStdString();
    EXPECT_TRUE(primera.cajas.isEmpty() && segunda.cajas.isEmpty());
}

// The backup commands of the main window, the file windows answered as a
// user answers them.
class CopiaSeguridadTest : public ArranqueTest
{
protected:
    // The program is already running when a test body begins. A constructor cannot use
    // ASSERT_TRUE, so a failed start is only noted here and each test asserts mdi before using it.
    CopiaSeguridadTest()
    {
        writeApp(QStringLiteral("TOLVE_2006.INI"), "[Opciones]\r\nIdioma=C\r\n[Instalacion]\r\nPrimeraVez=N\r\n");
        mdi = arrancar(guion);
        EXPECT_TRUE(mdi) << boxes().join(u'\n');
    }
    // The hooks set by the tests refer to their locals; removed here, they cannot reach the next
    // test.
    ~CopiaSeguridadTest() override { gescs::testhooks::setAlPaso({}); }
    QString usuario() const { return app + QStringLiteral("/DUZODA06.MDB"); }
    // Message texts are taken from the program's own catalogue in Castilian, the language written
    // in the constructor.
    QString mensaje(int p_intNumero) const { return strObtenerMensaje(QStringLiteral("PAN"), p_intNumero, "C"); }
    // The first column of the first row, as text.
    QString contar(const QString &p_strSQL) const { return goInterfazAlmacEscritura->Dtb->query(p_strSQL).text(0); }
    // Backup into the application folder under the name.
    void hacerCopia(const QString &p_strNombre)
    {
        // The answer has to be there before the command runs, because the file window is modal and
        // blocks until it is closed.
        guion.answer(QStringLiteral("F_GUARDAR"), gescs_testing::guardarComo(p_strNombre));
        mdi->MnuHacerCopia->trigger();
    }
    // Restore of the copy named, its content accepted and confirmed.
    void recuperarCopia(const QString &p_strNombre)
    {
        guion.answer(QStringLiteral("F_ELEGIR"), gescs_testing::elegir(p_strNombre));
        // Looks for the report window every 5 milliseconds while the restore runs. This way the
        // state of the main window can be noted at the moment the report is on the screen.
        QTimer buscar;
        buscar.setInterval(5);
        QObject::connect(&buscar, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == u"F_INFORME_CS" && w->isVisible()) {
                    // Stopped at the first sight of the window, so its button is pressed once.
                    buscar.stop();
                    informeMostrado = true;
                    principalHabilitada = mdi->isEnabled();
                    // The click is put off until this handler has returned, so the window does not
                    // close from inside the loop over the windows.
                    QTimer::singleShot(0, w, [w] { static_cast<gescs::F_INFORME_CS *>(w)->Cmd[0]->click(); });
                }
        });
        // Started before the command, which comes back only when the restore is over.
        buscar.start();
        recorder.script({qv::vbYes});
        mdi->MnuRecuperarCopia->trigger();
    }
    ModalScript guion;
    std::unique_ptr<Mdi> mdi;
    // principalHabilitada starts as true, so a restore that showed no report fails the test too.
    bool informeMostrado = false, principalHabilitada = true;
};

TEST_F(CopiaSeguridadTest, TheMainWindowSavesAndRestoresItsDataAndChecksTheImportMarksAfterwards)
{
    ASSERT_TRUE(mdi);
    recorder.clear();
    // One taxpayer with one return, the row that is counted after the restore.
    goInterfazAlmacEscritura->Dtb->executeScript(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'Ana');"
                       "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H');"
                       "INSERT INTO [DECLARACION 847] (NIF, EJERCICIO, PERIODO, CONTADOR, GP10_TOTAL) VALUES "
                       "('11111111H', 2006, '1T', 1, 150);"));
    hacerCopia(QStringLiteral("Copia Seguridad 847 2007"));
    const QString fichero = app + QStringLiteral("/Copia Seguridad 847 2007.KWE");
    // The name was given without an extension; the message must show the file as written, with
    // .KWE.
    EXPECT_EQ(boxes(), QStringList{line(mdi->windowTitle(), qv::vbInformation, mensaje(15) + u' ' + fichero)});
    EXPECT_TRUE(QFile::exists(fichero));
    // Open again, shared: another copy of the program can start.
    ASSERT_TRUE(goInterfazAlmacEscritura->Dtb && goInterfazAlmacEscritura->Dtb->isOpen());
    EXPECT_FALSE(goInterfazAlmacEscritura->Dtb->isExclusive());
    {
        // A second process is the real proof of shared use: it could not start on a data base that
        // this one still held exclusively.
        Copia otra({app});
        EXPECT_TRUE(otra.hasta("mdi").startsWith(QStringLiteral("mdi "))) << otra.cajas.join(u'\n').toStdString();
    }

    // The data changed and the import marks' table gone; the restore brings
    // the copy's rows and the check makes the table again.
    goInterfazAlmacEscritura->Dtb->executeScript(
        QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS; DROP TABLE MARCAS_IMPORTACION;"));
    QByteArray copia = qv::testing::readFile(fichero);
    recorder.clear();
    recuperarCopia(QFileInfo(fichero).fileName());
    EXPECT_TRUE(informeMostrado);
    EXPECT_FALSE(principalHabilitada) << "the main window is disabled during the restore";
    EXPECT_TRUE(mdi->isEnabled());
    const QStringList cajas = boxes();
    // At least the confirmation answered with Yes and the closing message.
    ASSERT_GE(cajas.size(), 2) << cajas.join(u'\n');
    EXPECT_EQ(cajas.last(), line(mdi->windowTitle(), qv::vbInformation, mensaje(16)));
    EXPECT_EQ(contar(QStringLiteral("SELECT count(*) FROM [DECLARACION 847]")), QStringLiteral("1"));
    EXPECT_TRUE(goInterfazAlmacEscritura->Dtb->hasTable(QStringLiteral("MARCAS_IMPORTACION")));
    // The data base that the restore replaced has been kept aside.
    EXPECT_TRUE(QFile::exists(app + QStringLiteral("/_bak/DUZODA061.BAK")));
}

TEST_F(CopiaSeguridadTest, WhileAnotherCopyRunsOnlyMessage6IsShown)
{
    ASSERT_TRUE(mdi);
    // Stays running until the end of the test, when its destructor closes it.
    Copia otra({app});
    ASSERT_TRUE(otra.hasta("mdi").startsWith(QStringLiteral("mdi ")));
    recorder.clear();
    mdi->MnuHacerCopia->trigger();
    mdi->MnuRecuperarCopia->trigger();
    // Two commands, so message 6 twice and nothing else.
    EXPECT_EQ(boxes(), QStringList(2, line(mdi->windowTitle(), qv::vbInformation, mensaje(6))));
    EXPECT_EQ(guion.answered(), QStringList{"F_ESCUDO"}) << "no file window";
    EXPECT_TRUE(goInterfazAlmacEscritura->Dtb && goInterfazAlmacEscritura->Dtb->isOpen()) << "never closed";
    // The refusal comes before the work folder is made.
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("/_TMPCS")));
}

// A data base that cannot be opened again ends the program in order; shared
// access that cannot be given back is said.
TEST_F(CopiaSeguridadTest, AFailureToOpenTheDataAgainOrToShareThemIsShown)
{
    ASSERT_TRUE(mdi);
    recorder.clear();
    // The path is spoilt only at the step \"comprobada\", so the start of the backup still finds
    // the network data base and the failure falls on giving back shared use.
    gescs::testhooks::setAlPaso([&](const QString &p) {
        if (p == u"comprobada")
            goGestorRed->strBD_RED = app + QStringLiteral("/NO_EXISTE.MDB");
    });
    hacerCopia(QStringLiteral("Compartida"));
    EXPECT_EQ(boxes().last(), line(mdi->windowTitle(), qv::vbExclamation, mensaje(22)));
    EXPECT_TRUE(mdi->isVisible());
    // Put back so that the second half fails for its own reason only.
    goGestorRed->strBD_RED = app + QStringLiteral("/ZIRAVO06.MDB");

    recorder.clear();
    // Now the user data base itself is moved away at the same step, and opening it again fails.
    gescs::testhooks::setAlPaso([&](const QString &p) {
        if (p == u"comprobada")
            QFile::rename(usuario(), usuario() + QStringLiteral(".fuera"));
    });
    hacerCopia(QStringLiteral("Sin datos"));
    EXPECT_EQ(boxes().last(), line(mdi->windowTitle(), qv::vbCritical, mensaje(21)));
    // The window is not required to close within the command itself; events are run for up to 5
    // seconds until it has.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mdi->isVisible(); }, 5000)) << "the program ends";
    EXPECT_FALSE(goGestorRed) << "its managers released";
}

// The user data base holds exactly the tables a restore registers, and an
// installed one that lacks a shipped view gets it when the program opens it.
TEST_F(ArranqueTest, TheUserDataBaseHoldsTheRestoresTablesAndGetsTheViewsItLacks)
{
    QStringList tablas =
        qv::store::Database::open(app + QStringLiteral("/DUZODA06.MDB"), qv::store::OpenFlag::ReadOnly)->tableNames();
    QStringList registradas;
    for (const auto &[tabla, datos] : Mdi::kTablasCopia)
        registradas << tabla;
    // Only the sets have to agree, not the order, so both lists are sorted.
    tablas.sort();
    registradas.sort();
    EXPECT_EQ(tablas, registradas);
    EXPECT_EQ(colConsultasUsuario(), (QStringList{"LST01", "LST03", "RESUMEN_DECLARANTES"}));

    // Two of the three views are dropped before the start, as in an older installation; opening
    // the program must make them again.
    qv::store::Database::open(app + QStringLiteral("/DUZODA06.MDB"))
        ->executeScript(QStringLiteral("DROP VIEW RESUMEN_DECLARANTES; DROP VIEW LST01;"));
    writeApp(QStringLiteral("TOLVE_2006.INI"), "[Instalacion]\r\nPrimeraVez=N\r\n");
    ModalScript guion;
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    EXPECT_TRUE(goInterfazAlmacEscritura->Dtb->hasQuery(QStringLiteral("RESUMEN_DECLARANTES")));
    EXPECT_TRUE(goInterfazAlmacEscritura->Dtb->hasQuery(QStringLiteral("LST01")));
    // The columns show that the view has its real definition and is not just a name.
    EXPECT_EQ(goInterfazAlmacEscritura->Dtb->fieldNames(QStringLiteral("RESUMEN_DECLARANTES")),
              (QStringList{"NIF", "NOMBRE", "MUNICIPIO", "IMPORTE"}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n');
}

// Last year's program known to KWE.INI, with two taxpayers.
class AnteriorTest : public ArranqueTest
{
protected:
    AnteriorTest()
    {
        const QString anterior = folder.file(QStringLiteral("Programa 2005"));
        QDir().mkpath(anterior);
        // The program file named here is not created: its path only leads to the folder. No INI
        // file is written there either, so by the rule of strCarpetaRedPrograma the folder itself
        // is where the data are.
        qv::profile::writeString(windows + QStringLiteral("/KWE.INI"), QStringLiteral("PROGRAMAS DE AYUDA"),
                                 QStringLiteral("QV05"), anterior + QStringLiteral("/TOLVE_2005.EXE"));
        qv::store::Database::create(
            anterior + QStringLiteral("/TOLVEW05.mdb"),
            QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                           "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, ACTIVIDAD TEXT);"
                           "INSERT INTO PERSONAS VALUES ('11111111H', 'ANA'), ('22222222J', 'LUIS');"
                           "INSERT INTO DECLARANTES VALUES ('11111111H', 'A'), ('22222222J', 'B');"));
    }
    // Opened read-only, so counting cannot change or create anything in the file under test.
    int personas(const QString &p_strBD)
    {
        return qv::store::Database::open(p_strBD, qv::store::OpenFlag::ReadOnly)
            ->query(QStringLiteral("SELECT count(*) FROM PERSONAS"))
            .text(0)
            .toInt();
    }
};

// The first workstation of a network copies last year's taxpayers; a
// second one into the same folder is not the first and copies nothing.
TEST_F(AnteriorTest, OnlyTheFirstWorkstationCopiesLastYearsTaxpayers)
{
    const QString red = folder.file(QStringLiteral("red"));
    {
        // The first workstation starts and closes within this block, so the second one finds the
        // network folder already configured and nobody in it.
        ModalScript guion;
        instalaEnRed(guion, red);
        std::unique_ptr<Mdi> mdi = arrancar(guion);
        ASSERT_TRUE(mdi) << boxes().join(u'\n');
        mdi->close();
    }
    EXPECT_EQ(personas(red + QStringLiteral("/DUZODA06.MDB")), 2);
    const QString otra = folder.file(QStringLiteral("Otro puesto"));
    ponerAplicacion(otra);
    testhooks::setCarpetaAplicacion(otra);
    ModalScript guion;
    instalaEnRed(guion, red);
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    // Still the two of the first workstation: the second one has added nothing and, as the next
    // check shows, has asked nothing.
    EXPECT_EQ(personas(red + QStringLiteral("/DUZODA06.MDB")), 2);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u'\n');
    EXPECT_EQ(personas(otra + QStringLiteral("/DUZODA06.MDB")), 0) << "the local one is not used";
    mdi->close();
    // The base class goes on with its own folder when it takes the managers down.
    testhooks::setCarpetaAplicacion(app);
}

// Two workstations started at once on one network folder: slots 1 and 2,
// and last year's taxpayers copied once.
TEST_F(AnteriorTest, TwoWorkstationsStartedAtOnceGetSlotsOneAndTwoAndOneFirstRun)
{
    const QString red = folder.file(QStringLiteral("red"));
    const QString otra = folder.file(QStringLiteral("Otro puesto"));
    ponerAplicacion(otra);
    // Both processes are running before either is read from, so their first runs overlap on the
    // network folder.
    Copia primera({app, QStringLiteral("--red"), red}), segunda({otra, QStringLiteral("--red"), red});
    QStringList usuarios{primera.hasta("mdi"), segunda.hasta("mdi")};
    usuarios.sort();
    EXPECT_EQ(usuarios, (QStringList{QStringLiteral("mdi Usuario_0001.TXT"), QStringLiteral("mdi Usuario_0002.TXT")}))
        << primera.cajas.join(u'\n').toStdString() << segunda.cajas.join(u'\n').toStdString();
    EXPECT_TRUE(primera.cajas.isEmpty() && segunda.cajas.isEmpty())
        << primera.cajas.join(u'\n').toStdString() << segunda.cajas.join(u'\n').toStdString();
    // Two taxpayers, not four, and no box in either process: one did the copy and the other went
    // on without it.
    EXPECT_EQ(personas(red + QStringLiteral("/DUZODA06.MDB")), 2);
}

// A copy whose return to shared use fails after a change of period ends at
// once, and in order: its slot file and its lock rows (the taxpayer whose
// returns list it had open) go with it.
TEST_F(AnteriorTest, ACopyWhoseReturnToSharedUseFailsEndsReleasingItsSlotAndItsLocks)
{
    const QString red = folder.file(QStringLiteral("red"));
    Copia copia({app, QStringLiteral("--red"), red, QStringLiteral("--fallo-compartir")});
    ASSERT_EQ(copia.hasta("mdi"), QStringLiteral("mdi Usuario_0001.TXT")) << copia.cajas.join(u'\n').toStdString();
    const QString slot = red + QStringLiteral("/_Usuarios/Usuario_0001.TXT");
    EXPECT_TRUE(QFileInfo::exists(slot));
    EXPECT_EQ(copia.hasta("lista"), QStringLiteral("lista 1")) << copia.cajas.join(u'\n').toStdString();
    // The process must end by itself: its input is still open here, since only the destructor of
    // Copia closes it.
    ASSERT_TRUE(copia.m_process.waitForFinished(30000)) << copia.m_process.readAllStandardOutput().toStdString();
    EXPECT_EQ(copia.m_process.exitStatus(), QProcess::NormalExit);
    // An ordinary exit with code 1, neither a crash nor the end that follows a normal close.
    EXPECT_EQ(copia.m_process.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(slot));
    // No lock row is left, so the taxpayer it had open is free for the other workstations.
    EXPECT_EQ(qv::store::Database::open(red + QStringLiteral("/ZIRAVO06.MDB"), qv::store::OpenFlag::ReadOnly)
                  ->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS"))
                  .text(0),
              QStringLiteral("0"));
    // What it stored before is there for the next copy.
    EXPECT_EQ(qv::store::Database::open(red + QStringLiteral("/DUZODA06.MDB"), qv::store::OpenFlag::ReadOnly)
                  ->query(QStringLiteral("SELECT (SELECT count(*) FROM [DECLARACION 847]) ||"
                                         " (SELECT count(*) FROM DECLARANTES)"))
                  .text(0),
              QStringLiteral("33"));
}

// Killed while it appends last year's taxpayers: none is appended, and the
// first run stays to do (its next start copies them).
TEST_F(AnteriorTest, AStartKilledWhileItCopiesLastYearsTaxpayersLeavesNoneAndTheFirstRunToDo)
{
    {
        // The pause holds the process just before it appends to DECLARANTES, so the kill falls
        // inside the import.
        Copia copia({app, QStringLiteral("--local"), QStringLiteral("--pausa"), QStringLiteral("DECLARANTES")});
        ASSERT_EQ(copia.hasta("antes"), QStringLiteral("antes DECLARANTES")) << copia.cajas.join(u'\n').toStdString();
        copia.mata();
    }
    // PERSONAS is empty as well, though the pause was at another table: the import counts as a
    // whole or not at all.
    EXPECT_EQ(personas(app + QStringLiteral("/DUZODA06.MDB")), 0);
    // The entry may be missing or hold another value; what matters is that it does not say the
    // first run is done.
    EXPECT_NE(ini(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")), QStringLiteral("N"));
    ModalScript guion;
    guion.answer(QStringLiteral("F_RED"), eligeRed(false));
    // A plain new start on the same folder, with no repair in between, copies both taxpayers and
    // records the first run.
    std::unique_ptr<Mdi> mdi = arrancar(guion);
    ASSERT_TRUE(mdi) << boxes().join(u'\n');
    EXPECT_EQ(personas(app + QStringLiteral("/DUZODA06.MDB")), 2);
    EXPECT_EQ(ini(QStringLiteral("Instalacion"), QStringLiteral("PrimeraVez")), QStringLiteral("N"));
    mdi->close();
}

} // namespace
} // namespace tolve::testing

#include "arranque_test.moc"
