// Text boxes over the three Qt text widgets (QLineEdit, and QPlainTextEdit or
// QTextEdit for multi-line boxes): their text, MaxLength and Alignment. As in
// the language, MaxLength limits what the user types or pastes and never what
// the program writes into Text.
#pragma once

#include <QString>

class QObject;

namespace qv::ui {

QString textBoxText(const QObject *box);
void setTextBoxText(QObject *box, const QString &text);

// 0 means no limit.
int textBoxMaxLength(const QObject *box);
void setTextBoxMaxLength(QObject *box, int length);

// 0 left, 1 right, 2 centred.
int textBoxAlignment(const QObject *box);
void setTextBoxAlignment(QObject *box, int alignment);

// What an edit changed in a text: from `start`, `removed` characters of the
// text before gave way to `inserted` characters of the text after, the
// cursor standing after what was inserted (a validator's view of an edit).
struct TextChange
{
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};
TextChange textChange(const QString &before, const QString &after, qsizetype cursor);

} // namespace qv::ui
