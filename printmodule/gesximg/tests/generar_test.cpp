// The filing file: a zip archive whose one entry is the envelope left at
// DEVURU, its lines in the order and forms of the format, the mark of its
// body, the limits on returns and size, the copies of the printed forms,
// and a target that only a whole, checked archive replaces.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/codec.h"
#include "platform/testing/collections.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/printers.h"
#include "platform/testing/processes.h"
#include "printmodule/gesdllext/clskwemd5.h"
#include "printmodule/gesximg/clsgestor_xml.h"
#include "printmodule/gesximg/tests/xmlfixture.h"

using gesximg::clsGestor_XML;
using namespace gesximg_tests;

namespace {

// Each test starts with a generator loaded from a format database of its own. Tests that need a
// second one, or different limits, take it from nuevo() over that same database.
class Generacion : public qv::testing::DatabaseTest
{
protected:
    void SetUp() override
    {
        db = databaseFile("REF.MDB", formato(kFormatoFijo));
        g = nuevo();
    }

    // Limits of 5,000,000 bytes and 101 returns, which the limit tests count on, and a DEVURU
    // inside the test's folder, so that they can read and compare it.
    std::unique_ptr<clsGestor_XML> nuevo()
    {
        auto generador = std::make_unique<clsGestor_XML>();
        generador->strDEVURU = carpetas.file("DEVURU.TXT");
        generador->lngMaxTamano = 5000000;
        generador->lngMaxDeclaraciones = 101;
        EXPECT_TRUE(generador->booCargarFormato(qv::store::Database::open(db, qv::store::OpenFlag::ReadOnly),
                                                "MI_FORMATO_XML"));
        return generador;
    }

    // A print file of the print processor in the test's folder.
    QString impreso(const QString &nombre, const QStringList &lineas)
    {
        // Encoded to ANSI with CR LF, the form that the generator's reader takes apart again.
        QByteArray bytes;
        for (const QString &l : lineas)
            bytes += qv::codec::toAnsi(l) + "\r\n";
        return carpetas.write(nombre, bytes);
    }

    // Generates and reads the envelope back through unzip, so the tests judge what is in the
    // archive and not what the generator holds in memory. Without an argument the target is
    // ENVIO.847.
    Sobre generar(QString destino = QString())
    {
        if (destino.isEmpty())
            destino = carpetas.file("ENVIO.847");
        EXPECT_TRUE(g->booGenerarFichero(destino, comunes(), false));
        return leerSobre(unzip({"-p", destino}));
    }

    // Declared before g so that it outlives the generator, whose files lie in these folders.
    gesdllext_testing::Carpetas carpetas;
    QString db;
    std::unique_ptr<clsGestor_XML> g;
};

} // namespace

