// The printed listing of the full build: every line as the line printer got
// it (a recording print system), the same listing printed to PDF and read
// back with pdftotext -layout, the widths taken from the columns' tags,
// columns left out, missing widths, the hourglass while printing, and a
// printer that fails.
#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

#include "common/listview/clslistview.h"
#include "common/listview/tests/listfixture.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/processes.h"
#include "platform/ui/screen.h"

namespace {

using listview::clsListView;
using listview::ListaNumeros;
using namespace listview::testing;
using namespace qv::printer;
using qv::testing::MessageBoxRecorder;
using registrobas::ListaNombres;

// A recorder that also notes the screen's pointer when a job starts.
class PointerRecorder : public RecordingPrintSystem
{
public:
    PointerRecorder() : RecordingPrintSystem({"Impresora"}, "Impresora") {}
    // The pointer is read before the base class opens the job, which gives one entry for each job
    // started.
    std::unique_ptr<PrintJob> startJob(const QString &device, const QString &name) override
    {
        pointers << qv::ui::screenMousePointer();
        return RecordingPrintSystem::startJob(device, name);
    }
    QList<int> pointers;
};

// The tags "10" and "8" are the printing widths used when Imprimir is given none. The invisible
// column has no tag and takes no place in a list of widths, so two widths describe this list
// although each row carries three values.
struct Listado
{
    ListForm f;
    clsListView lvw;
    Listado()
    {
        lvw.Conectar(f["lvwLista"]);
        lvw.booAgregarColumna("Nombre", -1, -1, true, 0, "10");
        lvw.booAgregarColumna("Oculta", -1, -1, false);
        lvw.booAgregarColumna("Importe", -1, 1, true, 0, "8");
        lvw.booAgregarFila(fila({"Ana", "x", "12,50"}));
        lvw.booAgregarFila(fila({"Beñat Etxeberria", "x", "1.234,00"}));
    }
};

// Builds the widths for Imprimir, in characters, one for each visible column from left to right.
ListaNumeros widths(std::initializer_list<qint32> values)
{
    ListaNumeros c;
    for (qint32 v : values)
        c.add(v);
    return c;
}

// The lines printed, empty ones included, from where each text was drawn.
struct Printed
{
    QStringList lines;
    QList<bool> bold;
    QStringList fonts;
    QList<double> points;
};

Printed printedOf(const RecordedJob &job)
{
    const double height = processPrinter().textHeight();
    Printed p;
    for (const RecordedPage &page : job.pages) {
        for (const RecordedText &t : page.texts) {
            const int line = int(std::lround(t.topLeft.y() / height));
            while (p.lines.size() <= line) {
                p.lines << QString();
                p.bold << false;
            }
            p.lines[line] = t.text;
            p.bold[line] = t.bold;
            // Fonts and sizes get one entry for each text drawn, while lines and bold have one for
            // each line of paper, so their indexes do not match.
            p.fonts << t.fontName;
            p.points << t.points;
        }
    }
    return p;
}

// Fits the widths 10 and 8 only. Other widths give a rule of another length, as the 17 dashes for
// the widths 0 and 6 show.
const QString kSeparator = "     " + QString(30, '-');

TEST(ListViewImprimir, PrintsTitlesHeaderAndRowsInColumnsOfTheGivenWidths)
{
    auto recorder = std::make_shared<PointerRecorder>();
    setPrintSystem(recorder);
    Listado l;
    ListaNombres titles;
    titles.add("Ejercicio 2006");
    const ListaNumeros w = widths({10, 8});
    MessageBoxRecorder r;
    l.lvw.Imprimir("Declarantes", &w, 2, "Courier New", 9, &titles);
    EXPECT_EQ(r.count(), 0);
    ASSERT_EQ(recorder->jobs().size(), 1);
    const RecordedJob &job = recorder->jobs().first();
    EXPECT_TRUE(job.finished);
    // The 2 handed to Imprimir arrives as the orientation of the page.
    EXPECT_EQ(job.pages.first().orientation, 2);
    const Printed p = printedOf(job);
    // 5 + (10 + 1) + (8 + 1) + 5 = 30 characters of header line.
    const QStringList expected = {
        kSeparator,
        "",
        "          Ejercicio 2006",
        "          Listado     : Declarantes",
        "date",
        "time",
        "",
        kSeparator,
        "          Nombre     Importe       ",
        kSeparator,
        "",
        "          Ana           12,50 ",
        "          Beñat Etxe 1.234,00 ",
        "",
        kSeparator,
    };
    // The loop reads p.lines and p.bold by the indexes of the expected list, so a different number
    // of lines has to end the test here.
    ASSERT_EQ(p.lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // "date" and "time" mark the two lines that depend on the clock. They are matched by their
        // form, the others letter by letter.
        if (expected[i] == "date")
            EXPECT_TRUE(QRegularExpression(R"(^          Fecha       : \d\d/\d\d/\d{4}$)").match(p.lines[i]).hasMatch())
                << p.lines[i].toStdString();
        else if (expected[i] == "time")
            EXPECT_TRUE(QRegularExpression(R"(^          Hora        : \d\d:\d\d:\d\d$)").match(p.lines[i]).hasMatch())
                << p.lines[i].toStdString();
        else
            EXPECT_EQ(p.lines[i], expected[i]);
        EXPECT_EQ(p.bold[i], i >= 2 && i <= 5);
    }
    // Making a set of the fonts shows in one comparison that no text was drawn in another font.
    EXPECT_EQ(QSet<QString>(p.fonts.begin(), p.fonts.end()), QSet<QString>{"Courier New"});
    EXPECT_EQ(p.points.first(), 9.0);
    // The hourglass while the job starts, the pointer as it was afterwards.
    EXPECT_EQ(recorder->pointers, QList<int>{qv::ui::vbHourglass});
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
}

TEST(ListViewImprimir, ASortedListPrintsItsRowsInTheOrderShown)
{
    auto recorder = std::make_shared<PointerRecorder>();
    setPrintSystem(recorder);
    ListForm f;
    clsListView lvw;
    lvw.Conectar(f["lvwLista"], true, true);
    lvw.booAgregarColumna("Nombre", -1, -1, true, 0, "10");
    lvw.booAgregarColumna("Importe", -1, 1, true, 0, "8");
    lvw.booAgregarFila(fila({"Ana", "12,50"}));
    lvw.booAgregarFila(fila({"Beñat", "1.234,00"}));
    lvw.booAgregarFila(fila({"Carmen", "9,00"}));
    // By the amounts' texts, descending, printed before any event is handled.
    lvw.OrdenarPorColumna(2, false);
    // The call before moved the sort to column 2 and kept it ascending. This one names the same
    // column with inversion on, which makes it descending.
    lvw.OrdenarPorColumna(2, true);
    MessageBoxRecorder r;
    lvw.Imprimir("Declarantes", nullptr, 1);
    EXPECT_EQ(r.count(), 0);
    ASSERT_EQ(recorder->jobs().size(), 1);
    const QStringList lines = printedOf(recorder->jobs().first()).lines;
    // Three lines are taken from index 10 on, so at least 13 must exist.
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines.mid(10, 3), (QStringList{"          Carmen         9,00 ", "          Ana           12,50 ",
                                             "          Beñat      1.234,00 "}));
}

