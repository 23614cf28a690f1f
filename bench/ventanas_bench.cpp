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

QString nif(int n)
{
    const int numero = 10000000 + n;
    return QString::number(numero) + QChar::fromLatin1("TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23]);
}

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
                db->execute(
                    QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"),
                    {nif(i),
                     QStringLiteral("APELLIDO%1 OTRO NOMBRE").arg((i * 7919) % p_lngDeclarantes, 6, 10, QChar(u'0'))});
                db->execute(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (?)"), {nif(i)});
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
        buscado = nif(p_lngDeclarantes / 2);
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
        QTableWidget &t = desnuda;
        t.setColumnCount(2);
        t.setRowCount(0);
        t.setHorizontalHeaderLabels({QStringLiteral("NIF"), QStringLiteral("Apellidos y nombre")});
        qv::store::RecordSet filas = programa.escritura.Dtb->query(consulta);
        const int campos[] = {0, 1};
        QString celdas[2];
        t.setRowCount(lngDeclarantes);
        int r = 0;
        for (; !filas.eof(); filas.moveNext(), ++r) {
            filas.texts(campos, false, celdas);
            for (int c = 0; c < 2; ++c)
                t.setItem(r, c, new QTableWidgetItem(celdas[c]));
        }
        t.setRowCount(r);
        for (int f = 0; f < r; ++f)
            if (t.item(f, 0)->text() == buscado) {
                t.selectRow(f);
                t.scrollToItem(t.item(f, 0), QAbstractItemView::PositionAtTop);
                break;
            }
        QApplication::processEvents();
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
    const int n = int(state.range(0));
    auto &l = qv::bench::madeOnce(n, [n] { return std::make_unique<Lista>(n); });
    const qv::bench::PairedTimes times = qv::bench::runPaired(
        state, [&] { l.lista->RecargarLista(l.buscado); }, [&] { l.llenar(); },
        qv::bench::PairedRun{.after = [&] { return l.comprobar(); }});
    qv::bench::countPaired(state, times, "list", "bare");
}

} // namespace

BENCHMARK(BM_RecargarListaDeclarantes)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
