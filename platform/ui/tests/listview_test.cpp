// The list view of the window model: column headers and their twips, rows
// under unique keys and what a handle sees once its row is gone, cells and
// their style, selection with and without multiple selection, check marks,
// sorting in the fixed Spanish collation, and the screen's mouse pointer.
#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "platform/testing/failures.h"
#include "platform/ui/listview.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace {

using qv::testing::failureNumber;
using namespace qv::ui;

struct ListForm
{
    QWidget form;
    QTreeWidget *tree = new QTreeWidget(&form);

    ListForm()
    {
        form.setObjectName("frmLista");
        tree->setObjectName("lvwLista");
        tree->setRootIsDecorated(false);
    }
    Control control() const { return Window(const_cast<QWidget *>(&form)).control("lvwLista"); }
    ListView list() const { return ListView(control()); }
};

QStringList texts(const ListView &lv, int column = 0)
{
    QStringList out;
    for (int i = 1; i <= lv.itemCount(); ++i)
        out << (column == 0 ? lv.item(i).text() : lv.item(i).subItemText(column));
    return out;
}

TEST(ListViewColumns, HaveKeysTextsTagsWidthsInTwipsAndAlignments)
{
    ListForm f;
    const ListView lv = f.list();
    EXPECT_EQ(lv.columnCount(), 0);
    const ColumnHeader nif = lv.addColumn("K_0", "NIF");
    const ColumnHeader importe = lv.addColumn("K_1", "Importe");
    lv.addColumn("", "Sin clave");
    EXPECT_EQ(f.tree->columnCount(), 3);
    EXPECT_EQ(f.tree->headerItem()->text(1), "Importe");
    EXPECT_EQ(lv.column("k_1").index(), 2);
    EXPECT_EQ(lv.column(3).key(), "");
    EXPECT_EQ(importe.position(), 2);
    // A new column is an inch wide; twips written read back while Qt keeps the pixels.
    EXPECT_EQ(nif.width(), 1440.0);
    importe.setWidth(1001);
    EXPECT_EQ(f.tree->header()->sectionSize(1), 67);
    EXPECT_EQ(importe.width(), 1001.0);
    f.tree->header()->resizeSection(1, 80); // the user drags the column
    EXPECT_EQ(importe.width(), 1200.0);
    importe.setWidth(0);
    EXPECT_EQ(f.tree->header()->sectionSize(1), 0);

    importe.setAlignment(1);
    EXPECT_EQ(importe.alignment(), 1);
    EXPECT_TRUE(f.tree->headerItem()->textAlignment(1) & Qt::AlignRight);
    importe.setTag("12");
    EXPECT_EQ(lv.column(2).tag(), "12");
    importe.setText("Importe +");
    EXPECT_EQ(f.tree->headerItem()->text(1), "Importe +");

    const struct
    {
        std::function<void()> step;
        int number;
    } failures[] = {
        {[&] { lv.addColumn("k_0", "Otra"); }, 35602},
        {[&] { lv.column(0); }, 35600},
        {[&] { lv.column(4); }, 35600},
        {[&] { lv.column("K_9"); }, 35601},
        {[&] { nif.setAlignment(1); }, 380}, // the first column is always left
        {[&] { importe.setAlignment(3); }, 380},
        {[&] { importe.setWidth(-15); }, 380},
        {[&] { importe.setIcon(1); }, 35613},
        {[&] { ColumnHeader().text(); }, 91},
    };
    for (const auto &c : failures)
        EXPECT_EQ(failureNumber(c.step), c.number);
    EXPECT_EQ(lv.columnCount(), 3);
    EXPECT_NO_THROW(importe.setIcon(0));
}