TEST(ListViewImprimir, TakesTheColumnsTagsAsWidthsAndLeavesOutColumnsOfNoWidth)
{
    auto recorder = std::make_shared<PointerRecorder>();
    setPrintSystem(recorder);
    Listado l;
    l.lvw.Imprimir("Declarantes", nullptr, 1);
    const Printed byTags = printedOf(recorder->jobs().at(0));
    EXPECT_EQ(byTags.lines.at(7), "          Nombre     Importe       ");
    EXPECT_EQ(byTags.lines.at(10), "          Ana           12,50 ");
    EXPECT_EQ(byTags.lines.at(2), "          Listado     : Declarantes"); // no extra titles

    // The first column gets no room at all, not even its separating blank, so the rule is 5 + (6 +
    // 1) + 5 = 17 characters long.
    const ListaNumeros w = widths({0, 6});
    l.lvw.Imprimir("Declarantes", &w, 1);
    const Printed without = printedOf(recorder->jobs().at(1));
    EXPECT_EQ(without.lines.at(0), "     " + QString(5 + 7 + 5, '-'));
    EXPECT_EQ(without.lines.at(7), "          Import      ");
    EXPECT_EQ(without.lines.at(10), "           12,50 ");
    // A value too long is cut at its right end even in a column aligned to the right: 1.234,00 in
    // 6 characters becomes "1.234,".
    EXPECT_EQ(without.lines.at(11), "          1.234, ");
}

