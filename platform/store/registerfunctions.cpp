// The ICASE collation, the Unicode case-insensitive LIKE and the Jet functions.
// ICASE: two texts are equal exactly when their case-folded forms are; they
// order by letter first (accents stripped, "ñ" its own letter after "n") and
// by the folded text second, so the order is total and agrees with equality.
#include "platform/store/registerfunctions.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/vb.h"
#include "platform/core/vberror.h"

namespace qv::store {
namespace {

// Decodes one code point; a malformed sequence gives its first byte as is.
char32_t nextCodePoint(const unsigned char *&p, const unsigned char *end)
{
    unsigned c = *p++;
    if (c < 0x80)
        return c;
    // The lead byte tells how many continuation bytes follow: one from 0xC0, two from 0xE0, three
    // from 0xF0. A stray continuation byte (0x80 to 0xBF) gets 0 and is returned as is, like a
    // sequence cut short by the end of the text.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || end - p < extra)
        return c;
    // The mask keeps the payload bits of the lead byte. For the bytes C3 B1, 0xC3 & 0x1F is 3, and
    // (3 << 6) | 0x31 gives 0xF1, "ñ".
    char32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // The pointer passes the continuation bytes only once each has been checked; after a bad one
    // the next call starts at the byte right behind the lead byte.
    p += extra;
    return cp;
}

inline char32_t fold(char32_t cp)
{
    // One code point folds to exactly one, so a folded text keeps its number of code points.
    return QChar::toCaseFolded(cp);
}

// Letter weights of the Latin range, from the folded code point: the base
// letter shifted, "ñ" between "n" and "o".
constexpr char32_t kWeightedRange = 0x250;

const std::array<char32_t, kWeightedRange> &letterWeights()
{
    static const std::array<char32_t, kWeightedRange> table = [] {
        std::array<char32_t, kWeightedRange> t{};
        for (char32_t cp = 0; cp < kWeightedRange; ++cp) {
            char32_t base = cp;
            // Strips accents one level at a time: U+01D6 gives "ü", then "u". Only canonical
            // decompositions count, so "ª", a compatibility form of "a", keeps a weight of its
            // own.
            while (QChar::decompositionTag(base) == QChar::Canonical) {
                QString d = QChar::decomposition(base);
                if (d.isEmpty())
                    break;
                base = fold(d.at(0).unicode());
            }
            t[cp] = base << 8;
        }
        // Must follow the loop, which gives "ñ" the weight of "n", 0x6E00. The loop leaves the low
        // byte zero, so 0x6E01 falls between "n" and "o" (0x6F00).
        t[0xF1] = (char32_t(u'n') << 8) | 1;
        return t;
    }();
    return table;
}

inline char32_t primaryWeight(char32_t folded)
{
    // The shift puts code points beyond the table on the table's scale. A decoded value has at
    // most 21 bits, so the shifted one fits in 32.
    return folded < kWeightedRange ? letterWeights()[folded] : folded << 8;
}

// Compares the whole texts by letter weight and turns to the folded code points only when the
// weights tie. "nz" comes before "ña" because 0x6E00 < 0x6E01; "ana" and "aná" tie on weights, and
// the second pass puts 0x61 before 0xE1.
int compareSlow(const unsigned char *a, const unsigned char *aEnd, const unsigned char *b, const unsigned char *bEnd)
{
    const unsigned char *pa = a, *pb = b;
    while (pa < aEnd && pb < bEnd) {
        char32_t wa = primaryWeight(fold(nextCodePoint(pa, aEnd)));
        char32_t wb = primaryWeight(fold(nextCodePoint(pb, bEnd)));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // The text that runs out first sorts first, whatever its accents: "aná" comes before "anab".
    if (pa < aEnd || pb < bEnd)
        return pa < aEnd ? 1 : -1;
    pa = a;
    pb = b;
    // Equal weights mean equal numbers of code points, so both texts end together here and 0 means
    // that their folded forms are the same.
    while (pa < aEnd && pb < bEnd) {
        char32_t fa = fold(nextCodePoint(pa, aEnd));
        char32_t fb = fold(nextCodePoint(pb, bEnd));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return 0;
}

inline unsigned asciiLower(unsigned c)
{
    // The unsigned subtraction wraps for characters below "A", so one comparison tests both ends
    // of the range.
    return c - 'A' < 26u ? c + 32 : c;
}

int compareIcase(void *, int n1, const void *v1, int n2, const void *v2)
{
    auto a = static_cast<const unsigned char *>(v1);
    auto b = static_cast<const unsigned char *>(v2);
    // SQLite gives the lengths in bytes and promises no closing NUL, so reading is bounded by n1
    // and n2.
    const int n = std::min(n1, n2);
    int i = 0;
    // The common ASCII prefix needs no decoding: ASCII letters fold to their
    // lower case and weigh as such.
    for (; i < n; ++i) {
        unsigned ca = a[i], cb = b[i];
        // What precedes is ASCII and equal but for case, so it cannot affect either pass of
        // compareSlow, and both texts stand at the start of a code point. The slow comparison can
        // therefore begin here instead of at the first byte.
        if ((ca | cb) >= 0x80)
            return compareSlow(a + i, a + n1, b + i, b + n2);
        if (ca != cb) {
            ca = asciiLower(ca);
            cb = asciiLower(cb);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
    }
    // One text is a prefix of the other, apart from case. The shorter one sorts first, as in
    // compareSlow; the two paths must agree or an index in this collation would be inconsistent.
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

std::vector<char32_t> foldedCodePoints(const unsigned char *p, int n)
{
    std::vector<char32_t> out;
    // A code point takes at least one byte, so n is enough room.
    out.reserve(n);
    const unsigned char *end = p + n;
    while (p < end)
        out.push_back(fold(nextCodePoint(p, end)));
    return out;
}

struct PatternItem
{
    // The character counts for Literal alone; both wildcards carry 0 there.
    enum Kind { Literal, AnyOne, AnyRun } kind;
    char32_t ch;
};

// Wildcard match with backtracking to the last "%": linear in practice and
// exact for patterns made of literals, "_" and "%".
bool likeMatch(const std::vector<PatternItem> &pattern, const std::vector<char32_t> &text)
{
    // starP is the place of the last "%" seen, with size_t(-1) for none; starT is where the text
    // after its run begins.
    size_t p = 0, t = 0, starP = size_t(-1), starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternItem::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p].kind == PatternItem::AnyOne || pattern[p].ch == text[t])) {
            ++p;
            ++t;
        } else if (starP != size_t(-1)) {
            // On a mismatch the last "%" swallows one more character and the items after it are
            // tried again. For "a%bc" against "abbc", "c" fails on the second "b", the run grows
            // to one character, and "bc" then matches. Earlier "%" need no retry, since the items
            // between them already matched at the earliest place.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up; what is left of the pattern may still match if it is all "%", as "ab%"
    // does with "ab".
    while (p < pattern.size() && pattern[p].kind == PatternItem::AnyRun)
        ++p;
    return p == pattern.size();
}

// SQLite turns "X LIKE Y ESCAPE Z" into like(Y, X, Z), so the pattern is the first argument and
// the text the second.
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    }
    char32_t escape = 0;
    bool hasEscape = false;
    if (argc == 3) {
        // The text is fetched before its byte count, because the fetch may convert the value and
        // so change the count. The pattern and the text below follow the same order.
        auto e = sqlite3_value_text(argv[2]);
        std::vector<char32_t> esc = foldedCodePoints(e, sqlite3_value_bytes(argv[2]));
        if (esc.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        escape = esc[0];
        hasEscape = true;
    }
    auto pat = sqlite3_value_text(argv[0]);
    std::vector<char32_t> patternChars = foldedCodePoints(pat, sqlite3_value_bytes(argv[0]));
    auto str = sqlite3_value_text(argv[1]);
    std::vector<char32_t> text = foldedCodePoints(str, sqlite3_value_bytes(argv[1]));

    std::vector<PatternItem> pattern;
    pattern.reserve(patternChars.size());
    for (size_t i = 0; i < patternChars.size(); ++i) {
        char32_t c = patternChars[i];
        // The escape is tested before the wildcards, so what follows it is literal: with "\" as
        // escape, "10\%" becomes the literals "1", "0" and "%". An escape at the very end has
        // nothing to protect and is read as an ordinary pattern character.
        if (hasEscape && c == escape && i + 1 < patternChars.size())
            pattern.push_back({PatternItem::Literal, patternChars[++i]});
        else if (c == U'%')
            pattern.push_back({PatternItem::AnyRun, 0});
        else if (c == U'_')
            pattern.push_back({PatternItem::AnyOne, 0});
        else
            pattern.push_back({PatternItem::Literal, c});
    }
    sqlite3_result_int(ctx, likeMatch(pattern, text) ? 1 : 0);
}

QString textOf(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

Variant toVariant(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: {
        sqlite3_int64 i = sqlite3_value_int64(v);
        // An integer outside 32 bits goes on as a double: 3000000000 becomes 3000000000.0.
        if (i >= INT32_MIN && i <= INT32_MAX)
            return Variant(qint32(i));
        return Variant(double(i));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    // Blobs come here too and are read as UTF-8 text.
    default: return Variant(textOf(v));
    }
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because the buffer dies on
    // return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultVariant(sqlite3_context *ctx, const Variant &value)
{
    // Call this inside guarded: an Object has no SQL form and throws. Empty becomes an empty text,
    // while Null stays NULL.
    switch (value.type()) {
    case VarType::Empty: return resultText(ctx, QString());
    case VarType::Null: return sqlite3_result_null(ctx);
    case VarType::Integer: return sqlite3_result_int(ctx, value.asInteger());
    case VarType::Long: return sqlite3_result_int(ctx, value.asLong());
    case VarType::Double: return sqlite3_result_double(ctx, value.asDouble());
    case VarType::Currency: return sqlite3_result_double(ctx, value.asCurrency().toDouble());
    case VarType::Boolean: return sqlite3_result_int(ctx, value.asBool() ? 1 : 0);
    case VarType::Date: return resultText(ctx, value.asDate().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case VarType::String: return resultText(ctx, value.asString());
    case VarType::Object: throw VbError::typeMismatch();
    }
}

// Runs a function body; a failure of the conversions becomes the statement's
// failure with the conversion's own text.
template <class Body> void guarded(sqlite3_context *ctx, Body body)
{
    // SQLite's C code calls these functions, and an exception must not unwind through its frames.
    try {
        body();
    } catch (const VbError &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    }
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// Reads a count or position for LEFT, RIGHT and MID, and throws below the minimum, so it belongs
// inside guarded. SQLite's integer conversion cuts fractions (2.7 gives 2); values above INT32_MAX
// are clamped to it.
qsizetype countArgument(sqlite3_value *v, bool allowZero)
{
    sqlite3_int64 n = sqlite3_value_int64(v);
    if (n < (allowZero ? 0 : 1))
        throw VbError::invalidCall();
    return qsizetype(std::min<sqlite3_int64>(n, INT32_MAX));
}

void valFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    // Numbers pass through with their type, so an integer stays an integer; text is parsed and
    // gives a double.
    case SQLITE_FLOAT: return sqlite3_result_value(ctx, argv[0]);
    default: guarded(ctx, [&] { sqlite3_result_double(ctx, vb::Val(textOf(argv[0]))); });
    }
}

void isNumericFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL is not short-circuited: it reaches IsNumeric as a Null Variant, and the answer is 1 or
    // 0.
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::IsNumeric(toVariant(argv[0])) ? 1 : 0); });
}

void ucaseFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toUpper());
}

void lcaseFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toLower());
}

void lenFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Counts UTF-16 units, as LEFT, RIGHT and MID do: "ñ" is 1 although it takes two bytes, and a
    // character beyond U+FFFF is 2.
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

void leftFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // A count beyond the length gives the whole text, and 0 gives an empty one.
    guarded(ctx, [&] { resultText(ctx, textOf(argv[0]).left(countArgument(argv[1], true))); });
}

void rightFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] { resultText(ctx, textOf(argv[0]).right(countArgument(argv[1], true))); });
}

void midFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        QString text = textOf(argv[0]);
        // Positions count from 1 in SQL and from 0 in QString: MID('abcdef', 3, 2) starts at index
        // 2 and gives "cd". A start of 0 is refused.
        qsizetype start = countArgument(argv[1], false) - 1;
        if (start >= text.size())
            return resultText(ctx, QString());
        // A length of -1 tells mid to run to the end of the text.
        qsizetype length = argc == 3 ? countArgument(argv[2], true) : -1;
        resultText(ctx, text.mid(start, length));
    });
}

void nzFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(ctx, argv[0]);
    if (argc == 2)
        return sqlite3_result_value(ctx, argv[1]);
    // With no substitute given, NULL becomes an empty text. The literal outlives the call, so
    // SQLITE_STATIC spares a copy.
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void cstrFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // This and the conversions below have no NULL check of their own: a Null Variant goes to the
    // vb function, and a VbError from it fails the statement.
    guarded(ctx, [&] { resultText(ctx, vb::CStr(toVariant(argv[0]))); });
}

void clngFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::CLng(toVariant(argv[0]))); });
}

void cintFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::CInt(toVariant(argv[0]))); });
}

void cdblFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_double(ctx, vb::CDbl(toVariant(argv[0]))); });
}

void ccurFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_double(ctx, vb::CCur(toVariant(argv[0])).toDouble()); });
}

void formatFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        // A missing picture and a NULL one are treated alike, as an empty text.
        QString picture = argc == 2 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? textOf(argv[1]) : QString();
        resultVariant(ctx, Variant(vb::Format(toVariant(argv[0]), picture)));
    });
}

// SQLite picks a function by name and exact argument count. A function with an optional argument
// therefore has two entries, and each body may index argv up to its registered count without a
// check.
struct FunctionEntry
{
    const char *name;
    int arguments;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
};

constexpr FunctionEntry kFunctions[] = {
    {"like", 2, likeFunction},     {"like", 3, likeFunction},
    {"VAL", 1, valFunction},       {"ISNUMERIC", 1, isNumericFunction},
    {"UCASE", 1, ucaseFunction},   {"LCASE", 1, lcaseFunction},
    {"LEN", 1, lenFunction},       {"LEFT", 2, leftFunction},
    {"RIGHT", 2, rightFunction},   {"MID", 2, midFunction},
    {"MID", 3, midFunction},       {"NZ", 1, nzFunction},
    {"NZ", 2, nzFunction},         {"CSTR", 1, cstrFunction},
    {"CLNG", 1, clngFunction},     {"CINT", 1, cintFunction},
    {"CDBL", 1, cdblFunction},     {"CCUR", 1, ccurFunction},
    {"FORMAT", 1, formatFunction}, {"FORMAT", 2, formatFunction},
};

} // namespace

bool registerFunctions(sqlite3 *db)
{
    // Builds the weight table now, so that the first comparison inside SQLite neither pays for it
    // nor meets a failed allocation there.
    letterWeights();
    bool ok = sqlite3_create_collation_v2(db, "ICASE", SQLITE_UTF8, nullptr, compareIcase, nullptr) == SQLITE_OK;
    for (const FunctionEntry &f : kFunctions) {
        // The call stands before "&& ok", so a refusal does not stop the later registrations.
        // SQLITE_DETERMINISTIC allows use in indexes and generated columns. Without
        // SQLITE_INNOCUOUS, views and generated columns cannot call these functions while the
        // schema is untrusted.
        ok = sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        f.function, nullptr, nullptr, nullptr) == SQLITE_OK &&
             ok;
    }
    return ok;
}

} // namespace qv::store
