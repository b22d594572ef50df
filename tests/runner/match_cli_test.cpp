// colonyx-match's contract, checked by running the real program with real
// plug-ins: usage errors, exact output of scripted matches, determinism,
// failures inside plug-ins, the progress line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_process.h"

namespace colonyx::testing {
namespace {

namespace fs = std::filesystem;

// Every usage error prints this as its second stderr line, and --help prints it as its first
// stdout line.
const std::string kUsageLine = "Usage: colonyx-match [options] PLUGIN...";

// Test plug-ins come from the test build's plug-in folder and the sample AIs from the program
// folder; callers give the name without its .so.
std::string testPlugin(const std::string& name) { return std::string(COLONYX_TEST_PLUGIN_DIR) + "/" + name + ".so"; }
std::string samplePlugin(const std::string& name) { return std::string(COLONYX_PROGRAM_DIR) + "/" + name + ".so"; }

// amber, basil and odd stand still, so their output is fixed whatever the seed; odd's team name
// holds control bytes, and grazer's road depends on the ground.
const std::string amber = testPlugin("runner_amber");
const std::string basil = testPlugin("runner_basil");
const std::string odd = testPlugin("runner_odd");
const std::string grazer = testPlugin("runner_grazer");

ProcessResult runMatch(const std::vector<std::string>& args, const ProcessSetup& setup = {}) {
    return RunProcess(COLONYX_MATCH_EXE, args, setup);
}

// Splits on '\n' without keeping the separators; a final newline adds no empty entry, but an empty
// line inside does: "a\n\nb\n" gives {"a", "", "b"}, and empty text gives no lines at all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each row is one wrong command line; the program must exit with 2, print nothing on stdout, and
// put exactly the row's message and then the usage line on stderr.
TEST(MatchCli, UsageErrorsGiveOneLineUsageAndStatusTwo) {
    const fs::path folder = fs::temp_directory_path();
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string message;  // the whole first line of stderr
    };
    // Options are read wherever they stand, so '--steps' after the plug-in still counts as missing
    // its value; thirteen copies of one plug-in exceed the limit of 12 teams even though the file
    // is valid.
    const std::vector<Row> rows = {
        {"typo in an option", {"--setps", "10", amber},
         "colonyx-match: unknown option '--setps'; did you mean '--steps'?"},
        {"unknown option", {"--fast", amber}, "colonyx-match: unknown option '--fast'; see --help for the options"},
        {"steps not a number", {"--steps", "many", amber},
         "colonyx-match: --steps needs a whole number from 1 to 2147483647, not 'many'"},
        {"steps zero", {"--steps", "0", amber},
         "colonyx-match: --steps needs a whole number from 1 to 2147483647, not '0'"},
        {"steps negative", {"--steps=-5", amber},
         "colonyx-match: --steps needs a whole number from 1 to 2147483647, not '-5'"},
        {"steps missing its value", {amber, "--steps"}, "colonyx-match: --steps needs a value"},
        {"seed negative", {"--seed", "-1", amber},
         "colonyx-match: --seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
        {"every zero", {"--every", "0", amber},
         "colonyx-match: --every needs a whole number from 1 to 2147483647, not '0'"},
        {"turn limit not a number", {"--turn-limit", "1s", amber},
         "colonyx-match: --turn-limit needs a whole number from 1 to 2147483647 of milliseconds, not '1s'"},
        {"no such file", {"/nonexistent/ai.so"}, "colonyx-match: no such file: '/nonexistent/ai.so'"},
        {"a folder", {amber, folder.string()},
         "colonyx-match: '" + folder.string() + "' is a folder, not a plug-in library"},
        {"thirteen plug-ins", std::vector<std::string>(13, amber),
         "colonyx-match: 13 plug-ins given; at most 12 can play, one per team"},
        {"no plug-in", {"--steps", "10"},
         "colonyx-match: no plug-in given; name at least one plug-in library (.so)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult r = runMatch(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "") << "nothing may run before the arguments are right";
        const std::vector<std::string> err = lines(r.err);
        // ASSERT ends the whole test, not just this row, so rows after a short stderr go
        // unchecked; it keeps err[1] from being read past the end.
        ASSERT_GE(err.size(), 2u) << r.err;
        EXPECT_EQ(err[0], row.message);
        EXPECT_EQ(err[1], kUsageLine);
    }
}

// --help and --version both exit with 0 and write only to stdout; the version output is the
// program name, COLONYX_VERSION and a newline.
TEST(MatchCli, HelpAndVersion) {
    const ProcessResult help = runMatch({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(lines(help.out).at(0), kUsageLine);
    for (const char* option : {"--steps N", "--seed S", "--log", "--every N", "--json", "--turn-limit MS",
                               "--version"}) {
        EXPECT_TRUE(contains(help.out, option)) << option;
    }

    const ProcessResult version = runMatch({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("colonyx-match ") + COLONYX_VERSION + "\n");
}

// Plug-ins that stand still and log a fixed line per turn make every byte of
// the output known in advance, whatever the seed.
TEST(MatchCli, ScriptedMatchesPrintExactly) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Row> rows = {
        {"log lines of every step, the load flow's step 1 included",
         {"--seed", "5", "--steps", "3", "--log", amber, basil},
         "Seed: 5\n"
         "DLL: turn 1 home [18,13]\n"
         "DLL: turn 1 home [37,51]\n"
         "DLL: turn 2 home [18,13]\n"
         "DLL: turn 2 home [37,51]\n"
         "DLL: turn 3 home [18,13]\n"
         "DLL: turn 3 home [37,51]\n"
         "\n"
         "Final standings at step 3:\n"
         "Rank  Slot   Ants   Eggs      Energy  Team\n"
         "   1     0      1      0         970  Amber\n"
         "   2     1      1      0         970  Basil\n"},
        {"standings every 2 steps and at the end",
         {"--seed", "5", "--steps", "5", "--every", "2", basil, amber},
         "Seed: 5\n"
         "\n"
         "Standings at step 2:\n"
         "Rank  Slot   Ants   Eggs      Energy  Team\n"
         "   1     0      1      0         980  Basil\n"
         "   2     1      1      0         980  Amber\n"
         "\n"
         "Standings at step 4:\n"
         "Rank  Slot   Ants   Eggs      Energy  Team\n"
         "   1     0      1      0         960  Basil\n"
         "   2     1      1      0         960  Amber\n"
         "\n"
         "Final standings at step 5:\n"
         "Rank  Slot   Ants   Eggs      Energy  Team\n"
         "   1     0      1      0         950  Basil\n"
         "   2     1      1      0         950  Amber\n"},
        {"every step of a one-step match is the end",
         {"--seed", "5", "--steps", "1", "--every", "1", amber},
         "Seed: 5\n"
         "\n"
         "Final standings at step 1:\n"
         "Rank  Slot   Ants   Eggs      Energy  Team\n"
         "   1     0      1      0         990  Amber\n"},
        {"a name with control bytes in the table",
         {"--seed", "5", "--steps", "2", odd},
         "Seed: 5\n"
         "\n"
         "Final standings at step 2:\n"
         "Rank  Slot   Ants   Eggs      Energy  Team\n"
         "   1     0      1      0         980  O\"d\\d\\x0A\\x09\xC3\xA9\xFF\n"},
        {"json with a name that needs escaping",
         {"--json", "--seed", "9", "--steps", "4", odd, amber},
         "{\"seed\":9,\"steps\":4,\"teams\":["
         "{\"slot\":0,\"name\":\"O\\\"d\\\\d\\n\\t\xC3\xA9\\u00ff\",\"ants\":1,\"eggs\":0,\"energy\":960},"
         "{\"slot\":1,\"name\":\"Amber\",\"ants\":1,\"eggs\":0,\"energy\":960}]}\n"},
        {"json every 2 steps: one object per line, the final one last",
         {"--json", "--every", "2", "--seed", "18446744073709551615", "--steps", "3", amber},
         "{\"seed\":18446744073709551615,\"steps\":2,\"teams\":["
         "{\"slot\":0,\"name\":\"Amber\",\"ants\":1,\"eggs\":0,\"energy\":980}]}\n"
         "{\"seed\":18446744073709551615,\"steps\":3,\"teams\":["
         "{\"slot\":0,\"name\":\"Amber\",\"ants\":1,\"eggs\":0,\"energy\":970}]}\n"},
    };
    // Each row must exit with 0, print exactly its stdout and leave stderr empty.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult r = runMatch(row.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, row.out);
        EXPECT_EQ(r.err, "");
    }
}

// The grazer's road depends on the ground, so its match depends on the seed.
TEST(MatchCli, SameSeedSameOutputByteForByte) {
    // Three runs with the same arguments: the two with seed 42 must match byte for byte, and the
    // one with seed 43 must differ.
    const std::vector<std::string> common = {"--steps", "400", "--log", "--every", "100", grazer, grazer, amber};
    auto withSeed = [&](const char* seed) {
        std::vector<std::string> args = {"--seed", seed};
        args.insert(args.end(), common.begin(), common.end());
        return runMatch(args);
    };
    const ProcessResult first = withSeed("42");
    const ProcessResult second = withSeed("42");
    const ProcessResult other = withSeed("43");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "") << "no progress line and no failure when stderr is no terminal";
    EXPECT_TRUE(contains(first.out, "Egg at [")) << "the match should be more than standing still";
    EXPECT_EQ(first.out, second.out);

    ASSERT_EQ(other.status, 0);
    // The first line holds the seed and differs anyway, so each comparison starts at that line's
    // newline.
    const std::string firstBody = first.out.substr(first.out.find('\n'));
    const std::string otherBody = other.out.substr(other.out.find('\n'));
    EXPECT_NE(firstBody, otherBody) << "another seed gives another match";
}

// Without --seed the program chooses a seed itself and prints it first as 'Seed: N'; substr(6)
// drops that prefix, and passing the printed seed back must reproduce the whole output.
TEST(MatchCli, PrintedClockSeedRepeatsTheRun) {
    const ProcessResult clock = runMatch({"--steps", "300", "--log", grazer, grazer});
    ASSERT_EQ(clock.status, 0) << clock.err;
    const std::string firstLine = lines(clock.out).at(0);
    ASSERT_EQ(firstLine.rfind("Seed: ", 0), 0u) << firstLine;
    const std::string seed = firstLine.substr(6);

    const ProcessResult again = runMatch({"--steps", "300", "--log", "--seed", seed, grazer, grazer});
    EXPECT_EQ(again.out, clock.out);
}

// The text file gets a .so name plus the process id, so each test process writes its own file. It
// and no_exec both fail to load, yet the match runs: amber and basil keep slots 1 and 3, and each
// failure gets its own stderr line.
TEST(MatchCli, FailedLoadsLeaveTheirSlotsEmpty) {
    const fs::path notALibrary = fs::temp_directory_path() / ("colonyx_runner_notes_" + std::to_string(getpid()) + ".so");
    std::ofstream(notALibrary) << "just some text\n";
    const ProcessResult r =
        runMatch({"--seed", "5", "--steps", "2", notALibrary.string(), amber, testPlugin("no_exec"), basil});
    fs::remove(notALibrary);

    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Seed: 5\n"
              "\n"
              "Final standings at step 2:\n"
              "Rank  Slot   Ants   Eggs      Energy  Team\n"
              "   1     1      1      0         980  Amber\n"
              "   2     3      1      0         980  Basil\n");
    EXPECT_TRUE(contains(r.err, "colonyx-match: an error occured while loading " + notALibrary.string() + "\n"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "colonyx-match: Couldnt find ExecAI in target DLL\n")) << r.err;
}

// With the working folder set to the plug-in folder, a bare file name resolves there; libc.so.6 is
// no file in that folder, so it is a usage error with status 2 rather than a library found through
// the system's search folders.
TEST(MatchCli, BareNameIsAFileInTheWorkingFolder) {
    ProcessSetup inPluginFolder;
    inPluginFolder.workingDir = COLONYX_TEST_PLUGIN_DIR;
    const ProcessResult r = runMatch({"--seed", "5", "--steps", "1", "runner_amber.so"}, inPluginFolder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "  Amber\n")) << r.out;

