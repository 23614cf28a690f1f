// The full build of the list-view wrapper on a window under the offscreen
// platform: connecting and its settings, columns visible or not, rows and
// their number formatting, sorting and its header marks, selected and
// ticked rows, and the layout kept in an INI file.
#include <QHeaderView>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "common/listview/clslistview.h"
#include "common/listview/tests/listfixture.h"
#include "platform/core/profile.h"
#include "platform/core/system.h"
#include "platform/testing/fixtures.h"

namespace {

using listview::clsListView;
using listview::ListaNumeros;
using namespace listview::testing;
using qv::testing::MessageBoxRecorder;
using registrobas::RegistroBAS;

// Copies the collection into a Qt list so that it can be compared whole, order included, with a
// literal list.
QList<qint32> numbers(const ListaNumeros &c)
{
    return QList<qint32>(c.begin(), c.end());
}

// A connected list with the columns Nombre, Oculta (invisible) and Importe.
struct Lista
{
    // Declared before the wrapper so that the window is still there when the wrapper is destroyed.
    ListForm f;
    clsListView lvw;
    explicit Lista(bool sortable = true)
    {
        lvw.Conectar(f["lvwLista"], true, sortable);
        lvw.booAgregarColumna("Nombre", 1500);
        lvw.booAgregarColumna("Oculta", 900, -1, false);
        lvw.booAgregarColumna("Importe", 1200, 1);
    }
    // Gives the invisible column a fixed "x". Without it the amount would fall into the second
    // definition and not be shown.
    void add(const char *nombre, const char *importe) { lvw.booAgregarFila(fila({nombre, "x", importe})); }
};

TEST(ListViewConectar, SetsTheListUpAndNamesTheIniFileAfterTheControl)
{
    ListForm f;
    clsListView lvw;
    lvw.Conectar(f["lvwLista"], true, true);
    const Control c = f["lvwLista"];
    EXPECT_FALSE(c.hideSelection());
    EXPECT_TRUE(c.gridLines());
    EXPECT_TRUE(c.multiSelect());
    EXPECT_TRUE(c.fullRowSelect());
    EXPECT_EQ(c.view(), 3);
    EXPECT_TRUE(c.sorted());
    EXPECT_EQ(c.labelEdit(), 1);
    // The address of an object inside this test's own binary tells moduleFolder which module's
    // folder is meant, the place where the unnamed INI file is expected.
    static const int here = 0;
    EXPECT_EQ(lvw.strFicheroConfiguracion, qv::sys::moduleFolder(&here) + "/lvwLista.INI");

    // A file named before stays; without setting up the list keeps its own.
    clsListView other;
    other.strFicheroConfiguracion = "/tmp/PROPIO.INI";
    // The false leaves out the setting up, so multiple selection stays off and the selection stays
    // hidden without the focus, the opposite of the first list.
    other.Conectar(f["lvwOtra"], false);
    EXPECT_EQ(other.strFicheroConfiguracion, "/tmp/PROPIO.INI");
    EXPECT_FALSE(f["lvwOtra"].multiSelect());
    EXPECT_TRUE(f["lvwOtra"].hideSelection());

    // Connecting again keeps the columns defined.
    lvw.booAgregarColumna("A", -1, -1, false);
    lvw.Conectar(f["lvwOtra"]);
    lvw.booAgregarColumna("B");
    lvw.booAgregarColumna("C");
    EXPECT_TRUE(lvw.booAgregarFila(fila({"a", "b", "c"})));
    // The invisible column defined before still takes the first value.
    EXPECT_EQ(rows(f.lvwOtra), QStringList{"b | c"});
    EXPECT_EQ(headers(f.lvwOtra), (QStringList{"B", "C"}));

    MessageBoxRecorder r;
    ListForm g;
    auto text = new QLineEdit(g.form.get());
    text->setObjectName("txtNombre");
    // A line edit is not a list, so the type does not match. The recorder is already in place and
    // takes both boxes.
    lvw.Conectar(g["txtNombre"]);
    // Going on past the failed connection, setting the list up fails too.
    EXPECT_EQ(boxes(r),
              (QStringList{line("Conectar", qv::vbInformation, "No coinciden los tipos"),
                           line("Conectar", qv::vbInformation,
                                "Variable de tipo Object o la variable de bloque With no está establecida")}));
    // The wrapper was connected to a list with one row until now. A count of 0 shows that the
    // failed connection let go of that list.
    EXPECT_EQ(lvw.lngElementos(), 0);
}

TEST(ListViewColumns, OnlyVisibleOnesAreInTheListAndRowsMatchEveryDefinition)
{
    Lista l;
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe"}));
    const qv::ui::ListView lv(l.f["lvwLista"]);
    // Keys are numbered from 0 over all the definitions, while columns are reached from 1 over the
    // visible ones.
    EXPECT_EQ(lv.column(1).key(), "K_0");
    EXPECT_EQ(lv.column(2).key(), "K_2"); // the invisible column took K_1
    EXPECT_EQ(lv.column(1).width(), 1500.0);
    EXPECT_EQ(lv.column(2).alignment(), 1);
    EXPECT_TRUE(l.lvw.booAgregarFila(fila({"a", "b", "c"})));
    EXPECT_EQ(rows(l.f.lvwLista), QStringList{"a | c"});
    // Two visible columns give one sub-item, because the first column is the row's own text.
    EXPECT_EQ(lv.item(1).subItemCount(), 1);

    // The first column is always left; tags and widths as given.
    l.lvw.booAgregarColumna("Fecha", 800, 2, true, 0, "10");
    EXPECT_EQ(lv.column(3).tag(), "10");
    EXPECT_EQ(lv.column(3).alignment(), 2);
    ListForm g;
    clsListView first;
    first.Conectar(g["lvwLista"]);
    // Asking for alignment 1 on the first column is no failure here: the call returns true and the
    // column stays at 0. Asking for it later through AlineacionColumna is an error with a box, as
    // the end of this test shows.
    EXPECT_TRUE(first.booAgregarColumna("Uno", -1, 1));
    EXPECT_EQ(qv::ui::ListView(g["lvwLista"]).column(1).alignment(), 0);
    EXPECT_EQ(qv::ui::ListView(g["lvwLista"]).column(1).width(), 1440.0); // the list's own
    first.AnchoColumna(1, 3000);
    EXPECT_EQ(qv::ui::ListView(g["lvwLista"]).column(1).width(), 3000.0);

    MessageBoxRecorder r;
    // Three failures in a row, reported in this order: a column that does not exist, an image
    // without an image list, and an alignment the first column cannot take.
    first.AlineacionColumna(2, 1);
    EXPECT_FALSE(first.booAgregarColumna("Con icono", -1, -1, true, 4));
    first.AlineacionColumna(1, 1);
    EXPECT_EQ(boxes(r),
              (QStringList{line("Alineacion Columna", qv::vbInformation, "Índice fuera de los límites"),
                           line("Agregar Columna", qv::vbInformation,
                                "La lista de imágenes debe inicializarse antes de poder usarla"),
                           line("Alineacion Columna", qv::vbInformation, "El valor de la propiedad no es válido")}));
    // The column stays defined: a row still matches it.
    EXPECT_TRUE(first.booAgregarFila(fila({"u", "i"})));
    // The value "i" appears under the column whose call returned false, so that column is in the
    // list as well as among the definitions.
    EXPECT_EQ(rows(g.lvwLista), QStringList{"u | i"});
}

TEST(ListViewRows, ShowEmptyValuesAsABlankAndNumbersInTheRegionalFormat)
{
    const struct
    {
        const char *value;
        bool detect;
        const char *shown;
    } cases[] = {
        {"1234,5", true, "1.234,50"},
        {"0", true, "0"},
        {"0,75", true, "0,75"},
        {"abc", true, "abc"},
        {"-12", true, "-12,00"},
        {"1.234", true, "1.234,00"},
        {"12abc", true, "12abc"},
        {"1234,5", false, "1234,5"},
        {"", true, " "},
        {"", false, " "},
    };
    // Each case gets a new list, so the one row compared is the row just added.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.detect ? " detected" : ""));
        Lista l;
        // The value goes third, under Importe, because the second is swallowed by the invisible
        // column. The last argument switches number detection for this row alone.
        EXPECT_TRUE(l.lvw.booAgregarFila(fila({"a", "b", c.value}), "", "", false, "", c.detect));
        EXPECT_EQ(rows(l.f.lvwLista), QStringList{QString("a | ") + c.shown});
    }
    Lista l;
    RegistroBAS texts;
    texts.add("", "NOMBRE");
    texts.add("b", "OCULTA");
    texts.add("7", "IMPORTE");
    EXPECT_TRUE(l.lvw.booAgregarFila(texts, "K1", "", false, "", true));
    // The blank for an empty value also applies to the first column, which gives two spaces before
    // the bar. 7 gains two decimals, unlike 0 in the table above, which stays as it is.
    EXPECT_EQ(rows(l.f.lvwLista), QStringList{"  | 7,00"});
}

