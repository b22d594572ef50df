/*
 * Checks the tile classes: ground amounts kept within 0..180, the colour each tile type gives from
 * its state and team, the starting values of ants and eggs, and EggList ownership. Several tests
 * copy the world's RandomSource into a mirror to prove how many numbers a call draws.
 */
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "colors.h"
#include "teams.h"
#include "tiles.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FlatWorld;

// Amounts outside 0..180 are replaced by a draw between 60 and 79, while the bounds 0 and 180 are
// kept as given.
TEST(GroundTile, ConstructorKeepsValidAmountsAndDrawsOthers) {
    World w(3);
    const struct {
        const char* name;
        bool food;
        int32_t amount;
        int32_t lo, hi;
    } rows[] = {{"food -1", true, -1, 60, 79},   {"weed 181", false, 181, 60, 79}, {"food 0", true, 0, 0, 0},
                {"weed 180", false, 180, 180, 180}, {"food min", true, INT32_MIN, 60, 79}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<TGroundTile> t(r.food ? static_cast<TGroundTile*>(new TFood(w, r.amount))
                                              : static_cast<TGroundTile*>(new TWeed(w, r.amount)));
        EXPECT_GE(t->FValue, r.lo);
        EXPECT_LE(t->FValue, r.hi);
        EXPECT_EQ(t->IsFood(), r.food);
    }
}

// The sum is clamped into 0..180 after adding.
TEST(GroundTile, AddAmountClampsIntoRange) {
    World w(3);
    const struct {
        int32_t start, delta, result;
    } rows[] = {{150, 45, 180}, {3, -5, 0}, {77, 0, 77}, {100, INT32_MAX, 0} /* the sum wraps negative */, {100, INT32_MIN, 0}, {0, 180, 180}};
    for (const auto& r : rows) {
        TFood food(w, r.start);
        food.AddAmount(r.delta);
        EXPECT_EQ(food.FValue, r.result) << r.start << " + " << r.delta;
    }
}

// Food green is amount × 255 / 180 and weed grey is amount × 210 / 180, both rounded with ties to
// even: 6 gives 8.5 → 8 green and 90 gives 127.5 → 128.
TEST(TileColors, GroundShadesByAmountWithTiesToEven) {
    World w(3);
    const struct {
        int32_t amount;
        TColor food, weed;
    } rows[] = {{0, MakeColor(0, 0, 0), MakeColor(0, 0, 0)},
                {1, MakeColor(0, 1, 0), MakeColor(1, 1, 1)},
                {6, MakeColor(0, 8, 0), MakeColor(7, 7, 7)},
                {90, MakeColor(0, 128, 0), MakeColor(105, 105, 105)},
                {180, MakeColor(0, 255, 0), MakeColor(210, 210, 210)}};
    // The world's source starts like RandomSource(3), so an unchanged next draw shows the colour
    // calls used none.
    const uint64_t before = RandomSource(3).next32();
    for (const auto& r : rows) {
        EXPECT_EQ(TFood(w, r.amount).GetColor(), r.food) << r.amount;
        EXPECT_EQ(TWeed(w, r.amount).GetColor(), r.weed) << r.amount;
    }
    EXPECT_EQ(w.random.next32(), before) << "ground colours never draw from the random source";
}

TEST(TileColors, EggsBrightenTowardsHatching) {
    World w(3);
    const int32_t levels[] = {0, 21, 43, 64, 85, 106, 127, 149, 170, 191, 213, 234};  // countdown 12..1
    for (int i = 0; i < 12; ++i) {
        TEgg egg(w, 100, 0, {0, 0});  // team 0 is pure red
        egg.FValue = 12 - i;
        EXPECT_EQ(egg.GetColor(), MakeColor(static_cast<uint32_t>(levels[i]), 0, 0)) << egg.FValue;
    }
    TEgg brown(w, 100, 8, {0, 0});  // (192, 128, 64)
    brown.FValue = 1;
    // Countdown 1 uses level 234 from the table above, scaling each channel: 192 × 234 / 255 ≈
    // 176.2 → 176, 128 gives 117 and 64 gives 58.7 → 59.
    EXPECT_EQ(brown.GetColor(), MakeColor(176, 117, 59));
}

