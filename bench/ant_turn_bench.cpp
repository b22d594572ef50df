// The cost of an ant turn itself: a full arena of a plug-in that does nothing,
// against bare indirect calls of that same export; and how the cost per turn
// holds up from a few ants to a full arena.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "wrapping_math.h"

namespace colonyx::bench {
namespace {

// One whole ant pass of the engine: guarded call, callback table, upkeep.
void antPass(benchmark::State& state, int ants) {
    auto world = BenchWorld("bench_noop");
    FillWithAnts(*world, ants);
    for (auto _ : state) {
        world->StepCount = wrapAdd(world->StepCount, 1);
        world->AntPass();
    }
    state.counters["items"] = ants;
}

void AntTurnEngine(benchmark::State& state) { antPass(state, ArenaSize * ArenaSize); }

// The least a turn can cost: the same number of indirect calls of the no-op
// ExecAI, found by dlsym, with a 512-byte table by value and a memory block.
void AntTurnBaseline(benchmark::State& state) {
    const SharedLibrary library(BenchPluginPath("bench_noop"));
    const auto execAI = reinterpret_cast<TExecAI>(library.Symbol("ExecAI"));
    TAntCallbacks table{};
    std::vector<TAntMemory> memories(ArenaSize * ArenaSize);
    benchmark::DoNotOptimize(table);
    for (auto _ : state) {
        for (TAntMemory& memory : memories) execAI(table, &memory);
    }
    state.counters["items"] = static_cast<double>(memories.size());
}

void Growth(benchmark::State& state) { antPass(state, static_cast<int>(state.range(0))); }

BENCHMARK(AntTurnEngine)->Name("AntTurn/Engine")->MeasureProcessCPUTime();
BENCHMARK(AntTurnBaseline)->Name("AntTurn/Baseline")->MeasureProcessCPUTime();
BENCHMARK(Growth)->Name("Growth")->Arg(100)->Arg(1000)->Arg(4096)->MeasureProcessCPUTime();

}  // namespace
}  // namespace colonyx::bench
