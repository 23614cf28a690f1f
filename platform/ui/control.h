// A handle on one control of a window, with the members the system's window
// code reads and writes (Name, Index, Left..Height in twips, Text or Caption,
// Value, ListIndex, ...), typed and by member name. A handle never owns its
// control: a deleted control is detected, and a member that the control's
// kind lacks fails with error 438, so callers can trap it and skip the control.
#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include "platform/core/export.h"
#include "platform/core/variant.h"
#include "platform/printer/picture.h"
#include "platform/printer/printer.h"
#include "platform/ui/controlkind.h"
#include "platform/ui/geometry.h"

class QObject;
class QWidget;

namespace qv::ui {

class PictureBox;

// Window code makes a control a member of a control array by giving it the
// dynamic property vbIndex, and keeps its Tag in vbTag.
inline constexpr char kIndexProperty[] = "vbIndex";
inline constexpr char kTagProperty[] = "vbTag";

// The members of the table in members.cpp, in its order.
enum class Member : int {
    Name,
    Index,
    Tag,
    Left,
    Top,
    Width,
    Height,
    Enabled,
    Visible,
    TabStop,
    Text,
    Caption,
    ToolTipText,
    Value,
    ListIndex,
    ListCount,
    ItemData,
    List,
    Checked,
    Interval,
    MaxLength,
    Alignment,
    Min,
    Max,
    Sorted,
    SortKey,
    SortOrder,
    GridLines,
    FullRowSelect,
    MultiSelect,
    HideSelection,
    LabelEdit,
    View,
    Checkboxes,
    FontName,
    Rows,
    Cols,
    FixedRows,
    Row,
    Col,
    RowSel,
    ColSel,
    TopRow,
    ColWidth,
    ColAlignment,
    RowIsVisible,
    WordWrap,
    Redraw,
    Sort,
    BackColor,
    ForeColor,
    FontSize,
    FontBold,
    MousePointer,
    Picture,
    Image,
    AutoSize,
    AutoRedraw,
    BorderStyle,
    FontTransparent,
    CurrentX,
    CurrentY,
    ScaleWidth,
    ScaleHeight,
    ScaleMode,
    MouseIcon,
    Indentation,
    ImageWidth,
    ImageHeight,
};

struct MemberAccess;

// Copies share the control, as object references do; writing through a
// const handle changes the control, not the handle.
//
// Every typed member below is a read or a write of its entry in the table of
// members, the same one that access by name uses, so the two never disagree;
// the own Q_PROPERTYs of a control class of ours (a user control, or a
// subclass of a Qt control) come first in both and shadow the standard
// members of the same name.
class QV_EXPORT Control
{
public:
    // Nothing: every member fails with error 91.
    Control() = default;
    explicit Control(QObject *object);

    // False for Nothing and for a control that has been deleted since.
    bool isAlive() const { return !m_object.isNull(); }
    ControlKind kind() const { return m_kind; }
    // The control; fails with 91 when deleted.
    QObject *object() const;
    // The widget, or nullptr for a menu entry or a timer; fails with 91 when deleted.
    QWidget *widget() const;
    // TypeName of the control: "TextBox", "Label", ..., a user control's
    // class name, a form's name.
    QString typeName() const;

    QString name() const { return readAs(Member::Name); }
    bool isArrayMember() const;
    // The index within its control array; fails with 343 for a single control.
    int index() const { return readAs(Member::Index); }
    QString tag() const { return readAs(Member::Tag); }
    void setTag(const QString &tag) const { write(Member::Tag, tag); }

    // Position and size in twips, relative to the container; a form's are its
    // outer frame's (the MDI sub-window's for an MDI child), as the language
    // has them. The twips written are kept while the widget stays where they
    // put it, so 1001 reads back 1001 although the widget sits at a whole pixel.
    int left() const { return readAs(Member::Left); }
    int top() const { return readAs(Member::Top); }
    int width() const { return readAs(Member::Width); }
    int height() const { return readAs(Member::Height); }
    void setLeft(int twips) const { write(Member::Left, twips); }
    void setTop(int twips) const { write(Member::Top, twips); }
    void setWidth(int twips) const { write(Member::Width, twips); }
    void setHeight(int twips) const { write(Member::Height, twips); }

