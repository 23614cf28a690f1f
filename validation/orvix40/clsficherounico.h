// A uniquely numbered file reserved for this object's use: folder, prefix,
// a zero-padded code and an extension, the first code whose file no other
// holder (in this or another process, on this or another workstation that
// shares the folder's locks) has reserved. The file stays reserved until
// the object closes or deletes it; releasing the object deletes it.
#pragma once

#include <QString>

#include <memory>

#include "platform/core/export.h"
#include "platform/core/variant.h"

namespace qv::filelock {
class Reservation;
}

namespace orvix40 {

class QV_EXPORT clsFicheroUnico
{
public:
    clsFicheroUnico();
    ~clsFicheroUnico();
    clsFicheroUnico(const clsFicheroUnico &) = delete;
    clsFicheroUnico &operator=(const clsFicheroUnico &) = delete;

    QString strPrefijo;
    // The length of prefix and code, without the extension.
    qint16 intLongitud = 0;

    bool booAbierto() const;
    // "txt" and ".txt" give ".txt"; a blank, "." alone or ".tar.gz" change
    // nothing.
    void setStrFileExt(const QString &p_strFileExt);
    const QString &strFileExt() const { return m_strFileExt; }
    // Trimmed and ending in "/", letter case kept; a blank changes nothing.
    void setStrPath(const QString &p_strPath);
    const QString &strPath() const { return m_strPath; }
    const QString &strFileName() const { return m_strFileName; }
    const QString &strCodigo() const { return m_strCodigo; }
    // Each argument given (not an empty variant) replaces its setting; the
    // first code is 0 unless given. The full name of the file reserved, or
    // the empty text.
    QString strCrear(const qv::Variant &p_strPath = qv::Variant(), const qv::Variant &p_strPrefijo = qv::Variant(),
                     const qv::Variant &p_intLongitud = qv::Variant(), const qv::Variant &p_strFileExt = qv::Variant(),
                     const qv::Variant &p_intCodigoInicio = qv::Variant());
    // Ends the reservation; the file and the names stay. True when a file
    // was reserved.
    bool booCerrar();
    // Deletes the file while still reserved and ends the reservation; a file
    // closed before is deleted only when nobody has reserved it since. True
    // when the file is gone.
    bool booBorrar();

private:
    std::unique_ptr<qv::filelock::Reservation> m_Reserva;
    QString m_strFileExt;
    QString m_strPath;
    QString m_strCodigo;
    QString m_strFileName;
};

} // namespace orvix40
