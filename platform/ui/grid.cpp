// The grid's own state lives in a child object of the table, made on first
// use: the fixed rows, the current cell and the selection's other corner,
// the columns' twips and alignments and Redraw. The table's items hold the
// texts (an empty cell has no item, so a row costs only its texts); the
// fixed row's texts are the column header's items. A program's current cell
// is applied to Qt's current cell and selection before the grid is next
// painted or used, so adding rows one by one never moves it row by row.
#include "platform/ui/grid.h"

#include <QCollator>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/core/vb.h"
#include "platform/ui/collation.h"
#include "platform/ui/geometry.h"
#include "platform/ui/uierrors.h"
#include "platform/ui/widgetstate.h"

namespace qv::ui {

namespace {

// Alignments below flexAlignGeneral count through the vertical places within each horizontal one,
// so 7 is horizontal[2] and vertical[1]: right and centred. The general one must be replaced
// first, as it has no place in the tables; it sets numbers right and other texts left.
Qt::Alignment qtAlignment(int alignment, const QString &text)
{
    if (alignment == flexAlignGeneral)
        alignment = vb::IsNumeric(Variant(text)) ? flexAlignRightCenter : flexAlignLeftCenter;
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

// Rows here are numbered as the program numbers them, the heading included, so a row of the table
// is the grid's row less fixedRows. With one fixed row, grid row 3 is table row 2.
class GridState : public QObject
{
    Q_OBJECT

public:
    static GridState &of(QTableWidget *table);

    QTableWidget *table() const { return m_table; }

    // Either 0 or 1, as setFixedRows keeps it. It is the offset between the grid's rows and the
    // table's.
    int fixedRows = 1;
    int row = 1;
    int col = 0;
    // The selection's other corner may lie on either side of row and col, so code that needs a
    // range takes the smaller and the larger of the two.
    int rowSel = 1;
    int colSel = 0;
    // Kept only to be read back; setRedraw stops the painting through the table itself.
    bool redraw = true;

    struct Column
    {
        int twips = -1; // as written; -1 when never written
        int alignment = flexAlignGeneral;
    };

    // The column must have been checked before, as a negative one turns into a huge index. The
    // reference holds only until the vector next grows.
    Column &column(int c)
    {
        if (size_t(c) >= m_columns.size())
            m_columns.resize(size_t(c) + 1);
        return m_columns[size_t(c)];
    }
    // Reads without growing the vector, so painting a cell leaves the state unchanged.
    int alignment(int c) const { return size_t(c) < m_columns.size() ? m_columns[size_t(c)].alignment : 9; }

    int rows() const { return fixedRows + m_table->rowCount(); }

    // The program's current cell and selection, shown before the grid is
    // next painted or used (or now).
    void selectionChanged() { m_pending = true; }
    void applySelection();

    // Structural changes move Qt's current cell; the grid's stays.
    struct Quiet
    {
        // The earlier flag is put back at the end, so a scope within another one does not end the
        // outer one's quiet.
        explicit Quiet(GridState &s) : state(s), was(s.m_quiet) { s.m_quiet = true; }
        ~Quiet() { state.m_quiet = was; }
        GridState &state;
        bool was;
    };

    // Pulls the cells back after rows or columns went away: when ten rows become four, row 8
    // becomes 3 and row 2 stays. A grid left without rows or columns gives 0.
    void clampCells()
    {
        const int last = std::max(rows() - 1, 0);
        row = std::min(row, last);
        rowSel = std::min(rowSel, last);
        const int lastCol = std::max(m_table->columnCount() - 1, 0);
        col = std::min(col, lastCol);
        colSel = std::min(colSel, lastCol);
    }

    // Without an item Qt would show the column's number as its heading, and setTextMatrix writes
    // into the item without testing for it. Headings already there are kept; with no columns the
    // last is -1 and nothing is done.
    void blankHeaders(int first, int last)
    {
        for (int c = first; c <= last; ++c)
            if (!m_table->horizontalHeaderItem(c))
                m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }

protected:
    // Installed on the table and on its viewport, since painting and mouse presses reach the
    // viewport while keys and focus reach the table. The pending cell is applied before Qt handles
    // the event, so a key moves on from the program's cell, and the user's move is not ignored as
    // it would be while m_pending is set.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_pending) {
            switch (event->type()) {
            case QEvent::Paint:
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::FocusIn: applySelection(); break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit GridState(QTableWidget *table);
    void takeUsersCell(int tableRow, int column);
    void takeUsersSelection();

    QTableWidget *m_table;
    // May be shorter than the table's columns: it grows only as far as the last column asked for
    // through column().
    std::vector<Column> m_columns;
    // Set while the grid's own code changes the table, so that the signals this causes are not
    // taken for the user's moves.
    bool m_quiet = false;
    bool m_pending = false;
};

// Aligns each cell as its column says.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(GridState *state) : QStyledItemDelegate(state->table()), m_state(state) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_state)
            option->displayAlignment = qtAlignment(m_state->alignment(index.column()), option->text);
    }

private:
    // The delegate and the state are both children of the table, so the state may be destroyed
    // first; the pointer is then null and the default alignment stays.
    QPointer<GridState> m_state;
};

GridState &GridState::of(QTableWidget *table)
{
    return stateOf<GridState>(table, [table] { return new GridState(table); });
}

GridState::GridState(QTableWidget *table) : QObject(table), m_table(table)
{
    // The language's grid: one fixed heading row, no fixed column, cells
    // that the user selects but does not edit, no sorting by the header.
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setSortingEnabled(false);
    table->horizontalHeader()->setSectionsClickable(false);
    // The delegate takes its parent from table(), which works here because m_table was set before
    // the constructor's body.
    table->setItemDelegate(new GridDelegate(this));
    blankHeaders(0, table->columnCount() - 1);
    // Starts on the first row below the heading, or on row 0 when the heading is all there is.
    row = rowSel = fixedRows < rows() ? fixedRows : 0;
    // Columns added later need their heading items too, whoever adds them.
    connect(table->model(), &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex &, int first, int last) { blankHeaders(first, last); });
    connect(table, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) { takeUsersCell(r, c); });
    connect(table, &QTableWidget::itemSelectionChanged, this, [this] { takeUsersSelection(); });
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
}

