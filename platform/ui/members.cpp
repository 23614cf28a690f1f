// The members of every kind of control in one table. Each entry names the
// kinds that have the member; a function below is reached only for those, so
// it casts to the Qt class of the kind without checking again.
#include "platform/ui/members.h"

#include <iterator>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include "platform/core/vb.h"
#include "platform/ui/control.h"
#include "platform/ui/geometry.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/listviewstate.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/screen.h"
#include "platform/ui/textboxes.h"
#include "platform/ui/treeview.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

namespace {

using K = ControlKind;

// A dynamic property of the QTimer that keeps Enabled as it was last written. The timer's own
// isActive() can't serve for that, since an enabled timer with an interval of 0 is kept stopped.
constexpr char kTimerEnabledProperty[] = "vbTimerEnabled";
// The plain text of a tool tip that Qt would have taken for rich text.
constexpr char kToolTipProperty[] = "vbToolTipText";

// Folds a list of kinds into one set at compile time, one bit per kind; an empty list gives the
// empty set.
constexpr KindSet kindsOf(std::initializer_list<ControlKind> kinds)
{
    KindSet set = 0;
    for (ControlKind k : kinds)
        set |= kindBit(k);
    return set;
}

// Shifting the bit of Other up by one and subtracting 1 sets every bit up to and including its
// own: were it bit 4, (16 << 1) - 1 = 31, bits 0 to 4. Other must therefore stay the last kind, as
// one numbered after it would be missing from this set and from those derived from it.
constexpr KindSet kEvery = ((kindBit(K::Other) << 1) - 1) & ~kindBit(K::None);
// An image list is no widget and has neither a state nor a place of its own.
constexpr KindSet kObjects = kindsOf({K::Menu, K::Timer, K::ImageList});
// Functions whose entries use this set call c.widget() without a null check, so a kind that is no
// widget has to be listed in kObjects.
constexpr KindSet kWidgets = kEvery & ~kObjects;
// The kinds taken out here have no TabStop member at all, so asking them for it is not the same as
// reading False.
constexpr KindSet kTabStops = kWidgets & ~kindsOf({K::Form, K::Label, K::Frame, K::Line, K::ProgressBar});
// A form has no TabStop but can be given the focus, so SetFocus has the wider set.
constexpr KindSet kFocusable = kTabStops | kindBit(K::Form);
// readText() and writeText() treat whatever is neither a text box nor a grid as a list, so a kind
// added here needs its own case there unless the list functions can handle it.
constexpr KindSet kTexts = kindsOf({K::TextBox, K::ComboBox, K::ListBox, K::Grid});
// The kinds without a case of their own in readCaption() and writeCaption() are cast to
// QAbstractButton: command button, check box and option button. Another kind added here that is no
// button needs a case in both.
constexpr KindSet kCaptions =
    kindsOf({K::Form, K::Label, K::CommandButton, K::CheckBox, K::OptionButton, K::Frame, K::Menu});
// The kinds of kTexts have a Value because it stands for their Text: they take the default branch
// of readValue() and writeValue().
constexpr KindSet kValues = kTexts | kindsOf({K::Label, K::CheckBox, K::OptionButton, K::ProgressBar});
constexpr KindSet kLists = kindsOf({K::ComboBox, K::ListBox});
constexpr KindSet kPictureBoxes = kindBit(K::PictureBox);

// These names are arrays with static storage rather than literals because readColor() takes one as
// a template argument, which a string literal cannot be.
constexpr char kBackColorProperty[] = "vbBackColor";
constexpr char kForeColorProperty[] = "vbForeColor";
constexpr char kMousePointerProperty[] = "vbMousePointer";

QObject *obj(const Control &c)
{
    return c.object();
}

// The cast is unchecked: a T that doesn't fit the control's kind is undefined behaviour, not a
// null pointer. Use it only in functions whose table entry, or whose case in a switch, limits the
// kind to that class.
template <class T> T *as(const Control &c)
{
    return static_cast<T *>(c.object());
}

// The entry of a menu: a QMenu is reached through its own action.
QAction *menuAction(const Control &c)
{
    // The kind Menu covers two Qt classes: a menu that opens is a QMenu, a plain entry is a
    // QAction. State such as enabled, visible and checked belongs to the action in both cases.
    if (auto menu = qobject_cast<QMenu *>(obj(c)))
        return menu->menuAction();
    return as<QAction>(c);
}

// A form is placed and sized by its MDI sub-window, if it has one.
QWidget *placed(const Control &c)
{
    // Only forms are looked up this way; for the other kinds the widget is its own frame, so
    // callers can use placed() for any widget kind.
    return c.kind() == K::Form ? frameOf(c.widget()) : c.widget();
}

// The axis is a template parameter so that each instance is a plain function the table can point
// to.
template <Axis axis> Variant readPosition(const Control &c)
{
    return qint32(readTwips(placed(c), axis));
}

template <Axis axis> void writePosition(const Control &c, const Variant &v)
{
    // Left and Top may be negative, for a control placed partly or wholly outside its parent; a
    // Width or Height of -1 fails before anything is moved.
    const qint32 twips = vb::CLng(v);
    if ((axis == Axis::Width || axis == Axis::Height) && twips < 0)
        throw VbError::invalidPropertyValue();
    writeTwips(placed(c), axis, twips);
}

Variant readIndex(const Control &c)
{
    // An index of 0 is a valid element of a control array, so a control outside any array is told
    // by the property being absent, not by its value.
    const QVariant v = obj(c)->property(kIndexProperty);
    if (!v.isValid())
        throw errors::notAnArray();
    return qint16(v.toInt());
}

Variant readEnabled(const Control &c)
{
    switch (c.kind()) {
    case K::Menu: return menuAction(c)->isEnabled();
    case K::Timer: {
        // Until Enabled is first written there is no kept value, and whether the timer is running
        // answers instead.
        const QVariant kept = obj(c)->property(kTimerEnabledProperty);
        return kept.isValid() ? kept.toBool() : as<QTimer>(c)->isActive();
    }
    // WA_ForceDisabled is set only when the widget itself was disabled. isEnabled() would also be
    // false for a control inside a disabled frame, whose own Enabled still has to read True.
    default: return !c.widget()->testAttribute(Qt::WA_ForceDisabled);
    }
}

void writeEnabled(const Control &c, const Variant &v)
{
    const bool enabled = vb::CBool(v);
    switch (c.kind()) {
    case K::Menu: menuAction(c)->setEnabled(enabled); break;
    case K::Timer: {
        // Enabled with an interval of 0 reads back True but never fires.
        auto timer = as<QTimer>(c);
        // The wish is stored before the timer is touched, so Enabled reads back right even where
        // the timer is stopped below.
        timer->setProperty(kTimerEnabledProperty, enabled);
        // A QTimer with an interval of 0 would fire on each pass of the event loop, so it is
        // stopped instead. Starting a timer that already runs begins its interval anew.
        if (enabled && timer->interval() > 0)
            timer->start();
        else
            timer->stop();
        break;
    }
    default: c.widget()->setEnabled(enabled);
    }
}

Variant readVisible(const Control &c)
{
    if (c.kind() == K::Menu)
        return menuAction(c)->isVisible();
    // A form does report whether it is really shown, by its sub-window when it has one.
    if (c.kind() == K::Form)
        return placed(c)->isVisible();
    // A child is visible unless hidden itself, even while its window is not shown.
    const QWidget *w = c.widget();
    // Qt marks a new child as hidden until its window is first shown, so the hidden flag alone
    // proves nothing. A child never shown or hidden by a call has only that flag and reads True;
    // after setVisible(false) both flags are set and it reads False.
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

void writeVisible(const Control &c, const Variant &v)
{
    const bool visible = vb::CBool(v);
    if (c.kind() == K::Menu) {
        menuAction(c)->setVisible(visible);
        return;
    }
    if (c.kind() == K::Form)
        placed(c)->setVisible(visible);
    // For a form in a sub-window both calls are needed: a form that was hidden by itself stays
    // hidden when only the sub-window around it is shown.
    c.widget()->setVisible(visible);
}

Variant readTabStop(const Control &c)
{
    // Only the tab bit counts; a control that can be focused by a click alone reads False. The
    // control's own policy is read, not that of its focus proxy.
    return (c.widget()->focusPolicy() & Qt::TabFocus) != 0;
}

void writeTabStop(const Control &c, const Variant &v)
{
    const bool on = vb::CBool(v);
    // A control that hands its focus on (a user control to its inner box)
    // leaves the tab order with the widget that takes the focus.
    for (QWidget *w = c.widget(); w; w = w->focusProxy()) {
        const int policy = w->focusPolicy();
        // Turning the stop off clears only the tab bit, so the control can still be clicked into:
        // StrongFocus is 11, and 11 & ~1 leaves 10, which still holds the click bit. Turning it on
        // adds the whole of StrongFocus and keeps further bits, such as the wheel's.
        w->setFocusPolicy(Qt::FocusPolicy(on ? policy | Qt::StrongFocus : policy & ~Qt::TabFocus));
    }
}

Variant readText(const Control &c)
{
    switch (c.kind()) {
    case K::TextBox: return textBoxText(obj(c));
    case K::Grid: return Grid(c).text();
    // Combo boxes and list boxes are what remains of kTexts here.
    default: return listText(obj(c));
    }
}

void writeText(const Control &c, const Variant &v)
{
    switch (c.kind()) {
    case K::TextBox: setTextBoxText(obj(c), vb::CStr(v)); break;
    case K::Grid: Grid(c).setText(vb::CStr(v)); break;
    default: setListText(obj(c), vb::CStr(v)); break;
    }
}

Variant readCaption(const Control &c)
{
    switch (c.kind()) {
    case K::Form: return c.widget()->windowTitle();
    case K::Label: return as<QLabel>(c)->text();
    case K::Frame: return as<QGroupBox>(c)->title();
    // The title of a QMenu is the text of its action, so one read serves both classes of menu.
    case K::Menu: return menuAction(c)->text();
    default: return as<QAbstractButton>(c)->text();
    }
}

void writeCaption(const Control &c, const Variant &v)
{
    const QString caption = vb::CStr(v);
    switch (c.kind()) {
    case K::Form:
        // The title is read back from the form, so the form has to hold it even when the
        // sub-window is what shows it. For a form without a sub-window the second call sets the
        // same title again.
        c.widget()->setWindowTitle(caption);
        placed(c)->setWindowTitle(caption);
        break;
    case K::Label:
        // A caption is shown as written, never taken for rich text.
        as<QLabel>(c)->setTextFormat(Qt::PlainText);
        as<QLabel>(c)->setText(caption);
        break;
    case K::Frame: as<QGroupBox>(c)->setTitle(caption); break;
    case K::Menu:
        if (auto menu = qobject_cast<QMenu *>(obj(c)))
            menu->setTitle(caption);
        else
            as<QAction>(c)->setText(caption);
        break;
    default: as<QAbstractButton>(c)->setText(caption); break;
    }
}

// Qt shows a tool tip that looks like rich text as rich text: such a text
// is given to Qt escaped, and reads back as it was written.
QString shownToolTip(const QString &text)
{
    // A text with bold tags around a word, for example, would show as the bold word alone.
    // Escaped, its angle brackets become entities and the tip shows the tags as typed. Text that
    // Qt would not take for rich text passes through unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

Variant readToolTip(const Control &c)
{
    const QString shown = c.kind() == K::Menu ? menuAction(c)->toolTip() : c.widget()->toolTip();
    const QVariant plain = obj(c)->property(kToolTipProperty);
    // The kept text counts only while it still produces the tip now shown. If the tip was changed
    // through Qt since, the comparison fails and the current tip is returned instead of the stale
    // text.
    return plain.isValid() && shownToolTip(plain.toString()) == shown ? plain.toString() : shown;
}

void writeToolTip(const Control &c, const Variant &v)
{
    const QString text = vb::CStr(v);
    const QString shown = shownToolTip(text);
    // A tip that needed no escaping is its own plain text: writing an invalid QVariant removes the
    // property, so nothing is left over from an earlier tip that was escaped.
    obj(c)->setProperty(kToolTipProperty, shown == text ? QVariant() : QVariant(text));
    if (c.kind() == K::Menu)
        menuAction(c)->setToolTip(shown);
    else
        c.widget()->setToolTip(shown);
}

int checkValue(Qt::CheckState s)
{
    switch (s) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    // Reached only for a value outside the enumeration; the switch names each state without a
    // default.
    return 0;
}

// The default member; text boxes and lists reach their Text through the
// control, so a Text of a class of ours is their default member too.
Variant readValue(const Control &c)
{
    switch (c.kind()) {
    case K::Label: return c.caption();
    case K::CheckBox: return qint16(checkValue(as<QCheckBox>(c)->checkState()));
    case K::OptionButton: return as<QRadioButton>(c)->isChecked();
    case K::ProgressBar: return double(as<QProgressBar>(c)->value());
    default: return c.text();
    }
}

void writeValue(const Control &c, const Variant &v)
{
    switch (c.kind()) {
    case K::Label: c.setCaption(vb::CStr(v)); break;
    case K::CheckBox: {
        const qint16 state = vb::CInt(v);
        // The state is checked before the cast, so -1 or 3 fails and the box keeps its mark; the
        // last branch below can then only mean 2, the greyed mark.
        if (state < 0 || state > 2)
            throw VbError::invalidPropertyValue();
        as<QCheckBox>(c)->setCheckState(state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked);
        break;
    }
    case K::OptionButton: {
        auto r = as<QRadioButton>(c);
        const bool on = vb::CBool(v);
        // Checking a button, or clearing one outside an exclusive group, is something Qt does as
        // asked.
        if (on || !r->autoExclusive()) {
            r->setChecked(on);
        } else {
            // Qt keeps the checked button of an exclusive group checked; the
            // language lets a program clear it, leaving none selected.
            r->setAutoExclusive(false);
            r->setChecked(false);
            // The group must be exclusive again afterwards, or checking another of its buttons
            // later would leave two of them checked.
            r->setAutoExclusive(true);
        }
        break;
    }
    case K::ProgressBar: {
        auto p = as<QProgressBar>(c);
        const double value = vb::CDbl(v);
        // The range is tested on the number as given, before its fraction is dropped: with bounds
        // 0 and 100, 100.4 and -0.5 fail, while 99.9 is accepted and stored as 99. Value then
        // reads back as 99.
        if (value < p->minimum() || value > p->maximum())
            throw VbError::invalidPropertyValue();
        p->setValue(int(value));
        break;
    }
    default: c.setText(vb::CStr(v)); break;
    }
}

Variant readChecked(const Control &c)
{
    return menuAction(c)->isChecked();
}

void writeChecked(const Control &c, const Variant &v)
{
    // Only a checkable action shows a check mark, so the entry is made checkable before the mark
    // is set. It stays checkable when Checked is set to False.
    menuAction(c)->setCheckable(true);
    menuAction(c)->setChecked(vb::CBool(v));
}

Variant readInterval(const Control &c)
{
    return qint32(as<QTimer>(c)->interval());
}

void writeInterval(const Control &c, const Variant &v)
{
    const qint32 ms = vb::CLng(v);
    if (ms < 0)
        throw VbError::invalidPropertyValue();
    // The timer runs on with the new interval only while Enabled.
    const bool on = vb::CBool(readEnabled(c));
    // On a running timer this restarts the count with the new interval, even with 0. No event is
    // handled before the next line stops such a timer, so it can't fire in between.
    as<QTimer>(c)->setInterval(ms);
    // Goes through writeEnabled() so that the rule for an interval of 0 is applied again. With
    // Enabled True, going from 0 to 500 starts the timer, and going back to 0 stops it while
    // Enabled still reads True.
    writeEnabled(c, on);
}

template <bool isMin> Variant readBound(const Control &c)
{
    auto p = as<QProgressBar>(c);
    return double(isMin ? p->minimum() : p->maximum());
}

template <bool isMin> void writeBound(const Control &c, const Variant &v)
{
    auto p = as<QProgressBar>(c);
    // The fraction is dropped before the bounds are compared: with a maximum of 100, a Min of 99.9
    // becomes 99 and is accepted, while 100 is refused. Equal bounds fail too, so a write never
    // leaves an empty range.
    const int bound = int(vb::CDbl(v));
    // Qt would move the other bound; the language refuses.
    if (isMin ? bound >= p->maximum() : bound <= p->minimum())
        throw VbError::invalidPropertyValue();
    // If the bar's value falls outside the new range, Qt resets the bar rather than moving the
    // value to the nearest bound.
    if (isMin)
        p->setMinimum(bound);
    else
        p->setMaximum(bound);
}

ListViewState &listView(const Control &c)
{
    // Even reading a setting makes the state on first use, which also gives the tree its delegate
    // and header settings. The tree owns the state, so the reference must not be kept beyond the
    // tree.
    return ListViewState::of(as<QTreeWidget>(c));
}

// A list view's settings: a Boolean or a number of the state.
template <bool (ListViewState::*get)() const, void (ListViewState::*set)(bool)>
constexpr MemberAccess listFlag(Member m, const char *name)
{
    // The accessors are template arguments, not captured values, because only a lambda without
    // captures converts to the plain function pointer the entry holds. The two empty slots at the
    // end are the indexed read and write, which these members lack.
    return {m,
            name,
            kindBit(K::ListView),
            [](const Control &c) -> Variant { return (listView(c).*get)(); },
            [](const Control &c, const Variant &v) { (listView(c).*set)(vb::CBool(v)); },
            nullptr,
            nullptr};
}

template <int (ListViewState::*get)() const, void (ListViewState::*set)(int)>
constexpr MemberAccess listNumber(Member m, const char *name)
{
    // Numbers are read as Integers but written through CLng, so a value too large for 16 bits
    // reaches the setter's own check: a SortKey of 40000 fails there as an invalid property value.
    // The setters' limits must keep what they accept within 16 bits, as SortKey's 32767 does.
    return {m,
            name,
            kindBit(K::ListView),
            [](const Control &c) -> Variant { return qint16((listView(c).*get)()); },
            [](const Control &c, const Variant &v) { (listView(c).*set)(vb::CLng(v)); },
            nullptr,
            nullptr};
}

// A tree view's indentation of a level, in twips.
Variant readIndentation(const Control &c)
{
    return double(as<QTreeWidget>(c)->indentation() * kTwipsPerPixel);
}

void writeIndentation(const Control &c, const Variant &v)
{
    const double twips = vb::CDbl(v);
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // as well.
    if (!(twips >= 0 && twips <= 32767))
        throw VbError::invalidPropertyValue();
    // The tree holds whole pixels, so the twips are rounded to the nearest one and read back as
    // that pixel count in twips, not always as the number written.
    as<QTreeWidget>(c)->setIndentation(qRound(twips / kTwipsPerPixel));
}

template <double (ImageList::*get)() const, void (ImageList::*set)(double)>
constexpr MemberAccess imageSize(Member m, const char *name)
{
    return {m,
            name,
            kindBit(K::ImageList),
            [](const Control &c) -> Variant { return (as<ImageList>(c)->*get)(); },
            [](const Control &c, const Variant &v) { (as<ImageList>(c)->*set)(vb::CDbl(v)); },
            nullptr,
            nullptr};
}

Variant readFontName(const Control &c)
{
    return c.widget()->font().family();
}

void writeFontName(const Control &c, const Variant &v)
{
    // The change is made on a copy of the current font and set back whole, which keeps the size,
    // weight and other attributes. The size and bold setters work the same way.
    QFont font = c.widget()->font();
    font.setFamily(vb::CStr(v));
    c.widget()->setFont(font);
}

// A grid's number, read and written through its rows and cells (grid.h).
template <int (Grid::*get)() const, void (Grid::*set)(int) const>
constexpr MemberAccess gridNumber(Member m, const char *name)
{
    // A Grid is made from the control for each single call, so what a setter changes has to live
    // with the control and not in the Grid object.
    return {m,
            name,
            kindBit(K::Grid),
            [](const Control &c) -> Variant { return qint32((Grid(c).*get)()); },
            [](const Control &c, const Variant &v) { (Grid(c).*set)(vb::CLng(v)); },
            nullptr,
            nullptr};
}

template <bool (Grid::*get)() const, void (Grid::*set)(bool) const>
constexpr MemberAccess gridFlag(Member m, const char *name)
{
    return {m,
            name,
            kindBit(K::Grid),
            [](const Control &c) -> Variant { return (Grid(c).*get)(); },
            [](const Control &c, const Variant &v) { (Grid(c).*set)(vb::CBool(v)); },
            nullptr,
            nullptr};
}

Variant readFontSize(const Control &c)
{
    return c.widget()->font().pointSizeF();
}

void writeFontSize(const Control &c, const Variant &v)
{
    const double points = vb::CDbl(v);
    // A size of 0 or less, one above 2160 and a NaN are refused before the font is touched; Qt
    // does not accept a point size of 0 or below.
    if (!(points > 0 && points <= 2160))
        throw VbError::invalidPropertyValue();
    QFont font = c.widget()->font();
    font.setPointSizeF(points);
    c.widget()->setFont(font);
}

Variant readFontBold(const Control &c)
{
    return c.widget()->font().bold();
}

void writeFontBold(const Control &c, const Variant &v)
{
    QFont font = c.widget()->font();
    font.setBold(vb::CBool(v));
    c.widget()->setFont(font);
}

// &HBBGGRR, as the language writes colours.
qint32 vbColor(const QColor &color)
{
    // Red is the lowest byte, the reverse of the usual RRGGBB: pure red is 255 and pure blue is
    // 255 << 16 = 16711680. qtColor() undoes this, so the two must keep the same byte order.
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

QColor qtColor(const Variant &v)
{
    const qint32 color = vb::CLng(v);
    // A number with the top bit set is negative as a Long and fails here too, so only plain
    // colours get through. &HFF8040 gives red 64, green 128 and blue 255.
    if (color < 0 || color > 0xFFFFFF)
        throw VbError::invalidPropertyValue();
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// A colour written reads back as written; before that, the palette's.
template <const char *property, QPalette::ColorRole shown> Variant readColor(const Control &c)
{
    const QVariant kept = obj(c)->property(property);
    // The palette's colour is only the answer until the first write; from then on the property
    // wins, whatever is done to the palette later.
    return kept.isValid() ? kept.toInt() : vbColor(c.widget()->palette().color(shown));
}

void writeBackColor(const Control &c, const Variant &v)
{
    // Converted first, so that a colour out of range fails before the palette or the kept value
    // changes.
    const QColor color = qtColor(v);
    QWidget *w = c.widget();
    QPalette palette = w->palette();
    // Kinds of control draw their background from different roles: windows and labels from Window,
    // text boxes and lists from Base, buttons from Button. Setting all three lets one function
    // serve every widget kind.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, color);
    w->setPalette(palette);
    // A picture box paints its own background.
    if (c.kind() != K::PictureBox)
        w->setAutoFillBackground(true);
    // Kept last, once the colour is in place, in the form that readColor() returns. The same holds
    // for the fore colour.
    obj(c)->setProperty(kBackColorProperty, vbColor(color));
}

void writeForeColor(const Control &c, const Variant &v)
{
    const QColor color = qtColor(v);
    QWidget *w = c.widget();
    QPalette palette = w->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    w->setPalette(palette);
    obj(c)->setProperty(kForeColorProperty, vbColor(color));
}

Variant readMousePointer(const Control &c)
{
    // A pointer never written has no property, and the invalid QVariant converts to 0.
    return qint16(obj(c)->property(kMousePointerProperty).toInt());
}

void writeMousePointer(const Control &c, const Variant &v)
{
    const qint32 pointer = vb::CLng(v);
    // Only a picture box has an icon of its own to offer as a pointer; the other kinds pass an
    // empty picture.
    const printer::Picture icon = c.kind() == K::PictureBox ? as<PictureBox>(c)->mouseIcon() : printer::Picture();
    // The cursor is made even when the default is asked for and unsetCursor() is called below, so
    // that every number goes through the same check before the widget or the kept value changes.
    const QCursor cursor = pointerCursor(pointer, icon); // 380 for an unknown number
    // Without a cursor of its own the widget shows its parent's again, which setting an arrow
    // would prevent.
    if (pointer == vbDefault)
        c.widget()->unsetCursor();
    else
        c.widget()->setCursor(cursor);
    obj(c)->setProperty(kMousePointerProperty, pointer);
}

// A picture box's Boolean or number, read and written through the box.
template <class T, T (PictureBox::*get)() const, void (PictureBox::*set)(T)>
constexpr MemberAccess boxValue(Member m, const char *name)
{
    return {m,
            name,
            kPictureBoxes,
            [](const Control &c) -> Variant {
                // The branch is chosen at compile time by the type of the accessor: Booleans pass
                // as they are, int reads as an Integer and the remaining type as a Double. The
                // writer below converts by the same three cases, and the two must agree.
                if constexpr (std::is_same_v<T, bool>)
                    return (as<PictureBox>(c)->*get)();
                else if constexpr (std::is_same_v<T, int>)
                    return qint16((as<PictureBox>(c)->*get)());
                else
                    return double((as<PictureBox>(c)->*get)());
            },
            [](const Control &c, const Variant &v) {
                if constexpr (std::is_same_v<T, bool>)
                    (as<PictureBox>(c)->*set)(vb::CBool(v));
                else if constexpr (std::is_same_v<T, int>)
                    (as<PictureBox>(c)->*set)(vb::CInt(v));
                else
                    (as<PictureBox>(c)->*set)(vb::CDbl(v));
            },
            nullptr,
            nullptr};
}

// Pictures are objects, which a Variant does not hold: the typed members
// of Control take them.
Variant pictureByName(const Control &)
{
    // The names stay in the table so that access by name finds the member and fails with a type
    // mismatch, rather than as a member that doesn't exist.
    throw VbError::typeMismatch();
}

void pictureByName(const Control &, const Variant &)
{
    // The two overloads share a name; the type of the slot in the table decides which is taken.
    // Image has no writer, so its write slot is empty instead.
    throw VbError::typeMismatch();
}

// Each entry gives the member, its name, the kinds that have it, then four functions: read, write,
// indexed read and indexed write. An empty slot means that access doesn't exist: Name cannot be
// written, and List works only with an index. The entries must stand in the order of the Member
// enumeration, so a new member goes to the same place in both.
constexpr MemberAccess kMembers[] = {
    {Member::Name, "Name", kEvery, [](const Control &c) -> Variant { return obj(c)->objectName(); }, nullptr, nullptr,
     nullptr},
    {Member::Index, "Index", kEvery, readIndex, nullptr, nullptr, nullptr},
    {Member::Tag, "Tag", kEvery, [](const Control &c) -> Variant { return obj(c)->property(kTagProperty).toString(); },
     [](const Control &c, const Variant &v) { obj(c)->setProperty(kTagProperty, vb::CStr(v)); }, nullptr, nullptr},
    {Member::Left, "Left", kWidgets, readPosition<Axis::Left>, writePosition<Axis::Left>, nullptr, nullptr},
    {Member::Top, "Top", kWidgets, readPosition<Axis::Top>, writePosition<Axis::Top>, nullptr, nullptr},
    {Member::Width, "Width", kWidgets, readPosition<Axis::Width>, writePosition<Axis::Width>, nullptr, nullptr},
    {Member::Height, "Height", kWidgets, readPosition<Axis::Height>, writePosition<Axis::Height>, nullptr, nullptr},
    {Member::Enabled, "Enabled", kEvery & ~kindsOf({K::Line, K::ImageList}), readEnabled, writeEnabled, nullptr,
     nullptr},
    {Member::Visible, "Visible", kEvery & ~kindsOf({K::Timer, K::ImageList}), readVisible, writeVisible, nullptr,
     nullptr},
    {Member::TabStop, "TabStop", kTabStops, readTabStop, writeTabStop, nullptr, nullptr},
    {Member::Text, "Text", kTexts, readText, writeText, nullptr, nullptr},
    {Member::Caption, "Caption", kCaptions, readCaption, writeCaption, nullptr, nullptr},
    {Member::ToolTipText, "ToolTipText", kEvery & ~kindsOf({K::Line, K::Timer, K::ImageList}), readToolTip,
     writeToolTip, nullptr, nullptr},
    {Member::Value, "Value", kValues, readValue, writeValue, nullptr, nullptr},
    {Member::ListIndex, "ListIndex", kLists, [](const Control &c) -> Variant { return qint16(listIndex(obj(c))); },
     [](const Control &c, const Variant &v) { setListIndex(obj(c), vb::CLng(v)); }, nullptr, nullptr},
    {Member::ListCount, "ListCount", kLists, [](const Control &c) -> Variant { return qint16(listCount(obj(c))); },
     nullptr, nullptr, nullptr},
    {Member::ItemData, "ItemData", kLists, nullptr, nullptr,
     [](const Control &c, int i) -> Variant { return qint32(listItemData(obj(c), i)); },
     [](const Control &c, int i, const Variant &v) { setListItemData(obj(c), i, vb::CLng(v)); }},
    {Member::List, "List", kLists, nullptr, nullptr,
     [](const Control &c, int i) -> Variant { return listItem(obj(c), i); },
     [](const Control &c, int i, const Variant &v) { setListItem(obj(c), i, vb::CStr(v)); }},
    {Member::Checked, "Checked", kindBit(K::Menu), readChecked, writeChecked, nullptr, nullptr},
    {Member::Interval, "Interval", kindBit(K::Timer), readInterval, writeInterval, nullptr, nullptr},
    {Member::MaxLength, "MaxLength", kindBit(K::TextBox),
     [](const Control &c) -> Variant { return qint32(textBoxMaxLength(obj(c))); },
     [](const Control &c, const Variant &v) { setTextBoxMaxLength(obj(c), vb::CLng(v)); }, nullptr, nullptr},
    {Member::Alignment, "Alignment", kindBit(K::TextBox),
     [](const Control &c) -> Variant { return qint16(textBoxAlignment(obj(c))); },
     [](const Control &c, const Variant &v) { setTextBoxAlignment(obj(c), vb::CInt(v)); }, nullptr, nullptr},
    {Member::Min, "Min", kindBit(K::ProgressBar), readBound<true>, writeBound<true>, nullptr, nullptr},
    {Member::Max, "Max", kindBit(K::ProgressBar), readBound<false>, writeBound<false>, nullptr, nullptr},
    listFlag<&ListViewState::sorted, &ListViewState::setSorted>(Member::Sorted, "Sorted"),
    listNumber<&ListViewState::sortKey, &ListViewState::setSortKey>(Member::SortKey, "SortKey"),
    listNumber<&ListViewState::sortOrder, &ListViewState::setSortOrder>(Member::SortOrder, "SortOrder"),
    listFlag<&ListViewState::gridLines, &ListViewState::setGridLines>(Member::GridLines, "GridLines"),
    listFlag<&ListViewState::fullRowSelect, &ListViewState::setFullRowSelect>(Member::FullRowSelect, "FullRowSelect"),
    listFlag<&ListViewState::multiSelect, &ListViewState::setMultiSelect>(Member::MultiSelect, "MultiSelect"),
    listFlag<&ListViewState::hideSelection, &ListViewState::setHideSelection>(Member::HideSelection, "HideSelection"),
    listNumber<&ListViewState::labelEdit, &ListViewState::setLabelEdit>(Member::LabelEdit, "LabelEdit"),
    listNumber<&ListViewState::view, &ListViewState::setView>(Member::View, "View"),
    listFlag<&ListViewState::checkboxes, &ListViewState::setCheckboxes>(Member::Checkboxes, "Checkboxes"),
    {Member::FontName, "FontName", kWidgets, readFontName, writeFontName, nullptr, nullptr},
    gridNumber<&Grid::rows, &Grid::setRows>(Member::Rows, "Rows"),
    gridNumber<&Grid::cols, &Grid::setCols>(Member::Cols, "Cols"),
    gridNumber<&Grid::fixedRows, &Grid::setFixedRows>(Member::FixedRows, "FixedRows"),
    gridNumber<&Grid::row, &Grid::setRow>(Member::Row, "Row"),
    gridNumber<&Grid::col, &Grid::setCol>(Member::Col, "Col"),
    gridNumber<&Grid::rowSel, &Grid::setRowSel>(Member::RowSel, "RowSel"),
    gridNumber<&Grid::colSel, &Grid::setColSel>(Member::ColSel, "ColSel"),
    gridNumber<&Grid::topRow, &Grid::setTopRow>(Member::TopRow, "TopRow"),
    {Member::ColWidth, "ColWidth", kindBit(K::Grid), nullptr, nullptr,
     [](const Control &c, int i) -> Variant { return qint32(Grid(c).colWidth(i)); },
     [](const Control &c, int i, const Variant &v) { Grid(c).setColWidth(i, vb::CLng(v)); }},
    {Member::ColAlignment, "ColAlignment", kindBit(K::Grid), nullptr, nullptr,
     [](const Control &c, int i) -> Variant { return qint16(Grid(c).colAlignment(i)); },
     [](const Control &c, int i, const Variant &v) { Grid(c).setColAlignment(i, vb::CInt(v)); }},
    {Member::RowIsVisible, "RowIsVisible", kindBit(K::Grid), nullptr, nullptr,
     [](const Control &c, int i) -> Variant { return Grid(c).rowIsVisible(i); }, nullptr},
    gridFlag<&Grid::wordWrap, &Grid::setWordWrap>(Member::WordWrap, "WordWrap"),
    gridFlag<&Grid::redraw, &Grid::setRedraw>(Member::Redraw, "Redraw"),
    {Member::Sort, "Sort", kindBit(K::Grid), [](const Control &) -> Variant { throw errors::writeOnlyProperty(); },
     [](const Control &c, const Variant &v) { Grid(c).sort(vb::CInt(v)); }, nullptr, nullptr},
    {Member::BackColor, "BackColor", kWidgets, readColor<kBackColorProperty, QPalette::Window>, writeBackColor, nullptr,
     nullptr},
    {Member::ForeColor, "ForeColor", kWidgets, readColor<kForeColorProperty, QPalette::WindowText>, writeForeColor,
     nullptr, nullptr},
    {Member::FontSize, "FontSize", kWidgets, readFontSize, writeFontSize, nullptr, nullptr},
    {Member::FontBold, "FontBold", kWidgets, readFontBold, writeFontBold, nullptr, nullptr},
    {Member::MousePointer, "MousePointer", kWidgets, readMousePointer, writeMousePointer, nullptr, nullptr},
    {Member::Picture, "Picture", kPictureBoxes, pictureByName, pictureByName, nullptr, nullptr},
    {Member::Image, "Image", kPictureBoxes, pictureByName, nullptr, nullptr, nullptr},
    boxValue<bool, &PictureBox::autoSize, &PictureBox::setAutoSize>(Member::AutoSize, "AutoSize"),
    boxValue<bool, &PictureBox::autoRedraw, &PictureBox::setAutoRedraw>(Member::AutoRedraw, "AutoRedraw"),
    boxValue<int, &PictureBox::borderStyle, &PictureBox::setBorderStyle>(Member::BorderStyle, "BorderStyle"),
    boxValue<bool, &PictureBox::fontTransparent, &PictureBox::setFontTransparent>(Member::FontTransparent,
                                                                                  "FontTransparent"),
    boxValue<double, &PictureBox::currentX, &PictureBox::setCurrentX>(Member::CurrentX, "CurrentX"),
    boxValue<double, &PictureBox::currentY, &PictureBox::setCurrentY>(Member::CurrentY, "CurrentY"),
    {Member::ScaleWidth, "ScaleWidth", kPictureBoxes,
     [](const Control &c) -> Variant { return as<PictureBox>(c)->scaleWidth(); }, nullptr, nullptr, nullptr},
    {Member::ScaleHeight, "ScaleHeight", kPictureBoxes,
     [](const Control &c) -> Variant { return as<PictureBox>(c)->scaleHeight(); }, nullptr, nullptr, nullptr},
    {Member::ScaleMode, "ScaleMode", kPictureBoxes, [](const Control &) -> Variant { return qint16(1); },
     [](const Control &, const Variant &v) {
         // The mode always reads 1, so writing 1 has nothing to change and any other number is
         // refused.
         if (vb::CInt(v) != 1) // twips only
             throw VbError::invalidPropertyValue();
     },
     nullptr, nullptr},
    {Member::MouseIcon, "MouseIcon", kPictureBoxes, pictureByName, pictureByName, nullptr, nullptr},
    {Member::Indentation, "Indentation", kindBit(K::TreeView), readIndentation, writeIndentation, nullptr, nullptr},
    imageSize<&ImageList::imageWidth, &ImageList::setImageWidth>(Member::ImageWidth, "ImageWidth"),
    imageSize<&ImageList::imageHeight, &ImageList::setImageHeight>(Member::ImageHeight, "ImageHeight"),
};

// memberAccess() finds an entry by its position.
constexpr bool inMemberOrder()
{
    for (size_t i = 0; i < std::size(kMembers); ++i)
        if (int(kMembers[i].member) != int(i))
            return false;
    return true;
}
// An entry out of place stops the build here, instead of making memberAccess() return another
// member's functions at run time.
static_assert(inMemberOrder());

void setFocusOn(const Control &c)
{
    QWidget *w = c.widget();
    // Unlike the Visible and Enabled members, the test below asks for the real state, parents
    // included. A text box on a form not yet shown reads Visible as True, yet SetFocus on it
    // fails; so does one inside a disabled frame.
    QWidget *frame = placed(c);
    // The language refuses the focus to a control that cannot take it.
    if (!frame->isVisible() || !w->isEnabled())
        throw VbError::invalidCall();
    if (c.kind() != K::Form) {
        w->setFocus(Qt::OtherFocusReason);
    } else if (auto sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea()) {
        // A form inside an MDI area is no window of its own to the system, so the area has to make
        // it the active child.
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        // A form outside an MDI area is a top-level window and is activated through the window
        // system.
        frame->activateWindow();
    }
}

constexpr MethodAccess kMethods[] = {
    {"SetFocus", kFocusable, setFocusOn},
    {"Cls", kPictureBoxes, [](const Control &c) { as<PictureBox>(c)->cls(); }},
};

} // namespace

const MemberAccess &memberAccess(Member member)
{
    // The member's number is used as the index without a range check, so each Member passed here
    // must have its entry. The entry is returned whatever the kind of control; its set of kinds is
    // for the caller to test before calling a function, and a slot may be empty.
    return kMembers[int(member)];
}

// Compares names without regard to case, as the language does, one entry after another. An unknown
// name gives nullptr; a hit points into the constant table and stays valid. A hit doesn't mean the
// control at hand has the member, as its kind plays no part here.
const MemberAccess *findMember(QAnyStringView name)
{
    for (const MemberAccess &m : kMembers)
        if (QAnyStringView::compare(name, QLatin1StringView(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

// Looks a method up by the same rules as findMember(). The kinds matter here too: Cls is found by
// name for any control, but its function casts to PictureBox unchecked.
const MethodAccess *findMethod(QAnyStringView name)
{
    for (const MethodAccess &m : kMethods)
        if (QAnyStringView::compare(name, QLatin1StringView(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

} // namespace qv::ui
