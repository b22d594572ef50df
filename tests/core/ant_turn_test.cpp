/*
 * Checks the turn of an ant whose team has no plug-in to run: each step logs "No AI available",
 * charges upkeep by attack level and finally removes and frees the starved ant. The tests build a
 * flat food world, place ants by hand and either run whole steps or call the ant's Update
 * directly.
 */
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FlatWorld;
using testing::MarkSlotTaken;
using testing::PlaceAnt;

TEST(AntTurnWithoutPlugIn, LogsPaysUpkeepAndStarves) {
    auto w = FlatWorld(5);
    MarkSlotTaken(*w, 3, "Nobody");
    TAnt* ant = PlaceAnt(*w, {10, 10}, 3, 1000, 0, 0);
    // Counted before the run so the drop of exactly one after the last step shows the dead ant was
    // freed.
    const int64_t live = w->LiveTiles();
    for (int turn = 1; turn <= 99; ++turn) {
        w->Step();
        ASSERT_EQ(w->AntMap[10][10], ant);
        // Level 1 upkeep is 10 a turn, so 1000 energy after turn n is 1000 - 10n; turn 100 reaches
        // 0.
        ASSERT_EQ(ant->FEnergy, 1000 - 10 * turn);
        ASSERT_EQ(ant->FTurns, turn);
        ASSERT_EQ(ant->FLastStep, turn);
    }
    w->Step();
    EXPECT_EQ(w->AntMap[10][10], nullptr) << "dies at the end of its 100th turn";
    EXPECT_EQ(w->LiveTiles(), live - 1) << "and the step frees it";
    // One log line per turn, 100 turns in all.
    EXPECT_EQ(w->log.Lines().size(), 100u);
    EXPECT_EQ(w->log.Lines().back(), "No AI available for Nobody");
}

// The rows fit upkeep of 10 at level 1, 13 at level 2 and 22 at level 5; an ant left at 0 or less
// dies. Energy wraps: INT32_MIN + 5 minus 10 becomes INT32_MAX - 4, which is positive, so that ant
// lives.
TEST(AntTurnWithoutPlugIn, UpkeepDependsOnAttackLevel) {
    const struct {
        const char* name;
        int32_t energy, attack;
        bool survives;
        int32_t left;
    } rows[] = {{"10 at level 1 dies", 10, 1, false, 0},
                {"11 at level 1 lives", 11, 1, true, 1},
                {"level 2 costs 13", 100, 2, true, 87},
                {"level 5 costs 22", 22, 5, false, 0},
                {"wraps without trouble", INT32_MIN + 5, 1, true, INT32_MAX - 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(5);
        TAnt* ant = PlaceAnt(*w, {0, 63}, 0, r.energy, 0, 4, r.attack);
        // Update is called without a step, so nothing frees a dead ant and the loop deletes it
        // itself.
        ant->Update({0, 63});
        EXPECT_EQ(ant->FEnergy, r.left);
        EXPECT_EQ(ant->FDead, !r.survives);
        EXPECT_EQ(w->AntMap[0][63] == ant, r.survives);
        if (!r.survives) delete ant;
    }
}

// Team 7 was never marked taken, so its name is empty and the line ends after "for ".
TEST(AntTurnWithoutPlugIn, NeverLoadedSlotGivesAnEmptyName) {
    auto w = FlatWorld(5);
    PlaceAnt(*w, {1, 1}, 7, 500);
    w->Step();
    ASSERT_EQ(w->log.Lines().size(), 1u);
    EXPECT_EQ(w->log.Lines()[0], "No AI available for ");
}

}  // namespace
}  // namespace colonyx