// Takes a move of Qt's current cell as a new cell with no range, both corners on it. Qt reports -1
// when it has no current cell, which leaves the grid's cell as it was.
void GridState::takeUsersCell(int tableRow, int column)
{
    if (m_quiet || m_pending || tableRow < 0 || column < 0)
        return;
    row = rowSel = tableRow + fixedRows;
    col = colSel = column;
}

void GridState::takeUsersSelection()
{
    if (m_quiet || m_pending)
        return;
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const int current = m_table->currentRow();
    const int currentColumn = m_table->currentColumn();
    // Only the range that holds Qt's current cell tells which corner moved; when none does, the
    // grid's cells stay unchanged.
    for (const QTableWidgetSelectionRange &r : ranges) {
        if (current < r.topRow() || current > r.bottomRow() || currentColumn < r.leftColumn() ||
            currentColumn > r.rightColumn())
            continue;
        // Qt's current cell is the corner the user moves (a shift-click, an
        // arrow key): the grid's RowSel and ColSel; the other is Row and Col.
        rowSel = current + fixedRows;
        colSel = currentColumn;
        // The corner opposite the current cell. With one fixed row, table rows 2 to 5 and columns
        // 0 to 2 selected and the current cell at 5, 2, Row and Col become 3 and 0, RowSel and
        // ColSel 6 and 2.
        row = (current == r.topRow() ? r.bottomRow() : r.topRow()) + fixedRows;
        col = currentColumn == r.leftColumn() ? r.rightColumn() : r.leftColumn();
        return;
    }
}

// Carries the grid's cells over to Qt, never the other way: without Quiet the signals of these
// calls would come back through takeUsersCell and takeUsersSelection and overwrite the corners
// halfway.
void GridState::applySelection()
{
    m_pending = false;
    Quiet quiet(*this);
    clampCells();
    m_table->clearSelection();
    // The heading is cut off the range, as Qt cannot select it. With one fixed row, rows 0 to 3
    // select table rows 0 to 2; a range wholly in the heading gives a bottom of -1 and selects
    // nothing.
    const int top = std::max(std::min(row, rowSel), fixedRows) - fixedRows;
    const int bottom = std::max(row, rowSel) - fixedRows;
    // NoUpdate moves the current cell without selecting it; the range below does the selecting. A
    // cell in the heading has no counterpart in the table, so Qt's current cell is then left
    // alone.
    if (row >= fixedRows && row - fixedRows < m_table->rowCount())
        m_table->setCurrentCell(row - fixedRows, col, QItemSelectionModel::NoUpdate);
    if (bottom >= 0 && bottom >= top && m_table->columnCount() > 0)
        m_table->setRangeSelected(QTableWidgetSelectionRange(top, std::min(col, colSel), bottom, std::max(col, colSel)),
                                  true);
}

