// The sample AIs alone on the arena for 2000 steps, on fixed seeds: each
// keeps a living colony.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sample_arena.h"

namespace colonyx::testing_ais {
namespace {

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

}  // namespace
}  // namespace colonyx::testing_ais
