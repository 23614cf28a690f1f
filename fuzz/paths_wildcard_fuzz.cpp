// Any name and any pattern: the wildcard match agrees with a plain dynamic
// programming match of the case-folded texts ("*" any run, "?" any one
// character), with "x.*" also matching a name without a point, and every
// name matches itself and "*".
// Input: the name, a zero byte, the pattern (UTF-8).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/check.h"
#include "platform/core/paths.h"

namespace {

// match[i][j]: the first i characters of the name against the first j of the
// pattern.
bool plainMatch(const QString &name, const QString &pattern)
{
    const qsizetype n = name.size(), p = pattern.size();
    std::vector<std::vector<char>> match(size_t(n + 1), std::vector<char>(size_t(p + 1), 0));
    match[0][0] = 1;
    for (qsizetype j = 1; j <= p; ++j)
        match[0][size_t(j)] = pattern[j - 1] == u'*' && match[0][size_t(j - 1)];
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= p; ++j) {
            const QChar c = pattern[j - 1];
            if (c == u'*')
                match[size_t(i)][size_t(j)] = match[size_t(i - 1)][size_t(j)] || match[size_t(i)][size_t(j - 1)];
            else
                match[size_t(i)][size_t(j)] = (c == u'?' || c == name[i - 1]) && match[size_t(i - 1)][size_t(j - 1)];
        }
    return match[size_t(n)][size_t(p)];
}

bool expected(const QString &name, const QString &pattern)
{
    const QString n = name.toCaseFolded(), p = pattern.toCaseFolded();
    if (plainMatch(n, p))
        return true;
    return p.endsWith(QStringLiteral(".*")) && !n.contains(u'.') && plainMatch(n, p.chopped(2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 200)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype zero = bytes.indexOf('\0');
    const QString name = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
    const QString pattern = zero < 0 ? QString() : QString::fromUtf8(bytes.mid(zero + 1));

    check(qv::paths::matchesWildcard(name, pattern) == expected(name, pattern), "disagrees with the plain match");
    check(qv::paths::matchesWildcard(name, name), "a name does not match itself");
    check(qv::paths::matchesWildcard(name, QStringLiteral("*")), "a name does not match *");
    return 0;
}
