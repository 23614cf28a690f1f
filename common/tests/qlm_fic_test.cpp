// The file and folder helpers: path texts with both separators, listings in
// a temporary folder, copying and appending checked byte for byte (also from
// other processes: killed mid-copy, or without the right to write the
// folder), folders made and emptied, and the generic text-file loader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/qlm_fic.h"
#include "common/qlm_fic_testhooks.h"
#include "platform/core/codec.h"
#include "platform/testing/collections.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/processes.h"
#include "platform/testing/users.h"

using namespace QLM_FIC;

namespace {

// Several box titles are this text, a colon and the function's name, as for booCopiarFichero.
// Others are shown without it, such as "booAgregarFichero" or "Comparar Ficheros", so each test
// spells out the title it expects.
const QString kModulo = QStringLiteral("Funciones generales de ficheros");

QStringList items(const ListaNombres &col)
{
    QStringList out;
    for (const QString &s : col)
        out << s;
    return out;
}

// Order and repeats are lost here, which suits listings whose order the tests leave open. Where
// order counts, items() is compared instead.
QSet<QString> asSet(const ListaNombres &col)
{
    const QStringList list = items(col);
    return QSet<QString>(list.begin(), list.end());
}

// Everything in the folder, hidden files included.
QStringList everything(const QString &folder)
{
    // QDir::System brings in links whose target does not exist, so a leftover of that kind shows
    // up too. Sorting by name lets the result be compared with a literal list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Byte i is (i * 7 + seed) % 251, so seed 3 gives 3, 10, 17 and so on. The run repeats after 251
// bytes, which divides no power of two: a block of 4096 bytes ends 80 places into a run, so a
// lost, doubled or swapped block changes the content. Two different seeds below 251 differ at
// every position.
QByteArray pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 251);
    return bytes;
}

} // namespace

