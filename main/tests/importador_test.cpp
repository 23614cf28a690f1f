// Last year's taxpayers: the data base found through KWE.INI (a local and a
// network installation of last year's program) or chosen by hand, both
// tables appended in one transaction or neither, the files refused (no data
// base, a view, a missing table, a field this year's table lacks) and a copy
// killed half way.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>

#include <csignal>

#include "main/aplicacion.h"
#include "main/clsimportador.h"
#include "main/f_buscar_bd.h"
#include "main/tests/shellfixture.h"
#include "platform/store/database.h"
#include "platform/testing/modalscript.h"
#include "platform/testing/processes.h"

namespace tolve::testing {
namespace {

using common_testing::line;
using qv::testing::ModalScript;

// This year's target. DECLARANTES refers to PERSONAS, but the reference is checked only at commit,
// so the order of the rows inside the transaction does not matter. NIF compares without regard to
// case. The row '9Z' lets a test tell "nothing was copied" from "the table was emptied".
const QString kEsteAno =
    QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY, NOMBRE TEXT COLLATE ICASE, "
                   "TELEFONO TEXT COLLATE ICASE);"
                   "CREATE TABLE DECLARANTES (NIF TEXT COLLATE ICASE NOT NULL PRIMARY KEY REFERENCES PERSONAS (NIF) "
                   "DEFERRABLE INITIALLY DEFERRED, ACTIVIDAD TEXT COLLATE ICASE);"
                   "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('9Z', 'YA ESTABA');");
// Last year's: the fields in another order, one of this year's missing.
const QString kPersonas = QStringLiteral("CREATE TABLE PERSONAS (NOMBRE TEXT, NIF TEXT PRIMARY KEY);"
                                         "INSERT INTO PERSONAS VALUES ('ANA', '1A'), ('LUIS', '2B');");
// Each NIF here has its row in kPersonas; without it the deferred reference of this year's table
// would fail at commit.
const QString kDeclarantes = QStringLiteral("CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, ACTIVIDAD TEXT);"
                                            "INSERT INTO DECLARANTES VALUES ('1A', 'A01'), ('2B', 'B02');");
// The closing paragraph of a failure's box, after the reason and a blank line.
const QString kNada = QStringLiteral("No se ha copiado ningún declarante del ejercicio anterior.");

// Each test builds last year's side from registrar (is the program known?) and ultimo (is its data
// base there, and where?), runs importar, then reads the target back with filas.
class ImportadorTest : public ShellTest
{
protected:
    // Leaves last year's folder empty and the program unregistered, so a test that calls neither
    // registrar nor ultimo starts from "no earlier installation".
    void SetUp() override
    {
        destino = qv::testing::makeDatabase(folder.file(QStringLiteral("DUZODA06.MDB")), kEsteAno);
        anterior = folder.file(QStringLiteral("Programa 2005"));
        QDir().mkpath(anterior);
    }
    // Last year's program known to KWE.INI, installed in its own folder.
    void registrar(const QByteArray &p_ini = {})
    {
        // The entry alone registers the program: the EXE it names is never created, and its folder
        // is where the data base and the INI are looked for.
        qv::profile::writeString(windows + QStringLiteral("/KWE.INI"), QStringLiteral("PROGRAMAS DE AYUDA"),
                                 QStringLiteral("QV05"), anterior + QStringLiteral("/TOLVE_2005.EXE"));
        // Without contents no INI is written, which is the case of a local installation.
        if (!p_ini.isEmpty())
            folder.write(QStringLiteral("Programa 2005/TOLVE_2005.INI"), p_ini);
    }
    // Gives the data base the name importar asks for, in last year's folder unless another is
    // given. A test that calls it repeatedly removes the earlier file first.
    QString ultimo(const QString &p_strScript, const QString &p_strCarpeta = {})
    {
        return qv::testing::makeDatabase(
            (p_strCarpeta.isEmpty() ? anterior : p_strCarpeta) + QStringLiteral("/TOLVEW05.mdb"), p_strScript);
    }
    // A new importer for each call, so nothing carries over from one attempt to the next. True
    // means that nothing failed, not that rows were copied: declining also gives true.
    bool importar()
    {
        ClsImportador importador;
        importador.strNombreBaseDatosAnterior = QStringLiteral("TOLVEW05.mdb");
        importador.strBaseDestino = destino;
        importador.strIdioma = QStringLiteral("C");
        return importador.booRecuperarDeclarantes();
    }
    // One string for each row, its fields joined by '|' in the order of the target table, sorted
    // by NIF. A field without a value leaves an empty place, as in "1A|ANA|". The table's name
    // goes straight into the SQL, so pass only literals.
    QStringList filas(const QString &p_strTabla)
    {
        QStringList out;
        qv::store::DatabaseRef db = qv::store::Database::open(destino, qv::store::OpenFlag::ReadOnly);
        for (qv::store::RecordSet r = db->query(QStringLiteral("SELECT * FROM ") + p_strTabla + " ORDER BY NIF");
             !r.eof(); r.moveNext()) {
            QStringList campos;
            for (int i = 0; i < r.fieldCount(); ++i)
                campos << r.text(i);
            out << campos.join(u'|');
        }
        return out;
    }
    QString destino, anterior;
};

TEST_F(ImportadorTest, TheTaxpayersOfLastYearsLocalInstallationAreAppended)
{
    registrar();
    ultimo(kPersonas + kDeclarantes);
    EXPECT_TRUE(importar());
    // Last year's table holds NOMBRE before NIF, yet '1A' lands in NIF: fields are matched by
    // name, not position. The last place is TELEFONO, which last year's lacks.
    EXPECT_EQ(filas(QStringLiteral("PERSONAS")),
              (QStringList{QStringLiteral("1A|ANA|"), QStringLiteral("2B|LUIS|"), QStringLiteral("9Z|YA ESTABA|")}));
    EXPECT_EQ(filas(QStringLiteral("DECLARANTES")), (QStringList{QStringLiteral("1A|A01"), QStringLiteral("2B|B02")}));
    EXPECT_TRUE(boxes().isEmpty());
    // Hidden files are listed too, so that a leftover lock file would show up here.
    EXPECT_EQ(QDir(anterior).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("TOLVEW05.mdb")}))
        << "last year's file is only read, and its lock is gone";
}

