// A run-time failure with its number and description, as the system's
// operations trap it. Lower layers throw it; operations catch it with the
// trap helpers (trap.h) and show its description. The language's failures
// that several layers raise have one text each, in one table (vberror.cpp)
// that every layer takes them from.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

#include "platform/core/export.h"

namespace qv {

// The failures of the table, by the language's numbers.
enum class Failure : int {
    InvalidCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    InternalError = 51,
    FileNotFound = 53,
    FileAlreadyExists = 58,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
    ObjectNotSet = 91,
    InvalidUseOfNull = 94,
    InvalidPropertyValue = 380,
    MemberNotSupported = 438,
    DuplicateKey = 457,
    ItemNotFound = 3265,
};

class QV_EXPORT VbError : public std::exception
{
public:
    VbError(int number, QString description);
    // Out of line, so that the class's type information and virtual table
    // live once, in the platform library, for every library that catches it.
    ~VbError() override;
    // The failure with the table's text; a detail (what it concerns) follows
    // the text after ": ".
    explicit VbError(Failure failure, const QString &detail = {});

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // The table's text of a number; empty for a number it does not hold.
    static QString textOf(int number);
    // The failure of that number with the table's text (empty when the
    // table does not hold it).
    static VbError of(int number);

    static VbError invalidCall() { return VbError(Failure::InvalidCall); }
    static VbError overflow() { return VbError(Failure::Overflow); }
    static VbError outOfMemory() { return VbError(Failure::OutOfMemory); }
    static VbError subscriptOutOfRange() { return VbError(Failure::SubscriptOutOfRange); }
    static VbError divisionByZero() { return VbError(Failure::DivisionByZero); }
    static VbError typeMismatch() { return VbError(Failure::TypeMismatch); }
    // A fault of the program itself, with what the exception said.
    static VbError internalError(const QString &detail = {}) { return VbError(Failure::InternalError, detail); }
    static VbError fileNotFound() { return VbError(Failure::FileNotFound); }
    static VbError fileAlreadyExists() { return VbError(Failure::FileAlreadyExists); }
    static VbError permissionDenied() { return VbError(Failure::PermissionDenied); }
    static VbError pathFileAccess() { return VbError(Failure::PathFileAccess); }
    static VbError pathNotFound() { return VbError(Failure::PathNotFound); }
    static VbError diskFull() { return VbError(Failure::DiskFull); }
    static VbError inputPastEndOfFile() { return VbError(Failure::InputPastEndOfFile); }
    // The failure a file operation that set errno to this value stands for:
    // a full disk (61), a refusal (70), a missing folder (76), otherwise 75.
    static VbError ofFileError(int errnoValue);
    static VbError objectNotSet() { return VbError(Failure::ObjectNotSet); }
    static VbError invalidUseOfNull() { return VbError(Failure::InvalidUseOfNull); }
    // A value that a property of a control or of the printer does not take.
    static VbError invalidPropertyValue() { return VbError(Failure::InvalidPropertyValue); }
    static VbError memberNotSupported() { return VbError(Failure::MemberNotSupported); }
    static VbError duplicateKey() { return VbError(Failure::DuplicateKey); }
    // A field, parameter or entry missing from its collection, with its name.
    static VbError itemNotFound(const QString &name = {}) { return VbError(Failure::ItemNotFound, name); }

private:
    int m_number;
    QString m_description;
    QByteArray m_utf8;
};

} // namespace qv
