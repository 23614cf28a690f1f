// The backup library's build of the list-view wrapper: rows with an image
// number, number detection on by default, bold rows in dark blue, a layout
// of widths only, and a listing with its own labels and no hourglass.
#include <gtest/gtest.h>

#include <cmath>

#include "common/listview/clslistview.h"
#include "common/listview/tests/listfixture.h"
#include "platform/core/profile.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"
#include "platform/testing/fixtures.h"
#include "platform/ui/screen.h"

namespace {

using listview::clsListView;
using listview::ListaNumeros;
using namespace listview::testing;
using qv::testing::MessageBoxRecorder;

// The requires-expression asks only whether the call would compile for T, and nothing is called. T
// has to be a template parameter: with the class written in directly, a member that does not exist
// would stop the build instead of giving false.
template <class T>
concept ReportsTickedRows = requires(T l, ListaNumeros c)
{
    l.booElementosCheckeados(c);
};
static_assert(!ReportsTickedRows<clsListView>, "this build reports no ticked rows");

// The window is declared before the wrapper, so it is built first and destroyed last, and the
// wrapper never outlives the control it was connected to.
struct Lista
{
    ListForm f;
    clsListView lvw;
    Lista()
    {
        // The name ends up in front of each section of the saved layout, as in "[Copia -
        // Columna1]", so the expected file text further down depends on it.
        lvw.strNombre = "Copia";
        lvw.Conectar(f["lvwLista"]);
        lvw.booAgregarColumna("Fichero", 2000);
        lvw.booAgregarColumna("Tamaño", 1000, 1);
        lvw.booAgregarColumna("Fecha", 1000);
    }
};

TEST(ListViewGesCS, BoldRowsAreDarkBlueAndNumbersAreFormattedByDefault)
{
    Lista l;
    // The -1 asks for no image. An image number of 0 is not the same thing: it makes the call
    // fail, as the end of this test shows.
    EXPECT_TRUE(l.lvw.booAgregarFila(fila({"DUZODA06.MDB", "1234,5", ""}), "K1", -1, true, "T"));
    EXPECT_TRUE(l.lvw.booAgregarFila(fila({"BDV.mdb", "0,75", "01/01/2006"}), "K2"));
    // 1234,5 gains the thousands point and a second decimal, 0,75 already has its two, and the
    // date is left alone. The empty value turns into one blank, hence the two spaces after the
    // last bar of the first row.
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"DUZODA06.MDB | 1.234,50 |  ", "BDV.mdb | 0,75 | 01/01/2006"}));
    const qv::ui::ListView lv(l.f["lvwLista"]);
    const qv::ui::ListItem bold = lv.item("K1");
    EXPECT_EQ(bold.tag(), "T");
    EXPECT_TRUE(bold.bold());
    // Colours carry blue in the high byte: 0x800000 is blue 128 with green and red at 0.
    EXPECT_EQ(bold.foreColor(), 0x800000);
    EXPECT_EQ(bold.subItemCount(), 2);
    // Each cell after the first keeps its own bold flag and colour, so checking the row alone
    // would not cover them. Sub-items count from 1 and leave out the first column: three columns
    // give two.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(bold.subItem(i).bold());
        EXPECT_EQ(bold.subItem(i).foreColor(), 0x800000);
    }
    // Qt counts rows from 0, so this is the second row, K2, added without bold. An invalid role
    // means that no colour was ever set on it, which is stricter than comparing it with a default
    // colour.
    EXPECT_FALSE(l.f.lvwLista->topLevelItem(1)->data(0, Qt::ForegroundRole).isValid());
    MessageBoxRecorder r;
    EXPECT_FALSE(l.lvw.booAgregarFila(fila({"x", "1", "2"}), "K3", 0));
    EXPECT_EQ(r.titles(), QStringList{"Agregar Fila"});
    EXPECT_EQ(l.lvw.lngElementos(), 2);
}