TEST_F(ImportadorTest, ANetworkInstallationOfLastYearGivesItsDataFolderWithoutAQuestion)
{
    const QString red = folder.file(QStringLiteral("red 2006"));
    QDir().mkpath(red);
    registrar("[Instalacion]\r\nTipoInstalacion=Red\r\nCarpetaRed=" + QFile::encodeName(red) + "\r\n");
    // The data base exists only in the network folder and last year's own folder has none, so the
    // copy can succeed only through CarpetaRed.
    ultimo(kPersonas + kDeclarantes, red);
    EXPECT_TRUE(importar());
    EXPECT_EQ(filas(QStringLiteral("DECLARANTES")).size(), 2);
    EXPECT_TRUE(boxes().isEmpty());
}

// The program is known but its data base is not there: the user is asked,
// and the window proposes the default folder; only an existing file of the
// name proposed is taken.
TEST_F(ImportadorTest, TheUserMayLookForTheDataBaseByHand)
{
    registrar();
    const QString otra = folder.file(QStringLiteral("copia"));
    QDir().mkpath(otra);
    ultimo(kPersonas + kDeclarantes, otra);
    // This file exists, so its refusal can only come from its name.
    const QString malNombre = folder.write(QStringLiteral("copia/OTRA.mdb"), QByteArray("x"));
    // Answers the question whether to look for the data by hand; the window opens only after a
    // Yes.
    recorder.script({qv::vbYes});
    ModalScript guion;
    // Registered before importar, because the window is modal: this runs while importar is still
    // waiting inside it.
    guion.answer(QStringLiteral("F_BUSCAR_BD"), [&](QWidget *w) {
        auto ventana = qobject_cast<F_BUSCAR_BD *>(w);
        EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Modelo 847 - Recuperación de datos de la versión anterior."));
        // Beside this program's folder, in the folder of last year's.
        EXPECT_EQ(ventana->txtRuta->text(),
                  QFileInfo(strCarpetaAplicacion()).absolutePath() + QStringLiteral("/2006/TOLVEW05.mdb"));
        EXPECT_EQ(ventana->lblEtiqueta[0]->text(),
                  QStringLiteral("Indique la ubicación del archivo TOLVEW05.mdb si desea importar los datos que tenía "
                                 "grabados en la versión anterior."));
        // Accepts the proposed path as it stands. No file is there, so a box says so and the
        // window stays open for the next try.
        ventana->cmdBoton[1]->click();
        ventana->txtRuta->setText(malNombre);
        ventana->cmdBoton[1]->click();
        // Differs only in case from the name on disk, so both the check of the name and the search
        // for the file must disregard case.
        ventana->txtRuta->setText(otra + QStringLiteral("/tolvew05.MDB"));
        ventana->cmdBoton[1]->click();
    });
    EXPECT_TRUE(importar());
    const QString titulo = QStringLiteral("Modelo 847 - Recuperación de datos de la versión anterior.");
    // The boxes in the order of the steps: the question, the proposed path that does not exist,
    // then the file of another name. The third path raises none.
    EXPECT_EQ(
        boxes(),
        (QStringList{line(QStringLiteral("Rorozozi Dalm Korrseta"), qv::vbYesNo | qv::vbQuestion,
                          QStringLiteral("No se ha encontrado la instalación del programa del ejercicio "
                                         "anterior.\n¿Desea intentar recuperar datos del Ejercicio anterior de "
                                         "todas formas?")),
                     line(titulo, qv::vbInformation, QStringLiteral("No existe el fichero.")),
                     line(titulo, qv::vbInformation, QStringLiteral("Nombre de Fichero incorrecto. 'TOLVEW05.MDB'"))}));
    // The row already there plus the two copied.
    EXPECT_EQ(filas(QStringLiteral("PERSONAS")).size(), 3);
}