TEST(ListViewImprimir, AMissingWidthLeavesItsColumnOutWithABoxAndEndsTheDocument)
{
    auto recorder = std::make_shared<PointerRecorder>();
    setPrintSystem(recorder);
    Listado l;
    // One width for two visible columns: Importe has none to look up.
    const ListaNumeros w = widths({10});
    MessageBoxRecorder r;
    l.lvw.Imprimir("Declarantes", &w, 1);
    // One for the header, one for each row's cell.
    EXPECT_EQ(boxes(r), QStringList(3, line("Imprimir", qv::vbInformation, "Subíndice fuera del intervalo")));
    ASSERT_EQ(recorder->jobs().size(), 1);
    EXPECT_TRUE(recorder->jobs().first().finished);
    const Printed p = printedOf(recorder->jobs().first());
    // The line goes on after the error: Nombre filled to 10, its blank and the five closing blanks
    // are all there, and only the second column is missing.
    EXPECT_EQ(p.lines.at(7), "          Nombre          ");
    EXPECT_EQ(p.lines.at(10), "          Ana        ");
}

TEST(ListViewImprimir, APrinterThatFailsIsReportedOnceNotAtEveryLine)
{
    setPrintSystem(std::make_shared<RecordingPrintSystem>()); // no printer installed
    Listado l;
    // With the two rows of the constructor this makes 102, so a box for each line would go far
    // beyond the limit of five below.
    for (int i = 0; i < 100; ++i)
        l.lvw.booAgregarFila(fila({QString("fila %1").arg(i), "x", "1"}));
    MessageBoxRecorder r;
    l.lvw.Imprimir("Declarantes", nullptr, 1);
    EXPECT_LE(r.count(), 5); // orientation, font, size, the first line, the end
    EXPECT_EQ(r.titles(), QStringList(r.count(), "Imprimir"));
    // The hourglass must be taken away on the path of failure too.
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbDefault);
}

TEST(ListViewImprimir, TheListingPrintedToPdfReadsBackInItsColumns)
{
    qv::testing::TempFolder dir;
    setPrintSystem(std::make_shared<PdfPrintSystem>(dir.path()));
    Listado l;
    const ListaNumeros w = widths({10, 8});
    l.lvw.Imprimir("Declarantes", &w, 1);
    const QStringList files = QDir(dir.path()).entryList({"*.pdf"});
    ASSERT_EQ(files, QStringList{"job-0001.pdf"});
    // pdftotext has to be installed. The final "-" sends its text to standard output, and -layout
    // keeps the blanks between columns that the comparisons below need.
    QStringList lines =
        qv::testing::outputOf("pdftotext", {"-layout", "-enc", "UTF-8", dir.file(files.first()), "-"}).split('\n');
    // Lines of blanks only become empty. The others keep their leading blanks, because positions
    // are compared later.
    for (QString &s : lines)
        s = s.trimmed().isEmpty() ? QString() : s;
    // Gives the first line that begins with the text once its margin is ignored, but returns it
    // with the margin. If there is none the result is empty, which the assertions below catch
    // before any position is used.
    auto find = [&](const QString &start) {
        for (const QString &s : lines)
            if (s.trimmed().startsWith(start))
                return s;
        return QString();
    };
    const QString header = find("Nombre");
    const QString ana = find("Ana");
    const QString benat = find("Beñat Etxe");
    ASSERT_FALSE(header.isEmpty());
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_FALSE(benat.isEmpty());
    EXPECT_EQ(header.simplified(), "Nombre Importe");
    EXPECT_EQ(ana.simplified(), "Ana 12,50");
    EXPECT_EQ(benat.simplified(), "Beñat Etxe 1.234,00");
    // The columns line up: names start together, amounts end together.
    EXPECT_EQ(header.indexOf("Nombre"), ana.indexOf("Ana"));
    EXPECT_EQ(ana.indexOf("Ana"), benat.indexOf("Beñat"));
    // The ends are compared by adding each amount's length to its start, 5 for "12,50" and 8 for
    // "1.234,00".
    EXPECT_EQ(ana.indexOf("12,50") + 5, benat.indexOf("1.234,00") + 8);
    // This works because 1.234,00 fills all 8 characters of its column, so its start is the start
    // of the column, where the title begins.
    EXPECT_EQ(header.indexOf("Importe"), benat.indexOf("1.234,00"));
    EXPECT_EQ(find("Listado").simplified(), "Listado : Declarantes");
    EXPECT_EQ(find("-----").trimmed(), QString(30, '-'));
    // The listing's margin: the rows stand five characters right of the rules.
    EXPECT_EQ(ana.indexOf("Ana") - find("-----").indexOf('-'), 5);
}

} // namespace
