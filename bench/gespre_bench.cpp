// The filing job's selection list at 20,000 and 100,000 returns: the job's
// reload of its rows (the list SQL, the rows, the amounts in screen form)
// and the selection screen's list filled from them, as a drop-down click
// does it, beside the bare engine loop over the same SELECT and a plain
// QTreeWidget filled in one insertion with the same texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include <memory>

#include "bench/bareloop.h"
#include "bench/benchmain.h"
#include "common/qlm_fic.h"
#include "filing/gespre/clsgespresentacion.h"
#include "filing/gespre/f_seleccion.h"
#include "platform/core/msgbox.h"
#include "platform/store/database.h"
#include "platform/store/recordset.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

namespace {

// The shipped job's fields and drop-downs over a table with LST03's columns.
struct Datos
{
    qv::testing::TempFolder folder;
    QString referencia;
    QString trabajo;
    QString sql;
};

const Datos &datosDe(int n)
{
    return qv::bench::madeOnce(n, [n] {
        auto d = std::make_unique<Datos>();
        d->referencia = d->folder.file("VEDIZE06.MDB");
        QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/VEDIZE06.MDB"), d->referencia);
        d->trabajo = qv::testing::makeDatabase(d->folder.file("DUZODA06.MDB"), QStringLiteral(R"(
CREATE TABLE LST03 (NIF TEXT, NOMBRE TEXT, EJERCICIO INTEGER, PER_COD TEXT, PER_CAS TEXT, PER_EUS TEXT,
  CONTADOR INTEGER, GP10_RECARGO REAL, GP10_DEMORA REAL, GP10_TOTAL REAL, ENTIDAD TEXT, SUCURSAL TEXT, DC TEXT,
  CUENTA TEXT, FECHA TEXT, HORA TEXT, DESTINO TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO LST03 SELECT printf('%08dZ', i * 7919 % 100000000), 'DECLARANTE ' || (i * 31 % 100000),
  2005 + i % 2, (1 + i % 4) || 'T', (1 + i % 4) || 'º trimestre', (1 + i % 4) || '. hiruhilekoa', i, 0, 0,
  (i * 37 % 1000000) / 100.0, '2095', '0001', '12', printf('%010d', i), '', '', '' FROM n;
)")
                                                                                   .arg(n));
        return d;
    });
}

void BM_ListaSeleccion(benchmark::State &state)
{
    const int n = int(state.range(0));
    const Datos &d = datosDe(n);
    qv::testing::MessageBoxRecorder boxes;
    gespre::clsGesPresentacion job;
    job.strBD = d.trabajo;
    job.strConsulta = QStringLiteral("LST03");
    job.strFicConfiguracion = d.folder.file("TOLVE_2006.INI");
    if (!job.booCargarConfiguracion(d.referencia)) {
        state.SkipWithError("the configuration did not load");
        return;
    }
    const QString sql = job.strSQL_SELECT();
    gespre::F_SELECCION pantalla;
    pantalla.objGesPresentacion = &job;
    pantalla.show();
    qv::bench::BareLoop bare(d.trabajo);
    // The texts the screen shows, for the plain list.
    pantalla.cboSeleccion_Click(0);
    std::vector<QStringList> textos;
    textos.reserve(n);
    for (int i = 0; i < pantalla.lstPresentacion->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = pantalla.lstPresentacion->topLevelItem(i);
        QStringList fila;
        for (int c = 0; c < item->columnCount(); ++c)
            fila << item->text(c);
        textos.push_back(fila);
    }
    std::unique_ptr<QTreeWidget> arbol;
    const auto times = qv::bench::runPaired(
        state,
        [&] {
            // The "(Todos)" entry of the first drop-down: the whole list again.
            pantalla.cboSeleccion_Click(0);
        },
        [&] {
            // The same SELECT with every column's text read, then the texts
            // put in a plain list in one insertion.
            bare.run(sql);
            QList<QTreeWidgetItem *> items;
            items.reserve(n);
            for (const QStringList &fila : textos)
                items << new QTreeWidgetItem(fila);
            arbol->addTopLevelItems(items);
        },
        {[&] {
             arbol = std::make_unique<QTreeWidget>();
             arbol->setColumnCount(textos.empty() ? 1 : int(textos.front().size()));
             arbol->setRootIsDecorated(false);
             arbol->setUniformRowHeights(true);
         },
         [&] {
             if (pantalla.lstPresentacion->topLevelItemCount() != n || arbol->topLevelItemCount() != n)
                 return std::string("the lists do not hold every row");
             if (boxes.count() != 0)
                 return std::string("a box was shown: ") + boxes.last().prompt.toStdString();
             return std::string();
         }});
    qv::bench::countPaired(state, times, "pantalla", "plano");
}
BENCHMARK(BM_ListaSeleccion)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

QV_BENCH_APPLICATION(QApplication);
