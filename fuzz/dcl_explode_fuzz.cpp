// Any bytes given to our explode: it either refuses them or gives bytes that
// our implode, in both literal modes, compresses into a stream that explodes
// back to the same bytes. It never reads or writes outside its buffers and
// never hangs: each bit of input moves it on.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "printmodule/gesdllext/dcl.h"

using namespace gesdllext;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto out = dcl::explode(std::span<const char>(reinterpret_cast<const char *>(data), size));
    if (!out)
        return 0;
    for (auto mode : {dcl::Literals::Binary, dcl::Literals::Ascii}) {
        const QByteArray again = dcl::implode(std::span<const char>(out->constData(), std::size_t(out->size())), mode,
                                              size % 2 ? 1024 : 4096);
        if (dcl::explode(std::span<const char>(again.constData(), std::size_t(again.size()))) != out)
            std::abort();
    }
    return 0;
}
