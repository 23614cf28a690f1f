// The report printer driven as a caller would, printing into PDF files that
// poppler's tools read: the page totals of table and text mode in every
// footer, the cells as their columns format and fit them, the totals line,
// and the cut of a long text's lines.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "documents/daqv06/informes.h"
#include "documents/daqv06/informesbase.h"
#include "platform/core/vb.h"
#include "platform/printer/printsystem.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/testing/pdfreading.h"

namespace {

using daqv06::clsInformeBase;
namespace fi = daqv06::FInformes;

// These tests set up a clsInformeBase as a caller would, run Inicializar and compare what came out
// with expected lines. With no print system of its own a test's jobs land as PDF files in a
// temporary folder, which trabajos lists and paginas reads back; one test installs a recorder
// instead, to see each text with its position and font. The folder variable and the print system
// belong to the whole process, so the fixture sets both before a test and puts them back
// afterwards. The last two tests call the FInformes functions directly and need no fixture.
class InformesTest : public ::testing::Test
{
protected:
    InformesTest()
    {
        qputenv(qv::printer::kPdfFolderVariable, QFile::encodeName(folder.path()));
        qv::printer::setPrintSystem(nullptr);
    }
    // The body runs while folder still exists, so the variable stops naming the folder before the
    // member is destroyed. Setting the print system to null also drops a recorder that a test has
    // installed.
    ~InformesTest() override
    {
        qunsetenv(qv::printer::kPdfFolderVariable);
        qv::printer::setPrintSystem(nullptr);
    }
    QStringList trabajos() const
    {
        QStringList pdfs;
        // entryList gives bare file names, so each one is joined to the folder before it is
        // returned.
        for (const QString &f : QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name))
            pdfs << folder.file(f);
        return pdfs;
    }
    // The pages of the one job printed.
    QList<QStringList> paginas() const
    {
        const QStringList pdfs = trabajos();
        // EXPECT is used because ASSERT cannot return from a function that gives a value. The
        // empty list returned when there is no job then fails the caller's own size check instead
        // of reaching first() on an empty list.
        EXPECT_EQ(pdfs.size(), 1);
        return pdfs.isEmpty() ? QList<QStringList>() : qv::testing::pagesOf(pdfs.first());
    }
    // Row i holds the text FILAi and the number i, in the order in which columnas adds its
    // columns. The amounts of n rows therefore add up to n(n+1)/2, which the totals check relies
    // on.
    static qv::CollectionRef filas(int p_intFilas)
    {
        auto datos = qv::newCollection();
        for (int i = 1; i <= p_intFilas; ++i) {
            auto fila = qv::newCollection();
            fila->add(QStringLiteral("FILA%1").arg(i));
            fila->add(qint32(i));
            datos->add(fila);
        }
        return datos;
    }
    // The last argument says whether a column is totalled: IMPORTE is, NOMBRE is not, so the
    // total's label has a column to go to.
    static void columnas(clsInformeBase &p_Informe)
    {
        p_Informe.AddCol(QStringLiteral("NOMBRE"), 10, fi::kAlineacionIzquierda, fi::kTipoTexto, 0, false);
        p_Informe.AddCol(QStringLiteral("IMPORTE"), 12, fi::kAlineacionDerecha, fi::kTipoDecimales2, 0, true);
    }

    qv::testing::TempFolder folder;
    qv::testing::MessageBoxRecorder boxes;
};

