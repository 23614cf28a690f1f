// What the list benches share: the people they store (a valid NIF each,
// named in an order other than their NIFs', so that sorting by name does
// work), the bare baseline that reads a query's rows into a QTableWidget and
// selects the row looked for, and the paired run of a list's reload beside
// that baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "bench/benchmain.h"
#include "platform/store/database.h"
#include "platform/store/recordset.h"

namespace qv::bench {

// A valid NIF: the number 10000000 + n and its letter.
inline QString nif(int n)
{
    const int numero = 10000000 + n;
    return QString::number(numero) + QChar::fromLatin1("TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23]);
}

// The i-th of n people, into PERSONAS.
inline void insertPerson(qv::store::Database &db, int i, int n)
{
    db.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
               {nif(i), QStringLiteral("APELLIDO%1 OTRO NOMBRE").arg((i * 7919) % n, 6, 10, QChar(u'0'))});
}

// The baseline's load: the first `fields` fields of each of the (about
// `expectedRows`) rows as items of t, then the first row whose column
// `keyColumn` reads `key` selected and scrolled to the top. The caller sets
// t's columns.
inline void fillTable(QTableWidget &t, qv::store::RecordSet rows, int fields, int expectedRows, int keyColumn,
                      const QString &key)
{
    t.setRowCount(0);
    std::vector<int> indexes(static_cast<size_t>(fields));
    for (int c = 0; c < fields; ++c)
        indexes[size_t(c)] = c;
    std::vector<QString> cells(static_cast<size_t>(fields));
    t.setRowCount(expectedRows);
    int r = 0;
    for (; !rows.eof(); rows.moveNext(), ++r) {
        rows.texts(indexes, false, cells);
        for (int c = 0; c < fields; ++c)
            t.setItem(r, c, new QTableWidgetItem(cells[size_t(c)]));
    }
    t.setRowCount(r);
    for (int f = 0; f < r; ++f)
        if (t.item(f, keyColumn)->text() == key) {
            t.selectRow(f);
            t.scrollToItem(t.item(f, 0), QAbstractItemView::PositionAtTop);
            break;
        }
    QApplication::processEvents();
}

// A list of n rows (List(n), made once a size) reloaded by `reload` beside
// its llenar(), checked by its comprobar() after each pair.
template <class List, class Reload> void runListPaired(benchmark::State &state, Reload &&reload)
{
    const int n = int(state.range(0));
    auto &l = madeOnce(n, [n] { return std::make_unique<List>(n); });
    const PairedTimes times = runPaired(
        state, [&] { reload(l); }, [&] { l.llenar(); }, PairedRun{.after = [&] { return l.comprobar(); }});
    countPaired(state, times, "list", "bare");
}

} // namespace qv::bench
