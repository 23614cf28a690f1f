// The error file: entries as records of the layout ERROR, a long
// description spread over further records, every entry written whole, the
// file opened once (made when missing, never through a link, only a regular
// file) and appended to.
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/codec.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "records/gesficdao/clsprocesadorficheros.h"
#include "services/gesmidao/clsgestorerrores.h"
#include "services/gesmidao/tests/serviciosfixture.h"

using gesmidao::ClsGestorErrores;
using gesmidao::EntradaError;
using gesmidao::ListaErrores;
using namespace servicios_tests;

namespace {

// One record of the file, read back field by field.
struct Registro
{
    // Fields are kept trimmed, and correlativo goes through an int, so comparisons do not depend
    // on how the layout pads a column.
    QString correlativo, referencia, codigo, tipo, descripcion;
    bool operator==(const Registro &) const = default;
};

// Must stay in the namespace of Registro: gtest finds it by argument lookup, and without it a
// failed comparison would show no readable fields.
void PrintTo(const Registro &r, std::ostream *os)
{
    *os << "{" << r.correlativo.toStdString() << "|" << r.referencia.toStdString() << "|" << r.codigo.toStdString()
        << "|" << r.tipo.toStdString() << "|" << r.descripcion.toStdString() << "}";
}

// preparar stores in db the layout base that leer later needs to cut the lines, so a test calls
// preparar, or sets db itself, before reading. Writer and reader thus share one layout, and a
// change of column widths needs no change in the tests.
class Errores : public qv::testing::DatabaseTest
{
protected:
    // A manager on a layout whose description is p_intAncho wide, writing
    // to the file of that name in the test's folder.
    void preparar(ClsGestorErrores &g, int p_intAncho, const QString &p_strFichero = QStringLiteral("KWEERR.TMP"))
    {
        // The width is part of the name, so bases of different widths can live in one folder. A
        // second call with the same width, as in the loop of the first test, reopens the base
        // already made.
        const QString strBase = folder.file(QStringLiteral("REF%1.MDB").arg(p_intAncho));
        db = abrir(QFile::exists(strBase)
                       ? strBase
                       : databaseFile(QStringLiteral("REF%1.MDB").arg(p_intAncho), formatoErrores(p_intAncho)));
        g.setStrFicheroErrores(folder.file(p_strFichero));
        g.strCodigoErroresEjecucion = QStringLiteral("102");
        // ASSERT leaves just this function, not the test, hence the ASSERT_NO_FATAL_FAILURE the
        // tests put around preparar.
        ASSERT_TRUE(g.booInicializar(db, QStringLiteral("MI_FORMATO_LOG")));
    }

