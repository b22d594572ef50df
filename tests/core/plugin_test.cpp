// Real plug-ins opened with the system loader, driven through the load flow.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "../plugins/script_ops.h"
#include "arena_fixture.h"
#include "plugin_failure.h"
#include "plugin_loader.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::CountAnts;
using testing::FillGround;

// Resolves a library name inside the folder the build passes as COLONYX_TEST_PLUGIN_DIR.
PluginFile TestPlugin(const std::string& name) { return PluginInFolder(COLONYX_TEST_PLUGIN_DIR, name); }

// Collects every message the load flow reports, in order, so tests can check both the count and
// the text.
struct Messages {
    std::vector<std::string> list;
    LoadReporter reporter() {
        return [this](const std::string& m) { list.push_back(m); };
    }
};

// Writes a script into an ant's memory block.
struct Script {
    std::vector<uint8_t> bytes;
    Script& op(ScriptOp o) {
        bytes.push_back(static_cast<uint8_t>(o));
        return *this;
    }
    // Appends the value's four bytes in host byte order, the same form Result reads back.
    Script& i32(int32_t v) {
        uint8_t b[4];
        std::memcpy(b, &v, 4);
        bytes.insert(bytes.end(), b, b + 4);
        return *this;
    }
    Script& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Zeroes only the script area below SCRIPT_RESULTS_OFFSET, so result slots written in earlier
    // turns survive a rewrite of the script.
    void into(TAntMemory& m) const {
        std::memset(m.bytes, 0, SCRIPT_RESULTS_OFFSET);
        if (!bytes.empty()) std::memcpy(m.bytes, bytes.data(), bytes.size());
    }
};

// Reads the four-byte result of slot N, stored at SCRIPT_RESULTS_OFFSET + 4 × N in the block.
int32_t Result(const TAntMemory& m, int slot) {
    int32_t v;
    std::memcpy(&v, m.bytes + SCRIPT_RESULTS_OFFSET + 4 * slot, 4);
    return v;
}

// Each file takes the slot equal to its place in the list even when it fails: junk at position 1
// leaves slot 1 empty and idle.so lands in slot 2. Three entries give a message: the non-library,
// the library without ExecAI and the missing file.
TEST(LoadFlow, SlotsFollowThePositionAmongTheFilesAndFailuresAreReported) {
    World w(1);
    Messages messages;
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "colonyx-not-a-library.so";
    // A plain text file with a library extension, so the loader opens it and rejects its contents.
    std::ofstream(junk) << "this is no library";
    RunLoadFlow(w,
                {TestPlugin("scripted.so"), PluginAtPath(junk.string()), TestPlugin("idle.so"),
                 TestPlugin("no_exec.so"), TestPlugin("does-not-exist.so")},
                messages.reporter());
    ASSERT_EQ(messages.list.size(), 3u);
    // rfind at position 0 is a prefix test: each message starts with a fixed line and a blank
    // line, and the loader's detail follows.
    EXPECT_EQ(messages.list[0].rfind("an error occured while loading " + junk.string() + "\n\n", 0), 0u) << messages.list[0];
    EXPECT_NE(messages.list[0].find("not a shared library"), std::string::npos) << messages.list[0];
    EXPECT_EQ(messages.list[1].rfind("Couldnt find ExecAI in target DLL\n\n", 0), 0u) << messages.list[1];
    EXPECT_NE(messages.list[1].find("ExecAI"), std::string::npos);
    EXPECT_EQ(messages.list[2].rfind("an error occured while loading does-not-exist.so\n\n", 0), 0u);

    EXPECT_NE(w.AISlots[0].Handle, nullptr);
    EXPECT_EQ(w.AISlots[1].Handle, nullptr);
    EXPECT_NE(w.AISlots[2].Handle, nullptr);
    // A library without ExecAI is not kept: its handle is cleared as well.
    EXPECT_EQ(w.AISlots[3].Handle, nullptr);
    EXPECT_EQ(w.AISlots[3].ExecAI, nullptr);
    EXPECT_EQ(w.TeamName(0), "Scripted");
    EXPECT_EQ(w.TeamName(2), "idle.so") << "without AIInfo the file name, extension included";
    EXPECT_EQ(InfoName(w.AISlots[2].Info), "idle.so");
    EXPECT_EQ(w.AISlots[2].Info.Text2.length, 3);
    EXPECT_EQ(std::string(w.AISlots[2].Info.Text3.chars, 3), "N/A");
    EXPECT_EQ(w.TeamName(3), "") << "AIInfo of a library without ExecAI is never called";
    // The two slots holding a library with ExecAI, 0 and 2, each get one ant at the restart.
    EXPECT_EQ(w.StepCount, 1) << "the flow restarts the arena and runs one step";
    EXPECT_EQ(CountAnts(w), 2);
    std::filesystem::remove(junk);

    // A later flow keeps the names of slots it leaves empty.
    RunLoadFlow(w, {}, messages.reporter());
    // An empty list unloads every slot and restarts with no ants.
    EXPECT_EQ(w.AISlots[0].Handle, nullptr);
    EXPECT_EQ(w.TeamName(0), "Scripted");
    EXPECT_EQ(CountAnts(w), 0);
}

