// Members of a control by kind. Each member checks that the kind has it and
// fails with 438 otherwise; twips are converted to pixels only when the widget
// is placed, and the twips written are kept in dynamic properties.
#include "platform/ui/control.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "platform/core/vb.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

constexpr char kIndexProperty[] = "vbIndex";
constexpr char kTagProperty[] = "vbTag";
constexpr char kTimerEnabledProperty[] = "vbTimerEnabled";
constexpr const char *kTwipsProperty[] = {"vbTwipsLeft", "vbTwipsTop", "vbTwipsWidth", "vbTwipsHeight"};
// A QLineEdit without a limit reports this length; the language says 0.
constexpr int kLineEditNoLimit = 32767;

enum class Axis { Left, Top, Width, Height };

enum class Member {
    Name,
    Index,
    Tag,
    Left,
    Top,
    Width,
    Height,
    Enabled,
    Visible,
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
};

const QHash<QString, Member> &memberNames()
{
    static const QHash<QString, Member> names = {
        {"NAME", Member::Name},
        {"INDEX", Member::Index},
        {"TAG", Member::Tag},
        {"LEFT", Member::Left},
        {"TOP", Member::Top},
        {"WIDTH", Member::Width},
        {"HEIGHT", Member::Height},
        {"ENABLED", Member::Enabled},
        {"VISIBLE", Member::Visible},
        {"TEXT", Member::Text},
        {"CAPTION", Member::Caption},
        {"TOOLTIPTEXT", Member::ToolTipText},
        {"VALUE", Member::Value},
        {"LISTINDEX", Member::ListIndex},
        {"LISTCOUNT", Member::ListCount},
        {"ITEMDATA", Member::ItemData},
        {"LIST", Member::List},
        {"CHECKED", Member::Checked},
        {"INTERVAL", Member::Interval},
        {"MAXLENGTH", Member::MaxLength},
        {"ALIGNMENT", Member::Alignment},
        {"MIN", Member::Min},
        {"MAX", Member::Max},
    };
    return names;
}

bool isWidgetKind(ControlKind k)
{
    return k != ControlKind::Menu && k != ControlKind::Timer && k != ControlKind::None;
}

bool hasPosition(ControlKind k)
{
    return isWidgetKind(k);
}
bool hasEnabled(ControlKind k)
{
    return k != ControlKind::Line && k != ControlKind::None;
}
bool hasVisible(ControlKind k)
{
    return k != ControlKind::Timer && k != ControlKind::None;
}
bool hasToolTip(ControlKind k)
{
    return k != ControlKind::Line && k != ControlKind::Timer && k != ControlKind::None;
}
bool hasText(ControlKind k)
{
    return k == ControlKind::TextBox || k == ControlKind::ComboBox || k == ControlKind::ListBox;
}
bool hasCaption(ControlKind k)
{
    switch (k) {
    case ControlKind::Form:
    case ControlKind::Label:
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
    case ControlKind::Menu: return true;
    default: return false;
    }
}
bool hasList(ControlKind k)
{
    return k == ControlKind::ComboBox || k == ControlKind::ListBox;
}

// The entry of a menu: a QMenu is reached through its own action.
QAction *menuAction(QObject *o)
{
    if (auto menu = qobject_cast<QMenu *>(o))
        return menu->menuAction();
    return qobject_cast<QAction *>(o);
}

