// The limit is ours, not Qt's: QLineEdit::setMaxLength cuts what setText
// writes. A user's edit is told from the program's by the undo history: the
// user's edits are recorded for undo, while setText and setPlainText replace
// the text and record nothing. An edit that would make the text longer than
// the limit, and longer than it was, keeps only as much of what it inserts as
// fits; a key that inserts nothing is refused without a change signal.
#include "platform/ui/textboxes.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

// A QLineEdit without a limit of its own reports this length.
constexpr int kLineEditNoLimit = 32767;

// How much of an insertion fits: the text grew from `before` to `after`, the
// cursor standing after what was inserted.
struct Insertion
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype kept = 0;
};

Insertion fitInsertion(const QString &before, const QString &after, qsizetype cursor, int limit)
{
    const TextChange change = textChange(before, after, cursor);
    Insertion i;
    i.start = change.start;
    i.length = change.inserted;
    i.kept = std::clamp<qsizetype>(limit - (after.size() - i.length), 0, i.length);
    return i;
}

class LineLengthValidator : public QValidator
{
    Q_OBJECT

public:
    LineLengthValidator(QLineEdit *edit, int limit)
        : QValidator(edit), m_edit(edit), m_inner(edit->validator()), m_limit(limit), m_before(edit->text())
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_before = text; });
    }

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }
    // The validator the window had set before the limit came.
    const QValidator *inner() const { return m_inner; }

    State validate(QString &input, int &pos) const override
    {
        const State inner = m_inner ? m_inner->validate(input, pos) : Acceptable;
        if (inner == Invalid || !m_edit->isUndoAvailable() || input.size() <= m_limit ||
            input.size() <= m_before.size())
            return inner;
        const Insertion i = fitInsertion(m_before, input, pos, m_limit);
        const QString fitted = input.left(i.start + i.kept) + input.mid(i.start + i.length);
        // Invalid undoes the user's edit without a change signal.
        if (fitted == m_before)
            return Invalid;
        input = fitted;
        pos = int(i.start + i.kept);
        return inner;
    }

    void fixup(QString &input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }

private:
    QLineEdit *m_edit;
    QPointer<const QValidator> m_inner;
    int m_limit;
    QString m_before;
};

// Multi-line boxes have no validator: typed characters that do not fit are
// refused before they reach the box, and what a paste or a drop brings in is
// cut back as the document reports the change.
class DocumentLengthLimit : public QObject
{
    Q_OBJECT

public:
    DocumentLengthLimit(QWidget *box, QTextDocument *document, int limit)
        : QObject(box), m_document(document), m_limit(limit)
    {
        box->installEventFilter(this);
        connect(document, &QTextDocument::contentsChange, this, &DocumentLengthLimit::contentsChange);
    }

    int limit() const { return m_limit; }
    void setLimit(int limit) { m_limit = limit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed.isEmpty() ||
            std::any_of(typed.begin(), typed.end(), [](QChar c) { return !c.isPrint() && c != QLatin1Char('\r'); }))
            return false;
        const QTextCursor cursor = cursorOf(watched);
        const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
        const qsizetype after = length() - selected + typed.size();
        return after > m_limit && typed.size() > selected;
    }

private:
    qsizetype length() const { return m_document->characterCount() - 1; }

    static QTextCursor cursorOf(QObject *box)
    {
        if (auto e = qobject_cast<QPlainTextEdit *>(box))
            return e->textCursor();
        return static_cast<QTextEdit *>(box)->textCursor();
    }

    void contentsChange(int position, int removed, int added)
    {
        // setPlainText, the program's write, runs with undo switched off.
        if (!m_document->isUndoRedoEnabled() || added <= removed || length() <= m_limit)
            return;
        // A change that reaches the end of the document counts its last
        // paragraph separator among both the removed and the added.
        const qsizetype end = std::min<qsizetype>(position + added, length());
        const qsizetype excess = std::min<qsizetype>(length() - m_limit, added - removed);
        QTextCursor cut(m_document);
        cut.setPosition(int(end - excess));
        cut.setPosition(int(end), QTextCursor::KeepAnchor);
        cut.joinPreviousEditBlock();
        cut.removeSelectedText();
        cut.endEditBlock();
    }

    QTextDocument *m_document;
    int m_limit;
};

