// Text boxes of one and of several lines, typed into and pasted into as a
// user does: MaxLength limits the user's edits and never the program's
// writes, no change signal ever reports a text over the limit, and Alignment
// places the text where the language puts it.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QValidator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/window.h"

namespace {

using qv::Variant;
using qv::ui::Control;

struct BoxClass
{
    const char *name;
    std::function<QWidget *(QWidget *)> make;
};

void PrintTo(const BoxClass &box, std::ostream *os)
{
    *os << box.name;
}

class TextBoxes : public ::testing::TestWithParam<BoxClass>
{
protected:
    void SetUp() override
    {
        form.resize(300, 200);
        box = GetParam().make(&form);
        box->setObjectName("txtImporte");
        box->setGeometry(0, 0, 300, 120);
        connectChanges();
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        box->setFocus();
    }

    // Every change signal, with the length of the text it reports.
    void connectChanges()
    {
        auto record = [this] { reported.push_back(c().text().size()); };
        if (auto e = qobject_cast<QLineEdit *>(box))
            QObject::connect(e, &QLineEdit::textChanged, &recorder, record);
        else if (auto e = qobject_cast<QPlainTextEdit *>(box))
            QObject::connect(e, &QPlainTextEdit::textChanged, &recorder, record);
        else
            QObject::connect(static_cast<QTextEdit *>(box), &QTextEdit::textChanged, &recorder, record);
    }

    Control c() const { return Control(box); }
    void type(const char *keys) { QTest::keyClicks(box, keys); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(box, k, m); }
    void invoke(const char *slot) { QMetaObject::invokeMethod(box, slot); }
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        invoke("paste");
    }
    qsizetype longestReported() const
    {
        return reported.empty() ? 0 : *std::max_element(reported.begin(), reported.end());
    }

    QWidget form;
    QWidget *box = nullptr;
    QObject recorder;
    std::vector<qsizetype> reported;
};

TEST_P(TextBoxes, TheProgramsTextIsNeverCut)
{
    c().setMaxLength(10);
    c().setText("-1.234.567,89");
    EXPECT_EQ(c().text(), "-1.234.567,89");
    c().set("Text", "-9.876.543,21");
    EXPECT_EQ(c().get("Text"), Variant("-9.876.543,21"));
    c().setValue("12345678901234");
    EXPECT_EQ(c().value(), Variant("12345678901234"));
    EXPECT_EQ(c().maxLength(), 10);
}

TEST_P(TextBoxes, TypingStopsAtMaxLengthWithoutAChange)
{
    c().set("MaxLength", qint32(5));
    type("abcdefgh");
    EXPECT_EQ(c().text(), "abcde");
    EXPECT_EQ(reported.size(), 5u); // one change per accepted key, none for the refused ones
    // At the limit a typed character still replaces a selection.
    key(Qt::Key_Left, Qt::ShiftModifier);
    type("Z");
    EXPECT_EQ(c().text(), "abcdZ");
    // Without a limit, typing goes on.
    c().setMaxLength(0);
    type("fg");
    EXPECT_EQ(c().text(), "abcdZfg");
}

TEST_P(TextBoxes, APasteKeepsWhatFits)
{
    c().setMaxLength(5);
    type("ab");
    paste("XYZW");
    EXPECT_EQ(c().text(), "abXYZ");
    // Replacing a selection: the selection goes, as much as fits comes in.
    invoke("selectAll");
    paste("0123456789");
    EXPECT_EQ(c().text(), "01234");
    // Pasting at the limit inserts nothing.
    paste("9");
    EXPECT_EQ(c().text(), "01234");
    // The keyboard's paste as well.
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("XYZ");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c().text(), "012XY");
    EXPECT_LE(longestReported(), 5);
}

TEST_P(TextBoxes, AProgramsTextOverTheLimitCanBeShortenedButNotLengthened)
{
    c().setMaxLength(4);
    c().setText("123456");
    key(Qt::Key_End, Qt::ControlModifier);
    type("7");
    EXPECT_EQ(c().text(), "123456");
    key(Qt::Key_Backspace);
    EXPECT_EQ(c().text(), "12345");
    // Replacing one character by one keeps the length.
    key(Qt::Key_Left, Qt::ShiftModifier);
    type("X");
    EXPECT_EQ(c().text(), "1234X");
}

TEST_P(TextBoxes, AlignmentPlacesTheText)
{
    c().setText("x");
    // Where the caret stands before the first character.
    const auto caretX = [&] {
        if (auto e = qobject_cast<QLineEdit *>(box)) {
            e->setCursorPosition(0);
            return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        }
        if (auto e = qobject_cast<QPlainTextEdit *>(box))
            return e->cursorRect(QTextCursor(e->document())).x();
        auto e = static_cast<QTextEdit *>(box);
        return e->cursorRect(QTextCursor(e->document())).x();
    };
    const int width = box->width();
    struct Case
    {
        qint32 alignment;
        int from, to; // where the caret before "x" may stand
    } cases[] = {{1, width * 3 / 4, width}, {2, width / 3, width * 2 / 3}, {0, -5, width / 4}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.alignment);
        c().set("Alignment", k.alignment);
        EXPECT_EQ(c().alignment(), k.alignment);
        // Also for text the program writes afterwards.
        c().setText("x");
        QApplication::processEvents();
        EXPECT_GE(caretX(), k.from);
        EXPECT_LE(caretX(), k.to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    OneAndSeveralLines, TextBoxes,
    ::testing::Values(BoxClass{"QLineEdit", [](QWidget *p) -> QWidget * { return new QLineEdit(p); }},
                      BoxClass{"QPlainTextEdit", [](QWidget *p) -> QWidget * { return new QPlainTextEdit(p); }},
                      BoxClass{"QTextEdit", [](QWidget *p) -> QWidget * { return new QTextEdit(p); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextBoxLimits, ALimitSetOnTheLineEditItselfBecomesTheModelsAndCutsNoText)
{
    QWidget form;
    auto edit = new QLineEdit(&form);
    edit->setMaxLength(10);
    const Control c(edit);
    EXPECT_EQ(c.maxLength(), 10);
    c.setText("-1.234.567,89");
    EXPECT_EQ(edit->text(), "-1.234.567,89");
    EXPECT_EQ(c.maxLength(), 10);
    // A validator of the window's own still has its say.
    auto digits = new QIntValidator(0, 999, edit);
    edit->setValidator(digits);
    c.setMaxLength(2);
    c.setText("");
    QTest::keyClicks(edit, "a12345");
    EXPECT_EQ(edit->text(), "12");
    c.setMaxLength(0);
    EXPECT_EQ(edit->validator(), digits);
}

} // namespace
