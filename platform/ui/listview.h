// The list view of a window as the language has it: a report of rows under
// column headers, over a QTreeWidget without root decoration. Column headers
// have a key, tag, text, alignment and a width in twips; rows have a unique
// key (compared without regard to case), text, tag, bold, fore colour,
// selection, a check mark and sub-items. The list's settings (Sorted,
// SortKey, SortOrder, GridLines, ...) are members of the control, in the
// member table. Handles never own what they name: a row removed since fails
// with 91; a key taken fails with 35602, a position out of range with 35600,
// a missing key with 35601. The model has no image lists, so asking for an
// icon fails with 35613.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/core/variant.h"
#include "platform/ui/control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace qv::ui {

struct ItemAnchor;
class ListSubItem;

// One column header. Columns are numbered from 1 in the order they were
// added; users cannot move them, so a header's position is its number.
class QV_EXPORT ColumnHeader
{
public:
    ColumnHeader() = default;

    int index() const;
    int position() const;
    QString key() const;
    QString text() const;
    void setText(const QString &text) const;
    // Twips; the twips written are kept while the column keeps that width.
    double width() const;
    void setWidth(double twips) const;
    // 0 left, 1 right, 2 centred; the first column is always left (380).
    int alignment() const;
    void setAlignment(int alignment) const;
    // 0: none; any image fails with 35613.
    int icon() const;
    void setIcon(int icon) const;
    QString tag() const;
    void setTag(const QString &tag) const;

private:
    friend class ListView;
    ColumnHeader(QObject *tree, int column) : m_tree(tree), m_column(column) {}
    QTreeWidget *live() const;

    QPointer<QObject> m_tree;
    int m_column = -1;
};

class QV_EXPORT ListItem
{
public:
    // Nothing: every member fails with 91.
    ListItem() = default;

    bool isAlive() const;
    QString key() const;
    QString text() const;
    void setText(const QString &text) const;
    QString tag() const;
    void setTag(const QString &tag) const;
    bool bold() const;
    void setBold(bool bold) const;
    // &HBBGGRR; the list's text colour until one is set.
    qint32 foreColor() const;
    void setForeColor(qint32 color) const;
    // In a list without multiple selection, selecting a row deselects the
    // one selected before.
    bool selected() const;
    void setSelected(bool selected) const;
    // Kept while the list shows no check boxes, and shown once it does.
    bool checked() const;
    void setChecked(bool checked) const;
    // Scrolls the list so that the row is shown.
    void ensureVisible() const;

    // The sub-items added to the row (ListSubItems), from 1.
    int subItemCount() const;
    ListSubItem addSubItem(const QString &text) const;
    // 35600 out of 1..subItemCount().
    ListSubItem subItem(int index) const;
    // The text of a cell by column (SubItems): index 1 up to the number of
    // columns less one, 380 otherwise; writing one past the sub-items added
    // extends them.
    QString subItemText(int index) const;
    void setSubItemText(int index, const QString &text) const;

private:
    friend class ListView;
    friend class ListSubItem;
    ListItem(QTreeWidget *tree, QTreeWidgetItem *item);
    QTreeWidgetItem *live() const;
    QTreeWidget *treeOf() const;

    QPointer<QObject> m_tree;
    std::shared_ptr<ItemAnchor> m_anchor; // rows the model made
    QTreeWidgetItem *m_foreign = nullptr; // a row put there through Qt
};

// A cell of a row after its first: the row's sub-item number n stands in
// column n + 1.
class QV_EXPORT ListSubItem
{
public:
    int index() const { return m_index; }
    QString text() const;
    void setText(const QString &text) const;
    bool bold() const;
    void setBold(bool bold) const;
    // &HBBGGRR.
    qint32 foreColor() const;
    void setForeColor(qint32 color) const;

private:
    friend class ListItem;
    ListSubItem(const ListItem &item, int index) : m_item(item), m_index(index) {}

    ListItem m_item;
    int m_index = 0;
};

// A row for ListView::addItems: what addItem with its key and text makes,
// then addSubItem for each sub-item, setTag, and setBold and setForeColor on
// every cell.
struct NewListItem
{
    QString key = {};
    QString text = {};
    QStringList subItems = {}; // columns 2, 3, ...
    QString tag = {};
    bool bold = false;
    qint32 foreColor = -1; // &HBBGGRR; -1 keeps the list's text colour
    Variant icon = {};     // Empty only, as addItem's
};

class QV_EXPORT ListView
{
public:
    // A control of kind ListView; any other fails with 13.
    explicit ListView(const Control &control);

    const Control &control() const { return m_control; }

    int columnCount() const;
    // Appends a column header; an empty key leaves it without one.
    ColumnHeader addColumn(const QString &key, const QString &text) const;
    ColumnHeader column(int index) const;
    ColumnHeader column(const QString &key) const;

    // Rows by their position from 1 in the list's order (the sorted order
    // of a sorted list).
    int itemCount() const;
    // Appends a row; an empty key leaves it without one. Icons: Empty only.
    ListItem addItem(const QString &key, const QString &text, const Variant &icon = {},
                     const Variant &smallIcon = {}) const;
    // Appends rows in their order, as addItem and the setters would one at a
    // time, but in one insertion: the tree tells its views and the list's
    // state once, not once per row and cell (a report of 10,000 rows). The
    // rows are checked first: a key taken, by the list or by an earlier row,
    // fails with 35602, an icon with 35613 and a colour out of range with
    // 380, adding nothing.
    void addItems(const QList<NewListItem> &rows) const;
    ListItem item(int index) const;
    ListItem item(const QString &key) const;
    // Puts the rows in a new order: order[i] is the position from 1 of the
    // row that goes to position i + 1, every row once (otherwise 5, nothing
    // moved). The rows stay the same rows, keys, cells and all; a sorted list
    // sorts them again.
    void reorderItems(const std::vector<qsizetype> &order) const;
    // Removes every row; the columns stay.
    void clearItems() const;
    // Selects every row as selecting each in turn would (only the last one
    // without multiple selection), in one change of the selection.
    void selectAll() const;

private:
    QTreeWidget *tree() const;

    Control m_control;
};

} // namespace qv::ui