// If entries 12 and 13 were tried, their missing files would each report a message. None appears,
// so only the first twelve are tried and each of them loads.
TEST(LoadFlow, AtMostTwelveFilesAreTried) {
    World w(1);
    Messages messages;
    std::vector<PluginFile> files(14, TestPlugin("idle.so"));
    files[12] = TestPlugin("missing-13.so");
    files[13] = TestPlugin("missing-14.so");
    RunLoadFlow(w, files, messages.reporter());
    EXPECT_TRUE(messages.list.empty());
    for (const TAISlot& slot : w.AISlots) EXPECT_NE(slot.Handle, nullptr);
    EXPECT_EQ(CountAnts(w), 12);
}

TEST(LoadFlow, BareNameIsNeverSearchedInSystemFolders) {
    // libm.so.6 is on every system; as a bare name it must be looked for in
    // the given folder only, so the load fails.
    World w(1);
    Messages messages;
    // Both the folder form and the bare path form of the name must fail, giving one message each.
    RunLoadFlow(w, {PluginInFolder(COLONYX_TEST_PLUGIN_DIR, "libm.so.6"), PluginAtPath("libm.so.6")}, messages.reporter());
    EXPECT_EQ(messages.list.size(), 2u);
    EXPECT_EQ(w.AISlots[0].Handle, nullptr);
    EXPECT_EQ(w.AISlots[1].Handle, nullptr);
}

// An exception thrown by AIInfo of the second file escapes RunLoadFlow. What was loaded up to that
// point stays, and the restart and first step never happen.
TEST(LoadFlow, FailureInAIInfoEndsTheFlowWhereItStands) {
    World w(1);
    Messages messages;
    RunLoadFlow(w, {TestPlugin("idle.so")}, messages.reporter());
    // StepCount becomes 2 here. The later check that it is still 2 shows the failing flow never
    // restarted the arena.
    w.Step();
    try {
        RunLoadFlow(w, {TestPlugin("scripted.so"), TestPlugin("throwing_info.so"), TestPlugin("idle.so")},
                    messages.reporter());
        FAIL() << "the failure must reach the caller";
    } catch (...) {
        // DescribeFailure gives the text the plug-in threw.
        EXPECT_EQ(DescribeFailure(std::current_exception()), "AIInfo failed on purpose");
    }
    EXPECT_NE(w.AISlots[1].Handle, nullptr) << "the slot keeps its library";
    EXPECT_NE(w.AISlots[1].ExecAI, nullptr);
    // Slot 1 was empty after the first flow, so its earlier name is empty.
    EXPECT_EQ(w.TeamName(1), "") << "and its earlier info";
    EXPECT_EQ(w.AISlots[2].Handle, nullptr) << "later files are not loaded";
    EXPECT_EQ(w.StepCount, 2) << "the arena is not restarted";
}

// Two copies of scripted.so fill slots 0 and 1, then GenerateNew runs and the ground is set to
// food 100 everywhere, so the scripted ants can eat.
class ScriptedMatch : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoadFlow(w, {TestPlugin("scripted.so"), TestPlugin("scripted.so")}, messages.reporter());
        ASSERT_TRUE(messages.list.empty());
        w.GenerateNew();
        FillGround(w, GroundKind::Food, 100);
    }
    // The script is written into the block before PutAnt, so the ant's first turn already runs it.
    TAnt* Ant(TPoint cell, uint8_t team, const Script& script, int32_t energy = 1000, uint8_t heading = 0) {
        auto* ant = new TAnt(w, energy, team);
        ant->FHeading = heading;
        script.into(ant->FMemory);
        w.PutAnt(cell, ant);
        return ant;
    }
    World w{77};
    Messages messages;
};