// Rows given at once go in as booAgregarFila adds them one by one: number
// detection, the blank of an empty value, bold dark blue cells, a row whose
// values fail added as far as it got after its box; an icon adds none.
TEST(ListViewGesCS, ManyRowsAtOnceAreTheRowsAddedOneByOne)
{
    // The third row has four values for three columns. Its first three cells are filled before the
    // fourth finds no column, which makes it the row that fails.
    const QList<QStringList> valores = {
        {"DUZODA06.MDB", "1234,5", ""}, {"BDV.mdb", "0,75", "01/01/2006"}, {"x", "1", "2", "uno de más"}};
    Lista una, todas;
    MessageBoxRecorder r;
    registrobas::ListaRegistros registros;
    for (const QStringList &v : valores) {
        registrobas::RegistroBAS registro;
        for (const QString &t : v)
            registro.add(t);
        // Only a row with as many values as the list has columns succeeds, so the expected result
        // comes from the size: true, true, then false for the row of four.
        EXPECT_EQ(una.lvw.booAgregarFila(registro, QString(), -1, true), v.size() == 3);
        registros.add(registro);
    }
    // One failing row makes the whole call false, yet the rows stay in the list. The recorder has
    // listened to both ways of adding, so the two boxes are one from each.
    EXPECT_FALSE(todas.lvw.booAgregarFilas(registros, -1, true));
    EXPECT_EQ(r.titles(), (QStringList{"Agregar Fila", "Agregar Fila"}));
    EXPECT_EQ(rows(todas.f.lvwLista), rows(una.f.lvwLista));
    EXPECT_EQ(rows(todas.f.lvwLista).first(), "DUZODA06.MDB | 1.234,50 |  ");
    const qv::ui::ListView uno(una.f["lvwLista"]), otro(todas.f["lvwLista"]);
    for (int i = 1; i <= 3; ++i)
        for (int c = 1; c <= 2; ++c) {
            EXPECT_TRUE(otro.item(i).subItem(c).bold());
            EXPECT_EQ(otro.item(i).subItem(c).foreColor(), uno.item(i).subItem(c).foreColor());
        }
    // The loop compares the colours of the two lists with each other only, and would pass if both
    // were wrong alike. This line ties them to a fixed value.
    EXPECT_EQ(otro.item(1).foreColor(), 0x800000);

    r.clear();
    EXPECT_FALSE(todas.lvw.booAgregarFilas(registros, 0));
    EXPECT_EQ(r.titles(), (QStringList{"Agregar Fila", "Agregar Fila"}));
    EXPECT_EQ(todas.lvw.lngElementos(), 3);
}

TEST(ListViewGesCS, KeepsOnlyTheWidthsInItsLayout)
{
    qv::testing::TempFolder dir;
    const QString file = dir.file("COPIAS.INI");
    {
        Lista l;
        l.lvw.strFicheroConfiguracion = file;
        // The list is sorted before saving so that there is a sort state that could be written.
        // The expected text below has no entry for it.
        l.lvw.OrdenarPorColumna(2);
        l.lvw.GuardarConfiguracion();
    }
    EXPECT_EQ(qv::testing::readFile(file), "[Copia - Configuracion]\r\nColumnas=3\r\n[Copia - Columna1]\r\n"
                                           "Ancho=2000\r\n[Copia - Columna2]\r\nAncho=1000\r\n"
                                           "[Copia - Columna3]\r\nAncho=1000\r\n");
    // Sort entries are put into the file by hand, with a new width beside them. The width must be
    // taken and the sort entries passed over.
    qv::profile::writeString(file, "Copia - Configuracion", "Sorted", "S");
    qv::profile::writeString(file, "Copia - Configuracion", "SortKey", "2");
    qv::profile::writeString(file, "Copia - Columna1", "Ancho", "3000");
    Lista l;
    l.lvw.strFicheroConfiguracion = file;
    l.lvw.CargarConfiguracion();
    // 3000 instead of the 2000 set by the constructor proves that the file was read, so the
    // unsorted state below is not just the result of nothing being loaded.
    EXPECT_EQ(qv::ui::ListView(l.f["lvwLista"]).column(1).width(), 3000.0);
    EXPECT_FALSE(l.f["lvwLista"].sorted());
    EXPECT_EQ(l.f["lvwLista"].sortKey(), 0);
}

TEST(ListViewGesCS, PrintsWithItsOwnLabelsAndNoHourglass)
{
    auto recorder = std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"});
    qv::printer::setPrintSystem(recorder);
    Lista l;
    l.lvw.booAgregarFila(fila({"BDV.mdb", "12", "01/01/2006"}));
    // One width in characters for each column, in order. The 0 leaves Fecha out of the listing.
    ListaNumeros widths;
    for (qint32 w : {8, 9, 0})
        widths.add(w);
    qv::ui::setScreenMousePointer(qv::ui::vbArrow);
    l.lvw.Imprimir("Copia de seguridad", widths, 1);
    EXPECT_EQ(qv::ui::screenMousePointer(), qv::ui::vbArrow);
    // The pointer belongs to the process, not to this list, so it is put back for the tests that
    // run afterwards.
    qv::ui::setScreenMousePointer(qv::ui::vbDefault);
    ASSERT_EQ(recorder->jobs().size(), 1);
    QStringList texts;
    for (const auto &t : recorder->jobs().first().pages.first().texts)
        texts << t.text;
    ASSERT_EQ(texts.size(), 9); // the lines that are not empty
    EXPECT_EQ(texts[1], "          Listado: Copia de seguridad");
    EXPECT_TRUE(texts[2].startsWith("          Fecha  : "));
    EXPECT_TRUE(texts[3].startsWith("          Hora   : "));
    // Ten blanks of margin, Fichero filled to 8 and a blank, Tamaño filled to 9 and a blank, then
    // five more blanks. Titles start at the left even over a column aligned to the right.
    EXPECT_EQ(texts[5], "          Fichero  Tamaño         ");
    // The value 12 was already turned into 12,00 when the row was added. It is filled from the
    // left to 9 characters, which with the blank between the columns gives six spaces after the
    // name.
    EXPECT_EQ(texts[7], "          BDV.mdb      12,00 ");
}

} // namespace
