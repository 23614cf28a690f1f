// Any INI file handed to a list's layout loader as its saved layout: loading
// never fails outside its own traps and leaves the list in a state the list
// can hold: widths of 0 or more twips, a sort key and order in range, and
// column titles that are their definitions' with at most one sort mark.
// Input: the bytes of the file.
#include <QApplication>
#include <QAbstractItemDelegate>
#include <QFile>
#include <QHeaderView>
#include <QPalette>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/listview/clslistview.h"
#include "fuzz/silentboxes.h"

namespace {

const char *const kTitles[] = {"Nombre", "NIF", "Importe", "Fecha"};

void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // Boxes are answered as nobody would, without a word.
    static SilentBoxes silent(true);
    return 0;
}

namespace {

// The window every input is loaded into, made once: a tree widget costs
// most of an input to make and destroy. After each input it is put back as
// it was made: no rows, a new header item, the list's own state (columns,
// keys, sort) gone so that the next input starts it afresh, and the
// delegate, palette and sort mark of a new tree. What an input made goes
// with it, so the fuzzer sees no growth to take for a leak.
struct Ventana
{
    QWidget form;
    QTreeWidget *tree = new QTreeWidget(&form);
    QPalette palette;
    QAbstractItemDelegate *delegate = nullptr;
    int sortSection = 0;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    Ventana()
    {
        tree->setObjectName("lvwLista");
        tree->setRootIsDecorated(false);
        palette = tree->palette();
        delegate = tree->itemDelegate();
        sortSection = tree->header()->sortIndicatorSection();
        sortOrder = tree->header()->sortIndicatorOrder();
    }

    void limpia()
    {
        tree->clear();
        // The list's delegate reads its state: it goes first.
        if (QAbstractItemDelegate *own = tree->itemDelegate(); own != delegate) {
            tree->setItemDelegate(delegate);
            delete own;
        }
        int states = 0;
        for (QObject *child : tree->children()) {
            if (child->inherits("qv::ui::ListViewState")) {
                delete child;
                ++states;
            }
        }
        if (states != 1)
            fail("the list's state was not found to be dropped");
        tree->setHeaderItem(new QTreeWidgetItem);
        tree->header()->setSortIndicator(sortSection, sortOrder);
        tree->setPalette(palette);
    }
};

Ventana &ventana()
{
    static Ventana v;
    return v;
}

void probar(QTreeWidget *tree, const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LISTA.INI"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    listview::clsListView lvw;
    lvw.strFicheroConfiguracion = file;
    lvw.Conectar(qv::ui::Control(tree), true, false);
    for (const char *title : kTitles)
        lvw.booAgregarColumna(title);
    lvw.booAgregarFila(qv::Collection());
    QString used;
    lvw.CargarConfiguracion(used);

    const qv::ui::ListView lv{qv::ui::Control(tree)};
    for (int c = 1; c <= lv.columnCount(); ++c) {
        const double width = lv.column(c).width();
        if (!std::isfinite(width) || width < 0)
            fail("a width out of range");
        const QString text = lv.column(c).text();
        const QString title = QString::fromLatin1(kTitles[c - 1]);
        if (text != title && text != title + " +" && text != title + " -")
            fail("a title that is not its definition's");
    }
    const qv::ui::Control c(tree);
    if (c.sortKey() < 0 || c.sortKey() > 32767 || (c.sortOrder() != 0 && c.sortOrder() != 1))
        fail("a sort state out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    probar(ventana().tree, data, size);
    // What the window posted, its deferred deletions among them, goes now,
    // as the program's event loop would take it: left queued, it would pile
    // up input after input.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ventana().limpia();
    return 0;
}
