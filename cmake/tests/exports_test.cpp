// What the shipped libraries of the application folder export: each its own
// namespace only (a platform library the platform's, without its internals
// and test hooks), so the copies of other libraries' sets that a library
// carries can never stand in for one another; and two libraries that carry
// one set in different builds each run their own copy, whichever loads first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QDir>

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "platform/testing/printers.h"
#include "platform/testing/processes.h"

namespace {

using ::testing::IsEmpty;

// The namespace of each deliverable, which it exports alone; named apart
// from the build, so a library whose exports go wrong cannot agree with it.
// Every platform library (libqv*.so) exports qv.
const std::map<QString, QString> kNamespaces = {
    {QStringLiteral("QV06_GesBas"), QStringLiteral("gesbas")},
    {QStringLiteral("DAQV06_GBD"), QStringLiteral("gesbas")},
    {QStringLiteral("QV06_GesErr"), QStringLiteral("geserr")},
    {QStringLiteral("QV06_GesMen"), QStringLiteral("gesmen")},
    {QStringLiteral("DAQV06_GMSG"), QStringLiteral("gesmen")},
    {QStringLiteral("QV06_GesODAO"), QStringLiteral("gesodao")},
    {QStringLiteral("QVM06_GesODAO"), QStringLiteral("gesodao")},
    {QStringLiteral("DAQV06_GODAO"), QStringLiteral("gesodao")},
    {QStringLiteral("QV06_GesSQL"), QStringLiteral("gessql")},
    {QStringLiteral("DAQV06_GSQL"), QStringLiteral("gessql")},
    {QStringLiteral("QV06_Orvix40"), QStringLiteral("orvix40")},
    {QStringLiteral("QVM06_Orvix40"), QStringLiteral("orvix40")},
    {QStringLiteral("DAQV06_oX40"), QStringLiteral("orvix40")},
    {QStringLiteral("QV06_GesVal"), QStringLiteral("gesval")},
    {QStringLiteral("QV06_GesFicDAO"), QStringLiteral("gesficdao")},
    {QStringLiteral("QVM06_GesFicDAO"), QStringLiteral("gesficdao")},
    {QStringLiteral("DAQV06_GFicDAO"), QStringLiteral("gesficdao")},
    {QStringLiteral("QV06_GesPan"), QStringLiteral("gespan")},
    {QStringLiteral("DAQV06_GPAN"), QStringLiteral("gespan")},
    {QStringLiteral("QVM06_GesDLLExt"), QStringLiteral("gesdllext")},
    {QStringLiteral("QV06_GesImporDAO"), QStringLiteral("gesimpordao")},
    {QStringLiteral("QV06_GesPre"), QStringLiteral("gespre")},
    {QStringLiteral("QV06_GesCS"), QStringLiteral("gescs")},
    {QStringLiteral("DAQV06_GIIMG"), QStringLiteral("gesiimg")},
    {QStringLiteral("QVM06_GesIIMG"), QStringLiteral("gesiimg")},
    {QStringLiteral("QVM06_GesMIDAO"), QStringLiteral("gesmidao")},
    {QStringLiteral("QVM06_GesProg"), QStringLiteral("gesprog")},
    {QStringLiteral("QV06_GestAyuda"), QStringLiteral("gestayuda")},
    {QStringLiteral("QVM06_GesXIMG"), QStringLiteral("gesximg")},
};

QString ownNamespace(const QString &file)
{
    const QString name = file.chopped(3);
    if (name.startsWith(QStringLiteral("libqv")))
        return QStringLiteral("qv");
    const auto found = kNamespaces.find(name);
    return found == kNamespaces.end() ? QString() : found->second;
}

QStringList shippedLibraries()
{
    return QDir(QStringLiteral(QV_APP_DIR)).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
}

// The names of the symbols a library defines in its dynamic symbol table,
// mangled, as binutils reads them.
QList<QByteArray> exportedSymbols(const QString &file)
{
    const QString listing = qv::testing::outputOf(
        QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--format=posix"),
                               QDir(QStringLiteral(QV_APP_DIR)).filePath(file)});
    QList<QByteArray> names;
    for (const QString &line : listing.split(u'\n', Qt::SkipEmptyParts))
        names << line.section(u' ', 0, 0).toUtf8();
    return names;
}