TEST_F(Generacion, OneZipEntryWhoseLinesComeInTheOrderOfTheFile)
{
    // The doubled quote and the signs <, & and > must come out as they went in: the expected lines
    // below hold them unescaped.
    const QString strImpreso = impreso("IMP1.TMP", {"DOC: NOMBRE='847'", "PAG: CODIGO='84701' GRUPO='a'",
                                                    "CAM: X='1' Y='2' VALOR='l''Hospitalet <&>'"});
    g->AddDeclaracion(mac({{3, "11111111H"}, {4, "O'Donnell <Ana> & Co"}, {5, "1.234,56"}, {6, "   "}}),
                      qv::newCollection(), textos({"RC DEL CODIGO", "DATOS 1"}), false, strImpreso);
    // A return without texts or print file still takes its place: DATOS gets an empty REG NAME='2'
    // for it.
    g->AddDeclaracion(declaracion(2), qv::newCollection(), textos({}), false, QString());
    const QString destino = carpetas.file("ENVIO.847");
    ASSERT_TRUE(g->booGenerarFichero(const_cast<QString &>(destino), comunes(), false));

    EXPECT_TRUE(qv::testing::outputOf("unzip", {"-t", destino}).contains("No errors detected")) << "unzip -t";
    // The entry has the envelope's name, ENVIO_847.tmp, in capitals.
    EXPECT_EQ(unzip({"-Z1", destino}), "ENVIO_847.TMP\n");
    const QByteArray bytes = unzip({"-p", destino});
    // The copy at DEVURU and the entry must be the same bytes, as both come from one envelope.
    EXPECT_EQ(bytes, qv::testing::readFile(carpetas.file("DEVURU.TXT")));
    const Sobre s = leerSobre(bytes);
    // The mark is taken from the file itself, since this comparison is about places and forms
    // only; the next test computes it afresh.
    const QList<QByteArray> esperadas = {
        "<ENVIO>",
        "<RC>",
        "<APLICACION>QVM84706</APLICACION>",
        "<HASH>" + s.hash + "</HASH>",
        "</RC>",
        "<R0>",
        "<MODELO>847</MODELO>",
        "<EJERCICIO>2006</EJERCICIO>",
        "</R0>",
        "<RD NUMERO='2'>",
        "<DECLAR NAME='1'>",
        "<RI>",
        "<NIF>11111111H</NIF>",
        "<NOMBRE>O'Donnell <Ana> & Co</NOMBRE>",
        "</RI>",
        "<RP>",
        "<CMP ID='IMPORTE' IMP='S' PRC='S'>1.234,56</CMP>",
        "<CMP ID='NOTA' IMP='S' PRC='N' />",
        "<CMP ID='VACIO' IMP='N' PRC='S' />",
        "</RP>",
        "</DECLAR>",
        "<DECLAR NAME='2'>",
        "<RI>",
        "<NIF>00000002A</NIF>",
        "<NOMBRE>DECLARANTE 2</NOMBRE>",
        "</RI>",
        "<RP>",
        "<CMP ID='IMPORTE' IMP='S' PRC='S'>1.234,02</CMP>",
        "<CMP ID='NOTA' IMP='S' PRC='N' />",
        "<CMP ID='VACIO' IMP='N' PRC='S' />",
        "</RP>",
        "</DECLAR>",
        "</RD>",
        "<DATOS>",
        "<REG NAME='1'>",
        "<SUBREG ORDEN='1'>RC DEL CODIGO</SUBREG>",
        "<SUBREG ORDEN='2'>DATOS 1</SUBREG>",
        "</REG>",
        "<REG NAME='2'>",
        "</REG>",
        "</DATOS>",
        "<IMPRESOS>",
        "<REG NAME='1'>",
        "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
        "<SUBREG ORDEN='2'>PAG: CODIGO='84701' GRUPO='a'</SUBREG>",
        "<SUBREG ORDEN='3'>CAM: X='1' Y='2' VALOR='l''Hospitalet <&>'</SUBREG>",
        "</REG>",
        "</IMPRESOS>",
        "</ENVIO>",
    };
    EXPECT_EQ(s.lineas, esperadas);
    // The body's last line is left open: the envelope ends it.
    EXPECT_TRUE(bytes.endsWith("</IMPRESOS>\r\n</ENVIO>\r\n"));
    // The body begins right after the RC section and stops before the CR LF that the envelope
    // adds. A shift of one byte at either end would change the mark.
    EXPECT_TRUE(s.cuerpo.startsWith("<R0>\r\n"));
    EXPECT_TRUE(s.cuerpo.endsWith("</IMPRESOS>"));
    // The print-info file is gone once copied; the envelope too.
    EXPECT_FALSE(QFile::exists(strImpreso));
    EXPECT_FALSE(QFile::exists(carpetas.tmp() + "/ENVIO_847.tmp"));
    // A generation that succeeds shows no box; the prompts are printed to tell which one came up.
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('|').toStdString();
}

// The receiver checks the mark: the keyed digest of the body, from the first
// character after the RC section to the last before the envelope's end.
TEST_F(Generacion, TheHashIsTheMarkOfTheBodyRecomputedFromTheArchive)
{
    for (int n = 1; n <= 3; ++n)
        g->AddDeclaracion(declaracion(n), qv::newCollection(), textos({QString("PDF %1").arg(n)}), false, QString());
    const Sobre s = generar();
    // An MD5 digest has 16 bytes, hence 32 hexadecimal digits; the next line wants them in
    // capitals.
    ASSERT_EQ(s.hash.size(), 32);
    EXPECT_EQ(s.hash, s.hash.toUpper());
    EXPECT_EQ(marca(carpetas.file("CUERPO.TXT"), s.cuerpo), s.hash);
    // Every return holds a print-info path, a blank one too: IMPRESOS is
    // written, empty, and the body ends with its closing tag left open.
    EXPECT_TRUE(s.cuerpo.endsWith("</DATOS>\r\n<IMPRESOS>\r\n</IMPRESOS>"));
    QByteArray otro = s.cuerpo;
    // Changes a single byte, choosing Y when it was already X so that the text really differs; the
    // mark must then differ too.
    otro[10] = otro[10] == 'X' ? 'Y' : 'X';
    EXPECT_NE(marca(carpetas.file("OTRO.TXT"), otro), s.hash);
}

