// The print file: written whole (a failure leaves no file under its name),
// indexed by the byte positions of its printable pages, its pages loaded by
// position, and appended to another one.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/printers.h"
#include "printing/gesiimg/ficheroimpresion.h"

namespace gesiimg {
namespace {

using qv::testing::readFile;

// Exercises writing, indexing, loading and appending of print files on real files in a temporary
// folder. Writing has a fixed order: booIniciarFicheroDOC starts the file with its DOC record,
// booAgregarPagina adds pages, and cerrar puts the file under its name. Reading starts at
// colCargarIndicePaginas, which gives the DOC record and an entry for each printable page; the
// SEEK property of an entry then leads colCargarPagina_PorIndice to that page. Failures come back
// as false or null, and the tests also compare the message boxes recorded on the way.
class FicheroImpresionTest : public ::testing::Test
{
protected:
    // Lines joined with CR LF, one after the last.
    QString escribir(const QString &nombre, const QStringList &lineas) const
    {
        // Latin-1 writes one byte per character, so offsets in the text are also byte offsets in
        // the file. A list that ends in an empty string gives a file that ends in a blank line.
        return carpeta.write(nombre, (lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    qv::testing::TempFolder carpeta;
    // Gathers the boxes of successive calls until clear(), so a count or a list of titles at the
    // end of a test covers the calls before it too.
    qv::testing::MessageBoxRecorder boxes;
};

// P2 and P3 differ in the case of their ESPECIAL value: only the upper case NOIMPRIMIBLE keeps a
// page out of the index, so P1 and P3 are the printable ones.
const QStringList kTresPaginas = {
    "DOC: CODIGO_APLICACION='VA06'",
    "PAG: COD_PAGINA='P1' NUM_CAMPOS='1' ESPECIAL=''",
    "CAM: PX='1' PY='2' VALOR='uno' TIPO='TXT'",
    "PAG: COD_PAGINA='P2' NUM_CAMPOS='0' ESPECIAL='NOIMPRIMIBLE'",
    "PAG: COD_PAGINA='P3' NUM_CAMPOS='2' ESPECIAL='noimprimible'",
    "CAM: PX='3' PY='4' VALOR='dos' TIPO='TXT'",
    "CAM: PX='5' PY='6' VALOR='tres' TIPO='TXT'",
};

TEST_F(FicheroImpresionTest, TheIndexListsThePrintablePagesByTheBytePositionOfTheirLines)
{
    const QString fichero = escribir(QStringLiteral("A.TXT"), kTresPaginas);
    std::shared_ptr<RegistroImpresion> doc;
    const auto indice = colCargarIndicePaginas(fichero, doc);
    ASSERT_TRUE(indice);
    ASSERT_EQ(indice->count(), 2);
    const QByteArray bytes = readFile(fichero);
    EXPECT_EQ(strPropiedadObjeto(indice->item(1), QStringLiteral("COD_PAGINA")), u"P1");
    EXPECT_EQ(strPropiedadObjeto(indice->item(2), QStringLiteral("COD_PAGINA")), u"P3");
    // SEEK counts bytes from 1, while indexOf counts from 0. The DOC line takes 29 bytes and its
    // CR LF two more, so the PAG line of P1 is at offset 31 and its SEEK is 32.
    EXPECT_EQ(strPropiedadObjeto(indice->item(1), QStringLiteral("SEEK")).toInt(),
              bytes.indexOf("PAG: COD_PAGINA='P1'") + 1);
    EXPECT_EQ(strPropiedadObjeto(indice->item(2), QStringLiteral("SEEK")).toInt(),
              bytes.indexOf("PAG: COD_PAGINA='P3'") + 1);
    ASSERT_TRUE(doc);
    EXPECT_EQ(strPropiedadObjeto(*doc, QStringLiteral("CODIGO_APLICACION")), u"VA06");

    // Each page by its position: its PAG record and its CAM records; the
    // last page reads to the end of the file.
    const auto primera = colCargarPagina_PorIndice(fichero, indice->item(1));
    ASSERT_TRUE(primera);
    EXPECT_EQ(primera->CAMPOS->count(), 1);
    EXPECT_EQ(strPropiedadObjeto(primera->CAMPOS->item(1), QStringLiteral("VALOR")), u"uno");
    const auto ultima = colCargarPagina_PorIndice(fichero, indice->item(2));
    ASSERT_TRUE(ultima);
    EXPECT_EQ(strPropiedadPagina(*ultima, QStringLiteral("COD_PAGINA")), u"P3");
    EXPECT_EQ(ultima->CAMPOS->count(), 2);
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
}

TEST_F(FicheroImpresionTest, TheLaterOfTwoDocLinesIsTheFilesAndAPageWithoutEspecialFailsTheIndex)
{
    std::shared_ptr<RegistroImpresion> doc;
    // Lines that are no record, such as "ruido" and the blank one, are passed over, and a file
    // without pages still gives an index, not null.
    ASSERT_TRUE(colCargarIndicePaginas(escribir("B.TXT", {"DOC: R='1'", "DOC: R='2'", "ruido", ""}), doc));
    EXPECT_EQ(strPropiedadObjeto(*doc, QStringLiteral("R")), u"2");
    // The failure also clears doc, although this file's DOC line is well formed and doc held the
    // record of the previous file: a caller never keeps a stale record after a failed index.
    EXPECT_FALSE(colCargarIndicePaginas(escribir("C.TXT", {"DOC: R='1'", "PAG: COD_PAGINA='X'"}), doc));
    EXPECT_FALSE(doc);
    EXPECT_EQ(boxes.titles(), QStringList{"colCargarIndicePaginas"});
}

TEST_F(FicheroImpresionTest, APageWhoseFieldsDoNotMatchItsCountIsNotLoaded)
{
    const QStringList lineas = {"PAG: COD_PAGINA='P' NUM_CAMPOS='3' ESPECIAL=''", "CAM: PX='1'", "CAM: PX='2'"};
    std::shared_ptr<RegistroImpresion> doc;
    const QString fichero = escribir("D.TXT", lineas);
    const auto indice = colCargarIndicePaginas(fichero, doc);
    // The index takes the page as it is; NUM_CAMPOS is compared with the CAM lines only when the
    // page is loaded.
    ASSERT_TRUE(indice);
    EXPECT_FALSE(colCargarPagina_PorIndice(fichero, indice->item(1)));
    EXPECT_EQ(boxes.prompts(), QStringList{"Error al cargar la página, se esperaba cargar 3, pero se cargaron 2."});
    // Any position reads no page, or a page, but never past the file.
    for (const char *seek : {"0", "-4", "99999", "1e300", "abc", "2"}) {
        // An entry with nothing but SEEK is enough to ask for a page. The values are below the
        // first byte, beyond the end, too large for an integer or not a number; "2" is within the
        // file but lands inside the PAG line, where the text starts with "AG:" and is no record.
        RegistroImpresion entrada;
        AgregarPropiedad(entrada, QStringLiteral("SEEK"), QString(), false, QString::fromLatin1(seek));
        boxes.clear();
        EXPECT_FALSE(colCargarPagina_PorIndice(fichero, entrada)) << seek;
    }
}

TEST_F(FicheroImpresionTest, AppendingAddsExactlyThePageAndFieldLinesOfTheOtherFile)
{
    const QString destino = escribir("E.TXT", {"DOC: R='propio'", "PAG: COD_PAGINA='A' NUM_CAMPOS='0' ESPECIAL=''"});
    // Holds what must not be copied: a DOC line of its own, a blank line, and a last line that is
    // no record and has no line end. The destination keeps its own DOC line.
    const QString otro = carpeta.write("F.TXT", "DOC: R='otro'\r\nPAG: COD_PAGINA='B' NUM_CAMPOS='1' ESPECIAL=''\r\n"
                                                "CAM: PX='1'\r\n\r\nPAG: COD_PAGINA='C' NUM_CAMPOS='0' ESPECIAL=''\r\n"
                                                "no es registro");
    ASSERT_TRUE(booAgregarFicImpresion(otro, destino));
    EXPECT_EQ(readFile(destino), "DOC: R='propio'\r\nPAG: COD_PAGINA='A' NUM_CAMPOS='0' ESPECIAL=''\r\n"
                                 "PAG: COD_PAGINA='B' NUM_CAMPOS='1' ESPECIAL=''\r\nCAM: PX='1'\r\n"
                                 "PAG: COD_PAGINA='C' NUM_CAMPOS='0' ESPECIAL=''\r\n");
    // A file appended to itself (also through a second name) is refused.
    const QByteArray antes = readFile(destino);
    // On Unix QFile::link makes a symbolic link, while ::link makes a second name for the same
    // file. G.TXT is a regular file with another path, so comparing paths would not show that it
    // is the destination.
    ASSERT_TRUE(QFile::link(destino, carpeta.file("enlace.txt")));
    ASSERT_EQ(::link(QFile::encodeName(destino).constData(), QFile::encodeName(carpeta.file("G.TXT")).constData()), 0);
    EXPECT_FALSE(booAgregarFicImpresion(destino, destino));
    EXPECT_FALSE(booAgregarFicImpresion(carpeta.file("G.TXT"), destino));
    // Neither file is reached through a link.
    EXPECT_FALSE(booAgregarFicImpresion(otro, carpeta.file("enlace.txt")));
    EXPECT_FALSE(booAgregarFicImpresion(carpeta.file("enlace.txt"), otro));
    // An append of a file to itself could read back the lines it has just added, so the refusal
    // has to come before anything is written.
    EXPECT_EQ(readFile(destino), antes);
    // One box for each of the four refused calls; the append that succeeded showed none.
    EXPECT_EQ(boxes.titles(), QStringList(4, QStringLiteral("booAgregarFicImpresion")));
}

TEST_F(FicheroImpresionTest, ReadersTakeRegularFilesOnly)
{
    const QString fichero = escribir("H.TXT", kTresPaginas);
    ASSERT_TRUE(QFile::link(fichero, carpeta.file("enlace.txt")));
    // Opening a FIFO to read normally waits for a writer, and there is none here: a reader that
    // did not check the kind of file first could hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(carpeta.file("fifo")).constData(), 0600), 0);
    std::shared_ptr<RegistroImpresion> doc;
    for (const char *nombre : {"enlace.txt", "fifo", "falta.txt"}) {
        EXPECT_FALSE(colCargarIndicePaginas(carpeta.file(nombre), doc)) << nombre;
        RegistroImpresion entrada;
        AgregarPropiedad(entrada, QStringLiteral("SEEK"), QString(), false, QStringLiteral("1"));
        EXPECT_FALSE(colCargarPagina_PorIndice(carpeta.file(nombre), entrada)) << nombre;
    }
    // Three names, each tried with both readers, make six failures with one box each.
    EXPECT_EQ(boxes.count(), 6);
}

// Lines end at CR LF, CR or LF, also where a block ends between the CR and
// the LF; a position given back is read again from there.
TEST(LectorFicheroImpresion, LinesAndTheirPositionsDoNotDependOnTheBlocks)
{
    const QByteArray texto = "DOC: A='1'\r\nPAG: B='2'\rCAM: C='3'\n\r\nultima";
    // Offsets here count from 0, unlike SEEK. The first line takes bytes 0 to 9 and its CR LF 10
    // and 11, so the second starts at 12. The CR LF at 34 directly follows the LF at 33 and so
    // ends an empty line, and "ultima" counts as a line without any line end.
    const QList<QPair<QByteArray, qint64>> esperadas = {
        {"DOC: A='1'", 0}, {"PAG: B='2'", 12}, {"CAM: C='3'", 23}, {"", 34}, {"ultima", 36}};
    // From one byte at a time to a block larger than the whole text. With blocks of 11 the first
    // one ends on the CR at offset 10 and its LF opens the next; taking that LF as a line end of
    // its own would add an empty line.
    for (qsizetype bloque = 1; bloque <= texto.size() + 1; ++bloque) {
        LectorFicheroImpresion lector(texto, bloque);
        QList<QPair<QByteArray, qint64>> leidas;
        QByteArray linea;
        qint64 inicio = 0;
        while (lector.leerLinea(linea, inicio))
            leidas.append({linea, inicio});
        EXPECT_EQ(leidas, esperadas) << bloque;
        // The reader has just reached the end, so moving back must also drop that state and
        // whatever it still held from the last block.
        ASSERT_TRUE(lector.situar(12));
        ASSERT_TRUE(lector.leerLinea(linea, inicio));
        EXPECT_EQ(linea, "PAG: B='2'") << bloque;
        EXPECT_FALSE(lector.situar(texto.size() + 1));
    }
}

TEST_F(FicheroImpresionTest, AFileIsInPlaceOnlyWhenEveryLineWasWritten)
{
    RegistroImpresion doc = colCrearRegistroDOC();
    std::unique_ptr<FicheroImpresion> fichero;
    const QString ruta = carpeta.file("I.TXT");
    ASSERT_TRUE(booIniciarFicheroDOC(fichero, ruta, doc));
    PaginaImpresion pagina = colCrearPagina();
    AgregarCampo(pagina, 1, 2, QStringLiteral("v"), QStringLiteral("TXT"));
    EXPECT_TRUE(booAgregarPagina(*fichero, pagina));
    // The count must equal the number of fields once the page is written, because
    // colCargarPagina_PorIndice refuses a page whose count differs.
    EXPECT_EQ(strPropiedadPagina(pagina, QStringLiteral("NUM_CAMPOS")), u"1");
    EXPECT_FALSE(QFile::exists(ruta));
    ASSERT_TRUE(fichero->cerrar());
    // One line end each for the DOC, PAG and CAM lines.
    EXPECT_EQ(readFile(ruta).count("\r\n"), 3);
    EXPECT_EQ(QFileInfo(ruta).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // A write that fails (the file reaches its size limit) leaves nothing.
    const QString otra = carpeta.file("J.TXT");
    ASSERT_TRUE(booIniciarFicheroDOC(fichero, otra, doc));
    {
        // The limit holds only inside this block. Each field line takes at least 45 bytes with its
        // CR LF, so 4000 of them pass 180000 bytes, well over the limit.
        qv::testing::FileSizeLimit limite(100000);
        PaginaImpresion grande = colCrearPagina();
        for (int i = 0; i < 4000; ++i)
            AgregarCampo(grande, i, i, QStringLiteral("valor"), QStringLiteral("TXT"));
        EXPECT_FALSE(booAgregarPagina(*fichero, grande));
        // Closing after a failed write must fail too, or a cut file would take the final name.
        EXPECT_FALSE(fichero->cerrar());
    }
    EXPECT_TRUE(fichero->booFallido());
    EXPECT_FALSE(QFile::exists(otra));
    // Hidden files are listed as well, so a leftover working file would show up here.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"I.TXT"});
    // The failed write is told once; the failed close adds no second box.
    EXPECT_EQ(boxes.titles(), QStringList{"booGenerarRegistro"});
}

// Pages read from a file share their names' layout and the lines' texts: a
// page read, changed and written again is the file it came from with only
// the change, and the other pages read with it keep what they read.
TEST_F(FicheroImpresionTest, APageReadChangedAndWrittenAgainChangesOnlyWhatWasChanged)
{
    const QString fuente = escribir(QStringLiteral("F.TXT"), {
                                                                 "DOC: CODIGO_APLICACION='VA06' fecha = '01/02/2006'",
                                                                 "PAG: COD_PAGINA='P1' NUM_CAMPOS='2' ESPECIAL=''",
                                                                 "CAM: PX='1' PY='2' VALOR='uno' TIPO='TXT'",
                                                                 "CAM: px ='3' PY='4' VALOR=\"dos\" TIPO='TXT'",
                                                                 "PAG: COD_PAGINA='P2' NUM_CAMPOS='1' ESPECIAL=''",
                                                                 "CAM: PX='5' PY='6' VALOR='tres' TIPO='TXT'",
                                                             });
    std::shared_ptr<RegistroImpresion> doc;
    const auto indice = colCargarIndicePaginas(fuente, doc);
    ASSERT_TRUE(indice && doc);
    ASSERT_EQ(indice->count(), 2);
    const auto p1 = colCargarPagina_PorIndice(fuente, indice->item(1));
    const auto p2 = colCargarPagina_PorIndice(fuente, indice->item(2));
    ASSERT_TRUE(p1 && p2);
    ASSERT_EQ(p1->CAMPOS->count(), 2);
    // A reference into the second page, held while the first is changed, to show later that its
    // text did not move with it.
    const RegistroImpresion &tres = p2->CAMPOS->item(1);
    // The two lines spell their names and quotes differently (PX and "px ", single and double
    // quotes), yet the names read are the same, so one layout serves both.
    EXPECT_TRUE(p1->CAMPOS->item(1).sharesLayout(p1->CAMPOS->item(2)));

    // The collection form and the row form tell the same texts.
    const RegistroImpresion &dos = p1->CAMPOS->item(2);
    // Positions count from 1 and names are found in any case. In the row form of a property,
    // column 1 is its name and column 3 its value.
    EXPECT_EQ(dos.key(1), u"PX");
    EXPECT_EQ(dos.item(1).item(1), u"PX");
    EXPECT_EQ(dos.item(QStringLiteral("valor")).item(QStringLiteral("Descripcion_Propiedad")), u"VALOR");
    EXPECT_EQ(dos.item(3).item(3), u"dos");
    EXPECT_EQ(dos.valor(3), u"dos");
    EXPECT_EQ(dos.find(QStringLiteral("PY"))->item(QStringLiteral("VALOR")), u"4");
    EXPECT_FALSE(dos.find(QStringLiteral("OTRA")));
    // Gives the number of the VbError that the action raises, or 0 when it raises none.
    const auto numero = [](auto &&accion) {
        try {
            accion();
        } catch (const qv::VbError &e) {
            return e.number();
        }
        return 0;
    };
    // The record has four properties. A position out of range raises 9 and an unknown name raises
    // 5, in the record and in a property's row alike; find gives an empty result instead.
    EXPECT_EQ(numero([&] { dos.item(5); }), 9);
    EXPECT_EQ(numero([&] { dos.item(1).item(4); }), 9);
    EXPECT_EQ(numero([&] { dos.item(QStringLiteral("OTRA")); }), 5);
    EXPECT_EQ(numero([&] { dos.item(1).item(QStringLiteral("CLAVE")); }), 5);

    // The apostrophe would close the quoted value, so the line written further down has a blank in
    // its place: 'l uno'.
    strPropiedadObjeto(p1->CAMPOS->item(1), QStringLiteral("VALOR"), QStringLiteral("l'uno"));
    strPropiedadObjeto(p1->CAMPOS->item(2), QStringLiteral("PX"), QStringLiteral("30"));
    AgregarCampo(*p1, 7, 8, QStringLiteral("nuevo"), QStringLiteral("TXT"));
    strPropiedadObjeto(*doc, QStringLiteral("FECHA"), QString());
    // An added property goes last and keeps its case, while the names read from a file come out in
    // upper case.
    AgregarPropiedad(*doc, QStringLiteral("Extra"), QString(), false, QStringLiteral("x"));
    std::unique_ptr<FicheroImpresion> fichero;
    const QString ruta = carpeta.file("G.TXT");
    ASSERT_TRUE(booIniciarFicheroDOC(fichero, ruta, *doc));
    ASSERT_TRUE(booAgregarPagina(*fichero, *p1));
    ASSERT_TRUE(booAgregarPagina(*fichero, *p2));
    ASSERT_TRUE(fichero->cerrar());
    // The name keeps the blank between its "=" and its value.
    EXPECT_EQ(readFile(ruta), QByteArray("DOC: CODIGO_APLICACION='VA06' FECHA ='' Extra='x'\r\n"
                                         "PAG: COD_PAGINA='P1' NUM_CAMPOS='3' ESPECIAL=''\r\n"
                                         "CAM: PX='1' PY='2' VALOR='l uno' TIPO='TXT'\r\n"
                                         "CAM: PX='30' PY='4' VALOR='dos' TIPO='TXT'\r\n"
                                         "CAM: PX='7' PY='8' VALOR='nuevo' TIPO='TXT'\r\n"
                                         "PAG: COD_PAGINA='P2' NUM_CAMPOS='1' ESPECIAL=''\r\n"
                                         "CAM: PX='5' PY='6' VALOR='tres' TIPO='TXT'\r\n"));
    // The index entries keep their positions, the pages read their values.
    EXPECT_EQ(indice->item(1).count(), 4);
    EXPECT_EQ(strPropiedadObjeto(indice->item(2), QStringLiteral("SEEK")).toInt(),
              readFile(fuente).indexOf("PAG: COD_PAGINA='P2'") + 1);
    EXPECT_EQ(strPropiedadObjeto(tres, QStringLiteral("VALOR")), u"tres");
    EXPECT_EQ(strPropiedadObjeto(p1->CAMPOS->item(2), QStringLiteral("PY")), u"4");
    EXPECT_TRUE(boxes.titles().isEmpty()) << boxes.titles().join(u'|').toStdString();

    // A property added to one of two records of one layout is that record's.
    const auto a = colObtenerValoresRegistro(QStringLiteral(" PX='1' PY='2'"));
    const auto b = colObtenerValoresRegistro(QStringLiteral(" PX='3' PY='4'"));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->sharesLayout(*b));
    AgregarPropiedad(*a, QStringLiteral("SEEK"), QString(), false, QStringLiteral("9"));
    // Read after SEEK was added to the first record: a layout kept for the names PX and PY must
    // not have gained it for later lines either.
    const auto c = colObtenerValoresRegistro(QStringLiteral(" PX='5' PY='6'"));
    EXPECT_EQ(strLineaRegistro(QStringLiteral("CAM"), *a), u"CAM: PX='1' PY='2' SEEK='9'");
    EXPECT_EQ(strLineaRegistro(QStringLiteral("CAM"), *b), u"CAM: PX='3' PY='4'");
    EXPECT_EQ(strLineaRegistro(QStringLiteral("CAM"), *c), u"CAM: PX='5' PY='6'");
    EXPECT_FALSE(b->contains(QStringLiteral("SEEK")));
}

} // namespace
} // namespace gesiimg
