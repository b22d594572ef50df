// NearestScent against the full scan of the 4096 cells, on the same arenas
// and from the same cells: marks near the ant, one mark far away, no mark.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "live_arena.h"
#include "scent_map.h"

namespace colonyx::bench {
namespace {

constexpr int32_t kNearDistance = 5;

struct Probe {
    ScentMap map;
    std::vector<TPoint> from;
};

// The live arena's scent, asked from every cell whose nearest mark is
// kNearDistance away: the slowest of the near answers.
const Probe& nearProbe() {
    static const Probe probe = [] {
        Probe p;
        p.map = SharedLiveArena().Scent;
        for (int32_t x = 0; x < ArenaSize; ++x)
            for (int32_t y = 0; y < ArenaSize; ++y)
                if (p.map.NearestMarkByScan({x, y}) == kNearDistance) p.from.push_back({x, y});
        return p;
    }();
    return probe;
}

// One mark, asked from the cell farthest from it (distance 64).
const Probe& farProbe() {
    static const Probe probe = [] {
        Probe p;
        p.map.Fill(NoScent);
        p.map.Set(5, 9, 'A');
        p.from = {{37, 41}};
        return p;
    }();
    return probe;
}

const Probe& emptyProbe() {
    static const Probe probe = [] {
        Probe p;
        p.map.Fill(NoScent);
        p.from = {{0, 0}, {31, 17}, {63, 63}};
        return p;
    }();
    return probe;
}

void nearest(benchmark::State& state, const Probe& (*probeOf)(), bool scan) {
    const Probe& probe = probeOf();
    if (probe.from.empty()) {
        state.SkipWithError("the live arena has no cell whose nearest mark is 5 away");
        return;
    }
    for (auto _ : state) {
        for (const TPoint from : probe.from) {
            benchmark::DoNotOptimize(scan ? probe.map.NearestMarkByScan(from) : probe.map.NearestMark(from));
        }
    }
    state.counters["items"] = static_cast<double>(probe.from.size());
}

BENCHMARK_CAPTURE(nearest, Near, nearProbe, false)->Name("NearestScent/Near")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(nearest, NearScan, nearProbe, true)->Name("NearestScent/NearScan")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(nearest, Far, farProbe, false)->Name("NearestScent/Far")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(nearest, FarScan, farProbe, true)->Name("NearestScent/FarScan")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(nearest, None, emptyProbe, false)->Name("NearestScent/None")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(nearest, NoneScan, emptyProbe, true)->Name("NearestScent/NoneScan")
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace colonyx::bench
