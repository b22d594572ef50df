/*
 * Tests the body actions an AI reaches through its callback table: eating, cutting weed and laying
 * eggs. Each case builds a Table for a hand-placed ant, calls cxEat, cxCutWeed or cxLayEgg and
 * checks the tile amount, the ant's energy, the tfActed flag and the log. An action on the wrong
 * kind of ground leaves tfActed clear, and a second action in the same turn is refused.
 */
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FlatWorld;
using testing::MarkSlotTaken;
using testing::PlaceAnt;
using testing::SetGround;
using testing::Table;

// A positive amount takes food from the tile, no more than it holds (30 of 50 asked). A negative
// one gives energy back: the tile caps at 180 yet the ant still pays all 50 (170 gives 180, ant
// 100 gives 50), and an ant with 20 can give only 20. INT32_MIN leaves the tile at 0 and wraps the
// energy to INT32_MIN + 100.
TEST(Eat, MovesEnergyBothWaysWithClamping) {
    const struct {
        const char* name;
        int32_t tile, energy, amount;
        int32_t tileAfter, energyAfter;
    } rows[] = {{"take more than there is", 30, 500, 50, 0, 530},
                {"give back, tile caps at 180", 170, 100, -50, 180, 50},
                {"give back more than the ant has", 10, 20, -50, 30, 0},
                {"zero uses the action only", 77, 100, 0, 77, 100},
                {"most negative amount wraps", 0, 100, INT32_MIN, 0, INT32_MIN + 100},
                {"largest amount", 90, 100, INT32_MAX, 0, 190}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(9);
        SetGround(*w, {3, 3}, GroundKind::Food, r.tile);
        TAnt* ant = PlaceAnt(*w, {3, 3}, 0, r.energy);
        cxEat(Table(*ant).get(), r.amount);
        EXPECT_EQ(w->GroundMap[3][3]->FValue, r.tileAfter);
        EXPECT_EQ(ant->FEnergy, r.energyAfter);
        // Every row uses the action, even an amount of zero.
        EXPECT_NE(ant->FTurnFlags & tfActed, 0);
    }
}

// Eat on weed and CutWeed on food change nothing, log nothing and leave tfActed clear, so a later
// action is still allowed in the same turn.
TEST(BodyActions, WrongGroundLeavesTheActionFree) {
    auto w = FlatWorld(9);
    SetGround(*w, {3, 3}, GroundKind::Weed, 50);
    TAnt* ant = PlaceAnt(*w, {3, 3}, 0, 100, 2);
    Table t(*ant);
    cxEat(t.get(), 10);
    EXPECT_EQ(ant->FTurnFlags & tfActed, 0);
    SetGround(*w, {3, 3}, GroundKind::Food, 50);
    cxCutWeed(t.get(), 10);
    EXPECT_EQ(ant->FTurnFlags & tfActed, 0);
    EXPECT_TRUE(w->log.Lines().empty());
    cxForward(t.get());
    // Heading 2 moves one cell towards larger y, from (3, 3) to (3, 4).
    EXPECT_EQ(w->AntMap[3][4], ant) << "Forward still moves";
}

// A positive amount lowers the weed, floored at 0; zero or a negative amount leaves the tile at
// 100 but logs the planting complaint. In every row the action is used and the ant's energy is
// unchanged.
TEST(CutWeed, LowersWeedOrComplainsAboutPlanting) {
    const struct {
        int32_t amount, after;
        bool logs;
    } rows[] = {{30, 70, false}, {500, 0, false}, {INT32_MAX, 0, false}, {0, 100, true}, {-5, 100, true},
                {INT32_MIN, 100, true}};
    for (const auto& r : rows) {
        auto w = FlatWorld(9);
        // The slot name is what the complaint line starts with.
        MarkSlotTaken(*w, 4, "Gardener");
        SetGround(*w, {8, 8}, GroundKind::Weed, 100);
        TAnt* ant = PlaceAnt(*w, {8, 8}, 4, 100);
        cxCutWeed(Table(*ant).get(), r.amount);
        EXPECT_EQ(w->GroundMap[8][8]->FValue, r.after) << r.amount;
        EXPECT_TRUE(w->GroundMap[8][8]->IsWeed());
        EXPECT_EQ(ant->FEnergy, 100);
        EXPECT_NE(ant->FTurnFlags & tfActed, 0);
        if (r.logs) {
            ASSERT_EQ(w->log.Lines().size(), 1u);
            EXPECT_EQ(w->log.Lines()[0], "Gardener's AI is more stupid than stupid and tried to PLANT weed.");
        } else {
            EXPECT_TRUE(w->log.Lines().empty());
        }
    }
}

// Laying needs at least 200 energy, 199 is refused. The ant pays the asked amount even below zero
// (250 - 300 = -50) and gains on a negative one (250 + 100 = 350); the egg gets less than asked,
// 80 for 100 and 160 for 300, and every egg has FValue 13.
TEST(LayEgg, EnergyRules) {
    const struct {
        const char* name;
        int32_t energy, asked;
        bool lays;
        int32_t egg, left;
    } rows[] = {{"199 cannot lay", 199, 100, false, 0, 199},
                {"100 of 250", 250, 100, true, 80, 150},
                {"300 of 400", 400, 300, true, 160, 100},
                {"300 of 250 goes negative", 250, 300, true, 160, -50},
                {"negative energy", 250, -100, true, -80, 350},
                {"most negative energy", 250, INT32_MIN, true, -1717986918, INT32_MIN + 250}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(9);
        TAnt* ant = PlaceAnt(*w, {6, 2}, 3, r.energy);
        // A marker byte, to show that the passed block is copied into the egg.
        ant->FMemory.bytes[5] = 0xAB;
        cxLayEgg(Table(*ant).get(), r.asked, &ant->FMemory);
        EXPECT_EQ(ant->FEnergy, r.left);
        EXPECT_EQ((ant->FTurnFlags & tfActed) != 0, r.lays);
        ASSERT_EQ(w->EggList.Count(), r.lays ? 1 : 0);
        if (!r.lays) continue;
        const TEgg* egg = w->EggList[0];
        EXPECT_EQ(egg->FEnergy, r.egg);
        EXPECT_EQ(egg->FValue, 13);
        EXPECT_EQ(egg->FTeam, 3);
        EXPECT_EQ(egg->FPos.x, 6);
        EXPECT_EQ(egg->FPos.y, 2);
        EXPECT_EQ(egg->FMemory.bytes[5], 0xAB);
        EXPECT_EQ(w->AntMap[6][2], ant) << "eggs are never in the ant layer";
    }
}

// A null block gives the egg a zeroed block despite the ant's byte 0 being 7. The second call in
// the same turn lays nothing and charges nothing, so energy is 1000 - 100 = 900.
TEST(LayEgg, NullBlockGivesAZeroBlockAndSecondActionIsRefused) {
    auto w = FlatWorld(9);
    TAnt* ant = PlaceAnt(*w, {6, 2}, 3, 1000);
    ant->FMemory.bytes[0] = 7;
    Table t(*ant);
    cxLayEgg(t.get(), 100, nullptr);
    cxLayEgg(t.get(), 100, &ant->FMemory);
    ASSERT_EQ(w->EggList.Count(), 1);
    EXPECT_EQ(w->EggList[0]->FMemory.bytes[0], 0);
    EXPECT_EQ(ant->FEnergy, 900);
}

}  // namespace
}  // namespace colonyx
