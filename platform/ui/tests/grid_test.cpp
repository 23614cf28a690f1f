// The flex grid over a QTableWidget: rows with the fixed heading row first,
// rows added from tab-separated texts and removed (never the last one that
// is not fixed), the current cell and the selection, what is in view,
// column widths in twips and alignments, sorting with numbers by value, and
// the members by name reaching the same state.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/testing/failures.h"
#include "platform/testing/printers.h"
#include "platform/testing/widgets.h"
#include "platform/ui/grid.h"
#include "platform/ui/window.h"

namespace {

using qv::Variant;
using qv::testing::failureNumber;
using qv::ui::Control;
using qv::ui::Grid;

// Fixture for a grid of two columns whose table has a single Qt row. With one fixed row the
// heading is grid row 0, kept in the table's horizontal header, so grid row r is Qt row r - 1.
// Tests therefore use grid numbers through the grid and numbers one lower when they look at the
// table directly.
class Grids : public ::testing::Test
{
protected:
    static QTableWidget *makeTable(QWidget *form)
    {
        form->resize(400, 300);
        auto table = qv::testing::named<QTableWidget>(form, "grdLista");
        table->setGeometry(0, 0, 400, 300);
        table->setColumnCount(2);
        table->setRowCount(1);
        return table;
    }

    // Every row's texts, the fixed one first, cells joined by "|".
    QStringList texts() const
    {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.cols(); ++c)
                cells << grid.textMatrix(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    // The grid starts with one blank data row that cannot be removed while it is alone. Each text
    // goes in before that last row, so the order is kept, and the blank is dropped at the end.
    // With a heading, four texts end up in rows 1 to 4. An empty list would fail with 30015 at the
    // removal.
    void fill(const QStringList &rows)
    {
        for (const QString &row : rows)
            grid.addItem(row, grid.rows() - 1);
        grid.removeItem(grid.rows() - 1);
    }

    // These three are initialised in the order declared: table is built on form, and grid wraps
    // table. Another order would use a member before it is constructed.
    QWidget form;
    QTableWidget *table = makeTable(&form);
    Grid grid{Control(table)};
};

TEST_F(Grids, AddItemFillsCellsFromTabsBeforeTheGivenRowAndTheLastDataRowStays)
{
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(grid.rows(), 2);
    // Text acts on the current cell, so the heading is written by making row 0 current first.
    grid.setRow(0);
    grid.setCol(1);
    grid.setText("Nombre");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Nombre");
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), ""); // not Qt's column number

    grid.addItem("1\tUNO", 1);
    // The blank row moves down with each insertion. Here the third text has no column to go to and
    // is dropped; in the next call the leading tab leaves the first cell empty.
    grid.addItem("2\tDOS\tsobra", 2);
    grid.addItem("\tsin código", 3);
    grid.addItem("solo código"); // at the end
    EXPECT_EQ(texts(), (QStringList{"|Nombre", "1|UNO", "2|DOS", "|sin código", "|", "solo código|"}));
    grid.removeItems(1, 2);
    EXPECT_EQ(texts(), (QStringList{"|Nombre", "|sin código", "|", "solo código|"}));
    // The higher row goes first because a removal renumbers the rows below it. After removing row
    // 2 there would be no row 3.
    grid.removeItem(3);
    grid.removeItem(2);
    // Row 1 is a valid number here, but it is the only data row left, so the failure is 30015 and
    // not the 30009 of a bad row.
    EXPECT_EQ(failureNumber([&] { grid.removeItem(1); }), 30015);
    EXPECT_EQ(failureNumber([&] { grid.removeItems(1, 1); }), 30015);
    // Two rows remain, numbered 0 and 1. Row 0 is the fixed heading, so nothing can be inserted
    // before it or removed from it, and 3 lies past the end. Bad rows give 30009, bad columns
    // 30010.
    EXPECT_EQ(failureNumber([&] { grid.addItem("x", 0); }), 30009);
    EXPECT_EQ(failureNumber([&] { grid.addItem("x", 3); }), 30009);
    EXPECT_EQ(failureNumber([&] { grid.removeItem(0); }), 30009);
    EXPECT_EQ(failureNumber([&] { grid.textMatrix(2, 0); }), 30009);
    EXPECT_EQ(failureNumber([&] { grid.textMatrix(1, 2); }), 30010);
    EXPECT_EQ(failureNumber([&] { grid.setRow(-1); }), 30009);
    EXPECT_EQ(failureNumber([&] { grid.setCol(2); }), 30010);
    EXPECT_EQ(texts(), (QStringList{"|Nombre", "|sin código"}));

    // Without a fixed row the heading becomes the first row, and back.
    grid.setFixedRows(0);
    EXPECT_TRUE(table->horizontalHeader()->isHidden());
    EXPECT_EQ(texts(), (QStringList{"|Nombre", "|sin código"}));
    // The heading's texts now occupy a real table row: Qt counts 2 rows where it had 1, while the
    // grid's own count and texts are unchanged.
    EXPECT_EQ(table->rowCount(), 2);
    grid.setFixedRows(1);
    EXPECT_EQ(texts(), (QStringList{"|Nombre", "|sin código"}));
    EXPECT_EQ(failureNumber([&] { grid.setFixedRows(2); }), 380);
    grid.setRows(4);
    grid.setCols(3);
    EXPECT_EQ(texts(), (QStringList{"|Nombre|", "|sin código|", "||", "||"}));
    EXPECT_EQ(failureNumber([&] { grid.setRows(0); }), 380);
    EXPECT_EQ(failureNumber([&] { grid.setCols(0); }), 380);
}

