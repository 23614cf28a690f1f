// Column headers, rows and sub-items of the list view over QTreeWidget. A
// row's handle holds its anchor, which the row clears when it is deleted;
// one taken out of the tree is gone as well. Reads that depend on the rows'
// order sort a sorted list first.
#include "platform/ui/listview.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QTreeWidget>

#include <cmath>
#include <vector>

#include "platform/core/keyedcollection.h"
#include "platform/core/trap.h"
#include "platform/core/vberror.h"
#include "platform/ui/geometry.h"
#include "platform/ui/listviewstate.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

// The default width of a new column: an inch.
constexpr double kDefaultColumnTwips = 1440;

// Only 1 and 2 differ from left; setAlignment lets nothing but 0 to 2 get as far as this.
Qt::Alignment headerAlignment(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Red is the lowest byte, then green, then blue: red 255, green 128, blue 0 gives 255 + 128 * 256
// = 33023. Alpha is dropped.
qint32 vbColor(const QColor &c)
{
    return qint32(c.red()) | qint32(c.green()) << 8 | qint32(c.blue()) << 16;
}

// The inverse of vbColor: 33023 comes apart into red 255, green 128 and blue 0. Negative values
// and those with bits above the third byte are refused, not masked.
QColor qtColor(qint32 color)
{
    if (color < 0 || color > 0xFFFFFF)
        throw VbError::invalidPropertyValue();
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

bool cellBold(const QTreeWidgetItem *item, int column)
{
    const QVariant font = item->data(column, Qt::FontRole);
    return font.isValid() && font.value<QFont>().bold();
}

void setCellBold(QTreeWidgetItem *item, int column, bool bold)
{
    // Unchanged, a cell keeps following the list's font: a fresh row costs
    // no font of its own per cell.
    if (cellBold(item, column) == bold)
        return;
    // Starting from the cell's own font keeps its other attributes, such as size or italics.
    // Without one the list's font is the base, which needs a row that is in a tree; the callers
    // get theirs from live(), which ensures that.
    const QVariant kept = item->data(column, Qt::FontRole);
    QFont font = kept.isValid() ? kept.value<QFont>() : item->treeWidget()->font();
    font.setBold(bold);
    item->setFont(column, font);
}

qint32 cellForeColor(const QTreeWidgetItem *item, int column)
{
    const QVariant brush = item->data(column, Qt::ForegroundRole);
    if (brush.isValid())
        return vbColor(brush.value<QBrush>().color());
    // A cell without a brush of its own shows the palette's text colour, so that is what it
    // reports. It is looked up at each read and follows a change of the palette.
    return vbColor(item->treeWidget()->palette().color(QPalette::Text));
}

// What a folded key maps to (a column or a row); an absent key fails as the
// language's collections do.
template <class Value> Value byKey(const QHash<QString, Value> &keys, const QString &key)
{
    auto it = keys.find(foldKey(key));
    if (it == keys.end())
        throw errors::elementNotFound();
    return it.value();
}

} // namespace

// Column headers.

QTreeWidget *ColumnHeader::live() const
{
    auto tree = static_cast<QTreeWidget *>(m_tree.data());
    // Each member of a header goes through this check before it uses the tree. The bound is the
    // number of headers added, not Qt's column count, because the tree has a first column even
    // before it has a header.
    if (!tree || m_column < 0 || size_t(m_column) >= ListViewState::of(tree).columns.size())
        throw VbError::objectNotSet();
    return tree;
}

int ColumnHeader::index() const
{
    // Called for its check alone, so that a header whose list is gone fails instead of giving a
    // number.
    live();
    return m_column + 1;
}

int ColumnHeader::position() const
{
    // The place on screen, counted from 1. It differs from index() once the sections have been
    // moved, while m_column stays the same.
    return live()->header()->visualIndex(m_column) + 1;
}

QString ColumnHeader::key() const
{
    return ListViewState::of(live()).columns[size_t(m_column)].key;
}

QString ColumnHeader::text() const
{
    return live()->headerItem()->text(m_column);
}

void ColumnHeader::setText(const QString &text) const
{
    live()->headerItem()->setText(m_column, text);
}

double ColumnHeader::width() const
{
    QTreeWidget *tree = live();
    const int pixels = tree->header()->sectionSize(m_column);
    const double kept = ListViewState::of(tree).columns[size_t(m_column)].twips;
    // The twips last written are given back while they still round to the section's pixels. At 15
    // twips a pixel, 1000 written makes 67 pixels and reads as 1000; once the section is 70 pixels
    // wide, it reads as 1050.
    if (std::lround(kept / kTwipsPerPixel) == pixels)
        return kept;
    return double(pixels) * kTwipsPerPixel;
}

void ColumnHeader::setWidth(double twips) const
{
    QTreeWidget *tree = live();
    // Written as a negation so that NaN, for which every comparison is false, is refused together
    // with negative widths.
    if (!(twips >= 0) || twips > 2147483647.0)
        throw VbError::invalidPropertyValue();
    // Kept before the section is resized, so code that runs on the header's resize signal already
    // finds the new twips in width().
    ListViewState::of(tree).columns[size_t(m_column)].twips = twips;
    tree->header()->resizeSection(m_column, int(std::lround(twips / kTwipsPerPixel)));
}

int ColumnHeader::alignment() const
{
    return ListViewState::of(live()).columns[size_t(m_column)].alignment;
}

void ColumnHeader::setAlignment(int alignment) const
{
    QTreeWidget *tree = live();
    // The first column takes left alignment only; 1 and 2 are for the columns after it.
    if (alignment < 0 || alignment > 2 || (m_column == 0 && alignment != 0))
        throw VbError::invalidPropertyValue();
    ListViewState::of(tree).columns[size_t(m_column)].alignment = alignment;
    tree->headerItem()->setTextAlignment(m_column, headerAlignment(alignment));
    // Only the header cell is given a Qt alignment here; the rows below are asked to repaint.
    tree->viewport()->update();
}

int ColumnHeader::icon() const
{
    return ListViewState::of(live()).columns[size_t(m_column)].icon;
}

void ColumnHeader::setIcon(int icon) const
{
    // The header is checked first, so one that is gone fails as such whatever the icon. After that
    // 0 is accepted and changes nothing, and any other number fails.
    live();
    if (icon != 0)
        throw errors::imageListNotInitialized();
}

QString ColumnHeader::tag() const
{
    return ListViewState::of(live()).columns[size_t(m_column)].tag;
}

void ColumnHeader::setTag(const QString &tag) const
{
    ListViewState::of(live()).columns[size_t(m_column)].tag = tag;
}

// Rows.

ListItem::ListItem(QTreeWidget *tree, QTreeWidgetItem *item) : m_tree(tree)
{
    // A row of the list's own type is held by its anchor, which outlives the row and tells when it
    // is gone. Other rows have no anchor, so their bare pointer is kept and live() has to look for
    // it.
    if (item->type() == ListViewItem::kType)
        m_anchor = static_cast<ListViewItem *>(item)->anchor();
    else
        m_foreign = item;
}

QTreeWidgetItem *ListItem::live() const
{
    auto tree = static_cast<QTreeWidget *>(m_tree.data());
    if (tree) {
        // The anchor must still have its row, and the row must be in this very tree: one that was
        // taken out has no tree widget, and one put into another list has a different one.
        if (m_anchor && m_anchor->item && m_anchor->item->treeWidget() == tree)
            return m_anchor->item;
        // A row put there through Qt tells nobody when it goes: look for it.
        if (m_foreign && tree->indexOfTopLevelItem(m_foreign) >= 0)
            return m_foreign;
    }
    throw VbError::objectNotSet();
}

QTreeWidget *ListItem::treeOf() const
{
    return live()->treeWidget();
}

bool ListItem::isAlive() const
{
    // Runs the same check as the other members and turns its failure into False, so the two cannot
    // disagree.
    return trapSilently([&] { live(); });
}

QString ListItem::key() const
{
    // Stored with the row itself and in the form it was given, not folded; a row without a key
    // gives the empty text.
    return live()->data(0, kKeyRole).toString();
}

QString ListItem::text() const
{
    return live()->text(0);
}

void ListItem::setText(const QString &text) const
{
    live()->setText(0, text);
}

QString ListItem::tag() const
{
    return live()->data(0, kTagRole).toString();
}

void ListItem::setTag(const QString &tag) const
{
    QTreeWidgetItem *item = live();
    // A row that never had a tag has the empty one already.
    if (tag.isEmpty() && !item->data(0, kTagRole).isValid())
        return;
    item->setData(0, kTagRole, tag);
}

bool ListItem::bold() const
{
    return cellBold(live(), 0);
}

void ListItem::setBold(bool bold) const
{
    setCellBold(live(), 0, bold);
}

qint32 ListItem::foreColor() const
{
    return cellForeColor(live(), 0);
}

void ListItem::setForeColor(qint32 color) const
{
    // Converted before the row is looked up, so a bad colour fails first and nothing has been
    // written. Only the first cell is coloured; sub-items have their own colour.
    const QColor c = qtColor(color);
    live()->setForeground(0, c);
}

bool ListItem::selected() const
{
    return live()->isSelected();
}

void ListItem::setSelected(bool selected) const
{
    QTreeWidgetItem *item = live();
    // Each change of the selection costs as much as the selection is long.
    if (item->isSelected() == selected)
        return;
    QTreeWidget *tree = item->treeWidget();
    // Selecting through the item does not undo the earlier selection by itself, so a list of
    // single selection is cleared first to keep one row selected.
    if (selected && tree->selectionMode() == QAbstractItemView::SingleSelection)
        tree->clearSelection();
    item->setSelected(selected);
}

bool ListItem::checked() const
{
    QTreeWidgetItem *item = live();
    // With check boxes the state is Qt's own, which the user can click. Without them it is kept in
    // a separate role, because a row that has a Qt check state is drawn with a box.
    if (ListViewState::of(item->treeWidget()).checkboxes())
        return item->checkState(0) == Qt::Checked;
    return item->data(0, kCheckedRole).toBool();
}

void ListItem::setChecked(bool checked) const
{
    QTreeWidgetItem *item = live();
    if (ListViewState::of(item->treeWidget()).checkboxes())
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    else
        item->setData(0, kCheckedRole, checked);
}

void ListItem::ensureVisible() const
{
    QTreeWidgetItem *item = live();
    item->treeWidget()->scrollToItem(item);
}

int ListItem::subItemCount() const
{
    return live()->data(0, kSubItemCountRole).toInt();
}

ListSubItem ListItem::addSubItem(const QString &text) const
{
    QTreeWidgetItem *item = live();
    // Sub-items are numbered from 1, as cell 0 is the row's own text: a row with two gets its
    // third in cell 3. The number is not held against the columns, so sub-items may be added
    // before the columns that show them.
    const int index = item->data(0, kSubItemCountRole).toInt() + 1;
    item->setText(index, text);
    item->setData(0, kSubItemCountRole, index);
    return ListSubItem(*this, index);
}

ListSubItem ListItem::subItem(int index) const
{
    // The limit here is the row's own sub-items, while subItemText and setSubItemText go by the
    // tree's columns. In a list of five columns, a row with two sub-items fails for subItem(3) but
    // gives an empty text for subItemText(3).
    if (index < 1 || index > subItemCount())
        throw errors::indexOutOfBounds();
    return ListSubItem(*this, index);
}

QString ListItem::subItemText(int index) const
{
    QTreeWidgetItem *item = live();
    if (index < 1 || index >= item->treeWidget()->columnCount())
        throw VbError::invalidPropertyValue();
    return item->text(index);
}

void ListItem::setSubItemText(int index, const QString &text) const
{
    QTreeWidgetItem *item = live();
    if (index < 1 || index >= item->treeWidget()->columnCount())
        throw VbError::invalidPropertyValue();
    item->setText(index, text);
    // Writing past the last sub-item makes those in between exist as well: index 4 on a row with
    // one raises the count to 4, with 2 and 3 empty. A lower index never reduces the count.
    if (index > item->data(0, kSubItemCountRole).toInt())
        item->setData(0, kSubItemCountRole, index);
}

// Sub-items.

QString ListSubItem::text() const
{
    // A sub-item is its row's handle and a cell number, so it fails when the row is gone, through
    // the same check.
    return m_item.live()->text(m_index);
}

void ListSubItem::setText(const QString &text) const
{
    m_item.live()->setText(m_index, text);
}

bool ListSubItem::bold() const
{
    return cellBold(m_item.live(), m_index);
}

void ListSubItem::setBold(bool bold) const
{
    setCellBold(m_item.live(), m_index, bold);
}

qint32 ListSubItem::foreColor() const
{
    return cellForeColor(m_item.live(), m_index);
}

void ListSubItem::setForeColor(qint32 color) const
{
    const QColor c = qtColor(color);
    m_item.live()->setForeground(m_index, c);
}

// The list.

ListView::ListView(const Control &control) : m_control(control)
{
    // tree() casts the control's object without looking; this test of the kind is what makes that
    // cast valid.
    if (control.kind() != ControlKind::ListView)
        throw VbError::typeMismatch();
}

QTreeWidget *ListView::tree() const
{
    return static_cast<QTreeWidget *>(m_control.object());
}

int ListView::columnCount() const
{
    return int(ListViewState::of(tree()).columns.size());
}

ColumnHeader ListView::addColumn(const QString &key, const QString &text) const
{
    QTreeWidget *t = tree();
    ListViewState &state = ListViewState::of(t);
    const QString folded = foldKey(key);
    // Tested before anything changes, so a duplicate key leaves the list as it was. Any number of
    // columns may have no key; those are not entered in columnKeys and can be reached by number
    // only.
    if (!key.isEmpty() && state.columnKeys.contains(folded))
        throw errors::keyNotUnique();
    // The number of columns so far is the new one's place counted from 0: with two present it is
    // 2, and index() reports 3.
    const int column = int(state.columns.size());
    // The tree's first column waits for the first header.
    if (column > 0)
        t->setColumnCount(column + 1);
    state.columns.push_back({key, QString(), 0, 0, kDefaultColumnTwips});
    t->headerItem()->setText(column, text);
    t->headerItem()->setTextAlignment(column, headerAlignment(0));
    t->header()->resizeSection(column, int(std::lround(kDefaultColumnTwips / kTwipsPerPixel)));
    if (!key.isEmpty())
        state.columnKeys.insert(folded, column);
    return ColumnHeader(t, column);
}

ColumnHeader ListView::column(int index) const
{
    QTreeWidget *t = tree();
    if (index < 1 || size_t(index) > ListViewState::of(t).columns.size())
        throw errors::indexOutOfBounds();
    return ColumnHeader(t, index - 1);
}

ColumnHeader ListView::column(const QString &key) const
{
    QTreeWidget *t = tree();
    // The map holds places counted from 0, as ColumnHeader takes them, so nothing is subtracted
    // here.
    return ColumnHeader(t, byKey(ListViewState::of(t).columnKeys, key));
}

int ListView::itemCount() const
{
    return tree()->topLevelItemCount();
}

ListItem ListView::addItem(const QString &key, const QString &text, const Variant &icon, const Variant &smallIcon) const
{
    QTreeWidget *t = tree();
    ListViewState &state = ListViewState::of(t);
    // Any icon at all is refused, even 0; only an argument left empty passes. This and the key
    // test come before the row is made, so a failure leaves nothing to delete.
    if (!icon.isEmpty() || !smallIcon.isEmpty())
        throw errors::imageListNotInitialized();
    const QString folded = foldKey(key);
    if (!key.isEmpty() && state.itemKeys.contains(folded))
        throw errors::keyNotUnique();
    auto item = new ListViewItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setText(0, text);
    if (!key.isEmpty())
        item->setData(0, kKeyRole, key);
    // Set before the row goes in, so it appears with an empty box; without a check state Qt would
    // draw none.
    if (state.checkboxes())
        item->setCheckState(0, Qt::Unchecked);
    // The tree owns the row from here on. Its key is entered only afterwards, when the row has its
    // place.
    t->addTopLevelItem(item);
    if (!key.isEmpty())
        state.itemKeys.insert(folded, item);
    return ListItem(t, item);
}

void ListView::addItems(const QList<NewListItem> &rows) const
{
    QTreeWidget *t = tree();
    ListViewState &state = ListViewState::of(t);
    // The first loop tests the whole batch before any row is made, so one bad row leaves the list
    // unchanged. Keys are held against the list and against the batch's earlier rows, since two
    // new rows may share one.
    QSet<QString> batchKeys;
    std::vector<QColor> colors(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const NewListItem &row = rows[i];
        if (!row.icon.isEmpty())
            throw errors::imageListNotInitialized();
        // -1 stands for no colour of its own. Others are converted here, so a bad one fails in
        // this loop and the second can use the result.
        if (row.foreColor != -1)
            colors[size_t(i)] = qtColor(row.foreColor);
        if (row.key.isEmpty())
            continue;
        const QString folded = foldKey(row.key);
        if (state.itemKeys.contains(folded) || batchKeys.contains(folded))
            throw errors::keyNotUnique();
        batchKeys.insert(folded);
    }
    QFont boldFont = t->font();
    boldFont.setBold(true);
    const bool checkboxes = state.checkboxes();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const NewListItem &row = rows[i];
        // Outside the tree, a row's writes tell nobody.
        auto item = new ListViewItem;
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setText(0, row.text);
        if (!row.key.isEmpty())
            item->setData(0, kKeyRole, row.key);
        if (checkboxes)
            item->setCheckState(0, Qt::Unchecked);
        // The last cell first: the row makes room for its cells once.
        for (qsizetype s = row.subItems.size() - 1; s >= 0; --s)
            item->setText(int(s) + 1, row.subItems[s]);
        if (!row.subItems.isEmpty())
            item->setData(0, kSubItemCountRole, int(row.subItems.size()));
        if (!row.tag.isEmpty())
            item->setData(0, kTagRole, row.tag);
        // Bold and colour go to the row's text and to each of its sub-items: three sub-items make
        // cells 0 to 3. This differs from setBold and setForeColor of a row, which touch cell 0
        // alone.
        for (int c = 0, cells = int(row.subItems.size()) + 1; c < cells; ++c) {
            if (row.bold)
                item->setFont(c, boldFont);
            if (row.foreColor != -1)
                item->setForeground(c, colors[size_t(i)]);
        }
        items << item;
    }
    // One call for all rows, so the view is told once and not per row; the tree owns them
    // afterwards.
    t->addTopLevelItems(items);
    for (QTreeWidgetItem *item : std::as_const(items)) {
        const QString key = item->data(0, kKeyRole).toString();
        if (!key.isEmpty())
            state.itemKeys.insert(foldKey(key), item);
    }
}

