// What a list view keeps beyond what QTreeWidget knows: the column headers'
// keys, tags, alignments and twips, the rows' keys, and the settings Qt has
// no word for (sorted with its key and order, grid lines, hide-selection,
// check boxes, view). It lives as a child object of the tree, made on first
// use, so any QTreeWidget without root decoration is a list view. Rows keep
// the list's order: a sorted list is re-sorted before its order is read.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTreeWidgetItem>

#include <memory>
#include <optional>
#include <vector>

#include <QCollatorSortKey>

class QTreeWidget;

namespace qv::ui {

// A handle's hold on a row: cleared when the row is deleted.
struct ItemAnchor
{
    QTreeWidgetItem *item = nullptr;
};

// Rows the model makes. They order by the sort column's text in the fixed
// Spanish collation without regard to case, keep that text's sort key until
// it changes, and tell their handles when they go.
class ListViewItem : public QTreeWidgetItem
{
public:
    static constexpr int kType = QTreeWidgetItem::UserType + 0x5156;

    ListViewItem() : QTreeWidgetItem(kType) {}
    ~ListViewItem() override;

    bool operator<(const QTreeWidgetItem &other) const override;
    void setData(int column, int role, const QVariant &value) override;

    const std::shared_ptr<ItemAnchor> &anchor();

private:
    const QCollatorSortKey &sortKey(int column) const;

    std::shared_ptr<ItemAnchor> m_anchor;
    mutable int m_sortColumn = -1;
    mutable std::optional<QCollatorSortKey> m_sortKey;
};

// Data roles of a row, on column 0.
enum ListViewRole : int {
    kKeyRole = Qt::UserRole + 0x100,
    kTagRole,
    kSubItemCountRole,
    kCheckedRole, // the check mark while check boxes are not shown
};

class ListViewState : public QObject
{
    Q_OBJECT

public:
    struct Column
    {
        QString key;
        QString tag;
        int alignment = 0;
        int icon = 0;
        double twips = 0; // as written; holds while the section keeps its pixels
    };

    // The state of the tree, made (with the language's defaults) on first use.
    static ListViewState &of(QTreeWidget *tree);

    QTreeWidget *tree() const { return m_tree; }

    std::vector<Column> columns;
    QHash<QString, int> columnKeys;             // folded key -> logical column
    QHash<QString, QTreeWidgetItem *> itemKeys; // folded key -> row

    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    int sortKey() const { return m_sortKey; }
    void setSortKey(int key);
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);
    // Sorts now when the order of a sorted list is out of date.
    void ensureSorted();

    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on);
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool on);
    bool checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);
    int view() const { return m_view; }
    void setView(int view);
    bool multiSelect() const;
    void setMultiSelect(bool on);
    bool fullRowSelect() const;
    void setFullRowSelect(bool on);
    // 0 automatic (the user edits a row's text in place), 1 manual.
    int labelEdit() const;
    void setLabelEdit(int mode);

private:
    explicit ListViewState(QTreeWidget *tree);
    void markUnsorted();
    void forgetRows(int first, int last);

    QTreeWidget *m_tree;
    bool m_sorted = false;
    int m_sortKey = 0;
    int m_sortOrder = 0;
    bool m_sortPending = false;
    bool m_sortQueued = false;
    bool m_gridLines = false;
    bool m_hideSelection = true;
    bool m_checkboxes = false;
    int m_view = 0;
};

} // namespace qv::ui
