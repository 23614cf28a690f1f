// The keyed file mark: marking then verifying holds, any change of the
// content or of the key is found, the mark line has its form, and the key is
// the system's setting unless a caller sets another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "common/qlm_fini.h"
#include "printmodule/gesdllext/tests/carpetas.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/ajustescodificacion.h"
#include "printmodule/gesdllext/clskwemd5.h"

using gesdllext::clsKweMD5;

namespace {

using Folders = gesdllext_testing::Carpetas;

const QByteArray kContent = "<ENVIO>\r\n<RC HASH=''/>\r\n<DATOS>847 2006 1T</DATOS>\r\n";

} // namespace

TEST(clsKweMD5, MarksACopyAndVerifiesIt)
{
    Folders folders;
    qv::testing::MessageBoxRecorder boxes;
    const QString original = folders.write(QStringLiteral("ENVIO.TXT"), kContent);
    clsKweMD5 marker;
    ASSERT_TRUE(marker.booCodificarFichero(original));
    EXPECT_EQ(marker.intError(), 0);
    EXPECT_EQ(qv::testing::readFile(original), kContent) << "the given file is untouched";

    const QString copy = marker.strFicheroCodificado();
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(folders.tmp()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(u"KWE"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QByteArray marked = qv::testing::readFile(copy);
    ASSERT_EQ(marked.size(), kContent.size() + 35);
    EXPECT_EQ(marked.left(kContent.size()), kContent);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Z[0-9A-F]{32}\r\n$"))
                    .match(QString::fromLatin1(marked.right(35)))
                    .hasMatch());
    EXPECT_EQ(marked.mid(kContent.size() + 1, 32), marker.strMD5().toLatin1());

    clsKweMD5 verifier;
    EXPECT_TRUE(verifier.booDeCodificarFichero(copy));
    EXPECT_EQ(verifier.intError(), 0);
    EXPECT_EQ(verifier.strMarcaFichero(), verifier.strMD5());
    EXPECT_EQ(verifier.strMD5(), marker.strMD5());

    marker.DestruirFicheroTemporal();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(clsKweMD5, AnyChangeOrAnotherKeyIsFound)
{
    Folders folders;
    qv::testing::MessageBoxRecorder boxes;
    const QString original = folders.write(QStringLiteral("ENVIO.TXT"), kContent);
    clsKweMD5 marker;
    marker.setBooUtilizarTemporal(false);
    ASSERT_TRUE(marker.booCodificarFichero(original));
    EXPECT_EQ(marker.strFicheroCodificado(), original);
    const QByteArray marked = qv::testing::readFile(original);
    ASSERT_EQ(marked.size(), kContent.size() + 35);
    marker.DestruirFicheroTemporal();
    EXPECT_TRUE(QFileInfo::exists(original)) << "the file itself is never deleted";

    auto verify = [&](const QByteArray &bytes, clsKweMD5 &v) {
        return v.booDeCodificarFichero(folders.write(QStringLiteral("check"), bytes));
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool holds;
    };
    QByteArray changed = marked;
    changed[3] = 'X';
    QByteArray lowered = marked;
    lowered.replace(lowered.size() - 34, 32, lowered.mid(lowered.size() - 34, 32).toLower());
    QByteArray otherFrame = marked;
    otherFrame[otherFrame.size() - 35] = 'Y';
    otherFrame[otherFrame.size() - 1] = '!';
    const Case cases[] = {
        {"as marked", marked, true},
        {"a byte changed", changed, false},
        // Letters of another case are other digits.
        {"digits in lower case", lowered, !marker.strMD5().contains(QRegularExpression(QStringLiteral("[A-F]")))},
        {"the Z and the line end changed", otherFrame, true},
        {"no mark", kContent, false},
    };
    for (const Case &c : cases) {
        clsKweMD5 v;
        EXPECT_EQ(verify(c.bytes, v), c.holds) << c.name;
        EXPECT_EQ(v.intError(), c.holds ? 0 : -2) << c.name;
        EXPECT_EQ(v.booClaveIncorrecta(), !c.holds) << c.name;
        if (!c.holds) {
            EXPECT_EQ(v.strError(), QStringLiteral("La clave del fichero no coincide con su contenido.")) << c.name;
        }
    }
    clsKweMD5 other;
    other.setStrClave(QStringLiteral("otra clave"));
    EXPECT_FALSE(verify(marked, other));
    EXPECT_TRUE(other.booClaveIncorrecta());
    {
        qv::testing::MessageBoxRecorder shown;
        other.MsgBoxError();
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.last().title, QStringLiteral("MD5"));
        EXPECT_EQ(shown.last().prompt, QStringLiteral("La clave del fichero no coincide con su contenido."));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST(clsKweMD5, ShortFilesMissingFilesAndKeys)
{
    Folders folders;
    clsKweMD5 v;
    EXPECT_FALSE(v.booDeCodificarFichero(folders.write(QStringLiteral("34"), QByteArray(34, 'x'))));
    EXPECT_GT(v.intError(), 0);
    EXPECT_FALSE(v.strError().isEmpty());
    // 35 bytes are a mark over the key block alone.
    clsKweMD5 marker;
    const QString empty = folders.write(QStringLiteral("empty"), {});
    marker.setBooUtilizarTemporal(false);
    ASSERT_TRUE(marker.booCodificarFichero(empty));
    EXPECT_EQ(qv::testing::readFile(empty).size(), 35);
    EXPECT_TRUE(v.booDeCodificarFichero(empty));

    const QString before = v.strMD5();
    EXPECT_FALSE(v.booCodificarFichero(folders.write(QStringLiteral("x"), {}) + QStringLiteral("-missing")));
    EXPECT_GT(v.intError(), 0);
    EXPECT_EQ(v.strMD5(), before);
    EXPECT_EQ(v.strFicheroCodificado(), QString());

    qv::testing::MessageBoxRecorder boxes;
    v.DestruirFicheroTemporal(); // no copy was made
    EXPECT_EQ(boxes.count(), 1);

    // Keys: 64 characters as they are, 65 refused, empty for none.
    const QString file = folders.write(QStringLiteral("f"), kContent);
    auto digest = [&](const QString &key) {
        clsKweMD5 k;
        k.setBooUtilizarTemporal(true);
        k.setStrClave(key);
        EXPECT_TRUE(k.booCodificarFichero(file));
        k.DestruirFicheroTemporal();
        return k.strMD5();
    };
    boxes.clear();
    EXPECT_EQ(digest(QString(64, u'k')), digest(QString(64, u'k')));
    EXPECT_EQ(digest(QStringLiteral("k")), digest(QStringLiteral("k") + QString(63, u' ')));
    EXPECT_NE(digest(QString()), digest(QString(64, u' ')));
    clsKweMD5 k;
    k.setStrClave(QStringLiteral("first"));
    k.setStrClave(QString(65, u'k'));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("KWE"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("La longitud de la clave no puede ser superior a 64 caracteres."));
    ASSERT_TRUE(k.booCodificarFichero(file));
    EXPECT_EQ(k.strMD5(), digest(QStringLiteral("first")));
    k.DestruirFicheroTemporal();
}

TEST(clsKweMD5, TheKeyIsTheSystemsSetting)
{
    Folders folders;
    const QString file = folders.write(QStringLiteral("f"), kContent);
    EXPECT_EQ(gesdllext::strClaveMarca().size(), 22);
    auto digestWith = [&](const std::optional<QString> &key) {
        clsKweMD5 k;
        k.setBooUtilizarTemporal(false);
        if (key)
            k.setStrClave(*key);
        const QString copy = folders.write(QStringLiteral("copy"), kContent);
        EXPECT_TRUE(k.booCodificarFichero(copy));
        return k.strMD5();
    };
    const QString byDefault = digestWith(std::nullopt);
    EXPECT_EQ(byDefault, digestWith(gesdllext::strClaveMarca()));
    ASSERT_TRUE(QLM_FINI::INI_EscribirString(folders.windows() + QStringLiteral("/KWE.INI"),
                                             QStringLiteral("CODIFICACION"), QStringLiteral("ClaveMarca"),
                                             QStringLiteral("otra clave de esta oficina")));
    EXPECT_EQ(gesdllext::strClaveMarca(), QStringLiteral("otra clave de esta oficina"));
    EXPECT_NE(digestWith(std::nullopt), byDefault);
    EXPECT_EQ(digestWith(std::nullopt), digestWith(QStringLiteral("otra clave de esta oficina")));
    Q_UNUSED(file);
}

// The backup copies' key: "COP_847_2007" unless the workstation sets one
// that a copy has room for (40 characters).
TEST(clsKweMD5, TheBackupKeyIsASettingWithItsDefault)
{
    Folders folders;
    EXPECT_EQ(gesdllext::strClaveCopiaSeguridad(), QStringLiteral("COP_847_2007"));
    const QString ini = folders.windows() + QStringLiteral("/KWE.INI");
    const auto poner = [&](const QString &valor) {
        ASSERT_TRUE(QLM_FINI::INI_EscribirString(ini, QStringLiteral("CODIFICACION"),
                                                 QStringLiteral("ClaveCopiaSeguridad"), valor));
    };
    poner(QString(41, u'k'));
    EXPECT_EQ(gesdllext::strClaveCopiaSeguridad(), QStringLiteral("COP_847_2007"));
    poner(QString(40, u'k'));
    EXPECT_EQ(gesdllext::strClaveCopiaSeguridad(), QString(40, u'k'));
    poner(QStringLiteral(" OFICINA_847 "));
    EXPECT_EQ(gesdllext::strClaveCopiaSeguridad(), QStringLiteral("OFICINA_847"));
}

// A mark that does not fit whole (the file may grow by ten bytes only) is a
// failure and leaves the file as it was, never with a piece of a mark at its
// end that a later mark would cover as content.
TEST(clsKweMD5, AMarkThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    Folders folders;
    const QString file = folders.write(QStringLiteral("PAQUETE.TXT"), kContent);
    clsKweMD5 marker;
    marker.setBooUtilizarTemporal(false);
    const bool marked = [&] {
        qv::testing::FileSizeLimit limit(rlim_t(kContent.size() + 10));
        return marker.booCodificarFichero(file);
    }();
    EXPECT_FALSE(marked);
    EXPECT_GT(marker.intError(), 0);
    EXPECT_EQ(marker.strFicheroCodificado(), QString());
    EXPECT_EQ(qv::testing::readFile(file), kContent);
    // Room again: the mark goes on whole.
    ASSERT_TRUE(marker.booCodificarFichero(file));
    EXPECT_EQ(qv::testing::readFile(file).size(), kContent.size() + 35);
    EXPECT_TRUE(clsKweMD5().booDeCodificarFichero(file));
}

// Runs killed while they mark copies (in the middle of a copy, or once they
// made some and before their client deleted them), then one run: nothing of
// the killed runs is left in the temporary folder. A live run's copies stay.
TEST(clsKweMD5, TheCopiesOfKilledRunsGoWithTheNextRun)
{
    Folders folders;
    const QString original = folders.write(QStringLiteral("ENVIO.TXT"), qv::testing::randomBytes(4 << 20, 9));
    for (int round = 0; round < 12; ++round)
        ASSERT_NO_FATAL_FAILURE(gesdllext_testing::matarTrabajando(
            {QStringLiteral("mark"), original, QStringLiteral("-")}, round % 2 == 1, 80));
    ASSERT_FALSE(folders.inTmp().isEmpty()) << "the kills left copies";

    QProcess vivo;
    vivo.start(QStringLiteral(TRABAJADOR), {QStringLiteral("mark"), original, QStringLiteral("-")});
    ASSERT_TRUE(vivo.waitForStarted());
    ASSERT_TRUE(qv::testing::readUntil(vivo, "round").contains("round"));
    const QString suyas = QStringLiteral("KWE%1_").arg(vivo.processId());

    clsKweMD5 marker;
    ASSERT_TRUE(marker.booCodificarFichero(original));
    marker.DestruirFicheroTemporal();
    vivo.kill();
    vivo.waitForFinished();
    const QStringList quedan = folders.inTmp();
    EXPECT_FALSE(quedan.isEmpty());
    EXPECT_EQ(quedan.filter(QRegularExpression(u'^' + suyas)), quedan) << "only the live run's copies stay";

    ASSERT_TRUE(marker.booCodificarFichero(original));
    marker.DestruirFicheroTemporal();
    EXPECT_EQ(folders.inTmp(), QStringList());
}

// A copy that cannot be marked (the file may not grow past a limit) is not
// left behind, and a full disk is told as one ("Disco lleno", 61) by both
// forms of marking.
TEST(clsKweMD5, ACopyThatCannotBeMarkedIsNotLeftBehind)
{
    Folders folders;
    const QString original = folders.write(QStringLiteral("ENVIO.TXT"), kContent);
    clsKweMD5 marker;
    {
        qv::testing::FileSizeLimit limit(rlim_t(kContent.size() + 10));
        EXPECT_FALSE(marker.booCodificarFichero(original));
    }
    EXPECT_GT(marker.intError(), 0);
    EXPECT_EQ(marker.strFicheroCodificado(), QString());
    EXPECT_EQ(folders.inTmp(), QStringList());

    // A temporary folder that is full: a small file system of its own, in a
    // child of its own mount namespace.
    const int status = qv::testing::inChild(30, [&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(folders.tmp()).constData(), "tmpfs", 0, "size=16k") != 0)
            return 77;
        const QString grande = folders.write(QStringLiteral("GRANDE.TXT"), qv::testing::randomBytes(64 << 10, 4));
        clsKweMD5 copia;
        const bool fallaCopia = !copia.booCodificarFichero(grande) && copia.intError() == 61 &&
                                copia.strError() == QStringLiteral("Disco lleno") && QDir(folders.tmp()).isEmpty();
        // The file itself, filling its file system but for a few bytes.
        const QString lleno = folders.tmp() + QStringLiteral("/LLENO.TXT");
        QFile f(lleno);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        while (f.write(QByteArray(512, 'x')) == 512 && f.flush()) {
        }
        f.close();
        clsKweMD5 propia;
        propia.setBooUtilizarTemporal(false);
        const QByteArray antes = qv::testing::readFile(lleno);
        const bool fallaPropia =
            !propia.booCodificarFichero(lleno) && propia.intError() == 61 && qv::testing::readFile(lleno) == antes;
        return fallaCopia && fallaPropia ? 0 : 1;
    });
    if (status == 77)
        GTEST_SKIP() << "needs a mount namespace of its own (root)";
    EXPECT_EQ(status, 0);
}
