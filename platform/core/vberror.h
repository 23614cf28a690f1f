// A run-time failure with its number and description, as the system's
// operations trap it. Lower layers throw it; operations catch it with the
// trap helpers (trap.h) and show its description.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

#include "platform/core/export.h"

namespace qv {

class QV_EXPORT VbError : public std::exception
{
public:
    VbError(int number, QString description);
    // Out of line, so that the class's type information and virtual table
    // live once, in the platform library, for every library that catches it.
    ~VbError() override;

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

    // The run-time failures the system's own code raises, with the texts the
    // user sees.
    static VbError invalidCall();                        // 5
    static VbError overflow();                           // 6
    static VbError subscriptOutOfRange();                // 9
    static VbError divisionByZero();                     // 11
    static VbError typeMismatch();                       // 13
    static VbError fileNotFound();                       // 53
    static VbError fileAlreadyExists();                  // 58
    static VbError permissionDenied();                   // 70
    static VbError pathFileAccess();                     // 75
    static VbError pathNotFound();                       // 76
    static VbError objectNotSet();                       // 91
    static VbError invalidUseOfNull();                   // 94
    static VbError memberNotSupported();                 // 438
    static VbError duplicateKey();                       // 457

private:
    int m_number;
    QString m_description;
    QByteArray m_utf8;
};

} // namespace qv
