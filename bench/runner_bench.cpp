// The real headless runner, colonyx-match, as a child process: its speed in
// the live match (the child's CPU time) and its peak resident size.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace colonyx::bench {
namespace {

constexpr int kSampleMs = 2;  // how often the child's peak is read

struct ChildRun {
    double cpuSeconds = 0;  // user + system time of the child
    double peakKiB = 0;     // VmHWM: the child's own peak resident size
    bool ok = false;
};

// VmHWM of a running process, in KiB; 0 once it has gone.
double peakResidentKiB(pid_t pid) {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtod(line + 6, nullptr);
    }
    std::fclose(status);
    return kib;
}

// Runs colonyx-match with `args`. The peak is read from /proc while the child
// runs, last when its results arrive just before it ends: ru_maxrss would not
// do, since it counts the memory of the parent that spawned the child.
ChildRun runMatch(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {ProgramFilePath("colonyx-match")};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    ChildRun run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    for (;;) {
        pollfd readable{out[0], POLLIN, 0};
        const int ready = poll(&readable, 1, kSampleMs);
        run.peakKiB = std::max(run.peakKiB, peakResidentKiB(pid));
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::vector<std::string> liveMatchArgs(int32_t steps) {
    std::vector<std::string> args = {"--seed", std::to_string(LiveMatchSeed), "--steps", std::to_string(steps)};
    for (int team = 0; team < MaxTeams; ++team)
        args.push_back(ProgramFilePath(team % 2 == 0 ? "forager.so" : "raider.so"));
    return args;
}

void timeChild(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const ChildRun run = runMatch(args);
        if (!run.ok) {
            state.SkipWithError("colonyx-match did not run to its end; build it with `make bench`");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
        state.counters["peak_rss_kib"] = run.peakKiB;
    }
    state.counters["items"] = 1;
}

// The live match to step 500 and to step 1000: the difference is the speed
// from step 500 on, with start-up and loading taken out.
void RunnerLive(benchmark::State& state) { timeChild(state, liveMatchArgs(static_cast<int32_t>(state.range(0)))); }

// The runner's floor: one plug-in that does nothing, one step.
void RunnerFloor(benchmark::State& state) {
    timeChild(state, {"--steps", "1", "--seed", "1", BenchPluginPath("bench_noop")});
}

BENCHMARK(RunnerLive)->Name("Runner/Live")->Arg(LiveMatchSteps)->Arg(2 * LiveMatchSteps)->Iterations(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RunnerFloor)->Name("Runner/Floor")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace colonyx::bench