// Takes the grid's numbering, so the heading row passes; callers that cannot use it test for that
// themselves.
void requireRow(const GridState &s, int row)
{
    if (row < 0 || row >= s.rows())
        throw errors::invalidRowValue();
}

void requireCol(const QTableWidget *t, int col)
{
    if (col < 0 || col >= t->columnCount())
        throw errors::invalidColValue();
}

// Texts compared as a sort setting compares them; the numbers are those the
// setting reads.
struct SortKey
{
    bool isNumber = false;
    double number = 0;
    QString text;
};

// Reads a cell once for the whole sort. Of "10", "abc" and "9", flexSortNumericAscending reads
// "abc" as 0 and puts it first; the lower settings keep it as a text, which compareKeys places
// after the numbers in ascending order. String sorts set the text alone.
SortKey sortKey(const QString &text, int setting)
{
    SortKey k;
    k.text = text;
    if (setting <= flexSortNumericDescending) {
        k.isNumber = vb::IsNumeric(Variant(text)) && !text.trimmed().isEmpty();
        if (k.isNumber)
            k.number = vb::CDbl(Variant(text));
        else if (setting >= flexSortNumericAscending)
            k.isNumber = true; // numeric sorts read a text that is no number as 0
    }
    return k;
}

// Gives the ascending order whatever the setting; sort() turns it round for the descending ones.
int compareKeys(const SortKey &a, const SortKey &b, int setting)
{
    if (setting <= flexSortNumericDescending) {
        if (a.isNumber != b.isNumber)
            return a.isNumber ? -1 : 1;
        if (a.isNumber)
            return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    }
    if (setting == flexSortStringAscending || setting == flexSortStringDescending) {
        // Made once, on first use, from a copy, so the collator for the other sorts keeps its own
        // case setting.
        static const QCollator caseSensitive = [] {
            QCollator c = listCollator();
            c.setCaseSensitivity(Qt::CaseSensitive);
            return c;
        }();
        return caseSensitive.compare(a.text, b.text);
    }
    // Reached by the remaining string settings, and by two texts that the first branch left as no
    // numbers.
    return listCollator().compare(a.text, b.text);
}

} // namespace

// The kind is checked here because table() casts the object without a check of its own.
Grid::Grid(const Control &control) : m_control(control)
{
    if (control.kind() != ControlKind::Grid)
        throw VbError::typeMismatch();
}

QTableWidget *Grid::table() const
{
    return static_cast<QTableWidget *>(m_control.object());
}

int Grid::rows() const
{
    return GridState::of(table()).rows();
}

// The count includes the heading, so the smallest one allowed leaves the table with no rows. The
// cells are clamped after the table has changed, as clampCells reads the new count.
void Grid::setRows(int rows) const
{
    GridState &s = GridState::of(table());
    if (rows < s.fixedRows)
        throw VbError::invalidPropertyValue();
    GridState::Quiet quiet(s);
    table()->setRowCount(rows - s.fixedRows);
    s.clampCells();
    s.selectionChanged();
}

int Grid::cols() const
{
    return table()->columnCount();
}

// The headings of new columns come from the columnsInserted connection of the state, which is why
// the state is fetched before the count changes.
void Grid::setCols(int cols) const
{
    if (cols < 1)
        throw VbError::invalidPropertyValue();
    GridState &s = GridState::of(table());
    GridState::Quiet quiet(s);
    table()->setColumnCount(cols);
    s.clampCells();
    s.selectionChanged();
}

int Grid::fixedRows() const
{
    return GridState::of(table()).fixedRows;
}

