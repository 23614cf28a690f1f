// The file-boundary codec over 10 MB of text against plain table loops in the
// same binary: encoding beside a loop over a 64K table of the page's bytes,
// decoding beside a loop over a 256-entry table. Texts: Spanish and Basque
// prose (all in the ANSI page), prose outside both pages (every character a
// "?"), and prose with characters beyond the 16-bit plane, whose loop writes
// one "?" per character as the codec does. Both sides give the same bytes
// (compared after the timed runs). "ratio" is codec / loop; "ns_char" the
// codec's time per character.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "bench/benchmain.h"
#include "platform/core/codec.h"

namespace {

constexpr qsizetype kChars = 10 * 1024 * 1024;

QString repeated(const char *sample)
{
    const QString piece = QString::fromUtf8(sample);
    QString text;
    text.reserve(kChars + piece.size());
    while (text.size() < kChars)
        text += piece;
    text.truncate(kChars);
    return text;
}

enum class Text { Prose, Foreign, Astral };

const QString &text(Text kind)
{
    static const QString prose = repeated("Señora Begoña Etxeberria Agirre, Kale Nagusia 12, 3º izq., Donostia; "
                                          "importe: 1.234,56 € (pago fraccionado, cuarto trimestre). ");
    static const QString foreign = repeated("Ελληνικά κείμενα και кириллица без перевода; 中文字符不在代码页中。 ");
    static const QString astral = repeated("Pago 😀 realizado 𝄞 en Bilbao 🇪🇸 el lunes. ");
    switch (kind) {
    case Text::Prose: return prose;
    case Text::Foreign: return foreign;
    case Text::Astral: return astral;
    }
    return prose;
}

// The plain tables, made from the codec's own decoding of every byte.
struct Tables
{
    std::array<char16_t, 256> decode{};
    std::unique_ptr<std::array<char, 65536>> encode = std::make_unique<std::array<char, 65536>>();

    explicit Tables(QString (*from)(const QByteArray &))
    {
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes += char(b);
        const QString chars = from(bytes);
        encode->fill('?');
        for (int b = 255; b >= 0; --b) {
            decode[size_t(b)] = chars[b].unicode();
            (*encode)[chars[b].unicode()] = char(b);
        }
    }
};

QByteArray tableEncode(const Tables &t, const QString &s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    const char16_t *in = reinterpret_cast<const char16_t *>(s.constData());
    char *o = out.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        o[i] = (*t.encode)[in[i]];
    return out;
}

// The same by characters: a surrogate pair is one character, one "?".
QByteArray tableEncodeCharacters(const Tables &t, const QString &s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    const char16_t *in = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    char *o = out.data();
    qsizetype j = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(in[i]) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            o[j++] = '?';
            ++i;
        } else {
            o[j++] = (*t.encode)[in[i]];
        }
    }
    out.truncate(j);
    return out;
}

QString tableDecode(const Tables &t, const QByteArray &b)
{
    QString out(b.size(), Qt::Uninitialized);
    const uchar *in = reinterpret_cast<const uchar *>(b.constData());
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < b.size(); ++i)
        o[i] = t.decode[in[i]];
    return out;
}

// Both sides in every iteration, alternating which goes first; afterwards
// (untimed) the two outputs are compared, and sides that differ fail the run.
template <class Output>
void measure(benchmark::State &state, const std::function<Output()> &codec, const std::function<Output()> &loop,
             qsizetype chars)
{
    qsizetype check = 0;
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { check += codec().size(); }, [&] { check += loop().size(); });
    benchmark::DoNotOptimize(check);
    if (codec() != loop()) {
        state.SkipWithError("the sides differ");
        return;
    }
    qv::bench::countPaired(state, times, "codec", "loop");
    state.counters["ns_char"] = times.ours / double(state.iterations()) / double(chars) * 1e9;
}

void BM_Encode(benchmark::State &state, bool oem, Text kind)
{
    const Tables tables(oem ? qv::codec::fromOem : qv::codec::fromAnsi);
    const QString &s = text(kind);
    measure<QByteArray>(
        state, [&] { return oem ? qv::codec::toOem(s) : qv::codec::toAnsi(s); },
        [&] { return kind == Text::Astral ? tableEncodeCharacters(tables, s) : tableEncode(tables, s); }, s.size());
}

void BM_Decode(benchmark::State &state, bool oem)
{
    const Tables tables(oem ? qv::codec::fromOem : qv::codec::fromAnsi);
    const QByteArray bytes = qv::codec::toAnsi(text(Text::Prose));
    measure<QString>(
        state, [&] { return oem ? qv::codec::fromOem(bytes) : qv::codec::fromAnsi(bytes); },
        [&] { return tableDecode(tables, bytes); }, bytes.size());
}

void configure(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK_CAPTURE(BM_Encode, ansi_prose, false, Text::Prose)->Apply(configure);
BENCHMARK_CAPTURE(BM_Encode, ansi_foreign, false, Text::Foreign)->Apply(configure);
BENCHMARK_CAPTURE(BM_Encode, ansi_astral, false, Text::Astral)->Apply(configure);
BENCHMARK_CAPTURE(BM_Encode, oem_prose, true, Text::Prose)->Apply(configure);
BENCHMARK_CAPTURE(BM_Encode, oem_foreign, true, Text::Foreign)->Apply(configure);
BENCHMARK_CAPTURE(BM_Decode, ansi, false)->Apply(configure);
BENCHMARK_CAPTURE(BM_Decode, oem, true)->Apply(configure);

} // namespace