TEST(ListViewRows, AreKeptUnderUniqueKeysAndTheirHandlesSeeThemGo)
{
    ListForm f;
    const ListView lv = f.list();
    lv.addColumn("", "A");
    lv.addColumn("", "B");
    const ListItem first = lv.addItem("K_1", "uno");
    lv.addItem("", "dos");
    lv.addItem("", "tres"); // rows without key do not collide
    EXPECT_EQ(lv.itemCount(), 3);
    EXPECT_EQ(failureNumber([&] { lv.addItem("k_1", "otro"); }), 35602);
    EXPECT_EQ(lv.itemCount(), 3);
    EXPECT_EQ(lv.item("K_1").text(), "uno");
    EXPECT_EQ(lv.item(2).text(), "dos");
    EXPECT_EQ(first.key(), "K_1");
    EXPECT_EQ(failureNumber([&] { lv.item("K_2"); }), 35601);
    EXPECT_EQ(failureNumber([&] { lv.item(4); }), 35600);
    EXPECT_EQ(failureNumber([&] { lv.addItem("K_2", "x", qint32(1)); }), 35613);

    // A row deleted through Qt frees its key and fails through its handle.
    delete f.tree->topLevelItem(0);
    EXPECT_FALSE(first.isAlive());
    EXPECT_EQ(failureNumber([&] { first.text(); }), 91);
    EXPECT_EQ(lv.addItem("K_1", "de nuevo").text(), "de nuevo");
    // So does a row taken out of the list, and every row on Clear.
    const ListItem taken = lv.item("K_1");
    delete f.tree->takeTopLevelItem(f.tree->indexOfTopLevelItem(f.tree->topLevelItem(2)));
    EXPECT_EQ(failureNumber([&] { taken.setText("x"); }), 91);
    const ListItem kept = lv.addItem("K_1", "otra vez");
    lv.clearItems();
    EXPECT_EQ(lv.itemCount(), 0);
    EXPECT_EQ(lv.columnCount(), 2);
    EXPECT_EQ(failureNumber([&] { kept.text(); }), 91);
    EXPECT_NO_THROW(lv.addItem("K_1", "tras vaciar"));

    // A row put there through Qt is a row of the list too.
    f.tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"ajena", "b"}));
    const ListItem foreign = lv.item(2);
    EXPECT_EQ(foreign.subItemText(1), "b");
    f.tree->clear();
    EXPECT_EQ(failureNumber([&] { foreign.text(); }), 91);
    EXPECT_EQ(failureNumber([&] { ListItem().text(); }), 91);
}

TEST(ListViewRows, CarryTagBoldColourAndSubItems)
{
    ListForm f;
    const ListView lv = f.list();
    for (const char *title : {"A", "B", "C"})
        lv.addColumn("", title);
    const ListItem row = lv.addItem("K_1", "a");
    row.setTag("T1");
    row.setBold(true);
    row.setForeColor(0x800000); // &H800000: dark blue
    const ListSubItem cell = row.addSubItem("b");
    cell.setBold(true);
    cell.setForeColor(0x0000FF);
    row.addSubItem("c");
    row.addSubItem("beyond the columns");
    EXPECT_EQ(row.tag(), "T1");
    EXPECT_TRUE(row.bold());
    EXPECT_EQ(row.foreColor(), 0x800000);
    EXPECT_EQ(f.tree->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 128));
    EXPECT_TRUE(f.tree->topLevelItem(0)->font(1).bold());
    EXPECT_EQ(f.tree->topLevelItem(0)->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_EQ(row.subItemCount(), 3);
    EXPECT_EQ(row.subItem(2).text(), "c");
    EXPECT_FALSE(row.subItem(2).bold());
    EXPECT_EQ(row.subItem(3).text(), "beyond the columns");
    EXPECT_EQ(row.subItemText(2), "c");
    EXPECT_EQ(failureNumber([&] { row.subItem(4); }), 35600);
    EXPECT_EQ(failureNumber([&] { row.subItemText(3); }), 380);
    EXPECT_EQ(failureNumber([&] { row.setForeColor(-1); }), 380);

    // SubItems by column extends the sub-items.
    const ListItem other = lv.addItem("", "x");
    other.setSubItemText(2, "z");
    EXPECT_EQ(other.subItemCount(), 2);
    EXPECT_EQ(other.subItemText(1), "");
    // An unstyled row reads as the list's text colour, not bold.
    EXPECT_FALSE(other.bold());
    EXPECT_EQ(other.foreColor() & 0xFFFFFF, other.foreColor());
}

