// Paths with both separators, lookup without regard to case, safe names and
// wildcards.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/core/paths.h"
#include "platform/testing/fixtures.h"

using namespace qv::paths;

TEST(Paths, SplitAtBothSeparatorsAndJoinWithSlash)
{
    // Both separators count on every platform here, so a path written with backslashes, with
    // slashes or with a mix of the two splits the same way.
    EXPECT_EQ(normalized("a\\b/c"), "a/b/c");
    EXPECT_EQ(fileName("C:\\datos\\IMP.TXT"), "IMP.TXT");
    EXPECT_EQ(fileName("a/b\\c.ini"), "c.ini");
    EXPECT_EQ(fileName("plain.ini"), "plain.ini");
    EXPECT_EQ(folderOf("a/b\\c.ini"), "a/b");
    EXPECT_EQ(folderOf("datos\\IMP.TXT"), "datos");
    // A bare name gives an empty folder, while a name in the root gives "/". Keeping the two apart
    // is what lets the last check below put "/x" together again instead of a relative "x".
    EXPECT_EQ(folderOf("plain.ini"), "");
    EXPECT_EQ(folderOf("/x"), "/");
    EXPECT_EQ(join("", "x"), "x");
    EXPECT_EQ(join("a", "x"), "a/x");
    EXPECT_EQ(join("a/", "x"), "a/x");
    // A separator at the end of the folder and one at the start of the name fold into one,
    // whichever kind they are.
    EXPECT_EQ(join("a\\", "\\x"), "a/x");
    EXPECT_EQ(join("/", "x"), "/x");
    EXPECT_EQ(join(folderOf("/x"), fileName("/x")), "/x");
}

TEST(Paths, ResolveFindsNamesWithoutRegardToCase)
{
    qv::testing::TempFolder tmp;
    QDir(tmp.path()).mkpath("Datos/Sub");
    tmp.write("TOLVE_2006.ini", "x");
    tmp.write("Datos/Sub/Imp.Txt", "y");
    const QString root = tmp.path();

    EXPECT_EQ(resolve(root + "/TOLVE_2006.INI"), root + "/TOLVE_2006.ini");
    EXPECT_EQ(resolve(root + "/tolve_2006.ini"), root + "/TOLVE_2006.ini");
    EXPECT_EQ(resolve(root + "\\DATOS\\sub\\IMP.TXT"), root + "/Datos/Sub/Imp.Txt");
    // Missing name: the existing folder as found, the rest as written.
    EXPECT_EQ(resolve(root + "/datos/Nuevo.INI"), root + "/Datos/Nuevo.INI");
    // No folder "no" exists, so there is nothing to match from that step on and the rest of the
    // path comes back as written.
    EXPECT_EQ(resolve(root + "/no/Such.ini"), root + "/no/Such.ini");
    // What exists as written is never touched.
    EXPECT_EQ(resolve("/tmp"), "/tmp");
    // The steps above the file are matched too: the whole path of the temporary folder is
    // upper-cased here and still found.
    EXPECT_EQ(resolve(root.toUpper() + "/TOLVE_2006.INI"), root + "/TOLVE_2006.ini");
}

// Where several names of a folder match, the first in name order is taken,
// whatever order the folder lists them in; a name that is not plain ASCII
// matches as sameName says (the Kelvin sign folds to "k").
TEST(Paths, ResolveTakesTheFirstMatchingNameInNameOrder)
{
    qv::testing::TempFolder tmp;
    // On a file system that tells case apart, the first three are separate files. In name order
    // "DATOS.INI" comes first, since "A" sorts before "a" after the common "D".
    for (const char *name : {"datos.ini", "DATOS.INI", "Datos.ini", "otro.ini"})
        tmp.write(QString::fromUtf8(name), "x");
    tmp.write(QStringLiteral("\u212Aey.ini"), "k");
    tmp.write(QStringLiteral("Año.ini"), "a");
    const QString root = tmp.path();
    EXPECT_EQ(resolve(root + "/dAtOs.InI"), root + "/DATOS.INI");
    EXPECT_EQ(resolve(root + "/key.INI"), root + "/\u212Aey.ini");
    EXPECT_EQ(resolve(root + "/AÑO.INI"), root + "/Año.ini");
    // Folding case does not drop accents, so "ano.ini" does not match "Año.ini" and comes back as
    // asked for.
    EXPECT_EQ(resolve(root + "/ano.ini"), root + "/ano.ini");
}

TEST(Paths, ResolveWorksOnRelativePaths)
{
    qv::testing::TempFolder tmp;
    tmp.write("Opciones.ini", "x");
    // The current folder belongs to the whole process, so it is put back before the temporary
    // folder goes away at the end of the test.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(tmp.path());
    EXPECT_EQ(resolve("OPCIONES.INI"), "Opciones.ini");
    // A relative path stays relative: the leading "." is kept and only the name is corrected.
    EXPECT_EQ(resolve(".\\opciones.ini"), "./Opciones.ini");
    QDir::setCurrent(saved);
}

TEST(Paths, SameNameIgnoresCaseOfAccentedLetters)
{
    EXPECT_TRUE(sameName("Módulos.ini", "MÓDULOS.INI"));
    EXPECT_TRUE(sameName("año", "AÑO"));
    EXPECT_FALSE(sameName("ano", "año"));
}

TEST(Paths, SafeRelativeNames)
{
    // Only a whole step ".." is refused, so "..a" and "a..b/c" pass. A drive letter is refused
    // even without a separator ("C:x"), and so are "." and "./", which name a folder and no file
    // in it.
    struct Case
    {
        const char *name;
        bool safe;
    } cases[] = {
        {"a.txt", true},      {"sub/a.txt", true}, {"sub\\a.txt", true},   {"..a", true},
        {"a..b/c", true},     {"", false},         {"/etc/passwd", false}, {"\\x", false},
        {"C:x", false},       {"c:\\x", false},    {"..", false},          {"../x", false},
        {"a/../../x", false}, {"a\\..\\x", false}, {".", false},           {"./", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSafeRelativeName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST(Paths, WildcardsFollowWindows)
{
    struct Case
    {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {"a.txt", "*.*", true},
        {"README", "*.*", true},
        {"a.TXT", "*.txt", true},
        {"a.txt", "*.ini", false},
        {"ab.txt", "?.txt", false},
        {"a.txt", "?.txt", true},
        {"IMP01.TXT", "imp??.txt", true},
        {"IMP1.TXT", "imp??.txt", false},
        {"x", "*", true},
        {"", "*", true},
        {"abc", "a*c", true},
        {"abcd", "a*c", false},
        {"ÑANDÚ.INI", "ñ*.ini", true},
        {"file", "file.*", true},
        {"a.b", "a.b.*", false},
        {"file.a.b", "*.b", true},
        {"file.a", "*.b", false},
        // A "*" of the pattern is a wildcard even where the name has one.
        {"*a", "*", true},
        {"a*b.txt", "*.txt", true},
        {"*x", "*y", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchesWildcard(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.match)
            << c.name << " " << c.pattern;
}
