// A loaded list printed as the grid shows it: a PDF read back with pdftotext
// for the layout (frame, titles, headings, numbered lines, totals), the
// recorded lines for fonts, pages and the job's name, and a printer that
// fails told in one box.
#include <QRegularExpression>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "common/tests/conversion_cases.h"
#include "platform/printer/pdfprintsystem.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/core/trap.h"
#include "platform/testing/processes.h"
#include "platform/ui/grid.h"
#include "screens/gespan/clscontroladorgrid.h"
#include "screens/gespan/tests/pantallasfixture.h"

namespace {

using conversion_cases::amount;
using namespace gespan;
using pantallas_fixture::Pantallas;
using qv::printer::RecordingPrintSystem;

struct Impresion : Pantallas
{
    void SetUp() override
    {
        Pantallas::SetUp();
        form.resize(500, 300);
        grid = qv::testing::named<QTableWidget>(&form, "grdDocs");
        grid->setColumnCount(3);
        grid->setRowCount(1);
        c.AddColumna(1, 600, 7);
        c.AddColumna(2, 2000, 1);
        c.AddColumna(3, 1200, 7);
        c.Inicializar(pantallas, conexiones, usuario, objetos, &form, "LISTA_DOCS", "LST_DOC", "C", grid);
    }

    // The process prints there, its jobs named after the program.
    static void instalar(std::shared_ptr<qv::printer::PrintSystem> system)
    {
        qv::printer::setPrintSystem(std::move(system));
        qv::trapSilently([] { qv::printer::processPrinter().setJobName(QStringLiteral("Programa")); });
    }

    void documento(qint32 num, const QString &nombre, qv::Currency importe)
    {
        auto o = std::make_shared<gesodao::ObjetoMEM>();
        objetos.booCrearObjeto("LST_DOC", *o);
        objetos.AsignarValor("LST_DOC", "NUM", num, *o);
        objetos.AsignarValor("LST_DOC", "NOMBRE", nombre, *o);
        objetos.AsignarValor("LST_DOC", "IMPORTE", importe, *o);
        datos.add(o);
    }

    void imprimir(const QString &titulo, const QString &titulo2, const QStringList &totales = {})
    {
        ListaNombres t;
        for (const QString &s : totales)
            t.add(s);
        c.ImprimirFlexGrid(titulo, titulo2, grid, datos, objetos, "LST_DOC", "C", t, false);
    }

    // The first job's PDF as pdftotext lays it out, right blanks removed;
    // nothing told on the way.
    QStringList textoPdf(const qv::testing::TempFolder &salida)
    {
        EXPECT_EQ(boxes.count(), 0) << boxes.prompts().join(u'|').toStdString();
        const QString pdf = salida.file("job-0001.pdf");
        EXPECT_TRUE(QFile::exists(pdf));
        QStringList texto = qv::testing::outputOf("pdftotext", {"-layout", pdf, "-"}).split(u'\n');
        for (QString &l : texto)
            l.remove(QRegularExpression(" +$"));
        return texto;
    }

    // The recorded lines of the only job, right blanks removed.
    static QStringList lineas(const RecordingPrintSystem &system)
    {
        QStringList out;
        for (const auto &page : system.jobs().last().pages)
            for (const auto &text : page.texts)
                out << QString(text.text).remove(QRegularExpression(" +$"));
        return out;
    }