// Rows added in a batch are the rows addItem and the setters make one by one
// (keys, texts, sub-items, tag, bold and colour on every cell, check boxes),
// put in with one insertion; a batch that cannot go in whole adds nothing.
TEST(ListViewRows, GoInAsABatchAsTheyWouldOneByOne)
{
    ListForm single, batch;
    for (const ListForm *f : {&single, &batch}) {
        for (const char *title : {"A", "B", "C"})
            f->list().addColumn("", title);
        f->list().control().setCheckboxes(true);
    }
    const ListView one = single.list();
    const ListItem a = one.addItem("K_1", "a");
    a.addSubItem("a1");
    a.addSubItem("a2");
    const ListItem b = one.addItem("", "b");
    b.setTag("T");
    b.setBold(true);
    b.setForeColor(0x800000);
    b.addSubItem("b1").setBold(true);
    b.subItem(1).setForeColor(0x800000);
    one.addItem("K_3", "c");

    const ListView many = batch.list();
    many.addItem("K_0", "before");
    QSignalSpy inserted(batch.tree->model(), &QAbstractItemModel::rowsInserted);
    many.addItems({{.key = "K_1", .text = "a", .subItems = {"a1", "a2"}},
                   {.text = "b", .subItems = {"b1"}, .tag = "T", .bold = true, .foreColor = 0x800000},
                   {.key = "K_3", .text = "c"}});
    EXPECT_EQ(inserted.count(), 1);
    ASSERT_EQ(many.itemCount(), 4);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const ListItem x = one.item(i), y = many.item(i + 1);
        EXPECT_EQ(y.key(), x.key());
        EXPECT_EQ(y.text(), x.text());
        EXPECT_EQ(y.tag(), x.tag());
        EXPECT_EQ(y.bold(), x.bold());
        EXPECT_EQ(y.foreColor(), x.foreColor());
        EXPECT_EQ(y.checked(), x.checked());
        EXPECT_EQ(batch.tree->topLevelItem(i)->checkState(0), Qt::Unchecked);
        ASSERT_EQ(y.subItemCount(), x.subItemCount());
        for (int s = 1; s <= x.subItemCount(); ++s) {
            EXPECT_EQ(y.subItem(s).text(), x.subItem(s).text());
            EXPECT_EQ(y.subItem(s).bold(), x.subItem(s).bold());
            EXPECT_EQ(y.subItem(s).foreColor(), x.subItem(s).foreColor());
        }
    }
    EXPECT_EQ(many.item("k_3").text(), "c");

    // A key the list has, or an earlier row of the batch, an icon or a
    // colour out of range: nothing goes in.
    EXPECT_EQ(failureNumber([&] { many.addItems({{.text = "x"}, {.key = "k_1", .text = "y"}}); }), 35602);
    EXPECT_EQ(failureNumber([&] { many.addItems({{.key = "K_9", .text = "x"}, {.key = "k_9", .text = "y"}}); }), 35602);
    EXPECT_EQ(failureNumber([&] { many.addItems({{.text = "x"}, {.text = "y", .icon = qint32(1)}}); }), 35613);
    EXPECT_EQ(failureNumber([&] { many.addItems({{.text = "x"}, {.text = "y", .foreColor = 0x1000000}}); }), 380);
    EXPECT_EQ(many.itemCount(), 4);
    EXPECT_EQ(failureNumber([&] { many.item("K_9"); }), 35601);

    // A sorted list sorts what came in once it is read.
    many.control().setSorted(true);
    many.addItems({{.text = "0"}, {.text = "aa"}});
    EXPECT_EQ(texts(many), (QStringList{"0", "a", "aa", "b", "before", "c"}));
}

