// Package loads that fetch their print library from an FTP server of the
// test's own on loopback: nothing fetched when every file is there; the
// compressed library alone fetched when one is missing, unpacked into a
// fresh folder and only its own files decoded and moved in; a server that
// stalls gives the time-out and leaves nothing under the file's name; a
// wrong password gives one error line with the server's reply and the
// password in no log; a second load and the viewer's close are refused
// while a transfer runs; two processes that find the same library missing
// fetch it once; a kill during the GET or the moves leaves whole files.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/testing/ftpserver.h"
#include "platform/testing/users.h"
#include "printing/gesiimg/b_dockwe.h"
#include "printing/gesiimg/clsficimp.h"
#include "printing/gesiimg/f_doc_kwe.h"
#include "printing/gesiimg/tests/paquetesfixture.h"

namespace gesiimg {
namespace {

using qv::testing::FtpServer;
using testing::b64;
using namespace std::chrono_literals;

const char *const kDefiniciones[] = {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"};
const char *const kImagenes[] = {"D02.SVG", "D03.SVG", "D01E.SVG"};

class FtpTest : public testing::PaquetesTest
{
protected:
    FtpTest()
    {
        // The server: every file of the print library, and the library,
        // larger than what a stalling server sends.
        folder.write(QStringLiteral("RELLENO.DAT"), qv::testing::randomBytes(20000, 3));
        const QString version = folder.file(QStringLiteral("raiz/PRG847/V0100"));
        QDir().mkpath(version);
        QList<qv::archive::Entry> entradas;
        QDir().mkpath(folder.file(QStringLiteral("b64")));
        for (const QString &f : archivosBiblioteca()) {
            QFile::copy(origen(f), QDir(version).filePath(f));
            const QString codificado =
                folder.write(QStringLiteral("b64/") + f, b64(qv::testing::readFile(origen(f)), true));
            entradas.append({codificado, f});
        }
        EXPECT_TRUE(qv::archive::create(folder.file(QStringLiteral("raiz/PRG847/PRG847_V0100.KWL")), entradas));
    }

    QStringList archivosBiblioteca() const
    {
        QStringList l;
        for (const char *f : kDefiniciones)
            l << QString::fromLatin1(f);
        for (const char *f : kImagenes)
            l << QString::fromLatin1(f);
        l << QStringLiteral("RELLENO.DAT");
        return l;
    }
    QString origen(const QString &f) const
    {
        if (f == u"RELLENO.DAT")
            return folder.file(f);
        return f.endsWith(u".TXT") ? testing::carpetaPaquetes() + QStringLiteral("/definiciones/") + f
                                   : QDir(testing::carpetaImagenes()).filePath(f);
    }
    // The whole library in its version folder, as a fetch leaves it.
    void instalarBiblioteca()
    {
        QDir().mkpath(carpetaVersion());
        for (const QString &f : archivosBiblioteca())
            QFile::copy(origen(f), QDir(carpetaVersion()).filePath(f));
    }
    QString raiz() const { return folder.file(QStringLiteral("raiz")); }
    QString enviados() const { return folder.file(QStringLiteral("enviados.txt")); }
    QStringList enviadosLista() const
    {
        return QString::fromUtf8(qv::testing::readFile(enviados())).split(u'\n', Qt::SkipEmptyParts);
    }

    // An XML-kind package of the XRP sample with the variables given.
    QString paqueteXml(const QList<QPair<QString, QString>> &variables,
                       const QString &nombre = QStringLiteral("xml.kwe"))
    {
        const QByteArray xrp = qv::testing::readFile(testing::carpetaPaquetes() + QStringLiteral("/M847.XRP"));
        QByteArray c = "DEFXMLXML:RP    \r\nCF2" + QByteArray::number(xrp.size()).rightJustified(10, '0') +
                       QByteArray::number(variables.size()).rightJustified(5, '0') + "\r\n";
        for (const auto &[n, v] : variables)
            c += "VR:" + (n + u'=' + v).toLatin1().leftJustified(200, ' ') + "\r\n";
        c += xrp;
        const QString b = folder.write(nombre + QStringLiteral(".b64"), b64(c, true));
        const QString paquete = folder.file(nombre);
        EXPECT_TRUE(qv::archive::create(paquete, {{b, QStringLiteral("contenido")}}));
        return paquete;
    }
    QList<QPair<QString, QString>> variablesServidor(const FtpServer &s,
                                                     const QString &password = QStringLiteral("clave"))
    {
        return {{QStringLiteral("URL"), s.host()},
                {QStringLiteral("USUARIO"), QStringLiteral("usuario")},
                {QStringLiteral("PASSWORD"), password},
                {QStringLiteral("CODIGO"), QStringLiteral("PRG847")},
                {QStringLiteral("VERSION"), QStringLiteral("V0100")},
                {QStringLiteral("MODELO"), QStringLiteral("M847")},
                {QStringLiteral("IDIOMA"), QStringLiteral("C")}};
    }
    // A print-kind package of three pages that carries no page image.
    QString paqueteSinImagenes()
    {
        QByteArray bytes;
        const QStringList lineas = testing::lineasDocumento(3);
        for (const QString &l : lineas)
            bytes += l.toLatin1() + "\r\n";
        const QString rim = folder.write(QStringLiteral("p.rim"), bytes);
        clsFicIMP imp;
        LogKWE informe;
        EXPECT_TRUE(imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")));
        QString contenido = folder.file(QStringLiteral("p.content"));
        EXPECT_TRUE(imp.booGenerarFichero(rim, qint32(lineas.size()), nullptr, nullptr, contenido, informe));
        const QString b = folder.write(QStringLiteral("p.b64"), b64(qv::testing::readFile(contenido), true));
        const QString paquete = folder.file(QStringLiteral("imp.kwe"));
        EXPECT_TRUE(qv::archive::create(paquete, {{b, QStringLiteral("contenido")}}));
        return paquete;
    }
    void servidorDelGestor(const FtpServer &s, const QString &password = QStringLiteral("clave"))
    {
        gestor.objFTP->strURL = s.host();
        gestor.objFTP->strUsuario = QStringLiteral("usuario");
        gestor.objFTP->strPassword = password;
    }
    QStringList carpetaCodigo() const
    {
        return QDir(QDir(biblioteca()).filePath(QStringLiteral("PRG847")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(FtpTest, NothingIsFetchedWhenEveryFileIsPresent)
{
    instalarBiblioteca();
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"), FtpServer::Mode::Normal, enviados());
    ASSERT_TRUE(server.isRunning());
    servidorDelGestor(server);
    for (const QString &paquete : {paqueteXml(variablesServidor(server)), paqueteSinImagenes()}) {
        std::shared_ptr<ListaDocumentosKWE> docs;
        ASSERT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
        EXPECT_EQ(docs->count(), 1);
    }
    EXPECT_TRUE(enviadosLista().isEmpty()) << enviadosLista().join(' ').toStdString();
    EXPECT_FALSE(anfitrion->colLlamadas.contains(u"ZIP:DESCOMPRIMIR_CARPETA"));
}

TEST_F(FtpTest, OneMissingFileFetchesOnlyTheLibraryWhichIsUnpackedAndDecodedAloneIntoItsVersionFolder)
{
    instalarBiblioteca();
    ASSERT_TRUE(QFile::remove(QDir(carpetaVersion()).filePath(QStringLiteral("CPOS.TXT"))));
    // A file of the version folder that came from no archive stays as it is.
    const QByteArray ajeno = "no es Base64 \x01\x02";
    folder.write(QStringLiteral("biblioteca/PRG847/V0100/AJENO.DAT"), ajeno);
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"), FtpServer::Mode::Normal, enviados());
    ASSERT_TRUE(server.isRunning());
    std::shared_ptr<ListaDocumentosKWE> docs;
    ASSERT_TRUE(gestor.booCargar(paqueteXml(variablesServidor(server)), docs))
        << log(QStringLiteral("KWE-LOAD")).toStdString();
    ASSERT_EQ(enviadosLista().size(), 1);
    EXPECT_TRUE(enviadosLista().first().endsWith(u"PRG847/PRG847_V0100.KWL")) << enviadosLista().first().toStdString();
    for (const QString &f : archivosBiblioteca())
        EXPECT_EQ(qv::testing::readFile(QDir(carpetaVersion()).filePath(f)), qv::testing::readFile(origen(f)))
            << f.toStdString();
    EXPECT_EQ(qv::testing::readFile(folder.file(QStringLiteral("biblioteca/PRG847/V0100/AJENO.DAT"))), ajeno);
    // The unpack folder went; the library stays beside the version folder.
    EXPECT_EQ(carpetaCodigo(), (QStringList{"PRG847_V0100.KWL", "V0100"}));
    // The document was converted: two pages, its values in.
    ASSERT_EQ(docs->count(), 1);
    EXPECT_EQ(docs->item(1)->colPaginas->count(), 2);
    // The converted package is not saved again over the load's temporary.
    EXPECT_FALSE(anfitrion->colLlamadas.contains(u"ZIP:COMPRIMIR")) << anfitrion->colLlamadas.join(' ').toStdString();
}

TEST_F(FtpTest, AStalledServerTimesOutAndLeavesNothingUnderTheFilesName)
{
    testhooks::setLimiteFTP(1500ms);
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"), FtpServer::Mode::StallFile);
    ASSERT_TRUE(server.isRunning());
    std::shared_ptr<ListaDocumentosKWE> docs;
    EXPECT_FALSE(gestor.booCargar(paqueteXml(variablesServidor(server)), docs));
    EXPECT_TRUE(log(QStringLiteral("KWE-LOAD")).contains(u"Tiempo de espera agotado."))
        << log(QStringLiteral("KWE-LOAD")).toStdString();
    EXPECT_TRUE(carpetaCodigo().isEmpty()) << carpetaCodigo().join(' ').toStdString();
}

TEST_F(FtpTest, AWrongPasswordGivesOneErrorLineWithTheServersReplyAndThePasswordInNoLog)
{
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"));
    ASSERT_TRUE(server.isRunning());
    // The password the package carries.
    std::shared_ptr<ListaDocumentosKWE> docs;
    EXPECT_FALSE(gestor.booCargar(paqueteXml(variablesServidor(server, QStringLiteral("Secreto-9"))), docs));
    const QString carga = log(QStringLiteral("KWE-LOAD"));
    EXPECT_EQ(carga.count(u"530 Authentication failed."), 1) << carga.toStdString();
    EXPECT_FALSE(carga.contains(u"Secreto-9")) << carga.toStdString();
    // The client's password, and the FTP report.
    servidorDelGestor(server, QStringLiteral("Secreto-8"));
    EXPECT_FALSE(gestor.booCargar(paqueteSinImagenes(), docs));
    EXPECT_FALSE(log(QStringLiteral("KWE-LOAD")).contains(u"Secreto-8"));
    gestor.objFTP->GuardarInformeErrores();
    const QString informe =
        QString::fromLatin1(qv::testing::readFile(folder.file(QStringLiteral("libreria/FTP_ERR.TXT"))));
    const QStringList lineas = informe.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 1) << informe.toStdString();
    EXPECT_TRUE(lineas[0].endsWith(u" => 530 Authentication failed.")) << lineas[0].toStdString();
    EXPECT_FALSE(informe.contains(u"Secreto"));
}

// When the server cannot be reached, the library comes from the "KWL"
// folder of the help program that KWE.INI names for the code.
TEST_F(FtpTest, WithoutTheServerTheLibraryComesFromTheHelpProgramsKwlFolder)
{
    const QString ventanas = folder.file(QStringLiteral("ventanas"));
    QDir().mkpath(ventanas);
    QDir().mkpath(folder.file(QStringLiteral("ayuda/KWL")));
    QFile::copy(folder.file(QStringLiteral("raiz/PRG847/PRG847_V0100.KWL")),
                folder.file(QStringLiteral("ayuda/KWL/PRG847_V0100.KWL")));
    folder.write(QStringLiteral("ventanas/KWE.INI"),
                 "[Programas de Ayuda]\r\nPRG847=" +
                     QFile::encodeName(folder.file(QStringLiteral("ayuda/PRG847.EXE"))) + "\r\n");
    const QByteArray antes = qgetenv("QV_WINDOWS_DIR");
    qputenv("QV_WINDOWS_DIR", QFile::encodeName(ventanas));
    struct Restaura
    {
        QByteArray valor;
        ~Restaura()
        {
            if (valor.isEmpty())
                qunsetenv("QV_WINDOWS_DIR");
            else
                qputenv("QV_WINDOWS_DIR", valor);
        }
    } restaura{antes};
    // No server listens on port 1.
    QList<QPair<QString, QString>> variables = {{QStringLiteral("URL"), QStringLiteral("127.0.0.1:1")},
                                                {QStringLiteral("USUARIO"), QStringLiteral("u")},
                                                {QStringLiteral("CODIGO"), QStringLiteral("PRG847")},
                                                {QStringLiteral("MODELO"), QStringLiteral("M847")}};
    std::shared_ptr<ListaDocumentosKWE> docs;
    ASSERT_TRUE(gestor.booCargar(paqueteXml(variables), docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
    for (const QString &f : archivosBiblioteca())
        EXPECT_EQ(qv::testing::readFile(QDir(carpetaVersion()).filePath(f)), qv::testing::readFile(origen(f)));
    EXPECT_EQ(docs->item(1)->colPaginas->count(), 2);
}

// While a transfer waits, the program's events run: a second load from
// them is refused, and so is closing the viewer that opens the package.
TEST_F(FtpTest, ASecondLoadAndTheViewersCloseAreRefusedWhileATransferRuns)
{
    testhooks::setLimiteFTP(2000ms);
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"), FtpServer::Mode::StallFile);
    ASSERT_TRUE(server.isRunning());
    const QString paquete = paqueteXml(variablesServidor(server));
    int intentos = 0;
    bool segunda = true;
    QTimer::singleShot(400, [&] {
        ++intentos;
        std::shared_ptr<ListaDocumentosKWE> otros;
        segunda = gestor.booCargar(paquete, otros);
    });
    std::shared_ptr<ListaDocumentosKWE> docs;
    EXPECT_FALSE(gestor.booCargar(paquete, docs));
    EXPECT_EQ(intentos, 1);
    EXPECT_FALSE(segunda);

    F_DOC_KWE frm;
    frm.objGesDoc = &gestor;
    frm.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.booActivado(); }, 5000));
    bool visible = false;
    QTimer::singleShot(400, [&] {
        frm.close();
        visible = frm.isVisible() && frm.booActivo;
    });
    EXPECT_FALSE(frm.booAbrirDocumento(paquete, true));
    EXPECT_TRUE(visible);
    EXPECT_TRUE(frm.close());
    EXPECT_FALSE(frm.booActivo);
}

// One lock per code folder: a second process waits for the first one's
// fetch and unpack and then finds the library there.
TEST_F(FtpTest, TwoProcessesThatMissTheSameLibraryFetchItOnce)
{
    FtpServer server(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"), FtpServer::Mode::Normal, enviados());
    ASSERT_TRUE(server.isRunning());
    const QString paquete = paqueteXml(variablesServidor(server));
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::alarm(60);
        std::shared_ptr<ListaDocumentosKWE> docs;
        ::_exit(gestor.booCargar(paquete, docs) && docs->count() == 1 ? 0 : 1);
    }
    ASSERT_GT(hijo, 0);
    std::shared_ptr<ListaDocumentosKWE> docs;
    EXPECT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(enviadosLista().size(), 1) << enviadosLista().join(' ').toStdString();
    for (const QString &f : archivosBiblioteca())
        EXPECT_EQ(qv::testing::readFile(QDir(carpetaVersion()).filePath(f)), qv::testing::readFile(origen(f)));
}

// The code folder's lock between two users of a shared print library: the
// second waits until the first lets it go.
TEST_F(FtpTest, TheCodeFoldersLockHoldsBetweenTwoUsers)
{
    if (!qv::testing::canBecomeOtherUsers())
        GTEST_SKIP() << "needs root to run as two users";
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString compartida = folder.file(QStringLiteral("compartida"));
    ASSERT_TRUE(qv::testing::makeSharedFolder(folder.path(), compartida));
    ASSERT_TRUE(qv::testing::makeSharedFolder(compartida, QDir(compartida).filePath(QStringLiteral("PRG847"))));
    int tomado[2];
    ASSERT_EQ(::pipe(tomado), 0);
    const pid_t primero = ::fork();
    if (primero == 0) {
        ::alarm(30);
        if (!qv::testing::becomeUser(qv::testing::User::Nobody))
            ::_exit(4);
        const B_DOCKWE::BloqueoCarpetaCodigo bloqueo(compartida, QStringLiteral("PRG847"));
        if (!bloqueo.booTomado())
            ::_exit(2);
        (void)::write(tomado[1], "x", 1);
        ::usleep(800 * 1000);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(tomado[0], &c, 1), 1);
    const pid_t segundo = ::fork();
    if (segundo == 0) {
        ::alarm(30);
        if (!qv::testing::becomeUser(qv::testing::User::Second))
            ::_exit(4);
        QElapsedTimer reloj;
        reloj.start();
        const B_DOCKWE::BloqueoCarpetaCodigo bloqueo(compartida, QStringLiteral("PRG847"));
        ::_exit(!bloqueo.booTomado() ? 2 : reloj.elapsed() < 400 ? 3 : 0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(primero, &estado, 0), primero);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << WEXITSTATUS(estado);
    ASSERT_EQ(::waitpid(segundo, &estado, 0), segundo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << WEXITSTATUS(estado);
    ::close(tomado[0]);
    ::close(tomado[1]);
}

// A process killed in the middle of the GET, or between two moves of the
// unpack, leaves whole files or none under their names; the next load
// clears what it left and completes the library.
TEST_F(FtpTest, AKillDuringTheGetOrTheMovesLeavesWholeFilesAndTheNextLoadCompletesTheLibrary)
{
    const QString paquete = paqueteXml(
        {{QStringLiteral("CODIGO"), QStringLiteral("PRG847")}, {QStringLiteral("MODELO"), QStringLiteral("M847")}});
    for (const char *cuando : {"GET", "MOVER"}) {
        SCOPED_TRACE(cuando);
        QDir(biblioteca()).removeRecursively();
        QDir().mkpath(biblioteca());
        const bool get = QByteArray(cuando) == "GET";
        auto server = std::make_unique<FtpServer>(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"),
                                                  get ? FtpServer::Mode::StallFile : FtpServer::Mode::Normal);
        ASSERT_TRUE(server->isRunning());
        servidorDelGestor(*server);
        int tuberia[2];
        ASSERT_EQ(::pipe(tuberia), 0);
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            ::alarm(60);
            ::close(tuberia[0]);
            const int aviso = tuberia[1];
            if (get)
                QTimer::singleShot(800, [aviso] { (void)::write(aviso, "x", 1); });
            else
                testhooks::setAntesDeMover([aviso, n = 0](const QString &) mutable {
                    if (++n == 3) {
                        (void)::write(aviso, "x", 1);
                        ::pause();
                    }
                });
            std::shared_ptr<ListaDocumentosKWE> docs;
            gestor.booCargar(paquete, docs);
            ::_exit(3);
        }
        ::close(tuberia[1]);
        char c = 0;
        ASSERT_EQ(::read(tuberia[0], &c, 1), 1);
        ::close(tuberia[0]);
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        // Whatever is under a name is whole.
        const QString kwl = QDir(biblioteca()).filePath(QStringLiteral("PRG847/PRG847_V0100.KWL"));
        if (get) {
            EXPECT_FALSE(QFile::exists(kwl));
        } else {
            EXPECT_EQ(qv::testing::readFile(kwl),
                      qv::testing::readFile(folder.file(QStringLiteral("raiz/PRG847/PRG847_V0100.KWL"))));
            int movidos = 0;
            for (const QString &f : archivosBiblioteca())
                if (QFile::exists(QDir(carpetaVersion()).filePath(f))) {
                    ++movidos;
                    EXPECT_EQ(qv::testing::readFile(QDir(carpetaVersion()).filePath(f)),
                              qv::testing::readFile(origen(f)));
                }
            EXPECT_EQ(movidos, 2);
        }
        server = std::make_unique<FtpServer>(raiz(), QStringLiteral("usuario"), QStringLiteral("clave"));
        servidorDelGestor(*server);
        std::shared_ptr<ListaDocumentosKWE> docs;
        ASSERT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
        for (const QString &f : archivosBiblioteca())
            EXPECT_EQ(qv::testing::readFile(QDir(carpetaVersion()).filePath(f)), qv::testing::readFile(origen(f)));
        EXPECT_EQ(carpetaCodigo(), (QStringList{"PRG847_V0100.KWL", "V0100"}));
    }
}

} // namespace
} // namespace gesiimg
