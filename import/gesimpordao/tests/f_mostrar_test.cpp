// The text and message viewer: lines given first, then a Windows-1252 file's
// lines (CR LF, LF and lone CR ends), in the text box or the list box; the
// installed printers with the current one chosen; printing on the printer
// chosen in the list, in Courier New 8.25, a line wider than the page
// continued on the next printed lines (read back with pdftotext); and the
// mouse pointer after loading, which only the import library's build sets
// back to the default.
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "import/gesimpordao/f_mostrar.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "platform/ui/screen.h"

namespace {

using gesimpordao::F_MOSTRAR;
using namespace qv::printer;

// Gives each test three recorded printers with "Segunda" as the current one, a temporary folder
// and a recorder that counts message boxes. The print system and the mouse pointer belong to the
// whole process, not to a form, so what one test sets would reach the next without TearDown.
class Mostrar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps its own reference, so a test can read the recorded jobs after the form
        // has printed through the process's print system.
        sistema = std::make_shared<RecordingPrintSystem>(QStringList{"Primera", "Segunda", "Tercera"}, "Segunda");
        setPrintSystem(sistema);
    }
    void TearDown() override
    {
        // A system without printers also replaces whatever a test put in by itself, such as the
        // PDF one.
        setPrintSystem(std::make_shared<RecordingPrintSystem>());
        qv::ui::setScreenMousePointer(qv::ui::vbDefault);
    }
    // Windows-1252: "Año €" (ñ 0xF1, € 0x80), then "Él" (É 0xC9), "ü" (0xFC).
    QString ficheroAnsi() const
    {
        // The length counts the bytes by hand: 7 for the first line with its CR LF, 3 for the
        // second, 2 for "x" and CR, 3 for "y" and CR LF, 1 for the last. It must change with the
        // text, or the file is cut or read past its end.
        return carpeta.write("ansi.txt", QByteArray("A\xF1o \x80\r\n\xC9l\nx\ry\r\n\xFC", 16));
    }

    qv::testing::TempFolder carpeta;
    qv::testing::MessageBoxRecorder cajas;
    std::shared_ptr<RecordingPrintSystem> sistema;
};

