// The network manager: its configuration, slots and locks within one
// process, and between copies of the program in processes of their own.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include "main/clsgestorred.h"
#include "main/tests/copias.h"
#include "main/tests/shellfixture.h"
#include "platform/store/database.h"
#include "platform/testing/users.h"

namespace tolve::testing {
namespace {

using common_testing::line;

class GestorRedTest : public ShellTest
{
protected:
    GestorRedTest()
    {
        work = folder.file(QStringLiteral("Trabajo"));
        QDir().mkpath(work);
        usuarios = work + QStringLiteral("/_Usuarios");
        red = work + QStringLiteral("/ZIRAVO06.MDB");
        QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/ZIRAVO06.MDB"), red);
        QFile::copy(QStringLiteral(QV_APP_DIR "/VEDIZE06.MDB"), app + QStringLiteral("/VEDIZE06.MDB"));
    }
    // A manager of this process with its slot claimed and connected.
    std::unique_ptr<clsGestorRed> conectado()
    {
        auto gestor = std::make_unique<clsGestorRed>();
        QString carpeta = usuarios;
        EXPECT_TRUE(gestor->booInicializar(carpeta));
        gestor->strBD_RED = red;
        EXPECT_TRUE(gestor->booConectarAccesoCompartido());
        return gestor;
    }
    // The rows of the lock table as "OBJETO VALOR USUARIO", in order.
    QStringList filas() const
    {
        QStringList out;
        qv::store::DatabaseRef db = qv::store::Database::open(red);
        for (qv::store::RecordSet rs = db->query(
                 QStringLiteral("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR, USUARIO"));
             !rs.eof(); rs.moveNext())
            out << rs.text(0) + u' ' + rs.text(1) + u' ' + rs.text(2);
        return out;
    }
    void insertar(const QString &objeto, const QString &valor, const QString &usuario) const
    {
        qv::store::Database::open(red)->execute(QStringLiteral("INSERT INTO BLOQUEOS VALUES (?, ?, ?)"),
                                                {objeto, valor, usuario});
    }
    QStringList slotFiles() const { return QDir(usuarios).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString work, usuarios, red;
};

// Which INI file of the application folder decides: the first, by name and
// without regard to case, whose "Habilitado" says SI or NO; files of other
// names never count. Switched off, the manager warns once naming that file,
// claims nothing and lets every operation succeed.
TEST_F(GestorRedTest, TheFirstIniFileThatSaysSiOrNoDecides)
{
    writeApp(QStringLiteral("a.ini"), "[Configuracion Red]\r\nHabilitado=quizá\r\n");
    writeApp(QStringLiteral("Z.TXT"), "[Configuracion Red]\r\nHabilitado=SI\r\n");
    const QString decide = writeApp(QStringLiteral("B.Ini"), "[configuracion red]\r\nhabilitado= no \r\n");
    writeApp(QStringLiteral("c.INI"), "[Configuracion Red]\r\nHabilitado=SI\r\n");
    clsGestorRed gestor;
    QString carpeta = usuarios;
    EXPECT_TRUE(gestor.booInicializar(carpeta));
    EXPECT_EQ(boxes(), QStringList{line(QStringLiteral("Rorozozi Dalm Korrseta"), qv::vbExclamation,
                                        QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.\n\n"
                                                       "Comprobar configuración en: '") +
                                            decide + QStringLiteral("'."))});
    EXPECT_TRUE(gestor.booActivo());
    EXPECT_TRUE(gestor.booConectado());
    EXPECT_TRUE(gestor.booConectarAccesoCompartido());
    EXPECT_TRUE(gestor.booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("1")));
    EXPECT_TRUE(gestor.booBloquear(QString(), QString()));
    EXPECT_TRUE(gestor.booConectarAccesoExclusivo());
    EXPECT_FALSE(QDir(usuarios).exists()) << "no slot, no folder";
    EXPECT_TRUE(filas().isEmpty()) << "no data base opened";
    EXPECT_EQ(recorder.count(), 1);
}

TEST_F(GestorRedTest, TheUsersFolderOfTheDecidingFileServesACallerThatGivesNone)
{
    const QString configurada = folder.file(QStringLiteral("Configurada"));
    writeApp(QStringLiteral("RED.INI"),
             "[Configuracion Red]\r\nHabilitado=SI\r\nCarpeta Usuarios=" + configurada.toUtf8() + "\r\n");
    clsGestorRed gestor;
    QString blancos = QStringLiteral("   ");
    ASSERT_TRUE(gestor.booInicializar(blancos));
    EXPECT_EQ(blancos, QString()) << "trimmed in place";
    EXPECT_TRUE(QFile::exists(configurada + QStringLiteral("/Usuario_0001.TXT")));
    clsGestorRed otro;
    QString carpeta = usuarios;
    ASSERT_TRUE(otro.booInicializar(carpeta));
    EXPECT_EQ(slotFiles(), QStringList{QStringLiteral("Usuario_0001.TXT")}) << "the caller's folder wins";
}

// Slots and locks of two copies in one process (their reservations and
// locks are as separate as two processes' are).
TEST_F(GestorRedTest, LocksAreTakenTrimmedInCapitalsOncePerCopy)
{
    auto uno = conectado();
    auto dos = conectado();
    EXPECT_EQ(uno->strUsuario(), QStringLiteral("Usuario_0001.TXT"));
    EXPECT_EQ(dos->strUsuario(), QStringLiteral("Usuario_0002.TXT"));
    EXPECT_TRUE(uno->booBloquear(QStringLiteral(" declarante "), QStringLiteral(" 12345678z ")));
    EXPECT_TRUE(uno->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("12345678Z")));
    EXPECT_TRUE(uno->booBloquear(QStringLiteral("DECLARANTE"), QString()));
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("DECLARANTE - Usuario_0001.TXT"),
                                    QStringLiteral("DECLARANTE 12345678Z Usuario_0001.TXT")}));
    EXPECT_FALSE(dos->booBloquear(QStringLiteral("declarante"), QStringLiteral("12345678Z")));
    EXPECT_EQ(dos->strUsuarioenLinea, QStringLiteral("Usuario_0001.TXT"));
    EXPECT_TRUE(dos->booBloquear(QString(), QStringLiteral("X")));
    EXPECT_EQ(boxes(), QStringList{line(QStringLiteral("Red"), qv::vbExclamation,
                                        QStringLiteral("Debe especificar el Objeto que desea bloquear."))});
    uno->Desbloquear(QStringLiteral("DECLARANTE"), QString());
    EXPECT_TRUE(filas().isEmpty());
    uno.reset();
    EXPECT_EQ(slotFiles(), QStringList{QStringLiteral("Usuario_0002.TXT")});
    auto tres = conectado();
    EXPECT_EQ(tres->strUsuario(), QStringLiteral("Usuario_0001.TXT")) << "the first free slot again";
}

