// One full paint of the field into the off-screen picture, against a memset
// of the picture's 786,432 bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>

#include "bench_support.h"
#include "field_renderer.h"
#include "live_arena.h"

namespace colonyx::bench {
namespace {

// Far busier than a match: an ant on every other cell with every heading,
// eggs on a quarter of the cells, a scent letter on every cell.
std::unique_ptr<World> crowdedArena() {
    auto world = std::make_unique<World>(17);
    world->log.SetRetain(false);
    world->GenerateNew();
    std::mt19937 random(19);
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            world->Scent.Set(x, y, static_cast<uint8_t>('A' + random() % 26));
            const auto team = static_cast<uint8_t>(random() % MaxTeams);
            if ((x + y) % 2 == 0) {
                auto* ant = new TAnt(*world, 500, team);
                ant->FHeading = static_cast<uint8_t>(random() % 4);
                world->PutAnt({x, y}, ant);
            } else if (random() % 2 == 0) {
                world->EggList.Add(std::make_unique<TEgg>(*world, 200, team, TPoint{x, y}));
            }
        }
    }
    return world;
}

void paint(benchmark::State& state, World& world) {
    QImage picture = MakeFieldBitmap();
    for (auto _ : state) {
        RenderField(world, picture);
        benchmark::ClobberMemory();
    }
    state.counters["items"] = 1;
}

void FrameLive(benchmark::State& state) { paint(state, SharedLiveArena()); }

void FrameCrowded(benchmark::State& state) {
    const auto world = crowdedArena();
    paint(state, *world);
}

void FrameMemset(benchmark::State& state) {
    QImage picture = MakeFieldBitmap();
    uchar* const bits = picture.bits();
    const auto size = static_cast<size_t>(picture.sizeInBytes());
    for (auto _ : state) {
        std::memset(bits, 0, size);
        benchmark::ClobberMemory();
    }
    state.counters["items"] = 1;
}

BENCHMARK(FrameLive)->Name("Frame/Live")->MeasureProcessCPUTime();
BENCHMARK(FrameCrowded)->Name("Frame/Crowded")->MeasureProcessCPUTime();
BENCHMARK(FrameMemset)->Name("Frame/Memset")->MeasureProcessCPUTime();

}  // namespace
}  // namespace colonyx::bench
