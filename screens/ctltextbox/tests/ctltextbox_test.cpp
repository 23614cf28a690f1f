// The typed text box as a user types, pastes and drops into it and tabs
// through it: the characters each kind takes, capitals, the length limit of
// the user's input (never of the program's Text), the copy and paste keys,
// Enter kept from the default button, the focus colours, the rewrite of a
// changed number to its digit limits, and the members by name.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/testing/printers.h"
#include "platform/ui/control.h"
#include "screens/ctltextbox/ctltextbox.h"

namespace {

using ctltextbox::ctlTextBox;
using qv::Variant;
using qv::ui::Control;

// Key presses with the characters' texts, as a keyboard gives them (QTest
// knows keys for ASCII characters only).
void typeInto(QWidget *w, const QString &keys)
{
    for (QChar c : keys) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

class TypedBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(300, 100);
        box = new ctlTextBox(&form);
        box->setObjectName("ctlImporte");
        box->setGeometry(0, 0, 200, 24);
        other = new QLineEdit(&form);
        other->setGeometry(0, 40, 200, 24);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QObject::connect(box, &ctlTextBox::Change, &form, [this] { ++changes; });
    }

    // The box prepared as the screen manager prepares it, by name.
    void prepare(const char *format, int maxLength, bool sign = false, bool capitals = false, int maxDigits = 0,
                 int decimals = 0, bool thousands = false)
    {
        const Control c(box);
        c.set("lngMaxLength", qint32(maxLength));
        c.set("strFormato", format);
        c.set("booSigno", sign);
        c.set("booMayusculas", capitals);
        c.set("lngDecimales", qint32(decimals));
        c.set("lngNumeroMaximoDigitos", qint32(maxDigits));
        c.set("booSeparadoresMiles", thousands);
    }

    // Types into the box with the focus in it, as a user does.
    QString typed(const QString &keys)
    {
        box->Enfocar();
        typeInto(box->inner(), keys);
        return box->Text();
    }

    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget form;
    ctlTextBox *box = nullptr;
    QLineEdit *other = nullptr;
    int changes = 0;
};