// Moves one row between the table and the column header, so the total stays the same and a row
// keeps its number: with the heading turned off, row 3 is still the same row, though now table row
// 3 and no longer 2.
void Grid::setFixedRows(int rows) const
{
    GridState &s = GridState::of(table());
    // Turning the heading on needs at least two rows, so that one remains below it.
    if (rows < 0 || rows > 1 || (rows > s.fixedRows && s.rows() <= rows))
        throw VbError::invalidPropertyValue();
    if (rows == s.fixedRows)
        return;
    QTableWidget *t = table();
    GridState::Quiet quiet(s);
    if (rows == 1) {
        // The first row becomes the heading.
        for (int c = 0; c < t->columnCount(); ++c) {
            // takeItem hands the item over, and the header then owns it. Taking it first keeps
            // removeRow from deleting it; the old heading item is deleted here, as nothing else
            // owns it once taken.
            QTableWidgetItem *item = t->takeItem(0, c);
            delete t->takeHorizontalHeaderItem(c);
            t->setHorizontalHeaderItem(c, item ? item : new QTableWidgetItem(QString()));
        }
        t->removeRow(0);
        t->horizontalHeader()->show();
    } else {
        t->insertRow(0);
        for (int c = 0; c < t->columnCount(); ++c) {
            if (QTableWidgetItem *item = t->takeHorizontalHeaderItem(c)) {
                // An empty heading is deleted rather than moved, since an empty cell has no item.
                if (!item->text().isEmpty())
                    t->setItem(0, c, item);
                else
                    delete item;
            }
        }
        s.blankHeaders(0, t->columnCount() - 1);
        t->horizontalHeader()->hide();
    }
    // Changed only after the rows have moved, and before clampCells, whose row count adds it to
    // the table's.
    s.fixedRows = rows;
    s.clampCells();
    s.selectionChanged();
}

int Grid::row() const
{
    return GridState::of(table()).row;
}

// Moving the row drops any range: both corners land on the new cell. A program must therefore set
// Row and Col before RowSel and ColSel.
void Grid::setRow(int row) const
{
    GridState &s = GridState::of(table());
    requireRow(s, row);
    s.row = s.rowSel = row;
    s.colSel = s.col;
    s.applySelection();
}

int Grid::col() const
{
    return GridState::of(table()).col;
}

void Grid::setCol(int col) const
{
    GridState &s = GridState::of(table());
    requireCol(table(), col);
    s.col = s.colSel = col;
    s.rowSel = s.row;
    s.applySelection();
}

int Grid::rowSel() const
{
    return GridState::of(table()).rowSel;
}

// Moves only the far corner and may put it above Row; applySelection sorts the two out.
void Grid::setRowSel(int row) const
{
    GridState &s = GridState::of(table());
    requireRow(s, row);
    s.rowSel = row;
    s.applySelection();
}

int Grid::colSel() const
{
    return GridState::of(table()).colSel;
}

void Grid::setColSel(int col) const
{
    GridState &s = GridState::of(table());
    requireCol(table(), col);
    s.colSel = col;
    s.applySelection();
}

int Grid::topRow() const
{
    const GridState &s = GridState::of(table());
    // rowAt gives -1 when no row lies at the top edge, as in a grid with only its heading; the
    // first row below the heading is then the answer.
    const int first = table()->rowAt(0);
    return s.fixedRows + std::max(first, 0);
}

void Grid::setTopRow(int row) const
{
    GridState &s = GridState::of(table());
    requireRow(s, row);
    // The heading does not scroll, so it cannot be made the top row although requireRow accepts
    // it.
    if (row < s.fixedRows)
        throw errors::invalidRowValue();
    QTableWidget *t = table();
    t->scrollTo(t->model()->index(row - s.fixedRows, 0), QAbstractItemView::PositionAtTop);
}

bool Grid::rowIsVisible(int row) const
{
    const GridState &s = GridState::of(table());
    requireRow(s, row);
    if (row < s.fixedRows)
        return true;
    const QTableWidget *t = table();
    const int position = t->rowViewportPosition(row - s.fixedRows);
    // A row that shows only in part counts as visible: at position -10 with a height of 24, its
    // lower 14 pixels still show.
    return position + t->rowHeight(row - s.fixedRows) > 0 && position < t->viewport()->height();
}

QString Grid::textMatrix(int row, int col) const
{
    const GridState &s = GridState::of(table());
    requireRow(s, row);
    requireCol(table(), col);
    const QTableWidgetItem *item =
        row < s.fixedRows ? table()->horizontalHeaderItem(col) : table()->item(row - s.fixedRows, col);
    return item ? item->text() : QString();
}

// Setting an empty text on an empty cell makes no item, while a cell that has one keeps it with
// the text cleared. The heading's item is there already, as blankHeaders sees to it.
void Grid::setTextMatrix(int row, int col, const QString &text) const
{
    const GridState &s = GridState::of(table());
    requireRow(s, row);
    QTableWidget *t = table();
    requireCol(t, col);
    if (row < s.fixedRows) {
        t->horizontalHeaderItem(col)->setText(text);
        return;
    }
    if (QTableWidgetItem *item = t->item(row - s.fixedRows, col))
        item->setText(text);
    else if (!text.isEmpty())
        t->setItem(row - s.fixedRows, col, new QTableWidgetItem(text));
}

