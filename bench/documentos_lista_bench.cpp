// The saved-documents list's reload at 10,000 and 100,000 rectification
// letters, beside the same rows read by a bare loop over the store into a
// QTableWidget, with the reselected letter found by a linear search, in the
// same iteration (alternating which goes first); the "ratio" counter is
// ours / baseline.
//  - Ours: F_LISTA::CargarLista on a letter in the middle of the list (the
//    controller's load of "LISTA_RECTIFICACION" ordered by name, its
//    reselection by the seventh property and the scroll to it).
//  - Baseline: the list view's query ordered by name, every cell an item,
//    the row of the number looked for from the first row and selected.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>

#include <memory>

#include "bench/barelist.h"
#include "bench/benchmain.h"
#include "data/gesbas/clsinterfazalmacdao36.h"
#include "documents/daqv06/f_lista.h"
#include "documents/daqv06/principal.h"
#include "documents/daqv06/varglobal.h"
#include "platform/store/database.h"
#include "platform/store/transaction.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/messageboxrecorder.h"

QV_BENCH_APPLICATION(QApplication);

namespace {

struct Lista
{
    explicit Lista(int p_lngDocumentos) : lngDocumentos(p_lngDocumentos)
    {
        QDir().mkpath(carpeta.file(QStringLiteral("_DA/_WMF")));
        const QString ruta = carpeta.file(QStringLiteral("_DA/VA06.MDB"));
        QFile::copy(QStringLiteral(QV_SHIPPED_DIR "/_DA/VA06.MDB"), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        const QDir imagenes(QStringLiteral(QV_APP_DIR "/_DA/_WMF"));
        for (const QString &f : imagenes.entryList(QDir::Files))
            QFile::copy(imagenes.filePath(f), carpeta.file(QStringLiteral("_DA/_WMF/") + f));
        {
            auto db = qv::store::Database::open(ruta);
            qv::store::Transaction t(*db);
            for (int i = 0; i < p_lngDocumentos; ++i) {
                qv::bench::insertPerson(*db, i, p_lngDocumentos);
                db->execute(QStringLiteral("INSERT INTO RECTIFICACION (SECUENCIA, ORGANO, EJERCICIO, PERIODO, CON_NIF)"
                                           " VALUES (?, 'ADMINISTRACION TRIBUTOS DIRECTOS', 2006, 11, ?)"),
                            {qint32(i + 1), qv::bench::nif(i)});
            }
            t.commit();
        }
        daqv06::testhooks::setCarpetaBiblioteca(carpeta.path());
        ok = daqv06::booInicializarGestores(true, QStringLiteral("REC"), QStringLiteral("C"));
        lista = std::make_unique<daqv06::F_LISTA>();
        lista->Inicializar(true, false, false, QString(), QString(), QStringLiteral("C"));
        lista->Form_Load();
        lista->show();
        desnuda.resize(lista->size());
        desnuda.show();
        buscado = p_lngDocumentos / 2;
        consulta = QStringLiteral("SELECT NIF, NOMBRE, ORGANO, EJERCICIO, PER_CAS, PER_EUS, SECUENCIA"
                                  " FROM V_LISTA_RECTIFICACION ORDER BY NOMBRE ASC");
    }
    ~Lista()
    {
        lista.reset();
        daqv06::DescargarGestores();
        daqv06::testhooks::setCarpetaBiblioteca(QString());
    }

    void llenar()
    {
        desnuda.setColumnCount(8);
        qv::bench::fillTable(desnuda, daqv06::goInterfazAlmac->Dtb->query(consulta), 7, lngDocumentos, 6,
                             QString::number(buscado));
    }
    std::string comprobar() const
    {
        if (!ok)
            return "the library did not start";
        if (!cajas.boxes().isEmpty())
            return "a box: " + cajas.prompts().join(u'|').toStdString();
        if (lista->grdLista->rowCount() != lngDocumentos || desnuda.rowCount() != lngDocumentos)
            return "the grids differ from the list";
        const QString numero = QString::number(buscado);
        const int fila = lista->grdLista->currentRow();
        if (fila < 0 || lista->grdLista->item(fila, 6)->text() != numero ||
            desnuda.item(desnuda.currentRow(), 6)->text() != numero)
            return "the letter is not selected";
        return {};
    }

    int lngDocumentos;
    qv::testing::TempFolder carpeta;
    QString consulta;
    qint32 buscado = 0;
    qv::testing::MessageBoxRecorder cajas;
    std::unique_ptr<daqv06::F_LISTA> lista;
    QTableWidget desnuda;
    bool ok = false;
};

void BM_CargarListaDocumentos(benchmark::State &state)
{
    qv::bench::runListPaired<Lista>(state, [](Lista &l) { l.lista->CargarLista(l.buscado); });
}

} // namespace

BENCHMARK(BM_CargarListaDocumentos)->Apply(qv::bench::pairedAtScale);
