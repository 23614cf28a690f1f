// The list view's own state and the Qt settings it stands for. Sorting is
// lazy: a change to a sorted list marks it, and the list is sorted once
// before its order is next read or painted, so adding 100,000 rows to a
// sorted list sorts it once rather than once per row.
#include "platform/ui/listviewstate.h"

#include <QCollator>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/core/keyedcollection.h"
#include "platform/ui/collation.h"
#include "platform/ui/uierrors.h"
#include "platform/ui/widgetstate.h"

namespace qv::ui {

namespace {

const QCollator &collator()
{
    return listCollator();
}

Qt::Alignment qtAlignment(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Aligns each cell as its column, draws the grid lines, and lets only a
// row's own text (column 0) be edited in place.
class ListViewDelegate : public QStyledItemDelegate
{
public:
    explicit ListViewDelegate(ListViewState *state) : QStyledItemDelegate(state->tree()), m_state(state) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (m_state && m_state->gridLines()) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->restore();
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0)
            return nullptr;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_state)
            return;
        const int column = index.column();
        if (column >= 0 && size_t(column) < m_state->columns.size())
            option->displayAlignment = qtAlignment(m_state->columns[size_t(column)].alignment);
    }

private:
    QPointer<ListViewState> m_state;
};

} // namespace

ListViewItem::~ListViewItem()
{
    if (m_anchor)
        m_anchor->item = nullptr;
}

const std::shared_ptr<ItemAnchor> &ListViewItem::anchor()
{
    if (!m_anchor)
        m_anchor = std::make_shared<ItemAnchor>(ItemAnchor{this});
    return m_anchor;
}

const QCollatorSortKey &ListViewItem::sortKey(int column) const
{
    if (!m_sortKey || m_sortColumn != column) {
        m_sortKey.emplace(collator().sortKey(text(column)));
        m_sortColumn = column;
    }
    return *m_sortKey;
}

bool ListViewItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    if (other.type() == kType)
        return sortKey(column).compare(static_cast<const ListViewItem &>(other).sortKey(column)) < 0;
    return collator().compare(text(column), other.text(column)) < 0;
}

void ListViewItem::setData(int column, int role, const QVariant &value)
{
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && column == m_sortColumn)
        m_sortKey.reset();
    QTreeWidgetItem::setData(column, role, value);
}

ListViewState &ListViewState::of(QTreeWidget *tree)
{
    return stateOf<ListViewState>(tree, [tree] { return new ListViewState(tree); });
}

ListViewState::ListViewState(QTreeWidget *tree) : QObject(tree), m_tree(tree)
{
    // A list view starts without column headers; its columns keep the widths
    // given, cannot be moved by the user, and report clicks on their headers.
    tree->setColumnCount(1);
    tree->headerItem()->setText(0, QString());
    QHeaderView *header = tree->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    tree->setUniformRowHeights(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setItemDelegate(new ListViewDelegate(this));
    setHideSelection(true);

    QAbstractItemModel *model = tree->model();
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                if (!parent.isValid())
                    forgetRows(first, last);
            });
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { itemKeys.clear(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (!parent.isValid())
            markUnsorted();
    });
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (topLeft.column() <= m_sortKey && m_sortKey <= bottomRight.column())
                    markUnsorted();
            });
}

void ListViewState::forgetRows(int first, int last)
{
    if (itemKeys.isEmpty())
        return;
    for (int row = first; row <= last; ++row) {
        QTreeWidgetItem *item = m_tree->topLevelItem(row);
        const QString key = item ? item->data(0, kKeyRole).toString() : QString();
        if (key.isEmpty())
            continue;
        auto it = itemKeys.find(foldKey(key));
        if (it != itemKeys.end() && it.value() == item)
            itemKeys.erase(it);
    }
}

void ListViewState::markUnsorted()
{
    if (!m_sorted)
        return;
    m_sortPending = true;
    // Sorted before the next paint as well, for a window that only shows it.
    if (!m_sortQueued) {
        m_sortQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_sortQueued = false;
                ensureSorted();
            },
            Qt::QueuedConnection);
    }
}

void ListViewState::ensureSorted()
{
    if (!m_sortPending)
        return;
    m_sortPending = false;
    if (!m_sorted)
        return;
    const Qt::SortOrder order = m_sortOrder == 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    // The rows read the sort column from the header while they are compared.
    m_tree->header()->setSortIndicator(m_sortKey, order);
    m_tree->sortItems(m_sortKey, order);
}

void ListViewState::setSorted(bool sorted)
{
    // What a sorted list was told before is done before it stops sorting.
    if (!sorted)
        ensureSorted();
    m_sorted = sorted;
    markUnsorted();
}

void ListViewState::setSortKey(int key)
{
    if (key < 0 || key > 32767)
        throw VbError::invalidPropertyValue();
    m_sortKey = key;
    markUnsorted();
}

void ListViewState::setSortOrder(int order)
{
    if (order != 0 && order != 1)
        throw VbError::invalidPropertyValue();
    m_sortOrder = order;
    markUnsorted();
}

void ListViewState::setGridLines(bool on)
{
    m_gridLines = on;
    m_tree->viewport()->update();
}

void ListViewState::setHideSelection(bool on)
{
    m_hideSelection = on;
    // Hidden: the selection of an unfocused list looks like any other row.
    QPalette p = m_tree->palette();
    const QPalette::ColorGroup shown = on ? QPalette::Inactive : QPalette::Active;
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(shown, on ? QPalette::Base : QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(shown, on ? QPalette::Text : QPalette::HighlightedText));
    m_tree->setPalette(p);
}

void ListViewState::setCheckboxes(bool on)
{
    if (on == m_checkboxes)
        return;
    m_checkboxes = on;
    // The mark moves between the shown check state and a kept one.
    for (int row = 0, n = m_tree->topLevelItemCount(); row < n; ++row) {
        QTreeWidgetItem *item = m_tree->topLevelItem(row);
        if (on) {
            item->setCheckState(0, item->data(0, kCheckedRole).toBool() ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setData(0, kCheckedRole, item->checkState(0) == Qt::Checked);
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

void ListViewState::setView(int view)
{
    // Icons, small icons, list and report; rows are always drawn as a report.
    if (view < 0 || view > 3)
        throw VbError::invalidPropertyValue();
    m_view = view;
}

bool ListViewState::multiSelect() const
{
    return m_tree->selectionMode() != QAbstractItemView::SingleSelection;
}

void ListViewState::setMultiSelect(bool on)
{
    m_tree->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListViewState::fullRowSelect() const
{
    return m_tree->allColumnsShowFocus();
}

void ListViewState::setFullRowSelect(bool on)
{
    m_tree->setAllColumnsShowFocus(on);
}

int ListViewState::labelEdit() const
{
    return m_tree->editTriggers() == QAbstractItemView::NoEditTriggers ? 1 : 0;
}

void ListViewState::setLabelEdit(int mode)
{
    if (mode != 0 && mode != 1)
        throw VbError::invalidPropertyValue();
    m_tree->setEditTriggers(mode == 0 ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

} // namespace qv::ui
