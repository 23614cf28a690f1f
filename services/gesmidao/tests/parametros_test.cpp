// The print module's parameters: the list of the reference data base, the
// values of a parameters file under the keys the main program's filing step
// writes, the defaults, the KWE flag and the checks, the Part's and those
// that keep a run from destroying its own files.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/profile.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/collections.h"
#include "platform/testing/printers.h"
#include "services/gesmidao/clsgestorparametros.h"
#include "services/gesmidao/tests/serviciosfixture.h"

using gesmidao::clsGestorParametros;
using namespace servicios_tests;

namespace {

// Replaces the print system of the whole process by a recording one, so that the default printer
// does not depend on the machine, and offers the shipped list and a file in the filing step's
// form. A test first loads the list, then a parameters file, and then reads or checks values.
class Parametros : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        // Tinta is the default while the file below asks for Laser, so a value read from the file
        // cannot be mistaken for the default.
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Laser", "Tinta"},
                                                                                        QStringLiteral("Tinta")));
    }
    // The print system is global: left in place, it would reach the tests that run afterwards.
    void TearDown() override { qv::printer::setPrintSystem(nullptr); }

    // The parameters file as the main program's filing step writes it.
    QString ficheroEnvio(const QString &p_strDatos, const QString &p_strErrores, const QString &p_strInternet,
                         const QString &p_strExtra = QString())
    {
        // The name is fixed, so a second call in the same test replaces the first file. The three
        // paths go in with a single arg call, which substitutes in one pass: a path that itself
        // contains "%2" stays intact.
        return folder.write(
            QStringLiteral("KWEPAR01.TMP"),
            (QStringLiteral("[Parametros]\r\nFICHERODATOS=%1\r\nFICHEROERRORES=%2\r\nFICHEROINTERNET=%3\r\n"
                            "COPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=Laser\r\nKWE=S\r\n"
                            "IDIOMA=E\r\nPREVISUALIZAR=X\r\nTIPO_ORIGEN=C\r\n")
                 .arg(p_strDatos, p_strErrores, p_strInternet) +
             p_strExtra)
                .toLatin1());
    }

    // The shipped list loaded from the shipped reference data base.
    void cargarEnvio(clsGestorParametros &g)
    {
        ASSERT_TRUE(g.booCargarConfiguracion(referenciaEnvio(), QStringLiteral("MI_PARAMETROS")));
    }
};

} // namespace