QString demangled(const QByteArray &symbol)
{
    int status = 0;
    char *text = abi::__cxa_demangle(symbol.constData(), nullptr, nullptr, &status);
    const QString result = status == 0 ? QString::fromUtf8(text) : QString::fromUtf8(symbol);
    std::free(text);
    return result;
}

// Skips what "_" ends, `count` times.
QByteArrayView pastUnderscores(QByteArrayView s, int count)
{
    for (; count > 0 && !s.isEmpty(); --count)
        s = s.sliced(std::min(s.indexOf('_') + 1, s.size()));
    return s;
}

// Skips a thunk's offset: "h<offset>_" or "v<offset>_<offset>_".
QByteArrayView pastCallOffset(QByteArrayView s)
{
    return s.isEmpty() ? s : pastUnderscores(s.sliced(1), s.front() == 'v' ? 2 : 1);
}

// The outermost scope of a mangled name: "gessql" for every function, data,
// virtual table, type information, thunk, guard variable and static local of
// gessql::..., "std" for std::..., and "" for a name in no namespace (or one
// not mangled as C++). Template functions begin with their name too, not
// with their return type, which is why the mangled form is read.
QString outermostNamespace(QByteArrayView s)
{
    if (!s.startsWith("_Z"))
        return {};
    s = s.sliced(2);
    for (;;) {
        if (s.startsWith("TV") || s.startsWith("TT") || s.startsWith("TI") || s.startsWith("TS") || s.startsWith("GV"))
            s = s.sliced(2); // of the type, or the variable, that follows
        else if (s.startsWith("Th") || s.startsWith("Tv"))
            s = pastCallOffset(s.sliced(1)); // a thunk: its offset, then the function
        else if (s.startsWith("Tc"))
            s = pastCallOffset(pastCallOffset(s.sliced(2)));
        else if (s.startsWith('Z'))
            s = s.sliced(1); // a static local: the function that holds it
        else
            break;
    }
    if (s.startsWith("St"))
        return QStringLiteral("std");
    if (!s.startsWith('N'))
        return {};
    s = s.sliced(1);
    while (!s.isEmpty() && QByteArrayView("rVKRO").contains(s.front()))
        s = s.sliced(1);
    if (s.startsWith("St"))
        return QStringLiteral("std");
    qsizetype digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9')
        ++digits;
    const int length = digits ? s.first(digits).toInt() : 0;
    if (length == 0 || digits + length > s.size())
        return {};
    return QString::fromLatin1(s.sliced(digits, length));
}

TEST(Exports, TheScopeOfAMangledNameIsReadWhateverItNames)
{
    const std::pair<const char *, const char *> cases[] = {
        {"_ZN6gessql17clsGestorConexSQLC1Ev", "gessql"},
        {"_ZNK6gessql17clsGestorConexSQL17strNombreCampoBasERK7QStringS3_S3_", "gessql"},
        {"_ZN7gesodao16clsgestorObjetos15recuperarTipadoI7QStringEEbRKS2_S5_RT_RKN2qv15KeyedCollectionINS6_"
         "7VariantEEE",
         "gesodao"},
        {"_ZTVN2qv7VbErrorE", "qv"},
        {"_ZTIN2qv2ui11UserControlE", "qv"},
        {"_ZTSN2qv7VbErrorE", "qv"},
        {"_ZThn16_N2qv2ui11UserControlD1Ev", "qv"},
        {"_ZTv0_n24_N5probe1XD1Ev", "probe"},
        {"_ZTch0_h16_N5probe1X5cloneEv", "probe"},
        {"_ZGVZN7gesodao1fEvE1x", "gesodao"},
        {"_ZZN2qv3sys9tempFolderEvE6folder", "qv"},
        {"_ZNSt8functionIFvvEED2Ev", "std"},
        {"_ZTISt9exception", "std"},
        {"_ZN17QArrayDataPointerI7QStringED1Ev", "QArrayDataPointer"},
        {"_Z7globalsv", ""},
        {"_edata", ""},
        {"__bss_start", ""},
    };
    for (const auto &[symbol, scope] : cases)
        EXPECT_EQ(outermostNamespace(symbol), QString::fromLatin1(scope)) << symbol;
}

