#pragma once

// The table that `make bench` ends with: each figure, its baseline from the
// same run, the ratio and the goal.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace colonyx::bench {

// What the benchmarks measured, by name ("AntTurn/Engine", "Growth/100").
class Results {
public:
    void Add(const benchmark::BenchmarkReporter::Run& run);
    bool Has(const std::string& name) const;
    // CPU seconds per item (the benchmark's "items" counter per iteration),
    // the fastest repetition: the least disturbed by other work on the machine.
    double SecondsPerItem(const std::string& name) const;
    // The largest value a counter took over the repetitions.
    double MaxCounter(const std::string& name, const std::string& counter) const;

private:
    struct Repetition {
        double secondsPerIteration = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, std::vector<Repetition>> runs_;
};

// Keeps every repetition for the table. With `details` it also prints Google
// Benchmark's own console lines (the median and spread when repeating);
// without, only a line about the machine.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(bool details) : details_(details) {}
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    const Results& results() const { return results_; }

private:
    bool details_;
    Results results_;
};

// Prints the table; returns the number of goals missed.
int PrintFiguresTable(const Results& results, std::FILE* out);

}  // namespace colonyx::bench
