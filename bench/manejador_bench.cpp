// The control manager at 10,000 and 100,000 controls (100 frames of labels)
// beside plain Qt code doing the same work over a list of the widgets:
// laying every control out for a new window width, and saving, disabling and
// restoring every control's enabled state. Each must grow with the controls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include <memory>

#include "bench/benchmain.h"
#include "common/manejadorcontroles/clsmanejadorcontroles.h"

namespace {

// Times relayout and enabled-state work on a form of group boxes filled with labels, through the
// manager and directly on the widgets. Form builds the widgets, keeps them in a flat list for the
// bare loops and registers the window's controls with its manager. The benchmarks get their form
// from formOf, so construction stays outside the timed loops. Each pass changes something, either
// by alternating between two layouts or by disabling and then restoring.
constexpr int kFrames = 100;

struct Form
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QList<QWidget *> widgets;
    manejadorcontroles::clsManejadorControles manager;

    explicit Form(int controls)
    {
        form->resize(800, 600);
        // The frame itself counts as a control: 10,000 / 100 - 1 = 99 labels, and 100 frames of 1
        // + 99 make 10,000. The count must be a multiple of kFrames, or the items reported would
        // exceed the widgets made.
        const int perFrame = controls / kFrames - 1;
        for (int f = 0; f < kFrames; ++f) {
            auto frame = new QGroupBox(form.get());
            frame->setObjectName(QStringLiteral("fraGrupo%1").arg(f));
            widgets << frame;
            for (int i = 0; i < perFrame; ++i) {
                auto label = new QLabel(frame);
                label->setObjectName(QStringLiteral("lblDato%1_%2").arg(f).arg(i));
                label->setGeometry(300, 10 + i, 100, 20);
                widgets << label;
            }
        }
        const qv::ui::Window w(form.get());
        // Done once all widgets exist and the form has its starting size, and before any control
        // is assigned to the manager.
        manager.InicializarFormularioNormal(w);
        for (const qv::ui::Control &c : w.controls())
            manager.AsignarControlAdaptable(c, true, false, true, false);
    }
};

Form &formOf(int controls)
{
    return qv::bench::madeOnce(controls, [&] { return std::make_unique<Form>(controls); });
}

// The same arithmetic over the widgets themselves, in pixels.
void BM_BareRelayout(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)));
    int delta = 0;
    for (auto _ : state) {
        // Alternates 10 and 0, so x and width go from 300 and 100 to 290 and 90 and back. Qt skips
        // a geometry equal to the current one, so a constant value would time nothing.
        delta = delta == 0 ? 10 : 0;
        for (QWidget *w : f.widgets)
            w->setGeometry(300 - delta, w->y(), 100 - delta, w->height());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Resize(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)));
    const qv::ui::Window w(f.form.get());
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // The first pass widens the form to 810, the next returns it to 800, so Resize meets a new
        // width each time.
        f.form->resize(wide ? 810 : 800, 600);
        f.manager.Resize(w);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareStates(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)));
    for (auto _ : state) {
        QList<bool> saved;
        saved.reserve(f.widgets.size());
        // This attribute marks a widget disabled explicitly; isEnabled would also be false for one
        // that merely sits in a disabled parent.
        for (QWidget *w : f.widgets)
            saved << !w->testAttribute(Qt::WA_ForceDisabled);
        for (QWidget *w : f.widgets)
            w->setEnabled(false);
        // Same list and order as when saving, so saved[i] belongs to widgets[i].
        for (qsizetype i = 0; i < f.widgets.size(); ++i)
            f.widgets[i]->setEnabled(saved[i]);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveDisableRestoreStates(benchmark::State &state)
{
    Form &f = formOf(int(state.range(0)));
    const qv::ui::Window w(f.form.get());
    for (auto _ : state) {
        // Saving must come before disabling, or the disabled state would be what is restored.
        f.manager.GuardarEstadoControles(w);
        f.manager.DeshabilitarControles(w);
        f.manager.RecuperarEstadoControles(w);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BareRelayout)->Apply(qv::bench::atScale);
BENCHMARK(BM_Resize)->Apply(qv::bench::atScale);
BENCHMARK(BM_BareStates)->Apply(qv::bench::atScale);
BENCHMARK(BM_SaveDisableRestoreStates)->Apply(qv::bench::atScale);

} // namespace

QV_BENCH_APPLICATION(QApplication);
