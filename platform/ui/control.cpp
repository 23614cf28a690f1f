// The handle and its typed members. Every typed member reads or writes
// through the member table, with the control's own properties first, exactly
// as access by name does.
#include "platform/ui/control.h"

#include <QWidget>

#include "platform/core/vb.h"
#include "platform/ui/lists.h"
#include "platform/ui/members.h"
#include "platform/ui/ownproperties.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/uierrors.h"

namespace qv::ui {

// The kind is settled once, here. A tree widget whose root decoration changes later keeps its old
// kind in this handle, and compares unequal to a handle made after the change.
Control::Control(QObject *object) : m_object(object)
{
    const ControlClass c = classifyControl(object);
    m_kind = c.kind;
    m_qtClass = c.qtClass;
}

// The QPointer turns null when the object is destroyed, so going through here first gives error 91
// instead of a dangling pointer.
QObject *Control::live() const
{
    if (m_object.isNull())
        throw VbError::objectNotSet();
    return m_object.data();
}

QObject *Control::object() const
{
    return live();
}

QWidget *Control::widget() const
{
    return qobject_cast<QWidget *>(live());
}

QString Control::typeName() const
{
    return qv::ui::typeName(live(), m_kind);
}

void Control::require(const MemberAccess &member) const
{
    if (!member.has(m_kind))
        throw VbError::memberNotSupported();
}

// The table's path, reached once no own property has matched. The kind is checked before the
// index, so an indexed member read without an index gives 438 on a kind that lacks it and 381 on
// one that has it.
Variant Control::read(const MemberAccess &member) const
{
    require(member);
    if (member.isIndexed())
        throw errors::invalidPropertyIndex();
    return member.read(*this);
}

void Control::write(const MemberAccess &member, const Variant &value) const
{
    require(member);
    if (member.isIndexed())
        throw errors::invalidPropertyIndex();
    // Read-only members have an empty write entry, which must be caught before the call below.
    if (!member.write)
        throw errors::readOnlyProperty();
    member.write(*this, value);
}

Variant Control::read(Member member) const
{
    const MemberAccess &access = memberAccess(member);
    QObject *o = live();
    // This returns before require() runs, so an own property works even when the control's kind
    // lacks a standard member of that name.
    if (auto p = ownProperty(o, m_qtClass, access.name))
        return readOwnProperty(o, *p);
    return read(access);
}

void Control::write(Member member, const Variant &value) const
{
    const MemberAccess &access = memberAccess(member);
    QObject *o = live();
    if (auto p = ownProperty(o, m_qtClass, access.name)) {
        writeOwnProperty(o, *p, value);
        return;
    }
    write(access, value);
}

// Own properties are not consulted for indexed access. Nothing here checks that the member is
// indexed: the typed callers name indexed members, and access by name tests isIndexed() first.
Variant Control::readAt(Member member, int index) const
{
    const MemberAccess &access = memberAccess(member);
    // Called only for its error: a deleted control must give 91 before the kind check can give
    // 438.
    live();
    require(access);
    return access.readAt(*this, index);
}

void Control::writeAt(Member member, int index, const Variant &value) const
{
    const MemberAccess &access = memberAccess(member);
    live();
    require(access);
    if (!access.writeAt)
        throw errors::readOnlyProperty();
    access.writeAt(*this, index, value);
}

Variant Control::get(const QString &member) const
{
    QObject *o = live();
    if (auto p = ownProperty(o, m_qtClass, member))
        return readOwnProperty(o, *p);
    const MemberAccess *access = findMember(member);
    if (!access)
        throw VbError::memberNotSupported();
    return read(*access);
}

void Control::set(const QString &member, const Variant &value) const
{
    QObject *o = live();
    if (auto p = ownProperty(o, m_qtClass, member)) {
        writeOwnProperty(o, *p, value);
        return;
    }
    const MemberAccess *access = findMember(member);
    if (!access)
        throw VbError::memberNotSupported();
    write(*access, value);
}

Variant Control::get(const QString &member, int index) const
{
    live();
    const MemberAccess *access = findMember(member);
    // An index on a member that takes none counts as an unsupported member (438), the reverse of
    // the 381 for a missing index.
    if (!access || !access->isIndexed())
        throw VbError::memberNotSupported();
    return readAt(access->member, index);
}

void Control::set(const QString &member, int index, const Variant &value) const
{
    live();
    const MemberAccess *access = findMember(member);
    if (!access || !access->isIndexed())
        throw VbError::memberNotSupported();
    writeAt(access->member, index, value);
}

void Control::call(const QString &method) const
{
    live();
    const MethodAccess *access = findMethod(method);
    if (!access || !access->has(m_kind))
        throw VbError::memberNotSupported();
    access->call(*this);
}

bool Control::isArrayMember() const
{
    // An unset dynamic property reads as an invalid QVariant, so the test is for presence, not
    // value: index 0 is still an array member.
    return live()->property(kIndexProperty).isValid();
}

void Control::setFocus() const
{
    call(QStringLiteral("SetFocus"));
}

// The return type of the typed member picks the operator: text() converts with CStr, listIndex()
// with CLng, enabled() with CBool.
Control::Converted::operator QString() const
{
    return vb::CStr(value);
}

Control::Converted::operator int() const
{
    return vb::CLng(value);
}

Control::Converted::operator bool() const
{
    return vb::CBool(value);
}

Control::Converted::operator double() const
{
    return vb::CDbl(value);
}

int Control::addItem(const QString &text) const
{
    live();
    // Having a List member is the test for a control that holds items; other kinds fail with 438
    // before the list code sees the object.
    require(memberAccess(Member::List));
    return addListItem(m_object.data(), text);
}

void Control::clearItems() const
{
    live();
    require(memberAccess(Member::List));
    clearListItems(m_object.data());
}

} // namespace qv::ui