// Portrait pages hold 33 rows and landscape pages 20; every footer shows
// the number of pages printed, and the totals block follows the last row.
TEST_F(InformesTest, EveryFooterShowsThePagesTheTablePrints)
{
    const struct
    {
        qint32 orientacion;
        int filas;
        // Cases sit on both sides of a page's limit: 33 rows fill one portrait page and the 34th
        // opens a second. With 66 rows two pages are exactly full, and no third may follow for the
        // totals alone.
        int paginas;
    } casos[] = {{1, 33, 1}, {1, 34, 2}, {1, 66, 2}, {2, 20, 1}, {2, 21, 2}};
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.orientacion << " " << c.filas);
        // paginas accepts a single job, so the PDF of the case before has to go first.
        for (const QString &f : trabajos())
            QFile::remove(f);
        clsInformeBase informe;
        informe.strTitulo = QStringLiteral("TITULO");
        informe.Orientacion = c.orientacion;
        informe.Literal_Total = QStringLiteral("TOTAL");
        columnas(informe);
        informe.Datos(filas(c.filas));
        // Inicializar does the printing, so the title, orientation, columns and rows must all be
        // in place before it.
        informe.Inicializar();
        EXPECT_TRUE(boxes.boxes().isEmpty());
        const QList<QStringList> pdf = paginas();
        // A wrong page count ends the test here, because the loop below indexes the pages up to
        // the expected number.
        ASSERT_EQ(pdf.size(), c.paginas);
        for (int p = 0; p < c.paginas; ++p) {
            ASSERT_FALSE(pdf[p].isEmpty());
            EXPECT_TRUE(pdf[p].last().startsWith(hoy)) << pdf[p].last().toStdString();
            EXPECT_TRUE(pdf[p].last().endsWith(QStringLiteral("Pág. %1 / %2").arg(p + 1).arg(c.paginas)))
                << pdf[p].last().toStdString();
            EXPECT_TRUE(pdf[p].contains(QStringLiteral("TITULO")));
        }
        const int porPagina = c.orientacion == 1 ? 33 : 20;
        // The blank after the number keeps a shorter one from matching a longer one: "FILA3 " is
        // not found in "FILA33 ". The column is 10 wide, so the padding supplies that blank.
        EXPECT_TRUE(pdf.last().join('\n').contains(QStringLiteral("FILA%1 ").arg(c.filas)));
        // What is left for the last page: 34 portrait rows give 34 - 33 * 1 = 1, and 66 give 66 -
        // 33 * 1 = 33.
        EXPECT_EQ(pdf.last().filter(QRegularExpression("^FILA")).size(), c.filas - porPagina * (c.paginas - 1));
        // For 34 rows this is 34 * 35 / 2 = 595.
        const double suma = c.filas * (c.filas + 1) / 2.0;
        // If no line starts with TOTAL the joined text is empty, so a missing totals line fails
        // here too.
        EXPECT_TRUE(pdf.last()
                        .filter(QRegularExpression("^TOTAL"))
                        .join("")
                        .endsWith(qv::vb::Format(suma, QStringLiteral("###,###,###,##0.00"))))
            << pdf.last().join('\n').toStdString();
    }
}

// A text of 150 words of 60 letters prints one word a line: 150 lines,
// three pages, all of them "/ 3"; every line within the width.
TEST_F(InformesTest, TextModeCountsThePagesItPrints)
{
    QStringList palabras;
    // Two such words and a blank would take 121 characters. Neighbouring words use different
    // letters, so a line that mixed two words could not pass for a whole one.
    for (int i = 0; i < 150; ++i)
        palabras << QString(60, QChar(u'a' + i % 26));
    clsInformeBase informe;
    informe.ModoTexto = true;
    informe.strIdioma = QStringLiteral("EUS");
    informe.strTitulo = QStringLiteral("TEXTO");
    informe.m_Texto = palabras.join(u' ');
    informe.Inicializar();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    const QList<QStringList> pdf = paginas();
    ASSERT_EQ(pdf.size(), 3);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    int lineas = 0;
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pdf[p].last().startsWith(hoy));
        EXPECT_TRUE(pdf[p].last().endsWith(QStringLiteral("Orr. %1 / 3").arg(p + 1))) << pdf[p].last().toStdString();
        // One letter and 59 repeats of it make exactly 60, anchored at both ends, so a word cut in
        // two is not counted.
        lineas += pdf[p].filter(QRegularExpression("^([a-z])\\1{59}$")).size();
    }
    // The sum over the pages shows that no line is lost or printed twice at a page break.
    EXPECT_EQ(lineas, 150);
}

