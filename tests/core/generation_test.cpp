/*
 * Tests World::GenerateNew: ground of 60 to 79 per cell with three cells in five food, and for
 * each taken slot a patch of richer food around its nest plus a first ant there. The patch wraps
 * over the edges, regeneration discards all previous state and frees it, a seed fixes the arena,
 * and the random draws happen in a fixed order that one test replays.
 */
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "geometry.h"
#include "teams.h"
#include "world.h"
#include "wrapping_math.h"

namespace colonyx {
namespace {

using testing::CountAnts;
using testing::MarkSlotTaken;

// No slot is taken here, so no nest patch, ant, egg or scent is made.
TEST(GenerateNew, WithoutPlugInsGroundOnly) {
    World w(11);
    w.GenerateNew();
    int food = 0;
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            const TGroundTile* g = w.GroundMap[x][y];
            ASSERT_NE(g, nullptr);
            EXPECT_GE(g->FValue, 60);
            EXPECT_LE(g->FValue, 79);
            food += g->IsFood();
            EXPECT_EQ(w.Scent.At(x, y), NoScent);
        }
    }
    EXPECT_EQ(CountAnts(w), 0);
    EXPECT_EQ(w.EggList.Count(), 0);
    EXPECT_EQ(w.Scent.MarkCount(), 0);
    // The 4096 cells are weed where Random(5) < 2, food otherwise.
    EXPECT_NEAR(food / 4096.0, 0.6, 0.05);  // three cells in five
}

// The nest bonus is roundHalfEven(45 / max(1, d)) with d the Manhattan distance from the nest (18,
// 13). Nest: 45, giving 105 to 124; d = 2: 22.5 rounds to 22; d = 7: 6.4 to 6; d = 10: 4.5 to 4; d
// = 13: 3.46 to 3. Weed cells inside the patch become food.
TEST(GenerateNew, NestPatchAndFirstAntOfTeamZero) {
    World w(12);
    MarkSlotTaken(w, 0, "Zero");
    w.GenerateNew();
    const struct {
        const char* name;
        TPoint cell;
        int32_t lo, hi;
    } rows[] = {{"nest", {18, 13}, 105, 124},   {"d = 10 up", {18, 3}, 64, 83}, {"d = 10 left", {8, 13}, 64, 83},
                {"d = 13", {28, 16}, 63, 82},   {"d = 2", {19, 14}, 82, 101}, {"d = 7", {21, 17}, 66, 85}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const TGroundTile* g = w.GroundMap[r.cell.x][r.cell.y];
        EXPECT_TRUE(g->IsFood());
        EXPECT_GE(g->FValue, r.lo);
        EXPECT_LE(g->FValue, r.hi);
    }
    // Outside the patch the ground is untouched: 60..79 of either kind.
    for (TPoint outside : {TPoint{28, 17}, TPoint{18, 24}}) {
        EXPECT_LE(w.GroundMap[outside.x][outside.y]->FValue, 79);
    }
    // The first ant stands on the nest with 1000 energy, no turns yet and attack level 1.
    const TAnt* ant = w.AntMap[18][13];
    ASSERT_NE(ant, nullptr);
    EXPECT_EQ(ant->FTeam, 0);
    EXPECT_EQ(ant->FEnergy, 1000);
    EXPECT_EQ(ant->FTurns, 0);
    EXPECT_EQ(ant->FAttack, 1);
    EXPECT_EQ(CountAnts(w), 1);
}

// Team 2 nests at (55, 5): 5 - 10 wraps to row 59 and 55 + 10 wraps to column 1, both at d = 10.
TEST(GenerateNew, PatchOfTeamTwoWrapsOverTopAndRightEdges) {
    World w(13);
    MarkSlotTaken(w, 2, "Two");
    w.GenerateNew();
    for (TPoint cell : {TPoint{55, 59}, TPoint{1, 5}}) {
        const TGroundTile* g = w.GroundMap[cell.x][cell.y];
        EXPECT_TRUE(g->IsFood());
        EXPECT_GE(g->FValue, 64);  // d = 10 adds 4
    }
    ASSERT_NE(w.AntMap[55][5], nullptr);
}