TEST(ListViewRows, MoveIntoANewOrderAsTheyAreWithTheirKeys)
{
    ListForm f;
    const ListView lv = f.list();
    for (const char *title : {"A", "B"})
        lv.addColumn("", title);
    lv.addItems({{.key = "K_1", .text = "a", .subItems = {"a1"}},
                 {.text = "b", .subItems = {"b1"}, .tag = "T", .bold = true},
                 {.key = "K_3", .text = "c", .subItems = {"c1"}}});
    const ListItem a = lv.item(1);
    lv.reorderItems({3, 1, 2});
    EXPECT_EQ(texts(lv), (QStringList{"c", "a", "b"}));
    EXPECT_EQ(a.subItemText(1), "a1") << "a row's handle follows it";
    EXPECT_EQ(texts(lv, 1), (QStringList{"c1", "a1", "b1"}));
    EXPECT_EQ(lv.item(3).tag(), "T");
    EXPECT_TRUE(lv.item(3).bold());
    // The keys still find their rows, and are still taken.
    EXPECT_EQ(lv.item("k_1").text(), "a");
    EXPECT_EQ(lv.item("K_3").text(), "c");
    EXPECT_EQ(failureNumber([&] { lv.addItem("K_1", "x"); }), 35602);
    // An order that is not one of every row moves nothing.
    for (const std::vector<qsizetype> &order :
         std::vector<std::vector<qsizetype>>{{1, 2}, {1, 1, 2}, {0, 1, 2}, {1, 2, 4}}) {
        EXPECT_EQ(failureNumber([&] { lv.reorderItems(order); }), 5);
        EXPECT_EQ(texts(lv), (QStringList{"c", "a", "b"}));
    }
    lv.clearItems();
    lv.reorderItems({});
    EXPECT_EQ(lv.itemCount(), 0);
}

TEST(ListViewSelection, FollowsMultipleSelectionOrNot)
{
    ListForm f;
    const ListView lv = f.list();
    lv.addColumn("", "A");
    for (int i = 1; i <= 5; ++i)
        lv.addItem("", QString::number(i));
    auto selected = [&] {
        QList<int> out;
        for (int i = 1; i <= lv.itemCount(); ++i)
            if (lv.item(i).selected())
                out << i;
        return out;
    };
    // Without multiple selection a row selected deselects the other.
    lv.item(3).setSelected(true);
    lv.item(5).setSelected(true);
    EXPECT_EQ(selected(), QList<int>{5});
    lv.selectAll();
    EXPECT_EQ(selected(), QList<int>{5});
    lv.control().setMultiSelect(true);
    lv.item(3).setSelected(true);
    EXPECT_EQ(selected(), (QList<int>{3, 5}));
    lv.item(5).setSelected(false);
    EXPECT_EQ(selected(), QList<int>{3});
    lv.selectAll();
    EXPECT_EQ(selected(), (QList<int>{1, 2, 3, 4, 5}));
    // What the user selects reads back as well.
    f.tree->clearSelection();
    f.tree->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(selected(), QList<int>{2});
    EXPECT_NO_THROW(lv.item(5).ensureVisible());
}

