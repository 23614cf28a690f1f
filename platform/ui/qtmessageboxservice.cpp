// Buttons are added with one role so that no platform layout reorders them:
// the language shows them in the order of its style (Yes, No, Cancel; Abort,
// Retry, Ignore). Escape answers Cancel, or OK when OK is the only button;
// boxes without either cannot be closed but by a button, as in the language.
#include "platform/ui/qtmessageboxservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qv::ui {

QString buttonText(MsgBoxResult answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("Aceptar");
    case vbCancel: return QStringLiteral("Cancelar");
    case vbAbort: return QStringLiteral("Anular");
    case vbRetry: return QStringLiteral("Reintentar");
    case vbIgnore: return QStringLiteral("Omitir");
    case vbYes: return QStringLiteral("Sí");
    case vbNo: return QStringLiteral("No");
    }
    return {};
}

namespace {

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

MsgBoxResult QtMessageBoxService::show(const MessageBoxRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(iconOf(request.icon()));
    box.setWindowTitle(request.title);
    // Prompts are built with CR LF line breaks; a lone CR would show as a glyph.
    box.setText(QString(request.prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    box.setTextFormat(Qt::PlainText);

    const QList<MsgBoxResult> answers = request.answers();
    QList<QPushButton *> buttons;
    for (MsgBoxResult answer : answers)
        buttons.append(box.addButton(buttonText(answer), QMessageBox::ActionRole));

    int escape = answers.indexOf(vbCancel);
    if (escape < 0 && answers == QList<MsgBoxResult>{vbOK})
        escape = 0;
    if (escape >= 0)
        box.setEscapeButton(buttons[escape]);

    const int def = request.defaultButton() - 1;
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);

    box.exec();
    const int clicked = buttons.indexOf(static_cast<QPushButton *>(box.clickedButton()));
    if (clicked >= 0)
        return answers[clicked];
    return escape >= 0 ? answers[escape] : request.defaultAnswer();
}

void installQtMessageBoxes()
{
    static QtMessageBoxService service;
    setMessageBoxService(&service);
}

} // namespace qv::ui