TEST_F(ImportadorTest, DecliningOrCancellingCopiesNothing)
{
    // Taken in order: No for the first import, Yes for the second. The window is scripted only for
    // the second, since after a No none should open.
    recorder.script({qv::vbNo, qv::vbYes});
    EXPECT_TRUE(importar()) << "last year's program is not registered";
    ModalScript guion;
    guion.answer(QStringLiteral("F_BUSCAR_BD"),
                 [](QWidget *w) { qobject_cast<F_BUSCAR_BD *>(w)->cmdBoton[2]->click(); });
    EXPECT_TRUE(importar());
    EXPECT_EQ(recorder.count(), 2);
    // Shows that the window did open and was cancelled; the count of boxes alone would not, as
    // cancelling raises none.
    EXPECT_EQ(guion.pending(), 0);
    EXPECT_EQ(filas(QStringLiteral("PERSONAS")).size(), 1);
}

// Both tables or neither: the second one fails after the first was appended.
// Files that cannot serve fail the same way; the box comes after the
// rollback and says nothing was copied.
TEST_F(ImportadorTest, BothTablesAreCopiedOrNeither)
{
    registrar();
    // A case with an empty script is written as raw bytes, the others are built as data bases. The
    // missing table and the extra field spoil only DECLARANTES, so PERSONAS has been appended by
    // the time they fail. In the last case '9z' collides with '9Z' because the key disregards
    // case.
    const struct
    {
        const char *caso;
        QByteArray bytes;
        QString script;
    } cases[] = {
        {"0 bytes", QByteArray(), QString()},
        {"a text file", QByteArray("NIF;NOMBRE\r\n1A;ANA\r\n").repeated(50), QString()},
        {"a view",
         {},
         QStringLiteral("CREATE TABLE P (NIF TEXT, NOMBRE TEXT); CREATE VIEW PERSONAS AS SELECT * FROM P;") +
             kDeclarantes},
        {"a missing table", {}, kPersonas},
        {"a field this year's table lacks",
         {},
         kPersonas + QStringLiteral("CREATE TABLE DECLARANTES (NIF TEXT, ACTIVIDAD TEXT, FAX TEXT);"
                                    "INSERT INTO DECLARANTES VALUES ('1A', 'A01', '9');")},
        {"a key already there",
         {},
         QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT, NOMBRE TEXT); INSERT INTO PERSONAS VALUES ('9z', 'X');") +
             kDeclarantes},
    };
    for (const auto &c : cases) {
        recorder.clear();
        QFile::remove(anterior + QStringLiteral("/TOLVEW05.mdb"));
        if (c.script.isEmpty())
            folder.write(QStringLiteral("Programa 2005/TOLVEW05.mdb"), c.bytes);
        else
            ultimo(c.script);
        // Kept to show below that a failed import leaves last year's file unchanged, byte for
        // byte.
        const QByteArray antes = qv::testing::readFile(anterior + QStringLiteral("/TOLVEW05.mdb"));
        EXPECT_FALSE(importar()) << c.caso;
        // Stops the test here if there is no box, since the checks below read the last one.
        ASSERT_EQ(recorder.count(), 1) << c.caso;
        EXPECT_EQ(recorder.last().title, QStringLiteral("Recuperar todos los declarantes"));
        // Only the ending is compared, because the reason before it differs from case to case.
        EXPECT_TRUE(recorder.last().prompt.endsWith(QStringLiteral("\n\n") + kNada)) << c.caso;
        EXPECT_EQ(filas(QStringLiteral("PERSONAS")), QStringList{QStringLiteral("9Z|YA ESTABA|")}) << c.caso;
        EXPECT_TRUE(filas(QStringLiteral("DECLARANTES")).isEmpty()) << c.caso;
        EXPECT_EQ(qv::testing::readFile(anterior + QStringLiteral("/TOLVEW05.mdb")), antes) << c.caso;
    }
}

