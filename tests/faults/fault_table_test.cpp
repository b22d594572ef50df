// Every fault kind, three times in a row (each time through a new Load), then
// normal steps: the program runs on, the report says what happened, the
// faulty team is out of the match and the other team plays on. Repeating the
// fault catches a handler that leaves its signal blocked.
#include <gtest/gtest.h>

#include <chrono>

#include "fault_fixture.h"

namespace colonyx::faults {
namespace {

using namespace std::chrono_literals;

// One fault kind: the plug-in name without "fault_" and ".so", and the text expected after the
// fixed prefix.
struct FaultRow {
    const char* name;
    const char* report;  // how the failure's text goes on after "The plug-in <file> of team 1 (<file>) "
    // True for the hang kinds, which picks the "did not return in time" log line over the
    // "crashed" one.
    bool overrun = false;
};

// gtest prints a parameter with this, so failures name only the fault kind.
void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name; }

class ExecAIFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(ExecAIFault, LeavesTheProgramRunningAndTheOtherTeamPlaying) {
    const FaultRow& row = GetParam();
    // For example, "null_write" gives "fault_null_write.so".
    const std::string file = std::string("fault_") + row.name + ".so";
    World w(7);
    w.TurnLimit = 100ms;
    const std::string outLine = file + (row.overrun ? "'s AI did not return in time and is out of the match"
                                                    : "'s AI crashed and is out of the match");
    // A new Load for each round repeats the fault, so a handler that left its signal blocked would
    // fail in round 2 or 3.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The file itself loads, so no message may arrive; the fault comes back as the exception
        // caught by FailureOf.
        std::vector<std::string> loadMessages;
        const std::string failure = FailureOf([&] {
            RunLoadFlow(w, {FaultPlugin("walker.so"), FaultPlugin(file)},
                        [&](const std::string& m) { loadMessages.push_back(m); });
        });
        // The streamed front() is evaluated only when the check fails, that is, when there is at
        // least one message.
        EXPECT_TRUE(loadMessages.empty()) << loadMessages.front();
        // For null_write: "The plug-in fault_null_write.so of team 1 (fault_null_write.so) crashed
        // at step 1: invalid memory access (SIGSEGV) at address 0x0."
        const std::string start = "The plug-in " + file + " of team 1 (" + file + ") " + row.report;
        const std::string end = " It is out of the match until the next Load.";
        // rfind at position 0 is a starts-with test; reports such as the bus error one end with an
        // address, so only the start is compared exactly.
        EXPECT_EQ(failure.rfind(start, 0), 0u) << failure;
        // The length test requires text before the fixed ending.
        EXPECT_TRUE(failure.size() > end.size() && failure.ends_with(end)) << failure;
        EXPECT_TRUE(w.AISlots[1].OutOfMatch);
        EXPECT_NE(w.AISlots[1].Handle, nullptr) << "the slot keeps its library and its name";
        EXPECT_EQ(w.TeamName(1), file);
        // RunningTeam still names team 1 after the flow ends.
        EXPECT_EQ(w.RunningTeam, 1) << "the failure names the team whose call failed";

        const std::vector<TAnt*> faulty = AntsOf(w, 1);
        const std::vector<TAnt*> walkers = AntsOf(w, 0);
        ASSERT_EQ(faulty.size(), 1u);
        ASSERT_EQ(walkers.size(), 1u);
        // Snapshot of the faulty ant and the walker before three normal steps, to compare
        // afterwards.
        const TPoint faultyCell = faulty[0]->FPos;
        const int32_t faultyEnergy = faulty[0]->FEnergy;
        // Byte 0 counts the faulty plug-in's calls, as the later comparison shows.
        const uint8_t faultyCalls = faulty[0]->FMemory.bytes[0];
        const uint32_t walkerCalls = WalkerCalls(*walkers[0]);

        // The normal steps must raise nothing, even with a slot out of the match.
        for (int step = 0; step < 3; ++step) EXPECT_EQ(FailureOf([&] { w.Step(); }), "");
        EXPECT_EQ(WalkerCalls(*walkers[0]), walkerCalls + 3) << "the other team plays on";
        EXPECT_EQ(faulty[0]->FMemory.bytes[0], faultyCalls) << "the faulty plug-in is not called again";
        EXPECT_TRUE(faulty[0]->FPos.x == faultyCell.x && faulty[0]->FPos.y == faultyCell.y) << "its ant stands still";
        // Upkeep is 10 per step, so three steps take 30.
        EXPECT_EQ(faulty[0]->FEnergy, faultyEnergy - 3 * 10) << "and pays its upkeep";
        // Counted over the whole log: the three extra steps must not add a second copy of the
        // out-of-match line.
        EXPECT_EQ(CountLines(w, outLine), 1u) << "one log line, not one per turn";
    }
}

// Offsets and texts as the guard writes them; 100 ms is the test's turn limit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExecAIFault,
    ::testing::Values(
        FaultRow{"null_write", "crashed at step 1: invalid memory access (SIGSEGV) at address 0x0."},
        FaultRow{"wild_read", "crashed at step 1: invalid memory access (SIGSEGV) at address 0xdead0000."},
        FaultRow{"bus_error", "crashed at step 1: bus error (SIGBUS) at address "},
        FaultRow{"division_by_zero", "crashed at step 1: integer division by zero (SIGFPE)."},
        FaultRow{"illegal_instruction", "crashed at step 1: illegal instruction (SIGILL) at "},
        FaultRow{"abort", "crashed at step 1: abort() was called (SIGABRT)."},
        FaultRow{"failed_assert", "crashed at step 1: an assertion failed and called abort() (SIGABRT)."},
        FaultRow{"stack_overflow", "crashed at step 1: stack overflow (SIGSEGV)."},
        FaultRow{"bad_read_pointer",
                 "crashed at step 1: it handed DistanceTo an address that cannot be read (0xdead0000)."},
        FaultRow{"bad_write_pointer", "crashed at step 1: it handed GetHome an address that cannot be written ("},
        FaultRow{"bad_context",
                 "crashed at step 1: it called a callback with a context that is not the one of its table (0x1234)."},
        FaultRow{"hang", "did not return from ExecAI within 100 ms at step 1 and was stopped.", true},
        FaultRow{"hang_in_callbacks", "did not return from ExecAI within 100 ms at step 1 and was stopped.", true}),
    [](const ::testing::TestParamInfo<FaultRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace colonyx::faults
