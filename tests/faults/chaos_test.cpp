// Twelve teams of a plug-in that calls random callbacks with random and extreme
// arguments, for 10,000 steps; after every step the arena must still be
// whole. Run under the address and undefined-behaviour sanitizers too.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "fault_fixture.h"

namespace colonyx::faults {
namespace {

// The first broken rule of the arena, or "".
std::string BrokenInvariant(const World& w) {
    // Collects the text of the first broken rule; every check returns as soon as one fails.
    std::ostringstream out;
    // Holds each ant pointer seen so far, so one ant linked from two cells is caught.
    std::set<const TAnt*> seen;
    for (int32_t x = 0; x < ArenaSize; ++x) {
        for (int32_t y = 0; y < ArenaSize; ++y) {
            const TGroundTile* g = w.GroundMap[x][y];
            // Each cell must hold live ground with an amount in [0, MaxAmount]; a null tile is
            // shown with amount -1.
            if (g == nullptr || g->FDead || g->FValue < 0 || g->FValue > MaxAmount) {
                out << "ground at [" << x << "," << y << "] is missing, dead or has amount "
                    << (g != nullptr ? g->FValue : -1);
                return out.str();
            }
            const TAnt* a = w.AntMap[x][y];
            if (a == nullptr) continue;
            // insert's second member is false when the pointer is already in the set.
            if (!seen.insert(a).second) {
                out << "an ant stands on two cells, one of them [" << x << "," << y << "]";
                return out.str();
            }
            // Casting up to the shared base TTile and then down finds an egg object stored where
            // an ant belongs; dynamic_cast needs TTile to be polymorphic.
            if (dynamic_cast<const TEgg*>(static_cast<const TTile*>(a)) != nullptr) {
                out << "an egg in AntMap at [" << x << "," << y << "]";
                return out.str();
            }
            // A live ant needs a real team, an attack of at least 1, and a last step no later than
            // the current one.
            if (a->FDead || a->FTeam >= MaxTeams || a->FAttack < 1 || a->FLastStep > w.StepCount) {
                out << "ant at [" << x << "," << y << "]: dead " << a->FDead << ", team " << int{a->FTeam}
                    << ", attack " << a->FAttack << ", last step " << a->FLastStep;
                return out.str();
            }
            // FPos is compared with the cell only once the ant has taken a turn (FTurns > 0).
            if (a->FTurns > 0 && (a->FPos.x != x || a->FPos.y != y)) {
                out << "ant at [" << x << "," << y << "] has FPos [" << a->FPos.x << "," << a->FPos.y << "]";
                return out.str();
            }
        }
    }
    for (int i = 0; i < w.EggList.Count(); ++i) {
        const TEgg* e = w.EggList[i];
        // A waiting egg's countdown lies strictly between 0 and EggHatchCountdown, and its cell
        // must lie inside the arena.
        if (e->FDead || e->FValue < 1 || e->FValue > EggHatchCountdown - 1 || e->FTeam >= MaxTeams ||
            e->FPos.x < 0 || e->FPos.x >= ArenaSize || e->FPos.y < 0 || e->FPos.y >= ArenaSize) {
            out << "egg " << i << ": dead " << e->FDead << ", countdown " << e->FValue << ", cell [" << e->FPos.x
                << "," << e->FPos.y << "]";
            return out.str();
        }
    }
    return {};
}

TEST(Chaos, TenThousandStepsKeepTheArenaWhole) {
    World w(2024);
    size_t hatched = 0;
    size_t fights = 0;
    size_t logged = 0;
    // Lines are not kept over 10,000 steps; the listener counts them as they are written.
    w.log.SetRetain(false);
    w.log.SetListener({[&](const std::string& line) {
                           // Each flag adds 0 or 1, so every matching line counts once.
                           hatched += line.find("came out") != std::string::npos;
                           fights += line.find("fight") != std::string::npos || line.find("killed by") != std::string::npos;
                           // rfind with position 0 only matches at the start, so this tests for
                           // the "DLL: " prefix.
                           logged += line.rfind("DLL: ", 0) == 0;
                       },
                       nullptr});
    const PluginFile chaos = FaultPlugin("chaos.so");
    // Every team runs the same chaos plug-in.
    ASSERT_EQ(FailureOf([&] { RunLoadFlow(w, std::vector<PluginFile>(MaxTeams, chaos), nullptr); }), "");
    int restarts = 0;
    for (int step = 1; step <= 10000; ++step) {
        // ASSERT stops at the first failed step or broken rule, and the message names that step.
        const std::string failure = FailureOf([&] { w.Step(); });
        ASSERT_EQ(failure, "") << "step " << step;
        const std::string broken = BrokenInvariant(w);
        ASSERT_EQ(broken, "") << "after step " << step;
        bool anyAnt = false;
        for (const auto& column : w.AntMap)
            for (const TAnt* a : column) anyAnt = anyAnt || a != nullptr;
        // With no ant and no egg left, nothing could change; GenerateNew starts the arena afresh
        // so the later steps still test something.
        if (!anyAnt && w.EggList.Count() == 0) {
            w.GenerateNew();
            ++restarts;
        }
    }
    // No slot may drop out: extreme arguments must be handled inside the callbacks, not treated as
    // plug-in faults.
    for (const TAISlot& slot : w.AISlots) EXPECT_FALSE(slot.OutOfMatch);
    // The run did reach the rules it is meant to shake.
    EXPECT_GT(hatched, 0u);
    EXPECT_GT(fights, 0u);
    EXPECT_GT(logged, 0u);
    // The restart count goes into the test report as a property; it is recorded, not checked.
    RecordProperty("restarts", restarts);
}

}  // namespace
}  // namespace colonyx::faults