TEST(ListViewRows, CarryKeyTagBoldAndColourAndFailOnATakenKey)
{
    Lista l;
    EXPECT_TRUE(l.lvw.booAgregarFila(fila({"a", "b", "c"}), "K1", "", true, "T1", false, 0x800000));
    const qv::ui::ListView lv(l.f["lvwLista"]);
    // The row was added as "K1" and is found as "k1": keys are looked up without regard to case.
    const qv::ui::ListItem row = lv.item("k1");
    EXPECT_EQ(row.tag(), "T1");
    EXPECT_TRUE(row.bold());
    EXPECT_EQ(row.foreColor(), 0x800000);
    EXPECT_TRUE(row.subItem(1).bold());
    EXPECT_EQ(row.subItem(1).foreColor(), 0x800000);
    EXPECT_FALSE(row.selected());

    MessageBoxRecorder r;
    // A taken key and an image without an image list fail before a row exists, so neither leaves
    // anything in the list. The third failure comes later, and its row "j | l" stays.
    EXPECT_FALSE(l.lvw.booAgregarFila(fila({"d", "e", "f"}), "K1"));
    EXPECT_FALSE(l.lvw.booAgregarFila(fila({"g", "h", "i"}), "K2", "3"));
    // A value beyond the columns defined stops the row there.
    EXPECT_FALSE(l.lvw.booAgregarFila(fila({"j", "k", "l", "m"}), "K3"));
    EXPECT_EQ(boxes(r), (QStringList{line("Agregar Fila", qv::vbInformation, "La clave no es única en la colección"),
                                     line("Agregar Fila", qv::vbInformation,
                                          "La lista de imágenes debe inicializarse antes de poder usarla"),
                                     line("Agregar Fila", qv::vbInformation, "Subíndice fuera del intervalo")}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"a | c", "j | l"}));
    // A null value cannot be a text: the row stops before its cell.
    r.clear();
    EXPECT_FALSE(l.lvw.booAgregarFila(fila({"n", "o", qv::Variant::null()})));
    EXPECT_EQ(r.titles(), QStringList{"Agregar Fila"});
    // The cell is truly empty here. An empty text would have been shown as a blank, giving one
    // space more after the bar.
    EXPECT_EQ(rows(l.f.lvwLista).last(), "n | ");
}