// After 30 steps an egg, a scent mark and a log line are added. GenerateNew must drop all of them,
// and LiveTiles of 4096 + 2 shows old tiles and ants were freed, not just unlinked.
TEST(GenerateNew, ReplacesEverythingOfTheOldArena) {
    World w(14);
    MarkSlotTaken(w, 0, "Zero");
    MarkSlotTaken(w, 5, "Five");
    w.GenerateNew();
    for (int i = 0; i < 30; ++i) w.Step();
    w.EggList.Add(std::make_unique<TEgg>(w, 100, 0, TPoint{1, 1}));
    w.Scent.Set(3, 3, 'A');
    w.LogLine("old line");

    w.GenerateNew();
    EXPECT_EQ(w.StepCount, 0);
    EXPECT_TRUE(w.log.Lines().empty());
    EXPECT_EQ(w.EggList.Count(), 0);
    EXPECT_EQ(w.Scent.MarkCount(), 0);
    EXPECT_EQ(CountAnts(w), 2);
    // Nothing else is alive: 4096 ground tiles and the two new ants.
    EXPECT_EQ(w.LiveTiles(), 4096 + 2);
}

// (36, 35) is the nest of team 3; equal headings show the first ant's Random(4) draw also depends
// only on the seed.
TEST(GenerateNew, SameSeedSameArena) {
    World a(99), b(99);
    MarkSlotTaken(a, 3, "T");
    MarkSlotTaken(b, 3, "T");
    a.GenerateNew();
    b.GenerateNew();
    for (int32_t x = 0; x < ArenaSize; ++x)
        for (int32_t y = 0; y < ArenaSize; ++y) {
            ASSERT_EQ(a.GroundMap[x][y]->FValue, b.GroundMap[x][y]->FValue);
            ASSERT_EQ(a.GroundMap[x][y]->Kind(), b.GroundMap[x][y]->Kind());
        }
    EXPECT_EQ(a.AntMap[36][35]->FHeading, b.AntMap[36][35]->FHeading);
}

// Replays a RandomSource with the same seed in the same order and rebuilds the expected ground
// cell by cell.
TEST(GenerateNew, DrawsInTheDocumentedOrder) {
    // Ground: Random(5) then the tile's Random(20), cell by cell; then one
    // Random(20) per converted patch cell; then Random(4) per first ant.
    World w(21);
    MarkSlotTaken(w, 0, "Zero");
    w.GenerateNew();
    RandomSource r(21);
    bool weed[64][64];
    int32_t amount[64][64];
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            weed[x][y] = r.Random(5) < 2;
            amount[x][y] = r.Random(20) + 60;
        }
    // The patch is walked dx outer, dy inner, so the order of the Random(20) draws for converted
    // cells matches.
    for (int dx = -10; dx <= 10; ++dx)
        for (int dy = -10; dy <= 10; ++dy) {
            // Cells of the 21 by 21 square past Manhattan distance 13 are skipped.
            const int m = std::abs(dx) + std::abs(dy);
            if (m > 13) continue;
            const int x = WrapCoord(18 + dx), y = WrapCoord(13 + dy);
            if (weed[x][y]) {
                weed[x][y] = false;
                // A converted weed cell gets a fresh amount before the bonus is added.
                amount[x][y] = r.Random(20) + 60;
            }
            amount[x][y] = std::min(180, amount[x][y] + roundHalfEven(45.0 / std::max(1, m)));
        }
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            ASSERT_EQ(w.GroundMap[x][y]->IsWeed(), weed[x][y]) << x << "," << y;
            ASSERT_EQ(w.GroundMap[x][y]->FValue, amount[x][y]) << x << "," << y;
        }
    EXPECT_EQ(w.AntMap[18][13]->FHeading, r.Random(4));
}

}  // namespace
}  // namespace colonyx