TEST_F(TypedBox, EachKindTakesOnlyItsCharacters)
{
    struct Case
    {
        const char *format;
        bool sign, capitals;
        bool any, letters, digits, blanks;
        const char *others, *forbidden;
        const char *keys, *text;
    };
    const Case cases[] = {
        {"NUMERO", false, false, true, false, false, false, "", "", "-12a.3,4 5", "12.3,45"},
        {"NUMERO", true, false, true, false, false, false, "", "", "1-2", "1-2"},
        {"IMPORTE", false, false, true, false, false, false, "", "", "-1.234,5€", "1.234,5"},
        {"IMPORTE", true, false, true, false, false, false, "", "", "-3,2", "-3,2"},
        {"CODIGO", true, false, true, false, false, false, "", "", "-0A42.", "042"},
        // Free text that takes any character still refuses these, and any
        // code of 127 or more but ñ and Ñ.
        {"TEXTO", false, false, true, false, false, false, "", "", "a<b>[c]'d\"e|f*gáñÑ h", "abcdefgñÑ h"},
        {"TEXTO", false, true, true, false, false, false, "", "", "calle ñandú 3", "CALLE ÑAND 3"},
        {"TEXTO", false, false, false, false, true, false, "-/", "", "12-3/4 ab", "12-3/4"},
        {"TEXTO", false, true, false, true, false, true, "", "", "a b1", "A B"},
        // The accepted letters come in both cases, and forbidden ones never.
        {"TEXTO", false, false, false, true, false, false, "", "x", "Axbñ", "Abñ"},
        {"TEXTO", false, false, true, false, false, false, "", " ;", "a b;c", "abc"},
        {"FECHA", false, false, true, false, false, false, "", "", "31/12/2006", "31/12/2006"},
        {"HORA", false, false, true, false, false, false, "", "", "10:30", "10:30"},
        {"moneda", false, false, true, false, false, false, "", "", "x*1", "x1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.keys);
        box->setText(QString());
        prepare(c.format, 40, c.sign, c.capitals);
        box->booCualquierCaracter = c.any;
        box->booAlfabeticos = c.letters;
        box->booDigitos = c.digits;
        box->booEspacios = c.blanks;
        box->strOtrosCaracteres = QString::fromUtf8(c.others);
        box->strProhibidos = QString::fromUtf8(c.forbidden);
        EXPECT_EQ(typed(QString::fromUtf8(c.keys)), QString::fromUtf8(c.text));
    }
}

TEST_F(TypedBox, FormatsAndTheirAcceptedCharacters)
{
    const Control c(box);
    EXPECT_EQ(c.typeName(), "ctlTextBox");
    EXPECT_EQ(c.get("strFormato"), Variant("TEXTO"));
    EXPECT_EQ(c.get("strCaracteresAceptados"), Variant(""));
    c.set("strFormato", " importe ");
    EXPECT_EQ(c.get("strFormato"), Variant("IMPORTE"));
    EXPECT_EQ(c.get("strCaracteresAceptados"), Variant("0123456789,."));
    c.set("booSigno", true);
    EXPECT_EQ(c.get("strCaracteresAceptados"), Variant("0123456789,.-"));
    c.set("strFormato", "Codigo");
    EXPECT_EQ(c.get("strCaracteresAceptados"), Variant("0123456789"));
    c.set("strFormato", "moneda");
    EXPECT_EQ(c.get("strFormato"), Variant("TEXTO"));
    c.set("booCualquierCaracter", false);
    c.set("booDigitos", true);
    c.set("booAlfabeticos", true);
    c.set("booEspacios", true);
    c.set("strOtrosCaracteres", "-/");
    EXPECT_EQ(c.get("strCaracteresAceptados"),
              Variant(QStringLiteral("0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz -/")));
    c.set("strFormato", "fecha");
    EXPECT_EQ(c.get("strCaracteresAceptados"), Variant(""));
}

TEST_F(TypedBox, TheLengthLimitsWhatTheUserTypesNeverWhatTheProgramWrites)
{
    prepare("NUMERO", 10, true, false, 9, 2);
    box->setText(" -1.234.567,89 ");
    EXPECT_EQ(box->Text(), "-1.234.567,89");
    EXPECT_EQ(Control(box).get("Text"), Variant("-1.234.567,89"));
    EXPECT_EQ(changes, 1);
    // Tabbing through changes nothing.
    box->Enfocar();
    leave();
    EXPECT_EQ(box->Text(), "-1.234.567,89");

    prepare("NUMERO", 10, false, false, 9, 2);
    box->setText(QString());
    EXPECT_EQ(typed("12345678901"), "1234567890");
    // At the limit a typed character replaces a selection.
    box->inner()->setSelection(0, 3);
    typeInto(box->inner(), "9");
    EXPECT_EQ(box->Text(), "94567890");

    // A box without a length takes no typed character unless text is selected.
    prepare("TEXTO", 0);
    box->setText("ab");
    box->inner()->deselect();
    box->inner()->setCursorPosition(2);
    typeInto(box->inner(), "c");
    EXPECT_EQ(box->Text(), "ab");
    box->inner()->selectAll();
    typeInto(box->inner(), "xy");
    EXPECT_EQ(box->Text(), "x");
}

// A box at its limit takes no further character, typed or pasted, and one
// that gave one back takes one again; a number's limit has room for its sign
// and, where they are shown, its thousands separators, as many as its
// integer digits need.
TEST_F(TypedBox, AFullBoxTakesNoMoreCharacterTypedOrPasted)
{
    struct Case
    {
        const char *format;
        int maxLength;
        bool sign, thousands;
        int maxDigits, decimals;
        const char *full, *more;
    };
    const Case cases[] = {
        {"TEXTO", 5, false, false, 0, 0, "abcde", "f"},
        {"CODIGO", 2, true, true, 0, 0, "12", "3"},
        {"NUMERO", 5, false, false, 5, 0, "12345", "6"},
        {"NUMERO", 5, true, false, 5, 0, "-12345", "6"},
        {"NUMERO", 7, true, true, 7, 0, "-1.234.567", "8"},
        {"NUMERO", 7, false, true, 7, 0, "1.234.567", "8"},
        // Without a maximum of digits the length counts them.
        {"NUMERO", 7, false, true, 0, 0, "1.234.567", "8"},
        {"IMPORTE", 12, true, true, 12, 2, "-1.234.567.890,1", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.full);
        prepare(c.format, c.maxLength, c.sign, false, c.maxDigits, c.decimals, c.thousands);
        const QString full = QString::fromLatin1(c.full);
        EXPECT_EQ(box->lngMaxLength(), c.maxLength);
        EXPECT_EQ(box->lngLimite(), full.size());
        box->setText(QString());
        EXPECT_EQ(typed(full + c.more), full);
        changes = 0;
        typeInto(box->inner(), c.more);
        EXPECT_EQ(box->Text(), full);
        QApplication::clipboard()->setText(c.more);
        box->inner()->paste();
        EXPECT_EQ(box->Text(), full);
        EXPECT_EQ(changes, 0);
        QTest::keyClick(box->inner(), Qt::Key_Backspace);
        typeInto(box->inner(), c.more);
        EXPECT_EQ(box->Text(), full.chopped(1) + c.more);
    }
}

TEST_F(TypedBox, TheCopyAndPasteKeysAreRefusedWhereTheKindListsItsCharacters)
{
    QApplication::clipboard()->setText("12a3");
    prepare("NUMERO", 20);
    box->Enfocar();
    QTest::keyClick(box->inner(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), "");
    box->setText("45");
    box->inner()->selectAll();
    QApplication::clipboard()->setText("x");
    QTest::keyClick(box->inner(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "x");

    // Where any character is taken they pass, and what they paste is taken
    // as typing takes it.
    prepare("TEXTO", 6, false, true);
    box->setText("45");
    box->inner()->selectAll();
    QTest::keyClick(box->inner(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "45");
    QApplication::clipboard()->setText("a*b|c<d>e");
    box->inner()->setCursorPosition(2);
    QTest::keyClick(box->inner(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->Text(), "45ABCD");
}

// Whatever way text comes in, it is taken as if typed, and cut at the limit.
TEST_F(TypedBox, TextThatComesInOtherwiseIsTakenCharacterByCharacter)
{
    const auto ready = [&](const char *text) {
        prepare("CODIGO", 6);
        box->setText(text);
        box->Enfocar();
        box->inner()->deselect();
        box->inner()->setCursorPosition(1);
    };
    const QString incoming = "9a-8b7c6d5";

    ready("12");
    QApplication::clipboard()->setText(incoming);
    // The context menu's paste.
    std::unique_ptr<QMenu> menu(box->inner()->createStandardContextMenu());
    QAction *paste = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().contains(QLatin1String("Paste")) || a->objectName() == QLatin1String("edit-paste"))
            paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(box->Text(), "198762");

    // Shift+Insert, which raises no character.
    ready("12");
    QTest::keyClick(box->inner(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->Text(), "198762");

    // A drop.
    ready("12");
    QMimeData data;
    data.setText(incoming);
    const QPoint at = box->inner()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->inner(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->inner(), &drop);
    EXPECT_EQ(box->Text().size(), 6);
    EXPECT_TRUE(box->Text().contains("9876")) << box->Text().toStdString();

    // An input method's commit.
    ready("12");
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(incoming);
    QApplication::sendEvent(box->inner(), &commit);
    EXPECT_EQ(box->Text(), "198762");

    // Nothing that is taken changes nothing, not even a selection.
    ready("12");
    box->inner()->selectAll();
    QApplication::clipboard()->setText("abc");
    box->inner()->paste();
    EXPECT_EQ(box->Text(), "12");
}

TEST_F(TypedBox, ARefusedKeyIsConsumedSoEnterNeverClicksTheDefaultButton)
{
    QDialog dialog;
    auto dialogBox = new ctlTextBox(&dialog);
    auto ok = new QPushButton("Aceptar", &dialog);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { ++clicks; });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Control(dialogBox).set("lngMaxLength", qint32(10));
    dialogBox->Enfocar();
    QTest::keyClick(dialogBox->inner(), Qt::Key_Return);
    QTest::keyClick(dialogBox->inner(), Qt::Key_Enter);
    typeInto(dialogBox->inner(), "ab");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dialogBox->Text(), "ab");
    EXPECT_TRUE(dialog.isVisible());
    // Escape is the window's.
    QTest::keyClick(dialogBox->inner(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TypedBox, TheFocusSelectsTheTextInBlueAndLeavingGivesWhiteBack)
{
    box->setText("abc");
    box->Enfocar();
    EXPECT_TRUE(box->inner()->hasFocus());
    EXPECT_EQ(box->inner()->selectedText(), "abc");
    EXPECT_EQ(box->inner()->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(box->inner()->palette().color(QPalette::Text), QColor(Qt::white));
    leave();
    EXPECT_FALSE(box->inner()->hasSelectedText());
    EXPECT_EQ(box->inner()->cursorPosition(), 0);
    EXPECT_EQ(Control(box).get("lngBackColor"), Variant(qint32(0xFFFFFF)));
    EXPECT_EQ(box->inner()->palette().color(QPalette::Text), QColor(Qt::black));
    // The box's own focus event does the same as Enfocar.
    box->inner()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->inner()->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(box->inner()->selectedText(), "abc");
}

// An amount box of 5 digits and 2 decimals: what the user changed is cut to
// its limits when the focus leaves, what the program wrote stays.
TEST_F(TypedBox, ANumberTheUserChangedIsCutToItsDigitLimitsWhenLeft)
{
    struct Case
    {
        const char *keys, *after;
    };
    const Case cases[] = {
        {"123456,789", "456,78"}, {"12,5", "12,5"},  {"1.234", "1,23"},  {"1.234.567", "567"},
        {",123", "0,12"},         {"-,5", "-,5"},    {"+123456", "456"}, // "+" is not typed into an amount
        {"-123456", "-456"},      {"1-2345", "345"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        prepare("IMPORTE", 20, true, false, 5, 2);
        box->setText(QString());
        typed(c.keys);
        leave();
        EXPECT_EQ(box->Text(), c.after);
    }
    // Written by the program and tabbed through: kept, separators and all.
    box->setText("1.234");
    box->Enfocar();
    leave();
    EXPECT_EQ(box->Text(), "1.234");
    // A number box without a maximum of digits is never rewritten.
    prepare("NUMERO", 20, false, false, 0, 0);
    box->setText(QString());
    typed("123456789");
    leave();
    EXPECT_EQ(box->Text(), "123456789");
    // Changes raised by the rewrite, as by typing and writing.
    prepare("IMPORTE", 20, false, false, 5, 2);
    box->setText(QString());
    typed("123456");
    changes = 0;
    leave();
    EXPECT_EQ(box->Text(), "456");
    EXPECT_EQ(changes, 1);
}

TEST_F(TypedBox, CodesEnabledColoursAndTheOtherMembersByName)
{
    const Control c(box);
    c.set("strCodigo", " a1 ");
    EXPECT_EQ(c.get("strCodigo"), Variant("A1"));
    EXPECT_EQ(c.get("lngCodigo"), Variant(qint32(0)));
    c.set("strCodigo", "27");
    EXPECT_EQ(c.get("lngCodigo"), Variant(qint32(27)));
    EXPECT_EQ(c.get("lngcodigo"), Variant(qint32(27)));

    // Disabled as the screen manager disables it: Enabled, then the colour.
    c.set("Enabled", false);
    EXPECT_FALSE(box->inner()->isEnabled());
    EXPECT_EQ(c.get("lngBackColor"), Variant(qint32(0xFFFFFF)));
    c.set("lngBackColor", qint32(0xC0FFFF));
    EXPECT_EQ(box->inner()->palette().color(QPalette::Base), QColor(255, 255, 192));
    c.set("TabStop", false);
    EXPECT_FALSE(c.get("booTabStop").asBool());
    c.set("Enabled", true);
    EXPECT_EQ(box->inner()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(c.get("Enabled"), Variant(true));

    c.set("intAlineacion", qint32(1));
    EXPECT_TRUE(box->inner()->alignment() & Qt::AlignRight);
    EXPECT_EQ(c.get("intAlineacion"), Variant(qint16(1)));
    c.set("strToolTipText", "<b>NIF</b>");
    EXPECT_EQ(c.get("strToolTipText"), Variant("<b>NIF</b>"));
    // A failing write leaves the box as it was.
    c.set("lngMaxLength", qint32(5));
    c.set("lngMaxLength", qint32(-1));
    EXPECT_EQ(c.get("lngMaxLength"), Variant(qint32(5)));
    // The inner box fills the control.
    box->resize(150, 30);
    EXPECT_EQ(box->inner()->geometry(), box->rect());
}

TEST(AjustarNumero, CutsIntegerAndDecimalDigitsToTheirLimits)
{
    using ctltextbox::strAjustarNumero;
    EXPECT_EQ(strAjustarNumero("123456,789", 5, 2), "456,78");
    EXPECT_EQ(strAjustarNumero("+123456", 5, 2), "+456");
    EXPECT_EQ(strAjustarNumero(" 12,5 ", 5, 2), " 12,5 ");
    EXPECT_EQ(strAjustarNumero("123", 2, 2), "123");
    // Fewer than no decimals are none.
    EXPECT_EQ(strAjustarNumero("123,45", 3, -1), "123");
    EXPECT_EQ(strAjustarNumero("123456", 3, -1), "3456");
    EXPECT_EQ(strAjustarNumero("", 5, 2), "");
}

// With thousands separators shown, as the screen transfer reads the number.
TEST(AjustarNumero, ReadsANumberShownWithThousandsAsTheTransferDoes)
{
    using ctltextbox::strAjustarNumero;
    struct Case
    {
        const char *text;
        int maxDigits, decimals;
        const char *after;
    };
    const Case cases[] = {
        {"1.234", 7, 0, "1.234"},
        {"1.234-", 7, 0, "1.234-"},
        {"1.234.567-", 7, 0, "1.234.567-"},
        {"-1.234.567", 7, 0, "-1.234.567"},
        {"12.345.678-", 7, 0, "-2345678"},
        {"1.234.5678", 7, 0, "2345678"},
        // A whole number has no decimal mark but the comma.
        {"12.5", 2, 0, "25"},
        {"1.234,5", 7, 0, "1234"},
        // An amount: points in threes group thousands, a single other one
        // is its decimal mark.
        {"1.234", 5, 2, "234"},
        {"1.234", 6, 2, "1.234"},
        {"12.345", 5, 2, "345"},
        {"12.5", 5, 2, "12.5"},
        {"1.2345", 5, 2, "1,23"},
        {"-1.234.567,891", 9, 2, "-1234567,89"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(strAjustarNumero(c.text, c.maxDigits, c.decimals, true), c.after)
            << c.text << " " << c.maxDigits << " " << c.decimals;
    // Without them, one point is a decimal mark.
    EXPECT_EQ(strAjustarNumero("1.234", 7, 0), "1");
}

} // namespace
