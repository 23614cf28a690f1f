// The list-view wrapper at 10,000 and 100,000 rows beside plain QTreeWidget
// code doing the same work: adding rows of three values under keys, sorting
// by a column (alternating the order, so every pass really sorts), reading
// the selected rows, and selecting every row. Each must grow with the rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTreeWidget>

#include <memory>
#include <random>

#include "bench/benchmain.h"
#include "common/listview/clslistview.h"
#include "platform/printer/printer.h"
#include "platform/printer/recordingprintsystem.h"

namespace {

using listview::clsListView;
using listview::ListaNumeros;

// Times list operations in pairs, a BM_Bare function for the plain tree and a BM_Wrapper function
// for clsListView. rowsOf makes one set of rows per size, holding the same three strings in two
// shapes: collections for the wrapper and string lists for the bare tree. Bare and Wrapped each
// build a form with a tree and take those rows through fill. Except in the adding pair, lists are
// filled before the timed loop, so only the operation itself is measured.
struct Rows
{
    std::vector<qv::Collection> values;
    QStringList keys;
    std::vector<QStringList> texts;
};

const Rows &rowsOf(int n)
{
    return qv::bench::madeOnce(n, [&] {
        auto r = std::make_unique<Rows>();
        // The seed is the row count, so one size gets the same rows in every run and results can
        // be compared.
        std::mt19937 random(n);
        for (int i = 0; i < n; ++i) {
            // Zero padding makes text order equal number order: 42 becomes "Declarante 000042".
            // Names may repeat, as they are drawn at random; the keys below carry the row index
            // and cannot.
            const QString name = QStringLiteral("Declarante %1").arg(random() % 1000000, 6, 10, QLatin1Char('0'));
            const QString nif = QStringLiteral("%1Z").arg(random() % 100000000, 8, 10, QLatin1Char('0'));
            // The second part is padded to two digits, so 123 and 5 give "123,05".
            const QString amount =
                QStringLiteral("%1,%2").arg(random() % 100000).arg(random() % 100, 2, 10, QLatin1Char('0'));
            qv::Collection c;
            for (const QString &v : {name, nif, amount})
                c.add(qv::Variant(v));
            r->values.push_back(std::move(c));
            r->keys << QStringLiteral("K_%1").arg(i);
            r->texts.push_back({name, nif, amount});
        }
        return r;
    });
}

struct Bare
{
    // Declared before the tree, whose initialiser needs it as parent. The form owns the tree and
    // deletes it, so the raw pointer is never deleted here.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QTreeWidget *tree = new QTreeWidget(form.get());
    Bare()
    {
        tree->setRootIsDecorated(false);
        tree->setColumnCount(3);
        // Lets the view take one row's height for all instead of measuring each.
        tree->setUniformRowHeights(true);
        // The default single selection would turn selectAll into a call that selects nothing.
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    void fill(const Rows &rows)
    {
        for (const QStringList &t : rows.texts)
            tree->addTopLevelItem(new QTreeWidgetItem(t));
    }
};

struct Wrapped
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QTreeWidget *tree = new QTreeWidget(form.get());
    // Declared last and so destroyed first, while the form and the tree it is connected to still
    // exist.
    clsListView lvw;
    explicit Wrapped(bool sorted)
    {
        tree->setObjectName("lvwLista");
        tree->setRootIsDecorated(false);
        // The list is connected before its columns are added, and rows come later through fill.
        // The flag decides whether the list is a sorted one.
        lvw.Conectar(qv::ui::Control(tree), true, sorted);
        for (const char *title : {"Nombre", "NIF", "Importe"})
            lvw.booAgregarColumna(title);
    }
    void fill(const Rows &rows)
    {
        for (size_t i = 0; i < rows.values.size(); ++i)
            lvw.booAgregarFila(rows.values[i], rows.keys[qsizetype(i)]);
    }
};

// Every third row selected in one change: selecting rows one by one costs
// Qt's selection model as much as the selection already holds.
void selectEveryThird(QTreeWidget *tree)
{
    QItemSelection selection;
    QAbstractItemModel *model = tree->model();
    // Each range covers one row from first to last column. Rows 0, 3, 6 and so on are taken, which
    // makes 3,334 ranges for 10,000 rows.
    for (int i = 0; i < tree->topLevelItemCount(); i += 3)
        selection.select(model->index(i, 0), model->index(i, tree->columnCount() - 1));
    tree->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void BM_BareAddRows(benchmark::State &state)
{
    const Rows &rows = rowsOf(int(state.range(0)));
    for (auto _ : state) {
        // Building the form and the tree is kept out of the time; only fill is measured.
        state.PauseTiming();
        auto b = std::make_unique<Bare>();
        state.ResumeTiming();
        b->fill(rows);
        state.PauseTiming();
        // Destroyed by hand while the clock is stopped. Left to the end of the loop body, freeing
        // all the items would count as adding them.
        b.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapperAddRows(benchmark::State &state)
{
    const Rows &rows = rowsOf(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The second argument chooses an unsorted list (0) or a sorted one (1).
        auto w = std::make_unique<Wrapped>(state.range(1) != 0);
        state.ResumeTiming();
        w->fill(rows);
        // A sorted list is sorted once, when its order is first read.
        benchmark::DoNotOptimize(qv::ui::ListView(qv::ui::Control(w->tree)).item(1).text());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareSort(benchmark::State &state)
{
    Bare b;
    b.fill(rowsOf(int(state.range(0))));
    bool descending = false;
    for (auto _ : state) {
        // The first pass sorts the rows as generated, ascending; each later pass has to turn the
        // order left by the one before.
        b.tree->sortItems(0, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapperSort(benchmark::State &state)
{
    Wrapped w(true);
    w.fill(rowsOf(int(state.range(0))));
    const qv::ui::ListView lv{qv::ui::Control(w.tree)};
    for (auto _ : state) {
        w.lvw.OrdenarPorColumna(1); // the same column: the order is inverted
        // Reading a row makes a postponed sort happen inside the timed pass; without it the sort
        // could be left out of the measurement.
        benchmark::DoNotOptimize(lv.item(1).text());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareSelectedRows(benchmark::State &state)
{
    Bare b;
    b.fill(rowsOf(int(state.range(0))));
    selectEveryThird(b.tree);
    for (auto _ : state) {
        QList<qint32> out;
        // Positions are counted from 1, so selected rows 0, 3 and 6 are stored as 1, 4 and 7.
        for (int i = 0, n = b.tree->topLevelItemCount(); i < n; ++i)
            if (b.tree->topLevelItem(i)->isSelected())
                out << i + 1;
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapperSelectedRows(benchmark::State &state)
{
    Wrapped w(false);
    w.fill(rowsOf(int(state.range(0))));
    selectEveryThird(w.tree);
    for (auto _ : state) {
        // A new list for each pass, so numbers from earlier passes cannot add up.
        ListaNumeros out;
        w.lvw.booElementosSeleccionados(out);
        benchmark::DoNotOptimize(out.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareSelectAll(benchmark::State &state)
{
    Bare b;
    b.fill(rowsOf(int(state.range(0))));
    for (auto _ : state) {
        b.tree->selectAll();
        // Clearing is timed too, here and in the wrapper's benchmark. It is needed so that each
        // pass starts with nothing selected.
        b.tree->clearSelection();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapperSelectAll(benchmark::State &state)
{
    Wrapped w(false);
    w.fill(rowsOf(int(state.range(0))));
    for (auto _ : state) {
        w.lvw.SeleccionarTodos();
        w.tree->clearSelection();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A listing of every row to a recording printer, beside printing the same
// lines through the printer directly.
void BM_BarePrintLines(benchmark::State &state)
{
    const Rows &rows = rowsOf(int(state.range(0)));
    // The first pass needs a recorder before the loop; each later pass uses the one installed at
    // the end of the pass before.
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}));
    QStringList lines;
    // Negative widths pad on the right and positive ones on the left. A line is ten blanks, the
    // name in 20, the second value in 10, the amount in 10 and a blank after each: 53 characters.
    // Lines are joined here, outside the timed loop.
    for (const QStringList &t : rows.texts)
        lines << QStringLiteral("          %1 %2 %3 ").arg(t[0], -20).arg(t[1], -10).arg(t[2], 10);
    for (auto _ : state) {
        qv::printer::Printer &p = qv::printer::processPrinter();
        p.setFontName(QStringLiteral("Courier New"));
        p.setFontSize(9);
        for (const QString &line : lines)
            p.printLine(line);
        p.endDoc();
        state.PauseTiming();
        // Swapped with the clock stopped, so every pass prints to a new recorder and setting it up
        // costs no measured time.
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WrapperImprimir(benchmark::State &state)
{
    Wrapped w(false);
    w.fill(rowsOf(int(state.range(0))));
    ListaNumeros widths;
    // The same widths as the columns of the lines in BM_BarePrintLines; keep the two in step, or
    // the listings stop being comparable.
    for (qint32 width : {20, 10, 10})
        widths.add(width);
    qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}));
    for (auto _ : state) {
        w.lvw.Imprimir(QStringLiteral("Declarantes"), &widths, 1);
        state.PauseTiming();
        qv::printer::setPrintSystem(std::make_shared<qv::printer::RecordingPrintSystem>(QStringList{"Impresora"}));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BareAddRows)->Apply(qv::bench::atScale);
// Spelled out because this benchmark takes a second argument: two sizes by unsorted or sorted
// gives four runs.
BENCHMARK(BM_WrapperAddRows)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSort)->Apply(qv::bench::atScale);
BENCHMARK(BM_WrapperSort)->Apply(qv::bench::atScale);
BENCHMARK(BM_BareSelectedRows)->Apply(qv::bench::atScale);
BENCHMARK(BM_WrapperSelectedRows)->Apply(qv::bench::atScale);
BENCHMARK(BM_BareSelectAll)->Apply(qv::bench::atScale);
BENCHMARK(BM_WrapperSelectAll)->Apply(qv::bench::atScale);
BENCHMARK(BM_BarePrintLines)->Apply(qv::bench::atScale);
BENCHMARK(BM_WrapperImprimir)->Apply(qv::bench::atScale);

} // namespace

// Widgets need a QApplication; a QCoreApplication would not do.
QV_BENCH_APPLICATION(QApplication);