// The current cell goes through the checks of textMatrix, so a grid without columns throws instead
// of giving an empty text.
QString Grid::text() const
{
    const GridState &s = GridState::of(table());
    return textMatrix(s.row, s.col);
}

void Grid::setText(const QString &text) const
{
    const GridState &s = GridState::of(table());
    setTextMatrix(s.row, s.col, text);
}

int Grid::colWidth(int col) const
{
    QTableWidget *t = table();
    requireCol(t, col);
    if (t->isColumnHidden(col))
        return 0;
    const int pixels = t->columnWidth(col);
    const int kept = GridState::of(t).column(col).twips;
    // The written twips are returned while they still round to the column's pixels. A width of
    // 1000 is shown as 67 pixels and reads back 1000; once the user drags the column to 80 pixels
    // it reads 1200.
    return kept > 0 && int(std::lround(kept / double(kTwipsPerPixel))) == pixels ? kept : pixels * kTwipsPerPixel;
}

// A width of -1 restores the header's default and 0 hides the column. Any other width takes at
// least one pixel, so 5 twips, which round to 0, still show.
void Grid::setColWidth(int col, int twips) const
{
    QTableWidget *t = table();
    requireCol(t, col);
    if (twips < -1)
        throw VbError::invalidPropertyValue();
    GridState::Column &c = GridState::of(t).column(col);
    c.twips = twips;
    t->setColumnHidden(col, twips == 0);
    if (twips == -1)
        t->setColumnWidth(col, t->horizontalHeader()->defaultSectionSize());
    else if (twips > 0)
        t->setColumnWidth(col, std::max(1, int(std::lround(twips / double(kTwipsPerPixel)))));
}

int Grid::colAlignment(int col) const
{
    requireCol(table(), col);
    return GridState::of(table()).alignment(col);
}

void Grid::setColAlignment(int col, int alignment) const
{
    QTableWidget *t = table();
    requireCol(t, col);
    if (alignment < flexAlignLeftTop || alignment > flexAlignGeneral)
        throw VbError::invalidPropertyValue();
    GridState::of(t).column(col).alignment = alignment;
    // The delegate looks the alignment up as it paints, so a repaint is enough and the items stay
    // untouched.
    t->viewport()->update();
}

bool Grid::wordWrap() const
{
    return table()->wordWrap();
}

void Grid::setWordWrap(bool on) const
{
    table()->setWordWrap(on);
}

bool Grid::redraw() const
{
    return GridState::of(table()).redraw;
}

void Grid::setRedraw(bool on) const
{
    GridState::of(table()).redraw = on;
    // With updates off the table gets no paint events, so a pending selection waits for a key, a
    // click, focus or a direct call. Turning them on again makes Qt repaint.
    table()->setUpdatesEnabled(on);
}

// Sorts the rows the selection spans, heading excluded, by the columns it spans, the leftmost
// first. Whole rows move, including the cells outside those columns; a selection of a single row
// changes nothing.
void Grid::sort(int setting) const
{
    if (setting < flexSortNone || setting > flexSortStringDescending)
        throw VbError::invalidPropertyValue();
    if (setting == flexSortNone)
        return;
    GridState &s = GridState::of(table());
    QTableWidget *t = table();
    const int first = std::max(std::min(s.row, s.rowSel), s.fixedRows) - s.fixedRows;
    const int last = std::max(s.row, s.rowSel) - s.fixedRows;
    const int left = std::min(s.col, s.colSel), right = std::max(s.col, s.colSel);
    if (last <= first || t->columnCount() == 0)
        return;
    const int count = last - first + 1;
    // Each row's keys once, then the rows put back in their order.
    std::vector<std::vector<SortKey>> keys(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r)
        for (int c = left; c <= right; ++c) {
            const QTableWidgetItem *item = t->item(first + r, c);
            keys[size_t(r)].push_back(sortKey(item ? item->text() : QString(), setting));
        }
    // The even settings are the descending ones.
    const bool descending = setting % 2 == 0;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Rows with equal keys keep their order, in descending sorts too, because the comparison is
    // turned round and not the result.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t k = 0; k < keys[size_t(a)].size(); ++k) {
            const int c = compareKeys(keys[size_t(a)][k], keys[size_t(b)][k], setting);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    GridState::Quiet quiet(s);
    const int columns = t->columnCount();
    // Every item is taken out before the first is put back, because setItem deletes the item it
    // replaces. order names the old row for each new place: 2, 0, 1 puts the third row first.
    // Empty cells are null here and stay without an item.
    std::vector<QTableWidgetItem *> items(size_t(count) * size_t(columns));
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < columns; ++c)
            items[size_t(r) * size_t(columns) + size_t(c)] = t->takeItem(first + r, c);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < columns; ++c)
            if (QTableWidgetItem *item = items[size_t(order[size_t(r)]) * size_t(columns) + size_t(c)])
                t->setItem(first + r, c, item);
    s.selectionChanged();
}