TEST_F(InformesTest, AnEmptyReportPrintsNothingAndTheOtherFootersAreSpanishOrFixed)
{
    clsInformeBase vacio;
    // Columns alone do not make a report: Datos is not called here, and Inicializar leaves no
    // file.
    columnas(vacio);
    vacio.Inicializar();
    EXPECT_TRUE(trabajos().isEmpty());

    // Only "EUS" is Basque; a fixed footer text takes the date's place, and
    // a printer name that is not installed prints on the current one.
    clsInformeBase informe;
    informe.strIdioma = QStringLiteral("E");
    informe.strImpresora = QStringLiteral("NINGUNA");
    columnas(informe);
    informe.Datos(filas(1));
    informe.Inicializar();
    ASSERT_EQ(paginas().size(), 1);
    EXPECT_TRUE(paginas()[0].last().endsWith(QStringLiteral("Pág. 1 / 1")));
    // The next report must be the only job in the folder when paginas reads it.
    QFile::remove(trabajos().first());
    clsInformeBase fijo;
    fijo.strLineaPie = QStringLiteral("PIE FIJO");
    fijo.ModoTexto = true;
    fijo.m_Texto = QStringLiteral("uno\r\ndos");
    fijo.Inicializar();
    const QList<QStringList> pdf = paginas();
    ASSERT_EQ(pdf.size(), 1);
    // Equality, not a prefix: neither the date nor the page number shares the line with a fixed
    // footer.
    EXPECT_EQ(pdf[0].last(), "PIE FIJO");
    // On a list of lines contains compares whole lines, so this and the next check show that the
    // line break in the text put each word on its own line.
    EXPECT_TRUE(pdf[0].contains("uno"));
    EXPECT_TRUE(pdf[0].contains("dos"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Recorded exactly as drawn: the label goes to the first column without
// total and stays there, a zero total prints empty, header items need a
// header line; the styles and the footer's place; the printer chosen by
// its name trimmed and in capitals, and none installed prints nothing.
TEST_F(InformesTest, TheLinesTheirStylesAndThePrinterAsDrawn)
{
    auto sistema = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"UNA", "OTRA"}, "UNA");
    qv::printer::setPrintSystem(sistema);
    clsInformeBase informe;
    informe.strTitulo = QStringLiteral("TITULO");
    informe.Literal_Total = QStringLiteral("SUMA");
    informe.strImpresora = QStringLiteral(" otra ");
    informe.AddItemCabecera(QStringLiteral("PERDIDO"), 10);
    informe.AddLineaCabecera();
    // Each item is padded to its width and followed by one blank: NIF in 5 gives "NIF  " and the
    // blank, hence three spaces before the number.
    informe.AddItemCabecera(QStringLiteral("NIF"), 5);
    informe.AddItemCabecera(QStringLiteral("12345678Z"), 9);
    informe.AddCol(QStringLiteral("A"), 8, fi::kAlineacionDerecha, fi::kTipoDecimales2, 0, true);
    // The fifth argument aligns the title apart from the cells: B is centred in 8 as three blanks,
    // B and four blanks, while its cells start at the left. Columns A and C pass 0 and their
    // titles follow the cells to the right.
    informe.AddCol(QStringLiteral("B"), 8, fi::kAlineacionIzquierda, fi::kTipoTexto, fi::kAlineacionCentrada, false);
    informe.AddCol(QStringLiteral("C"), 4, fi::kAlineacionDerecha, fi::kTipoNumero, 0, true);
    auto datos = qv::newCollection();
    // Column A adds up to 3.75 and C to 0, which gives one total that prints and one that does
    // not.
    for (const auto &[a, c] : {std::pair{1.5, 2}, std::pair{2.25, -2}}) {
        auto fila = qv::newCollection();
        fila->add(a);
        fila->add(QStringLiteral("x"));
        fila->add(qint32(c));
        datos->add(fila);
    }
    informe.Datos(datos);
    informe.Inicializar();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Columns count from 1, so 2 is B, the first without a total.
    EXPECT_EQ(informe.Pos_Total, 2);
    ASSERT_EQ(sistema->jobs().size(), 1);
    // This reference, like titulo and pie below, points into the recorder's data and must not be
    // used once sistema is replaced.
    const qv::printer::RecordedJob &trabajo = sistema->jobs().first();
    EXPECT_EQ(trabajo.deviceName, "OTRA");
    ASSERT_EQ(trabajo.pages.size(), 1);
    QStringList lineas;
    const qv::printer::RecordedText *titulo = nullptr;
    for (const auto &t : trabajo.pages[0].texts) {
        lineas << t.text;
        if (t.text == u"TITULO")
            titulo = &t;
    }
    const QString guiones(118, u'-');
    const QString regla(118, u'_');
    // The underscore rule closes the header and a dashed one follows each row. mid leaves out the
    // texts at the foot of the page, which are checked by position further down.
    EXPECT_EQ(lineas.mid(0, 8), (QStringList{"TITULO", "NIF   12345678Z ", "       A    B        C ", regla,
                                             "    1,50 x           2 ", guiones, "    2,25 x             ", guiones}))
        << lineas.join('|').toStdString();
    // -2 as a whole number prints empty, C's total 0 too; the label is centred.
    EXPECT_EQ(lineas.mid(8, 2), (QStringList{regla, "    3,75   SUMA        "}));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->points, 16);
    EXPECT_TRUE(titulo->bold);
    const qv::printer::RecordedText &pie = trabajo.pages[0].texts.last();
    EXPECT_EQ(pie.topLeft, QPointF(100, 15800));
    EXPECT_EQ(pie.points, 9);
    EXPECT_FALSE(pie.bold);
    // The text drawn just before the footer stands 300 units above it, at the same left edge.
    EXPECT_EQ(trabajo.pages[0].texts[trabajo.pages[0].texts.size() - 2].topLeft, QPointF(100, 15500));

    sistema = std::make_shared<qv::printer::RecordingPrintSystem>();
    qv::printer::setPrintSystem(sistema);
    // The same report has just printed; the only change is a print system with no printers, and it
    // ends without a job or a message.
    informe.Inicializar();
    EXPECT_TRUE(sistema->jobs().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(FInformes, FitsAndFormatsValuesByTypeAndAlignment)
{
    const struct
    {
        QString texto;
        qint32 tipo, alineacion, ancho;
        // Type 33 ignores the alignment: it drops the sign, fills with zeros on the left and keeps
        // the last digits, so 123456 in 3 gives 456, while text in 3 keeps its first letters.
        // Centring puts the odd blank on the right, and an unknown alignment returns the text
        // unpadded.
        QString esperado;
    } ajustes[] = {
        {"12", 31, 10, 5, "   12"},   {"ab", 31, 12, 5, " ab  "},   {"-123", 33, 10, 6, "000123"},
        {"123456", 33, 10, 3, "456"}, {"abcdef", 31, 11, 3, "abc"}, {"  ab  ", 31, 11, 6, "  ab  "},
        {"ab", 31, 99, 5, "ab"},
    };
    for (const auto &c : ajustes)
        EXPECT_EQ(fi::strJustificar(c.texto, c.tipo, c.alineacion, c.ancho), c.esperado) << c.texto.toStdString();

    const struct
    {
        qint32 tipo;
        qv::Variant valor;
        // These are the results with the last argument false and true. With false a zero or a
        // negative number comes out empty, except that type 34 keeps negatives: -1.5 gives -1,50
        // both ways. Text that is no number gives an empty result for type 34 even with true.
        QString oculto, mostrado;
    } formatos[] = {
        {33, 0.0, "", "0"},
        {33, 2.5, "2", "2"},
        {33, 1234.5, "1.234", "1.234"},
        {33, -3.0, "", "-3"},
        {34, 0.0, "", "0,00"},
        {34, -1.5, "-1,50", "-1,50"},
        {34, 1234.5, "1.234,50", "1.234,50"},
        {35, -1.0, "", "-1,0"},
        {36, 0.0, "", "0,000"},
        {37, 2.0, "2,0000", "2,0000"},
        {38, -0.5, "", "-0,50000"},
        {31, "texto", "texto", "texto"},
        {32, "", "", ""},
        {32, "0", "", ""},
        {99, "otro", "otro", "otro"},
        {34, "abc", "", ""},
    };
    for (const auto &c : formatos) {
        EXPECT_EQ(fi::strFormatearValor(c.tipo, c.valor, false), c.oculto)
            << c.tipo << " " << c.valor.toString().toStdString();
        EXPECT_EQ(fi::strFormatearValor(c.tipo, c.valor, true), c.mostrado)
            << c.tipo << " " << c.valor.toString().toStdString();
    }
    // The day comes first, so this is 1 February; an invalid QTime beside a valid date counts as
    // midnight.
    EXPECT_EQ(fi::strFormatearValor(32, qv::Variant(QDateTime(QDate(2006, 2, 1), QTime())), false), "01/02/2006");
}

TEST(FInformes, ALongTextIsCutAtLineEndsBlanksOrTheWidth)
{
    const struct
    {
        QString texto;
        qint32 ancho;
        // In the paragraph "un parrafo" is exactly 10 long, but the blank after it lies outside
        // the width, so the cut falls after "un ". "largo que " fits with its blank as the tenth
        // character. A line break at the very end adds no empty line, while one in the middle
        // does.
        QStringList lineas;
    } casos[] = {
        {"corto", 10, {"corto"}},
        {"uno\r\ndos", 10, {"uno", "dos"}},
        {"uno\r\n\r\ndos\r\n", 10, {"uno", "", "dos"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"un parrafo largo que corta", 10, {"un ", "parrafo ", "largo que ", "corta"}},
        {"abc\r", 10, {"abc"}},
        {"a\rb", 0, {"a", ""}},
        {"", 10, {}},
    };
    for (const auto &c : casos) {
        QStringList lineas;
        // The loop has no step of its own: strCortarLineaTexto moves posicion past what it took.
        // It must advance even when it returns an empty line, as with width 0, or the loop would
        // not end.
        for (qsizetype posicion = 0; posicion < c.texto.size();)
            lineas << fi::strCortarLineaTexto(c.texto, posicion, c.ancho);
        EXPECT_EQ(lineas, c.lineas) << c.texto.toStdString();
        // The count must agree with the cuts for the same width, 4 for the paragraph and 0 for an
        // empty text.
        EXPECT_EQ(fi::lngLineasTexto(c.texto, c.ancho), c.lineas.size());
    }
}

} // namespace
