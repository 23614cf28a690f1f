// The text window: what it gives back for what is typed or pasted (line
// breaks as CR LF, apostrophes as double quotes, at most 65,000 characters),
// its captions by language, and Escape, which leaves it open.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "documents/daqv06/f_aleg_docu.h"
#include "documents/daqv06/f_personas.h"

namespace daqv06 {
namespace {

// The window loaded with a text and shown (not modal, so the test can type).
struct Ventana
{
    // Sets the text, kind and language before Form_Load, because the tests read the captions and
    // the loaded text straight after it with no further call. The defaults give an empty
    // allegations window in Spanish.
    explicit Ventana(const QString &p_strTexto = QString(), bool p_booAlegacion = true,
                     const QString &p_strIdioma = QStringLiteral("C"))
    {
        frm.strTexto = p_strTexto;
        frm.booAlegacion = p_booAlegacion;
        frm.strIdioma = p_strIdioma;
        frm.Form_Load();
        frm.show();
        frm.txtMemo->setFocus();
    }
    // Goes through the application clipboard and the box's own paste, so the text meets the same
    // handling as a user's paste. It replaces whatever the clipboard held and inserts at the
    // cursor.
    void pegar(const QString &p_strTexto)
    {
        QApplication::clipboard()->setText(p_strTexto);
        frm.txtMemo->paste();
    }
    F_ALEG_DOCU frm;
};

// Each kind of break becomes one CR LF, and only CR followed by LF counts as a single break. In
// "a\n\n\rb\n" the LF, LF and CR before the b are three breaks, so three CR LF come back there and
// one more at the end.
TEST(TextoTest, PastedLineBreaksAndApostrophesComeBackAsStored)
{
    const struct
    {
        const char *caso;
        QString pegado;
        QString guardado;
    } casos[] = {
        {"LF", "uno\ndos", "uno\r\ndos"},
        {"CR LF", "uno\r\ndos", "uno\r\ndos"},
        {"lone CR", "uno\rdos", "uno\r\ndos"},
        {"paragraph separator", QStringLiteral("uno") + QChar(0x2029) + "dos", "uno\r\ndos"},
        {"line separator", QStringLiteral("uno") + QChar(0x2028) + "dos", "uno\r\ndos"},
        {"empty lines kept", "a\n\n\rb\n", "a\r\n\r\n\r\nb\r\n"},
        {"apostrophes", "l'acte d'aujourd'hui", "l\"acte d\"aujourd\"hui"},
        {"other characters unchanged", QStringLiteral("a\tb") + QChar(0x00A0) + "\"c\"",
         QStringLiteral("a\tb") + QChar(0x00A0) + "\"c\""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Ventana v;
        v.pegar(c.pegado);
        // Button 0 accepts: strTexto is read only after it, when it holds the converted text of
        // the box.
        v.frm.cmd_Click(0);
        EXPECT_TRUE(v.frm.booAceptar);
        EXPECT_EQ(v.frm.strTexto, c.guardado);
    }
}

// Loading and accepting without an edit must not alter a stored text: the blank line, the double
// quotes and the final CR LF have to survive the trip through the box, which would otherwise
// change records that were merely opened.
TEST(TextoTest, AStoredTextComesBackWholeAndAnEmptyOneEmpty)
{
    const QString strGuardado = QStringLiteral("Primera línea\r\n\r\nTercera \"citada\"\r\n");
    Ventana v(strGuardado);
    v.frm.cmd_Click(0);
    EXPECT_EQ(v.frm.strTexto, strGuardado);

    Ventana vacia;
    vacia.frm.cmd_Click(0);
    EXPECT_TRUE(vacia.frm.booAceptar);
    EXPECT_EQ(vacia.frm.strTexto, QString());
}

// Pasting 70,000 characters drops 5,000, and the box is already at the limit before accepting. The
// final comparison with a run of x alone also shows that the refused y replaced nothing.
TEST(TextoTest, APasteIsCutAt65000CharactersAndTheNextTypedOneRefused)
{
    Ventana v;
    v.pegar(QString(70000, u'x'));
    EXPECT_EQ(v.frm.txtMemo->toPlainText().size(), kMaxTexto);
    QTest::keyClick(v.frm.txtMemo, Qt::Key_Y);
    EXPECT_EQ(v.frm.txtMemo->toPlainText().size(), kMaxTexto);
    v.frm.cmd_Click(0);
    EXPECT_EQ(v.frm.strTexto, QString(kMaxTexto, u'x'));
}

TEST(TextoTest, EnterStartsANewLineAndEscapeLeavesTheWindowOpen)
{
    const QString strGuardado = QStringLiteral("sin cambios");
    Ventana v(strGuardado);
    // Typing has to start after the loaded text, since the expected result is that text followed
    // by the new line.
    v.frm.txtMemo->moveCursor(QTextCursor::End);
    QTest::keyClick(v.frm.txtMemo, Qt::Key_Return);
    QTest::keyClicks(v.frm.txtMemo, QStringLiteral("nueva"));
    // Escape goes to the box and then to the window itself, as either could handle the key.
    // Visibility is what proves the window stayed open: a result of 0 is also what a rejected
    // dialog gives.
    QTest::keyClick(v.frm.txtMemo, Qt::Key_Escape);
    QTest::keyClick(&v.frm, Qt::Key_Escape);
    EXPECT_TRUE(v.frm.isVisible());
    EXPECT_EQ(v.frm.result(), 0);
    // strTextoCaja reads the edited box, with CR LF breaks, before a button is pressed.
    EXPECT_EQ(v.frm.strTextoCaja(), strGuardado + QStringLiteral("\r\nnueva"));
    // Cancel gives the caller its own text back.
    v.frm.cmd_Click(1);
    EXPECT_FALSE(v.frm.isVisible());
    EXPECT_FALSE(v.frm.booAceptar);
    EXPECT_EQ(v.frm.strTexto, strGuardado);
}

// The language code is compared with its case: "E" gives the Basque captions, while "e" falls back
// to the Spanish ones.
TEST(TextoTest, CaptionsFollowTheKindAndTheLanguage)
{
    const struct
    {
        bool alegacion;
        const char *idioma;
        const char *ventana, *aceptar, *cancelar;
    } casos[] = {
        {true, "C", "Alegaciones", "&Aceptar", "&Cancelar"}, {false, "C", "Documentación", "&Aceptar", "&Cancelar"},
        {true, "E", "Alegazioak", "&Onartu", "&Ezeztatu"},   {false, "E", "Agiria", "&Onartu", "&Ezeztatu"},
        {true, "e", "Alegaciones", "&Aceptar", "&Cancelar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        Ventana v(QString(), c.alegacion, QString::fromLatin1(c.idioma));
        EXPECT_EQ(v.frm.windowTitle(), QString::fromUtf8(c.ventana));
        EXPECT_EQ(v.frm.cmd[0]->text(), QString::fromUtf8(c.aceptar));
        EXPECT_EQ(v.frm.cmd[1]->text(), QString::fromUtf8(c.cancelar));
    }
}

// A number of one to four digits is filled with zeros to five, so 6001 becomes 06001, and a value
// of zero becomes empty. Text that is not a plain number, such as "6 01", and longer numbers pass
// unchanged.
TEST(CodigoPostalTest, AcceptPadsShortNumbersOnTheLeftAndKeepsTheRest)
{
    const struct
    {
        const char *escrito, *guardado;
    } casos[] = {
        {"", ""},          {"0", ""},          {"00000", ""},  {"5", "00005"},       {"60", "00060"},
        {"6001", "06001"}, {"60005", "60005"}, {"abc", "abc"}, {"123456", "123456"}, {"6 01", "6 01"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(strFormatearCodigoPostal(QString::fromLatin1(c.escrito)), QString::fromLatin1(c.guardado))
            << c.escrito;
}

// Unlike the formatting done on accepting, leaving the box also empties text that is not a number:
// "abc" is kept there but cleared here.
TEST(CodigoPostalTest, LeavingTheBoxEmptiesNoNumberAndFillsShortOnes)
{
    const struct
    {
        const char *escrito, *mostrado;
    } casos[] = {
        {"0", ""}, {"00000", ""}, {"abc", ""}, {"", ""}, {"5", "00005"}, {"6000", "06000"}, {"60005", "60005"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(strCodigoPostalCaja(QString::fromLatin1(c.escrito)), QString::fromLatin1(c.mostrado)) << c.escrito;
}

} // namespace
} // namespace daqv06
