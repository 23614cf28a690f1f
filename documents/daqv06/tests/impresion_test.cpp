// The printing of a document's pages: a long text cut into lines of its
// field's width and folded to host characters; the lines beyond the list's
// room held back for the list's annex page, whose sheets the list's total
// field counts; the annex page printed with them, as many sheets as they
// need (read back from the PDF the print file gives).
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "documents/daqv06/impresion.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/tests/bibliotecafixture.h"
#include "documents/daqv06/varglobal.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/testing/pdfreading.h"
#include "platform/testing/printers.h"
#include "printing/gesiimg/clspaginaimpresion.h"
#include "printing/gesiimg/clsprocesadorimpresion.h"

namespace daqv06 {
namespace {

QStringList cortar(const QString &texto, qint32 ancho)
{
    QStringList lineas;
    TextoAColeccion(lineas, texto, ancho);
    return lineas;
}

TEST(TextoAColeccion, CutsAtLineBreaksThenAfterTheLastBlankThenInsideAWord)
{
    struct Caso
    {
        const char *texto;
        int ancho;
        QStringList lineas;
    };
    const Caso casos[] = {
        {"ABCDE", 5, {"ABCDE", ""}},
        {"ABC DEF", 5, {"ABC ", "DEF"}},
        {"ABCDEFGHIJKL", 5, {"ABCDE", "FGHIJ", "KL"}},
        {"UNO\r\nDOS", 40, {"UNO", "DOS"}},
        {"UNO\r\n", 40, {"UNO", ""}},
        {"ABCD  EFGH", 5, {"ABCD ", " ", "EFGH"}},
        {"AB\r\n\r\nCD", 10, {"AB", "", "CD"}},
        // A lone carriage return ends the line; what follows is text.
        {"AB\rCD", 10, {"AB", "CD"}},
        // A text of blanks or none still gives its line: the break added
        // after it is more than blanks.
        {"   ", 5, {"   "}},
        {"", 5, {""}},
        {"ABC  ", 10, {"ABC  "}},
        {"ABC", 0, {}},
        {"ABC", -3, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(cortar(QString::fromLatin1(c.texto), c.ancho), c.lineas);
    }
}

TEST(TextoAColeccion, FoldsEachLineToUpperCaseHostCharactersOfTheSameLength)
{
    EXPECT_EQ(cortar(QStringLiteral("año de la relación: «ñandú» <ok>"), 80),
              QStringList{QStringLiteral("AÑO DE LA RELACION:  ÑANDU  (OK)")});
    // The lines of a text as long as the text window takes stay within the
    // width, and together hold every character but the breaks.
    const QString largo = QStringLiteral("palabra ").repeated(8125);
    const QStringList lineas = cortar(largo, 7);
    qsizetype total = 0;
    for (const QString &l : lineas) {
        EXPECT_LE(l.size(), 7);
        total += l.size();
    }
    EXPECT_EQ(total, largo.size());
}

TEST(CalcularNumHojas, CountsWholeSheetsAndToldNoneForSheetsWithoutRoom)
{
    qv::testing::MessageBoxRecorder cajas;
    const struct
    {
        qint32 filas, porHoja, hojas;
    } casos[] = {{45, 20, 3}, {40, 20, 2}, {1, 20, 1}, {0, 20, 0}, {-5, 20, 0}, {0, 0, 0}};
    for (const auto &c : casos) {
        qint32 hojas = -1;
        CalcularNumHojas(c.filas, c.porHoja, hojas);
        EXPECT_EQ(hojas, c.hojas) << c.filas << "/" << c.porHoja;
    }
    EXPECT_EQ(cajas.count(), 0);
    qint32 hojas = -1;
    CalcularNumHojas(7, 0, hojas);
    EXPECT_EQ(hojas, 0);
    ASSERT_EQ(cajas.count(), 1);
    EXPECT_EQ(cajas.last().title, QStringLiteral("Calcular nº Hojas"));
}

// A letter of one normal page P1 whose list L1 holds 5 lines of 20
// characters of the text K_1 and tells in K_2 the annex sheets; its annex
// page A1 takes 3 lines a sheet.
const char kDefiniciones[] = R"(
INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, DES_CAS, DES_EUS, FIC_CAS, FIC_EUS, ANEXO, VITAL) VALUES
    ('PRB', 'P1', 1, 'Escrito', 'Idazkia', 'P1.SVG', 'P1.SVG', 'N', 'S'),
    ('PRB', 'A1', 2, 'Anexo', 'Eranskina', 'A1.SVG', 'A1.SVG', 'S', 'S');
INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, NUM_LINEAS, SALTO, ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY,
                              ADI_NUM_LINEAS)
VALUES ('PRB', 'P1', 'L1', 5, 300, 'A1', 500, 1000, 3);
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, LST_ID, LST_TIPO, VITAL) VALUES
    ('PRB', 'P1', 500, 3000, 1, 20, 'L1', 'DETALLE', 'N'), ('PRB', 'P1', 6000, 9000, 2, 3, 'L1', 'TOTAL', 'N');
)";

