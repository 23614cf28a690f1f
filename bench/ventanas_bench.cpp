// The taxpayer list's reload at 20,000 taxpayers, beside the same rows read
// by a bare loop over the store into a QTableWidget, with the reselected
// taxpayer found by a linear search, in the same iteration (alternating
// which goes first); the "ratio" counter is ours / baseline.
//  - Ours: F_DECLARANTE_LISTA::RecargarLista on a taxpayer in the middle of
//    the list (the controls' states kept and given back, the controller's
//    load of the connection "LISTA_DECLARANTES", its reselection and the
//    scroll to it).
//  - Baseline: the connection's query ordered by name, every cell an item,
//    the row of the NIF looked for from the first row and selected.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTableWidget>

#include <memory>

#include "bench/barelist.h"
#include "bench/benchmain.h"
#include "main/f_declarante_lista.h"
#include "main/listas.h"
#include "main/tests/programa.h"
#include "main/tolve_main.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/ui/mdiframe.h"
#include "screens/gespan/clsgestorpantallas.h"

QV_BENCH_APPLICATION(QApplication);

namespace {

struct Lista
{
    explicit Lista(int p_lngDeclarantes) : lngDeclarantes(p_lngDeclarantes)
    {
        ruta = carpeta.file(QStringLiteral("DUZODA06.MDB"));
        QFile::copy(programa_fixture::usuarioOriginal(), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        {
            auto db = qv::store::Database::open(ruta);
            qv::store::Transaction t(*db);
            for (int i = 0; i < p_lngDeclarantes; ++i) {
                qv::bench::insertPerson(*db, i, p_lngDeclarantes);
                db->execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), {qv::bench::nif(i)});
            }
            t.commit();
        }
        ok = programa.booIniciar(ruta);
        tolve::goGestorPantallas = std::make_unique<gespan::clsGestorPantallas>();
        ok = ok && tolve::goGestorPantallas->booCargarGestorPantallas(programa.lectura);
        tolve::gcolListas = programa.listas;
        lanzador =
            std::make_unique<tolve::LanzadorListas>(marco, programa.g, nullptr, [] { return QStringLiteral("C"); });
        lista = new tolve::F_DECLARANTE_LISTA(*lanzador);
        lista->Datos.add(std::make_shared<gesodao::ObjetoMEM>(), QStringLiteral("DECLARANTE"));
        lista->Form_Load();
        lista->resize(900, 600);
        lista->show();
        desnuda.resize(900, 600);
        desnuda.show();
        buscado = qv::bench::nif(p_lngDeclarantes / 2);
        consulta = QStringLiteral("SELECT DISTINCT C010_NIF, C020_NOMBRE FROM LST01 ORDER BY C020_NOMBRE ASC");
    }
    ~Lista()
    {
        delete lista;
        lanzador.reset();
        tolve::goGestorPantallas.reset();
        tolve::gcolListas.reset();
    }

    void llenar()
    {
        desnuda.setColumnCount(2);
        desnuda.setHorizontalHeaderLabels({QStringLiteral("NIF"), QStringLiteral("Apellidos y nombre")});
        qv::bench::fillTable(desnuda, programa.escritura.Dtb->query(consulta), 2, lngDeclarantes, 0, buscado);
    }
    std::string comprobar() const
    {
        if (!ok)
            return "the managers did not load";
        if (lista->grdDeclarantes->rowCount() != lngDeclarantes || desnuda.rowCount() != lngDeclarantes)
            return "the grids differ from the list";
        const int fila = lista->grdDeclarantes->currentRow();
        if (fila < 0 || lista->grdDeclarantes->item(fila, 0)->text() != buscado ||
            desnuda.item(desnuda.currentRow(), 0)->text() != buscado)
            return "the taxpayer is not selected";
        return {};
    }

    int lngDeclarantes;
    qv::testing::TempFolder carpeta;
    QString ruta, buscado, consulta;
    qv::testing::MessageBoxRecorder cajas;
    programa_fixture::Programa programa;
    qv::ui::MdiFrame marco;
    std::unique_ptr<tolve::LanzadorListas> lanzador;
    tolve::F_DECLARANTE_LISTA *lista = nullptr;
    QTableWidget desnuda;
    bool ok = false;
};

void BM_RecargarListaDeclarantes(benchmark::State &state)
{
    qv::bench::runListPaired<Lista>(state, [](Lista &l) { l.lista->RecargarLista(l.buscado); });
}

} // namespace

BENCHMARK(BM_RecargarListaDeclarantes)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