TEST_F(ScriptedMatch, ContextsAreTheAntAndTheTableIsThePlugInsCopy) {
    Script check;
    check.op(OP_CHECK_CONTEXTS).op(OP_SCRIBBLE_TABLE);
    TAnt* a = Ant({3, 3}, 0, check);
    TAnt* b = Ant({9, 9}, 1, check);
    // OP_SCRIBBLE_TABLE writes over the table the plug-in received in step 1. Step 2 still works,
    // which shows the world handed over a copy.
    w.Step();
    w.Step();  // the scribbled copy of the first step changed nothing
    EXPECT_EQ(Result(a->FMemory, 0), 1);
    EXPECT_EQ(Result(b->FMemory, 0), 1);
    // The context pointer comes back as two 32-bit results, low half in slot 1 and high half in
    // slot 2, and must equal the ant's own address.
    const uint64_t ca = uint64_t(uint32_t(Result(a->FMemory, 1))) | uint64_t(uint32_t(Result(a->FMemory, 2))) << 32;
    const uint64_t cb = uint64_t(uint32_t(Result(b->FMemory, 1))) | uint64_t(uint32_t(Result(b->FMemory, 2))) << 32;
    EXPECT_EQ(ca, reinterpret_cast<uint64_t>(a));
    EXPECT_EQ(cb, reinterpret_cast<uint64_t>(b));
    EXPECT_EQ(Result(a->FMemory, SCRIPT_TURNS_SLOT), 2) << "the block keeps its bytes between turns";
    EXPECT_EQ(a->FTurns, 2);
}

// The scan visits (10,11) after (10,10) and (21,20) after (20,20), so the down and right movers
// are met again. FLastStep equal to the current step keeps them from a second turn. Each of the
// four ants thus takes one turn and pays one upkeep: 1000 - 10.
TEST_F(ScriptedMatch, AntsMovedForwardInTheScanAreNotMetTwice) {
    Script forward;
    forward.op(OP_FORWARD);
    TAnt* down = Ant({10, 10}, 0, forward, 1000, 2);   // to (10, 11): later in the scan
    TAnt* right = Ant({20, 20}, 0, forward, 1000, 1);  // to (21, 20): later in the scan
    TAnt* up = Ant({30, 30}, 0, forward, 1000, 0);     // to (30, 29): already scanned
    TAnt* left = Ant({40, 40}, 0, forward, 1000, 3);   // to (39, 40): already scanned
    w.Step();
    for (TAnt* a : {down, right, up, left}) {
        EXPECT_EQ(a->FTurns, 1);
        EXPECT_EQ(a->FEnergy, 990);
        EXPECT_EQ(a->FLastStep, 1);
    }
    EXPECT_EQ(w.AntMap[10][11], down);
    EXPECT_EQ(w.AntMap[21][20], right);
    EXPECT_EQ(w.AntMap[30][29], up);
    EXPECT_EQ(w.AntMap[39][40], left);
}

TEST_F(ScriptedMatch, UpkeepReadsTheAttackLevelAfterTheCall) {
    Script up;
    // Only the first attack change in a turn counts, so ant a ends at 2, not 3, and pays 13. Ant b
    // lowers from 2 to 1 before upkeep is read and pays 10.
    up.op(OP_ATTACK_UP).op(OP_ATTACK_UP_ALT);
    Script down;
    down.op(OP_ATTACK_DOWN);
    TAnt* a = Ant({3, 3}, 0, up);
    TAnt* b = Ant({9, 9}, 0, down);
    b->FAttack = 2;
    w.Step();
    EXPECT_EQ(a->FAttack, 2);
    EXPECT_EQ(a->FEnergy, 1000 - 13);
    EXPECT_EQ(b->FEnergy, 1000 - 10);
}

TEST_F(ScriptedMatch, MoveThenStarveLeavesBothCellsEmpty) {
    Script forward;
    forward.op(OP_FORWARD);
    // Energy 10 covers exactly one upkeep of 10, so the ant steps to (6,5) and starves there in
    // the same turn.
    Ant({5, 5}, 0, forward, 10, 1);
    const int64_t live = w.LiveTiles();
    w.Step();
    EXPECT_EQ(w.AntMap[5][5], nullptr);
    EXPECT_EQ(w.AntMap[6][5], nullptr);
    EXPECT_EQ(w.LiveTiles(), live - 1);
}