    // The control's own state, not the one inherited from a disabled or hidden
    // container. TabStop says whether Tab reaches the control (it can still be
    // clicked into), and applies to the widget its focus goes to (its focus
    // proxy) as well.
    bool enabled() const { return readAs(Member::Enabled); }
    void setEnabled(bool enabled) const { write(Member::Enabled, enabled); }
    bool visible() const { return readAs(Member::Visible); }
    void setVisible(bool visible) const { write(Member::Visible, visible); }
    bool tabStop() const { return readAs(Member::TabStop); }
    void setTabStop(bool tabStop) const { write(Member::TabStop, tabStop); }
    // SetFocus: fails with 5 while the control cannot take the focus (it or
    // its window is hidden or disabled), as in the language.
    void setFocus() const;

    // Text boxes, combo and list boxes have a Text (a grid's is its current
    // cell's); labels, buttons, frames, menus and the form have a Caption,
    // shown as plain text. The other one fails with 438. Tool tips are
    // plain text too.
    QString text() const { return readAs(Member::Text); }
    QString caption() const { return readAs(Member::Caption); }
    QString toolTipText() const { return readAs(Member::ToolTipText); }
    void setText(const QString &text) const { write(Member::Text, text); }
    void setCaption(const QString &caption) const { write(Member::Caption, caption); }
    void setToolTipText(const QString &text) const { write(Member::ToolTipText, text); }

    // Text boxes, single- or multi-line. MaxLength (0: no limit) limits what
    // the user types or pastes, never the Text the program writes; Alignment
    // is 0 left, 1 right, 2 centred.
    int maxLength() const { return readAs(Member::MaxLength); }
    int alignment() const { return readAs(Member::Alignment); }
    void setMaxLength(int length) const { write(Member::MaxLength, length); }
    void setAlignment(int alignment) const { write(Member::Alignment, alignment); }

    // The default member: the text of a text box, combo or list box, 0/1/2 of
    // a check box (Integer), the Boolean of an option button, the caption of a
    // label, the position of a progress bar (Double).
    Variant value() const { return read(Member::Value); }
    void setValue(const Variant &value) const { write(Member::Value, value); }

    // A menu entry's check mark.
    bool checked() const { return readAs(Member::Checked); }
    void setChecked(bool checked) const { write(Member::Checked, checked); }
    // A timer's interval in milliseconds; Enabled with an interval of 0 never fires.
    int interval() const { return readAs(Member::Interval); }
    void setInterval(int ms) const { write(Member::Interval, ms); }
    // A progress bar's range of Value; Min stays below Max (380).
    double min() const { return readAs(Member::Min); }
    double max() const { return readAs(Member::Max); }
    void setMin(double value) const { write(Member::Min, value); }
    void setMax(double value) const { write(Member::Max, value); }

    // List views (listview.h has their columns and rows). A sorted list keeps
    // its rows in the order of column SortKey (from 0), SortOrder 0 ascending
    // or 1 descending, as texts; LabelEdit 0 lets the user edit a row's text
    // in place, 1 does not; View 0 to 3 is kept, rows always show as a
    // report.
    bool sorted() const { return readAs(Member::Sorted); }
    void setSorted(bool sorted) const { write(Member::Sorted, sorted); }
    int sortKey() const { return readAs(Member::SortKey); }
    void setSortKey(int key) const { write(Member::SortKey, key); }
    int sortOrder() const { return readAs(Member::SortOrder); }
    void setSortOrder(int order) const { write(Member::SortOrder, order); }
    bool gridLines() const { return readAs(Member::GridLines); }
    void setGridLines(bool on) const { write(Member::GridLines, on); }
    bool fullRowSelect() const { return readAs(Member::FullRowSelect); }
    void setFullRowSelect(bool on) const { write(Member::FullRowSelect, on); }
    bool multiSelect() const { return readAs(Member::MultiSelect); }
    void setMultiSelect(bool on) const { write(Member::MultiSelect, on); }
    bool hideSelection() const { return readAs(Member::HideSelection); }
    void setHideSelection(bool on) const { write(Member::HideSelection, on); }
    int labelEdit() const { return readAs(Member::LabelEdit); }
    void setLabelEdit(int mode) const { write(Member::LabelEdit, mode); }
    int view() const { return readAs(Member::View); }
    void setView(int view) const { write(Member::View, view); }
    bool checkboxes() const { return readAs(Member::Checkboxes); }
    void setCheckboxes(bool on) const { write(Member::Checkboxes, on); }

