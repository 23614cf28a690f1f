// The one table of the members a control has: each with the language's name,
// the kinds of control that have it, and its read and its write. Typed
// accessors and access by name both go through it, so they never disagree.
#pragma once

#include <QAnyStringView>

#include "platform/core/variant.h"
#include "platform/ui/control.h"

namespace qv::ui {

using KindSet = quint32;

constexpr KindSet kindBit(ControlKind k)
{
    return KindSet(1) << int(k);
}

// A member's functions are called only for the kinds it lists, so they may
// take the Qt class of the kind for granted.
struct MemberAccess
{
    Member member;
    const char *name;
    KindSet kinds;
    Variant (*read)(const Control &);                // nullptr for indexed members
    void (*write)(const Control &, const Variant &); // nullptr: read-only (383)
    Variant (*readAt)(const Control &, int);         // indexed members
    void (*writeAt)(const Control &, int, const Variant &);

    bool isIndexed() const { return readAt != nullptr; }
    bool has(ControlKind k) const { return (kinds & kindBit(k)) != 0; }
};

const MemberAccess &memberAccess(Member member);
// Without regard to case; nullptr for a name the table lacks.
const MemberAccess *findMember(QAnyStringView name);

struct MethodAccess
{
    const char *name;
    KindSet kinds;
    void (*call)(const Control &);

    bool has(ControlKind k) const { return (kinds & kindBit(k)) != 0; }
};

const MethodAccess *findMethod(QAnyStringView name);

} // namespace qv::ui
