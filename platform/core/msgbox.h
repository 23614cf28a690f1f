// The message-box service. Every box of the system goes through it: Qt
// dialogs in the programs (platform/ui), a recorder with scripted answers in
// tests (platform/testing). Styles and answers keep the numbering of the
// language's MsgBox, so a box reads as the system describes it.
#pragma once

#include <QList>
#include <QString>

#include "platform/core/librarytitle.h"
#include "platform/core/export.h"

namespace qv {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct QV_EXPORT MessageBoxRequest
{
    QString prompt;
    QString title;
    int style = vbOKOnly;

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    // 1, 2 or 3.
    int defaultButton() const { return ((style >> 8) & 3) + 1; }
    // The answers of the buttons, in order.
    QList<MsgBoxResult> answers() const;
    // The answer of the default button.
    MsgBoxResult defaultAnswer() const;
    // The answer of a box nobody answers: Cancel where it has that button
    // (Retry or OK would run the failing step again without end), otherwise
    // its default button.
    MsgBoxResult unattendedAnswer() const;
};

class QV_EXPORT MessageBoxService
{
public:
    virtual ~MessageBoxService();
    virtual MsgBoxResult show(const MessageBoxRequest &request) = 0;
};

// The service in use; until one is installed, boxes are written to standard
// error and given their unattended answer. Not owned.
QV_EXPORT void setMessageBoxService(MessageBoxService *service);
QV_EXPORT MessageBoxService *messageBoxService();

QV_EXPORT MsgBoxResult showMessageBox(const QString &prompt, int style, const QString &title);

// A box with a title of its own (which may be empty).
inline MsgBoxResult MsgBox(const QString &prompt, int style, const QString &title)
{
    return showMessageBox(prompt, style, title);
}

// A box without a title of its own carries the name of the calling library
// or program. Hidden, so every binary resolves its own title.
QV_LOCAL inline MsgBoxResult MsgBox(const QString &prompt, int style = vbOKOnly)
{
    return showMessageBox(prompt, style, libraryTitle());
}

} // namespace qv