    // The font's family, size in points and boldness, of every control with
    // a window of its own. FontSize takes sizes above 0 up to 2160 (380).
    QString fontName() const { return readAs(Member::FontName); }
    void setFontName(const QString &name) const { write(Member::FontName, name); }
    double fontSize() const { return readAs(Member::FontSize); }
    void setFontSize(double points) const { write(Member::FontSize, points); }
    bool fontBold() const { return readAs(Member::FontBold); }
    void setFontBold(bool bold) const { write(Member::FontBold, bold); }

    // Colours as the language writes them (&HBBGGRR) of every control with a
    // window of its own: its background and its text. A colour outside 0 to
    // &HFFFFFF (the system's colours) fails with 380.
    int backColor() const { return readAs(Member::BackColor); }
    void setBackColor(int color) const { write(Member::BackColor, qint32(color)); }
    int foreColor() const { return readAs(Member::ForeColor); }
    void setForeColor(int color) const { write(Member::ForeColor, qint32(color)); }
    // The pointer over the control: 0 to 15 as the screen's (screen.h), 99
    // a picture box's MouseIcon; anything else fails with 380.
    int mousePointer() const { return readAs(Member::MousePointer); }
    void setMousePointer(int pointer) const { write(Member::MousePointer, qint32(pointer)); }

    // Picture boxes (picturebox.h). Picture, Image and MouseIcon are objects,
    // which a Variant does not hold: by name they fail with 13, typed they
    // work. Image is read-only. BorderStyle is 0 or 1, ScaleMode only twips
    // (1), ScaleWidth and ScaleHeight read-only.
    printer::Picture picture() const;
    void setPicture(const printer::Picture &picture) const;
    printer::Picture image() const;
    printer::Picture mouseIcon() const;
    void setMouseIcon(const printer::Picture &icon) const;
    bool autoSize() const { return readAs(Member::AutoSize); }
    void setAutoSize(bool on) const { write(Member::AutoSize, on); }
    bool autoRedraw() const { return readAs(Member::AutoRedraw); }
    void setAutoRedraw(bool on) const { write(Member::AutoRedraw, on); }
    int borderStyle() const { return readAs(Member::BorderStyle); }
    void setBorderStyle(int style) const { write(Member::BorderStyle, qint32(style)); }
    bool fontTransparent() const { return readAs(Member::FontTransparent); }
    void setFontTransparent(bool on) const { write(Member::FontTransparent, on); }
    double currentX() const { return readAs(Member::CurrentX); }
    void setCurrentX(double twips) const { write(Member::CurrentX, twips); }
    double currentY() const { return readAs(Member::CurrentY); }
    void setCurrentY(double twips) const { write(Member::CurrentY, twips); }
    double scaleWidth() const { return readAs(Member::ScaleWidth); }
    double scaleHeight() const { return readAs(Member::ScaleHeight); }
    int scaleMode() const { return readAs(Member::ScaleMode); }
    void setScaleMode(int mode) const { write(Member::ScaleMode, qint32(mode)); }
    // Cls (also by name through call()), Print, PaintPicture, TextHeight and
    // TextWidth of a picture box; 438 on any other control.
    void cls() const;
    void print(const QString &text, bool keepLine = false) const;
    void paintPicture(const printer::Picture &picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt, qint32 opcode = printer::vbSrcCopy) const;
    double textHeight(const QString &text) const;
    double textWidth(const QString &text) const;

