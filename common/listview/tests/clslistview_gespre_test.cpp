// The filing manager's build of the list-view wrapper, the oldest: rows of
// plain texts (an empty one stays empty, nothing formatted), sections
// without a list name, a layout of widths only, and sorting as in the others.
#include <gtest/gtest.h>

#include "common/listview/clslistview.h"
#include "common/listview/tests/listfixture.h"
#include "platform/core/profile.h"
#include "platform/testing/fixtures.h"

namespace {

using listview::clsListView;
using listview::ListaNumeros;
using namespace listview::testing;
using registrobas::RegistroBAS;

// Both concepts are answered by the compiler without running anything. They take the class as a
// parameter because a missing member yields false only inside a template.
template <class T>
concept CountsRows = requires(T l)
{
    l.lngElementos();
};
template <class T>
concept HasAName = requires(T l)
{
    l.strNombre;
};
static_assert(!CountsRows<clsListView> && !HasAName<clsListView>, "the oldest build counts nothing and has no name");

struct Lista
{
    ListForm f;
    clsListView lvw;
    Lista()
    {
        lvw.Conectar(f["lvwLista"], true, true);
        lvw.booAgregarColumna("NIF", 1500);
        // The invisible column takes the second value of each row but has no place in the list, so
        // Importe is column 2 on screen and in the layout.
        lvw.booAgregarColumna("Clave", -1, -1, false);
        lvw.booAgregarColumna("Importe", 1200, 1);
    }
};

TEST(ListViewGesPre, RowsArePlainTextsAndSortLikeTheOthers)
{
    Lista l;
    RegistroBAS row;
    row.add("12345678Z", "NIF");
    row.add("K1", "CLAVE");
    row.add("", "IMPORTE");
    EXPECT_TRUE(l.lvw.booAgregarFila(row, "K1"));
    EXPECT_TRUE(l.lvw.booAgregarFila(fila({"00000000T", "K2", "1234,5"}), "K2"));
    // The list was connected with sorting on, so the row added second comes first: "0" sorts
    // before "1".
    EXPECT_EQ(rows(l.f.lvwLista), (QStringList{"00000000T | 1234,5", "12345678Z | "}));
    // Column 1 is already the sort column, ascending, so the click turns the order round and marks
    // it with a minus.
    l.lvw.ColumnClick(qv::ui::ListView(l.f["lvwLista"]).column(1));
    EXPECT_EQ(headers(l.f.lvwLista), (QStringList{"NIF -", "Importe"}));
    EXPECT_EQ(rows(l.f.lvwLista).first(), "12345678Z | ");
    ListaNumeros selected;
    l.lvw.SeleccionarFila(2);
    EXPECT_TRUE(l.lvw.booElementosSeleccionados(selected));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.item(1), 2);
}

TEST(ListViewGesPre, KeepsOnlyTheWidthsUnderPlainSectionNames)
{
    qv::testing::TempFolder dir;
    const QString file = dir.file("PRESENTACION.INI");
    Lista l;
    l.lvw.strFicheroConfiguracion = file;
    l.lvw.GuardarConfiguracion();
    // Columnas counts the visible columns only: three were defined, two are saved, and Importe is
    // written as Columna2.
    EXPECT_EQ(qv::testing::readFile(file),
              "[Configuracion]\r\nColumnas=2\r\n[Columna1]\r\nAncho=1500\r\n[Columna2]\r\nAncho=1200\r\n");
    // The sort entries are added by hand to show that loading ignores them: SortOrder stays 0
    // below although the file says 1, while the new width is taken.
    qv::profile::writeString(file, "Configuracion", "Sorted", "S");
    qv::profile::writeString(file, "Configuracion", "SortOrder", "1");
    qv::profile::writeString(file, "Columna2", "Ancho", "2400");
    Lista m;
    QString used;
    m.lvw.strFicheroConfiguracion = file;
    // The argument comes back holding the name of the file that was used.
    m.lvw.CargarConfiguracion(used);
    EXPECT_EQ(used, file);
    EXPECT_EQ(qv::ui::ListView(m.f["lvwLista"]).column(2).width(), 2400.0);
    EXPECT_EQ(m.f["lvwLista"].sortOrder(), 0);
}

} // namespace