// What a lock table may hold that no copy of ours wrote: a holder that is no
// slot's name is no running copy (its rows go and no file is touched for
// it); a release with a value gives up only this copy's lock; a lock table
// without its unique key, or none at all, is refused.
TEST_F(GestorRedTest, TheLockTableIsReadAsOutsideInput)
{
    auto gestor = conectado();
    const QString fuera = folder.write(QStringLiteral("Trabajo/fuera.txt"), "x");
    const QString intruso = folder.write(QStringLiteral("Trabajo/_Usuarios/intruso"), "x");
    struct Case
    {
        QString holder;
        QString file;
    } extranos[] = {
        {QStringLiteral("../fuera.txt"), fuera},         {QStringLiteral("intruso"), intruso},
        {QStringLiteral("Usuario_0000.TXT"), QString()}, {QStringLiteral("Usuario_12345.TXT"), QString()},
        {QStringLiteral("/etc/passwd"), QString()},      {QStringLiteral("Usuario_0001.TXT\n"), QString()},
    };
    int n = 0;
    for (const Case &c : extranos) {
        const QString nif = QString::number(++n);
        insertar(QStringLiteral("DECLARANTE"), nif, c.holder);
        EXPECT_TRUE(gestor->booBloquear(QStringLiteral("DECLARANTE"), nif)) << c.holder;
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.file)) << c.holder;
        }
    }
    EXPECT_EQ(filas().size(), n);
    // A holder whose name differs from its slot's only in case is the copy
    // of that slot, running.
    auto otro = conectado();
    insertar(QStringLiteral("DECLARANTE"), QStringLiteral("A"), QStringLiteral("usuario_0002.txt"));
    EXPECT_FALSE(gestor->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("A")));
    EXPECT_EQ(gestor->strUsuarioenLinea, QStringLiteral("usuario_0002.txt"));

    ASSERT_TRUE(otro->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("B")));
    gestor->Desbloquear(QStringLiteral("DECLARANTE"), QStringLiteral("B"));
    EXPECT_TRUE(filas().contains(QStringLiteral("DECLARANTE B Usuario_0002.TXT"))) << "another copy's lock stays";
    otro->Desbloquear(QStringLiteral("declarante"), QStringLiteral(" b "));
    EXPECT_FALSE(filas().contains(QStringLiteral("DECLARANTE B Usuario_0002.TXT")));
    recorder.clear();

    const QString sinClave =
        qv::testing::makeDatabase(folder.file(QStringLiteral("SINCLAVE.MDB")),
                                  QStringLiteral("CREATE TABLE BLOQUEOS (OBJETO TEXT, VALOR TEXT, USUARIO TEXT);"));
    const QString sinTabla = qv::testing::makeDatabase(folder.file(QStringLiteral("SINTABLA.MDB")),
                                                       QStringLiteral("CREATE TABLE T (K TEXT);"));
    // A key that takes the user in lets two copies hold one record.
    const QString conUsuario = qv::testing::makeDatabase(
        folder.file(QStringLiteral("CONUSUARIO.MDB")),
        QStringLiteral(
            "CREATE TABLE BLOQUEOS (OBJETO TEXT, VALOR TEXT, USUARIO TEXT, UNIQUE (OBJETO, VALOR, USUARIO));"));
    for (const QString &bd : {sinClave, sinTabla, conUsuario}) {
        clsGestorRed malo;
        QString carpeta = usuarios;
        ASSERT_TRUE(malo.booInicializar(carpeta));
        malo.strBD_RED = bd;
        EXPECT_FALSE(malo.booConectarAccesoCompartido()) << bd;
        EXPECT_FALSE(malo.booConectado());
        EXPECT_FALSE(malo.booConectarAccesoExclusivo()) << bd;
    }
    EXPECT_EQ(boxes().size(), 9) << "each connect says why";
    EXPECT_TRUE(boxes().first().contains(QStringLiteral("le falta la clave única"))) << boxes().first();
    qv::store::DatabaseRef db = qv::store::Database::open(sinClave);
    EXPECT_EQ(db->query(QStringLiteral("SELECT count(*) FROM BLOQUEOS")).text(0), QStringLiteral("0"))
        << "the test of the key left nothing behind";
}

