// Any INI file handed to a list's layout loader as its saved layout: loading
// never fails outside its own traps and leaves the list in a state the list
// can hold: widths of 0 or more twips, a sort key and order in range, and
// column titles that are their definitions' with at most one sort mark.
// Input: the bytes of the file.
#include <QApplication>
#include <QFile>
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

// One input through a window of its own, gone when this returns.
void probar(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("LISTA.INI"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        out.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QWidget form;
    auto tree = new QTreeWidget(&form);
    tree->setObjectName("lvwLista");
    tree->setRootIsDecorated(false);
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
    probar(data, size);
    // What the window posted, its deferred deletions among them, goes now,
    // as the program's event loop would take it: left queued, it would pile
    // up input after input.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