// The widget whose geometry is the form's: the MDI sub-window around it, if any.
QWidget *frameOf(QWidget *w)
{
    if (auto sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub;
    return w;
}

int pixelsOf(QWidget *w, Axis axis)
{
    switch (axis) {
    case Axis::Left: return w->x();
    case Axis::Top: return w->y();
    case Axis::Width: return w->width();
    case Axis::Height: return w->height();
    }
    return 0;
}

int twipsToPixels(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

int readTwips(QWidget *w, Axis axis)
{
    const int pixels = pixelsOf(w, axis);
    const QVariant kept = w->property(kTwipsProperty[int(axis)]);
    // Twips written earlier hold while Qt has not moved the widget since.
    if (kept.isValid() && twipsToPixels(kept.toInt()) == pixels)
        return kept.toInt();
    return pixels * kTwipsPerPixel;
}

void writeTwips(QWidget *w, Axis axis, int twips)
{
    w->setProperty(kTwipsProperty[int(axis)], twips);
    const int px = twipsToPixels(twips);
    switch (axis) {
    case Axis::Left: w->move(px, w->y()); break;
    case Axis::Top: w->move(w->x(), px); break;
    case Axis::Width: w->resize(std::max(px, 0), w->height()); break;
    case Axis::Height: w->resize(w->width(), std::max(px, 0)); break;
    }
}

// The properties a class of our own declares itself, below the Qt class it
// derives from; none for a Qt class.
int ownPropertyOffset(const QMetaObject *mo)
{
    const QMetaObject *qt = mo;
    while (qt && !QByteArray(qt->className()).startsWith('Q'))
        qt = qt->superClass();
    return qt ? qt->propertyCount() : 0;
}

std::optional<QMetaProperty> ownProperty(const QObject *o, const QString &member)
{
    const QMetaObject *mo = o->metaObject();
    const int first = ownPropertyOffset(mo);
    // Most derived first, so that a subclass shadows its base.
    for (int i = mo->propertyCount() - 1; i >= first; --i) {
        QMetaProperty p = mo->property(i);
        if (member.compare(QLatin1String(p.name()), Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

Variant fromQVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Short: return qint16(v.toInt());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return qint32(v.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QString: return v.toString();
    default: throw VbError::typeMismatch();
    }
}

QVariant toQVariant(const Variant &v, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool: return vb::CBool(v);
    case QMetaType::Short: return QVariant::fromValue(short(vb::CInt(v)));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong: return QVariant(vb::CLng(v));
    case QMetaType::Float:
    case QMetaType::Double: return vb::CDbl(v);
    case QMetaType::QString: return vb::CStr(v);
    case QMetaType::QDateTime:
        if (v.type() == VarType::Date)
            return v.asDate();
        break;
    default: break;
    }
    throw VbError::typeMismatch();
}

int checkValue(Qt::CheckState s)
{
    switch (s) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    return 0;
}

} // namespace

ControlKind controlKind(const QObject *object)
{
    if (!object)
        return ControlKind::None;
    if (qobject_cast<const QAction *>(object))
        return ControlKind::Menu;
    if (qobject_cast<const QTimer *>(object))
        return ControlKind::Timer;
    auto w = qobject_cast<const QWidget *>(object);
    if (!w)
        return ControlKind::None;
    // A menu is a pop-up window of its own, yet a control of its form.
    if (qobject_cast<const QMenu *>(w))
        return ControlKind::Menu;
    if (w->isWindow() || qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
        return ControlKind::Form;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
        qobject_cast<const QTextEdit *>(w))
        return ControlKind::TextBox;
    if (qobject_cast<const QLabel *>(w))
        return ControlKind::Label;
    if (qobject_cast<const QPushButton *>(w))
        return ControlKind::CommandButton;
    if (qobject_cast<const QCheckBox *>(w))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton *>(w))
        return ControlKind::OptionButton;
    if (qobject_cast<const QComboBox *>(w))
        return ControlKind::ComboBox;
    if (qobject_cast<const QListWidget *>(w))
        return ControlKind::ListBox;
    if (qobject_cast<const QTreeWidget *>(w))
        return ControlKind::TreeView;
    if (qobject_cast<const QTableWidget *>(w))
        return ControlKind::Grid;
    if (qobject_cast<const QProgressBar *>(w))
        return ControlKind::ProgressBar;
    if (qobject_cast<const QGroupBox *>(w))
        return ControlKind::Frame;
    const QMetaObject *mo = w->metaObject();
    if (mo == &QFrame::staticMetaObject) {
        const auto shape = static_cast<const QFrame *>(w)->frameShape();
        return shape == QFrame::HLine || shape == QFrame::VLine ? ControlKind::Line : ControlKind::Container;
    }
    if (mo == &QWidget::staticMetaObject)
        return ControlKind::Container;
    if (!QByteArray(mo->className()).startsWith('Q'))
        return ControlKind::UserControl;
    return ControlKind::Other;
}

Control::Control(QObject *object) : m_object(object), m_kind(controlKind(object)) {}

QObject *Control::live() const
{
    if (m_object.isNull())
        throw VbError::objectNotSet();
    return m_object.data();
}

QWidget *Control::liveWidget() const
{
    auto w = qobject_cast<QWidget *>(live());
    if (!w)
        throw VbError::memberNotSupported();
    return w;
}

void Control::require(bool has) const
{
    live();
    if (!has)
        throw VbError::memberNotSupported();
}

QObject *Control::object() const
{
    return live();
}

QWidget *Control::widget() const
{
    return qobject_cast<QWidget *>(live());
}

QString Control::name() const
{
    return live()->objectName();
}

bool Control::isArrayMember() const
{
    return live()->property(kIndexProperty).isValid();
}

int Control::index() const
{
    const QVariant v = live()->property(kIndexProperty);
    if (!v.isValid())
        throw errors::notAnArray();
    return v.toInt();
}

QString Control::tag() const
{
    return live()->property(kTagProperty).toString();
}

void Control::setTag(const QString &tag) const
{
    live()->setProperty(kTagProperty, tag);
}

int Control::left() const
{
    require(hasPosition(m_kind));
    return readTwips(frameOf(liveWidget()), Axis::Left);
}
int Control::top() const
{
    require(hasPosition(m_kind));
    return readTwips(frameOf(liveWidget()), Axis::Top);
}
int Control::width() const
{
    require(hasPosition(m_kind));
    return readTwips(frameOf(liveWidget()), Axis::Width);
}
int Control::height() const
{
    require(hasPosition(m_kind));
    return readTwips(frameOf(liveWidget()), Axis::Height);
}
void Control::setLeft(int twips) const
{
    require(hasPosition(m_kind));
    writeTwips(frameOf(liveWidget()), Axis::Left, twips);
}
void Control::setTop(int twips) const
{
    require(hasPosition(m_kind));
    writeTwips(frameOf(liveWidget()), Axis::Top, twips);
}
void Control::setWidth(int twips) const
{
    require(hasPosition(m_kind));
    if (twips < 0)
        throw errors::invalidPropertyValue();
    writeTwips(frameOf(liveWidget()), Axis::Width, twips);
}
void Control::setHeight(int twips) const
{
    require(hasPosition(m_kind));
    if (twips < 0)
        throw errors::invalidPropertyValue();
    writeTwips(frameOf(liveWidget()), Axis::Height, twips);
}

bool Control::enabled() const
{
    require(hasEnabled(m_kind));
    if (m_kind == ControlKind::Menu)
        return menuAction(live())->isEnabled();
    if (m_kind == ControlKind::Timer) {
        const QVariant kept = live()->property(kTimerEnabledProperty);
        return kept.isValid() ? kept.toBool() : static_cast<QTimer *>(live())->isActive();
    }
    return !liveWidget()->testAttribute(Qt::WA_ForceDisabled);
}

void Control::setEnabled(bool enabled) const
{
    require(hasEnabled(m_kind));
    if (m_kind == ControlKind::Menu) {
        menuAction(live())->setEnabled(enabled);
    } else if (m_kind == ControlKind::Timer) {
        // Enabled with an interval of 0 reads back True but never fires.
        auto timer = static_cast<QTimer *>(live());
        timer->setProperty(kTimerEnabledProperty, enabled);
        if (enabled && timer->interval() > 0)
            timer->start();
        else
            timer->stop();
    } else {
        liveWidget()->setEnabled(enabled);
    }
}

bool Control::visible() const
{
    require(hasVisible(m_kind));
    if (m_kind == ControlKind::Menu)
        return menuAction(live())->isVisible();
    QWidget *w = liveWidget();
    if (m_kind == ControlKind::Form)
        return frameOf(w)->isVisible();
    // A child is visible unless hidden itself, even while its window is not shown.
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

void Control::setVisible(bool visible) const
{
    require(hasVisible(m_kind));
    if (m_kind == ControlKind::Menu) {
        menuAction(live())->setVisible(visible);
        return;
    }
    QWidget *w = liveWidget();
    if (m_kind == ControlKind::Form)
        frameOf(w)->setVisible(visible);
    w->setVisible(visible);
}

QString Control::text() const
{
    require(hasText(m_kind));
    QObject *o = live();
    if (auto e = qobject_cast<QLineEdit *>(o))
        return e->text();
    if (auto e = qobject_cast<QPlainTextEdit *>(o))
        return e->toPlainText();
    if (auto e = qobject_cast<QTextEdit *>(o))
        return e->toPlainText();
    if (auto c = qobject_cast<QComboBox *>(o))
        return c->currentText();
    auto l = static_cast<QListWidget *>(o);
    return l->currentItem() ? l->currentItem()->text() : QString();
}

void Control::setText(const QString &text) const
{
    require(hasText(m_kind));
    QObject *o = live();
    if (auto e = qobject_cast<QLineEdit *>(o)) {
        e->setText(text);
    } else if (auto e = qobject_cast<QPlainTextEdit *>(o)) {
        e->setPlainText(text);
    } else if (auto e = qobject_cast<QTextEdit *>(o)) {
        e->setPlainText(text);
    } else if (auto c = qobject_cast<QComboBox *>(o); c && c->isEditable()) {
        c->setEditText(text);
    } else {
        // A list without an edit part can only select one of its items.
        const int i = c ? c->findText(text, Qt::MatchFixedString) : [&] {
            auto l = static_cast<QListWidget *>(o);
            for (int r = 0; r < l->count(); ++r)
                if (l->item(r)->text().compare(text, Qt::CaseInsensitive) == 0)
                    return r;
            return -1;
        }();
        if (i < 0)
            throw errors::readOnlyProperty();
        setListIndex(i);
    }
}

QString Control::caption() const
{
    require(hasCaption(m_kind));
    QObject *o = live();
    switch (m_kind) {
    case ControlKind::Form: return static_cast<QWidget *>(o)->windowTitle();
    case ControlKind::Label: return static_cast<QLabel *>(o)->text();
    case ControlKind::Frame: return static_cast<QGroupBox *>(o)->title();
    case ControlKind::Menu: return menuAction(o)->text();
    default: return static_cast<QAbstractButton *>(o)->text();
    }
}

void Control::setCaption(const QString &caption) const
{
    require(hasCaption(m_kind));
    QObject *o = live();
    switch (m_kind) {
    case ControlKind::Form: {
        auto w = static_cast<QWidget *>(o);
        w->setWindowTitle(caption);
        frameOf(w)->setWindowTitle(caption);
        break;
    }
    case ControlKind::Label: static_cast<QLabel *>(o)->setText(caption); break;
    case ControlKind::Frame: static_cast<QGroupBox *>(o)->setTitle(caption); break;
    case ControlKind::Menu:
        if (auto menu = qobject_cast<QMenu *>(o))
            menu->setTitle(caption);
        else
            static_cast<QAction *>(o)->setText(caption);
        break;
    default: static_cast<QAbstractButton *>(o)->setText(caption); break;
    }
}

QString Control::toolTipText() const
{
    require(hasToolTip(m_kind));
    if (m_kind == ControlKind::Menu)
        return menuAction(live())->toolTip();
    return liveWidget()->toolTip();
}

void Control::setToolTipText(const QString &text) const
{
    require(hasToolTip(m_kind));
    if (m_kind == ControlKind::Menu)
        menuAction(live())->setToolTip(text);
    else
        liveWidget()->setToolTip(text);
}

Variant Control::value() const
{
    QObject *o = live();
    switch (m_kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox: return text();
    case ControlKind::Label: return caption();
    case ControlKind::CheckBox: return qint16(checkValue(static_cast<QCheckBox *>(o)->checkState()));
    case ControlKind::OptionButton: return static_cast<QRadioButton *>(o)->isChecked();
    case ControlKind::ProgressBar: return double(static_cast<QProgressBar *>(o)->value());
    default: throw VbError::memberNotSupported();
    }
}

void Control::setValue(const Variant &value) const
{
    QObject *o = live();
    switch (m_kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox: setText(vb::CStr(value)); break;
    case ControlKind::Label: setCaption(vb::CStr(value)); break;
    case ControlKind::CheckBox: {
        const qint16 v = vb::CInt(value);
        if (v < 0 || v > 2)
            throw errors::invalidPropertyValue();
        static_cast<QCheckBox *>(o)->setCheckState(v == 0   ? Qt::Unchecked
                                                   : v == 1 ? Qt::Checked
                                                            : Qt::PartiallyChecked);
        break;
    }
    case ControlKind::OptionButton: {
        auto r = static_cast<QRadioButton *>(o);
        const bool on = vb::CBool(value);
        if (on || !r->autoExclusive()) {
            r->setChecked(on);
        } else {
            // Qt keeps the checked button of an exclusive group checked; the
            // language lets a program clear it, leaving none selected.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        break;
    }
    case ControlKind::ProgressBar: {
        auto p = static_cast<QProgressBar *>(o);
        const double v = vb::CDbl(value);
        if (v < p->minimum() || v > p->maximum())
            throw errors::invalidPropertyValue();
        p->setValue(int(v));
        break;
    }
    default: throw VbError::memberNotSupported();
    }
}

int Control::listIndex() const
{
    require(hasList(m_kind));
    if (auto c = qobject_cast<QComboBox *>(live()))
        return c->currentIndex();
    return static_cast<QListWidget *>(live())->currentRow();
}

void Control::setListIndex(int index) const
{
    require(hasList(m_kind));
    if (index < -1 || index >= listCount())
        throw errors::invalidPropertyValue();
    if (auto c = qobject_cast<QComboBox *>(live()))
        c->setCurrentIndex(index);
    else
        static_cast<QListWidget *>(live())->setCurrentRow(index);
}

int Control::listCount() const
{
    require(hasList(m_kind));
    if (auto c = qobject_cast<QComboBox *>(live()))
        return c->count();
    return static_cast<QListWidget *>(live())->count();
}

int Control::itemData(int index) const
{
    require(hasList(m_kind));
    if (index < 0 || index >= listCount())
        throw errors::invalidPropertyIndex();
    if (auto c = qobject_cast<QComboBox *>(live()))
        return c->itemData(index, Qt::UserRole).toInt();
    return static_cast<QListWidget *>(live())->item(index)->data(Qt::UserRole).toInt();
}

void Control::setItemData(int index, int data) const
{
    require(hasList(m_kind));
    if (index < 0 || index >= listCount())
        throw errors::invalidPropertyIndex();
    if (auto c = qobject_cast<QComboBox *>(live()))
        c->setItemData(index, data, Qt::UserRole);
    else
        static_cast<QListWidget *>(live())->item(index)->setData(Qt::UserRole, data);
}

QString Control::list(int index) const
{
    require(hasList(m_kind));
    if (index < 0 || index >= listCount())
        throw errors::invalidPropertyIndex();
    if (auto c = qobject_cast<QComboBox *>(live()))
        return c->itemText(index);
    return static_cast<QListWidget *>(live())->item(index)->text();
}

int Control::addItem(const QString &text) const
{
    require(hasList(m_kind));
    if (auto c = qobject_cast<QComboBox *>(live())) {
        // Adding to an empty combo must not select the item, as Qt otherwise does.
        const int current = c->currentIndex();
        c->addItem(text);
        if (current < 0 && c->currentIndex() >= 0 && !c->isEditable())
            c->setCurrentIndex(-1);
        return c->count() - 1;
    }
    auto l = static_cast<QListWidget *>(live());
    l->addItem(text);
    return l->count() - 1;
}

void Control::clearItems() const
{
    require(hasList(m_kind));
    if (auto c = qobject_cast<QComboBox *>(live()))
        c->clear();
    else
        static_cast<QListWidget *>(live())->clear();
}

Variant Control::get(const QString &member) const
{
    QObject *o = live();
    if (auto p = ownProperty(o, member))
        return fromQVariant(p->read(o));
    const auto it = memberNames().constFind(member.toUpper());
    if (it == memberNames().constEnd())
        throw VbError::memberNotSupported();
    switch (*it) {
    case Member::Name: return name();
    case Member::Index: return qint16(index());
    case Member::Tag: return tag();
    case Member::Left: return qint32(left());
    case Member::Top: return qint32(top());
    case Member::Width: return qint32(width());
    case Member::Height: return qint32(height());
    case Member::Enabled: return enabled();
    case Member::Visible: return visible();
    case Member::Text: return text();
    case Member::Caption: return caption();
    case Member::ToolTipText: return toolTipText();
    case Member::Value: return value();
    case Member::ListIndex: return qint16(listIndex());
    case Member::ListCount: return qint16(listCount());
    case Member::Checked: require(m_kind == ControlKind::Menu); return menuAction(o)->isChecked();
    case Member::Interval: require(m_kind == ControlKind::Timer); return qint32(static_cast<QTimer *>(o)->interval());
    case Member::MaxLength: {
        auto e = qobject_cast<QLineEdit *>(o);
        require(e != nullptr);
        return qint32(e->maxLength() == kLineEditNoLimit ? 0 : e->maxLength());
    }
    case Member::Alignment: {
        auto e = qobject_cast<QLineEdit *>(o);
        require(e != nullptr);
        const Qt::Alignment h = e->alignment() & Qt::AlignHorizontal_Mask;
        return qint16(h & Qt::AlignRight ? 1 : h & Qt::AlignHCenter ? 2 : 0);
    }
    case Member::Min:
    case Member::Max: {
        auto p = qobject_cast<QProgressBar *>(o);
        require(p != nullptr);
        return double(*it == Member::Min ? p->minimum() : p->maximum());
    }
    case Member::ItemData:
    case Member::List: throw errors::invalidPropertyIndex();
    }
    throw VbError::memberNotSupported();
}

Variant Control::get(const QString &member, int index) const
{
    live();
    const QString upper = member.toUpper();
    if (upper == QLatin1String("ITEMDATA"))
        return qint32(itemData(index));
    if (upper == QLatin1String("LIST"))
        return list(index);
    throw VbError::memberNotSupported();
}

void Control::set(const QString &member, const Variant &value) const
{
    QObject *o = live();
    if (auto p = ownProperty(o, member)) {
        if (!p->isWritable())
            throw errors::readOnlyProperty();
        p->write(o, toQVariant(value, p->metaType()));
        return;
    }
    const auto it = memberNames().constFind(member.toUpper());
    if (it == memberNames().constEnd())
        throw VbError::memberNotSupported();
    switch (*it) {
    case Member::Name:
    case Member::Index:
    case Member::ListCount:
        // Name and Index are fixed when the control is made.
        if (*it == Member::ListCount)
            require(hasList(m_kind));
        throw errors::readOnlyProperty();
    case Member::Tag: setTag(vb::CStr(value)); return;
    case Member::Left: setLeft(vb::CLng(value)); return;
    case Member::Top: setTop(vb::CLng(value)); return;
    case Member::Width: setWidth(vb::CLng(value)); return;
    case Member::Height: setHeight(vb::CLng(value)); return;
    case Member::Enabled: setEnabled(vb::CBool(value)); return;
    case Member::Visible: setVisible(vb::CBool(value)); return;
    case Member::Text: setText(vb::CStr(value)); return;
    case Member::Caption: setCaption(vb::CStr(value)); return;
    case Member::ToolTipText: setToolTipText(vb::CStr(value)); return;
    case Member::Value: setValue(value); return;
    case Member::ListIndex: setListIndex(vb::CLng(value)); return;
    case Member::Checked:
        require(m_kind == ControlKind::Menu);
        menuAction(o)->setCheckable(true);
        menuAction(o)->setChecked(vb::CBool(value));
        return;
    case Member::Interval: {
        require(m_kind == ControlKind::Timer);
        const qint32 ms = vb::CLng(value);
        if (ms < 0)
            throw errors::invalidPropertyValue();
        auto timer = static_cast<QTimer *>(o);
        const bool on = enabled();
        timer->setInterval(ms);
        setEnabled(on);
        return;
    }
    case Member::MaxLength: {
        auto e = qobject_cast<QLineEdit *>(o);
        require(e != nullptr);
        const qint32 n = vb::CLng(value);
        if (n < 0)
            throw errors::invalidPropertyValue();
        e->setMaxLength(n == 0 ? kLineEditNoLimit : n);
        return;
    }
    case Member::Alignment: {
        auto e = qobject_cast<QLineEdit *>(o);
        require(e != nullptr);
        const qint16 a = vb::CInt(value);
        if (a < 0 || a > 2)
            throw errors::invalidPropertyValue();
        e->setAlignment((a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        return;
    }
    case Member::Min:
    case Member::Max: {
        auto p = qobject_cast<QProgressBar *>(o);
        require(p != nullptr);
        const int v = int(vb::CDbl(value));
        if (*it == Member::Min)
            p->setMinimum(v);
        else
            p->setMaximum(v);
        return;
    }
    case Member::ItemData:
    case Member::List: throw errors::invalidPropertyIndex();
    }
    throw VbError::memberNotSupported();
}

void Control::set(const QString &member, int index, const Variant &value) const
{
    live();
    const QString upper = member.toUpper();
    if (upper == QLatin1String("ITEMDATA")) {
        setItemData(index, vb::CLng(value));
        return;
    }
    if (upper == QLatin1String("LIST")) {
        require(hasList(m_kind));
        if (index < 0 || index >= listCount())
            throw errors::invalidPropertyIndex();
        if (auto c = qobject_cast<QComboBox *>(live()))
            c->setItemText(index, vb::CStr(value));
        else
            static_cast<QListWidget *>(live())->item(index)->setText(vb::CStr(value));
        return;
    }
    throw VbError::memberNotSupported();
}

} // namespace qv::ui
