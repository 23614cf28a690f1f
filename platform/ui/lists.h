// Combo boxes (QComboBox) and list boxes (QListWidget) as the language has
// them: items numbered from 0, ListIndex -1 for no selection, an item number
// (ItemData) per item in Qt::UserRole. Indexes out of range fail with 380 for
// ListIndex and 381 for the indexed members.
#pragma once

#include <QString>

class QObject;

namespace qv::ui {

int listIndex(const QObject *list);
// Emits Qt's change signal at once.
void setListIndex(QObject *list, int index);
int listCount(const QObject *list);
int listItemData(const QObject *list, int index);
void setListItemData(QObject *list, int index, int data);
QString listItem(const QObject *list, int index);
void setListItem(QObject *list, int index, const QString &text);
// Appends an item and gives its index; an empty combo box stays without selection.
int addListItem(QObject *list, const QString &text);
void clearListItems(QObject *list);

// The text of a combo box's edit part or of the selected item.
QString listText(const QObject *list);
// An editable combo box takes any text; otherwise the item of that text,
// without regard to case, is selected, and 383 says there is none.
void setListText(QObject *list, const QString &text);

} // namespace qv::ui
