// A crash or a hang in AIInfo ends the load flow like any failure there and
// puts the plug-in out of the match; a C++ exception from ExecAI ends the
// step but leaves the plug-in in.
#include <gtest/gtest.h>

#include <chrono>

#include "fault_fixture.h"

namespace colonyx::faults {
namespace {

using namespace std::chrono_literals;

// One faulty plug-in per row: the exact failure text the load flow must raise for it, and the log
// line that must appear once for each failed load.
struct InfoRow {
    const char* file;
    const char* report;
    const char* logLine;
};

TEST(AIInfoFault, EndsTheLoadFlowAndTheOtherTeamPlaysOn) {
    // The hang row's "within 100 ms" comes from the TurnLimit set below, so the two must change
    // together.
    const InfoRow rows[] = {
        {"fault_info_crash.so",
         "The plug-in fault_info_crash.so crashed in AIInfo while loading as team 1: invalid memory access (SIGSEGV) "
         "at address 0x0. It is out of the match until the next Load.",
         "fault_info_crash.so's AI crashed and is out of the match"},
        {"fault_info_hang.so",
         "The plug-in fault_info_hang.so did not return from AIInfo within 100 ms while loading as team 1 and was "
         "stopped. It is out of the match until the next Load.",
         "fault_info_hang.so's AI did not return in time and is out of the match"},
    };
    for (const InfoRow& row : rows) {
        SCOPED_TRACE(row.file);
        // Each row gets a fresh world, so the crash row's out-of-match slot cannot leak into the
        // hang row.
        World w(3);
        w.TurnLimit = 100ms;
        // A clean first load gives team 0 its walker before any faulty load; ASSERT stops the row
        // if even that fails.
        ASSERT_EQ(FailureOf([&] { RunLoadFlow(w, {FaultPlugin("walker.so")}, nullptr); }), "");
        // Three rounds, each a new Load with the fault, show that one failure leaves the world
        // able to take the next Load and fail the same way.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // CountLines starts from here, so only this round's log line is counted; exactly one
            // is expected per round.
            const size_t logBefore = w.log.Lines().size();
            const int32_t stepBefore = w.StepCount;
            const std::string failure = FailureOf([&] {
                // The faulty file sits in slot 1 between two walkers, so slot 2 staying empty
                // shows the flow stopped at the fault.
                RunLoadFlow(w, {FaultPlugin("walker.so"), FaultPlugin(row.file), FaultPlugin("walker.so")}, nullptr);
            });
            EXPECT_EQ(failure, row.report);
            EXPECT_TRUE(w.AISlots[1].OutOfMatch);
            EXPECT_NE(w.AISlots[1].Handle, nullptr) << "the slot keeps its library";
            EXPECT_EQ(w.AISlots[2].Handle, nullptr) << "the flow ended: later files are not loaded";
            EXPECT_EQ(w.StepCount, stepBefore) << "and the arena is not restarted";
            EXPECT_EQ(CountLines(w, row.logLine, logBefore), 1u);

            // Team 0's single ant comes from the walker in slot 0, which loaded before the fault
            // ended the flow.
            const std::vector<TAnt*> walkers = AntsOf(w, 0);
            ASSERT_EQ(walkers.size(), 1u);
            const uint32_t calls = WalkerCalls(*walkers[0]);
            // One manual step must pass without failure and call that walker exactly once more.
            EXPECT_EQ(FailureOf([&] { w.Step(); }), "");
            EXPECT_EQ(WalkerCalls(*walkers[0]), calls + 1) << "the loaded team plays on";
        }
        // A new Load without the faulty plug-in starts a clean match.
        ASSERT_EQ(FailureOf([&] { RunLoadFlow(w, {FaultPlugin("walker.so"), FaultPlugin("walker.so")}, nullptr); }),
                  "");
        // A Load that leaves the faulty file out clears the out-of-match flag and gives team 1 its
        // own walker ant.
        EXPECT_FALSE(w.AISlots[1].OutOfMatch);
        EXPECT_EQ(AntsOf(w, 1).size(), 1u);
    }
}

// Here the failure comes from ExecAI during a step, not from AIInfo during loading.
TEST(ExecAIException, EndsTheStepAndThePluginStaysIn) {
    World w(5);
    w.TurnLimit = 100ms;
    // The thrower in slot 0 acts before the walker in slot 1 in every step.
    const std::string first = FailureOf(
        [&] { RunLoadFlow(w, {FaultPlugin("thrower.so"), FaultPlugin("walker.so")}, nullptr); });
    // The load flow also runs step 1, so the first throw comes out of RunLoadFlow rather than out
    // of Step.
    EXPECT_EQ(first, "thrown by the plug-in on purpose");
    // Steps 2 to 4: each Step rethrows, yet StepCount still reaches the step's number, so an early
    // end still counts the step.
    for (int step = 2; step <= 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(FailureOf([&] { w.Step(); }), "thrown by the plug-in on purpose");
        EXPECT_FALSE(w.AISlots[0].OutOfMatch);
        EXPECT_EQ(w.StepCount, step);
        const std::vector<TAnt*> throwers = AntsOf(w, 0);
        ASSERT_EQ(throwers.size(), 1u);
        // The thrower bumps its byte 0 once per call before throwing, so after step N it holds N
        // (step 1 was the load flow's).
        EXPECT_EQ(throwers[0]->FMemory.bytes[0], step) << "called again in every step";
        // Energy stays at 1000 because the turn ends before upkeep is charged.
        EXPECT_EQ(throwers[0]->FEnergy, 1000) << "a turn cut short pays no upkeep";
    }
    const std::vector<TAnt*> walkers = AntsOf(w, 1);
    ASSERT_EQ(walkers.size(), 1u);
    // Slot 1 acts after slot 0, so each throw ends the step before the walker is called, and its
    // count stays 0.
    EXPECT_EQ(WalkerCalls(*walkers[0]), 0u) << "the step ended before the walker's turn each time";
}

}  // namespace
}  // namespace colonyx::faults
