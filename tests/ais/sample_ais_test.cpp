// The sample AIs, loaded from the program's folder through the real load
// flow and run on fixed seeds: alone they keep a colony alive, side by side
// they fight, and a run depends on nothing but its seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "plugin_loader.h"
#include "world.h"

namespace colonyx {
namespace {

constexpr const char* kForager = "forager.so";
constexpr const char* kRaider = "raider.so";
// Not in the program's folder: its load fails and leaves its slot empty.
constexpr const char* kMissing = "no-such-sample-ai.so";

// A world with plug-ins loaded by file name from the program's folder,
// counting the lines of its event log by kind.
class Arena {
public:
    Arena(uint64_t seed, const std::vector<std::string>& names) : world(seed) {
        world.log.SetRetain(false);
        world.log.SetListener({[this](const std::string& line) { count(line); }, nullptr});
        std::vector<PluginFile> files;
        for (const std::string& name : names) files.push_back(PluginInFolder(COLONYX_PROGRAM_DIR, name));
        RunLoadFlow(world, files, [this](const std::string& message) { loadFailures.push_back(message); });
    }

    void runTo(int32_t step) {
        while (world.StepCount < step) world.Step();
    }

    int antsOf(uint8_t team) const {
        int n = 0;
        for (const auto& column : world.AntMap)
            for (const TAnt* ant : column) n += ant != nullptr && ant->FTeam == team;
        return n;
    }

    int32_t highestAttack() const {
        int32_t level = 0;
        for (const auto& column : world.AntMap)
            for (const TAnt* ant : column)
                if (ant != nullptr && ant->FAttack > level) level = ant->FAttack;
        return level;
    }

    World world;
    std::vector<std::string> loadFailures;
    int fights = 0;        // won, lost and drawn fights
    int raiderWins = 0;    // fights won by a raider against a forager
    int hatched = 0;
    int noAI = 0;

private:
    void count(const std::string& line) {
        const auto has = [&](const char* text) { return line.find(text) != std::string::npos; };
        if (has(" won fight against ") || has(" lost fight against ") || line.starts_with("No ants won a fight")) {
            ++fights;
        }
        if (line.starts_with("Ant of Raider won fight against ant of Forager")) ++raiderWins;
        if (has(" came out") && !has("didnt come out")) ++hatched;
        if (line.starts_with("No AI available")) ++noAI;
    }
};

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

struct AloneCase {
    const char* name;
    std::vector<std::string> files;
    uint8_t team;  // the team that the sample AI steers
    uint64_t seed;
};

void PrintTo(const AloneCase& c, std::ostream* out) { *out << c.name; }

class SampleAIAlone : public testing::TestWithParam<AloneCase> {};

// Alone, a colony must feed and breed: the first ant's 1000 energy lasts 100
// turns, so ants alive after 2000 steps are the colony's own offspring.
TEST_P(SampleAIAlone, KeepsALivingColonyFor2000Steps) {
    const AloneCase& c = GetParam();
    Arena arena(c.seed, c.files);
    for (int32_t step = 100; step <= 2000; step += 100) {
        arena.runTo(step);
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_GE(arena.antsOf(c.team), 10);
        // With no enemy on the arena nobody pays for a raised attack level.
        EXPECT_EQ(arena.highestAttack(), 1);
    }
    EXPECT_GE(arena.antsOf(c.team), 30);
    EXPECT_GE(arena.hatched, 200);
    EXPECT_EQ(arena.fights, 0);
    EXPECT_EQ(arena.noAI, 0);
}

// A raider in slot 1 (slot 0 left empty by a failed load) sees its team-mates
// answer 0 to AntAt like ants of team 0 would: it must still not take them for
// enemies.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SampleAIAlone,
    testing::Values(AloneCase{"Forager_1", {kForager}, 0, 1}, AloneCase{"Forager_42", {kForager}, 0, 42},
                    AloneCase{"Raider_1", {kRaider}, 0, 1}, AloneCase{"Raider_42", {kRaider}, 0, 42},
                    AloneCase{"RaiderInSlot1_7", {kMissing, kRaider}, 1, 7}),
    [](const testing::TestParamInfo<AloneCase>& p) { return std::string(p.param.name); });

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
}  // namespace colonyx