TEST(LineasDeTexto, EndAtCrLfLfOrALoneCrAndALastLineWithoutAnEndCounts)
{
    using gesimpordao::lineasDeTexto;
    EXPECT_EQ(lineasDeTexto(""), QStringList{});
    EXPECT_EQ(lineasDeTexto("a"), QStringList{"a"});
    EXPECT_EQ(lineasDeTexto("a\r\n"), QStringList{"a"});
    EXPECT_EQ(lineasDeTexto("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(lineasDeTexto("a\rb\nc\r\n"), (QStringList{"a", "b", "c"}));
    // LF followed by CR is no pair: each ends a line of its own, both empty.
    EXPECT_EQ(lineasDeTexto("\n\r"), (QStringList{"", ""}));
    // The first CR stands alone and ends one empty line; the second joins the LF and ends another.
    EXPECT_EQ(lineasDeTexto("\r\r\n"), (QStringList{"", ""}));
}

TEST_F(Mostrar, ShowsTheGivenLinesThenTheWindows1252FileInTheTextBoxEachEndedByALineBreak)
{
    F_MOSTRAR f;
    f.AddMensaje("primera");
    f.AddMensaje("");
    f.strFichero = ficheroAnsi();
    f.strTitulo = "<b>Registros</b>";
    f.show();
    EXPECT_TRUE(f.txtMensajes->isVisible());
    EXPECT_FALSE(f.lstMensajes->isVisible());
    EXPECT_EQ(f.windowTitle(), "<b>Registros</b>");
    // The break after "ü" is added by the form, since the file's last line has no end of its own.
    EXPECT_EQ(f.txtMensajes->toPlainText(), QString::fromUtf8("primera\n\nAño €\nÉl\nx\ny\nü\n"));
    // Loading appends the file's lines to the same list that AddMensaje fills, so the given ones
    // stay first.
    EXPECT_EQ(f.colMensajes, (QStringList{"primera", "", QString::fromUtf8("Año €"), QString::fromUtf8("Él"), "x", "y",
                                          QString::fromUtf8("ü")}));
    // Compared with the substitute family because QFontInfo reports the font really used, and
    // Courier New may not be installed.
    EXPECT_EQ(QFontInfo(f.txtMensajes->font()).family(), substituteFamily("Courier New"));
    // Read-only, with both scroll bars.
    EXPECT_TRUE(f.txtMensajes->isReadOnly());
    EXPECT_EQ(f.txtMensajes->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    // Later lines and styles do not change the display.
    f.AddMensaje("tarde");
    f.EstiloLista();
    // Hiding and showing again gives the form a second show, which must not load the lines anew.
    f.hide();
    f.show();
    EXPECT_FALSE(f.lstMensajes->isVisible());
    EXPECT_FALSE(f.txtMensajes->toPlainText().contains("tarde"));
    EXPECT_EQ(cajas.count(), 0);
}

TEST_F(Mostrar, ListStyleShowsEachLineAsAnItem)
{
    F_MOSTRAR f;
    f.EstiloLista();
    f.AddMensaje("uno");
    f.strFichero = ficheroAnsi();
    f.show();
    EXPECT_TRUE(f.lstMensajes->isVisible());
    EXPECT_FALSE(f.txtMensajes->isVisible());
    // One given line and the five of the file, so the file's lines are items 1 to 5.
    ASSERT_EQ(f.lstMensajes->count(), 6);
    EXPECT_EQ(f.lstMensajes->item(0)->text(), "uno");
    EXPECT_EQ(f.lstMensajes->item(1)->text(), QString::fromUtf8("Año €"));
    EXPECT_EQ(f.lstMensajes->item(5)->text(), QString::fromUtf8("ü"));
}

TEST_F(Mostrar, AFileThatCannotBeReadAddsNothingAndShowsNoBox)
{
    QDir().mkdir(carpeta.file("carpeta"));
    // A missing file, a folder and a device that never ends: reading the last one until its end
    // would never return.
    for (const QString &nombre :
         {carpeta.file("no_existe.txt"), carpeta.file("carpeta"), QStringLiteral("/dev/zero")}) {
        F_MOSTRAR f;
        f.AddMensaje("dada");
        f.strFichero = nombre;
        f.show();
        EXPECT_EQ(f.txtMensajes->toPlainText(), "dada\n") << nombre;
    }
    F_MOSTRAR vacia;
    vacia.show();
    EXPECT_EQ(vacia.txtMensajes->toPlainText(), "");
    EXPECT_EQ(cajas.count(), 0);
}

TEST_F(Mostrar, ListsTheInstalledPrintersWithTheCurrentOneChosenAndPrintsOnTheOneChosen)
{
    F_MOSTRAR f;
    f.AddMensaje("línea 1");
    f.AddMensaje("");
    f.AddMensaje("línea 3");
    f.show();
    ASSERT_EQ(f.cboImpresoras->count(), 3);
    EXPECT_EQ(f.cboImpresoras->itemText(0), "Primera");
    EXPECT_EQ(f.cboImpresoras->currentText(), "Segunda");
    // Index 2 is "Tercera", which differs from the current "Segunda", so the job's device name
    // tells which of the two was used.
    f.cboImpresoras->setCurrentIndex(2);
    f.cmd->click();
    ASSERT_EQ(sistema->jobs().size(), 1);
    const RecordedJob &job = sistema->jobs()[0];
    EXPECT_EQ(job.deviceName, "Tercera");
    EXPECT_TRUE(job.finished);
    ASSERT_EQ(job.pages.size(), 1);
    const QList<RecordedText> &textos = job.pages[0].texts;
    // Three lines give two texts, as the empty one draws nothing.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0].text, QString::fromUtf8("línea 1"));
    EXPECT_EQ(textos[0].fontName, "Courier New");
    EXPECT_DOUBLE_EQ(textos[0].points, 8.25);
    // The empty line keeps its place.
    EXPECT_EQ(textos[1].text, QString::fromUtf8("línea 3"));
    EXPECT_GT(textos[1].topLeft.y(), textos[0].topLeft.y() * 2);
    // The application's current printer is left as it was.
    EXPECT_EQ(processPrinter().deviceName(), "Segunda");
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
}

TEST_F(Mostrar, NothingToPrintStartsNoJobAndNoPrinterDisablesTheListAndTheButton)
{
    {
        F_MOSTRAR f;
        f.show();
        f.cmd->click();
        EXPECT_TRUE(sistema->jobs().isEmpty());
    }
    // Replaced before the second form exists, so that form can find no printer at any point of its
    // loading.
    setPrintSystem(std::make_shared<RecordingPrintSystem>());
    F_MOSTRAR f;
    f.AddMensaje("se ve");
    f.show();
    EXPECT_FALSE(f.cboImpresoras->isEnabled());
    EXPECT_FALSE(f.cmd->isEnabled());
    EXPECT_EQ(f.txtMensajes->toPlainText(), "se ve\n");
}

TEST_F(Mostrar, PrintsTheWindows1252FileAndALineWiderThanThePageWholeToPdf)
{
    setPrintSystem(std::make_shared<PdfPrintSystem>(carpeta.file("pdf")));
    QString larga;
    // Thirty groups of one digit and nine letters make 300 characters. At 8.25 points a Courier
    // character is about 4.95 points wide, so the line needs some 1485 points, more than twice the
    // width of an A4 sheet.
    for (int i = 0; i < 30; ++i)
        larga += QStringLiteral("%1abcdefghi").arg(i % 10);
    ASSERT_EQ(larga.size(), 300);
    F_MOSTRAR f;
    f.AddMensaje(larga);
    f.strFichero = ficheroAnsi();
    f.show();
    ASSERT_EQ(f.cboImpresoras->count(), 1);
    EXPECT_EQ(f.cboImpresoras->currentText(), "PDF");
    f.cmd->click();
    const QString pdf = carpeta.file("pdf/job-0001.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const QList<QStringList> paginas = qv::testing::pagesOf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QStringList &lineas = paginas[0];
    // The long line takes several printed lines, none wider than the page,
    // and joined again they give it whole.
    ASSERT_GE(lineas.size(), 8);
    qsizetype partes = 0;
    QString unida;
    // The pieces of the long line end where the file's first line begins; the size check stops the
    // loop if that line was never printed.
    while (partes < lineas.size() && !lineas[partes].startsWith(QString::fromUtf8("Año"))) {
        EXPECT_LT(lineas[partes].size(), 300);
        unida += lineas[partes++];
    }
    EXPECT_GE(partes, 2);
    EXPECT_EQ(unida, larga);
    EXPECT_EQ(lineas.mid(partes),
              (QStringList{QString::fromUtf8("Año €"), QString::fromUtf8("Él"), "x", "y", QString::fromUtf8("ü")}));
}

TEST_F(Mostrar, AfterLoadingOnlyTheImportBuildSetsTheMousePointerBack)
{
    // Set before the form exists, as a caller busy with a long task would leave it.
    qv::ui::setScreenMousePointer(qv::ui::vbHourglass);
    F_MOSTRAR f;
    f.show();
#ifdef QV_MOSTRAR_IMPORTACION
    // The macro must be defined alike for this test and for the form it is linked with, or the
    // wrong branch is expected.
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
#else
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbHourglass);
#endif
}

} // namespace