    QWidget form;
    QTableWidget *grid = nullptr;
    clsControladorGrid c;
    gesodao::colObjetosMEM datos;
};

TEST_F(Impresion, APdfHoldsTheFrameTitlesHeadingsNumberedLinesAndTotals)
{
    qv::testing::TempFolder salida;
    instalar(std::make_shared<qv::printer::PdfPrintSystem>(salida.path()));
    documento(1, "Ana", amount("1234.5"));
    documento(12, "Juan\tPérez", amount("10"));
    documento(3, "Nombre muy largo X", amount("-5"));
    imprimir("Lista de documentos", "Ejercicio 2006", {" importe "});
    QStringList texto = textoPdf(salida);
    while (!texto.isEmpty() && texto.last().trimmed().isEmpty())
        texto.removeLast();
    // The amount column widened to its widest value (8), the name cut to
    // its length (12): a heading line of 27 characters, a frame of 37.
    const QString marco(37, u'-');
    QStringList simples;
    for (const QString &l : texto)
        simples << l.simplified();
    EXPECT_EQ(simples,
              (QStringList{marco, "", "LISTA DE DOCUMENTOS", "", "EJERCICIO 2006", "", "Núme Nombre del i Importe",
                           marco, "", "1. 1 Ana 1.234,50", "2. 12 Juan Pérez 10,00", "3. 3 Nombre muy l -5,00", "",
                           marco, "1.239,50", marco}));
    ASSERT_EQ(texto.size(), 16);
    // Titles centred on the frame; numbers and amounts right-aligned.
    EXPECT_NEAR(texto[2].indexOf(u'L'), (37 - 19) / 2, 1);
    EXPECT_NEAR(texto[4].indexOf(u'E'), (37 - 14) / 2, 1);
    for (int i : {10, 11, 14})
        EXPECT_EQ(texto[i].size(), texto[9].size()) << texto[i].toStdString();
    EXPECT_EQ(texto[10].indexOf(QLatin1String("12")) + 2, texto[9].indexOf(QLatin1String(" 1 ")) + 2);
}

// Totals sum the numbers the lines show, signs kept (a whole number shown
// with thousands separators puts its minus after the digits), and a total
// wider than its column widens the column, every line with it.
TEST_F(Impresion, TotalsKeepTheirSignsAndAreNeverCut)
{
    qv::testing::TempFolder salida;
    instalar(std::make_shared<qv::printer::PdfPrintSystem>(salida.path()));
    documento(-1234, "Ana", amount("600"));
    documento(-1000, "Juan", amount("600"));
    imprimir("", "", {"NUM", "IMPORTE"});
    QStringList texto = textoPdf(salida);
    texto.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    // Number 9 wide (its total), name 12, amount 8 (its total).
    const QString marco(42, u'-');
    ASSERT_EQ(texto.size(), 8) << texto.join(u'\n').toStdString();
    EXPECT_EQ(texto[0], marco);
    EXPECT_EQ(texto[1].simplified(), "Número Nombre del i Importe");
    EXPECT_EQ(texto[2], marco);
    EXPECT_EQ(texto[3].simplified(), "1. 1.234- Ana 600,00");
    EXPECT_EQ(texto[4].simplified(), "2. 1.000- Juan 600,00");
    EXPECT_EQ(texto[5], marco);
    EXPECT_EQ(texto[6].simplified(), "-2.234,00 1.200,00");
    EXPECT_EQ(texto[7], marco);
    // Right-aligned, each total ends where its column's values end.
    EXPECT_EQ(texto[6].indexOf(QLatin1String("-2.234,00")) + 9, texto[3].indexOf(QLatin1String("1.234-")) + 6);
    // The lines as sent to the printer (those that draw something), every
    // column in its place.
    auto system = std::make_shared<RecordingPrintSystem>(QStringList{"Impresora"});
    instalar(system);
    imprimir("", "", {"NUM", "IMPORTE"});
    const QStringList l = lineas(*system);
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[3], "   1.    1.234- Ana            600,00");
    EXPECT_EQ(l[6], "      -2.234,00              1.200,00");
}

