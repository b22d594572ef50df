// colonyx-bench: runs the benchmarks, then prints the table of figures with
// their baselines, ratios and goals. --details also prints Google Benchmark's
// own lines; its flags work as usual (--benchmark_filter=...,
// --benchmark_repetitions=...).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "figures.h"

int main(int argc, char** argv) {
    // Five short repetitions of each benchmark, interleaved at random with
    // those of the others: the table takes the fastest of each, so a figure
    // and its baseline both get the machine's quietest moments. Flags given
    // on the command line come later and win.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_repetitions=5"),
                            const_cast<char*>("--benchmark_min_time=0.1"),
                            const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    bool details = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--details") == 0) {
            details = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    colonyx::bench::CollectingReporter reporter(details);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    colonyx::bench::PrintFiguresTable(reporter.results(), stdout);
    benchmark::Shutdown();
    return 0;
}
