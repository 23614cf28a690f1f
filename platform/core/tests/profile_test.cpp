// INI files: lookup without regard to case, defaults, trimming, length limit,
// line ends, other lines kept byte for byte, Windows-1252 storage, write
// failures, and writers in other processes seen at once and never lost.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/profile.h"
#include "platform/core/safewrite.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"

using namespace qv::profile;
using qv::testing::readFile;
using qv::testing::TempFolder;

namespace {

// The lines cover the reading rules one by one: blanks around names and values, a matching pair of
// quotes that protects the blanks inside it, a pair that does not match, an empty value, numbers
// with a tail or a sign, a line without a name, a line without "=", and a section name with blanks
// in its brackets.
const QByteArray kSample = "; opciones\r\n"
                           "[General]\r\n"
                           "Ruta = C:\\QV06 \r\n"
                           "Nombre=\"  con blancos  \"\r\n"
                           "Simple='x'\r\n"
                           "Mal=\"x'\r\n"
                           "Vacio=\r\n"
                           "Numero=42abc\r\n"
                           "Negativo= -5\r\n"
                           " =sin nombre\r\n"
                           "linea suelta\r\n"
                           "\r\n"
                           "[ Otra ]\r\n"
                           "Clave=1\r\n";

} // namespace

TEST(Profile, ReadsWithWindowsRules)
{
    TempFolder tmp;
    const QString ini = tmp.write("Prueba.ini", kSample);
    struct Case
    {
        // The default is trimmed like a value, so "  def  " comes back as "def". A key that is
        // there but empty ("Vacio") gives the empty string and not the default.
        const char *section, *key, *defaultValue, *expected;
    } cases[] = {
        {"General", "Ruta", "", "C:\\QV06"},
        {"GENERAL", "ruta", "", "C:\\QV06"},
        {" general ", " RUTA ", "", "C:\\QV06"},
        {"General", "Nombre", "", "  con blancos  "},
        {"General", "Simple", "", "x"},
        {"General", "Mal", "", "\"x'"},
        {"General", "Vacio", "def", ""},
        {"General", "Falta", "  def  ", "def"},
        {"General", "Falta", "   ", ""},
        {"Falta", "Ruta", "d", "d"},
        {"otra", "clave", "", "1"},
        {"General", "linea suelta", "d", "d"},
        {"General", "Clave", "d", "d"},
    };
    // "Mal" keeps both of its quotes because they differ; "Simple" shows that single quotes come
    // off as double ones do. "Clave" exists only in the other section, so asking "General" for it
    // gives the default.
    for (const Case &c : cases)
        EXPECT_EQ(readString(ini, c.section, c.key, c.defaultValue), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(readString(tmp.file("no-existe.ini"), "General", "Ruta", " d "), "d");
    // The number is read from the leading digits: "42abc" gives 42, and "C:\\QV06", which has
    // none, gives 0. The default 7 is for a missing key only, not for a value that is no number.
    const std::pair<const char *, int> numbers[] = {{"Numero", 42}, {"Negativo", -5}, {"Ruta", 0}, {"Falta", 7}};
    for (const auto &[key, expected] : numbers)
        EXPECT_EQ(readInt(ini, "General", key, 7), expected) << key;
    // Section names come back trimmed, "[ Otra ]" as "Otra", in the order of the file.
    EXPECT_EQ(sections(ini), QStringList({"General", "Otra"}));
    // A line "=x" names no key.
    EXPECT_EQ(keys(ini, "GENERAL"), QStringList({"Ruta", "Nombre", "Simple", "Mal", "Vacio", "Numero", "Negativo"}));
    // A section that is not there gives an empty list, the same as one without keys would.
    EXPECT_TRUE(keys(ini, "Falta").isEmpty());
}

TEST(Profile, ValuesAreCutToTheBuffer)
{
    TempFolder tmp;
    const QString ini = tmp.file("largo.ini");
    const QString value(300, u'v');
    ASSERT_TRUE(writeString(ini, "S", "K", value));
    // The size counts a closing null as the Windows call's buffer does, so 256 leaves room for 255
    // characters and 1 leaves room for none. The default is cut by the same rule: 4 turns "abcdef"
    // into "abc".
    EXPECT_EQ(readString(ini, "S", "K", "", 256), QString(255, u'v'));
    EXPECT_EQ(readString(ini, "S", "K", "", 1), "");
    EXPECT_EQ(readString(ini, "S", "Falta", "abcdef", 4), "abc");
}

TEST(Profile, WriteReplacesOnlyTheKeysLine)
{
    TempFolder tmp;
    // The last line has no line end and the others differ, so that a write which evened out the
    // line ends would show.
    const QByteArray mixed = "; comentario \n[General]\r\nRUTA=viejo\r\nOtra = 1\n\n[B]\r\nk=v"; // mixed line ends
    const QString ini = tmp.write("Mixto.ini", mixed);
    ASSERT_TRUE(writeString(ini, "general", "Ruta", "nuevo"));
    // The key is found without regard to case, and the file's own spelling "RUTA" stays; only what
    // follows the "=" changes.
    EXPECT_EQ(readFile(ini), "; comentario \n[General]\r\nRUTA=nuevo\r\nOtra = 1\n\n[B]\r\nk=v");

    ASSERT_TRUE(writeString(ini, "General", "Nueva", " con blancos "));
    // A new key goes after the last line of its section that is not blank, so the blank line
    // before "[B]" stays where it was. The new line ends in CR LF, even though the line above it
    // ends in LF.
    EXPECT_EQ(readFile(ini), "; comentario \n[General]\r\nRUTA=nuevo\r\nOtra = 1\nNueva= con blancos \r\n\n[B]\r\nk=v");
    // The blanks around the value are in the file but do not survive reading, since the value was
    // written without quotes.
    EXPECT_EQ(readString(ini, "General", "Nueva", ""), "con blancos");

    ASSERT_TRUE(writeString(ini, "b", "k2", "w"));
    // "k=v" had no line end, so it is given one first; otherwise the new key would run on in the
    // same line.
    EXPECT_TRUE(readFile(ini).endsWith("[B]\r\nk=v\r\nk2=w\r\n"));

    ASSERT_TRUE(writeString(ini, "Nueva Sección", "x", "1"));
    // A new section goes to the end of the file, with its accented letter stored as the one byte
    // F3.
    EXPECT_TRUE(readFile(ini).endsWith("k2=w\r\n[Nueva Secci\xF3n]\r\nx=1\r\n"));
    EXPECT_EQ(sections(ini), QStringList({"General", "B", QString::fromUtf8("Nueva Sección")}));
}

// Many keys in one write give the bytes that one write after another gives,
// whatever the file's line ends, whether sections and keys exist, and in
// whatever case and order the list names them.
TEST(Profile, ManyKeysInOneWriteGiveTheBytesOfOneWriteAfterAnother)
{
    TempFolder tmp;
    // An empty file, one whose last line has no end, one that mixes the three line ends with blank
    // lines, and one with two sections whose names differ only in case. In the last, the batch
    // must choose between "[a]" and "[A]" just as single writes do.
    const QByteArray starts[] = {"", "[A]\r\nx=1", "; c\n[A]\r\nx=1\n\n[B]\rk=v\r\n", "[a]\r\nX=1\r\n[A]\r\ny=2\r\n"};
    const QString sectionNames[] = {"A", "b", "C", " a ", "Nueva"};
    const QString keyNames[] = {"x", "Y", "k", "X ", "z"};
    // The seed is fixed, so a round that fails fails again with the same list. The unsigned
    // arithmetic wraps, and the result is taken from the upper half because the low bits of such a
    // generator repeat after few steps.
    quint32 seed = 12345;
    auto next = [&](quint32 n) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % n;
    };
    // The start is picked by the round modulo 4, so each of the four starting files gets 12
    // different lists.
    for (int round = 0; round < 48; ++round) {
        const QByteArray start = starts[round % 4];
        QList<KeyValue> list;
        // Between 1 and 12 entries drawn from five sections and five keys, so a list can name the
        // same key more than once, also in another spelling ("x" and "X "); the later value then
        // has to win as it does one write after another.
        const int count = 1 + int(next(12));
        for (int i = 0; i < count; ++i)
            list.append({sectionNames[next(5)], keyNames[next(5)], QStringLiteral("v%1").arg(next(100))});
        const QString one = tmp.write(QStringLiteral("Uno%1.ini").arg(round), start);
        const QString many = tmp.write(QStringLiteral("Muchos%1.ini").arg(round), start);
        for (const KeyValue &v : list)
            ASSERT_TRUE(writeString(one, v.section, v.key, v.value));
        ASSERT_TRUE(writeStrings(many, list));
        ASSERT_EQ(readFile(many), readFile(one)) << round;
        // Read back at once, each as readString reads it (a missing key its
        // default, trimmed).
        list.append({"Falta", "k", "  por defecto "});
        // The value of each entry serves as the default when reading, so the entry just added
        // comes back as its own text, trimmed.
        const QStringList read = readStrings(many, list);
        ASSERT_EQ(read.size(), list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            ASSERT_EQ(read[i], readString(many, list[i].section, list[i].key, list[i].value)) << round << " " << i;
    }
    // A missing file is no failure for a batch read: each entry gets its default.
    EXPECT_EQ(readStrings(tmp.file("Falta.ini"), {{"A", "x", " d "}}), QStringList{"d"});
}

TEST(Profile, ManyKeysAreWrittenOnlyWhereTheRequiredKeysHoldAndAllCanBeRead)
{
    TempFolder tmp;
    const QByteArray start = "[Formato01]\r\nNOMBRE=R01\r\n[Formato01_Campo01]\r\nNOMBRE=\"Tipo\"\r\n";
    const QString ini = tmp.write("F.ini", start);
    const QList<KeyValue> list = {{"Formato01_Campo01", "LONGITUD", "3"}, {"Formato01_Campo01", "TIPO", "TXT"}};
    // Missing, or another value: nothing is written.
    EXPECT_FALSE(writeStrings(ini, list, {{"Formato01", "NOMBRE", "R02"}}));
    // A required value of "" is not met by a key that is missing, although reading that key with
    // an empty default would give the same text.
    EXPECT_FALSE(writeStrings(ini, list, {{"Formato01", "NUM_CAMPOS", ""}}));
    EXPECT_FALSE(writeStrings(ini, list, {{"Formato02", "NOMBRE", "R01"}}));
    // A name that would not read back refuses the whole list.
    EXPECT_FALSE(writeStrings(ini, {list[0], {"Formato01_Campo01", "MAL=", "1"}}));
    // The first entry would be fine alone. The value with a line break in the second keeps it from
    // being written too, as the comparison of the whole file below shows.
    EXPECT_FALSE(writeStrings(ini, {list[0], {"Formato01_Campo01", "MAL", "a\nb"}}));
    EXPECT_EQ(readFile(ini), start);
    // Read as readString reads it: quotes off, case aside.
    EXPECT_TRUE(writeStrings(ini, list, {{"formato01", "nombre", "r01"}, {"Formato01_Campo01", "NOMBRE", "TIPO"}}));
    EXPECT_EQ(readString(ini, "Formato01_Campo01", "LONGITUD", ""), "3");
    EXPECT_EQ(readString(ini, "Formato01_Campo01", "TIPO", ""), "TXT");
    // Nothing to write: true when the required keys hold, the file untouched.
    const ino_t inode = qv::testing::inodeOf(ini);
    EXPECT_TRUE(writeStrings(ini, {}, {{"Formato01", "NOMBRE", "R01"}}));
    EXPECT_EQ(qv::testing::inodeOf(ini), inode);
}

// Written again with the value it has, a file is left alone (the same file,
// untouched); a value written otherwise, or a read-only file, is not.
TEST(Profile, AWriteThatChangesNoByteLeavesTheFileAlone)
{
    TempFolder tmp;
    const QString ini = tmp.write("Igual.ini", "[KVT]\r\nArchivoKVT=/datos/TOLVE_2006.kvt\r\n");
    const ino_t inode = qv::testing::inodeOf(ini);
    // Section and key differ in case from the file, yet the value is the same, so the bytes would
    // come out the same and nothing is written.
    ASSERT_TRUE(writeString(ini, "kvt", "archivokvt", "/datos/TOLVE_2006.kvt"));
    EXPECT_EQ(qv::testing::inodeOf(ini), inode) << "not replaced";
    EXPECT_EQ(readFile(ini), "[KVT]\r\nArchivoKVT=/datos/TOLVE_2006.kvt\r\n");
    // Values are compared exactly: a change in case alone is a change and is written.
    ASSERT_TRUE(writeString(ini, "KVT", "ArchivoKVT", "/datos/tolve_2006.kvt"));
    EXPECT_NE(qv::testing::inodeOf(ini), inode);
    EXPECT_EQ(readFile(ini), "[KVT]\r\nArchivoKVT=/datos/tolve_2006.kvt\r\n");
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    // The value is already there, but the write still reports failure: an unchanged value does not
    // hide that the file is read-only.
    EXPECT_FALSE(writeString(ini, "KVT", "ArchivoKVT", "/datos/tolve_2006.kvt"));
}

TEST(Profile, ALoneCrEndsALineAsCrLfAndLfDo)
{
    TempFolder tmp;
    struct Read
    {
        // In "[S]\n\rA=1" the LF and the CR are two line ends with an empty line between them;
        // only CR followed by LF counts as one.
        QByteArray file;
        const char *section, *key, *expected;
    } reads[] = {
        {"[S]\rA=1\rB=2", "S", "A", "1"},
        {"[S]\rA=1\rB=2", "S", "B", "2"},
        {"[S]\r\nA=1\rB=2\n[T]\rC=3", "T", "C", "3"},
        {"[S]\rA=1\r\rB=2\r", "S", "B", "2"},
        {"[S]\n\rA=1", "S", "A", "1"},
    };
    for (const Read &r : reads) {
        const QString ini = tmp.write("Leer.ini", r.file);
        // The default "-" occurs in none of the files, so a key that was not found cannot pass for
        // one that was.
        EXPECT_EQ(readString(ini, r.section, r.key, "-"), r.expected) << r.file.toStdString();
    }
    EXPECT_EQ(sections(tmp.write("Secciones.ini", "[S]\rA=1\r[T]\rB=2\r")), QStringList({"S", "T"}));

    // Lines a write does not touch keep their bytes, lone CR included.
    struct Write
    {
        // The file as it was; the next two fields are the write and the bytes expected after it.
        // New lines end in CR LF even in a file that uses lone CRs, and "[S]\rA=1" gets a line end
        // before the new section follows. A line whose value is replaced keeps its own end, or its
        // lack of one, as "B=x" does in the last case.
        QByteArray before;
        const char *section, *key, *value;
        QByteArray after;
    } writes[] = {
        {"[S]\rA=1\rB=2", "S", "A", "3", "[S]\rA=3\rB=2"},
        {"[S]\rA=1\rB=2\r", "S", "C", "4", "[S]\rA=1\rB=2\rC=4\r\n"},
        {"[S]\rA=1\r\r[T]\rX=1\r", "S", "B", "2", "[S]\rA=1\rB=2\r\n\r[T]\rX=1\r"},
        {"[S]\rA=1", "T", "K", "v", "[S]\rA=1\r\n[T]\r\nK=v\r\n"},
        {" ; c\r[S]\r\n  A = 1 \rB=2", "s", "b", "x", " ; c\r[S]\r\n  A = 1 \rB=x"},
    };
    for (const Write &w : writes) {
        const QString ini = tmp.write("Escribir.ini", w.before);
        ASSERT_TRUE(writeString(ini, w.section, w.key, w.value));
        EXPECT_EQ(readFile(ini), w.after) << w.before.toStdString();
    }
}

TEST(Profile, AccentedNamesAreWindows1252AndCaseInsensitive)
{
    TempFolder tmp;
    const QString ini = tmp.file("Acentos.ini");
    const QString section = QString::fromUtf8("Módulos de impresión");
    ASSERT_TRUE(writeString(ini, section, QString::fromUtf8("Año"), QString::fromUtf8("€ñ")));
    // The literal is split after F3 because "d" is a hexadecimal digit: unsplit, the escape would
    // go on into "dulos" and give a value too big for a char.
    EXPECT_EQ(readFile(ini), "[M\xF3"
                             "dulos de impresi\xF3n]\r\nA\xF1o=\x80\xF1\r\n");
    EXPECT_EQ(readString(ini, QString::fromUtf8("MÓDULOS DE IMPRESIÓN"), QString::fromUtf8("AÑO"), ""),
              QString::fromUtf8("€ñ"));
    // A character that Windows-1252 lacks is let through in a value and stored as "?". In the name
    // of a section or key it makes the write fail, as the refused list further down shows.
    ASSERT_TRUE(writeString(ini, section, "China", QString::fromUtf8("中")));
    EXPECT_EQ(readString(ini, section, "China", ""), "?");
}

TEST(Profile, FileNamesResolveWithoutRegardToCase)
{
    TempFolder tmp;
    // This variable names the folder in which a file name without a path is looked up. It is set
    // for the whole process and has to be unset again at the end, or later tests would look for
    // bare names here.
    qputenv("QV_WINDOWS_DIR", tmp.path().toUtf8());
    tmp.write("TOLVE_2006.ini", "[A]\r\nk=1\r\n");
    EXPECT_EQ(resolveFile("TOLVE_2006.INI"), tmp.file("TOLVE_2006.ini"));
    EXPECT_EQ(readString("TOLVE_2006.INI", "a", "K", ""), "1");
    // Writing finds the file without regard to case as reading does, so the existing file changes
    // and no second one appears under the new spelling.
    ASSERT_TRUE(writeString(tmp.path() + "/tolve_2006.INI", "A", "k", "2"));
    EXPECT_EQ(readString(tmp.file("TOLVE_2006.ini"), "A", "k", ""), "2");
    EXPECT_FALSE(QFile::exists(tmp.file("tolve_2006.INI")));
    // A name found without regard to case sees a change at once too.
    EXPECT_EQ(readString("TOLVE_2006.INI", "a", "K", ""), "2");
    tmp.write("TOLVE_2006.ini", "[A]\r\nk=3\r\n");
    EXPECT_EQ(readString("TOLVE_2006.INI", "a", "K", ""), "3");
    // With no name to match, the file is made under the name as it was asked for.
    ASSERT_TRUE(writeString("KWE.INI", "S", "k", "v"));
    EXPECT_TRUE(QFile::exists(tmp.file("KWE.INI")));
    qunsetenv("QV_WINDOWS_DIR");
}

// A bare name lives in the Windows folder, which its variable or the
// configuration folder decides: a cached read follows a change of either at
// once, files unchanged.
TEST(Profile, ABareNameFollowsTheWindowsFolderFromReadToRead)
{
    TempFolder tmp;
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    // Kept beside the value because a variable that was not set must be unset again at the end,
    // not left behind as an empty one.
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // The first letter of each folder is also the value of "k" in its file, so the answer tells
    // which folder was read. The last two lie in the subfolder that is used below the
    // configuration folder.
    for (const char *folder : {"A", "B", "C/programas-de-ayuda", "D/programas-de-ayuda"}) {
        ASSERT_TRUE(QDir().mkpath(tmp.file(folder)));
        tmp.write(QString::fromLatin1(folder) + "/KWE.INI", QByteArray("[S]\r\nk=") + folder[0] + "\r\n");
    }
    // Older than a coarse clock's step, so that cached reads are answered
    // from the cache.
    QThread::msleep(2100);
    const QString kwe = QStringLiteral("KWE.INI");
    qputenv("QV_WINDOWS_DIR", tmp.file("A").toUtf8());
    EXPECT_EQ(readString(kwe, "S", "k", ""), "A");
    // Read a second time so that the answer can come from the cache before the variable changes; a
    // cache that went by the bare name alone would go on answering "A".
    EXPECT_EQ(readString(kwe, "S", "k", ""), "A");
    qputenv("QV_WINDOWS_DIR", tmp.file("B").toUtf8());
    EXPECT_EQ(readString(kwe, "S", "k", ""), "B");
    // With the variable gone the folder comes from XDG_CONFIG_HOME, which is set to "C" and then
    // to "D" to try the same change by the other way.
    qunsetenv("QV_WINDOWS_DIR");
    qputenv("XDG_CONFIG_HOME", tmp.file("C").toUtf8());
    EXPECT_EQ(readString(kwe, "S", "k", ""), "C");
    qputenv("XDG_CONFIG_HOME", tmp.file("D").toUtf8());
    EXPECT_EQ(readString(kwe, "S", "k", ""), "D");
    EXPECT_EQ(readInt(kwe, "S", "missing", 7), 7);
    if (hadXdg)
        qputenv("XDG_CONFIG_HOME", xdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(Profile, AWriteThroughALinkWritesTheFileItNames)
{
    TempFolder tmp;
    const QString link = tmp.file("Enlace.ini");
    // The target is relative, so it counts from the folder of the link and not from the current
    // one.
    ASSERT_EQ(::symlink("Real.ini", QFile::encodeName(link).constData()), 0);
    // The file the link names is missing: the write makes it, the link stays.
    ASSERT_TRUE(writeString(link, "A", "k", "1"));
    EXPECT_EQ(readFile(tmp.file("Real.ini")), "[A]\r\nk=1\r\n");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(tmp.file("Real.ini")).canonicalFilePath());
    // Written once by each name: the write through the link has to start from what the real name
    // wrote, or "j" would be lost.
    ASSERT_TRUE(writeString(tmp.file("Real.ini"), "A", "j", "2"));
    ASSERT_TRUE(writeString(link, "A", "k", "3"));
    EXPECT_EQ(readString(link, "A", "j", ""), "2");
    EXPECT_EQ(readString(tmp.file("Real.ini"), "A", "k", ""), "3");
    // The file is replaced where the link leads. A replacement at the link's own name would have
    // turned it into a plain file and cut it off from the real one.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(Profile, DeletesKeysAndSections)
{
    TempFolder tmp;
    const QString ini = tmp.write("Borrar.ini", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(deleteKey(ini, "a", "X"));
    EXPECT_EQ(readFile(ini), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(deleteSection(ini, "A"));
    EXPECT_EQ(readFile(ini), "[B]\r\nz=3\r\n");
    // A lone CR before the removed line stays a line end of its own.
    const QString cr = tmp.write("Cr.ini", "[A]\rx=1\n\nB=2");
    EXPECT_TRUE(deleteKey(cr, "A", "x"));
    EXPECT_EQ(readFile(cr), "[A]\r\n\nB=2");
    // Deleting what is not there counts as done, both for a missing section and for a missing
    // file, and does not make the file.
    EXPECT_TRUE(deleteKey(ini, "Falta", "x"));
    EXPECT_TRUE(deleteSection(tmp.file("no-existe.ini"), "A"));
    EXPECT_FALSE(QFile::exists(tmp.file("no-existe.ini")));
}

TEST(Profile, WriteFailuresAreReported)
{
    TempFolder tmp;
    const QString readOnly = tmp.write("Solo.ini", "[A]\r\nk=1\r\n");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    EXPECT_FALSE(writeString(readOnly, "A", "k", "2"));
    EXPECT_EQ(readFile(readOnly), "[A]\r\nk=1\r\n");
    EXPECT_FALSE(deleteKey(readOnly, "A", "k"));

    // The folder is missing too, and a write does not make folders.
    EXPECT_FALSE(writeString(tmp.file("falta/x.ini"), "A", "k", "1"));
    // Names and values that would not read back: a line break smuggles in
    // lines of its own, a key "[T]" reads as a section (hiding a later [T]),
    // a key ";x" as a comment, and a name outside Windows-1252 is written as
    // "?" and never matches again.
    const QString ini = tmp.file("x.ini");
    // Further cases are a "]" that would end the section name early, a "=" that would end the key
    // early, and names that are empty or blank once trimmed.
    const std::tuple<QString, QString, QString> refused[] = {
        {"A", "k", "1\r\n[B]"},
        {"A", "k", "1\rB=2"},
        {"A", "k\n", "1"},
        {"A", "k=2", "1"},
        {"A]", "k", "1"},
        {"", "k", "1"},
        {"A", " \t ", "1"},
        {"A", "[T]", "1"},
        {"A", " ;x", "1"},
        {QString::fromUtf8("中"), "k", "1"},
        {"A", QString::fromUtf8("Ω"), "1"},
    };
    for (const auto &[section, key, value] : refused) {
        EXPECT_FALSE(writeString(ini, section, key, value)) << section.toStdString() << "/" << key.toStdString();
        // Checked after each entry, so that a refused write has not left even an empty file
        // behind.
        EXPECT_FALSE(QFile::exists(ini));
    }

    // A write that fails part way (past the file size limit) reports it and
    // leaves the file and its folder as they were.
    const QString limited = tmp.write("Limite.ini", "[A]\r\nk=1\r\n");
    {
        struct rlimit old, limit;
        ::getrlimit(RLIMIT_FSIZE, &old);
        limit = old;
        // Only the soft limit is lowered, because a process without privileges may raise that one
        // again up to the hard limit but could not get a lowered hard limit back. The value of
        // 150000 characters is well past the 100000 bytes allowed.
        limit.rlim_cur = 100000;
        // Going past the limit sends this signal, which by default ends the process. Ignored, it
        // lets the write call fail with an error that can be reported.
        auto *previous = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_FALSE(writeString(limited, "A", "k", QString(150000, u'x')));
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(readFile(limited), "[A]\r\nk=1\r\n");
    // Hidden files are listed as well, so a temporary or lock file left by the failed write would
    // show here.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Limite.ini", "Solo.ini"}));

    // Permission bits do not hold root back, so the closed folder can be tried only as another
    // user.
    if (geteuid() != 0) {
        const QString folder = tmp.file("cerrada");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(writeString(folder + "/x.ini", "A", "k", "1"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(Profile, ChangesOnDiskAreSeenAtOnce)
{
    TempFolder tmp;
    const QString ini = tmp.write("Cambia.ini", "[A]\r\nk=1\r\n");
    EXPECT_EQ(readString(ini, "A", "k", ""), "1");
    // Same size, same inode, within the same instant: only the bytes differ.
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // "[A]\r\n" takes 5 bytes and "k=" two more, which puts the digit at offset 7.
        f.seek(7);
        f.write("2");
    }
    EXPECT_EQ(readString(ini, "A", "k", ""), "2");
    // The name now leads to nothing, and then to a new file: neither the old value nor the earlier
    // absence may be remembered.
    ASSERT_TRUE(QFile::remove(ini));
    EXPECT_EQ(readString(ini, "A", "k", "falta"), "falta");
    tmp.write("Cambia.ini", "[A]\r\nk=3\r\n");
    EXPECT_EQ(readString(ini, "A", "k", ""), "3");
}

TEST(Profile, AFileRewrittenInPlaceWithTheSameSizeAndTimesIsReadAfresh)
{
    // A write through a shared mapping sets the file's times at the first
    // write to a clean page only; the writes after it keep them, as a coarse
    // file system clock keeps them for every write within its step.
    TempFolder tmp;
    const QString ini = tmp.write("Reloj.ini", "[A]\r\nk=0\r\n");
    const int fd = ::open(QFile::encodeName(ini).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Ten bytes are the whole file: five for "[A]\r\n" and five for "k=0\r\n".
    void *mapped = ::mmap(nullptr, 10, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char *bytes = static_cast<char *>(mapped);
    int unchangedTimes = 0;
    for (int round = 0; round < 10; ++round) {
        // An even digit from 0 to 8, which the second write of the round raises by one. Round 3
        // goes 6, then 7, so each write differs from what was read just before and a stale answer
        // shows.
        bytes[7] = char('0' + round % 5 * 2);
        EXPECT_EQ(readString(ini, "A", "k", ""), QString(QChar(bytes[7])));
        struct stat before, after;
        ::fstat(fd, &before);
        bytes[7] += 1;
        ::fstat(fd, &after);
        // Counts the rounds in which neither the modification time nor the change time moved
        // across the second write, to the nanosecond. Those are the rounds in which times alone
        // could not reveal the change.
        unchangedTimes += before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
                          before.st_ctim.tv_nsec == after.st_ctim.tv_nsec &&
                          before.st_mtim.tv_sec == after.st_mtim.tv_sec;
        EXPECT_EQ(readString(ini, "A", "k", ""), QString(QChar(bytes[7]))) << "round " << round;
    }
    ::munmap(mapped, 10);
    ::close(fd);
    // Without such a round the test would pass even for a cache that goes by times alone, so it
    // fails instead of passing for nothing.
    EXPECT_GT(unchangedTimes, 0) << "every write set the times: nothing was tried";
}

TEST(Profile, ACachedFileSeesEveryChangeOfWhatItsNameReaches)
{
    TempFolder tmp;
    const auto file = [&](const char *name) { return tmp.file(QString::fromLatin1(name)); };
    for (const char *name : {"Sitio.ini", "Renombrado.ini", "Borrado.ini", "Movido.ini", "Destino.ini", "caso.ini"})
        tmp.write(QString::fromLatin1(name), "[A]\r\nk=1\r\n");
    tmp.write("Otro.ini", "[A]\r\nk=2\r\n");
    ASSERT_EQ(::symlink("Destino.ini", QFile::encodeName(file("Enlace.ini")).constData()), 0);
    // Files and a folder changed less than two seconds ago are looked at
    // afresh on every read; past that a read trusts what its descriptors
    // show, which is what is tried here.
    QThread::msleep(2100);
    // The first read fills the cache and the second can be answered from it. "CASO.INI" is found
    // as "caso.ini" at this point.
    for (const char *name : {"Sitio.ini", "Renombrado.ini", "Borrado.ini", "Movido.ini", "Enlace.ini", "CASO.INI"})
        for (int twice = 0; twice < 2; ++twice)
            ASSERT_EQ(readString(file(name), "A", "k", "-"), "1") << name;
    // That a file is missing may be remembered too, so this is read twice as well, before the file
    // is made below.
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_EQ(readString(file("Falta.ini"), "A", "k", "-"), "-");

    struct Change
    {
        // The name that is read, what happens to the file behind it, and the value the next read
        // must give. The cases differ in what changes: the bytes of the file, the file at the
        // name, the target of a link, or a name that comes into being.
        const char *name;
        std::function<void()> change;
        const char *expected;
    } changes[] = {
        {"Sitio.ini",
         [&] {
             QFile f(file("Sitio.ini"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(7);
             f.write("2");
         },
         "2"},
        {"Renombrado.ini",
         [&] {
             tmp.write("Nuevo.ini", "[A]\r\nk=3\r\n");
             // The old file stays whole until the rename puts the new one over it, so only a look
             // at the name can tell that it leads to another file.
             ASSERT_EQ(::rename(QFile::encodeName(file("Nuevo.ini")).constData(),
                                QFile::encodeName(file("Renombrado.ini")).constData()),
                       0);
         },
         "3"},
        {"Borrado.ini", [&] { ASSERT_TRUE(QFile::remove(file("Borrado.ini"))); }, "-"},
        {"Movido.ini",
         [&] {
             // The old file lives on unchanged under another name, so a descriptor still open on
             // it shows nothing new, although its old name now leads elsewhere.
             ASSERT_TRUE(QFile::rename(file("Movido.ini"), file("Fuera.ini")));
             tmp.write("Movido.ini", "[A]\r\nk=4\r\n");
         },
         "4"},
        {"Enlace.ini",
         [&] {
             ASSERT_EQ(::symlink("Otro.ini", QFile::encodeName(file("Enlace.tmp")).constData()), 0);
             // The rename replaces the link itself, while its former target "Destino.ini" stays as
             // it was.
             ASSERT_EQ(::rename(QFile::encodeName(file("Enlace.tmp")).constData(),
                                QFile::encodeName(file("Enlace.ini")).constData()),
                       0);
         },
         "2"},
        {"Falta.ini", [&] { tmp.write("Falta.ini", "[A]\r\nk=5\r\n"); }, "5"},
        {"CASO.INI", [&] { tmp.write("CASO.INI", "[A]\r\nk=6\r\n"); }, "6"},
    };
    for (const Change &c : changes) {
        // An assertion that fails inside one of these functions leaves only that function; the
        // read after it is still checked.
        c.change();
        EXPECT_EQ(readString(file(c.name), "A", "k", "-"), c.expected) << c.name;
    }
}

// Writers in other processes (qvprofile_writer).
class ProfileProcesses : public ::testing::Test
{
protected:
    TempFolder tmp;

    // Runs the writer to its end and gives its exit code. The tests below count on 0 for a write
    // that was done and 1 for one that failed.
    static int run(const QStringList &arguments)
    {
        return qv::testing::runToEnd(QStringLiteral(QVPROFILE_WRITER), arguments);
    }

    // Everything in the folder, hidden files included.
    QStringList entries(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    // Lets the unprivileged writer into the test's folder.
    void openFolder(const QString &folder, QFileDevice::Permissions extra = QFileDevice::WriteOther)
    {
        // The owner keeps full access, and others may list and enter the folder. Whether others
        // may also make and remove files in it depends on the extra bits: passing none gives a
        // folder that the unprivileged writer can use but not change.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther | extra);
    }
};

TEST_F(ProfileProcesses, EightWritersAtOnceLoseNoKey)
{
    const QString ini = tmp.file("Compartido.ini");
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < 8; ++w) {
        // Held by pointer because a QProcess can be neither copied nor moved. Starting one does
        // not wait for it, so the eight overlap.
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(QVPROFILE_WRITER),
                              {"keys", ini, "Claves", QStringLiteral("W%1").arg(w), "50"});
    }
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0);
    }
    // 8 writers with 50 keys each. A writer that read the file before another had replaced it and
    // wrote afterwards would drop the other's key and lower this count.
    EXPECT_EQ(keys(ini, "Claves").size(), 400);
    for (int w = 0; w < 8; ++w)
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(readString(ini, "Claves", QStringLiteral("W%1_%2").arg(w).arg(i), "-"), QString::number(i))
                << w << "/" << i;
    EXPECT_EQ(entries(tmp.path()), QStringList{"Compartido.ini"}) << "no lock or temporary file is left";
}

// Sixteen writers, eight of each of two users, in a folder set up as a shared
// network folder is, under the usual umask: every write is reported done and
// kept, and the lock file takes the INI file's own permission bits.
TEST_F(ProfileProcesses, WritersOfTwoUsersInASharedFolderLoseNoKey)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "two users need root to become them";
    // Child processes inherit the umask, so it has to be in force before the writers start.
    const qv::testing::UsualUmask umask;
    const QString shared = tmp.file("Compartida");
    ASSERT_TRUE(qv::testing::makeSharedFolder(tmp.path(), shared));
    const QString ini = shared + "/Compartido.ini";
    tmp.write("Compartida/Compartido.ini", "[Claves]\r\n");
    ASSERT_TRUE(qv::testing::giveTo(ini, qv::testing::kNobody, 0664));

    constexpr int kWriters = 16, kKeys = 150;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        // Odd writers run as one user and even ones as the other, so that both keep meeting the
        // same lock file.
        writers.back()->start(QStringLiteral(QVPROFILE_WRITER),
                              {w % 2 ? "--second-user" : "--nobody", "keys", ini, "Claves",
                               QStringLiteral("W%1").arg(w), QString::number(kKeys)});
    }
    // Failures are added up rather than stopping at the first, so that a write reported as failed
    // can be told from one that was reported done and then lost.
    int failed = 0;
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(240000));
        failed += writer->exitCode() != 0;
    }
    // Makes the reads below start from the file on disk and not from anything this process
    // remembers of it.
    clearCache();
    EXPECT_EQ(failed, 0) << "writers with a write reported failed";
    // 16 writers with 150 keys each make 2400.
    EXPECT_EQ(keys(ini, "Claves").size(), kWriters * kKeys) << "writes lost";
    EXPECT_EQ(entries(shared), QStringList{"Compartido.ini"}) << "no lock or temporary file is left";
}

// A lock file that the writer cannot open (another user's, not writable by
// it) fails the write: it never goes on unlocked.
TEST_F(ProfileProcesses, AWriteWhoseLockCannotBeOpenedFailsAndChangesNothing)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "another user's lock file needs root to be made";
    const QString shared = tmp.file("Compartida");
    ASSERT_TRUE(qv::testing::makeSharedFolder(tmp.path(), shared));
    const QByteArray before = "[A]\r\nk=1\r\n";
    const QString ini = tmp.write("Compartida/P.ini", before);
    // Anyone may write the INI file itself, which leaves the lock as the one obstacle.
    ASSERT_TRUE(qv::testing::giveTo(ini, qv::testing::kNobody, 0666));
    // The lock's name is a dot, the file name in lower case and ".lock". The lower case lets
    // writers that spell the name differently meet at the same lock.
    const QString lock = tmp.write("Compartida/.p.ini.lock", {});
    ASSERT_TRUE(qv::testing::giveTo(lock, qv::testing::kSecondUser, 0600));

    EXPECT_EQ(run({"--nobody", "write", ini, "A", "k", "2"}), 1);
    EXPECT_EQ(readFile(ini), before);
    // The other user's lock file stays as well; the failed writer did not clear it away.
    EXPECT_EQ(entries(shared), (QStringList{".p.ini.lock", "P.ini"}));
}

TEST_F(ProfileProcesses, AFileThatCannotBeReadIsNotReplaced)
{
    // The writer may make files here, so it could replace the INI file by rename; only the missing
    // right to read it stands in the way.
    openFolder(tmp.path());
    const QByteArray before = "[A]\r\nk=1\r\nj=2\r\n";
    const QString ini = tmp.write("Privado.ini", before);
    // Writable but not readable for others. A writer that took an unreadable file for an empty one
    // would put back only its own key and lose "j".
    QFile::setPermissions(ini, QFileDevice::WriteOwner | QFileDevice::WriteOther);
    EXPECT_EQ(run({"--nobody", "write", ini, "A", "k", "3"}), 1);
    // The owner's right to read comes back first, or the check of the bytes might not be able to
    // open the file.
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(ini), before);
    EXPECT_EQ(entries(tmp.path()), QStringList{"Privado.ini"});
}

TEST_F(ProfileProcesses, AWritableFileInAFolderThatCannotBeWrittenIsWrittenInPlace)
{
    openFolder(tmp.path());
    QDir(tmp.path()).mkdir("Cerrada");
    const QString folder = tmp.file("Cerrada");
    const QString ini = tmp.write("Cerrada/P.ini", "[A]\r\nk=1\r\n; nota\r\n");
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                   QFileDevice::WriteOther);
    // Taken before the writes: with no new file possible in the folder, the content has to change
    // inside this same file.
    const ino_t inode = qv::testing::inodeOf(ini);
    // Closed only after the file has been made in it. From here on the writer can open what is
    // there but cannot add a temporary or a lock file.
    openFolder(folder, {});

    EXPECT_EQ(run({"--nobody", "write", ini, "A", "k", "2"}), 0);
    EXPECT_EQ(run({"--nobody", "write", ini, "B", "nueva", "x"}), 0);
    // Writing in place needs a file that is already there, so a new name in the same folder fails.
    EXPECT_EQ(run({"--nobody", "write", folder + "/Nuevo.ini", "A", "k", "1"}), 1);
    openFolder(folder);
    EXPECT_EQ(readFile(ini), "[A]\r\nk=2\r\n; nota\r\n[B]\r\nnueva=x\r\n");
    EXPECT_EQ(qv::testing::inodeOf(ini), inode) << "written in place";
    EXPECT_EQ(entries(folder), QStringList{"P.ini"});
}

TEST_F(ProfileProcesses, AKilledWriteLeavesTheOldOrTheNewFileWholeAndItsTemporaryGoesWithTheNextWrite)
{
    const QString ini = tmp.file("Grande.ini");
    // Eight values of 512 KiB make a file of about 4 MiB, large enough for a write to take a while
    // and for a kill to land inside it.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(writeString(ini, "Datos", QStringLiteral("V%1").arg(i), QString(512 * 1024, QChar(u'a' + i))));
    ASSERT_TRUE(writeString(ini, "Estado", "K", "B"));
    // The two states the writer switches between differ only in the value of "K". The file is left
    // in the state "A", in which each round starts.
    const QByteArray second = readFile(ini);
    ASSERT_TRUE(writeString(ini, "Estado", "K", "A"));
    const QByteArray first = readFile(ini);

    int leftovers = 0;
    // At least 6 rounds, then on until one kill has left something behind, with 40 as the limit.
    for (int round = 0; round < 40 && (round < 6 || leftovers == 0); ++round) {
        QProcess writer;
        writer.start(QStringLiteral(QVPROFILE_WRITER), {"alternate", ini, "Estado", "K", "B", "A"});
        // The kill waits for the first output of the writer, so that it does not strike before the
        // program is running.
        ASSERT_TRUE(writer.waitForReadyRead(60000));
        // The delays run 0, 7, 14 up to 49 milliseconds and then 6, 13 and so on. They do not
        // repeat within 40 rounds, which spreads the kills over different points of a write.
        QThread::msleep(round * 7 % 50);
        writer.kill(); // SIGKILL
        writer.waitForFinished(60000);

        const QByteArray now = readFile(ini);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
        // More than the INI file in the folder means that the kill fell in the middle of a write.
        leftovers += entries(tmp.path()).size() > 1;
        // The next write that changes the file: a write of what the file
        // already holds changes nothing and writes nothing.
        ASSERT_TRUE(writeString(ini, "Estado", "K", now == first ? "B" : "A"));
        EXPECT_EQ(entries(tmp.path()), QStringList{"Grande.ini"}) << "round " << round;
        // Back to the state "A", so that the two byte arrays stay the only valid contents in the
        // next round.
        ASSERT_TRUE(writeString(ini, "Estado", "K", "A"));
        EXPECT_EQ(readFile(ini), first);
    }
    // If no kill ever interrupted a write, the checks above have proved nothing, so the test
    // fails.
    EXPECT_GT(leftovers, 0) << "no kill landed inside a write";
}

// A scratch writer killed at any point leaves nothing beside its file and
// holds up no later write: the next one takes the file at its name and, the
// values written being of one length, leaves it as a fresh write would.
TEST_F(ProfileProcesses, AKilledScratchWriteLeavesNothingBesideTheFileAndHoldsUpNoNextWrite)
{
    const QString ini = tmp.file("KWE1.TMP");
    QList<KeyValue> datos;
    for (int i = 0; i < 8; ++i)
        datos.append({"Datos", QStringLiteral("V%1").arg(i), QString(512 * 1024, QChar(u'a' + i))});
    ASSERT_TRUE(writeScratchStrings(ini, datos));
    // Unlike a normal write, this kind must keep the same file throughout, so the number is taken
    // once and compared in every round.
    const ino_t inode = qv::testing::inodeOf(ini);
    // The value "C" is as long as the "B" and "A" of the killed writer, so the file has the same
    // length whichever was written last.
    const QList<KeyValue> todos = datos + QList<KeyValue>{{"Estado", "K", "C"}};
    TempFolder otra;
    // The same values written in another folder without any kill give the bytes to expect.
    ASSERT_TRUE(writeScratchStrings(otra.file("KWE1.TMP"), todos));
    const QByteArray whole = readFile(otra.file("KWE1.TMP"));
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(QVPROFILE_WRITER), {"scratch", ini, "Estado", "K", "B", "A"});
        ASSERT_TRUE(writer.waitForReadyRead(60000));
        QThread::msleep(round * 7 % 50);
        writer.kill(); // SIGKILL
        writer.waitForFinished(60000);

        // The file is not looked at right after the kill, because a write at its own name may stop
        // half way. All keys are given again, so the result does not depend on what the killed
        // writer left.
        ASSERT_TRUE(writeScratchStrings(ini, todos)) << "round " << round;
        EXPECT_TRUE(readFile(ini) == whole) << "round " << round;
        EXPECT_EQ(entries(tmp.path()), QStringList{"KWE1.TMP"}) << "round " << round;
        EXPECT_EQ(qv::testing::inodeOf(ini), inode) << "round " << round;
    }
}

TEST_F(ProfileProcesses, WritersThroughALinkAndTheRealNameShareOneLock)
{
    // Made first, so that its name is not the spelling of whichever writer
    // comes first.
    const QString ini = tmp.write("Compartido.ini", "");
    ASSERT_EQ(::symlink("Compartido.ini", QFile::encodeName(tmp.file("Enlace.ini")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(tmp.path()).constData(), QFile::encodeName(tmp.file("Carpeta")).constData()),
              0);
    // The real name, the link, the real name in other case through a linked folder, and the link
    // in other case. Two writers use each of them, and locks named after the spelling would let
    // them overwrite each other.
    const QString names[] = {ini, tmp.file("Enlace.ini"), tmp.file("Carpeta/COMPARTIDO.INI"), tmp.file("ENLACE.INI")};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < 8; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(QVPROFILE_WRITER),
                              {"keys", names[w % 4], "Claves", QStringLiteral("W%1").arg(w), "50"});
    }
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0);
    }
    EXPECT_EQ(keys(ini, "Claves").size(), 400);
    EXPECT_EQ(QFile::symLinkTarget(tmp.file("Enlace.ini")), QFileInfo(ini).canonicalFilePath()) << "still a link";
    // Sorted by name, only the file and the two links are left: no second INI file under another
    // spelling and no lock file.
    EXPECT_EQ(entries(tmp.path()), QStringList({"Carpeta", "Compartido.ini", "Enlace.ini"}));
}

