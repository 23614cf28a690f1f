// The Qt message boxes, answered from a timer: each style gives its icon, its
// buttons with Spanish texts in order, its default button and its title, and
// the button clicked is the answer.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/qtmessageboxservice.h"

namespace {

using namespace qv;

// Filled in while the box is open, so a test can still check what was shown after the call that
// opened it has returned.
struct Seen
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QStringList buttons; // left to right
    // Stays empty when the box reports no default button.
    QString defaultButton;
};

// Prefers the active modal widget and falls back to a visible message box among the top-level
// windows; null when neither search finds one.
QMessageBox *openBox()
{
    if (auto box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        return box;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Shows the box and, once it is open, records it and clicks `answer`; when
// `answer` is empty, presses Escape instead.
MsgBoxResult answerBox(const QString &prompt, int style, const QString &title, const QString &answer, Seen &seen)
{
    // Queued before the box is shown because `show` below returns only once the box is answered;
    // the callback runs from the box's own event loop. Capturing by reference holds because this
    // function's frame is still alive then.
    QTimer::singleShot(0, [&] {
        QMessageBox *box = openBox();
        ASSERT_NE(box, nullptr);
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        QList<QAbstractButton *> buttons = box->buttons();
        // The order of `buttons()` need not be the order on screen, so they are sorted by their
        // left edge, mapped to the box's coordinates to give all of them the same origin.
        std::sort(buttons.begin(), buttons.end(), [&](QAbstractButton *a, QAbstractButton *b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            seen.buttons << buttons[i]->text();
            // The order read is the one shown: the buttons stand side by side.
            if (i > 0) {
                EXPECT_GT(buttons[i]->mapTo(box, QPoint()).x(), buttons[i - 1]->mapTo(box, QPoint()).x());
            }
        }
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (answer.isEmpty()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
            return;
        }
        // The text must match exactly, accents included; with no match nothing is clicked and the
        // box stays open.
        for (QAbstractButton *b : buttons)
            if (b->text() == answer)
                b->click();
    });
    ui::QtMessageBoxService service;
    return service.show(MessageBoxRequest{prompt, title, style});
}

TEST(QtMessageBoxes, ShowTheStylesIconButtonsDefaultAndTitle)
{
    struct Case
    {
        int style;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        QString click;
        MsgBoxResult answer;
    };
    // Each style joins a button set, an icon and a default position. With vbYesNo | vbQuestion |
    // vbDefaultButton2 the buttons are Sí and No, the second is the default, and clicking Sí must
    // give vbYes: most rows click a button other than the default, so an answer taken from the
    // default would fail.
    const Case cases[] = {
        {vbOKOnly, QMessageBox::NoIcon, {"Aceptar"}, "Aceptar", "Aceptar", vbOK},
        {vbOKCancel | vbCritical, QMessageBox::Critical, {"Aceptar", "Cancelar"}, "Aceptar", "Cancelar", vbCancel},
        {vbAbortRetryIgnore | vbExclamation | vbDefaultButton2,
         QMessageBox::Warning,
         {"Anular", "Reintentar", "Omitir"},
         "Reintentar",
         "Omitir",
         vbIgnore},
        {vbYesNoCancel | vbQuestion | vbDefaultButton3,
         QMessageBox::Question,
         {"Sí", "No", "Cancelar"},
         "Cancelar",
         "No",
         vbNo},
        {vbYesNo | vbQuestion | vbDefaultButton2, QMessageBox::Question, {"Sí", "No"}, "No", "Sí", vbYes},
        {vbRetryCancel | vbInformation,
         QMessageBox::Information,
         {"Reintentar", "Cancelar"},
         "Reintentar",
         "Reintentar",
         vbRetry},
        // A default beyond the buttons falls back to the first.
        {vbYesNo | vbDefaultButton3, QMessageBox::NoIcon, {"Sí", "No"}, "Sí", "No", vbNo},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        // Fresh for each case, since the button texts are appended and would pile up.
        Seen seen;
        EXPECT_EQ(answerBox("¿Continuar?", c.style, "Presentación", c.click, seen), c.answer);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.title, "Presentación");
        EXPECT_EQ(seen.text, "¿Continuar?");
    }
}

TEST(QtMessageBoxes, EscapeAnswersCancelOrTheOnlyOkAndLineBreaksShow)
{
    // Shared by both calls because only the title and text are checked, and those are overwritten
    // each time.
    Seen seen;
    EXPECT_EQ(answerBox("a", vbYesNoCancel, "", "", seen), vbCancel);
    EXPECT_EQ(seen.title, "");
    // Escape on a box with only Aceptar counts as vbOK, and the CR LF pair reaches the box as a
    // single line feed.
    EXPECT_EQ(answerBox("a\r\nb", vbOKOnly, "", "", seen), vbOK);
    EXPECT_EQ(seen.text, "a\nb");
}

TEST(QtMessageBoxes, InstalledServiceAnswersMsgBox)
{
    // The service is shared by the whole process, so the one in place is kept and put back at the
    // end for the tests that follow.
    MessageBoxService *previous = messageBoxService();
    ui::installQtMessageBoxes();
    QString title;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = openBox();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        // The second button of vbOKCancel is the default here, so this click must come back as
        // vbCancel.
        box->defaultButton()->click();
    });
    EXPECT_EQ(MsgBox("Hecho", vbOKCancel | vbDefaultButton2), vbCancel);
    // The two-argument form carries the binary's own title.
    EXPECT_EQ(title, "qvui_tests");
    setMessageBoxService(previous);
}

} // namespace
