// PDF417 symbols over zint: data split into a Macro PDF417 sequence of as
// few symbols as the settings allow, the number known before any image is
// made, and each symbol rendered to the bytes of a monochrome BMP file. The
// plan keeps zint's encoding of each symbol, so an image is drawn from it
// without encoding the bytes again.
// zint's structured append makes the control blocks of two or more symbols
// and refuses one, so data that fits one symbol is a plain PDF417 symbol
// with the same bytes.
#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

#include <span>

#include "platform/core/export.h"

struct zint_symbol;

namespace qv::barcode {

struct QV_EXPORT Pdf417Settings
{
    // Data columns of every symbol (the format allows 1 to 30); rows follow.
    int columns = 24;
    // Error correction codewords as a share of each symbol's data
    // codewords, in per cent: the smallest level that reaches it, and never
    // below level 2, the format's least recommended one.
    int eccPercent = 10;
    // Pixels of a module's width; a row is three modules high. Two pixels at
    // 200 dots an inch make the usual module of 0.254 mm, and the smallest
    // symbols (three rows) stay readable.
    int moduleWidth = 2;
    // The resolution written into the image, so it prints at its size.
    int dotsPerInch = 200;

    bool valid() const;
};

class QV_EXPORT Pdf417Sequence
{
public:
    enum class Error {
        None,
        BadSettings,
        TooLarge, // more symbols than the limit
        Encoder,  // zint refused what it was given
    };

    // Plans the symbols of the data, at most `limit` of them (a limit below 1
    // allows none; counting stops past it).
    static Pdf417Sequence plan(std::span<const char> data, const Pdf417Settings &settings, int limit);

    Error error() const { return m_error; }
    // The number of symbols; past the limit, the limit plus one (1 past a
    // limit below 1).
    int count() const { return m_count; }
    // The bytes each symbol holds, in order; together, the data.
    QByteArray segment(int n) const;
    // Symbol n (from 1) as a BMP file; empty when zint fails.
    QByteArray bmp(int n) const;

private:
    Pdf417Settings m_settings;
    Error m_error = Error::None;
    int m_count = 0;
    QByteArray m_data;
    QList<qsizetype> m_starts; // where each symbol's bytes begin, and the end
    // zint's encoding of each symbol, found while planning, drawn by bmp().
    QList<std::shared_ptr<zint_symbol>> m_symbols;
};

} // namespace qv::barcode
