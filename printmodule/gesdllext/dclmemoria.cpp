// Both directions over bytes in memory, through one reader of a span and one
// writer that appends.
#include "printmodule/gesdllext/dcl.h"

#include <cstring>

namespace gesdllext::dcl {

namespace {

// The offset lives in the caller and must outlast the reader. Once it reaches the span's end the
// reader returns 0, which the coder takes as the end of the input.
Reader lectorDe(std::span<const char> data, std::size_t &offset)
{
    return [data, &offset](char *buffer, std::int64_t capacity) -> std::int64_t {
        const std::size_t n = std::min(std::size_t(capacity), data.size() - offset);
        std::memcpy(buffer, data.data() + offset, n);
        offset += n;
        return std::int64_t(n);
    };
}

Writer escritorEn(QByteArray &out)
{
    return [&out](const char *bytes, std::int64_t size) {
        out.append(bytes, qsizetype(size));
        return true;
    };
}

} // namespace

// An empty result means failure, such as a dictionary size other than 1024, 2048 or 4096: even
// empty input gives a stream, with its two header bytes and end code.
QByteArray implode(std::span<const char> data, Literals literals, int dictionarySize)
{
    std::size_t offset = 0;
    QByteArray out;
    // Only a first guess, 564 bytes for 1000 of input; appending grows past it.
    out.reserve(qsizetype(data.size() / 2 + 64));
    if (implode(lectorDe(data, offset), escritorEn(out), literals, dictionarySize) != Result::Ok)
        return {};
    return out;
}

// Output written before a failure is dropped. The optional keeps a failure apart from a stream
// that holds no bytes.
std::optional<QByteArray> explode(std::span<const char> stream)
{
    std::size_t offset = 0;
    QByteArray out;
    if (explode(lectorDe(stream, offset), escritorEn(out)) != Result::Ok)
        return std::nullopt;
    return out;
}

} // namespace gesdllext::dcl
