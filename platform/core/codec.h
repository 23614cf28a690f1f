// Conversion of text at the file boundary: ANSI files are Windows-1252, OEM
// files code page 850. One byte is one character in both; a character outside
// the code page is written as "?". Every byte decodes (the five bytes that
// Windows-1252 leaves unassigned decode to the C1 control of the same number,
// as Windows does), so decoding then encoding gives back the same bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/export.h"

namespace qv::codec {

QV_EXPORT QByteArray toAnsi(const QString &text);
QV_EXPORT QString fromAnsi(const QByteArray &bytes);
QV_EXPORT QByteArray toOem(const QString &text);
QV_EXPORT QString fromOem(const QByteArray &bytes);

// The conversions of the OemToChar/CharToOem pair: text to its OEM form and
// back, character by character.
QV_EXPORT QString ansiToOem(const QString &text);
QV_EXPORT QString oemToAnsi(const QString &text);

} // namespace qv::codec