TEST(ListViewSorting, AColumnClickSortsAndMarksItsTitle)
{
    Lista l;
    for (auto [n, i] : {std::pair{"b", "2"}, {"c", "1"}, {"a", "3"}})
        l.add(n, i);
    const qv::ui::ListView lv(l.f["lvwLista"]);
    // Right after connecting the sort column is column 1, ascending.
    l.lvw.ColumnClick(lv.column(1));
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre -", "Importe"}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"c | 1", "b | 2", "a | 3"}));
    // Another column keeps the order and moves the mark.
    l.lvw.ColumnClick(lv.column(2));
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe -"}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"a | 3", "b | 2", "c | 1"}));
    l.lvw.ColumnClick(lv.column(2));
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe +"}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"c | 1", "b | 2", "a | 3"}));
    // Without inversion the same column changes nothing.
    l.lvw.OrdenarPorColumna(2, false);
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe +"}));
    // Out of range: nothing said, nothing changed.
    MessageBoxRecorder r;
    l.lvw.OrdenarPorColumna(0);
    EXPECT_EQ(r.count(), 0);
    // Sort keys count from 0 and columns from 1, so a key of 1 is still column 2.
    EXPECT_EQ(l.f["lvwLista"].sortKey(), 1);
}

TEST(ListViewSorting, WithoutSortingAllowedAClickOnlyMovesTheSortKey)
{
    Lista l(false);
    l.add("b", "2");
    l.add("a", "1");
    // The click stores the column but adds no mark and moves no row, since the list was connected
    // without sorting.
    l.lvw.ColumnClick(qv::ui::ListView(l.f["lvwLista"]).column(2));
    EXPECT_EQ(l.f["lvwLista"].sortKey(), 1);
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe"}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"b | 2", "a | 1"}));
    l.lvw.booPermitirOrdenar(true);
    // Column 2 is already the sort key from the click, so the default inversion would turn the
    // order round. With false it is sorted ascending.
    l.lvw.OrdenarPorColumna(2, false);
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe +"}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"a | 1", "b | 2"}));
}