TEST(PathTexts, TakeApartAndJoinWithEitherSeparator)
{
    struct Case
    {
        // rutaSinBarras is what strExtraerRuta gives when its second argument is true. The other
        // columns each belong to one function called with the path alone.
        QString path, ruta, rutaSinBarras, nombre, extension, sinExtension;
    };
    // The last separator of either kind ends the folder, and blanks around the whole path go. The
    // extension starts after the last dot, so "a.b.c" splits into "a.b" and "c", and ".profile" is
    // all extension with an empty name. Without separators "\sub\" loses both backslashes, but
    // "/home/u" keeps its leading slash and "/" stays as it is, since there the slash is the root.
    const Case cases[] = {
        {"C:\\A\\B\\f.txt", "C:\\A\\B\\", "C:\\A\\B", "f.txt", "txt", "f"},
        {"/home/u/a.b.c", "/home/u/", "/home/u", "a.b.c", "c", "a.b"},
        {" C:\\A/b\\f ", "C:\\A/b\\", "C:\\A/b", "f", "", "f"},
        {"dir\\", "dir\\", "dir", "", "", ""},
        {"f.txt", "", "", "f.txt", "txt", "f"},
        {"x/.profile", "x/", "x", ".profile", "profile", ""},
        {"f.", "", "", "f.", "", "f"},
        {"\\sub\\", "\\sub\\", "sub", "", "", ""},
        {"/f", "/", "/", "f", "", "f"},
        {"", "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        const std::string at = c.path.toStdString();
        EXPECT_EQ(strExtraerRuta(c.path), c.ruta) << at;
        EXPECT_EQ(strExtraerRuta(c.path, true), c.rutaSinBarras) << at;
        EXPECT_EQ(strExtraerNombreFichero(c.path), c.nombre) << at;
        EXPECT_EQ(strExtraerExtension(c.path), c.extension) << at;
        EXPECT_EQ(strExtraerNombreSinExtension(c.path), c.sinExtension) << at;
    }

    // A "/" is put in between unless the folder already ends with a separator of either kind. One
    // leading separator of the name is dropped, so two backslashes before "f" leave one. With a
    // blank folder the name comes back as it is, its leading backslash included.
    const std::tuple<QString, QString, QString> joins[] = {
        {"C:\\A", "f.txt", "C:\\A/f.txt"},
        {"C:\\A\\", "f.txt", "C:\\A\\f.txt"},
        {"C:\\A", "\\f.txt", "C:\\A/f.txt"},
        {"/tmp/a/", "/f.txt", "/tmp/a/f.txt"},
        {"/tmp", " f.txt ", "/tmp/f.txt"},
        {"", "f.txt", "f.txt"},
        {"  ", "\\f.txt", "\\f.txt"},
        {"/tmp", "\\\\f", "/tmp/\\f"},
        {"/tmp", "", "/tmp/"},
    };
    for (const auto &[folder, name, expected] : joins)
        EXPECT_EQ(strComponerRuta(folder, name), expected) << folder.toStdString() << " + " << name.toStdString();

    // A trailing separator of either kind goes, but a leading one goes just when it is a
    // backslash: "/a/" keeps the slash that makes it absolute. In " \a" the blank stands before
    // the backslash, which therefore stays although the blank itself is trimmed.
    const std::pair<QString, QString> stripped[] = {
        {"\\a\\", "a"}, {"a/", "a"}, {"/a/", "/a"}, {" \\a", "\\a"}, {"\\", ""}, {"/", "/"}, {"", ""},
    };
    for (const auto &[text, expected] : stripped)
        EXPECT_EQ(strQuitarBarrasRuta(text), expected) << text.toStdString();
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and no
// recorded boxes. Counts of boxes add up within a test unless it calls boxes.clear().
class FolderTest : public ::testing::Test
{
protected:
    qv::testing::TempFolder temp;
    qv::testing::MessageBoxRecorder boxes;
    QString root() const { return temp.path(); }
    // Makes the missing parent folders first, so a test can name a file several levels down in one
    // call. The result is the full path, ready to pass to the function under test.
    QString make(const QString &relative, const QByteArray &bytes = "x")
    {
        const QString path = temp.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        return temp.write(relative, bytes);
    }
};

TEST_F(FolderTest, ListsVisibleFilesUpToTheMaximum)
{
    for (int i = 1; i <= 5; ++i)
        make(QStringLiteral("a%1.txt").arg(i));
    make("other.dat");
    make(".hidden.txt");
    QDir(root()).mkdir("sub.txt");

    ListaNombres list;
    // Shows that a last argument of true empties the list first: with "stale" left in, the next
    // count would be 3 and not 2.
    list.add("stale");
    // The pattern matches without regard to case. Which two of the five files come first is left
    // open, so the test looks at the count and the first letter alone.
    EXPECT_TRUE(booObtenerListaArchivos(root(), "*.TXT", list, false, 2, true));
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(items(list).first().startsWith("a"));

    // A maximum of 0 sets no limit. The hidden file and the folder called sub.txt match the
    // pattern by name but are left out.
    EXPECT_TRUE(booObtenerListaArchivos(root(), "*.txt", list, false, 0, true));
    EXPECT_EQ(asSet(list), (QSet<QString>{"a1.txt", "a2.txt", "a3.txt", "a4.txt", "a5.txt"}));

    // -1 sets no limit either, and a folder ending in a backslash is accepted. The six are the
    // five a*.txt files and other.dat.
    EXPECT_TRUE(booObtenerListaArchivos(root() + "\\", "", list, false, -1, true));
    EXPECT_EQ(list.count(), 6);

    // Not emptied: added after what was there.
    EXPECT_TRUE(booObtenerListaArchivos(root(), "other.*", list, false, 0, false));
    EXPECT_EQ(list.count(), 7);
    EXPECT_EQ(items(list).last(), "other.dat");

    // A pattern with a folder of its own, and a missing folder.
    make("deep/q.txt");
    // The result holds the bare name, without the folder that came with the pattern. The missing
    // folder below counts as success with an empty list, and shows no box.
    EXPECT_TRUE(booObtenerListaArchivos(root(), "deep/*.txt", list, false, 0, true));
    EXPECT_EQ(items(list), QStringList{"q.txt"});
    EXPECT_TRUE(booObtenerListaArchivos(root() + "/missing", "*.*", list, false, 0, true));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(FolderTest, RecursiveListingGivesFullPathsSubFoldersFirst)
{
    make("top.txt");
    make("s1/one.txt");
    make("s1/deeper/two.txt");
    make("s2/three.txt");
    // A hidden folder must be neither listed nor entered: its file matches "*.txt" and would make
    // the recursive listing one entry too long.
    make(".git/hidden.txt");

    ListaNombres folders;
    EXPECT_TRUE(booObtenerListaCarpetas(root(), folders));
    EXPECT_EQ(asSet(folders), (QSet<QString>{"s1", "s2"}));
    // The same list is passed again, so the 0 below also shows that the two names of the first
    // call were cleared.
    EXPECT_TRUE(booObtenerListaCarpetas(root() + "/s2", folders));
    EXPECT_EQ(folders.count(), 0);

    ListaNombres list;
    list.add("kept");
    // In a recursive listing "kept" survives although the last argument is true. The five entries
    // are that one and the four visible files, now with full paths.
    EXPECT_TRUE(booObtenerListaArchivos(root(), "*.txt", list, true, 0, true));
    const QStringList got = items(list);
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got.first(), "kept");
    EXPECT_EQ(got.last(), root() + "/top.txt");
    const qsizetype two = got.indexOf(root() + "/s1/deeper/two.txt");
    const qsizetype one = got.indexOf(root() + "/s1/one.txt");
    // indexOf gives -1 for a missing path, so this also proves that two.txt was found. If one.txt
    // were missing, the comparison after it would fail, as no index lies below -1.
    ASSERT_GT(two, 0);
    EXPECT_LT(two, one);
    EXPECT_TRUE(got.contains(root() + "/s2/three.txt"));
}

TEST_F(FolderTest, FilesAreTestedDeletedAndCopied)
{
    const QString file = make("Data.TXT", "hello");
    EXPECT_TRUE(booExisteFichero(" " + file + " "));
    EXPECT_TRUE(booExisteFichero(root() + "\\data.txt")); // looked up without regard to case
    EXPECT_FALSE(booExisteFichero(root()));
    EXPECT_FALSE(booExisteFichero(""));
    EXPECT_TRUE(booExisteCarpeta(root()));
    EXPECT_FALSE(booExisteCarpeta(file));
    EXPECT_FALSE(booExisteCarpeta(""));
    // Unlike booExisteFichero, which trims the blanks around a name, the folder test takes the
    // name as given, so a leading blank makes it another name.
    EXPECT_FALSE(booExisteCarpeta(" " + root()));

    QFile::setPermissions(file, QFile::ReadOwner);
    EXPECT_TRUE(booQuitarAtributosFichero(file));
    EXPECT_TRUE(QFileInfo(file).isWritable());
    EXPECT_FALSE(booQuitarAtributosFichero(root() + "/none"));

    // The old content is longer than the new, so a copy that overwrote without cutting the file
    // would leave a tail after "hello".
    const QString target = make("target.bin", "old and longer");
    EXPECT_TRUE(booCopiarFichero(file, target));
    EXPECT_EQ(qv::testing::readFile(target), "hello");
    // Copying a file onto itself must succeed and keep its bytes; opening the target for writing
    // before reading the source would empty it.
    EXPECT_TRUE(booCopiarFichero(file, file));
    EXPECT_EQ(qv::testing::readFile(file), "hello");
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_FALSE(booCopiarFichero(root() + "/none", target));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, kModulo + ":booCopiarFichero");
    EXPECT_EQ(boxes.last().style, qv::vbInformation);
    EXPECT_EQ(boxes.last().prompt,
              "Origen: " + root() + "/none\r\nDestino: " + target + "\r\nError: No se ha encontrado el archivo");
    // The target's folder does not exist. This failure shows the second box, and the one under the
    // size limit the third, which gives the count of 3 checked later.
    EXPECT_FALSE(booCopiarFichero(file, root() + "/nofolder/x"));
    EXPECT_EQ(qv::testing::readFile(target), "hello");

    // The final write fails (the file size limit stops the last block).
    const QString big = make("big.bin", pattern(200000, 3));
    {
        // The source has 200000 bytes, 1000 over the limit, so the earlier blocks go through and
        // the failure comes at the end. The inner braces end the limit's scope before the test
        // goes on.
        qv::testing::FileSizeLimit limit(199000);
        EXPECT_FALSE(booCopiarFichero(big, target));
    }
    EXPECT_EQ(qv::testing::readFile(target), "hello");
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_TRUE(boxes.last().prompt.endsWith("Error: Error de acceso a la ruta o el archivo"))
        << boxes.last().prompt.toStdString();
    EXPECT_FALSE(everything(root()).join(" ").contains(".qvtmp")) << "the temporary goes with a failed copy";

    // BorrarFichero deletes a read-only file and trims the name. A file that is not there gives
    // false without a box, and a blank name gives true with nothing to delete, so the count stays
    // at 3.
    QFile::setPermissions(file, QFile::ReadOwner);
    EXPECT_TRUE(BorrarFichero(" " + file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(BorrarFichero(file));
    EXPECT_TRUE(BorrarFichero("  "));
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(FolderTest, AppendingCopiesEveryByteInBlocks)
{
    struct Case
    {
        // A target of -1 stands for no target file at all, 0 for one that exists and is empty.
        qsizetype source, target;
    };
    // The pair 0 and -1 is the edge case: with nothing to append, the missing target must still be
    // made, as an empty file.
    for (const Case c : {Case{10000, 3}, Case{0, 3}, Case{0, -1}, Case{12345, -1}, Case{4999, 0}}) {
        const QByteArray source = pattern(c.source, 1);
        const QByteArray before = c.target < 0 ? QByteArray() : pattern(c.target, 2);
        const QString src = make("src.bin", source);
        const QString dst = temp.file("dst.bin");
        QFile::remove(dst);
        if (c.target >= 0)
            make("dst.bin", before);
        EXPECT_TRUE(booAgregarFichero(dst, src)) << c.source;
        EXPECT_TRUE(QFile::exists(dst));
        EXPECT_EQ(qv::testing::readFile(dst), before + source) << c.source << " onto " << c.target;
        EXPECT_EQ(qv::testing::readFile(src), source);
    }
    EXPECT_EQ(boxes.count(), 0);

    const QString created = temp.file("never.bin");
    // With the source missing, the target must not appear, so the source has to be found before
    // the target is created.
    EXPECT_FALSE(booAgregarFichero(created, temp.file("none.bin")));
    EXPECT_FALSE(QFile::exists(created));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "booAgregarFichero");
}

TEST_F(FolderTest, FoldersAreMadeAndEmptied)
{
    EXPECT_TRUE(booCrearRuta(root() + "\\A\\b/C"));
    EXPECT_TRUE(booExisteCarpeta(root() + "/A/b/C"));
    EXPECT_TRUE(booCrearRuta(root() + "/A/b/C/"));
    EXPECT_TRUE(booCrearRuta(root() + "/a/B/d")); // existing parts looked up without regard to case
    // The new folder lies in the existing A/b, and no second tree a/B was started beside it.
    EXPECT_TRUE(QFileInfo(root() + "/A/b/d").isDir());
    // A path that begins with a backslash is refused here, and it must not be taken as relative to
    // the current folder either.
    EXPECT_FALSE(booCrearRuta("\\relative\\x"));
    EXPECT_FALSE(QFileInfo::exists("relative"));
    // An empty path has nothing to make and counts as success, whereas booCrearCarpeta fails on an
    // empty name.
    EXPECT_TRUE(booCrearRuta(""));
    make("file");
    EXPECT_FALSE(booCrearRuta(root() + "/file/sub"));

    // booCrearCarpeta makes exactly one folder: it fails when the folder exists or when its parent
    // is missing. booCrearRuta takes an existing folder as success and makes the parents.
    EXPECT_FALSE(booCrearCarpeta(root() + "/A"));
    EXPECT_TRUE(booCrearCarpeta(root() + "/E"));
    EXPECT_FALSE(booCrearCarpeta(root() + "/F/G"));
    EXPECT_FALSE(booCrearCarpeta(""));

    make("E/one.txt");
    make("E/two");
    make("E/.keep");
    QDir(root()).mkdir("E/sub");
    // Emptying deletes the visible files and leaves hidden files and subfolders.
    // booEliminarCarpeta's failure on a hidden file, tested further down, rests on the same rule.
    VaciarCarpeta(root() + "/E");
    QStringList left = QDir(root() + "/E").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{".keep", "sub"}));

    // A blank folder name is not the current folder.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root() + "/E"));
    // A folder whose name is two blanks makes both mistakes visible: a name used untrimmed would
    // reach this folder, and a trimmed one that is then empty could reach the current folder with
    // three.txt in it.
    QDir(root() + "/E").mkdir("  ");
    make("E/three.txt");
    boxes.clear();
    for (const QString blank : {"", " ", "   "}) {
        VaciarCarpeta(blank);
        BorrarCarpeta(blank);
    }
    QDir::setCurrent(current);
    EXPECT_TRUE(QFile::exists(root() + "/E/three.txt"));
    EXPECT_TRUE(booExisteCarpeta(root() + "/E/  "));
    // Three blank names give three boxes, all from VaciarCarpeta; BorrarCarpeta ignores a blank
    // name silently.
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().title, "Vaciar Carpeta");
    EXPECT_EQ(boxes.last().prompt, "No se ha encontrado la ruta de acceso");
    boxes.clear();
    // Clears away what the blank names needed. Folder E still holds .keep and sub, which is what
    // stops the next BorrarCarpeta from removing it.
    QDir(root() + "/E").rmdir("  ");
    QFile::remove(root() + "/E/three.txt");

    BorrarCarpeta(root() + "/E"); // not empty: ignored
    EXPECT_TRUE(booExisteCarpeta(root() + "/E"));
    BorrarCarpeta(root() + "/A/b/d");
    EXPECT_FALSE(booExisteCarpeta(root() + "/A/b/d"));
    BorrarCarpeta(root() + "/none");
    EXPECT_EQ(boxes.count(), 0);
}