namespace qv::ui {

// The kind check is what makes the static_cast valid, so pass only members that the table gives to
// picture boxes alone.
PictureBox *Control::pictureBox(Member member) const
{
    live();
    require(memberAccess(member));
    return static_cast<PictureBox *>(m_object.data());
}

printer::Picture Control::picture() const
{
    return pictureBox(Member::Picture)->picture();
}

void Control::setPicture(const printer::Picture &picture) const
{
    pictureBox(Member::Picture)->setPicture(picture);
}

printer::Picture Control::image() const
{
    return pictureBox(Member::Image)->image();
}

printer::Picture Control::mouseIcon() const
{
    return pictureBox(Member::MouseIcon)->mouseIcon();
}

void Control::setMouseIcon(const printer::Picture &icon) const
{
    pictureBox(Member::MouseIcon)->setMouseIcon(icon);
    // A custom pointer already chosen shows the new picture.
    if (mousePointer() == 99)
        setMousePointer(99);
}

void Control::cls() const
{
    // Goes through the table of methods, so the kind is checked there and not by pictureBox().
    call(QStringLiteral("Cls"));
}

void Control::print(const QString &text, bool keepLine) const
{
    // Print has no entry among the members, so Picture stands in for it in the kind check;
    // PaintPicture, TextHeight and TextWidth do the same.
    pictureBox(Member::Picture)->print(text, keepLine);
}

void Control::paintPicture(const printer::Picture &picture, double x, double y, std::optional<double> width,
                           std::optional<double> height, qint32 opcode) const
{
    pictureBox(Member::Picture)->paintPicture(picture, x, y, width, height, opcode);
}

double Control::textHeight(const QString &text) const
{
    return pictureBox(Member::Picture)->textHeight(text);
}

double Control::textWidth(const QString &text) const
{
    return pictureBox(Member::Picture)->textWidth(text);
}

} // namespace qv::ui
