// Text boxes over the three Qt text widgets (QLineEdit, and QPlainTextEdit or
// QTextEdit for multi-line boxes): their text, MaxLength and Alignment. As in
// the language, MaxLength limits what the user types or pastes and never what
// the program writes into Text.
#pragma once

#include <QString>

#include "platform/core/export.h"

class QObject;

namespace qv::ui {

QV_EXPORT QString textBoxText(const QObject *box);
QV_EXPORT void setTextBoxText(QObject *box, const QString &text);

// 0 means no limit.
QV_EXPORT int textBoxMaxLength(const QObject *box);
QV_EXPORT void setTextBoxMaxLength(QObject *box, int length);

// 0 left, 1 right, 2 centred.
QV_EXPORT int textBoxAlignment(const QObject *box);
QV_EXPORT void setTextBoxAlignment(QObject *box, int alignment);

// What an edit changed in a text: from `start`, `removed` characters of the
// text before gave way to `inserted` characters of the text after, the
// cursor standing after what was inserted (a validator's view of an edit).
struct TextChange
{
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};
QV_EXPORT TextChange textChange(const QString &before, const QString &after, qsizetype cursor);

} // namespace qv::ui
