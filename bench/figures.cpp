/*
 * Collects Google Benchmark runs into per-name lists of repetitions and turns them into the
 * closing table of figures. CollectingReporter receives each batch of runs and passes every one to
 * Results::Add, which keeps only plain iterations keyed by name; the reporter also decides what
 * reaches the console. After all benchmarks have run, PrintFiguresTable builds the rows from the
 * fixed list in buildRows, sizes the columns from their text and prints each row with a verdict.
 * Most figures check Has first, and a missing benchmark turns its row into dashes marked not run.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <limits>

#include "bench_support.h"

namespace colonyx::bench {

namespace {

// The key is the registered name plus its argument: Name("Growth") with Arg(100) gives
// "Growth/100". Repetition and other suffixes are left out, so all repetitions of one benchmark
// share a key.
std::string runKey(const benchmark::BenchmarkReporter::Run& run) {
    std::string key = run.run_name.function_name;
    if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
    return key;
}

// snprintf cuts off any text past the 64-byte buffer rather than writing beyond it.
std::string printf1(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Picks the largest unit that keeps the value at least 1: 1.23e-5 s is 12300 ns, which is not
// under 1e3 but is under 1e6, so it prints "12.30 us".
std::string timeText(double seconds) {
    const double ns = seconds * 1e9;
    if (ns < 1e3) return printf1("%.2f ns", ns);
    if (ns < 1e6) return printf1("%.2f us", ns / 1e3);
    if (ns < 1e9) return printf1("%.2f ms", ns / 1e6);
    return printf1("%.2f s", ns / 1e9);
}

// Below 0.1, four decimals keep small ratios readable: 0.0042 prints as "0.0042x" where two
// decimals would give "0.00x".
std::string ratioText(double ratio) { return printf1(ratio < 0.1 ? "%.4fx" : "%.2fx", ratio); }

// Met and Missed count toward the goal tally; Info rows only report a figure, and NoData marks a
// figure whose benchmarks did not run.
enum class Verdict { Met, Missed, Info, NoData };

// One table line with every cell already turned into text, so the printer only pads.
struct Row {
    std::string figure;
    std::string ours;
    std::string baseline;
    std::string ratio;
    std::string goal;
    Verdict verdict = Verdict::NoData;
};

Row noData(const std::string& figure, const std::string& goal) {
    return {figure, "-", "-", "-", goal, Verdict::NoData};
}

// Ratio of two timed benchmarks, per item, checked against an upper limit.
Row timeRatio(const Results& r, const std::string& figure, const std::string& ours, const std::string& base,
              double limit, const std::string& goal) {
    // The ratio needs both sides; if either was filtered out or reported an error, the row shows
    // dashes.
    if (!r.Has(ours) || !r.Has(base)) return noData(figure, goal);
    const double o = r.SecondsPerItem(ours);
    const double b = r.SecondsPerItem(base);
    const double ratio = o / b;
    // A ratio equal to the limit counts as met. For example, 3 ns against 2 ns gives 1.50x, which
    // is within a limit of 2.
    return {figure, timeText(o), timeText(b), ratioText(ratio), goal, ratio <= limit ? Verdict::Met : Verdict::Missed};
}

std::vector<Row> buildRows(const Results& r) {
    std::vector<Row> rows;
    // Each row names the two keys it divides, and those strings must match the Name() given at
    // registration or the row reads not run.
    rows.push_back(timeRatio(r, "Ant turn, 4096 ants, no-op plug-in (per turn)", "AntTurn/Engine", "AntTurn/Baseline",
                             2.0, "<= 2x"));
    // All four query figures are divided by the same Query/Baseline figure.
    for (const char* query : {"FoodAt", "AntAt", "ScentAt", "GetEnergy"}) {
        rows.push_back(timeRatio(r, std::string("Query ") + query + " through the table (per call)",
                                 std::string("Query/") + query, "Query/Baseline", 1.5, "<= 1.5x"));
    }
    // A limit below 1 asks ours to be faster: 1.0 / 20 requires the search to take at most a
    // twentieth of the full scan.
    rows.push_back(timeRatio(r, "NearestScent, nearest mark 5 away (live)", "NearestScent/Near",
                             "NearestScent/NearScan", 1.0 / 20, "<= 0.05x (20x faster)"));
    rows.push_back(timeRatio(r, "NearestScent, one mark 64 away", "NearestScent/Far", "NearestScent/FarScan", 1.0,
                             "<= 1x (never slower)"));
    rows.push_back(timeRatio(r, "NearestScent, no mark", "NearestScent/None", "NearestScent/NoneScan", 0.01,
                             "<= 0.01x (constant)"));
    rows.push_back(timeRatio(r, "Frame, live arena after 500 steps", "Frame/Live", "Frame/Memset", 10.0, "<= 10x"));
    rows.push_back(timeRatio(r, "Frame, crowded arena (worst case)", "Frame/Crowded", "Frame/Memset", 10.0, "<= 10x"));

    // The window's 100 ms tick in seconds; the live-match figures are shown as a share of it.
    constexpr double kTick = 0.100;
    // A negative limit marks a row as information only, and its share is still printed.
    for (const auto& [name, figure, goal, limit] :
         {std::tuple{"LiveMatch/Tick", "Live match: step + paint + inspector", "< 5 % of tick", 0.05},
          std::tuple{"LiveMatch/Step", "Live match: step alone", "(part of the above)", -1.0}}) {
        if (!r.Has(name)) {
            rows.push_back(noData(figure, goal));
            continue;
        }
        const double o = r.SecondsPerItem(name);
        // For example, 4 ms per tick gives 4.00 % and 0.04 < 0.05, so the goal is met; exactly 5 %
        // misses because the test is strict.
        rows.push_back({figure, timeText(o), "100 ms tick", printf1("%.2f %%", 100 * o / kTick), goal,
                        limit < 0 ? Verdict::Info : (o / kTick < limit ? Verdict::Met : Verdict::Missed)});
    }

    // Both keys derive from LiveMatchSteps, giving "Runner/Live/500" and "Runner/Live/1000".
    const std::string shortRun = "Runner/Live/" + std::to_string(LiveMatchSteps);
    const std::string longRun = "Runner/Live/" + std::to_string(2 * LiveMatchSteps);
    if (r.Has(shortRun) && r.Has(longRun)) {
        // Subtracting the shorter run removes what both runs share, leaving steps 500..1000. For
        // example, 2.5 s minus 0.5 s is 2.0 s, and 500 / 2.0 = 250 steps per second, shown as 25x
        // the tick's 10 per second.
        const double seconds = r.SecondsPerItem(longRun) - r.SecondsPerItem(shortRun);
        const double stepsPerSecond = LiveMatchSteps / seconds;
        rows.push_back({"Runner steps per second, steps 500..1000", printf1("%.0f /s", stepsPerSecond), "10 /s (tick)",
                        printf1("%.0fx", stepsPerSecond / 10), "(the tick's share above)", Verdict::Info});
    } else {
        rows.push_back(noData("Runner steps per second, steps 500..1000", "-"));
    }

    // Each size is divided by the 4096-ant figure, so the 4096 row shows 1.00x whenever it has
    // data; the goal keeps the cost per ant within 20 % either way.
    for (const int ants : {100, 1000, 4096}) {
        const std::string figure = "Growth: per turn with " + std::to_string(ants) + " ants";
        const std::string name = "Growth/" + std::to_string(ants);
        if (!r.Has(name) || !r.Has("Growth/4096")) {
            rows.push_back(noData(figure, "0.8x..1.2x"));
            continue;
        }
        const double o = r.SecondsPerItem(name);
        const double b = r.SecondsPerItem("Growth/4096");
        const double ratio = o / b;
        rows.push_back({figure, timeText(o), timeText(b) + " (4096)", ratioText(ratio), "0.8x..1.2x",
                        ratio >= 0.8 && ratio <= 1.2 ? Verdict::Met : Verdict::Missed});
    }

    if (r.Has(longRun) && r.Has("Runner/Floor")) {
        // The counter is in KiB and dividing by 1024 gives MiB, taking the larger peak of the two
        // runs. For example, 15360 KiB is 15.0 MiB, which is under the 20 MiB goal.
        const double peak =
            std::max(r.MaxCounter(longRun, "peak_rss_kib"), r.MaxCounter(shortRun, "peak_rss_kib")) / 1024;
        // The floor run's peak is printed beside it as the baseline, and the ratio divides by it.
        const double floor = r.MaxCounter("Runner/Floor", "peak_rss_kib") / 1024;
        rows.push_back({"Peak RSS of colonyx-match, live match", printf1("%.1f MiB", peak),
                        printf1("%.1f MiB (floor)", floor), ratioText(peak / floor), "< 20 MiB",
                        peak < 20 ? Verdict::Met : Verdict::Missed});
    } else {
        rows.push_back(noData("Peak RSS of colonyx-match, live match", "< 20 MiB"));
    }
    return rows;
}

// NoData falls through to the default and prints as not run.
const char* verdictText(Verdict v) {
    switch (v) {
        case Verdict::Met: return "met";
        case Verdict::Missed: return "MISSED";
        case Verdict::Info: return "-";
        default: return "not run";
    }
}

}  // namespace

// Aggregates such as mean and median, runs that reported an error and runs with no iterations are
// dropped, the last so that the division below never divides by zero.
void Results::Add(const benchmark::BenchmarkReporter::Run& run) {
    if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration || run.error_occurred || run.iterations == 0)
        return;
    Repetition rep;
    // CPU time, so that other work on a shared machine does not count; a
    // benchmark that times a child process gives the child's CPU time itself.
    const bool manual = run.run_name.time_type == "manual_time";
    rep.secondsPerIteration =
        (manual ? run.real_accumulated_time : run.cpu_accumulated_time) / static_cast<double>(run.iterations);
    // Counters are kept as plain values; SecondsPerItem reads the items counter from here.
    for (const auto& [name, counter] : run.counters) rep.counters[name] = counter.value;
    runs_[runKey(run)].push_back(rep);
}

// Callers check this first, because the readers below use at(), which throws std::out_of_range for
// an unknown name.
bool Results::Has(const std::string& name) const { return runs_.count(name) != 0; }

double Results::SecondsPerItem(const std::string& name) const {
    double best = std::numeric_limits<double>::infinity();
    for (const Repetition& rep : runs_.at(name)) {
        const auto items = rep.counters.find("items");
        // A missing or non-positive items counter counts as one item, giving time per iteration.
        // For example, 20 us per pass of 4096 ants gives about 4.9 ns per ant.
        const double n = items != rep.counters.end() && items->second > 0 ? items->second : 1;
        best = std::min(best, rep.secondsPerIteration / n);
    }
    return best;
}

double Results::MaxCounter(const std::string& name, const std::string& counter) const {
    // Because the search starts from 0, a counter that no repetition reported reads as 0.
    double most = 0;
    for (const Repetition& rep : runs_.at(name)) {
        const auto it = rep.counters.find(counter);
        if (it != rep.counters.end()) most = std::max(most, it->second);
    }
    return most;
}

// With details, the library prints its usual context header instead.
bool CollectingReporter::ReportContext(const Context& context) {
    if (details_) return ConsoleReporter::ReportContext(context);
    // Otherwise one machine line replaces that header, and returning true lets the runs go ahead.
    const benchmark::CPUInfo& cpu = context.cpu_info;
    std::fprintf(stdout, "Machine: %d CPUs at %.0f MHz, load average %s\n", cpu.num_cpus,
                 cpu.cycles_per_second / 1e6,
                 cpu.load_avg.empty() ? "unknown" : printf1("%.2f", cpu.load_avg.front()).c_str());
    std::fflush(stdout);
    return true;
}

void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    // Every run goes to Results, which does its own filtering; only median and
    // coefficient-of-variation aggregates are set aside for the console.
    for (const Run& run : runs) {
        results_.Add(run);
        if (run.run_type == Run::RT_Aggregate && (run.aggregate_name == "median" || run.aggregate_name == "cv"))
            shown.push_back(run);
    }
    // With a single repetition no aggregates exist, so `shown` stays empty and every run is
    // printed instead.
    if (details_) ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
}

int PrintFiguresTable(const Results& results, std::FILE* out) {
    const std::vector<Row> rows = buildRows(results);
    const Row header{"Figure", "Ours", "Baseline", "Ratio", "Goal", Verdict::Info};
    // Widths start at zero and grow to the longest text in each column, header included.
    size_t w[5] = {};
    auto widen = [&](const Row& row) {
        w[0] = std::max(w[0], row.figure.size());
        w[1] = std::max(w[1], row.ours.size());
        w[2] = std::max(w[2], row.baseline.size());
        w[3] = std::max(w[3], row.ratio.size());
        w[4] = std::max(w[4], row.goal.size());
    };
    widen(header);
    for (const Row& row : rows) widen(row);
    auto print = [&](const Row& row, const char* verdict) {
        // Figure and goal are left-aligned, the three numeric columns are right-aligned, and the
        // verdict comes last without padding.
        std::fprintf(out, "%-*s  %*s  %*s  %*s  %-*s  %s\n", static_cast<int>(w[0]), row.figure.c_str(),
                     static_cast<int>(w[1]), row.ours.c_str(), static_cast<int>(w[2]), row.baseline.c_str(),
                     static_cast<int>(w[3]), row.ratio.c_str(), static_cast<int>(w[4]), row.goal.c_str(), verdict);
    };
    // The 10 covers the five two-space gaps, and the 6 adds room for the verdict column.
    const size_t width = w[0] + w[1] + w[2] + w[3] + w[4] + 10 + 6;
    std::fprintf(out, "\n%s\n", std::string(width, '=').c_str());
    print(header, "Verdict");
    std::fprintf(out, "%s\n", std::string(width, '-').c_str());
    int missed = 0;
    for (const Row& row : rows) {
        print(row, verdictText(row.verdict));
        missed += row.verdict == Verdict::Missed;
    }
    std::fprintf(out, "%s\n", std::string(width, '=').c_str());
    // The tally counts only Met and Missed rows, so Info and not-run rows change neither number.
    std::fprintf(out,
                 "Ratio = ours / baseline, both measured in this run: CPU time of the process, the fastest of its\n"
                 "repetitions.\n"
                 "Goals met: %d of %d.\n",
                 static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                                [](const Row& row) { return row.verdict == Verdict::Met; })),
                 static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) {
                     return row.verdict == Verdict::Met || row.verdict == Verdict::Missed;
                 })));
    return missed;
}

}  // namespace colonyx::bench