TEST_F(Grids, TheCurrentCellAndTheSelectionAreTheGridsOwnAndShownAsAWholeRow)
{
    fill({"1\tA", "2\tB", "3\tC", "4\tD"});
    grid.setRow(3);
    grid.setCol(1);
    EXPECT_EQ(grid.rowSel(), 3);
    EXPECT_EQ(grid.colSel(), 1);
    // The selection widened to the whole row, as SeleccionarFilaGrid does.
    grid.setCol(0);
    // Setting Row or Col collapses the selection onto the current cell, so ColSel and RowSel have
    // to be set after both.
    grid.setRow(2);
    grid.setColSel(grid.cols() - 1);
    grid.setRowSel(2);
    EXPECT_EQ(grid.text(), "2");
    ASSERT_EQ(table->selectedRanges().size(), 1);
    // Grid row 2 is Qt row 1, as the heading is not among the table's rows.
    EXPECT_EQ(table->selectedRanges()[0].topRow(), 1);
    EXPECT_EQ(table->selectedRanges()[0].leftColumn(), 0);
    EXPECT_EQ(table->selectedRanges()[0].rightColumn(), 1);
    EXPECT_EQ(table->currentRow(), 1);

    // Adding rows before it keeps the grid's current row number.
    grid.addItem("0\tZ", 1);
    // The current cell is kept as a number, not as a row's contents: row 2 held "2", and after the
    // insertion above it holds "1".
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.text(), "1");

    // A click is the user's: Row and RowSel follow it.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Qt row 3 is grid row 4. The window must be exposed by now, since the click is aimed at the
    // cell's place on screen.
    const QRect cell = table->visualItemRect(table->item(3, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.rowSel(), 4);
    // Shift extends the selection: Row stays at 4 as the anchor, while RowSel and ColSel move to
    // the clicked cell, Qt row 1 being grid row 2.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      table->visualItemRect(table->item(1, 0)).center());
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.rowSel(), 2);
    EXPECT_EQ(grid.colSel(), 0);
}

TEST_F(Grids, TopRowAndRowIsVisibleFollowTheScrolling)
{
    QStringList rows;
    for (int i = 1; i <= 40; ++i)
        rows << QString::number(i);
    fill(rows);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // TopRow is the first row in view below the heading, so it starts at 1, although row 0 counts
    // as visible too.
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_TRUE(grid.rowIsVisible(0));
    EXPECT_TRUE(grid.rowIsVisible(1));
    EXPECT_FALSE(grid.rowIsVisible(40));
    grid.setTopRow(20);
    EXPECT_EQ(grid.topRow(), 20);
    EXPECT_FALSE(grid.rowIsVisible(1));
    EXPECT_TRUE(grid.rowIsVisible(20));
    // The heading cannot be scrolled to the top. With 40 texts and the heading the last row is 40,
    // so 41 is out of range.
    EXPECT_EQ(failureNumber([&] { grid.setTopRow(0); }), 30009);
    EXPECT_EQ(failureNumber([&] { grid.rowIsVisible(41); }), 30009);
}

TEST_F(Grids, SortingOrdersTheSelectedRowsWithNumbersByValue)
{
    grid.setFixedRows(0);
    // Dropping the fixed row leaves two ordinary rows. Cutting them to one leaves the single blank
    // row that fill expects to remove.
    grid.setRows(1);
    fill({"10\tdiez", "2\tDos", "b\tbe", "1\tuno", "Á\tacento", "a\ta"});
    const auto sortOn = [&](int column, int setting) {
        // Setting Row or Col collapses the selection: the other corner comes last.
        grid.setCol(column);
        grid.setRow(0);
        grid.setColSel(column);
        grid.setRowSel(grid.rows() - 1);
        grid.sort(setting);
    };
    const auto column = [&](int c) {
        QStringList out;
        for (int r = 0; r < grid.rows(); ++r)
            out << grid.textMatrix(r, c);
        return out;
    };
    sortOn(0, qv::ui::flexSortGenericAscending);
    // Numbers come before texts and compare by value, so 2 precedes 10; Á sorts between a and b.
    // The second column shows that whole rows move, not just the cells of the sort column.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "10", "a", "Á", "b"}));
    EXPECT_EQ(column(1), (QStringList{"uno", "Dos", "diez", "a", "acento", "be"}));
    sortOn(0, qv::ui::flexSortGenericDescending);
    EXPECT_EQ(column(0), (QStringList{"b", "Á", "a", "10", "2", "1"}));
    sortOn(0, qv::ui::flexSortStringNoCaseAscending);
    // Compared as strings, "10" comes before "2" because "1" is less than "2".
    EXPECT_EQ(column(0), (QStringList{"1", "10", "2", "a", "Á", "b"}));
    sortOn(1, qv::ui::flexSortGenericAscending);
    EXPECT_EQ(column(1), (QStringList{"a", "acento", "be", "diez", "Dos", "uno"}));
    // Sorting twice changes nothing.
    sortOn(1, qv::ui::flexSortGenericAscending);
    EXPECT_EQ(column(1), (QStringList{"a", "acento", "be", "diez", "Dos", "uno"}));
    // Only the rows from Row to RowSel move.
    grid.setCol(0);
    // After the sort on column 1, rows 3 to 5 hold 10, 2 and 1. The texts a, Á and b above them
    // lie outside the selection and must keep their places.
    grid.setRow(3);
    grid.setRowSel(5);
    grid.sort(qv::ui::flexSortNumericDescending);
    EXPECT_EQ(column(0), (QStringList{"a", "Á", "b", "10", "2", "1"}));
    EXPECT_EQ(failureNumber([&] { grid.sort(9); }), 380);
}

