// What kind of control a Qt object is, told from its Qt class hierarchy, and
// the language's class name for it. The kind fixes which members a control
// has; the Qt class it is built on bounds the properties of its own.
#pragma once

#include <QString>

class QMetaObject;
class QObject;

namespace qv::ui {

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
    Container,     // plain QWidget or QFrame holding other controls (a
                   // picture box with the common members only)
    Line,          // plain QFrame shaped as HLine or VLine
    Menu,          // QAction or QMenu
    Timer,         // QTimer
    ProgressBar,   // QProgressBar
    TreeView,      // QTreeWidget showing a tree (its root decorated)
    ListView,      // QTreeWidget showing a flat list (no root decoration)
    Grid,          // QTableWidget
    PictureBox,    // qv::ui::PictureBox: a picture, and what is drawn on it
    ImageList,     // qv::ui::ImageList: the pictures of a tree view, not shown
    UserControl,   // qv::ui::UserControl: its Q_PROPERTYs are its members
    Other,         // any other widget: the members every control has
};

struct ControlClass
{
    ControlKind kind = ControlKind::None;
    // The Qt class the control is built on. The properties that classes of
    // ours declare below it are the control's own members; for a Qt class it
    // is the control's own class, which leaves it none.
    const QMetaObject *qtClass = nullptr;
};

ControlClass classifyControl(const QObject *object);
inline ControlKind controlKind(const QObject *object)
{
    return classifyControl(object).kind;
}

// The class name the language gives the control ("TextBox", "Label",
// "CommandButton", ...); a form's is its name, a user control's its own class
// name ("ctlTextBox"), any other widget's its Qt class name.
QString typeName(const QObject *object, ControlKind kind);

} // namespace qv::ui
