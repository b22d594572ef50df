// colonyx-bench: runs the benchmarks, then prints the table of figures with
// their baselines, ratios and goals. Google Benchmark's own flags work as
// usual (--benchmark_filter=..., --benchmark_repetitions=...).

#include <benchmark/benchmark.h>

#include <vector>

#include "figures.h"

int main(int argc, char** argv) {
    // Three repetitions by default: the table takes the fastest, which other
    // work on a shared machine disturbs least. Flags given later win.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=3"),
                            const_cast<char*>("--benchmark_min_time=0.2")};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    colonyx::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    colonyx::bench::PrintFiguresTable(reporter.results(), stdout);
    benchmark::Shutdown();
    return 0;
}