TEST(Exports, EachShippedLibraryExportsOnlyItsOwnNamespace)
{
    const QStringList libraries = shippedLibraries();
    ASSERT_THAT(libraries, ::testing::Contains(QStringLiteral("libqvstore.so")));
    for (const QString &file : libraries) {
        SCOPED_TRACE(file.toStdString());
        const QString own = ownNamespace(file);
        ASSERT_FALSE(own.isEmpty()) << "no namespace is known for " << file.toStdString() << ": name it in kNamespaces";
        QStringList foreign;
        qsizetype owned = 0;
        for (const QByteArray &symbol : exportedSymbols(file)) {
            if (outermostNamespace(symbol) == own)
                ++owned;
            else
                foreign << demangled(symbol);
        }
        EXPECT_THAT(foreign, IsEmpty()) << "exported outside namespace " << own.toStdString();
        EXPECT_GT(owned, 0) << "exports none of its own public classes";
    }
}

// What the platform libraries keep to themselves: the engine's steps, the
// connection and its lock, the value bindings, the parser behind the profile
// functions, the control model's tables, the painter behind a print job and
// the hooks only tests set. Tests link the libraries' objects to reach them.
TEST(Exports, PlatformLibrariesKeepTheirInternalsAndTestHooks)
{
    const std::pair<const char *, const char *> internals[] = {
        {"libqvstore.so", "qv::store::testhooks::"},
        {"libqvstore.so", "qv::store::engine::"},
        {"libqvstore.so", "qv::store::values::"},
        {"libqvstore.so", "qv::store::Connection::"},
        {"libqvstore.so", "qv::store::CompanionLock::"},
        {"libqvstore.so", "qv::store::leadingKeyword("},
        {"libqvstore.so", "qv::store::quoteJoinWordCalls("},
        {"libqvstore.so", "qv::store::errors::cannotOpen("},
        {"libqvplatform.so", "qv::ini::"},
        {"libqvui.so", "qv::ui::ListViewState::"},
        {"libqvui.so", "qv::ui::findMember("},
        {"libqvui.so", "qv::ui::classifyControl("},
        {"libqvprinter.so", "qv::printer::PainterJob::"},
    };
    for (const auto &[file, internal] : internals) {
        QStringList exported;
        for (const QByteArray &symbol : exportedSymbols(QString::fromLatin1(file)))
            if (demangled(symbol).contains(QLatin1String(internal)))
                exported << demangled(symbol);
        EXPECT_THAT(exported, IsEmpty()) << file << " exports " << internal;
    }
}

// Each library's whoseCopy() reaches its own set and the copied set through
// calls inside it; loaded into the global scope one after the other, the
// first one's functions of the same names must not answer the second's calls.
TEST(Exports, TwoLibrariesCarryingOneSetInTwoBuildsEachRunTheirOwnCopyInEitherOrder)
{
    const QString plain = QStringLiteral(QVEXPORTS_PLAIN);
    const QString other = QStringLiteral(QVEXPORTS_OTHER);
    EXPECT_EQ(qv::testing::outputOf(QStringLiteral(QVEXPORTS_LOADER), {plain, other}),
              QStringLiteral("plain/plain\nother/other\n"));
    EXPECT_EQ(qv::testing::outputOf(QStringLiteral(QVEXPORTS_LOADER), {other, plain}),
              QStringLiteral("other/other\nplain/plain\n"));
}

} // namespace