    // A library of the system's search folders is not what a bare name means.
    const ProcessResult system = runMatch({"libc.so.6"}, inPluginFolder);
    EXPECT_EQ(system.status, 2);
    EXPECT_EQ(lines(system.err).at(0), "colonyx-match: no such file: 'libc.so.6'");
}

TEST(MatchCli, FailureInsideAPluginIsReportedAndTheMatchGoesOn) {
    struct Row {
        const char* name;
        std::string plugin;
        std::string team;
        std::string report;     // the start of the one line on stderr
        std::string faultText;  // the failure's own text, somewhere after it
    };
    const std::vector<Row> rows = {
        {"an exception out of ExecAI", testPlugin("runner_fumbler"), "Fumbler",
         "colonyx-match: step 3: the plug-in of team 0 (Fumbler) failed: ", "fumbled on purpose"},
        {"a crash in ExecAI", testPlugin("runner_crasher"), "Crasher",
         "colonyx-match: step 2: the plug-in of team 0 (Crasher) failed: ", "SIGSEGV"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The faulty plug-in is named first, making it team 0; the match must still exit with 0,
        // and stderr must hold just the one report line.
        const ProcessResult r = runMatch({"--seed", "5", "--steps", "5", row.plugin, amber});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err.rfind(row.report, 0), 0u) << r.err;
        EXPECT_TRUE(contains(r.err, row.faultText)) << r.err;
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        // The failing step ended at the failure, before Amber's ant (further on
        // in the scan) had its turn: each ant paid upkeep for four turns.
        EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                    "Seed: 5",
                                    "",
                                    "Final standings at step 5:",
                                    "Rank  Slot   Ants   Eggs      Energy  Team",
                                    "   1     0      1      0         960  " + row.team,
                                    "   2     1      1      0         960  Amber",
                                }));
    }
}