// Follows one file from the keys of the filing step to the names of the list: FICHERODATOS is read
// as F_DATOS, COPIASINTERESADO as COP_INT. A key renamed on either side would fall back to its
// default and fail here.
TEST_F(Parametros, TheShippedListReadsWhatTheFilingStepWrites)
{
    clsGestorParametros g;
    cargarEnvio(g);
    // The data file really exists, while the error file is just a path: it is written later and
    // need not be there for the checks.
    const QString strDatos = folder.write("KWEDAT01.TMP", "R01\r\n");
    bool booAceptado = false;
    ASSERT_TRUE(g.booCargar_FicParametros(ficheroEnvio(strDatos, folder.file("KWEERR01.TMP"), ""), booAceptado, false));
    EXPECT_TRUE(booAceptado);
    EXPECT_EQ(g.strParametro("F_DATOS"), strDatos);
    // Names are looked up in either case.
    EXPECT_EQ(g.strParametro("f_errores"), folder.file("KWEERR01.TMP"));
    EXPECT_EQ(g.strParametro("F_INTERNET"), "");
    EXPECT_EQ(g.lngParametro("COP_INT"), 2);
    EXPECT_EQ(g.lngParametro("COP_ADM"), 1);
    EXPECT_EQ(g.strParametro("IMPRESORA"), "Laser");
    EXPECT_EQ(g.strParametro("IDIOMA"), "E");
    EXPECT_EQ(g.strParametro("PREVISUALIZAR"), "X");
    EXPECT_EQ(g.strParametro("TIPO_ORIGEN"), "C");
    // Never written by the filing step: their defaults. The data file is
    // Windows-1252, which only "ASCII" would convert.
    EXPECT_EQ(g.strParametro("TIPO_CARACTERES"), "ANSI");
    EXPECT_EQ(g.strParametro("SOLO_UN_DOC"), "");
    // KWE is no parameter but the flag of section Parametros.
    EXPECT_TRUE(g.BooKwe());
    // The flag can also be asked for by name, with outer blanks and in lower case, and comes back
    // as S or N.
    EXPECT_EQ(g.strParametro(" kwe "), "S");
    // By sequence number, 1 is the row of F_DATOS.
    EXPECT_EQ(g.strParametroCont(1), strDatos);
    QString strError;
    EXPECT_TRUE(g.booValidarParametros(strError)) << strError.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Parametros, AMissingOrEmptyKeyTakesTheDefaultAndThePrinterDefaultIsTheSystemsOwn)
{
    // The arguments of fila are the name, the SECUENCIA, the key in the file, the default, S when
    // the value is required, and the type. The table has one default that is plain, one for a key
    // left empty, and one that stands for the system's printer.
    const QString db = databaseFile("REF.MDB", kTablaParametros + fila("COPIAS", "1", "COPIAS", "3", "", "NUM") +
                                                   fila("VACIO", "2", "VACIO", "def", "", "TXT") +
                                                   fila("IMPRESORA", "3", "IMPRESORA", " $(printer) ", "", "TXT"));
    // VACIO is present without a value and the other two keys are absent; both situations must
    // lead to the default.
    const QString ini = folder.write("PAR.INI", "[Parametros]\r\nVACIO=\r\n");
    for (bool booImpresoras : {true, false}) {
        // The marker $(printer), trimmed, becomes the default printer: "Tinta" in the first pass,
        // and an empty text in the second, where there are no printers.
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(
            booImpresoras ? QStringList{"Laser", "Tinta"} : QStringList{}, booImpresoras ? "Tinta" : ""));
        // A new manager in each pass, so that no value from the previous one can remain.
        clsGestorParametros g;
        ASSERT_TRUE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
        bool booAceptado = false;
        ASSERT_TRUE(g.booCargar_FicParametros(ini, booAceptado, false));
        EXPECT_EQ(g.strParametro("COPIAS"), "3");
        EXPECT_EQ(g.strParametro("VACIO"), "def");
        EXPECT_EQ(g.strParametro("IMPRESORA"), booImpresoras ? "Tinta" : "");
    }
    // A file that is not there gives every default and still loads.
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
    bool booAceptado = false;
    EXPECT_TRUE(g.booCargar_FicParametros(folder.file("NOHAY.INI"), booAceptado, false));
    EXPECT_EQ(g.strParametro("COPIAS"), "3");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Parametros, ARowNamedKweOrTwiceIsRefusedWhileTheOthersLoad)
{
    // The second row uses the reserved name in lower case with blanks, and the fourth repeats the
    // first in another case. A good row follows the first refusal, to show that loading goes on
    // after it.
    const QString db =
        databaseFile("REF.MDB", kTablaParametros + fila("UNO", "1", "UNO", "1", "", "TXT") +
                                    fila(" kwe ", "2", "KWE", "", "", "TXT") + fila("DOS", "3", "DOS", "2", "", "TXT") +
                                    fila("uno", "4", "OTRA", "", "", "TXT"));
    clsGestorParametros g;
    EXPECT_FALSE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
    // The refused rows leave no trace, and the others keep their order; "uno" does not replace
    // UNO.
    EXPECT_EQ(qv::testing::keysOf(g.colParametros()), (QStringList{"UNO", "DOS"}));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes()[0].prompt, "No se puede utilizar KWE como parametro");
    EXPECT_EQ(boxes.boxes()[0].style, qv::vbOKOnly);
    EXPECT_EQ(boxes.boxes()[1].title, "Cargar Configuración");

    boxes.clear();
    clsGestorParametros sinTabla;
    EXPECT_FALSE(sinTabla.booCargarConfiguracion(abrir(db), "NO_EXISTE"));
    // The last box is the one looked at, because the failed query may show its own before it.
    EXPECT_EQ(boxes.prompts().last(), "Error al cargar la lista de parámetros.");
    // A closing bracket would end a table name quoted in brackets, so such a name has to fail the
    // load too.
    EXPECT_FALSE(sinTabla.booCargarConfiguracion(abrir(db), "MI]PARAMETROS"));
}

