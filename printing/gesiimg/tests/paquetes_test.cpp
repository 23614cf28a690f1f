// Package contents and package files: a print-kind content written with its
// header, metafiles, print records and keyed mark, read back byte for byte,
// refused when a byte changes or when its header's counts and lengths do not
// account for exactly the bytes after it; a package file saved by a
// document and loaded into documents, its preprints put into the library;
// an archive of two entries, names that would leave the library and values
// that do not fit their header field refused.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>

#include "platform/testing/oracles.h"
#include "printing/gesiimg/clsficimp.h"
#include "printing/gesiimg/tests/paquetesfixture.h"
#include "printmodule/gesdllext/ajustescodificacion.h"
#include "printmodule/gesdllext/clskwemd5.h"

namespace gesiimg {
namespace {

using testing::b64;
using testing::documento;
using testing::lineasDocumento;

// Joins the log's lines for searching and for failure messages. A log that is still null gives an
// empty string, so it can be called after a step that failed before creating one.
QString texto(const LogKWE &log)
{
    return log ? QStringList(log->begin(), log->end()).join(u'\n') : QString();
}

// Helpers that build the writer's inputs, run the reader, and compose contents by hand that the
// writer would not produce. The tests work on files in the fixture's folder, with the fixture's db
// and gestor.
class ContenidoTest : public testing::PaquetesTest
{
protected:
    // A metafile's header line.
    static QByteArray caw(const char *codigo, qint64 longitud)
    {
        // A line of 35 bytes: 3 + 20 + 10 and CR LF. With "P1" and 6 the code gets 18 blanks and
        // the length becomes 0000000006. A negative length would come out with its sign after the
        // zeros, so the test that needs one spells out the line itself.
        return "CAW" + QByteArray(codigo).leftJustified(20, ' ') +
               QByteArray::number(longitud).rightJustified(10, '0') + "\r\n";
    }
    // A print-record file of the lines, each ended by CR LF.
    QString rim(const QStringList &lineas)
    {
        // Latin-1 gives one byte for each character, so the byte lengths in the header can be
        // worked out from the text.
        QByteArray bytes;
        for (const QString &l : lineas)
            bytes += l.toLatin1() + "\r\n";
        // The file name is fixed: a second call in the same test writes to the same file.
        return folder.write(QStringLiteral("doc.rim"), bytes);
    }
    // The list as the writer takes it, each file under "FICHERO". The reader's list has its
    // extracted files under "ARCHIVO" instead.
    ListaArchivos metafiles(std::initializer_list<std::pair<const char *, QString>> lista)
    {
        ListaArchivos l;
        for (const auto &[codigo, fichero] : lista) {
            ElementoArchivo e;
            e.add(QString::fromLatin1(codigo), QStringLiteral("CODIGO"));
            e.add(fichero, QStringLiteral("FICHERO"));
            l.add(std::move(e));
        }
        return l;
    }
    static ListaVariablesInternet variables(std::initializer_list<std::pair<const char *, const char *>> lista)
    {
        ListaVariablesInternet l;
        for (const auto &[nombre, valor] : lista) {
            VariableInternet v;
            v.add(QString::fromUtf8(nombre), QStringLiteral("NOMBRE"));
            v.add(QString::fromUtf8(valor), QStringLiteral("VALOR"));
            // Each variable is also keyed by its name, so a list can't be built here with the same
            // name twice and be expected to hold both.
            l.add(std::move(v), QString::fromUtf8(nombre));
        }
        return l;
    }
    // Reads a content as the tests need it: the field layout is loaded first, and a failure there
    // skips the reading. The flag starts as true and the reader has to turn it to false; a load
    // that leaves it set counts as failed.
    bool cargar(const QString &fichero, clsFicIMP &imp, LogKWE &informe)
    {
        bool guardar = true;
        return imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")) &&
               imp.booCargar(fichero, gestor, guardar, informe) && !guardar;
    }
    // A content of the header lines and data given, marked as the writer
    // marks it.
    QString contenidoAMano(const QByteArray &cabecera, const QByteArray &datos)
    {
        // The mark is computed over whatever header is given, so it is right even when the counts
        // are wrong. A refusal of such a content then comes from the header checks and not from
        // the mark.
        const QString f = folder.write(QStringLiteral("amano.kwe"), cabecera + datos);
        gesdllext::clsKweMD5 marca;
        marca.setBooUtilizarTemporal(false);
        // A fatal assertion can't be used in a function that returns a value, so a failure here is
        // recorded and the test goes on.
        EXPECT_TRUE(marca.booCodificarFichero(f));
        return f;
    }
};

TEST_F(ContenidoTest, APrintKindContentIsReadBackByteForByteAndItsMarkIsTheKeyedMd5OfWhatPrecedesIt)
{
    const QString imagen = QDir(testing::carpetaImagenes()).filePath(QStringLiteral("D02.SVG"));
    const QStringList lineas = lineasDocumento(2);
    // The two blank lines at the end count in the byte length of the print records but not in
    // their number: the writer is given the count of the real lines, and the reader must return
    // just those.
    const QString fichero = rim(QStringList(lineas) << QString() << QStringLiteral("  "));
    // The same picture under two codes is stored twice in full, each with its own header line.
    const ListaArchivos wmf = metafiles({{"P1", imagen}, {"P2", imagen}});
    const ListaVariablesInternet vars = variables({{"CODIGO", "PRG847"}, {"PASSWORD", "Secreto-9"}, {"URL", "a:21"}});
    clsFicIMP imp;
    LogKWE informe;
    ASSERT_TRUE(imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")));
    // Left empty, the name is chosen by the writer and starts with KWE; the tests that pass a path
    // get the content written there.
    QString contenido;
    ASSERT_TRUE(imp.booGenerarFichero(fichero, qint32(lineas.size()), &wmf, &vars, contenido, informe))
        << texto(informe).toStdString();
    EXPECT_TRUE(QFileInfo(contenido).fileName().startsWith(u"KWE"));
    const QByteArray bytes = qv::testing::readFile(contenido);
    const QByteArray imagenBytes = qv::testing::readFile(imagen);
    const QByteArray rimBytes = qv::testing::readFile(fichero);
    // After "CF1" come the metafile count in 5 digits, the print-record length in 10, the record
    // count in 8 and the variable count in 5. Here that is 2 metafiles, 5 records (one line and
    // two more for each of the two pages) and 3 variables.
    const QByteArray cabecera = "DEFIMPWMF+RIM   \r\n"
                                "CF100002" +
                                QByteArray::number(rimBytes.size()).rightJustified(10, '0') + "0000000500003\r\n" +
                                caw("P1", imagenBytes.size()) + caw("P2", imagenBytes.size());
    ASSERT_TRUE(bytes.startsWith(cabecera)) << bytes.left(200).toStdString();
    // Three variable lines of 203 characters, the data, the mark.
    const qsizetype datos = cabecera.size() + 3 * 205;
    // The name and value are filled up with blanks to the fixed width, hence the blank after the
    // value.
    EXPECT_TRUE(bytes.mid(cabecera.size(), 205).startsWith("VR:CODIGO=PRG847 "));
    EXPECT_EQ(bytes.mid(datos, imagenBytes.size()), imagenBytes);
    EXPECT_EQ(bytes.mid(datos + 2 * imagenBytes.size(), rimBytes.size()), rimBytes);
    // Nothing else may stand between or after the pieces. The mark line takes 35 bytes: "Z", 32
    // hexadecimal digits and CR LF.
    ASSERT_EQ(bytes.size(), datos + 2 * imagenBytes.size() + rimBytes.size() + 35);
    // The mark, by an oracle of its own: MD5 of the key blank-padded to 64
    // characters followed by every byte before the mark line.
    const QByteArray clave = gesdllext::strClaveMarca().toLatin1().leftJustified(64, ' ');
    const QByteArray resumen =
        QCryptographicHash::hash(clave + bytes.left(bytes.size() - 35), QCryptographicHash::Md5).toHex().toUpper();
    EXPECT_EQ(bytes.right(35), "Z" + resumen + "\r\n");
    // The writer's log has no password.
    EXPECT_FALSE(texto(informe).contains(u"Secreto-9"));

    // A new object does the reading, so nothing the writer kept can make the checks pass.
    clsFicIMP lector;
    LogKWE lectura;
    ASSERT_TRUE(cargar(contenido, lector, lectura)) << texto(lectura).toStdString();
    EXPECT_EQ(QStringList(lector.colRegsRIM->begin(), lector.colRegsRIM->end()), lineas);
    ASSERT_EQ(lector.colArchivosWMF->count(), 2);
    for (const ElementoArchivo &w : *lector.colArchivosWMF)
        EXPECT_EQ(qv::testing::readFile(w.item(QStringLiteral("ARCHIVO"))), imagenBytes);
    // Variables are found whatever the case of the name and with blanks around it.
    EXPECT_EQ(lector.strValorVariable(QStringLiteral(" password ")), u"Secreto-9");
    // VERSION and ONLINE were not among the three variables passed to the writer, yet the reader
    // answers for both.
    EXPECT_EQ(lector.strValorVariable(QStringLiteral("VERSION")), u"V0100");
    EXPECT_EQ(lector.strValorVariable(QStringLiteral("ONLINE")), u"S");
    EXPECT_TRUE(texto(lectura).contains(u"MD5 comprobado correctamente."));
    // Loading has to keep the password out of its log too, although the value itself is available
    // from the reader.
    EXPECT_FALSE(texto(lectura).contains(u"Secreto-9")) << texto(lectura).toStdString();
}

TEST_F(ContenidoTest, AChangedByteFailsThePrintKindLoadWithTheMarksMessage)
{
    const QString fichero = rim(lineasDocumento(1));
    clsFicIMP imp;
    LogKWE informe;
    ASSERT_TRUE(imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")));
    QString contenido = folder.file(QStringLiteral("cambiado.kwe"));
    // Null lists are accepted for a content with no metafiles and no variables.
    ASSERT_TRUE(imp.booGenerarFichero(fichero, 3, nullptr, nullptr, contenido, informe));
    QByteArray bytes = qv::testing::readFile(contenido);
    // The mark takes the last 35 bytes and the last record's CR LF the two before, so this byte is
    // in the text of that record. It is swapped for a different letter in either case, and the
    // file keeps its length, which leaves the mark as the check that must fail.
    bytes[bytes.size() - 40] = bytes[bytes.size() - 40] == 'x' ? 'y' : 'x';
    folder.write(QStringLiteral("cambiado.kwe"), bytes);
    clsFicIMP lector;
    LogKWE lectura;
    EXPECT_FALSE(cargar(contenido, lector, lectura));
    EXPECT_TRUE(
        texto(lectura).contains(u"Error de comprobación MD5: La clave del fichero no coincide con su contenido."))
        << texto(lectura).toStdString();
    // A failed load must not hand over the records of a content it refused.
    EXPECT_TRUE(lector.colRegsRIM->isEmpty());
}

// Every count and length of the header is a whole number of 0 or more, and
// the metafiles, the print records and the mark are exactly what follows.
TEST_F(ContenidoTest, HeaderCountsAndLengthsMustAccountForExactlyTheBytesAfterTheHeader)
{
    // 6 bytes, the length that the right header line gives.
    const QByteArray wmf = "<svg/>";
    // 28 bytes with its CR LF, the length that the right case gives.
    const QByteArray rimBytes = "DOC: CODIGO_APLICACION='A'\r\n";
    // The fields come as text, each at its full width, so that signs and letters can be put in
    // them without moving the ones behind. The variable count is fixed at zero.
    const auto cf1 = [](const char *numWmf, const char *longRim, const char *numRim) {
        return QByteArray("CF1") + numWmf + longRim + numRim + "00000\r\n";
    };
    struct Caso
    {
        const char *que;
        QByteArray cf1, caw;
        bool carga;
    };
    const QByteArray caw6 = caw("P1", 6);
    // The first case shows that a content made by hand does load, so each of the others fails for
    // the one field it changes. The short lengths leave bytes over: 20 of 28 leaves 8 before the
    // mark, and 2 of 6 leaves 4. The value 9999999999 is beyond what 32 bits hold.
    const Caso casos[] = {
        {"right", cf1("00001", "0000000028", "00000001"), caw6, true},
        {"negative print-record length", cf1("00001", "-000000028", "00000001"), caw6, false},
        {"negative metafile length", cf1("00001", "0000000028", "00000001"),
         "CAW" + QByteArray("P1").leftJustified(20, ' ') + "-000000006\r\n", false},
        {"oversized print-record length", cf1("00001", "9999999999", "00000001"), caw6, false},
        {"print-record length past the end", cf1("00001", "0000000099", "00000001"), caw6, false},
        {"short print-record length", cf1("00001", "0000000020", "00000001"), caw6, false},
        {"short metafile length", cf1("00001", "0000000028", "00000001"), caw("P1", 2), false},
        {"negative count", cf1("-0001", "0000000028", "00000001"), caw6, false},
        {"a count of no digits", cf1("0000x", "0000000028", "00000001"), caw6, false},
        {"one print record more than present", cf1("00001", "0000000028", "00000002"), caw6, false},
        {"a metafile more than the header lines", cf1("00002", "0000000028", "00000001"), caw6, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const QString f = contenidoAMano("DEFIMPWMF+RIM   \r\n" + c.cf1 + c.caw, wmf + rimBytes);
        clsFicIMP lector;
        LogKWE lectura;
        EXPECT_EQ(cargar(f, lector, lectura), c.carga) << texto(lectura).toStdString();
        if (c.carga) {
            // Lists count from 1. The six bytes must come back exactly, with nothing of the print
            // records that follow them.
            EXPECT_EQ(qv::testing::readFile(lector.colArchivosWMF->item(1).item(QStringLiteral("ARCHIVO"))), wmf);
        }
    }
}

TEST_F(ContenidoTest, AValueThatDoesNotFitItsHeaderFieldOrHoldsALineEndWritesNothing)
{
    const QString fichero = rim(lineasDocumento(1));
    // A variable line has 203 characters, 3 of them "VR:", which leaves 200 for name, equals sign
    // and value. "NOMBRE=" and 198 more make 205.
    const QString larga = QString(198, u'x');
    // The line end in the first value would start a line of its own in the header, one that reads
    // as the counts line.
    const QList<ListaVariablesInternet> casos = {
        variables({{"N", "a\r\nCF1"}}),
        variables({{"NOMBRE", larga.toUtf8().constData()}}),
    };
    for (const ListaVariablesInternet &vars : casos) {
        clsFicIMP imp;
        LogKWE informe;
        ASSERT_TRUE(imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")));
        QString contenido = folder.file(QStringLiteral("nada.kwe"));
        EXPECT_FALSE(imp.booGenerarFichero(fichero, 3, nullptr, &vars, contenido, informe));
        // The refusal has to come without leaving a partly written content behind.
        EXPECT_FALSE(QFile::exists(contenido));
        EXPECT_TRUE(texto(informe).contains(u"no cabe en él o contiene saltos de línea"));
    }
    // A metafile code longer than its field.
    ListaArchivos wmf = metafiles({{"CODIGO-DE-MAS-DE-VEINTE", fichero}});
    clsFicIMP imp;
    LogKWE informe;
    ASSERT_TRUE(imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")));
    QString contenido = folder.file(QStringLiteral("nada.kwe"));
    // The code has 23 characters for a field of 20. It must be refused rather than cut, since a
    // cut code would no longer be the one the caller gave.
    EXPECT_FALSE(imp.booGenerarFichero(fichero, 3, &wmf, nullptr, contenido, informe));
    EXPECT_FALSE(QFile::exists(contenido));
}

TEST_F(ContenidoTest, APackageSavedByADocumentLoadsIntoDocumentsAndPutsItsPreprintsIntoTheLibrary)
{
    // The preprint has to be in the library before saving, as the package takes its copy from
    // there; further down it is deleted to see it come back.
    instalarImagen();
    const auto doc = documento(lineasDocumento(3), {{"CODIGO", "PRG847"}, {"PASSWORD", "Secreto-9"}});
    const QString paquete = folder.file(QStringLiteral("paquete.kwe"));
    ASSERT_TRUE(doc->booGuardar(paquete, gestor)) << log(QStringLiteral("KWE-SAVE")).toStdString();
    // An independent program tests the archive, so the check doesn't rest on the library that
    // wrote it. It needs unzip on the path: if the program can't be started, the result is
    // negative and the test fails.
    EXPECT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tq"), paquete}), 0);
    EXPECT_EQ(qv::archive::names(paquete)->size(), 1);
    // The library loses the image: the package brings it back.
    const QString imagen = QDir(carpetaVersion()).filePath(QStringLiteral("D02.SVG"));
    ASSERT_TRUE(QFile::remove(imagen));
    std::shared_ptr<ListaDocumentosKWE> docs;
    ASSERT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
    ASSERT_EQ(docs->count(), 1);
    const clsDocKWE &leido = *docs->item(1);
    EXPECT_EQ(leido.colPaginas->count(), 3);
    // One document line and two more for each page: 1 + 2 x 3 = 7.
    EXPECT_EQ(leido.lngNumRegsRIM(), 7);
    EXPECT_EQ(leido.strCodigoDocumento(), u"PRG847");
    // The password travels in the package and can be read from the document, while neither log
    // below may show it.
    EXPECT_EQ(leido.strVariableInternet(QStringLiteral("PASSWORD")), u"Secreto-9");
    EXPECT_EQ(qv::testing::readFile(imagen),
              qv::testing::readFile(QDir(testing::carpetaImagenes()).filePath(QStringLiteral("D02.SVG"))));
    for (const char *l : {"KWE-SAVE", "KWE-LOAD"}) {
        // This local name hides the function texto() inside the loop.
        const QString texto = log(QString::fromLatin1(l));
        EXPECT_TRUE(texto.contains(u"INF")) << l;
        EXPECT_FALSE(texto.contains(u"Secreto-9")) << l;
    }
    // Nothing of the load is left in the temporary folder, nor in the print
    // folder the process keeps for its loads.
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("KW*")}, QDir::Files).isEmpty())
        << QDir(folder.path()).entryList(QDir::Files).join(' ').toStdString();
    QStringList temporales;
    // Goes through the subfolders and hidden files as well, which the check on the folder itself
    // does not see.
    for (QDirIterator i(folder.path(), {QStringLiteral("KW*.TMP")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
         i.hasNext();)
        temporales << i.next();
    EXPECT_TRUE(temporales.isEmpty()) << temporales.join(' ').toStdString();

    // An image of another size is written again from the content; one of the
    // size the package gives is taken as in place.
    const QByteArray original = qv::testing::readFile(imagen);
    // If the original had 1000 bytes, the first file would have 500 and be replaced, and the
    // second would have 1000 letters x and stay. Only the size is compared, so other contents of
    // the same length are kept.
    for (const QByteArray &enBiblioteca : {original.left(original.size() / 2), QByteArray(original.size(), 'x')}) {
        QFile f(imagen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(enBiblioteca);
        // Closed before loading, so that the file already has its full size on disk when the load
        // looks at it.
        f.close();
        ASSERT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
        EXPECT_EQ(qv::testing::readFile(imagen), enBiblioteca.size() == original.size() ? enBiblioteca : original);
    }
}

TEST_F(ContenidoTest, AnArchiveOfTwoEntriesOrOneOverTheCapIsNoPackage)
{
    instalarImagen();
    const auto doc = documento(lineasDocumento(1), {{"CODIGO", "PRG847"}});
    const QString paquete = folder.file(QStringLiteral("paquete.kwe"));
    ASSERT_TRUE(doc->booGuardar(paquete, gestor));
    const QString dentro = folder.file(QStringLiteral("dentro"));
    // The comma expression creates the folder first and then passes its name, so it exists by the
    // time the entries are extracted.
    const auto extraidos = qv::archive::extract(paquete, (QDir().mkpath(dentro), dentro));
    ASSERT_TRUE(extraidos);
    const QString uno = QDir(dentro).filePath(extraidos->first());
    const QString dos = folder.file(QStringLiteral("dos.kwe"));
    // Both entries are the same valid content, so their number is the only thing wrong with the
    // archive.
    ASSERT_TRUE(qv::archive::create(dos, {{uno, QStringLiteral("A")}, {uno, QStringLiteral("B")}}));
    std::shared_ptr<ListaDocumentosKWE> docs;
    EXPECT_FALSE(gestor.booCargar(dos, docs));
    // Even a refused load leaves a list behind, an empty one, so it can be read without a null
    // check here.
    EXPECT_TRUE(docs->isEmpty());
    // The cap applies to the size of the entry once extracted. One byte less than that size
    // refuses the package.
    anfitrion->lngTope = QFileInfo(uno).size() - 1;
    EXPECT_FALSE(gestor.booCargar(paquete, docs));
    // The cap is inclusive: an entry of exactly that size loads, which also shows that the refusal
    // before came from the cap alone.
    anfitrion->lngTope = QFileInfo(uno).size();
    EXPECT_TRUE(gestor.booCargar(paquete, docs));
}

// Codes and versions become folders of the library and image names files
// in them: one safe name each, or the load refuses with a log line. An image
// name is cut to its base name at either separator.
TEST_F(ContenidoTest, NamesThatWouldLeaveTheLibraryAreRefusedAndImageNamesCutToTheirBaseName)
{
    instalarImagen();
    {
        // The image name mixes both separators; everything up to the last one is dropped, so
        // "..\..\otra/D02.SVG" is kept as "D02.SVG".
        const auto doc = documento(lineasDocumento(1, QStringLiteral("PRG847"), QStringLiteral("V0100"),
                                                   QStringLiteral("..\\..\\otra/D02.SVG")),
                                   {});
        const QString paquete = folder.file(QStringLiteral("base.kwe"));
        ASSERT_TRUE(doc->booGuardar(paquete, gestor)) << log(QStringLiteral("KWE-SAVE")).toStdString();
        std::shared_ptr<ListaDocumentosKWE> docs;
        EXPECT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
        EXPECT_EQ(strPropiedadPagina(*docs->item(1)->colPaginas->item(1), QStringLiteral("PREIMPRESO_WMF")),
                  u"D02.SVG");
    }
    // A package made by another writer, with codes that are paths.
    for (const char *codigo : {"..", "A/B", "A\\B", "-x y", "C:"}) {
        SCOPED_TRACE(codigo);
        // The code goes into the document's own records, from where the load would take it as a
        // folder name.
        QStringList lineas = lineasDocumento(1, QString::fromLatin1(codigo));
        ListaArchivos wmf = metafiles({{"P1", QDir(testing::carpetaImagenes()).filePath(QStringLiteral("D02.SVG"))}});
        const QString fichero = rim(lineas);
        clsFicIMP imp;
        LogKWE informe;
        ASSERT_TRUE(imp.booCargarFormato(db, informe, QStringLiteral("FORMATO_KWE")));
        QString contenido = folder.file(QStringLiteral("malo.kwe"));
        // The writer accepts these codes, since they fit their fields; it is the load that has to
        // refuse them.
        ASSERT_TRUE(imp.booGenerarFichero(fichero, qint32(lineas.size()), &wmf, nullptr, contenido, informe));
        // A package holds its content as Base64 text, so the content is encoded before it goes
        // into the archive. The local name hides texto() here too.
        const QString texto = folder.write(QStringLiteral("malo.b64"), b64(qv::testing::readFile(contenido), true));
        const QString paquete = folder.file(QStringLiteral("malo.zip"));
        ASSERT_TRUE(qv::archive::create(paquete, {{texto, QStringLiteral("malo.b64")}}));
        std::shared_ptr<ListaDocumentosKWE> docs;
        EXPECT_FALSE(gestor.booCargar(paquete, docs));
        EXPECT_TRUE(log(QStringLiteral("KWE-LOAD")).contains(u"Nombre no válido"));
        // The refusal must come before anything is created: the library still has just the folder
        // it had, and no image was dropped into the test's folder.
        EXPECT_EQ(QDir(biblioteca()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"PRG847"});
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("D02.SVG"))));
    }
}

TEST_F(ContenidoTest, ALoadWithoutALibraryFolderFails)
{
    instalarImagen();
    const auto doc = documento(lineasDocumento(1), {});
    const QString paquete = folder.file(QStringLiteral("paquete.kwe"));
    ASSERT_TRUE(doc->booGuardar(paquete, gestor));
    // A name of blanks counts as no folder. It is changed after saving, so only the load meets it.
    gestor.strBiblioteca = QStringLiteral("  ");
    std::shared_ptr<ListaDocumentosKWE> docs;
    EXPECT_FALSE(gestor.booCargar(paquete, docs));
    EXPECT_TRUE(log(QStringLiteral("KWE-LOAD")).contains(u"No se ha indicado la carpeta de la biblioteca"));
}

} // namespace
} // namespace gesiimg

namespace gesiimg {
namespace {

// RIM as XML in a ".KWX" package: a document for each "<REG" of the
// "<IMPRESOS" section, a record for each of its "<SUBREG" lines.
TEST_F(ContenidoTest, RimAsXmlLoadsADocumentForEachRegisterOfItsSection)
{
    instalarImagen();
    // The record before the section must be ignored: it may neither open a document nor add a
    // record to the first one.
    QByteArray xml = "<R0>\r\n<SUBREG ORDEN='1'>DOC: FUERA='1'</SUBREG>\r\n<IMPRESOS>\r\n";
    for (int d = 1; d <= 2; ++d) {
        xml += "<REG NAME='" + QByteArray::number(d) + "'>\r\n";
        int orden = 0;
        // The opening tag is in lower case and the closing one in upper case, so tags have to be
        // matched without regard to case. ORDEN starts again at 1 in each register.
        for (const QString &l : testing::lineasDocumento(d + 1))
            xml += "<subreg ORDEN='" + QByteArray::number(++orden) + "'>" + l.toLatin1() + "</SUBREG>\r\n";
        xml += "</REG>\r\n";
    }
    xml += "</IMPRESOS>\r\n";
    const QString b = folder.write(QStringLiteral("rim.b64"), b64(xml, true));
    // The extension is in lower case, and the entry inside has none.
    const QString paquete = folder.file(QStringLiteral("docs.kwx"));
    ASSERT_TRUE(qv::archive::create(paquete, {{b, QStringLiteral("rim")}}));
    std::shared_ptr<ListaDocumentosKWE> docs;
    ASSERT_TRUE(gestor.booCargar(paquete, docs)) << log(QStringLiteral("KWE-LOAD")).toStdString();
    ASSERT_EQ(docs->count(), 2);
    // Register d has d + 1 pages, so 2 and 3; the different numbers show that the records of one
    // register don't run into the other.
    EXPECT_EQ(docs->item(1)->colPaginas->count(), 2);
    EXPECT_EQ(docs->item(2)->colPaginas->count(), 3);
    EXPECT_EQ(docs->item(2)->strCodigoDocumento(), u"PRG847");
}

} // namespace
} // namespace gesiimg