// This year's user data base as shipped: a value of last year's longer than
// its field is refused as the engine refuses it, naming the field, and
// nothing is copied; values at their fields' sizes are copied.
TEST_F(ImportadorTest, AValueLongerThanItsFieldCopiesNothing)
{
    registrar();
    // The target made in SetUp declares no field sizes, so the shipped one takes its place.
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/DUZODA06.MDB"), destino));
    // The copy takes over the permissions of the shipped file, which may be read-only; the import
    // has to write to it.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    // The name goes into the second person and the account into the first taxpayer, so a name too
    // long is met after 'ANA' was accepted. The NULL account is a value that no size limits.
    const auto personas = [](const QString &p_strNombre, const QString &p_strCuenta) {
        return QStringLiteral("CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"
                              "INSERT INTO PERSONAS VALUES ('1A', 'ANA'), ('2B', '%1');"
                              "CREATE TABLE DECLARANTES (NIF TEXT PRIMARY KEY, CUENTA TEXT);"
                              "INSERT INTO DECLARANTES VALUES ('1A', '%2'), ('2B', NULL);")
            .arg(p_strNombre, p_strCuenta);
    };
    // Each case is one character over in one field and within the limit in the other: 41 against
    // 40 for NOMBRE, 11 against 10 for CUENTA. The first fails in PERSONAS, the second in
    // DECLARANTES with PERSONAS already appended.
    const struct
    {
        QString nombre, cuenta, campo;
    } cases[] = {
        {QString(41, u'N'), QStringLiteral("0123456789"), QStringLiteral("NOMBRE")},
        {QString(40, u'N'), QStringLiteral("01234567890"), QStringLiteral("CUENTA")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.campo.toStdString());
        recorder.clear();
        QFile::remove(anterior + QStringLiteral("/TOLVEW05.mdb"));
        ultimo(personas(c.nombre, c.cuenta));
        EXPECT_FALSE(importar());
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.last().title, QStringLiteral("Recuperar todos los declarantes"));
        EXPECT_EQ(recorder.last().prompt,
                  QStringLiteral("El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intentó "
                                 "agregar. Intente insertar o pegar menos datos.\n\n")
                          .arg(c.campo) +
                      kNada);
        // Empty, not one row: the shipped data base has no '9Z'.
        EXPECT_TRUE(filas(QStringLiteral("PERSONAS")).isEmpty());
        EXPECT_TRUE(filas(QStringLiteral("DECLARANTES")).isEmpty());
    }

    // The same data at exactly 40 and 10 characters, to show that the limits themselves are
    // allowed.
    recorder.clear();
    QFile::remove(anterior + QStringLiteral("/TOLVEW05.mdb"));
    ultimo(personas(QString(40, u'N'), QStringLiteral("0123456789")));
    EXPECT_TRUE(importar()) << recorder.prompts().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("PERSONAS")).size(), 2);
    EXPECT_EQ(filas(QStringLiteral("DECLARANTES")).size(), 2);
}

TEST_F(ImportadorTest, ACopyKilledHalfWayLeavesNoTaxpayerAppended)
{
    registrar();
    ultimo(kPersonas + kDeclarantes);
    QProcess copia;
    // The process stops before each table until it is sent a line, so the test decides at which
    // point it dies.
    copia.start(QStringLiteral(TOLVE_IMPORTADOR), {app, destino});
    ASSERT_TRUE(qv::testing::readUntil(copia, "antes PERSONAS\n").endsWith("antes PERSONAS\n"));
    copia.write("\n");
    // Once this appears PERSONAS has been appended but the transaction is still open. SIGKILL
    // cannot be caught, so no rollback code runs in the process.
    ASSERT_TRUE(qv::testing::readUntil(copia, "antes DECLARANTES\n").endsWith("antes DECLARANTES\n"));
    ::kill(pid_t(copia.processId()), SIGKILL);
    // Waits until the process is gone, and its hold on the target with it, before the tables are
    // read.
    copia.waitForFinished(10000);
    EXPECT_EQ(filas(QStringLiteral("PERSONAS")), QStringList{QStringLiteral("9Z|YA ESTABA|")});
    EXPECT_TRUE(filas(QStringLiteral("DECLARANTES")).isEmpty());
    // The interrupted copy must leave neither rows nor a lock that would stop a second attempt: 1A
    // and 2B go in without a key collision.
    EXPECT_TRUE(importar()) << "the next first run copies them";
    EXPECT_EQ(filas(QStringLiteral("PERSONAS")).size(), 3);
}

} // namespace
} // namespace tolve::testing
