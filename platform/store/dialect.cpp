// The Jet dialect. ICASE: two texts are equal exactly when their case-folded
// forms are; they order by letter first (accents stripped, "ñ" its own letter
// after "n") and by the folded text second, so the order is total and agrees
// with equality. Texts are decoded by the store's one decoder, so a bad byte
// compares as the U+FFFD it reads as.
#include "platform/store/dialect.h"

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <string_view>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/core/vb.h"
#include "platform/core/vberror.h"
#include "platform/store/database.h"
#include "platform/store/testhooks.h"
#include "platform/store/utf8.h"
#include "platform/store/values.h"

namespace qv::store {
namespace {

bool g_functionRefused = false;

inline char32_t fold(char32_t cp)
{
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
            while (QChar::decompositionTag(base) == QChar::Canonical) {
                QString d = QChar::decomposition(base);
                if (d.isEmpty())
                    break;
                base = fold(d.at(0).unicode());
            }
            t[cp] = base << 8;
        }
        t[0xF1] = (char32_t(u'n') << 8) | 1;
        return t;
    }();
    return table;
}

inline char32_t primaryWeight(char32_t folded)
{
    return folded < kWeightedRange ? letterWeights()[folded] : folded << 8;
}

int compareSlow(const unsigned char *a, const unsigned char *aEnd, const unsigned char *b, const unsigned char *bEnd)
{
    const unsigned char *pa = a, *pb = b;
    while (pa < aEnd && pb < bEnd) {
        char32_t wa = primaryWeight(fold(utf8::next(pa, aEnd)));
        char32_t wb = primaryWeight(fold(utf8::next(pb, bEnd)));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < aEnd || pb < bEnd)
        return pa < aEnd ? 1 : -1;
    pa = a;
    pb = b;
    while (pa < aEnd && pb < bEnd) {
        char32_t fa = fold(utf8::next(pa, aEnd));
        char32_t fb = fold(utf8::next(pb, bEnd));
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    return 0;
}

inline unsigned asciiLower(unsigned c)
{
    return c - 'A' < 26u ? c + 32 : c;
}

int compareIcase(void *, int n1, const void *v1, int n2, const void *v2)
{
    auto a = static_cast<const unsigned char *>(v1);
    auto b = static_cast<const unsigned char *>(v2);
    const int n = std::min(n1, n2);
    int i = 0;
    // The common ASCII prefix needs no decoding: ASCII letters fold to their
    // lower case and weigh as such.
    for (; i < n; ++i) {
        unsigned ca = a[i], cb = b[i];
        if ((ca | cb) >= 0x80)
            return compareSlow(a + i, a + n1, b + i, b + n2);
        if (ca != cb) {
            ca = asciiLower(ca);
            cb = asciiLower(cb);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
    }
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

std::vector<char32_t> foldedCodePoints(const unsigned char *p, int n)
{
    std::vector<char32_t> out;
    out.reserve(n);
    const unsigned char *end = p + n;
    while (p < end)
        out.push_back(fold(utf8::next(p, end)));
    return out;
}

struct PatternItem
{
    enum Kind { Literal, AnyOne, AnyRun } kind;
    char32_t ch;
};

// Wildcard match with backtracking to the last "%": linear in practice and
// exact for patterns made of literals, "_" and "%".
bool likeMatch(const std::vector<PatternItem> &pattern, const std::vector<char32_t> &text)
{
    size_t p = 0, t = 0, starP = size_t(-1), starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternItem::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p].kind == PatternItem::AnyOne || pattern[p].ch == text[t])) {
            ++p;
            ++t;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternItem::AnyRun)
        ++p;
    return p == pattern.size();
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    }
    char32_t escape = 0;
    bool hasEscape = false;
    if (argc == 3) {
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
    return values::text(v);
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    values::result(ctx, Variant(text));
}

// Runs a function body; a failure of the conversions becomes the statement's
// failure with the conversion's own text.
template <class Body> void guarded(sqlite3_context *ctx, Body body)
{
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
    case SQLITE_FLOAT: return sqlite3_result_value(ctx, argv[0]);
    default: guarded(ctx, [&] { sqlite3_result_double(ctx, vb::Val(textOf(argv[0]))); });
    }
}

void isNumericFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::IsNumeric(values::toVariant(argv[0])) ? 1 : 0); });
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
    sqlite3_result_int64(ctx, textOf(argv[0]).size());
}

void leftFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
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
        qsizetype start = countArgument(argv[1], false) - 1;
        if (start >= text.size())
            return resultText(ctx, QString());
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
    sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void cstrFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { resultText(ctx, vb::CStr(values::toVariant(argv[0]))); });
}

void clngFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::CLng(values::toVariant(argv[0]))); });
}

void cintFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_int(ctx, vb::CInt(values::toVariant(argv[0]))); });
}

void cdblFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_double(ctx, vb::CDbl(values::toVariant(argv[0]))); });
}

void ccurFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] { sqlite3_result_double(ctx, vb::CCur(values::toVariant(argv[0])).toDouble()); });
}

void formatFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        QString picture = argc == 2 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? textOf(argv[1]) : QString();
        resultText(ctx, vb::Format(values::toVariant(argv[0]), picture));
    });
}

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
    letterWeights();
    bool ok = sqlite3_create_collation_v2(db, "ICASE", SQLITE_UTF8, nullptr, compareIcase, nullptr) == SQLITE_OK;
    for (const FunctionEntry &f : kFunctions) {
        ok = sqlite3_create_function_v2(db, f.name, f.arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        f.function, nullptr, nullptr, nullptr) == SQLITE_OK &&
             ok;
    }
    // More arguments than any function may take.
    if (g_functionRefused)
        ok = sqlite3_create_function_v2(db, "QV_REFUSED", 1000, SQLITE_UTF8, nullptr, nzFunction, nullptr, nullptr,
                                        nullptr) == SQLITE_OK &&
             ok;
    return ok;
}

QString textKey(const QString &text)
{
    // The collation folds each code point the decoder gives; the store's
    // texts hold only those (a bad byte read as U+FFFD), so the UTF-16 text
    // folded code point by code point compares as the collation does.
    QString key;
    key.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        const char32_t folded = fold(cp);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(char16_t(folded));
        }
    }
    return key;
}

void testhooks::setFunctionRefused(bool refuse)
{
    g_functionRefused = refuse;
}

namespace {

// The bytes of the engine's words and names: letters, digits, "_", "$" and
// every byte of a character beyond ASCII.
bool isIdentifierByte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80);
}

// The engine's blanks, as the C locale's.
bool isBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c));
}

} // namespace

QByteArray quoteJoinWordCalls(const QByteArray &sql)
{
    QByteArray out;
    const qsizetype n = sql.size();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n;) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const qsizetype end = sql.indexOf('\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == ':' || c == '@' || c == '#' || c == '$') {
            // A parameter ":LEFT" is a name of its own.
            ++i;
            while (i < n && isIdentifierByte(sql[i]))
                ++i;
        } else if (isIdentifierByte(c)) {
            const qsizetype start = i;
            while (i < n && isIdentifierByte(sql[i]))
                ++i;
            const qsizetype length = i - start;
            if ((length == 4 && qstrnicmp(sql.constData() + start, "LEFT", 4) == 0) ||
                (length == 5 && qstrnicmp(sql.constData() + start, "RIGHT", 5) == 0)) {
                qsizetype next = i;
                while (next < n && isBlank(sql[next]))
                    ++next;
                if (next < n && sql[next] == '(') {
                    out += sql.mid(copied, start - copied);
                    // Right after a quoted name, a quote would join the two
                    // into one name with a quote inside.
                    if (start > 0 && sql[start - 1] == '"')
                        out += ' ';
                    out += '"' + sql.mid(start, length) + '"';
                    copied = i;
                }
            }
        } else {
            ++i;
        }
    }
    if (copied == 0)
        return sql;
    out += sql.mid(copied);
    return out;
}

const char *pastBlanksAndComments(const char *sql)
{
    const char *p = sql;
    for (;;) {
        while (*p == ';' || isBlank(*p))
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char *end = std::strstr(p + 2, "*/");
            p = end ? end + 2 : p + std::strlen(p);
        } else {
            return p;
        }
    }
}

QByteArray leadingKeyword(const char *sql)
{
    const char *p = pastBlanksAndComments(sql);
    while (*p == '(')
        p = pastBlanksAndComments(p + 1);
    // A word cannot begin with a digit or "$" (a number, a parameter).
    QByteArray word;
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '$')
        return word;
    while (isIdentifierByte(*p))
        word += char(std::toupper(static_cast<unsigned char>(*p++)));
    return word;
}

