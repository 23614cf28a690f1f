// Any bytes given to our explode: it either refuses them or gives bytes that
// our implode compresses into a stream that explodes back to the same bytes
// (the literal mode and the dictionary size picked by the input's length, so
// that each is tried on every kind of output). It never reads or writes
// outside its buffers and never hangs: each bit of input moves it on.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "printmodule/gesdllext/dcl.h"

using namespace gesdllext;

namespace {

// A few input bytes can stand for a megabyte of copies. The round trip of an
// output past two dictionaries' length is the tests' (a megabyte and more,
// dcl_test.cpp): at the sanitizers' cost on every input the fuzzer would
// try a few hundred inputs a second.
constexpr qsizetype kLongestRoundTrip = 8 * 1024;
constexpr int kDictionaries[] = {1024, 2048, 4096};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto out = dcl::explode(std::span<const char>(reinterpret_cast<const char *>(data), size));
    if (!out || out->size() > kLongestRoundTrip)
        return 0;
    const auto mode = size % 2 ? dcl::Literals::Ascii : dcl::Literals::Binary;
    const QByteArray again = dcl::implode(std::span<const char>(out->constData(), std::size_t(out->size())), mode,
                                          kDictionaries[size / 2 % 3]);
    if (dcl::explode(std::span<const char>(again.constData(), std::size_t(again.size()))) != out)
        std::abort();
    return 0;
}
