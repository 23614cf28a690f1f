// The Base64 coder against coreutils' base64 with the standard alphabet (with
// and without the system's line breaks), RFC 4648's examples, the decoding
// rules for "=", CR LF and other characters, the three alphabets, and the
// file operations, which agree with the text ones and replace their target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <sys/stat.h>

#include "platform/core/codec.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/ajustescodificacion.h"
#include "printmodule/gesdllext/clsb64.h"
#include "printmodule/gesdllext/tests/carpetas.h"

using gesdllext::clsB64;
using registrobas::ListaNombres;

namespace {

// coreutils' text of the bytes, in lines of `wrap` characters with the
// system's CR LF between them and none after the last.
QByteArray coreutils(const qv::testing::TempFolder &dir, const QByteArray &bytes, int wrap)
{
    const QString file = dir.write(QStringLiteral("plain"), bytes);
    QByteArray text =
        qv::testing::outputOf(QStringLiteral("base64"), {QStringLiteral("-w"), QString::number(wrap), file}).toLatin1();
    if (text.endsWith('\n'))
        text.chop(1);
    text.replace("\n", "\r\n");
    return text;
}

// What coreutils' base64 writes to standard output, byte for byte.
QByteArray rawOutputOf(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("base64"), arguments);
    p.waitForFinished();
    return p.readAllStandardOutput();
}

QStringList items(const std::shared_ptr<ListaNombres> &col)
{
    QStringList out;
    if (col)
        for (const QString &s : *col)
            out << s;
    return out;
}

QString latin1(const QByteArray &b)
{
    return QString::fromLatin1(b);
}

} // namespace

TEST(clsB64, AgreesWithCoreutilsForTheStandardAlphabet)
{
    qv::testing::TempFolder dir;
    clsB64 b64;
    ASSERT_TRUE(b64.booInicializarModoStandard());
    for (qsizetype n : {0, 1, 2, 3, 4, 5, 57, 58, 3001}) {
        const QByteArray bytes = qv::testing::randomBytes(n, quint32(n));
        for (bool lines : {false, true}) {
            const QByteArray expected = coreutils(dir, bytes, lines ? clsB64::kLongitudLinea : 0);
            EXPECT_EQ(b64.codificar(bytes.constData(), bytes.size(), lines), expected) << n << " " << lines;
            EXPECT_EQ(b64.decodificar(expected.constData(), expected.size()), bytes) << n << " " << lines;
            // Texts go through the ANSI code page, one byte a character.
            QString text;
            ASSERT_TRUE(b64.booCodificarCadena(qv::codec::fromAnsi(bytes), text, lines));
            EXPECT_EQ(text, latin1(expected));
            QString back;
            ASSERT_TRUE(b64.booDecodificarCadena(text, back));
            EXPECT_EQ(qv::codec::toAnsi(back), bytes);
        }
    }
    const std::pair<const char *, const char *> rfc[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto &[plain, coded] : rfc) {
        QString text;
        EXPECT_TRUE(b64.booCodificarCadena(QString::fromLatin1(plain), text, false));
        EXPECT_EQ(text, QString::fromLatin1(coded));
    }
    EXPECT_TRUE(items(b64.colErrores()).isEmpty());
}

TEST(clsB64, LineBreaksEveryLineOf76AndNoneAfterTheLast)
{
    clsB64 b64;
    b64.booInicializarModoStandard();
    const QByteArray b57 = qv::testing::randomBytes(57, 1), b58 = qv::testing::randomBytes(58, 2);
    const QByteArray t57 = b64.codificar(b57.constData(), 57, true);
    EXPECT_EQ(t57.size(), 76);
    EXPECT_FALSE(t57.contains('\r'));
    const QByteArray t58 = b64.codificar(b58.constData(), 58, true);
    ASSERT_EQ(t58.size(), 76 + 2 + 4);
    EXPECT_EQ(t58.mid(76, 2), "\r\n");
    EXPECT_TRUE(t58.endsWith("=="));
    for (qsizetype n = 0; n < 400; ++n) {
        const qsizetype l = 4 * ((n + 2) / 3);
        qsizetype expected = l + 2 * (l / 76);
        if (expected > 0 && expected % 78 == 0)
            expected -= 2;
        EXPECT_EQ(b64.codificar(qv::testing::randomBytes(n, 3).constData(), n, true).size(), expected) << n;
    }
}