TEST_F(Grids, ColumnsKeepTheirTwipsHideAtZeroAndTakeTheNineAlignments)
{
    grid.setColWidth(0, 1400);
    EXPECT_EQ(grid.colWidth(0), 1400);
    // At 15 twips a pixel, 1400 is 93.3 and Qt gets 93. Converting back would give 1395, so the
    // twips written must be remembered apart from the pixels.
    EXPECT_EQ(table->columnWidth(0), 93);
    grid.setColWidth(1, 0);
    EXPECT_TRUE(table->isColumnHidden(1));
    EXPECT_EQ(grid.colWidth(1), 0);
    // -1 is the one negative width accepted: it shows the column again at the default width. -2
    // fails with 380.
    grid.setColWidth(1, -1);
    EXPECT_FALSE(table->isColumnHidden(1));
    EXPECT_EQ(grid.colWidth(1), table->horizontalHeader()->defaultSectionSize() * 15);
    EXPECT_EQ(failureNumber([&] { grid.setColWidth(1, -2); }), 380);
    EXPECT_EQ(failureNumber([&] { grid.setColWidth(2, 100); }), 30010);
    EXPECT_EQ(grid.colAlignment(0), qv::ui::flexAlignGeneral);
    grid.setColAlignment(0, 3);
    EXPECT_EQ(grid.colAlignment(0), 3);
    EXPECT_EQ(failureNumber([&] { grid.setColAlignment(0, 10); }), 380);
}

TEST_F(Grids, MembersByNameReachTheSameGrid)
{
    const Control c(table);
    c.set("Rows", 3);
    c.set("cols", 3);
    c.set("Row", 2);
    c.set("Col", 1);
    c.set("Text", "celda");
    // A second Grid made from the same control reads the cell just written by name, so the state
    // belongs to the table and not to one Grid object. Names are matched without regard to case,
    // as "cols" shows.
    EXPECT_EQ(Grid(c).textMatrix(2, 1), "celda");
    EXPECT_EQ(c.get("Text"), Variant("celda"));
    EXPECT_EQ(c.value(), Variant("celda"));
    EXPECT_EQ(c.get("RowSel"), Variant(qint32(2)));
    // For members that take an index, the index comes before the value.
    c.set("ColWidth", 2, 0);
    EXPECT_EQ(c.get("ColWidth", 2), Variant(qint32(0)));
    EXPECT_EQ(c.colWidth(2), 0);
    c.set("ColAlignment", 1, 7);
    EXPECT_EQ(c.get("colalignment", 1), Variant(qint16(7)));
    EXPECT_EQ(c.get("RowIsVisible", 0), Variant(true));
    // RowIsVisible can only be read and Sort only be written; each wrong direction has its own
    // number, 383 and 394.
    EXPECT_EQ(failureNumber([&] { c.set("RowIsVisible", 0, false); }), 383);
    EXPECT_EQ(failureNumber([&] { c.get("Sort"); }), 394);
    c.set("WordWrap", true);
    EXPECT_TRUE(table->wordWrap());
    c.set("Redraw", false);
    EXPECT_FALSE(table->updatesEnabled());
    EXPECT_EQ(c.get("Redraw"), Variant(false));
    c.setRedraw(true);
    EXPECT_TRUE(table->updatesEnabled());
    c.set("FontName", "Courier New");
    EXPECT_EQ(table->font().family(), "Courier New");
    EXPECT_EQ(c.fontName(), "Courier New");
    EXPECT_EQ(c.typeName(), "FlexGrid");
    // Other kinds have none of the grid's members.
    const Control label(qv::testing::named<QLabel>(&form, "lbl"));
    EXPECT_EQ(failureNumber([&] { label.get("Rows"); }), 438);
    EXPECT_EQ(failureNumber([&] { label.get("ColWidth", 0); }), 438);
    // A missing member gives 438, but wrapping a control of another kind fails at once with 13,
    // before any member is used.
    EXPECT_EQ(failureNumber([&] { Grid g(label); }), 13);
}

} // namespace
