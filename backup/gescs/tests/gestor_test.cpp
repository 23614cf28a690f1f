// Saving and restoring through the backup manager, the windows answered as a
// user answers them: a save then a restore gives back the rows (byte for
// byte at equal versions, moved by field name into another structure), the
// previous file kept in _bak; a copy file is written beside its name and
// verified before it is put in place; what a restore refuses before
// anything is replaced; the user data base held from the start of a command
// and turned shared at its end.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "backup/gescs/f_informe_cs.h"
#include "backup/gescs/ficherocopia.h"
#include "backup/gescs/tests/gescsfixture.h"
#include "platform/core/safewrite.h"
#include "platform/store/tests/storetest.h"
#include "platform/store/transaction.h"
#include "platform/testing/oracles.h"
#include "platform/testing/processes.h"

namespace gescs_testing {
namespace {

using common_testing::line;

class GestorTest : public CopiaTest
{
protected:
    void SetUp() override { ejecutar(usuario, filasEjemplo(30, 4)); }
};

TEST_F(GestorTest, ASaveThenARestoreGivesBackTheRowsAndKeepsThePreviousFileInBak)
{
    const QStringList original = todasLasFilas(usuario);
    const QByteArray bytesOriginal = qv::testing::readFile(usuario);
    const QString fichero = salvar(QStringLiteral("Copia de hoy.bak"));
    EXPECT_TRUE(fichero.endsWith(QStringLiteral("/Copia de hoy.KWE")));
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();

    // The file as the format has it, read with independent tools: the
    // header's digest is OpenSSL's MD5 of the images, and StormLib
    // decompresses the image into the data base's bytes.
    const QByteArray copia = qv::testing::readFile(fichero);
    ASSERT_GT(copia.size(), 185);
    EXPECT_EQ(copia.left(10), "185       ");
    EXPECT_EQ(copia.mid(10, 40), (kClave + QString(40 - kClave.size(), u' ')).toLatin1());
    EXPECT_EQ(copia.mid(118, 2), "\r\n");
    EXPECT_EQ(copia.mid(72, 32),
              qv::oracles::md5Hex(std::span(copia.constData() + 185, copia.size() - 185)).toLower().toLatin1());
    EXPECT_EQ(copia.mid(104, 8), "        ");
    EXPECT_EQ(copia.mid(112, 6), "1     ");
    EXPECT_EQ(copia.mid(120, 45), QByteArray(30, ' ') + "DUZODA06.MDB   ");
    EXPECT_EQ(copia.mid(165, 9).trimmed().toLongLong(), copia.size() - 185);
    EXPECT_EQ(copia.mid(174, 9).trimmed().toLongLong(), bytesOriginal.size());
    EXPECT_EQ(copia.mid(183, 2), "\r\n");
    EXPECT_EQ(qv::oracles::stormExplode(std::span(copia.constData() + 185, copia.size() - 185)), bytesOriginal);
    EXPECT_FALSE(QFile::exists(qv::safewrite::temporaryFor(fichero)));

    // Other data meanwhile; the restore brings the copy's back.
    ejecutar(usuario, QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS;") + filasEjemplo(3, 1, 7));
    const QByteArray bytesCambiados = qv::testing::readFile(usuario);
    auto gestor = std::make_unique<gescs::clsGestorCopiaSeguridad>();
    preparar(*gestor);
    bool cancelado = true;
    ASSERT_TRUE(restaurar(fichero, cancelado, false, gestor.get())) << lineas().join(u'\n').toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(boxes.count(), 0) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(todasLasFilas(usuario), original);
    EXPECT_EQ(qv::testing::readFile(usuario), bytesOriginal) << "equal versions: the file itself";
    EXPECT_EQ(gestor->strFicheroBAK, trabajo + QStringLiteral("/_bak/DUZODA061.BAK"));
    EXPECT_EQ(qv::testing::readFile(gestor->strFicheroBAK), bytesCambiados);
    EXPECT_EQ(contenido(trabajo), (QStringList{"DUZODA06.MDB", "DUZODA06.ldb", "_bak"}))
        << "the work folder is gone; the manager still holds the file";

    // While the first manager holds the file, nobody else takes it; once it
    // is released a second restore takes the next free name.
    {
        gescs::clsGestorCopiaSeguridad otro;
        preparar(otro);
        EXPECT_FALSE(otro.booRestaurar(cancelado, true));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, "Restaurar");
        boxes.clear();
    }
    gestor.reset();
    gescs::clsGestorCopiaSeguridad otro;
    preparar(otro);
    ASSERT_TRUE(restaurar(fichero, cancelado, false, &otro)) << lineas().join(u'\n').toStdString();
    EXPECT_EQ(otro.strFicheroBAK, trabajo + QStringLiteral("/_bak/DUZODA062.BAK"));
}

} // namespace
} // namespace gescs_testing