// throwing_info's AIInfo throws while team 0 loads, so the report names the team by its library
// path instead of a team name; loading stops there, so amber never plays, but the match still runs
// its 3 steps and prints standings.
TEST(MatchCli, FailureInsideAIInfoBreaksOffTheLoadButNotTheRun) {
    const ProcessResult r = runMatch({"--seed", "5", "--steps", "3", testPlugin("throwing_info"), amber});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.err, "colonyx-match: loading: the plug-in of team 0 (" + testPlugin("throwing_info") +
                                    ") failed in AIInfo: "))
        << r.err;
    EXPECT_TRUE(contains(r.err, "AIInfo failed on purpose")) << r.err;
    EXPECT_TRUE(contains(r.out, "Final standings at step 3:\n")) << r.out;
    EXPECT_FALSE(contains(r.out, "Amber")) << "the plug-ins after the failure are not loaded";
}

// Only with stderr as a terminal does the program draw a progress line: it starts with \r, shows
// the step out of 2000 and each team's name, and ends with \r and the ANSI erase-line code, four
// bytes in all. Drawing it must leave stdout as it is without a terminal.
TEST(MatchCli, ProgressLineOnlyOnATerminal) {
    ProcessSetup terminal;
    terminal.stderrKind = StderrKind::Terminal;
    const ProcessResult r = runMatch({"--seed", "5", "--steps", "2000", grazer, amber}, terminal);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.err, "\rstep ")) << r.err;
    EXPECT_TRUE(contains(r.err, "/2000")) << r.err;
    EXPECT_TRUE(contains(r.err, "Grazer ")) << r.err;
    EXPECT_TRUE(contains(r.err, "Amber ")) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - 4), "\r\x1b[K") << "the line is erased at the end";
    // The results are the same as without a terminal.
    EXPECT_EQ(r.out, runMatch({"--seed", "5", "--steps", "2000", grazer, amber}).out);
}