class PaginasTest : public testing::BibliotecaTest
{
protected:
    PaginasTest()
    {
        definirPrueba(QString::fromUtf8(kDefiniciones));
        for (const char *pagina : {"P1", "A1"})
            folder.write(QStringLiteral("_DA/_WMF/%1.SVG").arg(QLatin1StringView(pagina)),
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="558pt" height="804pt" )"
                         R"(viewBox="0 0 11160 16080"><rect width="11160" height="16080" fill="white"/></svg>)");
        qv::printer::setPrintSystem(std::make_shared<qv::printer::PdfPrintSystem>(folder.file("pdf")));
    }
    ~PaginasTest() override { qv::printer::setPrintSystem(nullptr); }

    void iniciar()
    {
        ASSERT_TRUE(booInicializarGestores(false, QStringLiteral("PRB"), QStringLiteral("C")));
        fichero = goProcesadorImpresion->objProcesadorImpresion_ModoFichero(QString(), QString(), true);
        ASSERT_TRUE(fichero);
    }
    const gesiimg::clsPaginaImpresion &pagina(const char *codigo)
    {
        return *fichero->colPaginas()->item(QString::fromLatin1(codigo));
    }
    // The pages printed, as pdftotext reads them.
    QList<QStringList> imprimir()
    {
        fichero->FinalizarDocumento();
        EXPECT_TRUE(fichero->booImprimir_DocFichero(fichero->strFicheroDOC(), QStringLiteral("PDF"), true));
        QList<QStringList> paginas = qv::testing::pagesOf(folder.file("pdf/job-0001.pdf"));
        for (QStringList &lineas : paginas)
            lineas.removeAll(QString());
        return paginas;
    }
    static QStringList filas(const qv::Collection &desbordes, const char *anexo, const char *lista)
    {
        QStringList out;
        for (const qv::Variant &fila :
             *desbordes.item(QString::fromLatin1(anexo)).asObject()->item(QString::fromLatin1(lista)).asObject())
            out << fila.asObject()->item(QStringLiteral("K_1")).toString();
        return out;
    }

    std::shared_ptr<gesiimg::ClsProcesadorImpresion> fichero;
};

TEST_F(PaginasTest, LinesBeyondTheListsRoomGoToItsAnnexPageWhoseSheetsItCounts)
{
    iniciar();
    qv::Collection datos;
    QStringList esperadas;
    QString texto;
    for (int i = 1; i <= 12; ++i) {
        texto += QStringLiteral("línea %1\r\n").arg(i);
        esperadas << QStringLiteral("LINEA %1").arg(i);
    }
    datos.add(texto, QStringLiteral("K_1"));
    qv::Collection desbordes;
    ImprimirPaginaNormal(*fichero, pagina("P1"), datos, QStringLiteral("Escrito"), desbordes);
    ASSERT_EQ(desbordes.count(), 1);
    // Seven lines and the empty one after the last break.
    EXPECT_EQ(filas(desbordes, "A1", "L1"), esperadas.mid(5) + QStringList{""});
    ImprimirPaginaAnexo(*fichero, pagina("A1"), datos,
                        *desbordes.item(QStringLiteral("A1")).asObject()->item(QStringLiteral("L1")).asObject());
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    const QList<QStringList> paginas = imprimir();
    ASSERT_EQ(paginas.size(), 1 + 3);
    EXPECT_EQ(qv::testing::info(folder.file("pdf/job-0001.pdf"), "Pages"), "4");
    EXPECT_EQ(paginas[0], esperadas.mid(0, 5) + QStringList{"3"});
    EXPECT_EQ(paginas[1], esperadas.mid(5, 3));
    EXPECT_EQ(paginas[2], esperadas.mid(8, 3));
    EXPECT_EQ(paginas[3], esperadas.mid(11, 1));
}

TEST_F(PaginasTest, AFittingTextHasNoOverflowAndABlankTextPrintsNoRows)
{
    iniciar();
    for (const char *texto : {"BREVE", "   "}) {
        SCOPED_TRACE(texto);
        qv::Collection datos;
        datos.add(QString::fromLatin1(texto), QStringLiteral("K_1"));
        qv::Collection desbordes;
        ImprimirPaginaNormal(*fichero, pagina("P1"), datos, QStringLiteral("Escrito"), desbordes);
        EXPECT_EQ(desbordes.count(), 0);
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join('\n').toStdString();
    const QList<QStringList> paginas = imprimir();
    // Two pages, the second without a word; the sheet count is "" when
    // nothing overflows.
    EXPECT_EQ(qv::testing::info(folder.file("pdf/job-0001.pdf"), "Pages"), "2");
    EXPECT_EQ(paginas, QList<QStringList>{QStringList{"BREVE"}});
}

TEST_F(PaginasTest, ASecondListSentToTheSameAnnexPageIsToldAndThePageStillPrints)
{
    ejecutar(QStringLiteral(
        "INSERT INTO MI_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, NUM_LINEAS, SALTO, ID_PAGINA_ADICIONAL, "
        "ADI_NUM_LINEAS) VALUES ('PRB', 'P1', 'L4', 1, 300, 'A1', 3);"
        "INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, LST_ID, LST_TIPO) "
        "VALUES ('PRB', 'P1', 500, 12000, 4, 20, 'L4', 'DETALLE');"));
    iniciar();
    boxes.clear();
    qv::Collection datos;
    datos.add(QStringLiteral("A\r\nB\r\nC\r\nD\r\nE\r\nF"), QStringLiteral("K_1"));
    datos.add(QStringLiteral("X\r\nY"), QStringLiteral("K_4"));
    qv::Collection desbordes;
    ImprimirPaginaNormal(*fichero, pagina("P1"), datos, QStringLiteral("Escrito"), desbordes);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Imprimir página normal"));
    EXPECT_EQ(filas(desbordes, "A1", "L1"), QStringList{"F"});
    const QList<QStringList> paginas = imprimir();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0], (QStringList{"A", "B", "C", "D", "E", "1", "X"}));
}

} // namespace
} // namespace daqv06
