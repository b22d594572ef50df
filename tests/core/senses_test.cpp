/*
 * Checks the senses and the heading, attack, scent, home, distance and log entries of the callback
 * table on flat worlds. Offsets are given as (right, ahead) relative to the ant's heading, and the
 * YX forms take them in the other order. Cells wrap at 64 for sensing and distance but not for
 * facing. Each test places ants with PlaceAnt, wraps one in a Table and calls the cx functions
 * through its get().
 */
#include <gtest/gtest.h>

#include <random>

#include "arena_fixture.h"
#include "teams.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FlatWorld;
using testing::PlaceAnt;
using testing::SetGround;
using testing::Table;

TEST(Queries, OffsetsTurnWithTheHeadingAndWrap) {
    auto w = FlatWorld(10);
    // Mark a few cells with distinct food amounts.
    SetGround(*w, {11, 10}, GroundKind::Food, 11);
    SetGround(*w, {10, 11}, GroundKind::Food, 12);
    SetGround(*w, {10, 9}, GroundKind::Food, 13);
    SetGround(*w, {0, 63}, GroundKind::Food, 14);
    SetGround(*w, {0, 0}, GroundKind::Food, 15);
    // Heading 1 faces +x: (0,1) reads (11,10) ahead, (1,0) reads (10,11) to the right and (-1,0)
    // reads (10,9) to the left.
    TAnt* east = PlaceAnt(*w, {10, 10}, 0, 100, 1);
    Table te(*east);
    EXPECT_EQ(cxFoodAt(te.get(), 0, 1), 11);
    EXPECT_EQ(cxFoodAt(te.get(), 1, 0), 12);
    EXPECT_EQ(cxFoodAt(te.get(), -1, 0), 13);
    EXPECT_EQ(cxFoodAtYX(te.get(), 1, 0), 11);
    TAnt* north = PlaceAnt(*w, {0, 0}, 0, 100, 0);
    Table tn(*north);
    EXPECT_EQ(cxFoodAt(tn.get(), 0, 1), 14);
    // -64 ahead is one whole turn of the grid and lands back on (0,0). INT32_MIN is also a
    // multiple of 64.
    EXPECT_EQ(cxFoodAt(tn.get(), 0, -64), 15);
    EXPECT_EQ(cxFoodAt(tn.get(), INT32_MIN, INT32_MIN), 15);
    SetGround(*w, {0, 1}, GroundKind::Food, 16);
    EXPECT_EQ(cxFoodAt(tn.get(), 0, INT32_MAX), 16);  // 2^31 - 1 ahead is one cell behind
}

TEST(Queries, GroundKindsAndAnts) {
    auto w = FlatWorld(10);
    SetGround(*w, {20, 20}, GroundKind::Weed, 0);
    // Heading 2 faces +y, so ahead distances 1 to 4 read (20,21) through (20,24).
    TAnt* asker = PlaceAnt(*w, {20, 20}, 3, 100, 2);
    PlaceAnt(*w, {20, 21}, 5, 100);
    PlaceAnt(*w, {20, 22}, 0, 100);
    PlaceAnt(*w, {20, 23}, 3, 100, 0, 0);
    Table t(*asker);
    // The asker's cell holds weed, so the food query answers -1.
    EXPECT_EQ(cxFoodAt(t.get(), 0, 0), -1);
    EXPECT_EQ(cxWeedAt(t.get(), 0, 0), 0) << "weed of amount 0 still answers its amount";
    EXPECT_EQ(cxWeedAt(t.get(), 0, 1), -1);
    // The asker sees itself as a team-mate: 0.
    EXPECT_EQ(cxAntAt(t.get(), 0, 0), 0);
    EXPECT_EQ(cxAntAt(t.get(), 0, 1), 5);
    EXPECT_EQ(cxAntAt(t.get(), 0, 2), 0) << "team 0 answers like a team-mate";
    EXPECT_EQ(cxAntAt(t.get(), 0, 3), 0) << "a fresh team-mate";
    EXPECT_EQ(cxAntAt(t.get(), 0, 4), -1);
    EXPECT_EQ(cxAntAtYX(t.get(), 1, 0), 5);
    EXPECT_EQ(cxWeedAtYX(t.get(), 0, 0), 0);
}

// SetHeading keeps any byte, while turns work on it modulo 4: 10 acts as 2 and left gives 1; 255
// acts as 3 and right gives 0.
TEST(Heading, TurnsAndStoredBytes) {
    auto w = FlatWorld(10);
    TAnt* ant = PlaceAnt(*w, {60, 10}, 0, 100, 0);
    Table t(*ant);
    cxTurnLeft(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 3);
    cxTurnRight(t.get());
    cxTurnRight(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 1);
    cxSetHeading(t.get(), 10);
    EXPECT_EQ(cxGetHeading(t.get()), 10);
    cxTurnLeft(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 1);
    cxSetHeading(t.get(), 10);
    cxTurnRight(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 3);
    cxSetHeading(t.get(), 255);
    cxTurnRight(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 0);
    cxFaceSouth(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 2);
    cxFaceWest(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 3);
    cxFaceNorth(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 0);
    cxFaceEast(t.get());
    EXPECT_EQ(cxGetHeading(t.get()), 1);
}