TEST_F(Generacion, MoreReturnsThanTheLimitWriteNothing)
{
    // Known bytes at the target, so that the refusal can be seen to leave them alone.
    const QString destino = carpetas.write("ENVIO.847", "anterior");
    // One return more than the 101 that nuevo() allows.
    for (int n = 1; n <= 102; ++n)
        g->AddDeclaracion(declaracion(n), qv::newCollection(), textos({"PDF"}), false, QString());
    // The path is taken before generating because the refusal deletes this file, which is checked
    // below.
    const QString declaraciones = g->strFicheroDeclaraciones();
    EXPECT_TRUE(QFile::exists(declaraciones));
    QString ruta = destino;
    EXPECT_FALSE(g->booGenerarFichero(ruta, comunes(), false));
    EXPECT_EQ(g->strCodigoError, "E1");
    EXPECT_EQ(qv::testing::readFile(destino), "anterior");
    EXPECT_FALSE(QFile::exists(declaraciones));
    // E1 is decided before the body is begun, so there is no envelope to copy either.
    EXPECT_FALSE(QFile::exists(carpetas.file("DEVURU.TXT")));

    // At the limit the file is made.
    auto h = nuevo();
    // A fresh generator is needed here: the refusal deleted the first one's declarations file.
    for (int n = 1; n <= 101; ++n)
        h->AddDeclaracion(declaracion(n), qv::newCollection(), textos({"PDF"}), false, QString());
    EXPECT_TRUE(h->booGenerarFichero(ruta, comunes(), false));
    EXPECT_TRUE(leerSobre(unzip({"-p", destino})).lineas.contains("<RD NUMERO='101'>"));
    EXPECT_EQ(boxes.count(), 0);
}