bool isStoreOwnStatement(const QByteArray &keyword)
{
    // Plain texts, which nothing destroys: a program's statics released at
    // its exit still run statements (the network manager removes its locks),
    // after the statics made later than theirs are gone.
    static constexpr std::string_view kOwn[] = {"BEGIN",   "COMMIT", "END",    "ROLLBACK", "SAVEPOINT",
                                                "RELEASE", "PRAGMA", "ATTACH", "DETACH",   "VACUUM"};
    const std::string_view word(keyword.constData(), size_t(keyword.size()));
    return std::find(std::begin(kOwn), std::end(kOwn), word) != std::end(kOwn);
}

int intPragma(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *statement = nullptr;
    int value = 0;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

namespace {

QString columnName(sqlite3_stmt *statement, int column)
{
    const char *name = sqlite3_column_name(statement, column);
    return name ? utf8::text(name, qsizetype(std::strlen(name))) : QString();
}

// The result names the statement gets when prepared again with the engine's
// long-name settings: with `full` a column of "*" is "alias.column" (a
// written column then gets the table's own name, not its alias), without it
// a written column keeps the text it was written with ("A.ID"). Empty when
// the statement no longer prepares.
QStringList namesPreparedWith(sqlite3 *db, const char *sql, bool full)
{
    const int shortNames = intPragma(db, "PRAGMA short_column_names");
    const int fullNames = intPragma(db, "PRAGMA full_column_names");
    sqlite3_exec(db,
                 full ? "PRAGMA short_column_names=0; PRAGMA full_column_names=1"
                      : "PRAGMA short_column_names=0; PRAGMA full_column_names=0",
                 nullptr, nullptr, nullptr);
    QStringList names;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && statement) {
        for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i)
            names << columnName(statement, i);
    }
    sqlite3_finalize(statement);
    const QByteArray restore = "PRAGMA short_column_names=" + QByteArray::number(shortNames) +
                               "; PRAGMA full_column_names=" + QByteArray::number(fullNames);
    sqlite3_exec(db, restore.constData(), nullptr, nullptr, nullptr);
    return names;
}

// "[A].[X]" as Jet names it: "A.X".
QString withoutQuotes(const QString &reference)
{
    QString out;
    for (qsizetype i = 0; i < reference.size(); ++i) {
        const QChar c = reference[i];
        const QChar close = c == u'[' ? u']' : c == u'"' || c == u'`' ? c : QChar();
        if (close.isNull()) {
            out += c;
            continue;
        }
        for (++i; i < reference.size(); ++i) {
            if (reference[i] == close) {
                if (close != u']' && i + 1 < reference.size() && reference[i + 1] == close) {
                    out += close;
                    ++i;
                    continue;
                }
                break;
            }
            out += reference[i];
        }
    }
    return out;
}

// How many columns bear each name, without regard to case.
QHash<QString, int> nameCounts(const QStringList &names)
{
    QHash<QString, int> counts;
    counts.reserve(names.size());
    for (const QString &name : names)
        ++counts[name.toCaseFolded()];
    return counts;
}

} // namespace

QStringList resultColumnNames(sqlite3_stmt *statement)
{
    const int n = sqlite3_column_count(statement);
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << columnName(statement, i);
    // Most results name each column once: the check is all they pay, pair
    // by pair while they are few.
    bool unique = true;
    if (n <= 16) {
        for (int i = 1; i < n && unique; ++i) {
            for (int j = 0; j < i && unique; ++j)
                unique = names[i].compare(names[j], Qt::CaseInsensitive) != 0;
        }
    } else {
        unique = nameCounts(names).size() == n;
    }
    if (unique)
        return names;

    sqlite3 *db = sqlite3_db_handle(statement);
    const char *sql = sqlite3_sql(statement);
    const QStringList written = namesPreparedWith(db, sql, false);
    const QStringList expanded = namesPreparedWith(db, sql, true);
    if (written.size() != n || expanded.size() != n)
        return names;
    const QHash<QString, int> counts = nameCounts(names);
    QStringList out = names;
    for (int i = 0; i < n; ++i) {
        if (counts.value(names[i].toCaseFolded()) < 2)
            continue;
        // A column written with its table differs from its short name; one
        // that came from "*" or was written bare does not.
        if (written[i] != names[i])
            out[i] = withoutQuotes(written[i]);
        else if (expanded[i].contains(u'.'))
            out[i] = expanded[i];
    }
    return out;
}

} // namespace qv::store
