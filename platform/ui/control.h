// A handle on one control of a window, with the members the system's window
// code reads and writes (Name, Index, Left..Height in twips, Text or Caption,
// Value, ListIndex, ...), typed and by member name. A handle never owns its
// control: a deleted control is detected, and a member that the control's
// kind lacks fails with error 438, so callers can trap it and skip the control.
#pragma once

#include <QPointer>
#include <QString>

#include "platform/core/variant.h"

class QObject;
class QWidget;

namespace qv::ui {

// Kinds are told from the Qt class (see controlKind()).
enum class ControlKind {
    None,          // not a control
    Form,          // the window itself
    TextBox,       // QLineEdit, QPlainTextEdit, QTextEdit
    Label,         // QLabel
    CommandButton, // QPushButton
    CheckBox,      // QCheckBox
    OptionButton,  // QRadioButton
    ComboBox,      // QComboBox
    ListBox,       // QListWidget
    Frame,         // QGroupBox: a container with a caption
    Container,     // plain QWidget or QFrame holding other controls
    Line,          // QFrame shaped as HLine or VLine
    Menu,          // QAction or QMenu
    Timer,         // QTimer
    ProgressBar,   // QProgressBar
    TreeView,      // QTreeWidget
    Grid,          // QTableWidget
    UserControl,   // a widget class of our own: its Q_PROPERTYs are its members
    Other,         // any other Qt widget: the members every control has
};

ControlKind controlKind(const QObject *object);

// Twips per pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

// Copies share the control, as object references do; writing through a
// const handle changes the control, not the handle.
class Control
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

    QString name() const;
    bool isArrayMember() const;
    // The index within its control array; fails with 343 for a single control.
    int index() const;

    QString tag() const;
    void setTag(const QString &tag) const;

    // Position and size in twips, relative to the container. The twips written
    // are kept while the widget stays where they put it, so 1001 reads back
    // 1001 although the widget sits at the nearest whole pixel.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void setLeft(int twips) const;
    void setTop(int twips) const;
    void setWidth(int twips) const;
    void setHeight(int twips) const;

    // The control's own state, not the one inherited from a disabled or hidden
    // container.
    bool enabled() const;
    void setEnabled(bool enabled) const;
    bool visible() const;
    void setVisible(bool visible) const;

    // Text boxes, combo and list boxes have a Text; labels, buttons, frames,
    // menus and the form have a Caption. The other one fails with 438.
    QString text() const;
    void setText(const QString &text) const;
    QString caption() const;
    void setCaption(const QString &caption) const;
    QString toolTipText() const;
    void setToolTipText(const QString &text) const;

    // The default member: the text of a text box or combo box, 0/1/2 of a check
    // box (Integer), the Boolean of an option button, the caption of a label.
    Variant value() const;
    void setValue(const Variant &value) const;

    // Combo and list boxes. Setting ListIndex emits Qt's change signals at
    // once; window code whose handlers depend on the language's event order
    // calls those handlers itself. Item numbers live in Qt::UserRole.
    int listIndex() const;
    void setListIndex(int index) const;
    int listCount() const;
    int itemData(int index) const;
    void setItemData(int index, int data) const;
    QString list(int index) const;
    // Appends an item and gives its index.
    int addItem(const QString &text) const;
    void clearItems() const;

    // Members by name, without regard to case. Indexed members (ItemData,
    // List) take the item's index. The own Q_PROPERTYs of a control class of
    // ours (a user control, or a subclass of a Qt control) come first, so
    // they shadow the standard members of the same name.
    Variant get(const QString &member) const;
    Variant get(const QString &member, int index) const;
    void set(const QString &member, const Variant &value) const;
    void set(const QString &member, int index, const Variant &value) const;

    bool operator==(const Control &other) const { return m_object == other.m_object && m_kind == other.m_kind; }

private:
    QObject *live() const;
    QWidget *liveWidget() const;
    void require(bool has) const;

    QPointer<QObject> m_object;
    ControlKind m_kind = ControlKind::None;
};

} // namespace qv::ui
