// Every byte string decodes in both code pages, and decoding then encoding
// gives back the same bytes.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "platform/core/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (qv::codec::toAnsi(qv::codec::fromAnsi(bytes)) != bytes)
        std::abort();
    if (qv::codec::toOem(qv::codec::fromOem(bytes)) != bytes)
        std::abort();
    const QString text = QString::fromUtf8(bytes);
    (void)qv::codec::oemToAnsi(qv::codec::ansiToOem(text));
    return 0;
}
