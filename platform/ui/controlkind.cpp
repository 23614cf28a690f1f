// Kinds come from qobject_cast and QMetaObject::inherits over the Qt classes
// the model knows, so a subclass of ours keeps the kind of the Qt control it
// extends; only qv::ui::UserControl makes a user control.
#include "platform/ui/controlkind.h"

#include <iterator>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "platform/ui/picturebox.h"
#include "platform/ui/treeview.h"
#include "platform/ui/usercontrol.h"

namespace qv::ui {

namespace {

struct QtControlClass
{
    const QMetaObject *meta;
    ControlKind kind;
};

// No class here inherits another one here, so the order does not matter. A
// tree widget shows a list view when its root is not decorated.
const QtControlClass *findQtControlClass(const QMetaObject *mo)
{
    using K = ControlKind;
    static const QtControlClass classes[] = {
        {&QLineEdit::staticMetaObject, K::TextBox},       {&QPlainTextEdit::staticMetaObject, K::TextBox},
        {&QTextEdit::staticMetaObject, K::TextBox},       {&QLabel::staticMetaObject, K::Label},
        {&QGroupBox::staticMetaObject, K::Frame},         {&QPushButton::staticMetaObject, K::CommandButton},
        {&QCheckBox::staticMetaObject, K::CheckBox},      {&QRadioButton::staticMetaObject, K::OptionButton},
        {&QComboBox::staticMetaObject, K::ComboBox},      {&QListWidget::staticMetaObject, K::ListBox},
        {&QTreeWidget::staticMetaObject, K::TreeView},    {&QTableWidget::staticMetaObject, K::Grid},
        {&QProgressBar::staticMetaObject, K::ProgressBar}};
    for (const QtControlClass &c : classes)
        if (mo->inherits(c.meta))
            return &c;
    return nullptr;
}

// The language's class names by kind; a form, a user control and any other
// widget give their own.
constexpr const char *kTypeNames[] = {
    nullptr,    nullptr,    "TextBox",    "Label",     "CommandButton", "CheckBox", "OptionButton", "ComboBox",
    "ListBox",  "Frame",    "PictureBox", "Line",      "Menu",          "Timer",    "ProgressBar",  "TreeView",
    "ListView", "FlexGrid", "PictureBox", "ImageList", nullptr,         nullptr};
static_assert(std::size(kTypeNames) == size_t(ControlKind::Other) + 1);

// A form of ours is built on the Qt window class it derives from.
const QMetaObject *formBase(const QMetaObject *mo)
{
    for (const QMetaObject *m = mo; m; m = m->superClass())
        if (m == &QMainWindow::staticMetaObject || m == &QDialog::staticMetaObject || m == &QWidget::staticMetaObject)
            return m;
    return mo;
}

bool isForm(const QWidget *w)
{
    return w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget());
}

} // namespace

ControlClass classifyControl(const QObject *object)
{
    if (!object)
        return {};
    if (!object->isWidgetType()) {
        if (qobject_cast<const QAction *>(object))
            return {ControlKind::Menu, &QAction::staticMetaObject};
        if (qobject_cast<const QTimer *>(object))
            return {ControlKind::Timer, &QTimer::staticMetaObject};
        if (qobject_cast<const ImageList *>(object))
            return {ControlKind::ImageList, &ImageList::staticMetaObject};
        return {};
    }
    auto w = static_cast<const QWidget *>(object);
    const QMetaObject *mo = w->metaObject();
    // A menu is a pop-up window of its own, yet a control of its form.
    if (qobject_cast<const QMenu *>(w))
        return {ControlKind::Menu, &QMenu::staticMetaObject};
    if (isForm(w))
        return {ControlKind::Form, formBase(mo)};
    if (qobject_cast<const PictureBox *>(w))
        return {ControlKind::PictureBox, &PictureBox::staticMetaObject};
    if (const QtControlClass *c = findQtControlClass(mo)) {
        if (c->kind == ControlKind::TreeView && !static_cast<const QTreeWidget *>(w)->rootIsDecorated())
            return {ControlKind::ListView, c->meta};
        return {c->kind, c->meta};
    }
    if (qobject_cast<const UserControl *>(w))
        return {ControlKind::UserControl, &UserControl::staticMetaObject};
    if (mo == &QFrame::staticMetaObject) {
        const auto shape = static_cast<const QFrame *>(w)->frameShape();
        return {shape == QFrame::HLine || shape == QFrame::VLine ? ControlKind::Line : ControlKind::Container, mo};
    }
    if (mo == &QWidget::staticMetaObject)
        return {ControlKind::Container, mo};
    return {ControlKind::Other, mo};
}

QString typeName(const QObject *object, ControlKind kind)
{
    if (kind == ControlKind::Form)
        return object->objectName();
    if (const char *name = kTypeNames[int(kind)])
        return QString::fromLatin1(name);
    if (kind == ControlKind::None)
        return {};
    // Without the C++ namespace: the language has none.
    const QString name = QString::fromLatin1(object->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

} // namespace qv::ui
