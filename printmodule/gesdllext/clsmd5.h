// The system's MD5 digest of a text or a file, as 32 upper-case hexadecimal
// digits. The compression function, initial state and word order are RFC
// 1321's; the final step is the system's own, which differs from RFC 1321
// when the counted length n has n mod 64 = 56, or n mod 64 >= 57 with n >=
// 64, and a file's digest drops its last 64 content bytes when their number
// is a positive multiple of 64. Every mark the system stores or sends is
// made this way, so the receiver checks it this way: no general MD5 can stand
// in for it. A file digest can hash a 64-byte key block first and leave a
// trailing mark of a given length out, handing the mark back.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/export.h"

namespace gesdllext {

class QV_EXPORT clsMD5
{
public:
    // The mark read from the end of the file by the last file digest.
    const QString &strMarcaFichero() const { return m_strMarcaFichero; }
    // 0, or the number of the last failure of the last file digest.
    qint16 intError() const { return m_intError; }
    QString strError() const;
    bool booProcesoOK() const { return m_intError == 0; }
    // A state word as the decimal text of a signed 32-bit number.
    QString RegisterA() const;
    QString RegisterB() const;
    QString RegisterC() const;
    QString RegisterD() const;

    // Traps its failures into intError and always gives a text, which means
    // nothing when booProcesoOK is false. A key (even an empty one) puts its
    // 64-byte block first.
    QString DigestFileToHexStr(const QString &FileName, qint32 p_lngLongitudMarca,
                               const std::optional<QString> &p_strClave = std::nullopt);
    // Every character one byte of the ANSI code page. A bit count beyond 32
    // bits (2^28 bytes or more) fails to the caller.
    QString DigestStrToHexStr(const QString &SourceString);
    QString GetValues() const;
    void MD5Init();
    void MD5Final();
    // Adds the first InputLen bytes (none for 0 or less; more than the
    // buffer holds fails to the caller).
    void MD5Update(qint32 InputLen, const QByteArray &InputBuffer);
    // Rotates left by bits mod 32 and writes both back.
    qint32 LongLeftRotate(qint32 &value, qint32 &bits);

    // The digest of bytes in memory, as DigestStrToHexStr gives it.
    QString strDigestBytes(const char *data, qint64 size);

private:
    void update(const std::uint8_t *data, qint64 size);
    void compress(const std::uint8_t *block);
    void failed(int number, const QString &description);

    std::array<std::uint32_t, 4> m_state{};
    qint64 m_counter = 0;
    std::array<std::uint8_t, 64> m_buffer{};
    qint16 m_intError = 0;
    QString m_strError;
    QString m_strMarcaFichero;
};

} // namespace gesdllext
