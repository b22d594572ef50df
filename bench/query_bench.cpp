// Query callbacks called through the table by a plug-in, against the same
// loop calling a function that reads one byte of a 64 x 64 array.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "bench_support.h"
#include "query_order.h"

namespace colonyx::bench {
namespace {

constexpr int32_t kQueriesPerTurn = 4096;  // the turn's own cost is lost in them
constexpr TPoint kAskerCell{32, 32};

using ReadFn = int32_t (*)(void* context, int32_t x, int32_t y);
using QueryLoopFn = int32_t (*)(ReadFn read, void* context, int32_t count);

// The asker stands amid ants of other teams and scent marks, so that every
// branch of the answers is taken.
void Query(benchmark::State& state, int32_t query) {
    auto world = BenchWorld("bench_query");
    std::mt19937 random(3);
    for (int32_t dx = -4; dx <= 4; ++dx) {
        for (int32_t dy = -4; dy <= 4; ++dy) {
            const TPoint cell{kAskerCell.x + dx, kAskerCell.y + dy};
            if (random() % 3 == 0) world->Scent.Set(cell.x, cell.y, static_cast<uint8_t>('A' + random() % 26));
            if ((dx != 0 || dy != 0) && random() % 3 == 0) {
                auto* other = new TAnt(*world, EndlessEnergy, static_cast<uint8_t>(random() % MaxTeams));
                other->FPos = cell;
                world->PutAnt(cell, other);
            }
        }
    }
    auto* asker = new TAnt(*world, EndlessEnergy, 0);
    asker->FHeading = 1;
    world->PutAnt(kAskerCell, asker);
    const QueryOrder order{query, kQueriesPerTurn, 0};
    std::memcpy(asker->FMemory.bytes, &order, sizeof order);

    for (auto _ : state) {
        asker->FEnergy = EndlessEnergy;
        asker->Update(kAskerCell);
    }
    state.counters["items"] = kQueriesPerTurn;
}

void QueryBaseline(benchmark::State& state) {
    const SharedLibrary loop(BenchPluginPath("bench_query"));
    const SharedLibrary reader(BenchPluginPath("bench_read_byte"));
    const auto queryLoop = reinterpret_cast<QueryLoopFn>(loop.Symbol("BenchQueryLoop"));
    const auto readByte = reinterpret_cast<ReadFn>(reader.Symbol("BenchReadByte"));
    uint8_t cells[ArenaSize][ArenaSize];
    std::mt19937 random(5);
    for (auto& column : cells)
        for (uint8_t& cell : column) cell = static_cast<uint8_t>(random());
    for (auto _ : state) benchmark::DoNotOptimize(queryLoop(readByte, cells, kQueriesPerTurn));
    state.counters["items"] = kQueriesPerTurn;
}

BENCHMARK_CAPTURE(Query, FoodAt, QueryFoodAt)->Name("Query/FoodAt")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(Query, AntAt, QueryAntAt)->Name("Query/AntAt")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(Query, ScentAt, QueryScentAt)->Name("Query/ScentAt")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(Query, GetEnergy, QueryGetEnergy)->Name("Query/GetEnergy")->MeasureProcessCPUTime();
BENCHMARK(QueryBaseline)->Name("Query/Baseline")->MeasureProcessCPUTime();

}  // namespace
}  // namespace colonyx::bench
