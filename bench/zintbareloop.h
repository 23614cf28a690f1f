// The yardstick for the barcode step: zint alone, each data block encoded as
// one PDF417 symbol of 24 data columns and its image drawn into zint's
// buffer, with none of our record, compression or image files.
#pragma once

#include <QByteArray>
#include <QList>

namespace qv::barcode {

// The number of blocks zint encoded and drew.
int bareEncode(const QList<QByteArray> &blocks);

} // namespace qv::barcode