// A name that comes to the root folder is never emptied: the step shows its
// box and deletes nothing. Run in a process whose root folder is the test's
// own, so a fault would only empty that.
TEST_F(FolderTest, TheRootFolderIsNeverEmptied)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a root folder of the test's own needs root";
    make("uno.txt");
    make("dos.dat");
    // The names that go through sub and back up resolve only if the folder exists, so without it
    // they would fail as missing paths and prove nothing about the root.
    QDir(root()).mkdir("sub");
    // All six come to the root once backslashes count as separators: "\." becomes "/." and
    // "\sub\..\" becomes "/sub/../". Comparing the text with "/" alone would catch just the first.
    const QStringList names{"/", "\\", "//", "\\.", "/sub/..", "\\sub\\..\\"};
    // A change of root folder lasts for the rest of a process's life, so it is made in a child.
    // The child must leave through _exit: a normal return would run the remaining tests a second
    // time and remove the temporary folder under the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // chroot does not move the current folder, so chdir follows it to bring the child inside
        // the new root. Exit status 100 marks a failed setup and cannot be confused with a count,
        // which is 6 at most.
        if (::chroot(QFile::encodeName(root()).constData()) != 0 || ::chdir("/") != 0)
            ::_exit(100);
        int refused = 0;
        for (const QString &name : names) {
            boxes.clear();
            VaciarCarpeta(name);
            // The whole condition is worked out before the addition, so each name adds 1 or 0. The
            // child's recorder is a copy the parent cannot see, hence the count travels in the
            // exit status.
            refused += boxes.count() == 1 && boxes.last().title == "Vaciar Carpeta";
        }
        ::_exit(refused);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), names.size()) << "names refused with one box each";
    EXPECT_EQ(everything(root()), (QStringList{"dos.dat", "sub", "uno.txt"}));
}