void Grid::addItem(const QString &item, int index) const
{
    addItems(QStringList{item}, index);
}

// Shared by addItems and addRows: it checks the place, inserts the rows and lets fill set their
// items, given the first new table row and the column count. A negative index appends, and a bad
// one throws even when there is nothing to insert.
template <class Fill> void Grid::insertRows(int index, int count, Fill &&fill) const
{
    GridState &s = GridState::of(table());
    QTableWidget *t = table();
    const int at = index < 0 ? s.rows() : index;
    if (at < s.fixedRows || at > s.rows())
        throw errors::invalidRowValue();
    if (count <= 0)
        return;
    GridState::Quiet quiet(s);
    const int first = at - s.fixedRows;
    // One insertion for every row: each one on its own costs the view a
    // layout of all the rows. The new cells are then told to the view in one
    // change rather than one each.
    QAbstractItemModel *model = t->model();
    // Must come before the blocker, as the view learns of the new rows through the model's
    // signals.
    model->insertRows(first, count);
    const int columns = t->columnCount();
    {
        // The block ends before dataChanged is emitted, which it would silence as well.
        const QSignalBlocker blocker(model);
        fill(t, first, columns);
    }
    if (columns > 0)
        emit model->dataChanged(model->index(first, 0), model->index(first + count - 1, columns - 1));
    s.selectionChanged();
}

// Each text is one row with its cells separated by tabs: "a\t\tc" fills columns 0 and 2 and leaves
// column 1 without an item. Fields beyond the last column are dropped.
void Grid::addItems(const QStringList &items, int index) const
{
    insertRows(index, int(items.size()), [&](QTableWidget *t, int first, int columns) {
        for (qsizetype r = 0; r < items.size(); ++r) {
            const QString &item = items[r];
            qsizetype start = 0;
            for (int c = 0; c < columns && start <= item.size(); ++c) {
                qsizetype end = item.indexOf(u'\t', start);
                if (end < 0)
                    end = item.size();
                if (end > start)
                    t->setItem(first + int(r), c, new QTableWidgetItem(item.mid(start, end - start)));
                // After the last field this lies past the end of the text, which stops the loop.
                start = end + 1;
            }
        }
    });
}

void Grid::addRows(const QStringList &cells, int width, int index) const
{
    if (width <= 0)
        throw VbError::invalidPropertyValue();
    // Rounded up, so a last row that is not full still gets its row: 7 cells at a width of 3 make
    // 3 rows, the last with one cell.
    const int count = int((cells.size() + width - 1) / width);
    insertRows(index, count, [&](QTableWidget *t, int first, int columns) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // With a width of 3, cell 5 goes to column 2 of the second new row. The width may
            // exceed the grid's columns; the surplus cells are skipped.
            const int c = int(i % width);
            if (c < columns && !cells[i].isEmpty())
                t->setItem(first + int(i / width), c, new QTableWidgetItem(cells[i]));
        }
    });
}

void Grid::removeItem(int index) const
{
    removeItems(index, 1);
}

// Removes the rows in one change of the model. The heading cannot be among them, and at least one
// row must remain below it: of five such rows, four can go at once but not five.
void Grid::removeItems(int first, int count) const
{
    GridState &s = GridState::of(table());
    if (count <= 0)
        return;
    if (first < s.fixedRows || first + count > s.rows())
        throw errors::invalidRowValue();
    QTableWidget *t = table();
    if (count >= t->rowCount())
        throw errors::cannotRemoveLastRow();
    GridState::Quiet quiet(s);
    t->model()->removeRows(first - s.fixedRows, count);
    s.clampCells();
    s.selectionChanged();
}

} // namespace qv::ui

#include "grid.moc"
