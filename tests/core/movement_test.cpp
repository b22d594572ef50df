/*
 * Checks an ant's forward step through the callback table: where it lands on the wrapping 64-cell
 * grid, the single body action each turn allows, and what happens when the target cell holds
 * another ant. Each case builds a fresh flat world with two named teams and places ants with
 * PlaceAnt. It then calls cxForward on a Table built from the mover and reads AntMap, the ant's
 * fields, LiveTiles and the log.
 */
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "world.h"

namespace colonyx {
namespace {

using testing::FlatWorld;
using testing::MarkSlotTaken;
using testing::PlaceAnt;
using testing::Table;

// Names slots 2 and 5 so that trample and fight lines in the log have team names to print. Each
// case calls this for its own world, so no state carries over between rows.
std::unique_ptr<World> TwoTeams() {
    auto w = FlatWorld(8);
    MarkSlotTaken(*w, 2, "Red");
    MarkSlotTaken(*w, 5, "Blue");
    return w;
}

// Heading 0 lowers y, 1 raises x, 2 raises y and 3 lowers x. A coordinate leaving 0..63 comes back
// on the far side, e.g. (5,0) heading 0 lands on (5,63).
TEST(Forward, StepsIntoEmptyCellsAcrossEdges) {
    const struct {
        TPoint from;
        uint8_t heading;
        TPoint to;
    } rows[] = {{{5, 0}, 0, {5, 63}}, {{63, 7}, 1, {0, 7}}, {{9, 63}, 2, {9, 0}}, {{0, 4}, 3, {63, 4}},
                {{10, 10}, 6, {10, 11}} /* a heading byte above 3 acts as heading % 4 */};
    for (const auto& r : rows) {
        auto w = TwoTeams();
        TAnt* ant = PlaceAnt(*w, r.from, 2, 100, r.heading);
        cxForward(Table(*ant).get());
        EXPECT_EQ(w->AntMap[r.to.x][r.to.y], ant);
        EXPECT_EQ(w->AntMap[r.from.x][r.from.y], nullptr);
        EXPECT_EQ(ant->FPos.x, r.to.x);
        EXPECT_EQ(ant->FPos.y, r.to.y);
        // A plain move into an empty cell writes nothing to the log.
        EXPECT_TRUE(w->log.Lines().empty());
    }
}

TEST(Forward, OneBodyActionPerTurn) {
    auto w = TwoTeams();
    TAnt* ant = PlaceAnt(*w, {10, 10}, 2, 100, 1);
    Table t(*ant);
    // The second call is refused because the first already used the turn's body action, so only
    // (11,10) is reached.
    cxForward(t.get());
    cxForward(t.get());
    EXPECT_EQ(w->AntMap[11][10], ant);
    EXPECT_EQ(w->AntMap[12][10], nullptr);

    // After Eat on food the body action is spent too.
    ant->FTurnFlags = 0;
    // Clearing the flags stands in for the start of a new turn, so Eat gets the body action and
    // the following Forward is refused.
    cxEat(t.get(), 5);
    cxForward(t.get());
    EXPECT_EQ(w->AntMap[11][10], ant);
}

struct MeetingCase {
    const char* name;
    uint8_t moverTeam;
    int32_t moverAttack, moverEnergy;
    uint8_t otherTeam;
    int32_t otherAttack, otherEnergy, otherTurns;
    // Moves: the mover takes the cell. Blocked: both stay. Loses: the mover leaves the grid dead.
    enum { Moves, Blocked, Loses } outcome;
    const char* line;  // nullptr: no line
};

TEST(Forward, MeetingAnotherAnt) {
    // Fight strength is attack times energy, as the logged figures show: 2 × 50 = 100 beats 1 × 99
    // = 99, 1 × 30 ties 3 × 10, and 2 × 0x40000000 overflows to -2147483648. An ant with zero
    // turns is trampled without a fight, enemy or team-mate, while a team-mate that has taken
    // turns just blocks with no log line.
    const MeetingCase rows[] = {
        {"trample fresh enemy", 2, 1, 100, 5, 9, 9000, 0, MeetingCase::Moves,
         "Fresh ant of Blue killed by an ant of Red at [11,10]"},
        {"trample fresh team-mate", 2, 1, 100, 2, 1, 100, 0, MeetingCase::Moves,
         "Fresh ant of Red killed by an ant of Red at [11,10]"},
        {"blocked by team-mate", 2, 1, 100, 2, 1, 5, 3, MeetingCase::Blocked, nullptr},
        {"win 100 vs 99", 2, 2, 50, 5, 1, 99, 1, MeetingCase::Moves,
         "Ant of Red won fight against ant of Blue (100 vs 99) at [11,10]"},
        {"lose 99 vs 100", 2, 1, 99, 5, 2, 50, 7, MeetingCase::Loses,
         "Ant of Red lost fight against ant of Blue (99 vs 100) at [11,10]"},
        {"draw 30 vs 30", 2, 1, 30, 5, 3, 10, 7, MeetingCase::Blocked, "No ants won a fight at [11,10] (30(Red) vs 30(Blue))"},
        {"strength wraps", 2, 2, 0x40000000, 5, 1, 1, 7, MeetingCase::Loses,
         "Ant of Red lost fight against ant of Blue (-2147483648 vs 1) at [11,10]"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = TwoTeams();
        TAnt* mover = PlaceAnt(*w, {10, 10}, r.moverTeam, r.moverEnergy, 1, 5, r.moverAttack);
        TAnt* other = PlaceAnt(*w, {11, 10}, r.otherTeam, r.otherEnergy, 0, r.otherTurns, r.otherAttack);
        // Counted before the move, so a trample or a won fight shows as exactly one tile freed.
        const int64_t live = w->LiveTiles();
        cxForward(Table(*mover).get());
        EXPECT_NE(mover->FTurnFlags & tfActed, 0) << "the body action is used whatever happens";
        switch (r.outcome) {
            case MeetingCase::Moves:
                EXPECT_EQ(w->AntMap[11][10], mover);
                EXPECT_EQ(w->AntMap[10][10], nullptr);
                EXPECT_EQ(w->LiveTiles(), live - 1) << "the beaten ant is freed at once";
                EXPECT_EQ(mover->FEnergy, r.moverEnergy) << "fights change no energy";
                break;
            case MeetingCase::Blocked:
                EXPECT_EQ(w->AntMap[11][10], other);
                EXPECT_EQ(w->AntMap[10][10], mover);
                EXPECT_FALSE(mover->FDead);
                break;
            case MeetingCase::Loses:
                EXPECT_EQ(w->AntMap[11][10], other);
                EXPECT_EQ(w->AntMap[10][10], nullptr) << "the loser leaves the grid at once";
                EXPECT_TRUE(mover->FDead);
                EXPECT_EQ(mover->FPos.x, 10);
                // A lost fight marks the mover dead and takes it off the grid, but deleting it is
                // left to the caller.
                delete mover;
                break;
        }
        if (r.line == nullptr) {
            EXPECT_TRUE(w->log.Lines().empty());
        } else {
            ASSERT_EQ(w->log.Lines().size(), 1u);
            EXPECT_EQ(w->log.Lines()[0], r.line);
        }
    }
}

// A dead loser keeps its position and its callback table, so sensing still answers relative to
// (10,10) while body actions such as Eat do nothing.
TEST(Forward, LoserStillSensesFromItsLastCellAndStarvesOffGrid) {
    auto w = TwoTeams();
    TAnt* mover = PlaceAnt(*w, {10, 10}, 2, 30, 1, 5);
    PlaceAnt(*w, {11, 10}, 5, 900, 0, 5);
    Table t(*mover);
    cxForward(t.get());
    ASSERT_TRUE(mover->FDead);
    // Offset (0,1) is one cell ahead along heading 1, where the winner of team 5 now stands.
    EXPECT_EQ(cxAntAt(t.get(), 0, 1), 5);
    EXPECT_EQ(cxAntAt(t.get(), 0, 0), -1) << "its own cell is empty now";
    cxEat(t.get(), 10);
    EXPECT_EQ(mover->FEnergy, 30) << "body actions are refused";
    delete mover;  // the step driver's job after the turn
}

}  // namespace
}  // namespace colonyx