    // Flex grids (grid.h has their cells and rows): Rows and Cols count the
    // fixed row; Row and Col are the current cell and RowSel and ColSel the
    // selection's other corner; TopRow the first row shown below the fixed
    // one; ColWidth in twips (0 hides the column) and ColAlignment (0 to 9)
    // by column, RowIsVisible by row; Redraw False stops repainting; Sort
    // (write-only) orders the selected rows.
    int rows() const { return readAs(Member::Rows); }
    void setRows(int rows) const { write(Member::Rows, rows); }
    int cols() const { return readAs(Member::Cols); }
    void setCols(int cols) const { write(Member::Cols, cols); }
    int fixedRows() const { return readAs(Member::FixedRows); }
    void setFixedRows(int rows) const { write(Member::FixedRows, rows); }
    int row() const { return readAs(Member::Row); }
    void setRow(int row) const { write(Member::Row, row); }
    int col() const { return readAs(Member::Col); }
    void setCol(int col) const { write(Member::Col, col); }
    int rowSel() const { return readAs(Member::RowSel); }
    void setRowSel(int row) const { write(Member::RowSel, row); }
    int colSel() const { return readAs(Member::ColSel); }
    void setColSel(int col) const { write(Member::ColSel, col); }
    int topRow() const { return readAs(Member::TopRow); }
    void setTopRow(int row) const { write(Member::TopRow, row); }
    int colWidth(int col) const { return readAs(Member::ColWidth, col); }
    void setColWidth(int col, int twips) const { writeAt(Member::ColWidth, col, twips); }
    int colAlignment(int col) const { return readAs(Member::ColAlignment, col); }
    void setColAlignment(int col, int alignment) const { writeAt(Member::ColAlignment, col, alignment); }
    bool rowIsVisible(int row) const { return readAs(Member::RowIsVisible, row); }
    bool wordWrap() const { return readAs(Member::WordWrap); }
    void setWordWrap(bool on) const { write(Member::WordWrap, on); }
    bool redraw() const { return readAs(Member::Redraw); }
    void setRedraw(bool on) const { write(Member::Redraw, on); }
    void setSort(int setting) const { write(Member::Sort, setting); }

    // Combo and list boxes. Setting ListIndex emits Qt's change signals at
    // once; window code whose handlers depend on the language's event order
    // calls those handlers itself. Item numbers live in Qt::UserRole.
    int listIndex() const { return readAs(Member::ListIndex); }
    void setListIndex(int index) const { write(Member::ListIndex, index); }
    int listCount() const { return readAs(Member::ListCount); }
    int itemData(int index) const { return readAs(Member::ItemData, index); }
    void setItemData(int index, int data) const { writeAt(Member::ItemData, index, data); }
    QString list(int index) const { return readAs(Member::List, index); }
    void setList(int index, const QString &text) const { writeAt(Member::List, index, text); }
    // Appends an item and gives its index.
    int addItem(const QString &text) const;
    void clearItems() const;

    // Members by name, without regard to case. Indexed members (ItemData,
    // List) take the item's index; without one they fail with 381.
    Variant get(const QString &member) const;
    Variant get(const QString &member, int index) const;
    void set(const QString &member, const Variant &value) const;
    void set(const QString &member, int index, const Variant &value) const;
    // A method by name (SetFocus); 438 for one the control lacks.
    void call(const QString &method) const;

    bool operator==(const Control &other) const { return m_object == other.m_object && m_kind == other.m_kind; }

private:
    QObject *live() const;
    // The picture box behind a member of picture boxes; 438 for another kind.
    PictureBox *pictureBox(Member member) const;
    void require(const MemberAccess &member) const;
    Variant read(const MemberAccess &member) const;
    void write(const MemberAccess &member, const Variant &value) const;
    Variant read(Member member) const;
    void write(Member member, const Variant &value) const;
    Variant readAt(Member member, int index) const;
    void writeAt(Member member, int index, const Variant &value) const;
    // A value read, converted to the typed member's type as the language
    // converts on assignment (CLng, CBool, ...), so an own property of another
    // type reads as well.
    struct Converted
    {
        Variant value;
        operator QString() const;
        operator int() const;
        operator bool() const;
        operator double() const;
    };
    Converted readAs(Member member) const { return {read(member)}; }
    Converted readAs(Member member, int index) const { return {readAt(member, index)}; }

    QPointer<QObject> m_object;
    ControlKind m_kind = ControlKind::None;
    const QMetaObject *m_qtClass = nullptr;
};

} // namespace qv::ui