TEST_F(ProfileProcesses, AFifoOrADeviceFailsAtOnce)
{
    // In a child, which the test ends if it blocks.
    const QString fifo = tmp.file("Tuberia.ini");
    // Opening a FIFO for reading normally blocks until someone opens it for writing, which nobody
    // does here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto read = [](const QString &file) {
        // The read gets 20 seconds. An answer of "falta", the default, shows that the file was
        // given up and not waited for.
        return qv::testing::outputOf(QStringLiteral(QVPROFILE_WRITER), {"read", file, "A", "k", "falta"}, 20000);
    };
    EXPECT_EQ(read(fifo), "falta");
    // This device never comes to an end, so reading it whole would not finish.
    EXPECT_EQ(read("/dev/zero"), "falta");
    EXPECT_EQ(qv::testing::runToEnd(QStringLiteral(QVPROFILE_WRITER), {"write", fifo, "A", "k", "1"}, 20000), 1);
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    // The failed write has not put a regular file in the place of the FIFO.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(entries(tmp.path()), QStringList{"Tuberia.ini"});
}

TEST(Profile, AScratchWriteOfARunsTemporaryKeepsTheKeysAndTheFileItself)
{
    TempFolder tmp;
    const QString path = tmp.write("KWE1.TMP", "[Parametros]\r\nA=1\r\n");
    struct stat antes;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &antes), 0);
    // The list names "B" before "A", but "A" has a line already and keeps its place, so "B"
    // follows it. The new section goes to the end.
    ASSERT_TRUE(writeScratchStrings(path, {{"Parametros", "B", "dos"}, {"Parametros", "A", "uno"}, {"KWE", "C", "3"}}));
    EXPECT_EQ(readFile(path), QByteArray("[Parametros]\r\nA=uno\r\nB=dos\r\n[KWE]\r\nC=3\r\n"));
    EXPECT_EQ(readString(path, "Parametros", "B", "-"), "dos");
    // Written at its name: the same file, no temporary beside it.
    struct stat despues;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &despues), 0);
    EXPECT_EQ(despues.st_ino, antes.st_ino);
    EXPECT_FALSE(QFileInfo::exists(qv::safewrite::temporaryFor(path)));
    // A name that would not read back is refused, the file unchanged.
    EXPECT_FALSE(writeScratchStrings(path, {{"Parametros", "", "x"}}));
    // The earlier value is still there after the refused write.
    EXPECT_EQ(readString(path, "Parametros", "A", "-"), "uno");
}
