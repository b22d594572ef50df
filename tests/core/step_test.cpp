/*
 * Checks the world step: the step counter and completion callback, the food figure taken from the
 * ground sample, and the random draws that sample costs. It also covers the egg countdown and what
 * a hatching egg does to an ant already on its cell. Tests drive World::Step or TEgg::Update
 * directly on flat worlds and compare against a copied RandomSource to count draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "arena_fixture.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FillGround;
using testing::FlatWorld;
using testing::MarkSlotTaken;
using testing::PlaceAnt;

TEST(Step, CountsStepsAndReturnsThem) {
    World w(1);
    w.GenerateNew();
    int completed = 0;
    // The callback receives each step's result, so after five steps it holds the last one.
    w.onStepCompleted = [&](const StepResult& r) { completed = r.step; };
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.Step().step, i);
    EXPECT_EQ(w.StepCount, 5);
    EXPECT_EQ(completed, 5);
}

TEST(Step, FoodFigureSumsTheSampledFoodAfterUpdate) {
    auto weedOnly = FlatWorld(2);
    FillGround(*weedOnly, GroundKind::Weed, 100);
    EXPECT_EQ(weedOnly->Step().food, 0);

    // Full food tiles do not change: the figure is 180 per sample.
    auto foodOnly = FlatWorld(2);
    FillGround(*foodOnly, GroundKind::Food, 180);
    EXPECT_EQ(foodOnly->Step().food, 69 * 180);

    // Sampled weed of 0 among full food turns into food of 1, which counts 1.
    for (uint64_t seed = 1;; ++seed) {
        RandomSource draws(seed);
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < GroundSamplesPerStep; ++i) {
            const int x = draws.Random(64);
            cells.insert({x, draws.Random(64)});
        }
        if (cells.size() != static_cast<size_t>(GroundSamplesPerStep)) continue;  // want 69 distinct cells
        auto mixed = FlatWorld(seed, 180);
        mixed->random.reseed(seed);
        for (auto [x, y] : cells) testing::SetGround(*mixed, {x, y}, GroundKind::Weed, 0);
        EXPECT_EQ(mixed->Step().food, GroundSamplesPerStep);
        break;
    }
}

TEST(Step, EmptyArenaStillDrawsTheGroundSample) {
    auto w = FlatWorld(7, 180);  // full tiles draw nothing in their update
    RandomSource mirror(0);
    mirror = w->random;
    w->Step();
    // Two Random(64) draws, x and y, for each of the 69 samples, 138 in all, even with no ants in
    // the arena.
    for (int i = 0; i < 138; ++i) mirror.Random(64);
    EXPECT_EQ(w->random.next32(), mirror.next32());
}

TEST(Step, EggsCountDownAndHatchedOnesLeaveTheList) {
    auto w = FlatWorld(3);
    w->EggList.Add(std::make_unique<TEgg>(*w, 100, 0, TPoint{5, 5}));
    w->EggList.Add(std::make_unique<TEgg>(*w, 100, 1, TPoint{6, 6}));
    // Countdown 1 hatches in this step; countdown 5 drops to 4 and that egg stays in the list.
    w->EggList[0]->FValue = 1;
    w->EggList[1]->FValue = 5;
    w->Step();
    ASSERT_EQ(w->EggList.Count(), 1);
    EXPECT_EQ(w->EggList[0]->FValue, 4);
    EXPECT_EQ(w->EggList[0]->FPos.x, 6);
    ASSERT_NE(w->AntMap[5][5], nullptr) << "the first egg hatched";
    EXPECT_EQ(w->AntMap[5][5]->FTurns, 0);
}

TEST(Step, EggLaidAtStepTenHatchesAtStepTwentyTwo) {
    auto w = FlatWorld(3);
    for (int i = 0; i < 9; ++i) w->Step();
    w->EggList.Add(std::make_unique<TEgg>(*w, 100, 0, TPoint{5, 5}));  // as if laid in step 10's ant pass
    // Steps 10 to 21 leave the egg in the list, and step 22 hatches it: thirteen egg passes
    // counting step 10.
    for (int step = 10; step <= 21; ++step) {
        w->Step();
        ASSERT_EQ(w->EggList.Count(), 1) << "step " << step;
    }
    w->Step();
    EXPECT_EQ(w->StepCount, 22);
    EXPECT_EQ(w->EggList.Count(), 0);
    EXPECT_NE(w->AntMap[5][5], nullptr);
}

TEST(Step, HatchingEggMeetsTheAntOnItsCell) {
    // Turns of -1 means the cell is empty. A fresh ant (zero turns) of the egg's own team is
    // killed and nothing hatches. A grown ant of either team stays, and the egg is lost.
    const struct {
        const char* name;
        int32_t occupantTurns;
        uint8_t occupantTeam;
        bool occupantSurvives;
        const char* line;
    } rows[] = {
        {"empty cell", -1, 0, false, "Egg at [4,9] of Eggs came out"},
        {"fresh ant of own team", 0, 0, false,
         "Egg at [4,9] of Eggs didnt come out because of an fresh ant of Eggs (killed) already in place"},
        {"grown ant of another team", 3, 1, true,
         "Egg at [4,9] of Eggs didnt come out because of an ant of Other already in place"},
        {"parent on the cell", 12, 0, true, "Egg at [4,9] of Eggs didnt come out because of an ant of Eggs already in place"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(4);
        MarkSlotTaken(*w, 0, "Eggs");
        MarkSlotTaken(*w, 1, "Other");
        TAnt* occupant = nullptr;
        if (r.occupantTurns >= 0) occupant = PlaceAnt(*w, {4, 9}, r.occupantTeam, 500, 0, r.occupantTurns);
        auto egg = std::make_unique<TEgg>(*w, 250, 0, TPoint{4, 9});
        egg->FValue = 1;
        egg->FMemory.bytes[0] = 42;
        w->EggList.Add(std::move(egg));
        // The egg pass alone, as the step runs it.
        w->EggList[0]->Update({4, 9});
        EXPECT_TRUE(w->EggList[0]->FDead);
        ASSERT_EQ(w->log.Lines().size(), 1u);
        EXPECT_EQ(w->log.Lines()[0], r.line);
        const TAnt* now = w->AntMap[4][9];
        if (r.occupantSurvives) {
            EXPECT_EQ(now, occupant);
        } else if (r.occupantTurns == 0) {
            EXPECT_EQ(now, nullptr) << "the fresh ant is killed and nothing hatches";
        } else {
            ASSERT_NE(now, nullptr);
            // The egg keeps four fifths of the 250 it was built with, and the hatchling takes that
            // 200.
            EXPECT_EQ(now->FEnergy, 200);
            EXPECT_EQ(now->FTurns, 0);
            EXPECT_EQ(now->FAttack, 1);
            EXPECT_EQ(now->FMemory.bytes[0], 42) << "the hatchling carries the egg's block";
        }
    }
}

}  // namespace
}  // namespace colonyx