TEST(ListViewSelection, ReportsSelectedAndTickedRowsByNumber)
{
    Lista l;
    for (int i = 1; i <= 6; ++i)
        l.add(qPrintable(QString::number(i)), "0");
    EXPECT_EQ(l.lvw.lngElementos(), 6);
    EXPECT_EQ(l.lvw.lngElementoSeleccionado(), 0);
    // Selections add up because the list allows several rows at once. The 0 and the 7 lie outside
    // the six rows and change nothing.
    l.lvw.SeleccionarFila(5);
    l.lvw.SeleccionarFila(3);
    l.lvw.SeleccionarFila(0);
    l.lvw.SeleccionarFila(7);
    EXPECT_EQ(l.lvw.lngElementoSeleccionado(), 3);
    ListaNumeros selected;
    selected.add(99); // the caller's collection is not emptied
    EXPECT_TRUE(l.lvw.booElementosSeleccionados(selected));
    // Rows are reported in the order of the list, 3 before 5, although 5 was selected first. They
    // go in after what the collection already held.
    EXPECT_EQ(numbers(selected), (QList<qint32>{99, 3, 5}));
    l.lvw.SeleccionarTodos();
    ListaNumeros all;
    l.lvw.booElementosSeleccionados(all);
    EXPECT_EQ(numbers(all), (QList<qint32>{1, 2, 3, 4, 5, 6}));

    const qv::ui::ListView lv(l.f["lvwLista"]);
    lv.control().setCheckboxes(true);
    lv.item(2).setChecked(true);
    // Qt counts from 0, so this is row 6 in the wrapper's numbers. Set on the widget directly, it
    // shows that ticks are read from the list and not from a record kept by the wrapper.
    l.f.lvwLista->topLevelItem(5)->setCheckState(0, Qt::Checked); // ticked by the user
    ListaNumeros ticked;
    EXPECT_TRUE(l.lvw.booElementosCheckeados(ticked));
    // All six rows are selected at this point, so the result 2 and 6 also shows that ticks and
    // selection are separate.
    EXPECT_EQ(numbers(ticked), (QList<qint32>{2, 6}));

    // Removes the rows only; the columns and their titles stay.
    l.lvw.Clear();
    EXPECT_EQ(l.lvw.lngElementos(), 0);
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe"}));
    // Not connected: the Boolean members fail with their boxes.
    clsListView none;
    MessageBoxRecorder r;
    EXPECT_FALSE(none.booElementosSeleccionados(selected));
    EXPECT_FALSE(none.booElementosCheckeados(selected));
    none.SeleccionarTodos();
    EXPECT_EQ(r.titles(),
              (QStringList{"Elementos seleccionados", "Elementos booElementosCheckeados", "Seleccionar Todos"}));
    EXPECT_EQ(none.lngElementos(), 0);
    EXPECT_EQ(none.lngElementoSeleccionado(), 0);
}

TEST(ListViewLayout, IsSavedAsWidthsAndSortStateAndLoadedBack)
{
    qv::testing::TempFolder dir;
    QString file = dir.file("LISTAS.INI");
    {
        Lista l;
        l.lvw.strFicheroConfiguracion = file;
        l.add("b", "2");
        l.add("a", "1");
        // The first call moves the sort to column 2, ascending; the second names the same column
        // and inverts it. This gives the SortKey=1 and SortOrder=1 expected in the file.
        l.lvw.OrdenarPorColumna(2);
        l.lvw.OrdenarPorColumna(2);
        l.lvw.AnchoColumna(2, 2505);
        QString used;
        l.lvw.GuardarConfiguracion(used);
        EXPECT_EQ(used, file); // handed back
    }
    EXPECT_EQ(qv::testing::readFile(file), "[Configuracion]\r\nSorted=S\r\nSortKey=1\r\nSortOrder=1\r\n"
                                           "Columnas=2\r\n[Columna1]\r\nAncho=1500\r\n[Columna2]\r\nAncho=2505\r\n");
    Lista l;
    // The rows are added in the opposite order to the one expected after loading, so the result
    // shows that loading sorts the list again and puts the mark back.
    l.add("a", "1");
    l.add("b", "2");
    l.lvw.CargarConfiguracion(file);
    const qv::ui::ListView lv(l.f["lvwLista"]);
    EXPECT_EQ(lv.column(2).width(), 2505.0);
    EXPECT_EQ(l.f["lvwLista"].sortKey(), 1);
    EXPECT_EQ(l.f["lvwLista"].sortOrder(), 1);
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"Nombre", "Importe -"}));
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"b | 2", "a | 1"}));
}