QTextDocument *documentOf(const QObject *box)
{
    if (auto e = qobject_cast<const QPlainTextEdit *>(box))
        return e->document();
    return static_cast<const QTextEdit *>(box)->document();
}

} // namespace

TextChange textChange(const QString &before, const QString &after, qsizetype cursor)
{
    // The text after the cursor is what stood after the insertion point.
    const qsizetype maxSuffix = std::min(before.size(), after.size() - std::clamp<qsizetype>(cursor, 0, after.size()));
    qsizetype suffix = 0;
    while (suffix < maxSuffix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype maxPrefix = std::min(before.size(), after.size()) - suffix;
    qsizetype prefix = 0;
    while (prefix < maxPrefix && before[prefix] == after[prefix])
        ++prefix;
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

QString textBoxText(const QObject *box)
{
    if (auto e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    return documentOf(box)->toPlainText();
}

void setTextBoxText(QObject *box, const QString &text)
{
    if (auto e = qobject_cast<QLineEdit *>(box)) {
        // A limit set on the widget itself would cut the text: it becomes ours.
        if (e->maxLength() < text.size() && e->maxLength() != kLineEditNoLimit)
            setTextBoxMaxLength(e, e->maxLength());
        e->setText(text);
    } else if (auto e = qobject_cast<QPlainTextEdit *>(box)) {
        e->setPlainText(text);
    } else {
        static_cast<QTextEdit *>(box)->setPlainText(text);
    }
}

int textBoxMaxLength(const QObject *box)
{
    if (auto e = qobject_cast<const QLineEdit *>(box)) {
        if (auto v = qobject_cast<const LineLengthValidator *>(e->validator()))
            return v->limit();
        return e->maxLength() == kLineEditNoLimit ? 0 : e->maxLength();
    }
    auto limit = box->findChild<DocumentLengthLimit *>(QString(), Qt::FindDirectChildrenOnly);
    return limit ? limit->limit() : 0;
}

void setTextBoxMaxLength(QObject *box, int length)
{
    if (length < 0)
        throw VbError::invalidPropertyValue();
    if (auto e = qobject_cast<QLineEdit *>(box)) {
        e->setMaxLength(kLineEditNoLimit);
        auto v = qobject_cast<LineLengthValidator *>(const_cast<QValidator *>(e->validator()));
        if (length == 0) {
            if (v) {
                e->setValidator(v->inner());
                delete v;
            }
        } else if (v) {
            v->setLimit(length);
        } else {
            e->setValidator(new LineLengthValidator(e, length));
        }
        return;
    }
    auto limit = box->findChild<DocumentLengthLimit *>(QString(), Qt::FindDirectChildrenOnly);
    if (length == 0)
        delete limit;
    else if (limit)
        limit->setLimit(length);
    else
        new DocumentLengthLimit(static_cast<QWidget *>(box), documentOf(box), length);
}

int textBoxAlignment(const QObject *box)
{
    const Qt::Alignment a = qobject_cast<const QLineEdit *>(box) ? static_cast<const QLineEdit *>(box)->alignment()
                                                                 : documentOf(box)->defaultTextOption().alignment();
    const Qt::Alignment h = a & Qt::AlignHorizontal_Mask;
    return h & Qt::AlignRight ? 1 : h & Qt::AlignHCenter ? 2 : 0;
}

void setTextBoxAlignment(QObject *box, int alignment)
{
    if (alignment < 0 || alignment > 2)
        throw VbError::invalidPropertyValue();
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto e = qobject_cast<QLineEdit *>(box)) {
        e->setAlignment(h | Qt::AlignVCenter);
        return;
    }
    // The document's default option aligns every paragraph, also those the
    // program writes later.
    QTextDocument *document = documentOf(box);
    QTextOption option = document->defaultTextOption();
    option.setAlignment(h);
    document->setDefaultTextOption(option);
}

} // namespace qv::ui

#include "textboxes.moc"