ListItem ListView::item(int index) const
{
    QTreeWidget *t = tree();
    // A number means a place in the sorted order, so pending sorting is done before the row is
    // looked up. The lookup by key below does not depend on the order and skips this.
    ListViewState::of(t).ensureSorted();
    if (index < 1 || index > t->topLevelItemCount())
        throw errors::indexOutOfBounds();
    return ListItem(t, t->topLevelItem(index - 1));
}

ListItem ListView::item(const QString &key) const
{
    QTreeWidget *t = tree();
    return ListItem(t, byKey(ListViewState::of(t).itemKeys, key));
}

// Each entry is the present number, from 1, of the row that goes to that place: with rows A, B, C
// the order 3, 1, 2 gives C, A, B.
void ListView::reorderItems(const std::vector<qsizetype> &order) const
{
    QTreeWidget *t = tree();
    const int n = t->topLevelItemCount();
    std::vector<bool> seen(size_t(n), false);
    if (qsizetype(order.size()) != n)
        throw VbError::invalidCall();
    for (qsizetype p : order) {
        // As many entries as rows, all in range and none twice, means every row is named exactly
        // once. Otherwise a row would be lost or put in twice, so this is settled before any row
        // is taken out.
        if (p < 1 || p > n || seen[size_t(p - 1)])
            throw VbError::invalidCall();
        seen[size_t(p - 1)] = true;
    }
    ListViewState &state = ListViewState::of(t);
    // Taken out, a row's key is forgotten: it is given back as it goes in.
    const QList<QTreeWidgetItem *> rows = t->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem *> reordered;
    reordered.reserve(n);
    for (qsizetype p : order)
        reordered << rows[p - 1];
    t->addTopLevelItems(reordered);
    for (QTreeWidgetItem *item : reordered)
        if (const QString key = item->data(0, kKeyRole).toString(); !key.isEmpty())
            state.itemKeys.insert(foldKey(key), item);
}

void ListView::clearItems() const
{
    // Deletes the rows, which ends the handles to them; the columns and their headers stay.
    tree()->clear();
}

void ListView::selectAll() const
{
    QTreeWidget *t = tree();
    // Sorted first, so that in a list of single selection the last row is the one shown last.
    ListViewState::of(t).ensureSorted();
    const int rows = t->topLevelItemCount();
    if (rows == 0)
        return;
    if (t->selectionMode() == QAbstractItemView::SingleSelection) {
        // Where only one row can be selected, selecting all ends with the last one, as if each had
        // been selected in turn.
        ListItem(t, t->topLevelItem(rows - 1)).setSelected(true);
        return;
    }
    QAbstractItemModel *model = t->model();
    // One range from the first cell to the last changes the selection in a single step; row by
    // row, the cost would grow with the selection each time.
    const QItemSelection all(model->index(0, 0), model->index(rows - 1, std::max(t->columnCount() - 1, 0)));
    t->selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace qv::ui
