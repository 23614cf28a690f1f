// The conversions on arbitrary text: none crashes, each fails only with the
// numbers the language gives it, and they agree with each other: a text is
// numeric exactly when CDbl reads it, and CLng, CCur and CBool of a numeric
// text follow from its value; what CStr writes reads back.
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <optional>

#include "platform/core/vb.h"
#include "platform/core/vberror.h"

using namespace qv;
using namespace qv::vb;

namespace {

// Runs one input text through the conversions and takes what CDbl makes of it as the reference for
// the others. Each call goes through outcome, which turns a thrown VbError into a plain number, so
// that a refusal can be compared like a result. A broken rule ends in fail, whose abort is what
// the fuzzer records as a finding. No state is kept from one input to the next.
[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

// The result of a step, or the number of its failure.
template <class T> struct Outcome
{
    std::optional<T> value;
    int failure = 0;
};

// Only a VbError is caught here: an exception of another type leaves the harness and ends the run.
template <class Step> auto outcome(Step step) -> Outcome<decltype(step())>
{
    try {
        return {step(), 0};
    } catch (const VbError &e) {
        return {std::nullopt, e.number()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const Variant value(text);

    bool numeric = false;
    try {
        numeric = IsNumeric(value);
    } catch (const VbError &) {
        fail("IsNumeric failed", text);
    }

    const auto dbl = outcome([&] { return CDbl(value); });
    if (numeric != dbl.value.has_value())
        fail("IsNumeric disagrees with CDbl", text);
    if (dbl.failure != 0 && dbl.failure != 13 && dbl.failure != 6)
        fail("CDbl failed with an unexpected number", text);
    if (dbl.value && !std::isfinite(*dbl.value))
        fail("CDbl gave a number that is not finite", text);

    // Val is not compared with CDbl, because it reads a leading number and stops: "12abc" gives 12
    // where CDbl fails.
    const auto val = outcome([&] { return Val(text); });
    if (val.failure != 0 && val.failure != 6)
        fail("Val failed with an unexpected number", text);
    if (val.value && !std::isfinite(*val.value))
        fail("Val gave a number that is not finite", text);

    const auto lng = outcome([&] { return CLng(value); });
    const auto cur = outcome([&] { return CCur(value); });
    const auto boo = outcome([&] { return CBool(value); });
    // CBool may succeed here, since it also reads the words True and False. The return matters:
    // past this block dbl.value is read without a check.
    if (!numeric) {
        if (lng.value)
            fail("CLng read a text that is not numeric", text);
        if (cur.value)
            fail("CCur read a text that is not numeric", text);
        if (boo.failure != 0 && boo.failure != 13 && boo.failure != 6)
            fail("CBool failed with an unexpected number", text);
        return 0;
    }

    const double d = *dbl.value;
    if (lng.value) {
        const double gap = std::fabs(double(*lng.value) - d);
        // 2.5 read as 2 passes, read as 3 fails. Testing the remainder against 0 rather than 1
        // covers negative odd results, whose remainder is -1.
        if (gap > 0.5 || (gap == 0.5 && *lng.value % 2 != 0))
            fail("CLng does not round to the nearest, halves to even", text);
    } else if (lng.failure != 6 || std::fabs(d) < 2147483647.0) {
        fail("CLng refused a value in range", text);
    }

    if (cur.value) {
        // Half of the fourth decimal plus a little slack. The relative part allows for a double's
        // coarser steps at large amounts: about 0.9 at 9E14.
        if (std::fabs(cur.value->toDouble() - d) > 0.0000501 + std::fabs(d) * 1e-15)
            fail("CCur is not CDbl to four decimals", text);
        const auto again = outcome([&] { return CCur(Variant(CStr(Variant(*cur.value)))); });
        if (!again.value || *again.value != *cur.value)
            fail("CStr of a currency does not read back", text);
    } else if (cur.failure != 6 || std::fabs(d) < 922337203685477.0) {
        fail("CCur refused a value in range", text);
    }

    if (!boo.value || *boo.value != (d != 0.0))
        fail("CBool of a numeric text is not whether it is 0", text);

    const QString written = CStr(Variant(d));
    const auto back = outcome([&] { return CDbl(Variant(written)); });
    // CStr may write fewer digits than the double holds, hence the relative bound. For a tiny
    // value such as 1E-310 that bound underflows to 0, and 1e-300 keeps some tolerance.
    if (!back.value || std::fabs(*back.value - d) > std::fabs(d) * 1e-14 + 1e-300)
        fail("CStr of the double does not read back", text);
    return 0;
}
