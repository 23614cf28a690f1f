// The input box and the file choice, answered as a user would, and the
// language's filters in Qt's form.
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/modalscript.h"
#include "platform/ui/dialogs.h"

namespace {

using qv::testing::ModalScript;

// Both answers are queued before the first call because inputBox does not return until its box is
// closed. They are taken in the order given, one per box: the first accepts, the second cancels.
// The final check requires that no queued answer was left over.
TEST(Dialogs, TheInputBoxGivesWhatWasTypedOrNothingWhenCancelled)
{
    ModalScript script;
    script
        .answer(QStringLiteral("InputBox"),
                [](QWidget *w) {
                    auto box = qobject_cast<QInputDialog *>(w);
                    EXPECT_EQ(box->labelText(), QStringLiteral("Escriba el nombre de la nueva carpeta"));
                    EXPECT_EQ(box->windowTitle(), QStringLiteral("Crear Carpeta"));
                    EXPECT_EQ(box->textValue(), QStringLiteral("Nueva"));
                    box->setTextValue(QStringLiteral("Datos 2007"));
                    box->accept();
                })
        .answer(QStringLiteral("InputBox"), [](QWidget *w) {
            // Text is typed before rejecting so that the empty result proves something: if
            // cancelling still returned the field, the second call would give "no".
            qobject_cast<QInputDialog *>(w)->setTextValue(QStringLiteral("no"));
            qobject_cast<QInputDialog *>(w)->reject();
        });
    EXPECT_EQ(qv::ui::inputBox(QStringLiteral("Escriba el nombre de la nueva carpeta"), QStringLiteral("Crear Carpeta"),
                               QStringLiteral("Nueva")),
              QStringLiteral("Datos 2007"));
    // The default text is omitted here. QString() compares equal to any empty string, so this does
    // not tell a null result from an empty one.
    EXPECT_EQ(qv::ui::inputBox(QStringLiteral("?"), QStringLiteral("Crear Carpeta")), QString());
    EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST(Dialogs, FiltersOfTheLanguageBecomeQtFilters)
{
    // Descriptions and patterns alternate between the bars, and each pair becomes one entry,
    // "description (patterns)". The blank before the second bar is not doubled in the result. A
    // description that already names its pattern is kept whole, hence "(*.*) (*.*)".
    EXPECT_EQ(qv::ui::qtFilters(QStringLiteral("Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb")),
              (QStringList{QStringLiteral("Todos los archivos (*.*) (*.*)"),
                           QStringLiteral("Archivos de Base de Datos (*.mdb)")}));
    // Several patterns of one filter are separated by semicolons in the language and by blanks in
    // Qt.
    EXPECT_EQ(qv::ui::qtFilters(QStringLiteral("Textos|*.txt;*.ini")),
              QStringList{QStringLiteral("Textos (*.txt *.ini)")});
    // No filter text gives an empty list, not a list holding one empty filter.
    EXPECT_TRUE(qv::ui::qtFilters(QString()).isEmpty());
}

TEST(Dialogs, TheFileChoiceStartsAtTheFileGivenWithTheFilterAsked)
{
    qv::testing::TempFolder folder;
    const QString file = folder.write(QStringLiteral("TOLVEW05.mdb"), QByteArray("x"));
    ModalScript script;
    script
        .answer(QStringLiteral("CommonDialog"),
                [&](QWidget *w) {
                    auto dialog = qobject_cast<QFileDialog *>(w);
                    // The filter number passed below counts from 1, so 2 selects the second pair,
                    // the .mdb one.
                    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Archivos de Base de Datos (*.mdb)"));
                    EXPECT_EQ(dialog->directory().absolutePath(), folder.path());
                    // QFileDialog::accept is protected, so it is invoked by name. The handler
                    // picks no file itself: the path returned is the one the dialog was opened
                    // with.
                    QMetaObject::invokeMethod(dialog, "accept");
                })
        .answer(QStringLiteral("CommonDialog"), [](QWidget *w) { QMetaObject::invokeMethod(w, "reject"); });
    const QString filter = QStringLiteral("Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb");
    EXPECT_EQ(qv::ui::chooseFileToOpen(nullptr, QStringLiteral("Examinar"), file, filter, 2), file);
    // Cancelling gives an empty path even though a starting file was passed.
    EXPECT_EQ(qv::ui::chooseFileToOpen(nullptr, QStringLiteral("Examinar"), file, filter, 2), QString());
    EXPECT_TRUE(script.unanswered().isEmpty());
}

} // namespace
