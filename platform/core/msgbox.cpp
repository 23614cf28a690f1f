/*
 * Packs prompt, title and style into a request and hands it to the installed service, or to a
 * fallback that prints it and picks the answer from the style bits alone, without waiting for
 * anyone.
 */
#include "platform/core/msgbox.h"

#include <QList>

#include <cstdio>

namespace qv {

namespace {

MessageBoxService *g_service = nullptr;

class StderrMessageBoxes : public MessageBoxService
{
public:
    MsgBoxResult show(const MessageBoxRequest &request) override
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(request.title), qPrintable(request.prompt));
        return request.unattendedAnswer();
    }
};

} // namespace

QList<MsgBoxResult> MessageBoxRequest::answers() const
{
    switch (buttons()) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    // Takes 0 and the unlisted values 6 and 7, so the list is never empty and first() in
    // defaultAnswer() is valid.
    default: return {vbOK};
    }
}

MsgBoxResult MessageBoxRequest::defaultAnswer() const
{
    const QList<MsgBoxResult> all = answers();
    int i = defaultButton() - 1;
    // Style 4 + 256 gives index 1, vbNo; 4 + 512 gives index 2, past the two answers, so vbYes.
    return i < all.size() ? all[i] : all.first();
}

MsgBoxResult MessageBoxRequest::unattendedAnswer() const
{
    return answers().contains(vbCancel) ? vbCancel : defaultAnswer();
}

MessageBoxService::~MessageBoxService() = default;

void setMessageBoxService(MessageBoxService *service)
{
    g_service = service;
}

MessageBoxService *messageBoxService()
{
    static StderrMessageBoxes fallback;
    // Passing null to setMessageBoxService brings the fallback back.
    return g_service ? g_service : &fallback;
}

MsgBoxResult showMessageBox(const QString &prompt, int style, const QString &title)
{
    return messageBoxService()->show(MessageBoxRequest{prompt, title, style});
}

} // namespace qv