TEST(ListViewLayout, OfAnUnsortedListRestoresOnlyWidthsAndAMissingFileNothing)
{
    qv::testing::TempFolder dir;
    Lista l(false);
    l.lvw.strFicheroConfiguracion = dir.file("SIN.INI");
    l.lvw.AnchoColumna(1, 3000);
    l.lvw.GuardarConfiguracion();
    // An unsorted list writes Sorted=N and leaves out SortKey and SortOrder.
    EXPECT_EQ(qv::testing::readFile(dir.file("SIN.INI")),
              "[Configuracion]\r\nSorted=N\r\nColumnas=2\r\n[Columna1]\r\nAncho=3000\r\n[Columna2]\r\nAncho=1200\r\n");

    Lista m;
    // The key is set by hand to a value other than 0, so that a load which reset it would be
    // noticed below.
    m.f["lvwLista"].setSortKey(1);
    QString missing = dir.file("NO_EXISTE.INI");
    m.lvw.CargarConfiguracion(missing);
    // 1500 is the width from the constructor: a file that does not exist changes nothing.
    EXPECT_EQ(qv::ui::ListView(m.f["lvwLista"]).column(1).width(), 1500.0);
    m.lvw.strFicheroConfiguracion = dir.file("SIN.INI");
    m.lvw.CargarConfiguracion();
    EXPECT_EQ(qv::ui::ListView(m.f["lvwLista"]).column(1).width(), 3000.0);
    EXPECT_EQ(m.f["lvwLista"].sortKey(), 1);
    EXPECT_EQ(headers(m.f.lvwLista), (QStringList{"Nombre", "Importe"}));

    // A width of 0, a width that is no number, a sort state that is no number.
    QString odd = dir.write("RARO.INI", "[Configuracion]\r\nSorted= s \r\nSortOrder=x\r\n"
                                        "[Columna1]\r\nAncho=0\r\n[Columna2]\r\nAncho=1234,5\r\n");
    Lista o;
    o.lvw.CargarConfiguracion(odd);
    const qv::ui::ListView lv(o.f["lvwLista"]);
    // A saved width of 0 is not applied, and the column keeps the 1500 of the constructor.
    EXPECT_EQ(lv.column(1).width(), 1500.0);
    EXPECT_EQ(lv.column(2).width(), 1234.0); // read with the point as decimal mark
    EXPECT_TRUE(o.f["lvwLista"].sorted());
    EXPECT_EQ(o.f["lvwLista"].sortOrder(), 0);
    // The plus comes from the loading: the list loaded with Sorted=N above has no mark on its
    // titles.
    EXPECT_EQ(headers(o.f.lvwLista), (QStringList{"Nombre +", "Importe"}));
}

TEST(ListViewLayout, TwoListsOfAWindowShareOneFileUnderTheirNames)
{
    qv::testing::TempFolder dir;
    ListForm f;
    clsListView a, b;
    // Without names both lists would write to the same [Configuracion] and [Columna1], and the
    // second save would replace the values of the first.
    a.strNombre = "A";
    b.strNombre = "B";
    a.strFicheroConfiguracion = b.strFicheroConfiguracion = dir.file("VENTANA.INI");
    a.Conectar(f["lvwLista"]);
    b.Conectar(f["lvwOtra"]);
    a.booAgregarColumna("Uno", 1000);
    b.booAgregarColumna("Otro", 2000);
    a.GuardarConfiguracion();
    b.GuardarConfiguracion();
    // The second save adds its sections after those of the first list and leaves them in place.
    EXPECT_EQ(qv::profile::sections(dir.file("VENTANA.INI")),
              (QStringList{"A - Configuracion", "A - Columna1", "B - Configuracion", "B - Columna1"}));
    EXPECT_EQ(qv::profile::readString(dir.file("VENTANA.INI"), "B - Columna1", "Ancho", ""), "2000");
}

} // namespace
