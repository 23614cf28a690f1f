// What of a window's texts and pictures does not show whole: a label whose
// text needs more room than its contents rectangle (at its own font, a
// word-wrapped one the height it takes at its width, and no word wider than
// that), a label narrower or lower than its picture, a button smaller than
// its text and bevel need, a widget reaching past its parent's edge. Each
// finding names the widget (name and index, as the window's code finds it),
// what it shows and the sizes. Measured on the window as it is laid out:
// show it first. Header only: the window tests include it.
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "platform/ui/control.h"

namespace qv::testing {

namespace detail {

inline QString nameOf(const QWidget *w)
{
    const QVariant index = w->property(qv::ui::kIndexProperty);
    return index.isValid() ? QStringLiteral("%1(%2)").arg(w->objectName()).arg(index.toInt()) : w->objectName();
}

inline QString sizes(const QSize &needed, const QSize &has)
{
    return QStringLiteral(" needs %1x%2, has %3x%4")
        .arg(needed.width())
        .arg(needed.height())
        .arg(has.width())
        .arg(has.height());
}

// The part of a label that holds its text or picture.
inline QRect textRect(const QLabel *l)
{
    const int m = l->margin();
    return l->contentsRect().adjusted(m, m, -m, -m);
}

inline void checkLabel(const QLabel *l, QStringList &found)
{
    const QRect room = textRect(l);
    const QPixmap picture = l->pixmap();
    if (!picture.isNull()) {
        const QSize needed = picture.deviceIndependentSize().toSize();
        if (needed.width() > room.width() || needed.height() > room.height())
            found << nameOf(l) + QStringLiteral(" picture") + sizes(needed, room.size());
        return;
    }
    const QString text = l->text();
    if (text.isEmpty())
        return;
    const QFontMetrics fm(l->font());
    const QString what = nameOf(l) + QStringLiteral(" \"") + text + u'"';
    // An ampersand is an access key only where the label has a buddy.
    const int flags = l->buddy() ? int(Qt::TextShowMnemonic) : 0;
    if (!l->wordWrap()) {
        const QSize needed = fm.size(flags, text);
        if (needed.width() > room.width() || needed.height() > room.height())
            found << what + sizes(needed, room.size());
        return;
    }
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > room.width())
            found << what + QStringLiteral(" word \"") + word + u'"' +
                         sizes(QSize(fm.horizontalAdvance(word), fm.height()), room.size());
    }
    const int needed = l->heightForWidth(l->width());
    if (needed > l->height())
        found << what + sizes(QSize(l->width(), needed), l->size());
}

} // namespace detail

inline QStringList cutContents(const QWidget *window)
{
    QStringList found;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        if (const QWidget *parent = w->parentWidget(); parent && !parent->rect().contains(w->geometry()))
            found << detail::nameOf(w) + QStringLiteral(" reaches past its parent ") + detail::nameOf(parent);
        if (const auto *l = qobject_cast<const QLabel *>(w)) {
            detail::checkLabel(l, found);
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            const QSize needed = b->sizeHint();
            if (needed.width() > b->width() || needed.height() > b->height())
                found << detail::nameOf(b) + QStringLiteral(" \"") + b->text() + u'"' +
                             detail::sizes(needed, b->size());
        }
    }
    return found;
}

} // namespace qv::testing