TEST(clsB64, DecodingDropsPaddingAndLineEndsAndTakesOtherCharactersAsZero)
{
    clsB64 b64;
    b64.booInicializarModoStandard();
    auto decode = [&](const char *t) { return b64.decodificar(t, qint64(qstrlen(t))); };
    EXPECT_EQ(decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(decode("Z=m9\r\nv=Ym\r\nFy=="), "foobar");
    EXPECT_EQ(decode("Zm9vYmFy\r\n"), "foobar");
    // A lone LF, a lone CR or a blank is a character of value 0.
    EXPECT_EQ(decode("Zm9v\nYmFy"), decode("Zm9vAYmFy"));
    EXPECT_EQ(decode("Zm9v\rYmFy"), decode("Zm9vAYmFy"));
    EXPECT_EQ(decode("Zm9v YmFy"), decode("Zm9vAYmFy"));
    EXPECT_EQ(decode("\r\r\nZm9v"), decode("AZm9v")) << "the pair is the CR just before the LF";
    EXPECT_EQ(decode("Z"), "") << "one significant character gives nothing";
    EXPECT_EQ(decode(""), "");
    QString text = QStringLiteral("kept");
    EXPECT_TRUE(b64.booDecodificarCadena(QStringLiteral("Z"), text));
    EXPECT_EQ(text, QString());
}

TEST(clsB64, TheThreeAlphabets)
{
    clsB64 b64;
    const QString own = gesdllext::strAlfabetoBase64Propio();
    const QString standard = gesdllext::strAlfabetoBase64Estandar();
    ASSERT_EQ(own.size(), 64);
    EXPECT_NE(own, standard);
    QString a = own, b = standard;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the own alphabet arranges the standard characters";

    // At creation the own alphabet is in force.
    const QByteArray bytes = qv::testing::randomBytes(300, 9);
    const QByteArray byOwn = b64.codificar(bytes.constData(), bytes.size(), false);
    ASSERT_TRUE(b64.booInicializarModoVorsta());
    EXPECT_EQ(b64.codificar(bytes.constData(), bytes.size(), false), byOwn);
    ASSERT_TRUE(b64.booInicializarModoStandard());
    const QByteArray byStandard = b64.codificar(bytes.constData(), bytes.size(), false);
    EXPECT_NE(byOwn, byStandard);
    // Decoded with the other alphabet: other bytes, and no failure.
    EXPECT_NE(b64.decodificar(byOwn.constData(), byOwn.size()), bytes);
    EXPECT_TRUE(items(b64.colErrores()).isEmpty());

    // A caller's alphabet: 64 characters after trimming, or refused.
    QString reversed = standard;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_TRUE(b64.booInicializarModoPersonalizado(QStringLiteral("  ") + reversed + QStringLiteral(" ")));
    const QByteArray byReversed = b64.codificar(bytes.constData(), bytes.size(), false);
    EXPECT_EQ(b64.decodificar(byReversed.constData(), byReversed.size()), bytes);
    EXPECT_FALSE(b64.booInicializarModoPersonalizado(reversed.left(63)));
    EXPECT_FALSE(b64.booInicializarModoPersonalizado(reversed + QStringLiteral("A")));
    EXPECT_EQ(items(b64.colErrores()),
              QStringList({QStringLiteral("booInicializarModoPersonalizado: La tabla debe tener 64 posiciones."),
                           QStringLiteral("booInicializarModoPersonalizado: La tabla debe tener 64 posiciones.")}));
    EXPECT_EQ(b64.codificar(bytes.constData(), bytes.size(), false), byReversed) << "the refused ones changed nothing";
    b64.setColErrores(nullptr);
    EXPECT_FALSE(b64.booInicializarModoPersonalizado(QString()));
    EXPECT_EQ(items(b64.colErrores()).size(), 1);
    ASSERT_TRUE(b64.booInicializarModoStandard());
    EXPECT_TRUE(items(b64.colErrores()).isEmpty());
}

TEST(clsB64, FilesAgreeWithTextsAndReplaceTheirTarget)
{
    qv::testing::TempFolder dir;
    clsB64 b64;
    b64.booInicializarModoStandard();
    for (qsizetype n : {0, 1, 3000, 3001, 57000, 57001, 200000}) {
        const QByteArray bytes = qv::testing::randomBytes(n, quint32(n) + 1);
        const QString plain = dir.write(QStringLiteral("plain"), bytes);
        for (bool lines : {false, true}) {
            const QString coded = dir.file(QStringLiteral("coded"));
            ASSERT_TRUE(b64.booCodificarFichero(plain, coded, lines));
            EXPECT_EQ(qv::testing::readFile(coded), b64.codificar(bytes.constData(), n, lines)) << n << " " << lines;
            EXPECT_TRUE(QFileInfo(coded).isFile());
            const QString back = dir.file(QStringLiteral("back"));
            ASSERT_TRUE(b64.booDecodificarFichero(coded, back));
            EXPECT_EQ(qv::testing::readFile(back), bytes) << n << " " << lines;
        }
    }
    EXPECT_TRUE(items(b64.colErrores()).isEmpty());

    // A read-only target is replaced; a temporary target keeps its bits.
    const QString plain = dir.write(QStringLiteral("plain"), "foobar");
    const QString target = dir.write(QStringLiteral("target"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0400), 0);
    ASSERT_TRUE(b64.booCodificarFichero(plain, target, false));
    EXPECT_EQ(qv::testing::readFile(target), "Zm9vYmFy");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    ASSERT_TRUE(b64.booDecodificarFichero(target, target + QStringLiteral(".out")));
    ASSERT_TRUE(b64.booCodificarFichero(plain, target, false));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A missing source: both checks run, the existing target stays as it was.
    const QString missing = dir.file(QStringLiteral("missing"));
    EXPECT_FALSE(b64.booCodificarFichero(missing, target, true));
    EXPECT_EQ(qv::testing::readFile(target), "Zm9vYmFy");
    // A link planted at the target is replaced, never written through.
    const QString outside = dir.write(QStringLiteral("outside"), "untouched");
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(QFile::link(outside, target));
    ASSERT_TRUE(b64.booCodificarFichero(plain, target, false));
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(qv::testing::readFile(target), "Zm9vYmFy");
    EXPECT_EQ(qv::testing::readFile(outside), "untouched");
    // A target that cannot be removed (a folder holding a file).
    const QString folder = dir.file(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    EXPECT_FALSE(b64.booDecodificarFichero(missing, folder));
    EXPECT_EQ(items(b64.colErrores()),
              QStringList({QStringLiteral("booCodificarFichero: No se encuentra: ") + missing,
                           QStringLiteral("booDecodificarFichero: No se pudo eliminar: ") + folder,
                           QStringLiteral("booDecodificarFichero: No se encuentra: ") + missing}));
}

TEST(clsB64, AFileOfLinesDecodesAsCoreutilsDecodesIt)
{
    qv::testing::TempFolder dir;
    clsB64 b64;
    b64.booInicializarModoStandard();
    const QByteArray bytes = qv::testing::randomBytes(30000, 77);
    const QString plain = dir.write(QStringLiteral("plain"), bytes);
    auto linesOf = [&](int first) {
        // coreutils' text, its first line `first` characters long and the
        // others 64, each ended by CR LF.
        const QByteArray flat =
            qv::testing::outputOf(QStringLiteral("base64"), {QStringLiteral("-w"), QStringLiteral("0"), plain})
                .toLatin1();
        QByteArray out = flat.left(first) + "\r\n";
        for (qsizetype at = first; at < flat.size(); at += 64)
            out += flat.mid(at, 64) + "\r\n";
        return out;
    };
    // 64-character lines; and a first line that puts a CR at the end of a
    // block of 4000 characters, its LF at the start of the next.
    for (int first : {64, 3999, 7999}) {
        const QByteArray text = linesOf(first);
        const QString coded = dir.write(QStringLiteral("coded"), text);
        const QString back = dir.file(QStringLiteral("back"));
        ASSERT_TRUE(b64.booDecodificarFichero(coded, back));
        EXPECT_EQ(qv::testing::readFile(back), bytes) << first;
        QByteArray unix = text;
        unix.replace("\r\n", "\n");
        EXPECT_EQ(qv::testing::readFile(back),
                  rawOutputOf({QStringLiteral("-d"), dir.write(QStringLiteral("unix"), unix)}))
            << first;
    }
}

TEST(clsB64, AKillWhileDecodingLeavesNoTornTarget)
{
    gesdllext_testing::Carpetas c;
    clsB64 b64;
    b64.booInicializarModoStandard();
    const QByteArray bytes = qv::testing::randomBytes(24 * 1024 * 1024, 9);
    const QString coded = c.file(QStringLiteral("coded"));
    ASSERT_TRUE(b64.booCodificarFichero(c.write(QStringLiteral("plain"), bytes), coded, true));
    const QString target = c.file(QStringLiteral("target"));
    for (int round = 0; round < 6; ++round) {
        c.write(QStringLiteral("target"), "old");
        ASSERT_NO_FATAL_FAILURE(
            gesdllext_testing::matarTrabajando({QStringLiteral("base64"), coded, target}, round % 2 == 1, 80));
        // The target goes before the source is read: as it was (killed before
        // the decoder began, which a loaded machine makes likely), absent, or
        // whole; never torn.
        if (QFileInfo::exists(target)) {
            const QByteArray left = qv::testing::readFile(target);
            EXPECT_TRUE(left == "old" || left == bytes) << "round " << round << ", " << left.size() << " bytes";
        }
    }
}
