// The sample AIs, loaded from the program's folder through the real load
// flow: their names, their fights side by side, and runs that depend on
// nothing but the seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "sample_arena.h"

namespace colonyx::testing_ais {
namespace {

TEST(SampleAIs, LoadFromTheProgramFolderUnderTheirNames) {
    Arena arena(1, {kForager, kRaider});
    EXPECT_EQ(arena.loadFailures, std::vector<std::string>{});
    EXPECT_EQ(arena.world.TeamName(0), "Forager");
    EXPECT_EQ(arena.world.TeamName(1), "Raider");
    EXPECT_EQ(arena.world.StepCount, 1);
    EXPECT_EQ(arena.antsOf(0), 1);
    EXPECT_EQ(arena.antsOf(1), 1);
    EXPECT_EQ(arena.noAI, 0);
}

struct MatchCase {
    const char* name;
    std::vector<std::string> files;
    uint8_t forager;
    uint8_t raider;
    uint64_t seed;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class SampleAIMatch : public testing::TestWithParam<MatchCase> {};

// Side by side the colonies meet and fight, and neither is wiped out at once.
TEST_P(SampleAIMatch, ColoniesMeetAndFight) {
    const MatchCase& c = GetParam();
    Arena arena(c.seed, c.files);
    arena.runTo(1000);
    EXPECT_GE(arena.fights, 10);
    EXPECT_GE(arena.raiderWins, 5);
    EXPECT_GE(arena.antsOf(c.forager), 10);
    EXPECT_GE(arena.antsOf(c.raider), 10);
}

INSTANTIATE_TEST_SUITE_P(
    BothOrders, SampleAIMatch,
    testing::Values(MatchCase{"ForagerFirst_3", {kForager, kRaider}, 0, 1, 3},
                    MatchCase{"ForagerFirst_11", {kForager, kRaider}, 0, 1, 11},
                    MatchCase{"RaiderFirst_3", {kRaider, kForager}, 1, 0, 3}),
    [](const testing::TestParamInfo<MatchCase>& p) { return std::string(p.param.name); });

// Everything that a run leaves on the arena, as text.
std::string describeArena(const World& world) {
    std::ostringstream out;
    out << "step " << world.StepCount << '\n';
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            const TGroundTile& g = *world.GroundMap[x][y];
            out << (g.IsFood() ? 'f' : 'w') << g.FValue << ' ' << int{world.Scent.At(x, y)} << ';';
            if (const TAnt* a = world.AntMap[x][y]) {
                out << " ant " << int{a->FTeam} << ' ' << a->FEnergy << ' ' << a->FAttack << ' '
                    << int{a->FHeading} << ' ' << a->FTurns << " mem";
                for (const uint8_t b : a->FMemory.bytes) out << ' ' << int{b};
            }
        }
        out << '\n';
    }
    for (int i = 0; i < world.EggList.Count(); ++i) {
        const TEgg& e = *world.EggList[i];
        out << "egg " << e.FPos.x << ',' << e.FPos.y << ' ' << int{e.FTeam} << ' ' << e.FEnergy << ' ' << e.FValue
            << '\n';
    }
    return out.str();
}

// The sample AIs keep everything in the ants' memory blocks: two arenas with
// the same seed, stepped in turn in one process, stay identical.
TEST(SampleAIs, SameSeedGivesTheSameRun) {
    World first(5), second(5);
    const std::vector<PluginFile> files{PluginInFolder(COLONYX_PROGRAM_DIR, kRaider),
                                        PluginInFolder(COLONYX_PROGRAM_DIR, kForager)};
    RunLoadFlow(first, files, nullptr);
    RunLoadFlow(second, files, nullptr);
    for (int step = 2; step <= 400; ++step) {
        first.Step();
        second.Step();
    }
    ASSERT_EQ(first.log.Lines(), second.log.Lines());
    EXPECT_EQ(describeArena(first), describeArena(second));
}

}  // namespace
}  // namespace colonyx::testing_ais