TEST(ListViewCheckMarks, AreKeptWhileHiddenAndShownWithCheckBoxes)
{
    ListForm f;
    const ListView lv = f.list();
    lv.addColumn("", "A");
    const ListItem a = lv.addItem("", "a");
    const ListItem b = lv.addItem("", "b");
    b.setChecked(true);
    EXPECT_TRUE(b.checked());
    EXPECT_FALSE(f.tree->topLevelItem(1)->data(0, Qt::CheckStateRole).isValid());
    lv.control().setCheckboxes(true);
    EXPECT_EQ(f.tree->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(f.tree->topLevelItem(0)->checkState(0), Qt::Unchecked);
    f.tree->topLevelItem(0)->setCheckState(0, Qt::Checked); // the user ticks it
    EXPECT_TRUE(a.checked());
    EXPECT_EQ(lv.addItem("", "c").checked(), false);
    lv.control().setCheckboxes(false);
    EXPECT_TRUE(a.checked());
    EXPECT_FALSE(f.tree->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
}

TEST(ListViewSorting, OrdersTextsOfTheSortColumnInTheSpanishCollationWithoutRegardToCase)
{
    ListForm f;
    const ListView lv = f.list();
    const Control c = lv.control();
    lv.addColumn("", "Nombre");
    lv.addColumn("", "Importe");
    const char *rows[][2] = {{"ñu", "10"},    {"Bizkaia", "9"}, {"álava", "1.234,50"},
                             {"nube", "100"}, {"Araba", "2"},   {"BIZKAIA", "1"}};
    for (auto &r : rows)
        lv.addItem("", r[0]).addSubItem(r[1]);
    lv.item(1).setSelected(true); // ñu

    // Unsorted: the order rows were added in.
    EXPECT_EQ(texts(lv).first(), "ñu");
    c.setSorted(true);
    EXPECT_EQ(texts(lv), (QStringList{"álava", "Araba", "Bizkaia", "BIZKAIA", "nube", "ñu"}));
    EXPECT_TRUE(lv.item(6).selected()); // the selection follows its row
    c.setSortOrder(1);
    EXPECT_EQ(texts(lv), (QStringList{"ñu", "nube", "Bizkaia", "BIZKAIA", "Araba", "álava"}));
    // Numbers sort as texts.
    c.setSortKey(1);
    c.setSortOrder(0);
    EXPECT_EQ(texts(lv, 1), (QStringList{"1", "1.234,50", "10", "100", "2", "9"}));
    // A row added or changed takes its place by the time the order is read.
    lv.addItem("", "Gipuzkoa").addSubItem("0");
    EXPECT_EQ(lv.item(1).text(), "Gipuzkoa");
    lv.item(1).subItem(1).setText("99");
    EXPECT_EQ(lv.item(7).text(), "Gipuzkoa");
    // A sort key beyond the columns leaves the order as it is.
    c.setSortKey(5);
    EXPECT_EQ(lv.item(7).text(), "Gipuzkoa");
    // Unsorted again, the rows stay where they are.
    c.setSortKey(0);
    c.setSorted(false);
    lv.addItem("", "Aa");
    EXPECT_EQ(lv.item(8).text(), "Aa");
    EXPECT_EQ(lv.item(1).text(), "álava");
}

TEST(ListViewSorting, IsDoneBeforeTheListIsShownWithoutAnyoneReadingIt)
{
    ListForm f;
    const ListView lv = f.list();
    lv.addColumn("", "A");
    lv.control().setSorted(true);
    for (const char *t : {"c", "a", "b"})
        lv.addItem("", t);
    f.form.show();
    QApplication::processEvents();
    EXPECT_EQ(f.tree->topLevelItem(0)->text(0), "a");
    EXPECT_EQ(f.tree->topLevelItem(2)->text(0), "c");
}

TEST(ListViewSettings, AreTheLanguagesDefaultsAndOnlyListViewsHaveThem)
{
    ListForm f;
    const Control c = f.control();
    EXPECT_FALSE(c.sorted());
    EXPECT_EQ(c.sortKey(), 0);
    EXPECT_EQ(c.sortOrder(), 0);
    EXPECT_TRUE(c.hideSelection());
    EXPECT_FALSE(c.multiSelect());
    EXPECT_EQ(c.labelEdit(), 0);
    EXPECT_FALSE(c.checkboxes());
    // Users resize columns but cannot move them; the last does not stretch.
    EXPECT_FALSE(f.tree->header()->sectionsMovable());
    EXPECT_FALSE(f.tree->header()->stretchLastSection());
    // The list's own state is no control of the window.
    EXPECT_EQ(Window(&f.form).controls().size(), 1);

    auto tree = new QTreeWidget(&f.form);
    tree->setObjectName("tvwArbol");
    EXPECT_EQ(failureNumber([&] { ListView(Window(&f.form).control("tvwArbol")); }), 13);
    EXPECT_EQ(failureNumber([&] { Window(&f.form).control("tvwArbol").setSorted(true); }), 438);
}

TEST(ScreenMousePointer, OverridesThePointerOfEveryWindowUntilSetBackToDefault)
{
    EXPECT_EQ(screenMousePointer(), vbDefault);
    setScreenMousePointer(vbHourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    setScreenMousePointer(vbIbeam);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    EXPECT_EQ(failureNumber([] { setScreenMousePointer(98); }), 380);
    EXPECT_EQ(screenMousePointer(), vbIbeam);
    setScreenMousePointer(vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Another override is left as it was.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    setScreenMousePointer(vbHourglass);
    setScreenMousePointer(vbDefault);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

} // namespace