// The README shows a match between the sample AIs, in text and in JSON, with
// the output pasted from a run.
struct ReadmeExample {
    std::string text;  // the block after "prints", without its indent
    std::string json;  // the line after the --json command
};

// Scans the README for a line reading 'prints', skips the blank line after it, and collects the
// indented block with its four spaces stripped and blank lines kept; then it finds the '--json'
// command line and takes the next line without its indent. A README without these markers leaves
// the fields empty or partial, so the comparisons fail instead of crashing.
ReadmeExample readmeExample() {
    std::ifstream readme(COLONYX_README);
    ReadmeExample example;
    std::string line;
    while (std::getline(readme, line) && line != "prints") {
    }
    std::getline(readme, line);  // the blank line before the block
    while (std::getline(readme, line) && (line.empty() || line.rfind("    ", 0) == 0))
        example.text += (line.empty() ? "" : line.substr(4)) + "\n";
    // Blank lines before the next paragraph leave extra newlines at the end of the block; these
    // are cut until one remains, so "a\n\n\n" becomes "a\n".
    while (example.text.size() >= 2 && example.text.substr(example.text.size() - 2) == "\n\n")
        example.text.pop_back();
    while (std::getline(readme, line) && line.rfind("    $ build/bin/colonyx-match --json", 0) != 0) {
    }
    // The line must hold more than the indent, so a missing or short line leaves json empty
    // instead of making substr throw.
    if (std::getline(readme, line) && line.size() > 4) example.json = line.substr(4) + "\n";
    return example;
}

// Skipped when the sample AIs are not built; otherwise two identical runs must match, and both the
// text and the --json output of seed 7 over 2000 steps must equal the README's pasted example, so
// the README has to change whenever this output does.
TEST(MatchCli, SampleAIsPlayTheReadmeMatch) {
    const std::string forager = samplePlugin("forager");
    const std::string raider = samplePlugin("raider");
    if (!fs::exists(forager) || !fs::exists(raider)) GTEST_SKIP() << "the sample AIs are not built";
    const std::vector<std::string> args = {"--seed", "7", "--steps", "2000", forager, raider};
    const ProcessResult first = runMatch(args);
    const ProcessResult second = runMatch(args);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, second.out);

    const ReadmeExample readme = readmeExample();
    EXPECT_EQ(first.out, readme.text) << "the README's example needs the output of this run";
    std::vector<std::string> jsonArgs = args;
    jsonArgs.insert(jsonArgs.begin(), "--json");
    EXPECT_EQ(runMatch(jsonArgs).out, readme.json) << "the README's JSON example needs the output of this run";
}

}  // namespace
}  // namespace colonyx::testing