TEST_F(ScriptedMatch, LoserOfAFightIsFreedAfterItsTurn) {
    Script forward;
    // OP_GET_ENERGY still runs after the lost fight, so the loser must stay allocated until its
    // turn is over.
    forward.op(OP_FORWARD).op(OP_GET_ENERGY);
    Ant({5, 5}, 0, forward, 100, 1);
    TAnt* strong = Ant({6, 5}, 1, Script{}, 5000);
    strong->FTurns = 3;
    const int64_t live = w.LiveTiles();
    w.Step();
    EXPECT_EQ(w.AntMap[5][5], nullptr);
    EXPECT_EQ(w.AntMap[6][5], strong);
    EXPECT_EQ(w.LiveTiles(), live - 1);
    ASSERT_FALSE(w.log.Lines().empty());
    EXPECT_EQ(w.log.Lines()[0], "Ant of Scripted lost fight against ant of Scripted (100 vs 5000) at [6,5]");
}

TEST_F(ScriptedMatch, EggHatchesWithTheParentsBlock) {
    Script lay;
    // OP_LAY_EGG takes a four-byte energy. OP_LOG takes a length byte followed by that many
    // characters.
    lay.op(OP_LAY_EGG).i32(300).op(OP_LOG).u8(2).u8('h').u8('i');
    TAnt* parent = Ant({5, 5}, 0, lay, 1000, 2);
    w.Step();
    ASSERT_EQ(w.EggList.Count(), 1);
    EXPECT_EQ(w.EggList[0]->FEnergy, 160);
    EXPECT_EQ(parent->FEnergy, 1000 - 300 - 10);
    // Snapshot of the block at laying time. The block is overwritten just below, so the hatchling
    // must match this copy and not the parent's later block.
    const TAntMemory laid = parent->FMemory;
    EXPECT_EQ(std::memcmp(&w.EggList[0]->FMemory, &laid, sizeof laid), 0);

    Script walk;
    walk.op(OP_FORWARD);
    // From step 2 on, the parent walks south off (5,5), leaving the egg's cell empty for hatching.
    walk.into(parent->FMemory);
    // The countdown of 13 loses one each step, counting step 1, so after step 12 it still stands
    // at 1.
    for (int step = 2; step <= 12; ++step) w.Step();
    ASSERT_EQ(w.EggList.Count(), 1);
    EXPECT_EQ(w.AntMap[5][5], nullptr);
    w.Step();
    EXPECT_EQ(w.EggList.Count(), 0);
    const TAnt* child = w.AntMap[5][5];
    ASSERT_NE(child, nullptr) << "the egg laid in step 1 hatches in step 13";
    EXPECT_EQ(child->FEnergy, 160);
    EXPECT_EQ(child->FTurns, 0);
    EXPECT_EQ(std::memcmp(&child->FMemory, &laid, sizeof laid), 0);
    EXPECT_EQ(w.log.Lines().back(), "Egg at [5,5] of Scripted came out");
    EXPECT_EQ(w.log.Lines().front(), "DLL: hi");
}

// An exception thrown from ExecAI leaves Step at once. The step counter and team cursor keep their
// values, and the remaining ants get no turn.
TEST(PlugInFailure, ExceptionInsideExecAIEndsTheStepWhereItStands) {
    World t(5);
    Messages m;
    RunLoadFlow(t, {TestPlugin("throwing.so"), TestPlugin("idle.so")}, m.reporter());
    // Step 1 ran: the thrower's ant set its flag. Step 2 throws at its first turn.
    ASSERT_EQ(t.StepCount, 1);
    const TAnt* thrower = t.AntMap[18][13];
    const TAnt* idle = t.AntMap[37][51];
    ASSERT_NE(thrower, nullptr);
    const int32_t idleEnergy = idle->FEnergy;
    try {
        t.Step();
        FAIL() << "the failure reaches the caller";
    } catch (...) {
        EXPECT_EQ(DescribeFailure(std::current_exception()), "the plug-in gave up on purpose");
    }
    EXPECT_EQ(t.StepCount, 2);
    // The team cursor still points at the team whose turn threw.
    EXPECT_EQ(t.RunningTeam, 0);
    // 990 is the single upkeep of 10 from step 1; the throwing turn paid none.
    EXPECT_EQ(thrower->FEnergy, 990) << "no upkeep for the failed turn";
    EXPECT_EQ(thrower->FLastStep, 1);
    EXPECT_EQ(idle->FEnergy, idleEnergy) << "the rest of the ant pass did not run";
    EXPECT_EQ(t.log.Lines().back(), "DLL: before the failure") << "what was done stays done";
}

}  // namespace
}  // namespace colonyx