TEST_F(Parametros, TheKweFlagAndTheValuesByNameAndBySequence)
{
    // B has its sequence written as "03", to show further down that it is found with the number 3.
    const QString db =
        databaseFile("REF.MDB", kTablaParametros + fila("A", "1", "A", "", "", "TXT") +
                                    fila("B", "03", "B", "", "", "TXT") + fila("N", "4", "N", "", "", "NUM"));
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
    // Before any file: the warning, and no flag.
    EXPECT_FALSE(g.BooKwe());
    EXPECT_EQ(boxes.last().prompt, "No se puede recupera Kwe antes de cargar el fichero de parámetros");
    EXPECT_EQ(boxes.last().style, qv::vbOKOnly);
    boxes.clear();

    // One manager loads four files in turn, and each load sets the flag afresh: S, S, then N, and
    // N again when the key is absent. The first element names its type so that the plain braces
    // after it can convert to it.
    for (const auto &[strLinea, strEsperado] : {std::pair{"KWE=S", "S"}, {"kwe= s ", "S"}, {"KWE=N", "N"}, {"", "N"}}) {
        bool booAceptado = false;
        ASSERT_TRUE(g.booCargar_FicParametros(
            folder.write("P.INI", QByteArray("[parametros]\r\nA=x\r\nB=tres\r\nN=abc\r\n") + strLinea + "\r\n"),
            booAceptado, false));
        EXPECT_EQ(g.strParametro("KWE"), strEsperado) << strLinea;
    }
    // The sequence is compared as a number: 3 finds the row stored as "03".
    EXPECT_EQ(g.strParametroCont(3), "tres");
    // An unknown sequence number gives an empty text without a box, unlike an unknown name, which
    // shows one below.
    EXPECT_EQ(g.strParametroCont(9), "");
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_EQ(g.strParametro("NINGUNO"), "");
    EXPECT_EQ(boxes.last().title, "strParametro");
    // N holds "abc": a value that is no number gives 0 and a box, so a caller cannot tell it from
    // a real 0 by the result alone.
    EXPECT_EQ(g.lngParametro("N"), 0);
    EXPECT_EQ(boxes.last().title, "lngParametro");
    boxes.clear();
    g.setStrParametro("A", "nuevo");
    EXPECT_EQ(g.strParametro("A"), "nuevo");
    EXPECT_EQ(boxes.count(), 0);
    // Setting an unknown name warns but still keeps the value, which can be read back afterwards.
    g.setStrParametro("NUEVO", "z");
    EXPECT_EQ(boxes.last().title, "Establecer valor Parámetro");
    EXPECT_EQ(g.strParametro("NUEVO"), "z");
}

TEST_F(Parametros, ADefaultSetByTheClientKeepsTheRowsColumnOrder)
{
    const QString db = databaseFile("REF.MDB", kTablaParametros + fila("F_DATOS", "1", "FICHERODATOS", "", "S", "TXT"));
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
    // Taken before any default is changed, as the order to compare with.
    const QStringList columnas = qv::testing::keysOf(g.colParametros().item("F_DATOS"));
    // Both calls set VALOR_DEFECTO of the row they are given, so the second one wins. Changing the
    // value must not move the column to the end of the row, which taking it out and adding it
    // again would do.
    g.FicheroDatosDefecto("/datos/DEC.TXT", "F_DATOS");
    g.FicheroLOGDefecto("/datos/DEC2.TXT", "f_datos");
    EXPECT_EQ(qv::testing::keysOf(g.colParametros().item("F_DATOS")), columnas);
    EXPECT_EQ(g.colParametros().item("F_DATOS").item("VALOR_DEFECTO"), "/datos/DEC2.TXT");
    bool booAceptado = false;
    // The default is taken while the file is loaded, so it has to be set after the list and before
    // this call.
    ASSERT_TRUE(g.booCargar_FicParametros(folder.file("NOHAY.INI"), booAceptado, false));
    EXPECT_EQ(g.strParametro("F_DATOS"), "/datos/DEC2.TXT");
    EXPECT_EQ(boxes.count(), 0);
    g.FicheroDatosDefecto("x", "NO_EXISTE");
    EXPECT_EQ(boxes.last().title, "Establecer valor Parámetro");
}

