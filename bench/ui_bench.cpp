// Walking a window's controls at 10,000 and 100,000 controls (100 frames of
// labels), against a bare recursive walk of Qt's children that collects the
// named objects. Controls() and a look-up of the last control must grow with
// the number of controls, also once widgets were raised and the creation
// order has to be restored.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include <memory>
#include <utility>

#include "bench/benchmain.h"
#include "platform/ui/window.h"

namespace {

constexpr int kFrames = 100;

struct Form
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QString last;

    explicit Form(int controls, bool raised)
    {
        const int perFrame = controls / kFrames - 1;
        for (int f = 0; f < kFrames; ++f) {
            auto frame = new QGroupBox(form.get());
            frame->setObjectName(QStringLiteral("fraGrupo%1").arg(f));
            QLabel *first = nullptr;
            for (int i = 0; i < perFrame; ++i) {
                auto label = new QLabel(frame);
                last = QStringLiteral("lblDato%1_%2").arg(f).arg(i);
                label->setObjectName(last);
                if (!first)
                    first = label;
            }
            if (raised)
                first->raise();
        }
    }
};

Form &formOf(int controls, bool raised)
{
    return qv::bench::madeOnce(std::pair(controls, raised), [&] { return std::make_unique<Form>(controls, raised); });
}

void bareWalk(const QObject *parent, QObjectList &out)
{
    for (QObject *child : parent->children()) {
        if (!child->objectName().isEmpty())
            out.append(child);
        bareWalk(child, out);
    }
}

void BM_BareWalk(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)), false);
    for (auto _ : state) {
        QObjectList out;
        bareWalk(f.form.get(), out);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Controls(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)), state.range(1) != 0);
    const qv::ui::Window w(f.form.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(w.controls().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LastControlByName(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)), state.range(1) != 0);
    const qv::ui::Window w(f.form.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(w.control(f.last).object());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BareWalk)->Apply(qv::bench::atScale);
BENCHMARK(BM_Controls)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastControlByName)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

QV_BENCH_APPLICATION(QApplication);
