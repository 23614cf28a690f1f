// A window with two list views for the list-view wrapper, values for rows,
// and what the list shows (header texts, rows as "text | cell | cell").
#pragma once

#include <QCoreApplication>
#include <QTreeWidget>

#include <initializer_list>
#include <memory>

#include "common/registrobas.h"
#include "common/testing/windowfixture.h"
#include "platform/core/variant.h"

namespace listview::testing {

using namespace common_testing;

struct ListForm
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QTreeWidget *lvwLista = list("lvwLista");
    QTreeWidget *lvwOtra = list("lvwOtra");

    ListForm() { form->setObjectName("frmListado"); }
    QTreeWidget *list(const char *name)
    {
        auto tree = named<QTreeWidget>(form.get(), name);
        tree->setRootIsDecorated(false);
        return tree;
    }
    Control operator[](const char *name) const { return Window(form.get()).control(name); }
};

inline qv::Collection fila(std::initializer_list<qv::Variant> values)
{
    qv::Collection c;
    for (const qv::Variant &v : values)
        c.add(v);
    return c;
}

inline QStringList headers(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->columnCount(); ++i)
        out << tree->headerItem()->text(i);
    return out;
}

// The rows as the list shows them once pending events ran, each "text |
// cell | ...".
inline QStringList rows(const QTreeWidget *tree)
{
    QCoreApplication::processEvents();
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < tree->columnCount(); ++c)
            cells << item->text(c);
        out << cells.join(" | ");
    }
    return out;
}

} // namespace listview::testing