TEST(Heading, FaceHomeAndHeadingToDoNotWrap) {
    auto w = FlatWorld(10);
    // Team 4's nest is (12, 28); put an ant at (60, 28): home lies 16 cells east across the edge.
    TAnt* ant = PlaceAnt(*w, {60, 28}, 4, 100, 0);
    Table t(*ant);
    // Home is reached through the straight difference of -48 on x, so the ant faces west (3)
    // rather than east across the edge.
    cxFaceHome(t.get());
    EXPECT_EQ(ant->FHeading, 3);
    TAnt* atHome = PlaceAnt(*w, TeamHomes[4], 4, 100, 0);
    // At the nest itself both differences are zero, and the answer is 2.
    cxFaceHome(Table(*atHome).get());
    EXPECT_EQ(atHome->FHeading, 2);

    TAnt* looker = PlaceAnt(*w, {40, 10}, 0, 100, 1);
    Table tl(*looker);
    const TPoint p{0, 2};
    // From (40,10) the answer toward (0,2) is west, 3. The ant's own heading stays 1, because
    // HeadingTo only reports a direction.
    EXPECT_EQ(cxHeadingTo(tl.get(), &p), 3);
    EXPECT_EQ(looker->FHeading, 1);
    EXPECT_EQ(cxHeadingTo(tl.get(), nullptr), 1) << "no point: the current heading";
    const TPoint far{INT32_MIN, INT32_MAX};
    // Extreme points, and a stored heading above 3, still give an answer in 0..3.
    EXPECT_LT(cxHeadingTo(tl.get(), &far), 4);
    looker->FHeading = 200;
    EXPECT_LT(cxHeadingTo(tl.get(), &p), 4);
}

// Each row makes two calls in one turn and only the first change counts. A down at level 1 spends
// the turn's change without lowering, and the alt entries share the same limit.
TEST(AttackLevel, OneChangePerTurnAcrossAllFourEntries) {
    const struct {
        const char* name;
        void (*a)(const TAntCallbacks*);
        void (*b)(const TAntCallbacks*);
        int32_t start, after;
    } rows[] = {{"up twice", cxAttackUp, cxAttackUp, 1, 2},
                {"up then down", cxAttackUp, cxAttackDown, 1, 2},
                {"up then up alt", cxAttackUp, cxAttackUpAlt, 1, 2},
                {"down alt then up", cxAttackDownAlt, cxAttackUp, 3, 2},
                {"down at level 1 blocks up", cxAttackDown, cxAttackUp, 1, 1},
                {"up alt then down alt", cxAttackUpAlt, cxAttackDownAlt, 5, 6}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = FlatWorld(10);
        TAnt* ant = PlaceAnt(*w, {1, 1}, 0, 100, 0, 1, r.start);
        Table t(*ant);
        r.a(t.get());
        r.b(t.get());
        EXPECT_EQ(cxGetAttack(t.get()), r.after);
    }
}

TEST(AttackLevel, ChangeCountsInThatTurnsUpkeepAndResetsNextTurn) {
    auto w = FlatWorld(10);
    TAnt* ant = PlaceAnt(*w, {1, 1}, 0, 100, 0, 1, 1);
    Table t(*ant);
    cxAttackDown(t.get());
    cxAttackUp(t.get());
    EXPECT_EQ(ant->FAttack, 1);
    ant->FTurnFlags = 0;  // what the next turn does first
    cxAttackUp(t.get());
    EXPECT_EQ(ant->FAttack, 2);
}

// Byte '@' (64) erases a mark and only bytes above 64 are marks. Nearest distance is the sum of
// the axis distances: from (30,30), the mark at (30,20) is 10 away and the one at (62,62) is 32 +
// 32 = 64.
TEST(Scent, SetReadAndNearest) {
    auto w = FlatWorld(10);
    TAnt* ant = PlaceAnt(*w, {30, 30}, 0, 100, 0);
    Table t(*ant);
    EXPECT_EQ(cxNearestScent(t.get()), -1);
    cxSetScent(t.get(), 'x');
    cxSetScent(t.get(), 'Q');
    EXPECT_EQ(cxScentAt(t.get(), 0, 0), 'Q');
    EXPECT_EQ(cxNearestScent(t.get()), 0);
    cxSetScent(t.get(), '@');
    EXPECT_EQ(cxNearestScent(t.get()), -1) << "64 removes the only mark";
    EXPECT_EQ(cxScentAt(t.get(), 0, 0), '@');
    w->Scent.Set(30, 20, static_cast<uint8_t>(200));  // any byte above 64 is a mark
    EXPECT_EQ(cxNearestScent(t.get()), 10);
    EXPECT_EQ(static_cast<uint8_t>(cxScentAt(t.get(), 0, 10)), 200);
    w->Scent.Set(62, 62, 'A');
    EXPECT_EQ(cxNearestScent(t.get()), 10);
    w->Scent.Set(30, 20, 10);
    EXPECT_EQ(cxNearestScent(t.get()), 64);
}

