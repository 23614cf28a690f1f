// Both Qt classes behind one set of functions, so the members of combo and
// list boxes are written once.
#include "platform/ui/lists.h"

#include <QComboBox>
#include <QListWidget>

#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

// Runs before each indexed read or write, because QListWidget::item gives null out of range and
// the callers use its result at once. With three items 0 to 2 pass; an empty list refuses every
// index, and -1 is refused too.
void checkItem(const QObject *list, int index)
{
    if (index < 0 || index >= listCount(list))
        throw errors::invalidPropertyIndex();
}

} // namespace

int listIndex(const QObject *list)
{
    if (auto c = qobject_cast<const QComboBox *>(list))
        return c->currentIndex();
    // Whatever is not a combo box is taken for a QListWidget without a check, here and in the
    // functions below, so a caller must pass one of the two.
    return static_cast<const QListWidget *>(list)->currentRow();
}

void setListIndex(QObject *list, int index)
{
    // Unlike checkItem this lets -1 through, which clears the selection; on an empty list it is
    // the one value accepted.
    if (index < -1 || index >= listCount(list))
        throw VbError::invalidPropertyValue();
    if (auto c = qobject_cast<QComboBox *>(list))
        c->setCurrentIndex(index);
    else
        static_cast<QListWidget *>(list)->setCurrentRow(index);
}

int listCount(const QObject *list)
{
    if (auto c = qobject_cast<const QComboBox *>(list))
        return c->count();
    return static_cast<const QListWidget *>(list)->count();
}

int listItemData(const QObject *list, int index)
{
    checkItem(list, index);
    // An item that was never given a number has no data in this role, and toInt turns that into 0.
    if (auto c = qobject_cast<const QComboBox *>(list))
        return c->itemData(index, Qt::UserRole).toInt();
    return static_cast<const QListWidget *>(list)->item(index)->data(Qt::UserRole).toInt();
}

void setListItemData(QObject *list, int index, int data)
{
    checkItem(list, index);
    if (auto c = qobject_cast<QComboBox *>(list))
        c->setItemData(index, data, Qt::UserRole);
    else
        static_cast<QListWidget *>(list)->item(index)->setData(Qt::UserRole, data);
}

QString listItem(const QObject *list, int index)
{
    checkItem(list, index);
    if (auto c = qobject_cast<const QComboBox *>(list))
        return c->itemText(index);
    return static_cast<const QListWidget *>(list)->item(index)->text();
}

void setListItem(QObject *list, int index, const QString &text)
{
    checkItem(list, index);
    if (auto c = qobject_cast<QComboBox *>(list))
        c->setItemText(index, text);
    else
        static_cast<QListWidget *>(list)->item(index)->setText(text);
}

int addListItem(QObject *list, const QString &text)
{
    if (auto c = qobject_cast<QComboBox *>(list)) {
        // Qt selects the first item added to an empty combo; the language does not.
        const int current = c->currentIndex();
        c->addItem(text);
        // A combo box that already had a selection is left alone. Where Qt has just selected item
        // 0, its change signal has gone out before this line takes the selection back.
        if (current < 0 && c->currentIndex() >= 0 && !c->isEditable())
            c->setCurrentIndex(-1);
        return c->count() - 1;
    }
    auto l = static_cast<QListWidget *>(list);
    l->addItem(text);
    return l->count() - 1;
}

void clearListItems(QObject *list)
{
    if (auto c = qobject_cast<QComboBox *>(list))
        c->clear();
    else
        static_cast<QListWidget *>(list)->clear();
}

QString listText(const QObject *list)
{
    if (auto c = qobject_cast<const QComboBox *>(list))
        return c->currentText();
    // A list box without a current item gives the empty text.
    const QListWidgetItem *item = static_cast<const QListWidget *>(list)->currentItem();
    return item ? item->text() : QString();
}

void setListText(QObject *list, const QString &text)
{
    auto c = qobject_cast<QComboBox *>(list);
    if (c && c->isEditable()) {
        c->setEditText(text);
        return;
    }
    // List boxes and fixed combo boxes search from the top, so of several items with the same text
    // the first is selected. The selection goes through setListIndex and signals as that does.
    for (int i = 0, n = listCount(list); i < n; ++i) {
        if (listItem(list, i).compare(text, Qt::CaseInsensitive) == 0) {
            setListIndex(list, i);
            return;
        }
    }
    throw errors::readOnlyProperty();
}

} // namespace qv::ui