// The Part's checks: the first finding in SECUENCIA order.
TEST_F(Parametros, TheChecksReportTheFirstFindingInSequenceOrder)
{
    // A required number, an optional number and a required text, in that sequence, so a case can
    // break several rows and show which one is reported.
    const QString db = databaseFile("REF.MDB", kTablaParametros + fila("OBL", "1", "OBLNUM", "", "S", "NUM") +
                                                   fila("OPC", "2", "OPCNUM", "", "", "NUM") +
                                                   fila("TXT", "3", "TEXTO", "", "S", "TXT"));
    // Used when the required number is absent, zero or negative; a text that is no number gets the
    // other message, with the name of its key.
    const QString strMayor = "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada "
                             "'OBLNUM' de la sección 'Parametros'";
    const QString strNoNumero =
        "Error en Fichero de Parámetros. No hay un dato numérico en la entrada '%1' de la sección 'Parametros'";
    const QString strTexto =
        "Error en Fichero de Parámetros. Se espera un valor en la entrada 'TEXTO' de la sección 'Parametros'";
    struct Caso
    {
        const char *obl, *opc, *txt;
        QString error;
    };
    // The case "0", "abc", "" breaks all three rows and reports just OBLNUM, the first in
    // sequence. In the last case the optional number is 0 and passes: being greater than 0 is
    // asked of the required one alone.
    const Caso casos[] = {
        {"0", "", "x", strMayor},
        {"", "", "x", strMayor},
        {"-2", "", "x", strMayor},
        {"abc", "", "x", strNoNumero.arg("OBLNUM")},
        {"3", "abc", "x", strNoNumero.arg("OPCNUM")},
        {"3", "", "", strTexto},
        {"0", "abc", "", strMayor},
        {"3", "", "x", ""},
        {"1", "0", "x", ""},
    };
    for (const Caso &c : casos) {
        clsGestorParametros g;
        ASSERT_TRUE(g.booCargarConfiguracion(abrir(db), "MI_PARAMETROS"));
        bool booAceptado = false;
        ASSERT_TRUE(
            g.booCargar_FicParametros(folder.write("P.INI", QStringLiteral("[Parametros]\r\nOBLNUM=%1\r\nOPCNUM=%2\r\n"
                                                                           "TEXTO=%3\r\n")
                                                                .arg(c.obl, c.opc, c.txt)
                                                                .toLatin1()),
                                      booAceptado, false));
        // Starts with a text of its own, so the accepted cases prove that the check clears the
        // variable instead of leaving it as it was.
        QString strError = "sin mirar";
        EXPECT_EQ(g.booValidarParametros(strError), c.error.isEmpty()) << c.obl << c.opc << c.txt;
        EXPECT_EQ(strError, c.error);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// What keeps a run from reading or destroying the wrong files: one argument,
// a file that is there read or refused, three different files none of them
// the run's own, no path the buffer may have cut, copies from 0 to 99.
TEST_F(Parametros, ARunTakesOneReadableFileOfThreeDifferentPathsAndCopiesItCanPrint)
{
    // The data file is made here, but the error and internet files are not: those may be missing,
    // and the check must still tell when their paths are the same.
    const QString strDatos = folder.write("DATOS.TXT", "R01\r\n");
    const QString strErrores = folder.file("ERRORES.TXT");
    const QString strInternet = folder.file("ENVIO.847");
    // The folder has to exist for "sub/.." to lead back to the data file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    const QString strEnlace = folder.file("ENLACE.TXT");
    // A second name for the data file, which a comparison of the paths as text would take for
    // another file.
    ASSERT_EQ(::symlink(QFile::encodeName(strDatos).constData(), QFile::encodeName(strEnlace).constData()), 0);
    // The path is filled up to exactly 254 characters: with a folder of 20, a slash and 233
    // letters x give 20 + 1 + 233.
    const QString strLarga = folder.path() + '/' + QString(254 - folder.path().size() - 1, u'x');
    // With 253 characters it is the longest path accepted; one more is refused as possibly cut.
    const QString strCasiLarga = strLarga.chopped(1);
    ASSERT_EQ(strLarga.size(), 254);
    const QString strPropio = folder.file("KWEPAR.TXT");

    struct Caso
    {
        QString datos, errores, internet, extra;
        QString error; // a part of the finding; empty: accepted
    };
    const QString kIguales = "El mismo fichero está en la entrada '%1' de la sección 'Parametros' y en la entrada '%2'";
    // An empty internet file is accepted, since it is optional. KWEPAR01.TMP is refused though it
    // is not in colFicherosPropios, because it is the parameters file being read. The copies cover
    // both ends of the range, 0 and 99, then 100, -1 and "2,5", which is no whole number.
    const Caso casos[] = {
        {strDatos, strErrores, strInternet, "", ""},
        {strDatos, strErrores, "", "", ""},
        {strDatos, strDatos, strInternet, "", kIguales.arg("FICHERODATOS", "FICHEROERRORES")},
        {strDatos, strErrores, strErrores, "", kIguales.arg("FICHEROERRORES", "FICHEROINTERNET")},
        {strDatos, folder.path() + "/sub/../DATOS.TXT", strInternet, "",
         kIguales.arg("FICHERODATOS", "FICHEROERRORES")},
        {strDatos, strEnlace, strInternet, "", kIguales.arg("FICHERODATOS", "FICHEROERRORES")},
        {strDatos, strPropio, strInternet, "", "es un fichero del propio programa ('" + strPropio + "')"},
        {strDatos, strErrores, folder.file("KWEPAR01.TMP"), "", "es un fichero del propio programa"},
        {strDatos, strCasiLarga, strInternet, "", ""},
        {strDatos, strLarga, strInternet, "",
         "La ruta de la entrada 'FICHEROERRORES' de la sección 'Parametros' es demasiado larga"},
        {strDatos, strErrores, strInternet, "COPIASINTERESADO=0\r\nCOPIASADMINISTRACION=99\r\n", ""},
        {strDatos, strErrores, strInternet, "COPIASINTERESADO=100\r\n",
         "número de copias de 0 a 99 en la entrada 'COPIASINTERESADO'"},
        {strDatos, strErrores, strInternet, "COPIASADMINISTRACION=-1\r\n",
         "número de copias de 0 a 99 en la entrada 'COPIASADMINISTRACION'"},
        {strDatos, strErrores, strInternet, "COPIASADMINISTRACION=2,5\r\n", "número de copias de 0 a 99"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.errores.toStdString() + " " + c.extra.toStdString());
        clsGestorParametros g;
        cargarEnvio(g);
        // The paths the program uses itself come from the caller and must be set before the check.
        g.colFicherosPropios = {strPropio, folder.file("KWEDAT.TXT")};
        bool booAceptado = false;
        // The case's own values replace those the filing step wrote.
        QString strFichero = ficheroEnvio(c.datos, c.errores, c.internet);
        for (const QString &linea : c.extra.split("\r\n", Qt::SkipEmptyParts)) {
            // Writes each value over the one already in the file, since a second line with the
            // same key would leave two. The text is split at the first equals sign, so a value may
            // contain another one.
            ASSERT_TRUE(
                qv::profile::writeString(strFichero, "Parametros", linea.section('=', 0, 0), linea.section('=', 1)));
        }
        // The load accepts even the wrong values, as judging them is the work of
        // booValidarParametros.
        ASSERT_TRUE(g.booCargar_FicParametros(strFichero, booAceptado, false));
        QString strError;
        EXPECT_EQ(g.booValidarParametros(strError), c.error.isEmpty());
        if (c.error.isEmpty())
            EXPECT_EQ(strError, "");
        else
            EXPECT_TRUE(strError.contains(c.error)) << strError.toStdString();
    }
    EXPECT_EQ(boxes.count(), 0);
}

// A missing file gives the defaults, but one that is there and cannot be read must fail: running
// on defaults would hide that the user's values were ignored.
TEST_F(Parametros, AFileThatIsThereButCannotBeReadAndTwoArgumentsFailTheLoad)
{
    clsGestorParametros g;
    cargarEnvio(g);
    bool booAceptado = false;
    // A folder, and a FIFO nobody writes to (never waited for).
    ASSERT_TRUE(QDir(folder.path()).mkdir("CARPETA.INI"));
    EXPECT_FALSE(g.booCargar_FicParametros(folder.file("CARPETA.INI"), booAceptado, false));
    EXPECT_EQ(boxes.last().title, "Cargar Parámetros");
    // Opening a FIFO for reading normally waits for a writer, so a load that did not look at the
    // kind of file would stop here for good.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("FIFO.INI")).constData(), 0600), 0);
    EXPECT_FALSE(g.booCargar_FicParametros(folder.file("FIFO.INI"), booAceptado, false));
    EXPECT_EQ(boxes.last().title, "Cargar Parámetros");
    // Root reads a file whatever its permission bits say, so this case proves nothing under that
    // user and is left out.
    if (::geteuid() != 0) {
        const QString strCerrado = folder.write("CERRADO.INI", "[Parametros]\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(strCerrado).constData(), 0), 0);
        EXPECT_FALSE(g.booCargar_FicParametros(strCerrado, booAceptado, false));
    }

    boxes.clear();
    // The overload with a list counts its arguments before opening anything: neither file exists,
    // and the one box speaks of the number received.
    EXPECT_FALSE(g.booCargar_FicParametros(QStringList{"uno.ini", "dos.ini"}, booAceptado, false));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              "Se espera un único argumento, la ruta del fichero de parámetros, y se han recibido 2.");
    // One argument, relative to the current folder.
    const QString strActual = QDir::currentPath();
    // The current folder belongs to the whole process, so the old one is kept to be put back.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    folder.write("REL.INI", "[Parametros]\r\nIDIOMA=E\r\n");
    // EXPECT and not ASSERT: a failure must not leave the test before the folder is restored.
    EXPECT_TRUE(g.booCargar_FicParametros(QStringList{"REL.INI"}, booAceptado, false));
    QDir::setCurrent(strActual);
    EXPECT_EQ(g.strParametro("IDIOMA"), "E");
    // The path is kept in absolute form, so it still names the same file after the current folder
    // has changed back.
    EXPECT_EQ(g.strFicheroParametros, folder.file("REL.INI"));
}

// Nobody could answer the dialog: without a file and without a display the
// load fails at once, telling why.
TEST_F(Parametros, WithoutAFileAndWithoutADisplayTheLoadFailsAtOnce)
{
    clsGestorParametros g;
    cargarEnvio(g);
    // Says that there is no display; without it an empty path would lead to the dialog, and the
    // test would wait for an answer.
    g.booPantalla = false;
    g.strCarpetaFicPar = folder.path();
    bool booAceptado = false;
    // An empty path and an empty list both mean that no file was given, and each fails with a box
    // of its own.
    EXPECT_FALSE(g.booCargar_FicParametros(QString(), booAceptado, false));
    EXPECT_FALSE(g.booCargar_FicParametros(QStringList{}, booAceptado, false));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().title, "Cargar Parámetros");
    // The failed load must leave nothing behind in the folder set as strCarpetaFicPar.
    EXPECT_FALSE(QFile::exists(folder.file("~FicPar.ini")));
}