// Compares the fast nearest-mark search with the full scan on 200 seeded arenas. Arenas divisible
// by 7 have no marks, those divisible by 3 have up to 399 and the rest up to five. Arenas 5, 15,
// 25 and so on are filled with 'M' and then wiped except about one cell in 500.
TEST(Scent, NearestMarkEqualsTheFullScanOnRandomArenas) {
    std::mt19937 gen(1234);
    for (int arena = 0; arena < 200; ++arena) {
        ScentMap map;
        map.Fill(NoScent);
        const int marks = arena % 7 == 0 ? 0 : static_cast<int>(gen() % (arena % 3 == 0 ? 400 : 6));
        for (int i = 0; i < marks; ++i) map.Set(static_cast<int32_t>(gen() % 64), static_cast<int32_t>(gen() % 64), static_cast<uint8_t>(65 + gen() % 191));
        if (arena % 10 == 5) {
            // Marked all over, then wiped except a few cells (bytes 0..64 all remove a mark).
            map.Fill('M');
            for (int32_t x = 0; x < 64; ++x)
                for (int32_t y = 0; y < 64; ++y)
                    if (gen() % 500 != 0) map.Set(x, y, static_cast<uint8_t>(gen() % 65));
        }
        for (int probe = 0; probe < 20; ++probe) {
            const TPoint from{static_cast<int32_t>(gen() % 64), static_cast<int32_t>(gen() % 64)};
            ASSERT_EQ(map.NearestMark(from), map.NearestMarkByScan(from)) << "arena " << arena;
        }
    }
}

TEST(HomeEnergyDistance, AnswersAndNullPoints) {
    auto w = FlatWorld(10);
    TAnt* a = PlaceAnt(*w, {5, 5}, 7, 321);
    TAnt* b = PlaceAnt(*w, {50, 50}, 7, 1);
    TPoint home{-1, -1}, other{-1, -1};
    // Both ants are of team 7, so both get its nest (45,24) wherever they stand.
    cxGetHome(Table(*a).get(), &home);
    cxGetHome(Table(*b).get(), &other);
    EXPECT_EQ(home.x, 45);
    EXPECT_EQ(home.y, 24);
    EXPECT_EQ(other.x, 45);
    cxGetHome(Table(*a).get(), nullptr);  // no point: nothing to write
    EXPECT_EQ(cxGetEnergy(Table(*a).get()), 321);
    // Distance wraps: (69,-59) is (5,5) modulo 64, giving 0. (INT32_MIN, INT32_MAX) is (0,63),
    // which lies 5 away on x and 6 on y across the edge.
    const TPoint own{5, 5}, wrapped{69, -59}, far{INT32_MIN, INT32_MAX};
    EXPECT_EQ(cxDistanceTo(Table(*a).get(), &own), 0);
    EXPECT_EQ(cxDistanceTo(Table(*a).get(), &wrapped), 0);
    EXPECT_EQ(cxDistanceTo(Table(*a).get(), &far), 5 + 6);
    EXPECT_EQ(cxDistanceTo(Table(*a).get(), nullptr), -1);
}

TEST(Log, AppendsTheTextAfterThePrefix) {
    auto w = FlatWorld(10);
    TAnt* ant = PlaceAnt(*w, {5, 5}, 0, 100);
    Table t(*ant);
    // The first byte is the length, so a zero byte logs just the prefix and 255 is the longest
    // text. A null pointer logs nothing, leaving two lines.
    uint8_t empty[1] = {0};
    cxLog(t.get(), empty);
    uint8_t full[256];
    full[0] = 255;
    for (int i = 1; i < 256; ++i) full[i] = static_cast<uint8_t>('a' + i % 26);
    cxLog(t.get(), full);
    cxLog(t.get(), nullptr);
    ASSERT_EQ(w->log.Lines().size(), 2u);
    EXPECT_EQ(w->log.Lines()[0], "DLL: ");
    EXPECT_EQ(w->log.Lines()[1].size(), 5u + 255u);
    EXPECT_EQ(w->log.Lines()[1].substr(5), std::string(reinterpret_cast<char*>(full + 1), 255));
}

}  // namespace
}  // namespace colonyx
