// The flex grid of a window as the language has it, over a QTableWidget.
// Rows are numbered from 0 with the fixed heading row first (FixedRows 0 or
// 1; the fixed row is the table's column header), columns from 0 (no fixed
// column). The current cell (Row, Col) and the selection's other corner
// (RowSel, ColSel) are the grid's own, so a program may stand on a fixed
// cell to write a heading; setting Row or Col collapses the selection to the
// current cell. Rows are added from tab-separated texts and removed; the
// last row that is not fixed cannot be removed. The members of the table
// (Rows, Cols, FixedRows, Row, Col, RowSel, ColSel, TopRow, Text of the
// current cell, ColWidth and ColAlignment by column, RowIsVisible by row,
// WordWrap, Redraw, Sort) reach the same state. Failures: 30009 a row out of
// range, 30010 a column out of range, 30015 removing the last non-fixed row,
// 380 a bad value, 13 a control that is no grid.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/core/export.h"
#include "platform/ui/control.h"

class QTableWidget;

namespace qv::ui {

// ColAlignment codes: horizontal left, centre, right, each top, centre or
// bottom; 9 general (numbers right, other texts left), the default.
enum GridAlignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};

// Sort settings: the rows from Row to RowSel are ordered by the columns from
// Col to ColSel, left to right. Generic compares numbers by value (before
// other texts) and other texts without regard to case; numeric reads every
// cell as a number (a text that is none as 0); string compares texts, with
// or without regard to case. Texts compare in the lists' collation.
enum GridSort : int {
    flexSortNone = 0,
    flexSortGenericAscending = 1,
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
};

class QV_EXPORT Grid
{
public:
    // A control of kind Grid; any other fails with 13.
    explicit Grid(const Control &control);

    const Control &control() const { return m_control; }

    // Every row, fixed ones included; writing keeps the fixed rows (380 below).
    int rows() const;
    void setRows(int rows) const;
    // At least 1 (380).
    int cols() const;
    void setCols(int cols) const;
    // 0 or 1 (380); the row that becomes or stops being fixed keeps its texts.
    int fixedRows() const;
    void setFixedRows(int rows) const;

    int row() const;
    void setRow(int row) const;
    int col() const;
    void setCol(int col) const;
    int rowSel() const;
    void setRowSel(int row) const;
    int colSel() const;
    void setColSel(int col) const;

    // The first row shown below the fixed ones; a fixed row cannot be it.
    int topRow() const;
    void setTopRow(int row) const;
    // Whether any part of the row is in view (a fixed row always is).
    bool rowIsVisible(int row) const;

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text) const;
    // The current cell's text.
    QString text() const;
    void setText(const QString &text) const;

    // Twips; 0 hides the column, -1 gives it back its default width. The
    // twips written are kept while the column keeps that width.
    int colWidth(int col) const;
    void setColWidth(int col, int twips) const;
    // 0 to 9 (GridAlignment).
    int colAlignment(int col) const;
    void setColAlignment(int col, int alignment) const;

    bool wordWrap() const;
    void setWordWrap(bool on) const;
    // False stops the grid from repainting until it is True again.
    bool redraw() const;
    void setRedraw(bool on) const;
    // A GridSort setting; 0 does nothing.
    void sort(int setting) const;

    // A row at `index` (the end when -1), its cells from the text cut at
    // each tab (cells beyond the last column are dropped); a fixed place or
    // one past the end fails with 30009.
    void addItem(const QString &item, int index = -1) const;
    // addItem of each text in turn from `index` on, in one step.
    void addItems(const QStringList &items, int index = -1) const;
    // The same for rows given cell by cell: `width` cells a row, from
    // column 0, as addItem would cut them from a text without tabs inside.
    void addRows(const QStringList &cells, int width, int index = -1) const;
    void removeItem(int index) const;
    // removeItem of `count` rows from `first` on, in one step.
    void removeItems(int first, int count) const;

private:
    QTableWidget *table() const;
    // Inserts `count` rows at `index` and has `fill` put their items, the
    // view told of them in one change.
    template <class Fill> void insertRows(int index, int count, Fill &&fill) const;

    Control m_control;
};

} // namespace qv::ui
