// The live match in the window's rhythm: from the state after 500 steps, each
// tick runs one step, paints the field and fills the inspector. What share of
// the 100 ms tick does that take?

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "cell_inspector.h"
#include "field_renderer.h"

namespace colonyx::bench {
namespace {

constexpr int kTicks = 200;  // steps 501..700, the same ones in every repetition

// The inspector looks at the cell of the first ant in scan order, as a user
// pointing at an ant would have it; an ant-less arena gives the middle cell.
TPoint pointedCell(const World& world) {
    for (int32_t x = 0; x < ArenaSize; ++x)
        for (int32_t y = 0; y < ArenaSize; ++y)
            if (world.AntMap[x][y] != nullptr) return {x, y};
    return {ArenaSize / 2, ArenaSize / 2};
}

void LiveTick(benchmark::State& state) {
    auto world = LiveMatch(LiveMatchSteps);
    QImage picture = MakeFieldBitmap();
    const TPoint cell = pointedCell(*world);
    for (auto _ : state) {
        world->Step();
        RenderField(*world, picture);
        benchmark::DoNotOptimize(InspectCell(*world, cell));
    }
    state.counters["items"] = 1;
}

// The step alone, over the same steps.
void LiveStep(benchmark::State& state) {
    auto world = LiveMatch(LiveMatchSteps);
    for (auto _ : state) benchmark::DoNotOptimize(world->Step());
    state.counters["items"] = 1;
}

BENCHMARK(LiveTick)->Name("LiveMatch/Tick")->Iterations(kTicks)->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();
BENCHMARK(LiveStep)->Name("LiveMatch/Step")->Iterations(kTicks)->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace colonyx::bench