TEST(TileColors, AntsHaveTheFullTeamColourAndTeamElevenIsRandom) {
    World w(3);
    TAnt orange(w, 100, 6);
    EXPECT_EQ(orange.GetColor(), MakeColor(255, 128, 0));
    TAnt blue(w, 100, 1);
    EXPECT_EQ(blue.GetColor(), MakeColor(0, 0, 255));

    // Team 11's colour is drawn when GetColor is called, as three Random(255) numbers.
    TAnt eleven(w, 100, 11);
    RandomSource mirror(0);
    mirror = w.random;
    const int32_t r = mirror.Random(255), g = mirror.Random(255), b = mirror.Random(255);
    EXPECT_EQ(eleven.GetColor(), MakeColor(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b)));
    EXPECT_EQ(w.random.next32(), mirror.next32()) << "exactly three draws per colour";
}

// ShadeColor takes its three draws even when a zero level makes the result black.
TEST(ShadeColor, AllZeroChannelsDrawThreeNumbersEvenAtLevelZero) {
    RandomSource random(9), mirror(9);
    EXPECT_EQ(ShadeColor(random, 0, 0, 0, 0), 0u);
    mirror.Random(255);
    mirror.Random(255);
    mirror.Random(255);
    EXPECT_EQ(random.next32(), mirror.next32());
}

TEST(ScaleColor, ScalesChannelsAndDropsTheTopByte) {
    EXPECT_EQ(ScaleColor(MakeColor(255, 255, 255), 192), MakeColor(192, 192, 192));
    EXPECT_EQ(ScaleColor(0xFF000000u | MakeColor(255, 255, 255), 192), MakeColor(192, 192, 192));
    EXPECT_EQ(ScaleColor(MakeColor(127, 0, 255), 192), MakeColor(96, 0, 192));  // 95.62 -> 96
}

TEST(TileConstructors, StartingValues) {
    World w(5);
    TAnt ant(w, 1000, 4);
    EXPECT_EQ(ant.FAttack, 1);
    EXPECT_EQ(ant.FTurns, 0);
    EXPECT_EQ(ant.FLastStep, 0);
    EXPECT_EQ(ant.FK, 0);
    EXPECT_LT(ant.FHeading, 4);
    EXPECT_EQ(ant.FEnergy, 1000);
    EXPECT_EQ(ant.FTeam, 4);

    const struct {
        int32_t energy, kept;
    } eggs[] = {{200, 160}, {3, 2}, {1, 1}, {-100, -80}, {INT32_MIN, -1717986918}};
    for (const auto& e : eggs) {
        TEgg egg(w, e.energy, 2, {7, 9});
        EXPECT_EQ(egg.FEnergy, e.kept) << e.energy;
        EXPECT_EQ(egg.FValue, 13);
        EXPECT_EQ(egg.FPos.x, 7);
        EXPECT_EQ(egg.FPos.y, 9);
    }
}

// Add returns the new index, and each egg counts as a live tile until the list frees it.
// RemoveDead and Delete keep the survivors in their order.
TEST(EggList, OwnsItsEggsAndKeepsOrderOnRemoval) {
    World w(5);
    const int64_t before = w.LiveTiles();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.EggList.Add(std::make_unique<TEgg>(w, i, 0, TPoint{i, 0})), i);
    EXPECT_EQ(w.LiveTiles(), before + 5);
    w.EggList[1]->FDead = true;
    w.EggList[3]->FDead = true;
    w.EggList.RemoveDead();
    ASSERT_EQ(w.EggList.Count(), 3);
    EXPECT_EQ(w.EggList[0]->FPos.x, 0);
    EXPECT_EQ(w.EggList[1]->FPos.x, 2);
    EXPECT_EQ(w.EggList[2]->FPos.x, 4);
    w.EggList.Delete(0);
    EXPECT_EQ(w.EggList[0]->FPos.x, 2);
    w.EggList.Clear();
    EXPECT_EQ(w.LiveTiles(), before);
}

}  // namespace
}  // namespace colonyx
