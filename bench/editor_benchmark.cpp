// Opening the editor at the scales hosts give, off-screen: building the
// frame, its images and views and drawing it once, then closing it. The
// target: under 50 ms at 3x. The first opening at a scale in a process also
// decodes that density's drawings, which every later one shares.
//   build/editor_benchmark
#include <benchmark/benchmark.h>

#include "editor/wideon_gui.h"
#include "plugin/wideon.h"

namespace {

void openDrawClose(Wideon& effect) {
    effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
}

// Once, before anything has decoded the 3x drawings: what the first editor of a module pays.
void FirstOpenAt3x(benchmark::State& state) {
    Wideon effect(nullptr);
    effect.editorPanel()->setScale(3.0);
    for (auto _ : state) openDrawClose(effect);
}
BENCHMARK(FirstOpenAt3x)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every later opening; the argument is the scale in tenths.
void OpenAtScale(benchmark::State& state) {
    Wideon effect(nullptr);
    effect.editorPanel()->setScale(static_cast<double>(state.range(0)) / 10.0);
    openDrawClose(effect);  // the module's drawings decoded, as after a first editor
    for (auto _ : state) openDrawClose(effect);
}
BENCHMARK(OpenAtScale)->Arg(10)->Arg(15)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