// The size is that of the archive: of exactly the limit it stays, one byte
// more gives "E2", and the archive checked is never the target itself, so
// an earlier target stays as it was and nothing is left beside it.
TEST_F(Generacion, AnArchiveLargerThanTheLimitIsDeletedAndTheTargetKept)
{
    // Each generator made here holds the same single return, so only the limit differs and a size
    // measured once holds for the others.
    auto conUna = [&](qint32 limite) {
        auto h = nuevo();
        h->lngMaxTamano = limite;
        h->AddDeclaracion(declaracion(1), qv::newCollection(), textos({"PDF"}), false, QString());
        return h;
    };
    // Measured under the same name: the entry's name is in the archive.
    const QString destino = carpetas.file("ENVIO.847");
    QString ruta = destino;
    // A first run with ample room measures the archive; the limits tried below are that size less
    // one, and that size exactly.
    ASSERT_TRUE(conUna(5000000)->booGenerarFichero(ruta, comunes(), false));
    const qint64 tamano = QFileInfo(destino).size();
    ASSERT_GT(tamano, 0);
    // Replaces the measured archive with known bytes, so the next check can tell a kept target
    // from a new one.
    carpetas.write("ENVIO.847", "anterior");
    auto mayor = conUna(qint32(tamano - 1));
    EXPECT_FALSE(mayor->booGenerarFichero(ruta, comunes(), false));
    EXPECT_EQ(mayor->strCodigoError, "E2");
    EXPECT_EQ(qv::testing::readFile(destino), "anterior");
    // The refused archive had a hidden name beside the target, so Hidden is needed to see whether
    // it is gone.
    EXPECT_EQ(QDir(carpetas.file("")).entryList({".ENVIO.847*"}, QDir::Files | QDir::Hidden), QStringList{});
    // Its second generation, smaller without the printed forms, passes and
    // leaves the code as it was.
    EXPECT_TRUE(mayor->booGenerarFichero(ruta, comunes(), false));
    // A success does not clear the code, so strCodigoError says something about a generation only
    // when that one returned false.
    EXPECT_EQ(mayor->strCodigoError, "E2");

    auto justo = conUna(qint32(tamano));
    EXPECT_TRUE(justo->booGenerarFichero(ruta, comunes(), false));
    EXPECT_EQ(QFileInfo(destino).size(), tamano);
    EXPECT_EQ(justo->strCodigoError, "");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Generacion, APrintFileGivesARegPerGroupNamedFromTheReturnsPosition)
{
    // Three pages in two groups: ' a ' and 'A' are the same once trimmed and in capitals, 'b' is
    // the second. Grouped this gives two REGs, one per page three.
    const QStringList dosGrupos = {
        "DOC: NOMBRE='847'", "PAG: CODIGO='1' GRUPO=' a '", "CAM: VALOR='1'", "PAG: CODIGO='2' GRUPO='A'",
        "CAM: VALOR='2'",    "PAG: CODIGO='3' GRUPO='b'",   "CAM: VALOR='3'"};
    // No PAG line at all, so nothing in this file opens a REG.
    const QStringList sinPaginas = {"DOC: NOMBRE='847'", "CAM: VALOR='suelto'"};
    // One way of grouping and the lines it must give, from the opening tag of IMPRESOS to its
    // closing tag.
    struct Caso
    {
        bool porPagina;
        QList<QByteArray> impresos;
    };
    // Grouped, the first file names its REGs 1 and 2 and the third return's file 3 and 4. In the
    // second case, with a REG per page, each file counts from 1 again, so 1, 2 and 3 come twice.
    const Caso casos[] = {
        {false,
         {"<IMPRESOS>", "<REG NAME='1'>", "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='1' GRUPO=' a '</SUBREG>", "<SUBREG ORDEN='3'>CAM: VALOR='1'</SUBREG>",
          "<SUBREG ORDEN='4'>PAG: CODIGO='2' GRUPO='A'</SUBREG>", "<SUBREG ORDEN='5'>CAM: VALOR='2'</SUBREG>", "</REG>",
          "<REG NAME='2'>", "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='3' GRUPO='b'</SUBREG>", "<SUBREG ORDEN='3'>CAM: VALOR='3'</SUBREG>", "</REG>",
          // The third return's file starts at its own position: names repeat.
          "<REG NAME='3'>", "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='1' GRUPO=' a '</SUBREG>", "<SUBREG ORDEN='3'>CAM: VALOR='1'</SUBREG>",
          "<SUBREG ORDEN='4'>PAG: CODIGO='2' GRUPO='A'</SUBREG>", "<SUBREG ORDEN='5'>CAM: VALOR='2'</SUBREG>", "</REG>",
          "<REG NAME='4'>", "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='3' GRUPO='b'</SUBREG>", "<SUBREG ORDEN='3'>CAM: VALOR='3'</SUBREG>", "</REG>",
          // Lines before any page: record lines outside a REG, one closing tag.
          "<SUBREG ORDEN='1'>CAM: VALOR='suelto'</SUBREG>", "</REG>", "</IMPRESOS>"}},
        {true,
         {"<IMPRESOS>",
          "<REG NAME='1'>",
          "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='1' GRUPO=' a '</SUBREG>",
          "<SUBREG ORDEN='3'>CAM: VALOR='1'</SUBREG>",
          "</REG>",
          "<REG NAME='2'>",
          "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='2' GRUPO='A'</SUBREG>",
          "<SUBREG ORDEN='3'>CAM: VALOR='2'</SUBREG>",
          "</REG>",
          "<REG NAME='3'>",
          "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='3' GRUPO='b'</SUBREG>",
          "<SUBREG ORDEN='3'>CAM: VALOR='3'</SUBREG>",
          "</REG>",
          "<REG NAME='1'>",
          "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='1' GRUPO=' a '</SUBREG>",
          "<SUBREG ORDEN='3'>CAM: VALOR='1'</SUBREG>",
          "</REG>",
          "<REG NAME='2'>",
          "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='2' GRUPO='A'</SUBREG>",
          "<SUBREG ORDEN='3'>CAM: VALOR='2'</SUBREG>",
          "</REG>",
          "<REG NAME='3'>",
          "<SUBREG ORDEN='1'>DOC: NOMBRE='847'</SUBREG>",
          "<SUBREG ORDEN='2'>PAG: CODIGO='3' GRUPO='b'</SUBREG>",
          "<SUBREG ORDEN='3'>CAM: VALOR='3'</SUBREG>",
          "</REG>",
          "<SUBREG ORDEN='1'>CAM: VALOR='suelto'</SUBREG>",
          "</REG>",
          "</IMPRESOS>"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.porPagina);
        // Each case needs a new generator and newly written print files, because a generation
        // deletes the files and empties the list.
        g = nuevo();
        g->AddDeclaracion(declaracion(1), qv::newCollection(), textos({}), false, impreso("A.TMP", dosGrupos));
        // A blank path keeps its position and writes nothing.
        g->AddDeclaracion(declaracion(2), qv::newCollection(), textos({}), false, "  ");
        g->AddDeclaracion(declaracion(3), qv::newCollection(), textos({}), false, impreso("B.TMP", dosGrupos));
        g->AddDeclaracion(declaracion(4), qv::newCollection(), textos({}), false, impreso("C.TMP", sinPaginas));
        QString destino = carpetas.file("ENVIO.847");
        ASSERT_TRUE(g->booGenerarFichero(destino, comunes(), c.porPagina));
        const QList<QByteArray> lineas = leerSobre(unzip({"-p", destino})).lineas;
        const qsizetype desde = lineas.indexOf("<IMPRESOS>");
        // Asserted first: with -1 for a tag not found, the slice below would compare other lines.
        ASSERT_GE(desde, 0);
        // One less than what remains leaves out the last line, the closing tag of ENVIO.
        EXPECT_EQ(lineas.mid(desde, lineas.size() - desde - 1), c.impresos);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Generacion, ASecondGenerationWritesTheReturnsAgainWithoutThePrintedForms)
{
    // This print file has no DOC line, which does not stop the generation.
    g->AddDeclaracion(declaracion(1), qv::newCollection(), textos({"PDF"}), false,
                      impreso("A.TMP", {"PAG: GRUPO='1'"}));
    // The first generation uses up the print file; the second, with the same object, finds the
    // list empty.
    EXPECT_TRUE(generar().lineas.contains("<IMPRESOS>"));
    const Sobre s = generar();
    EXPECT_FALSE(s.lineas.contains("<IMPRESOS>"));
    EXPECT_TRUE(s.lineas.contains("<DECLAR NAME='1'>"));
    // Without IMPRESOS the body ends in a closed line, so the line end the envelope adds shows as
    // an empty line before the closing tag.
    EXPECT_TRUE(s.bytes.endsWith("</DATOS>\r\n\r\n</ENVIO>\r\n"));
}

TEST_F(Generacion, AMissingOrBrokenPrintFileFailsTheGenerationAndReplacesNothing)
{
    const QString destino = carpetas.write("ENVIO.847", "anterior");
    // Two different failures in one generation: a path with no file, and a line that cannot be
    // split into type and rest. Both boxes are expected, in this order, which shows that the first
    // does not stop the second.
    g->AddDeclaracion(declaracion(1), qv::newCollection(), textos({}), false, carpetas.file("NO_HAY.TMP"));
    g->AddDeclaracion(declaracion(2), qv::newCollection(), textos({}), false, impreso("B.TMP", {"sin tipo"}));
    QString ruta = destino;
    EXPECT_FALSE(g->booGenerarFichero(ruta, comunes(), false));
    // The codes belong to the two limits; a broken print file leaves the code empty and speaks
    // through its boxes.
    EXPECT_EQ(g->strCodigoError, "");
    EXPECT_EQ(qv::testing::readFile(destino), "anterior");
    EXPECT_EQ(boxes.prompts(),
              (QStringList{"Error al agregar la generación de información de los impresos al fichero XML: No se "
                           "encuentra '" +
                               carpetas.file("NO_HAY.TMP") + "'.",
                           "Error al descomponer el registro 'sin tipo'."}));
}

// Whatever is at the envelope's name was left by another generation: it is
// never taken into the filing file, nor written through when it is a link.
TEST_F(Generacion, AnEnvelopeLeftUnderItsNameIsNeverTakenIn)
{
    // One generator serves both rounds and the last check: a refused envelope leaves the returns
    // in place for another attempt.
    g->AddDeclaracion(declaracion(1), qv::newCollection(), textos({"PDF"}), false, QString());
    const QString sobre = carpetas.tmp() + "/ENVIO_847.tmp";
    const QString destino = carpetas.write("ENVIO.847", "anterior");
    // The first round puts a plain file at the envelope's name, the second a symbolic link to
    // OTRO.TXT.
    for (bool enlace : {false, true}) {
        SCOPED_TRACE(enlace);
        boxes.clear();
        const QString otro = carpetas.write("OTRO.TXT", "<ENVIO>\r\nrestos\r\n");
        // The generator leaves what it finds there, so the first round's file is still in place,
        // and symlink fails on a name that exists.
        QFile::remove(sobre);
        if (enlace)
            ASSERT_EQ(::symlink(QFile::encodeName(otro).constData(), QFile::encodeName(sobre).constData()), 0);
        else
            carpetas.write("tmp/ENVIO_847.tmp", "<ENVIO>\r\nrestos\r\n");
        QString ruta = destino;
        EXPECT_FALSE(g->booGenerarFichero(ruta, comunes(), false));
        EXPECT_EQ(qv::testing::readFile(destino), "anterior");
        // Unchanged bytes here show in the second round that nothing was written through the link.
        EXPECT_EQ(qv::testing::readFile(otro), "<ENVIO>\r\nrestos\r\n");
        // The one box is that of CrearFichero; the generation stops there without a further
        // message.
        EXPECT_EQ(boxes.titles(), QStringList{"Abrir fichero"});
    }
    // With the name free again the same generator succeeds, so it was only the occupied name that
    // stopped it.
    QFile::remove(sobre);
    EXPECT_FALSE(generar().bytes.contains("restos"));
}

TEST_F(Generacion, AFullDiskFailsTheGenerationInsteadOfShorteningTheFile)
{
    QStringList grandes;
    // 2000 texts of 100 characters make over 200,000 bytes, twice the limit set below, so the body
    // cannot be written whole.
    for (int i = 0; i < 2000; ++i)
        grandes << QString(100, QChar(u'0' + i % 10));
    g->AddDeclaracion(declaracion(1), qv::newCollection(), textos(grandes), false, QString());
    const QString destino = carpetas.write("ENVIO.847", "anterior");
    QString ruta = destino;
    bool booGenerado;
    {
        // The limit lives only in this block, so it covers the generation and not the checks after
        // it.
        qv::testing::FileSizeLimit limite(100000);
        booGenerado = g->booGenerarFichero(ruta, comunes(), false);
    }
    EXPECT_FALSE(booGenerado);
    EXPECT_EQ(qv::testing::readFile(destino), "anterior");
    // Which step notices first is left open; it only matters that the failure was reported.
    EXPECT_FALSE(boxes.titles().isEmpty());
}

TEST_F(Generacion, TheDataCollectionsAreKeptAndFoundByNumber)
{
    // Asked before a return was added: a null result and a box, not an exception.
    EXPECT_EQ(g->colObtenerMAC_RP(false, 1), nullptr);
    EXPECT_EQ(boxes.prompts(), QStringList{"No se ha agregado ningún MAC_RP al objeto"});
    const qv::CollectionRef uno = declaracion(1), presentador = declaracion(9);
    g->AddDeclaracion(uno, qv::newCollection(), textos({}), false, QString());
    g->AddDeclaracion(presentador, qv::newCollection(), textos({}), true, QString());
    EXPECT_EQ(g->colObtenerMAC_RP(false, 1), uno);
    // For the one added with true the number plays no part: 5 finds it although there is only one.
    EXPECT_EQ(g->colObtenerMAC_RP(true, 5), presentador);
    EXPECT_EQ(g->colObtenerMAC_RP(false, 2), nullptr);
    // The one added with true is not counted, so the message speaks of one loaded although two
    // were added.
    EXPECT_EQ(boxes.prompts().last(), "No se encuentra el MAC_RC número 2. (Número de MAC_RP cargados= 1 ).");
    // The very collection handed over: a change afterwards is the generator's.
    uno->item("K_3") = QStringLiteral("CAMBIADO");
    EXPECT_EQ(g->colObtenerMAC_RP(false, 1)->item("K_3").asString(), "CAMBIADO");
}

TEST_F(Generacion, TheShippedFormatWritesEverySectionWithItsDateTimeAndMark)
{
    // A generator of its own, as g holds the small format of the other tests and this one loads
    // the database shipped with the program.
    clsGestor_XML h;
    h.strDEVURU = carpetas.file("DEVURU.TXT");
    h.lngMaxTamano = 5000000;
    ASSERT_TRUE(h.booCargarFormato(qv::store::Database::open(QV_APP_DIR "/VEDIZE06.MDB", qv::store::OpenFlag::ReadOnly),
                                   "MI_FORMATO_XML"));
    // The sections come in the order of the table, which is also their order in the file checked
    // below.
    EXPECT_EQ(qv::testing::keysOf(h.colFormato()), (QStringList{"RC", "R0", "RI", "RP"}));
    auto datos = mac({{75, "847"}, {72, "2006"}, {67, "11111111H"}, {68, "DECLARANTE UNO"}});
    // 33 amounts under the keys K_101 to K_133, from "101,00" to "133,00"; the last of them is
    // looked for below as C33.
    for (int c = 101; c <= 133; ++c)
        datos->add(QStringLiteral("%1,00").arg(c), QStringLiteral("K_%1").arg(c));
    h.booDesarrollo = true;
    h.AddDeclaracion(datos, qv::newCollection(), textos({"PDF"}), false, QString());
    QString destino = carpetas.file("ENVIO.847");
    ASSERT_TRUE(h.booGenerarFichero(destino, mac({{75, "847"}, {72, "2006"}, {76, "1"}, {77, "TAZ84706"}}), false));
    const Sobre s = leerSobre(unzip({"-p", destino}));
    EXPECT_EQ(marca(carpetas.file("CUERPO.TXT"), s.cuerpo), s.hash);
    QList<QByteArray> etiquetas;
    // Picks the opening tags in file order. As the whole list is compared, a section written twice
    // or out of place fails too.
    for (const QByteArray &l : s.lineas)
        if (l == "<RC>" || l == "<R0>" || l == "<RD NUMERO='1'>" || l == "<RI>" || l == "<RP>" || l == "<DATOS>")
            etiquetas << l;
    EXPECT_EQ(etiquetas, (QList<QByteArray>{"<RC>", "<R0>", "<RD NUMERO='1'>", "<RI>", "<RP>", "<DATOS>"}));
    // Eight digits, year first, as FCREAC writes them. It is read after the generation, so
    // midnight can fall between the two.
    const QByteArray hoy = QDate::currentDate().toString("yyyyMMdd").toLatin1();
    EXPECT_TRUE(s.lineas.contains("<FCREAC>" + hoy + "</FCREAC>")) << "unless the day changed meanwhile";
    EXPECT_TRUE(s.lineas.contains("<ORIGEN>TAZ84706</ORIGEN>"));
    EXPECT_TRUE(s.lineas.contains("<CMP ID='C33' IMP='S' PRC='S'>133,00</CMP>"));
    EXPECT_EQ(boxes.count(), 0);
}

// Two runs at once with the same filing-file name, each in its own
// temporary folder: both make their file, and the target is always one of
// them whole; nothing is left beside it.
TEST_F(Generacion, TwoRunsAtOnceWithTheSameTargetBothFinishWhole)
{
    const QString destino = carpetas.file("ENVIO.847");
    // Held by pointer, since a QProcess cannot be copied into a list. Both are started before
    // either is waited for, so that their runs can overlap.
    QList<std::shared_ptr<QProcess>> hijos;
    for (int i = 0; i < 2; ++i) {
        auto hijo = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The envelope's name follows from the target's alone, so in a shared temporary folder one
        // run would find the other's envelope and fail. The archives need no such care: their
        // names carry the process number.
        const QString tmp = carpetas.file(QString("tmp%1").arg(i));
        QDir().mkpath(tmp);
        env.insert("TMPDIR", tmp);
        hijo->setProcessEnvironment(env);
        // In this mode the program makes one file and ends with 0 only when that worked, which is
        // what the exit code below is checked for.
        hijo->start(GENERADOR_XML, {db, destino, "once"});
        hijos << hijo;
    }
    for (auto &hijo : hijos) {
        ASSERT_TRUE(hijo->waitForFinished(120000));
        EXPECT_EQ(hijo->exitCode(), 0) << hijo->readAllStandardError().toStdString();
    }
    EXPECT_TRUE(qv::testing::outputOf("unzip", {"-t", destino}).contains("No errors detected"));
    const Sobre s = leerSobre(unzip({"-p", destino}));
    // The mark matches only if the whole body is from one run; a mixture of both would fail here.
    EXPECT_EQ(marca(carpetas.file("CUERPO.TXT"), s.cuerpo), s.hash);
    // Each run has moved its archive to the target, so no hidden one may remain beside it.
    EXPECT_EQ(QDir(carpetas.file("")).entryList({".ENVIO.847*"}, QDir::Files | QDir::Hidden), QStringList{});
}

// Killed while it zips, a run leaves the earlier filing file whole and no
// archive under the target's name; what it left under its own name goes
// with the next generation for that target. The kills are spread over a
// whole round, zipping included, measured first.
TEST_F(Generacion, ARunKilledWhileZippingLeavesTheEarlierFileWhole)
{
    const QString destino = carpetas.file("ENVIO.847");
    // Starts a child that generates without end and waits for its first finished round, so there
    // is a whole target before the kill. Each child has its own temporary folder, because a killed
    // one can leave an envelope there that would stop the next.
    auto arrancar = [&](QProcess &hijo, int n) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString tmp = carpetas.file(QString("tmp-hijo%1").arg(n));
        QDir().mkpath(tmp);
        env.insert("TMPDIR", tmp);
        hijo.setProcessEnvironment(env);
        hijo.start(GENERADOR_XML, {db, destino, "rounds"});
        ASSERT_TRUE(hijo.waitForStarted());
        ASSERT_TRUE(qv::testing::readUntil(hijo, "round\n").contains("round"));
    };
    qint64 lngVuelta;
    {
        QProcess hijo;
        // An ASSERT inside the lambda only leaves the lambda; this wrapper makes it end the test
        // as well.
        ASSERT_NO_FATAL_FAILURE(arrancar(hijo, 0));
        QElapsedTimer reloj;
        // Started right after one "round" and read at the next, so it measures one complete round,
        // without the start of the process.
        reloj.start();
        ASSERT_TRUE(qv::testing::readUntil(hijo, "round\n").contains("round"));
        lngVuelta = reloj.elapsed();
        hijo.kill();
        hijo.waitForFinished();
    }
    for (int vez = 1; vez <= 6; ++vez) {
        SCOPED_TRACE(vez);
        QProcess hijo;
        ASSERT_NO_FATAL_FAILURE(arrancar(hijo, vez));
        // Six kills at one to six sevenths of a round: if a round takes 700 ms they come after
        // 100, 200 and so on to 600 ms. The wait starts at a round's end, so they are spread over
        // the following one.
        QThread::msleep(lngVuelta * vez / 7);
        hijo.kill();
        // Waits until the process is really gone, so that nothing writes any more while the target
        // is read.
        hijo.waitForFinished();
        EXPECT_TRUE(qv::testing::outputOf("unzip", {"-t", destino}).contains("No errors detected"));
        const Sobre s = leerSobre(unzip({"-p", destino}));
        EXPECT_EQ(marca(carpetas.file("CUERPO.TXT"), s.cuerpo), s.hash);
        // last() must not be called on an empty list, so this is asserted first.
        ASSERT_FALSE(s.lineas.isEmpty());
        EXPECT_EQ(s.lineas.last(), "</ENVIO>");
    }
    // Now this process generates for the same target. The children are dead, so the archives and
    // temporaries with their numbers count as left over and are removed on the way.
    g->AddDeclaracion(declaracion(1), qv::newCollection(), textos({"PDF"}), false, QString());
    generar(destino);
    // Both forms are looked for: the archive's hidden name and, with one more dot, the file
    // writer's temporary of it.
    EXPECT_EQ(QDir(carpetas.file("")).entryList({".ENVIO.847*", "..ENVIO.847*"}, QDir::Files | QDir::Hidden),
              QStringList{});
}