    // Turns the file back into records by extracting the fields of layout ERROR from each line.
    // Because fields are trimmed, blanks at the ends of a description do not show in the result.
    QList<Registro> leer(const QString &p_strFichero = QStringLiteral("KWEERR.TMP"))
    {
        gesficdao::clsProcesadorFicheros lector;
        EXPECT_TRUE(lector.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_LOG")));
        QList<Registro> registros;
        const QByteArray bytes = qv::testing::readFile(folder.file(p_strFichero));
        // An empty file is allowed, but a last record without its CR LF is a cut write and fails
        // here.
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        for (const QByteArray &l : bytes.split('\n')) {
            if (l.isEmpty())
                continue;
            // The split took the line feed away; chopped(1) drops the carriage return left before
            // it.
            const QString linea = qv::codec::fromAnsi(l.chopped(1));
            auto campo = [&](const char *nombre) {
                return lector.strFTO_ExtraerCampo(linea, QString::fromLatin1(nombre), QString(), 0, "ERROR").trimmed();
            };
            // toInt gives 0 for a blank or non-numeric field, so a "0" here does not prove that a
            // zero was written.
            registros << Registro{QString::number(campo("CORRELATIVO").toInt()), campo("REFERENCIA"), campo("CODIGO"),
                                  campo("TIPO_ERROR"), campo("DESCRIPCION_ERROR")};
        }
        return registros;
    }

    qv::store::DatabaseRef db;
};

} // namespace

// With a width of 10, "abc def ghij klmnop" is cut at the last blank that fits: "abc def", then
// "ghij", then "klmnop". A word longer than the width is cut hard, so 25 letters give 10, 10 and
// 5. A leading blank is dropped before cutting, and an empty description still takes one record.
TEST_F(Errores, ALongDescriptionGoesOnInFurtherRecordsAndNoCharacterIsLost)
{
    struct Caso
    {
        QString descripcion;
        QStringList piezas;
    };
    const Caso casos[] = {
        {"abc def ghij klmnop", {"abc def", "ghij", "klmnop"}},
        {"0123456789", {"0123456789"}},
        {"abcdefghijklmnopqrstuvwxy", {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {" abcdefghijklm", {"abcdefghij", "klm"}},
        {"", {""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion.toStdString());
        ClsGestorErrores g;
        ASSERT_NO_FATAL_FAILURE(preparar(g, 10, "E.TXT"));
        // The cases share one file name and the manager appends, so the records of the previous
        // case have to go. This must come before the first write: a file already open would go on
        // receiving the entries under no name.
        QFile::remove(folder.file("E.TXT"));
        ListaErrores lista;
        ASSERT_TRUE(g.booActualizarColeccionErrores(3, "148", "GRV", c.descripcion, "REF0000003", lista));
        ASSERT_TRUE(g.booGrabarListaErrores(lista));
        QList<Registro> esperados;
        // Number and reference are repeated in each record of an entry, while code and type stand
        // in the first one; the rest carry "000" and "-----", which mark a continuation.
        for (qsizetype i = 0; i < c.piezas.size(); ++i)
            esperados << Registro{"3", "REF0000003", i == 0 ? "148" : "000", i == 0 ? "GRV" : "-----", c.piezas[i]};
        EXPECT_EQ(leer("E.TXT"), esperados);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Errores, TheRunsEntriesAreAppendedInOrderToTheOneFileOpened)
{
    ClsGestorErrores g;
    ASSERT_NO_FATAL_FAILURE(preparar(g, 100));
    // Leftover text that must be gone after emptying; otherwise leer would take it for a record.
    folder.write("KWEERR.TMP", "de una ejecución anterior\r\n");
    ASSERT_TRUE(g.booVaciarFicheroErrores());
    EXPECT_EQ(qv::testing::readFile(folder.file("KWEERR.TMP")), "");

    ListaErrores lista;
    g.booActualizarColeccionErrores(0, "094", "MEN", "Inicio del proceso:", "----------", lista);
    g.booActualizarColeccionErrores(1, "098", "MEN", "Bien", "REF0000001", lista);
    g.booActualizarColeccionErrores(1, "099", "GRV", "Mal", "REF0000001", lista);
    ASSERT_EQ(lista.count(), 3);
    // Two entries carry the number 1, so the list cannot use the number as key without losing one
    // of them.
    EXPECT_FALSE(lista.hasKey(1));
    for (const qv::Variant &e : lista)
        ASSERT_TRUE(g.booGrabarError(*e.asObject()));
    // The name moved meanwhile: the entries still go to the file emptied.
    ASSERT_TRUE(QFile::rename(folder.file("KWEERR.TMP"), folder.file("MOVIDO.TMP")));
    // The caller gives just the text and the reference: the number is 0, the type GRV, and the
    // code is the "102" preparar put in strCodigoErroresEjecucion.
    ASSERT_TRUE(g.booGrabarErrorEjGrave("El proceso no ha terminado correctamente.", ""));
    const QList<Registro> esperados = {{"0", "----------", "094", "MEN", "Inicio del proceso:"},
                                       {"1", "REF0000001", "098", "MEN", "Bien"},
                                       {"1", "REF0000001", "099", "GRV", "Mal"},
                                       {"0", "", "102", "GRV", "El proceso no ha terminado correctamente."}};
    EXPECT_EQ(leer("MOVIDO.TMP"), esperados);
    // Had the manager reopened the file by name, this write would have made a new KWEERR.TMP.
    EXPECT_FALSE(QFile::exists(folder.file("KWEERR.TMP")));

    // Writing a list twice appends it twice; a new path opens its own file.
    g.setStrFicheroErrores(folder.file("OTRO.TMP"));
    ASSERT_TRUE(g.booGrabarListaErrores(lista));
    ASSERT_TRUE(g.booGrabarListaErrores(lista));
    // Three entries that each fit in one record of width 100, written twice: 3 + 3 = 6.
    EXPECT_EQ(leer("OTRO.TMP").size(), 6);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Errores, AFileThatIsALinkAFifoOrCannotBeMadeIsNeverWritten)
{
    ClsGestorErrores g;
    ASSERT_NO_FATAL_FAILURE(preparar(g, 100));
    const QString strOtro = folder.write("OTRO.TXT", "intacto");
    // The link points to a file that could be written, so a refusal can come just from its being a
    // link.
    ASSERT_EQ(
        ::symlink(QFile::encodeName(strOtro).constData(), QFile::encodeName(folder.file("KWEERR.TMP")).constData()), 0);
    EXPECT_FALSE(g.booVaciarFicheroErrores());
    EXPECT_FALSE(g.booGrabarErrorEjGrave("x", ""));
    EXPECT_EQ(qv::testing::readFile(strOtro), "intacto");
    // One box for each refused call, the emptying and the write.
    EXPECT_EQ(boxes.titles(), (QStringList{"Grabar Error", "Grabar Error"}));

    boxes.clear();
    // A plain open for writing waits on a FIFO until someone reads it, so a manager that did not
    // guard against this would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("FIFO.TMP")).constData(), 0600), 0);
    g.setStrFicheroErrores(folder.file("FIFO.TMP"));
    EXPECT_FALSE(g.booVaciarFicheroErrores());
    // The parent folder does not exist: a missing file is made, missing folders are not.
    g.setStrFicheroErrores(folder.file("NO/HAY/CARPETA.TMP"));
    EXPECT_FALSE(g.booGrabarErrorEjGrave("x", ""));
    g.setStrFicheroErrores(QString());
    EXPECT_FALSE(g.booGrabarErrorEjGrave("x", ""));
    EXPECT_EQ(boxes.titles(), (QStringList{"Grabar Error", "Grabar Error", "Grabar Error"}));
}

TEST_F(Errores, AnEntryThatCannotBeReadIsNotWrittenAndStopsTheList)
{
    ClsGestorErrores g;
    ASSERT_NO_FATAL_FAILURE(preparar(g, 100));
    ListaErrores lista;
    g.booActualizarColeccionErrores(1, "098", "MEN", "Bien", "REF0000001", lista);
    // An entry with a number and a type but no CODIGO, placed between two good ones.
    auto sinCodigo = qv::newCollection();
    sinCodigo->add(qint16(2), "CORRELATIVO");
    sinCodigo->add(QStringLiteral("MEN"), "TIPO");
    lista.add(qv::Variant(sinCodigo));
    g.booActualizarColeccionErrores(3, "098", "MEN", "Nunca", "REF0000003", lista);
    EXPECT_FALSE(g.booGrabarListaErrores(lista));
    // The entry before the bad one stays written, since a failed list is not undone; the one after
    // it is not reached.
    EXPECT_EQ(leer().size(), 1);
    EXPECT_EQ(boxes.titles(), QStringList{"Escribir Fichero Errores"});

    // Here each key is present, but CORRELATIVO holds a letter where a number is needed.
    EntradaError letras;
    for (const char *clave : {"CORRELATIVO", "CODIGO", "TIPO", "DESCRIPCION", "REFERENCIA"})
        letras.add(QStringLiteral("x"), QString::fromLatin1(clave));
    EXPECT_FALSE(g.booGrabarError(letras));
    EXPECT_EQ(leer().size(), 1);
}

// A description cut into pieces of no width would never end: such a layout
// is refused before anything is written with it.
TEST_F(Errores, ALayoutWhoseDescriptionHasNoRoomIsRefused)
{
    // preparar cannot be used, because it asserts that the layout loads.
    ClsGestorErrores g;
    g.setStrFicheroErrores(folder.file("KWEERR.TMP"));
    EXPECT_FALSE(g.booInicializar(abrir(databaseFile("CERO.MDB", formatoErrores(0))), "MI_FORMATO_LOG"));
    ASSERT_FALSE(boxes.titles().isEmpty());
    // Looks at the last box alone, as others may come before it.
    EXPECT_EQ(boxes.titles().last(), "Formato De Errores");
    boxes.clear();
    // After a refused layout the manager stays unable to write, even though its path is set.
    EXPECT_FALSE(g.booGrabarErrorEjGrave("nunca", ""));
    EXPECT_EQ(qv::testing::readFile(folder.file("KWEERR.TMP")), "");
    // Nor does a manager whose layouts were never loaded write a line.
    ClsGestorErrores sinFormato;
    sinFormato.setStrFicheroErrores(folder.file("OTRO.TMP"));
    EXPECT_FALSE(sinFormato.booGrabarErrorEjGrave("nunca", ""));
    EXPECT_EQ(qv::testing::readFile(folder.file("OTRO.TMP")), "");
}

TEST_F(Errores, TheShippedLayoutWritesWhatTheMainProgramReadsBack)
{
    ClsGestorErrores g;
    db = referenciaEnvio();
    g.setStrFicheroErrores(folder.file("KWEERR.TMP"));
    ASSERT_TRUE(g.booInicializar(db, "MI_FORMATO_LOG"));
    ListaErrores lista;
    // The 150 letters hold no blank to break at, so the cut falls inside them and no blank is lost
    // there. That is why the two descriptions can be joined below without a separator.
    const QString strLarga = QString(150, u'a') + " ñandú € ";
    g.booActualizarColeccionErrores(7, "161", "GRV", strLarga, "----------", lista);
    ASSERT_TRUE(g.booGrabarListaErrores(lista));
    const QList<Registro> registros = leer();
    ASSERT_EQ(registros.size(), 2);
    EXPECT_EQ(registros[0].tipo, "GRV");
    EXPECT_EQ(registros[1].tipo, "-----");
    EXPECT_EQ(registros[0].descripcion + registros[1].descripcion, strLarga.trimmed());
    // Windows-1252: one byte a character, the euro sign 0x80.
    EXPECT_TRUE(qv::testing::readFile(folder.file("KWEERR.TMP"))
                    .contains("\xf1"
                              "and\xfa \x80"));
}

// Killed while it writes, the writer leaves whole entries: each is one
// write, so no entry lacks its further records.
TEST_F(Errores, AWriterKilledInTheMiddleLeavesWholeEntries)
{
    const QString strFichero = folder.file("KWEERR.TMP");
    // At width 10 the child's text becomes "entrada 1", "de cuatro", "registros" and "completos".
    // "entrada 12" still fits exactly; a number of three digits would need a fifth record.
    const QString strBase = databaseFile("LOG.MDB", formatoErrores(10));
    QProcess hijo;
    hijo.start(QStringLiteral(ESCRITOR_ERRORES), {strBase, strFichero});
    ASSERT_TRUE(hijo.waitForStarted());
    // The child prints a number after writing its entry, so reading 50 means that at least 50
    // entries have been handed to the file.
    const QByteArray dicho = qv::testing::readUntil(hijo, "50\n");
    ASSERT_TRUE(dicho.contains("50\n")) << dicho.toStdString();
    // The kill gives the child no chance to flush, so anything it still held in a buffer would be
    // missing.
    hijo.kill();
    // Waiting for the end makes sure that the file no longer grows while it is read.
    hijo.waitForFinished();

    db = abrir(strBase);
    const QList<Registro> registros = leer();
    ASSERT_GE(registros.size(), 50 * 4);
    ASSERT_EQ(registros.size() % 4, 0) << "an entry is four records";
    for (qsizetype i = 0; i < registros.size(); i += 4) {
        EXPECT_EQ(registros[i].codigo, "099");
        EXPECT_EQ(registros[i + 3].codigo, "000");
        // Each cut fell on a blank that was dropped, so joining with blanks must give the whole
        // sentence back, with the number of its own entry.
        EXPECT_EQ(registros[i].descripcion + ' ' + registros[i + 1].descripcion + ' ' + registros[i + 2].descripcion +
                      ' ' + registros[i + 3].descripcion,
                  "entrada " + registros[i].correlativo + " de cuatro registros completos");
    }
}