TEST_F(GestorRedTest, AConnectNeedsASlotAndAPath)
{
    clsGestorRed gestor;
    EXPECT_FALSE(gestor.booConectarAccesoCompartido());
    QString carpeta = usuarios;
    ASSERT_TRUE(gestor.booInicializar(carpeta));
    EXPECT_FALSE(gestor.booConectarAccesoCompartido());
    gestor.strBD_RED = folder.file(QStringLiteral("no existe.MDB"));
    EXPECT_FALSE(gestor.booConectarAccesoCompartido());
    EXPECT_EQ(boxes(), (QStringList{line(qv::libraryTitle(), qv::vbInformation,
                                         QStringLiteral("No se puede conectar si el usuario no está dado de alta.")),
                                    line(qv::libraryTitle(), qv::vbOKOnly,
                                         QStringLiteral("Debe establecer la propiedad strBD_RED antes de utilizar la "
                                                        "función booConectar"))}));
}

// A copy's exclusive use removes every lock and shuts the others out; back
// to shared, they come in again. Exclusive use is refused while another copy
// has the data base, and the copy stays shared, its own rows removed.
TEST_F(GestorRedTest, ExclusiveUseWaitsForEveryOtherCopyToEnd)
{
    auto uno = conectado();
    auto dos = conectado();
    ASSERT_TRUE(uno->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("1")));
    ASSERT_TRUE(dos->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("2")));
    EXPECT_FALSE(uno->booConectarAccesoExclusivo());
    EXPECT_TRUE(uno->booConectado());
    EXPECT_EQ(filas(), QStringList{QStringLiteral("DECLARANTE 2 Usuario_0002.TXT")});
    EXPECT_TRUE(uno->booBloquear(QStringLiteral("DECLARANTE"), QStringLiteral("3")));
    dos.reset();
    EXPECT_TRUE(uno->booConectarAccesoExclusivo());
    clsGestorRed tres;
    QString carpeta = usuarios;
    ASSERT_TRUE(tres.booInicializar(carpeta));
    tres.strBD_RED = red;
    EXPECT_FALSE(tres.booConectarAccesoCompartido()) << "shut out while the first is exclusive";
    EXPECT_TRUE(uno->booConectarAccesoCompartido());
    EXPECT_TRUE(filas().isEmpty()) << "exclusive use removed every lock";
    EXPECT_TRUE(tres.booConectarAccesoCompartido());
    EXPECT_TRUE(recorder.boxes().isEmpty());
}

// A users folder made by the manager takes the bits of the folder it is
// made in, so every user of a shared working folder can claim a slot there.
TEST_F(GestorRedTest, AUsersFolderMadeHereTakesItsParentsBits)
{
    const qv::testing::UsualUmask umask;
    ASSERT_EQ(::chmod(QFile::encodeName(work).constData(), 02775), 0);
    clsGestorRed gestor;
    QString carpeta = usuarios;
    ASSERT_TRUE(gestor.booInicializar(carpeta));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(usuarios).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02775u);
    ASSERT_EQ(::stat(QFile::encodeName(usuarios + QStringLiteral("/Usuario_0001.TXT")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u) << "a slot file takes the users folder's bits";
}

} // namespace
} // namespace tolve::testing
