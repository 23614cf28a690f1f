// The main program's common procedures that walk a list, at 10,000 and
// 100,000 items, beside a plain loop doing the same work with QHash and
// QVector, in the same iteration (alternating which goes first); "ratio" is
// ours / baseline, and linear growth shows as the same ratio at both sizes.
//  - booObtenerColeccion: the grave errors of a list (two in three of its
//    findings, the rest warnings) made into their texts first error first,
//    the warnings left in the list; beside one stable sort of the same
//    findings by their (object, field, error) orders and the same texts.
//  - booBuscarCampo: a typed box completed from a code list whose only
//    matching description is its last; beside a loop over the descriptions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QVector>

#include <algorithm>
#include <tuple>

#include "bench/benchmain.h"
#include "data/geserr/clslistaerrores.h"
#include "data/geserr/tests/catalogofixture.h"
#include "main/tolve_main.h"
#include "platform/testing/messageboxrecorder.h"
#include "platform/ui/control.h"

namespace {

struct Hallazgo
{
    qint32 codigo;
    QString objeto, campo, valor;
};

// The test catalogue's grave errors on fields of DECLARANTE and one of no
// field, and its warning on DEC847.
Hallazgo hallazgo(int i)
{
    switch (i % 3) {
    case 0: return {102, QStringLiteral("DEC847"), QStringLiteral("IMPORTE"), QString::number(i)};
    case 1: return {100, QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), QString::number(i)};
    default:
        return i % 2 ? Hallazgo{101, QStringLiteral("DECLARANTE"), QStringLiteral("$GENERAL"), QString()}
                     : Hallazgo{104, QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"), QString::number(i)};
    }
}

struct Catalogo
{
    Catalogo()
    {
        tolve::goGestorErrores = gestorSobre(crearCatalogo(carpeta));
        tolve::goGestorErrores->booInicializar();
    }
    qv::testing::TempFolder carpeta;
};

// What the plain side knows of the catalogue, as hash lookups: the orders of
// the test catalogue and its Spanish texts.
struct Plano
{
    QHash<qint32, std::pair<qint32, QString>> errores = {{100, {20, QStringLiteral("El NIF no es correcto")}},
                                                         {101, {10, QStringLiteral("Falta el nombre")}},
                                                         {104, {10, QStringLiteral("El nombre es demasiado largo")}}};
    QHash<QString, qint32> objetos = {{QStringLiteral("DECLARANTE"), 1}, {QStringLiteral("DEC847"), 2}};
    QHash<QString, std::pair<qint32, QString>> campos = {{QStringLiteral("NIF"), {10, QStringLiteral("NIF")}},
                                                         {QStringLiteral("NOMBRE"), {20, QStringLiteral("Nombre")}}};
};

void BM_ObtenerColeccion(benchmark::State &state)
{
    const int n = int(state.range(0));
    qv::bench::madeOnce(0, [] { return std::make_unique<Catalogo>(); });
    const Plano plano;
    QVector<Hallazgo> hallazgos;
    for (int i = 0; i < n; ++i)
        hallazgos.append(hallazgo(i));
    std::shared_ptr<geserr::clsListaErrores> lista;
    qv::KeyedCollection<gesbas::ListaNombres> textos;
    QVector<QStringList> textosPlanos;
    QVector<Hallazgo> quedan;
    qv::testing::MessageBoxRecorder cajas;
    const auto times = qv::bench::runPaired(
        state, [&] { tolve::booObtenerColeccion(*lista, QStringLiteral("C"), textos); },
        [&] {
            std::vector<std::pair<std::tuple<qint32, qint32, qint32>, qsizetype>> graves;
            for (qsizetype i = 0; i < hallazgos.size(); ++i) {
                const Hallazgo &h = hallazgos[i];
                const auto error = plano.errores.find(h.codigo);
                if (error == plano.errores.end()) {
                    quedan.append(h);
                    continue;
                }
                const qint32 campo = h.campo.startsWith(u'$') ? 9999 : plano.campos.value(h.campo).first;
                graves.push_back({{plano.objetos.value(h.objeto), campo, error->first}, i});
            }
            std::stable_sort(graves.begin(), graves.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &g : graves) {
                const Hallazgo &h = hallazgos[g.second];
                QStringList texto;
                for (const QString &t :
                     {plano.errores.value(h.codigo).second,
                      h.campo.startsWith(u'$') ? QString() : plano.campos.value(h.campo).second, h.valor})
                    if (!t.isEmpty())
                        texto << t;
                textosPlanos.append(texto);
            }
        },
        {.before =
             [&] {
                 lista = tolve::goGestorErrores->objCrearListaErrores();
                 for (const Hallazgo &h : hallazgos)
                     lista->booAgregarError(h.codigo, h.objeto, 0, h.campo, {}, 0, 0, h.valor, {}, {});
                 textos = {};
                 textosPlanos.clear();
                 quedan.clear();
             },
         .after = [&]() -> std::string {
             if (!cajas.boxes().isEmpty())
                 return "a box was shown";
             if (textos.count() != textosPlanos.size() || lista->colErrores.count() != quedan.size() ||
                 quedan.size() != (n + 2) / 3)
                 return "the two sides hold different errors";
             return {};
         }});
    qv::bench::countPaired(state, times, "coleccion", "plano");
}
BENCHMARK(BM_ObtenerColeccion)->Apply(qv::bench::pairedAtScale)->Iterations(4);

void BM_BuscarCampo(benchmark::State &state)
{
    const int n = int(state.range(0));
    tolve::gcolListas = std::make_shared<gesbas::ListaListas>();
    gesbas::ListaCodigos lista;
    QStringList descripciones;
    for (int i = 0; i < n; ++i) {
        const QString texto = QStringLiteral(" Provincia %1 ").arg(i, 6, 10, QChar(u'0'));
        gesbas::ItemCodigo item;
        item.add(texto, QStringLiteral("DES_CAS"));
        item.add(texto, QStringLiteral("DES_EUS"));
        lista.add(std::move(item));
        descripciones << texto;
    }
    tolve::gcolListas->add(std::move(lista), QStringLiteral("PROVINCIAS"));
    const QString buscado = QStringLiteral(" provincia %1").arg(n - 1, 6, 10, QChar(u'0'));
    QLineEdit caja;
    const qv::ui::Control control(&caja);
    QString plano;
    qv::testing::MessageBoxRecorder cajas;
    const auto times = qv::bench::runPaired(
        state, [&] { tolve::booBuscarCampo(control, QStringLiteral("PROVINCIAS"), QStringLiteral("C")); },
        [&] {
            const QString texto = buscado.trimmed().toUpper();
            plano = texto;
            for (const QString &d : descripciones) {
                const QString descripcion = d.trimmed();
                if (descripcion.left(texto.size()).toUpper() == texto) {
                    plano = descripcion.toUpper();
                    break;
                }
            }
        },
        {.before = [&] { caja.setText(buscado); },
         .after = [&]() -> std::string {
             if (!cajas.boxes().isEmpty())
                 return "a box was shown";
             if (caja.text() != plano || !plano.endsWith(QString::number(n - 1)))
                 return "the two sides found different descriptions";
             return {};
         }});
    tolve::gcolListas.reset();
    qv::bench::countPaired(state, times, "buscar", "plano");
}
BENCHMARK(BM_BuscarCampo)->Apply(qv::bench::pairedAtScale);

} // namespace

QV_BENCH_APPLICATION(QApplication);
