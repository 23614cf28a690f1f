// The input box and the file choice over QInputDialog and QFileDialog, with
// the Spanish button texts of the program's message boxes.
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include "platform/ui/qtmessageboxservice.h"

namespace qv::ui {

QString inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // The active window becomes the parent, so the box is modal over it; with no active window the
    // pointer is null and the box stands alone.
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(buttonText(vbOK));
    dialog.setCancelButtonText(buttonText(vbCancel));
    // Cancelling gives a null QString, which isEmpty() reports just as it does a blank line
    // accepted with OK.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QStringList qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A last description without a pattern is dropped, and an empty filter, which splits into one
    // empty part, gives no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(u';', u' ');
        filters << parts[i].trimmed() + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

namespace {

QString chooseFile(QWidget *parent, const QString &title, const QString &start, const QString &filter, int filterIndex,
                   bool save)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The caller asks before replacing a file, so Qt's own question would be a second one.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
    }
    dialog.setLabelText(QFileDialog::Reject, buttonText(vbCancel));
    const QStringList filters = qtFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The 1-based index is held within the list: of three entries, 0 selects the first and 9
        // the third. The check for an empty list keeps the upper bound at 1 or more.
        dialog.selectNameFilter(filters.value(qBound(1, filterIndex, int(filters.size())) - 1));
    }
    // A folder is opened with no name filled in; any other path gives its folder, if that exists,
    // and its file name. An empty start leaves Qt's own starting folder.
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(start);
    } else if (!start.isEmpty()) {
        if (info.absoluteDir().exists())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

QString chooseFileToOpen(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                         int filterIndex)
{
    return chooseFile(parent, title, start, filter, filterIndex, false);
}

QString chooseFileToSave(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                         int filterIndex)
{
    return chooseFile(parent, title, start, filter, filterIndex, true);
}

} // namespace qv::ui