TEST_F(Impresion, ColumnsHiddenOnTheGridAreLeftOutAndLinesStayInCourierNewOnePerObject)
{
    auto system = std::make_shared<RecordingPrintSystem>(QStringList{"Impresora"});
    instalar(system);
    qv::ui::Grid(qv::ui::Control(grid)).setColWidth(1, 0);
    for (int i = 1; i <= 200; ++i)
        documento(i, QStringLiteral("N%1").arg(i), amount("1"));
    imprimir("Título", "", {"nombre", "IMPORTE"});
    ASSERT_EQ(boxes.count(), 0);
    // The lines that draw something (empty ones draw nothing); the amounts
    // are no wider than the property's length (6), which cuts the heading.
    const QStringList l = lineas(*system);
    const QString marco(22, u'-');
    EXPECT_EQ(l.mid(0, 4), (QStringList{marco, "        TÍTULO", "      Núme Import", marco}));
    EXPECT_EQ(l[4], "   1.    1   1,00");
    EXPECT_EQ(l[4 + 11], "  12.   12   1,00");
    EXPECT_EQ(l.mid(l.size() - 3), (QStringList{marco, QString(11, u' ') + "200,00", marco}));
    EXPECT_EQ(l.size(), 4 + 200 + 3);
    const auto &job = system->jobs().last();
    EXPECT_EQ(job.name, "Título");
    EXPECT_TRUE(job.finished);
    EXPECT_GT(job.pages.size(), 1);
    const auto &primera = job.pages.first().texts;
    EXPECT_EQ(primera[0].fontName, "Courier New");
    EXPECT_EQ(primera[0].points, 7);
    EXPECT_TRUE(primera[0].bold);
    EXPECT_FALSE(primera[4].bold);
    EXPECT_EQ(job.pages.first().orientation, qv::printer::vbPRORPortrait);
    // Headings are not repeated on the next page.
    EXPECT_EQ(job.pages[1].texts[0].text.trimmed().section(u'.', 0, 0).toInt(),
              job.pages[0].texts.last().text.trimmed().section(u'.', 0, 0).toInt() + 1);
    // The job's name goes back to the program's.
    EXPECT_EQ(qv::printer::processPrinter().jobName(), "Programa");
}

TEST_F(Impresion, TitlesFollowTheirRulesAndNoObjectsPrintNoTotals)
{
    auto system = std::make_shared<RecordingPrintSystem>(QStringList{"Impresora"});
    instalar(system);
    // A second title alone: no title block, the job named after it.
    imprimir("", "Segundo", {"IMPORTE"});
    const QString cabecera = "      Núme Nombre del i Import";
    const QString marco(35, u'-');
    EXPECT_EQ(lineas(*system), (QStringList{marco, cabecera, marco}));
    EXPECT_EQ(system->jobs().last().name, "Segundo");
    // A first title of blanks: a title block with a blank title, the job
    // keeps its name; and in landscape.
    ListaNombres ninguno;
    c.ImprimirFlexGrid("   ", "", grid, datos, objetos, "LST_DOC", "C", ninguno, true, 9);
    EXPECT_EQ(lineas(*system), (QStringList{marco, "", cabecera, marco}));
    EXPECT_EQ(system->jobs().last().name, "Programa");
    EXPECT_EQ(system->jobs().last().pages.first().orientation, qv::printer::vbPRORLandscape);
    EXPECT_EQ(system->jobs().last().pages.first().texts.first().points, 9);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Impresion, APrinterThatFailsIsToldOnceInOneBox)
{
    documento(1, "Ana", amount("1"));
    instalar(std::make_shared<RecordingPrintSystem>());
    imprimir("Lista", "");
    EXPECT_EQ(boxes.titles(), QStringList{"Cargar Grid"});
    EXPECT_TRUE(boxes.last().prompt.contains(QLatin1String("impresora"))) << boxes.last().prompt.toStdString();
    boxes.clear();
    // A job the system refuses at its end.
    auto system = std::make_shared<RecordingPrintSystem>(QStringList{"Impresora"});
    system->setRefuseJobs(true);
    instalar(system);
    imprimir("Lista", "");
    EXPECT_EQ(boxes.titles(), QStringList{"Cargar Grid"});
    EXPECT_EQ(qv::printer::processPrinter().jobName(), "Programa");
}

} // namespace