// The folder's name switched between the check and the emptying
// (renameat2 with RENAME_EXCHANGE) for a link to another folder, or, in a
// process whose root folder is the test's own, to the root folder: only the
// folder that was checked is emptied, what lies outside is untouched.
TEST_F(FolderTest, AFolderSwappedWhileItIsEmptiedLeavesWhatIsOutside)
{
    make("E/one.txt");
    make("E/two.dat");
    make("outside/kept.txt");
    ASSERT_TRUE(QFile::link(root() + "/outside", root() + "/decoy"));
    // Static variables can be used by the hook's lambda without a capture, and the child can later
    // point the same hook at other names.
    static QByteArray s_nombre, s_senuelo;
    s_nombre = QFile::encodeName(root() + "/E");
    s_senuelo = QFile::encodeName(root() + "/decoy");
    static int s_cambios;
    s_cambios = 0;
    // The hook swaps the two names in one step, after the folder was checked and before it is
    // emptied. From then on E is the link and decoy is the real folder. Only successful swaps are
    // counted, so a count of 1 proves that the switch really took place.
    QLM_FIC::pruebas::g_antesDeVaciar = [] {
        s_cambios += ::renameat2(AT_FDCWD, s_nombre.constData(), AT_FDCWD, s_senuelo.constData(), RENAME_EXCHANGE) == 0;
    };
    VaciarCarpeta(root() + "/E");
    EXPECT_EQ(s_cambios, 1);
    EXPECT_EQ(everything(root() + "/outside"), QStringList{"kept.txt"});
    // After the swap the real folder carries the name decoy, so this is where one.txt and two.dat
    // must be gone.
    EXPECT_EQ(everything(root() + "/decoy"), QStringList()) << "the folder checked is the one emptied";
    EXPECT_EQ(boxes.count(), 0);

    if (::geteuid() != 0) {
        // The hook is global and would go on swapping names in later tests, so it is reset on this
        // early way out as well as after the child has ended.
        QLM_FIC::pruebas::g_antesDeVaciar = nullptr;
        GTEST_SKIP() << "a root folder of the test's own needs root";
    }
    make("jail/keep.txt");
    make("jail/E/three.txt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The link is made after the change of root, so the "/" it names is the jail folder, and a
        // wrong step could empty no more than that.
        if (::chroot(QFile::encodeName(root() + "/jail").constData()) != 0 || ::chdir("/") != 0 ||
            ::symlink("/", "/decoy") != 0)
            ::_exit(100);
        // Inside the new root the paths are shorter, so the hook's names are set again. The child
        // works on its own copy of these variables and returns its swap count as exit status.
        s_nombre = "/E";
        s_senuelo = "/decoy";
        s_cambios = 0;
        VaciarCarpeta("/E");
        ::_exit(s_cambios);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QLM_FIC::pruebas::g_antesDeVaciar = nullptr;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(QFile::exists(root() + "/jail/keep.txt"));
    // Seen from outside, the folder that was checked is now jail/decoy; its three.txt is gone,
    // while keep.txt in the child's root folder stays.
    EXPECT_FALSE(QFile::exists(root() + "/jail/decoy/three.txt"));
}

// A tree goes depth first; links in it, or in its place, go as themselves
// and what they name stays; a hidden file keeps its folder, with the box of
// the folder that stayed.
TEST_F(FolderTest, AFolderTreeGoesWithItsLinksButNeverWhatTheyName)
{
    make("outside/kept.txt");
    make("T/one.txt");
    make("T/a/two.txt");
    make("T/a/b/three.txt");
    ASSERT_TRUE(QFile::link(root() + "/outside", root() + "/T/a/to_folder"));
    ASSERT_TRUE(QFile::link(root() + "/outside/kept.txt", root() + "/T/to_file"));
    // A link to nothing fails an existence test that follows links, yet it still occupies its
    // folder. Unless it is deleted as a link, T/a/b cannot be removed, nor the folders above it.
    ASSERT_TRUE(QFile::link(root() + "/nothing", root() + "/T/a/b/dangling"));
    EXPECT_TRUE(booEliminarCarpeta(root() + "/T"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/T"));
    EXPECT_EQ(everything(root() + "/outside"), QStringList{"kept.txt"});

    // A link in the folder's place goes; the folder it names is not emptied.
    ASSERT_TRUE(QFile::link(root() + "/outside", root() + "/L"));
    EXPECT_TRUE(booEliminarCarpeta(root() + "/L"));
    // isSymLink asks about the link itself and not about the folder it names, which is still
    // there.
    EXPECT_FALSE(QFileInfo(root() + "/L").isSymLink());
    EXPECT_EQ(everything(root() + "/outside"), QStringList{"kept.txt"});
    EXPECT_EQ(boxes.count(), 0);

    make("H/sub/.hidden");
    make("H/plain.txt");
    // sub cannot be removed because of .hidden. The failure gives one box, for the innermost
    // folder, and is not reported again for H on the way up. That plain.txt is still there shows
    // that subfolders go before a folder's own files.
    EXPECT_FALSE(booEliminarCarpeta(root() + "/H"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "");
    EXPECT_EQ(boxes.last().style, qv::vbCritical);
    EXPECT_EQ(boxes.last().prompt, "No se pudo borrar la carpeta '" + root() + "/H/sub'");
    EXPECT_EQ(everything(root() + "/H"), (QStringList{"plain.txt", "sub"})) << "stopped before the files";

    boxes.clear();
    EXPECT_FALSE(booEliminarCarpeta(root() + "/none"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Eliminar Carpeta (Recursivamente)");
}

TEST_F(FolderTest, FilesCompareByTheirBytes)
{
    QByteArray big = qv::testing::randomBytes(12345, 7);
    const QString a = make("a", big), same = make("same", big);
    // Flipping the lowest bit of the last byte keeps the size equal, so only a comparison that
    // reads to the very end finds the difference.
    big[big.size() - 1] = char(big.back() ^ 1);
    const QString last = make("last", big);
    const QString shorter = make("shorter", big.left(100));
    const QString empty1 = make("e1", ""), empty2 = make("e2", "");
    EXPECT_TRUE(booCompararFicheros(a, same));
    EXPECT_TRUE(booCompararFicheros(a, a));
    EXPECT_TRUE(booCompararFicheros(empty1, empty2));
    EXPECT_FALSE(booCompararFicheros(a, last)) << "only the last byte differs";
    EXPECT_FALSE(booCompararFicheros(a, shorter));
    EXPECT_EQ(boxes.count(), 0);
    // A file that cannot be read gives false with a box, while files that merely differ give false
    // silently.
    EXPECT_FALSE(booCompararFicheros(a, root() + "/none"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Comparar Ficheros");
}

// Two programs making the same new path at once (two workstations
// installing into one network folder): both succeed, whichever makes each
// folder.
TEST_F(FolderTest, TwoProgramsMakingOnePathAtOnceBothSucceed)
{
    int failures = 0;
    for (int round = 0; round < 40; ++round) {
        // Each round uses a new path of eight folders, none of which exists yet, so the two
        // processes can meet at any of the eight levels.
        const QString path = root() + QStringLiteral("/r%1/a/b/c/d/e/f/g").arg(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(booCrearRuta(path) ? 0 : 1);
        // The parent makes the path while the child does the same. Waiting for the child before
        // this call would remove the overlap that is being tested.
        failures += booCrearRuta(path) ? 0 : 1;
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        failures += WEXITSTATUS(status);
        EXPECT_TRUE(booExisteCarpeta(path));
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(FolderTest, SystemFoldersEndWithASeparatorAndKeepTheirCase)
{
    // The environment belongs to the whole process, so both values are saved here and put back
    // before the checks, even if a check then fails.
    const QByteArray oldWindows = qgetenv("QV_WINDOWS_DIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    QDir(root()).mkdir("Mixed");
    // One folder is given without a final separator and the other with one; both results must end
    // with exactly one.
    qputenv("QV_WINDOWS_DIR", (root() + "/Mixed").toUtf8());
    qputenv("TMPDIR", (root() + "/Mixed/").toUtf8());
    const QString windows = strDirectorioWindows();
    const QString tempDir = strDirectorioTemporal();
    qputenv("QV_WINDOWS_DIR", oldWindows);
    // qgetenv gives an empty value for a variable that is not set, so TMPDIR is removed in that
    // case and not left behind as an empty one.
    if (oldTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
    EXPECT_EQ(windows, root() + "/Mixed/");
    EXPECT_TRUE(tempDir == root() + "/Mixed/") << tempDir.toStdString();
}

// Copies made by another process (qlm_fic_copier).
class CopyProcesses : public FolderTest
{
protected:
    static int run(const QStringList &arguments)
    {
        return qv::testing::runToEnd(QStringLiteral(QLM_FIC_COPIER), arguments);
    }
    // A file written in place keeps its inode, while one replaced by renaming another over it gets
    // a new one. Comparing inodes tells the two ways of copying apart.
    static ino_t inodeOf(const QString &path) { return qv::testing::inodeOf(path); }

    // Only the write right of other users changes; they can read and enter the folder in either
    // case. The owner keeps full rights, so the test itself can still work in it.
    static void setFolderWritable(const QString &folder, bool writable)
    {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | (writable ? QFile::WriteOther : QFile::Permissions()));
    }
};

TEST_F(CopyProcesses, AWritableTargetInAFolderThatCannotBeWrittenIsCopiedInPlace)
{
    setFolderWritable(root(), true);
    const QString source = make("source.txt", "new");
    const QString target = make("Cerrada/target.txt", "old and longer");
    QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    const ino_t inode = inodeOf(target);
    // With the folder closed no temporary can be made beside the target. The existing target,
    // writable by others, is then written directly, while the copy to other.txt must fail because
    // a new file is needed.
    setFolderWritable(root() + "/Cerrada", false);

    EXPECT_EQ(run({"--nobody", "copy", source, target}), 0);
    EXPECT_EQ(run({"--nobody", "copy", source, root() + "/Cerrada/other.txt"}), 1);
    setFolderWritable(root() + "/Cerrada", true);
    EXPECT_EQ(qv::testing::readFile(target), "new");
    EXPECT_EQ(inodeOf(target), inode) << "written in place";
    EXPECT_EQ(everything(root() + "/Cerrada"), QStringList{"target.txt"});
}

// In a folder with the sticky bit another user's file cannot be replaced,
// though it can be written and the folder takes new files: the copy gets as
// far as its final rename, which fails, and is reported as failed.
TEST_F(CopyProcesses, ACopyWhoseFinalRenameFailsIsReportedAsFailed)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "two users need root to become them";
    setFolderWritable(root(), false);
    const QString source = make("source.txt", "new");
    const QString target = make("Pegajosa/target.txt", "old");
    // The leading 1 is the sticky bit: anyone may add files, but only a file's owner, the folder's
    // owner or root may rename over or delete it.
    ASSERT_EQ(::chmod(QFile::encodeName(root() + "/Pegajosa").constData(), 01777), 0);
    ASSERT_TRUE(qv::testing::giveTo(source, 0, 0644));
    ASSERT_TRUE(qv::testing::giveTo(target, qv::testing::kNobody, 0666));

    // The target's mode 0666 would let this user write it directly, but the copy must not turn to
    // that after the failed rename: it returns 1 and the target still reads "old".
    EXPECT_EQ(run({"--second-user", "copy", source, target}), 1);
    EXPECT_EQ(qv::testing::readFile(target), "old");
    EXPECT_EQ(everything(root() + "/Pegajosa"), QStringList{"target.txt"}) << "the temporary went";
    EXPECT_EQ(run({"--nobody", "copy", source, target}), 0) << "its owner may replace it";
    EXPECT_EQ(qv::testing::readFile(target), "new");
}

TEST_F(CopyProcesses, AKilledCopyLeavesTheOldOrTheNewFileWholeAndItsTemporaryGoesWithTheNextCopy)
{
    // The two contents differ in size, 4 and 6 MiB, and in every byte they share, so a mix or a
    // part of them equals neither.
    const QByteArray first = pattern(4 << 20, 1), second = pattern(6 << 20, 2);
    const QString one = make("src/one.bin", first), two = make("src/two.bin", second);
    const QString target = make("dst/target.bin", first);

    int leftovers = 0;
    // Runs at least 6 rounds, then goes on until a kill has left a temporary behind, up to 40
    // rounds.
    for (int round = 0; round < 40 && (round < 6 || leftovers == 0); ++round) {
        QProcess copier;
        copier.start(QStringLiteral(QLM_FIC_COPIER), {"alternate", two, one, target});
        // The kill must not come before the helper has started, so the test waits for its first
        // output.
        ASSERT_TRUE(copier.waitForReadyRead(60000));
        // The wait before the kill goes 0, 7, 14, 21, 28, 35, 2, 9 milliseconds and so on, which
        // spreads the kills over different moments of a copy.
        QThread::msleep(round * 7 % 40);
        copier.kill(); // SIGKILL
        copier.waitForFinished(60000);

        const QByteArray now = qv::testing::readFile(target);
        // Compared through EXPECT_TRUE so that a failure prints the size and not megabytes of
        // content.
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
        leftovers += everything(root() + "/dst").size() > 1;
        // This copy has two tasks: it puts the first content back for the next round, and it must
        // clear the temporary that the killed process left.
        ASSERT_TRUE(booCopiarFichero(one, target));
        EXPECT_EQ(everything(root() + "/dst"), QStringList{"target.bin"}) << "round " << round;
    }
    // Without a single leftover no copy was interrupted, and the checks above would have passed
    // without testing anything.
    EXPECT_GT(leftovers, 0) << "no kill landed inside a copy";
    EXPECT_EQ(boxes.count(), 0);
}

// A copy that makes its target anew, killed at any moment, leaves no target
// or a whole one, never part of one, and the next copy takes over what it
// left beside it; onto a file that exists it never writes.
TEST_F(CopyProcesses, AKilledNewCopyLeavesNoTargetOrAWholeOne)
{
    const QByteArray bytes = pattern(6 << 20, 3);
    const QString source = make("src/one.bin", bytes);
    const QString target = root() + "/dst/target.bin";
    QDir().mkpath(root() + "/dst");
    int missing = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess copier;
        copier.start(QStringLiteral(QLM_FIC_COPIER), {"new", source, target});
        ASSERT_TRUE(copier.waitForReadyRead(60000));
        QThread::msleep(round * 7 % 40);
        copier.kill();
        copier.waitForFinished(60000);
        if (QFile::exists(target))
            EXPECT_EQ(qv::testing::readFile(target), bytes) << "round " << round;
        else
            ++missing;
        // CopiarFicheroNuevo refuses a target that exists, so a whole one left by the killed
        // process has to go first. An empty result means success.
        QFile::remove(target);
        EXPECT_FALSE(CopiarFicheroNuevo(source, target).has_value());
        EXPECT_EQ(everything(root() + "/dst"), QStringList{"target.bin"}) << "round " << round;
    }
    const QString other = make("src/other.bin", "other");
    const auto failure = CopiarFicheroNuevo(other, target);
    // The refusal comes back as a value with an error number, not as a box, and the target keeps
    // its bytes.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->number(), 58);
    EXPECT_EQ(qv::testing::readFile(target), bytes);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_GT(missing, 0) << "no kill landed inside a copy";
}

class GenericFileTest : public ::testing::Test
{
protected:
    qv::testing::TempFolder temp;
    qv::testing::MessageBoxRecorder boxes;
    // Entries add up over the loads of one test, so a test that counts them after several loads
    // must clear the list in between or allow for the earlier ones.
    ListaNombres errors;

    // Every call writes the same F.TXT again with ";" as separator. After the header flag come the
    // key column, whether a zero key counts as empty, the filter column and the filter value.
    std::optional<FicheroGenerico> load(const QByteArray &bytes, const QString &group, bool header,
                                        const QString &key = {}, bool zero = false, const QString &filter = {},
                                        const QString &value = {})
    {
        return colCargarFicheroGenerico(temp.write("F.TXT", bytes), ";", group, header, key, zero, filter, value,
                                        errors);
    }
};

// Rows count from 1. A keyed field is written as "key=value" and one without a key as its value
// alone, so one comparison covers names, values and order.
QStringList fields(const RegistroBAS &row)
{
    QStringList out;
    for (qsizetype i = 1; i <= row.count(); ++i)
        out << (row.hasKey(i) ? row.key(i) + "=" : QString()) + row.item(i);
    return out;
}

TEST_F(GenericFileTest, HeaderColumnsKeyEveryRowToTheirCount)
{
    // The rows end in CR LF, a lone CR or a lone LF, and each of these ends a row. The empty line
    // is skipped, but the line of blanks becomes row 4 with three empty fields. Missing fields are
    // filled up to the header's three columns, extra ones are dropped, and quotes stay part of the
    // text.
    auto file = load("Nif; Nombre ;Cuota\r\n"
                     " 1 ; Ana ; 10\r\n"
                     "\r\n"
                     "2;B\xd1"
                     "O\r"
                     "3;Eva;30;extra;more\n"
                     "   \r\n"
                     "4;\"x\";",
                     {}, true);
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->grouped);
    ASSERT_EQ(file->rows.count(), 5);
    EXPECT_EQ(fields(file->rows.item(1)), (QStringList{"Nif=1", "Nombre=Ana", "Cuota=10"}));
    EXPECT_EQ(fields(file->rows.item(2)), (QStringList{"Nif=2", "Nombre=BÑO", "Cuota="}));
    EXPECT_EQ(fields(file->rows.item(3)), (QStringList{"Nif=3", "Nombre=Eva", "Cuota=30"}));
    EXPECT_EQ(fields(file->rows.item(4)), (QStringList{"Nif=", "Nombre=", "Cuota="}));
    EXPECT_EQ(fields(file->rows.item(5)), (QStringList{"Nif=4", "Nombre=\"x\"", "Cuota="}));
    EXPECT_EQ(file->rows.item(1).item("NIF"), "1");
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GenericFileTest, WithoutHeaderFieldsAreByPosition)
{
    auto file = colCargarFicheroGenerico(temp.write("G.TXT", "a|b\r\nc\r\n"), "", {}, false, {}, false, {}, {}, errors);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(fields(file->rows.item(1)), (QStringList{"a", "b"}));
    // Without a header there is no column count to fill up to, so a short row keeps just the
    // fields it has.
    EXPECT_EQ(fields(file->rows.item(2)), (QStringList{"c"}));
}

TEST_F(GenericFileTest, FilterAndKeyColumns)
{
    const QByteArray text = "ID;TIPO\r\n"
                            "a1;x\r\n"
                            "0;X \r\n"
                            "b2;y\r\n"
                            ";x\r\n"
                            "00;x\r\n"
                            "5;x\r\n";
    auto file = load(text, {}, true, "id", true, "tipo", " x");
    ASSERT_TRUE(file.has_value()) << items(errors).join("|").toStdString();
    // The filter ignores case and outer blanks, so "X " matches " x" and only the row b2 drops out
    // of the six. Of the five left, "a1", "0", the empty one and "00" count as empty keys, which
    // leaves K_5.
    ASSERT_EQ(file->rows.count(), 5);
    // "a1" reads as 0 too: zero-as-empty looks at the leading number only.
    EXPECT_EQ(qv::testing::keysOf(file->rows), (QStringList{"", "", "", "", "K_5"}));

    // With the zero rule off, keys are "K_" and the text in capitals, so "00" is a key like any
    // other. The fourth row has an empty ID and stays without a key.
    auto keyed = load(text, {}, true, "ID", false);
    ASSERT_TRUE(keyed.has_value());
    EXPECT_TRUE(keyed->rows.contains("K_A1"));
    EXPECT_TRUE(keyed->rows.contains("K_00"));
    EXPECT_FALSE(keyed->rows.hasKey(4));

    // A repeated key fails the load.
    EXPECT_FALSE(load("ID\r\n7\r\n7\r\n", {}, true, "ID").has_value());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.item(1).startsWith("Error de ejecución: colCargarFicheroGenerico: "))
        << errors.item(1).toStdString();

    // Filter and key columns are found by name and so need the header.
    errors.clear();
    // "1" is not taken as a position here, unlike the group column, which may be given by number
    // when there is no header.
    EXPECT_FALSE(load("a;b\r\n", {}, false, "1").has_value());
    EXPECT_FALSE(load("a;b\r\n", {}, false, {}, false, "1", "a").has_value());
    EXPECT_EQ(errors.count(), 2);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GenericFileTest, ConsecutiveRowsFormGroups)
{
    // The group value is trimmed and put in capitals, so "a" and " A " fall into one group, K_A.
    // The rows inside a group are keyed by the key column, here V, and the flat list stays empty.
    auto file = load("G;V\r\na;1\r\n A ;2\r\nb;3\r\n", "g", true, "V");
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->grouped);
    EXPECT_EQ(file->rows.count(), 0);
    ASSERT_EQ(file->groups.count(), 2);
    EXPECT_EQ(file->groups.key(1), "K_A");
    EXPECT_EQ(file->groups.key(2), "K_B");
    EXPECT_EQ(file->groups.item("K_A").count(), 2);
    EXPECT_EQ(file->groups.item("K_A").key(2), "K_2");
    EXPECT_EQ(file->groups.item("K_B").item(1).item("V"), "3");

    // By position without a header.
    auto byPosition = load("1;a\r\n2;a\r\n3;c\r\n", "2", false);
    ASSERT_TRUE(byPosition.has_value());
    EXPECT_EQ(byPosition->groups.count(), 2);
    EXPECT_EQ(byPosition->groups.item("K_A").count(), 2);

    // Only neighbouring rows are joined, so the last A would start a second group under the key
    // K_A. That repeated key fails the load with one entry.
    EXPECT_FALSE(load("G\r\nA\r\nB\r\nA\r\n", "G", true).has_value());
    EXPECT_EQ(errors.count(), 1);
}

TEST_F(GenericFileTest, AMissingFileGivesOneEntry)
{
    const QString path = temp.file("none.txt");
    EXPECT_FALSE(colCargarFicheroGenerico(path, ";", {}, true, {}, false, {}, {}, errors).has_value());
    EXPECT_EQ(items(errors), QStringList{"colCargarFicheroGenerico: No se encuentra el archivo '" + path + "'."});
}

TEST(IndexarValores, RepeatedHeaderNamesAreReportedAndTheRestIndexed)
{
    // Keys are compared without regard to case, so the third name "a" repeats "A".
    RegistroBAS header;
    for (const char *n : {"A", "B", "a"})
        header.add(n);
    RegistroBAS row;
    for (const char *v : {"1", "2", "3", "4"})
        row.add(v);
    ListaNombres errors;
    IndexarValores(row, header, errors);
    // "3" is dropped because its column name is a repeat, and "4" because the header has no fourth
    // column. What remains are the values that could be given a key.
    EXPECT_EQ(fields(row), (QStringList{"A=1", "B=2"}));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.item(1).startsWith("Error de ejecución: IndexarValores: "));
}

TEST(strCarpetaPadre, TheFolderAboveWithEitherSeparator)
{
    // Trailing separators go first, even two of them, and then the last part is cut off. A final
    // blank counts as a part of its own, so "/opt/tolve/ModImp/ " gives the folder before it. For
    // "/opt" the result is empty and not "/".
    const std::pair<QString, QString> cases[] = {
        {"C:\\Programa\\ModImp", "C:\\Programa"},
        {"C:\\ModImp", "C:"},
        {"C:\\ModImp\\", "C:"},
        {"ModImp", ""},
        {"\\ModImp", ""},
        {"C:\\A\\B\\\\", "C:\\A"},
        {"/opt/tolve/ModImp", "/opt/tolve"},
        {"/opt/tolve/ModImp/ ", "/opt/tolve/ModImp"},
        {"/opt", ""},
        {"", ""},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(strCarpetaPadre(path), expected) << path.toStdString();
}

TEST(strNombreFicheroTemporal, NewEmptyFilesOfTheOwnerAloneUnderThePrefix)
{
    qv::testing::TempFolder dir;
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    // The prefix is trimmed, put in capitals and cut to three characters, so "LPDF" gives "LPD". A
    // blank one becomes "_$$".
    const std::pair<QString, QString> prefixes[] = {{" kwe ", "KWE"}, {"KWE", "KWE"}, {"LPDF", "LPD"},
                                                    {"", "_$$"},      {"  ", "_$$"},  {"pdf", "PDF"}};
    QSet<QString> names;
    for (const auto &[prefix, begins] : prefixes) {
        qv::testing::MessageBoxRecorder boxes;
        const QString name = strNombreFicheroTemporal(prefix);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(name).fileName().startsWith(begins)) << name.toStdString();
        // The function must create the file and not just think up a name, so that the name is
        // already taken when the next call looks for one.
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_EQ(QFileInfo(name).size(), 0);
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        names.insert(name);
    }
    // Two pairs of prefixes come to the same three characters, so a repeated name would make the
    // set smaller than the table.
    EXPECT_EQ(names.size(), std::size(prefixes));

    // A folder that cannot be made into: one untitled box and no name.
    qputenv("TMPDIR", QFile::encodeName(dir.file(QStringLiteral("missing"))));
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_EQ(strNombreFicheroTemporal(QStringLiteral("a/b")), QString());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().style, int(qv::vbInformation));
    EXPECT_EQ(boxes.last().title, qv::libraryTitle());
    qunsetenv("TMPDIR");
}

TEST(strFicheroKweINI, TheSharedOptionsFileInTheWindowsFolder)
{
    qv::testing::TempFolder dir;
    qputenv("QV_WINDOWS_DIR", QFile::encodeName(dir.path()));
    EXPECT_EQ(strFicheroKweINI(), dir.path() + QStringLiteral("/KWE.INI"));
    qunsetenv("QV_WINDOWS_DIR");
}

TEST(booExtraerCadenaFichero, CopiesWithoutTheHeadAndKeepsTheTargetsBits)
{
    qv::testing::TempFolder dir;
    const QByteArray bytes = pattern(250, 3);
    struct Case
    {
        QByteArray source;
        // The number of bytes to take off the front of the source and hand back as text.
        qint32 head;
        QByteArray expectedHead, expectedRest;
    };
    // 250 bytes with a head of 100 leave 150 for the target, and exactly 100 leave an empty one.
    // With 99 bytes the head cannot be filled, so none is taken and all 99 are copied.
    const Case cases[] = {
        {bytes, 100, bytes.left(100), bytes.mid(100)},
        {bytes.left(100), 100, bytes.left(100), {}},
        {bytes, 0, {}, bytes},
        {bytes.left(99), 100, {}, bytes.left(99)},
        {{}, 100, {}, {}},
    };
    for (const Case &c : cases) {
        const QString from = dir.write(QStringLiteral("from"), c.source);
        // A temporary file of the owner alone, as the barcode files are.
        const QString target = dir.write(QStringLiteral("target"), "old");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
        // Starts with text in it to show that the function clears the variable when there is no
        // head to return.
        QString head = QStringLiteral("left over");
        qv::testing::MessageBoxRecorder boxes;
        EXPECT_TRUE(booExtraerCadenaFichero(from, target, c.head, head));
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(qv::codec::toAnsi(head), c.expectedHead) << c.source.size() << " " << c.head;
        EXPECT_EQ(qv::testing::readFile(target), c.expectedRest);
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // A missing source: the target stays as it was, and the box says why.
    const QString target = dir.write(QStringLiteral("target"), "old");
    QString head;
    qv::testing::MessageBoxRecorder boxes;
    EXPECT_FALSE(booExtraerCadenaFichero(dir.file(QStringLiteral("missing")), target, 100, head));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("booExtraerCadenaFichero"));
    EXPECT_EQ(qv::testing::readFile(target), "old");
    // A link planted at the target is replaced, never written through.
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    // A link can be made only where no file has the name yet, so the old target goes first.
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QFile::link(outside, target));
    EXPECT_TRUE(booExtraerCadenaFichero(dir.write(QStringLiteral("from"), bytes), target, 100, head));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(qv::testing::readFile(target), bytes.mid(100));
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
}
