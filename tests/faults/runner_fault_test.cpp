// The headless runner survives crashing and hanging plug-ins: it reports each
// on standard error, plays the match to its end and lists the standings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct MatchRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

MatchRun RunMatch(const std::string& arguments) {
    MatchRun run;
    const std::string command = std::string(COLONYX_MATCH_EXE) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

TEST(RunnerWithFaultyPlugins, PlaysTheMatchToItsEnd) {
    const std::string dir = COLONYX_TEST_PLUGIN_DIR;
    const MatchRun run = RunMatch("--seed 3 --steps 6 --turn-limit 100 " + dir + "/walker.so " + dir +
                             "/fault_null_write.so " + dir + "/fault_hang.so " + dir + "/fault_stack_overflow.so");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    // One failure ends a step, so the three faulty teams (in the order of the
    // ant pass: nests (36,35), (37,51), (55,5)) fail in steps 1, 2 and 3.
    for (const char* report :
         {"The plug-in fault_stack_overflow.so of team 3 (fault_stack_overflow.so) crashed at step 1: stack overflow "
          "(SIGSEGV). It is out of the match until the next Load.",
          "The plug-in fault_null_write.so of team 1 (fault_null_write.so) crashed at step 2: invalid memory access "
          "(SIGSEGV) at address 0x0.",
          "The plug-in fault_hang.so of team 2 (fault_hang.so) did not return from ExecAI within 100 ms at step 3 and "
          "was stopped."})
        EXPECT_NE(run.output.find(report), std::string::npos) << report << "\n" << run.output;
    EXPECT_NE(run.output.find("Final standings at step 6:"), std::string::npos) << run.output;
    // The well-behaved team played all six steps: 1000 - 6 x 10 energy.
    const size_t walker = run.output.rfind("Walker\n");
    ASSERT_NE(walker, std::string::npos) << run.output;
    const std::string line = run.output.substr(run.output.rfind('\n', walker) + 1, walker - run.output.rfind('\n', walker));
    EXPECT_NE(line.find(" 940 "), std::string::npos) << line;
}

}  // namespace
